/*
 * Builds the data module for a test over three databases and takes it down again. SetUp() sets the
 * program's global address and version and, unless told not to, calls criaDados(), which hands the
 * module the connections and their default transactions. The module only borrows these, so
 * TearDown() destroys it before the databases.
 */
#include "support/dados/DadosFixture.h"

#include <QDir>
#include <QFile>

#include "platform/db/Transaction.h"
#include "support/Rows.h"
#include "support/TemplateDatabase.h"

namespace dadostest {

void DadosTest::SetUp()
{
    support::DatabaseTest::SetUp();
    ASSERT_TRUE(pasta.isValid());
    IPLocal = QStringLiteral("10.0.0.15");
    VersaoPrograma = QStringLiteral("workstation-1.0.0.0");
    if (criaNoSetUp)
        criaDados();
}

void DadosTest::TearDown()
{
    DestroiDados();
    cep_.reset();
    IPLocal.clear();
    VersaoPrograma.clear();
    support::DatabaseTest::TearDown();
}

void DadosTest::escreveIni(const QString& nome, const QString& conteudo)
{
    QFile f(QDir(pasta.path()).filePath(nome));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(conteudo.toUtf8());
}

db::Database& DadosTest::cepDb()
{
    // The postal-code database is copied from its template on first use and reused until
    // TearDown().
    if (!cep_) {
        const QString path = dir().filePath(QStringLiteral("cep.fdb"));
        support::copyTemplate(support::schemaFolder(QStringLiteral("cep")), path);
        cep_ = std::make_unique<db::Database>(QStringLiteral("CEP"));
        cep_->tag = 4;
        cep_->setDatabaseName(path);
    }
    return *cep_;
}

void DadosTest::criaDados()
{
    TDados::Conexoes c;
    c.Fatura = &db();
    c.TransFatura = &db().defaultTransaction();
    c.Almoxa = &stockDb();
    c.TransAlmoxa = &stockDb().defaultTransaction();
    c.CEP = &cepDb();
    c.TransCEP = &cepDb().defaultTransaction();
    CriaDados(c, pasta.path());
}

int DadosTest::entra(int codigo, const QString& nome)
{
    support::insertRow(db(), QStringLiteral("USUARIOS"), {{"CODIGO", codigo}, {"A_NOME", nome}, {"ATIVO", "S"}});
    // The dataset is reopened so that it includes the row just inserted.
    Dados->Vendedor->close();
    Dados->Vendedor->open();
    EXPECT_TRUE(Dados->Vendedor->locate(QStringLiteral("CODIGO"), codigo));
    return codigo;
}

}  // namespace dadostest
