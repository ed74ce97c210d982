// What the bulletin's pages over the item datasets share (the consumption tabs, the kits
// and the other tabs): their buttons, the text of a field, the editing state of a dataset,
// the grid columns they build and the guard that keeps a dataset's controls still.
#pragma once

#include <QPushButton>

#include "platform/db/DataSet.h"
#include "platform/ui/DBGrid.h"

namespace itensboletim {

// A button whose hint repeats its caption.
QPushButton* Botao(const QString& texto, QWidget* dono);
// The field's text, empty when it is null.
QString Texto(const db::Field& f);
// The dataset is open on an item being included or changed.
bool Editando(const db::DataSet& ds);
// Puts the current item into change, unless it already is being edited.
void EmEdicao(db::DataSet& ds);
// A grid column on `campo`; `reticencias` gives it the lookup button.
ui::GridColumn& Coluna(ui::DBGrid* g, const QString& campo, const QString& titulo = {}, bool reticencias = false);

// Keeps a dataset's controls still while a kit moves its rows, on every way out.
class Parados {
public:
    explicit Parados(db::DataSet& ds) : ds_(ds) { ds_.disableControls(); }
    ~Parados() { ds_.enableControls(); }
    Parados(const Parados&) = delete;
    Parados& operator=(const Parados&) = delete;

private:
    db::DataSet& ds_;
};

}  // namespace itensboletim
