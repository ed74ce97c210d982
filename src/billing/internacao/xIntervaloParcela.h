// "Alterar Intervalo de Parcela": the instalment and the start and end of the current
// treatment period, written on a dataset of its own, so that the period rules of the
// shared dataset (checks, receivable) do not run. For users with the extended right.
#pragma once

#include <QDialog>

class QPushButton;

namespace db {
class DataSet;
class DataSource;
class Field;
}  // namespace db
namespace ui {
class DBEdit;
}

class TIntervaloParcela : public QDialog {
    Q_OBJECT
public:
    explicit TIntervaloParcela(QWidget* parent = nullptr);
    ~TIntervaloParcela() override;

    db::DataSet* Parcela;
    db::DataSource* xParcela;
    ui::DBEdit *DBEditParcela, *DBEditData, *DBEditHora, *DBEditDataFim, *DBEditHoraFim;
    QPushButton* Gravar;

    // Reads the row of the period Dados.Inter2 stands on (its attendance and treatment).
    void FormActivate();
    void GravarClick();

    // The instalment's rule: 1 to 500.
    static void PARCELAValidate(db::Field& campo);

protected:
    void showEvent(QShowEvent* event) override;
};
