// What the two request guides (SP/SADT request and admission request) build and read
// alike: their captioned boxes, the TISS table of a procedure code in a fee table and the
// product of the attendance's plan.
#pragma once

#include <QString>
#include <QVariant>

class TDados;

namespace report {
class Band;
class Label;
}  // namespace report

// A captioned box (Arial, caption 5 pt over a value of 8 pt); its value label returned,
// named `nome` when given.
report::Label* CaixaSolicitacaoTiss(report::Band& b, qreal x, qreal y, qreal w, const QString& legenda,
                                    const QString& nome = {});

// The TISS table code of the fee table `tabela`'s service of code `codigoamb`; empty
// when none.
QString TabelaTissSolicitacao(TDados& d, const QVariant& tabela, const QString& codigoamb);

// The description of the product `PLANO` of the attendance `d.CPS1` stands on, in its
// plan; empty without one.
QString PlanoDoAtendimentoSolicitacao(TDados& d);
