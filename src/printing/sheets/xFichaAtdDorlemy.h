// The health post's attendance sheet, model 2 ("FichaPostoSaude2"): the patient block,
// the cross before the accident kind, the pre-printed clinical blocks with the four
// risk priorities, the signature strip that only the two-sided print carries, and the
// back page of the shift's professionals.
#pragma once

#include "printing/sheets/xBlocosFicha.h"
#include "printing/sheets/xFichaAtendimentoBase.h"
#include "printing/sheets/xVersoFichaAtendimento.h"
#include "printing/sheets/xGradeFicha.h"

class TFichaAtdDorlemy : public TFichaAtendimentoBase {
public:
    TFichaAtdDorlemy();

    CabecalhoFicha cabecalho;
    CamposFicha campos;
    report::Label *legendaSegurado = nullptr, *w_Trauma = nullptr;
    GradeFicha trauma;
    report::Band *detalhe = nullptr, *QRSubDetail1 = nullptr;
    RodapeFicha rodape;

protected:
    void Preenche(const DadosFicha& d) override;
};

class TFichaAtdDorlemyVerso : public TVersoFichaAtendimento {
public:
    TFichaAtdDorlemyVerso();
};
