/*
 * Pure calculations and lookups for the control tabs: they take plain values and touch neither
 * database nor widgets. The nutrition functions chain together: the estimated height in
 * centimetres and the factor by state and age both feed the target weight. Input that cannot be
 * used gives nothing, zero or blank, depending on the function, and callers have to tell these
 * apart from a result.
 */
#include "inpatient/nursing/xRegrasControleEnf.h"

#include <algorithm>

#include "inpatient/nursing/xBalancoHidrico.h"

std::optional<QDateTime> TrocaDispositivo(const QDateTime& inicio, const QString& intervalo)
{
    const QString horas = intervalo.trimmed();
    // The digit test is stricter than toLongLong, which would accept a sign: "-5" or "+5" gives
    // none here.
    if (horas.isEmpty() || !inicio.isValid() ||
        !std::all_of(horas.cbegin(), horas.cend(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }))
        return std::nullopt;
    bool ok = false;
    const qint64 n = horas.toLongLong(&ok);
    // Digits alone can still exceed 64 bits, and then there is no due date.
    if (!ok)
        return std::nullopt;
    // An interval of "72" on a start of 01/03 08:00 falls due on 04/03 08:00.
    return inicio.addSecs(n * 3600);
}

PeriodoSinaisVitais PeriodoDosSinaisVitais(const QDate& de, const QString& horaInicial, const QDate& ate,
                                           const QString& horaFinal)
{
    auto hora = [](const QString& texto, int segundos) {
        // Only the first five characters count, so "06:00:00" reads as 06:00. Unreadable text
        // becomes midnight, with the seconds of its end of the period.
        const QTime t = QTime::fromString(texto.trimmed().left(5), QStringLiteral("hh:mm"));
        return t.isValid() ? QTime(t.hour(), t.minute(), segundos) : QTime(0, 0, segundos);
    };
    PeriodoSinaisVitais p;
    p.inicio = QDateTime(de, hora(horaInicial, 0));
    p.fim = QDateTime(ate, hora(horaFinal, 59));
    // With 06:00 and 05:59 on one date, the end 05:59:59 precedes the start and moves to the next
    // day. Two different dates in reverse order are left as given.
    if (ate == de && p.fim < p.inicio)
        p.fim = p.fim.addDays(1);
    return p;
}

std::optional<double> AlturaEstimadaJoelho(const QString& sexo, int idade, double kh)
{
    const QString s = sexo.trimmed().toUpper();
    if (idade <= 0 || (s != QLatin1String("F") && s != QLatin1String("M")))
        return std::nullopt;
    const bool feminino = s == QLatin1String("F");
    // From 65 on, the formulas also subtract an age term. With a knee height of 50, a man of 40
    // gets 2.184 * 50 + 51.875 = 161.075 cm and a woman of 70 gets 91.5 + 84.88 - 16.8 = 159.58
    // cm.
    if (idade < 65)
        return feminino ? 1.83 * kh + 72.803 : 2.184 * kh + 51.875;
    return feminino ? 1.83 * kh + 84.88 - 0.24 * idade : 2.08 * kh + 64.19 - 0.04 * idade;
}

double FatorPesoAlvo(const QString& estado, int idade)
{
    const QString e = estado.trimmed().toUpper();
    // The higher factors start at 66; someone aged exactly 65 still takes the lower one.
    const bool idoso = idade > 65;
    if (e == QLatin1String("E"))
        return idoso ? 24 : 22;
    if (e == QLatin1String("D"))
        return idoso ? 22 : 18.5;
    if (e == QLatin1String("O"))
        return idoso ? 27 : 25;
    // The 0 carries through PesoAlvo, so an unknown state yields a target weight of 0.
    return 0;
}

double PesoAlvo(double fator, double alturaCm)
{
    if (alturaCm <= 0)
        return 0;
    // The height arrives in centimetres: factor 22 at 160 cm gives 22 * 1.6 * 1.6 = 56.32.
    const double m = alturaCm / 100.0;
    return fator * m * m;
}

