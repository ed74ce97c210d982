// Data-aware plain-text memo. Lines are stored separated by CR LF, as the other
// programs reading these columns expect.
#pragma once

#include <QPlainTextEdit>

#include "platform/ui/DataControl.h"

namespace ui {

class DBMemo : public QPlainTextEdit, public DataControl {
    Q_OBJECT
public:
    explicit DBMemo(QWidget* parent = nullptr);
    DBMemo(db::DataSource* source, const QString& fieldName, QWidget* parent = nullptr);

    // The text as the field stores it (CR LF between lines).
    QString storedText() const;

protected:
    void showField(db::Field* field) override;
    void writeField(db::Field& field) override;
    void applyReadOnly(bool readOnly) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace ui
