/*
 * Works out which days of a month matter for a doctor's surgery schedule. LeHorasCirurgia loads
 * the weekly hours, which DiasDeCirurgia projects onto a month without touching the database;
 * DiasComMarcacao instead asks a stored procedure for the days. Both day lists put day n at index
 * n - 1 and leave 0 elsewhere.
 */
#include "inpatient/surgery/xDiasCirurgia.h"

#include "platform/db/Statement.h"

namespace {
namespace WS_UNIDADE {

// Monday must stay first: the index is used both for the column order and for Qt's dayOfWeek()
// minus 1.
const char* const dias[] = {"SEGUNDA", "TERCA", "QUARTA", "QUINTA", "SEXTA", "SABADO", "DOMINGO"};

// A period counts when its time lies after midnight; an empty time counts as none.
bool temHora(const QTime& t)
{
    return t.isValid() && t > QTime(0, 0);
}

}  // namespace WS_UNIDADE
}  // namespace

// Selects seven morning columns, then seven afternoon ones, so QUARTA (index 2) is read from
// positions 2 and 9. An unknown doctor leaves the hours at their defaults.
HorasCirurgiaSemana LeHorasCirurgia(db::Database& banco, db::Transaction* tr, int medico)
{
    using WS_UNIDADE::dias;
    QStringList colunas;
    for (const char* d : dias)
        colunas << QString::fromLatin1(d) + QStringLiteral("5");
    for (const char* d : dias)
        colunas << QString::fromLatin1(d) + QStringLiteral("5T");
    db::Statement st(banco, tr);
    st.setSql(QStringLiteral("SELECT %1 FROM MEDICOS WHERE A_MEDICOS = :MEDICO").arg(colunas.join(QStringLiteral(", "))));
    st.param(QStringLiteral("MEDICO")).setValue(medico);
    st.execute();
    HorasCirurgiaSemana h;
    if (st.next()) {
        for (int i = 0; i < 7; ++i) {
            h.manha[i] = st.value(i).toTime();
            h.tarde[i] = st.value(7 + i).toTime();
        }
    }
    st.close();
    return h;
}

DiasDoMes DiasDeCirurgia(const HorasCirurgiaSemana& horas, const QDate& mes, bool manha, bool tarde)
{
    using WS_UNIDADE::temHora;
    DiasDoMes out{};
    if (!mes.isValid())
        return out;
    for (int dia = 1; dia <= mes.daysInMonth(); ++dia) {
        // If the month starts on a Wednesday, day 1 gives 3 - 1 = 2 and day 6, a Monday, gives 0.
        const int semana = QDate(mes.year(), mes.month(), dia).dayOfWeek() - 1;   // Monday 0
        const bool m = temHora(horas.manha[semana]);
        const bool t = temHora(horas.tarde[semana]);
        // With both periods requested, either one is enough; with neither, no day counts.
        const bool conta = (manha && tarde) ? (m || t) : manha ? m : tarde ? t : false;
        if (conta)
            out[dia - 1] = dia;
    }
    return out;
}

DiasDoMes DiasComMarcacao(db::Database& banco, db::Transaction* tr, int medico, const QDate& mes)
{
    DiasDoMes out{};
    if (!mes.isValid())
        return out;
    db::Statement st(banco, tr);
    st.setSql(QStringLiteral("select * from diasmarcacirurgia(:medico,:mes,:ano)"));
    st.param(QStringLiteral("medico")).setValue(medico);
    st.param(QStringLiteral("mes")).setValue(mes.month());
    st.param(QStringLiteral("ano")).setValue(mes.year());
    st.execute();
    while (st.next()) {
        const int dia = st.value(0).toInt();
        // Keeps the index within the 31 entries; a null day converts to 0 and is skipped, and a
        // repeated day rewrites the same value.
        if (dia >= 1 && dia <= 31)
            out[dia - 1] = dia;
    }
    st.close();
    return out;
}
