/*
 * Lays out and prints one IMAGENS row as a report. The constructor builds the bands once with
 * landscape widths and hooks two events. Before each print the first one refits the widths, opens
 * the dataset, decodes the picture and hides an empty description; before the detail band the
 * second sizes the picture's box from that image. The caller must therefore close Imag, set NUMERO
 * and choose the box and AjusteImagem before it calls Preview or Print.
 */
#include "support/images/xQRListForm1.h"

#include <QImage>

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/report/DataRichText.h"
#include "platform/report/DataText.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/report/Shape.h"
#include "platform/report/SystemData.h"
#include "platform/ui/Dialogs.h"

TQRListForm1* QRListForm1 = nullptr;

TQRListForm1& CriaQRListForm1(db::Database* banco, db::Transaction* transacao)
{
    // banco and transacao matter only on the call that creates the form; later frames share the
    // instance and its connection.
    if (!QRListForm1)
        QRListForm1 = new TQRListForm1(banco, transacao);
    return *QRListForm1;
}

void DestroiQRListForm1()
{
    delete QRListForm1;
    QRListForm1 = nullptr;
}

TQRListForm1::TQRListForm1(db::Database* banco, db::Transaction* transacao)
    : Imag(new db::DataSet(banco, transacao))
{
    using report::px;
    Imag->sql().setLines({QStringLiteral("select nome, imagem, DESCRICAO, TIPO from IMAGENS"),
                          QStringLiteral("where NUMERO = :NUMERO"), QStringLiteral("ORDER BY CODIGO"),
                          QStringLiteral("ASC")});

    ImprimeImagem.title = QStringLiteral("Relatório do TREVANO");
    ImprimeImagem.page.setPaper(report::Paper::A4);
    ImprimeImagem.page.orientation = report::Orientation::Landscape;
    ImprimeImagem.printIfEmpty = true;
    ImprimeImagem.headerOnFirstPage = true;
    ImprimeImagem.footerOnLastPage = true;
    ImprimeImagem.setDataSet(Imag);
    const qreal largura = ImprimeImagem.page.contentWidth();

    TitleBand1 = ImprimeImagem.addBand(report::BandType::Title, px(25));
    TitleBand1->name = QStringLiteral("TitleBand1");
    QRLabelEmpresa = TitleBand1->addLabel(QRectF(0, 0, largura, px(20)), {});
    QRLabelEmpresa->name = QStringLiteral("QRLabelEmpresa");
    QRLabelEmpresa->font = report::font(QStringLiteral("Arial"), 12, report::Bold | report::Italic);
    QRShape1 = TitleBand1->add<report::Shape>(QRectF(0, px(20), largura, px(4)), report::ShapeType::HorizontalLine);

    ChildBand1 = TitleBand1->addChild(px(41));
    ChildBand1->name = QStringLiteral("ChildBand1");
    ChildBand1->addLabel(QRectF(0, 0, px(70), px(16)), QStringLiteral("Descrição:"))->font =
        report::font(QStringLiteral("Arial"), 8, report::Bold);
    auto* nome = ChildBand1->add<report::DataText>(QRectF(px(72), 0, px(420), px(16)), Imag, QStringLiteral("NOME"));
    nome->name = QStringLiteral("QRDBText1");
    QRDBText2 = ChildBand1->add<report::DataText>(QRectF(largura - px(200), 0, px(200), px(16)), Imag,
                                                  QStringLiteral("TIPO"));
    QRDBText2->name = QStringLiteral("QRDBText2");
    QRDBText2->alignment = Qt::AlignRight;
    QRDBRichText1 = ChildBand1->add<report::DataRichText>(QRectF(0, px(18), largura, px(22)), Imag,
                                                         QStringLiteral("DESCRICAO"));
    QRDBRichText1->name = QStringLiteral("QRDBRichText1");
    QRDBRichText1->autoStretch = true;

    DetailBand1 = ImprimeImagem.addBand(report::BandType::Detail, px(169));
    DetailBand1->name = QStringLiteral("DetailBand1");
    FOTOGRAFIA = DetailBand1->add<report::Picture>(QRectF((largura - px(681)) / 2, 0, px(681), px(161)));
    FOTOGRAFIA->name = QStringLiteral("FOTOGRAFIA");
    FOTOGRAFIA->center = true;

    PageFooterBand1 = ImprimeImagem.addBand(report::BandType::PageFooter, px(20));
    PageFooterBand1->name = QStringLiteral("PageFooterBand1");
    PageFooterBand1->color = QColor(0xC0, 0xC0, 0xC0);
    PageFooterBand1->add<report::SystemData>(QRectF(0, px(2), px(120), px(16)), report::SystemKind::Time,
                                             QStringLiteral("Horário: "));
    PageFooterBand1->add<report::SystemData>(QRectF(px(130), px(2), px(140), px(16)), report::SystemKind::Date,
                                             QStringLiteral("Data: "));
    PageFooterBand1->add<report::SystemData>(QRectF(px(280), px(2), px(120), px(16)), report::SystemKind::PageNumber,
                                             QStringLiteral("Página:"));
    QRLabelCodigo = PageFooterBand1->addLabel(QRectF(largura - px(80), px(2), px(80), px(16)), QStringLiteral("RelImagem"));
    QRLabelCodigo->alignment = Qt::AlignRight;

    ImprimeImagem.beforePrint = [this](report::Report&, bool& imprime) { ImprimeImagemBeforePrint(imprime); };
    DetailBand1->beforePrint = [this](report::Band&, bool&) { DetailBand1BeforePrint(); };
}

