// "Nota Medica Modelo": the surgeon's templates, each a titled reference to a bulletin
// (NOTAMODELO). A new row refers to the bulletin the caller put in w_Prescricao.
#pragma once

#include <QDialog>

class QPushButton;

namespace db {
class DataSet;
class DataSource;
}  // namespace db

namespace ui {
class DBGrid;
}

class TNotaModelo : public QDialog {
    Q_OBJECT
public:
    explicit TNotaModelo(QWidget* parent = nullptr);

    void FormActivate();
    void BitBtn1Click();        // "Click aqui para criar Novo Modelo"
    void ConfirmarClick();
    void NaoConfirmarClick();

    int w_Prescricao = 0;
    db::DataSet* ModeloPrescricao;
    db::DataSource* DataSource;
    ui::DBGrid* DBGrid1;
    QPushButton *BitBtn1, *Confirmar, *NaoConfirmar, *BitBtn2;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void DataSourceStateChange();
    void DepoisDeGravar();
};
