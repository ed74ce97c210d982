// "Transferência de Procedimento/Taxa entre Tratamentos": the procedures and fees (INTER3)
// of an inpatient account moved between its periods (xTransfTratamentos.h). Kept by its
// opener.
#pragma once

#include "billing/extratos/xTransfTratamentos.h"

class TTransfTratProc : public TTransfTratamentos {
    Q_OBJECT
public:
    explicit TTransfTratProc(QWidget* parent = nullptr);
    static TTransfTratProc& Instancia();

protected:
    void reabreItensDoRegistro() override;
};
