// Page "Pacientes" of the catalogue: the items of a code range with their patient, plan,
// professional and requester, the two lists' filters and orders, and their reports with the
// copy into a spreadsheet; the bar-code list of the list page.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <optional>

#include "CatalogoFixture.h"
#include "TextoImpresso.h"
#include "billing/catalogue/lists/xListaServicos1Pacientes.h"
#include "billing/catalogue/lists/xListaServicosPacientes.h"
#include "billing/catalogue/lists/xPaginaPacientes.h"
#include "billing/catalogue/lists/xRelServicosCODBAR.h"
#include "core/xRotinasDatas.h"
#include "core/xRotinasExternas.h"
#include "fixtures/Rows.h"
#include "fixtures/xlsx/PlanilhaLida.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/report/Label.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/testing/ScriptedModal.h"

namespace catalogotest {
namespace {

// Exercises the patients page by writing services, attendances and their items to the test
// database, opening the catalogue form and reading back what it lists or prints. Outpatient items
// are CPS2 rows and feed the first list; inpatient items are INTER3 rows and feed the second. The
// lists are read straight after the page opens or after BitBtn2 re-runs the filter, so the rows
// must be in the database before that. Report tests prepare a report from the same kind of filter
// and search its printed text. The day is taken once here, so items, filters and expectations
// share one date.
const QDate kHoje = QDate::currentDate();

class PacientesServico : public CatalogoTest {
protected:
    void preparaBanco() override
    {
        CatalogoTest::preparaBanco();
        // Two of the tests rely on two fee tables that hold the same code; the items of this one
        // are expected under the kind "CBHPM", those of kTabela under "AMB".
        db::exec(db(), "UPDATE TABELAHON SET PADRAOTISS = '06' WHERE NUMERO = :N", {{"N", kPadrao}});
        // The two professionals differ in CNES, which lets a CNES filter separate their items:
        // 7654321 must leave just those of number 22.
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 21}, {"A_NOME", "DRA ANA"}, {"CNES", "1234567"}});
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 22}, {"A_NOME", "DR BRUNO"}, {"CNES", "7654321"}});
        // Attendances refer to this requester through SOLCREMEB "555". Other numbers used by the
        // tests, 777 and 999, have no row here and so give no name.
        support::insertRow(db(), "MEDICOSOLICITANTE",
                           {{"INDICE", 1}, {"CREMEB", 555}, {"CRM", "555"}, {"NOME", "DR SOLICITANTE"}});
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 31}, {"A_NOME", "MARIA SILVA"}, {"NASC", dia(QDate(1980, 1, 1))},
                                              {"ENDERECO", "RUA A"}, {"NUMERO", "10"}, {"BAIRRO", "CENTRO"},
                                              {"CIDADE", "SALVADOR"}, {"TELEFONE", "7133330000"}});
        // This patient has no birth date and no address; the age column is expected to read 0 for
        // him instead of failing on the null date.
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 32}, {"A_NOME", "JOSE SEM DATA"}});
    }
    void SetUp() override
    {
        CatalogoTest::SetUp();
        // The attendances in these tests name no plan themselves, yet the lists are expected to
        // show this name in NOMECONVENIO. A different plan name here breaks those checks and the
        // spreadsheet one.
        convenio({{"A_NOME", "PLANO BOM"}});
    }

    // An outpatient item of `servico` (code `codigo`) on `quando`, in a new attendance.
    int item(int servico, const QString& codigo, const QDate& quando, const QVariantMap& atendimento = {},
             int quantidade = 1, double valor = 10, int medico = 21, int paciente = 31)
    {
        // The attendance number doubles as the item's CODIGOCPS2. As one item is written per
        // attendance, the returned number is enough to recognise the row in a list.
        const int cps = insereAtendimento(paciente, medico, quando, atendimento);
        // DATA holds the day at midnight and HORA carries the time, 9:30, so a filter on DATA sees
        // a plain day.
        support::insertRow(db(), "CPS2", {{"CODIGOCPS2", cps}, {"CODIGOSERV", servico}, {"CODIGOAMB", codigo},
                                          {"DATA", QDateTime(quando, QTime(0, 0))}, {"HORA", QDateTime(quando, QTime(9, 30))},
                                          {"QUANTIDADE", quantidade}, {"VALOR", valor}, {"A_MEDICOS", medico}});
        return cps;
    }
    // Selecting the tab comes before the dereference because the tests count on PaginaPacientes
    // being there, with its list filled, once the tab is current. The reference belongs to the
    // form, so it is valid just as long as that form is open.
    TPaginaPacientes& pagina(int tabela = kTabela)
    {
        TCad_Servicos& f = abre(tabela);
        f.PageControl1->setCurrentWidget(f.TabSheet4);
        return *f.PaginaPacientes;
    }
    // Walks the dataset from its first record and returns the field in list order. The cursor ends
    // past the last record, so a caller that then wants a particular record must position it again
    // with first() or locate().
    static QList<int> coluna(db::DataSet& ds, const char* campo)
    {
        QList<int> v;
        for (ds.first(); !ds.eof(); ds.next())
            v << ds.field(campo).asInteger();
        return v;
    }
    // simplified() trims the text and turns each run of spaces and line breaks into one space.
    // Expected fragments such as "Total: 3 30,50" therefore match whatever the distance between
    // the printed columns.
    static QString texto(report::Report& r) { return textoImpresso(r).simplified(); }
    // True when the pdftotext program is not on the search path; tests that look into printed text
    // are skipped then, not failed.
    static bool semPdf() { return QStandardPaths::findExecutable("pdftotext").isEmpty(); }
    // Stands in for a mouse click on a column title by emitting the header's signal with the index
    // of the column bound to `campo`. If no column has that field, nothing is emitted and the
    // order stays as it was.
    static void clicaTitulo(ui::DBGrid& grade, const char* campo)
    {
        for (size_t i = 0; i < grade.columns().size(); ++i)
            if (grade.columns()[i]->fieldName == QLatin1String(campo))
                emit grade.horizontalHeader()->sectionClicked(int(i));
    }
};

