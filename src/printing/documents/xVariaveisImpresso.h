// The variables of a document model: "<%" name "%>" in the stored text, asked one by one
// in order of appearance and put back by position.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace impresso {

// The names of every occurrence, first to last; a "<%" without a "%>" after it is text.
QStringList variaveisDoTexto(const QByteArray& texto);

// The text with the n-th occurrence replaced by valores[n]. An empty value (or a missing
// one) keeps its occurrence as it stands. In a rich-text source the value is escaped so
// that backslashes, braces and accented letters come back as typed.
QByteArray preencheVariaveis(const QByteArray& texto, const QStringList& valores);

// The document's text followed, after a paragraph break, by the model's, each keeping its
// formatting; the result is RTF. An empty document takes the model's text as it is.
QByteArray anexaTexto(const QByteArray& documento, const QByteArray& modelo);

}  // namespace impresso
