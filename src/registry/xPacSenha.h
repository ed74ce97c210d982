// The queue ticket of a counter, on the narrow roll printer (82 x 105 mm): the company,
// the patient, the counter and the number just issued, with a QR code of the patient's
// key and, on priority tickets, the priority label.
#pragma once

#include "platform/report/Report.h"

namespace report {
class Barcode;
class Label;
}  // namespace report

class TPacSenha : public report::Report {
public:
    TPacSenha();

    report::Label *w_Empresa, *w_CodigoPac, *w_Nome, *w_Guiche, *w_Senha, *w_Prioridade;
    report::Barcode* QRImage;

    // The ticket for the patient the shared dataset stands on: the counter's name and the
    // number issued to him.
    void Prepara(const QString& guiche, int senha, bool prioridade);
};
