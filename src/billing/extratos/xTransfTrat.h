// "Transferência de Mat/Med entre Tratamentos": the materials and medicines (INTER32) of an
// inpatient account moved between its periods (xTransfTratamentos.h). Kept by its opener.
#pragma once

#include "billing/extratos/xTransfTratamentos.h"

class TTransfTrat : public TTransfTratamentos {
    Q_OBJECT
public:
    explicit TTransfTrat(QWidget* parent = nullptr);
    static TTransfTrat& Instancia();

protected:
    void reabreItensDoRegistro() override;
};
