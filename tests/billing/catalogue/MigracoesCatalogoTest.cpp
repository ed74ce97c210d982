// The catalogue's migrations on a database made from the older files: the SUS subgroups
// keyed by group and subgroup, and the SUS amount SA of the catalogue a number.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "fixtures/DatabaseTest.h"
#include "platform/db/EngineError.h"
#include "platform/db/SchemaLoader.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace {

// Reads a file of the current schema. It throws because gtest's ASSERT macros cannot be used in a
// function that returns a value.
QByteArray esquemaDeHoje(const QString& caminho)
{
    QFile f(QString(WS_SCHEMA_DIR) + "/main/" + caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + caminho.toStdString());
    return f.readAll();
}

// Keeps a schema folder of its own in a temporary directory. A test writes the older table files,
// applies them and commits some rows, then overwrites the file with today's, adds the migrations
// and applies the folder again.
class MigracoesCatalogo : public support::BlankDatabaseTest {
protected:
    QTemporaryDir arvore;

    // The migrations before these change another table: its older file stands here too.
    void tabelaDaAIH()
    {
        escreve("CPSSUSAIH.sql",
                "CREATE TABLE CPSSUSAIH (\n"
                "    CODIGOCPS INTEGER NOT NULL,\n"
                "    AIH_NUM_AIH VARCHAR(13),\n"
                "    CONSTRAINT PK_CPSSUSAIH PRIMARY KEY (CODIGOCPS)\n"
                ");\n");
    }
    // Copies the whole migrations folder, not just the script under test, which is why the tables
    // changed by the other scripts must exist as well.
    void migracoes()
    {
        for (const QString& nome : QDir(QString(WS_SCHEMA_DIR) + "/main/migrations").entryList({"*.sql"}, QDir::Files))
            escreve("migrations/" + nome, esquemaDeHoje("migrations/" + nome));
    }
    void escreve(const QString& caminho, const QByteArray& texto)
    {
        // Creates the subfolder first, since opening a file for writing does not create
        // "migrations".
        QDir().mkpath(QFileInfo(arvore.filePath(caminho)).absolutePath());
        QFile f(arvore.filePath(caminho));
        // Leaves this helper alone on failure; the calling test carries on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto);
    }
};

TEST_F(MigracoesCatalogo, theKeyMovesToGroupAndSubgroupKeepingTheRows)
{
    tabelaDaAIH();
    escreve("SUBGRUPOSUS.sql",
            "CREATE TABLE SUBGRUPOSUS (\n"
            "    CODIGO VARCHAR(4) NOT NULL,\n"
            "    COD_GRUPO VARCHAR(2),\n"
            "    DESCRICAO VARCHAR(100),\n"
            "    CONSTRAINT PK_SUBGRUPOSUS PRIMARY KEY (CODIGO)\n"
            ");\n");
    db::SchemaLoader(db()).applyFolder(arvore.path());
    db::exec(db(), "insert into SUBGRUPOSUS (CODIGO, COD_GRUPO, DESCRICAO) values ('01', '02', 'COLETA')");
    // COD_GRUPO is null here, and a primary key column cannot be; the migration has to turn it
    // into '' without losing the row.
    db::exec(db(), "insert into SUBGRUPOSUS (CODIGO, DESCRICAO) values ('05', 'SEM GRUPO')");
    // The rows must be committed before the second loader run alters their table.
    db().defaultTransaction().commit();

    // Written under the same name, so today's definition replaces the older one in the folder.
    escreve("SUBGRUPOSUS.sql", esquemaDeHoje("SUBGRUPOSUS.sql"));
    migracoes();
    db::SchemaLoader(db()).applyFolder(arvore.path());

    EXPECT_EQ(db::scalar(db(), "select DESCRICAO from SUBGRUPOSUS where COD_GRUPO = '' and CODIGO = '05'").toString(),
              "SEM GRUPO");
    // Code 01 already exists under group 02. The older key on CODIGO alone would refuse this row;
    // the key on both columns takes it, making three.
    db::exec(db(), "insert into SUBGRUPOSUS (CODIGO, COD_GRUPO, DESCRICAO) values ('01', '03', 'CONSULTAS')");
    EXPECT_EQ(db::scalar(db(), "select count(*) from SUBGRUPOSUS").toInt(), 3);
    // The same group and code together still count as a duplicate.
    EXPECT_THROW(db::exec(db(), "insert into SUBGRUPOSUS (CODIGO, COD_GRUPO) values ('01', '03')"), db::EngineError);
}

TEST_F(MigracoesCatalogo, theSusAmountBecomesANumberKeepingTheWholeNumbers)
{
    tabelaDaAIH();
    escreve("SERVICOS.sql",
            "CREATE TABLE SERVICOS (\n"
            "    CODIGOSERV INTEGER NOT NULL,\n"
            "    SA VARCHAR(1),\n"
            "    CONSTRAINT PK_SERVICOS PRIMARY KEY (CODIGOSERV)\n"
            ");\n");
    db::SchemaLoader(db()).applyFolder(arvore.path());
    db::exec(db(), "insert into SERVICOS (CODIGOSERV, SA) values (1, '7')");
    // Not a number, so it has to become null, whereas the '7' above becomes 7.0.
    db::exec(db(), "insert into SERVICOS (CODIGOSERV, SA) values (2, 'S')");
    db().defaultTransaction().commit();

    escreve("SERVICOS.sql", esquemaDeHoje("SERVICOS.sql"));
    migracoes();
    db::SchemaLoader(db()).applyFolder(arvore.path());
    EXPECT_DOUBLE_EQ(db::scalar(db(), "select SA from SERVICOS where CODIGOSERV = 1").toDouble(), 7.0);
    EXPECT_TRUE(db::scalar(db(), "select SA from SERVICOS where CODIGOSERV = 2").isNull());
    // A value with decimals could not fit the older one-character column.
    db::exec(db(), "update SERVICOS set SA = 123.45 where CODIGOSERV = 2");
    EXPECT_DOUBLE_EQ(db::scalar(db(), "select SA from SERVICOS where CODIGOSERV = 2").toDouble(), 123.45);
    db().defaultTransaction().commit();
    db::SchemaLoader again(db());
    again.applyFolder(arvore.path());
    // An empty log on the second run means that nothing was applied twice.
    EXPECT_EQ(again.log(), QStringList());
}

}  // namespace
