/*
 * Turns period codes into date ranges and a pair of dates into an age. Start and end of a period
 * come from separate functions, so a caller must pass both the same code and the same day. The age
 * texts share calculaIdade and textoIdade, and IdadeImpressao picks between full text and whole
 * years by a parameter. DataVazia guards the age texts, IdadeAnos and the age band against an
 * empty birth date, while AnosCompletos takes its dates as they come.
 */
#include "core/xRotinasDatas.h"
#include "core/xParametros.h"

namespace {

QDate primeiroDia(const QDate& d) { return QDate(d.year(), d.month(), 1); }
QDate ultimoDia(const QDate& d) { return QDate(d.year(), d.month(), d.daysInMonth()); }

// Compares month and day only. Someone born on 29 February has not reached the birthday on 28
// February; in a common year it counts from 1 March.
bool antesDoAniversario(const QDate& referencia, const QDate& nascimento)
{
    return referencia.month() < nascimento.month()
        || (referencia.month() == nascimento.month() && referencia.day() < nascimento.day());
}

struct Idade {
    int anos = 0;
    int meses = 0;
    int dias = 0;
};

// Years, months and days as the age texts count them: the months and days are those
// past the last birthday and the last "month day" of the birth.
Idade calculaIdade(const QDate& r, const QDate& b)
{
    Idade i;
    i.anos = r.year() - b.year();
    // The test for more than 0 keeps the years from going to -1 when both dates fall in the same
    // year.
    if (i.anos > 0 && antesDoAniversario(r, b))
        --i.anos;

    // Born on 20 November, seen on 10 February: 2 - 11 + 12 gives 3 months, less one because day
    // 10 comes before day 20, so 2.
    if (r.month() < b.month()) {
        i.meses = r.month() - b.month() + 12;
        if (r.day() < b.day())
            --i.meses;
    } else if (r.month() == b.month()) {
        // In the birth month but before the day, the last birthday was almost a year ago, hence 11
        // months.
        i.meses = r.day() < b.day() ? 11 : 0;
    } else {
        i.meses = r.month() - b.month();
        if (r.day() < b.day())
            --i.meses;
    }

    // Born on day 20, seen on 10 March 2023: 10 February to 10 March is 28 days, less the 10 days
    // between the two day numbers, so 18. Equal day numbers leave 0.
    if (r.day() > b.day())
        i.dias = r.day() - b.day();
    else if (r.day() < b.day())
        i.dias = int(r.addMonths(-1).daysTo(r)) - (b.day() - r.day());
    return i;
}

struct Unidades {
    const char* ano;
    const char* anos;
    const char* mes;
    const char* meses;
    const char* dia;
    const char* dias;
};

QString textoIdade(const QDate& r, const QDate& b, const Unidades& u)
{
    if (DataVazia(b))
        return QStringLiteral("Não Informada");
    const Idade i = calculaIdade(r, b);
    auto parte = [](int n, const char* um, const char* varios) {
        if (n == 1)
            return QString::number(n) + QString::fromUtf8(um);
        if (n > 1)
            return QString::number(n) + QString::fromUtf8(varios);
        return QString();
    };
    QString texto = parte(i.anos, u.ano, u.anos);
    // Months appear up to 5 years of age and days only below 1 year. Parts that are zero are left
    // out, so on the day of birth the text is empty.
    if (i.anos <= 5)
        texto += parte(i.meses, u.mes, u.meses);
    if (i.anos < 1)
        texto += parte(i.dias, u.dia, u.dias);
    return texto;
}

}  // namespace

QDate DataZero() { return QDate(1899, 12, 30); }

bool DataVazia(const QDate& data) { return !data.isValid() || data <= DataZero(); }

QDate InicioPeriodo(int codigo, const QDate& hoje)
{
    switch (codigo) {
    case 0: return hoje;
    case 1: return hoje.addDays(-1);
    case 2: return hoje.addDays(-7);
    case 3: return primeiroDia(hoje);
    // addMonths brings the day back to the end of a shorter month, so 31 March lands in February
    // and not in March again.
    case 4: return primeiroDia(hoje.addMonths(-1));
    case 5: return hoje.addDays(-30);
    default: return DataZero();
    }
}

