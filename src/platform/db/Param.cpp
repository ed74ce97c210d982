/*
 * Keeps parameter values by name and rewrites SQL with named parameters into text with "?" marks.
 * parseParameters walks the text once, copies quoted parts and comments unchanged, and lists the
 * names in order of appearance, repeats included. Params::setNames reduces such a list to one
 * upper-case entry per name, so a repeated parameter has a single value.
 */
#include "platform/db/Param.h"

#include <QRegularExpression>

#include "platform/db/EngineError.h"

namespace db {

void Params::setNames(const QStringList& names)
{
    // Built beside params_, because find() below still looks up the old values there.
    std::vector<Param> next;
    for (const QString& name : names) {
        const QString upper = name.toUpper();
        const bool seen = std::any_of(next.begin(), next.end(), [&](const Param& p) { return p.name() == upper; });
        if (seen)
            continue;
        Param p(upper);
        if (Param* old = find(upper))
            p.setValue(old->value());   // values survive a change of the text
        next.push_back(std::move(p));
    }
    // Pointers and references from find() or operator[] do not survive this replacement.
    params_ = std::move(next);
}

QStringList Params::names() const
{
    QStringList out;
    for (const Param& p : params_)
        out << p.name();
    return out;
}

Param* Params::find(const QString& name)
{
    for (Param& p : params_) {
        if (p.name().compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    }
    return nullptr;
}

Param& Params::operator[](const QString& name)
{
    if (Param* p = find(name))
        return *p;
    throw DataError(QStringLiteral("Parâmetro %1 não encontrado").arg(name));
}

void Params::clearValues()
{
    for (Param& p : params_)
        p.clear();
}

namespace {

bool isNameStart(QChar c)
{
    // A digit cannot start a name, so the colon in 12:30 stays plain text.
    return c.isLetter() || c == QLatin1Char('_');
}

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

}  // namespace

// For example, "A = :id OR B = :id" gives "A = ? OR B = ?" with the occurrences ID, ID.
ParsedSql parseParameters(const QString& sql)
{
    ParsedSql out;
    out.text.reserve(sql.size());
    const int n = int(sql.size());
    // The body of an EXECUTE BLOCK names its own variables with ":"; only its header
    // (up to AS) takes parameters.
    static const QRegularExpression block(QStringLiteral("^\\s*EXECUTE\\s+BLOCK\\b"), QRegularExpression::CaseInsensitiveOption);
    const bool isBlock = block.match(sql).hasMatch();
    int depth = 0;
    int i = 0;
    while (i < n) {
        const QChar c = sql[i];
        // The header ends at the first AS outside parentheses that stands as a whole word, so
        // neither a CAST(x AS ...) nor a name such as BASE ends it. From there the rest is copied
        // as it is.
        if (isBlock) {
            if (c == QLatin1Char('('))
                ++depth;
            else if (c == QLatin1Char(')'))
                --depth;
            else if (depth == 0 && (c == QLatin1Char('A') || c == QLatin1Char('a')) && i + 1 < n &&
                     (sql[i + 1] == QLatin1Char('S') || sql[i + 1] == QLatin1Char('s')) && (i == 0 || !isNameChar(sql[i - 1])) &&
                     (i + 2 >= n || !isNameChar(sql[i + 2]))) {
                out.text += QStringView(sql).mid(i);
                break;
            }
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // Quoted literal or identifier; a doubled quote stays inside.
            int j = i + 1;
            while (j < n) {
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // A literal without its closing quote leaves j at n; qMin keeps the copy inside the
            // text.
            out.text += QStringView(sql).mid(i, qMin(j + 1, n) - i);
            i = j + 1;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            // The line break is left for the main loop, which copies it.
            int j = sql.indexOf(QLatin1Char('\n'), i);
            if (j < 0)
                j = n;
            out.text += QStringView(sql).mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            int j = sql.indexOf(QStringLiteral("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            out.text += QStringView(sql).mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char(':') && i + 1 < n && isNameStart(sql[i + 1])) {
            int j = i + 1;
            while (j < n && isNameChar(sql[j]))
                ++j;
            out.occurrences << sql.mid(i + 1, j - i - 1).toUpper();
            out.text += QLatin1Char('?');
            i = j;
        } else {
            out.text += c;
            ++i;
        }
    }
    return out;
}

}  // namespace db
