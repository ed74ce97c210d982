// What the procedure lookup reads of the main data module: values of the current rows and
// the fee tables of the plan. The fee-table choice belongs to the account pricing, which
// registers it (xTabelaPrecoRegistro.h); until it does, the plan's own tables are used:
// the CBHPM table (or the fee table) and the fee-for-charges table.
#pragma once

#include <QVariant>

class TDados;

namespace db {
class DataSet;
}

namespace consultaproc {

// The longest text the search takes: the widest searched column, the procedure's name.
inline constexpr int TamanhoBusca = 200;

// The current row's value of a field, null when the dataset is closed, empty or lacks it.
QVariant valor(db::DataSet* dataSet, const char* campo);

// TabProc and TabTaxa of the plan on which Convenio stands.
void BuscaTabelasDoPlano(TDados& dados);
// The plan's fee table is of the SUS kind (TABELAHON.PADRAO "8").
bool TabelaDoPlanoESus(TDados& dados, int convenio);

}  // namespace consultaproc
