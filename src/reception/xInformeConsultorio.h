// "Informe o Consultório o Qual está atendendo.": asks once which consulting room the
// user attends in; the answer (NumeroSala) is kept for the rest of the run and written
// into the appointments called to the waiting-room panel.
#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;

namespace db {
class DataSet;
}

class TInformeConsultorio : public QDialog {
    Q_OBJECT
public:
    // The one instance of the run, created by the first caller.
    static TInformeConsultorio& Instancia(QWidget* dono = nullptr);
    ~TInformeConsultorio() override;

    void FormCreate();     // the consulting rooms read again
    void FormActivate();   // the whole list fetched before the list is opened
    void Button1Click();   // "OK"

    int NumeroSala = 0;    // SALA of the chosen room; 0 until one was chosen
    db::DataSet* Consultorio = nullptr;
    QComboBox* ListaConsultorio = nullptr;
    QPushButton* Button1 = nullptr;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    explicit TInformeConsultorio(QWidget* dono);
    void preencheLista();
};
