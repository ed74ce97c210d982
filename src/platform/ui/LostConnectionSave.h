// A form's save of one dataset row (its post and the commit that follows it) that may
// meet a lost connection. The connection can go after the server stored the row and
// before its answer came back: the user must not be offered a save that would store the
// row twice. So the central handler speaks first (it tells the user and, at their word,
// attaches the database again); then the row sent is looked for by its key, the one the
// insert drew or the edited row's; stored as sent, the form is told so; not stored, what
// the user typed comes back in the dataset for a new save.
#pragma once

#include <QString>
#include <QVariant>
#include <functional>

namespace db {
class DataSet;
class EngineError;
}  // namespace db

namespace ui {

enum class SaveOutcome {
    Saved,             // stored, the server answering
    Refused,           // the save's own rules stopped it (the save returned false)
    StoredBeforeLoss,  // the connection went, but the row is in the database as sent
    OfferedAgain,      // not stored: the typed values are back in the dataset
    RowMissing,        // an edited row no longer in the database
    Undetermined,      // the database was not attached again, or a row sent has no key to
                       // look for: nothing can be told
};

struct SaveResult {
    SaveOutcome outcome = SaveOutcome::Saved;
    bool sent = false;   // the row's statement ran: only the commit's answer may have been missing
    QVariant key;        // the row's key, when known
    bool stored() const { return outcome == SaveOutcome::Saved || outcome == SaveOutcome::StoredBeforeLoss; }
};

// Reopens the dataset standing on the row of `key`; false when the row is not there.
using RowFinder = std::function<bool(db::DataSet& dataSet, const QString& keyFields, const QVariant& key)>;

// The finder of a dataset whose select holds every row: close, open and locate.
bool reopenAndLocate(db::DataSet& dataSet, const QString& keyFields, const QVariant& key);

// Whether an engine error is a lost connection for the dataset: by the engine's codes,
// or an error a dead attachment left behind while the dataset's database is not alive.
bool connectionLostFor(const db::DataSet& dataSet, const db::EngineError& error);

// Runs `save` (which posts `dataSet`, commits, and returns false when a rule stopped it).
// A write the server's disk refused after the row's statement ran is handled the same
// way (the database still answers: the row is looked for at once). Other errors reach
// the caller unchanged. The messages of the recovery are the
// system's: "A gravação foi registrada no Banco de Dados antes da desconexão." and the
// others of the outcomes above.
SaveResult saveCheckingLostConnection(db::DataSet& dataSet, const QString& keyFields, const std::function<bool()>& save,
                                      const RowFinder& findRow = reopenAndLocate);

// The post of a row a control leaves or stores (a grid's row left, a navigator's post, a
// grid's Enter on its last cell), checked as above by the dataset's own key. A dataset
// not being edited, or a row nothing was typed in, has nothing to save: Saved. After any outcome but a stored one the
// dataset may be editing again (the row offered again): the caller goes no further.
SaveResult postCheckingLostConnection(db::DataSet& dataSet, const RowFinder& findRow = reopenAndLocate);

// Every other post of a row (a dialog's own, a rule's) that met a lost connection or a
// refused disk is looked up the same way once the central handler has handled `handled`:
// Application::handleException calls it, so no save is dropped without a word.
void settleSaveInDoubt(const db::EngineError& handled);

}  // namespace ui
