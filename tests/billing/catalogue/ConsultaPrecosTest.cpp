// The price lookup: the delayed searches, the procedure filter, the plan's panel and the
// price of each listed row.
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "ConsultaPrecosFixture.h"
#include "billing/catalogue/xBuscaAtrasada.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "billing/catalogue/xLigaCatalogo.h"
#include "data/xGanchosPrincipal.h"
#include "platform/db/DataSet.h"
#include "platform/ui/testing/ScriptedModal.h"

namespace catalogotest {
namespace {

// Seven procedures, of which the default list keeps four: three in the fee table and one in the
// rate table. The other three each differ in one condition: stored under kTabela instead of the
// plan's tables, ATIVO "N", or CH and CO both zero.
class ConsultaPrecos : public ConsultaPrecosTest {
protected:
    void SetUp() override
    {
        ConsultaPrecosTest::SetUp();
        plano();
        procedimento("10101012", "CONSULTA EM CONSULTORIO");
        procedimento("20101010", "AVALIACAO CLINICA");
        procedimento("30101010", "ZZ CIRURGIA");
        procedimento("40101010", "CONSULTA TAXA", kTaxa);
        procedimento("50101010", "FORA DAS TABELAS", kTabela);
        procedimento("60101010", "INATIVO", kHon, {{"ATIVO", "N"}});
        procedimento("70101010", "SEM TOTAL", kHon, {{"CH", 0.0}, {"CO", 0.0}});
    }
    // Empties the box and then types key by key, so the window gets key events as from a user. The
    // list doesn't change here: the search runs from the timer, so a test must call ticks()
    // afterwards.
    void digita(const QString& texto)
    {
        consulta->w_Busca->clear();
        QTest::keyClicks(consulta->w_Busca, texto);
    }
};

// The order is by name, not by code: AVALIACAO, CONSULTA EM, CONSULTA TAXA, ZZ gives codes 2...,
// 1..., 4..., 3...
TEST_F(ConsultaPrecos, defaultFilterListsBothTablesActiveWithTotal)
{
    abreConsulta();
    EXPECT_EQ(codigosListados(), QStringList({"20101010", "10101012", "40101010", "30101010"}));
}

TEST_F(ConsultaPrecos, digitsWithTudoFindTheCodeWithHonNamesFromIt)
{
    abreConsulta();
    digita("10101012");
    // Eleven ticks are the least that runs a typed search; after ten the old list still stands.
    ticks(11);
    EXPECT_EQ(codigosListados(), QStringList({"10101012"}));

    // The box keeps its text, so changing the option alone brings the new search after another
    // pause.
    consulta->w_Tipo->button(1)->click();
    ticks(11);
    // "Hon.": names ≥ the text in the fee table only; every letter sorts after a digit.
    EXPECT_EQ(codigosListados(), QStringList({"20101010", "10101012", "30101010"}));
}

TEST_F(ConsultaPrecos, searchWaitsForThePauseAndEnterRunsAtTheNextTick)
{
    abreConsulta();
    digita("ZZ");
    ticks(10);
    EXPECT_EQ(codigosListados().size(), 4);   // still the default list
    ticks(1);
    EXPECT_EQ(codigosListados(), QStringList({"30101010"}));

    // Enter cuts the pause short: one tick is enough here instead of eleven.
    digita("CONSULTA");
    QTest::keyClick(consulta->w_Busca, Qt::Key_Return);
    ticks(1);
    // A plain text is a starting point in the name order, not a prefix: ZZ CIRURGIA sorts after
    // CONSULTA and is listed, while AVALIACAO CLINICA sorts before it and is not.
    EXPECT_EQ(codigosListados(), QStringList({"10101012", "40101010", "30101010"}));
}

TEST_F(ConsultaPrecos, percentSearchContainsAndArrowsKeepTheBox)
{
    abreConsulta();
    digita("%CONSULTA%");
    ticks(11);
    // With percent signs the text must occur in the name, so ZZ CIRURGIA, which a plain CONSULTA
    // would list, drops out.
    EXPECT_EQ(codigosListados(), QStringList({"10101012", "40101010"}));
    // The arrow is pressed in the search box but moves the list's row, here from the first to the
    // second. A box holding a percent search keeps its text, so the pattern isn't lost.
    QTest::keyClick(consulta->w_Busca, Qt::Key_Down);
    EXPECT_EQ(consulta->w_Busca->text(), "%CONSULTA%");
    EXPECT_EQ(consulta->Query1->field("A_CODAMB").asString(), "40101010");

    // This list starts at CONSULTA EM CONSULTORIO, so one step down lands on CONSULTA TAXA.
    digita("CONSULTA EM");
    ticks(11);
    QTest::keyClick(consulta->w_Busca, Qt::Key_Down);
    EXPECT_EQ(consulta->w_Busca->text(), "CONSULTA TAXA");   // the row's name is copied
}

TEST_F(ConsultaPrecos, emptyBoxRestoresTheDefaultFilter)
{
    abreConsulta();
    digita("ZZ");
    ticks(11);
    consulta->w_Busca->clear();
    // No key is pressed in this step, so the test reports the change to the timer itself before
    // ticking out the pause.
    consulta->Timer1->Mudou();
    ticks(11);
    EXPECT_EQ(codigosListados().size(), 4);
}

TEST_F(ConsultaPrecos, titleClickOrdersByTheColumnAndSearchesFromIt)
{
    abreConsulta();
    consulta->TituloClick(0);   // "Código"
    EXPECT_EQ(consulta->w_TextoBusca->text(), "Buscar por Código");
    EXPECT_EQ(codigosListados(), QStringList({"10101012", "20101010", "30101010", "40101010"}));
    // A second click on the same title turns the order round, and the third below turns it back to
    // ascending. The search for "3" then lists the codes from 3 on: 30101010 and 40101010.
    consulta->TituloClick(0);
    EXPECT_EQ(codigosListados().first(), "40101010");
    consulta->TituloClick(0);
    digita("3");
    ticks(11);
    EXPECT_EQ(codigosListados(), QStringList({"30101010", "40101010"}));
}

// Two price rules under one plan: code 10101012 takes the CONSULTA column, 80, while ZZ CIRURGIA
// is priced by its CH quantity times the plan's currency. Each search leaves the wanted row first,
// which is the row read.
TEST_F(ConsultaPrecos, rowsArePricedForThePlan)
{
    abreConsulta();
    digita("10101012");
    ticks(11);
    EXPECT_DOUBLE_EQ(consulta->Query1->field("Valor").asFloat(), 80);   // the plan's consultation
    digita("ZZ");
    ticks(11);
    EXPECT_DOUBLE_EQ(consulta->Query1->field("Valor").asFloat(), 0.5);   // CH 1 at 0,50
}

TEST_F(ConsultaPrecos, susPlanHidesTheCurrencyFields)
{
    struct Caso {
        int from;
        bool visivel;
    };
    // FROMCONVENIO 10 must hide the currency values and 1 must show them again. The fee table's
    // name stays in both cases, so the panel isn't hidden as a whole.
    for (const Caso c : {Caso{10, false}, Caso{1, true}}) {
        convenio({{"FROMCONVENIO", c.from}}, kPlanoLista);
        abreConsulta();
        for (const auto& [rotulo, valor] : consulta->Painel) {
            if (rotulo->text() == "Honorários" || rotulo->text() == "Cons. AMB" || rotulo->text() == "CO RX") {
                // isHidden() tells whether the value itself was hidden, even when its window isn't
                // on screen; isVisible() would then be false for all of them.
                EXPECT_EQ(!valor->isHidden(), c.visivel) << rotulo->text().toStdString();
            }
            if (rotulo->text() == "Tabela de Honorários") {
                EXPECT_FALSE(valor->isHidden());
            }
        }
        // The old window goes before the next pass changes the plan. Without this, abreConsulta()
        // would build the new window while the old one still existed, since the assignment
        // destroys the old one last.
        consulta.reset();
    }
}

TEST_F(ConsultaPrecos, planClickMovesTheSharedPlan)
{
    abreConsulta();
    // The shared plan is sent elsewhere while the window's own list stays where it opened; the
    // click must bring the shared one back to kPlanoLista.
    Dados->Convenio->locate("CONVENIO", 10);
    consulta->DBLookupListBox1Click();
    EXPECT_EQ(Dados->Convenio->field("CONVENIO").asInteger(), kPlanoLista);
}

TEST_F(ConsultaPrecos, specialtiesOfThePlan)
{
    support::insertRow(db(), "ESPECIALIDADE", {{"CODESP", "CARD"}, {"NOME", "CARDIOLOGIA"}});
    support::insertRow(db(), "ESPECCONVENIO", {{"CONVENIO", kPlanoLista}, {"ESPECIALIDADE", "CARD"}, {"ELETIVO", "S"},
                                               {"EMERGENCIA", "N"}, {"INTERNAMENTO", "S"}});
    abreConsulta();
    consulta->PageControl2->setCurrentIndex(TConsultaPrecos::EspecialidadeAba);
    ASSERT_EQ(consulta->Especialidade->recordCount(), 1);
    // The plan's row holds only the code CARD; the name comes from the ESPECIALIDADE row with the
    // same CODESP.
    EXPECT_EQ(consulta->Especialidade->field("A_NOME").asString(), "CARDIOLOGIA");
}

TEST_F(ConsultaPrecos, materialThePlanBlocksShowsNoPriceAndNoBox)
{
    // Both items cost 5 for the plan and differ only in code, name and BLOQUEADO, so the empty
    // price of 81 can come only from the block. PRECO is text with a decimal comma, hence "5,00".
    for (int codigo : {81, 82}) {
        support::insertRow(db(), "MATMED", {{"CODIGOMM", codigo}, {"A_NOME", "MATERIAL " + QString::number(codigo)},
                                            {"A_CODAMB", "72000000"}, {"A_ATIVO", "S"}});
        support::insertRow(db(), "MATMEDCONV", {{"CONVENIO", kPlanoLista}, {"CODIGOMM", codigo}, {"VALOR", 5.0},
                                                {"BLOQUEADO", codigo == 81 ? "S" : "N"}});
    }
    abreConsulta();
    consulta->PageControl2->setCurrentIndex(TConsultaPrecos::MaterialMedicamento);
    db::DataSet& m = *consulta->Query2;
    ASSERT_TRUE(m.locate("CODIGOMM", 81));
    EXPECT_EQ(m.field("PRECO").asString(), "");
    ASSERT_TRUE(m.locate("CODIGOMM", 82));
    EXPECT_EQ(m.field("PRECO").asString(), "5,00");
}

TEST_F(ConsultaPrecos, packagesAreTotalledForThePlanWithTheirItems)
{
    support::insertRow(db(), "MATMED", {{"CODIGOMM", 91}, {"A_NOME", "LUVA"}, {"A_CODAMB", "72000000"}, {"A_ATIVO", "S"}});
    support::insertRow(db(), "MATMEDCONV", {{"CONVENIO", kPlanoLista}, {"CODIGOMM", 91}, {"VALOR", 2.5}});
    support::insertRow(db(), "PACOTE1", {{"PACOTE", 7}, {"NOME", "KIT CURATIVO"}});
    support::insertRow(db(), "PACOTE2", {{"PACOTE", 7}, {"CODIGO", 91}, {"QUANTIDADE", 4.0}});
    abreConsulta();
    consulta->PageControl2->setCurrentIndex(TConsultaPrecos::Pacote);
    db::DataSet& p = *consulta->Query3;
    ASSERT_TRUE(p.locate("PACOTE", 7));
    // Four gloves at the plan's 2.5 make the package's 10.
    EXPECT_DOUBLE_EQ(p.field("VALOR").asFloat(), 10);
    // The items belong to the package row the cursor is on, so the locate above must come first.
    ASSERT_EQ(consulta->PacoteItens->recordCount(), 1);
    EXPECT_EQ(consulta->PacoteItens->field("DESCRICAO").asString(), "LUVA");
}

TEST_F(ConsultaPrecos, mainWindowHookShowsTheWindowOnTheSharedPlan)
{
    // The hook is emptied first, so that the check below proves LigaCatalogo() filled it.
    MostraConsultaPrecos() = nullptr;
    LigaCatalogo();
    ASSERT_TRUE(bool(MostraConsultaPrecos()));
    Dados->Convenio->locate("CONVENIO", kPlanoLista);
    ui::testing::ScriptedModal modal;
    int vezes = 0;
    modal.answer<TConsultaPrecos>([&](TConsultaPrecos& f) {
        ++vezes;
        EXPECT_EQ(f.windowTitle(), "Consulta de Preços");
        EXPECT_EQ(f.Convenio->field("CONVENIO").asInteger(), kPlanoLista);
        EXPECT_EQ(f.Query1->recordCount(), 4);
        return 2;
    });
    // One answer serves both runs. The second shows that the window opens again after its first
    // close, with its query reopened on the four rows.
    for (int i = 0; i < 2; ++i)
        MostraConsultaPrecos()(nullptr);
    EXPECT_EQ(vezes, 2);
    // The leading :: reaches the global window pointer; inside this namespace the plain name is
    // the test class.
    EXPECT_FALSE(::ConsultaPrecos->Query1->active());   // closed when the window closes
    // The window outlives its close, so the test deletes it, and then empties the hook so that
    // later tests don't find it set.
    delete ::ConsultaPrecos;
    MostraConsultaPrecos() = nullptr;
}

// A plan whose tables have long names and whose procedures are listed keeps the window
// within a 1366-pixel screen: the panel cuts its values instead of widening it.
TEST_F(ConsultaPrecos, aPlanWithItsTablesAndProceduresFitsTheScreen)
{
    // Table 30 takes the place of kHon on the plan, so the procedure is stored under 30 to be
    // listed, with a 70-letter name to strain the grid as well.
    support::insertRow(db(), "TABELAHON", {{"NUMERO", 30}, {"DESCRICAO", QString(40, QLatin1Char('H'))}});
    convenio({{"TABHON", 30}, {"A_NOME", QString(40, QLatin1Char('P'))}}, kPlanoLista);
    procedimento("10101012", QString(70, QLatin1Char('C')), 30);
    abreConsulta();
    consulta->show();
    // The layout settles only when the pending show and resize events are handled, so the widths
    // are read after this.
    QCoreApplication::processEvents();
    EXPECT_LE(consulta->minimumSizeHint().width(), 1366);
    EXPECT_LE(consulta->width(), 1366);
    for (const auto& [rotulo, valor] : consulta->Painel) {
        if (rotulo->text() == "Tabela de Honorários") {
            // A value cut on the panel can still be read whole in its tooltip.
            EXPECT_EQ(valor->toolTip(), QString(40, QLatin1Char('H')));
        }
    }
}


}  // namespace
}  // namespace catalogotest
