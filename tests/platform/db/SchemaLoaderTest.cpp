// Schema files make a new database and add what is missing to an old one.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Tables.h"
#include "fixtures/DatabaseTest.h"
#include "platform/db/Transaction.h"

using namespace db;

class Schema : public support::BlankDatabaseTest {
protected:
    // Reads the column names from the system tables in position order, so a comparison with a list
    // also checks the order of the columns. TRIM takes off the padding of the fixed-width name.
    // The table name must be given as it is stored, in capitals for an unquoted one; an unknown
    // table gives an empty list and no error.
    QStringList columns(const QString& table)
    {
        Statement st(db());
        st.setSql("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :T ORDER BY RDB$FIELD_POSITION");
        st.param("T").setValue(table);
        st.execute();
        QStringList out;
        while (st.next())
            out << st.value(0).toString();
        return out;
    }
};

TEST_F(Schema, splitsOnTheTerminatorHonouringSetTermQuotesAndComments)
{
    // Six lines give three statements: the two SET TERM lines change the terminator and are not
    // statements themselves. The semicolons in the default, in the comments and in the trigger
    // body must not split anything.
    const QStringList s = SchemaLoader::splitStatements(
        "CREATE TABLE A (X VARCHAR(5) DEFAULT ';');\n"
        "-- a comment; with a terminator\n"
        "SET TERM ^ ;\n"
        "CREATE TRIGGER T FOR A BEFORE INSERT AS BEGIN NEW.X = 'a;b'; END^\n"
        "SET TERM ; ^\n"
        "/* ; */ CREATE INDEX I ON A (X);");
    ASSERT_EQ(s.size(), 3);
    EXPECT_EQ(s[0], "CREATE TABLE A (X VARCHAR(5) DEFAULT ';')");
    // With ^ as the terminator, the semicolons after 'a;b' and END stay in the body and the ^ is
    // dropped. Comparing just the end leaves open whether a comment before the statement is kept
    // with it.
    EXPECT_TRUE(s[1].endsWith("BEGIN NEW.X = 'a;b'; END"));
    EXPECT_TRUE(s[2].endsWith("CREATE INDEX I ON A (X)"));
}

TEST_F(Schema, objectsMayUseOneAnotherWhateverTheOrder)
{
    SchemaLoader loader(db());
    // The view, trigger and index come before the table and sequence they use, so running the text
    // from top to bottom would fail.
    loader.applyText(R"(
        CREATE VIEW V_ATIVOS AS SELECT K FROM T WHERE ATIVO = 'S';
        SET TERM ^ ;
        CREATE TRIGGER T_BI FOR T ACTIVE BEFORE INSERT AS BEGIN IF (NEW.K IS NULL) THEN NEW.K = NEXT VALUE FOR GEN_T; END^
        SET TERM ; ^
        CREATE INDEX T_ATIVO ON T (ATIVO);
        CREATE TABLE T (K INTEGER NOT NULL PRIMARY KEY, ATIVO VARCHAR(1));
        CREATE SEQUENCE GEN_T;
        INSERT INTO T (ATIVO) VALUES ('S');
    )");
    // The seed row gives no K, and K is NOT NULL. A value of 1 therefore shows that both the
    // sequence and the trigger were in place before the row went in.
    EXPECT_EQ(scalar(db(), "SELECT K FROM V_ATIVOS").toInt(), 1);
    EXPECT_TRUE(loader.log().contains("CREATE VIEW V_ATIVOS"));
    EXPECT_TRUE(loader.log().contains("INSERT T"));
}

