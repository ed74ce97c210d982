// A glyph an installation keeps in the program's "figuras" folder replaces a button's
// built-in look; without the file the button stays as it is.
#pragma once

#include <QString>

class QAbstractButton;

void FiguraDoBotao(QAbstractButton* botao, const QString& arquivo);
