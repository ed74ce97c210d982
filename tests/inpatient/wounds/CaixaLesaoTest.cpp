// A box of a lesion page within the width it has: the check boxes' rows and a choice's
// columns give way to fit, and a caption too long for the width breaks between words.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QWidget>

#include "inpatient/wounds/xCaixaLesao.h"
#include "platform/ui/DBRadioGroup.h"

namespace {

using wounds::PecaCaixaLesao;
using wounds::TipoCampoLesao;

// Six check boxes of one caption's width, as a page puts them in a box.
struct Caixa {
    QWidget caixa;
    QList<PecaCaixaLesao> pecas;
    QList<QCheckBox*> marcas;
    Caixa()
    {
        for (int i = 0; i < 6; ++i) {
            auto* m = new QCheckBox(QStringLiteral("Marca de legenda comprida %1").arg(i), &caixa);
            marcas << m;
            pecas.append({m, nullptr, TipoCampoLesao::Marca, 0});
        }
    }
    int largura() const { return marcas[0]->sizeHint().width(); }
    QPoint onde(QWidget* w) const
    {
        auto* grade = static_cast<QGridLayout*>(caixa.layout());
        int linha = -1, coluna = -1, linhas = 0, colunas = 0;
        grade->getItemPosition(grade->indexOf(w), &linha, &coluna, &linhas, &colunas);
        return {coluna, linha};
    }
};

TEST(CaixaLesao, asMarcasOcupamAsColunasQueCabem)
{
    struct Caso {
        int colunasQueCabem;
        QPoint terceira;   // column, row
    };
    for (const Caso& c : {Caso{3, {2, 0}}, Caso{2, {0, 1}}, Caso{1, {0, 2}}}) {
        SCOPED_TRACE(c.colunasQueCabem);
        Caixa b;
        const int limite = c.colunasQueCabem * b.largura() + 60;
        wounds::ArrumaCaixaLesao(&b.caixa, b.pecas, 3, limite);
        EXPECT_LE(b.caixa.minimumSizeHint().width(), limite);
        EXPECT_EQ(b.onde(b.marcas[2]), c.terceira);
        EXPECT_EQ(b.onde(b.marcas[0]), QPoint(0, 0));
    }
}

// The widest part gives way first: a choice wider than the check boxes' rows takes fewer
// columns of options while the rows keep theirs.
TEST(CaixaLesao, aEscolhaMaisLargaCedePrimeiro)
{
    Caixa b;
    auto* escolha = new ui::DBRadioGroup(QStringLiteral("Tipos"), &b.caixa);
    QStringList opcoes;
    for (int i = 0; i < 4; ++i)
        opcoes << QStringLiteral("Opção de legenda bem mais comprida que as marcas %1").arg(i);
    escolha->setItems(opcoes);
    escolha->setColumns(4);
    b.pecas.append({escolha, nullptr, TipoCampoLesao::Escolha, 4});
    const int limite = 3 * b.largura() + 60;
    ASSERT_GT(escolha->minimumSizeHint().width(), limite);
    wounds::ArrumaCaixaLesao(&b.caixa, b.pecas, 3, limite);
    EXPECT_LE(b.caixa.minimumSizeHint().width(), limite);
    EXPECT_LT(b.pecas.last().colunas, 4);
    EXPECT_EQ(b.onde(b.marcas[2]), QPoint(2, 0));
    EXPECT_EQ(b.onde(escolha).y(), 2);
}

TEST(CaixaLesao, legendaLongaQuebraEntrePalavras)
{
    QWidget w;
    const QFontMetrics fm = w.fontMetrics();
    const QString longa = QStringLiteral("Grau 0 - Risco elevado, ausência de úlcera (calosidades, dedos em garras)");
    struct Caso {
        QString legenda;
        int largura;
        bool quebra;
    };
    for (const Caso& c : {Caso{QStringLiteral("Grau 5 - Gangrena em todo pé"), 10000, false},
                          Caso{longa, fm.horizontalAdvance(longa), false},
                          Caso{longa, fm.horizontalAdvance(longa) / 2, true},
                          Caso{longa, fm.horizontalAdvance(QStringLiteral("(calosidades,")), true}}) {
        SCOPED_TRACE(c.largura);
        const QString r = wounds::QuebraLegendaLesao(c.legenda, fm, c.largura);
        EXPECT_EQ(r.contains(QLatin1Char('\n')), c.quebra);
        EXPECT_EQ(QString(r).replace(QLatin1Char('\n'), QLatin1Char(' ')), c.legenda);
        for (const QString& linha : r.split(QLatin1Char('\n')))
            EXPECT_LE(fm.horizontalAdvance(linha), c.largura) << linha.toStdString();
    }
}

}  // namespace
