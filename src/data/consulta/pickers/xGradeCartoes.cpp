/*
 * Draws list cells as cards by asking the picker's callbacks for content: first a picture, then,
 * if there is none, lines of text. A cell for which neither gives anything, or a grid without an
 * active dataset, falls back to the ordinary grid drawing. The dataset tells which row is current,
 * and the column's field name reaches the callbacks in upper case. A free function lays out phone
 * numbers for the card texts.
 */
#include "data/consulta/pickers/xGradeCartoes.h"

#include <QPushButton>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>

#include "platform/db/DataSet.h"
#include "platform/ui/GridColumn.h"
#include "core/xRotinasGrade.h"

TGradeCartoes::TGradeCartoes(QWidget* parent) : ui::DBGrid(parent)
{
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
}

void TGradeCartoes::alturaLinhas(int pixels)
{
    // The minimum must not exceed the wanted height: 15 pixels lowers it to 15, while 40 leaves it
    // at 20.
    verticalHeader()->setMinimumSectionSize(qMin(pixels, 20));
    verticalHeader()->setDefaultSectionSize(pixels);
    // The title follows the rows here, so a different title height has to be set after this call.
    alturaTitulo(pixels);
}

void TGradeCartoes::alturaTitulo(int pixels)
{
    horizontalHeader()->setFixedHeight(pixels);
}

void TGradeCartoes::drawCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    db::DataSet* ds = dataSet();
    ui::GridColumn* coluna = gridModel()->column(index.column());
    if (!ds || !ds->active() || !coluna) {
        ui::DBGrid::drawCell(painter, option, index);
        return;
    }
    const int linha = index.row();
    const bool atual = ds->displayRow() == linha;
    const QString campo = coluna->fieldName.toUpper();

    QImage imagem;
    if (figura)
        imagem = figura(linha, campo);
    QList<LinhaCartao> linhas;
    if (imagem.isNull() && cartao)
        linhas = cartao(linha, campo, atual);
    if (imagem.isNull() && linhas.isEmpty()) {
        ui::DBGrid::drawCell(painter, option, index);
        return;
    }

    painter->save();
    const QColor fundo = atual ? palette().color(QPalette::Highlight) : CorLinhaGrid(linha + 1);
    painter->fillRect(option.rect, fundo);
    if (!imagem.isNull()) {
        painter->drawImage(option.rect, imagem);
    } else {
        for (const LinhaCartao& l : linhas) {
            QFont f = painter->font();
            // Size and weight are set for each line, so nothing carries over from the line before.
            f.setPointSize(l.pontos);
            f.setBold(l.negrito);
            painter->setFont(f);
            painter->setPen(l.cor.isValid() ? l.cor : QColor(Qt::black));
            const QRect r = option.rect.adjusted(2, l.topo, -2, 0);
            painter->drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, l.texto);
        }
    }
    painter->restore();
}

QString FormataTelefone(const QString& telefone)
{
    QString s = telefone;
    // One hyphen goes per pass: "11-98765-4321" becomes "11987654321" and then "(11)98765-4321".
    // Characters past the eleventh are dropped.
    for (int i = 0; i < 2; ++i) {
        const qsizetype hifen = s.indexOf(QLatin1Char('-'));
        if (hifen >= 0)
            s.remove(hifen, 1);
    }
    for (QChar c : {QLatin1Char('('), QLatin1Char(')')}) {
        const qsizetype p = s.indexOf(c);
        if (p >= 0)
            s.remove(p, 1);
    }
    if (s.isEmpty())
        return {};
    return QLatin1Char('(') + s.mid(0, 2) + QLatin1Char(')') + s.mid(2, 5) + QLatin1Char('-') + s.mid(7, 4);
}
