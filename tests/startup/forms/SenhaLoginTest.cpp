/*
 * Drives the login dialog through a table of accounts and typed codes, then through separate
 * scenarios that need more steps than a table row can hold. A row inserts its user, opens the
 * dialog, scripts the expected messages, types a code or picks a name, and confirms in one of
 * three ways. The outcome is read from the dialog's result, the program's terminated flag and the
 * shared Vendedor dataset. Messages have to be scripted before the step that raises them, and
 * users are inserted before the dialog opens. The later tests also look at the database itself:
 * the blocked user, the log row, the rewritten password and the session context.
 */
#include <QComboBox>
#include <QLineEdit>

#include "LoginFixture.h"
#include "platform/db/Statement.h"
#include "platform/ui/Application.h"
#include "core/xSenhaHash.h"
#include "fixtures/Rows.h"

namespace logintest {
namespace {

// The ways to confirm are kept apart because they do not accept the same input: with "0123" typed
// for user 123 the click logs in, while Enter leaves the dialog open.
enum class Via { Enter, Clique, TeclaLogar };
// Aberto means the dialog is still undecided (result -1). Cancelado and Encerrado both end in
// Rejected and differ only in whether the program was terminated.
enum class Fim { Aceito, Aberto, Cancelado, Encerrado };

struct Mensagem {
    ui::MessageKind tipo;
    QString texto;
};

struct Caso {
    const char* nome;
    Usuario usuario;
    QString digitado;          // typed into the code box ("" : picked by name)
    QString senhaDigitada;
    Via via;
    std::vector<Mensagem> mensagens;
    Fim fim;
    // Compared only for Fim::Aceito, so rows with another outcome leave it at 0.
    int entrou = 0;            // the user Vendedor stands on when accepted
};

// Ends the working-hours warnings and the first of the two expiry warnings; the second expiry
// warning ends with Admin instead.
const QString Cpd = QStringLiteral(". Qualquer dúvida: entre em contato com o CPD");
const QString Admin = QStringLiteral(". Qualquer dúvida: entre em contato com o Adminsitrador do Sistema");
const QString ComCom = QStringLiteral(". Qualquer dúvida: entre em contato com com o Adminsitrador do Sistema");

// Gives the value a row stores in SENHA, so the clear text can be read beside it and compared with
// senhaDigitada: hashDe("Abc") against "abc" is the row about letter case.
QString hashDe(const char* s)
{
    return senha::GeraHash(QString::fromUtf8(s), 1000);
}

// Counts from today and prints day first, as the expiry warning does: on 30/01/2025, data(3) gives
// 02/02/2025.
QString data(int dias)
{
    return QDate::currentDate().addDays(dias).toString("dd/MM/yyyy");
}

// GoogleTest calls this while it registers the tests, before the first one runs, so the dates in
// the rows are fixed at that moment and not when a row's turn comes.
std::vector<Caso> casos()
{
    // One reading serves all the expiry rows. The warning row needs agora.addDays(3) and data(3)
    // to name the same day.
    const QDateTime agora = QDateTime::currentDateTime();
    // The first rows pin how a typed code is read: six characters "012345" use the first five,
    // "01234", as the number 1234, and the shorter "0123" loses its zero and gives 123. A
    // matricula such as 777 finds user 50 by click but not by Enter. The working-hours rows agree
    // with each other only for a login between 09:00 and 11:00, when 11 is still ahead, 9 has
    // passed and 8 to 18 is open. User 1 gets in although its expiry, hours and conselho would
    // each stop another user.
    return {
        {"seisCaracteresSaoOsCincoPrimeirosComoNumero", {.codigo = 1234, .nome = "ANA", .senha = hashDe("abc")},
         "012345", "abc", Via::Clique, {}, Fim::Aceito, 1234},
        {"zeroInicialRemovido", {.codigo = 123, .nome = "BIA", .senha = hashDe("abc")}, "0123", "abc", Via::Clique, {},
         Fim::Aceito, 123},
        {"enterComZeroInicialNaoEntra", {.codigo = 123, .nome = "BIA", .senha = hashDe("abc")}, "0123", "abc",
         Via::Enter, {}, Fim::Aberto},
        {"matriculaPeloCliqueEntra", {.codigo = 50, .nome = "CAIO", .senha = hashDe("abc"), .matricula = 777}, "777",
         "abc", Via::Clique, {}, Fim::Aceito, 50},
        {"matriculaPeloEnterNaoEntra", {.codigo = 50, .nome = "CAIO", .senha = hashDe("abc"), .matricula = 777}, "777",
         "abc", Via::Enter, {}, Fim::Aberto},
        {"codigoDigitadoPeloEnterEntra", {.codigo = 50, .nome = "CAIO", .senha = hashDe("abc")}, "50", "abc", Via::Enter,
         {}, Fim::Aceito, 50},
        {"avisoDeExpiracaoEm3Dias", {.codigo = 60, .nome = "DANI", .senha = hashDe("abc"), .expira = agora.addDays(3)},
         "60", "abc", Via::Clique,
         {{ui::Warning, "Seu acesso expira em " + data(3) + Cpd}, {ui::Warning, "Seu acesso expira em " + data(3) + Admin}},
         Fim::Aceito, 60},
        {"acessoExpirado", {.codigo = 61, .nome = "EDU", .senha = hashDe("abc"), .expira = agora.addSecs(-3600)}, "61",
         "abc", Via::Clique, {{ui::Warning, "Seu acesso expirou. Entre em contato com o Administrador"}}, Fim::Cancelado},
        {"antesDoHorario", {.codigo = 62, .nome = "FABI", .senha = hashDe("abc"), .horaInicio = hora(11), .horaFim = hora(18)},
         "62", "abc", Via::Clique, {{ui::Warning, "Sua permissão de acesso inicia em 11:00:00" + Cpd}}, Fim::Cancelado},
        {"depoisDoHorario", {.codigo = 63, .nome = "GIL", .senha = hashDe("abc"), .horaInicio = hora(6), .horaFim = hora(9)},
         "63", "abc", Via::Clique, {{ui::Warning, "Sua permissão de acesso terminou em 09:00:00" + Cpd}}, Fim::Cancelado},
        {"dentroDoHorario", {.codigo = 64, .nome = "HUGO", .senha = hashDe("abc"), .horaInicio = hora(8), .horaFim = hora(18)},
         "64", "abc", Via::Clique, {}, Fim::Aceito, 64},
        {"mestrePulaAsVerificacoes",
         {.codigo = 1, .nome = "ADMIN", .senha = hashDe("abc"), .expira = agora.addDays(-30), .horaInicio = hora(23),
          .conselho = ""},
         "1", "abc", Via::Clique, {}, Fim::Aceito, 1},
        {"profissionalSemCrmEncerra", {.codigo = 70, .nome = "IVO", .senha = hashDe("abc"), .conselho = "COREN"}, "70",
         "abc", Via::Clique,
         {{ui::Warning, "Só pode entrar nesse modulo usuários MEDICOS \rQualquer dúvida: entre em contato com com o "
                        "Adminsitrador do Sistema"}},
         Fim::Encerrado},
        {"usuarioNaoEncontrado", {.codigo = 71, .nome = "JO", .senha = hashDe("abc")}, "999", "", Via::Enter,
         {{ui::Error, "Usuário não Encontrado!"}}, Fim::Aberto},
        {"cadastroBloqueadoPeloCodigo", {.codigo = 72, .nome = "LIA", .senha = hashDe("abc"), .ativo = "B"}, "72", "abc",
         Via::Clique, {{ui::Error, "Cadastro de usuário Bloqueado!"}, {ui::Error, "Usuário Bloqueado"}}, Fim::Aberto},
        {"bloqueadoPeloNomeNoEnter", {.codigo = 73, .nome = "MIA", .senha = hashDe("abc"), .ativo = "B"}, "", "abc",
         Via::Enter, {{ui::Error, "Usuário Bloqueado"}}, Fim::Aberto},
        {"bloqueadoPeloNomeNoClique", {.codigo = 73, .nome = "MIA", .senha = hashDe("abc"), .ativo = "B"}, "", "abc",
         Via::Clique, {{ui::Error, "Usuário Bloqueado"}}, Fim::Aberto},
        {"bloqueadoPeloNomeNaTeclaDoLogar", {.codigo = 73, .nome = "MIA", .senha = hashDe("abc"), .ativo = "B"}, "", "abc",
         Via::TeclaLogar, {{ui::Error, "Usuário Bloqueado"}}, Fim::Aberto},
        {"senhaComOutraCaixaNaoEntra", {.codigo = 80, .nome = "NINA", .senha = hashDe("Abc")}, "80", "abc", Via::Clique,
         {{ui::Error, "Senha Invalida. restam 9 vezes"}}, Fim::Aberto},
        {"senhaVaziaNuncaConfere", {.codigo = 81, .nome = "OTO", .senha = ""}, "81", "", Via::Clique,
         {{ui::Error, "Senha Invalida. restam 9 vezes"}}, Fim::Aberto},
    };
}

// GoogleTest builds a new fixture for each row, so rows do not share the fixture's own members.
class Login : public LoginTest, public ::testing::WithParamInterface<Caso> {};

TEST_P(Login, edgeCases)
{
    const Caso& c = GetParam();
    // A second account whose name sorts ahead of the names in the table. With it present, the
    // check on entrou can tell the user who logged in from a dataset merely left on some other
    // row.
    usuario({.codigo = 999000, .nome = "AAA PRIMEIRO", .senha = hashDe("x")});
    usuario(c.usuario);
    TSenha& s = dialogo();
    // Scripted before the code is entered, because checking the code can already raise a message,
    // as with the unknown code 999.
    for (const Mensagem& m : c.mensagens)
        dialogs.expect(m.tipo, m.texto);

    // Picking by name goes through the list: findData turns the user's code into the row index
    // that the click handler takes.
    if (QString(c.digitado).isEmpty()) {
        s.DBLookupComboBox1Click(s.DBLookupComboBox1->findData(c.usuario.codigo));
    } else {
        s.w_Codigo->setText(c.digitado);
        s.ChecaCodigo();
    }
    // The password and the confirmation are skipped if entering the code has already closed the
    // dialog; -1 means it is still waiting.
    if (s.result() == -1) {
        s.Password->setText(c.senhaDigitada);
        switch (c.via) {
        case Via::Enter: s.ConfirmaEnter(); break;
        case Via::Clique: s.PanelLogarClick(); break;
        case Via::TeclaLogar: s.ConfirmaTeclaLogar(); break;
        }
    }
    dialogs.verify();

    switch (c.fim) {
    case Fim::Aceito:
        EXPECT_EQ(s.result(), QDialog::Accepted);
        EXPECT_EQ(Dados->Vendedor->field("CODIGO").asInteger(), c.entrou);
        break;
    case Fim::Aberto:
        EXPECT_EQ(s.result(), -1);
        break;
    case Fim::Cancelado:
        EXPECT_EQ(s.result(), QDialog::Rejected);
        break;
    case Fim::Encerrado:
        EXPECT_EQ(s.result(), QDialog::Rejected);
        break;
    }
    // Checked for each outcome, so a row that expects acceptance, refusal or an open dialog also
    // fails if the program was told to end.
    EXPECT_EQ(ui::Application::terminated(), c.fim == Fim::Encerrado);
}

// GoogleTest needs parameter names that are unique and free of spaces and punctuation, so a new
// row needs its own plain nome.
INSTANTIATE_TEST_SUITE_P(Casos, Login, ::testing::ValuesIn(casos()),
                         [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nome); });

TEST_F(LoginTest, tenthWrongPasswordBlocksTheUserRecordsTheStarAndEndsTheProgram)
{
    // Set to a known text because the log row is expected to hold it with a star added.
    VersaoPrograma = "Redoda-1.0";
    usuario({.codigo = 90, .nome = "PEDRO", .senha = hashDe("certa")});
    TSenha& s = dialogo();
    s.w_Codigo->setText("90");
    s.ChecaCodigo();
    // Ten tries are allowed in all, so the first failure reports 9 left and the ninth reports 1;
    // the tenth is made separately below.
    for (int restam = 9; restam >= 1; --restam) {
        dialogs.expect(ui::Error, QString("Senha Invalida. restam %1 vezes").arg(restam));
        s.Password->setText("errada");
        s.PanelLogarClick();
        EXPECT_TRUE(s.Password->text().isEmpty());   // emptied for the next try
    }
    EXPECT_EQ(s.result(), -1);
    EXPECT_EQ(ativo(90), "S");
    // Another workstation already meets the block while the box still waits for its OK.
    const std::unique_ptr<db::Database> outra = secondConnection();
    // Filled only by the callback. If the message never appears or the row is not found it stays
    // empty, and the size check stops the test before the elements are read.
    QVariantList lidoNaOutra;
    // A separate connection sees only committed data, so reading "B" here proves the block was
    // committed before the message was shown, not after the user closed it.
    dialogs.expect(ui::Error, "Senha Bloqueada. Entre em contato com com o Adminsitrador do Sistema").whileShown([&] {
        db::Statement q(*outra);
        q.setSql("SELECT ATIVO, FALHASSENHA FROM USUARIOS WHERE CODIGO = 90");
        q.execute();
        if (q.next())
            lidoNaOutra = {q.value(0), q.value(1)};
    });
    s.Password->setText("errada");
    s.PanelLogarClick();
    dialogs.verify();
    ASSERT_EQ(lidoNaOutra.size(), 2);
    EXPECT_EQ(lidoNaOutra[0].toString(), "B");
    EXPECT_EQ(lidoNaOutra[1].toInt(), 0);

    EXPECT_EQ(s.result(), QDialog::Rejected);
    EXPECT_TRUE(ui::Application::terminated());
    EXPECT_EQ(ativo(90), "B");
    db::Statement q(db());
    q.setSql("SELECT USUARIO, SISTEMA, VERSAO, IP FROM LOGUSUARIO");
    q.execute();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 90);
    EXPECT_EQ(q.value(1).toString(), "Vorstal");
    EXPECT_EQ(q.value(2).toString(), "Redoda-1.0*");
    EXPECT_EQ(q.value(3).toString(), "10.0.0.15");
    // The only log row is the one for the block: the nine earlier failures wrote none.
    EXPECT_FALSE(q.next());
}

