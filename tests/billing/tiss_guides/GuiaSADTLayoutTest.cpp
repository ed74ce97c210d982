// The SP/SADT guide's two layouts as they render, item by item: every text with its box,
// font and alignment, every frame line and picture, page by page, against the rendering
// kept in data/. A change of any box's place, size or caption shows as the lines that
// differ. With WS_GRAVA_LAYOUTS set the test writes the rendering instead of comparing.
#include <QFile>
#include <QTextStream>
#include <gtest/gtest.h>
#include <functional>

#include "GuiaSADTFixture.h"
#include "billing/tiss_guides/xFichaTissSADT_03_00_01.h"
#include "billing/tiss_guides/xFicha_Tiss2.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/Document.h"
#include "platform/report/Label.h"

namespace {

QString mm(const QRectF& r)
{
    return QStringLiteral("%1 %2 %3 %4")
        .arg(r.x(), 0, 'f', 2)
        .arg(r.y(), 0, 'f', 2)
        .arg(r.width(), 0, 'f', 2)
        .arg(r.height(), 0, 'f', 2);
}

QStringList itensDaPagina(const report::Page& p)
{
    QStringList r;
    for (const auto& item : p.items) {
        if (const auto* t = std::get_if<report::TextItem>(&item))
            r << QStringLiteral("T %1 %2 %3 %4 %5 %6|%7")
                     .arg(mm(t->box), t->font.family())
                     .arg(t->font.pointSizeF(), 0, 'f', 1)
                     .arg(t->font.bold() ? 1 : 0)
                     .arg(t->font.italic() ? 1 : 0)
                     .arg(int(t->alignment))
                     .arg(t->text);
        else if (const auto* l = std::get_if<report::LineItem>(&item))
            r << QStringLiteral("L %1").arg(mm(QRectF(l->from, l->to)));
        else if (const auto* s = std::get_if<report::ShapeItem>(&item))
            r << QStringLiteral("S %1 %2").arg(mm(s->box), s->brush.name());
        else if (const auto* f = std::get_if<report::PictureItem>(&item))
            r << QStringLiteral("P %1").arg(mm(f->box));
        else
            r << QStringLiteral("? %1").arg(mm(report::boundsOf(item)));
    }
    r.sort();
    return r;
}

QStringList itensDoDocumento(const report::Document& doc)
{
    QStringList r;
    for (size_t i = 0; i < doc.pages.size(); ++i) {
        r << QStringLiteral("== page %1").arg(i + 1);
        r << itensDaPagina(doc.pages[i]);
    }
    return r;
}

template <class Ficha>
QStringList renderiza(TDados& d)
{
    Ficha ficha(d);
    ficha.w_MedResp = d.CPS1->field(QStringLiteral("MEDRESP")).asInteger();
    ficha.TotalPaginas->caption = QStringLiteral("/") + QString::number(ficha.prepare());
    return itensDoDocumento(ficha.render());
}

class GuiaSADTLayout : public guiastest::GuiaSADTTest {};

TEST_F(GuiaSADTLayout, cadaLayoutRenderizaSuasCaixasComoGuardadas)
{
    const struct {
        const char* arquivo;
        std::function<QStringList(TDados&)> renderiza;
    } layouts[] = {
        {"guia_sadt_3_00_01.txt", renderiza<TFichaTissSADT_03_00_01>},
        {"guia_sadt_antiga.txt", renderiza<TFicha_Tiss2>},
    };
    // Two pages of lines, a second page of requested procedures, a team of two.
    const int cps = atendimentoSADT();
    procedimentos(cps, 6, 10);
    item(cps, 203, 1, 21);
    solicitados(cps, 7);
    for (const auto& layout : layouts) {
        reabreListas();
        const QStringList atual = layout.renderiza(*Dados);
        QFile arquivo(QStringLiteral(WS_TEST_DATA_DIR "/") + QString::fromLatin1(layout.arquivo));
        if (qEnvironmentVariableIsSet("WS_GRAVA_LAYOUTS")) {
            ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
            QTextStream(&arquivo) << atual.join(QLatin1Char('\n')) << '\n';
            continue;
        }
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly | QIODevice::Text)) << layout.arquivo;
        QStringList guardado = QString::fromUtf8(arquivo.readAll()).split(QLatin1Char('\n'));
        while (!guardado.isEmpty() && guardado.last().isEmpty())
            guardado.removeLast();
        for (qsizetype i = 0; i < std::max(atual.size(), guardado.size()); ++i) {
            const QString a = i < atual.size() ? atual[i] : QStringLiteral("(none)");
            const QString g = i < guardado.size() ? guardado[i] : QStringLiteral("(none)");
            ASSERT_EQ(a.toStdString(), g.toStdString()) << layout.arquivo << " line " << i + 1;
        }
    }
}

}  // namespace