std::optional<double> IMCPeloPeso(double peso, double alturaCm)
{
    if (peso <= 0 || alturaCm <= 0)
        return std::nullopt;
    // A weight of 64 at 160 cm gives 64 / 2.56 = 25. The guard above also prevents a division by
    // zero.
    const double m = alturaCm / 100.0;
    return peso / (m * m);
}

QString EstadoNutricionalImpresso(const QString& estado)
{
    const QString e = estado.trimmed();
    if (e == QLatin1String("E"))
        return QStringLiteral("Risco Nutricional");
    if (e == QLatin1String("D"))
        return QStringLiteral("DESNUTRIDO");
    if (e == QLatin1String("O"))
        return QStringLiteral("OBESO");
    return {};
}

DiaPlantao DiaDoPlantao(const QDate& referencia)
{
    return {QDateTime(referencia, QTime(0, 0)), QDateTime(referencia, QTime(23, 59, 59))};
}

QString IconeCelulaControle(const QString& campo, const QString& valor)
{
    const QString v = valor.trimmed();
    // Only the first letter is tested, so "S" and "Sim" both count as printed.
    if (campo == QLatin1String("IMPRESSO"))
        return v.startsWith(QLatin1Char('S')) ? QStringLiteral("impresso") : QString();
    if (campo == QLatin1String("DOR")) {
        // A negative band means that the text has no pain picture.
        const int faixa = FaixaIconeDor(v);
        return faixa < 0 ? QString() : QStringLiteral("dor") + QString::number(faixa);
    }
    if (campo == QLatin1String("COR")) {
        if (v.isEmpty() || v == QLatin1String("Nada"))
            return {};
        // The match is case-sensitive: "Azul" gives "newsAzul", while "azul" falls through to
        // plain "news".
        for (const char* cor : {"Azul", "Verde", "Laranja", "Vermelho"})
            if (v == QLatin1String(cor))
                return QStringLiteral("news") + v;
        return QStringLiteral("news");
    }
    return {};
}

std::optional<QString> DicaColunaControleEnf(const QString& campo)
{
    static const std::pair<const char*, const char*> dicas[] = {
        {"DATAHORA", "Data e Hora da medição"},
        {"TEMPERATURA", "Temperatura em graus celsion"},
        {"FR", "Frequencia Respiratória"},
        {"FC", "Frequência Cardiaca"},
        {"PAS", "Pressão arterial sistólica"},
        {"PAM", "Pressão arterial média"},
        {"SO2", "Saturação de Oxigênio"},
        {"GLICEMIA", "Valor da Glicemia"},
        {"VO", "Via Oral"},
        {"IV", "Via intravenoso"},
        {"MED", "Medicamentos"},
        {"SANGUE", "Bolsa de Sangue"},
        {"TOTALDRENO", "Valor total dos Dreno"},
        {"BALANCO", "Balanço Hidrico"},
        {"SONOLENCIA", "Apresenta sonolência (S/N)"},
        {"AGITACAO", "Apresenta agitação (S/N)"},
        {"NECESSITAO2", "Se faz necessário uso de oxigênio (S/N)"},
        {"CONFUSAOMENTAL", "Apresenta quadro de Confusão metal (S/N)"},
        {"COMA", "Coma (S/N)"},
        {"DISPNEIA", "Sensação de falta de ar (S/N)"},
        {"IMPRESSO", "Se a linha foi impressa (S/N)"},
        {"A_NOME", "Resposável pelo registro"},
        {"PIC", ""}, {"DIURESE", ""}, {"HEMODIALISE", ""}, {"GI", ""}, {"DEJECAO", ""},
    };
    // Columns listed with "" return an empty hint, which is a value and differs from the nothing
    // returned for an unlisted column.
    for (const auto& [c, dica] : dicas)
        if (campo.compare(QLatin1String(c), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(dica);
    return std::nullopt;
}
