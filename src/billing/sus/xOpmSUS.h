// "Órtese, Prótese, Material": the data SUS requires for an orthesis, prosthesis or special
// material billed as an account item of the attendance (Dados.CPS2). The caller puts the item
// in edit; OK posts it, "Cancela" leaves it as the caller put it.
#pragma once

#include <QDialog>

class TDados;
class QPushButton;

namespace db {
class DataSource;
}

namespace ui {
class DBEdit;
}

class TOpmSUS : public QDialog {
    Q_OBJECT
public:
    TOpmSUS(TDados& dados, QWidget* dono);

    db::DataSource* xCPS2;   // does not start editing by itself
    ui::DBEdit *edANVISA, *edSerie, *edLote, *edNota, *edCNPJFornecedor, *edCNPJFabricante;
    QPushButton* BitBtn1;    // "OK"
    QPushButton* BitBtn2;    // "Cancela"

    void BitBtn1Click();

private:
    TDados& dados_;
};
