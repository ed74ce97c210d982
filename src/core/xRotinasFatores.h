// Small calculations that the pricing rules apply to an account item: the after-hours
// multiplier, the film value of imaging procedures, the fixed amounts of the
// accommodation sizes, doses per day of a prescribed interval, and hours between moments.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include "platform/util/Currency.h"

namespace db {
class DataSet;
}

constexpr double kFatorUrgencia = 1.3;

// The plan's columns that decide the after-hours multiplier of an outpatient item.
struct HorarioConvenio {
    QString adcAmb;    // ADCAMB: "N" keeps the consultation "00010014" at the normal rate
    QTime normal1;     // NORMAL1, NORMAL2: weekdays from and until which the after-hours rate applies
    QTime normal2;
    QTime sabado1;     // SABADO1, SABADO2: the same on Saturdays
    QTime sabado2;

    // From the current row of the plan dataset (Dados.Convenio).
    static HorarioConvenio de(db::DataSet& convenio);
};

// The item's moment and code (Dados.CPS2: DATA, HORA, CODIGOAMB).
struct MomentoItem {
    QDate data;
    QTime hora;
    QString codigoAmb;
};

// 1.3 or 1 for an outpatient or emergency item. `tipoTabela` is the plan's fee-table
// kind (3, 15 and 39 follow fixed windows); `feriado` tells whether the item's date is
// in the holiday table.
double FatorUrgencia(int tipoTabela, const MomentoItem& item, const HorarioConvenio& convenio, bool feriado);
// 1.3 or 1 for an inpatient item (Dados.Inter3: A_DATA, A_HORA).
double FatorUrgenciaInternacao(int tipoTabela, const QDate& data, const QTime& hora, bool feriado);

// The plan's film values (Dados.Convenio: TABCBHPM, FILME, FILMETOM).
struct FilmeConvenio {
    bool tabCbhpm = false;   // TABCBHPM not 0: the plan bills by the CBHPM table
    util::Currency filme;
    util::Currency filmeTom;

    static FilmeConvenio de(db::DataSet& convenio);
};

// The value of one film unit of the procedure for the plan.
util::Currency ValorFilme(const QString& codigoProcedimento, const FilmeConvenio& convenio);

// The fixed amount printed for an accommodation item of size "Apto".
util::Currency ValorPorteApto(const QString& codigoProcedimento);

// Administrations per day of a prescribed interval ("4/4 horas" gives 6).
int DosesPorDia(const QString& intervalo);

// Whole hours from `inicio` to `fim`, also across midnight and over several days
// (23:30 to 01:10 of the next day is 1).
int HorasEntre(const QDateTime& fim, const QDateTime& inicio);
