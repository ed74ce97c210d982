// "Ficha UPA": the one-page sheet of an emergency-care unit attendance. It edits the
// current attendance (Dados->CPS1) beside the desk, not modal: complaint, vital signs,
// the short physical exam, antecedents and allergies, diagnosis, risk class, evolution,
// conduct and discharge destination; it prints the sheet and then adds the specialty's
// public-health procedure to the account once.
#pragma once

#include <QWidget>

#include "consultation/xMesaDoRegistro.h"

class QPushButton;
class QTabWidget;
class TDados;

namespace db {
class DataSource;
}

namespace ui {
class DBCheckBox;
class DBEdit;
class DBRadioGroup;
class DBRichEdit;
}  // namespace ui

class TFICHAUPA : public QWidget {
    Q_OBJECT
public:
    TFICHAUPA(TDados& dados, const MesaDoRegistro& mesa, QWidget* parent = nullptr);

    QTabWidget* PageControl1;
    QWidget *TabSheet1, *TabSheet2, *TabSheet3;   // "Frente", "Verso", "ToLife"
    ui::DBRichEdit* QueixadoPaciente;
    ui::DBEdit *DBEdit1, *DBEdit2, *DBEdit3, *DBEdit4, *DBEdit5, *DBEdit6, *DBEdit7, *DBEdit8;
    ui::DBRadioGroup *DBRadioGroup1, *DBRadioGroup2, *DBRadioGroup3, *DBRadioGroup4;
    ui::DBRadioGroup *DBRadioGroup7, *DBRadioGroup8, *DBRadioGroup9, *DBRadioGroup10, *DBRadioGroup11,
        *DBRadioGroup12;
    ui::DBEdit *w_C1, *w_C2, *w_C3, *w_C4, *w_C5, *w_C6;
    ui::DBCheckBox *DBCheckBox1, *DBCheckBox2, *DBCheckBox3;   // "HAS", "DM", "Outros"
    ui::DBRadioGroup *DBRadioGroup14, *DBRadioGroup15;         // allergies, risk class
    QPushButton *SpeedButton4, *SpeedButton33;                 // "Busca CID", "Busca CID do Paciente"
    ui::DBRichEdit* DBRichEdit1;                                // "Evolução"
    ui::DBRichEdit* DBRichEdit2;                                // "Classificação de Risco ToLife"
    ui::DBRadioGroup *DBRadioGroup6, *DBRadioGroup5;            // " Destino da Alta ", " Conduta "
    QPushButton *NaoConfirmar, *Confirmar, *Imprime;
    db::DataSource* DataSource;

    void FormShow();
    void FormActivate();
    void DataSourceStateChange();
    void DBEdit8MouseDown();
    void SpeedButton4Click();
    void SpeedButton33Click();
    void ConfirmarClick();
    void NaoConfirmarClick();
    void ImprimeClick();

    // The TISS discharge type of a discharge destination; empty: the type is left as it is.
    static QString TipoAltaTISS(const QString& destino);

    // The run's sheet, created on the first call owned by the desk.
    static TFICHAUPA& Instancia(TDados& dados, const MesaDoRegistro& mesa);
    static void Destroi();

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void lancaProcedimentoEspecialidade();
    TDados& dados_;
    MesaDoRegistro mesa_;
};
