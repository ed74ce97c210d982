// "LAUDO PARA SOLICITAÇÃO DE AUTORIZAÇÃO" / "INTERNAÇÃO HOSPITALAR", the generic layout of
// the AIH request (A4): the company header, the establishments, the patient, the
// justification texts, the diagnoses, the requested procedure, the requesting professional
// and the authorisation block, read from the shared attendance, patient and company.
#pragma once

#include "billing/sus/xFormularioLaudo.h"

class TFicha_InterSUSpe : public TFormularioLaudo {
public:
    TFicha_InterSUSpe();
    EntradasLaudoAIH Entradas;   // this print's inputs, back to their defaults after it

protected:
    void preenche() override;

private:
    void preencheCabecalho();
    void preenchePaciente();
    void preencheJustificativa();
    void preencheDiagnostico();
    void preencheProfissional();
};

TFicha_InterSUSpe& Ficha_InterSUSpe();
