// "Lançamento por Horário": one time-based procedure posted into the current treatment
// period of an inpatient account over an interval of date and time, through the shared
// fee-item dataset Dados.Inter3 (its insert defaults and pricing): one item per calendar
// day of the interval ("Lançamento Por dia"), or one item whose quantity is the number of
// charge units (hours, 6 or 12 hours, days) in it. The opener appends or edits the row and
// shows the dialog modally; the OK handler posts. Kept by its opener.
//
// The day series is one unit of work: a day the plan prices at zero posts no day at all.
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class TConsulta;
class TConsultaProc;

namespace ui {
class DBEdit;
class DBText;
}  // namespace ui

class TInsInter3 : public QDialog {
    Q_OBJECT
public:
    explicit TInsInter3(QWidget* parent = nullptr);
    ~TInsInter3() override;

    static TInsInter3& Instancia();

    QDateTimeEdit *w_DataInicio, *w_DataFim;
    ui::DBEdit* w_Procedimento;
    ui::DBText *DBText1, *w_Valor;
    QComboBox* w_TipoCob;   // "Hora" 1, "6 Horas" 2, "12 Horas" 3, "Diario" 4
    QCheckBox* PorDia;
    QLineEdit* w_Profissional;
    QLabel* Profissional;
    QPushButton *BtnOk, *BtnCancelar;

    // Leaving the professional's code: its name, or the refusal and the focus kept.
    bool w_ProfissionalExit();
    void BtnOkClick();
    void BtnCancelarClick();

    // F1 in the professional's code: the lookup of professionals. F1 or Space in the
    // procedure: the procedure lookup of the period's plan; the chosen code is priced.
    void BuscaProfissional();
    void BuscaProcedimento();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    // The interval and the charge unit written into the row being edited.
    void gravaIntervalo();
    // The professional of an item with hours: true when registered and active.
    bool profissionalValido();
    void lancaPorDia(int horas);
    void lancaPorUnidade(int horas);
    void carregaDaLinha();

    TConsulta* consulta_ = nullptr;
    TConsultaProc* consultaProc_ = nullptr;
};
