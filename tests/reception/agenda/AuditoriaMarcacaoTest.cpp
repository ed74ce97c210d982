// Who did what to an appointment: the change history the appointment table's trigger
// writes, its window, and the window of the stamps on the appointment row.
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/testing/ScriptedModal.h"
#include "reception/agenda/xAuditMarcacao.h"
#include "reception/agenda/xAuditoriaMarcacao.h"
#include "reception/agenda/xRegMarcacao.h"
#include "RegMarcacaoDia.h"

namespace auditoriamarcacaotest {
namespace {

// Follows an appointment from a change in its row to the two windows that show who made it. A
// trigger writes MARCACAO_AUDITORIA and takes the acting user from a variable of the database
// session, which usuarioDaSessao sets and which must be in place before the write. The helper cria
// opens the day and leaves Dados->Marcacao on one appointment; both windows work on that current
// row. TAuditMarcacao lists the history rows, while TAuditoriaMarcacao shows the stamps kept on
// the appointment itself.
constexpr int kMedico = 12;
const QDate kDia(2026, 3, 10);

class AuditoriaMarcacao : public dadostest::ProgramaTest {
protected:
    AuditoriaMarcacao() : ProgramaTest(1) {}
    void preparaBanco() override
    {
        support::insertRow(db(), "GRUPOMED", {{"A_GRUPOM", 1}, {"A_NOMEGRUPO", "CLINICA"}});
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", kMedico}, {"A_NOME", "DR AGENDA"}, {"ATIVO", "S"},
                                             {"AMB", "S"}, {"A_GRUPOM", 1}});
        support::insertRow(db(), "USUARIOS", {{"CODIGO", 20}, {"A_NOME", "RECEPCAO DOIS"}, {"ATIVO", "S"}});
        // Row 1 carries both sets of stamps, each with its own user, address, version and time, so
        // a mix-up between inclusion and change is noticed. USERGERACAO 99 matches no user on
        // purpose.
        support::insertRow(db(), "MARCACAO",
                           {{"NUMERO", 1}, {"A_MEDICOS", kMedico}, {"DATA", dia(kDia)},
                            {"HORA", QDateTime(QDate(1899, 12, 30), QTime(8, 0))}, {"STATUS", 1}, {"CODIGO", kUsuario},
                            {"CONVENIO", 1}, {"PACIENTE", "ANA"}, {"USERGERACAO", 99}, {"USER2", 20},
                            {"DATAUSER1", QDateTime(kDia, QTime(7, 30))}, {"IP", "10.0.0.1"}, {"VERSAO", "1.0"},
                            {"DATAUSER2", QDateTime(kDia, QTime(7, 45))}, {"IP1", "10.0.0.2"}, {"VERSAO1", "2.0"}});
        support::insertRow(db(), "MARCACAO", {{"NUMERO", 2}, {"A_MEDICOS", kMedico}, {"DATA", dia(kDia)},
                                              {"HORA", QDateTime(QDate(1899, 12, 30), QTime(8, 30))}, {"STATUS", 1},
                                              {"CODIGO", kUsuario}});
        // The trigger also records inserts, so the rows created above have left history. Deleting
        // it last lets every test count from zero.
        db::exec(db(), QStringLiteral("DELETE FROM MARCACAO_AUDITORIA"));
    }
    void TearDown() override
    {
        // A pending edit is cancelled before the form is destroyed, and both happen before the
        // base class cleans up.
        regmarcacaotestes::CancelaMarcacao();
        form_.reset();
        ProgramaTest::TearDown();
    }
    void cria(int numero)
    {
        form_ = regmarcacaotestes::AbreODia(kMedico, kDia);
        // The row can only be located once the form has loaded the day. A failed ASSERT leaves
        // this helper but not the test that called it.
        ASSERT_TRUE(Dados->Marcacao->locate("NUMERO", numero));
    }
    void usuarioDaSessao(const QVariant& codigo)
    {
        // RDB$SET_CONTEXT is a function, so it is called through a SELECT on the one-row table
        // RDB$DATABASE. The variable belongs to the connection and is the one the trigger sees; a
        // null value clears it.
        db::scalar(db(), QStringLiteral("SELECT RDB$SET_CONTEXT('USER_SESSION', 'USUARIO', :U) FROM RDB$DATABASE"),
                   {{"U", codigo}});
    }
    QVariant valor(const QString& sql) { return agenda::Valor(*Dados, sql, {}); }
    std::unique_ptr<TRegMarcacao> form_;
};

