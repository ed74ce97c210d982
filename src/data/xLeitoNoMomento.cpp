/*
 * Finds the bed and ward of a CODIGOINT at a given moment and formats them as one label. The
 * LEITONOMOMENTO procedure supplies the move, and the joins add the names.
 */
#include "data/xLeitoNoMomento.h"

#include <QStringList>

#include "platform/db/Statement.h"

QString LeitoMomento::texto(const QString& semLeito) const
{
    if (!encontrado)
        return semLeito;
    // Blank names are dropped: "UTI " and "12" give "UTI 12", and an empty ward name gives "12"
    // alone.
    QStringList partes;
    for (const QString& p : {nomeAla.trimmed(), nomeLeito.trimmed()})
        if (!p.isEmpty())
            partes << p;
    return partes.isEmpty() ? semLeito : partes.join(QLatin1Char(' '));
}

LeitoMomento LeitoNoMomento(db::Database& banco, db::Transaction* transacao, int codigoint, const QDateTime& momento)
{
    LeitoMomento r;
    db::Statement q(banco, transacao);
    // The move's own ward; the bed's ward where an old move lacks it.
    q.setSql(QStringLiteral(
        "SELECT M.LEITO, COALESCE(M.A_ALA, L.A_GRUPO) AS ALA, A.A_NOME AS NOMEALA, L.A_NOME AS NOMELEITO "
        "FROM LEITONOMOMENTO(:CODIGOINT, :MOMENTO) M "
        "LEFT JOIN LEITOS L ON (L.LEITO = M.LEITO) "
        "LEFT JOIN ALAS A ON (A.A_ALA = COALESCE(M.A_ALA, L.A_GRUPO))"));
    q.param(QStringLiteral("CODIGOINT")).setValue(codigoint);
    q.param(QStringLiteral("MOMENTO")).setValue(momento);
    q.execute();
    // The left joins keep the row when the bed or ward is unknown; missing names read as empty
    // text, and texto() falls back to semLeito if both are missing.
    if (q.next()) {
        r.encontrado = true;
        r.leito = q.value(0).toInt();
        r.ala = q.value(1).toInt();
        r.nomeAla = q.value(2).toString();
        r.nomeLeito = q.value(3).toString();
        q.close();
    }
    return r;
}
