// "GUIA DE AUTORIZAÇÃO PARA EXAMES/TERAPIA": the request guide the hospital sends to the
// patient's health plan to authorize the procedures requested in the attendance, with the
// patient, the requesting physician, the diagnosis and history, and a box kept for the
// plan. Kept by its caller; each print reads its attendance anew by key.
#pragma once

#include <QList>
#include <QString>

#include "printing/sheets/xBlocosFicha.h"
#include "printing/sheets/xFichaAtendimentoBase.h"

class TGuiaAutoriza4 : public TFichaAtendimentoBase {
public:
    TGuiaAutoriza4();

    struct Procedimento {
        QString codigo, nome, quantidade;
    };
    QList<Procedimento> CPS6;   // what the last print lists

    CabecalhoFicha cabecalho;
    CamposFicha campos;
    SecaoFicha historico, resultados;
    report::Picture* Assinatura = nullptr;
    RodapeFicha rodape;

protected:
    void Preenche(const DadosFicha& d) override;
};

// The guide kept for the run, made by its first caller.
TGuiaAutoriza4& GuiaAutoriza4();
