// The blank pre-natal form, back: the current pregnancy and the later consultations.
#pragma once

#include <QList>
#include <QPair>

#include "platform/report/Report.h"

class TGinecoVersoGestacao : public report::Report {
public:
    TGinecoVersoGestacao();
};

namespace report {
class Band;
}
// Bold captions centred across the band, each at its height.
void TitulosCentrados(report::Band& banda, qreal largura, qreal pontos, const QList<QPair<qreal, QString>>& titulos);
// Lays one column of captions down a band from `y`, each followed by a line to write on;
// returns the height used.
qreal FormularioEmBranco(report::Band& banda, qreal x, qreal y, qreal largura, const QStringList& itens);
