// "FICHA DE ELETROENCEFALOGRAMA": the A4 sheet that goes with a patient booked for an
// electroencephalogram, the patient and the booked professional printed, the exam's
// delivery, report, frequencies, conditions, results and conclusion left to be filled in
// by hand.
#pragma once

#include "platform/report/Report.h"

namespace report {
class Label;
}

class TFicha_ECG : public report::Report {
public:
    TFicha_ECG();

    report::Label* w_Rodape1 = nullptr;   // set by the caller: company name " - " web address
    report::Label *w_Cidade = nullptr, *w_Convenio = nullptr, *w_Idade = nullptr, *w_Medico1 = nullptr, *w_Rodape6 = nullptr;
};
