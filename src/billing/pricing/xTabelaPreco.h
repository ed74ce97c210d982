// Which fee tables of the current health plan price an account item. The pricing
// installs both routines as TDados::BuscarTabela and TDados::checaTipoTabelaConv
// (data/xTabelaPrecoRegistro.h), so that the lookup dialogs below it reach them too.
#pragma once

class TDados;

// From the plan on which `dados.Convenio` stands, the attendance `dados.CPS1` and the
// current items `dados.CPS2` / `dados.Inter3`: TabProc := TABCBHPM when not 0, else
// TABHON; TabTaxa := the synthetic table TABTAXA1 for plans of kind 1 when the
// parameters TabelaSinteticaINT / TabelaSinteticaAMB ask for it ("S" while the item's
// date is not after TABTAXA_VENC, "X" always), else TABTAXA. Shows nothing.
void BuscarTabela(TDados& dados);

// True only when the plan exists, has a TABHON, and that table's PADRAO is "8". Reads
// through the scratch queries PesquisaGeral5 and PesquisaGeral6 and leaves them open.
bool checaTipoTabelaConv(TDados& dados, int convenio);
