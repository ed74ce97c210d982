/*
 * Completes one inpatient row by running several small queries in the caller's transaction and
 * writing each result straight into the row's fields. The three lookups of today's records share
 * one day range, taken from this machine's clock, so they agree on what today is. The age is
 * computed from the same date, and the temperature and sepsis level both come from a single
 * assessment.
 */
#include "data/xColunasInternado.h"

#include <QDate>
#include <QDateTime>
#include <QVariantMap>

#include "core/globalpac.h"
#include "data/xIndicacaoSepse.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"

void CalculaColunasInternado(db::DataSet& d, db::Database& banco, db::Transaction* transacao)
{
    const db::Field& cps = d.field(QStringLiteral("CODIGOCPS"));
    // A row without an attendance has nothing to look up, and its calculated columns stay as they
    // were.
    if (cps.isNull())
        return;
    const qint64 codigocps = cps.asLargeInt();
    const QDate hoje = QDate::currentDate();
    // The range is half-open: a record at 23:59:59 today counts, one at 00:00 tomorrow does not.
    // The keys must match the parameter names in the three queries that use this map.
    const QVariantMap dia{{QStringLiteral("CODIGOCPS"), codigocps},
                          {QStringLiteral("HOJE"), QDateTime(hoje, QTime(0, 0))},
                          {QStringLiteral("AMANHA"), QDateTime(hoje.addDays(1), QTime(0, 0))}};
    db::Statement q(banco, transacao);
    q.setSql(QStringLiteral("SELECT FIRST 1 A_NOTAMED, IMPRESSO FROM NOTAMED\n"
                            "WHERE CODIGOCPS = :CODIGOCPS AND DATAHORA >= :HOJE AND DATAHORA < :AMANHA\n"
                            "ORDER BY DATAHORA, A_NOTAMED"));
    for (auto it = dia.cbegin(); it != dia.cend(); ++it)
        q.param(it.key()).setValue(it.value());
    q.execute();
    // Both columns come from the same prescription, the earliest of the day, so the lock shown
    // belongs to the prescription shown. With none today neither column is written.
    if (q.next()) {
        d.field(QStringLiteral("PRESCRICAO")).setValue(q.value(0));
        d.field(QStringLiteral("PRESCRICAOTRAVADA")).setValue(q.value(1));
        q.close();
    }
    d.field(QStringLiteral("EVOLUCAO"))
        .setValue(db::scalar(banco,
                             QStringLiteral("SELECT FIRST 1 EVOLUCAO FROM EVOLUCAOENF\n"
                                            "WHERE CODIGOCPS = :CODIGOCPS AND TIPO = '2'\n"
                                            "AND DATAHORA >= :HOJE AND DATAHORA < :AMANHA\n"
                                            "ORDER BY DATAHORA, EVOLUCAO"),
                             dia, transacao));
    // This can be a later prescription than PRESCRICAO: if the 08:00 one has no NOTAMED3 row and
    // the 10:00 one has, EXAMES takes the 10:00 one.
    d.field(QStringLiteral("EXAMES"))
        .setValue(db::scalar(banco,
                             QStringLiteral("SELECT FIRST 1 N.A_NOTAMED FROM NOTAMED N\n"
                                            "WHERE N.CODIGOCPS = :CODIGOCPS\n"
                                            "AND N.DATAHORA >= :HOJE AND N.DATAHORA < :AMANHA\n"
                                            "AND EXISTS (SELECT 1 FROM NOTAMED3 E WHERE E.A_NOTAMED = N.A_NOTAMED)\n"
                                            "ORDER BY N.DATAHORA, N.A_NOTAMED"),
                             dia, transacao));
    d.field(QStringLiteral("PROCEDIMENTO"))
        .setValue(db::scalar(banco,
                             QStringLiteral("SELECT FIRST 1 A_NOME FROM SERVICOS\n"
                                            "WHERE GRUPOSUS = :GRUPOSUS AND A_CODAMB = :A_CODAMB"),
                             {{QStringLiteral("GRUPOSUS"), d.field(QStringLiteral("GRUPOSUS")).asString()},
                              {QStringLiteral("A_CODAMB"), d.field(QStringLiteral("PRINCIPAL")).asString()}},
                             transacao));
    // MAX over no rows still returns one row holding null, so a stay without a discharge gets no
    // date.
    d.field(QStringLiteral("ALTAMEDICA"))
        .setValue(db::scalar(banco, QStringLiteral("SELECT MAX(DATA) FROM ALTA WHERE CODIGOCPS = :CODIGOCPS"),
                             {{QStringLiteral("CODIGOCPS"), codigocps}}, transacao));
    const db::Field& nasc = d.field(QStringLiteral("NASC"));
    if (!nasc.isNull())
        d.field(QStringLiteral("IDADE")).setValue(globalpac::IdadeAnos(hoje, nasc.asDateTime().date()));
    const std::optional<AvaliacaoSepse> avaliacao = UltimaAvaliacaoSepse(banco, transacao, int(codigocps));
    // 0.0 stands both for no assessment and for an assessment without a temperature.
    d.field(QStringLiteral("TEMPERATURA")).setValue(avaliacao && avaliacao->temperatura ? *avaliacao->temperatura : 0.0);
    d.field(QStringLiteral("SEPSE")).setValue(NivelSepse(avaliacao));
}
