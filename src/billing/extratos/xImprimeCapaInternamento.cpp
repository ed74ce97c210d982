/*
 * Builds a cover or a term form for a single print and sends it out. The cover takes its captions
 * and switches from the request before Prepara runs, then goes to the first destination that
 * applies: the combined record, the PDF file, or SaidaImpresso. When the request names no
 * professional, the signature depends on the record where the shared Dados->CPS1 stands.
 */
#include "billing/extratos/xImprimeCapaInternamento.h"

#include <memory>

#include "billing/extratos/xFicha_Inter.h"
#include "core/xRotinasPDF.h"
#include "core/xSGBD.h"
#include "data/xDados.h"
#include "data/xRubricaProfissional.h"
#include "inpatient/admission/xConvencoesImpressao.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "printing/documents/xSaidaImpresso.h"

namespace extrato {

void ImprimeCapaInternamento(const PedidoCapaInternamento& pedido)
{
    // Kept on the heap so that it can be moved into the combined record; on the other paths it is
    // freed on return.
    auto guardada = std::make_unique<TFicha_Inter>();
    TFicha_Inter& ficha = *guardada;
    ficha.CodMedico = pedido.codMedico;
    ficha.dataatual = pedido.dataAtual;
    if (pedido.dataAtual) {
        // An invalid date or time prints blank; otherwise 5 March 2024 gives 05/03/2024.
        ficha.data->caption = pedido.data.isValid() ? pedido.data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
        ficha.hora->caption = pedido.hora.isValid() ? pedido.hora.toString(QStringLiteral("hh:mm")) : QString();
    }
    ficha.w_Ala->caption = pedido.ala;
    ficha.w_Leito->caption = pedido.leito;
    ficha.w_CodPrincipal->caption = pedido.codPrincipal;
    ficha.DataTrans->caption = pedido.dataTrans;
    ficha.QRLabel50->caption = pedido.planoNaoRegulamentado;
    ficha.w_TipoGuia->enabled = pedido.guia;
    ficha.RotuloGuia->enabled = pedido.guia;
    ficha.QRLabel46->enabled = pedido.dayHospital;
    ficha.Assinatura->enabled = pedido.assinatura;
    if (pedido.assinatura && SGBD) {
        // Zero or a negative code falls back to MEDRESP of the current attendance.
        const int medico = pedido.codMedico > 0 ? pedido.codMedico
                                                : Dados->CPS1->field(QStringLiteral("MEDRESP")).asInteger();
        ficha.Assinatura->image = ImagemAssinaturaDigitalizada(SGBD->Imagens, SGBD->TransImagens, medico,
                                                               QStringLiteral("ASSINATURA"));
    }
    ficha.Prepara();
    if (pedido.combinado) {
        // Once moved, the form no longer belongs to this function, so ficha must not be used after
        // this call.
        pedido.combinado->Adiciona(std::move(guardada));
        return;
    }
    if (!pedido.arquivoPdf.isEmpty()) {
        ExportaPDF(ficha, pedido.arquivoPdf);
        return;
    }
    SaidaImpresso()(ficha, pedido.direto);
}

void ImprimeTermoResponsabilidade(bool direto)
{
    TTermo_Resp termo;
    termo.Prepara();
    SaidaImpresso()(termo, direto);
}

}  // namespace extrato
