/*
 * Holds an ini file as its lines in order, each tagged with its section and key in lower case, so
 * that lookups ignore case and comments and blank lines survive a write. Reads and writes first
 * call loadIfChanged, which reads the file again when its time or size has changed; findKey,
 * sectionHeader and lastLineOf search the lines as they stand and count on that call. Changes are
 * made to the lines in memory, then save writes the whole file.
 */
#include "platform/util/IniFile.h"

#include "platform/util/Windows1252.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace util {

namespace {

// Expects a line that passed isSectionHeader, since it cuts the first and last characters unseen:
// "[ Geral ]" gives "geral".
QString sectionName(const QString& trimmed)
{
    return trimmed.mid(1, trimmed.size() - 2).trimmed().toLower();
}

// The bracket must close the line, so "[geral] ; nota" is not taken as a header.
bool isSectionHeader(const QString& trimmed)
{
    return trimmed.startsWith(u'[') && trimmed.endsWith(u']');
}

bool isComment(const QString& trimmed)
{
    return trimmed.startsWith(u';') || trimmed.startsWith(u'#');
}

}  // namespace

IniFile::IniFile(QString path) : path_(std::move(path)) {}

// Const, because it only refreshes the mutable cache; that lets the const readers see what another
// program has written since.
void IniFile::loadIfChanged() const
{
    QFileInfo info(path_);
    if (!info.exists()) {
        lines_.clear();
        loaded_ = true;
        // No existing file has size -1, so a file that appears later differs from this mark and
        // gets loaded.
        loadedSize_ = -1;
        return;
    }
    if (loaded_ && info.lastModified() == loadedModified_ && info.size() == loadedSize_)
        return;

    lines_.clear();
    QFile file(path_);
    if (file.open(QIODevice::ReadOnly)) {
        const QString content = decodeText(file.readAll());
        QString section;
        for (const QString& raw : content.split(u'\n')) {
            QString text = raw;
            // Splitting on the newline leaves the carriage return of Windows line ends; cutting it
            // here lets both kinds of line end be read, and save adds it back.
            if (text.endsWith(u'\r'))
                text.chop(1);
            const QString trimmed = text.trimmed();
            // A line starts out in the section in force; a header then switches to its own, so it
            // is tagged with the section it opens. Lines before the first header have an empty
            // section.
            Line line{text, section, {}};
            if (isSectionHeader(trimmed)) {
                section = sectionName(trimmed);
                line.section = section;
            } else if (!trimmed.isEmpty() && !isComment(trimmed)) {
                const int eq = text.indexOf(u'=');
                // A line with no equals sign, or with one in first place, gets no key but is kept
                // as text and written back.
                if (eq > 0)
                    line.key = text.left(eq).trimmed().toLower();
            }
            lines_.push_back(line);
        }
        // A final newline leaves one empty trailing line that is not part of the file.
        if (!lines_.empty() && lines_.back().text.isEmpty())
            lines_.pop_back();
    }
    loaded_ = true;
    loadedModified_ = info.lastModified();
    loadedSize_ = info.size();
}

// Returns an index into lines_, good only until lines are inserted, erased or reloaded, or -1.
// When a key is repeated in a section, the first one counts.
int IniFile::findKey(const QString& section, const QString& key) const
{
    const QString s = section.trimmed().toLower();
    const QString k = key.trimmed().toLower();
    for (int i = 0; i < int(lines_.size()); ++i)
        if (lines_[i].section == s && lines_[i].key == k)
            return i;
    return -1;
}

// Looks at the text and not only at the section tag, because the keys and comments of a section
// carry the same tag as its header.
int IniFile::sectionHeader(const QString& section) const
{
    const QString s = section.trimmed().toLower();
    for (int i = 0; i < int(lines_.size()); ++i) {
        const QString trimmed = lines_[i].text.trimmed();
        if (isSectionHeader(trimmed) && sectionName(trimmed) == s)
            return i;
    }
    return -1;
}

// Blank lines are passed over, so that a key added after this line stays with the others and the
// gap before the next section remains.
int IniFile::lastLineOf(const QString& section) const
{
    const QString s = section.trimmed().toLower();
    int last = -1;
    for (int i = 0; i < int(lines_.size()); ++i)
        if (lines_[i].section == s && !lines_[i].text.trimmed().isEmpty())
            last = i;
    return last;
}

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const
{
    loadIfChanged();
    const int i = findKey(section, key);
    if (i < 0)
        return def;
    const QString& text = lines_[i].text;
    // Cuts at the first equals sign, so "a=b=c" gives "b=c". A key that is there with nothing
    // after the sign gives an empty text, not the default.
    return text.mid(text.indexOf(u'=') + 1).trimmed();
}

int IniFile::readInteger(const QString& section, const QString& key, int def) const
{
    // A missing key reads as empty text, which fails the conversion just like a word or a number
    // too large for int, so each of them gives the default. "0x1F" is read as hexadecimal, 31.
    const QString v = readString(section, key);
    bool ok = false;
    int n = v.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive) ? v.mid(2).toInt(&ok, 16) : v.toInt(&ok);
    return ok ? n : def;
}

