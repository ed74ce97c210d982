/*
 * Picks the piece of a phonetic pattern that the fewest sampled keys contain, counting all the
 * pieces in one query over at most 2000 patients.
 */
#include "registry/xTrechoFonetico.h"

#include "data/consulta/xTrechoBusca.h"
#include "platform/db/Statement.h"

namespace {
namespace WS_UNIDADE {

constexpr int kAmostra = 2000;

}  // namespace WS_UNIDADE
}  // namespace

QString TrechoFoneticoMaisRaro(db::Database& banco, db::Transaction* transacao, const QString& padrao)
{
    const QStringList trechos = TrechosDoPadrao(padrao);
    // A single piece needs no counting, and value(0) gives an empty string when there is none.
    if (trechos.size() < 2)
        return trechos.value(0);
    QStringList somas;
    for (qsizetype i = 0; i < trechos.size(); ++i)
        somas << QStringLiteral("SUM(IIF(POSITION(CAST(:T%1 AS VARCHAR(3)) IN P.NOMEFONETICO) > 0, 1, 0))").arg(i);
    db::Statement amostra(banco, transacao);
    amostra.setSql(QStringLiteral("SELECT %1 FROM (SELECT FIRST %2 NOMEFONETICO FROM PACIENTE ORDER BY CODIGOPAC) P")
                       .arg(somas.join(QStringLiteral(", ")))
                       .arg(WS_UNIDADE::kAmostra));
    for (qsizetype i = 0; i < trechos.size(); ++i)
        amostra.param(QStringLiteral("T%1").arg(i)).setValue(trechos.at(i));
    amostra.execute();
    if (!amostra.next())
        return trechos.first();
    qsizetype escolhido = 0;
    // Column i counts piece i. The strict comparison keeps the earlier piece on a tie: counts 40,
    // 12, 12 choose index 1. With no patients the sums are null, read as 0, and the first piece
    // stays.
    for (qsizetype i = 1; i < trechos.size(); ++i)
        if (amostra.value(int(i)).toInt() < amostra.value(int(escolhido)).toInt())
            escolhido = i;
    return trechos.at(escolhido);
}
