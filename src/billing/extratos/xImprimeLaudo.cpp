#include "billing/extratos/xImprimeLaudo.h"

#include <QDir>

#include "billing/autorizacao/xGanchosControleAutoriza.h"
#include "billing/extratos/xImpLaudo2.h"
#include "core/xRotinasPDF.h"
#include "core/xSGBD.h"
#include "data/xDados.h"
#include "data/xRubricaProfissional.h"
#include "inpatient/admission/xConvencoesImpressao.h"
#include "platform/report/Picture.h"
#include "printing/xSaidaImpresso.h"

namespace extrato {

std::vector<QString> ImprimeLaudos(const PedidoLaudo& pedido)
{
    std::vector<QString> feitos;
    for (const int codigo : pedido.laudos) {
        // A fresh form for every report: nothing of the previous one reaches the next.
        TImpLaudo2 laudo;
        if (!laudo.Prepara(codigo, pedido.porExame))
            continue;
        laudo.Assinatura->clear();
        laudo.Assinatura->enabled = pedido.assinatura;
        if (pedido.assinatura && SGBD) {
            const QVariantMap r = impint::linha(QStringLiteral("SELECT MEDRESP FROM CPSLAUDO1 WHERE CODIGOCPS = :CODIGOCPS"),
                                                {{QStringLiteral("CODIGOCPS"), codigo}});
            laudo.Assinatura->image = ImagemAssinaturaDigitalizada(SGBD->Imagens, SGBD->TransImagens,
                                                                   r.value(QStringLiteral("MEDRESP")).toInt(),
                                                                   QStringLiteral("ASSINATURA"));
        }
        switch (pedido.saida) {
        case PedidoLaudo::Saida::Previa:
        case PedidoLaudo::Saida::Impressora:
            SaidaImpresso()(laudo, pedido.saida == PedidoLaudo::Saida::Impressora);
            feitos.push_back(QString::number(codigo));
            break;
        case PedidoLaudo::Saida::Pdf: {
            const QString arquivo = QDir(pedido.pastaPdf).filePath(QStringLiteral("laudo %1.pdf").arg(codigo));
            if (ExportaPDF(laudo, arquivo))
                feitos.push_back(arquivo);
            break;
        }
        }
    }
    return feitos;
}

bool ImprimeLaudoDoPainel(const PedidoImpLaudo& pedido)
{
    TImpLaudo2 laudo;
    if (!laudo.Prepara(pedido.codigocps, pedido.porExame))
        return false;
    laudo.Assinatura->image = pedido.assinatura;
    laudo.Assinatura->enabled = !pedido.assinatura.isNull();
    if (!pedido.arquivoPdf.isEmpty())
        return ExportaPDF(laudo, pedido.arquivoPdf);
    SaidaImpresso()(laudo, pedido.direto);
    return true;
}

}  // namespace extrato
