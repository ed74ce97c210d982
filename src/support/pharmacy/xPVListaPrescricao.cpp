/*
 * Builds the SQL text and the bound parameters that list prescription parts, without touching a
 * database itself. A period condition comes first, the filter's state, type and wards append
 * theirs, and the result goes between a fixed SELECT and its GROUP BY. Ward numbers travel as
 * named parameters in the same map as the dates, so the caller binds whatever the map holds.
 * Naming a plan type is a separate lookup on the code alone.
 */
#include "support/pharmacy/xPVListaPrescricao.h"

#include <QDateTime>
#include <QStringList>

namespace farmacia {

ConsultaPartes SqlPartesPrescricao(const FiltroPartes& filtro)
{
    // SENECESSARIO is tested for null apart because in SQL null <> 'S' is not true, and those
    // items would drop out.
    QString where = QStringLiteral(
        "WHERE N.DATAHORA >= :W_DATA1 AND N.DATAHORA <= :W_DATA2 AND N2.PARCELA IS NOT NULL "
        "AND (N2.SENECESSARIO IS NULL OR N2.SENECESSARIO <> 'S')");
    // Applied before the grouping, so a part with some items numbered still appears through its
    // free ones.
    if (filtro.soNaoDispensadas)
        where += QStringLiteral(" AND N2.NUMEROREF IS NULL");
    if (filtro.tipo == TipoPartes::Emergencia)
        where += QStringLiteral(" AND C.CODIGOPLA < 3");
    else if (filtro.tipo == TipoPartes::Internamento)
        where += QStringLiteral(" AND C.CODIGOPLA >= 3");
    ConsultaPartes c;
    if (filtro.tipo == TipoPartes::Internamento && !filtro.alas.empty()) {
        // The ward of the bed the attendance occupies now.
        where += QStringLiteral(" AND EXISTS (SELECT 1 FROM LEITONOMOMENTO(N.CODIGOCPS, CURRENT_TIMESTAMP) B "
                                "LEFT JOIN LEITOS L ON (L.LEITO = B.LEITO) WHERE COALESCE(B.A_ALA, L.A_GRUPO) IN (") +
                 ParametrosEmLista(QStringLiteral("ALA"), filtro.alas, c.parametros) + QStringLiteral("))");
    }
    c.sql = QStringLiteral(
                "SELECT N.A_NOTAMED, N2.PARCELA, N.CODIGOCPS, P.A_NOME AS NOMEPACIENTE, N.DATAHORA, M.A_NOME, "
                "C.CODIGOPLA, MAX(N2.NUMEROREF) AS NUMEROREF, N.IMPRESSO FROM NOTAMED2 N2 "
                "INNER JOIN NOTAMED N ON (N.A_NOTAMED = N2.A_NOTAMED) "
                "INNER JOIN CPS1 C ON (C.CODIGOCPS = N.CODIGOCPS) "
                "LEFT JOIN MEDICOS M ON (M.A_MEDICOS = N.A_MEDICOS) "
                "LEFT JOIN PACIENTE P ON (P.CODIGOPAC = C.CODIGOPAC) ") +
            where +
            QStringLiteral(" GROUP BY N.A_NOTAMED, N2.PARCELA, N.CODIGOCPS, P.A_NOME, N.DATAHORA, M.A_NOME, "
                           "C.CODIGOPLA, N.IMPRESSO ORDER BY N.A_NOTAMED DESC, N2.PARCELA");
    // Both limits are inclusive: a filter with de equal to ate covers that day from 00:00:00 to
    // 23:59:59.
    c.parametros.insert(QStringLiteral("W_DATA1"), QDateTime(filtro.de, QTime(0, 0)));
    c.parametros.insert(QStringLiteral("W_DATA2"), QDateTime(filtro.ate, QTime(23, 59, 59)));
    return c;
}

// Prefix ALA with values 4 and 9 returns ":ALA0, :ALA1" and binds ALA0 = 4, ALA1 = 9. An empty
// vector returns an empty text, which would make "IN ()", so the caller tests for it first.
QString ParametrosEmLista(const QString& prefixo, const std::vector<int>& valores, QVariantMap& parametros)
{
    QStringList nomes;
    for (size_t i = 0; i < valores.size(); ++i) {
        const QString nome = prefixo + QString::number(i);
        nomes << QLatin1Char(':') + nome;
        parametros.insert(nome, valores[i]);
    }
    return nomes.join(QStringLiteral(", "));
}

QString TipoDoPlano(int codigopla)
{
    switch (codigopla) {
    case 1:
        return QString::fromUtf8("Ambulatório");
    case 2:
        return QString::fromUtf8("Emergência");
    case 3:
        return QStringLiteral("Internamento");
    default:
        return QStringLiteral("AIH");
    }
}

}  // namespace farmacia
