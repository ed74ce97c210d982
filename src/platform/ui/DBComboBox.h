// Data-aware combo box over a fixed list of texts; the field holds the text. Editable
// (text typed or picked) or a pick list only (a value outside the list shows blank).
#pragma once

#include <QComboBox>

#include "platform/ui/DataControl.h"

namespace ui {

class DBComboBox : public QComboBox, public DataControl {
    Q_OBJECT
public:
    explicit DBComboBox(QWidget* parent = nullptr);
    DBComboBox(db::DataSource* source, const QString& fieldName, QWidget* parent = nullptr);

    void setItems(const QStringList& items);   // replaces the list, keeps the field shown
    void setPickListOnly(bool pickOnly);         // false: the user may type any text

protected:
    void showField(db::Field* field) override;
    void writeField(db::Field& field) override;
    void applyReadOnly(bool readOnly) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void showPopup() override;

private:
    bool readOnly_ = true;
};

}  // namespace ui
