// Drawing rules of the main window's lists: row colours, the icon of a cell, the colour
// of a risk class. The icons are pictures of the window's image list, by index.
#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

class QPainter;
class QRect;

namespace db {
class DataSet;
}

namespace desenholistas {

constexpr int SemIcone = -1;

// The window's image list: the picture of an index (a blank picture for an unknown one).
QPixmap Icone(int indice);

// Background of a row of the inpatient list by its record number (1 = first row):
// odd rows in the stripe colour, even rows white, a sepsis row (level 2 or more) pink.
QColor FundoInternado(int registro, int sepse, const QColor& listra);
// The other lists: odd rows in the stripe colour, even rows white.
QColor FundoListrado(int registro, const QColor& listra);

// The colours of a row of the inpatient grids. The row under the cursor takes the
// selection's text and background, except that a sepsis row keeps its pink there too:
// the alarm must not vanish from the row the user is on. Other rows: FundoInternado
// with black text.
struct CoresLinha {
    QColor fundo;
    QColor texto;
};
CoresLinha CoresInternado(int registro, int sepse, const QColor& listra, bool selecionada, const QColor& fundoSelecao,
                          const QColor& textoSelecao);

// The COVID-19 mark: "C" icon 16, "S" icon 17, else none.
int IconeCoronavirus(const QString& coronavirus);
// The respiratory-syndrome cell: the COVID-19 mark, else an autistic patient icon 21.
int IconeVSR(const QString& coronavirus, const QString& autista);
// The sepsis cell: level 2 or more icon 5; below, the fever icon 15 from 37.9 on.
int IconeSepse(int nivel, double temperatura);
// The state cell of the emergency queue: the icon whose index is the state, 1 without one.
int IconeEstado(const QVariant& estado);

// The risk-class cell of the emergency queue ("O" red ... "B" silver; any other white).
QColor CorGravidade(const QString& gravidade);

// One line of text in a cell of the inpatient grids: `topo` pixels below the cell's top,
// `tamanho` points, bold or not, in `cor` (none: the painter's pen).
void EscreveNaCelula(QPainter* p, const QRect& celula, int topo, const QString& texto, int tamanho, bool negrito,
                     const QColor& cor = QColor());
// The text columns the inpatient grids paint alike: the patient (name; birth, sex, age;
// mother), the attendance, the ward and bed with the floor, the admission date with the
// medical discharge. False for any other column.
bool DesenhaTextoInternado(QPainter* p, const QRect& celula, db::DataSet& d, const QString& coluna);

}  // namespace desenholistas