bool IniFile::readBool(const QString& section, const QString& key, bool def) const
{
    // Only numbers are understood: a word such as "true" does not convert and gives the default.
    return readInteger(section, key, def ? 1 : 0) != 0;
}

double IniFile::readFloat(const QString& section, const QString& key, double def) const
{
    QString v = readString(section, key);
    // Accepts the decimal comma, "1,5" reading as 1.5; "1.234,5" becomes "1.234.5", does not
    // convert and gives the default.
    v.replace(u',', u'.');
    bool ok = false;
    double d = v.toDouble(&ok);
    return ok ? d : def;
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    // Loading first means the whole-file write in save starts from the file's present contents,
    // not from an older copy.
    loadIfChanged();
    const QString s = section.trimmed().toLower();
    const QString k = key.trimmed().toLower();
    const QString newText = key.trimmed() + QStringLiteral("=") + value;
    const int i = findKey(section, key);
    if (i >= 0) {
        // The key keeps the spelling the file already has.
        const QString& old = lines_[i].text;
        lines_[i].text = old.left(old.indexOf(u'=')).trimmed() + QStringLiteral("=") + value;
    } else if (sectionHeader(section) >= 0) {
        // With the header at index 4, keys at 5 and 6 and a blank line at 7, the new key is
        // inserted at 7 and the blank line moves to 8.
        const int after = std::max(lastLineOf(section), sectionHeader(section));
        lines_.insert(lines_.begin() + after + 1, Line{newText, s, k});
    } else {
        // The blank line put before a new section is tagged with the section above it, so erasing
        // that section removes it too.
        if (!lines_.empty() && !lines_.back().text.trimmed().isEmpty())
            lines_.push_back(Line{QString(), lines_.back().section, {}});
        lines_.push_back(Line{QStringLiteral("[") + section.trimmed() + QStringLiteral("]"), s, {}});
        lines_.push_back(Line{newText, s, k});
    }
    save();
}

void IniFile::writeInteger(const QString& section, const QString& key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString& section, const QString& key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::sectionExists(const QString& section) const
{
    loadIfChanged();
    return sectionHeader(section) >= 0;
}

bool IniFile::valueExists(const QString& section, const QString& key) const
{
    loadIfChanged();
    return findKey(section, key) >= 0;
}

// Names come in file order with the spelling of the file; a section opened twice is listed twice.
QStringList IniFile::sections() const
{
    loadIfChanged();
    QStringList out;
    for (const Line& line : lines_) {
        const QString trimmed = line.text.trimmed();
        if (isSectionHeader(trimmed))
            out << trimmed.mid(1, trimmed.size() - 2).trimmed();
    }
    return out;
}

QStringList IniFile::keys(const QString& section) const
{
    loadIfChanged();
    const QString s = section.trimmed().toLower();
    QStringList out;
    for (const Line& line : lines_)
        if (line.section == s && !line.key.isEmpty())
            out << line.text.left(line.text.indexOf(u'=')).trimmed();
    return out;
}

void IniFile::eraseSection(const QString& section)
{
    loadIfChanged();
    const QString s = section.trimmed().toLower();
    const auto before = lines_.size();
    // The tag covers the header, keys, comments and blank lines, including those of a second block
    // with the same name. When nothing matches, the file is not rewritten.
    std::erase_if(lines_, [&](const Line& l) { return l.section == s; });
    if (lines_.size() != before)
        save();
}

void IniFile::deleteKey(const QString& section, const QString& key)
{
    loadIfChanged();
    const int i = findKey(section, key);
    if (i < 0)
        return;
    lines_.erase(lines_.begin() + i);
    save();
}

// Writes UTF-8 with Windows line ends whatever the file had before; decodeText tries UTF-8 first
// when it is read back.
void IniFile::save()
{
    QString content;
    for (const Line& line : lines_)
        content += line.text + QStringLiteral("\r\n");
    // QSaveFile writes to a temporary file and replaces the real one only on commit, so a failed
    // write leaves the old settings in place. commit also returns false when the earlier write
    // failed, which is why one check covers both.
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error((QStringLiteral("Não foi possível gravar o arquivo ") + path_).toStdString());
    file.write(content.toUtf8());
    if (!file.commit())
        throw std::runtime_error((QStringLiteral("Não foi possível gravar o arquivo ") + path_).toStdString());
    // Records the time and size of the file just written, so that the next call does not reload
    // what is already in lines_.
    QFileInfo info(path_);
    loadedModified_ = info.lastModified();
    loadedSize_ = info.size();
}

QString readString(const IniFile* file, const char* section, const char* key, const QString& def)
{
    return file ? file->readString(QString::fromLatin1(section), QString::fromLatin1(key), def) : def;
}

}  // namespace util
