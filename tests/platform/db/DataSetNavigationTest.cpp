// Reading a dataset: moves, searches, bookmarks, filters, calculated and lookup fields,
// master-detail and the select text by lines.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Tables.h"
#include "platform/db/DataSource.h"
#include "fixtures/DatabaseTest.h"

using namespace db;

class DataSetReading : public support::BlankDatabaseTest {
protected:
    void SetUp() override
    {
        BlankDatabaseTest::SetUp();
        dbtest::createItems(db());
        items.setDatabase(&db());
        dbtest::prepareItems(items);
    }

    QList<int> ids(DataSet& ds)
    {
        QList<int> out;
        for (ds.first(); !ds.eof(); ds.next())
            out << ds.field("ID").asInteger();
        return out;
    }

    DataSet items;
};

TEST_F(DataSetReading, movesKeepBofEofAndRecNo)
{
    items.open();
    EXPECT_TRUE(items.bof());
    EXPECT_FALSE(items.eof());
    EXPECT_EQ(items.recNo(), 1);
    EXPECT_EQ(items.moveBy(3), 3);
    EXPECT_EQ(items.field("ID").asInteger(), 4);
    EXPECT_EQ(items.moveBy(10), 2);
    EXPECT_TRUE(items.eof());
    EXPECT_EQ(items.moveBy(-20), -5);
    EXPECT_TRUE(items.bof());
    items.setRecNo(5);
    EXPECT_EQ(items.field("NOME").asString(), "Couve");
    EXPECT_EQ(items.recordCount(), 6);
    EXPECT_EQ(ids(items), QList<int>({1, 2, 3, 4, 5, 6}));
}

// A row number counts the rows the filter shows; past the last one the cursor stays.
TEST_F(DataSetReading, aRowNumberCountsTheRowsShown)
{
    struct Caso {
        int recNo;
        bool filtered;
        int id;   // the row the cursor stands on afterwards (it starts on the second shown)
    };
    const Caso casos[] = {{1, false, 1}, {6, false, 6}, {0, false, 1}, {7, false, 2}, {-3, false, 1},
                          {1, true, 4}, {3, true, 6}, {4, true, 5}, {0, true, 4}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.recNo << (c.filtered ? " filtered" : ""));
        items.close();
        items.onFilterRecord = [](DataSet& ds) { return ds.field("GRUPO").asInteger() != 1; };
        items.setFiltered(c.filtered);
        items.open();
        items.next();
        items.setRecNo(c.recNo);
        EXPECT_EQ(items.field("ID").asInteger(), c.id);
    }
}

TEST_F(DataSetReading, locateIsExactUnlessAskedOtherwise)
{
    items.open();
    EXPECT_FALSE(items.locate("NOME", "banana"));
    EXPECT_EQ(items.field("ID").asInteger(), 1);   // not found: no move
    EXPECT_TRUE(items.locate("NOME", "banana", CaseInsensitive));
    EXPECT_EQ(items.field("ID").asInteger(), 1);
    EXPECT_TRUE(items.locate("NOME", "banana-", CaseInsensitive | PartialKey));
    EXPECT_EQ(items.field("ID").asInteger(), 3);
    EXPECT_TRUE(items.locate("GRUPO;NOME", QVariantList{2, "Couve"}));
    EXPECT_EQ(items.field("ID").asInteger(), 5);
    EXPECT_TRUE(items.locate("GRUPO", QVariant()));
    EXPECT_EQ(items.field("NOME").asString(), "Sal");
    EXPECT_TRUE(items.locate("VALOR", QVariant::fromValue(util::Currency::parse("1.99"))));
    EXPECT_EQ(items.field("ID").asInteger(), 4);
}

TEST_F(DataSetReading, lookupReadsWithoutMoving)
{
    items.open();
    items.last();
    EXPECT_EQ(items.lookup("ID", 2, "NOME").toString(), "Laranja");
    EXPECT_EQ(items.lookup("ID", 4, "NOME;GRUPO").toList(), QVariantList({"Alface", 2}));
    EXPECT_TRUE(items.lookup("ID", 77, "NOME").isNull());
    EXPECT_EQ(items.field("ID").asInteger(), 6);
}

