// The intensive-care labels: eight identical labels per run with the texts the bed board
// gives (patient, bed, billing date, plan, attendance). Kept by its first caller.
#pragma once

#include <QList>

#include "inpatient/beds/xEtiquetasInternado.h"
#include "platform/report/Report.h"

namespace report {
class Label;
}

class TEtiquetaUTI : public report::Report {
public:
    TEtiquetaUTI();

    static TEtiquetaUTI& Instancia();

    DadosEtiquetaInternado dados;
    void Prepara();

    // Per label: name, bed, date, plan, attendance.
    QList<QList<report::Label*>> valores;

private:
    void QuickRepBeforePrint();
};
