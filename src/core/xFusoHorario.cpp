#include "core/xFusoHorario.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QDateTime>
#include <QTimeZone>

#include <ctime>

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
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

std::optional<QString> RelogioDoServidorForaDoFuso(db::Database& banco, const QString& fuso)
{
    // Zones differ by whole or half hours; a clock merely a few minutes off is not a zone.
    constexpr qint64 kTolerancia = 15 * 60;
    db::Transaction leitura(banco);
    leitura.setParams({.readOnly = true});
    const QDateTime servidor = db::scalar(banco, QStringLiteral("SELECT CURRENT_TIMESTAMP FROM RDB$DATABASE"), {}, &leitura)
                                   .toDateTime();
    leitura.commit();
    const QDateTime aqui = QDateTime::currentDateTime();
    // Both as the wall clocks read them, whatever zone either value was given.
    const auto relogio = [](const QDateTime& d) { return QDateTime(d.date(), d.time(), Qt::UTC); };
    if (!servidor.isValid() || qAbs(relogio(aqui).secsTo(relogio(servidor))) <= kTolerancia)
        return std::nullopt;
    const QString zona = fuso.trimmed().isEmpty() ? QString::fromUtf8(QTimeZone::systemTimeZoneId()) : fuso.trimmed();
    const QString formato = QStringLiteral("dd/MM/yyyy HH:mm");
    return QStringLiteral("O relógio do servidor do banco de dados marca %1, e no fuso horário do hospital (%2) são %3.\r"
                          "As datas e horas que o servidor grava sairiam erradas. Ponha o servidor no fuso horário do "
                          "hospital (veja as instruções do servidor no README) e abra o programa de novo.")
        .arg(servidor.toString(formato), zona, aqui.toString(formato));
}