TEST_F(Schema, secondApplyAddsOnlyTheNewColumnsAndObjects)
{
    const QString v1 = "CREATE TABLE P (K INTEGER NOT NULL, NOME VARCHAR(20), CONSTRAINT PK_P PRIMARY KEY (K));"
                       "CREATE SEQUENCE GEN_P;"
                       "INSERT INTO P VALUES (1, 'um');";
    SchemaLoader loader(db());
    loader.applyText(v1);
    loader.applyText(v1);
    // log() tells of the latest apply alone: it is empty here although the first call created the
    // table, the sequence and the row.
    EXPECT_TRUE(loader.log().isEmpty());
    EXPECT_EQ(support::countRows(db(), "P"), 1);   // seed rows only into a new table

    // The seed row has four values, so it fits only after CPF and OBS are added. It names no
    // columns, which means its key has to be found by position.
    loader.applyText("CREATE TABLE P (K INTEGER NOT NULL, NOME VARCHAR(20), CPF VARCHAR(11),"
                     " OBS BLOB SUB_TYPE TEXT, CONSTRAINT PK_P PRIMARY KEY (K));"
                     "CREATE SEQUENCE GEN_P; CREATE INDEX P_CPF ON P (CPF);"
                     "INSERT INTO P VALUES (2, 'dois', NULL, NULL);");
    // Added columns come first, then the index that needs CPF, then the row. GEN_P is in the file
    // too but exists already, so it leaves no entry.
    EXPECT_EQ(loader.log(), QStringList({"ADD P.CPF", "ADD P.OBS", "CREATE INDEX P_CPF", "INSERT P"}));
    EXPECT_EQ(columns("P"), QStringList({"K", "NOME", "CPF", "OBS"}));
    EXPECT_EQ(support::countRows(db(), "P"), 2);   // the new seed row, by its free key

    // A comment between two columns, commas and all, is no column of its own.
    const QString v3 = "CREATE TABLE P (K INTEGER NOT NULL, NOME VARCHAR(20), CPF VARCHAR(11),"
                       " OBS BLOB SUB_TYPE TEXT,\n    -- read with the row, not used, kept\n"
                       "    SIGLA VARCHAR(2), /* a, b */ CONSTRAINT PK_P PRIMARY KEY (K));";
    loader.applyText(v3);
    EXPECT_EQ(loader.log(), QStringList({"ADD P.SIGLA"}));
    loader.applyText(v3);
    EXPECT_TRUE(loader.log().isEmpty());
}

// A database made before its seed rows joined the files gets them by key, once: a row the
// hospital changed keeps its values, one it deleted stays deleted, and a table without a
// key or rows drawn from a query get nothing.
TEST_F(Schema, seedRowsReachAnOlderDatabaseByKeyOnceWithoutOverwriting)
{
    SchemaLoader loader(db());
    const QString tabelas = "CREATE TABLE S (K INTEGER NOT NULL, NOME VARCHAR(30), CONSTRAINT PK_S PRIMARY KEY (K));"
                            "CREATE TABLE L (NOME VARCHAR(30));"
                            "CREATE TABLE Q (K INTEGER NOT NULL PRIMARY KEY);";
    // Applying the tables without rows and then inserting one by hand imitates a database in use
    // before the seed rows were written. The commit makes that row visible to other transactions.
    loader.applyText(tabelas);
    exec(db(), "INSERT INTO S (K, NOME) VALUES (2, 'DOIS DO HOSPITAL')");
    db().defaultTransaction().commit();

    const QString hoje = tabelas +
                         "INSERT INTO S (K, NOME) VALUES (1, 'um');\n"
                         "-- a comment before a row\n"
                         "INSERT INTO S (K, NOME) VALUES (2, 'dois');"
                         "INSERT INTO S VALUES (3, 'tres; com ponto e virgula');"
                         "INSERT INTO L (NOME) VALUES ('sem chave');"
                         "INSERT INTO Q (K) SELECT K FROM S;";
    loader.applyText(hoje);
    // SEMENTES_ESQUEMA is not in the script: the loader makes it itself, and here not before the
    // first apply that has seed rows. The two INSERT S entries are keys 1 and 3, since key 2 is
    // taken by the hospital's row.
    EXPECT_EQ(loader.log(), QStringList({"CREATE TABLE SEMENTES_ESQUEMA", "INSERT S", "INSERT S"}));
    // LIST joins the rows into one string, so keys, values and the absence of extra rows are
    // checked at once. Row 3 also shows that a semicolon inside quotes survives the splitting.
    EXPECT_EQ(scalar(db(), "SELECT LIST(K || '=' || NOME, '|') FROM (SELECT K, NOME FROM S ORDER BY K)").toString(),
              "1=um|2=DOIS DO HOSPITAL|3=tres; com ponto e virgula");
    EXPECT_EQ(support::countRows(db(), "L"), 0);
    EXPECT_EQ(support::countRows(db(), "Q"), 0);

    // The hospital renames one and deletes another: the next upgrade brings neither back.
    exec(db(), "UPDATE S SET NOME = 'UM MUDADO' WHERE K = 1");
    exec(db(), "DELETE FROM S WHERE K = 3");
    db().defaultTransaction().commit();
    // Key 3 is free again, so a test for a free key alone would bring the row back. The loader has
    // to remember that it has already dealt with that row.
    loader.applyText(hoje);
    EXPECT_TRUE(loader.log().isEmpty()) << loader.log().join(", ").toStdString();
    EXPECT_EQ(scalar(db(), "SELECT LIST(K || '=' || NOME, '|') FROM (SELECT K, NOME FROM S ORDER BY K)").toString(),
              "1=UM MUDADO|2=DOIS DO HOSPITAL");

    // A table made now takes every row, each once however often the files are applied.
    const QString nova = "CREATE TABLE N (K INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(30));"
                         "CREATE TABLE M (NOME VARCHAR(30));"
                         "INSERT INTO N VALUES (1, 'um'); INSERT INTO N VALUES (2, 'dois');"
                         "INSERT INTO M VALUES ('sem chave');";
    // M has no key, like L above, but it is created in the same apply as its row and so receives
    // it. On the second apply M is no longer new and the row is not added again.
    loader.applyText(nova);
    loader.applyText(nova);
    EXPECT_EQ(support::countRows(db(), "N"), 2);
    EXPECT_EQ(support::countRows(db(), "M"), 1);
}

