/*
 * Prices service items by the CBHPM catalogue for one plan. PlanoCBHPMDoConvenio reads the plan,
 * Traduz then finds an item's code, and Valor takes that translation to compute the line. Where no
 * catalogue price applies by code, type or lookup, the stored value is returned unchanged. The
 * class keeps a reference to the database and a plain pointer to the transaction, so both must
 * outlive it.
 */
#include "billing/extratos/xValorCBHPM.h"

#include <utility>

#include "core/xRotinasTexto.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"

namespace extrato {

PlanoCBHPM PlanoCBHPMDoConvenio(db::DataSet& plano, db::Database& banco, db::Transaction* tr)
{
    PlanoCBHPM p;
    p.convenio = plano.field(QStringLiteral("CONVENIO")).asInteger();
    p.filme = plano.field(QStringLiteral("FILME")).asFloat();
    // TABHON leads to the fee table whose PADRAO is the edition. If it comes out empty, Traduz
    // finds no column and answers "SEM CORRESP." for codes that are not kept.
    p.padrao = db::scalar(banco, QStringLiteral("SELECT FIRST 1 PADRAO FROM TABELAHON WHERE NUMERO = :NUMERO"),
                          {{QStringLiteral("NUMERO"), plano.field(QStringLiteral("TABHON")).value()}}, tr)
                   .toString();
    return p;
}

ValoracaoCBHPM::ValoracaoCBHPM(db::Database& banco, db::Transaction* tr, PlanoCBHPM plano, QStringList consultas)
    : banco_(banco), tr_(tr), plano_(std::move(plano)), consultas_(std::move(consultas))
{
}

QStringList ValoracaoCBHPM::ConsultasExtrato()
{
    return {QStringLiteral("10101039"), QStringLiteral("10101020"), QStringLiteral("10101012"),
            QStringLiteral("00010014"), QStringLiteral("01010014")};
}

// Differs from ConsultasExtrato in the last code alone, so the two lists are not interchangeable.
QStringList ValoracaoCBHPM::ConsultasComparativo()
{
    return {QStringLiteral("10101039"), QStringLiteral("10101020"), QStringLiteral("10101012"),
            QStringLiteral("00010014"), QStringLiteral("00010022")};
}

bool ValoracaoCBHPM::MantemCodigo(const QString& tipo)
{
    static const QStringList tipos{QStringLiteral("D"), QStringLiteral("G"), QStringLiteral("T"), QStringLiteral("N"),
                                   QStringLiteral("A")};
    return tipos.contains(tipo.trimmed());
}

TraducaoCBHPM ValoracaoCBHPM::Traduz(const QString& codigo, const QString& tipo) const
{
    if (MantemCodigo(tipo))
        return {MascaraCodAmb(codigo), {}};
    // The edition names the column searched; the columns are a fixed list, never the
    // plan's text.
    const QString p = plano_.padrao.trimmed();
    const char* coluna = p == QLatin1String("1")   ? "AMB90"
                         : p == QLatin1String("2") ? "AMB92"
                         : p == QLatin1String("3") ? "AMB96"
                                                   : nullptr;
    if (!coluna)
        return {QStringLiteral("SEM CORRESP."), {}};
    db::Statement q(banco_, tr_);
    q.setSql(QStringLiteral("SELECT FIRST 1 CBHPM04 FROM TABHONREL WHERE %1 = :CODIGO").arg(QLatin1String(coluna)));
    q.param(QStringLiteral("CODIGO")).setValue(codigo);
    q.execute();
    if (!q.next())
        return {QStringLiteral("SEM CORRESP."), {}};
    const QString cbhpm = q.value(0).toString().trimmed();
    // The masked text is for printing and the bare code for the lookups in Valor. A row whose
    // CBHPM04 is blank gives an empty code, which Valor treats as no translation.
    return {MascaraCodAmb(cbhpm), cbhpm};
}

double ValoracaoCBHPM::porte(const QString& porte, bool& achou) const
{
    db::Statement q(banco_, tr_);
    q.setSql(QStringLiteral("SELECT FIRST 1 VALOR FROM CONVPORTE WHERE CONVENIO = :CONVENIO AND PORTE = :PORTE"));
    q.param(QStringLiteral("CONVENIO")).setValue(plano_.convenio);
    q.param(QStringLiteral("PORTE")).setValue(porte);
    q.execute();
    // `achou` tells a missing price from a price of zero; Valor adds a part only when its price
    // row exists. The same table also holds the operational-cost unit, under the porte "UCO".
    achou = q.next();
    return achou ? q.value(0).toDouble() : 0;
}

double ValoracaoCBHPM::Valor(const ItemCBHPM& item, const TraducaoCBHPM& traducao) const
{
    // These items return the stored value as it is, without multiplying by the quantity, as do the
    // items not found in the catalogue below.
    if (consultas_.contains(item.codigoamb.trimmed()) || MantemCodigo(item.tipo))
        return item.valor;
    db::Statement s(banco_, tr_);
    s.setSql(QStringLiteral("SELECT FIRST 1 CHB, CO, CH, A_FILME FROM SERVICOS WHERE A_CODAMB = :CODIGOAMB "
                            "AND TABELA = 69"));
    s.param(QStringLiteral("CODIGOAMB")).setValue(traducao.cbhpm04);
    s.execute();
    if (traducao.cbhpm04.isEmpty() || !s.next())
        return item.valor;
    const QString chb = s.value(0).toString().trimmed();
    const double co = s.value(1).toDouble(), ch = s.value(2).toDouble(), filme = s.value(3).toDouble();
    s.close();
    double v = 0;
    bool achou = false;
    const double precoPorte = porte(chb, achou);
    // For example, a porte price of 200 with CH 0.5 and 2 film units at 21 gives 100 + 42 = 142.
    // Without a porte price the film is not counted either.
    if (achou)
        v = precoPorte * ch + filme * plano_.filme;
    // Continuing the example, a unit of 11.5 with CO 4 adds 46, which makes 188.
    if (co != 0) {
        const double uco = porte(QStringLiteral("UCO"), achou);
        if (achou)
            v += uco * co;
    }
    db::Statement g(banco_, tr_);
    g.setSql(QStringLiteral("SELECT FIRST 1 INFLACAO FROM CONVENIOINFLACAO WHERE CONVENIO = :CONVENIO "
                            "AND A_CODAMB1 <= :CODIGO1 AND A_CODAMB2 >= :CODIGO2"));
    g.param(QStringLiteral("CONVENIO")).setValue(plano_.convenio);
    g.param(QStringLiteral("CODIGO1")).setValue(traducao.cbhpm04);
    g.param(QStringLiteral("CODIGO2")).setValue(traducao.cbhpm04);
    g.execute();
    // INFLACAO is a percentage: 10 turns 188 into 206.8. The range includes both its ends, and a
    // code outside the ranges keeps its value.
    if (g.next())
        v *= 1 + g.value(0).toDouble() / 100;
    // The 30 percent comes on top of the inflation, 206.8 becoming 268.84; two units then give
    // 537.68, left unrounded.
    if (item.dhe.trimmed() == QLatin1String("S"))
        v *= 1.3;
    return item.quantidade * v;
}

}  // namespace extrato
