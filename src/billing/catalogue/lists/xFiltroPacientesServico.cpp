/*
 * Turns the filter's choices into SQL conditions with named parameters. The two Condicoes
 * functions return the text and add the values to the caller's map; AplicaCondicoes then puts both
 * into a data set. Each condition is joined with a leading AND, so the query must already have a
 * WHERE before that line, and it must define the aliases the conditions use.
 */
#include "billing/catalogue/lists/xFiltroPacientesServico.h"

#include "platform/db/DataSet.h"

QStringList CondicoesItens(const FiltroPacientesServico& f, const QString& item, const QString& codigo,
                           const QString& data, QVariantMap& parametros)
{
    QStringList c;
    c << QStringLiteral("%1.%2 BETWEEN :CODIGOAMB1 AND :CODIGOAMB2").arg(item, codigo);
    parametros[QStringLiteral("CODIGOAMB1")] = f.codigo1;
    parametros[QStringLiteral("CODIGOAMB2")] = f.codigo2;
    // Items keep a day, some with a time: the whole last day counts.
    c << QStringLiteral("%1.%2 >= :DATA1 AND %1.%2 < :DATA2").arg(item, data);
    parametros[QStringLiteral("DATA1")] = QDateTime(f.data1, QTime(0, 0));
    parametros[QStringLiteral("DATA2")] = QDateTime(f.data2.addDays(1), QTime(0, 0));
    if (!f.todasTabelas)
        c << (f.cbhpm ? QStringLiteral("T.PADRAOTISS = '06'") : QStringLiteral("T.PADRAOTISS IS DISTINCT FROM '06'"));
    return c;
}

QStringList CondicoesAmbulatorio(const FiltroPacientesServico& f, QVariantMap& parametros)
{
    QStringList c;
    QStringList tipos;
    if (f.ambulatorio)
        tipos << QStringLiteral("C1.CODIGOPLA = 1");
    if (f.emergencia)
        tipos << QStringLiteral("C1.CODIGOPLA = 2");
    if (f.aih)
        tipos << QStringLiteral("C1.CODIGOPLA >= 3");
    // The parentheses keep the ORs together once the other conditions are joined with AND.
    c << (tipos.isEmpty() ? QStringLiteral("1 = 0") : QLatin1Char('(') + tipos.join(QStringLiteral(" OR ")) + QLatin1Char(')'));
    QString digitos;
    for (QChar ch : f.cnes)
        if (ch.isDigit())
            digitos += ch;
    if (!digitos.isEmpty()) {
        c << QStringLiteral("M.CNES = :CNES");
        parametros[QStringLiteral("CNES")] = digitos;
    }
    return c;
}

void AplicaCondicoes(db::DataSet& ds, int linha, const QStringList& condicoes, const QVariantMap& parametros)
{
    QString texto;
    for (const QString& c : condicoes)
        texto += QStringLiteral(" AND ") + c;
    // Replaces the whole line, so applying a new filter does not pile up on the previous one.
    ds.sql().setLine(linha, texto);
    for (auto it = parametros.begin(); it != parametros.end(); ++it)
        ds.param(it.key()).setValue(it.value());
}
