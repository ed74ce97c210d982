/*
 * Pins down the text helpers with small input and output pairs: padding, removal, replacement,
 * extraction from tagged text and JSON, name shortening, RTF to plain text, and the masks used for
 * codes, addresses and documents. The helpers are called directly and need no set-up. Many checks
 * concern the input a helper cannot handle, where the result is either the text unchanged or an
 * empty one, depending on the helper.
 */
#include "core/xRotinasTexto.h"

#include <gtest/gtest.h>

namespace {

TEST(LarguraFixa, fillersAndCuts)
{
    EXPECT_EQ(CompletaEsquerda("42", "0", 5), "00042");
    // A text longer than the width keeps its left part, so leading digits survive and the last
    // ones are lost.
    EXPECT_EQ(CompletaEsquerda("123456", "0", 4), "1234");
    // Whole fillers are put in front until the width is reached: 7, ab7, abab7. The cut to 4 then
    // drops the 7 itself.
    EXPECT_EQ(CompletaEsquerda("7", "ab", 4), "abab");   // filled past the width, then cut
    // An empty filler can never reach the width, so the text comes back as it was.
    EXPECT_EQ(CompletaEsquerda("7", "", 4), "7");
    EXPECT_EQ(CompletaDireita("abc", 5), "abc  ");
    EXPECT_EQ(CompletaDireita("abcdef", 4), "abcd");
    // Outer spaces are removed before aligning. Unlike CompletaDireita, a text wider than the
    // field is not cut, as the next check shows.
    EXPECT_EQ(AlinhaDireita(" 12 ", 5), "   12");
    EXPECT_EQ(AlinhaDireita("123456", 3), "123456");
    EXPECT_EQ(Replica("-", 3), "---");
    EXPECT_EQ(Replica("ab", 0), "");
    EXPECT_EQ(Replica("ab", -2), "");
    EXPECT_EQ(ZerosEsquerda(7, 3), "007");
    EXPECT_EQ(ZerosEsquerda(12345, 3), "12345");
    // The width counts digits and the sign stands outside it, so the result has four characters.
    EXPECT_EQ(ZerosEsquerda(-5, 3), "-005");
    // 12.94 is rounded to 12.9 and loses its decimal, giving 12; 12.96 is rounded to 13.0 first
    // and gives 13.
    EXPECT_EQ(FormataNumeroZeros(5, 12.94), "00012");
    EXPECT_EQ(FormataNumeroZeros(5, 12.96), "00013");   // one decimal first, then cut
    EXPECT_EQ(FormataNumeroZeros(2, 123.0), "123");
}

TEST(Remocao, charactersAndAccelerators)
{
    EXPECT_EQ(TiraCaractere("1.234.567", "."), "1234567");
    EXPECT_EQ(TiraEspacos(" a b  c "), "abc");
    EXPECT_EQ(SoDigitos("529.982.247-25"), "52998224725");
    EXPECT_EQ(SoDigitos("(71) 3333-4444"), "7133334444");
    EXPECT_EQ(SoDigitos(QString::fromUtf8("٣ 10.10.101-2")), "10101012");   // other scripts' digits are not digits of a code
    EXPECT_EQ(SoDigitos("sem números"), "");
    EXPECT_EQ(TiraEComercial("A&B&C"), "ABC");
    EXPECT_EQ(TiraAtalho("&Arquivo"), "Arquivo");
    EXPECT_EQ(TiraAtalho("Sai&r"), "Sair");
    // A doubled ampersand is how a caption shows a real one, so the pair stays and just the single
    // accelerator mark goes.
    EXPECT_EQ(TiraAtalho("A&&B&C"), "A&&BC");
    EXPECT_EQ(TiraAtalho("Sem atalho"), "Sem atalho");
    // Quotes become spaces, which keeps the length; DobraAspas instead doubles the single quote,
    // as an SQL literal requires.
    EXPECT_EQ(TiraAspas("d'Ávila \"x\""), "d Ávila  x ");
    EXPECT_EQ(DobraAspas("d'Ávila'"), "d''Ávila''");
}

TEST(Remocao, accents)
{
    EXPECT_EQ(TiraAcentos("ÀÁÂÃÄ Ç ÈÉÊË ÌÍÎÏ Ñ ÒÓÔÕÖ ÙÚÛÜ"), "AAAAA C EEEE IIII N OOOOO UUUU");
    EXPECT_EQ(TiraAcentos("àáâãä ç èéêë ìíîï ñ òóôõö ùúûü"), "aaaaa c eeee iiii n ooooo uuuu");
    // Ordinal marks become letters and the apostrophe a space, while ÿ is outside the table and
    // passes through.
    EXPECT_EQ(TiraAcentos("1ª 2º d'Ávila ÿ"), "1a 2o d Avila ÿ");
}

TEST(Troca, onlyTheFirstOccurrence)
{
    EXPECT_EQ(TrocaPrimeiro("a;b;c", ";", ","), "a,b;c");
    EXPECT_EQ(TrocaPrimeiro("linha1\r\nlinha2\r\n", "\r\n", " "), "linha1 linha2\r\n");
    EXPECT_EQ(TrocaPrimeiro("abc", "x", "y"), "abc");
    // An empty search text is found nowhere, so nothing is inserted.
    EXPECT_EQ(TrocaPrimeiro("abc", "", "y"), "abc");
    EXPECT_EQ(TrocaTexto("a;b;c", ";", ""), "ab;c");
}

TEST(RemoveTagsHTML, tagsAndEntities)
{
    // The tag goes with its attributes, but an entity for an accented letter is left as written.
    EXPECT_EQ(RemoveTagsHTML("<p class=\"x\">Ol&aacute;</p>"), "Ol&aacute;");
    // Entity names match in any letter case, &nbsp; becomes an ordinary space, and the outer
    // spaces are trimmed.
    EXPECT_EQ(RemoveTagsHTML("  <b>A&AMP;B</b>&nbsp;&Quot;c&quot; "), "A&B \"c\"");
    // A < that no > closes is text and not a tag.
    EXPECT_EQ(RemoveTagsHTML("1 < 2"), "1 < 2");
}

TEST(PadraoLike, wildcardsAndTheEscapeAreLiteral)
{
    const struct {
        const char* texto;
        const char* padrao;
    } casos[] = {{"HEMO", "%HEMO%"}, {"50%", "%50\\%%"}, {"A_B", "%A\\_B%"}, {"C:\\X", "%C:\\\\X%"}, {"", "%%"}};
    for (const auto& c : casos)
        EXPECT_EQ(PadraoLikeContem(QString::fromLatin1(c.texto)), QString::fromLatin1(c.padrao)) << c.texto;
}

TEST(Pedacos, leftFromAndChoice)
{
    EXPECT_EQ(Esquerda("abcdef", 3), "abc");
    EXPECT_EQ(Esquerda("ab", 5), "ab");
    // Positions count from 1, so 3 starts at the c. Position 0 gives the whole text and one past
    // the end gives an empty text.
    EXPECT_EQ(CopiaDesde("abcdef", 3), "cdef");
    EXPECT_EQ(CopiaDesde("abcdef", 0), "abcdef");
    EXPECT_EQ(CopiaDesde("abc", 9), "");
    EXPECT_EQ(SeTexto(true, "S", "N"), "S");
    EXPECT_EQ(SeTexto(false, "S", "N"), "N");
}

TEST(TextoEntre, betweenFirstOccurrences)
{
    QString t = "antes";
    TextoEntre("<id>123</id><nome>X</nome>", "<id>", "</id>", t);
    EXPECT_EQ(t, "123");
    // An empty end marker gives nothing, not the rest of the text.
    TextoEntre("<id>123</id>", "<id>", "", t);
    EXPECT_EQ(t, "");
    // Both markers are looked for from the start of the text and meet at the same first bar, so
    // nothing lies between them.
    TextoEntre("|a|", "|", "|", t);
    EXPECT_EQ(t, "");
    TextoEntre("abc", "<x>", "</x>", t);
    EXPECT_EQ(t, "");
    TextoEntre("</x> <x>abc", "<x>", "</x>", t);   // the end comes first
    EXPECT_EQ(t, "");
}

TEST(ValorJSON, membersByName)
{
    const QString resposta = R"({"IdClassificacao":"42","CorClassificacao":null,"Peso":70.5,)"
                             R"("Ativo":true,"Relato":"dor, febre","Sinais":{"SpO2":"98"}})";
    QString valor = "antes";
    EXPECT_TRUE(ValorJSON(resposta, "IdClassificacao", valor));
    EXPECT_EQ(valor, "42");
    EXPECT_TRUE(ValorJSON(resposta, "CorClassificacao", valor));
    EXPECT_EQ(valor, "");   // null is no value, never "ul"
    EXPECT_TRUE(ValorJSON(resposta, "Peso", valor));
    EXPECT_EQ(valor, "70.5");
    EXPECT_TRUE(ValorJSON(resposta, "Ativo", valor));
    EXPECT_EQ(valor, "true");
    EXPECT_TRUE(ValorJSON(resposta, "Relato", valor));
    EXPECT_EQ(valor, "dor, febre");   // a comma inside the text does not cut it
    // This key sits inside the Sinais object: the search goes down into nested objects.
    EXPECT_TRUE(ValorJSON(resposta, "SpO2", valor));
    EXPECT_EQ(valor, "98");
}

TEST(ValorJSON, missingKeyIsReportedAsMissing)
{
    QString valor = "antes";
    // The result is emptied as well, so a caller cannot go on with the value of an earlier lookup.
    EXPECT_FALSE(ValorJSON(R"({"Peso":"70"})", "Altura", valor));
    EXPECT_EQ(valor, "");
    EXPECT_FALSE(ValorJSON(R"({"Peso":"70")", "Peso", valor));   // not JSON
    EXPECT_FALSE(ValorJSON("", "Peso", valor));
    // A key whose name is inside another's text is not that key.
    EXPECT_FALSE(ValorJSON(R"({"PesoAnterior":"70","Obs":"Peso"})", "Peso", valor));
    // Keys are compared as decoded text, so accented names work too.
    EXPECT_TRUE(ValorJSON(QString::fromUtf8(R"({"PressãoArterial":"12x8"})"), QString::fromUtf8("PressãoArterial"), valor));
    EXPECT_EQ(valor, "12x8");
}

TEST(AbreviaNome, middleWordsToInitials)
{
    QString curto;
    AbreviaNome("  Maria Aparecida dos Santos ", curto);
    // First and last names stay whole, middle names shrink to an initial, and particles such as
    // dos are kept. Extra spaces disappear.
    EXPECT_EQ(curto, "Maria A. dos Santos");
    AbreviaNome("Jose  da Silva", curto);
    EXPECT_EQ(curto, "Jose da Silva");
    AbreviaNome("Ana Souza", curto);
    EXPECT_EQ(curto, "Ana Souza");
    AbreviaNome("Pedro", curto);
    EXPECT_EQ(curto, "Pedro");
    AbreviaNome("Joao Carlos Alberto de Oliveira Neto", curto);
    EXPECT_EQ(curto, "Joao C. A. de O. Neto");
    // More than twenty words: every middle word still counts.
    QStringList muitos;
    for (int i = 0; i < 25; ++i)
        muitos << QString("Nome%1").arg(i);
    AbreviaNome(muitos.join(' '), curto);
    EXPECT_TRUE(curto.startsWith("Nome0 N. N. "));
    EXPECT_TRUE(curto.endsWith(" N. Nome24"));
    // 25 words less the first and the last leave 23 initials.
    EXPECT_EQ(curto.count("N."), 23);
}

TEST(FormataCelular, mobileNumbersOnly)
{
    EXPECT_EQ(FormataCelular("", "71 3333-0000"), "00");
    // An eight-digit mobile number takes its area code, 071 here, from the second argument. The
    // result 00 in the other checks means that the number is not a usable mobile.
    EXPECT_EQ(FormataCelular("99887766", "071 33330000"), "07199887766");
    EXPECT_EQ(FormataCelular("33334444", "071 33330000"), "00");   // a landline
    EXPECT_EQ(FormataCelular("71988887777", "07133330000"), "71988887777");
    EXPECT_EQ(FormataCelular("71333334444", "07133330000"), "00");
    EXPECT_EQ(FormataCelular("123", "07133330000"), "00");
}

}  // namespace

