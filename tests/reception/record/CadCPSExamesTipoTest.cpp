// The "Exames" menu of the attendance record: the type entries print the attendance's
// items of that type in the installation's layout, with the day and professional
// questions where they apply, and hand laboratory exams to the benches.
#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <stdexcept>

#include "CadCPSRegistroFixture.h"
#include "printing/requests/xFicha_SOLEXAME.h"
#include "platform/report/Label.h"
#include "platform/report/Report.h"
#include "printing/requests/xFicha_SOLEXAME2.h"
#include "printing/requests/xFicha_SOLEXAMEYOLT.h"
#include "printing/documents/xSaidaImpresso.h"

namespace cadcpsexamestipotest {
namespace {

// Triggers the type entries of the exam menu and checks what goes to print without a printer: the
// fixture swaps the program-wide output handler for a recorder that turns a report into an
// Impressao entry. A typical test stores an attendance, opens the record on it, queues the dialog
// answers in the order the questions come, and only then triggers an entry. The layout follows
// from the stored parameters, where this CNPJ ties the company to an installation. Bench rows are
// counted at print time and again afterwards, which shows whether the hand-over ran before or
// after the print.
constexpr const char* kCnpj = "12345678000199";

// One captured print. The layout 1 test fills it by position in braces, so a change in the order
// of the members must be carried over there.
struct Impressao {
    QString leiaute;       // "geral", "2", "yolt", "1"
    QString tipo;          // the letter given to layout 1
    QStringList itens;     // the items' names as listed
    bool direto = false;
    // Compared with laudos() after the entry has returned: 2 here means the benches were served
    // before the print, 0 here and 2 later means after it.
    int laudosNaHora = 0;  // report rows of the benches when the print went out
};

class CadCPSExamesTipo : public registrocpstest::CadCPSRegistro {
protected:
    void SetUp() override
    {
        // The handler in force is saved before the recorder replaces it, because TearDown puts
        // that same one back.
        CadCPSRegistro::SetUp();
        antes_ = SaidaImpresso();
        // The recorder captures this fixture, so it must not stay installed once the fixture is
        // gone.
        SaidaImpresso() = [this](report::Report& r, bool direto) { registra(r, direto); };
        support::insertRow(db(), "BANCADA", {{"BANCADA_CODIGO", 1}, {"BANCADA_DESCRICAO", "HEMATOLOGIA"}});
        support::insertRow(db(), "BANCADAEXAME", {{"COD_BANCADA", 1}, {"LAB", "HMG"}});
        // Services 901 and 902 are type E and their LAB codes are both assigned to bench 1; 903 is
        // type R with no LAB code. One attendance with all three therefore gives two bench rows
        // and no more.
        servico(901, "HEMOGRAMA", "HMG", "E");
        servico(902, "GLICEMIA", "GLI", "E");
        servico(903, "RX TORAX", "", "R");
        support::insertRow(db(), "BANCADAEXAME", {{"COD_BANCADA", 1}, {"LAB", "GLI"}});
    }
    void TearDown() override
    {
        // Restored before the base class tears down, so that no later print reaches a recorder
        // whose fixture has ended.
        SaidaImpresso() = antes_;
        CadCPSRegistro::TearDown();
    }
    void servico(int codigo, const char* nome, const char* lab, const char* tipo)
    {
        support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", codigo}, {"A_NOME", nome}, {"LAB", lab}, {"A_TIPO", tipo},
                                              {"A_CODAMB", QString::number(codigo)}});
    }
    // Unless told otherwise an item belongs to kMedico and falls on 2 March 2026; the professional
    // filter and the chosen day are tested by items that differ in one of the two.
    void item(int cps, int servico, int medico = kMedico, const QDate& quando = QDate(2026, 3, 2))
    {
        support::insertRow(db(), "CPS2", {{"CODIGOCPS2", cps}, {"CODIGOSERV", servico}, {"CODIGOAMB", QString::number(servico)},
                                          {"QUANTIDADE", 1}, {"A_MEDICOS", medico}, {"DATA", dia(quando)},
                                          {"HORA", QDateTime(QDate(1899, 12, 30), QTime(10, 0))}});
    }
    // An attendance of the given type with the three items.
    int comItens(int tipo = 1)
    {
        // The type goes into CODIGOPLA, the column that decides here whether the day question
        // comes and whether the YOLT layout applies.
        const int cps = atendimento({{"CODIGOPLA", tipo}});
        item(cps, 901);
        // The only item of professional 12; the other two belong to kMedico, so a filter on 12
        // leaves exactly one line.
        item(cps, 902, 12);
        item(cps, 903);
        return cps;
    }
    int laudos() { return support::countRows(db(), "CPSLAUDO2"); }
    // Recognises the layout by the report's class. The general one is read from its item list
    // without rendering; the other must be rendered first, since its lines are the printed ones. A
    // report of neither class is still recorded, with an empty layout name and no items, so the
    // number of prints stays right.
    void registra(report::Report& r, bool direto)
    {
        Impressao p;
        p.direto = direto;
        p.laudosNaHora = laudos();
        if (auto* g = dynamic_cast<TFicha_SOLEXAME*>(&r)) {
            p.leiaute = QStringLiteral("geral");
            for (const auto& i : g->itens)
                p.itens << i.nome.section(QLatin1Char(','), 0, 0);
        } else if (auto* s = dynamic_cast<TFicha_SOLEXAME2*>(&r)) {
            // A YOLT report also passes the cast to TFicha_SOLEXAME2, so the more specific class
            // has to be asked for here, or it would be recorded as layout 2.
            p.leiaute = dynamic_cast<TFicha_SOLEXAMEYOLT*>(&r) ? QStringLiteral("yolt") : QStringLiteral("2");
            r.render();
            // The third column carries the description, of which the part before the first comma
            // is kept. A line with fewer columns gives an empty name, because value() does not
            // fail on a missing index.
            for (const QStringList& l : s->LinhasImpressas())
                p.itens << l.value(2).section(QLatin1Char(','), 0, 0);
        }
        impressoes.push_back(p);
    }
    // Compares the whole caption, accents included. If no entry matches, the test is marked as
    // failed with that caption and the result is null.
    QAction* entrada(TCad_CPS& f, const char* caption)
    {
        for (QAction* a : f.EntradasTipoProcedimento())
            if (a->text() == QString::fromUtf8(caption))
                return a;
        ADD_FAILURE() << caption;
        return nullptr;
    }
    // Stores the same CNPJ for the company and under the given parameter, so that the layout
    // belonging to that parameter is selected.
    void instalacao(const char* parametroCnpj)
    {
        empresa({{"CNPJ", kCnpj}});
        parametro(QString::fromLatin1(parametroCnpj), QString::fromLatin1(kCnpj));
    }

