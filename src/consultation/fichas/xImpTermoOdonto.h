// The dental treatment plan and consent term: two plans side by side, the notes, the
// consent paragraph and the signatures of patient and dentist.
#pragma once

#include <QMap>

#include "printing/sheets/xBlocosFicha.h"
#include "printing/sheets/xFichaAtendimentoBase.h"

class TImpTermoOdonto : public TFichaImpressa {
public:
    TImpTermoOdonto();

    int indice = 0;      // the PLODONTO plan
    int codigopac = 0;   // the patient

    // Reads the plan and the patient and renders; false (nothing printed) without the
    // company row or the plan.
    bool Prepara() override;

    CabecalhoFicha cabecalho;
    CamposFicha campos;
    // The "X" of each prevention flag's boxes, by column and "SIM"/"NAO".
    QMap<QString, report::Label*> marcas;
};