QDate FimPeriodo(int codigo, const QDate& hoje)
{
    switch (codigo) {
    case 0: return hoje;
    case 1: return hoje.addDays(-1);
    case 2:
    case 3:
    case 5: return hoje;
    case 4: return ultimoDia(hoje.addMonths(-1));
    default: return DataZero();
    }
}

QDate InicioPeriodoFuturo(int codigo, const QDate& hoje)
{
    switch (codigo) {
    case 1: return hoje.addDays(1);
    case 3: return primeiroDia(hoje);
    case 4: return primeiroDia(hoje.addMonths(1));
    // Codes 2 and 5 also come here, since the next 7 and the next 30 days both begin today.
    default: return hoje;
    }
}

QDate FimPeriodoFuturo(int codigo, const QDate& hoje)
{
    switch (codigo) {
    case 1: return hoje.addDays(1);
    case 2: return hoje.addDays(7);
    case 3: return ultimoDia(hoje);
    case 4: return ultimoDia(hoje.addMonths(1));
    case 5: return hoje.addDays(30);
    default: return hoje;
    }
}

int AnosCompletos(const QDate& referencia, const QDate& nascimento)
{
    // The result may be negative: a reference earlier in the birth year gives -1.
    int anos = referencia.year() - nascimento.year();
    if (antesDoAniversario(referencia, nascimento))
        --anos;
    return anos;
}

int IdadeAnos(const QDate& referencia, const QDate& nascimento)
{
    return DataVazia(nascimento) ? 0 : AnosCompletos(referencia, nascimento);
}

QString IdadeExtenso(const QDate& referencia, const QDate& nascimento)
{
    return textoIdade(referencia, nascimento, {" Ano ", " Anos ", " Mês ", " Meses ", " Dia ", " Dias "});
}

QString IdadeAbreviada(const QDate& referencia, const QDate& nascimento)
{
    return textoIdade(referencia, nascimento, {"A ", "A ", "M ", "M ", "D ", "D "});
}

QString FaixaEtaria(const QString& sexo, const QDate& referencia, const QDate& nascimento)
{
    if (DataVazia(nascimento))
        return QStringLiteral("Não Informada");
    // Up to 730 days the band depends on the days elapsed; the later bands use the difference
    // between calendar years.
    const qint64 n = nascimento.daysTo(referencia);
    if (n == 0)
        return QStringLiteral("Nascimento");
    if (n >= 1 && n <= 6)
        return QStringLiteral("1 a 5 dias");
    if (n >= 7 && n <= 14)
        return QStringLiteral("1 semana");
    if (n >= 15 && n <= 30)
        return QStringLiteral("2 semanas");
    if (n >= 31 && n <= 60)
        return QStringLiteral("1 mês");
    if (n >= 61 && n <= 90)
        return QStringLiteral("2 meses");
    if (n >= 91 && n <= 182)
        return QStringLiteral("3 a 6 meses");
    if (n >= 183 && n <= 730)
        return QStringLiteral("0,5 a 2 anos");

    // The birthday plays no part in this difference: a child born in December 2018 counts as 6
    // from 1 January 2024.
    const int anos = referencia.year() - nascimento.year();
    // Any value other than exactly "F", an empty one included, takes the "Homens" label in the
    // bands split by sex.
    const bool mulher = sexo == QLatin1String("F");
    if (n >= 731 && anos < 6)
        return QStringLiteral("2 a 6 anos");
    if (anos >= 6 && anos < 12)
        return QStringLiteral("6 a 12 anos");
    if (anos >= 12 && anos < 18)
        return mulher ? QStringLiteral("12 a 18 anos Mulheres") : QStringLiteral("12 a 18 anos Homens");
    if (anos >= 18 && anos < 49)
        return mulher ? QStringLiteral("18 a 49 anos Mulheres") : QStringLiteral("18 a 49 anos Homens");
    return QStringLiteral("acima de 49");
}

QString IdadeImpressao(const QDate& referencia, const QDate& nascimento)
{
    QString completa;
    BuscaParametro(QStringLiteral("idadecompleta"), completa);
    // A lower-case or padded "s" counts too; an empty value falls through to the whole years.
    if (completa.trimmed().toUpper() == QLatin1String("S"))
        return IdadeExtenso(referencia, nascimento);
    return QString::number(IdadeAnos(referencia, nascimento));
}