TEST_F(AuditoriaMarcacao, alteracaoPeloDatasetGravaUmaLinhaComOUsuarioDaSessao)
{
    usuarioDaSessao(20);
    cria(1);
    db::DataSet& m = *Dados->Marcacao;
    // Two fields are changed in a single post, so one history row must describe both.
    m.edit();
    m.field("OBSERVACAO").setValue(QStringLiteral("TRAZ EXAMES"));
    m.field("PACIENTE").setValue(QStringLiteral("ANA MARIA"));
    m.post();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MARCACAO_AUDITORIA").toInt(), 1);
    EXPECT_EQ(valor("SELECT TIPO_MOV FROM MARCACAO_AUDITORIA").toString(), "A");
    EXPECT_EQ(valor("SELECT USER2 FROM MARCACAO_AUDITORIA").toInt(), 20);
    EXPECT_EQ(valor("SELECT USER1 FROM MARCACAO_AUDITORIA").toInt(), kUsuario);
    EXPECT_EQ(valor("SELECT PACIENTE FROM MARCACAO_AUDITORIA").toString(), "ANA MARIA");
    const QString alterou = valor("SELECT ALTEROU FROM MARCACAO_AUDITORIA").toString();
    EXPECT_TRUE(alterou.contains("PACIENTE: ANA -> ANA MARIA; ")) << alterou.toStdString();
    // The old value was empty, which leaves two spaces between the colon and the arrow.
    EXPECT_TRUE(alterou.contains("OBSERVACAO:  -> TRAZ EXAMES; ")) << alterou.toStdString();
    EXPECT_FALSE(alterou.contains("CONVENIO")) << alterou.toStdString();

    // Insert and delete are recorded as well; a write that changes nothing is not.
    db::exec(db(), QStringLiteral("UPDATE MARCACAO SET STATUS = STATUS WHERE NUMERO = 1"));
    db::exec(db(), QStringLiteral("INSERT INTO MARCACAO (NUMERO, A_MEDICOS, DATA, CODIGO) VALUES (3, 12, '2026-03-11', 7)"));
    db::exec(db(), QStringLiteral("DELETE FROM MARCACAO WHERE NUMERO = 3"));
    EXPECT_EQ(valor("SELECT LIST(TIPO_MOV, '') FROM (SELECT TIPO_MOV FROM MARCACAO_AUDITORIA ORDER BY ID)").toString(),
              "AID");
    // Long values changed together: each change is written with its columns.
    for (const char* letra : {"X", "Y", "Z"})
        db::exec(db(), QStringLiteral("UPDATE MARCACAO SET OBSERVACAO = RPAD('', 500, '%1'), QUEIXA = RPAD('', 80, "
                                      "'%1'), PACIENTE = RPAD('', 50, '%1') WHERE NUMERO = 1").arg(letra));
    // One change posted through the dataset plus the three updates of the loop.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MARCACAO_AUDITORIA WHERE TIPO_MOV = 'A'").toInt(), 4);
    // A change from one letter to the next holds old and new values of 500, 80 and 50 characters,
    // which is 2 x 630 = 1260 without the column names. A shortened text would fall below the
    // limit.
    EXPECT_GT(valor("SELECT MAX(CHAR_LENGTH(ALTEROU)) FROM MARCACAO_AUDITORIA").toInt(), 1200);
}

TEST_F(AuditoriaMarcacao, historicoListaAsMudancas)
{
    cria(1);
    usuarioDaSessao(20);
    db::DataSet& m = *Dados->Marcacao;
    m.edit();
    m.field("OBSERVACAO").setValue(QStringLiteral("TRAZ EXAMES"));
    m.post();
    TAuditMarcacao janela(*Dados);
    janela.FormActivate();
    // The change's two users differ: it is listed once per user.
    ASSERT_EQ(janela.Auditoria->recordCount(), 2);
    QStringList usuarios;
    for (janela.Auditoria->first(); !janela.Auditoria->eof(); janela.Auditoria->next()) {
        usuarios << janela.Auditoria->field("USUARIO").asString();
        EXPECT_EQ(janela.Auditoria->field("MEDICO").asString(), "DR AGENDA");
        EXPECT_EQ(janela.Auditoria->field("OQUEFEZ").asString(), "ALTEROU");
    }
    // The order of the two rows is not part of the check, so both lists are sorted before they are
    // compared.
    usuarios.sort();
    const QString booking = valor(QStringLiteral("SELECT A_NOME FROM USUARIOS WHERE CODIGO = %1").arg(kUsuario)).toString();
    QStringList esperados{"RECEPCAO DOIS", booking};
    esperados.sort();
    EXPECT_EQ(usuarios, esperados);
    // The memo takes one line per listed row, so the same change appears twice, once for each
    // user.
    EXPECT_EQ(janela.Memo1->toPlainText(), "OBSERVACAO:  -> TRAZ EXAMES; \nOBSERVACAO:  -> TRAZ EXAMES; ");
    dialogs.expect(ui::Information, QStringLiteral("usuário da Sessão do banco: 20"));
    janela.Panel1Click();

    // An appointment without changes: nothing listed; no user in the session.
    ASSERT_TRUE(Dados->Marcacao->locate("NUMERO", 2));
    // Activating the window again must reload it for the new current row and clear the earlier
    // memo text.
    janela.FormActivate();
    EXPECT_EQ(janela.Auditoria->recordCount(), 0);
    EXPECT_TRUE(janela.Memo1->toPlainText().isEmpty());
    // Without a user in the session the message is still shown, only with nothing after the colon.
    usuarioDaSessao(QVariant());
    dialogs.expect(ui::Information, QStringLiteral("usuário da Sessão do banco: "));
    janela.Panel1Click();
}

