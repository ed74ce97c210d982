// "FICHA DE ANESTESIA": the blank anaesthesia sheet of a surgery, headed with the
// surgery's data and the drugs of its anaesthesia kit, filled in by hand in the operating
// room. A4 portrait with a frame around the page; its dataset is the company record.
#pragma once

#include <array>

#include "platform/report/Report.h"

namespace report {
class Label;
}

class TBoletimAnestYOLT : public report::Report {
public:
    TBoletimAnestYOLT();

    int Kit = 0;   // the anaesthesia kit whose drugs are listed

    // Filled by the caller.
    report::Label *wData, *w_Cirurgiao, *w_Paciente, *QRLabel62, *w_Codigo;
    // The numbered drug lines, filled by the sheet.
    std::array<report::Label*, 19> med{};

    void TitleBand1BeforePrint();

private:
    void CriaCabecalho();
    void CriaCorpo();
};
