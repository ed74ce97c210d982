/*
 * Relays a dataset's change signals to whatever listens to this source: each goes out again as a
 * signal of the same name and then reaches the form's handler, if one is set. setDataSet rewires
 * the four connections whenever the dataset changes.
 */
#include "platform/db/DataSource.h"

#include "platform/db/DataSet.h"

namespace db {

DataSource::DataSource(DataSet* dataSet, QObject* parent) : QObject(parent)
{
    setDataSet(dataSet);
}

void DataSource::setDataSet(DataSet* dataSet)
{
    if (dataSet == dataSet_)
        return;
    // The old links go even when the new dataset is null, or the former one would still reach the
    // handlers. On the first call the four are empty and disconnecting them does nothing.
    for (auto& c : connections_)
        disconnect(c);
    dataSet_ = dataSet;
    if (!dataSet)
        return;
    // Nothing is passed on while the source is off or the dataset's controls are disabled;
    // enabling them again sends one layout change.
    auto live = [this] { return enabled && dataSet_ && !dataSet_->controlsDisabled(); };
    connections_[0] = connect(dataSet, &DataSet::stateChanged, this, [this, live] {
        if (!live())
            return;
        emit stateChanged();
        if (onStateChange)
            onStateChange(*this);
    });
    connections_[1] = connect(dataSet, &DataSet::dataChanged, this, [this, live](Field* f) {
        if (!live())
            return;
        emit dataChanged(f);
        if (onDataChange)
            onDataChange(*this, f);
    });
    connections_[2] = connect(dataSet, &DataSet::recordChanged, this, [this, live] {
        if (!live())
            return;
        emit recordChanged();
        if (onDataChange)
            onDataChange(*this, nullptr);
    });
    connections_[3] = connect(dataSet, &DataSet::layoutChanged, this, [this, live] {
        if (!live())
            return;
        emit layoutChanged();
        if (onDataChange)
            onDataChange(*this, nullptr);
    });
}

}  // namespace db
