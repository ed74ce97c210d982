/*
 * Prints a framed label for an enteral diet from texts the caller stores in the public fields,
 * without reading a dataset. The constructor draws the frame, the fixed captions and the blanks
 * for handwriting; Prepara combines the fields with two installation parameters and renders. The
 * fields must therefore be set before Prepara is called.
 */
#include "printing/labels/xRelEtiqueS4M.h"

#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/Shape.h"
#include "printing/labels/xFormaEtiqueta.h"

TRelEtiqueS4M::TRelEtiqueS4M()
{
    title = QStringLiteral("Etiqueta Para Dieta Enteral");
    etiqueta::margens(page, 0, 0, 0, 0);
    report::Band& b = *addBand(report::BandType::Title, 62);
    b.add<report::Shape>(QRectF(1, 1, 88, 60));
    const QString arial = QStringLiteral("Arial");
    const auto r = [&](qreal y, qreal w, const char* texto, qreal pts, bool negrito = false, const char* nome = nullptr) {
        return etiqueta::rotulo(b, QRectF(3, y, w, 4.5), QString::fromUtf8(texto), arial, pts, negrito, nome);
    };
    w_CPS = r(3, 84, "", 10, true, "w_CPS");
    w_Paciente = r(8, 84, "", 10, true, "w_Paciente");
    w_Leito = r(13, 84, "", 9, false, "w_Leito");
    // A memo because the diet can take several lines; it ends at 34 mm, above the next caption at
    // 36.
    w_Dieta = b.add<report::Memo>(QRectF(3, 18, 84, 16));
    w_Dieta->name = QStringLiteral("w_Dieta");
    w_Dieta->font = report::font(arial, 7);
    r(36, 50, "Data e Hora da Instalação:", 8);
    r(41, 60, "___/___/___ ___:___", 9);
    r(48, 40, "Nutricionista", 8);
    r(53, 40, "CRN:", 8);
    ConsumoImediato = etiqueta::rotulo(b, QRectF(50, 53, 37, 4.5), QStringLiteral("CONSUMO IMEDIATO"), arial, 9, true,
                                       "ConsumoImediato");
}

const report::Document& TRelEtiqueS4M::Prepara()
{
    // Both switches are assigned on every call, so a reused form follows the current parameters.
    // The second is negated: "S" removes the bed.
    ConsumoImediato->enabled = etiqueta::sim("InstRelEtiqueS4MConsumoImediato");
    w_Leito->enabled = !etiqueta::sim("InstRelEtiqueS4MSemLeito");
    w_CPS->caption = QStringLiteral("CPS: ") + CPS;
    w_Paciente->caption = QStringLiteral("Paciente: ") + paciente;
    w_Leito->caption = QStringLiteral("Leito: ") + leito;
    // The flow rate follows the diet when the caller gives one.
    QString texto = QStringLiteral("Dieta: ") + dieta;
    if (!vazao.isEmpty())
        texto += QStringLiteral("\nVazão: ") + vazao;
    // A diet of "A" with a rate of "60" gives the lines "Dieta: A" and "Vazão: 60"; line breaks
    // inside the diet itself also split.
    w_Dieta->lines = texto.split(QLatin1Char('\n'));
    return render();
}
