/*
 * Prints the same five texts on eight labels of one page. The constructor places the captions and
 * keeps the empty value labels in valores; the before-print hook copies dados into them, so the
 * opener must fill dados before the report runs.
 */
#include "billing/internacao/xEtiquetaUTI.h"

#include "printing/xImpressoInternacao.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Units.h"

using namespace impresso_internacao;

TEtiquetaUTI& TEtiquetaUTI::Instancia()
{
    return Mantido<TEtiquetaUTI>();
}

TEtiquetaUTI::TEtiquetaUTI()
{
    title = QStringLiteral("Etiqueta UTI");
    page.setPaper(report::Paper::A4);
    beforePrint = [this](report::Report&, bool&) { QuickRepBeforePrint(); };
    report::Band* b = addBand(report::BandType::Title, report::px(1000));
    const QString legendas[] = {QStringLiteral("Nome:"), QStringLiteral("Leito:"), QStringLiteral("Data:"),
                                QStringLiteral("Convênio:"), QStringLiteral("CPS:")};
    // Two columns by four rows: label 5 starts at x = 360, y = 2 * 120 = 240.
    for (int i = 0; i < 8; ++i) {
        const qreal x = (i % 2) * 360, y = (i / 2) * 120;
        QList<report::Label*> etiqueta;
        for (int k = 0; k < 5; ++k) {
            rotulo(b, x, y + k * 18, 60, legendas[k], 9, true);
            etiqueta << rotulo(b, x + 62, y + k * 18, 290, QString(), 9);
        }
        valores << etiqueta;
    }
}

void TEtiquetaUTI::Prepara()
{
    render();
}

void TEtiquetaUTI::QuickRepBeforePrint()
{
    // The order must match legendas in the constructor, since texts and captions are paired by
    // position.
    const QString textos[] = {dados.nome, dados.leito, dados.internacao.toString(QStringLiteral("dd/MM/yyyy")),
                              dados.convenio, dados.codigocps};
    for (const QList<report::Label*>& etiqueta : valores)
        for (int k = 0; k < 5; ++k)
            etiqueta[k]->caption = textos[k];
}
