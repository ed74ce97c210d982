// The requests for extra intensive-care daily rates (`TFicha_SolicDiaria`) and for
// companion daily rates (`TFicha_SolicDiariaAcompanhante`) of the shared attendance: one
// layout, fields numbered 1 to 36, the Goiás emblem for a company of "GO".
#pragma once

#include "billing/sus/xFormularioLaudo.h"

class TFichaDiariaSUS : public TFormularioLaudo {
protected:
    TFichaDiariaSUS(const QString& rodape, const QString& titulo1, const QString& titulo2, const QString& caixa,
                    bool acompanhante);
    void preenche() override;

private:
    bool acompanhante_;
};

class TFicha_SolicDiaria : public TFichaDiariaSUS {
public:
    TFicha_SolicDiaria();
};

class TFicha_SolicDiariaAcompanhante : public TFichaDiariaSUS {
public:
    TFicha_SolicDiariaAcompanhante();
};

TFicha_SolicDiaria& Ficha_SolicDiaria();
TFicha_SolicDiariaAcompanhante& Ficha_SolicDiariaAcompanhante();
