/*
 * Turns the lines of a reply into a parsed document once, in the constructor, and answers each
 * later question by searching that tree from the root. When parsing fails the document stays
 * unset, so procura gives a null element, tem gives false and texto gives an empty text.
 */
#include "billing/tiss/xTissRespostaWS.h"

#include "billing/tiss/xTissConfig.h"
#include "platform/xml/XmlError.h"

#include <functional>

RespostaTISS::RespostaTISS(const QStringList& linhas)
{
    QString texto = linhas.join(QStringLiteral("\r\n")).trimmed();
    // The lines are text already: a declaration naming another encoding no longer holds.
    if (texto.startsWith(QStringLiteral("<?xml"))) {
        // Cuts through the "?>": `<?xml version="1.0"?><a/>` leaves `<a/>`. A declaration that
        // never closes leaves nothing to parse.
        const qsizetype fim = texto.indexOf(QStringLiteral("?>"));
        texto = fim < 0 ? QString() : texto.mid(fim + 2).trimmed();
    }
    if (texto.isEmpty())
        return;
    try {
        // With no declaration left, XML defaults to UTF-8, which matches these bytes.
        documento_ = xml::Document::parse(texto.toUtf8());
    } catch (const xml::XmlError&) {
        documento_.reset();
    }
}

xml::Element RespostaTISS::procura(const QString& nome) const
{
    if (!documento_)
        return {};
    const QString tiss = QString::fromLatin1(kNamespaceTISS);
    // Depth first, parent before children, so the first match is the first in document order;
    // std::function lets the lambda call itself.
    std::function<xml::Element(const xml::Element&)> busca = [&](const xml::Element& e) -> xml::Element {
        if (e.localName() == nome && e.namespaceUri() == tiss)
            return e;
        for (const xml::Element& filho : e.children())
            if (xml::Element achado = busca(filho))
                return achado;
        return {};
    };
    return busca(documento_->root());
}

bool RespostaTISS::tem(const QString& nome) const
{
    // Tells an element that is present but empty from an absent one, which texto cannot.
    return !procura(nome).isNull();
}

QString RespostaTISS::texto(const QString& nome) const
{
    const xml::Element e = procura(nome);
    return e.isNull() ? QString() : e.text().trimmed();
}
