// Data-aware check box: the field holds "S" when ticked and "N" when not (or the
// values given); a Boolean field holds true and false. Each click is written at once.
#pragma once

#include <QCheckBox>

#include "platform/ui/DataControl.h"

namespace ui {

class DBCheckBox : public QCheckBox, public DataControl {
    Q_OBJECT
public:
    explicit DBCheckBox(QWidget* parent = nullptr);
    DBCheckBox(const QString& caption, db::DataSource* source, const QString& fieldName, QWidget* parent = nullptr);

    // Values that mean ticked and unticked, separated by ";"; the first is stored.
    QString valueChecked = QStringLiteral("S");
    QString valueUnchecked = QStringLiteral("N");

protected:
    void showField(db::Field* field) override;
    void writeField(db::Field& field) override;
    void applyReadOnly(bool readOnly) override;
    void nextCheckState() override;

private:
    bool readOnly_ = true;
};

}  // namespace ui
