// The companion's declaration: the sentence of one day or of a period, the justification
// to 84 characters read back through the RTF reader, values printed as typed.
#include <gtest/gtest.h>

#include <QStringList>

#include "billing/internacao/xJustificaRTF.h"
#include "billing/internacao/xTermo_AcomDiferenciada1.h"
#include "platform/richtext/PlainText.h"

namespace {

// The term starts out with both moments filled, which makes it a period; a test for a single day
// overwrites data2. The day of issue is a fixed value passed in, so the expected closing date does
// not depend on the clock.
struct TermoComparecimento : ::testing::Test {
    TTermo_AcomDiferenciada1 termo;
    const QDate hoje{2026, 12, 17};

    void SetUp() override
    {
        // The blanks around the name are deliberate input: the expected texts have it trimmed.
        termo.acompanhante = QStringLiteral("  Maria das Dores  ");
        termo.rg = QStringLiteral("1234567");
        termo.data = QStringLiteral("15/12/2026");
        termo.hora = QStringLiteral("08:00");
        termo.data2 = QStringLiteral("16/12/2026");
        termo.hora2 = QStringLiteral("10:30");
    }
    // The printed lines, as the rich-text block reads them.
    QStringList linhas(const QString& paciente = QStringLiteral("José da Silva"))
    {
        // Goes through the generated RTF and the reader instead of the raw sentence, so escapes
        // are already resolved and each \par has become a line end.
        const QByteArray rtf = termo.Conteudo(paciente, QStringLiteral("12345678901"), QStringLiteral("Recife"), hoje);
        return richtext::plainTextOfRtf(rtf).split(u'\n');
    }
};

TEST_F(TermoComparecimento, aPeriodKeepsTwoBlanksBeforeTheCpfAndNamesBothMoments)
{
    const QString t = termo.Texto(QStringLiteral("José"), QStringLiteral("12345678901"), QStringLiteral("Recife"), hoje);
    // Eleven digits are printed with the CPF mask, and each value sits in an RTF group of its own.
    // The two blanks before C.P.F. belong to the period wording; the single-day sentence has one.
    EXPECT_TRUE(t.contains(QStringLiteral("identificação  C.P.F. n° {\\rtf1\\ansi\\deff0 {\\b 123.456.789-01}}")));
    EXPECT_TRUE(t.contains(QStringLiteral("no período compreendido entre o dia 15/12/2026 às 08:00 até 16/12/2026 às 10:30.")));
    EXPECT_TRUE(t.contains(QStringLiteral("o(a) Sr(a). {\\rtf1\\ansi\\deff0 {\\b Maria das Dores}}, ")));
    EXPECT_TRUE(t.endsWith(QStringLiteral("Recife, 17 de Dezembro de 2026")));
}

TEST_F(TermoComparecimento, theEmptyEndIsASingleDay)
{
    // Two forms of an absent end: the text 30/12/1899, which Preenche writes for a cleared date,
    // and an empty string. Both must drop the period wording, even though hora2 is still filled.
    // The number 123 is too short for the mask and is printed unchanged.
    for (const QString& fim : {QStringLiteral("30/12/1899"), QString()}) {
        termo.data2 = fim;
        const QString t = termo.Texto(QStringLiteral("José"), QStringLiteral("123"), QStringLiteral("Recife"), hoje);
        EXPECT_TRUE(t.contains(QStringLiteral("identificação C.P.F. n° {\\rtf1\\ansi\\deff0 {\\b 123}}, no dia 15/12/2026 às 08:00.\\par\\par ")))
            << t.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral("período")));
    }
}

TEST_F(TermoComparecimento, everyLineButTheLastOfAParagraphIsExactly84)
{
    const QStringList l = linhas();
    int cheias = 0;
    for (int i = 0; i < l.size(); ++i) {
        EXPECT_LE(l[i].size(), 84) << l[i].toStdString();
        // A line ends its paragraph when it is the last of all or a blank one follows. Such a line
        // may be shorter; the others have to be stretched to exactly 84.
        const bool ultima = i + 1 == l.size() || l[i + 1].trimmed().isEmpty();
        if (!l[i].trimmed().isEmpty() && !ultima) {
            EXPECT_EQ(l[i].size(), 84) << l[i].toStdString();
            ++cheias;
        }
    }
    // Without this count the test would also pass on a text in which no line was ever justified.
    EXPECT_GE(cheias, 3);
    // Justifying widens the gaps between words, so runs of blanks are collapsed before looking for
    // phrases.
    const QString tudo = l.join(u' ').simplified();
    EXPECT_TRUE(tudo.contains(QStringLiteral("Sem mais para o momento")));
    EXPECT_TRUE(tudo.contains(QStringLiteral("Recife, 17 de Dezembro de 2026")));
}

