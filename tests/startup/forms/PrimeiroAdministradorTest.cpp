/*
 * Creates the first administrator on a fresh database and logs in with the password generated for
 * it. The clear password is available only from the creating call, since the table keeps its hash;
 * a repeated call returns no password and leaves the stored one alone.
 */
#include <QLineEdit>

#include "LoginFixture.h"
#include "platform/db/Statement.h"
#include "core/xPrimeiroAdministrador.h"
#include "core/xSenhaHash.h"
#include "fixtures/Rows.h"

namespace logintest {
namespace {

TEST_F(LoginTest, firstAdministratorGetsAHashedInitialPasswordAndMustChangeIt)
{
    const std::optional<QString> gerada = CriaPrimeiroAdministrador(db());
    ASSERT_TRUE(gerada.has_value());
    EXPECT_EQ(gerada->size(), 16);

    db::Statement q(db());
    q.setSql("SELECT SENHA, SOLICITASENHA, ATIVO, MEDICO FROM USUARIOS WHERE CODIGO = 1");
    q.execute();
    ASSERT_TRUE(q.next());
    EXPECT_TRUE(senha::EhHash(q.value(0).toString()));
    EXPECT_TRUE(senha::Confere(*gerada, q.value(0).toString()));
    EXPECT_EQ(q.value(1).toString(), "S");
    EXPECT_EQ(q.value(2).toString(), "S");
    EXPECT_EQ(support::countRows(db(), "MEDICOS", "A_MEDICOS = :M", {{"M", q.value(3)}}), 1);

    // Run again on the same database: nothing changes.
    const QString antes = senhaGravada(1);
    // Even a password given explicitly must not replace that of an existing administrator.
    EXPECT_FALSE(CriaPrimeiroAdministrador(db(), "outra").has_value());
    EXPECT_EQ(senhaGravada(1), antes);

    // The next user created by the registries does not take code 1.
    EXPECT_GE(db::scalar(db(), "SELECT GEN_ID(GEN_USUARIO, 0) FROM RDB$DATABASE").toLongLong(), 1);

    TSenha& s = dialogo();
    s.w_Codigo->setText("1");
    // Setting the text moves no focus, so the code check is called by hand before the password is
    // tried.
    s.ChecaCodigo();
    s.Password->setText(*gerada);
    s.ConfirmaEnter();
    EXPECT_EQ(s.result(), QDialog::Accepted);
}

TEST(SenhaInicial, generatedPasswordsDifferAndAvoidLookAlikes)
{
    const QString a = GeraSenhaInicial();
    EXPECT_NE(a, GeraSenhaInicial());
    // Scans one generated password per run for characters easily mistaken for each other: O and 0,
    // or I, l and 1.
    for (QChar c : a) {
        EXPECT_FALSE(QString("O0Il1").contains(c)) << c.toLatin1();
    }
}

}  // namespace
}  // namespace logintest
