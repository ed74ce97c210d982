// The main database's migrations, run on a database made from the older files.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <tuple>

#include "fixtures/DatabaseTest.h"
#include "platform/db/EngineError.h"
#include "platform/db/SchemaLoader.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

using namespace db;

namespace {

// Takes a path relative to the schema's main folder, so "migrations/x.sql" works as well as a
// table's own file. A file that cannot be opened throws, since an empty text in its place would
// leave a test running against a table that was never defined.
QByteArray readSchema(const QString& path)
{
    QFile f(QString(WS_SCHEMA_DIR) + "/main/" + path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return f.readAll();
}

}  // namespace

// Each test plays an upgrade in one folder: it writes older files into the tree and applies them,
// adds rows, then writes today's files over the same names and applies the folder again. A test
// must overwrite every table file it wrote itself, because applyTodaysFiles() replaces only
// CPSSUSAIH.sql and adds the migrations.
class MainMigrations : public support::BlankDatabaseTest {
protected:
    // Both the older and the newer files live here under the same names; the folder is deleted
    // with the fixture.
    QTemporaryDir tree;

    // Missing folders are created first, so a path under "migrations/" needs no preparation.
    // Opening for writing truncates, so a second call with the same path replaces the older file
    // whole.
    void write(const QString& path, const QByteArray& text)
    {
        QDir().mkpath(QFileInfo(tree.filePath(path)).absolutePath());
        QFile f(tree.filePath(path));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

    // The table as the older file made it, then today's file and migrations over it.
    void upgradeFromTheOlderFile()
    {
        write("CPSSUSAIH.sql",
              "CREATE TABLE CPSSUSAIH (\n"
              "    CODIGOCPS INTEGER NOT NULL,\n"
              "    AIH_NUM_AIH VARCHAR(13),\n"
              "    CONSTRAINT PK_CPSSUSAIH PRIMARY KEY (CODIGOCPS)\n"
              ");\n");
        // The whole folder is applied, so a table file a test wrote before this call is created
        // together with CPSSUSAIH.
        SchemaLoader(db()).applyFolder(tree.path());
    }

    void applyTodaysFiles()
    {
        // The loader changes tables that no other transaction holds.
        db().defaultTransaction().commit();
        write("CPSSUSAIH.sql", readSchema("CPSSUSAIH.sql"));
        // The names are read from the folder, so a migration added there later is run by these
        // tests with no change here.
        for (const QString& name : QDir(QString(WS_SCHEMA_DIR) + "/main/migrations").entryList({"*.sql"}, QDir::Files))
            write("migrations/" + name, readSchema("migrations/" + name));
        SchemaLoader(db()).applyFolder(tree.path());
    }

    // The words' table as an older file made it, with these indexes.
    void writeOlderWordTable(const QByteArray& indexes)
    {
        // The index statements follow the table in the same file, since they can only be created
        // once it exists. MAIS has a default, so a row inserted without it holds 0.
        write("PACIENTEPALAVRAS.sql",
              "CREATE TABLE PACIENTEPALAVRAS (\n"
              "    PACIENTE INTEGER NOT NULL,\n"
              "    A_NOME VARCHAR(50),\n"
              "    P1 INTEGER, P2 INTEGER, P3 INTEGER, P4 INTEGER, P5 INTEGER, P6 INTEGER,\n"
              "    MAIS SMALLINT DEFAULT 0 NOT NULL,\n"
              "    CONSTRAINT PK_PACIENTEPALAVRAS PRIMARY KEY (PACIENTE)\n"
              ");\n" +
                  indexes);
    }

    // Reads the primary key from the engine's system tables, so it shows what the database really
    // holds and not what the files say. TRIM is needed because system names are padded CHAR
    // columns. There is no ORDER BY, so the order would be open for a key of several columns; the
    // tests expect one.
    QStringList keyColumns()
    {
        Statement st(db());
        st.setSql("SELECT TRIM(S.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS C "
                  "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME "
                  "WHERE C.RDB$RELATION_NAME = 'CPSSUSAIH' AND C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'");
        st.execute();
        QStringList out;
        while (st.next())
            out << st.value(0).toString();
        return out;
    }
};

TEST_F(MainMigrations, theAihKeyMovesToTheNumberKeepingTheRowsAndAllowsTwoAihsPerAttendance)
{
    upgradeFromTheOlderFile();
    exec(db(), "INSERT INTO CPSSUSAIH (CODIGOCPS, AIH_NUM_AIH) VALUES (10, '3524100000011')");
    // This row has no number, which the old key allowed; the new key cannot hold a null, so the
    // migration has to give it one.
    exec(db(), "INSERT INTO CPSSUSAIH (CODIGOCPS, AIH_NUM_AIH) VALUES (123, NULL)");
    EXPECT_EQ(keyColumns(), QStringList{"CODIGOCPS"});

    applyTodaysFiles();
    EXPECT_EQ(keyColumns(), QStringList{"AIH_NUM_AIH"});
    EXPECT_EQ(scalar(db(), "SELECT CODIGOCPS FROM CPSSUSAIH WHERE AIH_NUM_AIH = '3524100000011'").toInt(), 10);
    // The row without a number gets its attendance code filled with zeros to the column's 13
    // characters: 123 becomes 0000000000123.
    EXPECT_EQ(scalar(db(), "SELECT CODIGOCPS FROM CPSSUSAIH WHERE AIH_NUM_AIH = '0000000000123'").toInt(), 123);

    // The new columns are there, and one attendance now holds a second AIH.
    exec(db(), "INSERT INTO CPSSUSAIH (CODIGOCPS, AIH_NUM_AIH, AIH_APRES) VALUES (10, '3524100000022', '032026')");
    EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM CPSSUSAIH WHERE CODIGOCPS = 10").toInt(), 2);
    // The number is now part of the primary key, so a null is refused, and so is a number already
    // used, even on another attendance.
    EXPECT_THROW(exec(db(), "INSERT INTO CPSSUSAIH (CODIGOCPS, AIH_NUM_AIH) VALUES (11, NULL)"), EngineError);
    EXPECT_THROW(exec(db(), "INSERT INTO CPSSUSAIH (CODIGOCPS, AIH_NUM_AIH) VALUES (11, '3524100000022')"), EngineError);

    // Applied again, nothing runs twice.
    db().defaultTransaction().commit();
    SchemaLoader again(db());
    again.applyFolder(tree.path());
    // An empty log means the second run over the same folder found nothing to create, change or
    // migrate.
    EXPECT_EQ(again.log(), QStringList());
}

TEST_F(MainMigrations, oneNumberOnTwoAttendancesStopsItUnchangedUntilTheNumbersAreMended)
{
    upgradeFromTheOlderFile();
    exec(db(), "INSERT INTO CPSSUSAIH (CODIGOCPS, AIH_NUM_AIH) VALUES (10, '3524100000011')");
    // Two rows with one number are fine under the old key but cannot both live under the new one.
    exec(db(), "INSERT INTO CPSSUSAIH (CODIGOCPS, AIH_NUM_AIH) VALUES (20, '3524100000011')");
    try {
        applyTodaysFiles();
        FAIL() << "the migration should stop";
    } catch (const DataError& e) {
        // The error has to name the migration file, which tells whoever runs the upgrade which
        // step stopped.
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("001-cpssusaih-chave.sql")) << e.what();
    }
    // The failed migration must leave the old key and both rows as they were, with no half-made
    // change such as a dropped key.
    EXPECT_EQ(keyColumns(), QStringList{"CODIGOCPS"});
    EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM CPSSUSAIH").toInt(), 2);

