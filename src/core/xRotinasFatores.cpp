/*
 * Works out multipliers and amounts from values handed in by the caller, keeping no state between
 * calls. The two `de` functions copy columns of the dataset's current row into plain structs, so
 * the dataset must stand on the right row when they are called. Both urgency functions settle
 * holidays and Sundays first, then the table kinds with fixed windows, and only then look at their
 * own hours. Times go through minuto before they are compared, so seconds do not count.
 */
#include "core/xRotinasFatores.h"

#include <array>
#include <utility>

#include "platform/db/DataSet.h"

namespace {

// Times of day are compared at minute precision, as the plan's hours are written.
QTime minuto(const QTime& t) { return t.isValid() ? QTime(t.hour(), t.minute()) : QTime(0, 0); }

bool entre(const QTime& t, const QTime& de, const QTime& ate) { return t >= de && t <= ate; }

bool tabelaDeHorarioFixo(int tipoTabela) { return tipoTabela == 3 || tipoTabela == 15 || tipoTabela == 39; }

// The fixed windows: Saturday after 12:00, other days after 19:00, every day until 06:59.
bool foraDoHorarioFixo(const QDate& data, const QTime& hora)
{
    // The evening bound is exclusive and the morning one inclusive: on a weekday 19:00:45 becomes
    // 19:00 and is still normal, 19:01 is not, 06:59 is after hours and 07:00 is normal. An
    // invalid time becomes 00:00 and so counts as after hours.
    const QTime t = minuto(hora);
    const QTime inicio = data.dayOfWeek() == Qt::Saturday ? QTime(12, 0) : QTime(19, 0);
    return (t > inicio && t <= QTime(23, 59)) || entre(t, QTime(0, 0), QTime(6, 59));
}

bool domingo(const QDate& data) { return data.dayOfWeek() == Qt::Sunday; }

}  // namespace

HorarioConvenio HorarioConvenio::de(db::DataSet& convenio)
{
    HorarioConvenio h;
    h.adcAmb = convenio.field("ADCAMB").asString();
    auto hora = [&](const char* campo) {
        db::Field& f = convenio.field(campo);
        // NULL becomes an invalid QTime, not midnight, because FatorUrgencia tests NORMAL1 for
        // validity to choose between the plan's hours and the default ones.
        return f.isNull() ? QTime() : f.asTime();
    };
    h.normal1 = hora("NORMAL1");
    h.normal2 = hora("NORMAL2");
    h.sabado1 = hora("SABADO1");
    h.sabado2 = hora("SABADO2");
    return h;
}

double FatorUrgencia(int tipoTabela, const MomentoItem& item, const HorarioConvenio& convenio, bool feriado)
{
    // Comes before the holiday and Sunday test, so the exempted code stays at 1 on those days too.
    if (convenio.adcAmb == QLatin1String("N") && item.codigoAmb == QLatin1String("00010014"))
        return 1;
    if (feriado || domingo(item.data))
        return kFatorUrgencia;
    if (tabelaDeHorarioFixo(tipoTabela))
        return foraDoHorarioFixo(item.data, item.hora) ? kFatorUrgencia : 1;

    const QTime t = minuto(item.hora);
    const QTime fimDoDia(23, 59);
    const QTime meiaNoite(0, 0);
    bool fora;
    // Without NORMAL1 the default window of 22:00 to 05:00 holds on Saturdays as well, and the
    // Saturday columns are not read. Each window is split at midnight because entre cannot span
    // it. With NORMAL1 set, a NULL SABADO1 reads as 00:00 and puts the whole Saturday after hours.
    if (!convenio.normal1.isValid())
        fora = entre(t, QTime(22, 0), fimDoDia) || entre(t, meiaNoite, QTime(5, 0));
    else if (item.data.dayOfWeek() == Qt::Saturday)
        fora = entre(t, minuto(convenio.sabado1), fimDoDia) || entre(t, meiaNoite, minuto(convenio.sabado2));
    else
        fora = entre(t, minuto(convenio.normal1), fimDoDia) || entre(t, meiaNoite, minuto(convenio.normal2));
    return fora ? kFatorUrgencia : 1;
}

double FatorUrgenciaInternacao(int tipoTabela, const QDate& data, const QTime& hora, bool feriado)
{
    if (feriado || domingo(data))
        return kFatorUrgencia;
    if (tabelaDeHorarioFixo(tipoTabela))
        return foraDoHorarioFixo(data, hora) ? kFatorUrgencia : 1;
    const QTime t = minuto(hora);
    return (entre(t, QTime(22, 0), QTime(23, 59)) || entre(t, QTime(0, 0), QTime(5, 59))) ? kFatorUrgencia : 1;
}

FilmeConvenio FilmeConvenio::de(db::DataSet& convenio)
{
    FilmeConvenio f;
    f.tabCbhpm = convenio.field(QStringLiteral("TABCBHPM")).asInteger() != 0;
    f.filme = convenio.field(QStringLiteral("FILME")).asCurrency();
    f.filmeTom = convenio.field(QStringLiteral("FILMETOM")).asCurrency();
    return f;
}

util::Currency ValorFilme(const QString& codigoProcedimento, const FilmeConvenio& convenio)
{
    // Codes are compared as text, which agrees with numeric order as long as both sides have eight
    // digits.
    auto na = [&](const char* de, const char* ate) {
        return codigoProcedimento >= QLatin1String(de) && codigoProcedimento <= QLatin1String(ate);
    };
    const bool tomografia = convenio.tabCbhpm ? na("41000000", "41199999")
                                              : (na("34000000", "34999999") || na("36000000", "36999999"));
    // A zero FILMETOM counts as not filled in, and the general film value is used.
    if (tomografia && !convenio.filmeTom.isZero())
        return convenio.filmeTom;
    return convenio.filme;
}

util::Currency ValorPorteApto(const QString& codigoProcedimento)
{
    static const std::array<std::pair<const char*, int>, 6> kPortes = {{
        {"65620224", 255}, {"65620119", 400}, {"65620127", 577},
        {"65620135", 699}, {"65620143", 866}, {"65620232", 1020},
    }};
    for (const auto& [codigo, valor] : kPortes)
        if (codigoProcedimento == QLatin1String(codigo))
            return util::Currency::fromInteger(valor);
    // Any code outside the table gets this amount.
    return util::Currency::fromInteger(1170);
}

int DosesPorDia(const QString& intervalo)
{
    static const std::array<std::pair<const char*, int>, 9> kDoses = {{
        {"Se ", 1}, {"A c", 1}, {"1/1", 24}, {"2/2", 12}, {"3/3", 8},
        {"4/4", 6}, {"6/6", 4}, {"8/8", 3},  {"12/", 2},
    }};
    // Three characters are enough to tell the intervals apart: "12/12 horas" gives "12/" and 2
    // doses. The match is case-sensitive, and an unlisted start such as "24/" falls through to 1.
    const QString inicio = intervalo.left(3);
    for (const auto& [prefixo, doses] : kDoses)
        if (inicio == QLatin1String(prefixo))
            return doses;
    return 1;
}

int HorasEntre(const QDateTime& fim, const QDateTime& inicio)
{
    // The division drops the remainder towards zero: 1 h 40 min is 6000 s and gives 1, and a `fim`
    // 90 minutes before `inicio` gives -1. An invalid moment makes secsTo return 0.
    return int(inicio.secsTo(fim) / 3600);
}