    std::vector<Impressao> impressoes;

private:
    std::function<void(report::Report&, bool)> antes_;
};

TEST_F(CadCPSExamesTipo, TheMenuHoldsTheTwelveTypeEntries)
{
    TCad_CPS& f = abreEm(comItens());
    ASSERT_EQ(f.EntradasTipoProcedimento().size(), 12);
    EXPECT_EQ(f.EntradasTipoProcedimento().first()->text(), "A-Aparelhos Especiais");
    EXPECT_EQ(f.EntradasTipoProcedimento().last()->text(), "@ -Todos");
    // Checks one entry from the middle against the menu itself, since the list of entries alone
    // would not prove that they were added to it.
    EXPECT_TRUE(f.TipoProcedimento()->actions().contains(f.EntradasTipoProcedimento().at(2)));
}

TEST_F(CadCPSExamesTipo, AllTypesAgainstLaboratoryOnTheGeneralLayout)
{
    TCad_CPS& f = abreEm(comItens());
    dialogs.expectInput(QStringLiteral("Código"), QStringLiteral("Todos"));
    entrada(f, "@ -Todos")->trigger();
    dialogs.expectInput(QStringLiteral("Código"), QStringLiteral("Todos"));
    // CheckBox1 sends the general layout out directly: the print before it is ticked is recorded
    // with direto false, this one with true.
    f.CheckBox1->setChecked(true);
    entrada(f, "E-Exame Laboratório")->trigger();
    ASSERT_EQ(impressoes.size(), 2u);
    EXPECT_EQ(impressoes[0].leiaute, "geral");
    EXPECT_EQ(impressoes[0].itens.size(), 3);
    EXPECT_FALSE(impressoes[0].direto);
    // Of the three items 901 and 902 are type E; 903 is type R and drops out.
    EXPECT_EQ(impressoes[1].itens.size(), 2);
    EXPECT_TRUE(impressoes[1].direto);
    EXPECT_FALSE(impressoes[1].itens.join(' ').contains("TORAX"));
}

