// Prescription templates: the register's new template, the target check, the dating of a
// generated prescription, the allergies of the target's own patient and a failed
// generation that leaves nothing behind.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "NotaMedFixture.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "inpatient/prescription/xIncPrescricao.h"
#include "inpatient/prescription/xPrescricaoModelo.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBGrid.h"

namespace {

using notamedtest::NotaMedTest;

// These tests drive the generation of a prescription from a template, from the pure date
// calculation and the target lookup up to the dialog and the full copy into the database. Each
// test seeds rows, opens the prescription window with abre and queues the boxes it expects before
// the action that raises them. It then reads the new rows back and compares them with the template
// and the target. The shared setup fixes the start hour at 10, on which the expected validity
// windows rest, and adds a second patient.
class Modelo : public NotaMedTest {
protected:
    static constexpr int kOutroPaciente = 200;
    void SetUp() override
    {
        NotaMedTest::SetUp();
        parametro("inicioprescricao", "10");
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", kOutroPaciente}, {"A_NOME", "ANA SOUZA"}, {"SEXO", "F"}});
    }
    // Counts the whole table, not one attendance, so a before and after comparison also catches a
    // row left on the wrong attendance.
    int prescricoes() { return support::countRows(db(), "NOTAMED"); }
};

TEST_F(Modelo, theDayOfAGeneratedPrescription)
{
    const QDate d(2026, 3, 10);
    const QDateTime agora(d, QTime(14, 5));
    // Each case gives the start hour, the number of other prescriptions that day and, where there
    // is exactly one, the end of its validity. A window runs 24 hours less one minute, so hour 10
    // gives 10:00 to 09:59 the next day and hour 0 gives 00:00 to 23:59.
    const struct {
        const char* caso;
        int hora, outras;
        QDateTime validadeDaUnica;
        QDateTime datahora, inicio, fim;
    } casos[] = {
        {"none that day", 10, 0, {}, agora, QDateTime(d, QTime(10, 0)), QDateTime(d.addDays(1), QTime(9, 59))},
        {"start hour 0", 0, 0, {}, agora, QDateTime(d, QTime(0, 0)), QDateTime(d, QTime(23, 59))},
        {"one valid into tomorrow", 10, 1, QDateTime(d.addDays(1), QTime(9, 59)), QDateTime(d.addDays(1), QTime(10, 0)),
         QDateTime(d.addDays(1), QTime(10, 0)), QDateTime(d.addDays(2), QTime(9, 59))},
        {"one valid until tonight", 10, 1, QDateTime(d, QTime(23, 59)), agora, QDateTime(d, QTime(10, 0)),
         QDateTime(d.addDays(1), QTime(9, 59))},
        {"two that day", 10, 2, {}, QDateTime(d.addDays(1), QTime(10, 0)), QDateTime(d.addDays(1), QTime(10, 0)),
         QDateTime(d.addDays(2), QTime(9, 59))},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // With one other prescription, its validity decides: if it ends at 09:59 tomorrow, the new
        // one is dated and starts at 10:00 tomorrow, while an end at 23:59 today changes nothing.
        // With two, the day counts as taken without a validity being given. When the day is free,
        // datahora stays at 14:05 although the window already began at 10:00.
        const DatacaoCopia r = DataDoModelo(agora, d, c.outras, c.validadeDaUnica, c.hora);
        EXPECT_EQ(r.datahora, c.datahora);
        EXPECT_EQ(r.validade.inicio, c.inicio);
        EXPECT_EQ(r.validade.fim, c.fim);
    }
}

TEST_F(Modelo, anOutpatientTargetOnlyInRioDeJaneiro)
{
    const int ambulatorio = atendimento(1);
    const int internado = atendimento(3);
    const int emergencia = atendimento(2);
    const struct {
        const char* caso;
        QString prontuario;
        bool rj;
        const char* nome;
    } casos[] = {
        {"outpatient", QString::number(ambulatorio), false, ""},
        {"outpatient in RJ", QString::number(ambulatorio), true, "JOSE DA SILVA"},
        {"inpatient", QString::number(internado), false, "JOSE DA SILVA"},
        {"emergency", QString::number(emergencia), false, "JOSE DA SILVA"},
        {"not a number", "12a", true, ""},
        {"unknown", "987654", true, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // An empty name is how the lookup reports a refusal, whether the number is malformed,
        // unknown or an outpatient's outside RJ. Inpatient and emergency attendances pass without
        // the state flag.
        EXPECT_EQ(PacienteDoAlvo(*Dados, c.prontuario, c.rj), QString::fromUtf8(c.nome));
    }

    TCad_NotaMed& f = abre(internado);
    TIncPrescricao dialogo(f);
    // Prescription 1 need not exist, because this test never presses the create button and only
    // the target field matters.
    dialogo.Prepara(1, "MODELO", ambulatorio);
    dialogs.expect(ui::Error, "Prontuário não encontrado");
    // The refused target makes the exit handler return false and leaves the patient's name blank,
    // so no earlier name can stand beside a rejected number.
    EXPECT_FALSE(dialogo.w_PacienteExit());
    EXPECT_TRUE(dialogo.w_NomePac->text().isEmpty());
    dialogo.w_Paciente->clear();
    EXPECT_FALSE(dialogo.BotaoCriar->isEnabled());
    dialogo.w_Paciente->setText(QString::number(internado));
    EXPECT_TRUE(dialogo.w_PacienteExit());
    EXPECT_EQ(dialogo.w_NomePac->text(), "JOSE DA SILVA");
    EXPECT_TRUE(dialogo.BotaoCriar->isEnabled());
    // The company's state decides.
    empresa({{"UF", "RJ"}});
    // The same dialog that refused this outpatient now accepts it, so the state must not be fixed
    // once when the dialog is built.
    dialogo.w_Paciente->setText(QString::number(ambulatorio));
    EXPECT_TRUE(dialogo.w_PacienteExit());
    EXPECT_EQ(dialogo.w_NomePac->text(), "JOSE DA SILVA");
}

TEST_F(Modelo, theAllergiesAreThoseOfTheTargetsPatient)
{
    support::insertRow(stockDb(), "PRODUTOS", {{"NUMERO", 601}, {"A_NOME", "DIPIRONA 1G"}, {"ATIVO", "S"}});
    // Each substance is tied both to product 601 and to the second patient, so one product must
    // raise two separate alerts, in the order 1 then 2 that is expected below.
    for (const auto& [codigo, nome] : {std::pair{1, "DIPIRONA SODICA"}, std::pair{2, "CAFEINA"}}) {
        support::insertRow(stockDb(), "SUBSTANCIAS", {{"SUB_CODIX", codigo}, {"SUB_DESC", nome}});
        support::insertRow(stockDb(), "PRODUTOSUB", {{"PRODUTO", 601}, {"SUB_CODIX", codigo}});
        support::insertRow(db(), "PACIENTEALERGIA", {{"CODIGOPAC", kOutroPaciente}, {"PRINCIPIO", codigo}});
    }
    // Uncommitted rows are visible only to their own transaction. Committing with retention
    // publishes the stock rows and keeps the transaction usable.
    stockDb().defaultTransaction().commitRetaining();
    support::insertRow(db(), "PACOTE1", {{"PACOTE", 40}, {"NOME", "DIPIRONA"}});
    // The allergy is reached through a chain: prescription line, package 40, product 601, its
    // substances and then the patient's list. Without any one of these rows no alert would be due.
    support::insertRow(db(), "PACOTE2", {{"PACOTE", 40}, {"CODIGO", 601}});
    const int dele = atendimento(3);
    const int dela = insereAtendimento(kOutroPaciente, kMedico, QDate::currentDate(), {{"CODIGOPLA", 3}});
    // The template is 30 days old and already printed, so a date or print mark copied by mistake
    // would show up in the checks below.
    const int modelo = prescricao(dele, {{"DATAHORA", hoje(8).addDays(-30)}, {"IMPRESSO", "S"}});
    support::insertRow(db(), "NOTAMED2", {{"A_NOTAMED", modelo}, {"A_KITS", 40}, {"MEDICAMENT", "DIPIRONA"}});
    // The exam row names the template's own attendance. The copy has to replace it with the
    // target's, which the count on NOTAMED3 confirms.
    support::insertRow(db(), "NOTAMED3", {{"A_NOTAMED", modelo}, {"CODIGOCPS", dele}, {"CODIGOAMB", "40301630"}});

    // The window stands on a patient without allergies; the target's patient has two.
    TCad_NotaMed& f = abre(dele, hoje(14, 5));
    dialogs.expect(ui::Error, "Atenção!\rPaciente alergico a DIPIRONA SODICA");
    dialogs.expect(ui::Error, "Atenção!\rPaciente alergico a CAFEINA");
    dialogs.expect(ui::Information, "Cópia Realizada com sucesso da prescrição.\rProntuário " + QString::number(dela));
    // The allergy alerts warn but do not stop the copy: both boxes come first, then the success
    // message, and the new number is returned.
    const int nova = GeraPrescricaoDoModelo(f, modelo, dela);
    dialogs.verify();
    ASSERT_GT(nova, modelo);
    EXPECT_EQ(coluna(nova, "CODIGOCPS").toInt(), dela);
    EXPECT_EQ(coluna(nova, "DATAHORA").toDateTime(), hoje(14, 5));
    // The target has no other prescription today, so the free-day rule applies: written at 14:05,
    // valid from 10:00 today to 09:59 tomorrow.
    EXPECT_EQ(coluna(nova, "DATAHORAVALIDADEINI").toDateTime(), hoje(10));
    EXPECT_EQ(coluna(nova, "DATAHORAVALIDADE").toDateTime(), amanha(9, 59));
    EXPECT_EQ(coluna(nova, "HORAINICIO").toInt(), 10);
    EXPECT_EQ(coluna(nova, "A_MEDICOS").toInt(), kMedico);
    EXPECT_TRUE(coluna(nova, "IMPRESSO").isNull());
    EXPECT_EQ(support::countRows(db(), "NOTAMED3", "A_NOTAMED = :N AND CODIGOCPS = :C", {{"N", nova}, {"C", dela}}), 1);

    // The reverse: the window on the allergic patient, the target's patient without
    // allergies: no box.
    TCad_NotaMed& g = abre(dela, hoje(14, 5));
    // Only the success box is queued. Reading the allergies from the window's patient instead of
    // the target's would raise two alerts here.
    dialogs.expect(ui::Information, "Cópia Realizada com sucesso da prescrição.\rProntuário " + QString::number(dele));
    EXPECT_GT(GeraPrescricaoDoModelo(g, modelo, dele), nova);
    dialogs.verify();
}

TEST_F(Modelo, aFailedGenerationLeavesNoNewPrescription)
{
    const int cps = atendimento(3);
    const int modelo = prescricao(cps, {{"DATAHORA", hoje(8).addDays(-3)}});
    support::insertRow(db(), "NOTAMED2", {{"A_NOTAMED", modelo}, {"MEDICAMENT", "DIPIRONA"}});
    TCad_NotaMed& f = abre(cps);
    const int antes = prescricoes();
    const int linhas = support::countRows(db(), "NOTAMED2");
    // A start hour that is not a number makes the generation fail. It is changed only after the
    // window is open and the rows are counted, so the failure falls inside the generation itself.
    trocaParametro("inicioprescricao", "DEZ");
    dialogs.expect(ui::Error, "Ocorreu um erro na Geração da Prescrição Baseada em Modelo");
    EXPECT_EQ(GeraPrescricaoDoModelo(f, modelo, cps), 0);
    dialogs.verify();
    EXPECT_EQ(prescricoes(), antes);
    // The lines are counted as well as the headers, since a partial copy could leave lines behind
    // even when the header is gone.
    EXPECT_EQ(support::countRows(db(), "NOTAMED2"), linhas);
    // A template whose prescription is gone.
    trocaParametro("inicioprescricao", "10");
    dialogs.expect(ui::Error, "Ocorreu um erro na Geração da Prescrição Baseada em Modelo");
    // The valid start hour is back, so the missing prescription 99999 is the only reason left for
    // failing. The result is again 0, with the same message.
    EXPECT_EQ(GeraPrescricaoDoModelo(f, 99999, cps), 0);
    EXPECT_EQ(prescricoes(), antes);
}

TEST_F(Modelo, aNewTemplatePointsAtTheShownPrescription)
{
    const int cps = atendimento(3);
    const int n = prescricao(cps);
    TCad_NotaMed& f = abre(cps);
    Dados->Vendedor->refresh();   // the user's professional, linked by the fixture
    TPrescricaoModelo registro(*Dados, &f);
    // The prescription number is handed over before FormActivate, and the new template row must
    // end up pointing at it.
    registro.w_Prescricao = n;
    registro.FormActivate();
    EXPECT_TRUE(registro.DBGrid1->isColumnHidden(2));
    // Confirming is possible only once a new row has been started with NovoClick.
    EXPECT_FALSE(registro.Confirmar->isEnabled());
    registro.NovoClick();
    EXPECT_TRUE(registro.Confirmar->isEnabled());
    registro.ModeloPrescricao->field("TITULO").setValue("PNEUMONIA");
    registro.Confirmar->click();
    const QVariant indice = db::scalar(db(), QStringLiteral("SELECT MAX(INDICE) FROM PRESCRICAOMODELO"));
    const auto c = [&](const char* nome) {
        // This is the four-argument coluna, taking table, column, key column and key value, not
        // the two-argument one that reads a prescription.
        return ProgramaTest::coluna(QStringLiteral("PRESCRICAOMODELO"), QString::fromLatin1(nome), QStringLiteral("INDICE"),
                                    indice);
    };
    EXPECT_EQ(c("PRESCRICAO").toInt(), n);
    EXPECT_EQ(c("A_MEDICOS").toInt(), kMedico);
    EXPECT_EQ(c("TODOS").toString(), "N");
    EXPECT_EQ(c("USER1").toInt(), kUsuario);
    // The creation stamp holds the date alone, so it is compared with midnight of today.
    EXPECT_EQ(c("DATA1").toDateTime(), QDateTime(QDate::currentDate(), QTime(0, 0)));
    EXPECT_EQ(registro.ModeloPrescricao->recordCount(), 1);
}

TEST_F(Modelo, theMenuEntryGeneratesForTheWindowsAttendanceAndStandsOnTheNewPrescription)
{
    const int cps = atendimento(3);
    const int modelo = prescricao(cps, {{"DATAHORA", hoje(8).addDays(-5)}});
    TCad_NotaMed& f = abre(cps, hoje(14, 5));
    // The answer must be registered before the menu entry runs, because the dialog is modal and
    // the call does not return until it closes. The lambda checks the prefilled fields and then
    // presses the create button.
    modal.answer<TIncPrescricao>([cps, modelo](TIncPrescricao& d) {
        EXPECT_EQ(d.w_Prescricao->text(), QString::number(modelo));
        EXPECT_EQ(d.w_Modelo->text(), "PNEUMONIA");
        EXPECT_EQ(d.w_Paciente->text(), QString::number(cps));
        EXPECT_EQ(d.w_NomePac->text(), "JOSE DA SILVA");
        d.BotaoCriar->click();
    });
    dialogs.expect(ui::Information, "Cópia Realizada com sucesso da prescrição.\rProntuário " + QString::number(cps));
    AplicaModeloNotaMed(f, modelo, "PNEUMONIA");
    dialogs.verify();
    const int nova = db::scalar(db(), QStringLiteral("SELECT MAX(A_NOTAMED) FROM NOTAMED")).toInt();
    ASSERT_GT(nova, modelo);
    // The window's dataset must hold both the template's prescription and the new one, with the
    // cursor on the new one, so it has to be reloaded after the copy.
    EXPECT_EQ(f.NotaMed->recordCount(), 2);
    EXPECT_EQ(f.NotaMed->field("A_NOTAMED").asInteger(), nova);
}

}  // namespace
