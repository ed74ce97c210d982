// Declared fields of the stock, attendance search and telephone-exchange contact datasets.
// Forms bind controls to these fields by name; the rules read and write them.
#include "data/xDados.h"
#include "data/xDadosCampos.h"

using namespace dados;

// Gives each stock, attendance-search and contact dataset its typed field list, one declaraCampos
// call per dataset. Every call dereferences its dataset member, so those objects must have been
// created before this method runs. Entries read as name, type, size, flag; the size counts only
// for String, and a 0 merely fills its place when a flag follows, as in {"CCUSTO", SmallInt, 0,
// Obrigatorio}. The blocks do not depend on one another, but a name or size changed here also
// affects the forms and rules that look the field up by name.
void TDados::DeclaraCamposEstoque()
{
    using enum db::FieldType;
    declaraCampos(*Custo, {
        {"CCUSTO", SmallInt, 0, Obrigatorio},
        {"A_NOME", String, 300, Obrigatorio},
        {"SALDOGRAFICO", Float},
        {"CODZIRM", String, 7},
    });

    // Sizes leave no room for punctuation: CEP takes 8 characters, so "01310100" fits while
    // "01310-100" needs 9, and CPF takes the 11 bare digits. FORNECEDOR (Integer) and CODIGO
    // (SmallInt) are separate mandatory fields, so filling one does not satisfy the other.
    declaraCampos(*Fornec, {
        {"FORNECEDOR", Integer, 0, Obrigatorio},
        {"NOME", String, 56, Obrigatorio},
        {"TIPO", String, 12, Obrigatorio},
        {"CGC", String, 15},
        {"ESTADUAL", String, 13},
        {"CPF", String, 11},
        {"ENDERECO", String, 50},
        {"REFERC", String, 120},
        {"BAIRRO", String, 25},
        {"CIDADE", String, 25},
        {"CEP", String, 8},
        {"UF", String, 2},
        {"TELEFONE", String, 11},
        {"TELEFONE2", String, 11},
        {"HTML", String, 40},
        {"EMAIL", String, 40},
        {"LOGO", Blob},
        {"JUROS", Float},
        {"OBSERVACAO", Memo},
        {"ENDERECO2", String, 50},
        {"BAIRRO2", String, 20},
        {"CIDADE2", String, 20},
        {"CEP2", String, 8},
        {"TELEFONE3", String, 11},
        {"ATIVIDADE", String, 20},
        {"CODIGO", SmallInt, 0, Obrigatorio},
        {"A_CODIGO1", SmallInt, 0, Obrigatorio},
        {"BANCO", String, 50},
        {"AGENCIA", String, 10},
        {"CONTACORRENTE", String, 10},
        {"CODIGOANTIGO", String, 5},
        {"ATIVO", String, 1},
        {"CODCONTABIL", String, 8},
        {"CODIR", Integer},
        {"TABIR", Integer},
        {"GRUPOFORNEC", Integer},
        {"PRAZOENTREGA", SmallInt},
        {"CONVENIO", Integer},
        {"NATUREZAOP", Integer},
        {"CUSTOS", Integer},
    });

    declaraCampos(*MotivoDevolucao, {
        {"INDICE", Integer, 0, Obrigatorio},
        {"NOME", String, 40},
    });

    // Only ESTOQUE is mandatory, so code reading the other fields must expect nulls. CCUSTO is
    // Integer here but SmallInt in Custo, whose values stop at 32767.
    declaraCampos(*Estoque, {
        {"A_NOME", String, 40},
        {"ESTOQUE", SmallInt, 0, Obrigatorio},
        {"ATIVO", String, 1},
        {"DATASINC", DateTime},
        {"COMPRA", String, 1},
        {"PACIENTE", String, 1},
        {"USER1", Integer},
        {"DATAUSER1", DateTime},
        {"USER2", Integer},
        {"DATAUSER2", DateTime},
        {"COR", String, 10},
        {"CCUSTO", Integer},
        {"FORNECEDOR", Integer},
        {"TIPOSAIDA", String, 1},
        {"SALDONEGATIVO", String, 1},
        {"DATASALDONEGATIVO", DateTime},
        {"TRAVACODBARRA", String, 1},
        {"CASADECIMAL", SmallInt},
        {"CENTROCUSTOFIN", Integer},
        {"ALERTADIFERENCA", String, 1},
        {"OPME", String, 1},
        {"RASTREABILIDADE", String, 1},
        {"EXTERNO", String, 1},
        {"RASTROMANUAL", String, 1},
    });

    declaraCampos(*Grupo1, {
        {"A_GRUPO", Integer, 0, Obrigatorio},
        {"A_NOME", String, 40, Obrigatorio},
    });

    declaraCampos(*ProdutoCMU, {
        {"CUSTO1", Float},
    });

    // CELULAR is the one field in this method marked Juntado; keep that flag when editing the
    // list.
    declaraCampos(*CPSPesquisa, {
        {"CODIGOCPS", Integer, 0, Obrigatorio},
        {"CELULAR", String, 11, Juntado},
        {"FATURA", Integer},
        {"CONVENIO", Integer, 0, Obrigatorio},
    });

    // NOME's 150 characters equal the three 50-character name parts end to end, with nothing left
    // for spaces when all are full.
    declaraCampos(*Contatos, {
        {"ID_CONTATO", Integer, 0, Obrigatorio},
        {"ID_CATEGORIA", Integer},
        {"TIPO_CONTATO", SmallInt},
        {"TIPO_PESSOA", SmallInt},
        {"DATA_CADASTRO", DateTime},
        {"EXIBICAO", String, 16},
        {"NOME", String, 150},
        {"PRIMEIRO_NOME", String, 50},
        {"NOME_MEIO", String, 50},
        {"SOBRENOME", String, 50},
        {"NOME_INVERTIDO", SmallInt},
    });

    // ID_CONTATO has the same type as the mandatory one in Contatos but is optional here, so this
    // declaration accepts a phone row without a contact.
    declaraCampos(*Contatos_Fone, {
        {"ID_CONTATOS_FONE", Integer, 0, Obrigatorio},
        {"ID_CONTATO", Integer},
        {"DESCRICAO_TELEFONE", String, 50},
        {"TELEFONE", String, 50},
        {"NUMERO", String, 50},
        {"INVERTIDO", String, 50},
        {"EXIBICAO_TELEFONE", String, 16},
    });
}
