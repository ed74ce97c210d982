// The installation's look on the prescription window: the titled panels in the title
// colour (`CorTitulo`) with white text, the grids' title rows in `CorDBGridTit`, the
// header, validity and vital-signs panels in `CorDBGrid`; the record and evolution
// buttons take the pictures the installation keeps in "figuras", and keep their captions
// when it has none.
#pragma once

class QColor;
class QWidget;
class TCad_NotaMed;

// A panel's title in `cor` with white text: a group box's title, or a caption label
// whole.
void PintaTituloNotaMed(QWidget* titulo, const QColor& cor);
// A panel's background in `cor`.
void PintaFundoNotaMed(QWidget* painel, const QColor& cor);

// Applied once, when the window is made (the window is kept for every attendance).
void AplicaAparenciaNotaMed(TCad_NotaMed& form);
