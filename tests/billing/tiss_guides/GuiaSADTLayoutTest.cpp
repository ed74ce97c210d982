// The SP/SADT guide's two layouts as they render, item by item, against the rendering
// kept in data/: a change of any box's place, size or caption shows as the lines that
// differ.
#include <gtest/gtest.h>

#include <functional>

#include "GuiaSADTFixture.h"
#include "billing/tiss_guides/xFichaTissSADT_03_00_01.h"
#include "billing/tiss_guides/xFicha_Tiss2.h"
#include "data/xDados.h"
#include "fixtures/RenderizacaoGuardada.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/Document.h"
#include "platform/report/Label.h"

namespace {

template <class Ficha>
QStringList renderiza(TDados& d)
{
    Ficha ficha(d);
    ficha.w_MedResp = d.CPS1->field(QStringLiteral("MEDRESP")).asInteger();
    ficha.TotalPaginas->caption = QStringLiteral("/") + QString::number(ficha.prepare());
    return support::ItensRenderizados(ficha.render());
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
        support::ComparaComRenderizacaoGuardada(layout.renderiza(*Dados),
                                                QStringLiteral(WS_TEST_DATA_DIR "/") + QString::fromLatin1(layout.arquivo));
    }
}

}  // namespace
