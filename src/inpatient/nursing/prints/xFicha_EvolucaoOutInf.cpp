/*
 * Points the inherited Evolucao data set at a single physician note, rebuilding its SQL and
 * parameters and leaving it closed.
 */
#include "inpatient/nursing/prints/xFicha_EvolucaoOutInf.h"

#include "platform/db/DataSet.h"

void TFicha_EvolucaoOutInf::SelecionaUltimaMedica(int codigocps, int evolucao)
{
    Evolucao->close();
    // mid(7) drops the leading "SELECT " so that FIRST 1 can follow the keyword.
    QStringList linhas{QStringLiteral("SELECT FIRST 1 ") + SelecaoEvolucaoImpressa().mid(7),
                       QStringLiteral("WHERE E.CODIGOCPS = :CODIGOCPS AND E.TIPO = '2'")};
    if (evolucao > 0)
        linhas << QStringLiteral("AND E.EVOLUCAO = :EVOLUCAO");
    linhas << QStringLiteral("ORDER BY E.DATAHORA DESC");
    Evolucao->sql().setLines(linhas);
    Evolucao->param(QStringLiteral("CODIGOCPS")).setValue(codigocps);
    if (evolucao > 0)
        Evolucao->param(QStringLiteral("EVOLUCAO")).setValue(evolucao);
}
