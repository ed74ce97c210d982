// "Comprovante de Marcacao": the appointment receipt for narrow receipt printers, with
// the appointment's number as a Code 128 bar code over the receipt's lines.
#pragma once

#include <QStringList>

#include "platform/report/Report.h"

namespace report {
class Barcode;
class Label;
class Memo;
}  // namespace report

class TRelComprovanteMarcacao : public report::Report {
public:
    TRelComprovanteMarcacao();

    // The receipt of appointment `numero` with the company's name and its lines.
    const report::Document& Prepara(int numero, const QString& razaoSocial, const QStringList& linhas);

    report::Label *QRLabel1 = nullptr, *RazaoSocial = nullptr, *QRLabel2 = nullptr;
    report::Memo* Memo1 = nullptr;
    report::Barcode* CodigoBarras = nullptr;
};
