/*
 * Resolves the TISS folder and hands out files and subfolders in it, raising ErroTISS on failure.
 * Functions that create something go through garantePastaTISS first, so the folder is made if
 * needed and its privacy tested again on each call. pastaTISS and pastaXSDTISS only work out a
 * path: they neither create nor check it.
 */
#include "billing/tiss/xTissPasta.h"

#include "billing/tiss/xTissErros.h"
#include "data/xDados.h"
#include "platform/util/ArquivoPrivado.h"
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

// The TISS folder, made when missing. The requests carry the provider's password: the
// folder must be the user's alone, also one that config.ini names.
QString garantePastaTISS()
{
    const QString pasta = pastaTISS();
    if (!QFileInfo::exists(pasta)) {
        if (!QDir().mkpath(pasta))
            throw ErroTISS(QStringLiteral("Não foi possível criar a pasta %1.").arg(pasta));
        // Only a folder made here gets mode 0700; an existing one keeps its permissions and must
        // pass the test below as it stands.
        QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // An empty text means the folder is accepted; otherwise the text is the reason shown to the
    // user.
    const QString recusa = util::RecusaPastaCompartilhada(pasta);
    if (!recusa.isEmpty())
        throw ErroTISS(QStringLiteral("A pasta do TISS não é privada: %1.\rOs pedidos levam a senha do prestador: "
                                      "deixe a pasta só para o usuário (chmod 700) ou indique outra em [tiss] pasta "
                                      "do config.ini.")
                           .arg(recusa));
    return pasta;
}

}  // namespace

QString arquivoPrivadoTISS(const QString& nome)
{
    const QString caminho = QDir(garantePastaTISS()).filePath(nome);
    const QString erro = util::CriaArquivoPrivado(caminho);
    if (!erro.isEmpty())
        throw ErroTISS(erro);
    return caminho;
}

QString pastaRespostasTISS(const QString& nome)
{
    const QString pasta = QDir(garantePastaTISS()).filePath(QStringLiteral("XML/") + nome);
    // mkpath also succeeds on a folder that already exists, so this can run before each reply.
    if (!QDir().mkpath(pasta))
        throw ErroTISS(QStringLiteral("Não foi possível criar a pasta %1.").arg(pasta));
    return pasta;
}

QString nomeArquivoTemporario(const QString& extensao)
{
    const QString pasta = garantePastaTISS();
    // The extension follows the random letters directly, so it brings its own dot: ".xml" gives a
    // name such as "~aBcDeFgH.xml".
    QTemporaryFile arquivo(QDir(pasta).filePath(QStringLiteral("~XXXXXXXX") + extensao));
    // Without this the destructor would delete the file on return and the name would no longer be
    // reserved.
    arquivo.setAutoRemove(false);
    if (!arquivo.open())
        throw ErroTISS(QStringLiteral("Não foi possível criar um arquivo em %1.").arg(pasta));
    return arquivo.fileName();
}

QString pastaXSDTISS()
{
    const QString configurada = util::readString(IniConfig, "tiss", "esquemas").trimmed();
    if (!configurada.isEmpty())
        return configurada;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("schema/xsd/tiss"));
}