TEST_F(LoginTest, clearLegacyPasswordIsRewrittenAsHashAndStillLogsIn)
{
    // The password is stored as plain text here, without hashDe, to stand for an account that has
    // not yet been converted.
    usuario({.codigo = 91, .nome = "QUITERIA", .senha = "Legada#1"});
    {
        TSenha& s = dialogo();
        s.w_Codigo->setText("91");
        s.ChecaCodigo();
        s.Password->setText("Legada#1");
        s.ConfirmaEnter();
        ASSERT_EQ(s.result(), QDialog::Accepted);
    }
    const QString gravada = senhaGravada(91);
    EXPECT_TRUE(senha::EhHash(gravada));
    EXPECT_FALSE(gravada.contains("Legada#1"));

    // This second login is checked against the rewritten value, so it shows that the new hash
    // still matches the same typed password.
    TSenha& outra = dialogo();
    outra.w_Codigo->setText("91");
    outra.ChecaCodigo();
    outra.Password->setText("Legada#1");
    outra.ConfirmaEnter();
    EXPECT_EQ(outra.result(), QDialog::Accepted);
    EXPECT_EQ(senhaGravada(91), gravada);   // a current hash is not rewritten
}

TEST_F(LoginTest, userListNeverCarriesThePassword)
{
    usuario({.codigo = 92, .nome = "RITA", .senha = hashDe("abc")});
    dialogo();
    EXPECT_TRUE(Dados->Vendedor->locate("CODIGO", 92));
    // findField returns null for a column the dataset does not have, so the password was never
    // fetched, rather than fetched and hidden.
    EXPECT_EQ(Dados->Vendedor->findField("SENHA"), nullptr);
    EXPECT_GE(senha->DBLookupComboBox1->findText("RITA"), 0);
}

