/*
 * Lays out and prints a one-paragraph A4 document whose title, signature captions and footer
 * identifier come from the caller. The constructor fixes the layout; Prepara fills in the company,
 * clock and paragraph and renders, and Visualiza does the same before opening the preview. Two
 * helpers serve the dialogs that ask for the text, one supplying the insured person's name and the
 * other the button row.
 */
#include "consultation/documents/xFichaDeclaracao.h"

#include <QDateTime>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "printing/prescriptions/xDadosReceita.h"
#include "printing/documents/xLinhasImpresso.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Shape.h"
#include "platform/report/Units.h"
#include "platform/ui/ExceptionGuard.h"

TFichaDeclaracao::TFichaDeclaracao(TDados& dados, const QString& titulo, const QStringList& assinaturas,
                                   const QString& identificador)
    : dados_(dados)
{
    using report::px;
    title = titulo;
    page.setPaper(report::Paper::A4);
    const qreal w = page.contentWidth() / px(1);
    report::Band* cab = addBand(report::BandType::PageHeader, px(150));
    cab->name = QStringLiteral("Cabecalho");
    Logo = cab->add<report::Picture>(QRectF(0, 0, px(105), px(105)));
    Logo->stretch = Logo->keepRatio = true;
    empresa = impresso::criaRotulosEmpresa(*cab, QRectF(px(115), 0, px(w - 115), px(100)), 12);
    Titulo = cab->addLabel(QRectF(0, px(115), px(w), px(26)), titulo);
    Titulo->font = report::font(QStringLiteral("Arial"), 14, report::Bold);
    Titulo->alignment = Qt::AlignHCenter;
    report::Band* corpo = addBand(report::BandType::Detail, px(380));
    corpo->name = QStringLiteral("Corpo");
    // The paragraph is given 30 to 150 and may stretch; the signature rules are placed at 300,
    // which leaves another 150 px for a longer text.
    Texto = corpo->addLabel(QRectF(px(20), px(30), px(w - 40), px(120)), QString());
    Texto->name = QStringLiteral("Texto");
    Texto->font = report::font(QStringLiteral("Arial"), 12);
    Texto->wordWrap = true;
    Texto->autoStretch = true;
    Texto->alignment = Qt::AlignJustify;
    // The captions share the width inside 20 px margins equally. With w at 760 and three captions
    // each column is 240 wide, starting at 20, 260 and 500, and its rule is 220 wide. The qMax
    // avoids dividing by zero when the list is empty, in which case the loop draws nothing.
    const qreal largura = (w - 40) / qMax<qsizetype>(1, assinaturas.size());
    for (qsizetype i = 0; i < assinaturas.size(); ++i) {
        const qreal x = 20 + i * largura;
        corpo->add<report::Shape>(QRectF(px(x + 10), px(300), px(largura - 20), px(4)), report::ShapeType::HorizontalLine);
        report::Label* l = corpo->addLabel(QRectF(px(x), px(306), px(largura), px(16)), assinaturas.at(i));
        l->alignment = Qt::AlignHCenter;
    }
    report::Band* rodape = addBand(report::BandType::PageFooter, px(20));
    rodape->name = QStringLiteral("Rodape");
    Horario = rodape->addLabel(QRectF(0, px(2), px(120), px(14)), QString());
    Data = rodape->addLabel(QRectF(px(130), px(2), px(120), px(14)), QString());
    Pagina = rodape->addLabel(QRectF(px(260), px(2), px(100), px(14)), QString());
    impresso::numeraPaginas(*rodape, Pagina);
    rodape->addLabel(QRectF(px(w - 150), px(2), px(150), px(14)), identificador)->alignment = Qt::AlignRight;
}

// Can be called again with another text: each caption set here is overwritten, and render() comes
// last so that the pages carry the new values.
void TFichaDeclaracao::Prepara(const QString& texto)
{
    impresso::carregaLogoEmpresa(dados_, Logo);
    impresso::preencheRotulosEmpresa(empresa, impresso::linhasEmpresa(dados_));
    const QDateTime agora = QDateTime::currentDateTime();
    Horario->caption = QStringLiteral("Horário: ") + agora.time().toString(QStringLiteral("hh:mm:ss"));
    Data->caption = QStringLiteral("Data: ") + agora.date().toString(QStringLiteral("dd/MM/yyyy"));
    Texto->caption = texto;
    render();
}

void TFichaDeclaracao::Visualiza(const QString& texto)
{
    Prepara(texto);
    report::previewDocument(document(), previewMinimizeButton);
}

QString SeguradoDeclaracao(TDados& dados)
{
    db::DataSet* cps1 = dados.CPS1;
    // The tests run from left to right: the dataset must exist and be open before it is asked
    // whether it has rows, and only then is the field read.
    return cps1 && cps1->active() && !cps1->isEmpty() ? cps1->field(QStringLiteral("A_NOME")).asString() : QString();
}

// Both buttons are created here and handed back through the reference parameters, with the dialog
// as their parent and owner. Only "Cancelar" is connected; the caller connects "OK" to its own
// action.
void BotoesDeclaracao(QDialog& dialogo, QVBoxLayout& layout, QPushButton*& ok, QPushButton*& cancelar)
{
    auto* botoes = new QHBoxLayout;
    ok = new QPushButton(QStringLiteral("OK"), &dialogo);
    cancelar = new QPushButton(QStringLiteral("Cancelar"), &dialogo);
    botoes->addStretch();
    botoes->addWidget(ok);
    botoes->addWidget(cancelar);
    layout.addLayout(botoes);
    ui::connect(cancelar, &QPushButton::clicked, &dialogo, &QDialog::reject);
}
