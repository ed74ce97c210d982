// The eligibility check of the attendance record: the operator's answer shown, and kept in
// the attendance's image bank when it is one.
#include "billing/tiss/xTissCPS.h"
#include "billing/tiss/xTissOperacaoCPS.h"

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Dialogs.h"

// Takes the patient, card and provider from the current rows of CPS1 and Empresas, so both must be
// positioned beforehand. The request is written through the operation's component and sent. Only
// an answer of "S" or "N" counts as one from the operator and gets as far as guardaResposta.
void SB4Click(RegistroAtendimento& cadastro)
{
    // The answer's file is named by patient, not by attendance: CODIGOPAC 250 gives
    // PACIENTE_250.XML whichever attendance asks.
    OperacaoTISSCPS operacao(
        cadastro, {.colunaEndereco = "HTML1",
                   .mensagemEndereco = QStringLiteral(
                       "Favor preencher \"HTML p/ Consulta de Elegibilidade do Paciente\", no cadastro de convênios"),
                   .arquivoPedido = QStringLiteral("verificaElegibilidade.xml"),
                   .pastaResposta = QStringLiteral("ELEGIBILIDADE"),
                   .arquivoResposta = QStringLiteral("PACIENTE_%1.XML")
                                          .arg(Dados->CPS1->field(QStringLiteral("CODIGOPAC")).asString()),
                   .encoding = QStringLiteral("ISO-8859-1"),
                   .SOAPUTF8 = true});
    DEzuvUDU& tiss = operacao.tiss;
    // Opening and closing calls must pair in reverse order, with WSfecha last. The header's values
    // are set before WSgeraCabecalho writes them, and the request's fields before
    // WSgeraPedidoElegibilidade.
    tiss.WSabre();
    tiss.WSabrePedidoElegibilidadeWS();
    operacao.preencheCabecalho(VERIFICA_ELEGIBILIDADE);
    tiss.WSgeraCabecalho();
    // A reference into the component's model, so that the assignments below reach the request and
    // not a local copy.
    TelegibilidadeVerifica& e = tiss.webserviceTISS.pedidoElegibilidade;
    e.dadosPrestador.identificacaoContratado = Dados->Empresas->field(QStringLiteral("CNPJ")).asString();
    e.dadosPrestador.nomeContratado = OperacaoTISSCPS::texto("Empresas", "RAZAOSOCIAL");
    e.numeroCarteira = OperacaoTISSCPS::texto("CPS1", "MATRICULA");
    e.nomeBeneficiario = operacao.nomePaciente();
    e.identificadorBeneficiario = operacao.nomePaciente();
    e.numeroCNS.clear();
    // The card's own validity, when the attendance has it; a date made up would be a claim.
    const db::Field& validade = Dados->CPS1->field(QStringLiteral("A_VALIDADE"));
    // The null test comes first so that a missing validity becomes a null QDate, the mark of a
    // date not set, and the field is not converted at all.
    e.validadeCarteira = validade.isNull() ? QDate() : validade.asDateTime().date();
    tiss.WSgeraPedidoElegibilidade();
    tiss.WSfechaPedidoElegibilidadeWS();
    tiss.WSfecha();

    const RespostaTISS resposta = operacao.envia();
    operacao.escondePainel(QStringLiteral("Transmissão da Solicitação realizada!"));
    const QString nome = operacao.nomePaciente();
    // "S" and "N" are the two decisive values. They are compared exactly, so a lower-case "s"
    // would count as no answer.
    const QString liberado = resposta.texto(QStringLiteral("respostaSolicitacao"));
    if (liberado == QLatin1String("S")) {
        ui::Dialogs::information(QStringLiteral("Liberado atendimento pelo convênio para o paciente \r") + nome);
    } else if (liberado == QLatin1String("N")) {
        // A refusal is still a valid answer: after showing the reason code and its description,
        // control goes on to the storing call at the end.
        ui::Dialogs::error(QStringLiteral("ATENCÃO!\rConvênio não liberou atendimento para o paciente\r") + nome +
                           QStringLiteral("\rMotivo: ") + resposta.texto(QStringLiteral("codigoGlosa")) +
                           QStringLiteral("\rDescrição: ") + resposta.texto(QStringLiteral("descricaoGlosa")) +
                           QStringLiteral("\rO atendimento vai ser colocado como pendente!"));
    } else {
        // Neither released nor refused: the early return keeps such a reply out of the image bank.
        ui::Dialogs::warning(QStringLiteral("não foi possivel consultar elegibilidade"));
        return;
    }
    // Reached by both released and refused answers, after the user has closed the dialog.
    operacao.guardaResposta(QStringLiteral("ELEGIBILIDADE"), QStringLiteral("Arquivo Retorno de Elegibilidade"));
}
