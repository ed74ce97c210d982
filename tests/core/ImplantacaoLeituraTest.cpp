// The set-up file as ws-implanta reads it: line by line, in the encoding it declares, a
// line it cannot take refused by its number while the others are read.
#include <gtest/gtest.h>

#include <QBuffer>

#include "core/xImplantacao.h"

namespace {

// What the reading gives, line by line: "N: campo | campo" or "N! why".
QStringList le(QByteArray bytes)
{
    QBuffer b(&bytes);
    b.open(QIODevice::ReadOnly);
    QStringList r;
    PercorreArquivoImplantacao(b, [&r](int numero, const LinhaImplantacao* linha, const QString& erro) {
        r << (linha ? QStringLiteral("%1: %2").arg(numero).arg(linha->campos.join(QStringLiteral(" | ")))
                    : QStringLiteral("%1! %2").arg(numero).arg(erro));
        return true;
    });
    return r;
}

TEST(ImplantacaoLeitura, aLineItCannotTakeIsRefusedByItsNumberAndTheOthersAreRead)
{
    const QString utf8 = QStringLiteral("a linha tem bytes que não são UTF-8: salve o arquivo em UTF-8, ou declare a "
                                        "codificação dele na primeira linha (# codificação: ISO-8859-1)");
    const struct {
        QByteArray arquivo;
        QStringList lido;
    } casos[] = {
        // UTF-8 with its mark, and CR LF line ends
        {"\xEF\xBB\xBF[alas]\r\n10 | ENFERMARIA S\xC3\x83O JO\xC3\x83O\r\n", {"2: 10 | ENFERMARIA SÃO JOÃO"}},
        // Latin-1 bytes in a file that declares nothing
        {"[alas]\n10 | ENFERMARIA S\xC3O JO\xC3O\n11 | UTI\n", {"2! " + utf8, "3: 11 | UTI"}},
        // ... and in one that declares them
        {"# codificação: ISO-8859-1\n[alas]\n10 | ENFERMARIA S\xC3O JO\xC3O\n", {"3: 10 | ENFERMARIA SÃO JOÃO"}},
        {"# codificacao: windows-1252\n[alas]\n10 | ENFERMARIA S\xC3O JO\xC3O \x96 ALA A\n", {"3: 10 | ENFERMARIA SÃO JOÃO – ALA A"}},
        {"# encoding: marciano\n[alas]\n11 | UTI\n",
         {"1! codificação desconhecida \"marciano\" (use UTF-8, ISO-8859-1 ou windows-1252)", "3: 11 | UTI"}},
        // control characters, a NUL among them; a tab is a space
        {QByteArray("[alas]\n10 | ENFER\0MARIA\n11 | UTI\x07\n12 |\tCLINICA\n", 47),
         {"2! caractere de controle U+0000 na coluna 11", "3! caractere de controle U+0007 na coluna 9", "4: 12 | CLINICA"}},
        // a line past the bound is dropped whole, the next one read
        {"[alas]\n10 | " + QByteArray(TamanhoMaximoLinhaImplantacao, 'X') + "\n11 | UTI\n",
         {QStringLiteral("2! a linha passa de %1 bytes: não foi lida").arg(TamanhoMaximoLinhaImplantacao), "3: 11 | UTI"}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(le(c.arquivo), c.lido) << c.arquivo.left(60).toStdString();
}

// A 50 MB line is neither kept nor echoed: the refusal is as short as any.
TEST(ImplantacaoLeitura, aHugeLineIsSkippedWithoutKeepingIt)
{
    const QStringList lido = le("[alas]\n" + QByteArray(50 * 1024 * 1024, 'X') + "\n11 | UTI");
    ASSERT_EQ(lido.size(), 2);
    EXPECT_LT(lido[0].size(), 80);
    EXPECT_EQ(lido[1], "3: 11 | UTI");
    EXPECT_EQ(CortaTextoImplantacao(QString(1000, QLatin1Char('x'))).size(), 300);
    EXPECT_EQ(CortaTextoImplantacao(QStringLiteral("curto")), "curto");
}

}  // namespace
