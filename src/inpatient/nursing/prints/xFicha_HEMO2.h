// The nursing-history page of the haemodialysis sheet ("Ficha_Hemo2"): the header and
// patient block of the prescription page and ruled space written by hand.
#pragma once

#include <QDateTime>
#include <QString>

#include "inpatient/nursing/prints/xFicha_HEMO.h"

class TFicha_Hemo2 : public report::Report {
public:
    TFicha_Hemo2();
    ~TFicha_Hemo2() override;

    QString varcps;       // the attendance key as text
    QDateTime momento;    // the prescription's moment: the bed printed is the one then

    CabecalhoHemo Cabecalho;

private:
    void Carrega(bool& imprime);
};
