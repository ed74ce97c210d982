// Brazilian date and number formats: dd/mm/yyyy, comma decimals, dot grouping.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace util {

QString formatDate(const QDate& date);             // "15/12/2026", empty for a null date
QString formatDateTime(const QDateTime& dt);       // "15/12/2026 14:05:09"
QString formatTime(const QTime& time);             // "14:05:09"
// A moment as a clerk reads it: a time of day kept on 30/12/1899 as its time only, a moment
// at midnight as its date only, any other as both.
QString formatMoment(const QDateTime& dt);
// The day a time of day is kept on.
inline QDate timeOfDayDate() { return QDate(1899, 12, 30); }

// Accepts "15/12/2026", "15/12/26", "15122026", "2026-12-15"; nothing for anything else.
// Two-digit years follow the window below.
std::optional<QDate> parseDate(const QString& text);

// With a window of n years, a two-digit year falls in the hundred years that begin n years
// before the current one (90 in 2025: 35..99 are 1935..1999, 00..34 are 2000..2034). The
// program sets it at start-up; 0, the default, keeps the fixed split at 50.
void setTwoDigitYearWindow(int years);
std::optional<QDateTime> parseDateTime(const QString& text);

// Date patterns of the stored layouts and masks: d dd ddd dddd m mm mmm mmmm yy yyyy h hh n nn s ss z zzz am/pm,
// "quoted" or 'quoted' literals; "m" right after an hour means minutes. Month and weekday
// names are Portuguese.
QString formatDateTimePattern(const QString& pattern, const QDateTime& dt);

// Number patterns of the stored layouts ("#,##0.00", "0.00%", "000", "#,##0.00;-#,##0.00;zero")
// written with the Brazilian separators.
QString formatFloat(const QString& pattern, double value);

// "1.234,56" or "1234.56"; nothing when the text is not a number.
std::optional<double> parseFloat(const QString& text);

// The long Portuguese month name, 1..12 ("janeiro"), and weekday 1..7 from Monday.
QString monthName(int month);
QString weekdayName(int weekday);

}  // namespace util
