/*
 * Builds one database file per schema content in the system's temporary folder and copies it for
 * the tests. The file name carries a hash of the schema's SQL files, so an edited schema leads to
 * a new template and an unchanged one is reused by later runs. A lock file and a final rename let
 * several test programs ask for the same template at once.
 */
#include "support/TemplateDatabase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QLockFile>
#include <stdexcept>

#include "platform/db/Database.h"
#include "platform/db/SchemaLoader.h"

namespace support {

QString schemaFolder(const QString& name)
{
    return QStringLiteral(WS_SCHEMA_DIR) + QLatin1Char('/') + name;
}

namespace {

QByteArray schemaHash(const QString& folder)
{
    if (folder.isEmpty())
        return "blank";
    QStringList files;
    QDirIterator it(folder, {QStringLiteral("*.sql")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    // Directory iteration has no fixed order; without sorting, the same files could give different
    // hashes.
    std::sort(files.begin(), files.end());
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const QString& path : files) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read " + path.toStdString());
        // The relative path is hashed along with the content, so renaming a file changes the hash
        // while moving the whole source folder does not.
        hash.addData(QDir(folder).relativeFilePath(path).toUtf8());
        hash.addData(f.readAll());
    }
    return hash.result().toHex().left(16);
}

}  // namespace

QString templateFor(const QString& schemaFolder)
{
    const QString dir = QDir::tempPath() + QStringLiteral("/ws-test-templates");
    QDir().mkpath(dir);
    const QString name = schemaFolder.isEmpty() ? QStringLiteral("blank") : QDir(schemaFolder).dirName();
    const QString path = QStringLiteral("%1/%2-%3.fdb").arg(dir, name, QString::fromLatin1(schemaHash(schemaFolder)));
    if (QFile::exists(path))
        return path;
    // A schema that failed once fails the same way for every later test of this program.
    static QHash<QString, QString> failures;
    // Checked before locking, so a known failure costs neither a wait nor another build.
    if (failures.contains(path))
        throw std::runtime_error(failures.value(path).toStdString());

    QLockFile lock(path + QStringLiteral(".lock"));
    // After five minutes a lock may be taken over, so a program that died while building does not
    // block the others for good.
    lock.setStaleLockTime(5 * 60 * 1000);
    if (!lock.lock())
        throw std::runtime_error("cannot lock " + path.toStdString());
    if (QFile::exists(path))
        return path;   // another test program made it while this one waited

    // Made under another name and renamed, so that no reader sees a half-made file.
    const QString building = path + QStringLiteral(".building");
    // Removes what an interrupted build may have left; the lock guarantees that nobody else is
    // writing it.
    QFile::remove(building);
    try {
        db::Database db(QStringLiteral("template"));
        db.setDatabaseName(building);
        db.setForcedWrites(false);
        db.create();
        if (!schemaFolder.isEmpty())
            db::SchemaLoader(db).applyFolder(schemaFolder);
        // The connection has to let go of the file before it is renamed.
        db.disconnect();
    } catch (const std::exception& e) {
        QFile::remove(building);
        failures.insert(path, QStringLiteral("schema %1: %2").arg(schemaFolder, QString::fromUtf8(e.what())));
        throw std::runtime_error(failures.value(path).toStdString());
    }
    if (!QFile::rename(building, path))
        throw std::runtime_error("cannot rename " + building.toStdString());
    return path;
}

void copyTemplate(const QString& schemaFolder, const QString& targetPath)
{
    // QFile::copy refuses to overwrite an existing file.
    QFile::remove(targetPath);
    if (!QFile::copy(templateFor(schemaFolder), targetPath))
        throw std::runtime_error("cannot copy the template to " + targetPath.toStdString());
    // The copy takes over the template's permissions, so write access is set explicitly.
    QFile::setPermissions(targetPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
}

}  // namespace support
