// The installation's secrets come from their own file: the PACS credentials and the
// telephone exchange's password, never from config.ini.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/xSegredosInstalacao.h"

namespace {

TEST(SegredosInstalacao, databasePasswordsOfPacsAndExchangeAreReadFromTheSecretsFile)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("segredos.ini");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[pacsdb]\nusuario=PACS\nsenha=p4cs\n[leucotron]\nsenha=c0ntat0s\n");
    f.close();

    const SegredosInstalacao s = SegredosInstalacao::carrega(arquivo);
    EXPECT_EQ(s.usuarioPacs, "PACS");
    EXPECT_EQ(s.senhaPacs, "p4cs");
    EXPECT_EQ(s.senhaLeucotron, "c0ntat0s");

    const SegredosInstalacao nenhum = SegredosInstalacao::carrega(pasta.filePath("nao-existe.ini"));
    EXPECT_TRUE(nenhum.senhaLeucotron.isEmpty());
}

}  // namespace