TEST_F(Schema, aLaterFileWidensColumnsAndNeverNarrowsThem)
{
    SchemaLoader loader(db());
    loader.applyText("CREATE TABLE W (K INTEGER NOT NULL, MED SMALLINT, ESP VARCHAR(2), SIGLA CHAR(2),"
                     " OPE VARCHAR(40), CURTO VARCHAR(10), CONSTRAINT PK_W PRIMARY KEY (K));"
                     "CREATE INDEX W_MED ON W (MED);"
                     "INSERT INTO W VALUES (1, 12, 'AB', 'XY', 'texto', 'dez letras');");
    // MED grows while the index W_MED stands on it, so widening has to work with an indexed
    // column. CURTO asks for 5 where the database has 10, and is the one changed column that must
    // be left as it is.
    loader.applyText("CREATE TABLE W (K INTEGER NOT NULL, MED INTEGER, ESP VARCHAR(4), SIGLA CHAR(3),"
                     " OPE VARCHAR(150), CURTO VARCHAR(5), CONSTRAINT PK_W PRIMARY KEY (K));"
                     "CREATE INDEX W_MED ON W (MED);");
    EXPECT_EQ(loader.log(), QStringList({"WIDEN W.MED INTEGER", "WIDEN W.ESP VARCHAR(4)", "WIDEN W.SIGLA CHAR(3)",
                                         "WIDEN W.OPE VARCHAR(150)"}));
    Statement st(db());
    // The log alone would not prove the change, so this row needs the new sizes: 70000 is above
    // the SMALLINT limit of 32767, ABCD is longer than 2 characters and the last text is longer
    // than 40.
    st.setSql("INSERT INTO W (K, MED, ESP, OPE) VALUES (2, :MED, :ESP, :OPE)");
    st.param("MED").setValue(70000);
    st.param("ESP").setValue(QStringLiteral("ABCD"));
    st.param("OPE").setValue(QString(150, QLatin1Char('o')));
    st.execute();
    EXPECT_EQ(support::countRows(db(), "W"), 2);
    EXPECT_EQ(scalar(db(), "SELECT MED FROM W WHERE K = 1").toInt(), 12);
    // The stored text has ten characters, twice what the second file asks for, so it would not fit
    // if CURTO had been narrowed.
    EXPECT_EQ(scalar(db(), "SELECT CURTO FROM W WHERE K = 1").toString(), QStringLiteral("dez letras"));
    EXPECT_EQ(scalar(db(), "SELECT MED FROM W WHERE K = 2").toInt(), 70000);
    // Here MED and ESP are smaller than in the database, and SIGLA, OPE, CURTO and the index are
    // left out. Neither a smaller size nor an absence gives a log entry.
    loader.applyText("CREATE TABLE W (K INTEGER NOT NULL, MED SMALLINT, ESP VARCHAR(3), CONSTRAINT PK_W PRIMARY KEY (K));");
    EXPECT_TRUE(loader.log().isEmpty());
}

TEST_F(Schema, changedBodiesAreAppliedAgainUnchangedOnesAreNot)
{
    SchemaLoader loader(db());
    const QString v1 = "CREATE OR ALTER VIEW V AS SELECT 1 AS N FROM RDB$DATABASE;";
    loader.applyText(v1);
    loader.applyText(v1);
    EXPECT_TRUE(loader.log().isEmpty());
    loader.applyText("CREATE OR ALTER VIEW V AS SELECT 2 AS N FROM RDB$DATABASE;");
    // The entry says ALTER, not CREATE, because V already exists. The text is CREATE OR ALTER in
    // both versions, so the wording comes from the state of the database.
    EXPECT_EQ(loader.log(), QStringList({"ALTER VIEW V"}));
    EXPECT_EQ(scalar(db(), "SELECT N FROM V").toInt(), 2);
}

