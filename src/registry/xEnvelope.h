// The mailing envelope (A4 landscape): the sender block of the current company, which
// the envelope fills itself when it prints, and the recipient block that the patient,
// professional and health-plan registries fill before they preview it.
#pragma once

#include <QString>

#include "platform/report/Report.h"

namespace report {
class Label;
class Picture;
}  // namespace report

class TEnvelope : public report::Report {
public:
    TEnvelope();

    // Recipient.
    report::Label *w_Att, *w_Nome, *w_Codigo, *w_Endereco3, *w_Endereco4;
    report::Label *QRLabel4, *QRLabel5, *QRLabel6;   // "Identidade:", "Data Nascimento:", "Prontuario:"
    report::Label *w_rg, *w_nasc, *w_matricula;
    // Sender.
    report::Picture* w_logotipo;
    report::Label *w_empresa, *w_Endereco1, *w_Endereco2, *w_Telefone, *w_Email, *w_HTML;
    report::Picture *w_ImagEmail, *w_ImagHtml;

    // The sender's lines and pictures on or off (the registries print the recipient only).
    void Remetente(bool ligado);
    // Fills the sender block from the shared company dataset; run when printing starts.
    void PreencheRemetente();
};

// The user's right to the envelope of a patient's or professional's record; false after
// telling the user so.
bool DireitoAoEnvelope();

// `valor`'s characters placed on the digit positions ("9") of an edit mask whose literals
// are not stored ("99.999-999;0"); positions left without a character stay blank. An
// empty value gives an empty text.
QString FormataMascara(const QString& mascara, const QString& valor);
