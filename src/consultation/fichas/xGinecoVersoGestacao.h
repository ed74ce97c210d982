// The blank pre-natal form, back: the current pregnancy and the later consultations.
#pragma once

#include "platform/report/Report.h"

class TGinecoVersoGestacao : public report::Report {
public:
    TGinecoVersoGestacao();
};

namespace report {
class Band;
}
// Lays one column of captions down a band from `y`, each followed by a line to write on;
// returns the height used.
qreal FormularioEmBranco(report::Band& banda, qreal x, qreal y, qreal largura, const QStringList& itens);
