// The request for return statements in both forms. The SOAP form folds and upper-cases the
// kind of statement, the period's month and the protocol numbers; the file form trims them.
#include "billing/tiss/xDEzuvUDU.h"

#include "billing/tiss/xTissEscrita.h"
#include "billing/tiss/xTissRotinas.h"

using namespace tissEscrita;

namespace {
namespace WS_UNIDADE {

// Writes the request for payment or analysis statements, as part of a message file or as a
// web-service request. dadosPagamento and dadosAnalise build the inner text at a given
// indentation, and the small methods pass opening tags, data and closing tags to grava as they are
// called, so the order of calls is the order of the document. The file form reads mensagemTISS and
// the SOAP form webserviceTISS, which must be filled before the data methods run. This helper
// holds the difference in text treatment between the two forms.
QString texto(const QString& valor, bool soap)
{
    return soap ? maiusculo(valor) : valor.trimmed();
}

// Opening and closing methods of both forms share these names, so a change here keeps the tags
// paired.
const QString kSolicitacao = QStringLiteral("solicitacaoDemonstrativoRetorno");
const QString kPagamento = QStringLiteral("demonstrativoPagamento");
const QString kAnalise = QStringLiteral("demonstrativoAnalise");
const QString kProtocolos = QStringLiteral("protocolos");

}  // namespace WS_UNIDADE
}  // namespace

using namespace WS_UNIDADE;

// Returns the text without writing it, so both forms can share it. The children of periodo sit two
// columns deeper than n: at 10 in the file form, which passes 8, and at 12 in the SOAP form, which
// passes 10.
QString DEzuvUDU::dadosPagamento(int n, const TdemonstrativoPagamento& pagamento, bool soap) const
{
    const Tperiodo& periodo = pagamento.periodo;
    // A payment date names the period; without one the month does, even when empty.
    const QString dataPagamento = dataTISS(periodo.dataPagamento);
    // Exactly one of the two elements goes out, and a payment date wins even when the month is
    // filled as well.
    const QString escolhido = !dataPagamento.isEmpty()
                                  ? elemento(n + 2, QStringLiteral("dataPagamento"), dataPagamento)
                                  : elemento(n + 2, QStringLiteral("competencia"), texto(periodo.competencia, soap));
    return linhas({grupoContratado(n, QStringLiteral("dadosPrestador"), pagamento.dadosPrestador),
                   elemento(n, QStringLiteral("dataSolicitacao"), dataTISS(pagamento.dataSolicitacao)),
                   elemento(n, QStringLiteral("tipoDemonstrativo"), texto(pagamento.tipoDemonstrativo, soap)),
                   abre(n, QStringLiteral("periodo")), escolhido, fecha(n, QStringLiteral("periodo"))});
}

// Needs no soap flag, since it holds no text that the two forms treat differently. The protocol
// numbers are left to their own methods, called between the opening and closing of protocolos.
QString DEzuvUDU::dadosAnalise(int n, const TdemonstrativoAnalise& analise) const
{
    return linhas({grupoContratado(n, QStringLiteral("dadosPrestador"), analise.dadosPrestador),
                   elemento(n, QStringLiteral("dataSolicitacao"), dataTISS(analise.dataSolicitacao))});
}

// File form.

void DEzuvUDU::abreSolicitacaoDemonstrativoRetorno()
{
    // The outer group must be open before the request; fechaSolicitacaoDemonstrativoRetorno closes
    // the two in reverse.
    abrePrestadorParaOperadora();
    grava(abre(4, kSolicitacao));
}

void DEzuvUDU::abreDemonstrativoPagamentoSolicitacaoDemonstrativoRetorno()
{
    grava(abre(6, kPagamento));
}

void DEzuvUDU::geraDadosDemonstrativoPagamentoSolicitacaoDemonstrativoRetorno()
{
    grava(dadosPagamento(
        8, mensagemTISS.prestadorParaOperadora.solicitacaoDemonstrativoRetorno.demonstrativoSolicitacao.demonstrativoPagamento,
        false));
}

void DEzuvUDU::fechaDemonstrativoPagamentoSolicitacaoDemonstrativoRetorno()
{
    grava(fecha(6, kPagamento));
}

// An analysis request opens here, takes its data, then the protocols group, and closes last. It
// stands in the place of the payment element, at the same indentation.
void DEzuvUDU::abreDemonstrativoAnaliseSolicitacaoDemonstrativoRetorno()
{
    grava(abre(6, kAnalise));
}

