/*
 * Fits a box of controls into a given width by trial: lay the pieces out, measure the box, take
 * one column from the widest part that can spare it, and start again. The layout is rebuilt on
 * each pass, while the controls stay the same. A separate function breaks long captions between
 * words.
 */
#include "inpatient/wounds/xCaixaLesao.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QStringList>
#include <QWidget>
#include <algorithm>

#include "platform/ui/DBRadioGroup.h"

namespace {
namespace WS_UNIDADE {

using wounds::PecaCaixaLesao;
using wounds::TipoCampoLesao;

// The pieces on a fresh grid, `colunas` check boxes to a row; a quantity or a text takes
// the rest of its caption's row: in the middle column alone it would widen that column of
// check boxes.
void dispoe(QWidget* caixa, const QList<PecaCaixaLesao>& pecas, int colunas)
{
    // A widget that already has a layout refuses a second one, so the old grid goes first;
    // deleting it leaves the controls alive.
    delete caixa->layout();
    auto* grade = new QGridLayout(caixa);
    int linha = -1;
    int marcas = 0;   // check boxes placed in the current row
    for (const PecaCaixaLesao& p : pecas) {
        // A full row brings the count back to 0, so the next check box opens a new row. With 3
        // columns, five boxes fill row 0 and two cells of row 1, a text takes row 2, and a later
        // box starts row 3.
        if (p.tipo != TipoCampoLesao::Marca || marcas == 0)
            ++linha;
        switch (p.tipo) {
        case TipoCampoLesao::Marca:
            grade->addWidget(p.controle, linha, marcas);
            marcas = (marcas + 1) % colunas;
            continue;
        case TipoCampoLesao::Escolha:
        case TipoCampoLesao::Memo:
            grade->addWidget(p.controle, linha, 0, 1, colunas);
            break;
        case TipoCampoLesao::Quantidade:
        case TipoCampoLesao::Texto:
            if (p.rotulo)
                grade->addWidget(p.rotulo, linha, 0);
            grade->addWidget(p.controle, linha, p.rotulo ? 1 : 0, 1, std::max(1, p.rotulo ? colunas - 1 : colunas));
            break;
        }
        marcas = 0;
    }
}

int largura(const QWidget* w)
{
    return w->minimumSizeHint().expandedTo(w->sizeHint()).width();
}

}  // namespace WS_UNIDADE
}  // namespace

namespace wounds {

void ArrumaCaixaLesao(QWidget* caixa, QList<PecaCaixaLesao>& pecas, int colunasMarcas, int limite)
{
    namespace u = WS_UNIDADE;
    int colunas = std::max(1, colunasMarcas);
    // Each pass returns or lowers one column count, none below 1, so the loop ends, if need be
    // with the box still too wide.
    for (;;) {
        u::dispoe(caixa, pecas, colunas);
        if (caixa->minimumSizeHint().width() <= limite)
            return;
        int marcas = 0;
        for (const PecaCaixaLesao& p : pecas)
            if (p.tipo == TipoCampoLesao::Marca)
                marcas = std::max(marcas, u::largura(p.controle));
        marcas *= colunas;
        PecaCaixaLesao* escolha = nullptr;
        for (PecaCaixaLesao& p : pecas)
            if (p.tipo == TipoCampoLesao::Escolha && p.colunas > 1 &&
                (!escolha || p.controle->minimumSizeHint().width() > escolha->controle->minimumSizeHint().width()))
                escolha = &p;
        const bool marcasCedem = colunas > 1 && marcas > 0;
        // On a tie the choice gives way. Check boxes of 150 px in 3 columns count 450 against a
        // choice of 300, so they drop to 2; at 300 each, the choice is next. The new count stays
        // in the caller's list, and the cast needs the control of a choice to be a DBRadioGroup.
        if (escolha && (!marcasCedem || escolha->controle->minimumSizeHint().width() >= marcas))
            static_cast<ui::DBRadioGroup*>(escolha->controle)->setColumns(--escolha->colunas);
        else if (marcasCedem)
            --colunas;
        else
            return;
    }
}

QString QuebraLegendaLesao(const QString& legenda, const QFontMetrics& fm, int largura)
{
    if (fm.horizontalAdvance(legenda) <= largura)
        return legenda;
    QStringList linhas;
    QString linha;
    for (const QString& palavra : legenda.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString junta = linha.isEmpty() ? palavra : linha + QLatin1Char(' ') + palavra;
        // The test for an empty line lets a word that is too wide stand alone instead of pushing
        // out an empty line before it.
        if (!linha.isEmpty() && fm.horizontalAdvance(junta) > largura) {
            linhas << linha;
            linha = palavra;
        } else {
            linha = junta;
        }
    }
    linhas << linha;
    return linhas.join(QLatin1Char('\n'));
}

}  // namespace wounds
