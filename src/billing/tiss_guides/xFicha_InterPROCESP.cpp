/*
 * Draws the sheet for special procedures and hospital materials that goes with the GTA guide, as
 * one A4 title band to be filled in by hand. Apart from the header picture, which depends on the
 * company's state and is chosen when a print starts, its content is fixed in the constructor. The
 * material lists are two tables of names, printed side by side by the same function.
 */
#include "billing/tiss_guides/xFicha_InterPROCESP.h"

#include "billing/tiss_guides/xFicha_GTA.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Fonts.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/report/Shape.h"

namespace {
namespace WS_UNIDADE {

report::Label* escritoEsp(report::Band& b, qreal x, qreal y, qreal w, const QString& t, qreal pontos = 8,
                          int estilo = report::Regular)
{
    auto* l = b.addLabel(QRectF(x, y, w, 5), t);
    l->font = report::font(QStringLiteral("Arial"), pontos, estilo);
    return l;
}

// Table order is print order. The 20 names end with a row at 99 + 19 * 7 = 232; the 267 mm band
// has room for 24 rows.
const char* const kEsquerda[] = {"Água Destilada", "Agulha desc. nº", "Agulha desc. nº", "Atadura", "Álcool 70%",
                                 "Algodão Ortopédico", "Ag. Miellograma nº", "Ag. Biopsia nº", "Ag. Raqui nº",
                                 "Cateter IV Perif nº", "Cateter Duplo Lúmen nº", "Cateter Subolávia nº",
                                 "Cânula Traqueostomia nº", "Coletor S. Aberto", "Coletor S. Fechado", "Coxim",
                                 "Compressa", "Dreno", "Eletrodos", "Equipo"};
const char* const kDireita[] = {"Esparadrapo", "Fio", "Gaze", "Lâmina nº", "Luva nº", "Scalp nº", "Seringa 5ml",
                                "Seringa 20ml", "Seringa 60ml", "Soro", "Sonda Endotraquel nº", "Sonda Foley nº",
                                "Sonda Nasogástrica nº", "Sonda Retal nº", "Sonda Uretral nº", "Xylocaína Geléia",
                                "Xylocaína Solução", "Outros"};

// Takes the number of names separately because an array passed as a pointer no longer knows its
// length.
void coluna(report::Band& b, qreal x, const char* const* nomes, int n)
{
    escritoEsp(b, x, 92, 15, QStringLiteral("Qtde"), 8, report::Bold);
    escritoEsp(b, x + 17, 92, 70, QStringLiteral("Produto"), 8, report::Bold);
    for (int i = 0; i < n; ++i) {
        const qreal y = 99 + i * 7;
        // The rule lies at the foot of the row, under the space where the quantity is written.
        b.add<report::Shape>(QRectF(x, y + 5, 14, 0.3), report::ShapeType::HorizontalLine);
        escritoEsp(b, x + 17, y, 75, QString::fromUtf8(nomes[i]));
    }
}

}  // namespace WS_UNIDADE
}  // namespace

TFicha_InterPROCESP::TFicha_InterPROCESP(TDados& d) : d_(d)
{
    using namespace WS_UNIDADE;
    page.setPaper(report::Paper::A4);
    page.margins = {10, 10, 10, 10};
    title = QStringLiteral("Relatório do TREVANO");
    auto* b = addBand(report::BandType::Title, 267.0);
    b->name = QStringLiteral("TitleBand1");
    b->stretch = false;
    CabecalhoGO = b->add<report::Picture>(QRectF(0, 0, 190, 15));
    CabecalhoGO->stretch = true;
    auto* titulo = escritoEsp(*b, 0, 18, 190, QStringLiteral("PROCEDIMENTOS ESPECIAIS"), 12, report::Bold);
    titulo->alignment = Qt::AlignHCenter;
    titulo->geometry.setHeight(7);
    escritoEsp(*b, 0, 28, 40, QStringLiteral("Procedimento:"), 9, report::Bold);
    b->add<report::Shape>(QRectF(0, 34, 190, 12), report::ShapeType::Rectangle)->penWidth = 0.2;
    escritoEsp(*b, 0, 48, 40, QStringLiteral("DESCRIÇÃO"), 9, report::Bold);
    b->add<report::Shape>(QRectF(0, 54, 190, 30), report::ShapeType::Rectangle)->penWidth = 0.2;
    auto* material = escritoEsp(*b, 0, 86, 190, QStringLiteral("Material Hospitalar"), 9, report::Bold);
    material->alignment = Qt::AlignHCenter;
    coluna(*b, 0, kEsquerda, int(std::size(kEsquerda)));
    // The left column's names end at 17 + 75 = 92, so starting at 97 leaves a gap, and the right
    // column ends at 97 + 92 = 189 of the 190 mm available.
    coluna(*b, 97, kDireita, int(std::size(kDireita)));
    beforePrint = [this](report::Report&, bool&) {
        db::DataSet* e = d_.Empresas;
        // A company dataset that is null, closed or empty counts as another state, so the sheet
        // prints without the picture.
        const bool go = e && e->active() && !e->isEmpty()
                        && e->field(QStringLiteral("UF")).asString().trimmed().toUpper() == QStringLiteral("GO");
        // Set again at each print, so a picture from an earlier company does not remain.
        CabecalhoGO->image = go ? CabecalhoGTA() : QImage();
        CabecalhoGO->enabled = go && !CabecalhoGO->image.isNull();
    };
}
