// A click on a region button: the record is saved first, the lesion row of that region
// becomes current or a new one is appended, and the clicked picture's area is toggled
// between white and the lesion colour. The row found is the first in the list's order: the
// wound-dressing list runs newest first, the prevention list oldest first.
#pragma once

#include <QPoint>
#include <functional>

#include "inpatient/wounds/xRegioesCorpo.h"

namespace db {
class DataSet;
}

namespace wounds {

class TMapaCorporal;

enum class LinhaPendente {
    GravaSeAlterada,   // the wound-dressing screen: an unchanged pending row is dropped
    GravaSempre,       // the prevention screen: the pending row is saved, changed or not
};

struct EscolhaRegiao {
    db::DataSet* cabecalho = nullptr;      // PELEGRUPO_INFO or PELE_INFO
    db::DataSet* regioes = nullptr;        // PELEGRUPO or PELE of that record
    std::function<void()> gravaCabecalho;  // the screen's save with its checks
    std::function<void()> gravaRegiao;     // the lesion row's save with its after-save handling
    LinhaPendente pendente = LinhaPendente::GravaSeAlterada;
};

// Returns false when the pick stopped: no record shown, or a save left its row editing.
bool EscolheRegiao(const EscolhaRegiao& e, TMapaCorporal& mapa, int numero, Figura figura, QPoint semente);

}  // namespace wounds
