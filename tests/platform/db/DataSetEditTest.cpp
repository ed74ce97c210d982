// Writing through a dataset: generated and explicit statements, keys, checks and refusals.
#include <gtest/gtest.h>

#include "Tables.h"
#include "platform/db/UnitOfWork.h"
#include "fixtures/DatabaseTest.h"

using namespace db;

namespace {
QString values(const QVariant& v)
{
    return v.value<util::Currency>().toPlainString(2);
}
}  // namespace

class DataSetEdit : public support::BlankDatabaseTest {
protected:
    void SetUp() override
    {
        BlankDatabaseTest::SetUp();
        ds.setDatabase(&db());
        dbtest::createItems(db());
        dbtest::prepareItems(ds);
        ds.setGeneratorField("ID", "GEN_ITENS");
        ds.open();
    }

    QVariant stored(int id, const char* column)
    {
        return scalar(db(), QString("SELECT %1 FROM ITENS WHERE ID = :ID").arg(column), {{"ID", id}});
    }

    DataSet ds;
};

TEST_F(DataSetEdit, generatorKeyComesBackToTheDatasetAfterPost)
{
    ds.append();
    ds.field("ID").setAsInteger(7);   // a preview shown by a form is not what is stored
    ds.field("NOME").setAsString("Pepino");
    ds.post();

    const int drawn = scalar(db(), "SELECT GEN_ID(GEN_ITENS, 0) FROM RDB$DATABASE").toInt();
    EXPECT_GT(drawn, 99);
    EXPECT_EQ(ds.field("ID").asInteger(), drawn);
    EXPECT_EQ(ds.returnedValues().value("ID").toInt(), drawn);
    EXPECT_EQ(stored(drawn, "NOME").toString(), "Pepino");
    EXPECT_FALSE(stored(7, "NOME").isValid() && !stored(7, "NOME").isNull());
    const Bookmark b = ds.bookmark();
    ds.first();
    ds.gotoBookmark(b);
    EXPECT_EQ(ds.field("NOME").asString(), "Pepino");
}

// The key is drawn once for every row, whether the generated insert draws it itself or
// an insert of the form's own needs it drawn first.
TEST_F(DataSetEdit, eachAppendedRowDrawsOneKey)
{
    const int before = scalar(db(), "SELECT GEN_ID(GEN_ITENS, 0) FROM RDB$DATABASE").toInt();
    for (const char* nome : {"Pepino", "Quiabo"}) {
        ds.append();
        ds.field("NOME").setAsString(nome);
        ds.post();
    }
    EXPECT_EQ(ds.field("ID").asInteger(), before + 2);
    EXPECT_EQ(stored(before + 1, "NOME").toString(), "Pepino");

    ds.insertSql() = "INSERT INTO ITENS (ID, NOME) VALUES (:ID, :NOME)";
    ds.append();
    ds.field("NOME").setAsString("Jiló");
    ds.post();
    EXPECT_EQ(ds.field("ID").asInteger(), before + 3);
    EXPECT_EQ(stored(before + 3, "NOME").toString(), "Jiló");
}

TEST_F(DataSetEdit, insertReturnsTheColumnsTheDatabaseFilled)
{
    ds.append();
    ds.field("NOME").setAsString("Tomate");
    ds.post();
    EXPECT_EQ(ds.field("ATUALIZADO").asString(), "nunca");   // the column's default
}

// Rows appended one after another with the same columns filled share one insert text;
// each post's returned values are still that post's alone, under every written field's
// name, also when a row of other columns came between.
TEST_F(DataSetEdit, eachInsertReturnsItsOwnValuesUnderEveryFieldsName)
{
    struct Linha {
        const char* nome;
        QVariant grupo;
    };
    const Linha linhas[] = {{"Pepino", 1}, {"Quiabo", 2}, {"Jiló", QVariant()}, {"Chuchu", 3}};
    for (const Linha& l : linhas) {
        SCOPED_TRACE(l.nome);
        ds.append();
        ds.field("NOME").setAsString(l.nome);
        ds.field("GRUPO").setValue(l.grupo);
        ds.post();
        const QVariantMap& r = ds.returnedValues();
        EXPECT_EQ(r.keys(), QStringList({"ATUALIZADO", "GRUPO", "ID", "NOME", "VALOR"}));
        EXPECT_EQ(r.value("ID").toInt(), ds.field("ID").asInteger());
        EXPECT_EQ(r.value("NOME").toString(), QString::fromUtf8(l.nome));
        EXPECT_EQ(r.value("GRUPO").isNull(), l.grupo.isNull());
        EXPECT_EQ(r.value("GRUPO").toInt(), l.grupo.toInt());
        EXPECT_EQ(r.value("ATUALIZADO").toString(), "nunca");
        EXPECT_EQ(ds.field("ATUALIZADO").asString(), "nunca");
    }
}

