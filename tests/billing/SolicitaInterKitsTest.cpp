// The request's kits, OPME page, images and history import: a procedure kit's reference,
// plan and general codes; a material kit; a template into the OPME report; an earlier
// attendance's history.
#include <QDate>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>

#include "billing/autorizacao/xSolicitaInter.h"
#include "data/consulta/xConsulta.h"
#include "data/xBancoImagensQuadro.h"
#include "data/xDados.h"
#include "data/xGanchoListaPacientes.h"
#include "platform/ui/DBEdit.h"
#include <QTest>
#include "data/xLancamentosPendentes.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/testing/ScriptedModal.h"

namespace {

constexpr int kTabelaKitSol = 30;
constexpr int kKitSol = 900;

// Fixture around kit 900 and request 70. preparaBanco() spreads the kit over PACOTE5 (reference
// codes), PACOTE3 (codes of one plan), PACOTE4 (general codes) and PACOTE2 (materials).
// solicitacao() stores the request, makes its attendance current and opens the form; escolheKit()
// scripts the kit dialog and has to be called before the button that opens it.
class SolicitaInterKits : public dadostest::ProgramaTest {
protected:
    SolicitaInterKits() : ProgramaTest(1) {}

    // The shared lookup dialog reads the module's connections: one per test.
    void SetUp() override
    {
        DestroiConsulta();
        ProgramaTest::SetUp();
    }
    void TearDown() override
    {
        DestroiConsulta();
        ProgramaTest::TearDown();
    }

