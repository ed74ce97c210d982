/*
 * Prepares and takes down the program's global objects around each test, and offers small helpers
 * that write config.ini and insert rows. Tests first put in the rows and settings they need, then
 * call criaPrincipal, which builds the connections, the data module and the window from them.
 */
#include "PrincipalFixture.h"

#include <QDir>
#include <QFile>

#include "data/xDados.h"
#include "platform/ui/Application.h"
#include "core/xPrograma.h"
#include "core/xRecursoVersao.h"
#include "core/xSGBD.h"
#include "fixtures/Rows.h"
#include "workstation/xPrincipal.h"

namespace principaltest {

void PrincipalTest::SetUp()
{
    // The base goes first because the config.ini written below needs the path of its database.
    support::DatabaseTest::SetUp();
    ASSERT_TRUE(pasta.isValid());
    escreveIni("config.ini", "[sgbd]\nfatura=" + db().databaseName() + "\n");
}

void PrincipalTest::TearDown()
{
    // The window goes before the data module and the connections it was built over. The
    // configuration arrays, the version data and the terminated flag are program-wide, so what one
    // test left there would reach the next.
    delete Principal;
    DestroiDados();
    delete SGBD;
    VetorConfig.clear();
    VetorConfigVal.clear();
    RecursoVersao::Remove();
    ui::Application::resetTerminated();
    support::DatabaseTest::TearDown();
}

void PrincipalTest::escreveIni(const QString& nome, const QString& conteudo)
{
    QFile f(QDir(pasta.path()).filePath(nome));
    // Truncate lets a test replace the config.ini that SetUp wrote, which has to happen before
    // criaPrincipal reads it.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(conteudo.toUtf8());
}

void PrincipalTest::parametro(const QString& nome, const QVariant& valor, const QString& sistema)
{
    support::insertRow(db(), "EMPRESACONFIG", {{"PARAMETRO", nome}, {"VALOR", valor}, {"SISTEMA", sistema}});
}

void PrincipalTest::tipo(int codigo, const QVariant& ativo)
{
    support::insertRow(db(), "TIPO", {{"TIPO", codigo}, {"DESCRICAO", QString("TIPO %1").arg(codigo)}, {"ATIVO", ativo}});
}

void PrincipalTest::empresa(const QVariantMap& colunas)
{
    support::insertRow(db(), "EMPRESAS", colunas);
}

void PrincipalTest::criaPrincipal()
{
    TSGBD::Opcoes opcoes;
    opcoes.pastaPrograma = pasta.path();
    opcoes.instalaControleDeErro = false;
    SGBD = new TSGBD(opcoes);
    TDados::Conexoes c;
    c.Fatura = SGBD->Fatura;
    c.TransFatura = SGBD->TransFatura;
    CriaDados(c, pasta.path());
    Principal = new TPrincipal;
}

}  // namespace principaltest
