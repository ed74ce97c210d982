// Blocking and freeing slots of the appointment book: the single slot's guards, the rules
// put back after a failing post, the user of the freeing, the whole day both ways, and the
// no-show and arrival-only commands.
#include <QAction>
#include <QCheckBox>
#include <QTimer>
#include <QToolButton>
#include <exception>

#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "RegMarcacaoDia.h"
#include "platform/ui/testing/MarcaCaixa.h"

namespace regmarcacaobloqueiotest {
namespace {

using regmarcacaotestes::AbreODia;

// Each test seeds one professional's slots, opens the form on a day, runs a command by click or by
// direct call, and then reads the stored row back. The single-slot commands act on whatever row
// Dados->Marcacao stands on, so abreEm both opens the day and moves to the slot. Expected warnings
// have to be queued in dialogs before the click that raises them. Row changes made with muda go
// straight to the table, so they come before the form opens unless the test deals with the open
// dataset itself.
constexpr int kMedico = 12;
const QDate kHoje = QDate::currentDate();
// A blocked slot holds this character in ESTADO; a freed or never blocked one holds null, and the
// tests check for both.
const QString kTravado = QStringLiteral("\u00CF");
const QString kSemBloqueio = QStringLiteral("Atenção\rUsuário sem acesso a bloquear marcação\rdefinido em em parametros do usuario");
const QString kSemDesbloqueio =
    QStringLiteral("Atenção\rUsuário sem acesso a desbloquear marcação\rdefinido em em parametros do usuario");
const QString kConcluido = QStringLiteral(
    "Atenção\rNão é possivel modificar agendamento\ro mesmo encontra-se Concluido!. Necessitando realmente alterar,\r"
    "solicite ao médico abra novamente o atendimento do paciente");
const QString kPassado = QStringLiteral("Atenção\rNão é possivel modificar agendamento\rcom data inferior a hoje");

class RegMarcacaoBloqueio : public dadostest::ProgramaTest {
protected:
    RegMarcacaoBloqueio() : ProgramaTest(1) {}
    void preparaBanco() override
    {
        support::insertRow(db(), "GRUPOMED", {{"A_GRUPOM", 1}, {"A_NOMEGRUPO", "CLINICA"}});
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", kMedico}, {"A_NOME", "DR DOZE"}, {"ATIVO", "S"},
                                             {"AMB", "S"}, {"A_GRUPOM", 1}});
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 60}, {"A_NOME", "ANA"}});
        // Today: two booked slots among three free ones; yesterday: two free ones.
        marcacao(1, kHoje, QTime(8, 0), "ANA");
        marcacao(2, kHoje, QTime(8, 30), nullptr);
        marcacao(3, kHoje, QTime(9, 0), nullptr);
        marcacao(4, kHoje, QTime(9, 30), "ANA");
        marcacao(5, kHoje, QTime(10, 0), nullptr);
        // The tests name slots by number: 2, 3 and 5 are today's free ones, 1 and 4 the booked
        // ones, 6 and 7 yesterday's. Renumbering here means changing the loops of the whole-day
        // tests too.
        marcacao(6, kHoje.addDays(-1), QTime(8, 0), nullptr);
        marcacao(7, kHoje.addDays(-1), QTime(8, 30), nullptr);
    }
    // A null nome leaves PACIENTE and CODIGOPAC out of the insert, which is what makes the slot
    // free. ESTADO is not set either, so each slot starts unblocked.
    void marcacao(int numero, const QDate& dia, const QTime& hora, const char* nome)
    {
        QVariantMap c{{"NUMERO", numero}, {"A_MEDICOS", kMedico}, {"DATA", dia}, {"HORA", hora}, {"STATUS", 1}, {"CODIGO", kUsuario}};
        if (nome) {
            c.insert("PACIENTE", QString::fromLatin1(nome));
            // Must match the CODIGOPAC of the patient inserted in preparaBanco.
            c.insert("CODIGOPAC", 60);
        }
        support::insertRow(db(), "MARCACAO", c);
    }
    // The commit and reread after a post, as the shared rules do.
    void ligaRegras() override
    {
        Dados->Marcacao->afterPost = [](db::DataSet& d) { Dados->MarcacaoAfterPost(d); };
    }
    void SetUp() override
    {
        ProgramaTest::SetUp();
        // An exception from a command started by click() ends up here and is kept as text in
        // erros; a handler called directly, such as SpeedButton9Click(), throws to the test
        // itself. Only std::exception is caught, so anything else leaves this lambda again.
        anterior_ = ui::Application::setExceptionHandler([this](std::exception_ptr e) {
            try {
                std::rethrow_exception(e);
            } catch (const std::exception& erro) {
                erros << QString::fromUtf8(erro.what());
            }
        });
    }
    void TearDown() override
    {
        // A test may end with Marcacao still in Edit, so that is dealt with before the form goes.
        // The form is destroyed while the collecting handler is still set. That handler captures
        // this fixture, so the former one has to be back before the fixture dies.
        regmarcacaotestes::CancelaMarcacao();
        form_.reset();
        ui::Application::setExceptionHandler(anterior_);
        ProgramaTest::TearDown();
    }
    // The reference is good until the next abre or a reset of form_. On a second call the new form
    // is built before the old one is destroyed, because the assignment comes last.
    TRegMarcacao& abre(const QDate& dia = kHoje)
    {
        form_ = AbreODia(kMedico, dia);
        return *form_;
    }
    // The day comes from the slot's own row: 2 opens today, 6 opens yesterday. The locate is
    // checked with EXPECT because ASSERT cannot be used in a function that returns a value.
    TRegMarcacao& abreEm(int numero)
    {
        TRegMarcacao& f = abre(coluna("MARCACAO", "DATA", "NUMERO", numero).toDate());
        EXPECT_TRUE(Dados->Marcacao->locate("NUMERO", numero));
        return f;
    }
    // Reads the table by key and not the form's dataset, so an edit still pending in Marcacao does
    // not show here.
    QVariant gravado(int numero, const char* nome) { return coluna("MARCACAO", QString::fromLatin1(nome), "NUMERO", numero); }
    // The assignment goes into the SQL as it stands: the caller supplies the quotes and may join
    // several columns with commas. It must not contain a marker such as %1, which the second arg
    // call would fill in. The commit makes the change visible to other transactions.
    void muda(int numero, const QString& atribuicao)
    {
        db::exec(db(), QStringLiteral("UPDATE MARCACAO SET %1 WHERE NUMERO = %2").arg(atribuicao).arg(numero));
        db().defaultTransaction().commitRetaining();
    }
    // Any change of a row whose note is "FALHA" is refused by the database.
    void falhaNaLinha(int numero)
    {
        db::exec(db(), "CREATE EXCEPTION TESTE_MARCACAO_FALHA 'linha recusada'");
        db().defaultTransaction().commitRetaining();
        db::exec(db(), "CREATE TRIGGER TESTE_MARCACAO_BU FOR MARCACAO ACTIVE BEFORE UPDATE AS BEGIN "
                       "IF (OLD.OBSERVACAO = 'FALHA') THEN EXCEPTION TESTE_MARCACAO_FALHA; END");
        db().defaultTransaction().commitRetaining();
        // The trigger looks at the old note, so this update still passes; the next one on the row
        // finds 'FALHA' and is refused. Any other preparation of the same row therefore has to
        // come before this call.
        muda(numero, "OBSERVACAO = 'FALHA'");
    }
    QStringList erros;
    std::unique_ptr<TRegMarcacao> form_;

