// The inpatient account window's "&2 - Guia de Outras Despesas": the guide of the stay's
// selected periods in the layout the plan's version names, counted, then saved as PDF,
// printed or previewed.
#pragma once

class TDados;
struct EscolhasDespesasInternacao;

// False after "Primeiro é necessário selecionar um tratamento" when no period is selected.
bool ImprimeOutrasDespesasInternacao(TDados& d, const EscolhasDespesasInternacao& escolhas);
