// The oncology tab: the kinds of consultation, the pre-fills and stamps, the buttons, the
// prescription list's double click, the item type and the keys drawn at post.
#include <QTabWidget>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "consultation/xPainelOncologia.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/DadosFixture.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/testing/ScriptedDialogs.h"

namespace oncologiatest {
namespace {

// Gives one patient two attendances, an earlier one and the current one, with the panel built on
// the current. Having both lets the tests tell what belongs to the attendance on screen from what
// belongs to the patient as a whole.
class Oncologia : public dadostest::DadosTest {
protected:
    void SetUp() override
    {
        dadostest::DadosTest::SetUp();
        // The operator number that the USER1 and USER2 stamps are compared with.
        entra(7);
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 1}, {"A_NOME", "ANA"}});
        anterior = support::insertRow(db(), "CPS1", {{"CODIGOPAC", 1}, {"CONVENIO", 1}, {"CODIGOPLA", 1}}, "CODIGOCPS").toInt();
        codigocps = support::insertRow(db(), "CPS1", {{"CODIGOPAC", 1}, {"CONVENIO", 1}, {"CODIGOPLA", 1}}, "CODIGOCPS").toInt();
        // Positions CPS1 before the panel is built over it; a consultation added from the panel
        // takes its CODIGOCPS from this row.
        Dados->PosicionaNaChave(*Dados->CPS1, codigocps);
        painel = std::make_unique<TPainelOncologia>(*Dados, Dados->xCPS1);
    }
    void TearDown() override
    {
        // The panel works on the datasets of Dados, so it is destroyed before the base fixture's
        // teardown.
        painel.reset();
        dadostest::DadosTest::TearDown();
    }
    // Stores a consultation behind the panel's back, of type P for a first one or S for a
    // subsequent one, and returns its key. The panel is not told, so a test changes page or calls
    // PageControl9Change() afterwards to have the row loaded.
    int consulta(int cps, const char* tipo)
    {
        const int indice = int(db::nextGeneratorValue(db(), "GEN_CPSONCO"));
        support::insertRow(db(), "CPSONCO", {{"INDICE", indice}, {"CODIGOCPS", cps}, {"CODIGOPAC", 1}, {"PRIMEIRA", tipo}});
        // Makes the row permanent and keeps the transaction open for the statements that follow.
        db().defaultTransaction().commitRetaining();
        return indice;
    }

    int anterior = 0, codigocps = 0;
    ui::testing::ScriptedDialogs dialogs;
    std::unique_ptr<TPainelOncologia> painel;
};

// The page on screen decides the type: Incluir on TabSheet17 must start a record of type S,
// already holding the section labels, the operator's stamp and the current attendance.
TEST_F(Oncologia, consultaSubsequenteComOsRotulosEOCarimbo)
{
    painel->PageControl9->setCurrentWidget(painel->TabSheet17);
    painel->IncluirQClick();
    db::DataSet& ds = *painel->CPSONCO;
    EXPECT_EQ(ds.field("PRIMEIRA").asString(), "S");
    EXPECT_EQ(ds.field("AP_CARDIOVASC").asString(), "APAR. C.VASC:");
    EXPECT_EQ(ds.field("LINFONODO").asString(), "LINFONODO:");
    EXPECT_EQ(ds.field("USER1").asInteger(), 7);
    EXPECT_EQ(ds.field("CODIGOCPS").asInteger(), codigocps);
    EXPECT_TRUE(painel->ConfirmarQ->isEnabled());
    EXPECT_FALSE(painel->IncluirQ->isEnabled());
    painel->ConfirmarClick();
    // The key is looked at after confirming because it is drawn at post; the prescription number
    // on screen must then show the same value.
    EXPECT_GT(ds.field("INDICE").asInteger(), 0);
    EXPECT_EQ(painel->NumeroPrescricao->text(), ds.field("INDICE").asString());
}

