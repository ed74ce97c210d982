/*
 * Turns dates, times and numbers into Brazilian text and back, and applies the patterns of stored
 * layouts. The fixed date formatters give empty text for an invalid value, and the parsers give
 * nothing for text they cannot read. parseDateTime leaves the date half to parseDate, which sends
 * two-digit years through fullYear; formatMoment picks among the three fixed formatters. The one
 * piece of changing shared state is the two-digit year window, a plain global that affects only
 * dates parsed after it is set.
 */
#include "platform/util/BrFormat.h"

#include <QRegularExpression>
#include <cmath>

namespace util {

namespace {

const char* const kMonths[] = {"janeiro", "fevereiro", "março", "abril", "maio", "junho",
                               "julho", "agosto", "setembro", "outubro", "novembro", "dezembro"};
const char* const kWeekdays[] = {"segunda-feira", "terça-feira", "quarta-feira", "quinta-feira",
                                 "sexta-feira", "sábado", "domingo"};
const char* const kShortWeekdays[] = {"seg", "ter", "qua", "qui", "sex", "sáb", "dom"};

QString two(int n) { return QString::number(n).rightJustified(2, u'0'); }

int twoDigitYearWindow = 0;

int fullYear(int yy)
{
    if (twoDigitYearWindow <= 0)
        return yy + (yy < 50 ? 2000 : 1900);
    // The window starts that many years back; the year is first put in the century of the start,
    // then moved on by 100 if it falls before it. With 50 years in 2025 the start is 1975: 80
    // gives 1980, while 10 gives 1910 and so becomes 2010.
    const int start = QDate::currentDate().year() - twoDigitYearWindow;
    int y = start - start % 100 + yy;
    if (y < start)
        y += 100;
    return y;
}

}  // namespace

void setTwoDigitYearWindow(int years)
{
    twoDigitYearWindow = years;
}

QString monthName(int month)
{
    return month >= 1 && month <= 12 ? QString::fromUtf8(kMonths[month - 1]) : QString();
}

QString weekdayName(int weekday)
{
    return weekday >= 1 && weekday <= 7 ? QString::fromUtf8(kWeekdays[weekday - 1]) : QString();
}

QString formatDate(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString formatDateTime(const QDateTime& dt)
{
    return dt.isValid() ? dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QString();
}

QString formatMoment(const QDateTime& dt)
{
    if (!dt.isValid())
        return {};
    // Checked before midnight: a time of 00:00:00 kept on the time-of-day date must show as a
    // time, not as the date 30/12/1899.
    if (dt.date() == timeOfDayDate())
        return formatTime(dt.time());
    return dt.time() == QTime(0, 0) ? formatDate(dt.date()) : formatDateTime(dt);
}

QString formatTime(const QTime& time)
{
    return time.isValid() ? time.toString(QStringLiteral("HH:mm:ss")) : QString();
}

std::optional<QDate> parseDate(const QString& input)
{
    const QString t = input.trimmed();
    static const QRegularExpression br(QStringLiteral(R"(^(\d{1,2})/(\d{1,2})/(\d{2}|\d{4})$)"));
    static const QRegularExpression packed(QStringLiteral(R"(^(\d{2})(\d{2})(\d{4})$)"));
    static const QRegularExpression iso(QStringLiteral(R"(^(\d{4})-(\d{2})-(\d{2})$)"));
    int d = 0, m = 0, y = 0;
    if (auto mt = br.match(t); mt.hasMatch()) {
        d = mt.captured(1).toInt();
        m = mt.captured(2).toInt();
        y = mt.captured(3).toInt();
        if (mt.captured(3).size() == 2)
            y = fullYear(y);
    } else if (auto mp = packed.match(t); mp.hasMatch()) {
        d = mp.captured(1).toInt();
        m = mp.captured(2).toInt();
        y = mp.captured(3).toInt();
    } else if (auto mi = iso.match(t); mi.hasMatch()) {
        y = mi.captured(1).toInt();
        m = mi.captured(2).toInt();
        d = mi.captured(3).toInt();
    } else {
        return std::nullopt;
    }
    // The patterns check only digit counts; QDate rejects impossible days, so 31/02/2026 gives
    // nothing.
    QDate date(y, m, d);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

std::optional<QDateTime> parseDateTime(const QString& input)
{
    const QString t = input.trimmed();
    const int space = t.indexOf(u' ');
    auto date = parseDate(space < 0 ? t : t.left(space));
    if (!date)
        return std::nullopt;
    if (space < 0)
        return QDateTime(*date, QTime(0, 0));
    QString timeText = t.mid(space + 1).trimmed();
    // Seconds are optional: 9:05 fails the first format and is read by the second as 09:05:00.
    QTime time = QTime::fromString(timeText, QStringLiteral("H:mm:ss"));
    if (!time.isValid())
        time = QTime::fromString(timeText, QStringLiteral("H:mm"));
    if (!time.isValid())
        return std::nullopt;
    return QDateTime(*date, time);
}

QString formatDateTimePattern(const QString& pattern, const QDateTime& dt)
{
    const QDate date = dt.date();
    const QTime time = dt.time();
    QString out;
    // Set by an hour and cleared by the minutes, so that m can mean either: in dd/mm/yyyy hh:mm
    // the first mm is the month and the second the minutes. Separators leave it as it is.
    bool afterHour = false;
    int i = 0;
    const int n = pattern.size();
    // Counts how often the letter repeats from i, upper and lower case alike; c must be lower
    // case. The length then picks the form of the field, as with d, dd, ddd and dddd.
    auto run = [&](QChar c) {
        int k = i;
        while (k < n && pattern[k].toLower() == c)
            ++k;
        return k - i;
    };
    while (i < n) {
        const QChar c = pattern[i];
        const QChar lc = c.toLower();
        if (c == u'"' || c == u'\'') {
            // A literal is copied without its quotes; one that is never closed runs to the end of
            // the pattern.
            const int end = pattern.indexOf(c, i + 1);
            out += pattern.mid(i + 1, (end < 0 ? n : end) - i - 1);
            i = end < 0 ? n : end + 1;
            continue;
        }
        // Tested before the letter runs, which would otherwise take its two m as month or minute
        // fields.
        if (pattern.mid(i, 5).compare(QStringLiteral("am/pm"), Qt::CaseInsensitive) == 0) {
            out += time.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm");
            i += 5;
            continue;
        }
        const int len = run(lc);
        switch (lc.unicode()) {
        case 'd':
            if (len == 1) out += QString::number(date.day());
            else if (len == 2) out += two(date.day());
            else if (len == 3) out += QString::fromUtf8(kShortWeekdays[date.dayOfWeek() - 1]);
            else out += weekdayName(date.dayOfWeek());
            break;
        case 'm':
            if (afterHour && len <= 2) {
                out += len == 1 ? QString::number(time.minute()) : two(time.minute());
                afterHour = false;
            } else if (len == 1) out += QString::number(date.month());
            else if (len == 2) out += two(date.month());
            else if (len == 3) out += monthName(date.month()).left(3);
            else out += monthName(date.month());
            break;
        case 'y':
            out += len <= 2 ? two(date.year() % 100) : QString::number(date.year());
            break;
        case 'h':
            out += len == 1 ? QString::number(time.hour()) : two(time.hour());
            afterHour = true;
            break;
        case 'n':
            out += len == 1 ? QString::number(time.minute()) : two(time.minute());
            afterHour = false;
            break;
        case 's':
            out += len == 1 ? QString::number(time.second()) : two(time.second());
            break;
        case 'z':
            out += len >= 3 ? QString::number(time.msec()).rightJustified(3, u'0') : QString::number(time.msec());
            break;
        default:
            out += QString(len, c);
            break;
        }
        i += len;
    }
    return out;
}

QString formatFloat(const QString& patternIn, double value)
{
    // Sections: positive; negative; zero.
    const QStringList sections = patternIn.split(u';');
    QString pattern = sections.value(0);
    bool negativeSection = false;
    // A negative section brings its own sign, so no minus is added below; when it is missing or
    // empty, the first section serves and gets a minus.
    if (value < 0 && sections.size() > 1 && !sections[1].isEmpty()) {
        pattern = sections[1];
        negativeSection = true;
    }

    // Split the pattern into prefix literals, the numeric body and suffix literals.
    int first = -1, last = -1;
    for (int i = 0; i < pattern.size(); ++i)
        if (QStringLiteral("0#.,").contains(pattern[i])) {
            if (first < 0) first = i;
            last = i;
        }
    if (first < 0)
        return pattern;
    const QString prefix = pattern.left(first);
    const QString suffix = pattern.mid(last + 1);
    const QString body = pattern.mid(first, last - first + 1);

    double v = std::fabs(value);
    // The percent sign scales the number before rounding: 0.125 with 0.00% becomes 12.5 and prints
    // 12,50%.
    if (suffix.contains(u'%'))
        v *= 100;
    const int dot = body.indexOf(u'.');
    const QString intPat = dot < 0 ? body : body.left(dot);
    const QString fracPat = dot < 0 ? QString() : body.mid(dot + 1);
    const bool grouping = intPat.contains(u',');
    const int minInt = intPat.count(u'0');
    const int minFrac = fracPat.count(u'0');
    const int maxFrac = fracPat.count(u'0') + fracPat.count(u'#');

    QString digits = QString::number(v, 'f', maxFrac);
    QString intDigits = digits.section(u'.', 0, 0);
    QString fracDigits = digits.section(u'.', 1, 1);
    // Places marked 0 are kept and those marked # are dropped when they end in zeros: 1.5 with
    // 0.0## is written as 1.500 and cut back to 1,5.
    while (fracDigits.size() > minFrac && fracDigits.endsWith(u'0'))
        fracDigits.chop(1);
    if (intDigits == QStringLiteral("0") && minInt == 0)
        intDigits.clear();
    intDigits = intDigits.rightJustified(minInt, u'0');
    // Judged after rounding, so that -0.001 with 0.00 prints 0,00 without a minus, and before
    // grouping, since toLongLong would not read the inserted dots.
    const bool isZero = intDigits.toLongLong() == 0 && fracDigits.toLongLong() == 0;
    // The third section is for an exact zero only; 0.001 rounded to 0,00 still uses the first.
    if (isZero && value == 0 && sections.size() > 2 && !sections[2].isEmpty())
        return sections[2];
    if (grouping)
        for (int i = intDigits.size() - 3; i > 0; i -= 3)
            intDigits.insert(i, u'.');
    QString number = intDigits;
    if (!fracDigits.isEmpty())
        number += QStringLiteral(",") + fracDigits;
    const QString sign = (value < 0 && !negativeSection && !isZero) ? QStringLiteral("-") : QString();
    auto literal = [](QString s) { return s.remove(u'"').remove(u'\''); };
    return sign + literal(prefix) + number + literal(suffix);
}

std::optional<double> parseFloat(const QString& input)
{
    QString t = input.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // A comma settles it: dots are then grouping. Without one, several dots are grouping
    // (1.234.567 is 1234567) but a single dot is the decimal point, so 1.234 is a little over one.
    if (t.contains(u',')) {
        t.remove(u'.');
        t.replace(u',', u'.');
    } else if (t.count(u'.') > 1) {
        t.remove(u'.');
    }
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return d;
}

}  // namespace util
