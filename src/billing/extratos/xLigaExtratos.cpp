/*
 * Connects callers to statements and dialogs they do not include themselves, by assigning a
 * function to each of their hook slots. Nothing is printed or shown while this runs; later a
 * caller invokes its slot, and the function turns the arguments into a request, prints it or runs
 * a dialog. None of the functions captures anything, so what they use comes from the arguments,
 * from shared dialog instances or from the global Dados as it stands at the time of the call.
 * Several therefore depend on the caller having placed the datasets first.
 */
#include "billing/extratos/xLigaExtratos.h"

#include <QCheckBox>
#include <QLineEdit>

#include "billing/autorizacao/xGanchosControleAutoriza.h"
#include "billing/conta/xCadCPSConta.h"
#include "billing/extratos/xAuditoria.h"
#include "billing/extratos/xEnquetesDoAtendimento.h"
#include "billing/extratos/xImpFormulario.h"
#include "billing/extratos/xImprimeLaudo.h"
#include "data/xGanchosPrincipal.h"
#include "billing/internacao/xGanchosContaInternamento.h"
#include "data/xDados.h"
#include "billing/extratos/xFiltroCPS.h"
#include "billing/extratos/xFormulariosPlano.h"
#include "billing/extratos/xImprimeExtrato.h"
#include "billing/extratos/xImprimeCapaInternamento.h"
#include "billing/extratos/xImprimeSessoesExames.h"
#include "billing/extratos/xInsInter3.h"
#include "billing/extratos/xPedidoDaConta.h"
#include "billing/extratos/xTransfTrat.h"
#include "billing/extratos/xTransfTratProc.h"
#include "billing/pricing/xMudaTipodeConta.h"
#include "consultation/xGanchosCuidados.h"
#include "consultation/xGanchosImpressoesAtendimento.h"
#include "inpatient/beds/xSinteseTransf.h"
#include "inpatient/surgery/bulletin/xGanchosBoletim.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/Report.h"
#include "support/exams/xFiltroExames.h"
#include "platform/ui/Modal.h"
#include "reception/record/xRegistroAtendimento.h"
#include "reception/record/xGanchosCadCPS.h"
#include "billing/extratos/xLaudosDoAtendimento.h"
#include "inpatient/admission/xConvencoesImpressao.h"

