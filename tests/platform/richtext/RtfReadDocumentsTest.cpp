// The documents the reader makes from other programs' files and from the clinical notes
// of the benchmarks, held to what they were when recorded: every block, list, fragment,
// format, frame and picture, and the HTML. A change to how the reader puts a document
// together (not to what it reads) must leave them all as they are.
#include <QDir>
#include <QFile>
#include <QTextDocument>
#include <gtest/gtest.h>
#include <map>

#include "platform/richtext/RtfDocumentDump.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfSampleNotes.h"
#include "platform/richtext/RtfTestDocuments.h"

namespace {

// The recorded digests, by document name.
std::map<QString, QByteArray> recordedDigests()
{
    std::map<QString, QByteArray> digests;
    QFile file(QStringLiteral(WS_TEST_DATA_DIR "/read-documents.sha256"));
    if (!file.open(QIODevice::ReadOnly))
        return digests;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() == 2)
            digests[QString::fromLatin1(parts[1])] = parts[0];
    }
    return digests;
}

// Lists whose paragraphs change before their end, as hand-edited notes have them: an item
// that changes its alignment, leaves its list, changes its list's kind or goes back to the
// list before it after its first text; items cut off by a table or by the end of one; an
// empty item; a last item with no mark. Each run in bold ends the text read so far.
QByteArray changingListsRtf()
{
    const QByteArray bullet = "{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}\\fi-720\\li720 ";
    const QByteArray nextBullet = "{\\pntext\\f1\\'B7\\tab}";
    const QByteArray number = "{\\*\\pn\\pnlvlbody\\pnf0\\pnindent0\\pnstart1\\pndec{\\pntxta.}}";
    const QByteArray row = "\\trowd\\cellx3000\\cellx6000\\pard\\intbl ";
    QByteArray body = "\\pard Antes\\par";
    body += bullet + "Dipirona {\\b 500} \\qc mg\\par " + nextBullet + "\\ql Omeprazol {\\b 20} \\qr mg\\par";
    body += "\\pard Meio\\par" + bullet + "Dieta {\\b leve} \\pard branda\\par" + bullet + "Repouso\\par";
    body += "\\pard Meio\\par" + bullet + "Soro {\\b 500} " + number + "mL\\par";
    body += "\\pard Meio\\par" + bullet + "Curativo\\par {\\pntext\\f0 1.\\tab}" + number + "Troca {\\b 2x} " + bullet
            + "ao dia\\par";
    body += "\\pard Meio\\par" + bullet + "Glicemia " + row + "98\\cell mg/dL\\cell\\row\\pard Depois\\par";
    body += bullet + "Banho\\par " + nextBullet + "Mudar " + row + "2/2 h\\cell ok\\cell\\row\\pard Depois\\par";
    body += row + "Sinais\\par " + bullet + "PA\\cell " + nextBullet + "FC\\par " + nextBullet + "FR\\row";
    body += row + "Sinais\\par " + bullet + "Temp \\pard Fora\\par";
    body += bullet + "\\par " + nextBullet + "\\par\\pard Fim\\par" + bullet + "Alta";
    return rtftest::kHeader + body + "\r\n}\r\n";
}

// A bulleted list whose item after its first part's end leaves it, changes the list's kind
// or its own alignment before its end.
QByteArray longChangingListRtf(const QByteArray& change)
{
    QByteArray body = "\\pard{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}\\fi-720\\li720 ";
    for (int i = 0; i < 140; ++i) {
        if (i > 0)
            body += "{\\pntext\\f1\\'B7\\tab}";
        body += "Item " + QByteArray::number(i);
        if (i == 128)
            body += " {\\b agora} " + change + " depois";
        body += "\\par ";
    }
    return rtftest::kHeader + body + "\\pard Fim\\par\r\n}\r\n";
}

struct Source {
    const char* name;
    QByteArray (*rtf)();
};

const Source kSources[] = {
    {"richedit-pictures", [] { return rtftest::fixture("richedit-pictures.rtf"); }},
    {"word-symbol", [] { return rtftest::fixture("word-symbol.rtf"); }},
    {"word-tables-links", [] { return rtftest::fixture("word-tables-links.rtf"); }},
    {"word97-textbox-picture", [] { return rtftest::fixture("word97-textbox-picture.rtf"); }},
    {"wordpad-charsets", [] { return rtftest::fixture("wordpad-charsets.rtf"); }},
    {"clinical-200k", [] { return rtftest::clinicalRtf(200 * 1024); }},
    {"table-1000", [] { return rtftest::tableRtf(1000); }},
    {"bullets-1000", [] { return rtftest::listRtf(1000, false); }},
    {"numbers-1000", [] { return rtftest::listRtf(1000, true); }},
    {"damaged-row-1000", [] { return rtftest::damagedRowRtf(1000); }},
    {"changing-lists", changingListsRtf},
    {"long-list-left", [] { return longChangingListRtf("\\pard"); }},
    {"long-list-numbered",
     [] { return longChangingListRtf("{\\*\\pn\\pnlvlbody\\pnf0\\pnindent0\\pnstart1\\pndec{\\pntxta.}}"); }},
    {"long-list-centred", [] { return longChangingListRtf("\\qc"); }},
};

class ReadDocuments : public testing::TestWithParam<Source> {};

TEST_P(ReadDocuments, readsAsRecorded)
{
    if (QLatin1String(qVersion()) != QLatin1String("6.4.2"))
        GTEST_SKIP() << "the documents were recorded as Qt 6.4.2 makes them";
    const Source& source = GetParam();
    const QString name = QLatin1String(source.name);
    const auto digests = recordedDigests();
    ASSERT_TRUE(digests.count(name)) << source.name << " has no recorded digest";
    const QByteArray rtf = source.rtf();
    ASSERT_FALSE(rtf.isEmpty());
    QTextDocument doc;
    richtext::readRtf(rtf, doc);
    const QString dump = rtftest::dumpDocument(doc);
    const QByteArray digest = QCryptographicHash::hash(dump.toUtf8(), QCryptographicHash::Sha256).toHex();
    if (digest != digests.at(name)) {
        // The whole document beside the test, to compare with the one of the recording reader.
        QFile out(QDir::temp().filePath(name + QStringLiteral(".dump")));
        if (out.open(QIODevice::WriteOnly))
            out.write(dump.toUtf8());
        FAIL() << source.name << " differs from its recording; written to " << out.fileName().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(RtfReader, ReadDocuments, testing::ValuesIn(kSources),
                         [](const testing::TestParamInfo<Source>& param) {
                             std::string name = param.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
