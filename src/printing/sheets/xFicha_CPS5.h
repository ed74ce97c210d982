// "Conta de Atendimento": the attendance with its exit, the patient, one line per
// service item and, at the foot, the CID, the delivery date, the responsible
// professional with his group and the user who registered the attendance.
#pragma once

#include <QVariantMap>
#include <vector>

#include "printing/sheets/xImpressoAtendimento.h"

class TFicha_CPS5 : public TImpressoAtendimento {
public:
    TFicha_CPS5();
    const std::vector<QVariantMap>& itens() const { return itens_; }

protected:
    void PreencheImpresso(const DadosFicha& d) override;

private:
    std::vector<QVariantMap> itens_;
    std::size_t atual_ = 0;
    QList<report::Label*> linha_;
};
