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
}
