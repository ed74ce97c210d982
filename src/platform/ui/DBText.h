// Data-aware label: shows the field's display text, never edits it.
#pragma once

#include <QLabel>

#include "platform/ui/DataControl.h"

namespace ui {

class DBText : public QLabel, public DataControl {
    Q_OBJECT
public:
    explicit DBText(QWidget* parent = nullptr);
    DBText(db::DataSource* source, const QString& fieldName, QWidget* parent = nullptr);

protected:
    void showField(db::Field* field) override;
    void writeField(db::Field& field) override;
};

}  // namespace ui
