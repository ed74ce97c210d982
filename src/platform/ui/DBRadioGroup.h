// Data-aware group of options: option i stores values[i] (or its caption when no
// values are given); a field value matching no option leaves none selected.
#pragma once

#include <QButtonGroup>
#include <QGroupBox>

#include "platform/ui/DataControl.h"

class QRadioButton;

namespace ui {

class DBRadioGroup : public QGroupBox, public DataControl {
    Q_OBJECT
public:
    explicit DBRadioGroup(const QString& caption = {}, QWidget* parent = nullptr);

    void setItems(const QStringList& captions, const QStringList& values = {});
    const QStringList& items() const { return captions_; }
    const QStringList& values() const { return values_; }
    void setColumns(int columns);

    int itemIndex() const;          // -1 when none is selected
    void setItemIndex(int index);   // as a click on option `index`
    QRadioButton* button(int index) const;

protected:
    void showField(db::Field* field) override;
    void writeField(db::Field& field) override;
    void applyReadOnly(bool readOnly) override;

private:
    void layoutButtons();
    QString valueOf(int index) const;

    QStringList captions_;
    QStringList values_;
    QButtonGroup group_;
    int columns_ = 1;
    bool readOnly_ = true;
};

}  // namespace ui