// Locates repeated on one key are answered from an index of the rows; every change of
// the rows must show in the next answer as it would in a walk of the rows.
TEST_F(DataSetReading, repeatedLocatesByAKeyFollowEveryChangeOfTheRows)
{
    items.open();
    const auto nomeDe = [&](const QVariant& grupo) {
        return items.locate("GRUPO", grupo) ? items.field("NOME").asString() : QString();
    };
    EXPECT_EQ(nomeDe(2), "Alface");
    EXPECT_EQ(nomeDe(1), "Banana");
    EXPECT_EQ(nomeDe(7), "");
    EXPECT_EQ(nomeDe(QVariant()), "Sal");
    EXPECT_EQ(nomeDe("2"), "Alface");   // a text still compares as the number it spells
    EXPECT_EQ(items.lookup("GRUPO", 2, "ID").toInt(), 4);
    EXPECT_EQ(items.lookup("GRUPO", 2, "ID").toInt(), 4);

    // Moves by the name, which the index of the group leaves alone.
    items.locate("NOME", "Couve");
    items.edit();
    items.field("GRUPO").setValue(7);
    items.post();
    EXPECT_EQ(nomeDe(7), "Couve");
    EXPECT_EQ(nomeDe(7), "Couve");

    items.locate("NOME", "Banana");
    items.insert();   // placed before Banana, so it comes first among group 1
    items.field("ID").setValue(50);
    items.field("NOME").setValue("Abacate");
    items.field("GRUPO").setValue(1);
    items.post();
    EXPECT_EQ(nomeDe(1), "Abacate");
    EXPECT_EQ(nomeDe(1), "Abacate");
    items.remove();
    EXPECT_EQ(nomeDe(1), "Banana");

    items.onFilterRecord = [](DataSet& ds) { return ds.field("NOME").asString() != "Banana"; };
    items.setFiltered(true);
    EXPECT_EQ(nomeDe(1), "Laranja");
    EXPECT_EQ(nomeDe(1), "Laranja");
}

// Keys the index must tell apart however they fall in its table: a run, steps of a power
// of two, the ends of a whole number, negatives, zero, and values held by several rows far
// apart; each search gives the first row holding the value, as a walk would.
TEST_F(DataSetReading, locatesByAKeyOfManyRowsFindTheFirstRowHoldingIt)
{
    SchemaLoader(db()).applyText("CREATE TABLE CHAVES (ORDEM INTEGER NOT NULL PRIMARY KEY, CHAVE BIGINT, PRECO NUMERIC(15,2));");
    exec(db(), "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 3000) DO BEGIN "
               "INSERT INTO CHAVES VALUES (:I, CASE MOD(:I, 5) WHEN 0 THEN :I WHEN 1 THEN CAST(:I AS BIGINT) * 1048576 "
               "WHEN 2 THEN -:I WHEN 3 THEN MOD(:I, 7) ELSE NULL END, MOD(:I, 10) + 0.5 * MOD(:I, 3)); I = I + 1; END END");
    exec(db(), "INSERT INTO CHAVES VALUES (3000, 9223372036854775807, NULL)");
    exec(db(), "INSERT INTO CHAVES VALUES (3001, -9223372036854775808, NULL)");
    exec(db(), "INSERT INTO CHAVES VALUES (3002, 1048576, NULL)");
    DataSet chaves(&db());
    chaves.sql() = "SELECT ORDEM, CHAVE, PRECO FROM CHAVES ORDER BY ORDEM";
    chaves.open();
    const struct {
        qint64 chave;
        int ordem;   // -1: no row holds it
    } casos[] = {
        {0, 0},                          // a run's first, before the small values repeat it
        {5, 5},          {2995, 2995},   // a run
        {1048576, 1},                    // a step's value held again by the last row
        {qint64(6) * 1048576, 6},        {qint64(2996) * 1048576, 2996},
        {-7, 7},         {-2997, 2997},  // negatives
        {3, 3},                          // held by many rows: the first
        {6, 13},                         // the run has no 6; the small values reach it at 13
        {9223372036854775807LL, 3000},   {qint64(-9223372036854775807LL - 1), 3001},
        {4, 18},         {7, -1},        {3001, -1},      {qint64(3001) * 1048576, -1},
    };
    for (int vez = 0; vez < 2; ++vez) {   // the first search walks, those after ask the index
        for (const auto& c : casos) {
            SCOPED_TRACE(QString("%1, vez %2").arg(c.chave).arg(vez).toStdString());
            const bool achou = chaves.locate("CHAVE", QVariant(c.chave));
            EXPECT_EQ(achou, c.ordem >= 0);
            if (achou) {
                EXPECT_EQ(chaves.field("ORDEM").asInteger(), c.ordem);
            }
        }
    }
    EXPECT_EQ(chaves.lookup("CHAVE", 3, "ORDEM").toInt(), 3);
    // Amounts are not whole numbers to the index: a whole number still finds its amount.
    for (int vez = 0; vez < 2; ++vez) {
        EXPECT_EQ(chaves.lookup("PRECO", 4, "ORDEM").toInt(), 23);   // 3 + 0.5 * 2
        EXPECT_EQ(chaves.lookup("PRECO", 3, "ORDEM").toInt(), 2);
        EXPECT_TRUE(chaves.lookup("PRECO", 13, "ORDEM").isNull());
    }
    EXPECT_TRUE(chaves.lookup("CHAVE", QVariant(), "ORDEM").isValid());   // a null key finds the first null
    EXPECT_EQ(chaves.lookup("CHAVE", QVariant(), "ORDEM").toInt(), 4);
}