void DEzuvUDU::geraDadosDemonstrativoAnaliseSolicitacaoDemonstrativoRetorno()
{
    grava(dadosAnalise(
        8, mensagemTISS.prestadorParaOperadora.solicitacaoDemonstrativoRetorno.demonstrativoSolicitacao.demonstrativoAnalise));
}

void DEzuvUDU::abreProtocolosAnaliseSolicitacaoDemonstrativoRetorno()
{
    grava(abre(8, kProtocolos));
}

// Writes the one number that the message record holds now. For several protocols, the caller
// refills the record and calls again before the group is closed.
void DEzuvUDU::geraProtocoloDemonstrativoAnaliseSolicitacaoDemonstrativoRetorno()
{
    const TProtocolos& p = mensagemTISS.prestadorParaOperadora.solicitacaoDemonstrativoRetorno.demonstrativoSolicitacao
                               .demonstrativoAnalise.protocolos;
    grava(elemento(10, QStringLiteral("numeroProtocolo"), texto(p.numeroProtocolo, false)));
}

void DEzuvUDU::fechaProtocolosAnaliseSolicitacaoDemonstrativoRetorno()
{
    grava(fecha(8, kProtocolos));
}

void DEzuvUDU::fechaDemonstrativoAnaliseSolicitacaoDemonstrativoRetorno()
{
    grava(fecha(6, kAnalise));
}

void DEzuvUDU::fechaSolicitacaoDemonstrativoRetorno()
{
    grava(fecha(4, kSolicitacao));
    fechaPrestadorParaOperadora();
}

// SOAP form.

void DEzuvUDU::WSabreSolicitacaoDemonstrativoRetornoWS()
{
    // The extra wrapper pushes the SOAP form one level deeper than the file form: the request sits
    // at 6 instead of 4 and its data at 10 instead of 8.
    grava(abre(4, kSolicitacao + QStringLiteral("WS")));
}

void DEzuvUDU::WSabreSolicitacaoDemonstrativoRetorno()
{
    grava(abre(6, kSolicitacao));
}

void DEzuvUDU::WSabreDemonstrativoAnalise()
{
    grava(abre(8, kAnalise));
}

void DEzuvUDU::WSgeraDemonstrativoAnalise()
{
    grava(dadosAnalise(10, webserviceTISS.solicitacaoDemonstrativoRetorno.demonstrativoSolicitacao.demonstrativoAnalise));
}

void DEzuvUDU::WSabreProtocolos()
{
    grava(abre(10, kProtocolos));
}

// The SOAP counterpart of geraProtocoloDemonstrativoAnaliseSolicitacaoDemonstrativoRetorno: it
// reads webserviceTISS, and letters in the number are upper-cased.
void DEzuvUDU::WSgeraNumeroProtocolo()
{
    const TProtocolos& p = webserviceTISS.solicitacaoDemonstrativoRetorno.demonstrativoSolicitacao.demonstrativoAnalise.protocolos;
    grava(elemento(12, QStringLiteral("numeroProtocolo"), texto(p.numeroProtocolo, true)));
}

void DEzuvUDU::WSfechaProtocolos()
{
    grava(fecha(10, kProtocolos));
}

void DEzuvUDU::WSfechaDemonstrativoAnalise()
{
    grava(fecha(8, kAnalise));
}

void DEzuvUDU::WSabreDemonstrativoPagamento()
{
    grava(abre(8, kPagamento));
}

void DEzuvUDU::WSgeraDemonstrativoPagamento()
{
    grava(dadosPagamento(10, webserviceTISS.solicitacaoDemonstrativoRetorno.demonstrativoSolicitacao.demonstrativoPagamento, true));
}

void DEzuvUDU::WSfechaDemonstrativoPagamento()
{
    grava(fecha(8, kPagamento));
}

void DEzuvUDU::WSfechaSolicitacaoDemonstrativoRetorno()
{
    grava(fecha(6, kSolicitacao));
}

void DEzuvUDU::WSfechaSolicitacaoDemonstrativoRetornoWS()
{
    // Runs after the inner request is closed and before the wrapper is, so the hash step belongs
    // inside the wrapper.
    geraHashWS();
    grava(fecha(4, kSolicitacao + QStringLiteral("WS")));
}
