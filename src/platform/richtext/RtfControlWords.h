// The RTF control words the reader acts on, looked up once per word.
#pragma once

#include <QByteArrayView>

namespace richtext {

enum class RtfWord {
    Unknown,
    // text and breaks
    Paragraph, LineBreak, Tab, Unicode, UnicodeFallback, Character,
    // character format
    Bold, Italic, Underline, UnderlineNone, Strike, Hidden, FontSize, Font, Foreground, Background,
    Superscript, Subscript, NoSuperSub, Plain,
    // paragraph format
    ParagraphDefaults, AlignLeft, AlignRight, AlignCenter, AlignJustify, LeftIndent, RightIndent,
    FirstLineIndent, SpaceBefore, SpaceAfter, LineSpacing, LineMultiple, TabRight, TabCenter, TabDecimal,
    TabStop, ListOverride, ListLevel,
    // tables
    InTable, RowDefaults, CellRight, Cell, Row, CellMergeFirst, CellMerged,
    // fields, pictures and objects kept as written
    Field, FieldResult, ShapePicture, NonShapePicture, Object, ObjectWidth, ObjectHeight,
    Shape, ShapeLeft, ShapeTop, ShapeRight, ShapeBottom,
    // document
    AnsiCodePage, Ansi, Mac, Pc, Pca, DefaultFont,
    // destinations
    FontTable, ColorTable, Picture, ListNumbering, ListTextBefore, ListTextAfter, ListText,
    FieldInstruction, SkippedDestination,
};

struct RtfWordInfo {
    RtfWord word = RtfWord::Unknown;
    char16_t character = 0;   // RtfWord::Character: the character the word stands for
};

RtfWordInfo lookUpRtfWord(QByteArrayView name);

inline bool isDestination(RtfWord word) { return word >= RtfWord::FontTable; }

}  // namespace richtext
