/*
 * Works out what a normalisation pass puts into catalogue rows: class values by code range, the
 * SUS order and record kind, and a cleaned name. The functions are independent, keep no state and
 * leave the writing to their caller. Both range tables are searched through ClasseNaTabela, so the
 * order of their lines matters: a narrow range has to stand before the wide one that contains it.
 * Comparisons are on text, so codes need their leading zeros.
 */
#include "billing/catalogue/procedures/xNormalizacao.h"

#include "core/xRotinasTexto.h"

namespace servicos {

namespace normalizacao {
namespace {

// Standards "T", "9", "5" and "6"; the first matching row wins.
constexpr FaixaDeCodigo kCodigos[] = {
    {"10101012", "10101012", "B", nullptr, "12"}, {"10101039", "10101039", "B", nullptr, "12"},
    {"10103023", "10103023", "H", nullptr, "10"}, {"10103031", "10103031", "H", nullptr, "10"},
    {"10104011", "10104011", "V", nullptr, "13"}, {"10104020", "10104020", "V", nullptr, "13"},
    {"20000000", "20101198", "V", nullptr, nullptr}, {"30101018", "31602223", "C", "S", nullptr},
    {"30000000", "39999999", "H", "S", "00"},      {"20103018", "20103719", "S", "N", nullptr},
    {"40100000", "40209999", "P", "N", nullptr},   {"40300000", "40399999", "E", "N", nullptr},
    {"40808033", "40808041", "M", "N", nullptr},   {"40800000", "40809999", "R", "N", nullptr},
    {"40700000", "40709999", "P", "N", nullptr},   {"40900000", "40909999", "U", "N", nullptr},
    {"41101170", "41102010", "Q", "N", nullptr},   {"41001095", "41002016", "Q", "N", nullptr},
};

// Standard "8": by the eight-character code.
constexpr FaixaDeCodigo kSUS[] = {
    {"02010015", "02120104", "E", nullptr, nullptr}, {"04010012", "04060176", "R", nullptr, nullptr},
    {"05010016", "05020194", "U", nullptr, nullptr}, {"06010010", "06030037", "Q", nullptr, nullptr},
    {"07010013", "07030049", "Q", nullptr, nullptr},
};

}  // namespace
}  // namespace normalizacao

// Code "30101018" gives type C and DHE "S" and leaves the degree alone; "30101017" misses that
// line and falls into the wider H range, which also sets degree "00".
ClasseDoCodigo ClassePorCodigo(const QString& codigo)
{
    return ClasseNaTabela(normalizacao::kCodigos, codigo);
}

std::optional<QString> TipoSUS(const QString& grupo, const QString& codigo)
{
    // An empty group sorts before "02" as well, so it gets no type.
    if (grupo < QLatin1String("02"))
        return std::nullopt;
    return ClasseNaTabela(normalizacao::kSUS, codigo).tipo;
}

int OrdemSUS(const QString& grupo, const QString& codigo)
{
    // These are text bounds: "99" itself is inside, but "99000000" sorts after it and is outside.
    // In group "04" the code "03010010" gives 1 and "01010010" gives 5; in group "03" the code
    // "03010010" gives 7 and "02010010" gives 6.
    const bool de02a99 = codigo >= QLatin1String("02") && codigo <= QLatin1String("99");
    const bool de03a99 = codigo >= QLatin1String("03") && codigo <= QLatin1String("99");
    if (grupo == QLatin1String("04"))
        return de02a99 ? 1 : 5;
    if (grupo == QLatin1String("05"))
        return 2;
    if (grupo == QLatin1String("07"))
        return 3;
    if (grupo == QLatin1String("06"))
        return 4;
    if (grupo == QLatin1String("03"))
        return de03a99 ? 7 : 6;
    if (grupo == QLatin1String("02"))
        return 8;
    if (grupo == QLatin1String("08"))
        return 10;
    // Reached by the groups not tested above, an empty one included.
    return 9;
}

QString BPAPorRegistro(const QString& tipoRegistro)
{
    if (tipoRegistro == QLatin1String("01"))
        return QStringLiteral("C");
    if (tipoRegistro == QLatin1String("02"))
        return QStringLiteral("I");
    if (tipoRegistro == QLatin1String("06") || tipoRegistro == QLatin1String("07"))
        return QStringLiteral("P");
    return QStringLiteral("A");
}

QString NomeNormalizado(const QString& nome)
{
    QString n = TiraAcentos(nome).toUpper();
    // One blank goes per call: three in a row become two, and a second pair further along the name
    // stays.
    const int duplo = int(n.indexOf(QStringLiteral("  ")));
    if (duplo >= 0)
        n.remove(duplo, 1);
    if (n.endsWith(QLatin1Char('\n')))
        n.chop(1);
    return n;
}

}  // namespace servicos
