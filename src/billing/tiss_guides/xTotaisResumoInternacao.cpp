/*
 * Adds the items of an inpatient summary to running totals that the caller owns and must start
 * from zero. SomaItemResumo settles an item's value from the porte and the ticked account types,
 * then picks its total by type letter; SomaMaterialResumo does the same by group code. Each value
 * becomes Currency before it is added, so the sums are made of converted amounts.
 */
#include "billing/tiss_guides/xTotaisResumoInternacao.h"

#include <QStringList>

#include "core/xRotinasFatores.h"

QChar LetraTipoConta(int i)
{
    // A letter's position here is its index in RegrasTotaisResumo::tipos, so the order must not
    // change. The extra element holds the terminating zero.
    static const char letras[kTiposConta + 1] = "ACDEGHMNOPQRTSUVX";
    return i >= 0 && i < kTiposConta ? QChar::fromLatin1(letras[i]) : QChar();
}

bool PorteReduz(const QString& porte)
{
    static const QStringList reduz{QStringLiteral("50%"), QStringLiteral("70%"), QStringLiteral("30%"), QStringLiteral("15%"),
                                   QStringLiteral("Apto")};
    return reduz.contains(porte.trimmed());
}

double ValorPeloPorte(const QString& porte, double valor, const QString& codigoamb)
{
    const QString p = porte.trimmed();
    if (p == QStringLiteral("50%"))
        return valor * 0.5;
    if (p == QStringLiteral("70%"))
        return valor * 0.7;
    if (p == QStringLiteral("30%"))
        return valor * 0.3;
    if (p == QStringLiteral("15%"))
        return valor * 0.15;
    // The fixed amount replaces the item's value altogether.
    if (p == QStringLiteral("Apto"))
        return ValorPorteApto(codigoamb).toDouble();
    return valor;
}

void SomaItemResumo(TotaisResumo& t, const ItemResumo& item, const RegrasTotaisResumo& r)
{
    const bool honorario = item.cobrar == QStringLiteral("H");
    // The anaesthetist's items go whole to the procedures.
    if (item.codesp == QStringLiteral("57") && !r.anestFatura) {
        // Leaves before the package and type rules: an item of 200 adds 200 to the procedures
        // whatever its type, or nothing when it is a fee "H".
        if (!honorario)
            t.procedimentos += util::Currency::fromDouble(item.valor);
        return;
    }
    double valor = 0;
    // The porte counts only in a package: 200 with "70%" gives 140 there and 200 elsewhere.
    if (!r.pacote || !PorteReduz(item.porte))
        valor = honorario ? 0 : item.valor;
    else
        valor = ValorPeloPorte(item.porte, item.valor, item.codigoamb);
    const QString tipo = item.tipo;
    // An unticked type sets the value to zero. The last position is not visited; "H" stands for
    // "B" and "X" as well.
    for (int i = 0; i < kTiposConta - 1; ++i) {
        if (r.tipos[i])
            continue;
        const QString letra(LetraTipoConta(i));
        const bool atinge = letra == QStringLiteral("H") ? (tipo == QStringLiteral("H") || tipo == QStringLiteral("B")
                                                            || tipo == QStringLiteral("X"))
                                                         : tipo == letra;
        if (atinge)
            valor = 0;
    }
    const bool pacoteOuDiaria = item.pacote1 == QStringLiteral("S") || item.pacote1 == QStringLiteral("D");
    if (r.pacote && !pacoteOuDiaria)
        return;
    const util::Currency v = util::Currency::fromDouble(valor);
    static const QString honorarios = QStringLiteral("HBX");
    // The size test matters because contains() is true for an empty text and for "HB".
    if (tipo.size() != 1 || !honorarios.contains(tipo)) {
        // Outside a package, items marked "D" are left out.
        if (!r.pacote && item.pacote1 == QStringLiteral("D"))
            return;
        static const QString procedimentos = QStringLiteral("ECOPRQUMSV");
        if (tipo == QStringLiteral("D"))
            t.diarias += v;
        else if (tipo.size() == 1 && procedimentos.contains(tipo))
            t.procedimentos += v;
        else if (tipo == QStringLiteral("G") || tipo == QStringLiteral("N"))
            t.gases += v;
        else if (tipo == QStringLiteral("T") || tipo == QStringLiteral("A"))
            t.taxas += v;
        // A letter in none of these groups adds to no total.
        return;
    }
    if (honorario)
        return;
    if (r.pacote || item.pacote1 != QStringLiteral("D"))
        t.procedimentos += v;
}

void SomaMaterialResumo(TotaisResumo& t, const QString& codamb, double total, const RegrasTotaisResumo& r)
{
    const QString c = codamb.trimmed();
    // In a package "72000002" counts, but "72140011" is left out.
    if (r.pacote && !c.startsWith(QStringLiteral("7200")))
        return;
    const util::Currency v = util::Currency::fromDouble(total);
    if (c == QStringLiteral("72140011") || c == QStringLiteral("72000002"))
        t.medicamentos += v;
    else if (r.opmeApart && (c == QStringLiteral("72000000") || c == QStringLiteral("72000008") || c == QStringLiteral("72000009")))
        t.opme += v;
    else
        t.materiais += v;
}
