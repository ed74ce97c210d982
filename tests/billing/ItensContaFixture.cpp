#include "ItensContaFixture.h"

#include "data/xLancamentosPendentes.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "startup/xParametros.h"
#include "startup/xPrograma.h"
#include "startup/xSGBD.h"
#include "support/Rows.h"

namespace contatest {

void ItensContaTest::SetUp()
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
    LancamentosPendentes = {};

    support::insertRow(db(), "EMPRESAS", {{"CODIGO", 1}, {"RAZAOSOCIAL", "HOSPITAL TESTE"}, {"CNPJ", "12.345.678/0001-90"}});
    support::insertRow(db(), "TABELAHON", {{"NUMERO", kTabelaHon}, {"DESCRICAO", "AMB 99"}, {"PADRAO", "4"}});
    support::insertRow(db(), "TABELAHON", {{"NUMERO", kTabelaTaxa}, {"DESCRICAO", "TAXAS"}, {"PADRAO", "0"}});
    support::insertRow(db(), "CONVENIO", {{"CONVENIO", kConvenio}, {"A_NOME", "PLANO SAUDE"}, {"FROMCONVENIO", 3},
                                          {"TABHON", kTabelaHon}, {"TABTAXA", kTabelaTaxa}, {"TABCBHPM", 0},
                                          {"MOETABHON", kMoeda}, {"MOETABTAXA", kMoeda}, {"MOETABEXAME", kMoeda},
                                          {"MOETABRX", kMoeda}, {"MOEDATABTOM", kMoeda}, {"FORMULA", 0}});
    support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", kPaciente}, {"A_NOME", "JOANA SILVA"}, {"SEXO", "F"},
                                          {"NASC", dia(QDate(1980, 1, 2))}});
    support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", kMedico}, {"A_NOME", "DR. PAULO"}, {"ATIVO", "S"},
                                         {"A_CPF", "12345678909"}});
    moeda(kMoeda, 0.5);

    criaDados();
    LigaRegrasItensConta(*Dados);
    entra(kUsuario);
    Dados->Convenio->open();
}

void ItensContaTest::TearDown()
{
    dialogs.verify();
    DestroiDados();
    delete SGBD;
    SGBD = nullptr;
    DefineUsuarioDosParametros({}, {});
    VetorConfig.clear();
    VetorConfigVal.clear();
    NomeSistema.clear();
    LancamentosPendentes = {};
    dadostest::DadosTest::TearDown();
}

void ItensContaTest::parametro(const QString& chave, const QString& valor)
{
    VetorConfig.append(chave);
    VetorConfigVal.append(valor);
}

void ItensContaTest::empresa(const QVariantMap& colunas)
{
    for (auto it = colunas.begin(); it != colunas.end(); ++it)
        db::exec(db(), QStringLiteral("UPDATE EMPRESAS SET %1 = :V WHERE CODIGO = 1").arg(it.key()), {{"V", it.value()}});
    db().defaultTransaction().commitRetaining();
    Dados->Empresas->close();
    Dados->Empresas->open();
}

void ItensContaTest::convenio(const QVariantMap& colunas, int codigo)
{
    if (db::scalar(db(), QStringLiteral("SELECT 1 FROM CONVENIO WHERE CONVENIO = :C"), {{"C", codigo}}).isNull())
        support::insertRow(db(), "CONVENIO", {{"CONVENIO", codigo}, {"A_NOME", "OUTRO"}});
    for (auto it = colunas.begin(); it != colunas.end(); ++it)
        db::exec(db(), QStringLiteral("UPDATE CONVENIO SET %1 = :V WHERE CONVENIO = :C").arg(it.key()),
                 {{"V", it.value()}, {"C", codigo}});
    db().defaultTransaction().commitRetaining();
    Dados->Convenio->close();
    Dados->Convenio->open();
}

int ItensContaTest::servico(const QString& codigo, const QVariantMap& colunas)
{
    QVariantMap c{{"A_CODAMB", codigo}, {"A_NOME", "PROCEDIMENTO " + codigo}, {"TABELA", kTabelaHon}, {"ATIVO", "S"},
                  {"A_MINIMO", 0}, {"A_MAXIMO", 150}, {"CH", 0.0}, {"CO", 0.0}, {"A_FILME", 0.0}, {"A_TIPO", "C"}};
    for (auto it = colunas.begin(); it != colunas.end(); ++it)
        c.insert(it.key(), it.value());
    return support::insertRow(db(), "SERVICOS", c, "CODIGOSERV").toInt();
}

void ItensContaTest::moeda(int codigo, double valor)
{
    support::insertRow(db(), "MOEDASTAB", {{"MOEDAS", codigo}, {"A_NOME", "MOEDA"}, {"A_VALOR", valor},
                                           {"A_INICIO", dia(QDate(2000, 1, 1))}, {"A_FIM", dia(QDate(2100, 1, 1))}});
}

int ItensContaTest::atendimento(const QVariantMap& colunas)
{
    QVariantMap c{{"CODIGOPAC", kPaciente}, {"CONVENIO", kConvenio}, {"CODIGOPLA", 1},
                  {"A_DATAFAT", dia(referencia())}, {"A_DATA", dia(referencia())}, {"A_HORA", hora(10)},
                  {"MEDRESP", kMedico}, {"FATURA", 0}, {"CODIGO", kUsuario}, {"A_CODIGO1", kUsuario}};
    for (auto it = colunas.begin(); it != colunas.end(); ++it)
        c.insert(it.key(), it.value());
    const int codigo = support::insertRow(db(), "CPS1", c, "CODIGOCPS").toInt();
    abre(codigo);
    return codigo;
}

void ItensContaTest::abre(int codigocps)
{
    Dados->PosicionaNaChave(cps1(), codigocps);
    if (!cps2().active())
        cps2().open();
}

void ItensContaTest::novoItem(const QVariantMap& colunas)
{
    cps2().append();
    for (auto it = colunas.begin(); it != colunas.end(); ++it)
        if (it.key() != QLatin1String("CODIGOAMB"))
            cps2().field(it.key()).setValue(it.value());
    if (colunas.contains(QStringLiteral("CODIGOAMB")))
        item("CODIGOAMB").setValue(colunas.value(QStringLiteral("CODIGOAMB")));
}

void ItensContaTest::lanca(const QString& codigo, const QVariantMap& colunas)
{
    QVariantMap c = colunas;
    c.insert(QStringLiteral("CODIGOAMB"), codigo);
    novoItem(c);
    cps2().post();
}

QVariant ItensContaTest::coluna(const QString& tabela, const QString& nome, const QString& chave, const QVariant& valor)
{
    return db::scalar(db(), QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :V").arg(nome, tabela, chave), {{"V", valor}});
}

int ItensContaTest::contaItens(int codigocps)
{
    return support::countRows(db(), QStringLiteral("CPS2"), QStringLiteral("CODIGOCPS2 = :C"), {{"C", codigocps}});
}

}  // namespace contatest
