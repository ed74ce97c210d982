/*
 * Turns one database row, given as a map of column names to values, into the printed text of a
 * diet, solution, medication or stock item. The functions share no state: the caller passes the
 * running number and does the counting. What varies is which columns are read trimmed and which as
 * they stand, because leading or single blanks in some of them carry meaning. Optional parts bring
 * their own separator, so an absent one is mostly left out together with its comma.
 */
#include "support/pharmacy/xFicha_PrescricaoItensTextos.h"

#include "core/xRotinasFatores.h"

namespace {
namespace WS_UNIDADE {

QString Texto(const QVariantMap& linha, const char* coluna)
{
    return linha.value(QString::fromLatin1(coluna)).toString();
}

QString Aparado(const QVariantMap& linha, const char* coluna)
{
    return Texto(linha, coluna).trimmed();
}

// Two leading blanks mark a row as a component of a solution, so the text must reach this test
// untrimmed.
bool ComecaComDoisBrancos(const QString& texto)
{
    return texto.startsWith(QStringLiteral("  "));
}

// The line trimmed, without a final comma.
QString SemVirgulaFinal(QString texto)
{
    texto = texto.trimmed();
    if (texto.endsWith(QLatin1Char(',')))
        texto.chop(1);
    return texto;
}

}  // namespace WS_UNIDADE
}  // namespace

QString TextoDietaItens(int n, const QVariantMap& linha)
{
    return QString::number(n) + QStringLiteral(" - ") + WS_UNIDADE::Texto(linha, "DIETA");
}

QString TextoSolucaoItens(int n, const QVariantMap& linha)
{
    namespace x = WS_UNIDADE;
    const QString numero = QString::number(n);
    const QString sol = x::Texto(linha, "SOLUCAO");
    QString texto;
    // A heading row gets the word "Solução" and trimmed parts; a component row skips both.
    if (!x::ComecaComDoisBrancos(sol)) {
        const QString solucao = sol.trimmed(), apr = x::Aparado(linha, "APRESENTACAO"), eq = x::Aparado(linha, "EQUIPO"),
                      liv = x::Aparado(linha, "LIVRO");
        const QString inicio = numero + QString::fromUtf8(" - Solução ") + solucao + QStringLiteral(", ") + apr;
        if (!eq.isEmpty())
            texto = inicio + QStringLiteral(", em ") + eq + QLatin1Char(' ') + liv;
        else if (!liv.isEmpty())
            texto = inicio + QStringLiteral(", ") + liv;
        else
            texto = inicio;
    } else {
        // A component of the solution above keeps its own spacing.
        const QString apr = x::Texto(linha, "APRESENTACAO"), liv = x::Texto(linha, "LIVRO");
        if (!apr.isEmpty())
            texto = numero + QStringLiteral(" - ") + sol + QStringLiteral(", ") + apr + QLatin1Char(' ') + liv;
        else
            texto = numero + QStringLiteral(" - ") + sol + QLatin1Char(' ') + liv;
    }
    // A null quantity counts as one here, and the unit count is printed from two upwards.
    // Component 2 with "  KCl", "10 ml", an empty LIVRO and quantity 3 gives "2 -   KCl, 10 ml, 3
    // unidades"; the trim removes the blank left by the empty LIVRO.
    const QVariant q = linha.value(QStringLiteral("QUANTIDADE"));
    const int quantidade = q.isNull() ? 1 : q.toInt();
    if (quantidade > 1)
        texto = texto.trimmed() + QStringLiteral(", ") + QString::number(quantidade) + QStringLiteral(" unidades");
    const QString obs = x::Aparado(linha, "OBS");
    if (!obs.isEmpty())
        texto += QStringLiteral(", ") + obs;
    return texto;
}

