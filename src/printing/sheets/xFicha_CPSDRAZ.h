// The physician's attendance sheet of the "FichaDRAZ" installations: the patient,
// document and health-plan boxes, the exit date and time, the physician's areas, and its
// back page with the requested exams and the nursing notes.
#pragma once

#include "printing/sheets/xBlocosFicha.h"
#include "printing/sheets/xFichaAtendimentoBase.h"

class TFicha_CPSDRAZ : public TFichaAtendimentoBase {
public:
    TFicha_CPSDRAZ();

    CabecalhoFicha cabecalho;
    CamposFicha campos;
    RodapeFicha rodape;

protected:
    void Preenche(const DadosFicha& d) override;
};

class TVersoDRAZ : public TFichaAtendimentoBase {
public:
    TVersoDRAZ();

protected:
    void Preenche(const DadosFicha&) override {}
};

// The exit date and time a sheet prints: the attendance's, or the blanks the
// professional fills by hand while the attendance is not discharged.
QString DataSaidaFicha(const DadosFicha& d);
QString HoraSaidaFicha(const DadosFicha& d);