    void preparaBanco() override
    {
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 1}, {"A_NOME", "ANA"}, {"SEXO", "F"},
                                              {"NASC", dia(QDate(1980, 1, 1))}, {"CONVENIO", 1}});
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 5}, {"A_NOME", "DR CARLOS"}, {"A_CREMEB", "12345"},
                                             {"ATIVO", "S"}});
        support::insertRow(db(), "TABELAHON", {{"NUMERO", kTabelaKitSol}, {"PADRAO", "5"}});
        // Codes 77777777 and 55555555, used by kit rows below, are absent here, so the kit meets
        // codes it cannot add.
        for (const auto& [codigo, amb] : {std::pair{41, "40401010"}, std::pair{42, "40402020"},
                                          std::pair{43, "40403030"}, std::pair{44, "40404040"}})
            support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", codigo}, {"TABELA", kTabelaKitSol}, {"A_CODAMB", amb},
                                                  {"A_NOME", QStringLiteral("PROC %1").arg(codigo)}, {"ATIVO", "S"},
                                                  {"CH", 1}, {"CO", 0}});
        // The two edition columns hold different codes. Taking CBHPM03 instead of CBHPM04 would
        // yield 99999999, which SERVICOS does not have.
        support::insertRow(db(), "TABHONREL", {{"CODIGO", 1}, {"CBHPM04", "40401010"}, {"CBHPM03", "99999999"}});
        support::insertRow(db(), "TABHONREL", {{"CODIGO", 2}, {"CBHPM04", "40404040"}});
        support::insertRow(db(), "PACOTE1", {{"PACOTE", kKitSol}, {"NOME", "CIRURGIA"}});
        const auto linha = [this](const char* tabela, const QVariantMap& c) {
            support::insertRow(db(), tabela, junta({{"PACOTE", kKitSol}}, c));
        };
        linha("PACOTE5", {{"A_CODAMB", "40401010"}, {"QUANTIDADE", 1}});
        // The O in COBRAR sets this row apart from the one above: the user is asked before its
        // code is added.
        linha("PACOTE5", {{"A_CODAMB", "40404040"}, {"QUANTIDADE", 1}, {"COBRAR", "O"}});
        linha("PACOTE5", {{"A_CODAMB", "77777777"}, {"QUANTIDADE", 1}});
        linha("PACOTE3", {{"CODIGOAMB", "40402020"}, {"QUANTIDADE", 2}, {"CONVENIO", 1}});
        // Repeats code 40401010 for plan 2. If the plan were not checked, itens("40401010") would
        // rise above the 1 that the kit test expects.
        linha("PACOTE3", {{"CODIGOAMB", "40401010"}, {"QUANTIDADE", 1}, {"CONVENIO", 2}});
        linha("PACOTE4", {{"CODIGOAMB", "40403030"}, {"QUANTIDADE", 1}});
        linha("PACOTE4", {{"CODIGOAMB", "55555555"}, {"QUANTIDADE", 1}});
        for (const auto& [codigo, nome] : {std::pair{61, "PLACA"}, std::pair{62, "PARAFUSO"}}) {
            support::insertRow(db(), "MATMED", {{"CODIGOMM", codigo}, {"A_NOME", nome}, {"A_CODAMB", "72000000"},
                                                {"CODIGO", 1}, {"A_ATIVO", "S"}});
            support::insertRow(db(), "MATMEDCONV", {{"CONVENIO", 1}, {"CODIGOMM", codigo}, {"VALOR", 100}});
            linha("PACOTE2", {{"CODIGO", codigo}, {"QUANTIDADE", 4}});
        }
    }

    // A stored request of the attendance made current, shown in the form.
    TSolicitaInter& solicitacao(const QVariantMap& colunas = {})
    {
        convenio({{"TABHON", kTabelaKitSol}, {"TABCBHPM", kTabelaKitSol}});
        cps = insereAtendimento(1, 5, QDate(2025, 3, 12));
        // colunas is merged last, so a test can replace a column of the base request, as
        // aKitNeedsThePlanAndTheRequestsOwnAttendance does with CONVENIO 0.
        support::insertRow(db(), "SOLICITAGUIA",
                           junta({{"NUMERO", 70}, {"CODIGOCPS", cps}, {"CODIGOPAC", 1}, {"CONVENIO", 1},
                                  {"A_DATA", dia(QDate::currentDate())}, {"TIPOGUIA", 1}, {"MEDRESP", "12345"},
                                  {"A_CID", "J18"}, {"HISTORICO", "Dor"}},
                                 colunas));
        db().defaultTransaction().commitRetaining();
        Dados->PosicionaNaChave(*Dados->CPS1, cps);
        TSolicitaInter& f = TSolicitaInter::Instancia(*Dados);
        f.Solicita = 70;
        f.FormActivate();
        return f;
    }
    void escolheKit(int vezes)
    {
        // vezes is captured by value because the lambda runs after escolheKit() has returned. The
        // date checked is that of the attendance inserted by solicitacao(), and edKit takes the
        // number of kits.
        modal.answer<TConsulta>([vezes](TConsulta& c) {
            EXPECT_EQ(c.meLanca->text(), "12/03/2025");
            c.edKit->setValue(vezes);
            c.BitBtn1->click();
        });
    }
    int itens(const char* codigo)
    {
        // Adds up quantities, not rows. SUM over no rows is null, which COALESCE turns into 0 for
        // a code that was not added.
        return db::scalar(db(), "SELECT COALESCE(SUM(QUANTIDADE), 0) FROM SOLICITAGUIA2 WHERE CODIGOCPS2 = 70 "
                                "AND CODIGOAMB = :A",
                          {{"A", codigo}})
            .toInt();
    }

    int cps = 0;
    ui::testing::ScriptedModal modal;
};