private:
    ui::Application::ExceptionHandler anterior_;
};

TEST_F(RegMarcacaoBloqueio, guardsOfTheSingleSlotBlock)
{
    struct Caso {
        // An empty text writes no parameter at all, which is a different case from "N" or "S".
        const char* bloquear;
        int status;
        const char* podeRetirar;
        int numero;       // 2: today, 6: yesterday
        const char* aviso;   // empty: blocked
    };
    // A missing BloquearMarcacao counts as permission: the fifth case blocks just like the sixth
    // with "S". Status 4 is refused in the second case, yet the third passes with the same status
    // because PodeRetirarConcluidoMarcacao is "S".
    const Caso casos[] = {
        {"N", 1, "", 2, "sem"},        {"", 4, "", 2, "concluido"}, {"", 4, "S", 2, ""},
        {"", 1, "", 6, "passado"},     {"", 1, "", 2, ""},          {"S", 1, "", 2, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1/%2/%3/%4").arg(c.bloquear).arg(c.status).arg(c.podeRetirar).arg(c.numero).toStdString());
        // All cases share one database, so the parameters and the block left by the case before
        // are removed first.
        db::exec(db(), "DELETE FROM USUARIOCONFIG");
        muda(c.numero, QStringLiteral("ESTADO = NULL, USERB1 = NULL, STATUS = %1").arg(c.status));
        if (*c.bloquear)
            parametroUsuario("BloquearMarcacao", c.bloquear);
        if (*c.podeRetirar)
            parametroUsuario("PodeRetirarConcluidoMarcacao", c.podeRetirar);
        db().defaultTransaction().commitRetaining();
        TRegMarcacao& f = abreEm(c.numero);
        const QString aviso = QString::fromLatin1(c.aviso);
        if (!aviso.isEmpty())
            dialogs.expect(ui::Warning, aviso == "sem" ? kSemBloqueio : aviso == "concluido" ? kConcluido : kPassado);
        // click() does nothing on a disabled button. Enabling it by force makes sure that the
        // guards inside the command are what is tested.
        f.SpeedButton9->setEnabled(true);
        f.SpeedButton9->click();
        dialogs.verify();
        // A null ESTADO turns into an empty string, so one comparison covers both the refused and
        // the blocked cases.
        EXPECT_EQ(gravado(c.numero, "ESTADO").toString(), aviso.isEmpty() ? kTravado : QString());
        if (aviso.isEmpty()) {
            EXPECT_EQ(gravado(c.numero, "USERB1").toInt(), kUsuario);
            EXPECT_EQ(gravado(c.numero, "USER2").toInt(), kUsuario);
        }
        form_.reset();
    }
}

TEST_F(RegMarcacaoBloqueio, theDatasetRulesAreOffForTheBlockAndBackAfterAFailingPost)
{
    falhaNaLinha(3);
    TRegMarcacao& f = abreEm(2);
    db::DataSet& m = *Dados->Marcacao;
    int edicoes = 0, gravacoes = 0;
    // These counters show whether the dataset's rules ran. Both have to stay 0 through the block,
    // although the block writes the row.
    m.beforeEdit = [&](db::DataSet&) { ++edicoes; };
    m.beforePost = [&](db::DataSet&) { ++gravacoes; };
    f.SpeedButton9Click();
    EXPECT_EQ(gravado(2, "ESTADO").toString(), kTravado);
    EXPECT_EQ(edicoes, 0);
    EXPECT_EQ(gravacoes, 0);
    EXPECT_TRUE(f.ChecaConvenio);

    ASSERT_TRUE(m.locate("NUMERO", 3));
    // Called directly and not clicked, so the refusal by the trigger reaches the test and not
    // erros.
    EXPECT_ANY_THROW(f.SpeedButton9Click());
    EXPECT_EQ(m.state(), db::State::Browse);   // the failed block left no pending edit
    EXPECT_TRUE(gravado(3, "ESTADO").isNull());
    // Has to be true again after the failure as well as after the success above.
    EXPECT_TRUE(f.ChecaConvenio);
    // The rules are attached again: an ordinary change runs them.
    ASSERT_TRUE(m.locate("NUMERO", 5));
    m.edit();
    m.field("OBSERVACAO").setValue(QStringLiteral("X"));
    m.post();
    // Exactly 1: this edit counts, while neither the good block nor the failed one added to it.
    EXPECT_EQ(edicoes, 1);
    EXPECT_EQ(gravacoes, 1);
}

TEST_F(RegMarcacaoBloqueio, freeingRecordsTheUserOnlyWhileBrowsing)
{
    muda(2, QStringLiteral("ESTADO = '%1'").arg(kTravado));
    muda(3, QStringLiteral("ESTADO = '%1'").arg(kTravado));
    TRegMarcacao& f = abreEm(2);
    f.SpeedButton10Click();
    EXPECT_TRUE(gravado(2, "ESTADO").isNull());
    EXPECT_EQ(gravado(2, "USERB2").toInt(), kUsuario);
    EXPECT_TRUE(Dados->Marcacao->field("ESTADO").isNull());   // the grid reread

    ASSERT_TRUE(Dados->Marcacao->locate("NUMERO", 3));
    Dados->Marcacao->edit();
    // The row is freed in the table although the dataset is in the middle of an edit. That edit
    // must survive, neither posted nor cancelled, and in this state USERB2 stays null.
    f.SpeedButton10Click();
    EXPECT_TRUE(gravado(3, "ESTADO").isNull());
    EXPECT_TRUE(gravado(3, "USERB2").isNull());
    EXPECT_EQ(Dados->Marcacao->state(), db::State::Edit);
}

TEST_F(RegMarcacaoBloqueio, blockingTheDayBlocksTheFreeSlotsOnly)
{
    TRegMarcacao& f = abre();
    ui::testing::marcaCaixa(*f.Automatico, true);
    f.SpeedButton19->click();
    for (int numero : {2, 3, 5}) {
        EXPECT_EQ(gravado(numero, "ESTADO").toString(), kTravado) << numero;
        EXPECT_EQ(gravado(numero, "USERB1").toInt(), kUsuario) << numero;
    }
    // Booked slots are passed over without a warning; none is queued here.
    for (int numero : {1, 4}) {
        EXPECT_TRUE(gravado(numero, "ESTADO").isNull()) << numero;
        EXPECT_TRUE(gravado(numero, "USERB1").isNull()) << numero;
    }
    EXPECT_TRUE(f.AtualizaTempo->isActive());
    // Controls switched off for the loop have to be switched on again, or the grid would stop
    // following the dataset.
    EXPECT_FALSE(Dados->Marcacao->controlsDisabled());

    // A day already blocked stays as it is.
    muda(2, "USERB1 = 99");
    f.SpeedButton19->click();
    // Writing the slot a second time would put the current user over the 99.
    EXPECT_EQ(gravado(2, "USERB1").toInt(), 99);
}

TEST_F(RegMarcacaoBloqueio, withoutTheUnblockRightNeitherDayCommandRuns)
{
    parametroUsuario("DesbloquearMarcacao", "N");
    // Blocking is allowed here, so the refusal can come only from the missing right to unblock,
    // which the day's block asks for as well.
    parametroUsuario("BloquearMarcacao", "S");
    // Slot 3 is blocked and slot 2 free, so each of the two commands would have something to
    // change if it ran.
    muda(3, QStringLiteral("ESTADO = '%1'").arg(kTravado));
    TRegMarcacao& f = abre();
    dialogs.expect(ui::Warning, kSemDesbloqueio);
    f.SpeedButton19->click();
    dialogs.expect(ui::Warning, kSemDesbloqueio);
    f.SpeedButton20->click();
    dialogs.verify();
    EXPECT_TRUE(gravado(2, "ESTADO").isNull());
    EXPECT_EQ(gravado(3, "ESTADO").toString(), kTravado);
}

TEST_F(RegMarcacaoBloqueio, aPastDayStopsAtTheFirstSlotWithTheWarning)
{
    TRegMarcacao& f = abre(kHoje.addDays(-1));
    ui::testing::marcaCaixa(*f.Automatico, false);
    // Two free slots but one expected warning: the loop has to end at slot 6 and not repeat the
    // message for slot 7.
    dialogs.expect(ui::Warning, kPassado);
    f.SpeedButton19->click();
    dialogs.verify();
    EXPECT_TRUE(gravado(6, "ESTADO").isNull());
    EXPECT_TRUE(gravado(7, "ESTADO").isNull());
    // The stop is silent apart from the warning; it must not arrive at the exception handler as an
    // error.
    EXPECT_TRUE(erros.isEmpty());
    EXPECT_FALSE(f.AtualizaTempo->isActive());
}

TEST_F(RegMarcacaoBloqueio, freeingTheDayFreesEveryRowAndAFailureIsShown)
{
    for (int numero : {2, 3, 5})
        muda(numero, QStringLiteral("ESTADO = '%1'").arg(kTravado));
    // Comes after the loop above, because from here on slot 3 refuses updates.
    falhaNaLinha(3);
    TRegMarcacao& f = abre();
    ui::testing::marcaCaixa(*f.Automatico, true);
    f.SpeedButton20->click();
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros.front().contains("linha recusada")) << erros.front().toStdString();
    // Slot 2 was handled before the failure and stays freed: the error at slot 3 does not undo
    // earlier rows, and slot 5 is never reached.
    EXPECT_TRUE(gravado(2, "ESTADO").isNull());
    EXPECT_EQ(gravado(2, "USERB2").toInt(), kUsuario);
    EXPECT_EQ(gravado(3, "ESTADO").toString(), kTravado);   // the failing row and those after it
    EXPECT_EQ(gravado(5, "ESTADO").toString(), kTravado);
    // Timer, controls and dataset have to be restored on the failing path too.
    EXPECT_TRUE(f.AtualizaTempo->isActive());
    EXPECT_FALSE(Dados->Marcacao->controlsDisabled());
    EXPECT_TRUE(Dados->Marcacao->active());

    // Without the failure every slot is freed; the timer follows "Automático" off.
    db::exec(db(), "DROP TRIGGER TESTE_MARCACAO_BU");
    // Slot 3 still carries the note 'FALHA', but without the trigger nothing looks at it.
    db().defaultTransaction().commitRetaining();
    ui::testing::marcaCaixa(*f.Automatico, false);
    // The run before left the timer active. Stopping it by hand means that an active timer at the
    // end could only have been started by the command.
    f.AtualizaTempo->stop();
    f.SpeedButton20->click();
    EXPECT_TRUE(gravado(3, "ESTADO").isNull());
    EXPECT_TRUE(gravado(5, "ESTADO").isNull());
    EXPECT_FALSE(f.AtualizaTempo->isActive());
}

