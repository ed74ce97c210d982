/*
 * Surrounds the data module with what the running program has at start-up. SetUp() writes the ini
 * files, fills the in-memory parameters, creates the connections module, stores the institution
 * and the plan, and only then creates the data module, attaches the rules and logs the user in.
 * Derived tests step in through the virtual methods called along the way. The helpers that change
 * stored rows commit and reopen the dataset, so the module sees the new values.
 */
#include "support/dados/ProgramaFixture.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "startup/xParametros.h"
#include "startup/xPrograma.h"
#include "startup/xSGBD.h"
#include "support/Rows.h"

namespace dadostest {

void ProgramaTest::SetUp()
{
    // Holds back the base class from creating the module, which must find the ini files and rows
    // already in place.
    criaNoSetUp = false;
    DadosTest::SetUp();
    escreveIni(QStringLiteral("config.ini"), QStringLiteral("[sgbd]\nfatura=") + db().databaseName() + "\n" + configIni());
    escreveIni(QStringLiteral("user.ini"), userIni());
    NomeSistema = QStringLiteral("Vorstal");
    VetorConfig = QStringList{QStringLiteral("NUMEROTOTALVETOR")};
    VetorConfigVal = QStringList{QStringLiteral("1")};
    TSGBD::Opcoes opcoes;
    opcoes.pastaPrograma = pasta.path();
    opcoes.instalaControleDeErro = false;
    SGBD = new TSGBD(opcoes);
    // The function is asked for the user at each call and gives 0 while there is no module.
    DefineUsuarioDosParametros([] { return Dados ? Dados->UsuarioLogado() : 0; }, pasta.path());

    support::insertRow(db(), "EMPRESAS",
                       junta({{"CODIGO", 1}, {"RAZAOSOCIAL", "HOSPITAL TESTE"}}, colunasEmpresa()));
    support::insertRow(db(), "CONVENIO",
                       junta({{"CONVENIO", convenio_}, {"A_NOME", "PLANO SAUDE"}}, colunasConvenio()));
    preparaBanco();

    criaDados();
    ligaRegras();
    entra(kUsuario);
    Dados->Convenio->open();
}

void ProgramaTest::TearDown()
{
    // Scripted messages that never appeared are reported before anything is torn down.
    dialogs.verify();
    // The module goes before the connections module. The base TearDown() calls DestroiDados()
    // again, so a second call must do no harm.
    DestroiDados();
    delete SGBD;
    SGBD = nullptr;
    DefineUsuarioDosParametros({}, {});
    VetorConfig.clear();
    VetorConfigVal.clear();
    NomeSistema.clear();
    DadosTest::TearDown();
}

void ProgramaTest::parametro(const QString& chave, const QString& valor)
{
    VetorConfig.append(chave);
    VetorConfigVal.append(valor);
}

void ProgramaTest::parametroUsuario(const QString& chave, const QString& valor)
{
    support::insertRow(db(), "USUARIOCONFIG", {{"SISTEMA", "VORSTAL"}, {"USUARIO", Dados->UsuarioLogado()},
                                                {"PARAMETRO", chave}, {"VALOR", valor}});
}

void ProgramaTest::parametroSistema(const QString& sistema, const QString& chave, const QString& valor)
{
    support::insertRow(db(), "EMPRESACONFIG", {{"SISTEMA", sistema}, {"PARAMETRO", chave}, {"VALOR", valor}});
}

void ProgramaTest::empresa(const QVariantMap& colunas)
{
    for (auto it = colunas.begin(); it != colunas.end(); ++it)
        db::exec(db(), QStringLiteral("UPDATE EMPRESAS SET %1 = :V WHERE CODIGO = 1").arg(it.key()), {{"V", it.value()}});
    db().defaultTransaction().commitRetaining();
    Dados->Empresas->close();
    Dados->Empresas->open();
}

void ProgramaTest::convenio(const QVariantMap& colunas, int codigo)
{
    // Code 0 stands for the fixture's own plan.
    if (codigo == 0)
        codigo = convenio_;
    if (db::scalar(db(), QStringLiteral("SELECT 1 FROM CONVENIO WHERE CONVENIO = :C"), {{"C", codigo}}).isNull())
        support::insertRow(db(), "CONVENIO", {{"CONVENIO", codigo}, {"A_NOME", "OUTRO"}});
    for (auto it = colunas.begin(); it != colunas.end(); ++it)
        db::exec(db(), QStringLiteral("UPDATE CONVENIO SET %1 = :V WHERE CONVENIO = :C").arg(it.key()),
                 {{"V", it.value()}, {"C", codigo}});
    db().defaultTransaction().commitRetaining();
    Dados->Convenio->close();
    Dados->Convenio->open();
}

QVariant ProgramaTest::coluna(const QString& tabela, const QString& nome, const QString& chave, const QVariant& valor)
{
    return db::scalar(db(), QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :V").arg(nome, tabela, chave), {{"V", valor}});
}

QVariantMap ProgramaTest::junta(QVariantMap padrao, const QVariantMap& colunas)
{
    // On a repeated key the test's value replaces the default: a RAZAOSOCIAL from colunasEmpresa()
    // wins over "HOSPITAL TESTE".
    for (auto it = colunas.begin(); it != colunas.end(); ++it)
        padrao.insert(it.key(), it.value());
    return padrao;
}

}  // namespace dadostest
