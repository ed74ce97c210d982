// The financial database's migration of the instalments' payment form, run on a database
// made from the older file: the numbers stored before stay, as text, and the entries of
// the payment frame fit whole.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "fixtures/DatabaseTest.h"
#include "platform/db/SchemaLoader.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace {

// Takes a database from an older instalments table to the present schema and checks that stored
// payment forms survive and longer ones fit. Each test writes the older table into a temporary
// folder, loads it, and commits one row. It then calls atualizaParaOEsquemaDeHoje, which puts the
// present files over the same folder and loads it again into the same database. The order matters:
// the row must exist before the second load, or nothing would be migrated.
class FormaPagamentoMigracao : public support::BlankDatabaseTest {
protected:
    QTemporaryDir arvore;

    void escreve(const QString& caminho, const QByteArray& texto)
    {
        // Opening a file does not create its folder, and the migrations go into a subfolder that
        // is not there at first.
        QDir().mkpath(QFileInfo(arvore.filePath(caminho)).absolutePath());
        QFile f(arvore.filePath(caminho));
        // ASSERT leaves only this helper, not the test that called it. It needs a void function,
        // which is why esquema, returning bytes, uses EXPECT.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto);
    }
    QByteArray esquema(const QString& caminho)
    {
        QFile f(QStringLiteral(WS_SCHEMA_DIR) + QStringLiteral("/finance/") + caminho);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
        return f.readAll();
    }
    // The table's file and the migrations as they are now, applied to the older database.
    void atualizaParaOEsquemaDeHoje()
    {
        // Opening for writing empties the file first, so the older table definition is replaced,
        // not added to.
        escreve(QStringLiteral("CPR2.sql"), esquema(QStringLiteral("CPR2.sql")));
        // The folder is listed at run time, so a migration added later is taken in without
        // touching the test.
        for (const QString& nome : QDir(QStringLiteral(WS_SCHEMA_DIR) + QStringLiteral("/finance/migrations"))
                                       .entryList({QStringLiteral("*.sql")}, QDir::Files))
            escreve(QStringLiteral("migrations/") + nome, esquema(QStringLiteral("migrations/") + nome));
        db::SchemaLoader(db()).applyFolder(arvore.path());
    }
};

TEST_F(FormaPagamentoMigracao, numeroAntigoFicaComoTexto)
{
    escreve(QStringLiteral("CPR2.sql"), "CREATE TABLE CPR2 (\n"
                                        "    NUMERO INTEGER NOT NULL,\n"
                                        "    NUMEROCPR INTEGER,\n"
                                        "    FORMAPAG INTEGER,\n"
                                        "    CONSTRAINT PK_CPR2 PRIMARY KEY (NUMERO)\n"
                                        ");\n");
    db::SchemaLoader(db()).applyFolder(arvore.path());
    db::exec(db(), QStringLiteral("INSERT INTO CPR2 (NUMERO, NUMEROCPR, FORMAPAG) VALUES (1, 7, 6)"));
    // Commits the old row so that it is in place whatever transaction the loader works in.
    db().defaultTransaction().commit();

    atualizaParaOEsquemaDeHoje();

    // A number 6 would also read as "6" here, so this proves only that the value survived; the
    // insert below, which an integer column would reject, proves the type.
    EXPECT_EQ(db::scalar(db(), QStringLiteral("SELECT FORMAPAG FROM CPR2 WHERE NUMERO = 1")).toString(), QStringLiteral("6"));
    db::exec(db(), QStringLiteral("INSERT INTO CPR2 (NUMERO, NUMEROCPR, FORMAPAG) VALUES (2, 7, '10-Credito Hipercard')"));
    EXPECT_EQ(db::scalar(db(), QStringLiteral("SELECT FORMAPAG FROM CPR2 WHERE NUMERO = 2")).toString(),
              QStringLiteral("10-Credito Hipercard"));
    // This name has 28 characters, more than the 21 of the narrower column in the next test.
    db::exec(db(), QStringLiteral("INSERT INTO CPR2 (NUMERO, NUMEROCPR, FORMAPAG) VALUES (3, 7, 'E - American Express Credito')"));
    EXPECT_EQ(db::scalar(db(), QStringLiteral("SELECT FORMAPAG FROM CPR2 WHERE NUMERO = 3")).toString(),
              QStringLiteral("E - American Express Credito"));
}

// A database whose instalments already keep the form as text, in the narrower column of
// before, takes the whole names once brought up to date.
TEST_F(FormaPagamentoMigracao, colunaEstreitaAlargada)
{
    escreve(QStringLiteral("CPR2.sql"), "CREATE TABLE CPR2 (\n"
                                        "    NUMERO INTEGER NOT NULL,\n"
                                        "    NUMEROCPR INTEGER,\n"
                                        "    FORMAPAG VARCHAR(21),\n"
                                        "    CONSTRAINT PK_CPR2 PRIMARY KEY (NUMERO)\n"
                                        ");\n");
    // Only migration 001 goes in at first, so the rest of the folder meets a database that has
    // already had it.
    escreve(QStringLiteral("migrations/001-cpr2-formapag-texto.sql"),
            esquema(QStringLiteral("migrations/001-cpr2-formapag-texto.sql")));
    db::SchemaLoader(db()).applyFolder(arvore.path());
    // At 20 characters this form just fits the column of 21, so it can be stored before the
    // update.
    db::exec(db(), QStringLiteral("INSERT INTO CPR2 (NUMERO, NUMEROCPR, FORMAPAG) VALUES (1, 7, '6-Credito MasterCard')"));
    db().defaultTransaction().commit();

    atualizaParaOEsquemaDeHoje();

    EXPECT_EQ(db::scalar(db(), QStringLiteral("SELECT FORMAPAG FROM CPR2 WHERE NUMERO = 1")).toString(),
              QStringLiteral("6-Credito MasterCard"));
    // With 28 characters this would not fit in 21, so storing and reading it whole shows the
    // column has grown.
    db::exec(db(), QStringLiteral("INSERT INTO CPR2 (NUMERO, NUMEROCPR, FORMAPAG) VALUES (2, 7, 'G - Discover NetWork Credito')"));
    EXPECT_EQ(db::scalar(db(), QStringLiteral("SELECT FORMAPAG FROM CPR2 WHERE NUMERO = 2")).toString(),
              QStringLiteral("G - Discover NetWork Credito"));
}

}  // namespace
