#include "billing/extratos/xLaudosDoAtendimento.h"

#include <QByteArray>
#include <memory>

#include "billing/extratos/xImpLaudo2.h"
#include "billing/extratos/xImprimeLaudo.h"
#include "data/xDados.h"
#include "inpatient/admission/xConvencoesImpressao.h"
#include "platform/db/Statement.h"

namespace extrato {

int LaudosDoAtendimento(int codigocps, const SaidaProntuario& saida, bool porExame)
{
    const QVariantMap cabecalho =
        impint::linha(QStringLiteral("SELECT FIRST 1 CODIGOCPS FROM CPSLAUDO1 WHERE NUMEROORIGEM = :CPS "
                                     "ORDER BY A_DATAFAT, CODIGOCPS"),
                      {{QStringLiteral("CPS"), codigocps}});
    if (cabecalho.isEmpty())
        return 0;
    const int laudo = cabecalho.value(QStringLiteral("CODIGOCPS")).toInt();
    // One output per exam of the report; by exam, those without a text of their own are left out.
    PedidoLaudo pedido;
    pedido.porExame = porExame;
    {
        db::Statement st(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
        st.setSql(QStringLiteral("SELECT LAUDO FROM CPSLAUDO2 WHERE CODIGOCPS2 = :L ORDER BY INDICE"));
        st.param(QStringLiteral("L")).setValue(laudo);
        st.execute();
        for (int exame = 0; st.next(); ++exame)
            if (!porExame || !st.value(0).toByteArray().trimmed().isEmpty())
                pedido.impressoes.push_back({laudo, exame});
    }
    // The report's own professional signs it (the routine's default); none stored, no signature.
    pedido.entrega = [&saida, codigocps](std::unique_ptr<TImpLaudo2> relatorio, const ImpressaoLaudo&, int ordem) {
        EntregaImpressaoProntuario(std::move(relatorio), saida, codigocps, QStringLiteral("laudo %1.pdf").arg(ordem));
        return true;
    };
    return ImprimeLaudos(pedido);
}

}  // namespace extrato
