#include "inpatient/admission/xPaginasProntuarioNS.h"

#include "inpatient/admission/xConvencoesImpressao.h"
#include "inpatient/admission/xRelAdmissaoMedica.h"
#include "inpatient/admission/xRelAlta.h"

void AdicionaPaginasInternacaoNS(RelatorioCombinadoProntuario& combinado, int codigocps)
{
    const QVariantMap cps1 = impint::linha(QStringLiteral("SELECT CODIGOPLA FROM CPS1 WHERE CODIGOCPS = :C"),
                                           {{"C", codigocps}});
    if (cps1.isEmpty())
        return;
    if (cps1.value(QStringLiteral("CODIGOPLA")).toInt() >= 3)
        combinado.Adiciona(RelAdmissaoDoAtendimento(codigocps, true));
    const QVariantMap alta = impint::linha(QStringLiteral("SELECT FIRST 1 CODIGO FROM ALTA WHERE CODIGOCPS = :C"),
                                           {{"C", codigocps}});
    if (alta.isEmpty())
        return;
    auto rel = std::make_unique<TRelAltaNS>();
    rel->codigocps = codigocps;
    if (rel->Prepara())
        combinado.Adiciona(std::move(rel));
}