TEST_F(DataSetReading, bookmarksSurviveRefreshAndRowsOfOthers)
{
    items.open();
    items.locate("ID", 4);
    const Bookmark alface = items.bookmark();
    exec(db(), "INSERT INTO ITENS (ID, NOME) VALUES (0, 'Primeiro')");
    items.refresh();
    EXPECT_EQ(items.field("ID").asInteger(), 4);   // refresh returns to the same row
    EXPECT_EQ(items.recNo(), 5);
    items.first();
    EXPECT_TRUE(items.bookmarkValid(alface));
    items.gotoBookmark(alface);
    EXPECT_EQ(items.field("NOME").asString(), "Alface");

    exec(db(), "DELETE FROM ITENS WHERE ID = 4");
    items.refresh();
    EXPECT_FALSE(items.bookmarkValid(alface));
    EXPECT_THROW(items.gotoBookmark(alface), DataError);
}

TEST_F(DataSetReading, filterHidesRowsFromEveryMoveAndCount)
{
    items.onFilterRecord = [](DataSet& ds) { return ds.field("GRUPO").asInteger() == 1; };
    items.open();
    items.setFiltered(true);
    EXPECT_EQ(ids(items), QList<int>({1, 2, 3}));
    EXPECT_EQ(items.recordCount(), 3);
    EXPECT_FALSE(items.locate("ID", 4));
    items.last();
    EXPECT_EQ(items.recNo(), 3);
    items.setFiltered(false);
    EXPECT_EQ(items.recordCount(), 6);
}

TEST_F(DataSetReading, calculatedAndLookupFieldsFollowTheRowAndTheEdits)
{
    DataSet grupos(&db());
    grupos.sql() = "SELECT GRUPO, NOME FROM GRUPOS";
    grupos.open();
    Field& dobro = items.addField("DOBRO", FieldType::Bcd, 0, FieldKind::Calculated);
    Field& grupo = items.addField("NOMEGRUPO", FieldType::String, 30, FieldKind::Lookup);
    grupo.lookupDataSet = &grupos;
    grupo.keyFields = "GRUPO";
    grupo.lookupKeyFields = "GRUPO";
    grupo.lookupResultField = "NOME";
    items.onCalcFields = [](DataSet& ds) { ds.field("DOBRO").setAsCurrency(ds.field("VALOR").asCurrency() * 2); };
    items.open();
    EXPECT_EQ(dobro.asCurrency(), util::Currency::parse("5.00"));
    EXPECT_EQ(grupo.asString(), "Frutas");
    items.last();
    EXPECT_TRUE(grupo.isNull());

    items.edit();
    items.field("GRUPO").setAsInteger(2);
    items.field("VALOR").setAsString("1,25");
    EXPECT_EQ(grupo.asString(), "Verduras");
    EXPECT_EQ(dobro.asCurrency(), util::Currency::parse("2.50"));
    EXPECT_THROW(dobro.setAsCurrency(util::Currency()), DataError);   // filled only by the rule
    items.post();
    EXPECT_EQ(items.lookup("ID", 6, "NOMEGRUPO").toString(), "Verduras");
}

