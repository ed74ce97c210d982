/*
 * Builds the surroundings of the parameter, key and navigation tests: a database, a config.ini
 * that points to it, the SGBD module opened from that file, and the globals naming the running
 * system. The order matters, since the file needs the database's name and SGBD needs the file.
 * TearDown undoes the globals and SGBD before the base class ends the database.
 */
#include "ParametrosFixture.h"

#include <QDir>
#include <QFile>

#include "platform/db/Statement.h"
#include "core/xParametros.h"
#include "core/xPrograma.h"
#include "core/xSGBD.h"
#include "fixtures/Rows.h"

namespace parametrostest {

namespace {

void escreve(const QString& caminho, const QString& conteudo)
{
    QFile f(caminho);
    // A failed assertion returns from this helper alone, so SetUp carries on, but the test is
    // already marked as failed.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(conteudo.toUtf8());
}

}  // namespace

void ParametrosTest::SetUp()
{
    support::DatabaseTest::SetUp();
    ASSERT_TRUE(pasta.isValid());
    escreve(QDir(pasta.path()).filePath("config.ini"), "[sgbd]\nfatura=" + db().databaseName() + "\n");
    TSGBD::Opcoes opcoes;
    opcoes.pastaPrograma = pasta.path();
    opcoes.instalaControleDeErro = false;
    SGBD = new TSGBD(opcoes);
    NomeSistema = QStringLiteral("Vorstal");
    IPMaquina = QStringLiteral("10.0.0.15");
    VersaoSistema = QStringLiteral("Redoda-1.0.0.0");
    // The lambda holds this fixture's address and reads the member at each call. TearDown must
    // unregister it, or it would outlive the fixture.
    LeitorUsuarioDosParametros() = [this] { return usuario; };
    DefinePastaUserIni(pasta.path());
}

void ParametrosTest::TearDown()
{
    LeitorUsuarioDosParametros() = nullptr;
    DefinePastaUserIni({});
    delete SGBD;
    NomeSistema.clear();
    IPMaquina.clear();
    VersaoSistema.clear();
    // These lists are global; what one test loaded would otherwise be found by the next.
    VetorConfig.clear();
    VetorConfigVal.clear();
    support::DatabaseTest::TearDown();
}

void ParametrosTest::parametro(const QString& sistema, const QString& chave, const QVariant& valor,
                               const QVariant& texto)
{
    support::insertRow(db(), "EMPRESACONFIG",
                       {{"SISTEMA", sistema}, {"PARAMETRO", chave}, {"VALOR", valor}, {"TEXTO", texto}});
}

void ParametrosTest::escreveUserIni(const QString& conteudo)
{
    escreve(QDir(pasta.path()).filePath("user.ini"), conteudo);
}

// A column name cannot be bound, so it is placed in the statement's text, while system and key are
// bound. With several matching rows the lowest INDICE wins.
QVariant ParametrosTest::coluna(const QString& nome, const QString& sistema, const QString& chave)
{
    return db::scalar(db(),
                      QStringLiteral("SELECT FIRST 1 %1 FROM EMPRESACONFIG WHERE UPPER(SISTEMA) = :S "
                                     "AND UPPER(PARAMETRO) = :P ORDER BY INDICE")
                          .arg(nome),
                      {{"S", sistema.toUpper()}, {"P", chave.toUpper()}});
}

}  // namespace parametrostest
