// The emergency unit's filled attendance sheet: the patient block, the risk
// classification with the vital signs, the physician's record of the consultation, the
// requested exams and the signature; and its variant for the electronic-record bundle,
// which signs every page it prints.
#pragma once

#include "printing/sheets/xBlocosFicha.h"
#include "printing/sheets/xFichaAtendimentoBase.h"

namespace report {
class Memo;
}

class TFicha_CPSMed_TUPAa : public TFichaAtendimentoBase {
public:
    // `ns`: the bundle's variant (TFicha_CPSMed_TUPAaNS).
    explicit TFicha_CPSMed_TUPAa(bool ns = false);

    const bool ns;
    CabecalhoFicha cabecalho;
    CamposFicha campos;
    SecaoFicha risco, queixa, exame, tratamento, diagnostico, solicitados;
    report::Label *cor = nullptr, *vitais = nullptr, *inicioClassificacao = nullptr, *inicioAtendimento = nullptr;
    report::Memo *xToLife = nullptr, *qrmExCompl = nullptr;
    report::Band* conclusao = nullptr;
    AssinaturaFicha assinatura;
    RodapeFicha rodape;

protected:
    void Preenche(const DadosFicha& d) override;

private:
    QString cpfMedico_;
};

class TFicha_CPSMed_TUPAaNS : public TFicha_CPSMed_TUPAa {
public:
    TFicha_CPSMed_TUPAaNS() : TFicha_CPSMed_TUPAa(true) {}
};

// The name under which the bundle's sheet signs its pages.
inline const QString kRelatorioTUPAaNS = QStringLiteral("Ficha_CPSMed_TUPAaNS");
