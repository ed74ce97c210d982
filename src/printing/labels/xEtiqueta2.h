// "Etiqueta de Identificação do Paciente": the simple patient label of 100 x 35 mm with the
// company's name, the patient and the attendance's date, for the workstations that print
// it through the driver.
#pragma once

#include "platform/report/Report.h"

class TDados;

namespace report {
class Label;
}

class TEtiqueta2 : public report::Report {
public:
    TEtiqueta2();
    report::Label *Empresa, *Nome, *RotuloData, *Data;
    // `semData` leaves the date's caption and value out (the procedures whose label
    // carries no date).
    const report::Document& Prepara(TDados& dados, bool semData);
};
