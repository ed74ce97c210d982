#include "inpatient/prescription/xTabelaResultados.h"

#include <QSet>
#include <algorithm>

TabelaResultados MontaTabelaResultados(const QList<ValorLaudo>& valores)
{
    QList<ValorLaudo> ordem = valores;
    std::stable_sort(ordem.begin(), ordem.end(), [](const ValorLaudo& a, const ValorLaudo& b) { return a.quando < b.quando; });
    TabelaResultados t;
    QSet<QDate> datas;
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
