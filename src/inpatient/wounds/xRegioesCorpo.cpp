/*
 * Keeps two constant tables, the numbered body regions and a shorter list of alternative front hot
 * spots, and answers lookups on them. A numeric lookup turns the number into a table index, and
 * the name functions build on it: the text form finds the matching number and hands over to the
 * numeric form. The prevention lookup searches the shorter list by number and falls back to the
 * region's own front spot. Nothing here changes at run time, so the functions may be called in any
 * order and the pointers and views they return stay valid for the whole program.
 */
#include "inpatient/wounds/xRegioesCorpo.h"

#include <algorithm>
#include <array>

namespace {
namespace WS_UNIDADE {

// Marks a picture on which the region has no hot spot: the component name stays null, so existe()
// is false. Its coordinates are still 0, 0, so semente() returns the picture's corner pixel as if
// it were a seed; test existe() before using the point.
constexpr wounds::PontoQuente SemPonto{};

// Row order is part of the contract: region n must sit at index n - 1, because RegiaoPorNumero
// indexes without comparing the number. After number and name come the front spot, the back spot
// and the extra back spot, each as component, x, y, width and height. Moving a spot's corner also
// moves the paint seed: region 8 is painted from (165, 38). Component names don't always follow
// the region number, as region 79 has "parte80a" on the back and region 80 "parte79a", so take the
// region from the row. Dropping a row still compiles and leaves a zeroed one at the end.
constexpr std::array<wounds::RegiaoCorpo, 110> Regioes{{
    {1, u"Região Superciliar Direito", {"parte1", 155, 28, 7, 2}, SemPonto, SemPonto},
    {2, u"Região Superciliar Esquerdo", {"parte2", 169, 28, 6, 3}, SemPonto, SemPonto},
    {3, u"Região Occipito frontal", {"Parte3", 152, 9, 28, 16}, SemPonto, SemPonto},
    {4, u"Região Temporal Direita", {"parte4", 141, 23, 5, 10}, {"parte4a", 137, 23, 4, 13}, SemPonto},
    {5, u"Região Temporal Esquerda", {"parte5", 183, 24, 5, 10}, {"parte5a", 95, 24, 3, 15}, SemPonto},
    {6, u"Região Pavilão Auricular Direito", {"parte6", 138, 39, 4, 7}, {"parte6a", 144, 37, 0, 6}, {"SpeedButton10", 143, 38, 1, 5}},
    {7, u"Região Pavilão Auricular Esquerdo", {"parte7", 190, 39, 3, 8}, {"parte7a", 90, 37, 1, 5}, SemPonto},
    {8, u"Região Nasal", {"parte8", 165, 38, 2, 8}, SemPonto, SemPonto},
    {9, u"Região Labial", {"parte9", 163, 52, 7, 6}, SemPonto, SemPonto},
    {10, u"Região Mentoniana", {"parte10", 161, 61, 11, 6}, SemPonto, SemPonto},
    {11, u"Região ouclar direita", {"parte11", 152, 34, 7, 4}, SemPonto, SemPonto},
    {12, u"Região ocular esquerda", {"parte12", 172, 34, 5, 4}, SemPonto, SemPonto},
    {13, u"Região masseteriana direita", {"parte13", 146, 45, 2, 12}, SemPonto, SemPonto},
    {14, u"Região masseteriana esquerda", {"parte14", 182, 43, 1, 12}, SemPonto, SemPonto},
    {15, u"Região geniana direita", {"parte15", 173, 44, 6, 6}, SemPonto, SemPonto},
    {16, u"Região geniana esquerda", {"parte16", 153, 45, 6, 8}, SemPonto, SemPonto},
    {17, u"Região supra-hióidea", {"parte17", 163, 71, 8, 4}, SemPonto, SemPonto},
    {18, u"Região infra-hióidea", {"parte18", 163, 81, 7, 7}, SemPonto, SemPonto},
    {19, u"Região carotídea direita", {"parte19", 154, 68, 3, 14}, {"parte19a", 132, 53, 2, 10}, SemPonto},
    {20, u"Região carotídea esquerda", {"parte20", 176, 72, 2, 11}, {"parte20a", 101, 53, 2, 9}, SemPonto},
    {21, u"Região supraclavicular direita", {"parte21", 143, 80, 8, 5}, SemPonto, SemPonto},
    {22, u"Região supraclavicular esquerda", {"parte22", 183, 79, 13, 9}, SemPonto, SemPonto},
    {23, u"Região esternal", {"parte23", 165, 107, 8, 37}, SemPonto, SemPonto},
    {24, u"Região toráxica anterior superior direita", {"parte24", 124, 95, 33, 18}, SemPonto, SemPonto},
    {25, u"Região toráxica anterior superior esquerda", {"parte25", 179, 93, 37, 20}, SemPonto, SemPonto},
    {26, u"Região toráxica anterior inferior direita", {"parte26", 130, 139, 24, 22}, SemPonto, SemPonto},
    {27, u"Região toráxica anterior inferior esquerda", {"parte27", 185, 136, 24, 20}, SemPonto, SemPonto},
    {28, u"Região mamária direita", {"parte28", 136, 120, 11, 13}, SemPonto, SemPonto},
    {29, u"Região mamária esquerda", {"parte29", 196, 119, 10, 10}, SemPonto, SemPonto},
    {30, u"Região epigástrica", {"parte30", 164, 158, 15, 9}, SemPonto, SemPonto},
    {31, u"Região messogrática", {"parte31", 163, 170, 18, 8}, SemPonto, SemPonto},
    {32, u"Região flanco direito", {"parte32", 137, 177, 16, 17}, SemPonto, SemPonto},
    {33, u"Região flanco esquerdo", {"parte33", 191, 174, 12, 19}, SemPonto, SemPonto},
    {34, u"Região umbilical", {"parte34", 167, 184, 10, 10}, SemPonto, SemPonto},
    {35, u"Região hipogástrica", {"parte35", 162, 204, 21, 23}, SemPonto, SemPonto},
    {36, u"Região inguíno abdominal direito", {"parte36", 133, 203, 23, 16}, SemPonto, SemPonto},
    {37, u"Região inguíno abdominal esquerda", {"parte37", 191, 200, 15, 14}, SemPonto, SemPonto},
    {38, u"Região pubiana", {"parte38", 163, 232, 16, 4}, SemPonto, SemPonto},
    {39, u"Região genitália", {"parte39", 168, 239, 5, 11}, SemPonto, SemPonto},
    {40, u"Região escrotal", {"parte40", 167, 256, 7, 4}, SemPonto, SemPonto},
    {41, u"Região axilar direito", {"parte41", 219, 112, 8, 7}, SemPonto, SemPonto},
    {42, u"Região axilar esquerdo", {"parte42", 107, 108, 10, 8}, SemPonto, SemPonto},
    {43, u"Região deltóidea direita", {"parte43", 104, 87, 15, 15}, {"parte43a", 175, 87, 9, 5}, SemPonto},
    {44, u"Região deltóidea esquerda", {"parte44", 222, 95, 9, 9}, {"parte44a", 47, 95, 4, 4}, SemPonto},
    {45, u"Região anterior do braço direito", {"parte45", 74, 98, 21, 16}, {"parte45a", 198, 94, 14, 5}, SemPonto},
    {46, u"Região anterior do braço esquerdo", {"parte46", 220, 127, 15, 34}, SemPonto, SemPonto},
    {47, u"Região posterior do braço direito", {"parte47a", 78, 117, 16, 3}, {"parte47", 177, 106, 43, 11}, SemPonto},
    {48, u"Região posterior do braço esquerdo", SemPonto, {"parte48", 41, 133, 15, 30}, SemPonto},
    {49, u"Região da flexura direita", {"parte49", 59, 102, 8, 8}, SemPonto, SemPonto},
    {50, u"Região da flexura esquerda", {"parte50", 225, 172, 15, 9}, SemPonto, SemPonto},
    {51, u"Região Oleocranina direita", {"parte51a", 58, 117, 8, 2}, {"parte51", 229, 103, 10, 10}, SemPonto},
    {52, u"Região Oleocranina esquerdo", SemPonto, {"parte52", 27, 170, 22, 11}, SemPonto},
    {53, u"Região anterior do antebraço direito", {"parte53", 34, 87, 18, 11}, {"parte53a", 234, 89, 2, 1}, SemPonto},
    {54, u"Região anterior do antebraço esquerdo", {"parte54", 240, 189, 12, 31}, SemPonto, SemPonto},
    {55, u"Região posterior do antebraço direito", {"parte55a", 42, 109, 3, 2}, {"parte55", 245, 88, 11, 10}, SemPonto},
    {56, u"Região posterior do antebraço esquerdo", SemPonto, {"parte56", 23, 187, 12, 36}, SemPonto},
    {57, u"Região punho direito", {"parte57", 18, 67, 12, 7}, {"parte57a", 260, 61, 11, 6}, SemPonto},
    {58, u"Região punho esquerdo", {"parte58", 242, 232, 10, 6}, {"parte58a", 21, 229, 12, 6}, SemPonto},
    {59, u"Região palmar da mão direita", {"parte59", 12, 43, 15, 17}, SemPonto, SemPonto},
    {60, u"Região palmar da mão esquerda", SemPonto, {"parte60", 19, 239, 13, 17}, SemPonto},
    {61, u"Região dorsal da mão direita", {"parte61", 240, 244, 13, 14}, SemPonto, SemPonto},
    {62, u"Região dorsal da mão esquerda", SemPonto, {"parte62", 262, 43, 16, 12}, SemPonto},
    {63, u"Região quirodáctilos direito", {"parte63", 15, 24, 5, 7}, {"parte63a", 269, 26, 4, 6}, SemPonto},
    {64, u"Região quirodáctilos esquerdo", {"parte64", 245, 266, 3, 15}, {"parte64a", 18, 261, 4, 3}, SemPonto},
    {65, u"Região trocanterica direita", {"parte65", 128, 225, 3, 15}, SemPonto, SemPonto},
    {66, u"Região trocanterica esquerda", {"parte66", 216, 223, 4, 19}, SemPonto, SemPonto},
    {67, u"Região ingnocrural direita", {"parte67", 137, 235, 16, 9}, SemPonto, SemPonto},
    {68, u"Região ingnocrural esquerda", {"parte68", 193, 230, 16, 16}, SemPonto, SemPonto},
    {69, u"Região anterior da coxa direita", {"parte69", 135, 253, 17, 76}, SemPonto, SemPonto},
    {70, u"Região anterior da coxa esquerda", {"parte70", 184, 255, 22, 73}, SemPonto, SemPonto},
    {71, u"Região face externa da coxa direita", {"parte71", 123, 267, 4, 35}, SemPonto, SemPonto},
    {72, u"Região face externa da coxa esquerda", {"parte72", 214, 255, 4, 50}, SemPonto, SemPonto},
    {73, u"Região face interna da coxa direita", {"parte73", 163, 273, 2, 19}, SemPonto, SemPonto},
    {74, u"Região face interna da coxa esquerda", {"parte74", 175, 275, 3, 34}, SemPonto, SemPonto},
    {75, u"Região patelar direito", {"parte75", 124, 333, 23, 18}, SemPonto, SemPonto},
    {76, u"Região patelar esquerdo", {"parte76", 182, 337, 24, 15}, SemPonto, SemPonto},
    {77, u"Região ântero-externa da perna direita", {"parte77", 119, 362, 8, 57}, {"parte77a", 158, 359, 5, 40}, SemPonto},
    {78, u"Região ântero-externa da perna esquerda", {"parte78", 192, 362, 7, 51}, {"parte78a", 70, 351, 6, 33}, SemPonto},
    {79, u"Região postéro-interna da perna direita", {"parte79", 134, 359, 6, 41}, {"parte80a", 142, 346, 8, 57}, SemPonto},
    {80, u"Região postéro-interna da perna esquerda", {"parte80", 180, 366, 5, 50}, {"parte79a", 88, 347, 10, 76}, SemPonto},
    {81, u"Região anterior do artelho direito", {"parte81", 120, 431, 14, 8}, SemPonto, SemPonto},
    {82, u"Região anterior do artelho esquerdo", {"parte82", 181, 436, 12, 6}, SemPonto, SemPonto},
    {83, u"Região dorsal do pé direito", {"parte83", 111, 446, 15, 10}, {"parte83a", 158, 433, 7, 5}, SemPonto},
    {84, u"Região dorsal do pé esquerdo", {"parte84", 182, 448, 13, 11}, {"parte84a", 80, 440, 17, 5}, SemPonto},
    {85, u"Região pododáctilos direito", {"parte85", 97, 463, 13, 7}, SemPonto, SemPonto},
    {86, u"Região pododáctilos esquerdo", {"parte86", 185, 462, 23, 8}, SemPonto, SemPonto},
    {87, u"Região parietal", SemPonto, {"parte87", 107, 8, 22, 13}, SemPonto},
    {88, u"Região occipital", SemPonto, {"parte88", 108, 27, 18, 17}, SemPonto},
    {89, u"Região cervical", SemPonto, {"parte89", 109, 52, 17, 21}, SemPonto},
    {90, u"Região escapular direito", SemPonto, {"parte90", 142, 92, 21, 30}, SemPonto},
    {91, u"Região escapular esquerdo", SemPonto, {"parte91", 66, 89, 26, 33}, SemPonto},
    {92, u"Região dorsal", SemPonto, {"parte92", 109, 82, 8, 89}, SemPonto},
    {93, u"Região costal direito", SemPonto, {"parte93", 123, 144, 23, 26}, SemPonto},
    {94, u"Região costal esquerdo", SemPonto, {"parte94", 77, 132, 21, 43}, SemPonto},
    {95, u"Região lombar", SemPonto, {"parte95", 103, 181, 12, 18}, SemPonto},
    {96, u"Região costo-ilíaca direita", SemPonto, {"parte96", 123, 183, 24, 18}, SemPonto},
    {97, u"Região costo-ilíaca esquerda", SemPonto, {"parte97", 71, 186, 23, 15}, SemPonto},
    {98, u"Região sacra-coccígea", SemPonto, {"parte98", 102, 203, 11, 6}, SemPonto},
    {99, u"Região glúteo direito", SemPonto, {"parte99", 114, 213, 40, 32}, SemPonto},
    {100, u"Região glúteo esquerdo", SemPonto, {"parte100", 62, 215, 37, 31}, SemPonto},
    {101, u"Região posterior da coxa direita", SemPonto, {"parte101", 127, 258, 30, 55}, SemPonto},
    {102, u"Região posterior da coxa esquerda", SemPonto, {"parte102", 71, 256, 27, 58}, SemPonto},
    {103, u"Região poplítea direita", SemPonto, {"parte103", 133, 323, 20, 15}, SemPonto},
    {104, u"Região poplítea esquerda", SemPonto, {"parte104", 74, 325, 22, 16}, SemPonto},
    {105, u"Região posterior do artelho direito", SemPonto, {"parte105", 148, 419, 12, 5}, SemPonto},
    {106, u"Região posterior do artelho esquerdo", SemPonto, {"parte106", 85, 432, 12, 3}, SemPonto},
    {107, u"Região plantar direito", SemPonto, {"parte107", 160, 450, 12, 4}, SemPonto},
    {108, u"Região plantar esquerdo", SemPonto, {"parte108", 82, 455, 7, 1}, SemPonto},
    {109, u"Região calcánea direita", SemPonto, {"parte109", 145, 435, 5, 2}, SemPonto},
    {110, u"Região calcánea esquerda", SemPonto, {"parte110", 95, 450, 7, 2}, SemPonto},
}};

// Unlike the main table, this one is searched by number, so gaps are fine and a region missing
// here uses its ordinary front spot. If a number were entered twice, the first row would win.
// Component names equal those of the main table's front spots; position and size are what differ.
// Region 1, for example, goes from (155, 28) at 7 by 2 to (156, 29) at 6 by 1. A changed spot must
// still lie inside the area that the region's own seed fills.
constexpr std::array<wounds::VariantePrevencao, 35> Variantes{{
    {1, {"parte1", 156, 29, 6, 1}},
    {3, {"Parte3", 152, 9, 26, 16}},
    {4, {"parte4", 142, 23, 4, 10}},
    {5, {"parte5", 185, 24, 3, 10}},
    {11, {"parte11", 154, 35, 4, 3}},
    {12, {"parte12", 172, 35, 4, 2}},
    {16, {"parte16", 153, 46, 3, 6}},
    {21, {"parte21", 143, 81, 7, 3}},
    {22, {"parte22", 185, 81, 9, 6}},
    {25, {"parte25", 182, 95, 29, 16}},
    {26, {"parte26", 131, 139, 22, 22}},
    {27, {"parte27", 185, 136, 22, 20}},
    {36, {"parte36", 133, 203, 20, 13}},
    {37, {"parte37", 191, 201, 15, 11}},
    {39, {"parte39", 170, 241, 2, 9}},
    {41, {"parte41", 219, 113, 7, 4}},
    {43, {"parte43", 104, 87, 14, 15}},
    {44, {"parte44", 222, 96, 8, 7}},
    {45, {"parte45", 74, 98, 21, 15}},
    {53, {"parte53", 36, 87, 14, 9}},
    {54, {"parte54", 240, 189, 10, 31}},
    {57, {"parte57", 20, 68, 9, 5}},
    {58, {"parte58", 242, 233, 10, 4}},
    {61, {"parte61", 242, 247, 11, 10}},
    {65, {"parte65", 128, 225, 2, 15}},
    {69, {"parte69", 135, 255, 15, 69}},
    {70, {"parte70", 186, 259, 16, 67}},
    {71, {"parte71", 122, 267, 5, 35}},
    {75, {"parte75", 125, 334, 20, 16}},
    {76, {"parte76", 182, 339, 22, 12}},
    {77, {"parte77", 119, 362, 6, 57}},
    {81, {"parte81", 120, 431, 14, 6}},
    {82, {"parte82", 181, 436, 13, 4}},
    {83, {"parte83", 110, 446, 15, 11}},
    {84, {"parte84", 182, 448, 13, 9}},
}};

}  // namespace WS_UNIDADE
}  // namespace

