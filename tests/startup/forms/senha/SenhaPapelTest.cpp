// Re-authentication: the right password of an active user confirms him; a wrong or empty
// password, or a code of no active user, never does. The session's user stays.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "SenhaFixture.h"
#include "platform/ui/testing/EscolheNaLista.h"
#include "platform/ui/testing/ScriptedModal.h"
#include "startup/forms/xSenhaPapel.h"

namespace senhatest {
namespace {

// Adds three users to the logged one, chosen for the edges of "active": 8 has a NULL ATIVO and
// counts as active, 9 is blocked with "B", and 10 is active but has no password stored.
class SenhaPapel : public SenhaTest {
protected:
    void SetUp() override
    {
        SenhaTest::SetUp();
        usuario();   // the logged user, code 7
        support::insertRow(db(), "USUARIOS", {{"CODIGO", 8}, {"A_NOME", "ANA ENFERMEIRA"}, {"ATIVO", QVariant()},
                                              {"SENHA", hashRapido("Ana.2026")}});
        support::insertRow(db(), "USUARIOS",
                           {{"CODIGO", 9}, {"A_NOME", "BRUNO BLOQUEADO"}, {"ATIVO", "B"}, {"SENHA", hashRapido("b")}});
        support::insertRow(db(), "USUARIOS", {{"CODIGO", 10}, {"A_NOME", "CARLA SEM SENHA"}, {"ATIVO", "S"}});
    }
};

TEST_F(SenhaPapel, offersTheLoggedUserAndOnlyActiveOnes)
{
    TSenhaPapel form;
    form.show();
    // The form opens on the user the data module's dataset stands on, which usuario() located in
    // SetUp().
    EXPECT_EQ(form.w_Codigo->text(), "7");
    EXPECT_EQ(form.DBLookupComboBox1->currentText(), "MARIA OPERADORA");
    QStringList nomes;
    for (int i = 0; i < form.DBLookupComboBox1->count(); ++i)
        nomes << form.DBLookupComboBox1->itemText(i);
    // The names come in alphabetical order. BRUNO BLOQUEADO is missing, while ANA ENFERMEIRA is
    // there in spite of her NULL ATIVO.
    EXPECT_EQ(nomes, (QStringList{"ANA ENFERMEIRA", "CARLA SEM SENHA", "MARIA OPERADORA"}));
}

struct Caso {
    const char* nome;
    const char* codigo;
    const char* senha;
    int confirmado;             // 0: not confirmed
    const char* mensagem;       // "" when none
};

// Joins the fixture's users with gtest's parameter, so SetUp() runs afresh for each Caso.
class Confirmacao : public SenhaPapel, public ::testing::WithParamInterface<Caso> {};

TEST_P(Confirmacao, confirmsOnlyTheRightPasswordOfAnActiveUser)
{
    TSenhaPapel form;
    form.show();
    form.w_Codigo->setText(QString::fromLatin1(GetParam().codigo));
    // Setting the text moves no focus, so the exit handler that looks up the code is called by
    // hand.
    form.w_CodigoExit();
    form.Password->setText(QString::fromUtf8(GetParam().senha));
    // The expectation must be in place before the key press, since the dialog comes up while the
    // key is being handled.
    if (*GetParam().mensagem)
        dialogs.expect(ui::Error, QString::fromUtf8(GetParam().mensagem));
    QTest::keyClick(form.Password, Qt::Key_Return);

    EXPECT_EQ(form.CodigoConfirmado(), GetParam().confirmado);
    // Acceptance and a non-zero code must go together, so a caller may rely on either.
    EXPECT_EQ(form.result() == QDialog::Accepted, GetParam().confirmado != 0);
    if (!GetParam().confirmado) {
        EXPECT_TRUE(form.Password->text().isEmpty());
    }
    // Holds for the case of user 8 too: confirming another person returns that code but leaves
    // user 7 logged in.
    EXPECT_EQ(Dados->UsuarioLogado(), Codigo);   // the session stays with its user
}

// An empty password is refused without a message, even for user 10, who has none stored. "x7" is
// treated as an unknown code and is not read as 7. The last argument names each test after `nome`,
// which must therefore be unique and purely alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Casos, Confirmacao,
    ::testing::Values(Caso{"loggedUserRightPassword", "7", "Velha#1", 7, ""},
                      Caso{"otherActiveUser", "8", "Ana.2026", 8, ""},
                      Caso{"caseCounts", "8", "ana.2026", 0, "Senha Inválida"},
                      Caso{"wrongPassword", "7", "errada", 0, "Senha Inválida"},
                      Caso{"emptyPassword", "7", "", 0, ""},
                      Caso{"emptyPasswordOfAUserWithoutOne", "10", "", 0, ""},
                      Caso{"blockedUser", "9", "b", 0, "Usuário não encontrado entre os usuários ativos."},
                      Caso{"unknownCode", "99", "Velha#1", 0, "Usuário não encontrado entre os usuários ativos."},
                      Caso{"notANumber", "x7", "Velha#1", 0, "Usuário não encontrado entre os usuários ativos."}),
    [](const auto& i) { return std::string(i.param.nome); });

TEST_F(SenhaPapel, pickingANameWritesItsCode)
{
    TSenhaPapel form;
    form.show();
    ui::testing::escolheNaLista(*form.DBLookupComboBox1, "ANA ENFERMEIRA");
    EXPECT_EQ(form.w_Codigo->text(), "8");
}

TEST_F(SenhaPapel, theDataModulesReauthenticationShowsIt)
{
    // Connects the form to ConfirmaUsuario(), the hook through which the data module asks for a
    // re-authentication.
    LigaSenhaPapel();
    ui::testing::ScriptedModal modal;
    modal.answer<TSenhaPapel>([](TSenhaPapel& f) {
        f.w_Codigo->setText("8");
        f.w_CodigoExit();
        f.Password->setText("Ana.2026");
        f.BtnOk->click();
    });
    EXPECT_EQ(ConfirmaUsuario()(), 8);
    // A dismissed form yields 0, the same value as a failed confirmation.
    modal.result<TSenhaPapel>(QDialog::Rejected);
    EXPECT_EQ(ConfirmaUsuario()(), 0);
    // The hook outlives the test, so it is emptied for the tests that follow.
    ConfirmaUsuario() = {};
}

}  // namespace
}  // namespace senhatest
