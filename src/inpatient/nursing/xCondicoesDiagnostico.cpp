/*
 * Turns the chosen diagnosis records into three WHERE lines, each with the map of values its query
 * must bind. The records are first split into group codes and answer keys, then lista writes each
 * IN list and fills the matching map in one pass, so names and values cannot drift apart.
 */
#include "inpatient/nursing/xCondicoesDiagnostico.h"

#include <QStringList>

namespace {
namespace WS_UNIDADE {

// "(:P0, :P1 ...)" with each value bound; "(NULL)" for none, which matches nothing.
QString lista(const char* prefixo, const QList<int>& valores, QVariantMap& parametros)
{
    if (valores.isEmpty())
        return QStringLiteral("(NULL)");
    QStringList nomes;
    for (int i = 0; i < valores.size(); ++i) {
        const QString nome = QString::fromLatin1(prefixo) + QString::number(i);
        nomes << QLatin1Char(':') + nome;
        parametros.insert(nome, valores.at(i));
    }
    return QLatin1Char('(') + nomes.join(QStringLiteral(", ")) + QLatin1Char(')');
}

}  // namespace WS_UNIDADE
}  // namespace

CondicoesDiagnostico MontaCondicoesDiagnostico(int codigocps, const QList<RegistroDiagnostico>& escolhidos)
{
    using WS_UNIDADE::lista;
    QList<int> diagnosticos, chaves;
    for (const RegistroDiagnostico& r : escolhidos) {
        // Several records may share a diagnosis, so its code goes in once, while every record
        // keeps its own answer key.
        if (!diagnosticos.contains(r.diagnostico))
            diagnosticos << r.diagnostico;
        chaves << r.indice;
    }
    CondicoesDiagnostico c;
    c.parametrosDiagnostico.insert(QStringLiteral("CODIGOCPS"), codigocps);
    c.diagnostico = QStringLiteral("WHERE CODIGOCPS = :CODIGOCPS AND DIAGNOSTICO IN ") +
                    lista("D", diagnosticos, c.parametrosDiagnostico);
    // Both lists carry the same codes in one map, so they need different prefixes: diagnoses 12
    // and 15 become :G0, :G1 and again :H0, :H1.
    c.grupos = QStringLiteral("WHERE (ID_PRONT_GRUPO IN ") + lista("G", diagnosticos, c.parametrosGrupos) +
               QStringLiteral(" OR ID_PRONT_GRUPO_PAI IN ") + lista("H", diagnosticos, c.parametrosGrupos) + QLatin1Char(')');
    c.respostas = QStringLiteral("WHERE P.PRONT_CPS IN ") + lista("R", chaves, c.parametrosRespostas) +
                  QStringLiteral(" AND P.PRONT_RESPOSTA IS NOT NULL");
    return c;
}