// "12a" is no filter; "12" keeps that professional's items only.
TEST_F(CadCPSExamesTipo, ProfessionalFilterCountsOnlyDigits)
{
    TCad_CPS& f = abreEm(comItens());
    dialogs.expectInput(QStringLiteral("Código"), QStringLiteral("12a"));
    entrada(f, "@ -Todos")->trigger();
    dialogs.expectInput(QStringLiteral("Código"), QStringLiteral("12"));
    entrada(f, "@ -Todos")->trigger();
    ASSERT_EQ(impressoes.size(), 2u);
    EXPECT_EQ(impressoes[0].itens.size(), 3);
    EXPECT_EQ(impressoes[1].itens.size(), 1);
    // Blanks around the digits are ignored, while a text without a number and an empty text give a
    // result that tests as false, meaning no filter.
    EXPECT_EQ(TCad_CPS::ProfissionalDoFiltro(" 12 "), 12);
    EXPECT_FALSE(TCad_CPS::ProfissionalDoFiltro("Todos"));
    EXPECT_FALSE(TCad_CPS::ProfissionalDoFiltro(""));
}

// The complete record and an attendance with a single item never ask for a professional.
TEST_F(CadCPSExamesTipo, NoProfessionalQuestionForTheCompleteRecordOrOneItem)
{
    const int um = atendimento();
    item(um, 901);
    TCad_CPS& f = abreEm(um);
    entrada(f, "@ -Todos")->trigger();
    // No answer is queued for either print. The attendance positioned next has three items, so
    // here it is the flag and not the number of items that leaves out the question.
    f.prontuariototal = true;
    Dados->PosicionaNaChave(*Dados->CPS1, comItens());
    entrada(f, "@ -Todos")->trigger();
    f.prontuariototal = false;
    EXPECT_EQ(impressoes.size(), 2u);
}

// An attendance type paired with whether its print must first ask for a day.
struct CasoDia {
    int tipo;
    bool pergunta;
};

class CadCPSExamesDia : public CadCPSExamesTipo, public ::testing::WithParamInterface<CasoDia> {};

// On the general layout only inpatient kinds (3, 7, 9) are asked for a day.
TEST_P(CadCPSExamesDia, OnlyInpatientKindsAskForADay)
{
    TCad_CPS& f = abreEm(comItens(GetParam().tipo));
    if (GetParam().pergunta)
        dialogs.expect(ui::Confirmation, QString::fromUtf8("Gostaria de Selecionar um dia específico?"), ui::Button::No);
    // The professional is asked for after the day, and only the first of the two questions depends
    // on the type. With No as the answer to the day, the items of all days stay in.
    dialogs.expectInput(QStringLiteral("Código"), QStringLiteral("Todos"));
    entrada(f, "R-Raio-X")->trigger();
    dialogs.verify();
    ASSERT_EQ(impressoes.size(), 1u);
    ASSERT_EQ(impressoes[0].itens.size(), 1);
    // Only the end is compared, which leaves room for text in front of the service name.
    EXPECT_TRUE(impressoes[0].itens[0].endsWith("RX TORAX")) << impressoes[0].itens[0].toStdString();
}

INSTANTIATE_TEST_SUITE_P(Tipos, CadCPSExamesDia,
                         ::testing::Values(CasoDia{1, false}, CasoDia{2, false}, CasoDia{3, true}, CasoDia{7, true},
                                           CasoDia{9, true}));

