// "Prontuário Médico": the patient's whole history as the desk's history box holds it
// (TFicha_CPSMed3, Letter), and the anamnesis and evolution notes of the desk
// (TFicha_CPSMed4, A4).
#pragma once

#include "printing/sheets/xBlocosFicha.h"
#include "printing/sheets/xFichaAtendimentoBase.h"

namespace report {
class Memo;
}

class TFicha_CPSMed3 : public TFichaAtendimentoBase {
public:
    TFicha_CPSMed3();

    CabecalhoFicha cabecalho;
    CamposFicha campos;
    report::Picture* foto = nullptr;
    report::Memo* qrmExCompl = nullptr;   // the caller puts the history text here
    RodapeFicha rodape;

protected:
    void Preenche(const DadosFicha& d) override;
};

class TFicha_CPSMed4 : public TFichaAtendimentoBase {
public:
    TFicha_CPSMed4();

    int numeroNota = 0;   // the CPSAMEV row printed, set before printing
    CabecalhoFicha cabecalho;
    CamposFicha campos;
    report::Label* inicio = nullptr;
    report::RichText *anamnese = nullptr, *evolucao = nullptr;
    RodapeFicha rodape;

protected:
    void Preenche(const DadosFicha& d) override;
};
