// "Comprovante de Marcação" as a card: the appointment of the shared appointment dataset
// for the shared patient, the place of attendance and a QR code leading to the
// appointment's web page. The QR code is drawn here, so no outside service learns of
// the appointment.
#pragma once

#include "platform/report/Report.h"

namespace report {
class Barcode;
class DataText;
class Label;
}  // namespace report

class TPacMarcacao : public report::Report {
public:
    TPacMarcacao();

    // Set by the caller before each print.
    report::Label *w_Profissional = nullptr, *w_Especialidade = nullptr;

    report::Label *QRLabel1 = nullptr, *RazaoSocial = nullptr, *EnderecoEmpresa = nullptr;
    report::Label *LabelProcedimento = nullptr, *w_Procedimento = nullptr, *w_User = nullptr, *w_Data = nullptr;
    report::Label *w_Versao = nullptr, *w_RZ = nullptr, *w_Endereco1 = nullptr, *w_Bairro = nullptr;
    report::Label *w_Telefone2 = nullptr, *LabelData = nullptr, *LabelHora = nullptr;
    report::Label *w_DataMarcacao = nullptr, *w_HoraMarcacao = nullptr;
    report::Barcode* QRCode = nullptr;

private:
    void preparaCartao();
    void preparaLocal();
};
