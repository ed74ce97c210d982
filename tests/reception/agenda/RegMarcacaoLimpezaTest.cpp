// Clearing a booked slot and changing its patient: the reason first, the guards, the log
// row dated with the appointment, the released items and deleted procedures written as one
// unit, and the change that checks the chosen patient before it touches the slot.
#include <QAction>

#include "RegMarcacaoLivroFixture.h"
#include "platform/ui/testing/ScriptedModal.h"

namespace regmarcacaolimpezatest {
namespace {

using regmarcacaolivro::LivroTest;

// Two days ahead, so the appointment's own date and the date of the clearing differ and the log's
// DATA and DATAEXC cannot be mistaken for each other.
const QDate kDia = QDate::currentDate().addDays(2);
// The title the reason prompt is matched by; the answers are scripted against it.
const QString kMotivo = QStringLiteral("Motivo");
const QString kSemMotivo = QStringLiteral("Você deve informar um motivo pra modificar/excluir.");
const QString kImpressa = QStringLiteral("Marcação já foi impressa. Não é Possivel Limpar Dados");
const QString kIniciado = QStringLiteral("Atendimento já iniciado. Não é Possivel Limpar Dados");

// The clear and the change of patient are driven through the form's own handlers. The results are
// read with de, conta and coluna from the tables, and from Dados->Marcacao where the state of the
// open row matters.
class RegMarcacaoLimpeza : public LivroTest {
protected:
    // A booking with everything the clear has to deal with: auxiliary phone, confirmation and SMS
    // flags, one MARCACAO_PROC row and one SOLICITAGUIA2 item tied to it. The caller's columns are
    // merged in, which is how a test sets the state or the label.
    int marcada(const QVariantMap& colunas = {})
    {
        const int n = booked(kDia, QTime(9, 15), kAna, "ANA",
                             junta({{"TELEFONEAUX", "71999990000"}, {"CONFIRMADO", "S"}, {"SMS", "S"}}, colunas));
        procedimento(n, "40301630");
        itemDeGuia(n, 2, kDia);
        return n;
    }
    // Only queues the answer; the list opens later, inside MudardePaciente1Click, so this must be
    // called first. The lambda therefore takes its arguments by value, as they are gone by the
    // time it runs.
    void escolhe(qint64 paciente, bool apagaAntes = false)
    {
        modal.answer<TConsultaListaPac>([this, paciente, apagaAntes](TConsultaListaPac& l) {
            EXPECT_FALSE(l.btnCadastrar->isHidden());
            EXPECT_FALSE(l.btnIncluirNome->isHidden());
            // The ASSERT leaves the lambda only, not the test: if the patient is not in the list,
            // OkClick is not pressed and the checks of the test itself still run.
            ASSERT_TRUE(l.Query1->locate("CODIGOPAC", paciente));
            // Another desk removes the patient while the list is open.
            if (apagaAntes)
                muda(QStringLiteral("DELETE FROM PACIENTE WHERE CODIGOPAC = %1").arg(paciente));
            // The list was read before the delete, so the patient can still be picked although the
            // table no longer has it. That leaves it to the caller of the list to notice.
            l.OkClick();
        });
    }
    // Counts the whole log table, not one appointment's rows. Tests that loop compare with the
    // count taken before the click.
    int logs() { return conta("MARCACAO_REG_LIMPOS"); }
    ui::testing::ScriptedModal modal;
};

TEST_F(RegMarcacaoLimpeza, theReasonComesFirstAndACancelWritesNothing)
{
    // State 2 would be refused as already started. Since the warning expected is the one about the
    // missing reason, the prompt must come before the check of the state.
    const int n = marcada({{"STATUS", 2}});
    TRegMarcacao& f = em(n);
    // nullopt is a prompt closed with Cancel, unlike a text that was typed.
    dialogs.expectInput(kMotivo, std::nullopt);
    dialogs.expect(ui::Warning, kSemMotivo);
    f.LimparDadosdaMarcao1Click();
    dialogs.verify();
    EXPECT_EQ(de(n, "PACIENTE").toString(), "ANA");
    EXPECT_EQ(logs(), 0);
}

// Which appointments the clear and the change of patient take, and the refusal of the others.
struct CasoLimpeza {
    // Only state 1 can be cleared; 0, 2 and 5 are refused on either side of it, with no label
    // printed.
    int status;
    // Goes into IMPRESSOETIQUETA: S once the label was printed.
    const char* etiqueta;
    const char* bloqueia;   // BloqMarcacaoImpressa
    // The warning expected, or null when the appointment is to be cleared. It points to the
    // constants above, so a case and its text cannot drift apart.
    const QString* recusa;
};
// In state 1 the label and the parameter block only together: S with S is refused, while S with N
// and N with S both go through. In the other states the label is N, so the refusal can come from
// the state alone.
const CasoLimpeza kCasosLimpeza[] = {
    {0, "N", "S", &kIniciado}, {2, "N", "S", &kIniciado}, {5, "N", "S", &kIniciado},
    {1, "S", "S", &kImpressa}, {1, "S", "N", nullptr},    {1, "N", "S", nullptr},
};

TEST_F(RegMarcacaoLimpeza, onlyABookedAppointmentWithoutABlockingLabelIsCleared)
{
    for (const CasoLimpeza& c : kCasosLimpeza) {
        SCOPED_TRACE(QStringLiteral("%1/%2/%3").arg(c.status).arg(c.etiqueta, c.bloqueia).toStdString());
        trocaParametro("BloqMarcacaoImpressa", QString::fromLatin1(c.bloqueia));
        const int n = marcada({{"STATUS", c.status}, {"IMPRESSOETIQUETA", c.etiqueta}});
        // Taken after the booking and right before the action, because earlier passes of the loop
        // have already left rows in the log.
        const int antes = logs();
        TRegMarcacao& f = em(n);
        // The reason is scripted for refused cases too, as it is asked before the guards are
        // checked.
        dialogs.expectInput(kMotivo, QStringLiteral("desistiu"));
        if (c.recusa)
            dialogs.expect(ui::Warning, *c.recusa);
        f.LimparDadosdaMarcao1Click();
        dialogs.verify();
        // The two checks go together. For state 1 with S and N the patient becomes null and the
        // log grows by one; for S and S the patient stays and the count equals the one before.
        EXPECT_EQ(de(n, "PACIENTE").isNull(), c.recusa == nullptr);
        EXPECT_EQ(logs(), antes + (c.recusa ? 0 : 1));
    }
}

TEST_F(RegMarcacaoLimpeza, theClearEmptiesTheSlotKeepsItsProcedureAndLogsOneRow)
{
    // HORA1 is filled only so that the check below can see it emptied; marcada does not set it.
    const int n = marcada({{"HORA1", QDateTime(kDia, QTime(9, 0))}});
    TRegMarcacao& f = em(n);
    dialogs.expectInput(kMotivo, QStringLiteral("desistiu"));
    f.LimparDadosdaMarcao1Click();
    for (const char* c : {"CODIGOPAC", "PACIENTE", "CONVENIO", "TELEFONE", "TELEFONEAUX", "TIPO", "HORA1", "CONFIRMADO", "SMS"})
        EXPECT_TRUE(de(n, c).isNull()) << c;
    // The slot survives the clear as a row: its note is replaced, its procedure code and state 1
    // stay, and it can be booked again.
    EXPECT_EQ(de(n, "OBSERVACAO").toString(), "Desmarcou");
    EXPECT_EQ(de(n, "CODIGOAMB").toString(), "10101012");
    EXPECT_EQ(de(n, "STATUS").toInt(), 1);
    // The procedure rows are deleted, but the guide's item is only untied: the next two checks
    // find none under this appointment and one with STATUS 0 and no appointment or date.
    EXPECT_EQ(conta("MARCACAO_PROC", QStringLiteral("ID_MARCACAO = %1").arg(n)), 0);
    EXPECT_EQ(conta("SOLICITAGUIA2", QStringLiteral("MARCACAO = %1").arg(n)), 0);
    EXPECT_EQ(conta("SOLICITAGUIA2", QStringLiteral("STATUS = 0 AND MARCACAO IS NULL AND DATAMARCACAO IS NULL")), 1);

    ASSERT_EQ(logs(), 1);
    // The column named 1 with the value 1 makes a condition that holds for every row. It picks the
    // right row only because the ASSERT above made sure there is just one.
    const auto log = [this](const char* c) { return coluna("MARCACAO_REG_LIMPOS", QString::fromLatin1(c), "1", 1); };
    // The log keeps the day at midnight in DATA and the time apart in HORA, here 09:15.
    EXPECT_EQ(log("DATA").toDateTime(), QDateTime(kDia, QTime(0, 0)));
    EXPECT_EQ(log("HORA").toDateTime().time(), QTime(9, 15));
    EXPECT_EQ(log("PACIENTE").toString(), "ANA");
    EXPECT_EQ(log("CODIGOPAC").toLongLong(), kAna);
    // The note goes to the log as it was, outer spaces included, and so must be copied before the
    // slot's note is overwritten.
    EXPECT_EQ(log("OBSERVACAO").toString(), "  primeira vez  ");
    EXPECT_EQ(log("MOTIVOEXC").toString(), "desistiu");
    EXPECT_EQ(log("CODIGO").toInt(), kUsuario);
    EXPECT_EQ(log("A_MEDICOS").toInt(), kMedico);
    EXPECT_EQ(log("DATAEXC").toDateTime().date(), QDate::currentDate());
    EXPECT_EQ(Dados->Marcacao->state(), db::State::Browse);
    // The required mark must end as it began, here off; the next test covers the case where it is
    // on.
    EXPECT_FALSE(Dados->Marcacao->field("OBSERVACAO").required);
}

TEST_F(RegMarcacaoLimpeza, inBusinessUnitModeTheNoteIsEmptiedAndTheRequiredFlagsComeBack)
{
    trocaParametro("ObservaçãoObrigatoria", "S");
    const int n = marcada({{"UNIDADENEGOCIO_SOLICITANTE", 4}});
    TRegMarcacao& f = em(n);
    // In this mode the note ends null instead of "Desmarcou".
    f.ProducaoPorUnidadeAtiva = true;
    // Both columns end up null although their fields are required, so the marks have to be lifted
    // for the write and put back after it.
    Dados->Marcacao->field("UNIDADENEGOCIO_SOLICITANTE").required = true;
    dialogs.expectInput(kMotivo, QStringLiteral("desistiu"));
    f.LimparDadosdaMarcao1Click();
    EXPECT_TRUE(de(n, "OBSERVACAO").isNull());
    EXPECT_TRUE(de(n, "UNIDADENEGOCIO_SOLICITANTE").isNull());
    EXPECT_TRUE(Dados->Marcacao->field("OBSERVACAO").required);
    EXPECT_TRUE(Dados->Marcacao->field("UNIDADENEGOCIO_SOLICITANTE").required);
    // The marks sit on the fields of Dados->Marcacao, not on the form, so the test takes them off
    // again itself.
    Dados->Marcacao->field("OBSERVACAO").required = false;
    Dados->Marcacao->field("UNIDADENEGOCIO_SOLICITANTE").required = false;
}

TEST_F(RegMarcacaoLimpeza, aFailingStepUndoesTheLogAndTheClear)
{
    const int n = marcada();
    muda("CREATE EXCEPTION TESTE_PROC_PRESO 'procedimento preso'");
    // Makes the delete of the procedure rows fail, a step in the middle of the clear. The
    // exception has to be created first, since the trigger names it.
    muda("CREATE TRIGGER TESTE_PROC_BD FOR MARCACAO_PROC ACTIVE BEFORE DELETE AS BEGIN EXCEPTION TESTE_PROC_PRESO; END");
    TRegMarcacao& f = em(n);
    dialogs.expectInput(kMotivo, QStringLiteral("desistiu"));
    // The error must leave the handler and not be swallowed, and whatever was written before it
    // must be undone: the patient, the item's tie and the log are all checked.
    EXPECT_ANY_THROW(f.LimparDadosdaMarcao1Click());
    EXPECT_EQ(de(n, "PACIENTE").toString(), "ANA");
    EXPECT_EQ(conta("SOLICITAGUIA2", QStringLiteral("MARCACAO = %1").arg(n)), 1);
    EXPECT_EQ(logs(), 0);
    // The row on screen must agree with the table again, not keep the emptied values of the failed
    // attempt.
    EXPECT_EQ(Dados->Marcacao->field("PACIENTE").asString(), "ANA");
}

TEST_F(RegMarcacaoLimpeza, theChangeLogsEmptiesAndLeavesTheNewPatientToBeSaved)
{
    const int n = marcada();
    TRegMarcacao& f = em(n);
    // The order of the queue does not matter here, but both the list's answer and the reason must
    // be in place before the click that uses them.
    escolhe(kBruno);
    dialogs.expectInput(kMotivo, QStringLiteral("trocou"));
    f.MudardePaciente1Click();
    dialogs.verify();
    ASSERT_EQ(logs(), 1);
    EXPECT_EQ(coluna("MARCACAO_REG_LIMPOS", "PACIENTE", "1", 1).toString(), "ANA");
    EXPECT_EQ(coluna("MARCACAO_REG_LIMPOS", "MOTIVOEXC", "1", 1).toString(), "trocou");
    // Stored: emptied, the procedure list kept, the items released.
    EXPECT_TRUE(de(n, "PACIENTE").isNull());
    // Differs from the plain clear, which keeps CODIGOAMB and deletes the procedure rows; the
    // change empties the code and keeps the rows.
    EXPECT_TRUE(de(n, "CODIGOAMB").isNull());
    EXPECT_EQ(conta("MARCACAO_PROC", QStringLiteral("ID_MARCACAO = %1").arg(n)), 1);
    EXPECT_EQ(conta("SOLICITAGUIA2", QStringLiteral("MARCACAO = %1").arg(n)), 0);
    // In the row: the chosen patient, waiting for the user's save.
    db::DataSet& m = *Dados->Marcacao;
    // The emptied slot is already stored, while the new patient exists only in the open edit.
    // Cancelling at this point would leave the slot empty, not give it back to ANA.
    EXPECT_EQ(m.state(), db::State::Edit);
    EXPECT_EQ(m.field("NUMERO").asInteger(), n);
    EXPECT_EQ(m.field("CODIGOPAC").asLargeInt(), kBruno);
    EXPECT_EQ(m.field("PACIENTE").asString(), "BRUNO");
    // Plays the user's save; only after it does the table hold BRUNO.
    m.post();
    EXPECT_EQ(de(n, "PACIENTE").toString(), "BRUNO");
}

// The change of patient refuses the same appointments as the clear, in an information box.
TEST_F(RegMarcacaoLimpeza, theChangeOfPatientRefusesWhatTheClearRefuses)
{
    for (const CasoLimpeza& c : kCasosLimpeza) {
        // Cases without a refusal would leave the row in edit with the new patient, which the test
        // above covers.
        if (!c.recusa)
            continue;
        SCOPED_TRACE(QStringLiteral("%1/%2/%3").arg(c.status).arg(c.etiqueta, c.bloqueia).toStdString());
        trocaParametro("BloqMarcacaoImpressa", QString::fromLatin1(c.bloqueia));
        const int n = marcada({{"STATUS", c.status}, {"IMPRESSOETIQUETA", c.etiqueta}});
        const int antes = logs();
        TRegMarcacao& f = em(n);
        escolhe(kBruno);
        dialogs.expectInput(kMotivo, QStringLiteral("trocou"));
        // Same text as for the clear, but in another kind of box. It comes after the patient and
        // the reason were given, and nothing is written by then.
        dialogs.expect(ui::Information, *c.recusa);
        f.MudardePaciente1Click();
        dialogs.verify();
        EXPECT_EQ(de(n, "PACIENTE").toString(), "ANA");
        EXPECT_EQ(logs(), antes);
    }
}

TEST_F(RegMarcacaoLimpeza, aChangeToAnUnknownPatientLeavesTheBookingAndWritesNoLog)
{
    const int n = marcada();
    TRegMarcacao& f = em(n);
    // The second argument deletes CARLA once the list is open, so the choice returns a code with
    // no patient behind it.
    escolhe(kCarla, true);
    dialogs.expectInput(kMotivo, QStringLiteral("trocou"));
    dialogs.expect(ui::Warning, QStringLiteral("Paciente não Cadastrado!"));
    f.MudardePaciente1Click();
    dialogs.verify();
    EXPECT_EQ(de(n, "PACIENTE").toString(), "ANA");
    EXPECT_EQ(conta("SOLICITAGUIA2", QStringLiteral("MARCACAO = %1").arg(n)), 1);
    EXPECT_EQ(logs(), 0);
    // The refusal must not leave the row in edit, where a later save could write a half-changed
    // booking.
    EXPECT_EQ(Dados->Marcacao->state(), db::State::Browse);
}

TEST_F(RegMarcacaoLimpeza, choosingWhileTheAppointmentIsEditedChangesNothing)
{
    const int n = marcada();
    TRegMarcacao& f = em(n);
    // The row is already being edited, so the choice is ignored: no reason is scripted, and the
    // row keeps ANA's code even before the cancel.
    Dados->Marcacao->edit();
    escolhe(kBruno);
    f.MudardePaciente1Click();
    EXPECT_EQ(Dados->Marcacao->field("CODIGOPAC").asLargeInt(), kAna);
    Dados->Marcacao->cancel();
    EXPECT_EQ(de(n, "PACIENTE").toString(), "ANA");
    EXPECT_EQ(logs(), 0);
}

}  // namespace
}  // namespace regmarcacaolimpezatest
