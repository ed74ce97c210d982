// The health post's attendance sheet ("FichaPostoSaude"): the patient block with the
// day's sequence number and the bar code, the pre-printed triage, exam-request and
// anamnesis blocks, the recent emergency visits, and its back page.
#pragma once

#include "printing/sheets/xBlocosFicha.h"
#include "printing/sheets/xFichaAtendimentoBase.h"
#include "printing/sheets/xVersoFichaAtendimento.h"

namespace report {
class Memo;
}

class TFichaATDBRUQ1 : public TFichaAtendimentoBase {
public:
    TFichaATDBRUQ1();

    CabecalhoFicha cabecalho;
    CamposFicha campos;
    report::Barcode* codigoBarras = nullptr;
    report::Label *especialidade = nullptr, *w_SUS = nullptr;
    // The patient's complaint, hidden unless the caller switches both on for this print.
    report::Label *qrlQueixaPac = nullptr, *QRDBObservacao = nullptr;
    report::Memo* aviso = nullptr;   // the recent emergency visits
    report::Band *detalhe = nullptr, *QRSubDetail1 = nullptr;
    RodapeFicha rodape;
    int sequencia = 0;   // the day's number this print showed

protected:
    void Preenche(const DadosFicha& d) override;
};

class TFichaATDBRUQ1Verso : public TVersoFichaAtendimento {
public:
    TFichaATDBRUQ1Verso();
};
