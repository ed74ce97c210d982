/*
 * Turns the filled report variables of an attendance into a table of exams by date. The query
 * yields one value per report and variable, and MontaTabelaResultados groups them without touching
 * the database, so it can be fed any list of values.
 */
#include "inpatient/prescription/xTabelaResultados.h"

#include <QSet>
#include <algorithm>

#include "platform/db/Statement.h"

TabelaResultados MontaTabelaResultados(const QList<ValorLaudo>& valores)
{
    QList<ValorLaudo> ordem = valores;
    // Oldest first, so that a later value overwrites an earlier one of the same day. Being stable,
    // the sort leaves values of the same instant in their given order, and the last of them stays.
    std::stable_sort(ordem.begin(), ordem.end(), [](const ValorLaudo& a, const ValorLaudo& b) { return a.quando < b.quando; });
    TabelaResultados t;
    QSet<QDate> datas;
    // The map iterates by exam and then variable, which gives the rows their order without another
    // sort.
    QMap<QPair<QString, QString>, QMap<QDate, QString>> celulas;
    for (const ValorLaudo& v : ordem) {
        if (v.valor.trimmed().isEmpty())
            continue;
        datas.insert(v.quando.date());
        celulas[{v.exame, v.variavel}][v.quando.date()] = v.valor.trimmed();   // a later report of the day wins
    }
    t.datas = datas.values();
    std::sort(t.datas.begin(), t.datas.end());
    for (auto it = celulas.cbegin(); it != celulas.cend(); ++it)
        t.linhas.append({it.key().first, it.key().second, it.value()});
    return t;
}

QList<ValorLaudo> ValoresLaudoDoAtendimento(db::Database& banco, db::Transaction* transacao, int codigocps)
{
    db::Statement q(banco, transacao);
    q.setSql(QStringLiteral("SELECT S.A_NOME, V.DESCRICAO, L.DATA, L.HORA, TRIM(V.VALOR) FROM CPSLAUDOVAR V "
                            "INNER JOIN CPSLAUDO2 L ON (L.CODIGOCPS2 = V.CODIGOCPS) "
                            "INNER JOIN SERVICOS S ON (S.CODIGOSERV = L.CODIGOSERV) "
                            "WHERE V.CPS = :C AND V.VALOR IS NOT NULL AND TRIM(V.VALOR) <> '' "
                            "ORDER BY S.A_NOME, V.DESCRICAO, L.DATA, L.HORA"));
    q.param(QStringLiteral("C")).setValue(codigocps);
    q.execute();
    QList<ValorLaudo> valores;
    while (q.next()) {
        QDateTime quando = q.value(2).toDateTime();
        // Without an HORA the time that came with DATA stands.
        if (!q.value(3).isNull())
            quando.setTime(q.value(3).toDateTime().time());
        valores.append({q.value(0).toString(), q.value(1).toString(), quando, q.value(4).toString()});
    }
    return valores;
}

TabelaResultados TabelaResultadosDoAtendimento(db::Database& banco, db::Transaction* transacao, int codigocps)
{
    return MontaTabelaResultados(ValoresLaudoDoAtendimento(banco, transacao, codigocps));
}