TEST_F(PacientesServico, OpeningThePageListsTheCurrentRowsCodeToday)
{
    const int a = servico("01010010");
    const int b = servico("01010020");
    const int hoje = item(a, "01010010", kHoje);
    item(b, "01010020", kHoje);
    item(a, "01010010", kHoje.addDays(-1));   // before the range's first day
    TCad_Servicos& f = abre();
    // The page takes its code range from the catalogue's current row, so the row must be chosen
    // before the tab is. With the cursor on the other service the range would be 01010020.
    ASSERT_TRUE(f.Servicos->locate("CODIGOSERV", a));
    f.PageControl1->setCurrentWidget(f.TabSheet4);
    TPaginaPacientes& p = *f.PaginaPacientes;
    EXPECT_EQ(p.w_Data1->date(), kHoje);
    EXPECT_EQ(p.w_Data2->date(), kHoje);
    EXPECT_EQ(p.Filtro().codigo1, "01010010");
    EXPECT_EQ(p.Filtro().codigo2, "01010010");
    // Three items exist, but one has another code and one is dated yesterday. With both ends of
    // the range at today, a single row remains.
    EXPECT_EQ(coluna(*p.pacientes, "CODIGOCPS2"), QList<int>({hoje}));
    EXPECT_TRUE(p.BitBtn2->isEnabled());
}

TEST_F(PacientesServico, TodasListsEveryTableAndTheKindKeepsItsOwn)
{
    // Both services carry the same code, so the code range cannot tell them apart and the table's
    // kind alone decides.
    const int amb = servico("01010010");
    const int cbhpm = servico("01010010", {}, kPadrao);
    const int deAmb = item(amb, "01010010", kHoje);
    const int deCbhpm = item(cbhpm, "01010010", kHoje);
    TPaginaPacientes& p = pagina();
    // The page starts with the kind box disabled and the items of both tables listed. The click on
    // CheckBox3 below enables the box.
    EXPECT_FALSE(p.w_TipoTabela->isEnabled());
    EXPECT_EQ(p.pacientes->recordCount(), 2);
    p.CheckBox3->click();
    EXPECT_TRUE(p.w_TipoTabela->isEnabled());
    const struct {
        const char* tipo;
        int esperado;
    } casos[] = {{"AMB", deAmb}, {"CBHPM", deCbhpm}};
    for (const auto& c : casos) {
        p.w_TipoTabela->setCurrentText(c.tipo);
        // The kind is applied by running the filter again; the list is read after the click, not
        // after the change of text.
        p.BitBtn2->click();
        EXPECT_EQ(coluna(*p.pacientes, "CODIGOCPS2"), QList<int>({c.esperado})) << c.tipo;
    }
}

