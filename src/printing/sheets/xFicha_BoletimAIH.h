// "Boletim AIH": the emergency attendance sheet with the bar code and the biometry box,
// the plan's product and, where the installation shows them, the patient's chart numbers;
// the professional signs only outpatient attendances, and the director's and the patient's
// lines print as the installation switches them.
#pragma once

#include "printing/sheets/xFicha_CPS_OSPRIL.h"

class TFicha_BoletimAIH : public TFicha_CPS_OSPRIL {
public:
    TFicha_BoletimAIH();

    report::Label *prontAmb = nullptr, *prontInt = nullptr, *w_Plano = nullptr;
    report::Label *diretor = nullptr, *assinaturaPaciente = nullptr;
    report::Shape *linhaDiretor = nullptr, *linhaPaciente = nullptr;

protected:
    void Preenche(const DadosFicha& d) override;
};
