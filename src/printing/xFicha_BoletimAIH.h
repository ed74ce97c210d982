// "Boletim AIH": the emergency attendance sheet with the bar code and the biometry box,
// the plan's product and, where the installation shows them, the patient's chart numbers;
// the professional signs only outpatient attendances.
#pragma once

#include "printing/xFicha_CPS_OSPRIL.h"

class TFicha_BoletimAIH : public TFicha_CPS_OSPRIL {
public:
    TFicha_BoletimAIH();

    report::Label *prontAmb = nullptr, *prontInt = nullptr, *w_Plano = nullptr;

protected:
    void Preenche(const DadosFicha& d) override;
};
