// The days of a month the booking calendar shows in bold: the days a professional already
// has surgeries booked, and the weekdays of his weekly surgery hours in the periods the
// user ticked.
#pragma once

#include <QDate>
#include <QTime>
#include <array>

namespace db {
class Database;
class Transaction;
}  // namespace db

// One entry per day of the month (index 0 is day 1): the day's number, or 0.
using DiasDoMes = std::array<int, 31>;

// The weekly surgery hours of a professional, Monday first.
struct HorasCirurgiaSemana {
    std::array<QTime, 7> manha{}, tarde{};
};

HorasCirurgiaSemana LeHorasCirurgia(db::Database& banco, db::Transaction* tr, int medico);

// The days of `mes`'s month whose weekday has hours in a ticked period: with both periods
// either one counts, with one period only its own, with neither no day.
DiasDoMes DiasDeCirurgia(const HorasCirurgiaSemana& horas, const QDate& mes, bool manha, bool tarde);

// The days of `mes`'s month on which the professional has bookings.
DiasDoMes DiasComMarcacao(db::Database& banco, db::Transaction* tr, int medico, const QDate& mes);

inline bool DiaConta(const DiasDoMes& dias, int dia) { return dia >= 1 && dia <= 31 && dias[dia - 1] == dia; }
