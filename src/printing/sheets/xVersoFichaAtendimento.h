// The back page of an installation's attendance sheet: an A4 page headed by the patient's
// record number and name, over a body band that each installation fills with its own
// hand-written areas.
#pragma once

#include "printing/sheets/xFichaAtendimentoBase.h"

namespace report {
class Band;
class Label;
}  // namespace report

class TVersoFichaAtendimento : public TFichaAtendimentoBase {
public:
    report::Label *codigopac = nullptr, *nome = nullptr;

protected:
    TVersoFichaAtendimento();
    void Preenche(const DadosFicha& d) override;

    qreal largura_ = 0;                // the body's width in design pixels
    report::Band* corpo_ = nullptr;    // the body band, 900 design pixels tall
};
