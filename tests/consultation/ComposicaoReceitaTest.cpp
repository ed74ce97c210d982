// The composed prescription line: its text, the stored option codes, the quantity and
// the receituário's sizes from user.ini.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "consultation/xComposicaoReceita.h"
#include "platform/util/IniFile.h"

namespace {

// Checks the plain functions behind a composed prescription line, with no form or database. An
// option index gives a phrase, TextoItemReceita joins the phrases to the name and quantity,
// CodigoOpcaoReceita turns the index into the stored code, and LeQuantidadeReceita reads the typed
// quantity. The last tests write a small user.ini and check the sizes and visibility flags that
// MedidasReceitaDoIni derives from it.
TEST(ComposicaoReceita, itemTextPutsAQuantityAboveOneBetweenTheNameAndThePhrases)
{
    const QString comp = FraseApresentacao(4), oral = FraseVia(3), tresVezes = FrasePosologia(2);
    // The quantity goes in as " 2 ", which leaves a blank before the comma that opens the next
    // phrase. A quantity of 1, 0 or none adds nothing, and blanks around the name are trimmed.
    const struct {
        const char* nome;
        std::optional<int> quantidade;
        const char* esperado;
    } casos[] = {
        {"DIPIRONA 500MG", 2, "DIPIRONA 500MG 2 , Comprimido, uso oral, 3 vezes ao dia (8/8 horas)"},
        {"  DIPIRONA 500MG ", 1, "DIPIRONA 500MG, Comprimido, uso oral, 3 vezes ao dia (8/8 horas)"},
        {"DIPIRONA 500MG", std::nullopt, "DIPIRONA 500MG, Comprimido, uso oral, 3 vezes ao dia (8/8 horas)"},
        {"DIPIRONA 500MG", 0, "DIPIRONA 500MG, Comprimido, uso oral, 3 vezes ao dia (8/8 horas)"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TextoItemReceita(QString::fromLatin1(c.nome), c.quantidade, comp, oral, tresVezes),
                  QString::fromUtf8(c.esperado))
            << c.nome;
}

TEST(ComposicaoReceita, theOthersPhraseIsTheTypedTextWithNoSeparator)
{
    // Index 12 is the last presentation option, and its phrase is the typed text exactly as given.
    EXPECT_EQ(FraseApresentacao(12, QStringLiteral("Gotas")), QStringLiteral("Gotas"));
    // The separator belongs to the fixed phrases and not to the joining, so the name runs straight
    // into "Gotas" while ", uso oral" brings its own comma.
    EXPECT_EQ(TextoItemReceita(QStringLiteral("DIPIRONA"), 1, FraseApresentacao(12, QStringLiteral("Gotas")), FraseVia(3),
                               FrasePosologia(5)),
              QStringLiteral("DIPIRONAGotas, uso oral, se necessário"));
    // A blank typed in front is kept, which is how the text can be set apart from what precedes
    // it.
    EXPECT_EQ(FraseVia(11, QStringLiteral(" pela sonda")), QStringLiteral(" pela sonda"));
    EXPECT_EQ(FrasePosologia(6, QStringLiteral(" em jejum")), QStringLiteral(" em jejum"));
    // An index of -1, no option chosen, gives an empty phrase, so nothing is added to the line.
    EXPECT_EQ(FraseApresentacao(-1), QString());
}

TEST(ComposicaoReceita, aLongNameIsCutToTheColumnsTwoHundredCharacters)
{
    // The name takes 190 characters and " 2 , Comp" nine more, so the cut at 200 falls inside
    // "Comprimido". The name and quantity survive; the phrases lose their end.
    const QString nome(190, QLatin1Char('X'));
    const QString texto = TextoItemReceita(nome, 2, FraseApresentacao(4), FraseVia(3), FrasePosologia(2));
    EXPECT_EQ(texto.size(), 200);
    EXPECT_TRUE(texto.startsWith(nome + QStringLiteral(" 2 , Comp")));
}

TEST(ComposicaoReceita, optionsFromTheEleventhOnAreStoredAsA)
{
    // The code is one character: the digit up to index 9, then "A" for 10, 11 and 12 alike, so a
    // stored "A" does not tell which of these was chosen. No choice stores an empty code.
    const struct {
        int indice;
        const char* codigo;
    } casos[] = {{0, "0"}, {3, "3"}, {9, "9"}, {10, "A"}, {11, "A"}, {12, "A"}, {-1, ""}};
    for (const auto& c : casos)
        EXPECT_EQ(CodigoOpcaoReceita(c.indice), QString::fromLatin1(c.codigo)) << c.indice;
    // Vulvar and Tópica; Supositório, Colírio and Outros.
    EXPECT_EQ(OpcoesVia().indexOf(QStringLiteral("Vulvar")), 10);
    // Index 9 is the last with a digit of its own; its neighbour at 10 already shares "A".
    // Reordering the lists would change what stored codes mean.
    EXPECT_EQ(OpcoesVia().indexOf(QStringLiteral("Tópica")), 9);
    EXPECT_EQ(OpcoesApresentacao().indexOf(QStringLiteral("Supositório")), 10);
    EXPECT_EQ(OpcoesApresentacao().indexOf(QStringLiteral("Colírio")), 11);
    EXPECT_EQ(OpcoesApresentacao().size(), 13);
    EXPECT_EQ(OpcoesPosologia().size(), 7);
}

TEST(ComposicaoReceita, theQuantityIsEmptyOrAWholeNumber)
{
    // Blank text and refused text both have no value, so callers must look at valida to tell them
    // apart. Decimals are refused with a comma or a point, not rounded.
    const struct {
        const char* texto;
        bool valida;
        std::optional<int> valor;
    } casos[] = {{"", true, std::nullopt}, {"  ", true, std::nullopt}, {" 3 ", true, 3},
                 {"2,5", false, std::nullopt}, {"2.5", false, std::nullopt}, {"dois", false, std::nullopt}};
    for (const auto& c : casos) {
        const QuantidadeReceita q = LeQuantidadeReceita(QString::fromLatin1(c.texto));
        EXPECT_EQ(q.valida, c.valida) << c.texto;
        EXPECT_EQ(q.valor, c.valor) << c.texto;
    }
}

class MedidasReceitaIni : public ::testing::Test {
protected:
    // Each call truncates and rewrites the same user.ini, so keys of an earlier case do not
    // linger. The file is closed before IniFile gets its path, so that the text is on disk by
    // then.
    util::IniFile ini(const QString& relatorios)
    {
        const QString caminho = pasta.filePath(QStringLiteral("user.ini"));
        QFile f(caminho);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(("[relatorios]\n" + relatorios).toUtf8());
        f.close();
        return util::IniFile(caminho);
    }
    QTemporaryDir pasta;
};

// A workstation that never chose prints the hospital's heading too.
TEST_F(MedidasReceitaIni, withoutKeysThePatientBlockFooterAndHeaderShow)
{
    // The section is there but has no keys, so these values are the defaults.
    const MedidasReceita m = MedidasReceitaDoIni(ini({}));
    EXPECT_FALSE(m.blocoPacienteRecolhido);
    EXPECT_EQ(m.QRLabel26, 75);
    EXPECT_EQ(m.QRDBText10, 388);
    EXPECT_EQ(m.QRShape4Largura, 493);
    EXPECT_EQ(m.CorpoAltura, 114);
    EXPECT_TRUE(m.rodapeVisivel);
    EXPECT_EQ(m.w_RodapexAltura, 147);
    EXPECT_TRUE(m.tituloVisivel);
    EXPECT_EQ(m.TituloAltura, 163);
    EXPECT_EQ(m.margemEsquerda, 10);
    EXPECT_EQ(m.margemSuperior, 10);
}

TEST_F(MedidasReceitaIni, nomepacientereceitaNaoInAnyCaseCollapsesTheWholeBlock)
{
    // Both keys are matched without regard to case, unlike imprimetituloreceita in the next test.
    const MedidasReceita m = MedidasReceitaDoIni(ini("nomepacientereceita=nao\nrodapedatareceita=Nao\n"));
    EXPECT_TRUE(m.blocoPacienteRecolhido);
    // Collapsing sets the positions and sizes of the block to zero together, the body height
    // included, so no gap is left on the page.
    for (int v : {m.QRLabel26, m.QRLabel12, m.QRLabel30, m.QRLabel11, m.QRLabel1, m.QRDBText8, m.QRDBText10,
                  m.QRDBText14, m.w_Idade, m.QRShape4Altura, m.QRShape4Largura, m.CorpoAltura})
        EXPECT_EQ(v, 0);
    EXPECT_FALSE(m.rodapeVisivel);
}

TEST_F(MedidasReceitaIni, onlyAnExactNaoHidesTheHeaderWhoseHeightFollowsTheTopMargin)
{
    // Here the case matters: "nao" leaves the header visible, as does an empty value.
    const struct {
        const char* valor;
        bool visivel;
    } casos[] = {{"NAO", false}, {"nao", true}, {"SIM", true}, {"", true}};
    for (const auto& c : casos) {
        const MedidasReceita m = MedidasReceitaDoIni(
            ini(QStringLiteral("imprimetituloreceita=%1\nmgsupreceita=7\nmgesqreceita=3\n").arg(QLatin1String(c.valor))));
        EXPECT_EQ(m.tituloVisivel, c.visivel) << c.valor;
        // The header grows with the top margin: 163 by default plus 7 gives 170. Hidden, its
        // height is 0 and the margin is not added.
        EXPECT_EQ(m.TituloAltura, c.visivel ? 170 : 0) << c.valor;
        // The margins in user.ini are added to a base of 10: 10 + 7 is 17 at the top, 10 + 3 is 13
        // at the left.
        EXPECT_EQ(m.margemSuperior, 17);
        EXPECT_EQ(m.margemEsquerda, 13);
    }
}

}  // namespace
