/*
 * Connects the print hooks of the request forms, the attendance record and the inpatient account
 * dialog to the TISS guides. Nothing is printed while connecting: a hook, when called, turns the
 * caller's choices into the guide's own arguments, builds the guide and sends it out. Where a
 * guide is made here, it goes through SaidaGuiaTiss, whose flag chooses between printer and
 * preview; only the summary guide can go to a PDF file instead.
 */
#include "billing/internacao/xLigaGuiasConta.h"

#include "billing/autorizacao/xGanchosGuiasSolicitacao.h"
#include "billing/conta/xCadCPSConta.h"
#include "billing/internacao/xEscolhasResumoDaConta.h"
#include "billing/internacao/xGanchosContaInternamento.h"
#include "billing/internacao/xImprimeGuiasSolicitacao.h"
#include "billing/tiss_guides/xFicha_TISSODONTO.h"
#include "billing/tiss_guides/xFichaContaGeral.h"
#include "billing/tiss_guides/xFicha_InternaTISS.h"
#include "billing/tiss_guides/xFicha_InternaTiss_Verso3.h"
#include "billing/tiss_guides/xFicha_Tiss_HonoIndividualInt.h"
#include "billing/tiss_guides/xGuiaResumoInternacao.h"
#include "billing/tiss_guides/xOutrasDespesasInternacao.h"
#include "billing/tiss_guides/xSaidaGuiaTiss.h"
#include "data/xDados.h"
#include "platform/report/Report.h"

void LigaGuiasConta()
{
    // The request forms' TISS guides and the record's dental account.
    GanchosGuiasSolicitacao().Tiss2Sol = [](const PedidoGuiaTiss& pedido) { ImprimeTiss2Sol(*Dados, pedido); };
    GanchosGuiasSolicitacao().TissSolInternacao = [](const PedidoGuiaTiss& pedido) {
        ImprimeTissSolInternacao(*Dados, pedido);
    };
    GanchosGuiasSolicitacao().Tiss2 = [](const PedidoGuiaTiss& pedido) { ImprimeTiss2DoAtendimento(*Dados, pedido); };
    Ganchos_Conta().ContaOdonto = [](int codigocps, bool direto) { ImprimeContaOdonto(*Dados, codigocps, direto); };
    GanchosContaInternamento& g = Ganchos_ContaInternamento();
    // To the dialog's PDF file when it names one, else printed by "Enviar para Impressora"
    // of the guides or previewed. "prepare" is the record's run of the plain account only.
    g.ResumoInternacao = [](LayoutResumoInternacao layout, const EscolhasContaInternacao& escolhas) {
        // The layout decides which guide is created, so it is held through the common base and
        // freed when the hook returns.
        std::unique_ptr<TFicha_InternaTISS> guia =
            CriaResumoInternacao(LayoutResumoDaConta(layout), *Dados, EscolhasResumoDaConta(escolhas));
        // Trimmed, so a name made only of blanks counts as no file. The comparison with "prepare"
        // is case-sensitive: "Prepare" would be taken as a file name.
        const QString arquivo = escolhas.opcoes.arquivo.trimmed();
        if (!arquivo.isEmpty() && arquivo != QLatin1String("prepare"))
            guia->exportPdf(arquivo);
        else
            SaidaGuiaTiss()(*guia, escolhas.opcoes.diretoGuias);
    };
    // The procedure-based layout is always previewed.
    g.GuiaResumoInternacao = [](const ArgumentosGuiaResumo& a) {
        ArgumentosProcedimentosResumo p;
        p.codigocps = a.codigocps;
        p.tratamentos = a.tratamentos;
        p.empresa = a.empresa;
        p.flag = a.flag;
        // Three of the charge filters have a letter of their own; whatever else the dialog sends
        // becomes "V".
        p.filtro = a.filtro == CobrancaConta::Nao    ? QStringLiteral("N")
                   : a.filtro == CobrancaConta::Hon  ? QStringLiteral("H")
                   : a.filtro == CobrancaConta::Bloq ? QStringLiteral("B")
                                                     : QStringLiteral("V");
        p.tiposExcluidos = a.tiposExcluidos;
        // Without a window, the start and end dates keep the defaults of the argument type.
        if (a.janela) {
            p.inicio = a.janela->de;
            p.fim = a.janela->ate;
        }
        p.condensa = a.condensa;
        p.profissional = a.profissional;
        ImprimeGuiaResumoInternacao(*Dados, p);
    };
    // The continuation page is always previewed.
    g.ResumoInternacaoVerso = [](const EscolhasContaInternacao& escolhas) {
        // Takes the same converted choices as the summary guide, so both pages are built for the
        // same selection. It is a local object and must last until the output call returns.
        TFicha_InternaTiss_Verso3 verso(*Dados, EscolhasResumoDaConta(escolhas));
        SaidaGuiaTiss()(verso, false);
    };
    g.OutrasDespesas = [](LayoutOutrasDespesas layout, const EscolhasContaInternacao& escolhas, bool retiraPacote) {
        // Layout, choices and the package flag are merged into one argument, and the printing
        // function handles the output itself.
        ImprimeOutrasDespesasInternacao(*Dados, EscolhasDespesasDaConta(layout, escolhas, retiraPacote));
    };
    g.HonorarioIndividual = [](const PedidoHonorarioIndividual& pedido) {
        TFicha_TISS_HonoIndividualInt guia(*Dados, PedidoHonorarioDaConta(pedido));
        // The request carries its own printer flag, unlike the continuation page above and the
        // audit account below, which pass false.
        SaidaGuiaTiss()(guia, pedido.direto);
    };
    g.ContaAuditoria = [](int codigocps, const QList<int>& tratamentos, const QDate& inicio, const QDate& fim) {
        // Treatments and dates are handed on as received; the account is previewed and ends with
        // the hook.
        TFicha_ContaGeral conta(*Dados, codigocps, tratamentos, inicio, fim);
        SaidaGuiaTiss()(conta, false);
    };
}
