// How a box of a lesion page lays its controls out within the width the page has: check
// boxes side by side, choices and memos on rows of their own, quantities and texts beside
// their captions; a box that asks for more gives way, part by part, to fewer columns, and
// an option's caption too long for the width breaks onto lines.
#pragma once

#include <QList>
#include <QString>

#include "inpatient/wounds/xCatalogoLesao.h"

class QFontMetrics;
class QLabel;
class QWidget;

namespace wounds {

// A control of a box with its caption label (quantities and texts) and, for a choice (a
// ui::DBRadioGroup), the columns its options take.
struct PecaCaixaLesao {
    QWidget* controle;
    QLabel* rotulo;
    TipoCampoLesao tipo;
    int colunas;
};

// The box's pieces laid out in their order, up to `colunasMarcas` check boxes to a row,
// within `limite` px where they can be: while the box asks for more, its widest part gives
// way, a choice by one column of options, or the rows of check boxes by one column.
void ArrumaCaixaLesao(QWidget* caixa, QList<PecaCaixaLesao>& pecas, int colunasMarcas, int limite);

// A caption broken between words onto lines of at most `largura` px (a word longer than
// that stands on a line of its own); one that fits is kept as it is.
QString QuebraLegendaLesao(const QString& legenda, const QFontMetrics& fm, int largura);

}  // namespace wounds
