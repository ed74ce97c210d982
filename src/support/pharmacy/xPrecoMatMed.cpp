/*
 * Finds a price through up to four short queries, all run by one helper that hands back the first
 * row or an empty list. An agreed price ends the search at once. Otherwise the percentage factor
 * is settled first and the dated price read last, so the factor only ever touches a dated price
 * that is not zero.
 */
#include "support/pharmacy/xPrecoMatMed.h"

#include <QVariant>

#include "platform/db/DataSet.h"

namespace {

// Values come back in the order of campos. An empty list means no row; a row with a null column
// still yields an entry for it.
QVariantList primeiraLinha(db::Database& banco, db::Transaction* transacao, const QString& sql,
                           const QVariantMap& parametros, const QStringList& campos)
{
    db::DataSet q(&banco, transacao);
    q.sql().setText(sql);
    for (auto it = parametros.begin(); it != parametros.end(); ++it)
        q.param(it.key()).setValue(it.value());
    q.open();
    QVariantList valores;
    if (!q.isEmpty()) {
        for (const QString& c : campos)
            valores << q.field(c).value();
    }
    q.close();
    return valores;
}

}  // namespace

util::Currency CalculaPrecoMatMed(db::Database& banco, db::Transaction* transacao, int codigomm, int convenio,
                                  const QDate& data)
{
    const QVariantList acordado =
        primeiraLinha(banco, transacao,
                      QStringLiteral("SELECT FIRST 1 VALOR FROM MATMEDCONV WHERE CODIGOMM = :CODIGOMM AND CONVENIO = "
                                     ":CONVENIO ORDER BY INDICE"),
                      {{QStringLiteral("CODIGOMM"), codigomm}, {QStringLiteral("CONVENIO"), convenio}}, {"VALOR"});
    // The row itself decides, so an agreed VALOR of 0 is returned as 0 and the dated prices are
    // not consulted.
    if (!acordado.isEmpty())
        return util::Currency::cents(acordado.value(0).toDouble());

    double fator = 1.0;
    const QVariantList plano = primeiraLinha(
        banco, transacao, QStringLiteral("SELECT SIMPROX, SIMPRO FROM CONVENIO WHERE CONVENIO = :CONVENIO"),
        {{QStringLiteral("CONVENIO"), convenio}}, {"SIMPROX", "SIMPRO"});
    if (!plano.isEmpty() && plano.value(0).toString() == QLatin1String("S")) {
        // The class is the priced material's own, not whichever row a shared list stands on.
        const QVariantList material = primeiraLinha(
            banco, transacao, QStringLiteral("SELECT A_CODAMB FROM MATMED WHERE CODIGOMM = :CODIGOMM"),
            {{QStringLiteral("CODIGOMM"), codigomm}}, {"A_CODAMB"});
        // With no such material value(0) is an invalid QVariant, which matches no class, and the
        // factor stays 1. SIMPRO is a percentage: 20 gives 1.20.
        if (material.value(0).toString().trimmed() == QLatin1String(kClasseSimpro))
            fator = 1.0 + plano.value(1).toDouble() / 100.0;
    }

    // ATE is midnight of the following day, so for 10 March a row stamped 10 March 15:30 still
    // counts. INDICE settles rows of equal DATA.
    const QVariantList datado = primeiraLinha(
        banco, transacao,
        QStringLiteral("SELECT FIRST 1 PRECO FROM MATMEDP WHERE CODIGOMM = :CODIGOMM AND DATA < :ATE "
                       "ORDER BY DATA DESC, INDICE DESC"),
        {{QStringLiteral("CODIGOMM"), codigomm}, {QStringLiteral("ATE"), QDateTime(data.addDays(1), QTime(0, 0))}},
        {"PRECO"});
    if (datado.isEmpty())
        return {};
    const double preco = datado.value(0).toDouble();
    // Tested before the factor is applied, so the marker value is returned unscaled.
    if (preco == 0.0)
        return util::Currency::fromInteger(kPrecoBloqueado);
    return util::Currency::cents(preco * fator);
}
