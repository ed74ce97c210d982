/*
 * Prepares the catalogue, currency, patient and professional that the account item tests price
 * against, and offers helpers to store an attendance and add items to it. Rows are stored directly
 * in the tables, while items go through the shared dataset so that the attached rules run. An
 * attendance must be opened before items are added. The global record of pending companions is
 * reset on both sides of a test, because it outlives the fixture.
 */
#include "ItensContaFixture.h"

#include "data/consulta/xConsulta.h"
#include "data/xLancamentosPendentes.h"
#include "fixtures/Rows.h"

namespace contatest {

void ItensContaTest::SetUp()
{
    // Reset before the base set-up, so nothing noted by an earlier test is pending when the module
    // starts.
    LancamentosPendentes = {};
    ProgramaTest::SetUp();
}

void ItensContaTest::TearDown()
{
    // The kit commands make the lookup dialog without an owner: it must not outlive the database.
    DestroiConsulta();
    ProgramaTest::TearDown();
    LancamentosPendentes = {};
}

QVariantMap ItensContaTest::colunasEmpresa() const
{
    return {{"CNPJ", "12.345.678/0001-90"}};
}

QVariantMap ItensContaTest::colunasConvenio() const
{
    // The procedure and fee tables differ, but every currency column points to kMoeda, so one rate
    // prices them all.
    return {{"FROMCONVENIO", 3}, {"TABHON", kTabelaHon}, {"TABTAXA", kTabelaTaxa}, {"TABCBHPM", 0},
            {"MOETABHON", kMoeda}, {"MOETABTAXA", kMoeda}, {"MOETABEXAME", kMoeda}, {"MOETABRX", kMoeda},
            {"MOEDATABTOM", kMoeda}, {"FORMULA", 0}};
}

void ItensContaTest::preparaBanco()
{
    support::insertRow(db(), "TABELAHON", {{"NUMERO", kTabelaHon}, {"DESCRICAO", "AMB 99"}, {"PADRAO", "4"}});
    support::insertRow(db(), "TABELAHON", {{"NUMERO", kTabelaTaxa}, {"DESCRICAO", "TAXAS"}, {"PADRAO", "0"}});
    support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", kPaciente}, {"A_NOME", "JOANA SILVA"}, {"SEXO", "F"},
                                          {"NASC", dia(QDate(1980, 1, 2))}});
    support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", kMedico}, {"A_NOME", "DR. PAULO"}, {"ATIVO", "S"},
                                         {"A_CPF", "12345678909"}});
    // One unit is worth 0.5, so a procedure of 100 CH costs 50.00.
    moeda(kMoeda, 0.5);
}

void ItensContaTest::ligaRegras()
{
    LigaRegrasItensConta(*Dados);
}

int ItensContaTest::servico(const QString& codigo, const QVariantMap& colunas)
{
    // Columns passed by the caller win over these defaults; the result is the generated
    // CODIGOSERV, not the procedure code.
    const QVariantMap c = junta({{"A_CODAMB", codigo}, {"A_NOME", "PROCEDIMENTO " + codigo}, {"TABELA", kTabelaHon},
                                 {"ATIVO", "S"}, {"A_MINIMO", 0}, {"A_MAXIMO", 150}, {"CH", 0.0}, {"CO", 0.0},
                                 {"A_FILME", 0.0}, {"A_TIPO", "C"}},
                                colunas);
    return support::insertRow(db(), "SERVICOS", c, "CODIGOSERV").toInt();
}

void ItensContaTest::moeda(int codigo, double valor)
{
    // The validity range takes in the reference day, so the rate applies to items dated on it.
    support::insertRow(db(), "MOEDASTAB", {{"MOEDAS", codigo}, {"A_NOME", "MOEDA"}, {"A_VALOR", valor},
                                           {"A_INICIO", dia(QDate(2000, 1, 1))}, {"A_FIM", dia(QDate(2100, 1, 1))}});
}

int ItensContaTest::atendimento(const QVariantMap& colunas)
{
    const int codigo = insereAtendimento(kPaciente, kMedico, referencia(), junta({{"A_HORA", hora(10)}}, colunas));
    abre(codigo);
    return codigo;
}

void ItensContaTest::abre(int codigocps)
{
    Dados->PosicionaNaChave(cps1(), codigocps);
    // Opened only if closed: a second call moves the header and leaves an open item dataset as it
    // is.
    if (!cps2().active())
        cps2().open();
}

void ItensContaTest::novoItem(const QVariantMap& colunas)
{
    cps2().append();
    for (auto it = colunas.begin(); it != colunas.end(); ++it)
        if (it.key() != QLatin1String("CODIGOAMB"))
            cps2().field(it.key()).setValue(it.value());
    // The code goes last because entering it starts the pricing, which should find the other
    // columns filled.
    if (colunas.contains(QStringLiteral("CODIGOAMB")))
        item("CODIGOAMB").setValue(colunas.value(QStringLiteral("CODIGOAMB")));
}

void ItensContaTest::lanca(const QString& codigo, const QVariantMap& colunas)
{
    // Works on a copy, and the codigo argument replaces a CODIGOAMB given among the columns.
    QVariantMap c = colunas;
    c.insert(QStringLiteral("CODIGOAMB"), codigo);
    novoItem(c);
    cps2().post();
}

int ItensContaTest::contaItens(int codigocps)
{
    return support::countRows(db(), QStringLiteral("CPS2"), QStringLiteral("CODIGOCPS2 = :C"), {{"C", codigocps}});
}

void ItensContaTest::concede(const QString& programa)
{
    support::insertRow(db(), "ACESSOSM", {{"OPERADOR", Dados->UsuarioLogado()}, {"PROGRAMA", programa}});
    db::DataSet& acesso = *Dados->Acesso;
    // The new row alone is not enough: the module's rights dataset is closed, pointed at the
    // logged operator and opened again to load it. Call this after the login, since the right goes
    // to whoever is logged at that moment.
    acesso.close();
    acesso.sql().setLine(1, QStringLiteral("WHERE OPERADOR = :OPERADOR"));
    acesso.param(QStringLiteral("OPERADOR")).setValue(Dados->UsuarioLogado());
    acesso.open();
}

}  // namespace contatest
