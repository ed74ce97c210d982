/*
 * Prepares the database and the form that the catalogue tests share. preparaBanco() supplies two
 * fee tables and their currency, servico() adds procedures to them, and abre() builds the form and
 * moves it to a table. The form is kept by the fixture and released before the base class is torn
 * down.
 */
#include "CatalogoFixture.h"

#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"

namespace catalogotest {

void CatalogoTest::SetUp()
{
    // These are static members and keep their values from one form to the next, so they are reset
    // before each test.
    TCad_Servicos::ColunaOrdem = 0;
    TCad_Servicos::SentidoOrdem.clear();
    TCad_Servicos::CopiandoTabela = false;
    TCad_Servicos::CHAnterior = 0;
    ProgramaTest::SetUp();
}

void CatalogoTest::TearDown()
{
    form.reset();
    ProgramaTest::TearDown();
}

void CatalogoTest::preparaBanco()
{
    support::insertRow(db(), "TABELAHON", {{"NUMERO", kTabela}, {"DESCRICAO", "AMB 92"}, {"MOEDA", kMoeda},
                                           {"PADRAO", "2"}, {"TIPO", "C"}});
    support::insertRow(db(), "TABELAHON", {{"NUMERO", kPadrao}, {"DESCRICAO", "CBHPM PADRAO"}, {"MOEDA", kMoeda},
                                           {"PADRAO", "6"}, {"PERMIT_INS_PROC", "N"}});
    support::insertRow(db(), "MOEDASTAB", {{"MOEDAS", kMoeda}, {"A_NOME", "CH AMB"}, {"A_VALOR", 0.5}});
}

void CatalogoTest::direitos(const char* incluir, const char* alterar, const char* excluir)
{
    support::insertRow(db(), "ACESSOSM", {{"OPERADOR", Dados->UsuarioLogado()}, {"PROGRAMA", "Cadastro de Procedimentos"},
                                          {"INCLUIR", incluir}, {"ALTERAR", alterar}, {"EXCLUIR", excluir}});
}

int CatalogoTest::servico(const QString& codigo, const QVariantMap& colunas, int tabela)
{
    // The caller's columns are merged over these defaults, so a test names only what matters to
    // it.
    const QVariantMap c = junta({{"A_CODAMB", codigo}, {"GRUPOSUS", "00"}, {"A_NOME", "PROCEDIMENTO " + codigo},
                                 {"A_RESUMO", "PROC"}, {"TABELA", tabela}, {"ATIVO", "S"}, {"A_TIPO", "C"},
                                 {"CH", 1.0}, {"CO", 0.0}, {"CONTABIL", 1}},
                                colunas);
    return support::insertRow(db(), "SERVICOS", c, "CODIGOSERV").toInt();
}

TCad_Servicos& CatalogoTest::abre(int tabela)
{
    // Replaces any earlier form, so references returned by previous calls become invalid.
    form = std::make_unique<TCad_Servicos>();
    form->FormActivate();
    form->EscolheTabela(tabela);
    return *form;
}

QVariant CatalogoTest::coluna(int codigoserv, const QString& nome)
{
    return ProgramaTest::coluna("SERVICOS", nome, "CODIGOSERV", codigoserv);
}

}  // namespace catalogotest