    exec(db(), "UPDATE CPSSUSAIH SET AIH_NUM_AIH = '3524100000022' WHERE CODIGOCPS = 20");
    db().defaultTransaction().commit();
    // The same folder is applied again with no other preparation: a migration that stopped does
    // not count as done, so it runs now that the numbers differ.
    SchemaLoader(db()).applyFolder(tree.path());
    EXPECT_EQ(keyColumns(), QStringList{"AIH_NUM_AIH"});
}

TEST_F(MainMigrations, theMatMedTotalsOfAnOlderDatabaseBecomeAmountsToTheEvenCent)
{
    // In this older form the totals are computed in double precision and never rounded, so
    // fractions of a cent stay in them.
    write("CPS3.sql",
          "CREATE TABLE CPS3 (\n"
          "    INDICE INTEGER NOT NULL,\n"
          "    QUANTIDADE INTEGER,\n"
          "    UNITARIO DOUBLE PRECISION,\n"
          "    GLOSA DOUBLE PRECISION,\n"
          "    TOTAL COMPUTED BY (COALESCE(QUANTIDADE, 0) * COALESCE(UNITARIO, 0)),\n"
          "    LIQUIDO COMPUTED BY (COALESCE(QUANTIDADE, 0) * COALESCE(UNITARIO, 0) - COALESCE(GLOSA, 0)),\n"
          "    CONSTRAINT PK_CPS3 PRIMARY KEY (INDICE)\n"
          ");\n");
    upgradeFromTheOlderFile();
    exec(db(), "INSERT INTO CPS3 (INDICE, QUANTIDADE, UNITARIO, GLOSA) VALUES (1, 1, 4.851, 4.85)");
    exec(db(), "INSERT INTO CPS3 (INDICE, QUANTIDADE, UNITARIO, GLOSA) VALUES (2, 3, 0.335, 0)");
    // Shows that the older column really gives 4.851; without this the checks after the upgrade
    // could pass with nothing changed.
    EXPECT_DOUBLE_EQ(scalar(db(), "SELECT TOTAL FROM CPS3 WHERE INDICE = 1").toDouble(), 4.851);

    db().defaultTransaction().commit();
    // Today's mat/med items keep their account's sum, of the items of a known product.
    for (const char* file : {"CPS3.sql", "CPS1.sql", "MATMED.sql"})
        write(file, readSchema(file));
    applyTodaysFiles();
    // Item 1 is 1 x 4.851, which becomes 4.85. Its LIQUIDO is then 4.85 - 4.85 = 0, where the
    // older column would have left 0.001.
    EXPECT_DOUBLE_EQ(scalar(db(), "SELECT TOTAL FROM CPS3 WHERE INDICE = 1").toDouble(), 4.85);
    EXPECT_DOUBLE_EQ(scalar(db(), "SELECT LIQUIDO FROM CPS3 WHERE INDICE = 1").toDouble(), 0);
    // 3 x 0.335 lies halfway between 1.00 and 1.01 and goes to the even cent, 1.00; rounding
    // halves up would give 1.01.
    EXPECT_DOUBLE_EQ(scalar(db(), "SELECT TOTAL FROM CPS3 WHERE INDICE = 2").toDouble(), 1.0);   // 1.005
}

// The items written before the accounts kept their sums are summed once into each account.
TEST_F(MainMigrations, theAccountsOfAnOlderDatabaseGetTheSumsOfTheirChargedItems)
{
    write("CPS1.sql", "CREATE TABLE CPS1 (CODIGOCPS INTEGER NOT NULL, CONSTRAINT PK_CPS1 PRIMARY KEY (CODIGOCPS));\n");
    write("CPS2.sql", "CREATE TABLE CPS2 (INDICE INTEGER NOT NULL, CODIGOCPS2 INTEGER, VALOR DOUBLE PRECISION, "
                      "COBRAR VARCHAR(1), CONSTRAINT PK_CPS2 PRIMARY KEY (INDICE));\n");
    upgradeFromTheOlderFile();
    exec(db(), "INSERT INTO CPS1 (CODIGOCPS) VALUES (1)");
    exec(db(), "INSERT INTO CPS1 (CODIGOCPS) VALUES (2)");
    int indice = 0;
    // The first element fixes the list's type, so the others can be plain braces. The items cover
    // two charged amounts in whole cents, one not charged (N) and one charged with a fraction of a
    // cent.
    for (const auto& [conta, valor, cobrar] : {std::tuple{1, 10.5, "S"}, {1, 2.25, "S"}, {1, 99.0, "N"}, {1, 0.125, "S"}})
        exec(db(), "INSERT INTO CPS2 (INDICE, CODIGOCPS2, VALOR, COBRAR) VALUES (:I, :C, :V, :B)",
             {{"I", ++indice}, {"C", conta}, {"V", valor}, {"B", cobrar}});

    db().defaultTransaction().commit();
    // These go in before applyTodaysFiles(), which applies the folder as it stands; a table left
    // in its older form would lack the columns read below.
    for (const char* file : {"CPS1.sql", "CPS2.sql", "CPS3.sql", "MATMED.sql"})
        write(file, readSchema(file));
    applyTodaysFiles();
    // 10.50 + 2.25 = 12.75, compared as 1275 to have a whole number. The 99.00 is left out because
    // it is not charged, and the 0.125 because it does not fit in whole cents; that one is counted
    // in the next check instead.
    EXPECT_EQ(scalar(db(), "SELECT CAST(SOMAITENS * 100 AS INTEGER) FROM CPS1 WHERE CODIGOCPS = 1").toInt(), 1275);
    EXPECT_EQ(scalar(db(), "SELECT ITENSFORADOSCENTAVOS FROM CPS1 WHERE CODIGOCPS = 1").toInt(), 1);   // 0.125
    EXPECT_EQ(scalar(db(), "SELECT CAST(SOMAITENS * 100 AS INTEGER) FROM CPS1 WHERE CODIGOCPS = 2").toInt(), 0);
}

// No older file is applied first, so the table is born with the new key. The migration is still
// recorded, with N in EXECUTADA, as there was nothing for it to move.
TEST_F(MainMigrations, aDatabaseMadeFromTodaysFilesHasTheNewKeyAndRecordsTheMigration)
{
    applyTodaysFiles();
    EXPECT_EQ(keyColumns(), QStringList{"AIH_NUM_AIH"});
    EXPECT_EQ(scalar(db(), "SELECT EXECUTADA FROM MIGRACOES_ESQUEMA WHERE ARQUIVO = '001-cpssusaih-chave.sql'").toString(), "N");
}

// The national lists the schema seeds reach a database made before they were seeded: the
// tables as an older build made them, empty, then today's files over them. A code the
// hospital had already given its own text keeps it.
TEST_F(MainMigrations, theSeededNationalListsReachAnOlderDatabaseKeepingTheHospitalsRows)
{
    const QStringList arquivos{"TISS11.sql", "TISS114.sql", "NACIONALIDADE.sql", "PARENTESCO.sql"};
    std::map<QString, int> semeadas;
    for (const QString& arquivo : arquivos) {
        const QString hoje = QString::fromUtf8(readSchema(arquivo));
        QStringList antigo;
        // The older file is today's without its seed lines. This works only while each seed INSERT
        // stands on a single line and starts it.
        for (const QString& linha : hoje.split('\n'))
            if (!linha.startsWith("INSERT INTO"))
                antigo << linha;
        // Dropping the last four characters, ".sql", gives the table's name: TISS11.sql becomes
        // TISS11. The count looks for the line break too, so an INSERT on the file's very first
        // line would not be counted.
        semeadas[arquivo.chopped(4)] = int(hoje.count("\nINSERT INTO"));
        write(arquivo, antigo.join('\n').toUtf8());
    }
    upgradeFromTheOlderFile();
    for (const auto& [tabela, n] : semeadas) {
        // With no seeds found, the comparison after the upgrade would be 0 against 0 and prove
        // nothing.
        ASSERT_GT(n, 0) << tabela.toStdString();
        EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM " + tabela).toInt(), 0);
    }
    // Takes code 11 before the seeds arrive, so the seed of that code meets an existing row.
    exec(db(), "INSERT INTO TISS114 (CODIGO, DESCRICAO) VALUES ('11', 'ALTA CURADO (TEXTO DO HOSPITAL)')");

    db().defaultTransaction().commit();
    for (const QString& arquivo : arquivos)
        write(arquivo, readSchema(arquivo));
    applyTodaysFiles();
    // The total is still n for TISS114 as well: the hospital's row stands in the place of the seed
    // for code 11, neither doubled nor replaced.
    for (const auto& [tabela, n] : semeadas)
        EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM " + tabela).toInt(), n) << tabela.toStdString();
    EXPECT_EQ(scalar(db(), "SELECT DESCRICAO FROM TISS114 WHERE CODIGO = '11'").toString(), "ALTA CURADO (TEXTO DO HOSPITAL)");
    EXPECT_EQ(scalar(db(), "SELECT DESCRICAO FROM TISS114 WHERE CODIGO = '12'").toString(), "Alta Melhorado");
    EXPECT_EQ(scalar(db(), "SELECT DESCRICAO FROM TISS11 WHERE CODIGO = '001'").toString(), "Aeroporto");

    // Nothing more the next time the program brings the database up to date.
    db().defaultTransaction().commit();
    SchemaLoader again(db());
    again.applyFolder(tree.path());
    EXPECT_EQ(again.log(), QStringList());
}

TEST_F(MainMigrations, aNameTheWordColumnsCannotHoldKeepsMinusOneInTheSixthAndTheMaisIndexGoes)
{
    writeOlderWordTable("CREATE INDEX PACIENTEPALAVRAS_P6 ON PACIENTEPALAVRAS (P6);\n"
                        "CREATE INDEX PACIENTEPALAVRAS_MAIS ON PACIENTEPALAVRAS (MAIS);\n");
    upgradeFromTheOlderFile();
    // The two rows differ in MAIS: the one with 1 must have its P6 overwritten with -1, and the
    // one with 0 must keep its 17.
    exec(db(), "INSERT INTO PACIENTEPALAVRAS (PACIENTE, A_NOME, P1, P6, MAIS) VALUES (1, 'ANA', 10, 16, 1)");
    exec(db(), "INSERT INTO PACIENTEPALAVRAS (PACIENTE, A_NOME, P1, P6, MAIS) VALUES (2, 'BIA', 11, 17, 0)");
    db().defaultTransaction().commit();

    write("PACIENTEPALAVRAS.sql", readSchema("PACIENTEPALAVRAS.sql"));
    applyTodaysFiles();
    EXPECT_EQ(scalar(db(), "SELECT P6 FROM PACIENTEPALAVRAS WHERE PACIENTE = 1").toInt(), -1);
    EXPECT_EQ(scalar(db(), "SELECT P6 FROM PACIENTEPALAVRAS WHERE PACIENTE = 2").toInt(), 17);
    // Index names are unique in the database, so a count of 0 proves the older index was dropped.
    EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'PACIENTEPALAVRAS_MAIS'").toInt(), 0);
}

// The indexes in name order are built on the rows an older database holds; each column's
// own index, built on the empty table, gets its figures made anew, so that the engine
// keeps taking it for the plain word searches.
TEST_F(MainMigrations, theWordColumnsGetIndexesInNameOrderAndTheirOwnIndexesFreshFigures)
{
    writeOlderWordTable("CREATE INDEX PACIENTEPALAVRAS_P1 ON PACIENTEPALAVRAS (P1);\n");
    upgradeFromTheOlderFile();
    // i % 4 spreads the 40 rows evenly over the four values 0 to 3, which makes the index's figure
    // easy to foretell.
    for (int i = 1; i <= 40; ++i)
        exec(db(), "INSERT INTO PACIENTEPALAVRAS (PACIENTE, A_NOME, P1) VALUES (:K, :N, :P)",
             {{"K", i}, {"N", QString("NOME %1").arg(i)}, {"P", i % 4}});
    db().defaultTransaction().commit();
    // Reads the selectivity the engine stored for an index, roughly one divided by the number of
    // distinct values. The engine does not update it as rows come in, only when it is computed
    // anew.
    const auto figura = [this](const char* indice) {
        return scalar(db(), "SELECT RDB$STATISTICS FROM RDB$INDICES WHERE RDB$INDEX_NAME = :I", {{"I", indice}})
            .toDouble();
    };
    // The index was built on an empty table, so its figure is still 0 in spite of the 40 rows; the
    // value read after the upgrade can then only come from a fresh computation.
    ASSERT_EQ(figura("PACIENTEPALAVRAS_P1"), 0.0);

    write("PACIENTEPALAVRAS.sql", readSchema("PACIENTEPALAVRAS.sql"));
    applyTodaysFiles();
    // Four distinct values give 1 / 4 = 0.25.
    EXPECT_DOUBLE_EQ(figura("PACIENTEPALAVRAS_P1"), 0.25);
    // Each of the six word columns must have its _NOME index, and each index must have two
    // segments; a missing index would count 0.
    for (int c = 1; c <= 6; ++c)
        EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM RDB$INDEX_SEGMENTS WHERE RDB$INDEX_NAME = :I",
                         {{"I", QString("PACIENTEPALAVRAS_P%1_NOME").arg(c)}})
                      .toInt(),
                  2)
            << c;
}
