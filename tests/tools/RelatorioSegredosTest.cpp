// The list of secrets the reports' role follows: every column of the schema whose name
// marks a secret is decided there, and what it keeps stays out of the users' reports on
// the embedded engine and on a Firebird server.
#include <QStringList>

#include "fixtures/DatabaseTest.h"
#include "platform/db/Database.h"
#include "platform/db/SchemaLoader.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "tools/RelatorioSQLFixture.h"
#include "tools/xFormSQL.h"
#include "tools/xRoteiroSQL.h"

namespace relsqltest {
namespace {
namespace WS_UNIDADE {

QStringList linhas(db::Database& banco, const QString& sql)
{
    QStringList lidas;
    db::Statement st(banco);
    st.setSql(sql);
    st.execute();
    while (st.next())
        lidas << st.value(0).toString().trimmed();
    return lidas;
}

// The table columns whose name has a mark of a secret (or of a review) and which the list
// neither keeps as secret nor gives as reviewed and not secret.
QStringList colunasSemDecisao(db::Database& banco)
{
    return linhas(banco, QStringLiteral(
        "SELECT TRIM(F.RDB$RELATION_NAME) || '.' || TRIM(F.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS F "
        "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = F.RDB$RELATION_NAME "
        "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND R.RDB$VIEW_BLR IS NULL "
        "  AND EXISTS (SELECT 1 FROM SEGREDOS S WHERE S.TIPO IN ('MARCA', 'REVISAO') "
        "              AND UPPER(TRIM(F.RDB$FIELD_NAME)) LIKE S.NOME ESCAPE '\\') "
        "  AND NOT EXISTS (SELECT 1 FROM SEGREDOS S "
        "                  WHERE (S.TIPO IN ('COLUNA', 'NAO_SEGREDO') "
        "                         AND S.NOME = TRIM(F.RDB$RELATION_NAME) || '.' || TRIM(F.RDB$FIELD_NAME)) "
        "                     OR (S.TIPO = 'TABELA' AND S.NOME = TRIM(F.RDB$RELATION_NAME))) "
        "ORDER BY 1"));
}

// What the list names that is not in the schema, or reviewed without a reason.
QStringList entradasSemObjeto(db::Database& banco)
{
    return linhas(banco, QStringLiteral(
        "SELECT S.TIPO || ' ' || S.NOME FROM SEGREDOS S "
        "WHERE (S.TIPO = 'NAO_SEGREDO' AND TRIM(COALESCE(S.MOTIVO, '')) = '') "
        "   OR (S.TIPO IN ('COLUNA', 'LINHAS', 'NAO_SEGREDO') AND NOT EXISTS ("
        "       SELECT 1 FROM RDB$RELATION_FIELDS F "
        "       WHERE TRIM(F.RDB$RELATION_NAME) || '.' || TRIM(F.RDB$FIELD_NAME) = S.NOME)) "
        "   OR (S.TIPO = 'TABELA' AND NOT EXISTS (SELECT 1 FROM RDB$RELATIONS R WHERE TRIM(R.RDB$RELATION_NAME) = S.NOME)) "
        "ORDER BY 1"));
}

using RelatorioSegredos = RelatorioSQLTest;

TEST_F(RelatorioSegredos, everyColumnWhoseNameMarksASecretIsDecidedInTheList)
{
    EXPECT_EQ(colunasSemDecisao(db()).join(u' ').toStdString(), "");
    EXPECT_EQ(entradasSemObjeto(db()).join(u' ').toStdString(), "");

    // A column added later with such a name is refused until someone decides on it.
    db::SchemaLoader(db()).applyText(QStringLiteral("ALTER TABLE CID ADD SENHA VARCHAR(10);\n"
                                                    "ALTER TABLE CONVENIO ADD CHAVE_ACESSO VARCHAR(40);\n"));
    EXPECT_EQ(colunasSemDecisao(db()), QStringList({QStringLiteral("CID.SENHA"), QStringLiteral("CONVENIO.CHAVE_ACESSO")}));
}

TEST_F(RelatorioSegredos, thePatientsWebPasswordsAndTheFingerprintsAreNotReadByReports)
{
    db::exec(db(), QStringLiteral("UPDATE PACIENTE SET SENHA = 'web123' WHERE CODIGOPAC = (SELECT MIN(CODIGOPAC) FROM PACIENTE)"));
    db::exec(db(), QStringLiteral("INSERT INTO FINGER (TEMPLATE, VINCULACAO, TABELA, DEDO) VALUES ('digital', 1, 'PACIENTE', 1)"));
    db().defaultTransaction().commitRetaining();
    for (const char* roteiro : {"SELECT A_CPF, SENHA FROM PACIENTE WHERE SENHA IS NOT NULL",
                                "SELECT CAST(TEMPLATE AS VARCHAR(100)) FROM FINGER", "SELECT * FROM PACIENTE",
                                "SELECT COUNT(*) FROM FINGER"}) {
        SCOPED_TRACE(roteiro);
        dialogs.expect(ui::Warning, QString::fromUtf8(roteirosql::RoteiroRecusado));
        TFormSQL& f = janela(relatorio(QString::fromUtf8(roteiro)));
        EXPECT_FALSE(f.AtualizarClick());
        EXPECT_FALSE(f.Consulta->active());
        dialogs.verify();
    }
    // The patients are read through their view, every column but the password.
    TFormSQL& f = janela(relatorio(QStringLiteral("SELECT * FROM VW_PACIENTE")));
    ASSERT_TRUE(f.AtualizarClick());
    EXPECT_NE(f.Consulta->findField(QStringLiteral("A_CPF")), nullptr);
    EXPECT_EQ(f.Consulta->findField(QStringLiteral("SENHA")), nullptr);
}

// On a server, with the reports' user and the password the test server gave it.
class RelatorioSegredosServidor : public support::ServerDatabaseTest {
protected:
    void SetUp() override
    {
        support::ServerDatabaseTest::SetUp();
        if (IsSkipped())
            return;
        db::SchemaLoader loader(db());
        loader.applyText(QStringLiteral(
            "CREATE TABLE PACIENTE (CODIGOPAC INTEGER NOT NULL PRIMARY KEY, A_CPF VARCHAR(11), SENHA VARCHAR(10));\n"
            "CREATE TABLE FINGER (CODIGO INTEGER NOT NULL PRIMARY KEY, TEMPLATE BLOB SUB_TYPE BINARY);\n"
            "INSERT INTO PACIENTE (CODIGOPAC, A_CPF, SENHA) VALUES (1, '52998224725', 'web123');\n"
            "INSERT INTO FINGER (CODIGO, TEMPLATE) VALUES (1, 'digital');\n"));
        loader.applyFiles({QStringLiteral(WS_SCHEMA_DIR "/main/SEGREDOS.sql"),
                           QStringLiteral(WS_SCHEMA_DIR "/main/RELATORIO_SQL.sql")});
    }
};

TEST_F(RelatorioSegredosServidor, thePatientsWebPasswordsAndTheFingerprintsAreRefused)
{
    if (server().reportsPassword.isEmpty())
        GTEST_SKIP() << "the test server has no reports' user (WS_TEST_FB_RELATORIO_PASSWORD)";
    db::Database banco(QStringLiteral("relatorios"));
    banco.setDatabaseName(db().databaseName());
    banco.setUser(QStringLiteral("WS_RELATORIO"));
    banco.setPassword(server().reportsPassword);
    banco.setRole(QStringLiteral("RELATORIO_SQL"));
    banco.connect();
    db::Transaction leitura(banco);
    for (const char* roteiro : {"SELECT A_CPF, SENHA FROM PACIENTE WHERE SENHA IS NOT NULL",
                                "SELECT CAST(TEMPLATE AS VARCHAR(100)) FROM FINGER"}) {
        SCOPED_TRACE(roteiro);
        EXPECT_EQ(roteirosql::Recusa(banco, leitura, QString::fromUtf8(roteiro)).toStdString(),
                  roteirosql::RoteiroRecusado);
    }
    EXPECT_EQ(roteirosql::Recusa(banco, leitura, QStringLiteral("SELECT A_CPF FROM VW_PACIENTE")).toStdString(), "");
    EXPECT_EQ(db::scalar(banco, QStringLiteral("SELECT A_CPF FROM VW_PACIENTE"), {}, &leitura).toString(),
              QStringLiteral("52998224725"));
    leitura.rollback();
    banco.disconnect();
}

}  // namespace WS_UNIDADE
}  // namespace
}  // namespace relsqltest