// The patient's first consultation belongs to the earlier attendance and the current one has only
// a subsequent record. Alterar must still be offered, so the first consultation counts for the
// patient and not just for this attendance.
TEST_F(Oncologia, alterarValeComPrimeiraConsultaDoPaciente)
{
    consulta(anterior, "P");
    consulta(codigocps, "S");
    painel->PageControl9->setCurrentWidget(painel->TabSheet17);
    // QTabWidget signals a change only when the page really changes, so the handler is called
    // directly to be sure the new rows are read.
    painel->PageControl9Change();
    ASSERT_FALSE(painel->CPSONCO->isEmpty());
    EXPECT_TRUE(painel->AlterarQ->isEnabled());
    painel->AlterarQClick();
    EXPECT_EQ(painel->CPSONCO->state(), db::State::Edit);
    EXPECT_EQ(painel->CPSONCO->field("USER2").asInteger(), 7);
}

// "Cancelar" asks only when the record holds something to drop, and the answer that keeps
// it is the one the focus is on.
TEST_F(Oncologia, cancelarPerguntaSoComMudancasEMantemPorPadrao)
{
    consulta(codigocps, "S");
    painel->show();
    painel->PageControl9->setCurrentWidget(painel->TabSheet17);
    painel->PageControl9Change();
    // Qt does not deliver a mouse click to a disabled button. It is enabled by hand so the click
    // reaches the handler while the record is only being browsed, where no question may appear.
    painel->NaoConfirmarQ->setEnabled(true);
    QTest::mouseClick(painel->NaoConfirmarQ, Qt::LeftButton);
    EXPECT_TRUE(dialogs.messages().empty());

    QTest::mouseClick(painel->AlterarQ, Qt::LeftButton);
    ASSERT_EQ(painel->CPSONCO->state(), db::State::Edit);
    const QString pergunta = QStringLiteral("Tem certeza que deseja cancelar as mudanças no registro?");
    // The answer is queued before the click because the question is asked and answered inside the
    // click handler. No must leave the record in Edit; the second round answers Yes and ends in
    // Browse.
    dialogs.expect(ui::Warning, pergunta, ui::Button::No);
    QTest::mouseClick(painel->NaoConfirmarQ, Qt::LeftButton);
    dialogs.verify();
    EXPECT_EQ(dialogs.messages().back().defaultButton, ui::Button::No);
    EXPECT_EQ(painel->CPSONCO->state(), db::State::Edit);
    dialogs.expect(ui::Warning, pergunta, ui::Button::Yes);
    QTest::mouseClick(painel->NaoConfirmarQ, Qt::LeftButton);
    dialogs.verify();
    EXPECT_EQ(painel->CPSONCO->state(), db::State::Browse);
}

TEST_F(Oncologia, digitarNaPrimeiraConsultaVaziaCriaTipoP)
{
    painel->PageControl9->setCurrentWidget(painel->TabSheet16);
    painel->PageControl9Change();
    ASSERT_TRUE(painel->CPSONCO->isEmpty());
    // There is no record to change, so edit() has to begin a new one, and TabSheet16 makes it type
    // P with its labels filled in.
    painel->CPSONCO->edit();   // what typing into a bound editor does
    EXPECT_EQ(painel->CPSONCO->field("PRIMEIRA").asString(), "P");
    EXPECT_EQ(painel->CPSONCO->field("HISTORIAVIDA").asString(), "H.VIDA:");
    painel->CPSONCO->field("QUEIXAP").setValue("DOR OSSEA");
    painel->CPSONCO->post();
    // Loads the page again, so the checks below see the stored consultation and not the one just
    // typed.
    painel->PageControl9Change();
    EXPECT_EQ(painel->CPSONCO->recordCount(), 1);
    EXPECT_EQ(painel->CPSONCO->field("QUEIXAP").asString(), "DOR OSSEA");
}

