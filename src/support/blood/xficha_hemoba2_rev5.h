// Page 2 of the internal revision of the transfusion request: the products not yet
// supplied and the guidelines on a transfusion reaction (wording from the forms folder),
// and the two pages of a request put together as one duplex job.
#pragma once

#include "platform/report/CompositeReport.h"
#include "platform/report/Report.h"
#include "support/blood/xFicha_hemoba_rev5.h"

namespace report {
class Label;
}

// The reaction guidelines' file in the forms folder and the wording shipped.
extern const char* const kArquivoOrientacoesReacao;
QString OrientacoesReacaoPadrao();

class TFicha_hemoba2_rev5 : public report::Report {
public:
    TFicha_hemoba2_rev5();
    // Reads the guidelines again and renders.
    void Prepara();
    report::Label* Orientacoes = nullptr;
};

struct FichasHemobaRev5 {
    TFicha_hemoba_rev5 pagina1;
    TFicha_hemoba2_rev5 pagina2;
    report::CompositeReport Relatorio;
    FichasHemobaRev5();
    // "Rev 3": both pages of request `codigo`; false (nothing rendered) when page 1 fails.
    bool PreparaRev3(int codigo);
    void Rev3(int codigo);
};

// The pages kept for the run, made by their first caller.
FichasHemobaRev5& Fichas_hemobaRev5();
