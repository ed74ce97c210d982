/*
 * Lays out a card with one detail band and fills it just before the band prints. The caption of
 * QRLabel3 is the switch: "Titular" takes the number and the QR code from MATRICULA, any other
 * text takes them from CODIGOPAC, so it must be set before printing. BandaAntesDeImprimir writes
 * the captions, then shows the code only if the text from DadoQR can be encoded.
 */
#include "registry/xRel_Cartao.h"

#include "platform/report/Band.h"
#include "platform/report/Barcode.h"
#include "platform/report/BarcodeEncoder.h"
#include "platform/report/Label.h"
#include "platform/report/Units.h"
#include "platform/ui/Dialogs.h"
#include "registry/xCamposImpressos.h"

TRel_Cartao::TRel_Cartao()
{
    using report::px;
    title = QStringLiteral("Cartão");
    // The size is given upright; the landscape orientation turns it, so 87 becomes the width.
    page.setCustomSize(55, 87);
    page.orientation = report::Orientation::Landscape;
    page.margins = {0, 0, 0, 0};
    report::Band* b = addBand(report::BandType::Detail, 54);
    b->name = QStringLiteral("DetailBand1");
    const auto rotulo = [&](const char* nome, qreal x, qreal y, qreal w, const QString& texto = {}, int tamanho = 8,
                            int estilo = report::Regular) {
        auto* l = b->addLabel(QRectF(px(x), px(y), px(w), px(16)), texto);
        l->name = QString::fromLatin1(nome);
        l->font = report::font(QStringLiteral("Arial"), tamanho, estilo);
        return l;
    };
    QRLabel3 = rotulo("QRLabel3", 12, 12, 200, QStringLiteral("Titular"), 10, report::Bold);
    w_Nome = rotulo("w_Nome", 12, 60, 300, {}, 9, report::Bold);
    QRLabel2 = rotulo("QRLabel2", 12, 82, 70, QStringLiteral("ZUV:"));
    w_Codigo = rotulo("w_Codigo", 84, 82, 160);
    QRLabel4 = rotulo("QRLabel4", 12, 102, 60, QStringLiteral("Titular:"));
    w_Titular = rotulo("w_Titular", 74, 102, 240);
    rotulo("QRLabel5", 12, 122, 70, QStringLiteral("Validade:"));
    w_Validade = rotulo("w_Validade", 84, 122, 120);
    QRImage = b->add<report::Barcode>(QRectF(px(240), px(10), px(72), px(72)), report::Symbology::QrCode);
    QRImage->name = QStringLiteral("QRImage");
    QRImage->qrLevel = report::QrLevel::L;
    b->beforePrint = [this](report::Band&, bool&) { BandaAntesDeImprimir(); };
}

// A holder with MATRICULA 1234 gives "ZUV1234"; a dependent with CODIGOPAC 567 gives "567",
// without a prefix.
QString TRel_Cartao::DadoQR() const
{
    if (QRLabel3->caption != QLatin1String("Titular"))
        return CampoPacienteImpresso("CODIGOPAC");
    return QStringLiteral("ZUV") + CampoPacienteImpresso("MATRICULA");
}

void TRel_Cartao::BandaAntesDeImprimir()
{
    w_Titular->caption =
        CampoPacienteImpresso("SEGURADO").trimmed() + QStringLiteral(" ZUV ") + CampoPacienteImpresso("MATRICULA").trimmed();
    w_Validade->caption = CampoPacienteImpresso("VALIDADE");
    // Cleared first, so that a failed encoding leaves no code from the patient printed before.
    QRImage->text.clear();
    QRImage->enabled = false;
    if (QRLabel3->caption != QLatin1String("Titular")) {
        QRLabel2->caption = QStringLiteral("Inscrição:");
        w_Codigo->caption = CampoPacienteImpresso("CODIGOPAC");
    } else {
        QRLabel2->caption = QStringLiteral("ZUV:");
        w_Codigo->caption = CampoPacienteImpresso("MATRICULA");
    }
    const QString dado = DadoQR();
    // A trial only: the symbol is dropped and QRImage gets the text. The level must match the
    // qrLevel set in the constructor, or the trial would judge another capacity.
    const report::EncodedSymbol simbolo = report::encodeSymbol(report::Symbology::QrCode, dado, report::QrLevel::L);
    if (!simbolo.ok()) {
        // A counting pass stays silent about the error; the card keeps its text and goes without a
        // code.
        if (!counting())
            ui::Dialogs::error(simbolo.error);
        return;
    }
    QRImage->text = dado;
    QRImage->enabled = true;
}
