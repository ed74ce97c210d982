// What the two request guides (SP/SADT request and admission request) build and read
// alike: their captioned boxes and small captions, the two logos and the signature, the
// walk over their item rows, the TISS table of a procedure code in a fee table and the
// product of the attendance's plan.
#pragma once

#include <QRectF>
#include <QString>
#include <QVariant>

class TDados;

namespace report {
class Band;
class Label;
class Picture;
}  // namespace report

// A captioned box (Arial, caption 5 pt over a value of 8 pt); its value label returned,
// named `nome` when given.
report::Label* CaixaSolicitacaoTiss(report::Band& b, qreal x, qreal y, qreal w, const QString& legenda,
                                    const QString& nome = {});

// A caption alone (Arial, 5 pt unless told) on one line.
report::Label* LegendaSolicitacaoTiss(report::Band& b, qreal x, qreal y, qreal w, const QString& texto, int pontos = 5);

// The plan's logo at the top left and the institution's at `xEmpresa`, `altura` tall.
void LogosSolicitacaoTiss(report::Band& b, TDados& d, qreal xEmpresa, qreal altura);

// The requesting professional's scanned signature over its box: off until a print has one,
// drawn at its own size.
report::Picture* AssinaturaSolicitacaoTiss(report::Band& b, const QRectF& area);

// The kind of service of row `atual` (the guide's group key); none outside the rows.
template <class Linhas>
QVariant TipoDaLinhaSolicitacao(const Linhas& linhas, int atual)
{
    return atual >= 0 && atual < int(linhas.size()) ? QVariant(linhas[atual].tipo) : QVariant();
}

// Moves `atual` to the next of `total` rows; false after the last.
bool ProximaLinhaSolicitacao(int& atual, int total);

// The TISS table code of the fee table `tabela`'s service of code `codigoamb`; empty
// when none.
QString TabelaTissSolicitacao(TDados& d, const QVariant& tabela, const QString& codigoamb);
