/*
 * Lays out and fills patient wristbands on a single title band. The base constructor places the
 * common labels, and the derived ones run after it to change the page and, on one strip, add a
 * label. Prepara then makes the bar code if it is missing, fills the common fields, lets the
 * derived form finish through preencheMais, and renders.
 */
#include "printing/labels/xEtiquetaPacPulseira.h"

#include "data/xDados.h"
#include "platform/report/Band.h"
#include "platform/report/Barcode.h"
#include "platform/report/Label.h"
#include "platform/report/Units.h"
#include "printing/labels/xFormaEtiqueta.h"

namespace {

report::Label* rotuloPulseira(report::Band& b, qreal x, qreal y, qreal w, const char* nome, qreal pts = 8,
                              bool negrito = true)
{
    using report::px;
    return etiqueta::rotulo(b, QRectF(px(x), px(y), px(w), px(15)), QString(), QStringLiteral("Courier New"), pts,
                            negrito, nome);
}

}  // namespace

TEtiquetaPacPulseira::TEtiquetaPacPulseira()
{
    title = QStringLiteral("Pulseira");
    page.setPaper(report::Paper::A4);
    page.orientation = report::Orientation::Landscape;
    etiqueta::margens(page, 0, 0, 10, 10);
    // The height also covers the line that the GC420t strip adds at 70: with its 15 units it ends
    // at 85, inside 92.
    Titulo = addBand(report::BandType::Title, report::px(92));
    Titulo->name = QStringLiteral("Titulo");
    Nome = rotuloPulseira(*Titulo, 20, 4, 280, "Nome", 10);
    Registro = rotuloPulseira(*Titulo, 20, 22, 200, "Registro");
    Nascimento = rotuloPulseira(*Titulo, 20, 38, 140, "Nascimento");
    Admissao = rotuloPulseira(*Titulo, 20, 54, 160, "Admissao");
    Atendimento = rotuloPulseira(*Titulo, 310, 54, 90, "Atendimento");
}

const report::Document& TEtiquetaPacPulseira::Prepara(TDados& dados)
{
    using namespace etiqueta;
    using report::px;
    // The bar code can't be made in the constructor: a virtual call there would run the base
    // esquerdaCodigo and give 310 even on the GC420t strip, whose override gives 480. The pointer
    // test keeps later prints from adding a second one.
    if (!QRBarcodeF) {
        QRBarcodeF = Titulo->add<report::Barcode>(QRectF(px(esquerdaCodigo()), px(12), px(90), px(40)),
                                                   report::Symbology::Code128A);
        QRBarcodeF->name = QStringLiteral("QRBarcodeF");
    }
    db::DataSet* p = dados.Paciente;
    QRBarcodeF->text = texto(dados.CPS1, "CODIGOCPS");
    Nome->caption = texto(p, "A_NOME");
    Registro->caption = QStringLiteral("REGISTRO: ") + texto(p, "CODIGOPAC");
    Nascimento->caption = QStringLiteral("DT. NASC.: ") + data(p, "NASC");
    Admissao->caption = QStringLiteral("DT. ADM. : ") + data(dados.CPS1, "A_DATAFAT");
    Atendimento->caption = texto(dados.CPS1, "CODIGOCPS");
    // Runs after the bar code exists, because the GC420t override moves it, and before render, so
    // that its changes reach the page.
    preencheMais(dados);
    return render();
}

TEtiquetaPacPulseiraDascon::TEtiquetaPacPulseiraDascon()
{
    // This size is already wide and low, hence portrait; the GC420t page is given as 25 by 250 and
    // turned to landscape instead.
    page.setCustomSize(289.98, 25.4);
    page.orientation = report::Orientation::Portrait;
    etiqueta::margens(page, 0, 0, 10, 10);
}

TEtiquetaPacPulseiraGC420t::TEtiquetaPacPulseiraGC420t()
{
    page.setCustomSize(25, 250);
    page.orientation = report::Orientation::Landscape;
    etiqueta::margens(page, 0, 0, 1, 1);
    Atendimento->geometry.moveLeft(report::px(480));
    Mae = rotuloPulseira(*Titulo, 20, 70, 280, "Mae");
}

void TEtiquetaPacPulseiraGC420t::preencheMais(TDados& dados)
{
    using report::px;
    Mae->caption = QStringLiteral("MAE: ") + etiqueta::texto(dados.Paciente, "MAE");
    // The installation with the narrower strip lays its fields out further left.
    const bool outra = etiqueta::sim("InstEtiquetaPacPulseiraGC420t");
    // Both layouts set every position outright, so a form printed again follows the setting's
    // current value and doesn't keep the earlier places.
    for (report::Label* l : {Nome, Registro, Admissao, Mae})
        l->geometry.moveLeft(px(outra ? 320 : 20));
    Nascimento->geometry.moveLeft(px(outra ? 435 : 20));
    Atendimento->geometry.moveLeft(px(outra ? 220 : 480));
    // In the alternative layout the 90-wide code runs from 220 to 310, just left of the labels
    // that start at 320.
    QRBarcodeF->geometry.moveLeft(px(outra ? 220 : 480));
}
