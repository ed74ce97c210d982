/*
 * Stores column maps held in a table widget as fixed-width Windows-1252 text files, and keeps one
 * remembered path in a small file of its own. gravaMapa() and leMapa() rest on textoDoMapa() and
 * leTextoDoMapa(), which must be given the same width list and agree on one extra line at the end.
 * File failures are raised as db::DataError, except that a remembered path that cannot be opened
 * reads as empty.
 */
#include "billing/catalogue/imports/xMapaColunas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTableWidget>

#include "platform/db/EngineError.h"
#include "platform/util/Windows1252.h"

namespace importexcel {

namespace {

const QString kUltimaEntrada = QStringLiteral("ULTIMAENTRADA.TXT");

QByteArray leArquivo(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw db::DataError(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(arquivo, f.errorString()));
    return f.readAll();
}

void gravaArquivo(const QString& arquivo, const QByteArray& texto)
{
    // QSaveFile replaces the target only on commit(), so a failed write leaves the earlier file as
    // it was.
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(texto) != texto.size() || !f.commit())
        throw db::DataError(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(arquivo, f.errorString()));
}

// The lines as a string list loads them: a final line break ends the last line.
QStringList linhasDoTexto(const QByteArray& bytes)
{
    QString texto = util::fromWindows1252(bytes);
    // The pair goes first; otherwise each "\r\n" would become two line breaks.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(u'\r', u'\n');
    if (texto.endsWith(u'\n'))
        texto.chop(1);
    return texto.isEmpty() ? QStringList() : texto.split(u'\n');
}

}  // namespace

QString celulaDaGrade(const QTableWidget& grade, int linha, int coluna)
{
    // A row equal to rowCount() reads as empty, which textoDoMapa() relies on for its extra line.
    const QTableWidgetItem* item = linha < grade.rowCount() ? grade.item(linha, coluna) : nullptr;
    return item ? item->text() : QString();
}

void poeNaGrade(QTableWidget& grade, int linha, int coluna, const QString& texto)
{
    // An existing item is reused, so its other properties stay; a new one passes to the grid's
    // ownership.
    if (QTableWidgetItem* item = grade.item(linha, coluna))
        item->setText(texto);
    else
        grade.setItem(linha, coluna, new QTableWidgetItem(texto));
}

const LarguraMapa& larguraOrigem()
{
    static const LarguraMapa larguras{10, 25, 20, 10};
    return larguras;
}

const LarguraMapa& larguraDestino()
{
    static const LarguraMapa larguras{10, 25, 20, 10, 20};
    return larguras;
}

QByteArray textoDoMapa(const QTableWidget& grade, const LarguraMapa& larguras)
{
    QString texto;
    // The loop runs one row past the grid and so ends with a line of spaces: 3 rows give 4 lines.
    for (int linha = 0; linha <= grade.rowCount(); ++linha) {
        // Longer texts are cut to the width, as one extra character would shift the fields after
        // it.
        for (int coluna = 0; coluna < larguras.size(); ++coluna)
            texto += celulaDaGrade(grade, linha, coluna).left(larguras[coluna]).leftJustified(larguras[coluna], u' ');
        texto += QStringLiteral("\r\n");
    }
    return util::toWindows1252(texto);
}

void leTextoDoMapa(QTableWidget& grade, const QByteArray& texto, const LarguraMapa& larguras)
{
    const QStringList linhas = linhasDoTexto(texto);
    // The last line is taken as the extra one and dropped, so 4 lines give 3 rows; an empty text
    // gives none.
    grade.setRowCount(std::max(0, int(linhas.size()) - 1));
    if (grade.columnCount() < larguras.size())
        grade.setColumnCount(larguras.size());
    for (int linha = 0; linha < grade.rowCount(); ++linha) {
        const QString& l = linhas[linha];
        int inicio = 0;
        for (int coluna = 0; coluna < larguras.size(); ++coluna) {
            // With the origin widths the fields start at 0, 10, 35 and 55. A line that ends early
            // gives empty fields.
            QString campo = l.mid(inicio, larguras[coluna]);
            // Only the padding side is trimmed; leading spaces belong to the text.
            while (campo.endsWith(u' '))
                campo.chop(1);
            poeNaGrade(grade, linha, coluna, campo);
            inicio += larguras[coluna];
        }
    }
}

void gravaMapa(const QTableWidget& grade, const LarguraMapa& larguras, const QString& arquivo)
{
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    gravaArquivo(arquivo, textoDoMapa(grade, larguras));
}

void leMapa(QTableWidget& grade, const LarguraMapa& larguras, const QString& arquivo)
{
    leTextoDoMapa(grade, leArquivo(arquivo), larguras);
}

QString nomeMapaOrigem(const QString& planilha)
{
    // Cuts four characters whatever they are: "precos.xls" gives "precos.CXL". The lower bound
    // matters because left() with a negative count returns the whole name.
    return planilha.left(std::max(0, int(planilha.size()) - 4)) + QStringLiteral(".CXL");
}

QString nomeMapaDestino(const QString& nomeBase)
{
    return nomeBase + QStringLiteral("2.CXL");
}

QString leUltimaEntrada(const QString& pasta)
{
    QFile f(QDir(pasta).filePath(kUltimaEntrada));
    // Having no remembered path is a normal state, so this does not raise an error as leArquivo()
    // does.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QStringList linhas = linhasDoTexto(f.readAll());
    return linhas.isEmpty() ? QString() : linhas.first();
}

void gravaUltimaEntrada(const QString& pasta, const QString& caminho)
{
    QDir().mkpath(pasta);
    gravaArquivo(QDir(pasta).filePath(kUltimaEntrada), util::toWindows1252(caminho + QStringLiteral("\r\n")));
}

}  // namespace importexcel
