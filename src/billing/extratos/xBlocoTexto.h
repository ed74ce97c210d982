// A block of lines across a statement band that grows with them (the authorization
// texts, the bed history, the diagnosis, the cooperated fees).
#pragma once

#include <QString>

#include "platform/report/Band.h"
#include "platform/report/Memo.h"

namespace extrato {

inline report::Memo* BlocoTexto(report::Band& banda, qreal largura, const QString& fonte = QStringLiteral("Arial"))
{
    auto* m = banda.add<report::Memo>(QRectF(0, 0.5, largura, 4));
    m->font = report::font(fonte, 7);
    m->autoStretch = true;
    return m;
}

}  // namespace extrato
