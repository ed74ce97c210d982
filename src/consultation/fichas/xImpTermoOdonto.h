// The dental treatment plan and consent term: two plans side by side, the notes, the
// consent paragraph and the signatures of patient and dentist.
#pragma once

#include <QMap>

#include "consultation/fichas/xBlocosFicha.h"
#include "platform/report/Report.h"

class TImpTermoOdonto : public report::Report {
public:
    TImpTermoOdonto();

    int indice = 0;      // the PLODONTO plan
    int codigopac = 0;   // the patient

    // Reads the plan and the patient and renders; false (nothing printed) without the
    // company row or the plan.
    bool Prepara();
    void Visualiza();
    void Imprime();

    CabecalhoFicha cabecalho;
    CamposFicha campos;
    // The "X" of each prevention flag's boxes, by column and "SIM"/"NAO".
    QMap<QString, report::Label*> marcas;
};
