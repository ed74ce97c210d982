// The colouring of the body map: each region's area is white, the lesion colour or the
// highlight red, changed only by a fill from the region's seeds. The fill spreads to left,
// right, upper and lower neighbours of exactly the colour found, never diagonally: the
// outlines run in diagonal steps and a diagonal fill would leak into the next region.
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>

#include "inpatient/wounds/xRegioesCorpo.h"

namespace wounds {

inline const QColor CorBranca{255, 255, 255};
inline const QColor CorLesao{250, 171, 192};
inline const QColor CorDestaque{255, 0, 0};

// Repaints the connected area of exactly `sobre` around `semente` with `com`; nothing when
// the seed pixel has another colour or lies outside the picture.
void PreencheSuperficie(QImage& figura, QPoint semente, const QColor& sobre, const QColor& com);

// The unpainted pictures as the program carries them (24-bit, black outlines on white).
QImage FiguraFrente();
QImage FiguraCostas();

// The region whose area holds `ponto` on the unpainted picture `f` (0 on an outline, the
// background or outside the picture): the click on a region's area picks it as its button does.
int RegiaoNoPonto(Figura f, QPoint ponto);

struct FigurasMapa {
    QImage frente = FiguraFrente();
    QImage costas = FiguraCostas();

    QImage& figura(Figura f) { return f == Figura::Frente ? frente : costas; }

    void limpa();                              // every seed's area white
    void pintaRegiao(int numero);              // white -> lesion colour, on each of its seeds
    void apagaDestaque();                      // red -> lesion colour, everywhere
    void destacaRegiao(int numero);            // lesion colour -> red, on each of its seeds
    // A pick's toggle at one seed: white <-> lesion colour; red or an outline stays.
    void alterna(Figura f, QPoint semente);
};

}  // namespace wounds
