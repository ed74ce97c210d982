// A block of lines across a statement band that grows with them (the authorization
// texts, the bed history, the diagnosis, the cooperated fees), and one cell of a
// statement's line.
#pragma once

#include <QString>

#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "printing/prescriptions/xCabecalhoEmpresa.h"

namespace extrato {

inline report::Memo* BlocoTexto(report::Band& banda, qreal largura, const QString& fonte = QStringLiteral("Arial"))
{
    auto* m = banda.add<report::Memo>(QRectF(0, 0.5, largura, 4));
    m->font = report::font(fonte, 7);
    m->autoStretch = true;
    return m;
}

// A cell of a line, Arial 7 in `estilo` (report::FontStyle flags), `largura` mm at `x`.
inline report::Label* CelulaLinha(report::Band& banda, qreal x, qreal largura, const QString& texto = {}, int estilo = 0,
                                  Qt::Alignment alinha = Qt::AlignLeft)
{
    report::Label* l = impresso::rotuloArial(banda, QRectF(x, 0.3, largura, 3.6), texto, 7, estilo);
    l->alignment = alinha;
    return l;
}

}  // namespace extrato