TQRListForm1::~TQRListForm1()
{
    // ImprimeImagem is a member and outlives this body, so it must let go of the dataset before
    // that is deleted. Imag was given no parent, so it is deleted by hand.
    ImprimeImagem.setDataSet(nullptr);
    delete Imag;
}

void TQRListForm1::DefineCaixa(int largura, int altura)
{
    largura_ = largura;
    altura_ = altura;
}

// With ajuste the picture keeps its proportions and touches the box on its tighter side, growing
// if it is smaller. In a box of 698 x 915 a picture of 1000 x 500 has ratios of about 1.43 and
// 0.55, so the width rules and it gets 698 x 349; one of 500 x 1000 gets 457 x 915, cut from
// 457.5.
QSize TQRListForm1::CaixaAjustada(QSize figura, QSize caixa, bool ajuste)
{
    // A null image has size 0 x 0 and takes the whole box. Below, the divisor is the side with the
    // larger ratio, so a single zero side does not lead to a division by zero.
    if (!ajuste || (figura.width() <= 0 && figura.height() <= 0) || caixa.width() <= 0 || caixa.height() <= 0)
        return caixa;
    const double razaoLargura = double(figura.width()) / caixa.width();
    const double razaoAltura = double(figura.height()) / caixa.height();
    // Whole pixels, cut as the layout always cut them.
    if (razaoLargura > razaoAltura)
        return {caixa.width(), int(double(figura.height()) * caixa.width() / figura.width())};
    return {int(double(figura.width()) * caixa.height() / figura.height()), caixa.height()};
}

// The page's width follows the orientation the caller chose.
void TQRListForm1::AjustaLarguras()
{
    // Full-width items are stretched; items at the right edge keep their width and move. Built for
    // landscape, they would otherwise overrun a portrait page.
    const qreal largura = ImprimeImagem.page.contentWidth();
    QRLabelEmpresa->geometry.setWidth(largura);
    QRShape1->geometry.setWidth(largura);
    QRDBText2->geometry.moveLeft(largura - QRDBText2->geometry.width());
    QRDBRichText1->geometry.setWidth(largura);
    QRLabelCodigo->geometry.moveLeft(largura - QRLabelCodigo->geometry.width());
}

void TQRListForm1::ImprimeImagemBeforePrint(bool& imprime)
{
    AjustaLarguras();
    // An open dataset is used as it is, so a caller that changes NUMERO has to close it first to
    // get the new row.
    if (!Imag->active())
        Imag->open();
    QRLabelEmpresa->caption =
        Dados && Dados->Empresas && Dados->Empresas->active() ? Dados->Empresas->field(QStringLiteral("RAZAOSOCIAL")).asString()
                                                               : QString();
    // The form is reused: without this a row with no image would print the previous picture.
    FOTOGRAFIA->clear();
    const QByteArray conteudo = Imag->isEmpty() ? QByteArray() : Imag->field(QStringLiteral("IMAGEM")).asBytes();
    if (!conteudo.isEmpty()) {
        const QImage figura = QImage::fromData(conteudo, "JPEG");
        if (figura.isNull()) {
            // Silent while counting() holds, so the counting pass does not raise the same message
            // as the print itself.
            if (!ImprimeImagem.counting())
                ui::Dialogs::error(QStringLiteral("O documento não contém uma imagem JPEG; nada foi impresso"));
            imprime = false;
            return;
        }
        FOTOGRAFIA->image = figura;
    }
    const bool semDescricao = Imag->isEmpty() || Imag->field(QStringLiteral("DESCRICAO")).asString().isEmpty();
    QRDBRichText1->enabled = !semDescricao;
    // The description box runs from 18 to 40 pixels, inside the 42; without it the name and type
    // line needs only 16.
    ChildBand1->height = report::px(semDescricao ? 16 : 42);
}

void TQRListForm1::DetailBand1BeforePrint()
{
    // Relies on the report's own handler having set the image. Until DefineCaixa is called the box
    // is 681 x 161.
    const QSize caixa = CaixaAjustada(FOTOGRAFIA->image.size(), QSize(largura_, altura_), AjusteImagem);
    const qreal largura = report::px(caixa.width());
    FOTOGRAFIA->geometry = QRectF((ImprimeImagem.page.contentWidth() - largura) / 2, 0, largura, report::px(caixa.height()));
    FOTOGRAFIA->stretch = AjusteImagem;
}