TEST_F(Schema, aStoredFunctionIsCreatedThenAlteredOnlyWhenItsBodyChanges)
{
    SchemaLoader loader(db());
    const QString v1 = "SET TERM ^ ;\nCREATE OR ALTER FUNCTION DOBRO (N INTEGER) RETURNS INTEGER AS BEGIN RETURN N * 2; END^\n"
                       "SET TERM ; ^\n";
    loader.applyText(v1);
    EXPECT_EQ(loader.log(), QStringList({"CREATE FUNCTION DOBRO"}));
    EXPECT_EQ(scalar(db(), "SELECT DOBRO(21) FROM RDB$DATABASE").toInt(), 42);
    // A new loader has no memory of the first one, so finding the function unchanged must rest on
    // what the database holds.
    SchemaLoader again(db());
    again.applyText(v1);
    EXPECT_TRUE(again.log().isEmpty());
    // The new body gives 21 + 21 + 1 = 43 where the old one gave 42, so the result tells which
    // body is in force.
    again.applyText("SET TERM ^ ;\nCREATE OR ALTER FUNCTION DOBRO (N INTEGER) RETURNS INTEGER AS BEGIN RETURN N + N + 1; END^\n"
                    "SET TERM ; ^\n");
    EXPECT_EQ(again.log(), QStringList({"ALTER FUNCTION DOBRO"}));
    EXPECT_EQ(scalar(db(), "SELECT DOBRO(21) FROM RDB$DATABASE").toInt(), 43);
}

TEST_F(Schema, aRoleIsMadeOnceAndABlockRunsOnEveryApplyAfterTheTables)
{
    // The block grants what the tables are at the end of each apply, so that a table a
    // later apply adds is granted too.
    const QString roteiro = "CREATE ROLE LEITOR;\n"
                            "SET TERM ^ ;\n"
                            "EXECUTE BLOCK AS DECLARE T VARCHAR(63); BEGIN\n"
                            "  FOR SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0\n"
                            "      AND RDB$RELATION_NAME NOT IN (SELECT RDB$RELATION_NAME FROM RDB$USER_PRIVILEGES\n"
                            "                                    WHERE RDB$USER = 'LEITOR') INTO :T DO\n"
                            "    EXECUTE STATEMENT 'GRANT SELECT ON \"' || T || '\" TO ROLE LEITOR';\n"
                            "END^\n"
                            "SET TERM ; ^\n";
    const QString grants = "SELECT COUNT(*) FROM RDB$USER_PRIVILEGES WHERE RDB$USER = 'LEITOR'";
    SchemaLoader loader(db());
    loader.applyText(roteiro + "CREATE TABLE A (X INTEGER);\n");
    // The block leaves no log entry of its own; its effect shows in the count of privileges.
    EXPECT_EQ(loader.log(), QStringList({"CREATE ROLE LEITOR", "CREATE TABLE A"}));
    EXPECT_EQ(scalar(db(), grants).toInt(), 1);
    SchemaLoader again(db());
    again.applyText(roteiro + "CREATE TABLE A (X INTEGER);\nCREATE TABLE B (X INTEGER);\n");
    EXPECT_EQ(again.log(), QStringList({"CREATE TABLE B"}));
    // One privilege is A's from the first apply and the other is B's. The role was not created
    // again, yet the block did run again.
    EXPECT_EQ(scalar(db(), grants).toInt(), 2);
}

TEST_F(Schema, anUnknownStatementOrABrokenOneIsRefused)
{
    EXPECT_THROW(SchemaLoader(db()).applyText("DROP TABLE X;"), DataError);
    try {
        // The statement is of a known kind but its column type does not exist, so the refusal
        // comes from the engine and carries its text.
        SchemaLoader(db()).applyText("CREATE TABLE Y (A NAOTIPO);");
        FAIL() << "accepted";
    } catch (const EngineError& e) {
        EXPECT_FALSE(e.text().isEmpty());
    }
}

