/*
 * Lays out the printed slip of an appointment on a narrow page and fills it for one booking. The
 * constructor builds the fixed parts and keeps pointers to the variable ones; Prepara then sets
 * company name, text lines and barcode before it renders, so the layout itself never depends on
 * the booking.
 */
#include "reception/agenda/xRelComprovanteMarcacao.h"

#include "platform/report/Band.h"
#include "platform/report/Barcode.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/Units.h"

TRelComprovanteMarcacao::TRelComprovanteMarcacao()
{
    using report::px;
    title = QStringLiteral("Comprovante de Marcacao");
    page.setCustomSize(80, 297);
    page.margins = {4, 3, 3, 10};   // left, top, right, bottom
    report::Band* titulo = addBand(report::BandType::Title, px(70));
    const qreal largura = px(270);
    QRLabel1 = titulo->addLabel(QRectF(0, 0, largura, px(18)), QStringLiteral("Comprovante de Marcação"));
    QRLabel1->font = report::font(QStringLiteral("Arial"), 12, report::Bold);
    QRLabel1->alignment = Qt::AlignHCenter;
    RazaoSocial = titulo->addLabel(QRectF(0, px(20), largura, px(14)), QString());
    QRLabel2 = titulo->addLabel(QRectF(0, px(34), largura, px(14)), QStringLiteral("Sistema de Gerenciamento Ambulatorial"));
    Memo1 = titulo->add<report::Memo>(QRectF(0, px(50), largura, px(16)));
    Memo1->autoStretch = true;
    Memo1->font = report::font(QStringLiteral("Courier New"), 8);
    // A child band comes after its parent, so the barcode follows the memo however many lines
    // stretch it.
    report::Band* filho = titulo->addChild(px(70));
    CodigoBarras = filho->add<report::Barcode>(QRectF(px(6), px(6), px(103), px(61)), report::Symbology::Code128A);
}

const report::Document& TRelComprovanteMarcacao::Prepara(int numero, const QString& razaoSocial, const QStringList& linhas)
{
    RazaoSocial->caption = razaoSocial;
    Memo1->lines = linhas;
    // Plain decimal digits without padding: 1234 is encoded as "1234".
    CodigoBarras->text = QString::number(numero);
    // The book makes one report per print and frees it: the lines never outlive it.
    return render();
}
