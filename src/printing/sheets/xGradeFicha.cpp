/*
 * Draws the small building blocks of the sheets: captions, option rows, writing rules and the
 * cross on a chosen option. Coordinates arrive in design pixels and are converted here with px().
 * Drawing an option records its box in GradeFicha::opcoes, and CruzaFicha later moves a label made
 * by MarcaFicha onto that box, so the options have to be drawn before a cross is placed.
 */
#include "printing/sheets/xGradeFicha.h"

#include "platform/report/Band.h"
#include "platform/report/Fonts.h"
#include "platform/report/Label.h"
#include "platform/report/Shape.h"
#include "platform/report/Units.h"

report::Label* TextoFicha(report::Band* b, qreal x, qreal y, qreal w, const QString& texto, qreal pontos, int estilo)
{
    using report::px;
    // The height is 1.7 design pixels per point: the default 8 points give 13.6, which fits the
    // 16-pixel rows used below.
    report::Label* l = b->addLabel(QRectF(px(x), px(y), px(w), px(pontos * 1.7)), texto);
    l->font = report::font(QStringLiteral("Arial"), pontos, estilo);
    return l;
}

std::pair<report::Label*, report::Label*> NomeEConselhoFicha(report::Band* b, qreal x, qreal y, qreal w,
                                                             const QString& medico, const QString& conselho)
{
    report::Label* nome = TextoFicha(b, x, y, w, medico, 9, report::Bold);
    nome->name = QStringLiteral("w_Medico");
    nome->alignment = Qt::AlignHCenter;
    report::Label* cremeb = TextoFicha(b, x, y + 16, w, conselho);
    cremeb->name = QStringLiteral("w_Cremeb");
    cremeb->alignment = Qt::AlignHCenter;
    return {nome, cremeb};
}

report::Label* GradeFicha::opcao(report::Band* b, qreal x, qreal y, qreal w, const QString& texto, const QString& chave)
{
    report::Label* l = TextoFicha(b, x, y, w, QStringLiteral("(   ) ") + texto);
    // The box is as wide as MarcaFicha's label, so the cross lands on the parentheses. A key drawn
    // again replaces the earlier box, so keys must differ within a grid.
    opcoes.insert(chave.isEmpty() ? texto : chave, QRectF(report::px(x + 2), report::px(y), report::px(10), report::px(8 * 1.7)));
    return l;
}

qreal GradeFicha::linha(report::Band* b, qreal x, qreal y, qreal wLegenda, qreal wColuna, const QString& legenda,
                        const QStringList& itens)
{
    if (!legenda.isEmpty())
        TextoFicha(b, x, y, wLegenda, legenda, 8, report::Bold);
    qreal c = x + (legenda.isEmpty() ? 0 : wLegenda);
    for (const QString& i : itens) {
        opcao(b, c, y, wColuna, i);
        c += wColuna;
    }
    return y + 16;
}

report::Label* MarcaFicha(report::Band* b, const QString& nome)
{
    report::Label* x = TextoFicha(b, 0, 0, 10, QStringLiteral("X"), 8, report::Bold);
    x->name = nome;
    x->enabled = false;
    return x;
}

void CruzaFicha(report::Label* x, const GradeFicha& g, const QString& opcao)
{
    const auto it = g.opcoes.constFind(opcao);
    // Recomputed on every call, so a cross left on by an earlier run goes off.
    x->enabled = !opcao.isEmpty() && it != g.opcoes.constEnd();
    if (x->enabled)
        x->geometry.moveTopLeft(it->topLeft());
}

qreal AreaManuscritaFicha(report::Band* b, qreal y, qreal w, const QString& legenda, int linhas, qreal x)
{
    using report::px;
    TextoFicha(b, x, y, w, legenda, 8, report::Bold);
    // Three rules from y = 0 lie at 28, 44 and 60, and the next free y is 16 + 3 * 16 + 4 = 68.
    qreal r = y + 16;
    for (int i = 0; i < linhas; ++i, r += 16)
        b->add<report::Shape>(QRectF(px(x), px(r + 12), px(w), px(2)), report::ShapeType::HorizontalLine);
    return r + 4;
}
