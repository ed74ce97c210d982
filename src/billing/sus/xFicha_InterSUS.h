// "LAUDO PARA SOLICITAÇÃO DE AUTORIZAÇÃO DE INTERNAÇÃO HOSPITALAR" under the state
// secretariat line, the state layout of the AIH request (Letter), with the SUS emblem
// letters or the company's logo.
#pragma once

#include "billing/sus/xFormularioLaudo.h"

class TFicha_InterSUS : public TFormularioLaudo {
public:
    TFicha_InterSUS();
    EntradasLaudoAIH Entradas;   // this print's inputs, back to their defaults after it

protected:
    void preenche() override;

private:
    void preencheCabecalho();
    void preenchePaciente();
    void preencheInternacao();
};

TFicha_InterSUS& Ficha_InterSUS();
