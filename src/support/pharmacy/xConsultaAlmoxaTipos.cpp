/*
 * Holds the table of lookup kinds as SQL fragments, captions and columns, and finds one by its
 * keyword. The dialog joins the fragments as lines of one SELECT, so each must fit its place: the
 * first condition opens with WHERE and the fixed one with AND. The parameter names are part of the
 * contract, since the dialog binds :BUSCA, :STOK and :GRUPO by looking for them in the text.
 */
#include "support/pharmacy/xConsultaAlmoxaTipos.h"

const std::vector<TipoAlmoxa>& TiposAlmoxa()
{
    // Built on the first call and constant from then on, so pointers to its elements stay valid
    // until the program ends. As a search replaces the first condition, "LocalizaProd" repeats
    // STOK = :STOK in both where lines. The bound >= 'A' leaves out null and empty names.
    static const std::vector<TipoAlmoxa> tipos{
        {"SUBSTANCIAS", "SUB_CODIX, SUB_DESC", "FROM SUBSTANCIAS", "WHERE SUB_DESC >= 'A'",
         "WHERE SUB_DESC >= CAST(:BUSCA AS VARCHAR(200))", {}, "SUB_DESC", "Selecione uma Substância",
         "Selecione uma Substancia",
         {{"SUB_CODIX", "Codigo", {}}, {"SUB_DESC", "Nome da Substancia", "Nome do Principio Ativo"}}, "SUB_CODIX",
         true, true},
        {"Grupo", "A_GRUPO, A_NOME", "FROM GRUPO1", "WHERE A_NOME >= 'A'",
         "WHERE A_NOME >= CAST(:BUSCA AS VARCHAR(200))", {}, "A_NOME", "Selecione uma Grupo", "Selecione uma Grupo",
         {{"A_GRUPO", "Codigo", {}}, {"A_NOME", "Nome do Grupo", {}}}, "A_GRUPO", false, true},
        {"Grupo1", "CODIGOANT, A_NOME", "FROM GRUPO2", "WHERE A_NOME >= 'A'",
         "WHERE A_NOME >= CAST(:BUSCA AS VARCHAR(200))", " AND A_VINCULO = :GRUPO", "A_NOME", "Selecione uma Grupo",
         "Selecione uma Sub-Grupo", {{"CODIGOANT", "Codigo", {}}, {"A_NOME", "Nome do Sub-Grupo", {}}}, "CODIGOANT",
         false, true},
        {"CCUSTO", "CCUSTO, A_NOME", "FROM CCUSTO", "WHERE A_NOME >= 'A' AND ATIVO <> 'N'",
         "WHERE (ATIVO IS NULL OR ATIVO = 'S') AND UPPER(A_NOME) >= CAST(:BUSCA AS VARCHAR(350))", {}, "A_NOME",
         "Selecione um Centro de Custo", "Selecione um Centro de Custo",
         {{"CCUSTO", "Codigo", {}}, {"A_NOME", "Descrição", {}}}, "CCUSTO", true, true},
        {"MEDIDAS", "NOME, FATOR, UNIDADE", "FROM MEDIDAS", "WHERE NOME >= 'A'",
         "WHERE UPPER(NOME) >= CAST(:BUSCA AS VARCHAR(200))", {}, "NOME", "Selecione uma Medida", "Selecione uma Medida",
         {{"NOME", "Descrição", {}}, {"FATOR", "Fator", {}}, {"UNIDADE", "Cód.Medida", "Cod.Medida"}}, "UNIDADE", false,
         true},
        {"LocalizaProd", "SEQUENCIA, RESUMO, DESCRICAO", "FROM LOCALIZAPROD", "WHERE RESUMO >= 'A' AND STOK = :STOK",
         "WHERE UPPER(RESUMO) >= CAST(:BUSCA AS VARCHAR(200)) AND STOK = :STOK", {}, "RESUMO",
         "Selecione a Localização do Produto", "Selecione a Localização do Produto",
         {{"SEQUENCIA", "Codigo", {}}, {"RESUMO", "Resumo", {}}, {"DESCRICAO", "Descrição", {}}}, "SEQUENCIA", false,
         true},
        {"ProdutoPadrao", "a.NUMERO, a.A_NOME", "FROM PRODUTOS a", "WHERE a.A_NOME >= 'A'",
         "WHERE UPPER(a.A_NOME) >= CAST(:BUSCA AS VARCHAR(200))", "AND (a.ATIVO = 'S') AND (a.PADRAO = 'S')",
         "a.A_NOME", "Selecione uma Produto Padrão", "Selecione uma Produto Padrão",
         {{"NUMERO", "Codigo", {}}, {"A_NOME", "Produto Padronizado", {}}}, "NUMERO", false, false},
    };
    return tipos;
}

const TipoAlmoxa* TipoAlmoxaPorChave(const QString& chave)
{
    // The comparison is exact and case-sensitive: "Grupo" and "Grupo1" are separate kinds, and
    // "GRUPO" finds neither.
    for (const TipoAlmoxa& t : TiposAlmoxa()) {
        if (t.chave == chave)
            return &t;
    }
    return nullptr;
}
