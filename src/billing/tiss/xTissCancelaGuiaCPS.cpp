// The cancellation of the attendance's guide at the operator: the answer is shown; the
// attendance and its image bank stay as they are.
#include "billing/tiss/xTissCPS.h"
#include "billing/tiss/xTissOperacaoCPS.h"

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Dialogs.h"

// Reads the request data from the rows on which CPS1 and Empresas stand, so both must already be
// positioned when the hook runs. The message is built step by step through the operation's TISS
// component, sent by envia, and the answer's statusCancelamento picks the dialog.
void webserviceCancelaClick(RegistroAtendimento& cadastro)
{
    // One code serves both the answer's file name and the provider's guide number: 4711 gives
    // CPS1_4711.XML, the same name for a repeated cancellation of that attendance.
    const int codigocps = Dados->CPS1->field(QStringLiteral("CODIGOCPS")).asInteger();
    OperacaoTISSCPS operacao(
        cadastro,
        {.colunaEndereco = "HTMLCANCELA",
         .mensagemEndereco =
             QStringLiteral("Favor preencher \"HTML p/ Solicitação de Cancelamento de Guia\", no cadastro de convênios"),
         .legenda = QStringLiteral("Processando cancelamento de Guia"),
         .arquivoPedido = QStringLiteral("cancelaGuia.xml"),
         .pastaResposta = QStringLiteral("CANCELAGUIA"),
         .arquivoResposta = QStringLiteral("CPS1_%1.XML").arg(codigocps),
         .encoding = QStringLiteral("ISO-8859-1"),
         .SOAPUTF8 = true});
    DEzuvUDU& tiss = operacao.tiss;
    // A reference, not a copy: the values must land in the component's own model, and before the
    // WSgera calls for the provider and the guide run.
    TguiaCancelamento& c = tiss.webserviceTISS.cancelaGuia.guiaCancelamento;
    c.tipoGuia = QStringLiteral("2");
    c.dadosPrestador.identificacaoContratado = Dados->Empresas->field(QStringLiteral("CNPJ")).asString();
    c.dadosPrestador.nomeContratado = OperacaoTISSCPS::texto("Empresas", "RAZAOSOCIAL");
    c.numeroProtocolo = NumeroGuiaPrestadorCPS(codigocps);
    // The provider's guide number as the authorization request sent it, so that the
    // operator finds the guide.
    c.guiasCancelamento.numeroGuiaPrestador = NumeroGuiaPrestadorCPS(codigocps);
    c.guiasCancelamento.numeroGuiaOperadora = Dados->CPS1->field(QStringLiteral("A_GUIA")).asString();

    // The calls nest as the elements do, so each opening needs its closing in reverse order, with
    // WSfecha last. The header goes inside the WS group but ahead of the cancellation itself, and
    // its values are filled in just before WSgeraCabecalho.
    tiss.WSabre();
    tiss.WSabreCancelaGuiaWS();
    operacao.preencheCabecalho(CANCELA_GUIA);
    tiss.WSgeraCabecalho();
    tiss.WSabreCancelaGuia();
    tiss.WSgeraDadosPrestadorCancelaGuia();
    tiss.WSgeraGuiasCancelamentoCancelaGuia();
    tiss.WSfechaCancelaGuia();
    tiss.WSfechaCancelaGuiaWS();
    tiss.WSfecha();

    const RespostaTISS resposta = operacao.envia();
    operacao.escondePainel();
    const QString nome = operacao.nomePaciente();
    // An answer without the status element says nothing about the guide, so it ends here with a
    // warning and is not read as a refusal.
    if (!resposta.tem(QStringLiteral("statusCancelamento"))) {
        ui::Dialogs::warning(QStringLiteral("não foi possivel solicitar cancelamento de guia"));
        return;
    }
    // The status is compared as text. A value outside 1 to 4, an empty one included, reaches the
    // last branch, which shows it as the description.
    const QString status = resposta.texto(QStringLiteral("statusCancelamento"));
    if (status == QLatin1String("1"))
        ui::Dialogs::information(QStringLiteral("Cancelamento de Guia para o atendimento,  paciente \r") + nome +
                                 QStringLiteral(" com sucesso"));
    else if (status == QLatin1String("2"))
        ui::Dialogs::information(QStringLiteral("Não cancelado, paciente \r") + nome);
    else if (status == QLatin1String("3"))
        ui::Dialogs::information(QStringLiteral("Guia inexistente para paciente \r") + nome);
    else if (status == QLatin1String("4"))
        ui::Dialogs::information(QStringLiteral("Em analise atendimento, paciente \r") + nome);
    else
        ui::Dialogs::error(QStringLiteral("ATENCÃO!\rConvênio não executou Solicitação de cancelamento de guia para o paciente\r") +
                           nome + QStringLiteral("\rDescrição: ") + status);
}