TEST_F(CadCPSExamesTipo, ChosenDayRestrictsTheItemsAndAnInvalidOnePrintsNothing)
{
    const int cps = comItens(3);
    // A fourth item, three days after the others. For 05/03/2026 and type E it alone remains: 901
    // and 902 of 2 March fail on the day, 903 on both day and type.
    item(cps, 901, kMedico, QDate(2026, 3, 5));
    TCad_CPS& f = abreEm(cps);
    dialogs.expect(ui::Confirmation, QString::fromUtf8("Gostaria de Selecionar um dia específico?"), ui::Button::Yes);
    dialogs.expectInput(QStringLiteral("dd/MM/YYYY"), QStringLiteral("05/03/2026"));
    dialogs.expectInput(QStringLiteral("Código"), QStringLiteral("Todos"));
    entrada(f, "E-Exame Laboratório")->trigger();
    ASSERT_EQ(impressoes.size(), 1u);
    EXPECT_EQ(impressoes[0].itens.size(), 1);

    dialogs.expect(ui::Confirmation, QString::fromUtf8("Gostaria de Selecionar um dia específico?"), ui::Button::Yes);
    // February has no 31st, so the date is rejected. No professional answer is queued, because the
    // entry stops at the error, and the count of prints stays at 1.
    dialogs.expectInput(QStringLiteral("dd/MM/YYYY"), QStringLiteral("31/02/2026"));
    dialogs.expect(ui::Error, QString::fromUtf8("'31/02/2026' não é uma data válida"));
    entrada(f, "E-Exame Laboratório")->trigger();
    EXPECT_EQ(impressoes.size(), 1u);
    // Giving up halfway must still undo what the entry switched off at its start: the button works
    // again and the dataset's controls follow it.
    EXPECT_TRUE(f.w_FichaExame()->isEnabled());
    EXPECT_FALSE(Dados->CPS1->controlsDisabled());
}

// The YOLT installation prints its own layout for inpatients only; an emergency attendance
// (type 2) takes the general one. Its laboratory request has no film or kind column.
TEST_F(CadCPSExamesTipo, YoltLayoutOnlyForInpatients)
{
    instalacao("CnpjInstalacaoYolt");
    TCad_CPS& f = abreEm(comItens(2));
    dialogs.expectInput(QStringLiteral("Código"), QStringLiteral("Todos"));
    entrada(f, "E-Exame Laboratório")->trigger();
    // The same open record moves to an inpatient attendance and the layout changes with it, so the
    // choice is made at each click and not when the record opens.
    Dados->PosicionaNaChave(*Dados->CPS1, comItens(3));
    dialogs.expect(ui::Confirmation, QString::fromUtf8("Gostaria de Selecionar um dia específico?"), ui::Button::No);
    dialogs.expectInput(QStringLiteral("Código"), QStringLiteral("Todos"));
    // The YOLT layout has its own switch for direct printing, CheckBox11, where the general one
    // listens to CheckBox1.
    f.CheckBox11()->setChecked(true);
    entrada(f, "E-Exame Laboratório")->trigger();
    ASSERT_EQ(impressoes.size(), 2u);
    EXPECT_EQ(impressoes[0].leiaute, "geral");
    EXPECT_EQ(impressoes[1].leiaute, "yolt");
    EXPECT_TRUE(impressoes[1].direto);
    EXPECT_EQ(impressoes[1].itens.size(), 2);
}

TEST_F(CadCPSExamesTipo, YoltLaboratoryRequestDropsFilmAndKindColumns)
{
    instalacao("CnpjInstalacaoYolt");
    const int cps = comItens(3);
    // Works on the report itself, without menu or dialogs. Prepara has to succeed before its
    // fields are looked at or it is rendered.
    TFicha_SOLEXAMEYOLT lab;
    ASSERT_TRUE(lab.Prepara(cps, {.tipo = QStringLiteral("E")}));
    EXPECT_FALSE(lab.Valor("QUANTIDADE")->enabled);
    EXPECT_FALSE(lab.Valor("TIPOEXAME")->enabled);
    // The collection column must begin to the right of where the description ends, so that the two
    // do not overlap on paper.
    EXPECT_GT(lab.Valor("COLETA")->geometry.left(), lab.Valor("DESCRICAO")->geometry.right());
    const QStringList textos = lab.render().texts();
    EXPECT_FALSE(textos.contains(QStringLiteral("Filme")));
    EXPECT_FALSE(textos.contains(QStringLiteral("Tipo de Exame")));
    EXPECT_TRUE(textos.contains(QStringLiteral("Mat. de Coleta")));
    // A second report for type R shows that the columns are dropped for the laboratory request
    // only, not for the layout as a whole.
    TFicha_SOLEXAMEYOLT raiox;
    ASSERT_TRUE(raiox.Prepara(cps, {.tipo = QStringLiteral("R")}));
    EXPECT_TRUE(raiox.Valor("QUANTIDADE")->enabled);
    EXPECT_TRUE(raiox.render().texts().contains(QStringLiteral("Tipo de Exame")));
}

