// Notes as the clinical desks write them, of any length: the benchmarks time reading and
// writing them, and the tests hold the documents read from them to what they must be.
#pragma once

#include <QByteArray>

namespace rtftest {

// Evolution notes as the rich-edit control writes them: formatted runs, accents, lists
// and now and then a table, repeated until the source reaches the size.
inline QByteArray clinicalRtf(qsizetype size)
{
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1046{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
                     "{\\f1\\fnil\\fcharset2 Symbol;}}\r\n{\\colortbl ;\\red255\\green0\\blue0;}\r\n\\viewkind4\\uc1";
    for (int n = 0; rtf.size() < size; ++n) {
        rtf += "\\pard\\qc\\b\\f0\\fs24 Evolu\\'e7\\'e3o m\\'e9dica " + QByteArray::number(n) + "\\b0\\par\r\n";
        rtf += "\\pard\\fs20 Paciente l\\'facido, orientado, \\cf1 febril (\\u8805?38 \\'b0C)\\cf0 , "
               "queixa-se de dor abdominal difusa h\\'e1 tr\\'eas dias, sem v\\'f4mitos. \\i Ausculta\\i0  "
               "card\\'edaca e pulmonar sem altera\\'e7\\'f5es.\\par\r\n";
        rtf += "{\\pntext\\f1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'b7}}\\fi-360\\li720 "
               "Dipirona 500 mg de 6/6 h\\par\r\n{\\pntext\\f1\\'b7\\tab}Omeprazol 20 mg em jejum\\par\r\n";
        if (n % 10 == 0)
            rtf += "\\trowd\\trgaph70\\cellx3000\\cellx6000\\pard\\intbl Glicose\\cell 98 mg/dL\\cell\\row\r\n";
    }
    return rtf + "\\pard\\par\r\n}\r\n";
}

inline const QByteArray kHeader = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1046{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
                                 "{\\f1\\fnil\\fcharset2 Symbol;}}\r\n\\viewkind4\\uc1\\pard\\f0\\fs20 ";

// Laboratory results as a table of three columns.
inline QByteArray tableRtf(int rows)
{
    QByteArray rtf = kHeader;
    for (int r = 0; r < rows; ++r)
        rtf += "\\trowd\\trgaph70\\cellx3000\\cellx6000\\cellx9000\\pard\\intbl Glicose " + QByteArray::number(r)
               + "\\cell 98 mg/dL\\cell normal\\cell\\row\r\n";
    return rtf + "\\pard\\par\r\n}\r\n";
}

// A damaged table row whose cells never end: no \\row, one cell after another (goal:
// 16,000 cells under 400 ms, growing with their number as a sound table does).
inline QByteArray damagedRowRtf(int cells)
{
    QByteArray rtf = kHeader + "\\trowd\\trgaph70\\cellx3000\\pard\\intbl ";
    for (int c = 0; c < cells; ++c)
        rtf += "Glicose " + QByteArray::number(c) + "\\cell ";
    return rtf + "\\pard\\par\r\n}\r\n";
}

// A prescription as a list, bullets or numbers as rich-edit writes them.
inline QByteArray listRtf(int items, bool numbered)
{
    QByteArray rtf = kHeader + "\\fi-360\\li720 ";
    for (int i = 0; i < items; ++i) {
        if (numbered)
            rtf += "{\\pntext\\f0 " + QByteArray::number(i + 1)
                   + ".\\tab}{\\*\\pn\\pnlvlbody\\pnf0\\pnindent0\\pnstart1\\pndec{\\pntxta.}}";
        else
            rtf += "{\\pntext\\f1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'b7}}";
        rtf += "Dipirona 500 mg de 6/6 h, item " + QByteArray::number(i) + "\\par\r\n";
    }
    return rtf + "\\pard\\par\r\n}\r\n";
}

}  // namespace rtftest
