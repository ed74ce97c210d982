// Data-aware lookup combo: offers the rows of a list dataset (showing listField) and
// stores the chosen row's keyField in the bound field. Delete clears the field.
#pragma once

#include <QComboBox>

#include "platform/ui/DataControl.h"

namespace ui {

class DataGridModel;

class DBLookupComboBox : public QComboBox, public DataControl {
    Q_OBJECT
public:
    explicit DBLookupComboBox(QWidget* parent = nullptr);

    // The list dataset, its key field and the field shown.
    void setList(db::DataSource* listSource, const QString& keyField, const QString& listField);
    db::DataSource* listSource() const;
    const QString& keyField() const { return keyField_; }
    const QString& listField() const { return listField_; }

    // The key of a list row, and the list row of a key (-1 when it is not in the list).
    QVariant keyAt(int row) const;
    int rowOfKey(const QVariant& key) const;
    QVariant keyValue() const { return keyAt(currentIndex()); }
    // As a pick from the list: auto-edit, written at once. False when refused.
    bool selectKey(const QVariant& key);

protected:
    void showField(db::Field* field) override;
    void writeField(db::Field& field) override;
    void applyReadOnly(bool readOnly) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void showPopup() override;

private:
    // Writes the row the user chose; a refused choice gives the field's value back.
    bool pick();
    // A list bound to no field (a filter's plan, a desk's choice) is a picker of its own:
    // the user opens it and keeps the line chosen, with nothing to write.
    bool boundToNoField() const { return !dataSource() || dataField().isEmpty(); }

    DataGridModel* list_;
    QString keyField_;
    QString listField_;
    bool readOnly_ = true;
};

}  // namespace ui