// The returned values a caller keeps are those of the post it read them after: the next
// insert of the same columns, and a refused one after it, leave that copy as it was.
TEST_F(DataSetEdit, returnedValuesKeptByACallerStayThoseOfTheirPost)
{
    ds.append();
    ds.field("NOME").setAsString("Pepino");
    ds.post();
    const QVariantMap primeiro = ds.returnedValues();
    const int chavePrimeiro = ds.field("ID").asInteger();
    for (const char* nome : {"Quiabo", "Jiló"}) {
        SCOPED_TRACE(nome);
        ds.append();
        ds.field("NOME").setAsString(nome);
        ds.post();
        EXPECT_EQ(ds.returnedValues().value("NOME").toString(), QString::fromUtf8(nome));
        EXPECT_EQ(ds.returnedValues().value("ID").toInt(), ds.field("ID").asInteger());
    }
    EXPECT_EQ(primeiro.value("NOME").toString(), "Pepino");
    EXPECT_EQ(primeiro.value("ID").toInt(), chavePrimeiro);

    // A post the engine refuses (a name already stored) returns nothing: no value of the
    // post before it is left.
    ds.append();
    ds.field("NOME").setAsString("Pepino");
    EXPECT_THROW(ds.post(), EngineError);
    EXPECT_TRUE(ds.returnedValues().isEmpty());
    ds.cancel();
    ds.append();
    ds.field("NOME").setAsString("Chuchu");
    ds.post();
    EXPECT_EQ(ds.returnedValues().value("NOME").toString(), "Chuchu");
    EXPECT_EQ(primeiro.value("NOME").toString(), "Pepino");
}

TEST_F(DataSetEdit, modifyWritesOnlyTheRowByItsKey)
{
    ds.locate("ID", 2);
    ds.edit();
    ds.field("VALOR").setAsCurrency(util::Currency::parse("3.35"));
    ds.post();
    EXPECT_EQ(values(stored(2, "VALOR")), "3.35");
    EXPECT_EQ(values(stored(1, "VALOR")), "2.50");
}

TEST_F(DataSetEdit, deleteRemovesTheRowAndMovesToTheNext)
{
    ds.locate("ID", 5);
    ds.remove();
    EXPECT_EQ(ds.field("ID").asInteger(), 6);
    EXPECT_EQ(support::countRows(db(), "ITENS", "ID = 5"), 0);
    ds.remove();   // the last row: back to the one before
    EXPECT_EQ(ds.field("ID").asInteger(), 4);
}

TEST_F(DataSetEdit, explicitStatementsTakeNewAndOldValues)
{
    DataSet other(&db());
    other.sql() = "SELECT ID, NOME FROM ITENS ORDER BY ID";
    other.modifySql() = "UPDATE ITENS SET ID = :ID, NOME = :NOME, ATUALIZADO = 'manual' WHERE ID = :OLD_ID";
    other.refreshSql() = "SELECT NOME FROM ITENS WHERE ID = :ID";
    other.open();
    other.edit();
    other.field("ID").setAsInteger(11);
    other.field("NOME").setAsString("banana maçã");
    other.post();
    EXPECT_EQ(stored(11, "ATUALIZADO").toString(), "manual");
    EXPECT_EQ(support::countRows(db(), "ITENS", "ID = 1"), 0);
    EXPECT_EQ(other.field("NOME").asString(), "banana maçã");
}

// One explicit statement posted row after row takes each post's values: the new and the
// old ones of that row and the dataset's own parameter as it then stands, also after a new
// select laid the fields out in another order.
TEST_F(DataSetEdit, explicitStatementPostedAgainTakesEachPostsValues)
{
    DataSet other(&db());
    other.sql() = "SELECT VALOR, GRUPO, ID, NOME FROM ITENS WHERE GRUPO = :G ORDER BY ID";
    other.modifySql() = "UPDATE ITENS SET ID = :ID, NOME = :NEW_NOME, ATUALIZADO = CAST(:G AS VARCHAR(10)) "
                        "WHERE ID = :OLD_ID";
    const auto muda = [&](int de, int para, const char* nome) {
        SCOPED_TRACE(nome);
        ASSERT_TRUE(other.locate("ID", de));
        other.edit();
        other.field("ID").setAsInteger(para);
        other.field("NOME").setAsString(nome);
        other.post();
        EXPECT_EQ(support::countRows(db(), "ITENS", QStringLiteral("ID = %1").arg(de)), 0);
        EXPECT_EQ(stored(para, "NOME").toString(), QString::fromUtf8(nome));
        EXPECT_EQ(stored(para, "ATUALIZADO").toString(), other.param("G").value().toString());
    };
    other.param("G").setValue(1);
    other.open();
    muda(1, 11, "Banana-maçã");
    muda(2, 12, "Laranja-lima");
    other.close();
    other.param("G").setValue(2);
    other.sql() = "SELECT ID, NOME FROM ITENS WHERE GRUPO = :G ORDER BY ID";
    other.open();
    muda(4, 14, "Alface-roxa");
    muda(5, 15, "Couve-flor");
    EXPECT_EQ(stored(11, "ATUALIZADO").toString(), "1");
}

