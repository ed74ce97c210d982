// The chart's control registers: devices with their due change and the change records,
// the shift handover with its consultants and its author rule, and the nutrition
// prescription with its formula.
#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTabWidget>

#include "CartaFixture.h"
#include "data/consulta/xConsulta.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"

namespace {

using cartatest::CartaTest;

// Seeds one admission and two catalogue devices, and leaves the chart to be created by the test or
// by abreAba(), so rows inserted beforehand are already in the database when the chart opens. The
// tests then drive the chart's own datasets and buttons, and check the result with SQL as well as
// through the fields.
class ControleRegistros : public CartaTest {
protected:
    void SetUp() override
    {
        CartaTest::SetUp();
        internacao();
        // Device 1 has a plain number as interval, so a due moment can be computed from it; device
        // 2 has "72h", which cannot be read as whole hours and leaves the due moment null.
        support::insertRow(db(), "DISPOSITIVOS", {{"INDICE", 1}, {"DISPOSITIVO", "CATETER VENOSO PERIFERICO"}, {"TROCA", "12"}});
        support::insertRow(db(), "DISPOSITIVOS", {{"INDICE", 2}, {"DISPOSITIVO", "SONDA VESICAL"}, {"TROCA", "72h"}});
    }
    void TearDown() override
    {
        // The chart goes first, while the consultation data and the database it works on still
        // exist; the base fixture is torn down last.
        carta.reset();
        DestroiConsulta();
        CartaTest::TearDown();
    }
    void abreAba(QWidget* interna)
    {
        // A chart the test has already created is kept, so dataset references taken from it stay
        // valid.
        if (!carta)
            criaCarta();
        // The outer page is selected first and the inner tab second; the tests expect the dataset
        // of the inner tab to be active after this.
        carta->PageControl1()->setCurrentWidget(carta->TabEnfermagem());
        carta->TabEnfermagem2()->setCurrentWidget(interna);
    }
    // Writes the row straight to the table, past the dataset's author rule, so a test can plant a
    // record of another user. The same user goes into COD_ENF and USER1, `mais` adds columns such
    // as TROCADO, and the generated INDICE is returned.
    int dispositivo(int usuario, const QDateTime& data, int disp = 1, const QVariantMap& mais = {})
    {
        return support::insertRow(db(), "CTRL_DISPOSITIVOS",
                                  junta({{"CODIGOCPS", codigocps}, {"DATA", data}, {"COD_ENF", usuario}, {"USER1", usuario},
                                         {"DISPOSITIVO", disp}},
                                        mais),
                                  "INDICE")
            .toInt();
    }
    // Builds the refusal exactly as the dialog must show it: the logged user's name is fixed, the
    // author's varies, and the lines are parted by a bare carriage return.
    QString aviso(const char* autor)
    {
        return QStringLiteral("Atenção! Esse Registro não foi feito por você MARIA ENFERMEIRA\rEsse Registro foi feito pelo "
                              "usuário ") +
               QString::fromUtf8(autor) + QStringLiteral("\rImpossivel Alterar");
    }
};

TEST_F(ControleRegistros, aNewDeviceIsDueAfterItsCatalogueInterval)
{
    criaCarta();
    abreAba(carta->CtrlDispositivo());
    db::DataSet& cd = *carta->Ctrl_Dispositivo;
    ASSERT_TRUE(cd.active());
    cd.append();
    // The author's code and name are filled by append() itself, before the test sets a field.
    EXPECT_EQ(cd.field("COD_ENF").asInteger(), kUsuario);
    EXPECT_EQ(cd.field("A_NOME").asString(), "MARIA ENFERMEIRA");
    const QDateTime inicio(QDate::currentDate(), QTime(8, 0));
    cd.field("DATA").setValue(inicio);
    cd.field("DISPOSITIVO").setValue(1);
    EXPECT_EQ(cd.field("DISPOSITIVO_DESCR").asString(), "CATETER VENOSO PERIFERICO");
    // Start 08:00 plus the catalogue interval of 12 hours gives 20:00 on the same day. TROCADO
    // stays null, because a due moment is not yet a change.
    EXPECT_EQ(cd.field("DEVETROCAR").asDateTime(), QDateTime(QDate::currentDate(), QTime(20, 0)));
    EXPECT_TRUE(cd.field("TROCADO").isNull());
    cd.post();
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM CTRL_DISPOSITIVOS WHERE CODIGOCPS = :C AND USER1 = 7 AND TROCADO IS NULL"), 1);
    EXPECT_EQ(cd.recordCount(), 1);

    cd.edit();
    // The dialog is announced before the call that raises it. Code 55 is not in the catalogue, so
    // the assignment aborts, yet the record stays in edit and accepts device 2 next.
    dialogs.expect(ui::Information, "Dispositivo não encontrado");
    EXPECT_THROW(cd.field("DISPOSITIVO").setValue(55), db::Abort);
    // An interval with letters gives no due moment.
    cd.field("DISPOSITIVO").setValue(2);
    EXPECT_TRUE(cd.field("DEVETROCAR").isNull());
    cd.cancel();
}

TEST_F(ControleRegistros, changingTheObservationLeavesTheChangeMoment)
{
    const QDateTime trocado(QDate::currentDate().addDays(-1), QTime(9, 30));
    // The logged user is the author here, so the author rule lets the edit through and the test
    // can look at TROCADO alone.
    dispositivo(kUsuario, QDateTime(QDate::currentDate().addDays(-2), QTime(8, 0)), 1, {{"TROCADO", trocado}});
    criaCarta();
    abreAba(carta->CtrlDispositivo());
    db::DataSet& cd = *carta->Ctrl_Dispositivo;
    cd.edit();
    cd.field("OBSERVENF").setValue("curativo trocado");
    cd.post();
    // Read back from the table rather than from the field, to prove that the post did not write a
    // new moment over yesterday's 09:30.
    EXPECT_EQ(db::scalar(db(), "SELECT TROCADO FROM CTRL_DISPOSITIVOS").toDateTime(), trocado);
}

TEST_F(ControleRegistros, anotherUserRecordsTheChangeButCannotClearOrEditIt)
{
    dispositivo(kColega, QDateTime(QDate::currentDate(), QTime(8, 0)));
    criaCarta();
    abreAba(carta->CtrlDispositivo());
    db::DataSet& cd = *carta->Ctrl_Dispositivo;
    // Recording a change is open to a user who is not the author. It stores the logged user in
    // COD_TROCOU and leaves USER1 with the colleague, so the author rule still holds for the steps
    // below.
    carta->DataTrocaDispositivo()->trigger();
    EXPECT_FALSE(db::scalar(db(), "SELECT TROCADO FROM CTRL_DISPOSITIVOS").isNull());
    EXPECT_EQ(db::scalar(db(), "SELECT COD_TROCOU FROM CTRL_DISPOSITIVOS").toInt(), kUsuario);
    EXPECT_EQ(db::scalar(db(), "SELECT USER1 FROM CTRL_DISPOSITIVOS").toInt(), kColega);

    // Clearing and editing are refused separately, so the same message is expected once before
    // each of them.
    dialogs.expect(ui::Information, aviso("JOAO ENFERMEIRO"));
    carta->LimparDataHora()->trigger();
    EXPECT_FALSE(db::scalar(db(), "SELECT TROCADO FROM CTRL_DISPOSITIVOS").isNull());
    dialogs.expect(ui::Information, aviso("JOAO ENFERMEIRO"));
    // The refusal aborts before the dataset leaves Browse, so there is no pending edit to cancel.
    EXPECT_THROW(cd.edit(), db::Abort);
    EXPECT_EQ(cd.state(), db::State::Browse);
}

TEST_F(ControleRegistros, theAuthorClearsTheChange)
{
    // Differs from the refused case in its author: the row belongs to the logged user, and the
    // same action now empties TROCADO.
    dispositivo(kUsuario, QDateTime(QDate::currentDate(), QTime(8, 0)), 1, {{"TROCADO", QDateTime::currentDateTime()}});
    criaCarta();
    abreAba(carta->CtrlDispositivo());
    carta->LimparDataHora()->trigger();
    EXPECT_TRUE(db::scalar(db(), "SELECT TROCADO FROM CTRL_DISPOSITIVOS").isNull());
}

TEST_F(ControleRegistros, haemodialysisRowTakesTheNurseRegistration)
{
    // The registration is stored before the chart is created; append() must then copy it into
    // CONSELHO before an item is chosen.
    db::exec(db(), "UPDATE USUARIOS SET MATRICULA = 123456 WHERE CODIGO = 7");
    criaCarta();
    abreAba(carta->CtrlDispositivo());
    db::DataSet& hd = *carta->Ctrl_Hemodialise;
    hd.append();
    EXPECT_EQ(hd.field("CONSELHO").asInteger(), 123456);
    hd.field("ITEM").setValue("FLUXO DE SANGUE");
    hd.field("QTDE").setValue("300");
    hd.post();
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM CTRL_HEMODIALISE WHERE CODIGOCPS = :C AND USER1 = 7 AND CONSELHO = 123456"), 1);
}

TEST_F(ControleRegistros, handoverOfAnotherUserIsRefusedWithTheAuthorsName)
{
    support::insertRow(db(), "PASSAPLANTAO", {{"CODIGOCPS", codigocps}, {"DATA", QDateTime::currentDateTime()},
                                              {"USER1", kColega}, {"OBSERVMED", "estavel"}},
                       "INDICE");
    criaCarta();
    abreAba(carta->TabSheet3());
    ASSERT_TRUE(carta->PassaPlantao->active());
    ASSERT_EQ(carta->PassaPlantao->recordCount(), 1);
    dialogs.expect(ui::Information, aviso("JOAO ENFERMEIRO"));
    carta->Alterar2()->click();
    EXPECT_EQ(carta->PassaPlantao->state(), db::State::Browse);
    // Deletion asks for confirmation first and checks the author afterwards, so even after a Yes
    // the refusal follows and the row stays.
    dialogs.expect(ui::Confirmation, "Excluir Registro?", ui::Button::Yes);
    dialogs.expect(ui::Information, aviso("JOAO ENFERMEIRO"));
    carta->Excluir2()->click();
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM PASSAPLANTAO WHERE CODIGOCPS = :C"), 1);
}

TEST_F(ControleRegistros, aConsultantFillsCouncilAndSpecialty)
{
    support::insertRow(db(), "ESPECIALIDADE", {{"CODESP", "12"}, {"NOME", "CARDIOLOGIA"}});
    // ESPECIAL holds the specialty's code as text, '12', which leads to the ESPECIALIDADE row
    // above; the handover reads it back as the integer 12.
    db::exec(db(), "UPDATE MEDICOS SET A_CREMEB = '4321', ESPECIAL = '12' WHERE A_MEDICOS = 9");
    criaCarta();
    abreAba(carta->TabSheet3());
    carta->Incluir2()->click();
    db::DataSet& pp = *carta->PassaPlantao;
    ASSERT_EQ(pp.state(), db::State::Insert);
    // While a record is being inserted, saving is enabled and a second insertion is blocked.
    EXPECT_TRUE(carta->Gravar2()->isEnabled());
    EXPECT_FALSE(carta->Incluir2()->isEnabled());
    // Choosing the physician is the one input; name, council number, specialty code and specialty
    // name are all derived from it.
    pp.field("CODMEDICO").setValue(kOutroMedico);
    EXPECT_EQ(pp.field("A_NOME").asString(), "DRA BEATRIZ");
    EXPECT_EQ(pp.field("CRM").asInteger(), 4321);
    EXPECT_EQ(pp.field("ESPEC").asInteger(), 12);
    EXPECT_EQ(pp.field("NOME").asString(), "CARDIOLOGIA");
    carta->Gravar2()->click();
    // A new handover carries the logged user in both USER1 and USER2. The specialty name must also
    // still be readable from the dataset after the post.
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM PASSAPLANTAO WHERE CODIGOCPS = :C AND USER1 = 7 AND USER2 = 7 AND ESPEC = 12"), 1);
    EXPECT_EQ(pp.field("NOME").asString(), "CARDIOLOGIA");
}

// Adds the nutrition note and the way to the prescription tab. A prescription hangs on a note, so
// tests call notaNutricao() before abrePrescricao() unless the lack of a note is what they test.
class Nutricao : public ControleRegistros {
protected:
    int notaNutricao(const QString& texto = "paciente aceita dieta")
    {
        // Dated ten minutes back, so in the first minutes after midnight the note belongs to the
        // previous day.
        return nota(kUsuario, QDateTime::currentDateTime().addSecs(-600), "3", {{"CONTEUDO", texto}});
    }
    void abrePrescricao()
    {
        if (!carta)
            criaCarta();
        carta->PageControl1()->setCurrentWidget(carta->TabNutricao());
        carta->PageControl3()->setCurrentWidget(carta->TabSheet11());
    }
};

TEST_F(Nutricao, onePrescriptionPerNote)
{
    const int e = notaNutricao();
    abrePrescricao();
    ASSERT_TRUE(carta->Pnutricao->active());
    carta->IncluirNutri()->click();
    db::DataSet& pn = *carta->Pnutricao;
    ASSERT_EQ(pn.state(), db::State::Insert);
    // The new prescription is tied to the note by its number; this link is what makes the second
    // insertion below be refused.
    EXPECT_EQ(pn.field("EVOLUCAO").asInteger(), e);
    EXPECT_EQ(pn.field("PESO").asFloat(), 0.0);
    pn.field("DIETA").setValue("BRANDA");
    carta->GravarNutri()->click();
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM NUTRICAO WHERE CODIGOCPS = :C"), 1);
    dialogs.expect(ui::Information, "Já existe prescrição para esta evolução");
    carta->IncluirNutri()->click();
    EXPECT_EQ(pn.state(), db::State::Browse);
}

TEST_F(Nutricao, withoutANoteTheNurseIsAskedToWriteIt)
{
    abrePrescricao();
    // With no note to attach to, nothing is inserted: answering Yes takes the user to the sheet
    // where the note is written.
    dialogs.expect(ui::Confirmation, "Necessário ter feita a evolução. Deseja iniciar a evolução?", ui::Button::Yes);
    carta->IncluirNutri()->click();
    EXPECT_EQ(carta->PageControl3()->currentWidget(), carta->TabSheet10());
}

TEST_F(Nutricao, formulaGivesHeightTargetWeightAndIndex)
{
    // The patient was born in 1950: 65 or more.
    notaNutricao();
    abrePrescricao();
    carta->IncluirNutri()->click();
    db::DataSet& pn = *carta->Pnutricao;
    // The age is read from the record and used in the expected values, so the test keeps working
    // as the years pass.
    const int idade = pn.field("Idade").asInteger();
    EXPECT_EQ(pn.field("Sexo").asString(), "M");
    // Without a nutritional state there is no target factor, so the first calculation ends in this
    // error.
    dialogs.expect(ui::Error, "Favor informar o Estado Nutricional do Paciente.");
    carta->CalculaFormulaNutricao();
    pn.field("ESTADO_NUTRICIONAL").setValue("E");
    pn.field("KH").setValue(50);
    pn.field("PA").setValue(70);
    carta->spCalcFormulaPaciente()->click();
    // The result is in centimetres. With a knee height of 50 and an age of 76 it is 104 + 64.19 -
    // 3.04 = 165.15.
    const double altura = 2.08 * 50 + 64.19 - 0.04 * idade;
    EXPECT_NEAR(pn.field("ALTURA_EST").asFloat(), altura, 0.001);
    const double m = altura / 100;
    // PESO receives the target weight, not the measured one in PA: at 1.6515 m and factor 24 it is
    // about 65.46. The index uses the measured 70 and gives about 25.67; its tolerance of 0.006
    // accepts rounding to two decimals.
    EXPECT_NEAR(pn.field("PESO").asFloat(), (idade > 65 ? 24 : 22) * m * m, 0.001);
    EXPECT_NEAR(pn.field("IMC").asFloat(), 70 / (m * m), 0.006);
}

}  // namespace
