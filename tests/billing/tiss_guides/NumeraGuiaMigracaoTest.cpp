// The migration that gives each plan one row of guide counters, run on a database made
// from the older file: distinct plans keep their rows, a second row of a plan is refused
// afterwards, and a plan that already holds two rows stops it with nothing changed.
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

const QString kMigracao = QStringLiteral("migrations/003-numeraguia-convenio-unico.sql");

class NumeraGuiaMigracao : public support::BlankDatabaseTest {
protected:
    QTemporaryDir arvore;

    void escreve(const QString& caminho, const QByteArray& texto)
    {
        QDir().mkpath(QFileInfo(arvore.filePath(caminho)).absolutePath());
        QFile f(arvore.filePath(caminho));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto);
    }
    QByteArray esquema(const QString& caminho)
    {
        QFile f(QStringLiteral(WS_SCHEMA_DIR) + QStringLiteral("/main/") + caminho);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
        return f.readAll();
    }
    // The table as the older file made it, holding a row per given plan.
    void bancoAntigo(const QList<int>& convenios)
    {
        QByteArray antigo = esquema(QStringLiteral("NUMERAGUIA.sql"));
        antigo.replace("CREATE UNIQUE INDEX NUMERAGUIA_CONVENIO", "CREATE INDEX NUMERAGUIA_CONVENIO");
        escreve(QStringLiteral("NUMERAGUIA.sql"), antigo);
        db::SchemaLoader(db()).applyFolder(arvore.path());
        for (int c : convenios)
            db::exec(db(), QStringLiteral("INSERT INTO NUMERAGUIA (CONVENIO, CONSULTA) VALUES (:C, 10)"), {{"C", c}});
        db().defaultTransaction().commit();
        escreve(QStringLiteral("NUMERAGUIA.sql"), esquema(QStringLiteral("NUMERAGUIA.sql")));
        escreve(kMigracao, esquema(kMigracao));
    }
    int linhas() { return db::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM NUMERAGUIA")).toInt(); }
};

TEST_F(NumeraGuiaMigracao, umaLinhaPorConvenioDepoisDaMigracao)
{
    bancoAntigo({10, 11});
    db::SchemaLoader(db()).applyFolder(arvore.path());
    EXPECT_EQ(linhas(), 2);
    EXPECT_THROW(db::exec(db(), QStringLiteral("INSERT INTO NUMERAGUIA (CONVENIO, CONSULTA) VALUES (10, 1)")),
                 db::EngineError);
    db().defaultTransaction().rollback();
}

TEST_F(NumeraGuiaMigracao, convenioComDuasLinhasParaAMigracao)
{
    bancoAntigo({10, 10});
    EXPECT_ANY_THROW(db::SchemaLoader(db()).applyFolder(arvore.path()));
    if (db().defaultTransaction().active())
        db().defaultTransaction().rollback();
    EXPECT_EQ(linhas(), 2);
    const QString unico = db::scalar(db(), QStringLiteral("SELECT COALESCE(RDB$UNIQUE_FLAG, 0) FROM RDB$INDICES "
                                                           "WHERE RDB$INDEX_NAME = 'NUMERAGUIA_CONVENIO'")).toString();
    EXPECT_EQ(unico, QStringLiteral("0")) << "the plain index stays until the rows are joined";
}

}  // namespace
