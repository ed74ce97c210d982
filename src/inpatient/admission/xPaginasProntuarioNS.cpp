/*
 * Adds an attendance's admission and discharge pages to a combined record, in that order. Each
 * step first asks the database whether its pages apply and adds nothing if they don't. The
 * admission step moves the shared attendance in Dados and leaves it there, so code that runs
 * afterwards finds it on the attendance given here.
 */
#include "inpatient/admission/xPaginasProntuarioNS.h"

#include "core/xSGBD.h"
#include "data/xDados.h"
#include "data/xRubricaProfissional.h"
#include "inpatient/admission/xConvencoesImpressao.h"
#include "inpatient/admission/xFicha_InterNS.h"
#include "inpatient/admission/xRelAdmissaoMedica.h"
#include "inpatient/admission/xRelAlta.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"

void AdicionaPaginasInternacaoNS(RelatorioCombinadoProntuario& combinado, int codigocps)
{
    AdicionaPaginasAdmissaoNS(combinado, codigocps);
    AdicionaPaginaAltaNS(combinado, codigocps);
}

void AdicionaPaginasAdmissaoNS(RelatorioCombinadoProntuario& combinado, int codigocps)
{
    const QVariantMap cps1 = impint::linha(QStringLiteral("SELECT CODIGOPLA FROM CPS1 WHERE CODIGOCPS = :C"),
                                           {{"C", codigocps}});
    if (cps1.isEmpty())
        return;
    // The plan code is tested first, so an attendance below 3 never moves the shared record. A
    // null code converts to 0 and is left out too.
    if (cps1.value(QStringLiteral("CODIGOPLA")).toInt() >= 3 && impint::posicionaAtendimento(codigocps)) {
        auto ficha = std::make_unique<TFicha_InterNS>();
        ficha->CodMedico = 0;
        ficha->DataTrans->caption.clear();
        impint::alaELeito(ficha->w_Ala->caption, ficha->w_Leito->caption);
        ficha->w_CodPrincipal->caption = impint::campo(Dados->CPS1, "PRINCIPAL");
        // The whole record carries the responsible professional's full signature.
        const QImage assinatura =
            SGBD ? ImagemAssinaturaDigitalizada(SGBD->Imagens, SGBD->TransImagens,
                                                impint::valorDe(Dados->CPS1, "MEDRESP").toInt(), kAssinaturaDigitalizada)
                 : QImage();
        // Without SGBD there is no image source, so the signature stays a null image and its
        // control is switched off on the next line.
        ficha->Assinatura->image = assinatura;
        ficha->Assinatura->enabled = !assinatura.isNull();
        ficha->DayHospital->enabled = impint::campo(Dados->CPS1, "DAYHOSPITAL") == QLatin1String("S");
        ficha->Prepara();
        // Ownership passes to the combined report and ficha is empty from here on, so every
        // caption must be set and Prepara called earlier.
        combinado.Adiciona(std::move(ficha));
        combinado.Adiciona(RelAdmissaoDoAtendimento(codigocps, true));
    }
}

void AdicionaPaginaAltaNS(RelatorioCombinadoProntuario& combinado, int codigocps)
{
    // Only checks that a discharge report exists; the number it returns is not used, as the page
    // is prepared from the attendance number.
    const QVariantMap alta = impint::linha(QStringLiteral("SELECT FIRST 1 CODIGO FROM ALTA WHERE CODIGOCPS = :C"),
                                           {{"C", codigocps}});
    if (alta.isEmpty())
        return;
    auto rel = std::make_unique<TRelAltaNS>();
    rel->codigocps = codigocps;
    // When Prepara returns false the page is discarded with rel and the record goes on without it.
    if (rel->Prepara())
        combinado.Adiciona(std::move(rel));
}