TEST_F(PacientesServico, TheTypesTickedAndTheCnesChooseTheAttendances)
{
    const int s = servico("01010010");
    // CODIGOPLA 1, 2 and 3 match the boxes w_1, w_2 and w_3. The item of type 2 also belongs to
    // professional 22, which makes it the one the CNES check at the end must find.
    const int amb = item(s, "01010010", kHoje, {{"CODIGOPLA", 1}});
    const int emerg = item(s, "01010010", kHoje, {{"CODIGOPLA", 2}}, 1, 10, 22);
    const int aih = item(s, "01010010", kHoje, {{"CODIGOPLA", 3}});
    TPaginaPacientes& p = pagina();
    auto lista = [&] {
        p.BitBtn2->click();
        QList<int> v = coluna(*p.pacientes, "CODIGOCPS2");
        // Sorting makes the comparison independent of the list's own order. The expected values
        // are written in order of insertion, which counts on attendance numbers that rise.
        std::sort(v.begin(), v.end());
        return v;
    };
    EXPECT_EQ(lista(), QList<int>({amb, emerg, aih}));
    p.w_2->setChecked(false);
    EXPECT_EQ(lista(), QList<int>({amb, aih}));
    p.w_1->setChecked(false);
    p.w_3->setChecked(false);
    EXPECT_TRUE(lista().isEmpty());   // nothing ticked, nothing listed
    // The types are ticked again so that the CNES is the sole reason for a row to be missing in
    // the last check.
    for (QCheckBox* c : {p.w_1, p.w_2, p.w_3})
        c->setChecked(true);
    p.w_cnes->setText("7654321");
    EXPECT_EQ(lista(), QList<int>({emerg}));
}

TEST_F(PacientesServico, TheRowsShowPatientPlanProfessionalRequesterAndAge)
{
    const int s = servico("01010010");
    item(s, "01010010", kHoje, {{"SOLCREMEB", "555"}});
    // Requester 999 is not registered and patient 32 has no birth date: the row must still be
    // listed, with an empty requester and age 0, so a failed lookup does not drop the item.
    item(s, "01010010", kHoje, {{"SOLCREMEB", "999"}}, 1, 10, 21, 32);
    TPaginaPacientes& p = pagina();
    db::DataSet& d = *p.pacientes;
    ASSERT_TRUE(d.locate("NOMEPACIENTE", "MARIA SILVA"));
    EXPECT_EQ(d.field("NOMECONVENIO").asString(), "PLANO BOM");
    EXPECT_EQ(d.field("NOMEMEDICO").asString(), "DRA ANA");
    EXPECT_EQ(d.field("MEDICOSOLICITANTE").asString(), "DR SOLICITANTE");
    // The age depends on the day the test runs, so it is calculated from the stored birth date and
    // today instead of being written as a number.
    EXPECT_EQ(d.field("IDADE").asInteger(), IdadeAnos(kHoje, QDate(1980, 1, 1)));
    EXPECT_EQ(d.field("CIDADE").asString(), "SALVADOR");
    ASSERT_TRUE(d.locate("NOMEPACIENTE", "JOSE SEM DATA"));
    EXPECT_EQ(d.field("MEDICOSOLICITANTE").asString(), "");   // no registered requester of that number
    EXPECT_EQ(d.field("IDADE").asInteger(), 0);
    // ORDEM numbers the rows from 1 in list order.
    EXPECT_EQ(coluna(d, "ORDEM"), QList<int>({1, 2}));
}

TEST_F(PacientesServico, TitleClicksOrderByTheItemsOwnColumnsOnly)
{
    const int s = servico("01010010");
    // The larger quantity is inserted first, so ascending by QUANTIDADE, 1 then 3, differs from
    // the order of insertion.
    const int tres = item(s, "01010010", kHoje, {}, 3);
    const int um = item(s, "01010010", kHoje, {}, 1, 10, 21, 32);
    TPaginaPacientes& p = pagina();
    clicaTitulo(*p.DBGrid7, "QUANTIDADE");
    EXPECT_EQ(coluna(*p.pacientes, "CODIGOCPS2"), QList<int>({um, tres}));   // ascending
    clicaTitulo(*p.DBGrid7, "NOMEPACIENTE");   // looked up per row: the order stays
    EXPECT_EQ(coluna(*p.pacientes, "CODIGOCPS2"), QList<int>({um, tres}));
    p.BitBtn2->click();   // and the filter keeps it
    EXPECT_EQ(coluna(*p.pacientes, "CODIGOCPS2"), QList<int>({um, tres}));
}