TEST_F(RegMarcacaoBloqueio, noShowAndArrivalOnly)
{
    // Gives the no-show something to undo: both times are filled and the status is not already 0.
    muda(1, "HORA1 = CURRENT_TIMESTAMP, HORA2 = CURRENT_TIMESTAMP, STATUS = 3");
    TRegMarcacao& f = abreEm(1);
    f.NoCompareceu1->trigger();
    EXPECT_EQ(gravado(1, "STATUS").toInt(), 0);
    EXPECT_TRUE(gravado(1, "HORA1").isNull());
    EXPECT_TRUE(gravado(1, "HORA2").isNull());

    // Whole seconds, since the text written below carries no milliseconds and the value is later
    // compared for equality.
    const QDateTime chegada(kHoje, QTime(7, 45));
    muda(4, QStringLiteral("HORA3 = '%1'").arg(chegada.toString("yyyy-MM-dd hh:mm:ss")));
    // The form is already open and muda wrote past its dataset, so the rows are read again before
    // the command uses them.
    Dados->Marcacao->refresh();
    ASSERT_TRUE(Dados->Marcacao->locate("NUMERO", 4));
    f.Registrarsomentenamarcao1->trigger();
    EXPECT_EQ(gravado(4, "STATUS").toInt(), 2);
    EXPECT_EQ(gravado(4, "HORA3").toDateTime(), chegada);   // an arrival already there stays

    // The installation whose arrival keeps the state.
    empresa({{"CNPJ", "12345678000190"}});
    parametro("CnpjInstalacaoChegadaSemStatus", "12345678000190");
    ASSERT_TRUE(Dados->Marcacao->locate("NUMERO", 1));
    f.Registrarsomentenamarcao1->trigger();
    // Slot 4 went to status 2 on arrival; here the company's CNPJ equals the parameter, so the 0
    // left by the no-show stays and only HORA3 is filled.
    EXPECT_EQ(gravado(1, "STATUS").toInt(), 0);
    EXPECT_FALSE(gravado(1, "HORA3").isNull());
}

}  // namespace
}  // namespace regmarcacaobloqueiotest
