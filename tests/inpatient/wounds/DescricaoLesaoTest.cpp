// The lesion description of the wound-dressing print: which lines each type and
// characteristic gives, joined as the print joins them.
#include <QTextBlock>
#include <QTextDocument>
#include <QVariantMap>
#include <gtest/gtest.h>

#include "inpatient/wounds/xDescricaoLesao.h"

namespace {

// The lambda plays the lesion row: DescricaoLesao asks for a column by name and gets the map's
// value as text. A column missing from the map gives an invalid QVariant, hence an empty string,
// so a case lists just the columns it needs.
QStringList textos(const QVariantMap& lesao)
{
    QStringList r;
    for (const LinhaDescricao& l :
         DescricaoLesao([&lesao](const QString& coluna) { return lesao.value(coluna).toString(); }))
        r << l.texto;
    return r;
}

// The expected lists below copy this heading while they are initialised, so it must stay defined
// above casosDescricao; within one source file such initialisation follows the order of
// definition.
const QString Caracteristicas = QStringLiteral("CARACTERISTICAS DA LESÃO");

// linhas is the complete result in print order: the lists are compared whole, so an extra, missing
// or swapped line fails the case.
struct CasoDescricao {
    const char* nome;
    QVariantMap lesao;
    QStringList linhas;
};

// Adds nothing to the gtest base; it exists to carry the parameter type for TEST_P.
class DescricaoLesaoCasos : public ::testing::TestWithParam<CasoDescricao> {};

TEST_P(DescricaoLesaoCasos, linhas)
{
    // The generated tests are numbered, not named, so nome goes into the failure message to tell
    // which row of the table broke.
    EXPECT_EQ(textos(GetParam().lesao), GetParam().linhas) << GetParam().nome;
}

// The types differ when TIPOLESAO is absent: TLTRAUMATICA still gives "Traumática", while
// TLCIRURGICA gives no line. Several types may be marked at once, and each then repeats the same
// "Crônica". Codes need not equal the printed number: PEDIABETICO 6 prints "Grau 5". REGIAOOUTROS
// made of blanks counts as empty, yet " joelho " is printed with its blanks kept.
const CasoDescricao casosDescricao[] = {
    {"nada marcado", {}, {Caracteristicas}},
    {"queimadura sem grau nem etiologia", {{"TLQUEIMADURA", "S"}}, {"Queimadura", Caracteristicas}},
    {"queimadura completa",
     {{"TLQUEIMADURA", "S"}, {"GRAU_QUEIMADURA", "2"}, {"ETIOLOGIA", "3"}},
     {"Queimadura de segundo grau, etiologia química", Caracteristicas}},
    {"traumática sem tipo", {{"TLTRAUMATICA", "S"}}, {"Traumática", Caracteristicas}},
    {"traumática aguda contusa",
     {{"TLTRAUMATICA", "S"}, {"TIPOLESAO", "1"}, {"TRAUMATICA", "4"}},
     {"Traumática - Aguda, Corcontusa", Caracteristicas}},
    {"cirúrgica sem tipo", {{"TLCIRURGICA", "S"}}, {Caracteristicas}},
    {"cirúrgica e deiscência crônicas",
     {{"TLCIRURGICA", "S"}, {"TLDESISCENCIA", "S"}, {"TLFISTULA", "S"}, {"TIPOLESAO", "2"}},
     {"Cirúrgica - Crônica", "Deiscência - Crônica", "Fístula - Crônica", Caracteristicas}},
    {"úlcera por pressão",
     {{"TLULCERAP", "S"}, {"TIPOLESAO", "1"}, {"ULCERAPRESSAO", "3"}},
     {"Úlcera por pressão - Aguda", "Categoria III - Tecido subcutânceo ou gordura", Caracteristicas}},
    {"pé diabético sem tipo",
     {{"TLPDIABETICO", "S"}, {"PEDIABETICO", "6"}},
     {"Grau 5 - Gangrena em todo o pé", Caracteristicas}},
    {"vasculogênica", {{"TLVASCULOGENICA", "S"}, {"TIPOLESAO", "2"}, {"VASCULOGENICA", "3"}},
     {"Vasculogênica - Crônica", "Mista", Caracteristicas}},
    {"outros em branco", {{"REGIAOOUTROS", "   "}}, {Caracteristicas}},
    {"outros com brancos em volta", {{"REGIAOOUTROS", " joelho "}}, {"Outros:  joelho ", Caracteristicas}},
    {"estoma sem nada",
     {{"TLOSTOMIA", "S"}},
     {"CARACTERÍSTICAS DA ESTOMA ", "PRESCRIÇÃO DA ESTOMA", Caracteristicas}},
    {"urostomia e gastrostomia como a tela as chama",
     {{"TLOSTOMIA", "S"}, {"TIPOLESAO", "1"}, {"OSTOMIA", "5"}, {"OSTNECRO", "S"}, {"PPERIOSTOUTROS", "S"},
      {"PPERIOSTOUTROEDIT", "placa"}},
     {"Estoma - Aguda", "Urostomia", "CARACTERÍSTICAS DA ESTOMA ", "Necrose", "PRESCRIÇÃO DA ESTOMA", "Outros: placa",
      Caracteristicas}},
    {"gastronomia", {{"TLOSTOMIA", "S"}, {"OSTOMIA", "6"}},
     {"Gastronomia", "CARACTERÍSTICAS DA ESTOMA ", "PRESCRIÇÃO DA ESTOMA", Caracteristicas}},
    {"medidas sem largura",
     {{"COMPRIMENTO", "4"}, {"PROFUNDIDADE", "1"}},
     {Caracteristicas, ", Comprimento: 4, Profundidade: 1"}},
    {"medidas completas", {{"LARGURA", "2"}, {"COMPRIMENTO", "4"}, {"PROFUNDIDADE", "1"}},
     {Caracteristicas, "Largura: 2, Comprimento: 4, Profundidade: 1"}},
    {"borda aderida macerada irregular",
     {{"BORDAFIXA", "S"}, {"BORDAMACERADA", "S"}, {"TIPOBORDA", "I"}},
     {Caracteristicas, "Borda Aderida Macerada, irregular"}},
    {"borda só regular", {{"TIPOBORDA", "R"}}, {Caracteristicas, "Borda, regular"}},
    {"leito negro e verde",
     {{"COLORNEGRO", "S"}, {"COLORVERDE", "S"}, {"BORDAFIXA", "N"}},
     {Caracteristicas, "Coloração do leito: Negro - Tecido necrótico;Verde - Infectado;"}},
    {"exsudato, dor e odor",
     {{"CARGABAC", "3"}, {"QNTEXSUDATO", "2"}, {"ASPSEROSO", "S"}, {"ASPOUTRO", "S"}, {"ASPOUTROEDIT", "turvo"},
      {"DOR", "5"}, {"ODOR", "1"}},
     {Caracteristicas, "Carga Bacteriana: Infectada", "Quantidade do exsudato: Mínima", "Aspecto do exsudato: Seroso",
      "Aspecto do exsudato:turvo", "Dor: Insuportável", "Odor: Ausente"}},
};

// A new row in the table becomes a test by itself; nothing else has to be registered.
INSTANTIATE_TEST_SUITE_P(Regras, DescricaoLesaoCasos, ::testing::ValuesIn(casosDescricao));

TEST(DescricaoLesao, titulosEmNegritoEOEstomaEmAzul)
{
    // OSTSA puts one line between the two stoma headings, so the blocks are: 0 the blue heading, 1
    // the marked item, 2 the prescription heading, 3 the general heading.
    QTextDocument doc;
    const QVariantMap lesao{{"TLOSTOMIA", "S"}, {"OSTSA", "S"}};
    ComporDescricao(doc, DescricaoLesao([&lesao](const QString& c) { return lesao.value(c).toString(); }));
    // Fatal on purpose, since the checks below address blocks 0 to 3 by number.
    ASSERT_EQ(doc.blockCount(), 4);
    // Reads the format of the first fragment of block i, so a change of format later in the line
    // would go unnoticed. The block must have text, as an empty one has no fragment.
    auto formato = [&doc](int i) { return doc.findBlockByNumber(i).begin().fragment().charFormat(); };
    EXPECT_EQ(doc.findBlockByNumber(0).text(), "CARACTERÍSTICAS DA ESTOMA ");
    EXPECT_EQ(formato(0).foreground().color(), QColor(Qt::blue));
    EXPECT_EQ(formato(0).fontWeight(), QFont::Bold);
    EXPECT_EQ(formato(1).fontWeight(), QFont::Normal);
    // A format without a foreground also reports black, the colour of a default QBrush, so this
    // proves that the blue of the heading has not run on into the item.
    EXPECT_EQ(formato(1).foreground().color(), QColor(Qt::black));
    EXPECT_EQ(formato(2).fontWeight(), QFont::Bold);
    EXPECT_EQ(formato(2).foreground().color(), QColor(Qt::black));
    EXPECT_EQ(doc.findBlockByNumber(3).text(), Caracteristicas);
    EXPECT_EQ(formato(3).fontWeight(), QFont::Bold);
}

TEST(LegendaParteCorpo, numerosDaTabelaEForaDela)
{
    // The calls take both ends of the table, 1 and 110, and the numbers just outside it, 0 and
    // 111, which give an empty caption.
    EXPECT_EQ(LegendaParteCorpo(1), "Região SuperCiliar direita (1)");
    // The comparison is exact, so the two spaces before the bracket are part of what is expected.
    EXPECT_EQ(LegendaParteCorpo(66), "Região Trocanterica esquerdo  (66)");
    EXPECT_EQ(LegendaParteCorpo(110), "Região Calcânea esquerdo (110)");
    EXPECT_EQ(LegendaParteCorpo(0), "");
    EXPECT_EQ(LegendaParteCorpo(111), "");
}

}  // namespace
