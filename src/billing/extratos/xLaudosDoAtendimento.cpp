#include "billing/extratos/xLaudosDoAtendimento.h"

#include <QByteArray>
#include <QImage>
#include <memory>
#include <vector>

#include "billing/extratos/xImpLaudo2.h"
#include "core/xSGBD.h"
#include "data/xDados.h"
#include "data/xRubricaProfissional.h"
#include "inpatient/admission/xConvencoesImpressao.h"
#include "platform/db/Statement.h"
#include "platform/report/Picture.h"

namespace extrato {

int LaudosDoAtendimento(int codigocps, const SaidaProntuario& saida, bool porExame)
{
    const QVariantMap cabecalho =
        impint::linha(QStringLiteral("SELECT FIRST 1 CODIGOCPS, MEDRESP FROM CPSLAUDO1 WHERE NUMEROORIGEM = :CPS "
                                     "ORDER BY A_DATAFAT, CODIGOCPS"),
                      {{QStringLiteral("CPS"), codigocps}});
    if (cabecalho.isEmpty())
        return 0;
    const int laudo = cabecalho.value(QStringLiteral("CODIGOCPS")).toInt();
    std::vector<bool> comTexto;
    {
        db::Statement st(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
        st.setSql(QStringLiteral("SELECT LAUDO FROM CPSLAUDO2 WHERE CODIGOCPS2 = :L ORDER BY INDICE"));
        st.param(QStringLiteral("L")).setValue(laudo);
        st.execute();
        while (st.next())
            comTexto.push_back(!st.value(0).toByteArray().trimmed().isEmpty());
    }
    // The report's own professional signs it; none stored, no signature.
    const QImage assinatura = SGBD ? ImagemAssinaturaDigitalizada(SGBD->Imagens, SGBD->TransImagens,
                                                                  cabecalho.value(QStringLiteral("MEDRESP")).toInt(),
                                                                  QStringLiteral("ASSINATURA"))
                                   : QImage();
    int n = 0;
    for (int exame = 0; exame < int(comTexto.size()); ++exame) {
        if (porExame && !comTexto[exame])
            continue;
        auto rel = std::make_unique<TImpLaudo2>();
        if (!rel->Prepara(laudo, porExame, porExame ? exame : -1))
            continue;
        rel->Assinatura->clear();
        rel->Assinatura->image = assinatura;
        rel->Assinatura->enabled = !assinatura.isNull();
        ++n;
        EntregaImpressaoProntuario(std::move(rel), saida, codigocps, QStringLiteral("laudo %1.pdf").arg(n));
    }
    return n;
}

}  // namespace extrato
