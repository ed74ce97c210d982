// The rules of the printed-form template dataset (table RECEITA), the same wherever the
// templates are edited: the owner and the stamps, the sharing question of a new template,
// the creator's guard on change and delete, the delete question, the header flag, and the
// commit and reread after every post and delete.
#pragma once

namespace db {
class DataSet;
}
class TDados;

// Attaches the rules to `TabReceita` (a dataset over RECEITA keyed by CODIGO). The
// owner of a new template is the logged professional (TDados::medicoatualsistema).
void LigaRegrasModeloReceita(db::DataSet& TabReceita, TDados& dados);
