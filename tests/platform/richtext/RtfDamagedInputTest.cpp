// Truncated and unbalanced input: reading ends, without failing, with what could be read,
// and that text writes and reads back the same.
#include <gtest/gtest.h>

#include <QTextDocument>
#include <random>

#include "QtPrinting.h"
#include "RtfTestDocuments.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"

namespace {

class DamagedFile : public testing::TestWithParam<const char*> {};

void expectReadable(const QByteArray& rtf)
{
    std::unique_ptr<QTextDocument> doc;
    ASSERT_NO_THROW(doc = richtext::fromRtf(rtf)) << rtf.toStdString();
    const QByteArray written = richtext::toRtf(*doc);
    ASSERT_EQ(richtext::fromRtf(written)->toPlainText(), doc->toPlainText()) << rtf.toStdString();
}

TEST_P(DamagedFile, everyTruncationReads)
{
    const QByteArray source = rtftest::fixture(GetParam());
    ASSERT_FALSE(source.isEmpty());
    for (qsizetype size = 0; size < source.size(); size += 7)
        expectReadable(source.left(size));
}

TEST_P(DamagedFile, unbalancedBracesRead)
{
    const QByteArray source = rtftest::fixture(GetParam());
    ASSERT_FALSE(source.isEmpty());
    std::mt19937 random(29);
    for (int i = 0; i < 150; ++i) {
        QByteArray rtf = source;
        for (int k = int(random() % 4) + 1; k > 0; --k) {
            const qsizetype at = qsizetype(random() % rtf.size());
            switch (random() % 3) {
            case 0: rtf.insert(at, '{'); break;
            case 1: rtf.insert(at, '}'); break;
            default: {
                const qsizetype brace = rtf.indexOf(random() % 2 ? '{' : '}', at);
                if (brace >= 0)
                    rtf.remove(brace, 1);
            }
            }
        }
        expectReadable(rtf);
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, DamagedFile,
                         testing::Values("word-symbol.rtf", "wordpad-charsets.rtf", "richedit-pictures.rtf",
                                         "word-tables-links.rtf"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             QString name = QString::fromLatin1(info.param);
                             name.remove(u'-').remove(QLatin1String(".rtf"));
                             return name.toStdString();
                         });

}  // namespace
