#include "billing/tiss/xTissHash.h"
#include "fixtures/tiss/ValidaTISS.h"
#include "billing/tiss/xTissRotinas.h"
#include "platform/util/Windows1252.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
namespace WS_UNIDADE {

struct Conteudo {
    const char* texto;
    const char* valores;
};

TEST(TissHash, contentTextIsTheConcatenatedValues)
{
    const Conteudo casos[] = {
        // indentation, line ends, declaration and attributes do not count
        {"<?xml version=\"1.0\"?>\r\n<a k=\"v\">\r\n  <b>x</b>\r\n  <c>y</c>\r\n</a>", "xy"},
        {"<a k=\"outro\"><b>x</b>\n\n        <c>y</c></a>\r\n  ", "xy"},
        // a trailing blank of a value is dropped, a later value's leading blank counts
        {"<a><b>x </b><c>y</c></a>", "xy"},
        {"<a><b>x</b><c> y</c></a>", "x y"},
        {"<a><b> x</b><c>y</c></a>", "xy"},
        {"<a><b>x  y</b></a>", "x  y"},
        // the hash element is skipped
        {"<a><b>x</b>\r\n<ans:hash>0123abcd</ans:hash>\r\n<c>y</c></a>", "xy"},
        // entities count as their characters
        {"<a><b>A &amp; B</b><c>&lt;1&gt;</c></a>", "A & B<1>"},
        {"<a><b>&amp;lt;</b></a>", "&lt;"},
    };
    for (const Conteudo& c : casos)
        EXPECT_EQ(conteudoHash(QString::fromLatin1(c.texto)), QString::fromLatin1(c.valores)) << c.texto;
}

// The writer hashes a message as it writes it, in whatever pieces it writes: the digest is
// the one the whole text gives, on every reviewed message and at every cut.
TEST(TissHash, takenInPiecesItIsTheHashOfTheWholeText)
{
    const QDir dados(QStringLiteral(WS_TEST_DATA_DIR));
    const QStringList nomes = dados.entryList({QStringLiteral("*.xml")}, QDir::Files);
    ASSERT_FALSE(nomes.isEmpty());
    for (const QString& nome : nomes) {
        QFile arquivo(dados.filePath(nome));
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
        const QString texto = util::decodeText(arquivo.readAll());
        const QString inteiro = hashMD5(texto);
        for (const qsizetype passo : {qsizetype(1), qsizetype(3), qsizetype(64), qsizetype(4099)}) {
            HashTISS aos;
            for (qsizetype i = 0; i < texto.size(); i += passo)
                aos.acrescenta(QStringView(texto).mid(i, passo));
            EXPECT_EQ(aos.resultado(), inteiro) << nome.toStdString() << " em pedaços de " << passo;
        }
    }
}

TEST(TissHash, digestIsLowerCaseMd5OfTheValues)
{
    EXPECT_EQ(hashMD5(QStringLiteral("<a>abc</a>")), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(hashMD5(QString()), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(TissHash, fixtureFileHashesAsComputedOutside)
{
    // md5sum of the values of the file in Windows-1252: "123JOSE DA SILVA & FILHOS AÇÃO".
    QFile arquivo(QStringLiteral(WS_TEST_DATA_DIR "/mensagem-hash.xml"));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(hashMD5(util::fromWindows1252(arquivo.readAll())), "1788d842791d75ca70fd6afc250a42ff");
}

// Every reviewed message carries the hash a plan computes of the parsed document, counted
// apart from the writer's own walk over its text.
TEST(TissHash, everyReviewedMessageCarriesTheHashOfItsParsedTexts)
{
    const QDir pasta(QStringLiteral(WS_TEST_DATA_DIR));
    int comHash = 0;
    for (const QString& nome : pasta.entryList({QStringLiteral("*.xml")}, QDir::Files)) {
        if (nome == QLatin1String("mensagem-hash.xml"))
            continue;   // written by hand, for the walk's own test above
        SCOPED_TRACE(nome.toStdString());
        const tisstest::HashPelaRegra hash = tisstest::hashPelaRegra(pasta.filePath(nome));
        if (hash.escrito.isEmpty())
            continue;
        ++comHash;
        EXPECT_EQ(hash.escrito, hash.calculado);
    }
    EXPECT_GT(comHash, 20);
}

// The check every test runs on a written message also finds an optional element written empty.
TEST(TissHash, theMessageCheckFindsAnEmptyOptionalElement)
{
    QTemporaryDir pasta;
    QFile modelo(QStringLiteral(WS_TEST_DATA_DIR "/lote-sadt-v3_05_00.xml"));
    ASSERT_TRUE(modelo.open(QIODevice::ReadOnly));
    QByteArray texto = modelo.readAll();
    ASSERT_EQ(tisstest::ValidaMensagemTISS(modelo.fileName(), QStringLiteral("3.05.00")), "");
    texto.replace("<ans:dataValidadeSenha>2026-12-31</ans:dataValidadeSenha>", "<ans:dataValidadeSenha></ans:dataValidadeSenha>");
    const QString caminho = pasta.filePath(QStringLiteral("vazio.xml"));
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(texto);
    arquivo.close();
    EXPECT_TRUE(tisstest::ValidaMensagemTISS(caminho, QStringLiteral("3.05.00")).contains(QStringLiteral("dataValidadeSenha opcional escrito vazio")));
}

// A value's line break is where the two walks part: the parsed text keeps it.
TEST(TissHash, theParsedTextsKeepAValuesLineBreak)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("quebra.xml"));
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<m>\r\n  <a>um\ndois</a>\r\n  <hash>x</hash>\r\n</m>");
    arquivo.close();
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QString escrito = util::fromWindows1252(arquivo.readAll());
    const tisstest::HashPelaRegra hash = tisstest::hashPelaRegra(caminho);
    EXPECT_EQ(hash.valores, QStringLiteral("um\ndois"));
    EXPECT_EQ(hash.escrito, QStringLiteral("x"));
    EXPECT_NE(hashMD5(escrito), hash.calculado);
}

}  // namespace WS_UNIDADE
}  // namespace
