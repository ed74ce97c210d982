#include "platform/ui/LostConnectionSave.h"

#include <QStringList>
#include <vector>

#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/SaveInDoubt.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

namespace ui {

namespace {

bool editing(const db::DataSet& ds)
{
    return ds.state() == db::State::Edit || ds.state() == db::State::Insert;
}

QVariant currentKey(const db::DataSet& ds, const QString& keyFields)
{
    if (keyFields.isEmpty() || !ds.active() || ds.isEmpty())
        return {};
    return ds.fieldValues(keyFields);
}

// The key an insert drew (from its generator or its RETURNING), kept by the dataset
// even when the row's statement or what followed it failed.
QVariant drawnKey(const db::DataSet& ds, const QString& keyFields)
{
    const QStringList names = keyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    QVariantList values;
    for (const QString& name : names) {
        const QVariant v = ds.returnedValues().value(name.trimmed().toUpper());
        if (!v.isValid() || v.isNull())
            return {};
        values << v;
    }
    if (values.isEmpty())
        return {};
    return values.size() == 1 ? values.front() : QVariant(values);
}

std::vector<QVariant> dataValues(const db::DataSet& ds)
{
    std::vector<QVariant> values;
    if (!ds.active())
        return values;
    values.resize(ds.fields().size());
    for (const auto& f : ds.fields())
        if (f->kind() == db::FieldKind::Data && size_t(f->index()) < values.size())
            values[size_t(f->index())] = f->value();
    return values;
}

bool sameValues(const db::DataSet& ds, const std::vector<QVariant>& values)
{
    for (const auto& f : ds.fields()) {
        const size_t i = size_t(f->index());
        if (f->kind() != db::FieldKind::Data || i >= values.size())
            continue;
        const QVariant now = f->value();
        if (now.isNull() != values[i].isNull() || (!now.isNull() && now.toString() != values[i].toString()))
            return false;
    }
    return true;
}

// The dataset reopened on a stored row stays as the reopen left it while the finder
// moves; its controls follow once, at the end.
class ControlsHeld {
public:
    explicit ControlsHeld(db::DataSet& ds) : ds_(ds) { ds_.disableControls(); }
    ~ControlsHeld() { ds_.enableControls(); }

private:
    db::DataSet& ds_;
};

// Once the central handler spoke (and, at the user's word, attached the database again):
// the row looked for by its key, and the user told what the server holds.
SaveOutcome settle(db::DataSet& ds, const QString& keyFields, const QVariant& key, bool inserting, bool sent,
                   bool diskFailure, std::vector<QVariant> values, const RowFinder& findRow)
{
    db::Database* database = ds.database();
    if (Application::terminated() || !database || !database->alive())
        return SaveOutcome::Undetermined;   // the dataset stays as the error left it
    // A write the disk refused before the commit leaves the row pending in the open
    // transaction: the next commit of any save would store it unseen. It goes, and with it
    // the save (a refused commit was undone whole already).
    db::Transaction* tr = ds.transaction();
    if (diskFailure && tr && tr->changed())
        tr->rollbackWork();
    if (sent && (keyFields.isEmpty() || !key.isValid()))
        return SaveOutcome::Undetermined;   // the handler's box said it may be stored
    bool found = false;
    {
        const ControlsHeld held(ds);
        if (ds.active() && editing(ds))
            ds.cancel();
        // Attached again, the datasets over the lost attachment were closed.
        found = key.isValid() && !keyFields.isEmpty() && findRow(ds, keyFields, key);
    }
    if (found && sent && (inserting || sameValues(ds, values))) {
        Dialogs::information(diskFailure ? QStringLiteral("A gravação foi registrada no Banco de Dados antes da falha do disco.")
                                         : QStringLiteral("A gravação foi registrada no Banco de Dados antes da desconexão."));
        return SaveOutcome::StoredBeforeLoss;
    }
    if ((!inserting && !found) || values.empty()) {
        Dialogs::information(QStringLiteral("O registro não foi encontrado no Banco de Dados; a gravação não foi feita."));
        return SaveOutcome::RowMissing;
    }
    // Not stored: what the user typed comes back for a new save.
    if (!ds.active())
        ds.open();
    inserting ? ds.append() : ds.edit();
    for (const auto& f : ds.fields()) {
        const size_t i = size_t(f->index());
        if (f->kind() != db::FieldKind::Data || i >= values.size())
            continue;
        ds.setCurrentValue(f->index(), values[i]);
        ds.notifyFieldChanged(*f);
    }
    ds.setModifiedFlag(true);
    Dialogs::information(
        QStringLiteral("A gravação não foi registrada no Banco de Dados. Confira os dados e confirme novamente."));
    return SaveOutcome::OfferedAgain;
}

}  // namespace

bool reopenAndLocate(db::DataSet& dataSet, const QString& keyFields, const QVariant& key)
{
    // Attached again, every dataset over the lost attachment was closed: a detail's
    // masters open first, so that it selects the rows it selected before.
    std::vector<db::DataSet*> mestres;
    for (db::DataSource* m = dataSet.masterSource(); m && m->dataSet() && !m->dataSet()->active();
         m = m->dataSet()->masterSource())
        mestres.push_back(m->dataSet());
    for (auto it = mestres.rbegin(); it != mestres.rend(); ++it)
        (*it)->open();
    dataSet.close();
    dataSet.open();
    return dataSet.locate(keyFields, key);
}

bool connectionLostFor(const db::DataSet& dataSet, const db::EngineError& error)
{
    if (error.connectionLost())
        return true;
    db::Database* database = dataSet.database();
    return error.afterLostConnection() && database && !database->alive();
}

SaveResult saveCheckingLostConnection(db::DataSet& ds, const QString& keyFields, const std::function<bool()>& save,
                                      const RowFinder& findRow)
{
    SaveResult result;
    const bool inserting = ds.state() == db::State::Insert;
    result.key = inserting ? QVariant() : currentKey(ds, keyFields);
    std::vector<QVariant> values;
    // What the user typed, as the post takes it: a commit the server refuses undoes the
    // whole transaction and reads its datasets again, and the buffer no longer holds it.
    if (editing(ds) && db::updateRecordHook())
        db::updateRecordHook()(ds);
    const std::vector<QVariant> typed = dataValues(ds);
    bool diskFailure = false;
    try {
        if (!save()) {
            result.outcome = SaveOutcome::Refused;
            return result;
        }
        result.sent = true;
        const QVariant key = currentKey(ds, keyFields);
        if (key.isValid())
            result.key = key;
        return result;
    } catch (const db::EngineError& e) {
        // A post that ended leaves the dataset off its edit (or closed by a reopen that
        // failed after the commit); one that failed leaves the buffer as typed.
        const bool sent = !editing(ds);
        // The server's disk refusing a write after the row went out (the commit, or a
        // page the reopen needed) leaves the save as uncertain as a lost connection.
        if (!connectionLostFor(ds, e) && !(sent && e.writeFailure()))
            throw;
        result.sent = sent;
        diskFailure = !connectionLostFor(ds, e);
        if (inserting) {
            const QVariant key = result.sent ? currentKey(ds, keyFields) : QVariant();
            result.key = key.isValid() ? key : drawnKey(ds, keyFields);
        }
        // A dataset a rule closed on the way (a reopen that met the loss) no longer holds
        // the row: what was typed stands for it.
        values = diskFailure ? typed : dataValues(ds);
        if (values.empty())
            values = typed;
        db::EngineError lost = e;
        if (result.sent)
            lost.setSaveInFlight(true);
        db::takeSaveInDoubt();   // looked up here, with this save's own finder
        // The central handler tells the user and attaches the database again at their
        // word; only then can the row be looked for.
        Application::handleException(std::make_exception_ptr(lost));
    }

    result.outcome = settle(ds, keyFields, result.key, inserting, result.sent, diskFailure, values, findRow);
    return result;
}

SaveResult postCheckingLostConnection(db::DataSet& ds, const RowFinder& findRow)
{
    if (!editing(ds))
        return {};
    return saveCheckingLostConnection(
        ds, ds.keyFields(),
        [&ds] {
            ds.checkBrowseMode();   // a row nothing was typed in goes without a save
            return true;
        },
        findRow);
}

}  // namespace ui

namespace ui {

void settleSaveInDoubt(const db::EngineError& handled)
{
    std::optional<db::SaveInDoubt> doubt = db::takeSaveInDoubt();
    if (!doubt || !doubt->dataSet)
        return;
    if (!handled.connectionLost() && !handled.afterLostConnection() && !handled.writeFailure())
        return;
    db::DataSet& ds = *doubt->dataSet;
    try {
        settle(ds, doubt->keyFields, doubt->key, doubt->inserting, doubt->sent, doubt->diskFailure,
               std::move(doubt->typed), reopenAndLocate);
    } catch (const std::exception&) {
        // The form's select could not be run again here: what the handler's box said stands.
    }
}

}  // namespace ui