TEST_F(LoginTest, sharedUserDatasetAsDefinedNeverSelectsThePassword)
{
    usuario({.codigo = 92, .nome = "RITA", .senha = hashDe("abc")});
    db::DataSet& v = *Dados->Vendedor;
    const QString selecao = v.sql().line(0);
    ASSERT_TRUE(selecao.startsWith("SELECT ")) << selecao.toStdString();
    // "SELECT " is 7 characters long, so the column list starts at 7 and its length is the
    // position of " FROM USUARIOS" less 7. For "SELECT CODIGO, A_NOME FROM USUARIOS" that is 21 -
    // 7 = 14, giving "CODIGO, A_NOME". Splitting makes the checks compare whole names, so
    // SOLICITASENHA is not mistaken for SENHA.
    const QStringList colunas = selecao.mid(7, selecao.indexOf(" FROM USUARIOS") - 7).split(", ");
    EXPECT_FALSE(colunas.contains("*"));
    EXPECT_FALSE(colunas.contains("SENHA"));
    EXPECT_TRUE(colunas.contains("SOLICITASENHA"));
    // Reopened so that the fields checked below come from the SQL just examined.
    v.close();
    v.open();
    ASSERT_TRUE(v.locate("CODIGO", 92));
    EXPECT_EQ(v.findField("SENHA"), nullptr);
    EXPECT_EQ(v.field("A_NOME").asString(), "RITA");
}

