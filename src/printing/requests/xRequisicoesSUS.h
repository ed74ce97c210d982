// The public-health requisitions of cytopathology, histopathology and mammography and the
// mammography result: the unit and the patient from the attendance, the requesting unit's
// questions, and their back pages with the laboratory's or radiology's result sections;
// and the cervical programme's requisition with its result page.
#pragma once

#include "printing/sheets/xImpressoAtendimento.h"

// The requisition pattern: the unit's heading, the patient and residence blocks and the
// form's questions. Printed blank, every data field is off and the heading's "MINISTÉRIO
// DA SAÚDE" prints; filled, that label prints only while the attendance has no exit, and
// the unit's CNES and city only once it has.
class TRequisicaoSUS : public TImpressoAtendimento {
public:
    TRequisicaoSUS(const QString& titulo, const QString& cabecalho, const QString& identificador,
                   const QStringList& perguntas, bool resultado = false);

    report::Label* ministerio = nullptr;

protected:
    void PreencheImpresso(const DadosFicha& d) override;

private:
    bool resultado_ = false;
};

// A back page: fixed sections under the page footer of its name.
class TVersoRequisicaoSUS : public TImpressoAtendimento {
public:
    TVersoRequisicaoSUS(const QString& titulo, const QString& identificador, const QStringList& secoes);

protected:
    void PreencheImpresso(const DadosFicha&) override {}
};

struct TFicha_ExameCitopatologico : TRequisicaoSUS {
    TFicha_ExameCitopatologico();
};
struct TFicha_ExameCitopatologicoVerso : TVersoRequisicaoSUS {
    TFicha_ExameCitopatologicoVerso();
};
struct TFicha_ExameHistopatologico : TRequisicaoSUS {
    TFicha_ExameHistopatologico();
};
struct TFicha_ExameHistopatologicoVerso : TVersoRequisicaoSUS {
    TFicha_ExameHistopatologicoVerso();
};
struct TFicha_ReqMamografia : TRequisicaoSUS {
    TFicha_ReqMamografia();
};
struct TFicha_ReqMamografia_Verso : TVersoRequisicaoSUS {
    TFicha_ReqMamografia_Verso();
};
struct TFicha_ResultadoMamo : TRequisicaoSUS {
    TFicha_ResultadoMamo();
};

// The cervical programme's requisition: the unit, the patient read by her code, the
// schooling ticked and the anamnesis and clinical questions.
class TRequiscaoexameCitopatologico : public TImpressoAtendimento {
public:
    TRequiscaoexameCitopatologico();
    report::Label *Outros = nullptr, *Analfabeto = nullptr, *Grau1 = nullptr, *Grau2 = nullptr, *Grau3 = nullptr;

protected:
    void PreencheImpresso(const DadosFicha& d) override;
};

struct TRequiscaoexameCitopatologico2 : TVersoRequisicaoSUS {
    TRequiscaoexameCitopatologico2();
};

// The address caption of the requisitions: ENDERECO, NUMERO, BAIRRO COMPLEMENTO - CIDADE/UF.
QString EnderecoRequisicaoSUS(const DadosFicha& d);
