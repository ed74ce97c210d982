// The AIH request and procedure-change prints of the attendance that Dados.CPS1 stands on,
// as the attendance record's menu "&8 - Formulários do SUS" and the desk's attendance tab
// print them: on the plan's company, the company found current again afterwards.
#pragma once

#include <QString>

struct PedidoLaudoAIH;

namespace report {
class CompositeReport;
}

// "Laudo AIH": the model-2 report when Modelo2LaudoAIH is "S", else the generic layout
// (with CodigoProcSolAIH "S" its two questions).
void ImprimeLaudoAIHAtendimento(bool direto);
// The generic layout with the answers given: the requested procedure (the principal one
// followed by the attendance's kind-"C" items of degree "00") only with `MostraCampo`.
void ImprimeFichaInterSUSpeAtendimento(const PedidoLaudoAIH& pedido);
// The model-2 report with its procedure name and code emptied.
void ImprimeLaudoAIHModelo2Atendimento(bool direto);
// The state layout as the attendance prints it.
void ImprimeFichaInterSUSAtendimento(bool direto);
// "Laudo Sol./Aut. Mudança Procedimento.": the first sheet (or the Goiás layout at a
// company of "GO"), then the continuation sheet.
void ImprimeMudancaProcedimentoAtendimento(bool direto);
// The composite "RelatoriosSUS": the first sheet and the continuation sheet, one job.
void AdicionaRelatoriosSUS(report::CompositeReport& composto);
// "&L - Capa de Prontuário": the chart cover with the ward and bed names of the attendance's bed.
void ImprimeCapaProntuarioAtendimento();
// The code and the description of the requested procedure of the attendance record.
struct ProcedimentoSolicitado {
    QString codigo, descricao;
};
ProcedimentoSolicitado ProcedimentoDoAtendimento();
