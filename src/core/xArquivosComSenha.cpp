/*
 * Finds settings files that hold a secret and are readable beyond their owner, and warns about
 * them. The warning asks for the filtered list, which tests the file permissions first and then
 * the key names and values in each ini section.
 */
#include "core/xArquivosComSenha.h"

#include <QFileInfo>

#include "platform/ui/Dialogs.h"
#include "platform/util/IniFile.h"

namespace {

bool chaveDeSenha(const QString& chave)
{
    const QString c = chave.trimmed().toLower();
    for (const char* parte : {"senha", "password", "secret", "token"})
        if (c.contains(QLatin1String(parte)))
            return true;
    // Prefix only: "chavepix" counts, "palavrachave" does not. The last two names must match
    // whole.
    return c.startsWith(QLatin1String("chave")) || c == QLatin1String("frasecomparacao") ||
           c == QLatin1String("letras");
}

}  // namespace

bool GuardaSenha(const QString& arquivo)
{
    if (!QFileInfo(arquivo).isFile())
        return false;
    const util::IniFile ini(arquivo);
    // A key with a blank value does not count, so a template with "senha=" left empty stays out of
    // the warning.
    for (const QString& secao : ini.sections())
        for (const QString& chave : ini.keys(secao))
            if (chaveDeSenha(chave) && !ini.readString(secao, chave).trimmed().isEmpty())
                return true;
    return false;
}

bool LegivelPorOutros(const QString& arquivo)
{
    const QFileInfo info(arquivo);
    // Either bit is enough: mode 640 is reported, mode 600 is not.
    return info.exists() && (info.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther));
}

QStringList ArquivosComSenhaExpostos(const QStringList& arquivos)
{
    QStringList expostos;
    for (const QString& arquivo : arquivos)
        if (LegivelPorOutros(arquivo) && GuardaSenha(arquivo))
            expostos << arquivo;
    return expostos;
}

void AvisaArquivosComSenhaExpostos(const QStringList& arquivos)
{
    const QStringList expostos = ArquivosComSenhaExpostos(arquivos);
    if (expostos.isEmpty())
        return;
    ui::Dialogs::warning(QStringLiteral("Os arquivos abaixo guardam senhas e podem ser lidos por outros usuários "
                                        "deste computador:\r") +
                         expostos.join(QLatin1Char('\r')) +
                         QStringLiteral("\rRestrinja a leitura ao dono do arquivo (chmod 600)."));
}
