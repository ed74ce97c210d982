/*
 * Breaks RTF text into lines of a given visible width and pads them with blanks. Justifica splits
 * the text at "\par" and hands each piece that prints something to quebraParagrafo, which fills
 * lines word by word and lets alarga widen them. Widths are measured by TamanhoVisivel, which
 * relies on escape to tell a printed character from a control word.
 */
#include "billing/internacao/xJustificaRTF.h"

#include <QStringList>

namespace justificacao {

namespace {

bool eHex(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// The length of the escape at texto[i] (a backslash) when it stands for one printed
// character (the platform's escapes of values: \\ \{ \} \~ \'hh \uN?), else 0.
qsizetype escape(QStringView texto, qsizetype i)
{
    if (i + 1 >= texto.size())
        return 0;
    const QChar c = texto[i + 1];
    if (c == u'\\' || c == u'{' || c == u'}' || c == u'~')
        return 2;
    if (c == u'\'' && i + 3 < texto.size() && eHex(texto[i + 2]) && eHex(texto[i + 3]))
        return 4;
    if (c == u'u' && i + 2 < texto.size() && (texto[i + 2].isDigit() || texto[i + 2] == u'-')) {
        qsizetype j = i + 3;
        while (j < texto.size() && texto[j].isDigit())
            ++j;
        return j < texto.size() && texto[j] == u'?' ? j + 1 - i : j - i;
    }
    return 0;
}

QString semEspacosFinais(QString s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1].isSpace())
        --n;
    s.truncate(n);
    return s;
}

// The line widened to the width: one blank more after each gap, sweeping from the left.
QString alarga(QString linha, int largura)
{
    // The width is measured again after each insertion. With "a b c" and width 8, the first sweep
    // gives "a  b  c" (7) and the second "a   b  c" (8). A sweep that finds no gap ends the loop,
    // which would otherwise not finish.
    int tamanho = TamanhoVisivel(linha);
    while (tamanho < largura) {
        bool inseriu = false;
        for (qsizetype i = 0; i + 1 < linha.size() && tamanho < largura; ++i) {
            if (linha[i] == u' ' && linha[i + 1] != u' ') {
                linha.insert(i + 1, u' ');
                ++i;   // past the blank just inserted
                tamanho = TamanhoVisivel(linha);
                inseriu = true;
            }
        }
        if (!inseriu)
            break;
    }
    return linha;
}

void quebraParagrafo(QString paragrafo, int largura, QString& saida)
{
    paragrafo.replace(QStringLiteral("  "), QStringLiteral(" "));
    // The blank added at the end closes the last word, since a word is cut only where a blank is
    // found.
    paragrafo = paragrafo.trimmed() + u' ';
    QStringList palavras;
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < paragrafo.size(); ++i)
        if (paragrafo[i] == u' ') {
            palavras << paragrafo.mid(inicio, i + 1 - inicio);
            inicio = i + 1;
        }
    qsizetype k = 0;
    while (k < palavras.size()) {
        QString linha;
        // A word carries its trailing blank into the sum: at width 5, "ab " and "cd " make 6 and
        // go on two lines. The isEmpty test lets an overlong word through, so k advances on each
        // line.
        while (k < palavras.size()
               && (linha.isEmpty() || TamanhoVisivel(linha) + TamanhoVisivel(palavras[k]) <= largura))
            linha += palavras[k++];
        linha = linha.trimmed();
        // The paragraph's last line and lines of a single word keep their natural width.
        if (k < palavras.size() && linha.contains(u' '))
            linha = alarga(linha, largura);
        saida += linha + QStringLiteral("\\par \r\n");
    }
}

}  // namespace

int TamanhoVisivel(QStringView texto)
{
    int n = 0;
    bool controle = false;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c == u'\\') {
            // An escape counts as one unless a control word is still open, and its remaining
            // characters are skipped. In "{\b Nota}" the brace, the word \b and its blank count
            // nothing, so the result is 4.
            if (const qsizetype e = escape(texto, i)) {
                if (!controle)
                    ++n;
                i += e - 1;
                continue;
            }
            controle = true;
        } else if (c == u'{') {
            controle = true;
        } else if (c == u'}') {
            controle = false;
        } else if (controle) {
            if (c == u' ' || c == u';')
                controle = false;
        } else {
            ++n;
        }
    }
    return n;
}

QString Justifica(const QString& texto, int largura)
{
    QString saida;
    for (const QString& paragrafo : texto.split(QStringLiteral("\\par"))) {
        if (TamanhoVisivel(paragrafo) == 0)
            saida += QStringLiteral("\\par\\par \r\n");
        else
            quebraParagrafo(paragrafo, largura, saida);
    }
    // Also removes the CR LF and the blank after the final "\par", so the result ends in "\par"
    // itself.
    return semEspacosFinais(saida);
}

}  // namespace justificacao
