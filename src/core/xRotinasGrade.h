// Grid row colours and the button pictures of the edit forms.
#pragma once

#include <QColor>
#include <QString>
#include <functional>

class QAbstractButton;

namespace ui {
class DBGrid;
}

// The company's grid colours (`CorDBGrid` for odd rows, `CorSelecao` for the selected
// cell). The main data module, above this library, assigns a reader of its copies to
// LeitorCoresGrade; unassigned, the defaults hold: light grey $ECECEC and the system
// highlight.
struct CoresGrade {
    QColor corDBGrid;
    QColor corSelecao;
};
std::function<CoresGrade()>& LeitorCoresGrade();
CoresGrade CoresGradeAtuais();

// The colour of a row: odd record numbers (1, 3 ...) in CorDBGrid, even ones white.
QColor CorLinhaGrid(int numeroRegistro);

// The shared row painting of data grids: odd rows in CorDBGrid, even rows white, text
// black; a selected or focused cell in CorSelecao with the highlight text colour.
void PintaLinhaGrid(ui::DBGrid& grade);
// The same, with the row's text in red when `vermelho` (read on the painted row) holds:
// the suspended items of the prescription grids.
void PintaLinhaGrid(ui::DBGrid& grade, std::function<bool()> vermelho);

// The folder "figuras" beside the program (tests point it elsewhere).
QString PastaFiguras();
void DefinePastaFiguras(const QString& pasta);
// True when the file exists in "figuras".
bool ExisteFigura(const QString& arquivo);
// A glyph the installation keeps in "figuras" replaces a button's built-in look; without
// the file the button stays as it is, with its caption.
void FiguraDoBotao(QAbstractButton* botao, const QString& arquivo);

// Pictures of the navigation and edit buttons, each loaded when its bitmap exists:
// "primeiro.bmp", "menosUm.bmp", "maisUm.bmp", "ultimo.bmp", "incluir.bmp",
// "alterar.bmp", "excluir.bmp", "gravar.bmp", "cancelar.bmp".
void CarregaBotoesNavegacao(QAbstractButton* primeiro, QAbstractButton* anterior, QAbstractButton* proximo,
                            QAbstractButton* ultimo, QAbstractButton* incluir, QAbstractButton* alterar,
                            QAbstractButton* excluir, QAbstractButton* gravar, QAbstractButton* cancelar);
void CarregaBotoesEdicao(QAbstractButton* incluir, QAbstractButton* alterar, QAbstractButton* excluir,
                         QAbstractButton* gravar, QAbstractButton* cancelar);
