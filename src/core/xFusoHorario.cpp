#include "core/xFusoHorario.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QTimeZone>

#include <ctime>

#include "platform/util/IniFile.h"

bool AplicaFusoHorario(const QString& fuso)
{
    const QByteArray nome = fuso.trimmed().toUtf8();
    if (nome.isEmpty()) {
        // The machine's zone, named: with TZ unset the C library reads the zone file
        // again at every local-time conversion (each date read from the database).
        if (!qEnvironmentVariableIsSet("TZ") && QFileInfo::exists(QStringLiteral("/etc/localtime"))) {
            qputenv("TZ", ":/etc/localtime");
            tzset();
        }
        return true;
    }
    // Any zone of the system's zone database (the list Qt offers leaves out the fixed
    // "Etc/GMT+N" zones, which are valid settings).
    if (!QTimeZone(nome).isValid())
        return false;
    qputenv("TZ", nome);
    tzset();
    return true;
}

QString FusoConfigurado(const QString& pastaPrograma)
{
    const util::IniFile config(QDir(pastaPrograma).filePath(QStringLiteral("config.ini")));
    return config.readString(QStringLiteral("main"), QStringLiteral("fuso")).trimmed();
}