// Has to run before a hook is used. Each assignment replaces whatever its slot held, so running it
// again would only set the same functions.
void LigaExtratos()
{
    Ganchos_CadCPS().MudaTipodeConta = [](RegistroAtendimento& cadastro, int inter2no) {
        // Made once for the record that opens it, and kept while the record lives.
        auto* dialogo = cadastro.findChild<TMudaTipodeConta*>();
        // Giving the record as parent does two jobs: the next findChild finds this dialog again,
        // and Qt destroys it together with the record.
        if (!dialogo)
            dialogo = new TMudaTipodeConta(*Dados, &cadastro);
        dialogo->Mostra(inter2no);
    };
    Ganchos_Conta().AbreAuditoria = [](RegistroAtendimento& cadastro) {
        // The account number comes from the current row of CPS1, not from the record passed in, so
        // CPS1 must already stand on the account to be audited.
        TAuditoria::De(cadastro).Mostra(Dados->CPS1->field(QStringLiteral("CODIGOCPS")).asInteger());
    };
    // The answer goes back to the caller. Only the date of dataOpi is handed on; its time of day
    // is dropped.
    Ganchos_CadCPS().Questionario = [](RegistroAtendimento& cadastro, const PedidoQuestionario& pedido) {
        return PerguntaQuestionario(cadastro, pedido.enquete, pedido.usuario, pedido.titulo, pedido.respostas,
                                    pedido.dataOpi.date());
    };
    // The widget is dereferenced, so the caller has to pass a real owner and not null.
    MostraImpFormulario() = [](QWidget* dono) { ui::Modal::exec(TImpFormulario::De(*dono)); };
    GanchosControleAutoriza().ImpLaudo2 = [](const PedidoImpLaudo& pedido) { extrato::ImprimeLaudoDoPainel(pedido); };
    Ganchos_Conta().AbreTransfTrat = [](RegistroAtendimento&, int codigocps) {
        TTransfTrat& dialogo = TTransfTrat::Instancia();
        // The instance is shared between openings, so the number is set before every exec;
        // otherwise the dialog would still hold the account of the previous use.
        dialogo.CPS = codigocps;
        ui::Modal::exec(dialogo);
    };
    // Nothing is passed on: the dialog works on the current row of Inter3, which the opener has to
    // append or place before calling.
    Ganchos_Conta().AbreLancamentoPorHorario = [](RegistroAtendimento&) { ui::Modal::exec(TInsInter3::Instancia()); };
    GanchosBoletim().TransfTratProc = [](QWidget*, int codigocps) {
        // The same pattern as AbreTransfTrat, with the number set ahead of the modal run. The
        // widget offered by the bulletin is not used.
        TTransfTratProc& dialogo = TTransfTratProc::Instancia();
        dialogo.CPS = codigocps;
        ui::Modal::exec(dialogo);
    };
    // Hands the routine's result back to the record, unlike most of the print hooks below, whose
    // callers get nothing.
    Ganchos_CadCPS().AbreHonoIndividual = [](RegistroAtendimento&, const PedidoHonoIndividual& pedido) {
        return extrato::ImprimeHonoIndividual(*Dados, pedido);
    };
    Ganchos_CadCPS().AbreSADTVerso = [](RegistroAtendimento&) { extrato::ImprimeSADTVerso(); };
    Ganchos_CadCPS().FichaApacSus = [](RegistroAtendimento&, bool direto) { extrato::ImprimeFichaApacSus(*Dados, direto); };
    Ganchos_CadCPS().FichaSessoes = [](RegistroAtendimento&, const QString& medico, int quantidade, const QString& entrada,
                                       const QString& saida, const QImage& assinatura, bool direto) {
        extrato::ImprimeFichaSessoesDoRegistro(medico, quantidade, entrada, saida, assinatura, direto);
    };
    Ganchos_CadCPS().AbreContaCPS = [](RegistroAtendimento&, const PedidoContaCPS& pedido) { extrato::ImprimeContaCPS(*Dados, pedido); };
    // Returns what PreparaContaCPS builds for the record to use, where AbreContaCPS just above
    // sends the account out directly.
    Ganchos_CadCPS().ContaCPSProntuario = [](RegistroAtendimento&) { return extrato::PreparaContaCPS(*Dados); };
    Ganchos_CadCPS().AbreContaComparativa = [](RegistroAtendimento&, int tag, bool direto) {
        extrato::ImprimeContaComparativa(*Dados, tag, direto);
    };
    Ganchos_CadCPS().AbreContaRX = [](RegistroAtendimento&, bool direto) { extrato::ImprimeContaRX(*Dados, direto); };
    Ganchos_CadCPS().AbreLaudoDiagnose = [](RegistroAtendimento&, bool direto) { extrato::ImprimeLaudoDiagnose(*Dados, direto); };
    // The record's cover: the ward and bed it shows, on the company it chose.
    Ganchos_CadCPS().CapaInternamento = [](RegistroAtendimento& cadastro, const PedidoCapaCPS& p) {
        // Starts from the request's defaults and sets only what the record knows. The two other
        // covers below share this request type, so a new field with a bad default would affect
        // them as well.
        extrato::PedidoCapaInternamento pedido;
        pedido.ala = p.ala;
        pedido.leito = p.leito;
        pedido.codPrincipal = p.principal;
        pedido.planoNaoRegulamentado = p.planoNaoRegulamentado;
        pedido.dayHospital = p.dayHospital;
        pedido.assinatura = p.assinatura;
        pedido.direto = p.direto;
        // The record tab's "Capa Inter.": its general record or its folder's file.
        pedido.combinado = cadastro.UnirRelatorio ? cadastro.Relatorios.get() : nullptr;
        // The path is passed whether or not reports are being joined. The combined report set
        // above is a plain pointer, null when not joining; the record keeps ownership and must
        // outlive the printing.
        pedido.arquivoPdf = cadastro.CaminhoPDF;
        extrato::ImprimeCapaInternamento(pedido);
    };
    Ganchos_CadCPS().TermoResponsabilidade = [](RegistroAtendimento&, bool direto) { extrato::ImprimeTermoResponsabilidade(direto); };
    Ganchos_CadCPS().LaudosDoAtendimento = [](RegistroAtendimento&, int codigocps, const SaidaProntuario& saida, bool porExame) {
        // The count of outputs is dropped, so an attendance without a report, for which the
        // routine returns 0, ends here without any message.
        extrato::LaudosDoAtendimento(codigocps, saida, porExame);
    };
    Ganchos_CadCPS().ListaExamesSolicitados = [](RegistroAtendimento&, int codigocps) {
        extrato::ImprimeListaExamesDoAtendimento(codigocps);
    };
    // The desk's cover sheet: no accommodation, ward or bed, the main procedure given.
    Ganchos_ImpressoesAtendimento().FichaInter = [](const PedidoFichaInter& p) {
        // The desk gives only an account number and the cover request has no place filled for it,
        // so CPS1 is moved to that account first. It is not moved back afterwards.
        Dados->PosicionaNaChave(*Dados->CPS1, p.codigocps);
        extrato::PedidoCapaInternamento pedido;
        pedido.guia = false;
        pedido.codPrincipal = p.principal;
        pedido.direto = p.direto;
        extrato::ImprimeCapaInternamento(pedido);
    };
    // The transfer history's: the move's date, ward, bed and professional.
    Ganchos_SinteseTransf().FichaInternamento = [](const ImpressoMovimento& m) {
        extrato::PedidoCapaInternamento pedido;
        // Of the three covers, only this one sets dataAtual and brings its own date and time,
        // taken from the movement. CPS1 is not moved here, unlike for the desk's sheet.
        pedido.dataAtual = true;
        pedido.data = m.data;
        pedido.hora = m.hora;
        pedido.ala = m.ala;
        pedido.leito = m.leito;
        pedido.codPrincipal = m.codPrincipal;
        pedido.codMedico = m.codMedico;
        pedido.dataTrans = m.dataTrans;
        pedido.assinatura = m.assinatura;
        pedido.direto = m.direto;
        extrato::ImprimeCapaInternamento(pedido);
    };
    // The account dialog's statements.
    GanchosContaInternamento& conta = Ganchos_ContaInternamento();
    // Assigned through a reference to the shared hooks; with a copy, these three assignments would
    // be lost when the function returns.
    conta.ContaPadrao = [](const EscolhasContaInternacao& escolhas) {
        return extrato::ImprimeContaInternamento(extrato::PedidoDaConta(escolhas));
    };
    conta.ContaGlosa = [](const EscolhasContaInternacao& escolhas, bool justificativas) {
        extrato::PedidoExtrato pedido = extrato::PedidoDaConta(escolhas);
        // Set after the conversion, so the caller's argument wins over whatever PedidoDaConta put
        // there.
        pedido.justificativas = justificativas;
        extrato::ImprimeContaGlosa(pedido);
    };
    conta.ResumoHonorarios = [](int codigocps, const QDate& inicio, const QDate& fim) {
        extrato::ImprimeHonorarios(codigocps, inicio, fim);
    };
    // The desk's recorded sessions, with no professional set.
    ImprimeFichaCPSFisio() = [](const QStringList& linhas, bool direto) {
        extrato::ImprimeFichaSessoes({}, linhas, {}, direto);
    };
    ListaExamesIntercorrencia() = [](QWidget*, const SelecaoListaExames& selecao) {
        extrato::ImprimeListaExames(selecao);
    };
    Ganchos_CadCPS().FiltroCPS = [](RegistroAtendimento& cadastro, const QVariant& convenio, bool& listagem) {
        TFiltroCPS& dialogo = TFiltroCPS::De(cadastro);
        // The suggested plan fills only an empty field, so a plan left from an earlier use of the
        // same dialog is kept. A null suggestion changes nothing.
        if (dialogo.edConvenio1->text().trimmed().isEmpty() && !convenio.isNull())
            dialogo.edConvenio1->setText(convenio.toString());
        const bool ok = ui::Modal::accepted(dialogo);
        // Read after the dialog closes and written even when it was cancelled, so the caller
        // should look at the returned result before relying on this flag.
        listagem = dialogo.cbListaCPS->isChecked();
        return ok;
    };
}
