/*
 * Works out the price of one procedure row under one plan, reading the database but writing
 * nothing. The two `de` functions copy the current dataset rows into plain structs, so the
 * calculation no longer depends on where the datasets stand. PrecoConsultaPrecos then tries the
 * sources in a fixed order and falls through to precoCBHPM or precoPorCH when no earlier one
 * answers. The small lookups run in the caller's transaction, and an empty optional from them
 * means that no row was found, which is not the same as a value of 0.
 */
#include "billing/catalogue/prices/xPrecoConsultaPrecos.h"

#include <QDateTime>
#include <QVariant>

#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/util/Currency.h"

namespace {

bool codigoDeConsulta(const QString& codigo)
{
    return codigo == QLatin1String("00010014") || codigo == QLatin1String("01010014") ||
           codigo == QLatin1String("10101012");
}

// The kinds whose porte uses the SADT value when the plan sets one.
bool tipoSADT(const QString& tipo)
{
    static const QStringList tipos = {"E", "P", "U", "Q", "R", "M", "O"};
    return tipos.contains(tipo);
}

// Among several rows the highest INDICE wins. A row whose A_QUANTIDA is null counts as a fixed
// price of 0 and still stops the calculation; only a missing row lets it go on.
std::optional<double> precoFixo(db::Database& banco, db::Transaction* tr, int convenio, const QString& codigo)
{
    const QVariant v = db::scalar(banco,
                                  QStringLiteral("select first 1 coalesce(A_QUANTIDA, 0) from PRECOS "
                                                 "where CONVENIO = :CONVENIO and A_CODIGOAMB = :CODIGO order by INDICE desc"),
                                  {{QStringLiteral("CONVENIO"), convenio}, {QStringLiteral("CODIGO"), codigo}}, tr);
    if (v.isNull())
        return std::nullopt;
    return v.toDouble();
}

// sadt stays empty when VALORSADT is null, so that a SADT value of 0 can be told from none.
struct ValorPorte {
    double valor = 0;
    std::optional<double> sadt;
};

// The porte is matched as given or with one zero in front, so "1A" also finds a row stored as
// "01A". The lowest INDICE wins.
std::optional<ValorPorte> porteDoPlano(db::Database& banco, db::Transaction* tr, int convenio, const QString& porte)
{
    db::Statement s(banco, tr);
    s.setSql(QStringLiteral("select first 1 coalesce(VALOR, 0), VALORSADT from CONVPORTE "
                            "where CONVENIO = :CONVENIO and (PORTE = :PORTE or PORTE = :PORTE0) order by INDICE"));
    s.param(QStringLiteral("CONVENIO")).setValue(convenio);
    s.param(QStringLiteral("PORTE")).setValue(porte);
    s.param(QStringLiteral("PORTE0")).setValue(QStringLiteral("0") + porte);
    s.execute();
    if (!s.next())
        return std::nullopt;
    ValorPorte p{s.value(0).toDouble(), std::nullopt};
    if (!s.value(1).isNull())
        p.sadt = s.value(1).toDouble();
    s.close();
    return p;
}

// The first inflation row of the plan covering the code whose TIPO is null or one of `tipos`
// (empty: any TIPO); 0 without one.
double inflacao(db::Database& banco, db::Transaction* tr, int convenio, const QString& codigo, const QString& tipo)
{
    // The condition and its parameter hang on the same test, here and below, so that the SQL and
    // the values bound to it always match.
    const QString condicaoTipo = tipo.isEmpty() ? QString() : QStringLiteral(" and (TIPO is null or TIPO = :TIPO)");
    QVariantMap p{{QStringLiteral("CONVENIO"), convenio}, {QStringLiteral("CODIGO"), codigo},
                  {QStringLiteral("CODIGO2"), codigo}};
    if (!tipo.isEmpty())
        p.insert(QStringLiteral("TIPO"), tipo);
    const QVariant v = db::scalar(banco,
                                  QStringLiteral("select first 1 coalesce(INFLACAO, 0) from CONVENIOINFLACAO "
                                                 "where CONVENIO = :CONVENIO and A_CODAMB1 <= :CODIGO and A_CODAMB2 >= :CODIGO2") +
                                      condicaoTipo + QStringLiteral(" order by INDICE"),
                                  p, tr);
    return v.isNull() ? 0.0 : v.toDouble();
}

// Example: porte 200 with CH 0.5 gives 100, raised by 10% to 110; UCO 10 with CO 2 gives 20; film
// 0.5 at 20 gives 10; the price is 140. A porte the plan lacks adds nothing.
double precoCBHPM(db::Database& banco, db::Transaction* tr, const PlanoPrecos& plano, const LinhaPreco& l)
{
    const bool sadt = tipoSADT(l.tipo);
    auto valorDe = [sadt](const ValorPorte& p) { return sadt && p.sadt ? *p.sadt : p.valor; };
    double portePart = 0;
    if (const auto p = porteDoPlano(banco, tr, plano.convenio, l.chb))
        portePart = valorDe(*p) * l.ch;
    double operacional = 0;
    if (l.co != 0) {
        if (const auto uco = porteDoPlano(banco, tr, plano.convenio, QStringLiteral("UCO")))
            operacional = valorDe(*uco) * l.co;
    }
    // Porte and operational cost look up their inflation separately, as TIPO P and U. The rate is
    // a percentage: 10 multiplies by 1.1. Film is left out of both.
    portePart *= 1 + inflacao(banco, tr, plano.convenio, l.codigo, QStringLiteral("P")) / 100;
    operacional *= 1 + inflacao(banco, tr, plano.convenio, l.codigo, QStringLiteral("U")) / 100;
    const double valorFilme = l.tipo == QLatin1String("Q") && plano.filmeTom ? *plano.filmeTom : plano.filme;
    // Only the film part is rounded to cents; the sum is returned as it is.
    return portePart + operacional + ArredondaCentavos(l.filme * valorFilme);
}

double precoPorCH(db::Database& banco, db::Transaction* tr, const PlanoPrecos& plano, const LinhaPreco& l)
{
    // These values stand for the types not named below. The branches replace them by A_TIPO, and S
    // also drops the film.
    double ch = plano.valorMoeda, co = plano.valorMoeda, filme = plano.filme;
    if (l.tipo == QLatin1String("R") || l.tipo == QLatin1String("U")) {
        ch = plano.valorCHRX;
        co = plano.valorCORX;
    } else if (l.tipo == QLatin1String("Q")) {
        ch = plano.valorCHTom;
        co = plano.valorCOTom;
        if (plano.filmeTom)
            filme = *plano.filmeTom;
    } else if (l.tipo == QLatin1String("E")) {
        ch = co = plano.valorMoedaExame;
    } else if (l.tipo == QLatin1String("S")) {
        ch = co = plano.valorCHFisio;
        filme = 0;
    }
    double partes = l.ch * ch + l.co * co;
    const double valorFilme = ArredondaCentavos(l.filme * filme);
    // Inflation is applied before the film is added, so film is not raised. Example: CH 100 at
    // 0.30 plus CO 10 at 0.50 is 35, with 10% 38.50, and film of 6.66 makes 45.16.
    if (plano.fromConvenio != 10)
        partes *= 1 + inflacao(banco, tr, plano.convenio, l.codigo, QString()) / 100;
    return partes + valorFilme;
}

double numero(db::DataSet& d, const char* campo)
{
    return d.field(QString::fromLatin1(campo)).asFloat();
}

}  // namespace