namespace wounds {

// Gives a view of the static table, not a copy, so it costs nothing to call and the caller may
// keep it. Position i holds region i + 1.
std::span<const RegiaoCorpo> RegioesCorpo() { return WS_UNIDADE::Regioes; }

// A view of the static table in ascending number. Position says nothing about the region here:
// index 1 holds region 3, so match on numero or go through PontoFrentePrevencao.
std::span<const VariantePrevencao> VariantesPrevencao() { return WS_UNIDADE::Variantes; }

// The pointer leads into the static table: the caller doesn't own it and may keep it, but must
// test it for null, since numbers can come from stored data or field text.
const RegiaoCorpo* RegiaoPorNumero(int numero)
{
    // This check has to come before the index is computed. Number 0 would give -1, which becomes a
    // huge unsigned value after the cast, and 111 would give index 110, one past the last row; the
    // array's operator[] is not required to check either.
    if (numero < PrimeiraRegiao || numero > UltimaRegiao)
        return nullptr;
    // Regions count from 1 and the array from 0, so region 1 reads index 0 and region 110 reads
    // index 109. The result is right just as long as the table's rows stay in ascending order
    // without gaps.
    return &WS_UNIDADE::Regioes[static_cast<std::size_t>(numero - PrimeiraRegiao)];
}

// The cut can make two names equal, so a shortened name must not serve as a key: at 30 characters
// regions 24 and 25 both read "Região toráxica anterior super". With LarguraNomeFicha, 200, each
// name comes out whole.
QString NomeParteCorpo(int numero, int largura)
{
    const RegiaoCorpo* regiao = RegiaoPorNumero(numero);
    // An unknown number yields an empty string, not an error, so a field with no region chosen
    // simply shows nothing.
    if (!regiao)
        return {};
    // The name is read up to its terminating zero and copied into the QString, so the result
    // doesn't depend on the table. left() returns the whole name when the width exceeds its
    // length.
    return QString::fromUtf16(regiao->nome).left(largura);
}

// Tries each region number in turn and compares its decimal text with the field's, then lets the
// numeric form look up and cut the name. For "7" the loop stops at n = 7. A conversion with toInt
// would be looser, as it accepts surrounding blanks and leading zeros.
QString NomeParteCorpo(const QString& textoNumero, int largura)
{
    // Equality of the decimal text: " 5", "05" or "5.0" name nothing.
    for (int n = PrimeiraRegiao; n <= UltimaRegiao; ++n)
        if (textoNumero == QString::number(n))
            return NomeParteCorpo(n, largura);
    // Reached by null or empty text, by anything that isn't a plain number, and by numbers out of
    // range such as "0" or "111".
    return {};
}

// Returned by value, so the caller gets its own copy of the spot. A region drawn on the back
// alone, such as 48, has no row in the variants and comes back as its empty front spot; test
// existe() before placing a button.
PontoQuente PontoFrentePrevencao(const RegiaoCorpo& regiao)
{
    const auto& v = WS_UNIDADE::Variantes;
    // The variants skip numbers, so the row must be found by comparing numero; indexing as in
    // RegiaoPorNumero would pick a wrong region.
    const auto it = std::find_if(v.begin(), v.end(), [&](const VariantePrevencao& x) { return x.numero == regiao.numero; });
    // Region 3 is found and gets a width of 26 instead of 28, while region 2 is not in the list
    // and keeps its own (169, 28) at 6 by 3.
    return it != v.end() ? it->frente : regiao.frente;
}

// Rules out one combination and accepts the rest. The number isn't checked against the table, so 0
// or 500 also returns true; validity has to be tested with RegiaoPorNumero.
bool RegiaoDoSexo(int numero, const QString& sexo)
{
    // Must stay equal to the number of the "Região escrotal" row in the table; renumbering the
    // regions means changing it here too.
    constexpr int kEscrotal = 40;
    // Blanks around the text and letter case don't matter, and the first letter decides: 40 with "
    // f" gives false, 40 with "M" or an empty text gives true, and 39 with "F" gives true.
    return !(numero == kEscrotal && sexo.trimmed().startsWith(QLatin1Char('F'), Qt::CaseInsensitive));
}

}  // namespace wounds
