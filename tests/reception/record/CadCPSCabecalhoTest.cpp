// Keys of the attendance record and leaving its attendance type: refused characters, the
// save key, the plan's coverage and the second attendance of a patient on the same day.
#include <QAction>
#include <QComboBox>
#include <QMdiArea>
#include <QTest>

#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/testing/ScriptedModal.h"
#include "reception/record/xCadCPS.h"
#include "reception/record/xGanchosCadCPS.h"

namespace cadcpscabecalhotest {
namespace {

constexpr int kConvenio = 5;
constexpr int kMedico = 44;
const QDate kDia(2026, 3, 2);

// Drives the header with keys and by calling the exit handler of the attendance type, mostly on a
// record still being inserted. `abre` stores one attendance and opens the form on it, and `novo`
// then appends an unposted one for the case under test. Tests that leave CPS1 in edit or insert
// state cancel it themselves, so that nothing is posted.
class CadCPSCabecalho : public dadostest::ProgramaTest {
protected:
    CadCPSCabecalho() : ProgramaTest(kConvenio) {}
    void TearDown() override
    {
        TCad_CPS::Destroi();
        delete area;
        Ganchos_CadCPS() = {};
        ProgramaTest::TearDown();
    }
    int paciente() { return support::insertRow(db(), "PACIENTE", {{"A_NOME", "ANA"}, {"SEXO", "F"}}, "CODIGOPAC").toInt(); }
    // Each call inserts types 1 to 3 again, so a test calls it once and reuses the form for all
    // its cases.
    TCad_CPS& abre()
    {
        // The kinds of attendance the type list offers, the header's CODIGOPLA shown by name.
        for (const auto& [tipo, nome] : {std::pair{1, "AMBULATORIO"}, {2, "EMERGENCIA"}, {3, "INTERNAMENTO"}})
            support::insertRow(db(), "TIPO", {{"TIPO", tipo}, {"DESCRICAO", nome}, {"ATIVO", "S"}});
        db().defaultTransaction().commitRetaining();
        // The type list is closed so that its next opening reads the rows just committed.
        Dados->TipoAtend->close();
        Dados->PosicionaNaChave(*Dados->CPS1, insereAtendimento(paciente(), kMedico, kDia));
        return TCad_CPS::Abre(*area, TCad_CPS::Abridor::Cirurgia);
    }
    // A new attendance of the patient, of type `tipo`, on the fixture's day.
    void novo(int pac, int tipo)
    {
        // The record is left in insert state, unposted. Its time of 15:30 means the search for
        // another attendance on the same day has to compare days, not exact moments.
        db::DataSet& cps = *Dados->CPS1;
        cps.append();
        cps.field("CODIGOPAC").setValue(pac);
        cps.field("CODIGOPLA").setValue(tipo);
        cps.field("CONVENIO").setValue(kConvenio);
        cps.field("A_DATAFAT").setValue(QDateTime(kDia, QTime(15, 30)));
    }

