// "Mudar Tipo de Conta": the billing type of one treatment period (clinical, ICU,
// semi-intensive, neuro ICU, surgical). Made once by the attendance record and reused; the
// caller sets the period and shows it.
#pragma once

#include <QDialog>

class TDados;
class QPushButton;

namespace db {
class DataSet;
class DataSource;
}  // namespace db

namespace ui {
class DBRadioGroup;
}

class TMudaTipodeConta : public QDialog {
    Q_OBJECT
public:
    TMudaTipodeConta(TDados& dados, QWidget* dono);

    db::DataSet* Inter2;
    db::DataSource* xInter2;
    ui::DBRadioGroup* RadioGroup1;   // " Tipo de Fatura "
    QPushButton* BitBtn1;            // "Gravar"

    // Shows the dialog for the period `inter2no` (the shared period list's current one).
    int Mostra(int inter2no);

    void FormActivate();
    void Inter2AfterPost(db::DataSet& ds);
    void BitBtn1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    TDados& dados_;
};