TEST_F(SolicitaInterKits, aProcedureKitAddsItsReferenceCodesOnceAndItsPlanAndGeneralCodesPerKit)
{
    TSolicitaInter& f = solicitacao();
    escolheKit(3);
    // The reference row is translated to the plan's edition, the optional one is asked,
    // an unknown reference and a code the plan refuses are told and skipped.
    dialogs.expect(ui::Confirmation, "Deseja Lançar o item de código 40404040 na conta", ui::Button::No);
    // 77777777 has no TABHONREL row. It is told once although three kits are asked for, since the
    // reference rows are taken once.
    dialogs.expect(ui::Warning, "Não existe Ref. com esse Codigo na Tabela Pacote5.\rFavor comunicar ao CPD. Pacote:900");
    // General code 55555555 is tried once per kit, and each try shows two boxes: the code rule's
    // own and then the kit's. Three kits make six boxes.
    for (int vez = 0; vez < 3; ++vez) {
        dialogs.expect(ui::Warning, "Procedimento/Taxa não Cadastrado!");
        dialogs.expect(ui::Error, "Codigo 55555555 não incluido\rFavor Verificar");
    }
    f.SpeedButton6Click();
    EXPECT_EQ(itens("40401010"), 1);
    EXPECT_EQ(itens("40404040"), 0);
    EXPECT_EQ(itens("40402020"), 6);    // 3 kits of 2, the other plan's row left out
    EXPECT_EQ(itens("40403030"), 3);
    // One row per kit and code: 1 for 40401010, 3 for 40402020 (quantity 2 each) and 3 for
    // 40403030 make 7.
    EXPECT_EQ(db::scalar(db(), "SELECT COUNT(*) FROM SOLICITAGUIA2 WHERE CODIGOCPS2 = 70").toInt(), 7);
    EXPECT_EQ(f.Solicitacao2->state(), db::State::Browse);
}

// No kit dialog is scripted: both checks are expected to stop the button before it opens one.
TEST_F(SolicitaInterKits, aKitNeedsThePlanAndTheRequestsOwnAttendance)
{
    TSolicitaInter& f = solicitacao({{"CONVENIO", 0}});
    dialogs.expect(ui::Error, "Favor Adicionar primeiro o Convênio");
    f.SpeedButton6Click();

    // Gives the request its plan; activating the form again loads the changed row, so that the
    // next refusal comes from the attendance.
    db::exec(db(), "UPDATE SOLICITAGUIA SET CONVENIO = 1");
    db().defaultTransaction().commitRetaining();
    f.FormActivate();
    const int outro = insereAtendimento(1, 5, QDate::currentDate());
    Dados->PosicionaNaChave(*Dados->CPS1, outro);
    dialogs.expect(ui::Warning, "Esta solicitação pertence a outro atendimento.");
    f.SpeedButton6Click();
    dialogs.expect(ui::Warning, "Esta solicitação pertence a outro atendimento.");
    f.SpeedButton7Click();
    EXPECT_EQ(db::scalar(db(), "SELECT COUNT(*) FROM SOLICITAGUIA2").toInt(), 0);
}

TEST_F(SolicitaInterKits, aMaterialKitAddsEachMaterialPerKitWithThePlansPrice)
{
    TSolicitaInter& f = solicitacao();
    escolheKit(2);
    f.SpeedButton7Click();
    EXPECT_EQ(db::scalar(db(), "SELECT COUNT(*) FROM SOLICITAGUIAMM WHERE SOLICITAGUIA = 70 AND CODIGOMM = 61").toInt(), 2);
    EXPECT_EQ(db::scalar(db(), "SELECT COUNT(*) FROM SOLICITAGUIAMM WHERE SOLICITAGUIA = 70 AND CODIGOMM = 62").toInt(), 2);
    // 2 materials in 2 kits make 4 rows of 100 each, 400 in all. The quantity of 4 in PACOTE2 does
    // not enter VALOR, which holds the unit price.
    EXPECT_EQ(db::scalar(db(), "SELECT CAST(SUM(VALOR) AS DOUBLE PRECISION) FROM SOLICITAGUIAMM").toDouble(), 400.0);
    EXPECT_EQ(db::scalar(db(), "SELECT MAX(USER1) FROM SOLICITAGUIAMM").toInt(), kUsuario);
}

TEST_F(SolicitaInterKits, theMaterialLookupPutsTheChosenMaterialIntoTheGrid)
{
    TSolicitaInter& f = solicitacao();
    f.PageControl1->setCurrentWidget(f.TabSheet2);
    ASSERT_TRUE(f.SolicitaguiaMM->active());
    modal.answer<TConsulta>([](TConsulta& c) {
        ASSERT_TRUE(c.Query1->locate("CODIGOMM", 62));
        c.BitBtn1->click();
    });
    f.GridMatMedBusca();
    EXPECT_EQ(f.SolicitaguiaMM->state(), db::State::Insert);
    EXPECT_EQ(f.SolicitaguiaMM->field("A_NOME").asString(), "PARAFUSO");
    f.SolicitaguiaMM->post();
    EXPECT_EQ(db::scalar(db(), "SELECT CODIGOMM FROM SOLICITAGUIAMM WHERE SOLICITAGUIA = 70").toInt(), 62);
}