TEST_F(AuditoriaMarcacao, carimbosDaInclusaoEDaAlteracao)
{
    cria(1);
    const QString incluiu = valor(QStringLiteral("SELECT A_NOME FROM USUARIOS WHERE CODIGO = %1").arg(kUsuario)).toString();
    TAuditoriaMarcacao janela(*Dados);
    // Old text is planted here so that the check below proves FormShow clears the label when the
    // user is not found.
    janela.UsuarioGeracao->setText(QStringLiteral("ANTERIOR"));
    janela.FormShow();
    EXPECT_TRUE(janela.UsuarioGeracao->text().isEmpty());   // user 99 is unknown
    EXPECT_EQ(janela.UsuarioInclusao->text(), incluiu);
    EXPECT_EQ(janela.UsuarioAlteracao->text(), "RECEPCAO DOIS");
    EXPECT_EQ(janela.IPInclusao->text(), "IP: 10.0.0.1");
    EXPECT_EQ(janela.VersaoInclusao->text(), "Versão: 1.0");
    EXPECT_EQ(janela.IPAlteracao->text(), "IP: 10.0.0.2");
    EXPECT_EQ(janela.VersaoAlteracao->text(), "Versão: 2.0");
    // Only the date is compared; whatever follows it in the label is left open.
    EXPECT_TRUE(janela.DataInclusao->text().startsWith("Data: 10/03/2026")) << janela.DataInclusao->text().toStdString();
    EXPECT_TRUE(janela.DataAlteracao->text().startsWith("Data: 10/03/2026"));
}

TEST_F(AuditoriaMarcacao, atalhoDoLivroAbreOsCarimbosEDepoisOHistorico)
{
    empresa({{"TIPOEMPRESA", "4"}});
    parametro("LogMarcacao", "S");
    cria(1);
    ui::testing::ScriptedModal modal;
    QStringList abertas;
    // Both windows are answered with Rejected, so closing the first one must not prevent the
    // history from opening. The list records the order in which they appear.
    modal.answer<TAuditoriaMarcacao>([&](TAuditoriaMarcacao& j) {
        abertas << QStringLiteral("carimbos");
        EXPECT_EQ(j.UsuarioAlteracao->text(), "RECEPCAO DOIS");
        return int(QDialog::Rejected);
    });
    modal.answer<TAuditMarcacao>([&](TAuditMarcacao&) {
        abertas << QStringLiteral("historico");
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(form_->BotaoAuditoria->toolTip(), QStringLiteral("Auditória - F12"));
    form_->BotaoAuditoria->click();
    EXPECT_EQ(abertas, (QStringList{"carimbos", "historico"}));
}

TEST_F(AuditoriaMarcacao, semCarimboOAtalhoAvisaENaoAbreOHistorico)
{
    parametro("LogMarcacao", "S");
    // Both user stamps are removed, which leaves nothing to show for the row. This is committed
    // before cria, so the form loads the row already without them.
    db::exec(db(), QStringLiteral("UPDATE MARCACAO SET CODIGO = NULL, USER2 = NULL WHERE NUMERO = 2"));
    db().defaultTransaction().commitRetaining();
    cria(2);
    ui::testing::ScriptedModal modal;   // no window answered: opening one fails the test
    dialogs.expect(ui::Information, "Sem dados da auditoria do Registro!");
    form_->BotaoAuditoria->click();   // the box stops the handler quietly
}

}  // namespace
}  // namespace auditoriamarcacaotest
