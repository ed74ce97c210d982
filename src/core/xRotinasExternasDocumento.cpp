// Opening a stored document with the desktop's program for its kind.
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QUuid>

#include "core/xRotinasExternas.h"
#include "platform/ui/Dialogs.h"

namespace {
namespace WS_UNIDADE {

// The function-local static is built at the first call, so the opener can be set or read at any
// point of start-up. An empty function means that none was set, and AbreDocumentoGuardado then
// uses the desktop.
AbridorArquivos& abridor()
{
    static AbridorArquivos a;
    return a;
}

// Gives one spelling of a kind, used both for the permission check and as the file extension: "
// pdf " becomes PDF and "image/jpeg" becomes JPG. Other MIME names are only put in upper case, so
// "image/png" becomes IMAGE/PNG, which is not in the permitted list.
QString tipoNormal(const QString& tipo)
{
    const QString t = tipo.trimmed();
    if (t.isEmpty() || t.compare(QLatin1String("image/jpeg"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("JPG");
    if (t.compare(QLatin1String("application/pdf"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("PDF");
    return t.toUpper();
}

}  // namespace WS_UNIDADE
}  // namespace

bool TipoPermitidoAbrir(const QString& tipo)
{
    // Entries must be in upper case, because tipoNormal's result is compared with them exactly.
    static const QStringList permitidos = {
        QStringLiteral("PDF"), QStringLiteral("DOC"), QStringLiteral("DOCX"), QStringLiteral("XLS"),
        QStringLiteral("XLSX"), QStringLiteral("ODT"), QStringLiteral("RTF"), QStringLiteral("TXT"),
        QStringLiteral("XML"), QStringLiteral("EML"), QStringLiteral("JPG"), QStringLiteral("JPEG"),
        QStringLiteral("BMP"), QStringLiteral("PNG"), QStringLiteral("TIF")};
    return permitidos.contains(WS_UNIDADE::tipoNormal(tipo));
}

AbridorArquivos DefineAbridorArquivos(AbridorArquivos abridor)
{
    return std::exchange(WS_UNIDADE::abridor(), std::move(abridor));
}

QString PastaDocumentosAbertos()
{
    // QTemporaryDir makes its folder for the owner alone and removes it at exit.
    static QTemporaryDir pasta(QDir::temp().filePath(QStringLiteral("ws-documentos-XXXXXX")));
    // The folder is tried once per run: if it could not be made, every later call also gives the
    // empty string.
    return pasta.isValid() ? pasta.path() : QString();
}

bool AbreDocumentoGuardado(const QByteArray& conteudo, const QString& tipo)
{
    namespace d = WS_UNIDADE;
    // This check comes before the file name is built because the kind becomes part of the path; a
    // listed kind holds no dot or separator.
    if (!TipoPermitidoAbrir(tipo)) {
        ui::Dialogs::error(QStringLiteral("Tipo de arquivo não permitido para abrir: ") + tipo);
        return false;
    }
    const QString pasta = PastaDocumentosAbertos();
    if (pasta.isEmpty()) {
        ui::Dialogs::error(QStringLiteral("Não foi possível criar a pasta temporária dos documentos"));
        return false;
    }
    // A fresh UUID gives each opening its own file, even for the same document; the lower-case
    // extension lets the desktop choose the program.
    const QString arquivo = QDir(pasta).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) +
                                                 QLatin1Char('.') + d::tipoNormal(tipo).toLower());
    QFile f(arquivo);
    // NewOnly makes the open fail when the name already exists, so no existing file is
    // overwritten.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        ui::Dialogs::error(QStringLiteral("Não foi possível gravar o arquivo %1").arg(arquivo));
        return false;
    }
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (f.write(conteudo) != conteudo.size()) {
        f.close();
        f.remove();
        ui::Dialogs::error(QStringLiteral("Não foi possível gravar o arquivo %1").arg(arquivo));
        return false;
    }
    // Closing flushes the buffer before another program reads the file. The file is not deleted
    // here, since that program may still be reading it.
    f.close();
    if (d::abridor())
        return d::abridor()(arquivo);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo));
}