TEST_F(LoginTest, deactivatedUsersAreNotListed)
{
    usuario({.codigo = 93, .nome = "SAULO", .senha = hashDe("abc"), .ativo = "N"});
    // A null ATIVO counts as active: only the user marked "N" is missing from the list.
    usuario({.codigo = 94, .nome = "TATI", .senha = hashDe("abc"), .ativo = QVariant()});
    TSenha& s = dialogo();
    EXPECT_EQ(s.DBLookupComboBox1->findData(93), -1);
    EXPECT_GE(s.DBLookupComboBox1->findData(94), 0);
}

TEST_F(LoginTest, pickingANameCopiesTheCodeAndEnterLogsIn)
{
    usuario({.codigo = 95, .nome = "URSULA", .senha = hashDe("abc")});
    TSenha& s = dialogo();
    // ChecaCodigo is not called here; the pick alone must fill the code box and select the user.
    s.DBLookupComboBox1Click(s.DBLookupComboBox1->findData(95));
    EXPECT_EQ(s.w_Codigo->text(), "95");
    s.Password->setText("abc");
    s.ConfirmaEnter();
    EXPECT_EQ(s.result(), QDialog::Accepted);
}

TEST_F(LoginTest, enterWithABlankPasswordDoesNothing)
{
    usuario({.codigo = 96, .nome = "VERA", .senha = hashDe("abc")});
    TSenha& s = dialogo();
    s.w_Codigo->setText("96");
    s.ChecaCodigo();
    // Spaces count as blank for Enter, and no message is scripted. The click differs: in the
    // table, an empty password confirmed by click is answered as a wrong one.
    s.Password->setText("   ");
    s.ConfirmaEnter();
    EXPECT_EQ(s.result(), -1);
}

