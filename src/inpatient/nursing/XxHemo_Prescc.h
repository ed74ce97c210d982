// "Prescrição de Hemodialise": the haemodialysis prescriptions of one attendance (one row
// of PRESCRICAOHEMOD per dialysis), newest first, with the copy of a prescription and the
// two-page bedside sheet. Opened from the prescription window's "Ficha Hemo" as a window
// of its own, kept for the run and re-aimed at the attendance on every opening.
#pragma once

#include <QMap>
#include <QPointer>

#include "platform/ui/EntryForm.h"

class QCheckBox;
class QLabel;
class QMdiArea;
class TFicha_Hemo;
class TFicha_Hemo2;

namespace report {
class CompositeReport;
}

class TPRESCR_HEMOD : public ui::EntryForm {
    Q_OBJECT
public:
    explicit TPRESCR_HEMOD(QWidget* parent = nullptr);
    ~TPRESCR_HEMOD() override;

    // The kept window (created owned by `dono` the first time): a pending change is
    // dropped, the attendance's prescriptions listed, the rights of the prescription
    // program read now, and the window shown.
    static TPRESCR_HEMOD& Abre(QWidget* dono, int codigocps);
    static TPRESCR_HEMOD* Instancia();

    // Lists the prescriptions of `NumeroCPS`.
    void Reabre();
    // The include, change and delete rights of the program that opens the window.
    void LeDireitos();

    // "COPIAR": the current prescription written again as a new row by the logged user.
    void CopiarClick();
    // The sheet: to the printer (first page only) or the preview of both pages.
    void ImprimirClick();

    QString NumeroCPS;   // the attendance key as text
    db::DataSet* Prescricao = nullptr;
    db::DataSource* xPrescricao = nullptr;
    QMap<QString, QWidget*> Campos;   // the bound controls by column
    QLabel* Titulo = nullptr;         // "PRESCRIÇÃO DE HEMODIÁLISE"
    QPushButton *Imprimir = nullptr, *Copiar = nullptr;
    QCheckBox* DiretoImpressora = nullptr;   // "Direto p/ Impressora"

    TFicha_Hemo* FichaHemo = nullptr;     // made on the first print
    TFicha_Hemo2* FichaHemo2 = nullptr;

    void include() override;

protected:
    void updateButtons() override;

private:
    void criaDados();
    void criaFicha();
    void criaLista();
    void antesDeGravar(db::DataSet& ds);
    void criaImpressos();
};
