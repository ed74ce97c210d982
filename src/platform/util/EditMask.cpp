#include "platform/util/EditMask.h"

#include <QStringList>
#include <algorithm>

namespace util {

namespace {

// Mask characters of the stored form and their Qt equivalents (Qt swaps 0 and 9).
QChar qtCharFor(QChar c)
{
    switch (c.unicode()) {
    case '0': return QLatin1Char('9');   // digit required
    case '9': return QLatin1Char('0');   // digit optional
    case '#': return QLatin1Char('#');   // digit or sign optional
    case 'L': return QLatin1Char('A');   // letter required
    case 'l': return QLatin1Char('a');   // letter optional
    case 'A': return QLatin1Char('N');   // letter or digit required
    case 'a': return QLatin1Char('n');   // letter or digit optional
    case 'C': return QLatin1Char('X');   // any character required
    case 'c': return QLatin1Char('x');   // any character optional
    default: return {};
    }
}

// Characters with a meaning in a Qt mask, escaped when they stand as literals.
bool specialInQt(QChar c)
{
    return QStringLiteral("AaNnXx90Dd#HhBb><!\\[]{}").contains(c);
}

}  // namespace

EditMask::EditMask(const QString& mask)
{
    if (mask.isEmpty())
        return;
    // The mask proper may itself hold an escaped ';', so split from the right.
    QString body = mask;
    QStringList tail;
    for (int part = 0; part < 2; ++part) {
        const int at = body.lastIndexOf(QLatin1Char(';'));
        if (at < 0 || (at > 0 && body[at - 1] == QLatin1Char('\\')))
            break;
        tail.prepend(body.mid(at + 1));
        body.truncate(at);
    }
    if (tail.size() == 1 && tail[0].size() == 1 && !tail[0][0].isDigit()) {
        tail.prepend(QStringLiteral("1"));   // only a blank character was given
    }
    if (!tail.isEmpty())
        saveLiterals_ = tail[0].trimmed() != QLatin1String("0");
    if (tail.size() > 1 && !tail[1].isEmpty())
        blank_ = tail[1][0];

    QChar caseMode = QLatin1Char('!');
    for (int i = 0; i < body.size(); ++i) {
        const QChar c = body[i];
        if (c == QLatin1Char('!'))
            continue;   // leading blanks kept: no meaning for the box
        if (c == QLatin1Char('<') && i + 1 < body.size() && body[i + 1] == QLatin1Char('>')) {
            caseMode = QLatin1Char('!');
            ++i;
            continue;
        }
        if (c == QLatin1Char('>') || c == QLatin1Char('<')) {
            caseMode = c;
            continue;
        }
        if (c == QLatin1Char('\\') && i + 1 < body.size()) {
            slots_.push_back({true, body[++i], caseMode});
            continue;
        }
        const QChar q = qtCharFor(c);
        if (!q.isNull())
            slots_.push_back({false, q, caseMode});
        else
            slots_.push_back({true, c == QLatin1Char('_') ? QLatin1Char(' ') : c, caseMode});
    }
}

QString EditMask::qtInputMask() const
{
    if (slots_.empty())
        return {};
    QString out;
    QChar mode = QLatin1Char('!');
    for (const Slot& s : slots_) {
        if (s.caseMode != mode) {
            out += s.caseMode;
            mode = s.caseMode;
        }
        if (s.literal && specialInQt(s.ch))
            out += QLatin1Char('\\');
        out += s.ch;
    }
    return out + QLatin1Char(';') + blank_;
}

QString EditMask::valueOf(const QString& shown) const
{
    if (slots_.empty())
        return shown;
    QString out;
    bool typed = false;
    for (int i = 0; i < int(slots_.size()); ++i) {
        const QChar c = i < shown.size() ? shown[i] : blank_;
        if (slots_[size_t(i)].literal) {
            if (saveLiterals_)
                out += slots_[size_t(i)].ch;
            continue;
        }
        const bool empty = c == blank_ || c == QLatin1Char(' ');
        typed = typed || !empty;
        if (!empty)
            out += c;
        else if (saveLiterals_)
            out += QLatin1Char(' ');
    }
    if (!typed)
        return {};
    while (out.endsWith(QLatin1Char(' ')))
        out.chop(1);
    return out;
}

QString EditMask::textFor(const QString& value) const
{
    if (slots_.empty() || value.isEmpty())
        return value;
    // Lay the value over the slots: a literal of the value sitting on a literal slot is
    // consumed, otherwise literals come from the mask.
    QString out;
    int v = 0;
    for (const Slot& s : slots_) {
        if (s.literal) {
            out += s.ch;
            if (v < value.size() && value[v] == s.ch)
                ++v;
            continue;
        }
        out += v < value.size() ? value[v++] : QLatin1Char(' ');
    }
    return out;
}

EditMask EditMask::fitting(const QString& value) const
{
    const auto entrada = [](const Slot& s) { return !s.literal; };
    const int vagas = int(std::count_if(slots_.begin(), slots_.end(), entrada));
    if (saveLiterals_ || value.size() != vagas - 1)
        return *this;
    int hifen = int(slots_.size()) - 1;
    while (hifen >= 0 && !(slots_[size_t(hifen)].literal && slots_[size_t(hifen)].ch == QLatin1Char('-')))
        --hifen;
    int grupo = 0;
    while (hifen - grupo - 1 >= 0 && !slots_[size_t(hifen - grupo - 1)].literal
           && slots_[size_t(hifen - grupo - 1)].ch == QLatin1Char('0'))
        ++grupo;
    if (hifen < 0 || grupo < 5)
        return *this;
    EditMask menor = *this;
    menor.slots_.erase(menor.slots_.begin() + (hifen - grupo));
    return menor;
}

}  // namespace util
