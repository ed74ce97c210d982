// The bed-head card of the current attendance: the company of its plan, the patient, the
// kind of stay, the risk boxes, the care class and the diet. Kept by its first caller.
#pragma once

#include <QString>

#include "platform/report/Report.h"

namespace report {
class Label;
class Shape;
}  // namespace report

class TEtiquetaLeito : public report::Report {
public:
    TEtiquetaLeito();

    static TEtiquetaLeito& Instancia();

    // "Setor:": the bed text the opener gives.
    QString setor;

    // The shared patient on the attendance's, the plan's company for the print (put back
    // after it), rendered.
    void Prepara();
    // Previewed (or, direto, printed) on the plan's company.
    void Mostra(bool direto = false);

    // "9-Pediátrico" ... from TIPOATEND1; empty for a code outside the list.
    static QString TipoInternacao(const QString& tipoatend1);

    report::Label *w_Empresa, *w_Admissao, *w_Setor, *w_Paciente, *w_Atendimento, *w_Mae, *w_Nascimento, *w_Idade,
        *w_Tipo, *w_Extubacao, *w_ExtubacaoOpcoes;
    report::Shape* w_ExtubacaoQuadro;

private:
    void QuickRepBeforePrint();
};