TEST_F(DataSetReading, calculatedFieldsReadTheNumberOfTheirOwnRow)
{
    items.addField("LINHA", FieldType::Integer, 0, FieldKind::Calculated);
    items.onCalcFields = [](DataSet& ds) { ds.field("LINHA").setAsInteger(ds.recNo()); };
    const auto linhas = [this] {
        QList<int> out;
        for (items.first(); !items.eof(); items.next())
            out << items.field("LINHA").asInteger();
        return out;
    };
    items.open();
    EXPECT_EQ(items.recNo(), 1);   // the cursor stays where it was after the fetch
    EXPECT_EQ(linhas(), QList<int>({1, 2, 3, 4, 5, 6}));

    // A filter numbers the rows that pass it; the refresh computes them anew.
    items.onFilterRecord = [](DataSet& ds) { return ds.field("GRUPO").asInteger() != 1; };
    items.setFiltered(true);
    items.refresh();
    EXPECT_EQ(linhas(), QList<int>({1, 2, 3}));
    items.setFiltered(false);

    // An edited row keeps its number; a row inserted before the third takes the third.
    items.setRecNo(4);
    items.edit();
    items.field("VALOR").setAsString("9,00");
    EXPECT_EQ(items.field("LINHA").asInteger(), 4);
    items.cancel();
    items.setRecNo(3);
    items.insert();
    items.field("ID").setAsInteger(50);
    EXPECT_EQ(items.field("LINHA").asInteger(), 3);
    items.cancel();

    // A grid reading another row sees that row's number.
    int lida = 0;
    items.readDisplayRow(4, [&] { lida = items.recNo(); });
    EXPECT_EQ(lida, 5);
    EXPECT_EQ(items.recNo(), 3);
}

TEST_F(DataSetReading, detailReopensWhenTheMasterMoves)
{
    DataSet grupos(&db());
    grupos.sql() = "SELECT GRUPO, NOME FROM GRUPOS ORDER BY GRUPO";
    DataSource masterSource(&grupos);
    DataSet detail(&db());
    detail.sql() = "SELECT ID, NOME FROM ITENS WHERE GRUPO = :GRUPO ORDER BY ID";
    detail.setMasterSource(&masterSource);
    int opens = 0;
    detail.afterOpen = [&](DataSet&) { ++opens; };
    grupos.open();
    detail.open();
    EXPECT_EQ(ids(detail), QList<int>({1, 2, 3}));

    grupos.next();
    EXPECT_EQ(ids(detail), QList<int>({4, 5}));
    grupos.next();
    EXPECT_TRUE(detail.isEmpty());
    EXPECT_EQ(opens, 3);

    // Bulk moves with the controls disabled reopen the detail once, at the end.
    grupos.disableControls();
    grupos.first();
    grupos.next();
    EXPECT_EQ(opens, 3);
    grupos.enableControls();
    EXPECT_EQ(opens, 4);
    EXPECT_EQ(ids(detail), QList<int>({4, 5}));
}

// Letting the attachment go (a disconnect, or a reconnect after a lost connection) closes
// the master; the detail that follows it must not open again on the attachment that is
// going away (its cursor would outlive the attachment, and a later fetch fails).
TEST_F(DataSetReading, aDetailStaysClosedWhenTheAttachmentGoingAwayClosesItsMaster)
{
    struct Caso {
        const char* nome;
        std::function<void(Database&)> soltaConexao;
        bool conectadoDepois;
    };
    const std::vector<Caso> casos = {
        {"disconnect", [](Database& banco) { banco.disconnect(); }, false},
        {"reconnect", [](Database& banco) { banco.reconnect(); }, true},
    };
    for (const auto& [nome, soltaConexao, conectadoDepois] : casos) {
        SCOPED_TRACE(nome);
        DataSet grupos(&db());
        grupos.sql() = "SELECT GRUPO, NOME FROM GRUPOS ORDER BY GRUPO";
        DataSource masterSource(&grupos);
        DataSet detail(&db());
        detail.sql() = "SELECT ID, NOME FROM ITENS WHERE GRUPO = :GRUPO ORDER BY ID";
        detail.setMasterSource(&masterSource);
        db().connect();
        grupos.open();
        detail.open();
        int opens = 0;
        detail.afterOpen = [&](DataSet&) { ++opens; };

        soltaConexao(db());

        EXPECT_EQ(db().connected(), conectadoDepois);
        EXPECT_FALSE(db().disconnecting());
        EXPECT_FALSE(grupos.active());
        EXPECT_FALSE(detail.active());
        EXPECT_EQ(opens, 0);

        // Once attached again, master and detail follow each other as before.
        grupos.open();
        detail.open();
        EXPECT_EQ(ids(detail), QList<int>({1, 2, 3}));
        grupos.next();
        EXPECT_EQ(ids(detail), QList<int>({4, 5}));
    }
}

