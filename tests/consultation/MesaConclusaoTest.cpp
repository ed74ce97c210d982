// The conclusion of an attendance on the desk, its signature, and the way back.
#include <QCalendarWidget>
#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>

#include "consultation/xInfoANS.h"
#include "MesaFixture.h"
#include "consultation/xConclusaoAtendimento.h"
#include "data/xDados.h"
#include "data/xServicoAssinatura.h"
#include "fixtures/Rows.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/testing/DiaNoCalendario.h"

namespace {

using mesatest::MesaTest;

// Concludes attendances on the desk and checks the state stored in CPS1, the linked appointment in
// MARCACAO and the document handed to the signature service, then the ways to reopen or pause. The
// helper aberto creates a current attendance with a diagnosis and ESTADO 3; a conclusion takes it
// to 4, except for the inpatient case, and the reopening commands take it back to 3. Parameters
// are set before the click that depends on them, and expected dialogs are queued before it. The
// signature service and the dialogs are shared objects, so they are restored or destroyed after
// use.
class MesaConclusao : public MesaTest {
protected:
    void SetUp() override
    {
        MesaTest::SetUp();
        // The accessor gives a reference to one shared object that tests overwrite. The copy is
        // put back in TearDown; otherwise lambdas holding locals of a finished test could still be
        // called.
        servicoAntes = ServicoDeAssinatura();
    }
    void TearDown() override
    {
        TConclusaoAtendimento::Destroi();
        ServicoDeAssinatura() = servicoAntes;
        MesaTest::TearDown();
    }
    // An attendance with its diagnosis, current on the desk.
    int aberto(const QVariantMap& colunas = {})
    {
        // The caller's columns win over these defaults: an empty A_CID, for example, gives an
        // attendance without a diagnosis.
        const int c = atendimento(junta({{"A_CID", "J00"}, {"ESTADO", 3}}, colunas));
        posiciona(c);
        return c;
    }
    // Reads one column of attendance c back from its row. The parameter hides the inherited
    // function of the same name, so the call needs this->.
    QVariant de(int c, const char* coluna) { return this->coluna("CPS1", coluna, "CODIGOCPS", c); }
    // Inserts an appointment for today with STATUS 3 and returns its number. The number is fixed
    // at 31 unless overridden, so a test that needs one after another deletes the earlier row
    // first.
    int marcacao(const QVariantMap& colunas = {})
    {
        return support::insertRow(db(), "MARCACAO",
                                  junta({{"NUMERO", 31}, {"CODIGO", kUsuario}, {"A_MEDICOS", kMedico}, {"DATA", dia(QDate::currentDate())},
                                         {"HORA", QDateTime(QDate(1899, 12, 30), QTime(9, 0))}, {"CODIGOPAC", kPaciente},
                                         {"PACIENTE", "JOSE DA SILVA"}, {"STATUS", 3}},
                                        colunas),
                                  "NUMERO")
            .toInt();
    }
    ServicoAssinatura servicoAntes;
};

TEST_F(MesaConclusao, theDiagnosisIsRequiredUnlessTheParameterSaysN)
{
    // An absent parameter counts like S and makes the diagnosis required; N lifts the demand.
    const struct {
        const char* valor;   // nullptr: absent
        bool conclui;
    } casos[] = {{nullptr, false}, {"N", true}, {"S", false}};
    for (const auto& c : casos) {
        // Cleared in each round, so that the absent case is really absent and no value carries
        // over.
        limpaParametros();
        if (c.valor)
            parametro("ExigeCIDAtendimentoProf", c.valor);
        const int a = aberto({{"A_CID", QVariant()}});
        // A new desk is built for this case's parameter, and the attendance is then made current
        // again.
        mesa.reset();
        TCad_CPSMed& m = criaMesa();
        posiciona(a);
        // A refusal shows the diagnosis error. An accepted conclusion still warns, because this
        // attendance has no appointment.
        if (!c.conclui)
            dialogs.expect(ui::Error, "É necessário o preenchimento do CID\rAntes de concluir o atendimento");
        else
            dialogs.expect(ui::Warning, "Atendimento finalizado sem Marcação do Atendimento");
        m.BotaoConcluirAtendimentoClick();
        EXPECT_EQ(de(a, "ESTADO").toInt() == 4, c.conclui) << (c.valor ? c.valor : "ausente");
        dialogs.verify();
    }
}

TEST_F(MesaConclusao, theConductDialogIsShownForAnOpenEmergencyUnlessSkipped)
{
    // CODIGOPLA 2 brings the dialog up unless the parameter is S, an absent one counting like N.
    // Type 1 goes without it even under N.
    const struct {
        const char* parametro;
        int tipo;
        bool mostra;
    } casos[] = {{"N", 2, true}, {nullptr, 2, true}, {"S", 2, false}, {"N", 1, false}};
    for (const auto& c : casos) {
        limpaParametros();
        if (c.parametro)
            parametro("SolicitaAdicConclusao", c.parametro);
        const int a = aberto({{"CODIGOPLA", c.tipo}});
        mesa.reset();
        TCad_CPSMed& m = criaMesa();
        posiciona(a);
        // The dialog is a kept instance, so the one from the round before is removed first.
        TConclusaoAtendimento::Destroi();
        // Lives for one round: it answers the dialog with Rejected and counts how often it was
        // opened, so the counts do not add up across cases.
        ui::testing::ScriptedModal local;
        local.result<TConclusaoAtendimento>(QDialog::Rejected);
        if (!c.mostra)
            dialogs.expect(ui::Warning, "Atendimento finalizado sem Marcação do Atendimento");
        m.BotaoConcluirAtendimentoClick();
        EXPECT_EQ(local.count<TConclusaoAtendimento>(), c.mostra ? 1 : 0) << c.tipo;
        // Cancelled: nothing concluded.
        EXPECT_EQ(de(a, "ESTADO").toInt() == 4, !c.mostra) << c.tipo;
        dialogs.verify();
    }
}

TEST_F(MesaConclusao, theDialogNeedsBothValuesAndItsCancelPutsThemBack)
{
    const int a = aberto({{"CODIGOPLA", 2}, {"CONDUTA", "2"}, {"DESTINOALTA", "1"}});
    TCad_CPSMed& m = criaMesa();
    posiciona(a);
    TConclusaoAtendimento& d = TConclusaoAtendimento::Instancia(*Dados, &m);
    // Called by hand because the dialog is not opened here, and before the values change, as it
    // would be on screen.
    d.FormShow();
    Dados->CPS1->edit();
    // The index counts from 0 and the stored value from 1, so index 3 stores 4.
    d.CONDUTA->setItemIndex(3);
    d.DESTINOALTA->setItemIndex(2);
    EXPECT_EQ(Dados->CPS1->field("CONDUTA").asString(), "4");
    d.NaoConfirmarClick();
    // Checked before the dataset's own cancel below, so the values 2 and 1 are the button's work.
    EXPECT_EQ(Dados->CPS1->field("CONDUTA").asString(), "2");
    EXPECT_EQ(Dados->CPS1->field("DESTINOALTA").asString(), "1");
    Dados->CPS1->cancel();

    // With CONDUTA empty the first confirmation is refused. Choosing index 0 stores 1, and the
    // second confirmation then saves it.
    db::exec(db(), "UPDATE CPS1 SET CONDUTA = NULL WHERE CODIGOCPS = :C", {{"C", a}});
    posiciona(a);
    dialogs.expect(ui::Information, "Favor preencher ambos os campos");
    d.ConfirmarClick();
    Dados->CPS1->edit();
    d.CONDUTA->setItemIndex(0);
    d.ConfirmarClick();
    EXPECT_EQ(de(a, "CONDUTA").toString(), "1");
}

TEST_F(MesaConclusao, theHealthAgencyFieldsAreAskedOnAPrivateBilledAttendanceOnly)
{
    // The fields are asked when the parameter is not N, the plan type is 1 and the total is at
    // least a cent: 0.01 asks, 0.009 does not. An absent parameter and 0 both count as on, and
    // type 10 must not be taken for 1.
    const struct {
        const char* parametro;   // nullptr: absent
        const char* tipoPlano;
        const char* valor;
        bool pede;
    } casos[] = {
        {"N", "1", "50", false},  {nullptr, "1", "0.01", true}, {"0", "1", "0.01", true},
        {nullptr, "10", "50", false}, {nullptr, "1", "0.009", false},
    };
    for (const auto& c : casos) {
        limpaParametros();
        if (c.parametro)
            parametro("ansobrigatorio", c.parametro);
        // Without a WHERE this sets the type on all plans, so it holds for whichever one the
        // attendance uses.
        db::exec(db(), "UPDATE CONVENIO SET FROMCONVENIO = :T", {{"T", c.tipoPlano}});
        const int a = aberto({{"VALORTOTAL", c.valor}});
        mesa.reset();
        TCad_CPSMed& m = criaMesa();
        posiciona(a);
        // The dialog that asks the fields is closed without a choice: nothing is concluded.
        ui::testing::ScriptedModal local;
        local.answer<TInfoANS>([](TInfoANS& d) { d.BitBtn1->click(); });
        if (c.pede)
            dialogs.expect(ui::Information, "É necessário o preenchimento dos Campos da ANS\rAntes de concluir o atendimento");
        else
            dialogs.expect(ui::Warning, "Atendimento finalizado sem Marcação do Atendimento");
        m.BotaoConcluirAtendimentoClick();
        EXPECT_EQ(de(a, "ESTADO").toInt() == 4, !c.pede) << c.tipoPlano << " " << c.valor;
        EXPECT_EQ(local.count<TInfoANS>(), c.pede ? 1 : 0);
        dialogs.verify();
        // Drops an edit that may still be open, so that the next round starts clean.
        Dados->CPS1->cancel();
        TInfoANS::Destroi();
    }
}

// A health-plan attendance whose kind of disease came filled by default: the duration the
// desk's boxes lack is asked by the dialog (or typed in the desk's box), and the
// attendance is concluded with the four fields.
TEST_F(MesaConclusao, aBilledPlanAttendanceMissingAHealthAgencyFieldIsConcludedOnceTheDialogFillsIt)
{
    db::exec(db(), "UPDATE CONVENIO SET FROMCONVENIO = '1'");
    for (const bool pelaCaixa : {false, true}) {
        SCOPED_TRACE(pelaCaixa ? "typed in the desk's box" : "asked by the dialog");
        // Three of the four fields are filled; TEMPODOENCA is the one missing, and each round
        // supplies it in its own way.
        const int a = aberto({{"VALORTOTAL", "85"}, {"TIPODOENCA", "A"}, {"INDICAACIDENTE", "2"}, {"TEMPODOENCAUND", "D"}});
        mesa.reset();
        TCad_CPSMed& m = criaMesa();
        posiciona(a);
        ui::testing::ScriptedModal local;
        if (pelaCaixa) {
            Dados->CPS1->edit();
            m.w_TempoDoenca()->setText("3");
            // Passes the typed text on to the field, as leaving the box would; otherwise the
            // conclusion could still find it empty.
            m.w_TempoDoenca()->commit();
        } else {
            dialogs.expect(ui::Information, "É necessário o preenchimento dos Campos da ANS\rAntes de concluir o atendimento");
            local.answer<TInfoANS>([](TInfoANS& d) {
                EXPECT_EQ(d.DBRadioGroup1->itemIndex(), 0);   // the kind already there
                // Here index and stored value are the same: index 3 gives 3, equal to the 3 typed
                // in the desk's box in the other round.
                d.DBRadioGroup3->setItemIndex(3);
                d.BitBtn1->click();
            });
        }
        dialogs.expect(ui::Warning, "Atendimento finalizado sem Marcação do Atendimento");
        m.BotaoConcluirAtendimentoClick();
        EXPECT_EQ(de(a, "ESTADO").toInt(), 4);
        EXPECT_EQ(de(a, "TEMPODOENCA").toInt(), 3);
        EXPECT_EQ(de(a, "TIPODOENCA").toString(), "A");
        // A value already supplied on the desk must keep the dialog from opening at all.
        EXPECT_EQ(local.count<TInfoANS>(), pelaCaixa ? 0 : 1);
        dialogs.verify();
        TInfoANS::Destroi();
    }
}

TEST_F(MesaConclusao, anOutpatientWithItsAppointmentEndsBothAndTheAutomaticDischargeKeepsConfiaE)
{
    // With this parameter the conclusion also writes the discharge: date, MOTIVO, TIPOALTATISS and
    // TIPOSAIDA.
    parametro("altaeletivo", "S");
    const int n = marcacao();
    // The MARCACAO link lets one conclusion end both rows, and no dialog is expected. CONFIA is
    // set beforehand to show that the discharge leaves it alone.
    const int a = aberto({{"MARCACAO", n}, {"CONFIA", "E"}});
    TCad_CPSMed& m = criaMesa();
    posiciona(a);
    m.BotaoConcluirAtendimentoClick();
    EXPECT_EQ(de(a, "ESTADO").toInt(), 4);
    EXPECT_FALSE(de(a, "DATAHORAMED2").isNull());
    EXPECT_EQ(coluna("MARCACAO", "STATUS", "NUMERO", n).toInt(), 4);
    EXPECT_FALSE(coluna("MARCACAO", "HORA2", "NUMERO", n).isNull());
    EXPECT_EQ(de(a, "DATASAIDA").toDate(), QDate::currentDate());
    EXPECT_EQ(de(a, "MOTIVO").toString(), "1");
    EXPECT_EQ(de(a, "TIPOALTATISS").toString(), "12");
    EXPECT_EQ(de(a, "TIPOSAIDA").toInt(), 5);
    EXPECT_EQ(de(a, "CONFIA").toString(), "E");
    EXPECT_TRUE(m.AtualizaTempo()->isActive());
}

TEST_F(MesaConclusao, anInpatientWithoutAppointmentKeepsItsStateAndGetsItsEndTime)
{
    // For CODIGOPLA 3 the conclusion leaves ESTADO at 3, and DATAHORAMED2 alone records that the
    // professional has finished.
    const int a = aberto({{"CODIGOPLA", 3}});
    TCad_CPSMed& m = criaMesa();
    posiciona(a);
    dialogs.expect(ui::Warning, "Atendimento finalizado sem Marcação do Atendimento");
    m.BotaoConcluirAtendimentoClick();
    EXPECT_EQ(de(a, "ESTADO").toInt(), 3);
    EXPECT_FALSE(de(a, "DATAHORAMED2").isNull());
}

TEST_F(MesaConclusao, theFollowUpJustificationIsAskedUntilItHoldsText)
{
    const int a = aberto({{"PRENATAL", "2"}});
    TCad_CPSMed& m = criaMesa();
    posiciona(a);
    dialogs.expect(ui::Warning, "Atendimento finalizado sem Marcação do Atendimento");
    // Blanks do not count as text: three spaces make the question come again, and the second
    // answer is the one stored in OBSCPS.
    dialogs.expectInput(QString(), QString("   "));
    dialogs.expectInput(QString(), QString("retorno de exames"));
    m.BotaoConcluirAtendimentoClick();
    EXPECT_EQ(de(a, "OBSCPS").toString(), "retorno de exames");
}

TEST_F(MesaConclusao, theRecordIsSignedOnceWithTheAttendancesTexts)
{
    std::vector<DocumentoAssinatura> enviados;
    ServicoDeAssinatura().BuscaTokenProntuario = [] { return QStringLiteral("tok"); };
    ServicoDeAssinatura().Assina = [&](const DocumentoAssinatura& d, QWidget*) {
        enviados.push_back(d);
        db::exec(db(), "UPDATE CPS1 SET HASH = 'abc123' WHERE CODIGOCPS = :C", {{"C", d.chave.toInt()}});
        return QStringLiteral("abc123");
    };
    // The doubled quote is how SQL writes one apostrophe, so the document must carry JOSE D'AVILA.
    db::exec(db(), "UPDATE PACIENTE SET A_CPF = '12345678909', A_NOME = 'JOSE D''AVILA' WHERE CODIGOPAC = :P",
             {{"P", kPaciente}});
    const int a = aberto({{"EXAME", "ausculta limpa"}, {"TRATAMENTO", "repouso"}});
    TCad_CPSMed& m = criaMesa();
    posiciona(a);
    dialogs.expect(ui::Warning, "Atendimento finalizado sem Marcação do Atendimento");
    m.BotaoConcluirAtendimentoClick();
    ASSERT_EQ(enviados.size(), 1u);
    const DocumentoAssinatura& d = enviados[0];
    EXPECT_EQ(d.tabela, "ATENDIMENTO");
    EXPECT_EQ(d.chave, QString::number(a));
    EXPECT_EQ(d.codicocps, QString::number(a));
    EXPECT_EQ(d.profissional, QString::number(kMedico));
    EXPECT_EQ(d.paciente, "JOSE D'AVILA");
    EXPECT_EQ(d.cpfPaciente, "12345678909");
    EXPECT_EQ(d.filename, "ATENDIMENTO MÉDICO");
    EXPECT_EQ(d.membroProntuario, "medicalRecord");
    // Each label appears with its text straight after the colon, even when the text is empty.
    // EXAME fills Exames and TRATAMENTO the treatment label, and the others stay bare.
    EXPECT_EQ(d.texto, "Queixa:, Exames:ausculta limpa, Conclusão/Suspeita Diagnóstica:, Tratamento/Conduta Terapeutica:"
                       "repouso, Alta Médica:, Principais Resultados de Provas Diagnosticadas:");
    EXPECT_EQ(de(a, "HASH").toString(), "abc123");
    // The signing mark must be down again once the conclusion has returned.
    EXPECT_FALSE(m.assinando());

    // Signed: a second conclusion sends nothing.
    posiciona(a);
    dialogs.expect(ui::Warning, "Atendimento finalizado sem Marcação do Atendimento");
    m.BotaoConcluirAtendimentoClick();
    EXPECT_EQ(enviados.size(), 1u);
}

TEST_F(MesaConclusao, withoutCpfOrRegistrationThePatientCannotBeSigned)
{
    int enviados = 0;
    ServicoDeAssinatura().BuscaTokenProntuario = [] { return QStringLiteral("tok"); };
    ServicoDeAssinatura().Assina = [&](const DocumentoAssinatura&, QWidget*) {
        ++enviados;
        return QString();
    };
    const int a = aberto();
    TCad_CPSMed& m = criaMesa();
    posiciona(a);
    dialogs.expect(ui::Warning, "Atendimento finalizado sem Marcação do Atendimento");
    // The second box comes from the signing step, after the conclusion is done: nothing is sent,
    // yet ESTADO stays at 4.
    dialogs.expect(ui::Warning, "Necessário CPF do paciente e ou Matricula do Paciente");
    m.BotaoConcluirAtendimentoClick();
    EXPECT_EQ(enviados, 0);
    EXPECT_EQ(de(a, "ESTADO").toInt(), 4);
}

TEST_F(MesaConclusao, unprotectWorksTheDayAfterAndNotTwoDaysAfter)
{
    const QDate hoje = QDate::currentDate();
    // The age is counted from A_DATAFAT: one day old is reopened, two days old is refused.
    // Reopening also clears DATAHORAMED2, while a refusal keeps it.
    const struct {
        int dias;
        bool reabre;
    } casos[] = {{1, true}, {2, false}};
    for (const auto& c : casos) {
        const int a = aberto({{"ESTADO", 4}, {"A_DATAFAT", dia(hoje.addDays(-c.dias))},
                              {"DATAHORAMED2", QDateTime::currentDateTime()}});
        // One desk serves both rounds, and making the attendance current is enough to switch to
        // it.
        if (!mesa)
            criaMesa();
        posiciona(a);
        if (!c.reabre)
            dialogs.expect(ui::Error, "O prazo máximo para modifição do Prontuário\rfoi expirado!");
        mesa->BotaoDesprotegerClick();
        EXPECT_EQ(de(a, "ESTADO").toInt(), c.reabre ? 3 : 4) << c.dias;
        EXPECT_EQ(de(a, "DATAHORAMED2").isNull(), c.reabre) << c.dias;
        dialogs.verify();
    }
}

TEST_F(MesaConclusao, unprotectRemovesARecentDischargeAndKeepsAnOldOne)
{
    const QDate hoje = QDate::currentDate();
    // The limit is ten days. A discharge of today is removed together with MOTIVO and CONDUTA,
    // while one of eleven days ago is kept.
    parametro("limitediasalta", "10");
    const int recente = aberto({{"ESTADO", 4}, {"DATASAIDA", dia(hoje)}, {"MOTIVO", "1"}, {"CONDUTA", "4"}});
    TCad_CPSMed& m = criaMesa();
    posiciona(recente);
    m.BotaoDesprotegerClick();
    EXPECT_EQ(de(recente, "ESTADO").toInt(), 3);
    EXPECT_TRUE(de(recente, "DATASAIDA").isNull());
    EXPECT_TRUE(de(recente, "MOTIVO").isNull());
    EXPECT_TRUE(de(recente, "CONDUTA").isNull());

    const int antiga = aberto({{"ESTADO", 4}, {"DATASAIDA", dia(hoje.addDays(-11))}, {"MOTIVO", "1"}});
    posiciona(antiga);
    dialogs.expect(ui::Error, "Impossivel Retirar Alta!\rNão é possivel por alta já existia a + de 10 dias!\r"
                              "Parametro associado \"limitediasalta\"");
    m.BotaoDesprotegerClick();
    // The error concerns the discharge alone: the attendance is still reopened, with its discharge
    // date in place.
    EXPECT_EQ(de(antiga, "ESTADO").toInt(), 3);
    EXPECT_EQ(de(antiga, "DATASAIDA").toDate(), hoje.addDays(-11));
}

TEST_F(MesaConclusao, unprotectAndPutBackStillRefuseAnAttendanceInABillingBatch)
{
    const int n = marcacao({{"STATUS", 4}});
    const int a = aberto({{"ESTADO", 4}, {"FATURA", 12}, {"MARCACAO", n}});
    // The appointment points back to the attendance. The link is written afterwards because the
    // attendance's code does not exist until its row does.
    db::exec(db(), "UPDATE MARCACAO SET CODIGOCPS = :C WHERE NUMERO = :N", {{"C", a}, {"N", n}});
    TCad_CPSMed& m = criaMesa();
    posiciona(a);
    dialogs.expect(ui::Error, "Impossivel Modificar/Excluir C.P.S.\rCPS em lote de fatura. Lote:12");
    // The error box is followed by db::Abort, which leaves the command before anything is written;
    // a caller has to expect the exception as well as the box.
    EXPECT_THROW(m.BotaoDesprotegerClick(), db::Abort);
    EXPECT_EQ(de(a, "ESTADO").toInt(), 4);

    // Putting back starts from the agenda's current row, so the day is loaded and the appointment
    // located first.
    ui::testing::clicaNoDia(*m.w_Data(), m.w_Data()->selectedDate());
    ASSERT_TRUE(Dados->Marcacao->locate("NUMERO", n));
    dialogs.expect(ui::Error, "Impossivel Modificar/Excluir C.P.S.\rCPS em lote de fatura. Lote:12");
    EXPECT_THROW(m.ColocarPronturioemAtendimentoNovamente1Click(), db::Abort);
    // Both rows are checked, because the command would otherwise change the appointment as well as
    // the attendance.
    EXPECT_EQ(de(a, "ESTADO").toInt(), 4);
    EXPECT_EQ(coluna("MARCACAO", "STATUS", "NUMERO", n).toInt(), 4);
}

TEST_F(MesaConclusao, putBackFromTheAgendaReopensTheAttendanceWithoutTouchingItsDischarge)
{
    const int n = marcacao({{"STATUS", 4}, {"HORA2", QDateTime::currentDateTime()}});
    const int a = aberto({{"ESTADO", 4}, {"MARCACAO", n}, {"DATASAIDA", dia(QDate::currentDate())}});
    db::exec(db(), "UPDATE MARCACAO SET CODIGOCPS = :C WHERE NUMERO = :N", {{"C", a}, {"N", n}});
    TCad_CPSMed& m = criaMesa();
    ui::testing::clicaNoDia(*m.w_Data(), m.w_Data()->selectedDate());
    ASSERT_TRUE(Dados->Marcacao->locate("NUMERO", n));
    m.ColocarPronturioemAtendimentoNovamente1Click();
    EXPECT_EQ(de(a, "ESTADO").toInt(), 3);
    // Unlike unprotect, this command leaves the discharge date in place.
    EXPECT_FALSE(de(a, "DATASAIDA").isNull());
    // The appointment is reopened too: STATUS goes from 4 back to 3 and its end time is cleared.
    EXPECT_EQ(coluna("MARCACAO", "STATUS", "NUMERO", n).toInt(), 3);
    EXPECT_TRUE(coluna("MARCACAO", "HORA2", "NUMERO", n).isNull());
}

TEST_F(MesaConclusao, pauseFromTheAgendaOnlyForAnAttendanceUnderWay)
{
    // STATUS 3 and 10 can be paused and become 6. For 2 and 4 the expected value equals the
    // starting one, which marks them below as the refused cases.
    const struct {
        int status;
        int depois;
    } casos[] = {{3, 6}, {10, 6}, {2, 2}, {4, 4}};
    for (const auto& c : casos) {
        db::exec(db(), "DELETE FROM MARCACAO");
        const int n = marcacao({{"STATUS", c.status}});
        if (!mesa)
            criaMesa();
        // The click loads the row just inserted, since the desk is kept from the round before and
        // still shows the deleted one.
        ui::testing::clicaNoDia(*mesa->w_Data(), mesa->w_Data()->selectedDate());
        ASSERT_TRUE(Dados->Marcacao->locate("NUMERO", n));
        if (c.status == c.depois)
            dialogs.expect(ui::Information, "O atendimento não esta em andamento\rvocê não pode colocar em pausa");
        mesa->ColocaroAtendimentoemPausa1Click();
        EXPECT_EQ(coluna("MARCACAO", "STATUS", "NUMERO", n).toInt(), c.depois) << c.status;
        dialogs.verify();
    }
}

}  // namespace

