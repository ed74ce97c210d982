// The special materials under the team of the older inpatient summary guide: the first
// six OPM items on page 2, the band sized by what the team left on each later page.
#include "billing/tiss_guides/xFicha_InternaTISS.h"

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Fonts.h"
#include "platform/report/Label.h"
#include "platform/report/SystemData.h"
#include "platform/report/Units.h"

// Builds the band once, with its labels placed by hand; BandaOPM must already exist. The rows are
// kept in linhasOPM from top to bottom, the order in which they are filled. The grand total made
// here gets its text from BandaEquipeBeforePrint.
void TFicha_InternaTISS::montaOPM()
{
    using report::px;
    auto& b = *BandaOPM;
    auto* titulo = b.addLabel(QRectF(0, 0, px(300), px(11)), QStringLiteral("OPM Utilizados"));
    titulo->font = report::font(QStringLiteral("Arial"), 7, report::Bold);
    LegendasOPM(b, 11,
                {QStringLiteral("65- Tabela"), QStringLiteral("66 - Codigo do OPM"), QStringLiteral("67 - Descrição OPM"),
                 QStringLiteral("68 - Quant."), QStringLiteral("69 - Código de Barras"),
                 QStringLiteral("70 - Valor Unitário R$"), QStringLiteral("71 - Valor Total R$")});
    // Six rows, the same limit given to ConsultaOPMResumo in QuickRepBeforePrint; a change to one
    // calls for the other.
    for (int topo : {25, 40, 54, 69, 84, 99})
        linhasOPM.push_back(CriaLinhaOPM(b, topo));
    auto* obs = b.addLabel(QRectF(px(8), px(117), px(769), px(10)), QStringLiteral("81 - Observações"));
    obs->font = report::font(QStringLiteral("Arial"), 5.5);
    auto* legenda = b.addLabel(QRectF(px(800), px(114), px(100), px(12)), QStringLiteral("72 -Total Geral"));
    legenda->font = report::font(QStringLiteral("Arial"), 5.5);
    w_TotalGeralOPM = b.addLabel(QRectF(px(903), px(114), px(107), px(12)), QStringLiteral("0,00"));
    w_TotalGeralOPM->font = report::font(QStringLiteral("Arial"), 7);
    w_TotalGeralOPM->alignment = Qt::AlignRight;
    auto* pagina = b.add<report::SystemData>(QRectF(px(958), px(0), px(49), px(10)), report::SystemKind::PageNumber);
    pagina->name = QStringLiteral("QRSysData3");
    pagina->font = report::font(QStringLiteral("Arial"), 6);
    pagina->alignment = Qt::AlignRight;
    BandaOPM->beforePrint = [this](report::Band&, bool&) { BandaOPMBeforePrint(); };
}

// Relies on BandaEquipeBeforePrint having set alturaEquipeFinal_ for the same page. On page 1 the
// band keeps the zero height set at the start of the run.
void TFicha_InternaTISS::BandaOPMBeforePrint()
{
    using report::px;
    // The rows are cleared on each page, so pages after the second show the frame without
    // repeating the materials.
    for (const LinhaOPM& l : linhasOPM)
        LimpaLinhaOPM(l);
    if (ContaPagina > 1) {
        // The list fills what the team left of its room.
        static const std::pair<int, int> alturas[] = {{35, 180}, {55, 165}, {65, 150}, {75, 135}, {85, 131}};
        // One professional leaves the team at 55 and gives this band 165, so the two together stay
        // between 210 and 220. A team height not listed leaves the band as it was.
        for (const auto& [equipe, opm] : alturas)
            if (alturaEquipeFinal_ == equipe)
                BandaOPM->height = px(opm);
    }
    if (ContaPagina != 2)
        return;
    const QString codesp = d_.Convenio->field(QStringLiteral("CODESP")).asString();
    const QString codortprot = d_.Convenio->field(QStringLiteral("CODORTPROT")).asString();
    db::DataSet& opm = *Inter32OPM;
    if (!opm.active())
        opm.open();
    size_t n = 0;
    // Starts from the first row each time, so another pass fills the same lines; it ends at the
    // last item or the last row, whichever comes first.
    for (opm.first(); !opm.eof() && n < linhasOPM.size(); opm.next())
        PreencheLinhaOPM(linhasOPM[n++], opm, codesp, codortprot);
}
