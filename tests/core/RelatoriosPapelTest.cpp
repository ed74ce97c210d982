// The SQL reports' user and role on a Firebird server: the schema's block makes the role
// and its grants there as on the embedded engine, the server knows the user by its
// password from config.ini, and the role reads no secret and draws from no generator.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/xConexaoRelatorios.h"
#include "core/xSGBD.h"
#include "fixtures/DatabaseTest.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/SchemaLoader.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace {

class RelatoriosPapel : public support::ServerDatabaseTest {
protected:
    void SetUp() override
    {
        support::ServerDatabaseTest::SetUp();
        // A skip in the base SetUp only returns from that function, so without this check the
        // schema would be applied with no server to take it.
        if (IsSkipped())
            return;
        db::SchemaLoader loader(db());
        loader.applyText(QStringLiteral(
            "CREATE TABLE USUARIOS (CODIGO INTEGER NOT NULL PRIMARY KEY, A_NOME VARCHAR(40), SENHA VARCHAR(200));\n"
            "CREATE TABLE EMPRESACONFIG (INDICE INTEGER NOT NULL PRIMARY KEY, PARAMETRO VARCHAR(40), VALOR VARCHAR(100));\n"
            "CREATE TABLE LEITO (CODIGO INTEGER NOT NULL PRIMARY KEY);\n"
            "CREATE SEQUENCE GEN_RELATORIO;\n"
            "INSERT INTO USUARIOS (CODIGO, A_NOME, SENHA) VALUES (1, 'ADMINISTRADOR', 'pbkdf2-sha256$1$sal$hash');\n"
            "INSERT INTO EMPRESACONFIG (INDICE, PARAMETRO, VALOR) VALUES (1, 'SafeID_clientSecret', 'segredo');\n"
            "INSERT INTO EMPRESACONFIG (INDICE, PARAMETRO, VALOR) VALUES (2, 'SafeID_client_id', 'cliente');\n"
            "INSERT INTO LEITO (CODIGO) VALUES (7);\n"));
        // Applied after the tables above, which the views VW_USUARIOS and VW_EMPRESACONFIG read by
        // the test depend on.
        loader.applyFiles({QStringLiteral(WS_SCHEMA_DIR "/main/SEGREDOS.sql"),
                           QStringLiteral(WS_SCHEMA_DIR "/main/RELATORIO_SQL.sql")});
        db().disconnect();
    }

    // The reports' connection as the program makes it from config.ini.
    std::unique_ptr<db::Database> relatorios(const QString& senha)
    {
        QFile ini(pasta.filePath(QStringLiteral("config.ini")));
        EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[sgbd]\nfatura=%1\nusuario=%2\nsenha=%3\nsenharelatorio=%4\n")
                      .arg(db().databaseName(), server().user, server().password, senha)
                      .toUtf8());
        // The text has to be on disk before TSGBD reads the file from this folder.
        ini.close();
        TSGBD::Opcoes opcoes;
        opcoes.pastaPrograma = pasta.path();
        opcoes.instalaControleDeErro = false;
        TSGBD sgbd(opcoes);
        // sgbd ends with this call, and the caller owns the connection it gets. An empty senha
        // leads to a connection that fails when it attaches.
        return ConexaoRelatorios(*sgbd.Fatura, sgbd.SenhaRelatorios());
    }

    QTemporaryDir pasta;
};

TEST_F(RelatoriosPapel, onTheServerTheReportsUserReadsOnlyWhatItsRoleMay)
{
    if (server().reportsPassword.isEmpty())
        GTEST_SKIP() << "the test server has no reports' user (WS_TEST_FB_RELATORIO_PASSWORD)";
    // The workstations' own user owns the database: refused before anything runs.
    {
        db::Transaction t(db());
        // RecusaSessaoRelatorios answers with the reason for a refusal, and an empty text means
        // the session is accepted.
        EXPECT_FALSE(RecusaSessaoRelatorios(db(), t).isEmpty());
        t.rollback();
    }
    // The reports' user without its password does not attach.
    auto semSenha = relatorios(QString());
    EXPECT_THROW(semSenha->connect(), db::EngineError);

    auto banco = relatorios(server().reportsPassword);
    db::Transaction leitura(*banco);
    db::Transaction::Params p;
    p.readOnly = true;
    leitura.setParams(p);
    // Compared as text rather than with isEmpty, so a refusal prints its reason in the test's
    // output.
    EXPECT_EQ(RecusaSessaoRelatorios(*banco, leitura).toStdString(), "");
    EXPECT_EQ(db::scalar(*banco, QStringLiteral("SELECT CODIGO FROM LEITO"), {}, &leitura).toInt(), 7);
    EXPECT_EQ(db::scalar(*banco, QStringLiteral("SELECT A_NOME FROM VW_USUARIOS"), {}, &leitura).toString(),
              QStringLiteral("ADMINISTRADOR"));
    // LIST would join both parameter names if the view let both through. Only the client id comes
    // back, so the row of the secret is hidden.
    EXPECT_EQ(db::scalar(*banco, QStringLiteral("SELECT LIST(PARAMETRO) FROM VW_EMPRESACONFIG"), {}, &leitura).toString(),
              QStringLiteral("SafeID_client_id"));
    const char* recusados[] = {
        "SELECT SENHA || '' FROM USUARIOS",
        "SELECT VALOR FROM EMPRESACONFIG WHERE PARAMETRO = 'SafeID_clientSecret'",
        "SELECT GEN_ID(GEN_RELATORIO, 1000) FROM RDB$DATABASE",
    };
    for (const char* sql : recusados) {
        SCOPED_TRACE(sql);
        try {
            db::scalar(*banco, QString::fromLatin1(sql), {}, &leitura);
            ADD_FAILURE() << "lido";
        } catch (const db::EngineError& e) {
            // The code is checked, not just that the query failed: a wrong table name would also
            // raise an EngineError and pass for a refusal.
            EXPECT_EQ(e.gdscode(), 335544352) << e.text().toStdString();   // no permission
        }
    }
    leitura.rollback();
    banco->disconnect();
    // A generator changes outside transactions, so the rollback above would not have undone a draw
    // of 1000. A step of 0 reads the value without moving it, and 0 shows that nothing was drawn.
    EXPECT_EQ(db::scalar(db(), QStringLiteral("SELECT GEN_ID(GEN_RELATORIO, 0) FROM RDB$DATABASE")).toInt(), 0);
}

}  // namespace
