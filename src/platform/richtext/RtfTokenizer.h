// Splits RTF bytes into groups, control words, control symbols, escaped bytes and text.
// It never fails: whatever the input, it hands out tokens until the end of the bytes.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <string_view>

namespace richtext {

struct RtfToken {
    enum Kind {
        End,           // no more input
        GroupStart,    // {
        GroupEnd,      // }
        ControlWord,   // \word or \wordN; the one blank that ends it is consumed
        ControlSymbol, // \ followed by one non-letter (\*, \~, \{, \\ ...)
        HexByte,       // \'hh
        Text,          // bytes without control characters or line breaks
        Binary,        // the bytes after \binN
    };
    Kind kind = End;
    QByteArrayView word;     // ControlWord: its letters; Text, Binary: the bytes
    int parameter = 0;       // ControlWord: the number after it
    bool hasParameter = false;
    char symbol = 0;         // ControlSymbol
    unsigned char byte = 0;  // HexByte
};

class RtfTokenizer {
public:
    // The bytes must outlive the tokenizer: tokens point into them.
    explicit RtfTokenizer(QByteArrayView rtf) : data_(rtf) {}

    RtfToken next();
    // A run of text in one format, read in one call for the pages where an escaped byte
    // and a written one mean the same: first (the bytes of the text or escape just read)
    // with the text and \'hh escapes that follow it, each escape as its value, up to the
    // next token of another kind or a broken escape (left to next()). Returns first when
    // nothing follows it; otherwise the run, held in buffer.
    QByteArrayView extendTextRun(QByteArrayView first, QByteArray& buffer);
    // Offset of the next byte to read: after a group's brace, the end of what it held.
    qsizetype position() const { return pos_; }
    // How many \row marks follow before the next \par: the rows of a table about to
    // start, or fewer when its cells hold paragraphs.
    int rowsAhead() const { return wordsAhead("row", "par"); }
    // How many \cell marks follow before the next \row: the cells left in the row.
    int cellsAhead() const { return wordsAhead("cell", "row"); }

private:
    int wordsAhead(std::string_view counted, std::string_view stop) const;

    QByteArrayView data_;
    qsizetype pos_ = 0;
};

}  // namespace richtext
