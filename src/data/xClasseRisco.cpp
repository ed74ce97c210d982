/*
 * Translates between risk class letters, colour names, triage priorities and screen colours
 * through fixed tables. Nothing is read from the database, and each lookup has an answer for
 * values outside its table.
 */
#include "data/xClasseRisco.h"

#include <QChar>

namespace {
namespace WS_UNIDADE {

// Form D splits an accented letter into the plain letter and a combining mark, and the marks are
// then dropped: "é" becomes "e".
QString semAcentos(const QString& texto)
{
    QString r;
    for (const QChar c : texto.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            r += c;
    return r;
}

}  // namespace WS_UNIDADE
}  // namespace

std::optional<QString> GravidadeDaCor(const QString& cor)
{
    const QString c = WS_UNIDADE::semAcentos(cor.trimmed()).toUpper();
    static const std::pair<const char*, const char*> tabela[] = {
        {"VERMELHO", "O"}, {"LARANJA", "L"}, {"AMARELO", "A"}, {"VERDE", "E"}, {"AZUL", "Z"}, {"BRANCO", "B"},
    };
    for (const auto& [nome, classe] : tabela)
        if (c == QLatin1String(nome))
            return QString::fromLatin1(classe);
    return std::nullopt;
}

ClasseRisco ClasseDeRisco(const QString& gravidade)
{
    static const ClasseRisco tabela[] = {
        {QStringLiteral("O"), 255, 0, 0, 1, QStringLiteral("VERMELHO")},
        {QStringLiteral("L"), 255, 128, 64, 2, QStringLiteral("LARANJA")},
        {QStringLiteral("A"), 255, 255, 0, 3, QStringLiteral("AMARELO")},
        {QStringLiteral("E"), 0, 128, 0, 4, QStringLiteral("VERDE")},
        {QStringLiteral("Z"), 0, 0, 255, 5, QStringLiteral("AZUL")},
        {QStringLiteral("B"), 192, 192, 192, 6, QStringLiteral("BRANCO")},
    };
    // Only blanks are forgiven here, not case: "O" is found with order 1, while "o" falls through
    // to order 7.
    const QString g = gravidade.trimmed();
    for (const ClasseRisco& c : tabela)
        if (g == c.codigo)
            return c;
    // An unknown class keeps its own code on white with an empty word, and order 7 sorts it after
    // the known ones.
    return ClasseRisco{g, 255, 255, 255, 7, {}};
}

QString GravidadeDaPrioridade(int prioridade)
{
    static const char* const classes[] = {"O", "L", "A", "E", "Z"};
    // Priorities start at 1 and the array at 0: priority 3 reads classes[2], "A". The range test
    // guards the index, so 0 or 6 gives "B".
    return prioridade >= 1 && prioridade <= 5 ? QString::fromLatin1(classes[prioridade - 1]) : QStringLiteral("B");
}

// These colours are not those of ClasseDeRisco: orange is 255,158,62 here against 255,128,64
// there, and "B" is white instead of silver. The two tables cannot stand in for each other.
RotuloClasseRisco RotuloDaClasse(const QString& gravidade)
{
    static const struct {
        const char* codigo;
        RotuloClasseRisco rotulo;
    } tabela[] = {
        {"Z", {QStringLiteral("Azul"), 0, 0, 255, true}},
        {"E", {QStringLiteral("Verde"), 0, 128, 0, true}},
        {"A", {QStringLiteral("Amarelo"), 255, 255, 0, false}},
        {"L", {QStringLiteral("Laranja"), 0xFF, 0x9E, 0x3E, true}},
        {"O", {QStringLiteral("Vermelho"), 255, 0, 0, true}},
        {"B", {QStringLiteral("Branco"), 255, 255, 255, false}},
    };
    const QString g = gravidade.trimmed();
    for (const auto& c : tabela)
        if (g == QLatin1String(c.codigo))
            return c.rotulo;
    // Just the text is given, so the struct's defaults supply the silver background and the dark
    // text.
    return {QStringLiteral("Sem Classificação definida")};
}