TEST_F(Schema, sharedListBringsAnotherFoldersTablesAndRefusesAMissingFile)
{
    QTemporaryDir tree;
    ASSERT_TRUE(QDir(tree.path()).mkpath("outra") && QDir(tree.path()).mkpath("esta"));
    // An ASSERT inside the lambda leaves the lambda and not the test. The file is closed when f
    // goes out of scope, so its content is on disk before the loader reads it.
    auto escreve = [&](const QString& caminho, const QByteArray& texto) {
        QFile f(tree.filePath(caminho));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto);
    };
    escreve("outra/CEP.sql", "CREATE TABLE CEP (CEP VARCHAR(8) NOT NULL PRIMARY KEY);");
    escreve("esta/PACIENTE.sql", "CREATE TABLE PACIENTE (CODIGO INTEGER NOT NULL PRIMARY KEY);");
    // The path is relative to the folder that holds the list. The # line and the empty line must
    // be passed over, or they would be taken for missing files.
    escreve("esta/shared.list", "# the other folder's table\n../outra/CEP.sql\n\n");

    SchemaLoader(db()).applyFolder(tree.filePath("esta"));
    EXPECT_EQ(columns("CEP"), QStringList{"CEP"});
    EXPECT_EQ(columns("PACIENTE"), QStringList{"CODIGO"});

    // Opening for writing replaces the old list, so the missing file is now its single entry.
    escreve("esta/shared.list", "../outra/FALTA.sql\n");
    EXPECT_THROW(SchemaLoader(db()).applyFolder(tree.filePath("esta")), DataError);
}

// The schema folders of the program: each one applies to a blank database, and again
// without changes.
class SchemaFolders : public support::BlankDatabaseTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SchemaFolders, applyToABlankDatabaseAndAgainWithoutChanges)
{
    SchemaLoader loader(db());
    loader.applyFolder(QString(WS_SCHEMA_DIR) + "/" + GetParam());
    loader.applyFolder(QString(WS_SCHEMA_DIR) + "/" + GetParam());
    // This log belongs to the second apply. An entry here means that something in the folder is
    // not recognised as already present in the database.
    EXPECT_EQ(loader.log(), QStringList());
}

// Each name becomes a test of its own with its own database. The list is kept by hand, so a new
// schema folder is not covered until it is added here.
INSTANTIATE_TEST_SUITE_P(Program, SchemaFolders,
                         ::testing::Values("main", "stock", "images", "finance", "accounting", "assets", "cep", "pacs"));

class StartupTables : public support::DatabaseTest {};

TEST_F(StartupTables, loginTablesHaveTheirKeysAndTheServerTime)
{
    // No row in this test gives its key column; insertRow returns the one named last, and a value
    // above zero shows that the database assigned it. The 120 characters check that SENHA is wide
    // enough.
    const QVariant user = support::insertRow(db(), "USUARIOS", {{"A_NOME", "Maria"}, {"SENHA", QString(120, 'h')}}, "CODIGO");
    EXPECT_GT(user.toInt(), 0);
    const QVariant log = support::insertRow(
        db(), "LOGUSUARIO", {{"USUARIO", user}, {"SISTEMA", "Vorstal"}, {"ENTRADA", QDateTime::currentDateTime()}}, "INDICE");
    EXPECT_GT(log.toInt(), 0);
    EXPECT_GT(support::insertRow(db(), "MEDICOS", {{"A_NOME", "Dr. José"}}, "A_MEDICOS").toInt(), 0);
    EXPECT_GT(support::insertRow(db(), "EMPRESACONFIG", {{"SISTEMA", "VORSTAL"}, {"PARAMETRO", "X"}}, "INDICE").toInt(), 0);
    EXPECT_GT(support::insertRow(db(), "USUARIOCONFIG", {{"USUARIO", user}, {"PARAMETRO", "X"}}, "INDICE").toInt(), 0);
    EXPECT_GT(support::insertRow(db(), "EMPRESAS", {{"RAZAOSOCIAL", "Hospital"}}, "CODIGO").toInt(), 0);
    const QDateTime now = scalar(db(), "SELECT DATAATUAL FROM AGORA").toDateTime();
    // The difference is taken without its sign because the server's clock may be ahead of or
    // behind this one.
    EXPECT_LT(qAbs(now.secsTo(QDateTime::currentDateTime())), 60);
}

// Migrations: the changes that files cannot describe, run once, in order, and recorded.
class Migrations : public Schema {
protected:
    QTemporaryDir tree;

