// Links controls (and detail datasets) to a dataset.
#pragma once

#include <QObject>
#include <functional>

namespace db {

class DataSet;
class Field;

class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(DataSet* dataSet = nullptr, QObject* parent = nullptr);

    void setDataSet(DataSet* dataSet);
    DataSet* dataSet() const { return dataSet_; }

    bool enabled = true;
    bool autoEdit = true;   // typing into a bound control puts the dataset in edit state

    // Handlers of the form, called with the changed field (null: the row changed).
    std::function<void(DataSource&, Field*)> onDataChange;
    std::function<void(DataSource&)> onStateChange;

signals:
    void stateChanged();
    void dataChanged(db::Field* field);
    void recordChanged();
    void layoutChanged();

private:
    DataSet* dataSet_ = nullptr;
    QMetaObject::Connection connections_[4];
};

}  // namespace db