// The parameter is the value given to LogMarcacao, "S" or "N"; the expected session user is the
// same for both.
class SessionContext : public LoginTest, public ::testing::WithParamInterface<const char*> {};

// The deletion records of the accounts read the user from the session, log or no log.
TEST_P(SessionContext, carriesTheUserWhateverTheLog)
{
    parametro("LogMarcacao", GetParam());
    usuario({.codigo = 97, .nome = "WILMA", .senha = hashDe("abc")});
    TSenha& s = dialogo();
    s.w_Codigo->setText("97");
    s.ChecaCodigo();
    s.Password->setText("abc");
    s.PanelLogarClick();
    ASSERT_EQ(s.result(), QDialog::Accepted);
    // A USER_SESSION variable in Firebird belongs to one connection and holds text, so it is read
    // through db() and compared with "97".
    EXPECT_EQ(db::scalar(db(), "SELECT RDB$GET_CONTEXT('USER_SESSION', 'USUARIO') FROM RDB$DATABASE").toString(), "97");
}

INSTANTIATE_TEST_SUITE_P(Log, SessionContext, ::testing::Values("S", "N"));

TEST_F(LoginTest, forgottenPasswordWithoutTheGatewayExplains)
{
    // No user is inserted and no code is typed, so the explanation must not depend on either.
    TSenha& s = dialogo();
    dialogs.expect(ui::Error, "Atenção seu sistema não esta configurado para enviarmensagens através do whatsapp. "
                              "Solicite ao seu administradorpara liberar essa funcionabilidade");
    s.Label9Click();
}

}  // namespace
}  // namespace logintest
