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

namespace {

// The TISS folder, made when missing.
QString garantePastaTISS()
{
    const QString pasta = pastaTISS();
    if (!QFileInfo::exists(pasta)) {
        // The requests carry the provider's password: the folder is the user's alone.
        if (!QDir().mkpath(pasta))
            throw ErroTISS(QStringLiteral("Não foi possível criar a pasta %1.").arg(pasta));
        QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    return pasta;
}

}  // namespace

QString arquivoPrivadoTISS(const QString& nome)
{
    const QString caminho = QDir(garantePastaTISS()).filePath(nome);
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw ErroTISS(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, arquivo.errorString()));
    arquivo.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return caminho;
}

QString pastaRespostasTISS(const QString& nome)
{
    const QString pasta = QDir(garantePastaTISS()).filePath(QStringLiteral("XML/") + nome);
    if (!QDir().mkpath(pasta))
        throw ErroTISS(QStringLiteral("Não foi possível criar a pasta %1.").arg(pasta));
    return pasta;
}

QString nomeArquivoTemporario(const QString& extensao)
{
    const QString pasta = garantePastaTISS();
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