TEST_F(SolicitaInterKits, theOPMEPageListsTheProfessionalsAndEveryonesTemplates)
{
    // Of the three templates, 1 belongs to professional 5, 2 has professional 0 and so counts for
    // everyone, and 3 belongs to 6. With 5 current in Medicos, two are listed.
    support::insertRow(db(), "RECEITA", {{"CODIGO", 1}, {"TITULO", "PROTESE JOELHO"}, {"A_MEDICOS", 5},
                                         {"DESCRICAO", QByteArray("Placa e parafusos")}});
    support::insertRow(db(), "RECEITA", {{"CODIGO", 2}, {"TITULO", "GERAL"}, {"A_MEDICOS", 0}});
    support::insertRow(db(), "RECEITA", {{"CODIGO", 3}, {"TITULO", "DE OUTRO"}, {"A_MEDICOS", 6}});
    TSolicitaInter& f = solicitacao();
    // The professional is made current before the page is shown, because showing it opens
    // TabReceita for that professional.
    Dados->PosicionaNaChave(*Dados->Medicos, 5);
    ASSERT_EQ(Dados->Medicos->field("A_MEDICOS").asInteger(), 5);
    f.PageControl1->setCurrentWidget(f.TabSheet2);
    ASSERT_TRUE(f.TabReceita->active());
    EXPECT_EQ(f.TabReceita->recordCount(), 2);
    ASSERT_TRUE(f.TabReceita->locate("CODIGO", 1));
    // Copies the template's DESCRICAO into OPME and puts the request in edit state; the table gets
    // the text with ConfirmarClick().
    f.DBGrid4DblClick();
    EXPECT_EQ(f.Solicitacao->state(), db::State::Edit);
    EXPECT_EQ(f.Solicitacao->field("OPME").asString(), "Placa e parafusos");
    f.ConfirmarClick();
    EXPECT_EQ(db::scalar(db(), "SELECT OPME FROM SOLICITAGUIA WHERE NUMERO = 70").toString(), "Placa e parafusos");
    f.PageControl1->setCurrentWidget(f.TabSheet1);
    EXPECT_FALSE(f.TabReceita->active());
}

TEST_F(SolicitaInterKits, theImagesPageShowsTheCurrentItemsImages)
{
    // INDICE is given by hand because it becomes part of the image key: "sola" followed by 333.
    // The row is stored before the form opens so that it is loaded with the request.
    support::insertRow(db(), "SOLICITAGUIA2", {{"INDICE", 333}, {"CODIGOCPS2", 70}, {"PROCEDIMENTO", "X"},
                                               {"QUANTIDADE", 1}});
    TSolicitaInter& f = solicitacao();
    ASSERT_TRUE(f.Solicitacao2->locate("INDICE", 333));
    f.PageControl1->setCurrentWidget(f.TabSheet3);
    EXPECT_EQ(f.BancoImagens1->tipoAberto(), "sola333");
}

