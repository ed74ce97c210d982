// A web service's reply read as an XML document: the elements of the TISS namespace found
// by their local name, whatever prefix the operator gave them. A reply that is not XML
// (nothing, a transport error line, an HTML page) holds no answer at all.
#pragma once

#include "platform/xml/XmlDocument.h"

#include <QString>
#include <QStringList>
#include <optional>

class RespostaTISS {
public:
    explicit RespostaTISS(const QStringList& linhas);

    bool lida() const { return documento_.has_value(); }
    bool tem(const QString& nome) const;
    // The trimmed text of the first such element in document order; empty when none.
    QString texto(const QString& nome) const;

private:
    xml::Element procura(const QString& nome) const;

    std::optional<xml::Document> documento_;
};
