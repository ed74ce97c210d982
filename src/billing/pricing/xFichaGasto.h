// "Ficha de Gasto": the materials of a standard package for an emergency attendance, where
// the user types the quantities actually used. Each changed row goes back to the account
// through the database's own update; the caller prices the account once the sheet closes.
// Made once by the attendance record and reused.
#pragma once

#include <QDialog>

class TDados;
class QPushButton;

namespace db {
class DataSet;
class DataSource;
}  // namespace db

namespace ui {
class DBGrid;
}

class TFichaGasto : public QDialog {
    Q_OBJECT
public:
    TFichaGasto(TDados& dados, QWidget* dono);

    db::DataSet* FichaGasto;
    db::DataSource* xFichaGasto;
    ui::DBGrid* DBGrid1;
    QPushButton* BitBtn3;   // "&Concluído"

    // Lists the package's materials for the attendance and shows the sheet modally.
    int Mostra(int cps, int tratamento, int pacote, int usuario);

    // A quantity still 0 takes the kit's quantity on a double click; another is kept.
    void DBEdit1DblClick();
    void FichaGastoAfterPost(db::DataSet& ds);
    void BitBtn3Click();

    void done(int resultado) override;

private:
    TDados& dados_;
};
