// The field lists the shared datasets declare before they first open, in a compact form:
// name, type, size and the flags that matter to forms and to the post.
#pragma once

#include <initializer_list>
#include <span>

#include "platform/db/DataSet.h"

namespace dados {

enum Marca : unsigned {
    Obrigatorio = 1u << 0,   // a post with the field empty is refused
    Calculado = 1u << 1,     // filled by the dataset's calculation rule, never stored
    DoBanco = 1u << 2,       // computed by the database: read only
    Juntado = 1u << 3,       // read from a joined table: shown, never written
    DePesquisa = 1u << 4,      // lookup field: its source is set with the dataset
};

struct Campo {
    const char* nome;
    db::FieldType tipo;
    int tamanho = 0;
    unsigned marcas = 0;
};

void declaraCampos(db::DataSet& dataSet, std::initializer_list<Campo> campos);
// The same from parts, in order: a list shared by the datasets over one table and what
// this dataset declares of its own.
void declaraCampos(db::DataSet& dataSet, std::initializer_list<std::span<const Campo>> partes);

// The amounts in reais of these fields as the clerk reads them ("2.500,00"); unit prices
// ("#,##0.00##") keep up to four places.
inline constexpr const char* kFormatoDinheiro = "#,##0.00";
inline constexpr const char* kFormatoPrecoUnitario = "#,##0.00##";
void formataDinheiro(db::DataSet& dataSet, std::initializer_list<const char*> campos,
                     const char* formato = kFormatoDinheiro);

// A declared lookup field takes `resultado` of the row of `origem` whose `chaveOrigem`
// equals this row's `chave`.
void ligaPesquisa(db::DataSet& dataSet, const char* campo, db::DataSet& origem, const char* chaveOrigem,
                  const char* chave, const char* resultado);

}  // namespace dados
