// The column-map files: fixed widths, Windows-1252, CR LF and the blank last line.
#include <QFile>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "billing/catalogue/imports/xMapaColunas.h"

using namespace importexcel;

namespace {

// Makes the grid as tall as the list and five columns wide; cells beyond the end of a short row
// are not written.
void enche(QTableWidget& g, const QList<QStringList>& linhas)
{
    g.setRowCount(int(linhas.size()));
    g.setColumnCount(5);
    for (int r = 0; r < linhas.size(); ++r)
        for (int c = 0; c < linhas[r].size(); ++c)
            poeNaGrade(g, r, c, linhas[r][c]);
}

// Opens without text mode, so the CR LF pairs and the encoded bytes arrive exactly as stored. A
// file that does not open is reported as a failure and gives an empty array.
QByteArray le(const QString& arquivo)
{
    QFile f(arquivo);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

TEST(MapaColunas, SourceMapWritesOneLineMoreAndReadsBack)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("tabela.CXL");
    QTableWidget origem(3, 5);
    const QList<QStringList> celulas{{"Ordem", "Campo", "Tipo", "Tamanho"},
                                     {"1", "Código", "INTEGER", ""},
                                     {"2", QString(30, 'N'), "VARCHAR(40)", "9"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            poeNaGrade(origem, r, c, celulas[r][c]);
    // The source map has four fields, so this fifth cell must not reach the file; it reads back as
    // empty at the end of the test.
    poeNaGrade(origem, 1, 4, "não gravado");
    gravaMapa(origem, larguraOrigem(), arquivo);

    const QByteArray bytes = le(arquivo);
    // The text ends in LF, so splitting yields one more, empty piece: four lines give five.
    const QList<QByteArray> linhas = bytes.split('\n');
    ASSERT_EQ(linhas.size(), 5);   // four lines, each ending in CR LF
    EXPECT_TRUE(linhas[4].isEmpty());
    // The widths are 10, 25, 20 and 10, which makes 65 characters, and the CR left by the split
    // makes 66.
    EXPECT_EQ(linhas[0], QByteArray("Ordem     Campo                    Tipo                Tamanho   \r"));
    // The second field starts at byte 10. The accented letter takes one byte here; two would shift
    // the later columns. The literal is broken so that the "d" is not read as part of the
    // hexadecimal escape.
    EXPECT_EQ(linhas[1].mid(10, 7), QByteArray("C\xf3" "digo "));   // Windows-1252
    // The grid has three rows; the fourth line is all blanks.
    EXPECT_EQ(linhas[3], QByteArray(65, ' ') + '\r');
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(linhas[i].size(), 66);

    QTableWidget lida(0, 5);
    leMapa(lida, larguraOrigem(), arquivo);
    // The blank last line does not become a row.
    ASSERT_EQ(lida.rowCount(), 3);
    // The 30 letters of row 2 were cut to the field's 25 when written; the other cells come back
    // whole.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(celulaDaGrade(lida, r, c), c == 1 && r == 2 ? QString(25, 'N') : celulas[r][c]) << r << c;
    EXPECT_EQ(celulaDaGrade(lida, 1, 4), "");
}

TEST(MapaColunas, DestinationMapKeepsALongDefault)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("tabela2.CXL");
    QTableWidget destino;
    enche(destino, {{"Ordem", "Campo", "Tipo", "Tamanho", "Valor Padrão"},
                    {"+", "A_RESUMO", "VARCHAR(30)", "30", "PROCEDIMENTO 12"}});
    gravaMapa(destino, larguraDestino(), arquivo);
    // The destination line has 85 characters plus the CR, 20 more than the source map, which
    // leaves room for the default value.
    EXPECT_EQ(le(arquivo).split('\n').first().size(), 86);
    QTableWidget lida(0, 5);
    leMapa(lida, larguraDestino(), arquivo);
    ASSERT_EQ(lida.rowCount(), 2);
    EXPECT_EQ(celulaDaGrade(lida, 1, 4), "PROCEDIMENTO 12");
    EXPECT_EQ(celulaDaGrade(lida, 0, 4), "Valor Padrão");
}

TEST(MapaColunas, ShortLinesGiveEmptyCellsAndAMissingFileChangesNothing)
{
    QTableWidget lida;
    enche(lida, {{"x"}});
    // "A" stands at offset 10, where the second field begins. The line ends there, so the later
    // fields are empty, and the empty line after it adds no row.
    leTextoDoMapa(lida, "1         A\r\n\r\n", larguraDestino());
    ASSERT_EQ(lida.rowCount(), 1);
    EXPECT_EQ(celulaDaGrade(lida, 0, 1), "A");
    EXPECT_EQ(celulaDaGrade(lida, 0, 2), "");

    QTableWidget intacta;
    enche(intacta, {{"x"}, {"y"}});
    // The read must fail before the grid is touched: the two rows are still there afterwards.
    EXPECT_ANY_THROW(leMapa(intacta, larguraOrigem(), "/nao/existe.CXL"));
    EXPECT_EQ(intacta.rowCount(), 2);
}

TEST(MapaColunas, FileNamesAndTheRememberedFolder)
{
    EXPECT_EQ(nomeMapaOrigem("tabela.xls"), "tabela.CXL");
    EXPECT_EQ(nomeMapaDestino("Servicos"), "Servicos2.CXL");
    QTemporaryDir pasta;
    // With nothing remembered yet the answer is empty text, not an exception.
    EXPECT_EQ(leUltimaEntrada(pasta.path()), "");
    gravaUltimaEntrada(pasta.path(), "/dados/planilhas");
    // The folder is stored with a CR LF that reading takes off again.
    EXPECT_EQ(le(pasta.filePath("ULTIMAENTRADA.TXT")), QByteArray("/dados/planilhas\r\n"));
    EXPECT_EQ(leUltimaEntrada(pasta.path()), "/dados/planilhas");
}

}  // namespace
