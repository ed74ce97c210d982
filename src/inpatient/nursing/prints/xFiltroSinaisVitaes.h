// "Seleção de Lançamentos" of the vital-signs print: the period by dates and shift times,
// optionally one author, then the preview or the print.
#pragma once

#include <QString>
#include <memory>

#include "inpatient/nursing/prints/xSelecaoLancamentosEnf.h"

class TFicha_SinaisVitaes;

class TFiltroSinaisVitaes : public SelecaoLancamentosEnf {
    Q_OBJECT
public:
    explicit TFiltroSinaisVitaes(QWidget* parent = nullptr);
    ~TFiltroSinaisVitaes() override;

    QString codigopac;   // the attendance key, as the openers put it

    // The dialog kept with `dono` (the chart, a prescription window), made on first use.
    static TFiltroSinaisVitaes& Da(QWidget& dono);
    // Shows it for the attendance.
    static void Abre(QWidget& dono, int codigocps);

    TFicha_SinaisVitaes& Ficha();
    void Executa(bool previa) override;

private:
    std::unique_ptr<TFicha_SinaisVitaes> ficha_;
};
