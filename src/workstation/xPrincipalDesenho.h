// Drawing rules of the main window's lists: row colours, the icon of a cell, the colour
// of a risk class. The icons are pictures of the window's image list, by index.
#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

namespace desenholistas {

constexpr int SemIcone = -1;

// The window's image list: the picture of an index (a blank picture for an unknown one).
QPixmap Icone(int indice);

// Background of a row of the inpatient list by its record number (1 = first row):
// odd rows in the stripe colour, even rows white, a sepsis row (level 2 or more) pink.
QColor FundoInternado(int registro, int sepse, const QColor& listra);
// The other lists: odd rows in the stripe colour, even rows white.
QColor FundoListrado(int registro, const QColor& listra);

// The respiratory-syndrome cell: "C" icon 16, "S" icon 17, else an autistic patient icon 21.
int IconeVSR(const QString& coronavirus, const QString& autista);
// The sepsis cell: level 2 or more icon 5; below, the fever icon 15 from 37.9 on.
int IconeSepse(int nivel, double temperatura);
// The state cell of the emergency queue: the icon whose index is the state, 1 without one.
int IconeEstado(const QVariant& estado);

// The risk-class cell of the emergency queue ("O" red ... "B" silver; any other white).
QColor CorGravidade(const QString& gravidade);

}  // namespace desenholistas