TEST_F(PacientesServico, TheInpatientListShowsTheAccountsPatientNewestFirst)
{
    const int s = servico("01010010");
    // One account owns both items below through CODIGOINT. Patient, plan and requester come from
    // the account, while each item brings its own professional.
    const int conta = insereAtendimento(31, 21, kHoje, {{"CODIGOPLA", 3}, {"SOLCREMEB", "555"}});
    support::insertRow(db(), "INTER3", {{"CODIGOINT", conta}, {"CODIGOSERV", s}, {"CODIGOAMB", "01010010"},
                                        {"A_DATA", dia(kHoje)}, {"QUANTIDADE", 1}, {"VALOR", 5.0}, {"A_MEDICOS", 21}});
    // Same day as the item before, but at noon: the time within A_DATA is what makes this one the
    // newer.
    support::insertRow(db(), "INTER3", {{"CODIGOINT", conta}, {"CODIGOSERV", s}, {"CODIGOAMB", "01010010"},
                                        {"A_DATA", QDateTime(kHoje, QTime(12, 0))}, {"QUANTIDADE", 4}, {"VALOR", 7.0},
                                        {"A_MEDICOS", 22}});
    TPaginaPacientes& p = pagina();
    // The inpatient list sits on its own inner tab, which is selected before its dataset is read.
    p.PageControl3->setCurrentWidget(p.TabSheet6);
    db::DataSet& d = *p.Pacientes1;
    ASSERT_EQ(d.recordCount(), 2);
    d.first();
    EXPECT_EQ(d.field("QUANTIDADE").asInteger(), 4);   // the later one first
    EXPECT_EQ(d.field("NOMEPACIENTE").asString(), "MARIA SILVA");
    EXPECT_EQ(d.field("NOMECONVENIO").asString(), "PLANO BOM");
    // The item's own professional, 22, is shown and not number 21 of the account.
    EXPECT_EQ(d.field("NOMEMEDICO").asString(), "DR BRUNO");
    EXPECT_EQ(d.field("MEDICOSOLICITANTE").asString(), "DR SOLICITANTE");
    // Values 7.00 and 5.00 in descending order give the quantities 4 and 1.
    clicaTitulo(*p.DBGrid8, "VALOR");   // newest-first direction kept: descending
    EXPECT_EQ(coluna(d, "QUANTIDADE"), QList<int>({4, 1}));
}

TEST_F(PacientesServico, TheReportGroupsByRequesterAndPrintsTheListsRows)
{
    if (semPdf())
        GTEST_SKIP() << "pdftotext missing";
    // With an empty group the printed code is "00" followed by 01010010, which makes 0001010010.
    const int s = servico("01010010", {{"GRUPOSUS", ""}, {"A_NOME", "CONSULTA"}});
    // The two items of this requester add up to quantity 2 + 1 = 3 and value 20 + 10.50 = 30.50.
    // VALOR is summed as stored, not multiplied by the quantity, which would have given 50.50.
    item(s, "01010010", kHoje, {{"SOLCREMEB", "555"}}, 2, 20);
    item(s, "01010010", kHoje, {{"SOLCREMEB", "555"}}, 1, 10.5);
    item(s, "01010010", kHoje, {{"CODIGOPLA", 2}}, 5, 100, 21, 32);   // no requester, an emergency
    TPaginaPacientes& p = pagina();
    p.w_2->setChecked(false);
    p.BitBtn2->click();
    ui::testing::ScriptedModal modal;
    int previas = 0;
    // The answer is set before the click because the preview is modal: it closes the window from
    // inside, so that click() can return. The counter shows that one click opens one preview.
    modal.answer<report::PreviewWindow>([&](report::PreviewWindow& w) {
        ++previas;
        w.closeButton->click();
    });
    p.BitBtn3->click();
    EXPECT_EQ(previas, 1);
    ASSERT_TRUE(p.ListaServicosPacientes);
    TListaServicosPacientes& r = *p.ListaServicosPacientes;
    // Prepares the report again with the page's current filter, so its rows can be compared with
    // those on the page.
    r.Prepara(p.Filtro());
    EXPECT_EQ(r.pacientes->recordCount(), p.pacientes->recordCount());   // the emergency is left out of both
    const QString t = texto(r.Relatorio);
    EXPECT_TRUE(t.contains("Solicitante: DR SOLICITANTE")) << t.toStdString();
    EXPECT_TRUE(t.contains("Total: 3 30,50")) << t.toStdString();
    EXPECT_TRUE(t.contains("0001010010 CONSULTA")) << t.toStdString();   // an empty group reads "00"
    EXPECT_TRUE(t.contains("RUA A, 10, CENTRO - SALVADOR")) << t.toStdString();
    EXPECT_FALSE(t.contains("JOSE SEM DATA")) << t.toStdString();
}

