/*
 * Queries a patient's recent emergency attendances, leaving out the current one, and turns the
 * rows into one line of warning text; the two steps are separate, so the text can be built from a
 * list alone.
 */
#include "data/xEmergenciasRecentes.h"

#include <QDateTime>

#include "data/xDados.h"
#include "platform/db/Statement.h"

QList<EmergenciaRecente> EmergenciasRecentes(int codigopac, int codigocps)
{
    QList<EmergenciaRecente> r;
    if (!Dados || !Dados->conexoes().Fatura)
        return r;
    db::Statement s(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    // Grouping by specialty and A_DATAFAT makes attendances with the same pair one row with a
    // count. The inner join leaves out attendances without a matching specialty.
    s.setSql(QStringLiteral("select FIRST 3 especialidade.NOME, CPS1.a_datafat, count(CPS1.codigocps) from cps1\n"
                            "INNER JOIN ESPECIALIDADE ON (ESPECIALIDADE.CODESP=CPS1.ESPECIALIDADE)\n"
                            "where (CPS1.codigopac = :CODIGOPAC) and (CPS1.codigocps <> :CODIGOCPS)\n"
                            "and (CPS1.codigopla=2) and (CPS1.a_datafat>=(current_date-30))\n"
                            "group by especialidade.NOME, CPS1.a_datafat"));
    s.param(QStringLiteral("CODIGOPAC")).setValue(codigopac);
    s.param(QStringLiteral("CODIGOCPS")).setValue(codigocps);
    s.execute();
    while (s.next())
        r.append({s.value(0).toString(), s.value(1).toDateTime().date(), s.value(2).toInt()});
    s.close();
    return r;
}

QString AvisoEmergenciasRecentes(const QList<EmergenciaRecente>& visitas)
{
    if (visitas.isEmpty())
        return {};
    QString texto = kAvisoEmergenciasRecentes;
    // The count only decides whether an entry appears: two visits in one group still print once.
    // Entries with a count of zero are skipped.
    for (const EmergenciaRecente& v : visitas)
        if (v.quantidade > 0)
            texto += QStringLiteral(",") + v.especialidade.left(3) + QStringLiteral("-") +
                     v.data.toString(QStringLiteral("dd/MM/yyyy"));
    return texto;
}