namespace {
namespace WS_UNIDADE {

// An empty fixture gives this test a suite of its own, without the signature and dialog handling
// of MesaConclusao.
class MesaConclusaoRegistros : public mesatest::MesaTest {};

TEST_F(MesaConclusaoRegistros, theGynaecologyAndObstetricRecordsAreSavedThroughTheirOwnersOnly)
{
    // Both flags are set before the desk is built, and the two pages are then required to exist;
    // without them the steps tested here would have nothing to save.
    db::exec(db(), "UPDATE MEDICOS SET GINECOLOGIA = 'S', OBSTETRA = 'S' WHERE A_MEDICOS = :M", {{"M", kMedico}});
    Dados->PesquisaMed->close();
    const int a = atendimento({{"A_CID", "J00"}, {"ESTADO", 3}});
    posiciona(a);
    TCad_CPSMed& m = criaMesa();
    posiciona(a);
    ASSERT_TRUE(m.ExistePagina(m.tsGinecologista()));
    ASSERT_TRUE(m.ExistePagina(m.tsObstetra()));
    // Unassigned, the steps are skipped and the conclusion goes on.
    dialogs.expect(ui::Warning, "Atendimento finalizado sem Marcação do Atendimento");
    m.BotaoConcluirAtendimentoClick();
    EXPECT_EQ(coluna("CPS1", "ESTADO", "CODIGOCPS", a).toInt(), 4);

    // The hooks are assigned while the desk is already running, so they must be looked up at each
    // conclusion and not when the desk is built.
    int ginecologia = 0, obstetricia = 0;
    Ganchos_CPSMed().GravaGinecologia = [&](TCad_CPSMed&, int codigocps) { ginecologia = codigocps; };
    Ganchos_CPSMed().GravaAvaliacaoObstetrica = [&](TCad_CPSMed&) { ++obstetricia; };
    const int b = atendimento({{"A_CID", "J00"}, {"ESTADO", 3}});
    posiciona(b);
    dialogs.expect(ui::Warning, "Atendimento finalizado sem Marcação do Atendimento");
    m.BotaoConcluirAtendimentoClick();
    // The gynaecology step runs whatever page is shown and receives the attendance's code; the
    // obstetric step depends on its page being on screen.
    EXPECT_EQ(ginecologia, b);
    EXPECT_EQ(obstetricia, 0);   // its page is not the one on screen
    m.MostraPaginaRegistro(m.tsObstetra());
    // Another attendance is needed, because the one before is already concluded.
    const int c = atendimento({{"A_CID", "J00"}, {"ESTADO", 3}});
    posiciona(c);
    ASSERT_EQ(m.PaginaRegistro(), m.tsObstetra());
    dialogs.expect(ui::Warning, "Atendimento finalizado sem Marcação do Atendimento");
    m.BotaoConcluirAtendimentoClick();
    EXPECT_EQ(obstetricia, 1);
}

}  // namespace WS_UNIDADE
}  // namespace

namespace {

// A conclusion with the prescriptions page on screen leaves the desk the size it had: the
// main window's area never has to grow for it.
TEST_F(MesaConclusao, theDeskKeepsItsSizeAfterAConclusionOnThePrescriptionsPage)
{
    // The automatic discharge and a linked appointment let the conclusion run to its end without a
    // dialog.
    parametro("altaeletivo", "S");
    const int n = marcacao();
    const int a = aberto({{"MARCACAO", n}, {"CONFIA", "E"}});
    TCad_CPSMed& m = criaMesa();
    posiciona(a);
    m.show();
    // Pending layout requests are delivered at once, so that the size hint is measured on a
    // finished layout; the same is done again before the second measure.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QSize antes = m.minimumSizeHint();
    // The page is changed after the first measure, so growth caused by the page or by the
    // conclusion would show.
    m.PageControl6()->setCurrentWidget(m.TabSheetReceitaV2());
    m.BotaoConcluirAtendimentoClick();
    ASSERT_EQ(de(a, "ESTADO").toInt(), 4);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // Each dimension may shrink but not grow.
    EXPECT_LE(m.minimumSizeHint().width(), antes.width());
    EXPECT_LE(m.minimumSizeHint().height(), antes.height());
}

}  // namespace
