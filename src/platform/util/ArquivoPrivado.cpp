/*
 * Writes a file with owner-only permissions and tells whether a folder is open to other users,
 * both through POSIX calls; an empty string means success or no objection, and other text is the
 * reason in Portuguese.
 */
#include "platform/util/ArquivoPrivado.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace util {

QString CriaArquivoPrivado(const QString& caminho, const QByteArray& conteudo)
{
    const QByteArray nome = QFile::encodeName(caminho);
    const auto falha = [&](int erro) {
        return QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, QString::fromLocal8Bit(std::strerror(erro)));
    };
    if (::unlink(nome.constData()) != 0 && errno != ENOENT)
        return falha(errno);
    // O_EXCL makes open fail if the name exists again after the unlink, so the 0600 mode applies
    // to a file made by this very call.
    const int fd = ::open(nome.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return falha(errno);
    qsizetype escritos = 0;
    while (escritos < conteudo.size()) {
        const ssize_t n = ::write(fd, conteudo.constData() + escritos, size_t(conteudo.size() - escritos));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // errno is saved first because close and unlink may overwrite it.
            const int erro = errno;
            ::close(fd);
            ::unlink(nome.constData());
            return falha(erro);
        }
        escritos += n;
    }
    if (::close(fd) != 0)
        return falha(errno);
    return {};
}

QString RecusaPastaCompartilhada(const QString& pasta)
{
    struct stat st {};
    if (::stat(QFile::encodeName(pasta).constData(), &st) != 0)
        return {};
    if (st.st_uid != ::geteuid())
        return QStringLiteral("a pasta %1 pertence a outro usuário").arg(pasta);
    // Only the read and write bits count: 0711 passes, while 0750 is refused because the group can
    // read.
    if (st.st_mode & (S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH))
        return QStringLiteral("a pasta %1 pode ser lida ou gravada por outros usuários (permissões %2)")
            .arg(pasta)
            .arg(st.st_mode & 0777, 3, 8, QLatin1Char('0'));
    return {};
}

}  // namespace util
