// "Destino do Usuário": where the patient was referred to after the attendance and when.
// While the shared header is being included or changed the values go into that row and
// its save stores them; while it is browsed the dialog writes its own row of the same
// attendance, commits and refreshes the header, which it never closes.
#pragma once

#include <QDialog>

class QPushButton;
namespace db {
class DataSet;
class DataSource;
}  // namespace db
namespace ui {
class DBEdit;
class DBLookupComboBox;
}  // namespace ui

class TFormEncaminhamento : public QDialog {
    Q_OBJECT
public:
    static TFormEncaminhamento& Instancia(QWidget* dono = nullptr);
    static void Destroi();

    void FormActivate();
    void BitBtn1Click();   // "&Gravar"
    void BitBtn4Click();   // "&Fechar"

    db::DataSet* CPS1;     // the dialog's own row of the attendance
    db::DataSource* xCPS1; // the row the controls write: its own, or the shared header's
    ui::DBLookupComboBox* w_TipoSaida;
    ui::DBEdit* DBEdit19;
    ui::DBEdit* DBEdit1;
    QPushButton *BitBtn1, *BitBtn4;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    explicit TFormEncaminhamento(QWidget* parent);
    bool proprio_ = false;   // the controls are on its own row
};