// A hard commit closes the master with every dataset of the transaction. The detail must
// not open again on the ending transaction (its cursor would outlive the transaction and
// the next close would reach freed engine memory); it opens again with its master.
TEST_F(DataSetReading, detailClosedWithItsMasterOpensAgainWithIt)
{
    DataSet grupos(&db());
    grupos.sql() = "SELECT GRUPO, NOME FROM GRUPOS ORDER BY GRUPO";
    DataSource masterSource(&grupos);
    DataSet detail(&db());
    detail.sql() = "SELECT ID, NOME FROM ITENS WHERE GRUPO = :GRUPO ORDER BY ID";
    detail.setMasterSource(&masterSource);
    grupos.open();
    detail.open();
    grupos.next();
    ASSERT_EQ(ids(detail), QList<int>({4, 5}));

    db().defaultTransaction().commit();
    EXPECT_FALSE(grupos.active());
    ASSERT_FALSE(detail.active());

    grupos.open();
    ASSERT_TRUE(detail.active());
    EXPECT_EQ(ids(detail), QList<int>({1, 2, 3}));

    // A detail the program closed itself stays closed when the master moves or reopens.
    detail.close();
    grupos.close();
    grupos.open();
    EXPECT_FALSE(detail.active());
}

TEST_F(DataSetReading, aFormReplacesOneLineAndKeepsTheValueBound)
{
    DataSet ds(&db());
    ds.sql().setLines({"SELECT ID, NOME FROM ITENS", "WHERE GRUPO = :GRUPO", "ORDER BY ID"});
    ds.param("GRUPO").setValue(1);
    ds.open();
    EXPECT_EQ(ds.recordCount(), 3);

    ds.sql().setLine(1, "WHERE NOME STARTING WITH :INICIO");
    EXPECT_FALSE(ds.active());   // a new text closes the dataset
    ds.param("INICIO").setValue("Co");
    ds.open();
    EXPECT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(ds.field("NOME").asString(), "Couve");
    EXPECT_EQ(ds.sql().line(2), "ORDER BY ID");
}

// The rules reopen their sets by key for every item: the fields stay the same objects,
// with the rows of the new opening, and a select of other columns binds its own.
TEST_F(DataSetReading, reopeningKeepsTheFieldsAndBindsTheColumnsOfANewSelect)
{
    DataSet ds(&db());
    ds.sql().setLines({"SELECT ID, NOME FROM ITENS", "WHERE ID = :ID"});
    ds.param("ID").setValue(1);
    ds.open();
    Field* nome = &ds.field("NOME");
    EXPECT_EQ(nome->origin, "ITENS.NOME");
    ds.close();
    exec(db(), "UPDATE ITENS SET NOME = 'Banana-nanica' WHERE ID = 2");
    ds.param("ID").setValue(2);
    ds.open();
    EXPECT_EQ(&ds.field("NOME"), nome);
    EXPECT_EQ(nome->asString(), "Banana-nanica");
    EXPECT_EQ(nome->origin, "ITENS.NOME");

    ds.close();
    ds.sql().setLine(0, "SELECT ID, VALOR AS NOME, GRUPO FROM ITENS");
    ds.open();
    EXPECT_EQ(ds.field("NOME").origin, "ITENS.VALOR");
    EXPECT_EQ(ds.field("NOME").asFloat(), 3.10);
    EXPECT_EQ(ds.field("GRUPO").asInteger(), 1);

    // A form that declares its fields anew, on the select it had.
    ds.clearFields();
    ds.addField("NOME", FieldType::String, 40);
    ds.open();
    EXPECT_NE(ds.findField("ID"), nullptr);
    EXPECT_EQ(ds.field("NOME").origin, "ITENS.VALOR");
    EXPECT_FALSE(ds.field("GRUPO").isNull());
}

