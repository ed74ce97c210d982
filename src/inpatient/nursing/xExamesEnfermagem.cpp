/*
 * Prepares exam and treatment data for display: reads results as numbers, flags those outside
 * their range, lays results out by day for a chart, writes the antibiotic courses as a text table
 * and splits a billing parameter. The functions keep no state between calls. Those that read text
 * return no value when it does not have the expected form, instead of a guessed number.
 */
#include "inpatient/nursing/xExamesEnfermagem.h"

#include <QRegularExpression>

#include "core/xRotinasTexto.h"
#include "data/xNomeStatusExame.h"
#include "inpatient/prescription/xResumoAntibioticos.h"

std::optional<double> ValorExameNumerico(const QString& valor)
{
    QString t = valor.trimmed();
    // Only the first dot becomes a comma, so "1.5" reads as 1.5, while "1.234,5" ends up with two
    // commas and is refused. Signs such as "<" are refused as well.
    const qsizetype ponto = t.indexOf(QLatin1Char('.'));
    if (ponto >= 0)
        t[ponto] = QLatin1Char(',');
    static const QRegularExpression numero(QStringLiteral("^[-+]?\\d+(,\\d+)?$"));
    if (!numero.match(t).hasMatch())
        return std::nullopt;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

QString AtencaoExame(const std::optional<double>& valor, const QVariant& minimo, const QVariant& maximo)
{
    // Both limits are needed: a result with only one of them is never flagged.
    if (!valor || minimo.isNull() || maximo.isNull() || !minimo.isValid() || !maximo.isValid())
        return QStringLiteral("N");
    // The limits themselves are normal: with 70 to 99, 99 gives "N" and 99.1 gives "V".
    return *valor < minimo.toDouble() || *valor > maximo.toDouble() ? QStringLiteral("V") : QStringLiteral("N");
}

QString NomeStatusExameEnf(const QString& tipo, bool temNumLaudo, const QString& assinatura, const QString& statusLab,
                           bool laudado)
{
    return NomeStatus({tipo, temNumLaudo, assinatura, statusLab, laudado}, VarianteStatusExame::ExamesEnfermagem);
}

DiasGraficoExames MontaGraficoExames(const QList<ResultadoGrafico>& linhas, const QDate& primeiro, const QDate& ultimo)
{
    DiasGraficoExames g;
    if (!primeiro.isValid() || !ultimo.isValid() || ultimo < primeiro)
        return g;
    // Both end days count, so the 1st to the 3rd gives three columns.
    const int n = int(primeiro.daysTo(ultimo)) + 1;
    for (int i = 0; i < n; ++i)
        g.dias << primeiro.addDays(i).toString(QStringLiteral(" dd/MM/yy"));
    for (const ResultadoGrafico& r : linhas) {
        // Only the last series is compared, so rows must come grouped by exam, or one exam would
        // be split into several series. The series is created before the date test, so an exam
        // with no day inside the period still appears, all zeros.
        if (g.series.isEmpty() || g.series.last().exame != r.exame) {
            g.series.append({r.exame, {}});
            g.series.last().valores.fill(0.0, n);
        }
        const int dia = int(primeiro.daysTo(r.data));
        // A later row of the same day replaces the earlier one. Days without a result, and results
        // without a number, show 0.
        if (dia >= 0 && dia < n)
            g.series.last().valores[dia] = r.valor.value_or(0.0);
    }
    return g;
}

QString TabelaAntibioticosTexto(const QList<CursoAntibiotico>& cursos)
{
    const QString traco = Replica(QStringLiteral("="), 82);
    QStringList linhas;
    linhas << CompletaDireita(QStringLiteral("MEDICAMENTO"), 60) + QLatin1Char('|') +
                  CompletaDireita(QStringLiteral("INICIAL"), 12) + QLatin1Char('|') +
                  CompletaDireita(QStringLiteral("FINAL"), 14);
    linhas << traco;
    for (const CursoAntibiotico& c : cursos)
        linhas << CompletaDireita(c.antibiotico.trimmed(), 60) + QLatin1Char('|') + CompletaDireita(c.inicio, 12) +
                      QLatin1Char('|') + CompletaDireita(c.fim, 12);
    linhas << traco;
    return linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

std::optional<CobrancaFisio> LeCobrancaFisio(const QString& parametro)
{
    const qsizetype separador = parametro.indexOf(QLatin1Char(';'));
    const QString numero = (separador < 0 ? parametro : parametro.left(separador)).trimmed();
    bool ok = false;
    const qlonglong codigo = numero.toLongLong(&ok);
    // The length limit counts the characters typed, leading zeros included, so eleven digits are
    // refused even when the value is small.
    if (!ok || codigo <= 0 || numero.size() > 10)
        return std::nullopt;
    // The code is laid out on ten digits before it is cut: "1234567;Sessão" gives "0001234567", so
    // group "00", code "01234567" and caption "Sessão". Without a semicolon the ten digits are the
    // caption.
    const QString dez = FormataNumeroZeros(10, double(codigo));
    CobrancaFisio c;
    c.grupo = dez.left(2);
    c.codigo = dez.mid(2, 8);
    c.legenda = separador < 0 ? dez : parametro.mid(separador + 1).trimmed();
    return c;
}
