// The column-map files of the spreadsheet import (".CXL"): one line per grid row, the
// header row first, fields of fixed width without separators, Windows-1252, CR LF, and
// one more line than the grid has rows (all blanks), which reading leaves out. Also the
// one-line file that remembers the workbook folder.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class QTableWidget;

namespace importexcel {

// A grid cell's text (empty when the cell has no item or lies past the grid) and its setter.
QString celulaDaGrade(const QTableWidget& grade, int linha, int coluna);
void poeNaGrade(QTableWidget& grade, int linha, int coluna, const QString& texto);

// The widths of the stored grid columns, from column 0.
using LarguraMapa = QList<int>;
// Source map: "Ordem", "Campo", "Tipo", "Tamanho" ("Destino" is not stored).
const LarguraMapa& larguraOrigem();
// Destination map: the same and "Valor Padrão".
const LarguraMapa& larguraDestino();

// The file's bytes for grid rows 0 to one past the last.
QByteArray textoDoMapa(const QTableWidget& grade, const LarguraMapa& larguras);
// Fills the grid from the file's bytes: as many rows as lines less one, each cell its
// field without the trailing blanks (a short line gives empty cells).
void leTextoDoMapa(QTableWidget& grade, const QByteArray& texto, const LarguraMapa& larguras);

// Write and read a map file; the file system's failure raises DataError and leaves the
// grid as it was.
void gravaMapa(const QTableWidget& grade, const LarguraMapa& larguras, const QString& arquivo);
void leMapa(QTableWidget& grade, const LarguraMapa& larguras, const QString& arquivo);

// The map file names of a workbook ("tabela.xls": "tabela.CXL" and "tabela2.CXL").
QString nomeMapaOrigem(const QString& planilha);
QString nomeMapaDestino(const QString& nomeBase);

// "ULTIMAENTRADA.TXT" in `pasta`: its first line, empty when the file is missing or empty.
QString leUltimaEntrada(const QString& pasta);
void gravaUltimaEntrada(const QString& pasta, const QString& caminho);

}  // namespace importexcel
