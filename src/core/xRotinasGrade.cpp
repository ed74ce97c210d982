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

void carrega(QAbstractButton* botao, const char* arquivo)
{
    if (!botao || !ExisteFigura(QString::fromLatin1(arquivo)))
        return;
    botao->setIcon(QIcon(QDir(PastaFiguras()).filePath(QString::fromLatin1(arquivo))));
}

}  // namespace

CoresGrade CoresGradeAtuais()
{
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
        style.background = CorLinhaGrid(row + 1);
        style.foreground = Qt::black;
    });
    grade.setSelectionColors(CoresGradeAtuais().corSelecao, QApplication::palette().color(QPalette::HighlightedText));
}

void PintaLinhaGrid(ui::DBGrid& grade, std::function<bool()> vermelho)
{
    PintaLinhaGrid(grade);
    grade.setCellStyle([vermelho = std::move(vermelho)](int row, int, ui::CellStyle& style) {
        style.background = CorLinhaGrid(row + 1);
        style.foreground = vermelho && vermelho() ? QColor(Qt::red) : QColor(Qt::black);
    });
}

QString PastaFiguras()
{
    if (!pastaFiguras().isEmpty())
        return pastaFiguras();
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("figuras"));
}

void DefinePastaFiguras(const QString& pasta) { pastaFiguras() = pasta; }

bool ExisteFigura(const QString& arquivo) { return QFileInfo(QDir(PastaFiguras()).filePath(arquivo)).isFile(); }

void CarregaBotoesNavegacao(QAbstractButton* primeiro, QAbstractButton* anterior, QAbstractButton* proximo,
                            QAbstractButton* ultimo, QAbstractButton* incluir, QAbstractButton* alterar,
                            QAbstractButton* excluir, QAbstractButton* gravar, QAbstractButton* cancelar)
{
    carrega(primeiro, "primeiro.bmp");
    carrega(anterior, "menosUm.bmp");
    carrega(proximo, "maisUm.bmp");
    carrega(ultimo, "ultimo.bmp");
    CarregaBotoesEdicao(incluir, alterar, excluir, gravar, cancelar);
}

void CarregaBotoesEdicao(QAbstractButton* incluir, QAbstractButton* alterar, QAbstractButton* excluir,
                         QAbstractButton* gravar, QAbstractButton* cancelar)
{
    carrega(incluir, "incluir.bmp");
    carrega(alterar, "alterar.bmp");
    carrega(excluir, "excluir.bmp");
    carrega(gravar, "gravar.bmp");
    carrega(cancelar, "cancelar.bmp");
}
