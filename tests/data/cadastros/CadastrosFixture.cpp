#include "CadastrosFixture.h"

#include "data/cadastros/xRegrasCadastros.h"
#include "data/cadastros/xServicosCadastro.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "startup/xParametros.h"
#include "startup/xPrograma.h"
#include "startup/xSGBD.h"
#include "support/Rows.h"

namespace cadastrostest {

void CadastrosTest::SetUp()
{
    criaNoSetUp = false;
    dadostest::DadosTest::SetUp();
    escreveIni(QStringLiteral("config.ini"), QStringLiteral("[sgbd]\nfatura=") + db().databaseName() + "\n" + configIni());
    escreveIni(QStringLiteral("user.ini"), userIni());
    NomeSistema = QStringLiteral("Vorstal");
    TSGBD::Opcoes opcoes;
    opcoes.pastaPrograma = pasta.path();
    opcoes.instalaControleDeErro = false;
    SGBD = new TSGBD(opcoes);
    DefineUsuarioDosParametros([] { return Dados ? Dados->UsuarioLogado() : 0; }, pasta.path());

    support::insertRow(db(), "EMPRESAS", {{"CODIGO", 1}, {"RAZAOSOCIAL", "HOSPITAL TESTE"}, {"CIDADE", "SALVADOR"},
                                          {"UF", "BA"}, {"TIPOEMPRESA", "1"}});
    support::insertRow(db(), "CONVENIO", {{"CONVENIO", kConvenio}, {"A_NOME", "PLANO SAUDE"}});

    // A key anyone can recognise, so the tests see it is the registries' that is stored.
    RegistraServicosCadastro({.geraFonetica = [](const QString& nome) { return QStringLiteral("fon:") + nome.toLower(); },
                              .buscaEndereco = {}});
    criaDados();
    LigaRegrasCadastros(*Dados);
    entra(kUsuario);
    Dados->Convenio->open();
}

void CadastrosTest::TearDown()
{
    dialogs.verify();
    DestroiDados();
    delete SGBD;
    SGBD = nullptr;
    RegistraServicosCadastro({});
    DefineUsuarioDosParametros({}, {});
    NomeSistema.clear();
    dadostest::DadosTest::TearDown();
}

void CadastrosTest::parametroSistema(const QString& sistema, const QString& chave, const QString& valor)
{
    support::insertRow(db(), "EMPRESACONFIG", {{"SISTEMA", sistema}, {"PARAMETRO", chave}, {"VALOR", valor}});
}

void CadastrosTest::empresa(const QVariantMap& colunas)
{
    for (auto it = colunas.begin(); it != colunas.end(); ++it)
        db::exec(db(), QStringLiteral("UPDATE EMPRESAS SET %1 = :V WHERE CODIGO = 1").arg(it.key()), {{"V", it.value()}});
    db().defaultTransaction().commitRetaining();
    Dados->Empresas->close();
    Dados->Empresas->open();
}

void CadastrosTest::convenio(const QVariantMap& colunas)
{
    for (auto it = colunas.begin(); it != colunas.end(); ++it)
        db::exec(db(), QStringLiteral("UPDATE CONVENIO SET %1 = :V WHERE CONVENIO = :C").arg(it.key()),
                 {{"V", it.value()}, {"C", kConvenio}});
    db().defaultTransaction().commitRetaining();
    Dados->Convenio->close();
    Dados->Convenio->open();
}

int CadastrosTest::paciente(const QVariantMap& colunas)
{
    QVariantMap c{{"A_NOME", "JOANA SILVA"}, {"ENDERECO", "RUA A"}, {"NASC", QDateTime(QDate(1980, 5, 17), QTime(0, 0))},
                  {"SEGURADO", "JOANA SILVA"}, {"GAVETA", 1}, {"GAVETA1", 1}, {"MAE", "ANA SILVA"}, {"SEXO", "F"},
                  {"CIDADE", "SALVADOR"}, {"UF", "BA"}, {"CONVENIO", kConvenio}, {"ATIVO", "S"}, {"CODIGO", 1},
                  {"A_CODIGO1", 1}};
    for (auto it = colunas.begin(); it != colunas.end(); ++it)
        c.insert(it.key(), it.value());
    return support::insertRow(db(), "PACIENTE", c, "CODIGOPAC").toInt();
}

int CadastrosTest::atendimento(const QVariantMap& colunas)
{
    QVariantMap c{{"CONVENIO", kConvenio}, {"CODIGOPLA", 3}, {"CODIGO", kUsuario}, {"A_CODIGO1", kUsuario}};
    for (auto it = colunas.begin(); it != colunas.end(); ++it)
        c.insert(it.key(), it.value());
    if (!c.contains("CODIGOPAC"))
        c.insert("CODIGOPAC", paciente());
    const int codigo = support::insertRow(db(), "CPS1", c, "CODIGOCPS").toInt();
    Dados->PosicionaNaChave(*Dados->CPS1, codigo);
    return codigo;
}

QVariant CadastrosTest::coluna(const QString& tabela, const QString& nome, const QString& chave, const QVariant& valor)
{
    return db::scalar(db(), QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :V").arg(nome, tabela, chave), {{"V", valor}});
}

}  // namespace cadastrostest
