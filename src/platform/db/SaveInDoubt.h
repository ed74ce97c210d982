// The last post of a dataset row that met a lost connection (or a write the server's disk
// refused): whether the row is stored can only be told once the database is attached
// again, by looking for it by its key. The data layer notes it; the forms' common handling
// of errors (platform/ui) looks the row up after the reattach and tells the user, for
// every post, whether or not its form checks the save itself.
#pragma once

#include <QPointer>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

namespace db {

class DataSet;

struct SaveInDoubt {
    QPointer<DataSet> dataSet;
    QString keyFields;
    QVariant key;                 // the edited row's, or the one the insert drew; invalid when unknown
    bool inserting = false;
    bool sent = false;            // the row's statement ran: only its commit's answer was missing
    bool diskFailure = false;     // the server answered, refusing to write
    std::vector<QVariant> typed;  // what the user typed, by field index
};

void noteSaveInDoubt(SaveInDoubt save);
// The save noted, taken (nothing is looked up twice).
std::optional<SaveInDoubt> takeSaveInDoubt();

}  // namespace db