// With AtualizaProcLaboratorio the benches receive the laboratory exams: before the print
// on the general layout, after it on layouts 1 and 2; never for another type.
TEST_F(CadCPSExamesTipo, BenchHandOverOnlyForLaboratoryAndInItsPlace)
{
    parametro("AtualizaProcLaboratorio", "S");
    TCad_CPS& f = abreEm(comItens());
    dialogs.expectInput(QStringLiteral("Código"), QStringLiteral("Todos"));
    entrada(f, "R-Raio-X")->trigger();
    EXPECT_EQ(laudos(), 0);
    dialogs.expectInput(QStringLiteral("Código"), QStringLiteral("Todos"));
    entrada(f, "E-Exame Laboratório")->trigger();
    ASSERT_EQ(impressoes.size(), 2u);
    // Both laboratory exams were already with the benches when the general layout went out.
    EXPECT_EQ(impressoes[1].laudosNaHora, 2);

    Dados->PosicionaNaChave(*Dados->CPS1, comItens());
    // The parameters change while the record is open and the next click already obeys them. No
    // professional answer is queued for layout 2.
    instalacao("CnpjInstalacaoSolExame2");
    entrada(f, "E-Exame Laboratório")->trigger();
    ASSERT_EQ(impressoes.size(), 3u);
    EXPECT_EQ(impressoes[2].leiaute, "2");
    // These 2 rows come from the first attendance. The new one adds its own 2 only after the
    // print, which makes the 4 counted next.
    EXPECT_EQ(impressoes[2].laudosNaHora, 2);
    EXPECT_EQ(laudos(), 4);
}

TEST_F(CadCPSExamesTipo, FirstLayoutThroughItsOwnerThenTheBenches)
{
    parametro("AtualizaProcLaboratorio", "S");
    empresa({{"CNPJ", kCnpj}});
    // The parameter may list several installations separated by semicolons, with blanks around
    // them; the company's CNPJ is the second one here.
    parametro("CnpjInstalacaoSolExame1", QStringLiteral("11111111000111; %1").arg(kCnpj));
    const int cps = comItens();
    // Layout 1 is printed by a hook instead of the output handler, so the hook records the print
    // itself, including the bench rows at that moment.
    Ganchos_CadCPS().SolicitacaoExames1 = [&](RegistroAtendimento&, int codigo, const QString& tipo, bool direto) {
        EXPECT_EQ(codigo, cps);
        impressoes.push_back({QStringLiteral("1"), tipo, {}, direto, laudos()});
    };
    TCad_CPS& f = abreEm(cps);
    entrada(f, "E-Exame Laboratório")->trigger();
    entrada(f, "@ -Todos")->trigger();
    ASSERT_EQ(impressoes.size(), 2u);
    EXPECT_EQ(impressoes[0].tipo, "E");
    EXPECT_EQ(impressoes[0].laudosNaHora, 0);
    // For all types the hook receives an empty letter. This print hands nothing to the benches, so
    // the total stays at the 2 rows of the laboratory entry.
    EXPECT_EQ(impressoes[1].tipo, "");
    EXPECT_EQ(laudos(), 2);
}

// The button and the record's controls come back when the print fails.
TEST_F(CadCPSExamesTipo, ButtonBackAfterAFailedPrint)
{
    TCad_CPS& f = abreEm(comItens());
    // Replaces the recorder for this test only; TearDown still restores the handler saved in
    // SetUp.
    SaidaImpresso() = [](report::Report&, bool) { throw std::runtime_error("impressora"); };
    dialogs.expectInput(QStringLiteral("Código"), QStringLiteral("Todos"));
    // The handler is called directly with the entry that tells it the type, since Qt does not
    // support exceptions that leave a slot through a signal.
    EXPECT_THROW(f.AAparelhosEspeciais1Click(entrada(f, "R-Raio-X")), std::runtime_error);
    EXPECT_TRUE(f.w_FichaExame()->isEnabled());
    EXPECT_FALSE(Dados->CPS1->controlsDisabled());
}

}  // namespace
}  // namespace cadcpsexamestipotest
