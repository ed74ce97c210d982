// The migrations that make a plan's portes and an admission's period numbers unique, run
// on a database made from the older files: distinct rows stay and a repeated one is
// refused afterwards; rows that already repeat stop the migration, which names them and
// leaves every row as it was.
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

struct Chave {
    const char* nome;
    const char* antigo;        // the table's older file
    const char* linha;         // an insert of one row with :A and :B
    QString repetidas;         // what the stopped migration names
};

const Chave kChaves[] = {
    {"CONVPORTE",
     "CREATE TABLE CONVPORTE (\n"
     "    INDICE INTEGER NOT NULL,\n"
     "    CONVENIO INTEGER,\n"
     "    PORTE VARCHAR(4),\n"
     "    VALOR DOUBLE PRECISION,\n"
     "    VALORSADT DOUBLE PRECISION,\n"
     "    CONSTRAINT PK_CONVPORTE PRIMARY KEY (INDICE)\n"
     ");\n"
     "CREATE SEQUENCE GEN_CONVPORTE;\n"
     "CREATE INDEX CONVPORTE_CONVENIO ON CONVPORTE (CONVENIO, PORTE);\n",
     "INSERT INTO CONVPORTE (INDICE, CONVENIO, PORTE) VALUES (NEXT VALUE FOR GEN_CONVPORTE, :A, :B)",
     QString::fromUtf8("CONVPORTE com porte repetido: convênio 10 porte 3A (2x);")},
    {"INTER2",
     "CREATE TABLE INTER2 (\n"
     "    INTER2NO INTEGER NOT NULL,\n"
     "    CODIGOINT INTEGER,\n"
     "    PARCELA SMALLINT,\n"
     "    TRATAMENTO2 INTEGER,\n"
     "    CONSTRAINT PK_INTER2 PRIMARY KEY (INTER2NO)\n"
     ");\n"
     "CREATE SEQUENCE GEN_INTER2;\n"
     "CREATE INDEX INTER2_CODIGOINT ON INTER2 (CODIGOINT);\n",
     "INSERT INTO INTER2 (INTER2NO, CODIGOINT, PARCELA) VALUES (NEXT VALUE FOR GEN_INTER2, :A, CAST(:B AS INTEGER))",
     QStringLiteral("INTER2 com parcela repetida: atendimento 10 parcela 3 (2x);")},
};

class MigracoesChaves : public support::BlankDatabaseTest, public ::testing::WithParamInterface<Chave> {
protected:
    QTemporaryDir arvore;

    void escreve(const QString& caminho, const QByteArray& texto)
    {
        QDir().mkpath(QFileInfo(arvore.filePath(caminho)).absolutePath());
        QFile f(arvore.filePath(caminho));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto);
    }
    // The older table holding the given rows, then the migrations of today beside it.
    void bancoAntigo(const QList<std::pair<int, QString>>& linhas)
    {
        escreve(QStringLiteral("TABELA.sql"), GetParam().antigo);
        // The earliest migration changes another table: its older file stands here too.
        escreve(QStringLiteral("CPSSUSAIH.sql"), "CREATE TABLE CPSSUSAIH (\n"
                                                 "    CODIGOCPS INTEGER NOT NULL,\n"
                                                 "    AIH_NUM_AIH VARCHAR(13),\n"
                                                 "    CONSTRAINT PK_CPSSUSAIH PRIMARY KEY (CODIGOCPS)\n"
                                                 ");\n");
        db::SchemaLoader(db()).applyFolder(arvore.path());
        for (const auto& [a, b] : linhas)
            db::exec(db(), QString::fromLatin1(GetParam().linha), {{"A", a}, {"B", b}});
        db().defaultTransaction().commit();
        const QString origem = QStringLiteral(WS_SCHEMA_DIR) + QStringLiteral("/main/migrations");
        for (const QString& nome : QDir(origem).entryList({QStringLiteral("*.sql")}, QDir::Files)) {
            QFile f(origem + QLatin1Char('/') + nome);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            escreve(QStringLiteral("migrations/") + nome, f.readAll());
        }
    }
    int linhas()
    {
        return db::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(GetParam().nome))).toInt();
    }
};

TEST_P(MigracoesChaves, linhasDistintasFicamERepetidaEhRecusadaDepois)
{
    bancoAntigo({{10, "3"}, {11, "3"}, {10, "4"}});
    db::SchemaLoader(db()).applyFolder(arvore.path());
    EXPECT_EQ(linhas(), 3);
    EXPECT_THROW(db::exec(db(), QString::fromLatin1(GetParam().linha), {{"A", 10}, {"B", "3"}}), db::EngineError);
    db().defaultTransaction().rollback();
}

TEST_P(MigracoesChaves, linhasRepetidasParamAMigracaoENomeadas)
{
    const bool porte = QLatin1String(GetParam().nome) == QLatin1String("CONVPORTE");
    bancoAntigo({{10, porte ? "3A" : "3"}, {10, porte ? "3A" : "3"}, {11, "2"}});
    try {
        db::SchemaLoader(db()).applyFolder(arvore.path());
        ADD_FAILURE() << "the migration went on over repeated rows";
    } catch (const db::DataError& e) {
        EXPECT_TRUE(e.message().contains(GetParam().repetidas)) << e.message().toStdString();
    }
    if (db().defaultTransaction().active())
        db().defaultTransaction().rollback();
    EXPECT_EQ(linhas(), 3);
    // Nothing was written: the repeated rows can still be joined and the migration run again.
    EXPECT_NO_THROW(db::exec(db(), QString::fromLatin1(GetParam().linha), {{"A", 10}, {"B", porte ? "3A" : "3"}}));
    db().defaultTransaction().rollback();
}

void PrintTo(const Chave& c, std::ostream* os)
{
    *os << c.nome;
}

INSTANTIATE_TEST_SUITE_P(Chaves, MigracoesChaves, ::testing::ValuesIn(kChaves),
                         [](const ::testing::TestParamInfo<Chave>& i) { return std::string(i.param.nome); });

}  // namespace