TEST_F(DataSetEdit, tooLongTextIsRefusedNamingTheFieldAndItsSize)
{
    ds.field("NOME").displayLabel = "Nome do item";
    ds.edit();
    try {
        ds.field("NOME").setAsString(QString(41, 'x'));
        FAIL() << "accepted";
    } catch (const DataError& e) {
        EXPECT_EQ(e.message(), "O campo 'Nome do item' aceita no máximo 40 caracteres; o texto informado tem 41.");
    }
    EXPECT_EQ(ds.field("NOME").asString(), "Banana");
    ds.field("NOME").setAsString(QString(40, 'y'));   // exactly the size is fine
    ds.cancel();
    EXPECT_EQ(stored(1, "NOME").toString(), "Banana");
}

TEST_F(DataSetEdit, requiredFieldIsRefusedBeforeAnythingIsWritten)
{
    ds.field("VALOR").required = true;
    ds.field("VALOR").displayLabel = "Valor";
    ds.append();
    ds.field("NOME").setAsString("Sem valor");
    try {
        ds.post();
        FAIL() << "accepted";
    } catch (const DataError& e) {
        EXPECT_EQ(e.message(), "O campo 'Valor' deve ser preenchido.");
    }
    EXPECT_EQ(ds.state(), State::Insert);
    EXPECT_EQ(support::countRows(db(), "ITENS"), 6);
}

TEST_F(DataSetEdit, engineRefusalLeavesTheInsertAsItWas)
{
    ds.append();
    ds.field("NOME").setAsString("Banana");   // unique index
    EXPECT_THROW(ds.post(), EngineError);
    EXPECT_EQ(ds.state(), State::Insert);
    EXPECT_EQ(ds.field("NOME").asString(), "Banana");
    ds.field("NOME").setAsString("Banana-nanica");
    ds.post();
    EXPECT_EQ(ds.recordCount(), 7);
}

TEST_F(DataSetEdit, validateRefusalKeepsThePreviousValue)
{
    QStringList changes;
    ds.field("VALOR").onValidate = [](Field& f) {
        if (f.asCurrency() < util::Currency())
            throw Abort();
    };
    ds.field("VALOR").onChange = [&](Field& f) { changes << f.asString(); };
    ds.edit();
    EXPECT_THROW(ds.field("VALOR").setAsFloat(-1), Abort);
    EXPECT_EQ(ds.field("VALOR").asString(), "2.50");
    EXPECT_FALSE(ds.modified());
    ds.field("VALOR").setAsFloat(2.75);
    EXPECT_EQ(changes, QStringList({"2.75"}));
    EXPECT_TRUE(ds.modified());
}

TEST_F(DataSetEdit, textEventsAndBrazilianEntry)
{
    Field& valor = ds.field("VALOR");
    EXPECT_EQ(valor.displayText(), "2,50");
    valor.displayFormat = "#,##0.00";
    ds.edit();
    valor.setText("1.234,5");
    EXPECT_EQ(valor.asCurrency(), util::Currency::parse("1234.50"));
    EXPECT_EQ(valor.displayText(), "1.234,50");
    EXPECT_THROW(valor.setText("doze"), DataError);

    Field& nome = ds.field("NOME");
    nome.onGetText = [](Field&, QString& text, bool display) { text = display ? text.toUpper() : text; };
    nome.onSetText = [](Field& f, const QString& text) { f.setValue(text.trimmed()); };
    nome.setText("  Banana-da-terra ");
    EXPECT_EQ(nome.displayText(), "BANANA-DA-TERRA");
    EXPECT_EQ(nome.text(), "Banana-da-terra");
}

TEST_F(DataSetEdit, browseStateRefusesChanges)
{
    EXPECT_THROW(ds.field("NOME").setAsString("x"), DataError);
    ds.field("NOME").readOnly = true;
    ds.edit();
    EXPECT_THROW(ds.field("NOME").setAsString("x"), DataError);
}

