// The variables of a document model: found in order, asked once per occurrence, put back
// by position, escaped when the text is rich text.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include "printing/documents/xVariaveisImpresso.h"
#include "platform/richtext/PlainText.h"

namespace {

// Feeds document models to the function that lists their variables and the one that fills them,
// pairing values with occurrences by position. Plain models run as a table of cases; rich-text
// ones are read back as plain text to show that the value survives the escaping.
struct CasoVariaveis {
    const char* texto;
    QStringList nomes;
    QStringList valores;
    const char* esperado;
};

class VariaveisDoModelo : public ::testing::TestWithParam<CasoVariaveis> {};

TEST_P(VariaveisDoModelo, achaEPreenchePorPosicao)
{
    const CasoVariaveis& c = GetParam();
    EXPECT_EQ(impresso::variaveisDoTexto(c.texto), c.nomes);
    EXPECT_EQ(impresso::preencheVariaveis(c.texto, c.valores), QByteArray(c.esperado));
}

// A repeated name is listed twice and takes two values, 3 then 5. An empty value leaves its mark
// in the text, and an opening mark without an end is no variable, so the surplus value x is
// ignored.
INSTANTIATE_TEST_SUITE_P(
    Casos, VariaveisDoModelo,
    ::testing::Values(
        CasoVariaveis{"Atesto que o paciente compareceu.", {}, {}, "Atesto que o paciente compareceu."},
        CasoVariaveis{"De <%dias%> dias a <%dias%> dias", {"dias", "dias"}, {"3", "5"}, "De 3 dias a 5 dias"},
        CasoVariaveis{"Repouso de <%dias%> dias, CID <%cid%>", {"dias", "cid"}, {"", "J11"},
                      "Repouso de <%dias%> dias, CID J11"},
        CasoVariaveis{"Valor <% sem fim", {}, {"x"}, "Valor <% sem fim"},
        CasoVariaveis{"<%a%> e <% resto", {"a"}, {"1"}, "1 e <% resto"}));

TEST(VariaveisRtf, valorComBarraChavesEAcentoVoltaComoDigitado)
{
    const QByteArray modelo = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Paciente: <%nome%>\\par}";
    const QString valor = QStringLiteral("a\\b {c} ação");
    const QByteArray texto = impresso::preencheVariaveis(modelo, {valor});

    EXPECT_FALSE(texto.contains(valor.toUtf8()));
    EXPECT_EQ(richtext::plainTextOfRtf(texto).trimmed(), QStringLiteral("Paciente: ") + valor);

    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("doc.rtf"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texto);
    // Closing flushes the text to disk before the other program opens the file.
    f.close();
    QProcess unrtf;
    unrtf.start(QStringLiteral("unrtf"), {QStringLiteral("--text"), arquivo});
    ASSERT_TRUE(unrtf.waitForFinished(10000));
    // unrtf writes its text in Latin-1.
    const QString saida = QString::fromLatin1(unrtf.readAllStandardOutput());
    EXPECT_TRUE(saida.contains(QStringLiteral("Paciente: ") + valor)) << saida.toStdString();
}

TEST(VariaveisRtf, valorLogoAposPalavraDeControleNaoAEmenda)
{
    // Put straight after the control word, Ana would make it read as bAna, an unknown word, and
    // the name would vanish from the text.
    const QByteArray texto = impresso::preencheVariaveis("{\\rtf1\\ansi \\b<%n%>\\b0 , fim}", {QStringLiteral("Ana")});
    EXPECT_EQ(richtext::plainTextOfRtf(texto).trimmed(), QStringLiteral("Ana, fim"));
}

}  // namespace