MedicacaoItens TextoMedicacaoItens(int n, const QVariantMap& linha)
{
    namespace x = WS_UNIDADE;
    const QString numero = QString::number(n) + QStringLiteral(" - ");
    const QString med = x::Texto(linha, "MEDICAMENT");
    const QString pos = x::Aparado(linha, "POSOLOGIA");
    const QString dil = x::Aparado(linha, "DILUENTE");
    const QString via = x::Texto(linha, "VIA");
    // Unlike in the solutions, a null quantity becomes 0 here and selects the branches that print
    // no amount.
    const int q = linha.value(QStringLiteral("QUANTIDADE")).toInt();
    const QString qtd = QString::number(q) + QStringLiteral(" und., ");
    const QString posMaiuscula = pos.toUpper();
    // The posology may already open with a form of "se necessário"; the SENECESSARIO flag then
    // adds nothing, so the words are not printed twice.
    const bool jaDiz = posMaiuscula.startsWith(QStringLiteral("SE NECESS")) || posMaiuscula.startsWith(QStringLiteral("S/N")) ||
                       posMaiuscula.startsWith(QStringLiteral("SN"));
    const QString s = x::Aparado(linha, "SENECESSARIO") == QLatin1String("S") && !jaDiz ? QString::fromUtf8("se necessário, ")
                                                                                        : QString();
    MedicacaoItens m;
    QString texto;
    // A VIA of exactly one blank means no route. It is therefore read untrimmed: trimmed, it would
    // become empty and take the branch that prints "via". An empty or null VIA does take that
    // branch.
    if (via != QLatin1String(" ")) {
        if (q != 0 && !dil.isEmpty())
            texto = numero + med + QStringLiteral(", ") + (q >= 2 ? qtd : QString()) + pos + QStringLiteral(", ") + s +
                    QStringLiteral(" via ") + via + QLatin1Char('\n') + dil;
        else if (q != 0)
            texto = numero + med + QStringLiteral(", ") + (q >= 2 ? qtd : QString()) + pos + QStringLiteral(", ") + s +
                    QStringLiteral("via ") + via;
        else
            texto = (numero + med + QStringLiteral(", ") + pos + QStringLiteral(", ") + s + QStringLiteral(" via ") + via)
                        .trimmed() +
                    (dil.isEmpty() ? QString() : QLatin1Char('\n') + dil);
        m.comJustificativa = x::Aparado(linha, "SUSPENSO") == QLatin1String("S");
    } else if (q == 1) {
        const QString diluente = x::Texto(linha, "DILUENTE");
        texto = pos.isEmpty() ? numero + med + QStringLiteral(", ") + s + diluente
                              : numero + med + QStringLiteral(", ") + pos + QStringLiteral(", ") + s + diluente;
    } else if (q != 0) {
        texto = numero + med + QStringLiteral(", ") + qtd + pos + QStringLiteral(", ") + s;
    } else {
        texto = numero + med + QStringLiteral(", ") + pos + QStringLiteral(", ") + s;
    }
    // The branches can end in a separator when the last part is empty. With no route, quantity 3
    // and posology "8/8h", "4 - X, 3 und., 8/8h, " becomes "4 - X, 3 und., 8/8h". This must come
    // before the suffixes below, which would hide the comma.
    texto = x::SemVirgulaFinal(texto);
    if (linha.value(QStringLiteral("A_KITS")).isNull() || linha.value(QStringLiteral("A_KITS")).toInt() == 0)
        texto += QStringLiteral(" (N.P.)");
    const QString obs = x::Aparado(linha, "OBS");
    if (!obs.isEmpty())
        texto += QStringLiteral(", ") + obs;
    m.texto = texto;
    return m;
}

ItemIndividual TextoItemIndividual(const QString& nome, const QString& posologia, const QString& dispensar,
                                   double quantidadeTotal)
{
    ItemIndividual i;
    i.descricao = nome.trimmed() + QStringLiteral(", ") + posologia.trimmed();
    // The N flag returns before the doses are worked out, so the posology has no effect on the
    // quantity.
    if (dispensar.trimmed() == QLatin1String("N")) {
        i.descricao += QString::fromUtf8("(NÃO DISPENSAR)");
        i.quantidade = QStringLiteral("0");
        return i;
    }
    // Rounded to a whole number: a total of 2 at 3 doses a day gives "6", and 0.4 at 3 doses gives
    // "1".
    i.quantidade = QString::number(quantidadeTotal * DosesPorDia(posologia), 'f', 0);
    return i;
}
