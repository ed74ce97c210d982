/*
 * Feeds short pieces of HTML to ConverteTextoWeb and compares the result, character for character,
 * with the expected plain text; no database is involved.
 */
#include <gtest/gtest.h>

#include "data/atendimento/xTextoWeb.h"

namespace {

struct CasoTexto {
    QString web;
    QString plano;
};

class TextoWeb : public ::testing::TestWithParam<CasoTexto> {};

TEST_P(TextoWeb, becomesPlainText)
{
    EXPECT_EQ(ConverteTextoWeb(GetParam().web), GetParam().plano) << GetParam().web.toStdString();
}

// Paragraph ends and </br> become \r\n, and each list item starts with "-", with tags matched in
// either letter case. Letter case matters for &Aacute; and &aacute;, which give different letters,
// and &AACUTE; stays as typed. <br>, <em> and &amp; pass through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Casos, TextoWeb,
    ::testing::Values(CasoTexto{"<P>Dor&nbsp;tor&aacute;cica</P>", "Dor torácica\r\n"},
                      CasoTexto{"<ul><li>um</li><LI>dois</LI></UL>", "\r\n-um-dois"},
                      CasoTexto{"<strong>A</strong>linha</br>outra</BR >fim", "Alinha\r\noutra\r\nfim"},
                      CasoTexto{"&Aacute;gua e &aacute;gua", "Água e água"},
                      CasoTexto{"&AACUTE;", "&AACUTE;"},
                      CasoTexto{"38&deg;C e 2&ORDM; dia", "38°C e 2º dia"},
                      CasoTexto{"<br>quebra &amp; <em>x</em>", "<br>quebra &amp; <em>x</em>"},
                      CasoTexto{"<p style=\"text-align:justify\"><SPAN style=\"font-size:12pt\">Tosse</span></p>",
                                "Tosse\r\n"},
                      CasoTexto{"<span style=\"font-family:&quot;Times New Roman&quot;,&quot;serif&quot;\">A</span>"
                                "<span style=\"color:red\">B</span>",
                                "A<span style=\"color:red\">B"},
                      CasoTexto{"texto simples", "texto simples"}));

}  // namespace