// The rules ask for fields by names written in the program, the same texts row after row:
// each answer follows the fields the dataset has at that moment, as they are added,
// dropped by a new select or declared anew.
TEST_F(DataSetReading, fieldsAskedByTheSameNameFollowEveryChangeOfTheFields)
{
    const QString grupo = QString::fromLatin1("GRUPO");
    const QString nome = QStringLiteral("nome");
    const QString dobro = QStringLiteral("DOBRO");
    DataSet ds(&db());
    ds.sql() = "SELECT ID, NOME, GRUPO FROM ITENS ORDER BY ID";
    ds.open();
    // Names made anew for each look, freed right after it: the memory of one is soon that
    // of another name.
    for (int vez = 0; vez < 50; ++vez) {
        const char* const qual[] = {"ID", "GRUPO", "NOME", "OUTRO"};
        const QString feito = QString::fromLatin1(qual[vez % 4]);
        const Field* f = ds.findField(feito);
        EXPECT_EQ(f ? f->fieldName() : QString(), vez % 4 == 3 ? QString() : feito);
    }
    for (int vez = 0; vez < 2; ++vez) {
        ASSERT_NE(ds.findField(grupo), nullptr);
        EXPECT_EQ(ds.findField(grupo)->fieldName(), "GRUPO");
        EXPECT_EQ(ds.field(grupo).asInteger(), 1);
        ASSERT_NE(ds.findField(nome), nullptr);
        EXPECT_EQ(ds.findField(nome)->fieldName(), "NOME");
        EXPECT_EQ(ds.findField(dobro), nullptr);
    }
    ds.close();
    ds.addField("DOBRO", FieldType::Integer, 0, FieldKind::Calculated);
    ASSERT_NE(ds.findField(dobro), nullptr);
    EXPECT_EQ(ds.findField(dobro)->fieldName(), "DOBRO");

    // A select without NOME and in another order: the fields made for the former go.
    ds.sql() = "SELECT GRUPO, ID FROM ITENS ORDER BY ID";
    ds.open();
    EXPECT_EQ(ds.findField(nome), nullptr);
    ASSERT_NE(ds.findField(grupo), nullptr);
    EXPECT_EQ(ds.findField(grupo)->fieldName(), "GRUPO");
    EXPECT_EQ(ds.field(grupo).asInteger(), 1);
    EXPECT_EQ(ds.findField(dobro)->fieldName(), "DOBRO");

    ds.clearFields();
    EXPECT_EQ(ds.findField(grupo), nullptr);
    ds.addField("NOME", FieldType::String, 40);
    ds.addField("GRUPO", FieldType::Integer);
    ds.sql() = "SELECT NOME, GRUPO FROM ITENS ORDER BY ID";
    ds.open();
    EXPECT_EQ(ds.findField(dobro), nullptr);
    ASSERT_NE(ds.findField(grupo), nullptr);
    EXPECT_EQ(ds.findField(grupo)->fieldName(), "GRUPO");
    EXPECT_EQ(ds.findField(grupo)->index(), 1);
    EXPECT_EQ(ds.field(nome).index(), 0);
}

TEST_F(DataSetReading, fieldsMissingFromTheSelectAreReported)
{
    items.addField("INEXISTENTE", FieldType::String, 10);
    EXPECT_THROW(items.open(), DataError);
    EXPECT_FALSE(items.active());
    EXPECT_THROW(items.field("OUTRO"), DataError);
}

TEST_F(DataSetReading, charColumnsComeWithoutTheirPadding)
{
    SchemaLoader(db()).applyText("CREATE TABLE C (K CHAR(10), V VARCHAR(10));"
                                 "INSERT INTO C VALUES ('ab', 'cd  ');");
    DataSet ds(&db());
    ds.sql() = "SELECT K, V FROM C";
    ds.open();
    EXPECT_EQ(ds.field("K").asString(), "ab");
    EXPECT_EQ(ds.field("V").asString(), "cd  ");   // varchar keeps what was stored
    EXPECT_EQ(ds.field("K").size, 10);
}

TEST_F(DataSetReading, manyRowsAreReadAsTheyAreNeeded)
{
    SchemaLoader(db()).applyText("CREATE TABLE N (I INTEGER);");
    exec(db(), "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 3000) DO BEGIN INSERT INTO N VALUES (:I); I = I + 1; END END");
    DataSet ds(&db());
    ds.sql() = "SELECT I FROM N ORDER BY I";
    ds.open();
    EXPECT_EQ(ds.moveBy(10), 10);
    EXPECT_TRUE(ds.locate("I", 2999));
    EXPECT_EQ(ds.recNo(), 3000);
    EXPECT_EQ(ds.recordCount(), 3000);
}
