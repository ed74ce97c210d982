// QTextDocument -> RTF in the form the Windows rich-edit control writes, so that the
// other programs reading the same columns still can.
#pragma once

#include <QByteArray>

class QTextDocument;

namespace richtext {

QByteArray toRtf(const QTextDocument& document);

}  // namespace richtext
