/*
 * Writes message text to a file in a chosen encoding while keeping the hash of what was written.
 * escreve opens the file when needed, encodes into a pending buffer, feeds the same text to the
 * hash and flushes once the buffer is large; fecha writes the rest. Characters the encoding cannot
 * carry become "?" in file and hash alike, and their indexes go back to the caller. Write failures
 * raise AbortTISS, except from the destructor.
 */
#include "billing/tiss/xTissSaida.h"

#include "billing/tiss/xTissErros.h"
#include "platform/util/Windows1252.h"

namespace {
namespace WS_UNIDADE {

// 262,144 bytes: the buffered amount that triggers a write.
constexpr qsizetype kDescarga = 1 << 18;

// Appends the bytes of `texto` to `destino`; the characters the encoding has no byte for
// are written as "?" and their indexes listed.
void codifica(const QString& texto, SaidaTISS::Codificacao c, QByteArray& destino, std::vector<qsizetype>& fora)
{
    // UTF-8 can carry any character, so only a surrogate without its partner is listed; a valid
    // pair is stepped over as one.
    if (c == SaidaTISS::Codificacao::UTF8) {
        for (qsizetype i = 0; i < texto.size(); ++i) {
            const QChar ch = texto.at(i);
            const bool par = ch.isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate();
            if (par)
                ++i;
            else if (ch.isSurrogate())
                fora.push_back(i);
        }
        destino += texto.toUtf8();
        return;
    }
    const qsizetype inicio = destino.size();
    // Both single-byte encodings give one byte per UTF-16 unit, so the final size is known and
    // index i is the same in text and bytes.
    destino.resize(inicio + texto.size());
    char* bytes = destino.data() + inicio;
    const char16_t* u = QStringView(texto).utf16();
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (u[i] < 0x80) {
            bytes[i] = char(u[i]);
            continue;
        }
        char b = '?';
        // "€" (0x20AC) is above 0xFF, so Latin-1 writes "?" and lists it, while Windows-1252 has a
        // byte for it. A real "?" is ASCII and was handled above, so here "?" from the converter
        // can only mean no byte.
        if (c == SaidaTISS::Codificacao::Latin1 ? u[i] <= 0xFF : (b = util::toWindows1252(QString(QChar(u[i]))).at(0)) != '?')
            b = c == SaidaTISS::Codificacao::Latin1 ? char(u[i]) : b;
        else
            fora.push_back(i);
        bytes[i] = b;
    }
}

}  // namespace WS_UNIDADE
}  // namespace

SaidaTISS::Codificacao SaidaTISS::codificacao(const QString& encoding)
{
    const QString e = encoding.trimmed().toUpper();
    if (e == QLatin1String("UTF-8") || e == QLatin1String("UTF8"))
        return Codificacao::UTF8;
    if (e == QLatin1String("WINDOWS-1252") || e == QLatin1String("CP1252"))
        return Codificacao::Windows1252;
    // A blank or unknown name also ends up as ISO-8859-1.
    return Codificacao::Latin1;
}

QString SaidaTISS::nome(Codificacao c)
{
    switch (c) {
    case Codificacao::UTF8:
        return QStringLiteral("UTF-8");
    case Codificacao::Windows1252:
        return QStringLiteral("Windows-1252");
    case Codificacao::Latin1:
        break;
    }
    return QStringLiteral("ISO-8859-1");
}

SaidaTISS::~SaidaTISS()
{
    try {
        fecha();
    } catch (const AbortTISS&) {
        // Whoever wanted the file has been told of its writes already.
    }
}

void SaidaTISS::abre(const QString& caminho, bool reescreve)
{
    // Pending bytes belong to the previous file and must reach it before the name changes.
    fecha();
    arquivo_.setFileName(caminho);
    const QIODevice::OpenMode modo = reescreve ? QIODevice::WriteOnly | QIODevice::Truncate
                                               : QIODevice::WriteOnly | QIODevice::Append;
    if (!arquivo_.open(modo))
        throw AbortTISS(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, arquivo_.errorString()));
    hash_ = std::make_unique<HashTISS>();
    // Appending to a file that already holds text: its hash must be read back whole.
    hashCompleto_ = reescreve || arquivo_.size() == 0;
}

void SaidaTISS::escreve(const QString& caminho, bool reescreve, Codificacao codificacao, const QString& texto,
                        bool fimLinha, std::vector<qsizetype>& fora)
{
    // Rewriting truncates on each call that asks for it: a message written in pieces passes true
    // for the first piece and false afterwards. Another path closes the current file.
    if (reescreve || !arquivo_.isOpen() || arquivo_.fileName() != caminho)
        abre(caminho, reescreve);
    codificacao_ = codificacao;
    // `fora` may already hold indexes of earlier texts; only those added from here on refer to
    // this `texto`.
    const qsizetype antes = qsizetype(fora.size());
    WS_UNIDADE::codifica(texto, codificacao, pendente_, fora);
    if (fimLinha)
        pendente_.append("\r\n", 2);
    if (qsizetype(fora.size()) == antes) {
        hash_->acrescenta(texto);
    } else {
        // The file holds "?" where the encoding had no byte: so does its hash.
        QString escrito = texto;
        for (std::size_t i = std::size_t(antes); i < fora.size(); ++i)
            escrito[fora[i]] = QLatin1Char('?');
        hash_->acrescenta(escrito);
    }
    if (fimLinha)
        hash_->acrescenta(u"\r\n");
    if (pendente_.size() >= WS_UNIDADE::kDescarga)
        descarrega();
}

void SaidaTISS::descarrega()
{
    if (!arquivo_.isOpen() || pendente_.isEmpty())
        return;
    // The buffer is emptied before writing, so a failed block is not tried again when the file is
    // closed.
    const QByteArray bytes = std::exchange(pendente_, QByteArray());
    // The flush brings out errors that a buffered write would otherwise report later.
    if (arquivo_.write(bytes) != bytes.size() || !arquivo_.flush())
        throw AbortTISS(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(arquivo_.fileName(), arquivo_.errorString()));
}

void SaidaTISS::fecha()
{
    if (!arquivo_.isOpen())
        return;
    // The file is closed even when the last write fails, so a later fecha, from the destructor
    // too, finds nothing to do.
    try {
        descarrega();
    } catch (...) {
        arquivo_.close();
        throw;
    }
    arquivo_.close();
}

QString SaidaTISS::hash()
{
    // Empty when no file was opened or when text was appended to a file that already had some;
    // fecha keeps the hash, so it can be asked for afterwards.
    return hash_ && hashCompleto_ ? hash_->resultado() : QString();
}