TEST_F(PacientesServico, AnItemWithoutRequesterJoinsTheEmptyGroup)
{
    if (semPdf())
        GTEST_SKIP() << "pdftotext missing";
    const int s = servico("01010010");
    item(s, "01010010", kHoje, {}, 1, 1);
    item(s, "01010010", kHoje, {{"SOLCREMEB", "555"}}, 1, 2);
    item(s, "01010010", kHoje, {{"SOLCREMEB", "777"}}, 1, 4);   // a number nobody registered
    // The report is used here without the page. The filter is filled by hand with codes and dates,
    // and its other fields keep their defaults.
    TListaServicosPacientes r;
    FiltroPacientesServico f;
    f.codigo1 = f.codigo2 = "01010010";
    f.data1 = f.data2 = kHoje;
    r.Prepara(f);
    const QString t = texto(r.Relatorio);
    // Two groups are printed, not three: the item with no number and the one with the unknown 777
    // share the empty group, quantity 1 + 1 = 2 and value 1 + 4 = 5.00. The item of 555 has its
    // own total.
    EXPECT_EQ(t.count("Total:"), 2) << t.toStdString();
    EXPECT_TRUE(t.contains("Total: 2 5,00")) << t.toStdString();
}

TEST_F(PacientesServico, ExcelCopiesTheItemsIntoANewWorkbook)
{
    const int s = servico("01010010");
    const int cps = item(s, "01010010", kHoje, {}, 2, 12.5);
    TPaginaPacientes& p = pagina();
    p.cb_excel->setChecked(true);
    std::optional<support::PlanilhaLida> lida;
    // Replaces the handler that opens finished files and keeps the former one. The workbook is
    // read inside the call, while the path handed over is in use, and no spreadsheet program is
    // started.
    const AbridorArquivos anterior = DefineAbridorArquivos([&](const QString& arquivo) {
        EXPECT_TRUE(arquivo.endsWith(".xlsx"));
        lida.emplace(arquivo);
        return true;
    });
    ui::testing::ScriptedModal modal;
    modal.answer<report::PreviewWindow>([](report::PreviewWindow& w) { w.closeButton->click(); });
    p.BitBtn3->click();
    // The former handler goes back before the assertions, since a failed ASSERT leaves the test at
    // once and the replacement refers to local variables.
    DefineAbridorArquivos(anterior);
    ASSERT_TRUE(lida.has_value());
    EXPECT_EQ(lida->valor(1, 1), "Serviços");
    // The title is in the first row and the single item in the fourth, so with one item the sheet
    // has four rows.
    EXPECT_EQ(lida->linhas(), 4);
    // The day is compared as a spreadsheet serial number and the value as "12.5" with a point, so
    // both reach the sheet as numbers and not as text in the local format.
    EXPECT_EQ(lida->linha(4, 6), QStringList({QString::number(cps), support::PlanilhaLida::serial(kHoje), "PLANO BOM",
                                              "MARIA SILVA", "2", "12.5"}));
}

TEST_F(PacientesServico, TheInpatientReportShowsValuesOnlyWhenAsked)
{
    if (semPdf())
        GTEST_SKIP() << "pdftotext missing";
    const int s = servico("01010010", {{"A_NOME", "DIARIA"}});
    const int conta = insereAtendimento(31, 21, kHoje, {{"CODIGOPLA", 3}});
    // Two items of 100.25 and 50.00, so the total looked for further down is 150.25.
    for (double valor : {100.25, 50.0})
        support::insertRow(db(), "INTER3", {{"CODIGOINT", conta}, {"CODIGOSERV", s}, {"CODIGOAMB", "01010010"},
                                            {"A_DATA", dia(kHoje)}, {"QUANTIDADE", 1}, {"VALOR", valor}, {"A_MEDICOS", 21}});
    TListaServicos1Pacientes r;
    FiltroPacientesServico f;
    f.codigo1 = "01010010";
    // The upper end has no service of its own; the range may end on a code that does not exist,
    // and both ends are printed as given.
    f.codigo2 = "01010099";
    f.data1 = f.data2 = kHoje;
    r.Prepara(f);
    EXPECT_EQ(r.cod1->caption, "01010010");
    EXPECT_EQ(r.cod2->caption, "01010099");
    QString t = texto(r.Relatorio);
    EXPECT_TRUE(t.contains("MARIA SILVA PLANO BOM")) << t.toStdString();
    EXPECT_FALSE(t.contains("150,25")) << t.toStdString();
    // The switch is read while printing: the same prepared report is printed a second time, with
    // no new Prepara, and now carries the total.
    r.w_ComValor = true;
    t = texto(r.Relatorio);
    EXPECT_TRUE(t.contains("Total: 150,25")) << t.toStdString();
}

