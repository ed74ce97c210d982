// Small steps the request grids share: the line a lookup fills, and the product a public
// code names.
#pragma once

namespace db {
class DataSet;
}

namespace farmacia {

// The line a chosen product or kit goes into: the current one put in edit, or a new one
// when the grid has none; a line already being edited stays as it is.
void LinhaParaEscolha(db::DataSet& linhas);

// Asks for a product's public code ("Cód Público") and finds it in the stock database of
// `linhas`; 0 when nothing was typed or no product has it.
int ProdutoDoCodigoPublico(db::DataSet& linhas);

}  // namespace farmacia
