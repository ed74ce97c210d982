// Field instructions of RTF ({\field{\*\fldinst ...}{\fldrslt ...}}) that change what
// the text shows: a link's target, and Word's SYMBOL field, whose character lives only in
// the instruction when the result is empty.
#pragma once

#include <QString>
#include <QStringView>

namespace richtext {

struct RtfFieldInstruction {
    enum Kind { Other, Hyperlink, Symbol } kind = Other;
    QString target;          // Hyperlink: the address, "#name" for a place in the text
    char32_t number = 0;     // Symbol: the character's number
    bool unicode = false;    // Symbol: \u, the number is a Unicode character
    bool shiftJis = false;   // Symbol: \j
    QString font;            // Symbol: \f, empty for the run's font
    double pointSize = 0;    // Symbol: \s, 0 for the run's size
};

RtfFieldInstruction parseFieldInstruction(QStringView instruction);

// The character a SYMBOL field shows, in the given font when the field names none.
QString symbolFieldText(const RtfFieldInstruction& field, QStringView runFamily);

// The instruction of a link to the target, as the writer puts it in \fldinst.
QString hyperlinkInstruction(const QString& target);

}  // namespace richtext
