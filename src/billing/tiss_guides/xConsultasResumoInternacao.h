// The selects of the inpatient summary guide, built from the window's choices with every
// value bound: a parameter per ticked period, the excluded item types, the interval.
#pragma once

#include "billing/tiss_guides/xEscolhasResumoInternacao.h"

namespace db {
class DataSet;
}

// The ticked periods of the stay, by start date, time and route.
void ConsultaPeriodosResumo(db::DataSet& ds, const EscolhasResumoInternacao& e);
// Procedure, exam and fee items of those periods, less the unticked types, by the charge
// choice and the interval, in the order runs are condensed in.
void ConsultaItensResumo(db::DataSet& ds, const EscolhasResumoInternacao& e);
// Material and medicine items of those periods, by code and name.
void ConsultaMateriaisResumo(db::DataSet& ds, const EscolhasResumoInternacao& e);
// The charged special materials (OPM: codes 72000008 and 72000000) of those periods
// within the interval, by code and name; the first `primeiros` only when given. The
// guide lists the first six and its continuation page the others, from this one list.
void ConsultaOPMResumo(db::DataSet& ds, const EscolhasResumoInternacao& e, int primeiros = 0);

struct OpcoesEquipeResumo {
    bool comEspecialidade = false;   // also the item's specialty (a line per specialty)
    bool itemAItem = false;          // a line per item (no DISTINCT)
    bool somenteCobrados = false;    // parameter TiraMedicoDifS
    bool ordemDosItens = false;      // parameters OrdemGuiaCamedEquipe / OrdemGuiaResuIntEquipe
};
// The professionals with a CPF of those periods' items, none of the types T, D, N, A, G.
void ConsultaEquipeResumo(db::DataSet& ds, const EscolhasResumoInternacao& e, const OpcoesEquipeResumo& o);
