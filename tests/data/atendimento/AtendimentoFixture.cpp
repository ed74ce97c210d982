#include "AtendimentoFixture.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "startup/xParametros.h"
#include "startup/xPrograma.h"
#include "startup/xSGBD.h"
#include "support/Rows.h"

namespace atendimentotest {

void AtendimentoTest::SetUp()
{
    criaNoSetUp = false;
    dadostest::DadosTest::SetUp();
    escreveIni(QStringLiteral("config.ini"), QStringLiteral("[sgbd]\nfatura=") + db().databaseName() + "\n");
    NomeSistema = QStringLiteral("Vorstal");
    VetorConfig = QStringList{QStringLiteral("NUMEROTOTALVETOR")};
    VetorConfigVal = QStringList{QStringLiteral("1")};
    TSGBD::Opcoes opcoes;
    opcoes.pastaPrograma = pasta.path();
    opcoes.instalaControleDeErro = false;
    SGBD = new TSGBD(opcoes);
    DefineUsuarioDosParametros([] { return Dados ? Dados->UsuarioLogado() : 0; }, pasta.path());

    support::insertRow(db(), "EMPRESAS", {{"CODIGO", 1}, {"RAZAOSOCIAL", "HOSPITAL TESTE"}, {"TIPOEMPRESA", "1"}});
    support::insertRow(db(), "CONVENIO", {{"CONVENIO", kConvenio}, {"A_NOME", "PLANO SAUDE"}, {"AMBULATORIO", "S"},
                                          {"EMERGENCIA", "S"}, {"LIBERADO", "N"}, {"FORMULA", 0}, {"EMPRESA", 1}});
    support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", kPaciente}, {"A_NOME", "JOANA SILVA"}, {"SEXO", "F"},
                                          {"ENDERECO", "RUA A"}, {"IDENTIDADE", "123"}, {"NASC", dia(QDate(1980, 1, 2))}});
    support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", kMedico}, {"A_NOME", "DR. PAULO"}, {"TIPOCONSELHO", "CRM"}});

    criaDados();
    regras = &LigaRegrasAtendimento(*Dados);
    entra(kUsuario);
    Dados->Convenio->open();
}

void AtendimentoTest::TearDown()
{
    dialogs.verify();
    ServicosAtendimento::ProntuarioMedicoAberto = nullptr;
    ServicosAtendimento::CPSOFTALMODaConsulta = nullptr;
    DestroiDados();
    delete SGBD;
    SGBD = nullptr;
    DefineUsuarioDosParametros({}, {});
    VetorConfig.clear();
    VetorConfigVal.clear();
    NomeSistema.clear();
    dadostest::DadosTest::TearDown();
}

void AtendimentoTest::parametro(const QString& chave, const QString& valor)
{
    VetorConfig.append(chave);
    VetorConfigVal.append(valor);
}

void AtendimentoTest::parametroUsuario(const QString& chave, const QString& valor)
{
    support::insertRow(db(), "USUARIOCONFIG", {{"SISTEMA", "VORSTAL"}, {"USUARIO", Dados->UsuarioLogado()},
                                                {"PARAMETRO", chave}, {"VALOR", valor}});
}

void AtendimentoTest::empresa(const QVariantMap& colunas)
{
    for (auto it = colunas.begin(); it != colunas.end(); ++it)
        db::exec(db(), QStringLiteral("UPDATE EMPRESAS SET %1 = :V WHERE CODIGO = 1").arg(it.key()), {{"V", it.value()}});
    db().defaultTransaction().commitRetaining();
    Dados->Empresas->close();
    Dados->Empresas->open();
}

void AtendimentoTest::convenio(const QVariantMap& colunas)
{
    for (auto it = colunas.begin(); it != colunas.end(); ++it)
        db::exec(db(), QStringLiteral("UPDATE CONVENIO SET %1 = :V WHERE CONVENIO = :C").arg(it.key()),
                 {{"V", it.value()}, {"C", kConvenio}});
    db().defaultTransaction().commitRetaining();
    Dados->Convenio->close();
    Dados->Convenio->open();
}

int AtendimentoTest::atendimento(const QVariantMap& colunas)
{
    QVariantMap c{{"CODIGOPAC", kPaciente}, {"CONVENIO", kConvenio}, {"CODIGOPLA", 1},
                  {"A_DATAFAT", dia(hoje())}, {"A_DATA", dia(hoje())}, {"MEDRESP", kMedico},
                  {"CODIGO", kUsuario}, {"A_CODIGO1", kUsuario}, {"FATURA", 0}};
    for (auto it = colunas.begin(); it != colunas.end(); ++it)
        c.insert(it.key(), it.value());
    const int codigo = support::insertRow(db(), "CPS1", c, "CODIGOCPS").toInt();
    abre(codigo);
    return codigo;
}

void AtendimentoTest::abre(int codigocps)
{
    Dados->PosicionaNaChave(cps1(), codigocps);
}

void AtendimentoTest::entraMestre()
{
    entra(kMestre, QStringLiteral("ADMINISTRADOR"));
}

QVariant AtendimentoTest::coluna(const QString& tabela, const QString& nome, const QString& chave, const QVariant& valor)
{
    return db::scalar(db(), QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :V").arg(nome, tabela, chave), {{"V", valor}});
}

}  // namespace atendimentotest
