// "Procedimentos da Marcação": the procedures booked with the current appointment of the
// shared appointment dataset, each with its quantity. Every code typed or picked is
// checked against the catalogue, the plan's fee table and rules and the patient's sex and
// age before it is taken; each post and delete is committed at once.
#pragma once

#include <QDialog>
#include <memory>

class QKeyEvent;
class QPushButton;
class TDados;

namespace db {
class DataSet;
class DataSource;
class Field;
}  // namespace db
namespace ui {
class DBGrid;
}

class TRegMarcacaoProcedimentos : public QDialog {
public:
    explicit TRegMarcacaoProcedimentos(TDados& dados, QWidget* parent = nullptr);
    ~TRegMarcacaoProcedimentos() override;

    // Reopens the list for the current appointment and shows the window modally.
    int Mostra();

    void FormActivate();
    void MarcacaoProcAfterInsert();
    void MarcacaoProcAfterPost();
    void SpeedButton1Click();    // new row and the picker
    void SpeedButton2Click();    // delete the current row, after asking
    void SpeedButton3Click();    // "Fechar"
    void DBGrid1EditButtonClick();
    // F1 or a letter opens the picker (the letter is its first key); false: not handled.
    bool DBGrid1KeyDown(QKeyEvent* event);
    // The checks of a procedure code before it is taken (throws Abort to refuse).
    void MarcacaoProcPROCEDIEMNTOValidate(db::Field& campo);

    std::unique_ptr<db::DataSet> MarcacaoProc;
    std::unique_ptr<db::DataSource> DSMarcacaoProc;
    ui::DBGrid* DBGrid1 = nullptr;
    QPushButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton3 = nullptr;

protected:
    void reject() override;   // Esc does not close: only "Fechar"

private:
    void depoisDeGravar();
    TDados& dados_;
    QString teclaInicial_;
};
