#include "platform/ui/DataControl.h"

#include <QLabel>
#include <QWidget>
#include <algorithm>

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/ControlBehaviour.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/RecordUpdate.h"

namespace ui {

namespace {

// A number the new row's rules start at zero is no text to go on from: the digits the
// user typed to start the row are the value.
bool comecaEmZero(const db::Field& f)
{
    return db::isNumeric(f.dataType()) && f.value().toDouble() == 0.0;
}

std::vector<DataControl*>& registry()
{
    static std::vector<DataControl*> controls;
    return controls;
}

// The caption a user reads beside the control: the label that is its buddy, the name it is
// read by, or the caption its row puts beside it; empty when nothing names it.
QString legendaDoControle(const QWidget& w)
{
    for (const QLabel* l : w.window()->findChildren<QLabel*>())
        if (l->buddy() == &w)
            return ui::captionOf(w);
    return !w.accessibleName().isEmpty() ? w.accessibleName() : ui::captionOf(w);
}

// A field without a caption of its own is named, while the control writes it, by the
// caption beside the control: a refusal names what the user sees, not the column.
class CaptionWhileWriting {
public:
    CaptionWhileWriting(db::Field& f, const QWidget& w) : field_(f)
    {
        if (f.displayLabel.isEmpty()) {
            field_.displayLabel = legendaDoControle(w);
            set_ = true;
        }
    }
    ~CaptionWhileWriting()
    {
        if (set_)
            field_.displayLabel.clear();
    }
    CaptionWhileWriting(const CaptionWhileWriting&) = delete;
    CaptionWhileWriting& operator=(const CaptionWhileWriting&) = delete;

private:
    db::Field& field_;
    bool set_ = false;
};

}  // namespace

DataControl::DataControl(QWidget* widget) : widget_(widget)
{
    installRecordUpdateHook();
    registry().push_back(this);
}

DataControl::~DataControl()
{
    for (auto& c : connections_)
        QObject::disconnect(c);
    std::erase(registry(), this);
}

void DataControl::bind(db::DataSource* source, const QString& fieldName)
{
    fieldName_ = fieldName;
    source_ = nullptr;
    setDataSource(source);
}

void DataControl::setDataSource(db::DataSource* source)
{
    if (source == source_ && !connections_.empty())
        return;
    source_ = source;
    connectSource();
    guarded([this] { load(); });
}

void DataControl::setDataField(const QString& fieldName)
{
    fieldName_ = fieldName;
    guarded([this] { load(); });
}

void DataControl::connectSource()
{
    for (auto& c : connections_)
        QObject::disconnect(c);
    connections_.clear();
    if (!source_)
        return;
    db::DataSource* s = source_;
    // A failing display rule (get-text handler) is reported, never thrown into the
    // dataset operation that moved the row.
    connections_.push_back(ui::connect(s, &db::DataSource::stateChanged, widget_, [this] { stateChanged(); }));
    connections_.push_back(
        ui::connect(s, &db::DataSource::dataChanged, widget_, [this](db::Field* f) { dataChanged(f); }));
    connections_.push_back(ui::connect(s, &db::DataSource::recordChanged, widget_, [this] { reload(); }));
    connections_.push_back(ui::connect(s, &db::DataSource::layoutChanged, widget_, [this] { reload(); }));
}

db::DataSet* DataControl::dataSet() const
{
    return source_ ? source_->dataSet() : nullptr;
}

bool DataControl::active() const
{
    db::DataSet* ds = dataSet();
    return ds && source_->enabled && ds->active();
}

db::Field* DataControl::field() const
{
    if (!active() || fieldName_.isEmpty())
        return nullptr;
    return dataSet()->findField(fieldName_);
}

bool DataControl::editing() const
{
    db::DataSet* ds = dataSet();
    return ds && (ds->state() == db::State::Edit || ds->state() == db::State::Insert);
}

bool DataControl::canModify() const
{
    db::Field* f = field();
    if (!f || readOnly_ || f->readOnly || f->kind() != db::FieldKind::Data)
        return false;
    return editing() || source_->autoEdit;
}

void DataControl::setDataReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    applyReadOnly(!canModify());
}

void DataControl::applyReadOnly(bool) {}

void DataControl::fieldBound(db::Field*) {}