namespace {

TEST(TextoRichEdit, plainTextOfTheStoredValue)
{
    const QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}"
                           "\\pard Paciente com febre\\par  e tosse\\'e7\\par}";
    // The first \par becomes a space. Of the two spaces after it, one ends the control word and
    // the other is text, hence two spaces in the result. \'e7 is ç in code page 1252, and the last
    // \par leaves nothing behind.
    EXPECT_EQ(TextoRichEdit(rtf, true), QString::fromUtf8("Paciente com febre  e tosseç"));
    EXPECT_TRUE(TextoRichEdit(rtf, false).startsWith("Paciente com febre\r\n"));
    // A value that is not RTF is taken as plain text, and \r\n counts as one break, giving one
    // space.
    EXPECT_EQ(TextoRichEdit("linha 1\r\nlinha 2\nlinha 3", true), "linha 1 linha 2 linha 3");
}

}  // namespace

TEST(MascaraCodAmb, dotsAndDashByLength)
{
    const struct {
        const char* codigo;
        const char* mascarado;
    } casos[] = {
        {"10101012", "10.10.101-2"}, {"0301060029", "03.01.06.002-9"}, {"123456789", "1.23.45.678-9"},
        {"1234567", "1234567"},      {"", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(MascaraCodAmb(QString::fromLatin1(c.codigo)), QString::fromLatin1(c.mascarado)) << c.codigo;
}

TEST(MascaraCodigo8, onlyThePlansEightCharacterCodes)
{
    // Same mask as MascaraCodAmb for eight characters, but other lengths come back untouched.
    EXPECT_EQ(MascaraCodigo8("10101012"), "10.10.101-2");
    for (const char* sem : {"0301060029", "123456789", "1234567", ""})
        EXPECT_EQ(MascaraCodigo8(QString::fromLatin1(sem)), QString::fromLatin1(sem)) << sem;
}

TEST(LinhaEndereco, anEmptyPartLeavesOutItsSeparator)
{
    EXPECT_EQ(LinhaEndereco("RUA A", "10", "CENTRO"), "RUA A, 10 - CENTRO");
    // The comma belongs to the number and the dash to the district, so each goes away with its own
    // part; the street's trailing space is trimmed too.
    EXPECT_EQ(LinhaEndereco("RUA A ", "", "CENTRO"), "RUA A - CENTRO");
    EXPECT_EQ(LinhaEndereco("", "", "CENTRO"), "CENTRO");
    EXPECT_EQ(LinhaEndereco("RUA A", "10", ""), "RUA A, 10");
    EXPECT_EQ(LinhaEndereco("", "", ""), "");
    // The label is dropped with an empty value, so no bare label is printed.
    EXPECT_EQ(ComRotulo("Endereço: ", ""), "");
    EXPECT_EQ(ComRotulo("Endereço: ", "RUA A"), "Endereço: RUA A");
}

TEST(Texto, documentosComoSaoImpressos)
{
    const struct {
        // All three formatters share this signature, which lets one table drive them. Separators
        // already stored are ignored before the digits are counted, and a count that fits no mask
        // returns the text as stored.
        QString (*formata)(const QString&);
        const char* guardado;
        const char* impresso;
    } casos[] = {
        {TelefoneImpresso, "7332314455", "(73) 3231-4455"},
        {TelefoneImpresso, "73 32314455", "(73) 3231-4455"},
        {TelefoneImpresso, "73987654321", "(73) 98765-4321"},
        {TelefoneImpresso, "32314455", "32314455"},
        {TelefoneImpresso, "", ""},
        {CNPJImpresso, "11222333000181", "11.222.333/0001-81"},
        {CNPJImpresso, "11.222.333/0001-81", "11.222.333/0001-81"},
        {CNPJImpresso, "123", "123"},
        {CPFImpresso, "12345678909", "123.456.789-09"},
        {CPFImpresso, "1234", "1234"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(c.formata(QString::fromLatin1(c.guardado)), QString::fromUtf8(c.impresso)) << c.guardado;
}
