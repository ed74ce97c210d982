/*
 * Chooses the row and selection colours of grids and puts picture files on buttons. Two settings
 * are shared by the whole program, the colour reader and the pictures folder, and each has a
 * default while unset. Row colours are asked for again whenever a cell is styled, while the
 * selection colour is fixed when PintaLinhaGrid runs, so a later change of colours reaches the
 * selection only through another call.
 */
#include "core/xRotinasGrade.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPalette>

#include "platform/ui/DBGrid.h"

std::function<CoresGrade()>& LeitorCoresGrade()
{
    static std::function<CoresGrade()> leitor;
    return leitor;
}

namespace {

QString& pastaFiguras()
{
    static QString pasta;
    return pasta;
}

}  // namespace

CoresGrade CoresGradeAtuais()
{
    // The defaults go in first and each valid colour from the reader replaces its own, so a reader
    // that knows only one of the two still leaves a usable pair.
    CoresGrade cores{QColor(0xEC, 0xEC, 0xEC), QApplication::palette().color(QPalette::Highlight)};
    if (LeitorCoresGrade()) {
        const CoresGrade lidas = LeitorCoresGrade()();
        if (lidas.corDBGrid.isValid())
            cores.corDBGrid = lidas.corDBGrid;
        if (lidas.corSelecao.isValid())
            cores.corSelecao = lidas.corSelecao;
    }
    return cores;
}

QColor CorLinhaGrid(int numeroRegistro)
{
    return numeroRegistro % 2 != 0 ? CoresGradeAtuais().corDBGrid : QColor(Qt::white);
}

void PintaLinhaGrid(ui::DBGrid& grade)
{
    grade.setCellStyle([](int row, int, ui::CellStyle& style) {
        // The grid counts rows from 0 and records count from 1, so row 0 is record 1 and takes the
        // odd colour.
        style.background = CorLinhaGrid(row + 1);
        style.foreground = Qt::black;
    });
    grade.setSelectionColors(CoresGradeAtuais().corSelecao, QApplication::palette().color(QPalette::HighlightedText));
}

void PintaLinhaGrid(ui::DBGrid& grade, std::function<bool()> vermelho)
{
    // The plain overload is called for the selection colours; the style set next covers both the
    // background and the text colour again.
    PintaLinhaGrid(grade);
    grade.setCellStyle([vermelho = std::move(vermelho)](int row, int, ui::CellStyle& style) {
        style.background = CorLinhaGrid(row + 1);
        // `vermelho` gets no row number, so it must judge by the state at the moment of painting.
        // It is tested first because calling an empty std::function throws.
        style.foreground = vermelho && vermelho() ? QColor(Qt::red) : QColor(Qt::black);
    });
}

QString PastaFiguras()
{
    // An empty folder means not set, so DefinePastaFiguras with an empty string brings the default
    // back.
    if (!pastaFiguras().isEmpty())
        return pastaFiguras();
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("figuras"));
}

void DefinePastaFiguras(const QString& pasta) { pastaFiguras() = pasta; }

bool ExisteFigura(const QString& arquivo) { return QFileInfo(QDir(PastaFiguras()).filePath(arquivo)).isFile(); }

void FiguraDoBotao(QAbstractButton* botao, const QString& arquivo)
{
    // A null button is skipped, so a form may pass nullptr for a button it does not have.
    if (botao && ExisteFigura(arquivo))
        botao->setIcon(QIcon(QDir(PastaFiguras()).filePath(arquivo)));
}

void CarregaBotoesNavegacao(QAbstractButton* primeiro, QAbstractButton* anterior, QAbstractButton* proximo,
                            QAbstractButton* ultimo, QAbstractButton* incluir, QAbstractButton* alterar,
                            QAbstractButton* excluir, QAbstractButton* gravar, QAbstractButton* cancelar)
{
    FiguraDoBotao(primeiro, QStringLiteral("primeiro.bmp"));
    FiguraDoBotao(anterior, QStringLiteral("menosUm.bmp"));
    FiguraDoBotao(proximo, QStringLiteral("maisUm.bmp"));
    FiguraDoBotao(ultimo, QStringLiteral("ultimo.bmp"));
    CarregaBotoesEdicao(incluir, alterar, excluir, gravar, cancelar);
}

void CarregaBotoesEdicao(QAbstractButton* incluir, QAbstractButton* alterar, QAbstractButton* excluir,
                         QAbstractButton* gravar, QAbstractButton* cancelar)
{
    FiguraDoBotao(incluir, QStringLiteral("incluir.bmp"));
    FiguraDoBotao(alterar, QStringLiteral("alterar.bmp"));
    FiguraDoBotao(excluir, QStringLiteral("excluir.bmp"));
    FiguraDoBotao(gravar, QStringLiteral("gravar.bmp"));
    FiguraDoBotao(cancelar, QStringLiteral("cancelar.bmp"));
}
