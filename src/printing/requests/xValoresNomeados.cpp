/*
 * Makes blank labels in a band and files them in a map by name. cria hands each label to guarda,
 * which takes the key from the label itself, and busca looks it up later. The map holds bare
 * pointers and frees nothing.
 */
#include "printing/requests/xValoresNomeados.h"

#include <QRectF>

#include "platform/report/Band.h"
#include "platform/report/Fonts.h"
#include "platform/report/Label.h"
#include "platform/report/Units.h"

namespace solexame {

report::Label* ValoresNomeados::cria(report::Band& b, qreal x, qreal y, qreal w, const char* nome, qreal pontos,
                                     int estilo)
{
    report::Label* l = b.addLabel(QRectF(report::px(x), report::px(y), report::px(w), report::px(13)), QString());
    l->name = QString::fromLatin1(nome);
    l->font = report::font(QStringLiteral("Arial"), pontos, estilo);
    // The name must be set before this call, or the label would be filed under an empty key.
    guarda(l);
    return l;
}

void ValoresNomeados::guarda(report::Label* l)
{
    // A second label of the same name takes the first one's place in the map.
    porNome_[l->name] = l;
}

report::Label* ValoresNomeados::busca(const QString& nome) const
{
    const auto it = porNome_.find(nome);
    return it == porNome_.end() ? nullptr : it->second;
}

}  // namespace solexame