TEST_F(SolicitaInterKits, theHistoryImportTakesTheEarlierAttendancesTexts)
{
    TSolicitaInter& f = solicitacao();
    // EXAME is empty, so no section for it appears in the expected history, which goes from
    // Queixas straight to Diagnóstico.
    const int antigo = insereAtendimento(1, 5, QDate(2024, 5, 2),
                                         {{"ATENDIMENTO", "Dor no joelho"}, {"EXAME", ""},
                                          {"DIAGNOSTICO", "Artrose"}, {"RESULTADO", "RX com desgaste"}});
    // This attendance exists but is of patient 2; the request is of patient 1, so the import must
    // not find it.
    const int deOutro = insereAtendimento(1, 5, QDate(2024, 5, 2), {{"CODIGOPAC", 2}, {"ATENDIMENTO", "Outro"}});
    support::insertRow(db(), "CPS6", {{"SEQUENCIA", 1}, {"CODIGOCPS6", antigo}, {"PROCEDIMENTO", "RAIO X JOELHO"}});
    support::insertRow(db(), "CPS6", {{"SEQUENCIA", 2}, {"CODIGOCPS6", antigo}, {"PROCEDIMENTO", "RESSONANCIA"}});
    db().defaultTransaction().commitRetaining();

    dialogs.expectInput("CPS", QString::number(deOutro));
    dialogs.expect(ui::Warning, "Atendimento não encontrado para este paciente.");
    f.SpeedButton3Click();
    EXPECT_EQ(f.Solicitacao->state(), db::State::Browse);
    dialogs.expectInput("CPS", "abc");
    dialogs.expect(ui::Error, "'abc' não é um valor inteiro válido");
    f.SpeedButton3Click();

    dialogs.expectInput("CPS", QString::number(antigo));
    f.SpeedButton3Click();
    EXPECT_EQ(f.Solicitacao->field("HISTORICO").asString(), "Queixas:Dor no joelho\nDiagnóstico:Artrose");
    // The label "Exame Complementar:" is 19 characters long, so 19 blanks put the second exam
    // under the first. The names stored in capitals come out with just the first letter capital.
    EXPECT_EQ(f.Solicitacao->field("PROVADIAG").asString(),
              "Exame Complementar:Raio x joelho\n" + QString(19, ' ') + "Ressonancia\nResultado:RX com desgaste");
    EXPECT_EQ(f.w_Copiar->toPlainText(), "Queixas:Dor no joelho\nDiagnóstico:Artrose");
    // Undoes the first import, so the second one starts again from the stored texts.
    dialogs.expect(ui::Confirmation, "Cancelar Atualizações no Registro?", ui::Button::Yes);
    f.NaoConfirmarClick();

    parametro("limpaHistorico", "S");
    dialogs.expectInput("CPS", QString::number(antigo));
    f.SpeedButton3Click();
    // With limpaHistorico at S the history must differ from that of the first import, while the
    // exams still come in as before.
    EXPECT_NE(f.Solicitacao->field("HISTORICO").asString(), QStringLiteral("Queixas:Dor no joelho\nDiagnóstico:Artrose"));
    EXPECT_TRUE(f.Solicitacao->field("PROVADIAG").asString().startsWith("Exame Complementar:"));
}

TEST_F(SolicitaInterKits, aCheckedCodeForgetsTheAccountsPendingCompanionValue)
{
    TSolicitaInter& f = solicitacao();
    // A global, not a field of the form: the test sets 35 by hand and expects the check of a valid
    // code to bring it back to 0, before the item is posted.
    LancamentosPendentes.ValorContaTipo7 = 35;
    f.Solicitacao2->append();
    f.Solicitacao2->field("CODIGOAMB").setValue(QStringLiteral("40402020"));
    EXPECT_EQ(LancamentosPendentes.ValorContaTipo7, 0);
    f.Solicitacao2->cancel();
}

TEST_F(SolicitaInterKits, F1InThePatientFieldTakesThePatientPickedInTheRegistrysList)
{
    TSolicitaInter& f = solicitacao();
    int escolhido = 0;
    // escolhido is captured by reference, so the same hook first returns 0, for no patient picked,
    // and then 1. Zero must leave the request in browse state.
    EscolhePacienteDaLista() = [&escolhido](QWidget*) { return escolhido; };
    QTest::keyClick(f.DBEdit1, Qt::Key_F1);
    EXPECT_EQ(f.Solicitacao->state(), db::State::Browse);
    escolhido = 1;
    QTest::keyClick(f.DBEdit1, Qt::Key_F1);
    EXPECT_EQ(f.Solicitacao->state(), db::State::Edit);
    EXPECT_EQ(f.Solicitacao->field("CODIGOPAC").asInteger(), 1);
    dialogs.expect(ui::Confirmation, "Cancelar Atualizações no Registro?", ui::Button::Yes);
    f.NaoConfirmarClick();
    // The hook is global and its lambda refers to the local escolhido, so it is cleared before the
    // test returns.
    EscolhePacienteDaLista() = {};
}

}  // namespace
