// Windows-style ini files: sections and keys are matched without regard to case,
// a missing file reads as empty, a missing key gives the caller's default, and a
// write changes the value where it stands, keeping the rest of the file as it was.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

namespace util {

class IniFile {
public:
    explicit IniFile(QString path);

    const QString& path() const { return path_; }

    QString readString(const QString& section, const QString& key, const QString& def = {}) const;
    int readInteger(const QString& section, const QString& key, int def = 0) const;
    // Any integer other than 0 is true: the ini files written by the other programs rely on it.
    bool readBool(const QString& section, const QString& key, bool def = false) const;
    double readFloat(const QString& section, const QString& key, double def = 0.0) const;

    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, int value);
    void writeBool(const QString& section, const QString& key, bool value);

    bool sectionExists(const QString& section) const;
    bool valueExists(const QString& section, const QString& key) const;
    QStringList sections() const;
    QStringList keys(const QString& section) const;
    void eraseSection(const QString& section);
    void deleteKey(const QString& section, const QString& key);

private:
    struct Line {
        QString text;
        QString section;   // section the line belongs to (lower case)
        QString key;       // lower-case key, empty when the line holds no key
    };

    void loadIfChanged() const;
    void save();
    int findKey(const QString& section, const QString& key) const;
    int sectionHeader(const QString& section) const;
    int lastLineOf(const QString& section) const;

    QString path_;
    mutable std::vector<Line> lines_;
    mutable QDateTime loadedModified_;
    mutable qint64 loadedSize_ = -1;
    mutable bool loaded_ = false;
};

// A value of a settings file that may not be loaded (null: the default).
QString readString(const IniFile* file, const char* section, const char* key, const QString& def = {});

}  // namespace util
