// "Passagem de Plantão": the handover entries of one day, for the chart's attendance, for
// every attendance, or for the attendances of one ward, grouped by attendance with the
// patient's block and bed.
#pragma once

#include <QDate>

#include "platform/report/Report.h"

class LinhasImpressasEnf;

struct FiltroPassaPlantao {
    enum class Modo { Atendimento, Todas, PorAla };
    Modo modo = Modo::Atendimento;
    QDate referencia;
    int codigocps = 0;   // Atendimento
    int ala = 0;         // PorAla: ALAS.A_ALA
};

class TRelPassaPlantao : public report::Report {
public:
    TRelPassaPlantao();
    ~TRelPassaPlantao() override;

    FiltroPassaPlantao Filtro;
    QString w_dataref;
    report::Band *Cabecalho, *Grupo, *Linha, *Observacoes;

private:
    void Carrega();
    LinhasImpressasEnf* linhas_ = nullptr;
};
