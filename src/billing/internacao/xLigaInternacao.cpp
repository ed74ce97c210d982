/*
 * Fills the hooks through which the attendance record opens the inpatient account, the treatment
 * insertion, the entry filter and the exam requests, then runs the four installers for frames,
 * guides, record pages and bed prints. The work is done only when a hook is called, so a dialog's
 * instance is first asked for at that time.
 */
#include "billing/internacao/xLigaInternacao.h"

#include "billing/conta/xCadCPSConta.h"
#include "billing/internacao/xFiltroLancInt.h"
#include "printing/requests/xFicha_SOLEXAME1.h"
#include "billing/internacao/xFormConta.h"
#include "billing/internacao/xInsInter2.h"
#include "billing/internacao/xLigaAuditoria.h"
#include "billing/internacao/xLigaGuiasConta.h"
#include "billing/internacao/xLigaImpressosLeito.h"
#include "billing/internacao/xLigaRegistroConta.h"
#include "core/xPagina.h"
#include "platform/report/Report.h"
#include "printing/documents/xSaidaImpresso.h"
#include "platform/ui/Modal.h"
#include "reception/record/xRegistroAtendimento.h"
#include "reception/record/xGanchosCadCPS.h"

void LigaInternacao()
{
    Ganchos_CadCPS().ExameSelecionado = [](RegistroAtendimento&, int codigocps, int indice, bool direto) {
        // Made for the print and freed after it.
        TFicha_SOLEXAME1 ficha;
        // Selection and page setup come before the output, which renders the form with what it
        // holds.
        ficha.ExameSelecionado = true;
        ficha.Selecao(codigocps, QString(), indice);
        AjustaPaginaRelatorio(ficha);
        SaidaImpresso()(ficha, direto);
    };
    Ganchos_CadCPS().MostraInsInter2 = [](RegistroAtendimento& cadastro, bool particular) {
        TInsInter2::Mostra(&cadastro, true, particular);
    };
    Ganchos_CadCPS().SolicitacaoExames1 = [](RegistroAtendimento&, int codigocps, const QString& tipo, bool direto) {
        // The page is adjusted on the shared form, not on a local one as for the selected exam
        // above.
        AjustaPaginaRelatorio(TFicha_SOLEXAME1::Instancia());
        ImprimeSolicitacaoExames(codigocps, tipo, 0, direto);
    };
    Ganchos_Conta().AbreFiltroLancamentos = [](RegistroAtendimento&) {
        TFiltroLanc& filtro = TFiltroLanc::Instancia();
        filtro.setWindowTitle(QStringLiteral("Seleção de Lançamentos"));
        ui::Modal::exec(filtro);
    };
    Ganchos_CadCPS().ContaInternamentoSemDialogo = [](RegistroAtendimento&, const QString& arquivo) {
        return TFormConta::Instancia().ContaDoRegistro(arquivo);
    };
    Ganchos_Conta().ContaInternamento = [](const PedidoContaInternamento& pedido) {
        TFormConta& dialogo = TFormConta::Instancia();
        // The dialog is a shared instance. An empty title or attendance type in the request leaves
        // the dialog's present one, while LimparTratamento is overwritten each time.
        if (!pedido.caption.isEmpty())
            dialogo.setWindowTitle(pedido.caption);
        dialogo.ckb_cpadrao->setEnabled(pedido.padraoVisivel);
        if (!pedido.padraoVisivel)
            dialogo.ckb_cpadrao->setVisible(false);
        dialogo.LimparTratamento = pedido.LimparTratamento;
        if (!pedido.TipoAtendConta.isEmpty())
            dialogo.TipoAtendConta = pedido.TipoAtendConta;
        ui::Modal::exec(dialogo);
    };
    // These set other members of the same hook objects; none replaces a hook assigned above.
    LigaQuadrosAuditoria();
    LigaGuiasConta();
    LigaRegistroConta();
    LigaImpressosLeito();
}
