// "Prescrição de Quimioterapia": one oncology consultation's drugs with their doses, under
// the company heading and the patient's measures, with five empty administration columns.
#pragma once

#include <QList>
#include <QString>

#include "printing/sheets/xBlocosFicha.h"
#include "printing/sheets/xFichaAtendimentoBase.h"

class TRelPrescricaoQuimio : public TFichaImpressa {
public:
    TRelPrescricaoQuimio();

    int indice = 0;   // the oncology consultation (CPSONCO.INDICE), set before each print

    // Reads the consultation and its drugs and renders; false when there is none.
    bool Prepara() override;

    struct Droga {
        QString droga, doseProtocolo, doseDiaria, infusao, ciclo, via, observacao;
    };
    QList<Droga> drogas;   // what the last print lists

    CabecalhoFicha cabecalho;
    CamposFicha campos;
};

// The purpose as the record offers it ("N" "Neo-Adjuvante", "A" "Adjuvante", "P"
// "Paliativo", "C" "Curativo"); "" for any other.
QString FinalidadeQuimio(const QString& letra);
