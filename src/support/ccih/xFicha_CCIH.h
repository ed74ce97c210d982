// The standard layout of an antimicrobial request: the patient, the antimicrobials, the
// cultures and use marked with crosses, the site, comorbidities and type of infection,
// the justification, the committee's opinion and the signatures of the requester and
// of the committee physician.
#pragma once

#include "support/ccih/xFichaCCIHBase.h"

class TFicha_CCIH : public TFichaCCIHBase {
public:
    explicit TFicha_CCIH(TDados& dados);
    ~TFicha_CCIH() override;

    // The texts of the infection sites "1" to "9" (the others print nothing).
    static QString TextoInfeccao(const QString& codigo);
    static QString TextoComorbidades(const QVariantMap& ficha);

    report::Label* LabelJustificativa;
    report::Memo* Justificativa;

protected:
    void PreparaLayout(const QVariantMap& ficha, const QVariantMap& paciente) override;
};