void DataControl::load()
{
    db::Field* f = field();
    loading_ = true;
    try {
        if (f != boundField_) {
            boundField_ = f;
            fieldBound(f);
        }
        showField(f);
    } catch (...) {
        loading_ = false;
        throw;
    }
    loading_ = false;
    modified_ = false;
    refused_ = false;
    applyReadOnly(!canModify());
}

void DataControl::reload()
{
    // The first key on an empty dataset appends the row it goes into: the new row is
    // shown after the edit has started, so that the key is not wiped by it.
    if (startingEdit_) {
        newRowDuringStart_ = true;
        return;
    }
    load();
}

void DataControl::reset()
{
    guarded([this] { load(); });
}

void DataControl::stateChanged()
{
    // A field without a caption of its own is named by the control's while its row is
    // edited: the refusals of its post (a required field left empty) name what the user
    // sees, and the field has no caption again once the row is stored or given up.
    if (editing()) {
        if (db::Field* f = field(); f && f->displayLabel.isEmpty()) {
            f->displayLabel = legendaDoControle(*widget_);
            captioned_ = f->displayLabel.isEmpty() ? nullptr : f;
        }
    } else if (captioned_) {
        if (db::Field* f = field(); f == captioned_)
            f->displayLabel.clear();
        captioned_ = nullptr;
    }
    if (startingEdit_) {
        applyReadOnly(!canModify());
        return;
    }
    // Entering edit keeps what the control shows; every other change reloads it
    // (insert shows the new row, post and cancel the stored one, close goes blank).
    if (editing() && modified_) {
        applyReadOnly(!canModify());
        return;
    }
    load();
}

void DataControl::dataChanged(db::Field* f)
{
    if (startingEdit_)
        return;
    // A calculated field follows every change of the row it is computed from.
    db::Field* proprio = field();
    if (f && f != proprio && !(proprio && proprio->kind() == db::FieldKind::Calculated))
        return;
    if (writing_) {   // our own write: show the stored form of the value
        loading_ = true;
        try {
            showField(field());
        } catch (...) {
            loading_ = false;
            throw;
        }
        loading_ = false;
        return;
    }
    load();
}

bool DataControl::changedByUser()
{
    if (loading_)
        return true;
    if (!canModify()) {
        guarded([this] { load(); });
        return false;
    }
    if (!editing()) {
        startingEdit_ = true;
        newRowDuringStart_ = false;
        const bool ok = guarded([this] { dataSet()->edit(); });
        startingEdit_ = false;
        if (!ok || !editing()) {
            guarded([this] { load(); });
            return false;
        }
        // A new row whose rules gave this field a value shows that value (a standard
        // text the user goes on from); an empty one, or a number at zero, keeps what the
        // user typed.
        db::Field* f = field();
        if (newRowDuringStart_ && f && !f->isNull() && !comecaEmZero(*f)) {
            guarded([this] { load(); });
            return false;
        }
        applyReadOnly(!canModify());
    }
    modified_ = true;
    refused_ = false;
    return true;
}

void DataControl::updateRecord()
{
    if (!modified_)
        return;
    db::Field* f = field();
    if (!f) {
        modified_ = false;
        return;
    }
    writing_ = true;
    try {
        const CaptionWhileWriting caption(*f, *widget_);
        writeField(*f);
    } catch (...) {
        writing_ = false;
        throw;
    }
    writing_ = false;
    modified_ = false;
}

bool DataControl::commit()
{
    if (!modified_)
        return true;
    if (guarded([this] { updateRecord(); }))
        return true;
    refused_ = true;
    widget_->setFocus();
    return false;
}

void DataControl::focusEntered()
{
    if (!modified_)
        guarded([this] { load(); });
}

void DataControl::focusLeft()
{
    // The refusal was said once: the user may go on to "Cancelar" without hearing it again
    // (a save still refuses it).
    if (refused_)
        return;
    if (commit() && !modified_)
        guarded([this] { load(); });
}

void DataControl::updateRecords(db::DataSet& dataSet)
{
    for (DataControl* c : controlsOf(dataSet)) {
        if (!c->modified_)
            continue;
        try {
            c->updateRecord();
        } catch (...) {
            c->widget_->setFocus();
            throw;
        }
    }
}

std::vector<DataControl*> DataControl::controlsOf(const db::DataSet& dataSet)
{
    std::vector<DataControl*> out;
    for (DataControl* c : registry())
        if (c->dataSet() == &dataSet)
            out.push_back(c);
    return out;
}

}  // namespace ui
