/*
 * Prints written exam reports one at a time and counts those that went out. ImprimeLaudos prepares
 * each form, sets its signature and moves it to the request's entrega callback. The panel's entry
 * is a request with one print, whose callback exports or prints.
 */
#include "billing/extratos/xImprimeLaudo.h"

#include <map>

#include "billing/autorizacao/xGanchosControleAutoriza.h"
#include "billing/extratos/xImpLaudo2.h"
#include "core/xRotinasPDF.h"
#include "core/xSGBD.h"
#include "data/xRubricaProfissional.h"
#include "inpatient/admission/xConvencoesImpressao.h"
#include "platform/report/Picture.h"
#include "printing/documents/xSaidaImpresso.h"

namespace extrato {

// Finds the professional through MEDRESP in the report's header row; without a connection or a row
// the image is null, which ImprimeLaudos turns into a disabled picture.
QImage AssinaturaDoLaudo(int laudo)
{
    if (!SGBD)
        return {};
    const QVariantMap r = impint::linha(QStringLiteral("SELECT MEDRESP FROM CPSLAUDO1 WHERE CODIGOCPS = :CODIGOCPS"),
                                        {{QStringLiteral("CODIGOCPS"), laudo}});
    if (r.isEmpty())
        return {};
    return ImagemAssinaturaDigitalizada(SGBD->Imagens, SGBD->TransImagens, r.value(QStringLiteral("MEDRESP")).toInt(),
                                        kAssinaturaDigitalizada);
}

int ImprimeLaudos(const PedidoLaudo& pedido)
{
    // Read once per report, however many of its exams print.
    std::map<int, QImage> assinaturas;
    int feitos = 0;
    for (const ImpressaoLaudo& impressao : pedido.impressoes) {
        // A fresh form for every print: nothing of the previous one reaches the next.
        auto laudo = std::make_unique<TImpLaudo2>();
        // Outside porExame the exam index is replaced by -1. A report that cannot be prepared is
        // skipped before its signature is looked up.
        if (!laudo->Prepara(impressao.laudo, pedido.porExame, pedido.porExame ? impressao.exame : -1))
            continue;
        QImage assinatura;
        if (pedido.assinatura) {
            // A set optional wins even when its image is null: that means no signature, not a
            // lookup.
            assinatura = *pedido.assinatura;
        } else {
            // A null result is remembered too, so three exams of one report cost one lookup.
            auto [lida, nova] = assinaturas.try_emplace(impressao.laudo);
            if (nova)
                lida->second = AssinaturaDoLaudo(impressao.laudo);
            assinatura = lida->second;
        }
        laudo->Assinatura->clear();
        laudo->Assinatura->image = assinatura;
        laudo->Assinatura->enabled = !assinatura.isNull();
        // The number grows only when entrega returns true: if the second of three prints is
        // refused, they are offered as 1, 2, 2.
        if (pedido.entrega && pedido.entrega(std::move(laudo), impressao, feitos + 1))
            ++feitos;
    }
    return feitos;
}

bool ImprimeLaudoDoPainel(const PedidoImpLaudo& pedido)
{
    PedidoLaudo laudos;
    laudos.impressoes = {{pedido.codigocps, -1}};
    laudos.porExame = pedido.porExame;
    laudos.assinatura = pedido.assinatura;
    // Capturing pedido by reference holds because ImprimeLaudos runs the callback before this
    // function returns.
    laudos.entrega = [&pedido](std::unique_ptr<TImpLaudo2> laudo, const ImpressaoLaudo&, int) {
        if (!pedido.arquivoPdf.isEmpty())
            return ExportaPDF(*laudo, pedido.arquivoPdf);
        SaidaImpresso()(*laudo, pedido.direto);
        return true;
    };
    return ImprimeLaudos(laudos) == 1;
}

}  // namespace extrato
