/*
 * Finds the <%name%> markers of a model, replaces them with values and joins texts.
 * variaveisDoTexto and preencheVariaveis share one scan, so the n-th name listed belongs to the
 * n-th value given. Filling edits the source bytes directly and leaves the rest of the model as it
 * was, while anexaTexto rebuilds the document through QTextDocument.
 */
#include "printing/documents/xVariaveisImpresso.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <memory>

#include "platform/richtext/PlainText.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"
#include "platform/richtext/RtfTextEscape.h"

namespace {
namespace WS_UNIDADE {

struct Ocorrencia {
    qsizetype inicio;   // of "<%"
    qsizetype fim;      // just past "%>"
};

// Markers do not nest: "<%a<%b%>" is one marker named "a<%b". An opening without a closing ends
// the scan, and the rest stays ordinary text.
std::vector<Ocorrencia> ocorrencias(const QByteArray& texto)
{
    std::vector<Ocorrencia> lista;
    qsizetype de = 0;
    for (;;) {
        const qsizetype abre = texto.indexOf("<%", de);
        if (abre < 0)
            break;
        const qsizetype fecha = texto.indexOf("%>", abre + 2);
        if (fecha < 0)
            break;
        lista.push_back({abre, fecha + 2});
        de = fecha + 2;
    }
    return lista;
}

bool letraRtf(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Whether the source up to `fim` ends with a control word (\b, \fs20 ...), which a letter,
// digit or blank that follows would extend.
bool terminaEmPalavraDeControle(const QByteArray& s, qsizetype fim)
{
    // Walks back over a numeric argument, then over letters: in "\fs20" it passes "20" and "fs"
    // and stops after the backslash. Digits without letters before them are plain text.
    qsizetype i = fim;
    while (i > 0 && ((s[i - 1] >= '0' && s[i - 1] <= '9') || s[i - 1] == '-'))
        --i;
    const qsizetype digitos = i;
    while (i > 0 && letraRtf(s[i - 1]))
        --i;
    if (i == digitos || i == 0 || s[i - 1] != '\\')
        return false;
    // An escaped backslash before it ("\\b") is text, not a control word.
    qsizetype barras = 0;
    for (qsizetype j = i - 1; j >= 0 && s[j] == '\\'; --j)
        ++barras;
    // Backslashes pair up from the left, so an odd run leaves one that starts a control word: "\b"
    // has one, "\\b" has two and is text.
    return barras % 2 == 1;
}

}  // namespace WS_UNIDADE
}  // namespace

namespace impresso {

QStringList variaveisDoTexto(const QByteArray& texto)
{
    QStringList nomes;
    for (const auto& o : WS_UNIDADE::ocorrencias(texto))
        nomes << QString::fromLatin1(texto.mid(o.inicio + 2, o.fim - o.inicio - 4));
    return nomes;
}

QByteArray preencheVariaveis(const QByteArray& texto, const QStringList& valores)
{
    namespace d = WS_UNIDADE;
    const bool rtf = richtext::isRtf(texto);
    QByteArray saida;
    qsizetype de = 0;
    int n = 0;
    for (const auto& o : d::ocorrencias(texto)) {
        const QString valor = n < valores.size() ? valores[n] : QString();
        ++n;
        saida += texto.mid(de, o.inicio - de);
        de = o.fim;
        // An empty or missing value leaves the marker visible in the text, yet it still uses up
        // its position.
        if (valor.isEmpty()) {
            saida += texto.mid(o.inicio, o.fim - o.inicio);
            continue;
        }
        if (!rtf) {
            saida += valor.toUtf8();
            continue;
        }
        // The blank ends the control word and is swallowed by the reader; without it, "\b"
        // followed by "Ana" would read as the word "\bAna".
        bool aposPalavra = d::terminaEmPalavraDeControle(saida, saida.size());
        if (aposPalavra)
            saida += ' ';
        aposPalavra = false;
        richtext::appendRtfText(saida, valor, aposPalavra);
        // The same problem on the far side, when the inserted value itself ended in a control
        // word. A blank that follows in the model also needs this extra one, or it would be taken
        // as the delimiter and vanish from the text.
        if (aposPalavra && de < texto.size()) {
            const char c = texto[de];
            if (d::letraRtf(c) || (c >= '0' && c <= '9') || c == ' ')
                saida += ' ';
        }
    }
    saida += texto.mid(de);
    return saida;
}

QByteArray anexaTexto(const QByteArray& documento, const QByteArray& modelo)
{
    // A blank document gives the model back byte for byte; otherwise the result is always RTF,
    // even when both parts were plain text.
    if (documento.trimmed().isEmpty())
        return modelo;
    auto leia = [](const QByteArray& v) {
        auto d = std::make_unique<QTextDocument>();
        if (richtext::isRtf(v))
            richtext::readRtf(v, *d);
        else
            d->setPlainText(richtext::plainTextOfRtf(v));
        return d;
    };
    std::unique_ptr<QTextDocument> junto = leia(documento);
    const std::unique_ptr<QTextDocument> depois = leia(modelo);
    QTextCursor fim(junto.get());
    fim.movePosition(QTextCursor::End);
    // Opens a new paragraph, so the model does not continue the document's last line.
    fim.insertBlock();
    fim.insertFragment(QTextDocumentFragment(depois.get()));
    return richtext::toRtf(*junto);
}

}  // namespace impresso
