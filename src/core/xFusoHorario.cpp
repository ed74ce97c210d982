#include "core/xFusoHorario.h"

#include <QByteArray>
#include <QDir>
#include <QTimeZone>

#include <ctime>

#include "platform/util/IniFile.h"

bool AplicaFusoHorario(const QString& fuso)
{
    const QByteArray nome = fuso.trimmed().toUtf8();
    if (nome.isEmpty())
        return true;
    if (!QTimeZone::isTimeZoneIdAvailable(nome))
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
