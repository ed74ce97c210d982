// The emergency attendance sheet of the "FichaMedII" installations: the bar code, the
// member number, the risk-colour boxes, the patient's last visits (filled by the
// caller), the biometry box of the plans that ask for it, and the physician's signature.
#pragma once

#include "printing/sheets/xBlocosFicha.h"
#include "printing/sheets/xFichaAtendimentoBase.h"

namespace report {
class Memo;
}

class TFicha_CPS_OSPRIL : public TFichaAtendimentoBase {
public:
    TFicha_CPS_OSPRIL();

    CabecalhoFicha cabecalho;
    CamposFicha campos;
    report::Barcode* codigoBarras = nullptr;
    report::Memo* QRMemo1 = nullptr;   // the last visits, set by the caller before each print
    report::Label *biometria = nullptr, *guiaBiometria = nullptr, *w_Medico = nullptr, *w_Cremeb = nullptr;
    report::Shape* caixaBiometria = nullptr;
    RodapeFicha rodape;

protected:
    void Preenche(const DadosFicha& d) override;
};