TEST_F(PacientesServico, TheBarCodeListShowsWithItsParameterAndListsTheType)
{
    if (semPdf())
        GTEST_SKIP() << "pdftotext missing";
    servico("40301010", {{"A_TIPO", "E"}, {"LAB", "HEMO"}, {"A_NOME", "HEMOGRAMA"}});
    // An examination of type E without a mnemonic in LAB must stay out of the list, whereas the
    // X-ray below has none either and is still printed.
    servico("40301020", {{"A_TIPO", "E"}, {"A_NOME", "SEM MNEMONICO"}});
    servico("40801010", {{"A_TIPO", "R"}, {"A_NOME", "RX TORAX"}, {"GRUPOSUS", "02"}});
    EXPECT_FALSE(abre().BitBtn6->isVisibleTo(form.get()));
    // The form is opened again after the parameter is set, and the button is checked on that new
    // form.
    parametro("RelServicosLabCodBarra", "S");
    TCad_Servicos& f = abre();
    EXPECT_TRUE(f.BitBtn6->isVisibleTo(&f));
    QStringList itens;
    for (QAction* a : f.PopupMenuATipo->actions())
        itens << a->text();
    EXPECT_EQ(itens, QStringList({"E-Exame Laboratório", "R-Raio-X"}));
    ui::testing::ScriptedModal modal;
    modal.answer<report::PreviewWindow>([](report::PreviewWindow& w) { w.closeButton->click(); });
    f.PopupMenuATipo->actions().at(0)->trigger();
    ASSERT_TRUE(f.RelServicosCODBAR);
    // This reference is read again after the second menu choice, so the form has to keep the same
    // report object and refill it, title included.
    TRelServicosCODBAR& r = *f.RelServicosCODBAR;
    EXPECT_EQ(r.w_Titulo->caption, "Relação de Serviços e Cód. Barra Exame Laboratório");
    QString t = texto(r.Relatorio);
    // The line joins group, code, mnemonic and name: this service was given no group, so "00"
    // precedes 40301010.
    EXPECT_TRUE(t.contains("0040301010 HEMO HEMOGRAMA")) << t.toStdString();
    EXPECT_FALSE(t.contains("SEM MNEMONICO")) << t.toStdString();
    f.PopupMenuATipo->actions().at(1)->trigger();
    EXPECT_EQ(r.w_Titulo->caption, "Relação de Serviços e Cód. Barra Raio-X");
    t = texto(r.Relatorio);
    // Here the service has group "02", which gives 0240801010.
    EXPECT_TRUE(t.contains("0240801010 RX TORAX")) << t.toStdString();   // no mnemonic: the name alone
}

}  // namespace
}  // namespace catalogotest

#include "billing/catalogue/imports/xFrImportExcel.h"
#include "data/xJanelaPrincipal.h"

namespace catalogotest {
namespace {

TEST_F(PacientesServico, TheImportFramesAboutButtonShowsTheProgramsAboutBox)
{
    QTemporaryDir pasta;
    const std::function<void()> anterior = JanelaPrincipal().MostraSobre;
    // The button's state follows from whether this callback is set when the frame is built. The
    // callback is therefore cleared or set first, and a new frame is created for each of the two
    // cases.
    JanelaPrincipal().MostraSobre = nullptr;
    {
        TFrImportExcel semJanela(db(), pasta.path());
        EXPECT_FALSE(semJanela.SpeedButton9->isEnabled());
    }
    int mostrado = 0;
    JanelaPrincipal().MostraSobre = [&] { ++mostrado; };
    TFrImportExcel frame(db(), pasta.path());
    ASSERT_TRUE(frame.SpeedButton9->isEnabled());
    frame.SpeedButton9->click();
    EXPECT_EQ(mostrado, 1);
    // The test's handler refers to a local counter, which ends with the test while the main window
    // object lives on; the earlier handler is put back for that reason.
    JanelaPrincipal().MostraSobre = anterior;
}

}  // namespace
}  // namespace catalogotest
