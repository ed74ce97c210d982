/*
 * Chooses the folder of the forms' wording and reads one text from it. The folder set by the
 * program wins, then config.ini, then the default, and the choice is made anew at every call.
 */
#include "support/blood/xTextosHemoterapia.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "data/xDados.h"
#include "platform/util/IniFile.h"

namespace {
namespace WS_UNIDADE {

QString& pastaDefinida()
{
    static QString pasta;
    return pasta;
}

}  // namespace WS_UNIDADE
}  // namespace

QString PastaFormulariosHemoterapia()
{
    const QString& definida = WS_UNIDADE::pastaDefinida();
    if (!definida.isEmpty())
        return definida;
    // IniConfig may be null, which counts as no folder configured, as does a value of blanks.
    const QString configurada =
        IniConfig ? IniConfig->readString(QStringLiteral("main"), QStringLiteral("formularios")).trimmed() : QString();
    if (!configurada.isEmpty())
        return configurada;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("formularios"));
}

void DefinePastaFormulariosHemoterapia(const QString& pasta)
{
    WS_UNIDADE::pastaDefinida() = pasta;
}

QString TextoFormularioHemoterapia(const QString& arquivo, const QString& padrao)
{
    QFile f(QDir(PastaFormulariosHemoterapia()).filePath(arquivo));
    if (!f.open(QIODevice::ReadOnly))
        return padrao;
    const QString texto = QString::fromUtf8(f.readAll()).trimmed();
    // A file that is empty or holds only blanks is treated like a missing one.
    return texto.isEmpty() ? padrao : texto;
}
