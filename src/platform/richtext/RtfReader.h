// RTF -> QTextDocument, for the rich-edit texts stored in blob columns.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <memory>

class QTextDocument;

namespace richtext {

// Replaces the document's content by the RTF's. Malformed input (unbalanced braces, text
// cut off) gives the text that could be read; pictures Qt cannot show are left out and
// nothing else with them. Loading is not an undo step.
void readRtf(QByteArrayView rtf, QTextDocument& document);

std::unique_ptr<QTextDocument> fromRtf(const QByteArray& rtf);

}  // namespace richtext
