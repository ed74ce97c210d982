// The smaller sheets of the attendance print menu: the suture and dressing sheet, the
// outpatient sheet, the nursing reception sheet and the public-health exam request.
#pragma once

#include <QVariantMap>
#include <vector>

#include "printing/sheets/xImpressoAtendimento.h"

class TFicha_Sutura : public TImpressoAtendimento {
public:
    TFicha_Sutura();
    bool dataatual = false;   // the heading's date and time are the print's, not the attendance's

protected:
    void PreencheImpresso(const DadosFicha& d) override;
};

class TFichaAtendPe : public TImpressoAtendimento {
public:
    TFichaAtendPe();

protected:
    void PreencheImpresso(const DadosFicha& d) override;
};

class TFicha_preatendimento : public TImpressoAtendimento {
public:
    TFicha_preatendimento();

protected:
    void PreencheImpresso(const DadosFicha& d) override;
};

// "SOLICITAÇÃO DE EXAME OU PROCEDIMENTO": one line per item of the attendance.
class TRel_SolicicExameProced : public TImpressoAtendimento {
public:
    TRel_SolicicExameProced();
    const std::vector<QVariantMap>& itens() const { return itens_; }

protected:
    void PreencheImpresso(const DadosFicha& d) override;

private:
    std::vector<QVariantMap> itens_;
    std::size_t atual_ = 0;
    report::Label *exame_ = nullptr, *codigo_ = nullptr;
};
