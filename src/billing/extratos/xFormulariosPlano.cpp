/*
 * Makes each plan form, sets it up from the request and hands it to SaidaImpresso or to a PDF. The
 * forms live only for the call, except the one PreparaContaCPS returns. Where a company switch or
 * a closing step is involved, a local object undoes or finishes it on leaving the function, also
 * when an exception passes.
 */
#include "billing/extratos/xFormulariosPlano.h"

#include "billing/extratos/xFicha_CPS1.h"
#include "billing/extratos/xFicha_CPS3.h"
#include "billing/extratos/xFicha_CPS3X.h"
#include "billing/extratos/xFicha_CPSRX.h"
#include "billing/extratos/xFicha_TISS_SADT_Verso.h"
#include "billing/extratos/xFicha_Tiss_HonoIndividual.h"
#include "billing/extratos/x_FichaApacSus.h"
#include "core/xParametros.h"
#include "data/atendimento/xEmpresaDeVolta.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/Label.h"
#include "printing/sheets/xImprimeImpressosAtendimento.h"
#include "printing/documents/xSaidaImpresso.h"
#include "reception/record/xGanchosCadCPS.h"

#include <memory>


namespace extrato {

bool ImprimeHonoIndividual(TDados& d, const PedidoHonoIndividual& pedido)
{
    TFicha_TISS_HonoIndividual guia(d);
    guia.w_cnpj2 = pedido.cnpj;
    guia.w_CNES = pedido.cnes;
    guia.w_RazaoSocial = pedido.razaoSocial;
    // The filter on the professional goes in before AbreItens, whose result decides whether
    // anything is printed.
    guia.SomenteProfissional(pedido.medico);
    if (!guia.AbreItens())
        return false;
    SaidaImpresso()(guia, pedido.direto);
    return true;
}

void ImprimeSADTVerso()
{
    TFicha_TISS_SADT_Verso verso;
    SaidaImpresso()(verso, false);
}

void ImprimeFichaApacSus(TDados& d, bool direto)
{
    // Declared before the form and so destroyed after it: the form never outlives the plan's
    // company.
    EmpresaDeVolta volta(d);
    volta.trocaPeloConvenio();
    TFicha_ApacSus ficha(d);
    SaidaImpresso()(ficha, direto);
}

void ImprimeContaCPS(TDados& d, const PedidoContaCPS& pedido)
{
    EmpresaDeVolta volta(d);
    // Each print starts from the layout's texts, so a fresh form serves as well as a kept one.
    auto ficha = std::make_unique<TFicha_CPS3>(d);
    ficha->x_CBHPM->caption = pedido.cbhpm ? QStringLiteral("CBHPM") : QString();
    ficha->w_TipoCPS->caption = pedido.tipoCPS;
    ficha->ImprimeMatMed = pedido.matMed;
    // Calls Concluido at the end of the scope, even if Prepara or the output throws. It is
    // declared after the form, so the form still exists then.
    struct Conclui {
        TFicha_CPS3& f;
        ~Conclui() { f.Concluido(); }
    } conclui{*ficha};
    ficha->Prepara();
    // A file name wins over the printer: pedido.direto then has no effect.
    if (!pedido.arquivo.isEmpty())
        ficha->exportPdf(pedido.arquivo);
    else
        SaidaImpresso()(*ficha, pedido.direto);
}

std::unique_ptr<report::Report> PreparaContaCPS(TDados& d)
{
    // The former company is back as soon as this returns, before the composite prints, so whatever
    // depends on the company must be composed by Prepara.
    EmpresaDeVolta volta(d);
    auto ficha = std::make_unique<TFicha_CPS3>(d);
    ficha->x_CBHPM->caption.clear();
    // Its lines and captions are composed here; the composite renders them as they are.
    ficha->Prepara();
    return ficha;
}

void ImprimeContaComparativa(TDados& d, int tag, bool direto)
{
    TFicha_CPS3X ficha(d);
    // The columns are chosen before Prepara composes the account.
    ficha.MostraFaturado(tag);
    struct Conclui {
        TFicha_CPS3X& f;
        ~Conclui() { f.Concluido(); }
    } conclui{ficha};
    ficha.Prepara();
    SaidaImpresso()(ficha, direto);
}

void ImprimeContaRX(TDados& d, bool direto)
{
    TFicha_CPSRX ficha(d);
    ficha.Prepara();
    SaidaImpresso()(ficha, direto);
}

void ImprimeLaudoDiagnose(TDados& d, bool direto)
{
    // The installations of the Tirmanel model print their own sheet instead of the account.
    QString tirmanel;
    BuscaParametro(QStringLiteral("FichaTirmanel"), tirmanel);
    // Only a capital "S", blanks aside, selects the other sheet; an empty value keeps the report
    // below.
    if (tirmanel.trimmed() == QLatin1String("S")) {
        ImprimeContaAtendimentoCPS5(direto);
        return;
    }
    TFicha_CPS1 ficha(d);
    ficha.Prepara();
    SaidaImpresso()(ficha, direto);
}

}  // namespace extrato
