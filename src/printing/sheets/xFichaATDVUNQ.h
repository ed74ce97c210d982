// The health post's attendance sheet, model 3 ("FichaPostoSaude3"): the patient block,
// the patient's complaint or the attendance's note, the exam-request grid and the
// physician's areas.
#pragma once

#include "printing/sheets/xBlocosFicha.h"
#include "printing/sheets/xFichaAtendimentoBase.h"

class TFichaATDVUNQ : public TFichaAtendimentoBase {
public:
    TFichaATDVUNQ();

    CabecalhoFicha cabecalho;
    CamposFicha campos;
    report::Label *legendaResponsavel = nullptr, *legendaQueixa = nullptr, *queixa = nullptr;
    RodapeFicha rodape;

protected:
    void Preenche(const DadosFicha& d) override;
};