// The chosen prescription belongs to the earlier attendance while the panel stands on the current
// one, so showing the current attendance's own record would fail here.
TEST_F(Oncologia, duploCliqueMostraAEscolhidaNaPaginaDoTipo)
{
    const int outra = consulta(anterior, "S");
    consulta(codigocps, "S");
    painel->PageControl9->setCurrentWidget(painel->TabSheet18);
    // The list holds the prescriptions of both attendances.
    ASSERT_EQ(painel->prescquimio->recordCount(), 2);
    ASSERT_TRUE(painel->prescquimio->locate("INDICE", outra));
    painel->DBGrid15DblClick();
    EXPECT_EQ(painel->PageControl9->currentWidget(), painel->TabSheet17);
    EXPECT_EQ(painel->CPSONCO->field("INDICE").asInteger(), outra);
    // Leaving the page and coming back must not replace the chosen consultation with the one of
    // the current attendance.
    painel->PageControl9->setCurrentWidget(painel->TabSheet16);
    painel->PageControl9->setCurrentWidget(painel->TabSheet17);
    EXPECT_EQ(painel->CPSONCO->field("INDICE").asInteger(), outra);
}

TEST_F(Oncologia, tipoDaDrogaPelaPrimeiraLetraEListaDeDrogas)
{
    consulta(codigocps, "S");
    painel->PageControl9->setCurrentWidget(painel->TabSheet18);
    db::DataSet& itens = *painel->CPSOncoItens;
    itens.append();
    // setText receives the whole line of the list, and the field keeps its first letter: "P -
    // PRÉ-MEDICACAO" becomes "P".
    itens.field("TIPODROGA").setText(QString::fromUtf8("P - PRÉ-MEDICACAO"));
    EXPECT_EQ(itens.field("TIPODROGA").asString(), "P");
    itens.field("DROGA").setValue("CISPLATINA");
    itens.post();
    itens.field("TIPODROGA").setText("Q - QUIMITERAPIA");   // browsing: ignored
    EXPECT_EQ(itens.field("TIPODROGA").asString(), "P");
    const QStringList drogas = TPainelOncologia::Drogas();
    // Size, first, last and one inner position together catch an entry added, lost or moved;
    // at(27) is the 28th name, as the list counts from zero.
    EXPECT_EQ(drogas.size(), 142);
    EXPECT_EQ(drogas.first(), QString::fromUtf8("ÁCIDO FOLÍNICO (LEUCOVORIN)"));
    EXPECT_EQ(drogas.at(27), "CISPLATINA");
    EXPECT_EQ(drogas.last(), "ZOLEDRONATO");
    EXPECT_EQ(TPainelOncologia::TiposDroga(), (QStringList{"Q - QUIMITERAPIA", QString::fromUtf8("P - PRÉ-MEDICACAO")}));
}

TEST_F(Oncologia, duasConexoesGravandoRecebemChavesDiferentes)
{
    painel->PageControl9->setCurrentWidget(painel->TabSheet17);
    // The record is opened first and confirmed last, so the other connection takes its key and
    // commits in between.
    painel->IncluirQClick();
    // Another workstation stores its consultation while this one is being typed.
    const auto outra = secondConnection();
    const int chaveOutra = int(db::nextGeneratorValue(*outra, "GEN_CPSONCO"));
    db::exec(*outra, "INSERT INTO CPSONCO (INDICE, CODIGOCPS, CODIGOPAC, PRIMEIRA) VALUES (:I, :C, 1, 'S')",
             {{"I", chaveOutra}, {"C", codigocps}});
    outra->defaultTransaction().commit();
    painel->ConfirmarClick();
    // A key worked out from the rows seen when typing began could collide with the other
    // station's. One drawn from the shared generator cannot, and the count of 2 shows that neither
    // record was lost.
    EXPECT_NE(painel->CPSONCO->field("INDICE").asInteger(), chaveOutra);
    EXPECT_EQ(db::scalar(db(), "SELECT COUNT(*) FROM CPSONCO").toInt(), 2);
}

}  // namespace
}  // namespace oncologiatest
