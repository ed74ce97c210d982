// "Laudo para Solicitação/Autorização de Procedimento Ambulatorial" of the shared
// attendance (A4): the establishment on the plan's company, the patient, the blank
// procedure rows, the diagnosis and anamnesis, the requesting professional and the blank
// authorisation block, with the attendant in the footer.
#pragma once

#include "billing/sus/xFormularioLaudo.h"

class TFicha_AtendAmbulatorial : public TFormularioLaudo {
public:
    TFicha_AtendAmbulatorial();
    // This print's input, back to false after it: the blank form ("Imprimir Formulário em
    // Branco?" answered Yes) hides the patient's and the company's data.
    bool emBranco = false;

protected:
    void preenche() override;
};

TFicha_AtendAmbulatorial& Ficha_AtendAmbulatorial();
// Asks "Imprimir Formulário em Branco?" and previews the form for the shared attendance.
void ImprimeAtendAmbulatorial();
// The desk's "Ficha APAC": previews the form for attendance `codigocps` (the shared
// attendance put on it), never blank; nothing without the attendance.
void ImprimeAtendAmbulatorialDe(int codigocps);
