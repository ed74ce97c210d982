#include "billing/tiss/xTissPasta.h"

#include "billing/tiss/xTissErros.h"
#include "data/xDados.h"
#include "platform/util/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

QString pastaTISS()
{
    const QString configurada = util::readString(IniConfig, "tiss", "pasta").trimmed();
    if (!configurada.isEmpty())
        return configurada;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("TISS"));
}

QString nomeArquivoTemporario(const QString& extensao)
{
    const QString pasta = pastaTISS();
    if (!QFileInfo::exists(pasta)) {
        // The requests carry the provider's password: the folder is the user's alone.
        if (!QDir().mkpath(pasta))
            throw ErroTISS(QStringLiteral("Não foi possível criar a pasta %1.").arg(pasta));
        QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    QTemporaryFile arquivo(QDir(pasta).filePath(QStringLiteral("~XXXXXXXX") + extensao));
    arquivo.setAutoRemove(false);
    if (!arquivo.open())
        throw ErroTISS(QStringLiteral("Não foi possível criar um arquivo em %1.").arg(pasta));
    return arquivo.fileName();
}

QString pastaXSDTISS()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("schema/xsd/tiss"));
}
