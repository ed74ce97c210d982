// "Busca CID do Paciente": the diagnoses already recorded in the patient's attendances,
// newest first, so a form can reuse one instead of searching the whole CID table. The
// caller gives the patient when it shows the dialog; the choice does not follow the
// shared attendance, so a caller that edits the attendance afterwards keeps it.
#pragma once

#include <QDialog>
#include <optional>

class QLabel;
class QPushButton;
class TDados;

namespace db {
class DataSet;
class DataSource;
}  // namespace db
namespace ui {
class DBGrid;
}

class TListaCIDPac : public QDialog {
    Q_OBJECT
public:
    // The dialog of the run, created on first use.
    static TListaCIDPac& Instancia(QWidget* dono = nullptr);
    static void Destroi();

    // Shows the list of patient `codigopac` modally; the chosen code, none when cancelled
    // or when the list is empty.
    static std::optional<QString> Escolhe(int codigopac);

    // The list of patient `codigopac`, read again.
    void FormShow(int codigopac);
    void DBGrid3DblClick();
    // The code of the current row, none when the list is empty.
    std::optional<QString> CodigoEscolhido() const;

    QLabel* Panel1;
    db::DataSet* CID;
    db::DataSource* DataSource1;
    ui::DBGrid* DBGrid3;
    QPushButton *BitBtn2, *BitBtn1;   // "&Cancelar", "&Ok"

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    TListaCIDPac(TDados& dados, QWidget* parent);
};