TEST_F(TermoComparecimento, aCompanionWithBracesAndBackslashesPrintsAsTyped)
{
    // Braces and backslashes are RTF syntax. Unescaped they would open groups or start control
    // words, and the reader would not give back the name as typed.
    termo.acompanhante = QStringLiteral("Ana {Maria} \\ João");
    const QString tudo = linhas().join(u' ').simplified();
    EXPECT_TRUE(tudo.contains(QStringLiteral("Sr(a). Ana {Maria} \\ João, portador(a)"))) << tudo.toStdString();
    for (const QString& l : linhas())
        EXPECT_LE(l.size(), 84);
}

// A piece of RTF text and the number of characters it should take up on paper.
struct CasoVisivelDeclaracao {
    const char* texto;
    int tamanho;
};

class VisivelDaDeclaracao : public ::testing::TestWithParam<CasoVisivelDeclaracao> {};

TEST_P(VisivelDaDeclaracao, countsOnlyWhatPrints)
{
    EXPECT_EQ(justificacao::TamanhoVisivel(QString::fromUtf8(GetParam().texto)), GetParam().tamanho);
}

INSTANTIATE_TEST_SUITE_P(Declaracao, VisivelDaDeclaracao,
                         ::testing::Values(CasoVisivelDeclaracao{"abc de", 6}, CasoVisivelDeclaracao{"{\\rtf1\\ansi\\deff0 {\\b Ana}}, x", 6},
                                           CasoVisivelDeclaracao{"\\{a\\} \\\\", 5}, CasoVisivelDeclaracao{"Jo\\'e3o", 4},
                                           CasoVisivelDeclaracao{"\\u8364?x", 2}, CasoVisivelDeclaracao{"a\\par b", 2},
                                           CasoVisivelDeclaracao{"{\\fonttbl;}x", 1}));

TEST(Justificacao, aWordWiderThanTheLineTakesALineOfItsOwn)
{
    // 90 characters cannot fit in 84, and the word is not split: the line breaks before and after
    // it. The short "um" left alone in front is not padded.
    const QString longa(90, u'x');
    const QString r = justificacao::Justifica(QStringLiteral("um ") + longa + QStringLiteral(" dois"), 84);
    EXPECT_EQ(r, QStringLiteral("um\\par \r\n") + longa + QStringLiteral("\\par \r\ndois\\par"));
}

TEST(Justificacao, anEmptyParagraphIsADoubleBreak)
{
    // The empty paragraph comes out as \par\par with one line end, and the text is closed with a
    // \par that the input did not have.
    EXPECT_EQ(justificacao::Justifica(QStringLiteral("a b\\par\\par c"), 84),
              QStringLiteral("a b\\par \r\n\\par\\par \r\nc\\par"));
}

}  // namespace

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>

#include "billing/internacao/xDadosComparecimento.h"
#include "platform/ui/testing/ScriptedDialogs.h"

namespace {

TEST(DadosComparecimento, anEmptyEndIsASingleDayAndABadEndIsRefused)
{
    ui::testing::ScriptedDialogs dialogs;
    TDadosComparecimento d;
    d.w_Acompanhante->setText(QStringLiteral(" Ana {Maria} \\ João "));
    d.w_Rg->setText(QStringLiteral("123"));
    d.w_Data->setDate(QDate(2026, 12, 15));
    d.w_Hora->setTime(QTime(8, 5));
    // A day that does not exist in the calendar. The refusal leaves the dialog without a result,
    // so the same instance can be corrected and confirmed again.
    d.w_Data2->setText(QStringLiteral("31/02/2026"));
    d.w_Hora2->setText(QStringLiteral("10:00"));
    dialogs.expect(ui::Information, QStringLiteral("Data ou hora final inválida."));
    d.BtnOk->click();
    EXPECT_EQ(d.result(), 0);
    // With the date cleared the end counts as absent, although its time still says 10:00.
    d.w_Data2->clear();
    d.BtnOk->click();
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
    TTermo_AcomDiferenciada1 termo;
    // Preenche trims the name but leaves braces and the backslash as typed; escaping happens when
    // the text is built. The absent end becomes 30/12/1899, the form theEmptyEndIsASingleDay
    // covers.
    d.Preenche(termo);
    EXPECT_EQ(termo.acompanhante, QStringLiteral("Ana {Maria} \\ João"));
    EXPECT_EQ(termo.data, QStringLiteral("15/12/2026"));
    EXPECT_EQ(termo.hora, QStringLiteral("08:05"));
    EXPECT_EQ(termo.data2, QStringLiteral("30/12/1899"));
}

TEST(DadosComparecimento, theCompanionIsRequired)
{
    ui::testing::ScriptedDialogs dialogs;
    TDadosComparecimento d;
    // A fresh dialog has no companion, and OK is refused before any result is set.
    dialogs.expect(ui::Information, QStringLiteral("Informe o acompanhante."));
    d.BtnOk->click();
    EXPECT_EQ(d.result(), 0);
}

}  // namespace
