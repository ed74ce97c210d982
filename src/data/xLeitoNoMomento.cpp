#include "data/xLeitoNoMomento.h"

#include "platform/db/Statement.h"

QString LeitoNoMomento(db::Database& banco, db::Transaction* transacao, int codigoint, const QDateTime& momento)
{
    db::Statement q(banco, transacao);
    q.setSql(QStringLiteral("SELECT I.DATA, I.HORA, AL.A_NOME, L.A_NOME FROM INTER4 I\n"
                            "LEFT JOIN LEITOS L ON (L.LEITO = I.LEITO)\n"
                            "LEFT JOIN ALAS AL ON (AL.A_ALA = L.A_GRUPO)\n"
                            "WHERE I.CODIGOINT = :CODIGOINT AND COALESCE(I.LEITO, 0) <> 0 AND I.DATA IS NOT NULL\n"
                            "ORDER BY I.DATA DESC, I.HORA DESC, I.INTER4NO DESC"));
    q.param(QStringLiteral("CODIGOINT")).setValue(codigoint);
    q.execute();
    // A move of the same minute as the moment counts: the moment runs to the minute's end.
    const QDateTime limite(momento.date(), QTime(momento.time().hour(), momento.time().minute(), 59, 999));
    while (q.next()) {
        const QDate dia = q.value(0).toDateTime().date();
        const QTime hora = q.value(1).isNull() ? QTime(0, 0) : q.value(1).toDateTime().time();
        if (QDateTime(dia, hora) > limite)
            continue;
        const QString leito = q.value(2).toString().trimmed() + QStringLiteral(",") + q.value(3).toString().trimmed();
        q.close();
        return leito;
    }
    return {};
#include <QStringList>
QString LeitoMomento::texto(const QString& semLeito) const
    if (!encontrado)
        return semLeito;
    QStringList partes;
    for (const QString& p : {nomeAla.trimmed(), nomeLeito.trimmed()})
        if (!p.isEmpty())
            partes << p;
    return partes.isEmpty() ? semLeito : partes.join(QLatin1Char(' '));
}
LeitoMomento LeitoNoMomento(db::Database& banco, db::Transaction* transacao, int codigoint, const QDateTime& momento)
    LeitoMomento r;
    // The move's own ward; the bed's ward where an old move lacks it.
    q.setSql(QStringLiteral(
        "SELECT M.LEITO, COALESCE(M.A_ALA, L.A_GRUPO) AS ALA, A.A_NOME AS NOMEALA, L.A_NOME AS NOMELEITO "
        "FROM LEITONOMOMENTO(:CODIGOINT, :MOMENTO) M "
        "LEFT JOIN LEITOS L ON (L.LEITO = M.LEITO) "
        "LEFT JOIN ALAS A ON (A.A_ALA = COALESCE(M.A_ALA, L.A_GRUPO))"));
    q.param(QStringLiteral("MOMENTO")).setValue(momento);
    if (q.next()) {
        r.encontrado = true;
        r.leito = q.value(0).toInt();
        r.ala = q.value(1).toInt();
        r.nomeAla = q.value(2).toString();
        r.nomeLeito = q.value(3).toString();
    return r;
}