    // Makes the missing folders on the way, such as migrations/, and replaces a file that exists.
    // The tests rely on that to change a schema file or a migration between two applies.
    void write(const QString& path, const QByteArray& text)
    {
        QDir().mkpath(QFileInfo(tree.filePath(path)).absolutePath());
        QFile f(tree.filePath(path));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

    // Gives one "file:flag" text per recorded migration, in name order: S for one that was run, N
    // for one that was just noted on a new database. The query fails if MIGRACOES_ESQUEMA does not
    // exist.
    QStringList recorded()
    {
        Statement st(db());
        st.setSql("SELECT TRIM(ARQUIVO) || ':' || EXECUTADA FROM MIGRACOES_ESQUEMA ORDER BY ARQUIVO");
        st.execute();
        QStringList out;
        while (st.next())
            out << st.value(0).toString();
        return out;
    }
};

TEST_F(Migrations, aNewDatabaseRecordsThemWithoutRunningThem)
{
    write("T.sql", "CREATE TABLE T (K INTEGER NOT NULL PRIMARY KEY);");
    // Run on the files' final form it would fail: it must not run.
    write("migrations/001-drop.sql", "DROP TABLE NAO_EXISTE;");
    SchemaLoader loader(db());
    loader.applyFolder(tree.path());
    EXPECT_TRUE(loader.log().contains("RECORD 001-drop.sql"));
    EXPECT_EQ(recorded(), QStringList{"001-drop.sql:N"});
    EXPECT_EQ(columns("T"), QStringList{"K"});

    loader.applyFolder(tree.path());
    EXPECT_EQ(loader.log(), QStringList());
}

TEST_F(Migrations, anOlderDatabaseRunsEachOnceInNameOrderAfterTheFiles)
{
    write("T.sql", "CREATE TABLE T (K INTEGER NOT NULL, V VARCHAR(10), CONSTRAINT PK_T PRIMARY KEY (K));");
    SchemaLoader loader(db());
    // With no migrations folder yet, this apply makes the database that counts as older in the
    // next one.
    loader.applyFolder(tree.path());
    exec(db(), "INSERT INTO T (K, V) VALUES (1, 'um')");
    db().defaultTransaction().commit();

    // The newer file adds a column the migrations fill; 002 needs what 001 did.
    write("T.sql", "CREATE TABLE T (K INTEGER NOT NULL, V VARCHAR(10), W VARCHAR(10), CONSTRAINT PK_T PRIMARY KEY (K));");
    write("migrations/002-copia.sql", "UPDATE T SET W = V || '!' WHERE W = V;");
    // Written after 002, so the order of running must come from the names. Row 1 goes from NULL to
    // 'um' here and to 'um!' in 002; in the reverse order 002 would match nothing, as W would
    // still be NULL.
    write("migrations/001-preenche.sql", "UPDATE T SET W = V;\nINSERT INTO T (K, V) VALUES (2, 'dois');");
    loader.applyFolder(tree.path());
    EXPECT_EQ(loader.log().filter("MIGRATE"), (QStringList{"MIGRATE 001-preenche.sql", "MIGRATE 002-copia.sql"}));
    EXPECT_EQ(scalar(db(), "SELECT W FROM T WHERE K = 1").toString(), "um!");
    EXPECT_EQ(recorded(), (QStringList{"001-preenche.sql:S", "002-copia.sql:S"}));

    loader.applyFolder(tree.path());
    EXPECT_EQ(loader.log(), QStringList());
    // Running 001 a second time would insert key 2 again and break the primary key, so two rows
    // and no error show that it ran once.
    EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM T").toInt(), 2);
}

TEST_F(Migrations, aFailingOneNamesItselfStaysUnrecordedAndRunsAgainLater)
{
    write("T.sql", "CREATE TABLE T (K INTEGER NOT NULL PRIMARY KEY);");
    SchemaLoader(db()).applyFolder(tree.path());
    write("migrations/001-falha.sql", "ALTER TABLE T ADD CONSTRAINT UQ_NAO FOREIGN KEY (K) REFERENCES NAO_EXISTE (K);");
    try {
        SchemaLoader(db()).applyFolder(tree.path());
        FAIL() << "the migration should fail";
    } catch (const DataError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("001-falha.sql")) << e.what();
    }
    // The query works although the migration failed, so the table of records exists by then and
    // holds no line for the failed file.
    EXPECT_EQ(recorded(), QStringList());

    // The same file name with a new text: since the failure left no record, the next apply runs
    // it.
    write("migrations/001-falha.sql", "INSERT INTO T (K) VALUES (7);");
    SchemaLoader(db()).applyFolder(tree.path());
    EXPECT_EQ(recorded(), QStringList{"001-falha.sql:S"});
    EXPECT_EQ(scalar(db(), "SELECT K FROM T").toInt(), 7);
}
