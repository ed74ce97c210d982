// The kit kind paints a kit that holds an inactive material in red on odd rows and on
// the selected row, and leaves unselected even rows in the grid's own colours.
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>

#include "ConsultaFixture.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataGridModel.h"

namespace consultatest {
namespace {

class ConsultaKits : public ConsultaTest {
protected:
    void SetUp() override
    {
        ConsultaTest::SetUp();
        support::insertRow(db(), "MATMED", {{"CODIGOMM", 1}, {"A_NOME", "LUVA"}, {"A_ATIVO", "S"}});
        support::insertRow(db(), "MATMED", {{"CODIGOMM", 2}, {"A_NOME", "SERINGA ANTIGA"}, {"A_ATIVO", "N"}});
        kit(10, "KIT A INATIVO", {1, 2});
        kit(11, "KIT B INATIVO", {2});
        kit(12, "KIT C ATIVO", {1});
    }
    void kit(int codigo, const QString& nome, const QList<int>& materiais)
    {
        support::insertRow(db(), "PACOTE1", {{"PACOTE", codigo}, {"NOME", nome}, {"ATIVO", "S"}});
        for (int m : materiais)
            support::insertRow(db(), "PACOTE2", {{"PACOTE", codigo}, {"CODIGO", m}});
    }
    static QColor texto(TConsulta& f, int linha)
    {
        const QModelIndex i = f.DBGrid1->gridModel()->index(linha, 0);
        return f.DBGrid1->gridModel()->data(i, Qt::ForegroundRole).value<QBrush>().color();
    }
    // Red pixels in a cell of the row painted as the grid paints it.
    static int vermelhos(TConsulta& f, int linha, bool selecionada)
    {
        QImage imagem(240, 24, QImage::Format_RGB32);
        imagem.fill(Qt::white);
        QPainter pintor(&imagem);
        QStyleOptionViewItem opcao;
        opcao.initFrom(f.DBGrid1);
        opcao.rect = imagem.rect();
        opcao.state = QStyle::State_Enabled | QStyle::State_Active;
        if (selecionada)
            opcao.state |= QStyle::State_Selected;
        f.DBGrid1->drawCell(&pintor, opcao, f.DBGrid1->gridModel()->index(linha, 0));
        pintor.end();
        int n = 0;
        for (int y = 0; y < imagem.height(); ++y)
            for (int x = 0; x < imagem.width(); ++x) {
                const QColor c = imagem.pixelColor(x, y);
                n += c.red() > 180 && c.green() < 90 && c.blue() < 90;
            }
        return n;
    }
};

TEST_F(ConsultaKits, inactiveMaterialIsRedOnOddRowsAndOnTheSelectedRow)
{
    modal.answer<TConsulta>([this](TConsulta& f) {
        ASSERT_EQ(f.Query1->recordCount(), 3);
        EXPECT_EQ(texto(f, 0), QColor(Qt::red));     // record 1, odd, flagged
        EXPECT_FALSE(f.DBGrid1->gridModel()->data(f.DBGrid1->gridModel()->index(1, 0), Qt::ForegroundRole).isValid());
        EXPECT_EQ(texto(f, 2), QColor(Qt::black));   // record 3, odd, not flagged

        EXPECT_GT(vermelhos(f, 1, true), 0);         // flagged even row, selected: red text
        EXPECT_EQ(vermelhos(f, 1, false), 0);        // the same row unselected: default colours
        EXPECT_EQ(vermelhos(f, 2, true), 0);         // selected, not flagged
        f.BitBtn2->click();
    });
    Consulta->Label3->setText(QStringLiteral("Kits"));
    Consulta->ShowKits();
}

}  // namespace
}  // namespace consultatest
