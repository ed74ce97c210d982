/*
 * Builds the captions of the authorization block, with an X in the boxes that apply. Both public
 * functions start from a fresh set of unmarked boxes, turn the attendance's codes into positions
 * in the caption lists and rewrite the captions found there. Boxes are addressed by position, so
 * the order of the lists is part of the logic. The two functions share the discharge rule for
 * reasons 1 to 3 but differ elsewhere: one also weighs accommodation, instalment and a second kind
 * and falls back to 14-Administrativa, the other goes by a fixed table.
 */
#include "billing/extratos/xCaixasAutorizacao.h"

#include <QSet>
#include <map>
#include <vector>

namespace extrato {

namespace {
namespace WS_UNIDADE {

// The box's caption with the blanks inside its brackets replaced by the mark.
QString marcada(const QString& caixa, const QString& marca = QStringLiteral("  X  "))
{
    // Everything from the first ']' on is kept, so a caption must contain one. The mark's length,
    // not the blanks it replaces, sets the new width.
    const qsizetype fecha = caixa.indexOf(u']');
    return u'[' + marca + caixa.mid(fecha);
}

const QStringList& caixasAtendimento()
{
    // Callers mark by index: 0 to 8 are the kinds numbered 3 to 11, 9 to 11 the clinical types, 12
    // and 13 the last two. A caption inserted in the middle would shift every later mark.
    static const QStringList c{
        QStringLiteral("[      ] 3-Assistência Domiciliar"), QStringLiteral("[      ] 4-Remoção"),
        QStringLiteral("[      ] 5-Tratamento Seriado"),     QStringLiteral("[      ] 6-SADT"),
        QStringLiteral("[      ] 7-Ambulatórial"),           QStringLiteral("[      ] 8-Internação"),
        QStringLiteral("[      ] 9-Hospital Dia"),           QStringLiteral("[      ] 10-Pronto socorro"),
        QStringLiteral("[      ] 11-Consulta"),              QStringLiteral("[      ] Clinico"),
        QStringLiteral("[      ] Cirurgico"),                QStringLiteral("[      ] Obstetrico"),
        QStringLiteral("[      ] Suporte Medicamentoso"),    QStringLiteral("[      ] Ambulatório Oncologia")};
    return c;
}

// Every box unmarked; the instalment line is each statement's own.
Caixas caixasEmBranco()
{
    Caixas c;
    c.atendimento = caixasAtendimento();
    c.acomodacao = {QStringLiteral("[     ] 1 - Enfermaria"), QStringLiteral("[     ] 2 - Quarto Individual")};
    c.alta = {QStringLiteral("[    ]12-Médica"), QStringLiteral("[    ]13-Por óbito"),
              QStringLiteral("[    ]14-Administrativa"), QStringLiteral("[    ]15-Por Transfêrencia")};
    return c;
}

// Marks the discharge box of the reasons 1 (12-Médica), 2 (13-Por óbito) and
// 3 (15-Por Transfêrencia); false for any other reason, which marks none.
bool marcaAlta(QStringList& alta, const QString& motivo)
{
    // These are positions in the discharge list, not the reasons themselves: "3" goes to 3 (15-Por
    // Transfêrencia), since position 2 holds 14-Administrativa.
    const int caixa = motivo == QLatin1String("1")   ? 0
                      : motivo == QLatin1String("2") ? 1
                      : motivo == QLatin1String("3") ? 3
                                                     : -1;
    if (caixa < 0)
        return false;
    alta[caixa] = marcada(alta[caixa]);
    return true;
}

}  // namespace WS_UNIDADE
}  // namespace

Caixas MarcaCaixas(const DadosCaixas& d)
{
    namespace u = WS_UNIDADE;
    Caixas c = u::caixasEmBranco();

    if (d.tipoAcomodacao == QLatin1String("1"))
        c.acomodacao[0] = u::marcada(c.acomodacao[0]);
    else if (d.tipoAcomodacao == QLatin1String("2"))
        c.acomodacao[1] = u::marcada(c.acomodacao[1]);

    c.parcela = d.aTipo == QLatin1String("3") ? QStringLiteral("[  X  ] Sim    [    ] Não")
                                              : QStringLiteral("[    ] Sim    [  X  ] Não");

    // Which attendance boxes a kind marks, by their position in the list.
    QSet<int> marcar;
    const QString& t = d.tipoAtend;
    // Finds the kind in a string of three codes, one per clinical type, and adds its place to 9:
    // "F" is at 1 in "EFG" and gives 10, Cirurgico. A code not found there adds nothing.
    const auto tipoClinico = [&](const QString& letras, const QString& kind) {
        const int i = int(letras.indexOf(kind));
        if (i >= 0)
            marcar << 9 + i;   // Clinico, Cirurgico, Obstetrico
    };
    if (t == QLatin1String("1"))
        marcar << 0;
    else if (t == QLatin1String("2"))
        marcar << 1;
    else if (t == QLatin1String("C"))
        marcar << 2;
    else if (t == QLatin1String("4"))
        marcar << 3;
    else if (t == QLatin1String("5") || t == QLatin1String("P"))
        marcar << 8;
    else if (t == QLatin1String("E") || t == QLatin1String("F") || t == QLatin1String("G")) {
        marcar << 4;
        tipoClinico(QStringLiteral("EFG"), t);
    } else if (t == QLatin1String("H") || t == QLatin1String("I") || t == QLatin1String("J")) {
        marcar << 5;
        tipoClinico(QStringLiteral("HIJ"), t);
    } else if (t == QLatin1String("K"))
        marcar << 6 << 10;
    else if (t == QLatin1String("L") || t == QLatin1String("M")) {
        marcar << 6;
        // L takes its clinical type from the second kind, and only under the plan's switch: "8" is
        // at 2 in "678" and gives 11, Obstetrico. M stops at 9-Hospital Dia.
        if (t == QLatin1String("L") && d.naoMudarTipoAtend)
            tipoClinico(QStringLiteral("678"), d.tipoAtend1);
    } else if (t == QLatin1String("N"))
        marcar << 7;
    else if (t == QLatin1String("T"))
        marcar << 12;
    else if (t == QLatin1String("O"))
        marcar << 13;
    // The positions are distinct and each step rewrites only its own caption, so the set's
    // unspecified order does not matter.
    for (int i : marcar)
        c.atendimento[i] = u::marcada(c.atendimento[i]);

    // A reason other than 1, 2 and 3, an empty one included, ends on 14-Administrativa. The
    // shorter mark fills exactly the four blanks of that box.
    if (!u::marcaAlta(c.alta, d.motivo))
        c.alta[2] = u::marcada(c.alta[2], QStringLiteral(" X  "));
    return c;
}

Caixas MarcaCaixasConta(const QString& tipoAtend, const QString& motivo, bool hospitalDiaCirurgico)
{
    namespace u = WS_UNIDADE;
    Caixas c = u::caixasEmBranco();
    c.parcela = QStringLiteral("[    ] Sim    [  X  ] Não");
    // Positions in the list: 0 Domiciliar ... 8 Consulta, 9 Clinico, 10 Cirurgico, 11 Obstetrico.
    static const std::map<QString, std::vector<int>> marcas{
        {QStringLiteral("1"), {0}},     {QStringLiteral("2"), {1}},     {QStringLiteral("C"), {2}},
        {QStringLiteral("4"), {3}},     {QStringLiteral("D"), {3}},     {QStringLiteral("5"), {8}},
        {QStringLiteral("P"), {8}},     {QStringLiteral("E"), {4, 9}},  {QStringLiteral("F"), {4, 10}},
        {QStringLiteral("G"), {4, 11}}, {QStringLiteral("K"), {6}},     {QStringLiteral("L"), {6}},
        {QStringLiteral("M"), {6}},     {QStringLiteral("N"), {7}},     {QStringLiteral("T"), {12}},
        {QStringLiteral("O"), {13}}};
    const QString t = tipoAtend.trimmed();
    const auto it = marcas.find(t);
    if (it != marcas.end())
        for (int i : it->second)
            c.atendimento[i] = u::marcada(c.atendimento[i]);
    if (t == QLatin1String("K") && hospitalDiaCirurgico)
        c.atendimento[10] = u::marcada(c.atendimento[10]);
    // Other reasons tick nothing, 14-Administrativa included.
    u::marcaAlta(c.alta, motivo.trimmed());
    return c;
}

}  // namespace extrato
