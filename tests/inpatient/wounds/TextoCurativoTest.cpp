// The dressing lines of one lesion row: each product with its details, the headings once,
// and no line made of a quantity alone.
#include <QVariantMap>
#include <gtest/gtest.h>

#include "inpatient/wounds/xCurativosTexto.h"

namespace {

// lesao lists only the columns that matter to the case, and linhas is the complete expected
// output, so an empty list means nothing may be printed.
struct CasoTexto {
    // Shown when a case fails, as the cases are otherwise told apart only by number.
    const char* nome;
    QVariantMap lesao;
    QStringList linhas;
};

// Hands the generator a lookup by column name in place of a dataset row. A column missing from the
// map gives an invalid QVariant, whose text is empty, so leaving a column out equals leaving it
// blank.
QStringList linhasDe(const QVariantMap& lesao)
{
    return GeraTextoCurativo([&lesao](const QString& coluna) { return lesao.value(coluna).toString(); });
}

class TextoCurativo : public ::testing::TestWithParam<CasoTexto> {};

TEST_P(TextoCurativo, linhasDaLesao)
{
    // Compares whole lists, so an extra line, a missing one or a changed order fails as much as a
    // wrong text.
    EXPECT_EQ(linhasDe(GetParam().lesao), GetParam().linhas) << GetParam().nome;
}

// A quantity only extends the line of a chosen product: QUANTESPUMA 2 alone prints nothing.
// Alginate, hydrocolloid and silver also need a size. Zero is still a quantity, so GAZEESTERIL 0
// gives "Qtde.:0". GAZES 1 with GAZESTAMANHO 3 gives two lines, while GAZES 2 appears only in the
// line with the size. The OUTRAS CONDUTAS heading comes from the marks and appears once; the text
// of OCOUTROSEDIT prints without it when nothing is marked. Separators and trailing spaces differ
// between products and are compared exactly.
const CasoTexto casosTexto[] = {
    {"nada marcado", {{"SLSOROFISI", "N"}, {"OCOUTROS", "N"}}, {}},
    {"soro com volume e quantidade",
     {{"SLSOROFISI", "S"}, {"TIPOSOLUCAO", "2"}, {"QUANTSOLUCAO", "3"}},
     {"Solução Fisiológica 0,9%, 250ml, 3 unid."}},
    {"soro sem volume nem quantidade", {{"SLSOROFISI", "S"}}, {"Solução Fisiológica 0,9%"}},
    {"PHMB, spray, gel e óleo",
     {{"SLPROTOSAN", "S"}, {"PHMBAQUASPRAY", "S"}, {"PHMBAQUAGEL", "S"}, {"ACIDOGRAXOS", "S"}},
     {"Polihexanida e biguanida (PHMB)", "PHMB Spray", "PHMB Gel", "AGE Óleo"}},
    {"gaze 1 com quantidade", {{"GAZES", "1"}, {"QUANTGAZE", "4"}}, {"Gaze rayon com AGE, tam. 7,5x15, quant. 4"}},
    {"gaze desconhecida com quantidade", {{"GAZES", "7"}, {"QUANTGAZE", "4"}}, {}},
    {"segunda linha de gaze termina no tamanho",
     {{"GAZES", "1"}, {"GAZESTAMANHO", "3"}},
     {"Gaze rayon com AGE, tam. 7,5x15", "Gaze rayon com AGE - Tamanho: 7,5 x 20 "}},
    {"gaze 2 só na segunda linha", {{"GAZES", "2"}, {"GAZESTAMANHO", "1"}}, {"Gaze rayon com petrolato - Tamanho: 7,5 x 7,5 "}},
    {"placa de alginato sem tamanho", {{"ALGINATOS", "1"}, {"QUANTANGINATO", "2"}}, {}},
    {"placa de alginato 15", {{"ALGINATOS", "1"}, {"ALGINATOSTAMANHO", "2"}}, {"Alginato de cálcio placa - Tamanho: 15 x 15"}},
    {"fita de alginato com quantidade",
     {{"ALGINATOS", "2"}, {"ALGINATOSTAMANHO", "1"}, {"QUANTANGINATO", "2"}},
     {"Alginato de cálcio fita - 44cm/2g-Qtde.:2"}},
    {"hidrogel", {{"HIDROGEL", "2"}}, {"Hidrogel não estéril"}},
    {"filme com quantidade antes do tamanho",
     {{"FILMES", "2"}, {"QUANTFILME", "1"}, {"FILMESTAMANHO", "3"}},
     {"Película de poliuretano (estéril), quant. 1, 10x12"}},
    {"quantidade de filme sem filme", {{"QUANTFILME", "1"}, {"FILMESTAMANHO", "3"}}, {}},
    {"hidrocoloide com quantidade",
     {{"HIDROCOLOIDES", "2"}, {"HIDROCOLOIDESTAMANHO", "1"}, {"QUANTFILMEH", "3"}},
     {"Carboximetilcelulose placa com alginato- Tamanho: 9 x 14-Qtde:3"}},
    {"hidrocoloide sem tamanho", {{"HIDROCOLOIDES", "1"}, {"QUANTFILMEH", "3"}}, {}},
    {"espuma 9 de qualquer tipo",
     {{"ESPUMA", "3"}, {"ESPUMATAMANHO", "9"}, {"QUANTESPUMA", "2"}},
     {"Espuma com borda adesiva-Tamanho: 23x23,2-Qtde:2"}},
    {"quantidade de espuma sem tamanho", {{"QUANTESPUMA", "2"}}, {}},
    {"espuma para cavidade", {{"ESPALLECAVITY", "S"}}, {"Espuma para cavidade"}},
    {"pressão negativa completa",
     {{"TERAPIAPRESSAONEGATIVA", "2"}, {"TAMESPUMA1", "2"}, {"QUANTESPUMA1", "1"}, {"RESESPUMA1", "2"}},
     {"VAC Espuma com prata média, quant. 1, reservatório 500ml"}},
    {"pressão negativa sem terapia", {{"TAMESPUMA1", "2"}, {"QUANTESPUMA1", "1"}}, {}},
    {"prata 5 de tamanho 1 com quantidade",
     {{"COBERTURA", "5"}, {"COBERTURATAMANHO", "1"}, {"QUANTPRATA", "2"}},
     {"Carvão com prata- Tamanho: 10 x 10 , quant. 2"}},
    {"prata sem tamanho", {{"COBERTURA", "5"}, {"QUANTPRATA", "2"}}, {}},
    {"compressão e atadura",
     {{"TERAPIACOMPRESSIVA", "1"}, {"ATADURACREPOM", "3"}, {"QUANTGAZE2", "2"}},
     {"Compressão inelástica", "Atadura de Crepom 20x20, quant. 2"}},
    {"quantidade zero é escrita",
     {{"GAZEESTERIL", "0"}, {"ZOLBECPEQUENO", "1"}, {"ZOLBECMEDIO", "2"}, {"ZOLBECGRANDE", "3"}},
     {"Gaze estéril 7,5 x 7,5 - Qtde.:0", "Gaze algodoada pequena - Qtde.:1", "Gaze algodoada média - Qtde.:2",
      "Gaze algodoada grande - Qtde.:3"}},
    {"troca a cada 5 dias", {{"TEMPOTROCA", "3"}}, {"Intervalo de Troca: a cada 5 dias"}},
    {"troca outros com texto", {{"TEMPOTROCA", "5"}, {"TEMPOTROCAOUTROS", "quinzenal"}}, {"Intervalo de Troca: quinzenal"}},
    {"troca outros sem texto", {{"TEMPOTROCA", "5"}}, {}},
    {"outras condutas uma vez",
     {{"OCOUTROS", "S"}, {"OCOUTROSEDIT", "repouso"}, {"OCINDCULTFERIDA", "S"}},
     {"OUTRAS CONDUTAS", "Indico cultura da ferida", "repouso"}},
    {"texto de outros sem a marca", {{"OCOUTROSEDIT", "repouso"}}, {"repouso"}},
    {"avaliações",
     {{"OCAVACIRURGERAL", "S"}, {"OCAVALIANUTRI", "S"}},
     {"OUTRAS CONDUTAS", "Sugiro avaliação com Cirurgia Geral", "Solicito avaliação nutricional"}},
    {"observação de várias linhas numa só", {{"OBSERVACAO", "primeira\nsegunda"}}, {"OBSERVAÇÕES", "primeira\nsegunda"}},
};

// Turns each row of the table into a test of its own, numbered by position, so a new case only
// needs a new row.
INSTANTIATE_TEST_SUITE_P(Blocos, TextoCurativo, ::testing::ValuesIn(casosTexto));

// Has a suite name of its own because TextoCurativo is the parameterised fixture above, which this
// single case does not use.
TEST(TextoCurativoOrdem, blocosNaOrdemDaImpressao)
{
    // A QVariantMap sorts by key, so the order written here has no effect and ESPALLECAVITY comes
    // first in it. The lines still begin with PHMB, which shows that the order comes from the
    // generator and not from the row.
    const QVariantMap lesao{{"OBSERVACAO", "obs"}, {"OCINDCULTFERIDA", "S"}, {"TEMPOTROCA", "1"},
                            {"HIDROGEL", "1"},     {"SLPROTOSAN", "S"},      {"ESPALLECAVITY", "S"}};
    // Dressings come first, then the change interval, other conducts and the notes, each heading
    // directly above its own lines. The parentheses around the list are needed, as the macro would
    // otherwise split it at the commas.
    EXPECT_EQ(linhasDe(lesao), (QStringList{"Polihexanida e biguanida (PHMB)", "Hidrogel estéril", "Espuma para cavidade",
                                            "Intervalo de Troca: diário", "OUTRAS CONDUTAS", "Indico cultura da ferida",
                                            "OBSERVAÇÕES", "obs"}));
}

}  // namespace
