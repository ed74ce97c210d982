// Page "Pactuação": the quotas of the current row's fee table and their code lookup.
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "CatalogoFixture.h"
#include "billing/catalogue/procedures/xPactuacao.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBGrid.h"
#include "data/consulta/xConsulta.h"
#include "data/consulta/xConsultaProc.h"
#include "platform/ui/testing/ScriptedModal.h"

namespace catalogotest {
namespace {

// Checks the quota page by opening it on the form, editing its dataset as a user would and
// comparing the stored PACTUACAO rows. Setting the code field is enough to start the search for
// the service, and its result lands in CODIGOSERV; the lookup windows write into the same row. The
// helper that selects the tab has to run first, because the page is taken from the form after
// that. Expected dialogs are announced before the step that raises them and verified afterwards.
class Pactuacao : public CatalogoTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, then the rights: inserting and deleting allowed, changing
        // not. The enabled buttons in the first test follow from these three values.
        CatalogoTest::SetUp();
        direitos("S", "N", "S");
    }
    // Selects the tab and then takes the page from the form. The services must be inserted before
    // the form is opened, as the page works for the table of the current row.
    TPaginaPactuacao& pagina(TCad_Servicos& f)
    {
        f.PageControl1->setCurrentWidget(f.TSPactuacao);
        EXPECT_NE(f.PaginaPactuacao, nullptr);
        return *f.PaginaPactuacao;
    }
    // Reads the table itself and not the page's dataset, so the checks see what was really stored.
    // Ordering by INDICE keeps the result stable.
    QList<QVariantList> cotas()
    {
        db::Statement q(db());
        q.setSql("select CODIGOAMB, ANO, QUANTIDADE, CODIGOSERV, COD_TABELA from PACTUACAO order by INDICE");
        q.execute();
        QList<QVariantList> v;
        while (q.next())
            v << QVariantList{q.value(0).toString(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(),
                              q.value(4).toInt()};
        return v;
    }
};

TEST_F(Pactuacao, ACodeFoundInTwoTablesResolvesToTheFirstRow)
{
    const int primeiro = servico("01010010", {{"GRUPOSUS", "03"}}, kPadrao);
    servico("01010010", {{"GRUPOSUS", "03"}});
    servico("99999999");
    TCad_Servicos& f = abre();
    TPaginaPactuacao& p = pagina(f);
    EXPECT_TRUE(p.Btincluir->isEnabled());
    EXPECT_FALSE(p.BtAlterar->isEnabled());   // the user may not change rows
    EXPECT_TRUE(p.BtExcluir->isEnabled());
    p.Btincluir->click();
    EXPECT_EQ(f.Estado->text(), "Incluindo...");
    EXPECT_TRUE(p.BtConfirmar->isEnabled());
    // A quota's code has ten digits, the group followed by the service code: "03" and "01010010"
    // give 0301010010. A service in another group would not match it.
    p.Pactuacao->field("CODIGOAMB").setValue("0301010010");
    p.Pactuacao->field("ANO").setValue(2025);
    p.Pactuacao->field("QUANTIDADE").setValue(12);
    p.BtConfirmar->click();
    EXPECT_EQ(f.Estado->text(), "Navegando...");
    // The service found is the first one inserted, although it belongs to kPadrao, while
    // COD_TABELA is the table the form was opened on. The two columns may thus point to different
    // tables.
    EXPECT_EQ(cotas(), QList<QVariantList>({{"0301010010", 2025, 12, primeiro, kTabela}}));
    EXPECT_EQ(p.Pactuacao->recordCount(), 1);
}

TEST_F(Pactuacao, ACodeNotFoundWarnsAndStays)
{
    servico("99999999");
    TCad_Servicos& f = abre();
    TPaginaPactuacao& p = pagina(f);
    p.Btincluir->click();
    // The warning comes from setting the field, before any confirmation, so it must be expected
    // ahead of setValue.
    dialogs.expect(ui::Warning, "Codigo de Servicos não Encontrado!\rPor favor Cadastrar Novamente Utilizando a "
                                "Tela de Pesquisa pressionando a tecla F1.");
    p.Pactuacao->field("CODIGOAMB").setValue("0399999998");
    dialogs.verify();
    EXPECT_EQ(p.Pactuacao->field("CODIGOAMB").asString(), "0399999998");
    // The typed code remains for the user to correct, but the service stays null, so no row is
    // tied to a wrong service.
    EXPECT_TRUE(p.Pactuacao->field("CODIGOSERV").value().isNull());
}

TEST_F(Pactuacao, TheYearListEndsAtNextYear)
{
    const QStringList anos = TPaginaPactuacao::Anos();
    EXPECT_EQ(anos.first(), "2008");
    EXPECT_EQ(anos.last(), QString::number(QDate::currentDate().year() + 1));
    servico("99999999");
    TCad_Servicos& f = abre();
    // A new page shows the first year of the list, 2008, not the current one.
    EXPECT_EQ(pagina(f).ListaAno->currentText(), "2008");
}

TEST_F(Pactuacao, DeletingAsksFirst)
{
    const int s = servico("01010010", {{"GRUPOSUS", "03"}});
    support::insertRow(db(), "PACTUACAO", {{"INDICE", 1}, {"CODIGOAMB", "0301010010"}, {"ANO", 2025},
                                           {"CODIGOSERV", s}, {"COD_TABELA", kTabela}});
    TCad_Servicos& f = abre();
    TPaginaPactuacao& p = pagina(f);
    ASSERT_EQ(p.Pactuacao->recordCount(), 1);
    // Both answers are tried on the same quota. After "No" the row must still be there, or the
    // second click would have nothing to ask about.
    dialogs.expect(ui::Confirmation, "Excluir Registro?", ui::Button::No);
    p.BtExcluir->click();
    dialogs.expect(ui::Confirmation, "Excluir Registro?", ui::Button::Yes);
    p.BtExcluir->click();
    dialogs.verify();
    EXPECT_TRUE(cotas().isEmpty());
}

TEST_F(Pactuacao, TheLookupFillsTheChosenServiceOfTheTable)
{
    // The code is in both tables. A typed code would resolve to this first row, so finding the
    // other one proves that the choice in the lookup decides.
    servico("01010010", {{"GRUPOSUS", "03"}}, kPadrao);
    const int daTabela = servico("01010010", {{"GRUPOSUS", "03"}});
    convenio({{"TABHON", kTabela}});
    TCad_Servicos& f = abre();
    TPaginaPactuacao& p = pagina(f);
    ui::testing::ScriptedModal modal;
    // Plays the user in the modal lookup: it moves the cursor to the wanted service and returns 1,
    // which the page takes as accepted.
    modal.answer<TConsultaProc>([daTabela](TConsultaProc& c) {
        EXPECT_EQ(c.TabelaProc, kTabela);
        EXPECT_TRUE(c.Query1->locate(QStringLiteral("CODIGOSERV"), daTabela));
        return 1;
    });
    // The lookup writes into the current quota, so a row being inserted has to exist first.
    p.Btincluir->click();
    p.ProcuraProcedimento();
    EXPECT_EQ(p.Pactuacao->field("CODIGOAMB").asString(), "0301010010");
    EXPECT_EQ(p.Pactuacao->field("CODIGOSERV").asInteger(), daTabela);
}

TEST_F(Pactuacao, TheSpecialtyButtonFillsTheRowsSpecialty)
{
    const int s = servico("01010010", {{"GRUPOSUS", "03"}});
    support::insertRow(db(), "PACTUACAO", {{"INDICE", 1}, {"CODIGOAMB", "0301010010"}, {"ANO", 2025},
                                           {"CODIGOSERV", s}, {"COD_TABELA", kTabela}});
    support::insertRow(db(), "ESPECIALIDADE", {{"NOME", "CARDIOLOGIA"}, {"CODESP", "12"}});
    // The shared lookup window must exist before the ellipsis is used. It is destroyed at the end,
    // after the form.
    CriaConsulta();
    TCad_Servicos& f = abre();
    TPaginaPactuacao& p = pagina(f);
    ui::testing::ScriptedModal modal;
    QString modo;
    modal.answer<TConsulta>([&modo](TConsulta& c) {
        modo = c.Label3->text();
        EXPECT_TRUE(c.DataSource->dataSet()->locate(QStringLiteral("CODESP"), "12"));
        return 1;
    });
    // Calls the grid's handler directly with the column name, which decides the lookup that opens;
    // the label read inside the window confirms it.
    p.DBGrid9->onEllipsis(*p.DBGrid9, "ESPECIALIDADE");
    EXPECT_EQ(modo, "Especialidade");
    // The handler itself puts the existing row into edit and leaves the change pending, with no
    // button pressed.
    EXPECT_EQ(p.Pactuacao->state(), db::State::Edit);
    EXPECT_EQ(p.Pactuacao->field("ESPECIALIDADE").asInteger(), 12);
    // The pending edit is cancelled first, then the form goes, then the lookup window it uses.
    p.BtNaoConfirmar->click();
    form.reset();
    DestroiConsulta();
}

TEST_F(Pactuacao, AnEmptyListHasNoTableToShow)
{
    TCad_Servicos& f = abre();
    // Without services there is no current row to give a table, so the error already appears on
    // changing tab. The page is still created, but its dataset stays closed.
    dialogs.expect(ui::Error, "Favor selecionar tabela de Serviços!");
    f.PageControl1->setCurrentWidget(f.TSPactuacao);
    dialogs.verify();
    ASSERT_NE(f.PaginaPactuacao, nullptr);
    EXPECT_FALSE(f.PaginaPactuacao->Pactuacao->active());
}

}  // namespace
}  // namespace catalogotest
