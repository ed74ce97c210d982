/*
 * Draws and fills the seven-column OPM table on a report band. LegendasOPM places the captions and
 * CriaLinhaOPM the empty boxes, both from the same column tables, so they line up. CriaLinhaOPM
 * returns pointers to its labels, which the caller keeps and later passes to PreencheLinhaOPM, or
 * to LimpaLinhaOPM for a line without an item.
 */
#include "billing/tiss_guides/xOPMResumoInternacao.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Fonts.h"
#include "platform/report/Label.h"
#include "platform/report/Units.h"
#include "platform/util/BrFormat.h"

namespace {
namespace WS_UNIDADE {

// Left and width of the seven columns.
const int kOPMX[7] = {3, 67, 179, 555, 629, 791, 903};
// Each column ends one or two pixels before the next begins (3 + 63 = 66, next at 67), so change
// both tables together.
const int kOPMW[7] = {63, 110, 374, 72, 160, 110, 107};

}  // namespace WS_UNIDADE
}  // namespace

// With item code 72000000 and plan code "123" the result is 123; with a blank plan code it stays
// 72000000.
QString CodigoOPM(const QString& codamb, const QString& codesp, const QString& codortprot)
{
    const QString c = codamb.trimmed();
    if (c == QStringLiteral("72000000") && !codesp.trimmed().isEmpty())
        return codesp.trimmed();
    if (c == QStringLiteral("72000008") && !codortprot.trimmed().isEmpty())
        return codortprot.trimmed();
    return c;
}

void LegendasOPM(report::Band& band, int topo, const QStringList& legendas)
{
    using namespace WS_UNIDADE;
    using report::px;
    // A shorter list leaves the last columns without a caption, and extra entries are ignored.
    for (int i = 0; i < 7 && i < legendas.size(); ++i) {
        auto* l = band.addLabel(QRectF(px(kOPMX[i]), px(topo), px(kOPMW[i]), px(12)), legendas.at(i));
        l->font = report::font(QStringLiteral("Arial"), 5.5);
    }
}

LinhaOPM CriaLinhaOPM(report::Band& band, int topo)
{
    using namespace WS_UNIDADE;
    using report::px;
    LinhaOPM linha;
    // The order must follow kOPMX: index i picks both the position and the member that receives
    // the label. Columns 3, 5 and 6, the quantity and the two amounts, align right.
    report::Label** caixas[7] = {&linha.tabela,   &linha.codigo,   &linha.descricao, &linha.quantidade,
                                 &linha.barras,   &linha.unitario, &linha.total};
    for (int i = 0; i < 7; ++i) {
        auto* l = band.addLabel(QRectF(px(kOPMX[i]), px(topo), px(kOPMW[i]), px(14)), {});
        l->font = report::font(QStringLiteral("Arial"), 7);
        l->frame.bottom = true;
        if (i == 3 || i >= 5)
            l->alignment = Qt::AlignRight;
        *caixas[i] = l;
    }
    return linha;
}

void LimpaLinhaOPM(const LinhaOPM& l)
{
    for (report::Label* c : {l.tabela, l.codigo, l.descricao, l.quantidade, l.barras, l.unitario, l.total})
        c->caption.clear();
}

// Reads the current row without moving the dataset, so the caller advances it. The total comes
// from its own column and is not recomputed from quantity and price.
void PreencheLinhaOPM(const LinhaOPM& l, db::DataSet& opm, const QString& codesp, const QString& codortprot)
{
    l.tabela->caption = QStringLiteral("00");
    l.codigo->caption = CodigoOPM(opm.field(QStringLiteral("A_CODAMB")).asString(), codesp, codortprot);
    l.descricao->caption = opm.field(QStringLiteral("A_NOME")).asString();
    l.quantidade->caption = QString::number(opm.field(QStringLiteral("QUANTIDADE")).asInteger());
    l.barras->caption.clear();
    l.unitario->caption = util::formatFloat(QStringLiteral("#,##0.00"), opm.field(QStringLiteral("VALOR")).asFloat());
    l.total->caption = util::formatFloat(QStringLiteral("#,##0.00"), opm.field(QStringLiteral("TOTAL")).asFloat());
}