    QMdiArea* area = new QMdiArea;
    ui::testing::ScriptedModal modal;
};

TEST_F(CadCPSCabecalho, caractereEspecialRecusadoQuandoSeValidaAAutorizacao)
{
    parametro("ValidarAutorizacao", "S");
    TCad_CPS& f = abre();
    Dados->CPS1->edit();
    f.w_Guia->setText("AB");
    dialogs.expect(ui::Error, "Atenção! O caractere especial (   ) não é válido na digitação do campo!\n"
                              "Entre em contato com o administrador do sistema!");
    // The refused space does not reach the text, which stays "AB"; the letter typed after it is
    // accepted, in lower case because no Shift is held.
    QTest::keyClick(f.w_Guia, Qt::Key_Space, Qt::NoModifier);
    dialogs.verify();
    EXPECT_EQ(f.w_Guia->text(), "AB");
    QTest::keyClick(f.w_Guia, Qt::Key_C, Qt::NoModifier);
    EXPECT_EQ(f.w_Guia->text(), "ABc");
    Dados->CPS1->cancel();
}

TEST_F(CadCPSCabecalho, ctrlGSoDisparaAGravacaoUmaVez)
{
    TCad_CPS& f = abre();
    int gravacoes = 0;
    // Counts how often the save action fires, since a shortcut handled both by the action and by
    // the field's key handler would count two.
    QObject::connect(f.ActGravar, &QAction::triggered, [&] { ++gravacoes; });
    db::DataSet& cps = *Dados->CPS1;
    cps.edit();
    cps.field("A_GUIA").setValue("123");
    // The save runs once and stops at the missing principal procedure.
    dialogs.expect(ui::Error, "Impossivel Registro sem Codigo Principal\rFavor Preencher esse Campo");
    QTest::keyClick(f.w_Guia, Qt::Key_G, Qt::ControlModifier);
    dialogs.verify();
    EXPECT_EQ(gravacoes, 1);
    EXPECT_EQ(cps.state(), db::State::Edit) << "the key posts nothing itself";
    // The stored guide is still null: the save stopped at its check, and the typed 123 exists only
    // in the open edit.
    EXPECT_TRUE(db::scalar(db(), "SELECT A_GUIA FROM CPS1 WHERE CODIGOCPS = :C", {{"C", cps.field("CODIGOCPS").value()}})
                    .isNull());
    cps.cancel();
}

// The type list shows the attendance's CODIGOPLA by its name, and the entry a user picks by
// the keyboard is the type the header stores.
TEST_F(CadCPSCabecalho, aListaDeTiposMostraEGravaOCODIGOPLA)
{
    TCad_CPS& f = abre();
    EXPECT_EQ(f.w_TipoAtende()->currentText(), "AMBULATORIO");
    novo(paciente(), 2);
    EXPECT_EQ(f.w_TipoAtende()->currentText(), "EMERGENCIA");
    f.w_TipoAtende()->setFocus();
    // One step down from type 2 selects type 3, and the field changes at once, before any post.
    // Cancelling then brings back the stored attendance and its type 1.
    QTest::keyClick(f.w_TipoAtende(), Qt::Key_Down);
    EXPECT_EQ(f.w_TipoAtende()->currentText(), "INTERNAMENTO");
    EXPECT_EQ(Dados->CPS1->field("CODIGOPLA").asInteger(), 3);
    Dados->CPS1->cancel();
    EXPECT_EQ(f.w_TipoAtende()->currentText(), "AMBULATORIO");
}

TEST_F(CadCPSCabecalho, planoSemAmbulatorioRecusaOTipoUmNaoODois)
{
    // A null AMBULATORIO means the plan does not cover outpatient care, which blocks type 1;
    // EMERGENCIA with S lets type 2 through.
    convenio({{"AMBULATORIO", QVariant()}, {"EMERGENCIA", "S"}});
    TCad_CPS& f = abre();
    const int pac = paciente();
    novo(pac, 1);
    dialogs.expect(ui::Error, "Não Liberado atendimento do Convênio para o ambulatório");
    // The refusal is a message followed by Abort, which stops whatever the exit would have gone on
    // to do. The same record passes once its type is 2.
    EXPECT_THROW(f.w_TipoAtendeExit(), db::Abort);
    dialogs.verify();
    Dados->CPS1->field("CODIGOPLA").setValue(2);
    f.w_TipoAtendeExit();
    EXPECT_EQ(Dados->CPS1->field("TIPOATEND").asString(), "5");
    Dados->CPS1->cancel();
}

TEST_F(CadCPSCabecalho, emergenciaGuardaEComOInterruptorDaInstalacao)
{
    parametro("InstEmergenciaTipoAtendE", "S");
    convenio({{"AMBULATORIO", "S"}, {"EMERGENCIA", "S"}});
    TCad_CPS& f = abre();
    novo(paciente(), 2);
    f.w_TipoAtendeExit();
    // With the installation's switch on, type 2 stores E in TIPOATEND, where the previous test,
    // without setting it, gets 5.
    EXPECT_EQ(Dados->CPS1->field("TIPOATEND").asString(), "E");
    Dados->CPS1->cancel();
}

TEST_F(CadCPSCabecalho, segundoAtendimentoNoDia)
{
    // In the plain cases Yes goes on with the insertion and No cancels it. With the parameter on
    // and the plan of kind 1, the question is still asked but both answers cancel.
    const struct {
        const char* nome;
        int tipoPlano;
        bool planserv;
        ui::Button resposta;
        bool segueIncluindo;
    } casos[] = {
        {"Sim segue", 2, false, ui::Button::Yes, true},
        {"Não cancela", 2, false, ui::Button::No, false},
        {"PLANSERV cancela com Sim", 1, true, ui::Button::Yes, false},
        {"PLANSERV cancela com Não", 1, true, ui::Button::No, false},
    };
    // The form opens once, so the parameter and the plan change under an open form and must take
    // effect at the next exit.
    TCad_CPS& f = abre();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        trocaParametro("NaoPermitirAtendPlanservMesmoDia", c.planserv ? "S" : "N");
        convenio({{"AMBULATORIO", "S"}, {"FROMCONVENIO", c.tipoPlano}});
        // Each case has a new patient, so `anterior` is the only earlier attendance and the one
        // whose key the message must show.
        const int pac = paciente();
        const int anterior = insereAtendimento(pac, kMedico, kDia, {{"CODIGOPLA", 1}});
        novo(pac, 1);
        dialogs.expect(ui::Warning,
                       QStringLiteral("Paciente já está com um atendimento nesse dia. CPS: %1\n"
                                      "Deseja registrar outro atendimento?")
                           .arg(anterior),
                       c.resposta);
        f.w_TipoAtendeExit();
        dialogs.verify();
        EXPECT_EQ(Dados->CPS1->state() == db::State::Insert, c.segueIncluindo);
        // Cancelled only when the handler has not already ended the insertion.
        if (Dados->CPS1->state() == db::State::Insert)
            Dados->CPS1->cancel();
    }
}

TEST_F(CadCPSCabecalho, outroTipoOutroDiaOuInternacaoNaoPergunta)
{
    convenio({{"AMBULATORIO", "S"}, {"EMERGENCIA", "S"}});
    TCad_CPS& f = abre();
    const int pac = paciente();
    // A new type 1 meets a type 2 on the same day and a type 1 on the next, so no row matches both
    // type and day. A new type 3 does have a match in both, and goes unasked because it is an
    // inpatient stay.
    insereAtendimento(pac, kMedico, kDia, {{"CODIGOPLA", 2}});
    insereAtendimento(pac, kMedico, kDia.addDays(1), {{"CODIGOPLA", 1}});
    insereAtendimento(pac, kMedico, kDia, {{"CODIGOPLA", 3}});
    for (int tipo : {1, 3}) {
        novo(pac, tipo);
        f.w_TipoAtendeExit();
        EXPECT_EQ(Dados->CPS1->state(), db::State::Insert) << tipo;
        Dados->CPS1->cancel();
    }
}

}  // namespace
}  // namespace cadcpscabecalhotest
