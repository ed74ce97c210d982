// The forms filled in by hand: the emergency billing authorization (two terms on one
// page), the obstetric sheet and its back, the public-health anaesthesia sheet, the
// inpatient prescription and nursing report, and the occupational audiometry form. They
// carry the company and, where they have the boxes, the patient and the attendance.
#pragma once

#include "printing/sheets/xImpressoAtendimento.h"

class TRelUrgEmerg : public TImpressoAtendimento {
public:
    TRelUrgEmerg();

protected:
    void PreencheImpresso(const DadosFicha& d) override;
};

class TFichaObstetrica1 : public TImpressoAtendimento {
public:
    TFichaObstetrica1();

protected:
    void PreencheImpresso(const DadosFicha&) override {}
};

class TFichaObstetrica2 : public TImpressoAtendimento {
public:
    TFichaObstetrica2();

protected:
    void PreencheImpresso(const DadosFicha&) override {}
};

class TFichaAnestesiaPE : public TImpressoAtendimento {
public:
    TFichaAnestesiaPE();

protected:
    void PreencheImpresso(const DadosFicha& d) override;
};

class TRPME : public TImpressoAtendimento {
public:
    TRPME();
    QString w_Ala, w_Leito;   // the record's ward and bed texts

protected:
    void PreencheImpresso(const DadosFicha& d) override;
};

class TFormAudiometria : public TImpressoAtendimento {
public:
    TFormAudiometria();

protected:
    void PreencheImpresso(const DadosFicha& d) override;
};
