#include "registry/xfonetica.h"

#include <cstring>
#include <initializer_list>
#include <utility>

namespace {

// Replaces the first occurrence and searches again from the start until none is left,
// so occurrences that a replacement creates are replaced too ("ggt" with gt -> t is "t").
void troca(QString& texto, const QString& procura, const QString& troca)
{
    for (qsizetype at = texto.indexOf(procura); at >= 0; at = texto.indexOf(procura))
        texto.replace(at, procura.size(), troca);
}

void trocaTodas(QString& texto, std::initializer_list<std::pair<const char*, const char*>> regras)
{
    for (const auto& [procura, por] : regras)
        troca(texto, QString::fromLatin1(procura), QString::fromLatin1(por));
}

bool letraMinuscula(QChar c)
{
    return c >= QLatin1Char('a') && c <= QLatin1Char('z');
}

bool digito(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool em(QChar c, const char* conjunto)
{
    return c.unicode() > 0 && c.unicode() < 128 && std::strchr(conjunto, char(c.unicode())) != nullptr;
}

// Each `letra` followed by one of `seguintes` becomes `nova`; the next character is read
// from the text as it was before the pass and the last character never changes.
void trocaAntesDe(QString& texto, QChar letra, const char* seguintes, QChar nova)
{
    const QString antes = texto;
    for (qsizetype i = 0; i + 1 < antes.size(); ++i)
        if (antes[i] == letra && em(antes[i + 1], seguintes))
            texto[i] = nova;
}

}  // namespace

QString GeraFonetica(const QString& nome)
{
    if (nome.size() <= 2)
        return nome;

    // Only A-Z change case; accented capitals keep their form and go with the rest below.
    QString t;
    t.reserve(nome.size() + 1);
    for (QChar c : nome)
        t.append(c >= QLatin1Char('A') && c <= QLatin1Char('Z') ? QChar(c.unicode() + 32) : c);

    troca(t, QStringLiteral("ç"), QStringLiteral("s"));

    QString limpo;
    limpo.reserve(t.size());
    for (QChar c : t)
        if (c == QLatin1Char(' ') || digito(c) || letraMinuscula(c))
            limpo.append(c);
    t = limpo;

    trocaTodas(t, {{"ph", "f"}, {"sch", "c"}, {"h", ""}, {"z", "s"}, {"x", "c"}, {"y", "i"}, {" we", " ue"},
                   {"w", "v"}, {"k", "c"}, {"qu", "c"}, {"irt", "iut"}, {"ert", "eut"}, {"gt", "t"}});

    // The blank at the end lets the word-end rules reach the last word too.
    t.append(QLatin1Char(' '));
    trocaTodas(t, {{" de ", " "}, {" da ", " "}, {" do ", " "}, {" d ", " "}, {" dos ", " "}, {" das ", " "},
                   {"n ", "m "}, {"ce", "se"}, {"ci", "si"}, {"giu", "ju"}, {"geo", "jo"}, {"ge", "je"},
                   {"gi", "ji"}, {"e ", "a "}, {"i ", "a "}, {"o ", "u "}, {"os ", "us "}});

    if (t.size() >= 2 && (t.startsWith(QLatin1String("ui")) || t.startsWith(QLatin1String("ue"))))
        t[0] = QLatin1Char('v');

    trocaTodas(t, {{"np", "mp"}, {"nb", "mb"}});

    trocaAntesDe(t, QLatin1Char('m'), "cdfghjklmnqrstvwxyz", QLatin1Char('n'));
    trocaAntesDe(t, QLatin1Char('l'), "bcdfghjkmnpqrstvwxyz", QLatin1Char('u'));

    if (t.size() >= 2 && em(t[0], "aeiouy") && em(t[1], "bcdfghjklmnpqrstvwxyz"))
        t.remove(0, 1);

    if (t.size() >= 2) {
        QString unico;
        unico.reserve(t.size());
        for (QChar c : t)
            if (unico.isEmpty() || unico.back() != c)
                unico.append(c);
        t = unico;
    }

    QString chave;
    chave.reserve(t.size());
    for (QChar c : t)
        if (digito(c) || letraMinuscula(c))
            chave.append(c);
    return chave;
}