double ArredondaCentavos(double valor)
{
    return util::Currency::cents(valor).toDouble();
}

// Both ends count, compared at midnight: a value ending on the day itself is still in force. Where
// periods overlap, the latest A_INICIO wins.
double ValorMoedaEmVigor(db::Database& banco, db::Transaction* tr, const QVariant& moeda, const QDate& dia)
{
    if (moeda.isNull())
        return 0;
    const QDateTime d(dia, QTime(0, 0));
    const QVariant v = db::scalar(banco,
                                  QStringLiteral("select first 1 coalesce(A_VALOR, 0) from MOEDASTAB where MOEDAS = :MOEDA "
                                                 "and (A_INICIO is null or A_INICIO <= :DIA) "
                                                 "and (A_FIM is null or A_FIM >= :DIA2) order by A_INICIO desc"),
                                  {{QStringLiteral("MOEDA"), moeda}, {QStringLiteral("DIA"), d}, {QStringLiteral("DIA2"), d}},
                                  tr);
    return v.isNull() ? 0.0 : v.toDouble();
}

PlanoPrecos PlanoPrecos::de(db::DataSet& c)
{
    PlanoPrecos p;
    p.convenio = c.field(QStringLiteral("CONVENIO")).asInteger();
    p.fromConvenio = c.field(QStringLiteral("FROMCONVENIO")).asInteger();
    p.tabHon = c.field(QStringLiteral("TABHON")).asInteger();
    p.tabTaxa = c.field(QStringLiteral("TABTAXA")).asInteger();
    p.cbhpm = !c.field(QStringLiteral("TABCBHPM")).asString().trimmed().isEmpty();
    p.consulta = numero(c, "CONSULTA");
    p.filme = numero(c, "FILME");
    // Null must stay apart from 0: without a value, Q rows fall back to FILME, while a stored 0
    // prices their film at 0.
    if (!c.field(QStringLiteral("FILMETOM")).isNull())
        p.filmeTom = numero(c, "FILMETOM");
    p.valorMoeda = numero(c, "VALORMOEDA");
    p.valorMoedaExame = numero(c, "VALORMOEDAEXAME");
    p.valorCHTom = numero(c, "VALORCHTOM");
    p.valorCOTom = numero(c, "VALORCOTOM");
    p.valorCHRX = numero(c, "VALORCHRX");
    p.valorCORX = numero(c, "VALORCORX");
    p.valorCHFisio = numero(c, "VALORCHFISIO");
    return p;
}

// The values are matched to the struct's fields by position, and swapping two of the same type
// would still compile. CHB is trimmed because porteDoPlano compares it for equality.
LinhaPreco LinhaPreco::de(db::DataSet& s)
{
    return {s.field(QStringLiteral("A_CODAMB")).asString(), s.field(QStringLiteral("A_TIPO")).asString(),
            s.field(QStringLiteral("CHB")).asString().trimmed(), numero(s, "CH"), numero(s, "CO"), numero(s, "A_FILME")};
}

std::optional<double> PrecoConsultaPrecos(db::Database& banco, db::Transaction* tr, const PlanoPrecos& plano,
                                          const LinhaPreco& linha)
{
    // Comes before the PRECOS lookup, so a fixed price for a consultation code has no effect.
    if (codigoDeConsulta(linha.codigo))
        return plano.consulta;
    if (plano.cbhpm) {
        // Also decided before PRECOS: "17120030" gets no price even with a row there, while
        // "17120045" goes on to the lookups.
        if (linha.codigo.startsWith(QLatin1String("171200")) && !linha.codigo.startsWith(QLatin1String("1712004")))
            return std::nullopt;
        if (const auto fixo = precoFixo(banco, tr, plano.convenio, linha.codigo))
            return fixo;
        return precoCBHPM(banco, tr, plano, linha);
    }
    if (const auto fixo = precoFixo(banco, tr, plano.convenio, linha.codigo))
        return fixo;
    return precoPorCH(banco, tr, plano, linha);
}
