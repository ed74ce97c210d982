// "LAUDO PARA EMISSÃO DE AIH", the model-2 layout of the AIH request (A4), with the health
// plan's logo: the unit, the patient, the admission, four free-text areas the caller
// fills, the initial diagnosis, the requested procedure and the clinic boxes.
#pragma once

#include "billing/sus/xFormularioLaudo.h"

class TLaudoAIH : public TFormularioLaudo {
public:
    TLaudoAIH();
    // This print's inputs, back to their defaults after it.
    bool MostraCampo = false;
    bool internacao = true;   // the admission date and time print
    QString w_Memo1, QRMemo1, QRMemo2, QRMemo3;
    QString ProcedimentoCodigo, ProcedimentoDescricao;

protected:
    void preenche() override;
};

TLaudoAIH& LaudoAIH();