TEST_F(DataSetEdit, aRowDeletedByAnotherWorkstationIsReported)
{
    auto other = secondConnection();
    exec(*other, "DELETE FROM ITENS WHERE ID = 1");
    other->defaultTransaction().commit();
    ds.edit();
    ds.field("NOME").setAsString("Fantasma");
    EXPECT_THROW(ds.post(), DataError);
    EXPECT_EQ(ds.state(), State::Edit);
}

// The data module's handlers after a post commit and reopen; when the connection goes
// between the two, the row is stored and the error must not pass for a failed save.
TEST_F(DataSetEdit, aConnectionLostAfterThePostSaysTheSaveMayBeStored)
{
    const auto derruba = [this] {
        const qint64 id = scalar(db(), "SELECT CURRENT_CONNECTION FROM RDB$DATABASE").toLongLong();
        Database outra("Outra");
        outra.setDatabaseName(db().databaseName());
        exec(outra, "DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = :ID", {{"ID", id}});
        outra.defaultTransaction().commit();
    };
    ds.afterPost = [&](DataSet& d) {
        d.transaction()->commitWork();
        derruba();
        d.close();
        d.open();
    };
    ds.append();
    ds.field("NOME").setAsString("Pepino");
    try {
        ds.post();
        ADD_FAILURE() << "reopened on a dropped attachment";
    } catch (const EngineError& e) {
        EXPECT_TRUE(e.connectionLost()) << e.gdscode() << " " << e.text().toStdString();
        EXPECT_TRUE(e.saveInFlight());
    }
    Database outra("Conferencia");
    outra.setDatabaseName(db().databaseName());
    EXPECT_EQ(scalar(outra, "SELECT COUNT(*) FROM ITENS WHERE NOME = 'Pepino'").toInt(), 1);
}

// The same when the server's disk refuses a page the reopen needs, after the commit.
TEST_F(DataSetEdit, aDiskRefusalAfterThePostSaysTheSaveMayBeStored)
{
    ds.afterPost = [&](DataSet& d) {
        d.transaction()->commitWork();
        throw EngineError(gds::io_error, -902,
                          "I/O error during \"write\" operation for file \"x.fdb\"\r\nNo space left on device",
                          {gds::io_error, gds::io_write_err});
    };
    ds.append();
    ds.field("NOME").setAsString("Chuchu");
    try {
        ds.post();
        ADD_FAILURE() << "the handler's error was swallowed";
    } catch (const EngineError& e) {
        EXPECT_TRUE(e.writeFailure());
        EXPECT_TRUE(e.saveInFlight());
    }
}

// A dataset keeps its write statements between posts: they run in the transaction it has
// now, and are prepared again after the connection was closed.
TEST_F(DataSetEdit, keptWriteStatementsFollowTheTransactionAndTheConnection)
{
    const auto adiciona = [this](const char* nome) {
        ds.append();
        ds.field("NOME").setAsString(nome);
        ds.post();
    };
    const auto conta = [this](const char* nome, Transaction* tr) {
        return scalar(db(), "SELECT COUNT(*) FROM ITENS WHERE NOME = :N", {{"N", nome}}, tr).toInt();
    };
    adiciona("Taioba");
    Transaction outra(db());
    ds.setTransaction(&outra);
    ds.open();
    {
        UnitOfWork unidade(outra);
        adiciona("Ora-pro-nóbis");
        EXPECT_EQ(conta("Ora-pro-nóbis", &outra), 1);
        EXPECT_EQ(conta("Ora-pro-nóbis", nullptr), 0);
    }
    ds.setTransaction(nullptr);
    ds.open();
    adiciona("Almeirão");
    db().disconnect();
    ds.open();
    adiciona("Agrião");
    for (const char* nome : {"Taioba", "Almeirão", "Agrião"})
        EXPECT_EQ(conta(nome, nullptr), 1) << nome;
    EXPECT_EQ(conta("Ora-pro-nóbis", nullptr), 0);
}

// A text kept without its mask's literals reads as its box shows it, in grids and prints.
TEST_F(DataSetEdit, aMaskedTextReadsWithItsLiterals)
{
    Field& nome = ds.field("NOME");
    const struct {
        const char* mascara;
        const char* valor;
        const char* mostrado;
    } casos[] = {{"99.999.999/9999-99;0;_", "11222333000181", "11.222.333/0001-81"},
                 {"(99) 99999-9999;0;_", "1132851000", "(11) 3285-1000"},
                 {"!99/99/9999;1;_", "05/01/2024", "05/01/2024"}};
    ds.edit();
    for (const auto& c : casos) {
        nome.editMask = c.mascara;
        nome.setAsString(c.valor);
        EXPECT_EQ(nome.displayText(), c.mostrado) << c.mascara;
        EXPECT_EQ(nome.asString(), c.valor) << c.mascara;
    }
    ds.cancel();
}
