// "Etiqueta Para Dieta Enteral": the label of an enteral diet bag, with the attendance, the
// patient, the bed and the diet, the installation's date and time to fill in by hand and
// the dietitian's signature.
#pragma once

#include "platform/report/Report.h"

namespace report {
class Label;
class Memo;
}  // namespace report

class TRelEtiqueS4M : public report::Report {
public:
    TRelEtiqueS4M();

    // Set by the caller before printing.
    QString CPS, paciente, leito, dieta, vazao, NASC;

    report::Label *w_CPS, *w_Paciente, *w_Leito, *ConsumoImediato;
    report::Memo* w_Dieta;

    // The texts from the fields, the installation's switches applied.
    const report::Document& Prepara();
};
