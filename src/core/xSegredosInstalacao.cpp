/*
 * Finds the installation's secrets file and reads it into a plain struct. The path is settled
 * first, then each field is read on its own, and only the two numbers are checked for form.
 */
#include "core/xSegredosInstalacao.h"

#include <QDir>
#include <QStandardPaths>

#include "platform/util/IniFile.h"

namespace {

std::optional<int> inteiro(const util::IniFile& ini, const QString& secao, const QString& chave)
{
    bool ok = false;
    // toInt reports failure for empty or non-numeric text, so "12" gives 12 and "12a" gives
    // nullopt. A stored 0 thus stays distinct from no number.
    const int valor = ini.readString(secao, chave).toInt(&ok);
    return ok ? std::optional<int>(valor) : std::nullopt;
}

}  // namespace

QString SegredosInstalacao::arquivoPadrao()
{
    const QString indicado = qEnvironmentVariable("WS_SEGREDOS");
    // A variable that is set but empty counts as unset and falls through to the settings folder.
    if (!indicado.isEmpty())
        return indicado;
    const QString pasta = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(pasta).filePath(QStringLiteral("workstation/segredos.ini"));
}

SegredosInstalacao SegredosInstalacao::carrega(const QString& arquivo)
{
    const util::IniFile ini(arquivo);
    SegredosInstalacao s;
    s.chaveMestra = ini.readString("cripto", "chavemestra");
    s.fraseComparacao = ini.readString("cripto", "frasecomparacao");
    s.letras = ini.readString("cripto", "letras");
    s.base = inteiro(ini, "cripto", "base");
    s.deslocamento = inteiro(ini, "cripto", "deslocamento");
    s.usuarioPacs = ini.readString("pacsdb", "usuario");
    s.senhaPacs = ini.readString("pacsdb", "senha");
    s.senhaLeucotron = ini.readString("leucotron", "senha");
    s.senhaPainelWeb = ini.readString("painelweb", "senha");
    return s;
}
