// Data-aware one-line edit, with the field's edit mask.
#pragma once

#include <QLineEdit>

#include "platform/ui/DataControl.h"
#include "platform/ui/EditMask.h"

namespace ui {

class DBEdit : public QLineEdit, public DataControl {
    Q_OBJECT
public:
    explicit DBEdit(QWidget* parent = nullptr);
    DBEdit(db::DataSource* source, const QString& fieldName, QWidget* parent = nullptr);

    // A mask of the control's own ("!99/99/9999;1;_"); empty: the field's edit mask.
    void setEditMask(const QString& mask);
    const QString& editMask() const { return ownMask_; }
    // What the field would receive from the text shown now.
    QString fieldText() const;

protected:
    void showField(db::Field* field) override;
    void writeField(db::Field& field) override;
    void applyReadOnly(bool readOnly) override;
    void fieldBound(db::Field* field) override;

    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void applyMask(db::Field* field);

    void showMask(const EditMask& mask);

    QString ownMask_;
    EditMask mask_;
    EditMask shown_;   // mask_, or the form of it that holds the value shown
};

}  // namespace ui
