#include "platform/db/SharedEngine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cstdio>

#include "platform/db/EngineError.h"

namespace db {

namespace {

// SuperClassic: each attachment keeps its own page cache and the processes share the
// locks, so another process may open the file too. The cache of one attachment is kept
// at the size the default mode gives the whole process: a workstation works on one
// attachment per database.
constexpr char kSettings[] =
    "# The embedded engine of the workstation and its tools: every process of this machine\n"
    "# may open the same databases (isql-fb too, started with FIREBIRD naming this folder).\n"
    "# Written by the program; edits are replaced.\n"
    "ServerMode = SuperClassic\n"
    "DefaultDbCachePages = 2048\n";

}  // namespace

QString sharedEngineFolder()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.cache");
    return base + QStringLiteral("/workstation/firebird");
}

void prepareSharedEngine()
{
    if (qEnvironmentVariableIsSet("FIREBIRD"))
        return;
    const QString pasta = sharedEngineFolder();
    if (!QDir().mkpath(pasta))
        return;
    QFile::setPermissions(pasta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString caminho = pasta + QStringLiteral("/firebird.conf");
    QFile arquivo(caminho);
    const QByteArray desejado(kSettings);
    if (!arquivo.open(QIODevice::ReadOnly) || arquivo.readAll() != desejado) {
        arquivo.close();
        // Written beside and renamed: another process starting meanwhile reads the old
        // file or the new one, never half of one.
        const QString novo = caminho + QStringLiteral(".%1").arg(QCoreApplication::applicationPid());
        QFile escrita(novo);
        if (!escrita.open(QIODevice::WriteOnly | QIODevice::Truncate) || escrita.write(desejado) != desejado.size()) {
            escrita.remove();
            return;
        }
        escrita.close();
        if (::rename(QFile::encodeName(novo).constData(), QFile::encodeName(caminho).constData()) != 0) {
            QFile::remove(novo);
            return;
        }
    }
    qputenv("FIREBIRD", QFile::encodeName(pasta));
}

QString sharedEngineRefusal(long gdscode, const QString& engineText)
{
    if (gdscode != gds::io_error || !engineText.contains(QLatin1String("incompatible with current")))
        return {};
    return QStringLiteral("O banco está aberto por um programa que não o compartilha com outros processos (um "
                          "programa de uma versão anterior, ou um isql-fb sem FIREBIRD=%1): feche esse programa e "
                          "rode de novo.")
        .arg(sharedEngineFolder());
}

}  // namespace db
