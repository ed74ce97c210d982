// The SP/SADT authorization request as a web-service operation, the frame of a procedure
// request in a message file, and the closing of the SOAP request.
#include "billing/tiss/xDEzuvUDU.h"

#include "billing/tiss/xTissEscrita.h"
#include "billing/tiss/xTissRotinas.h"

using namespace tissEscrita;

namespace {
namespace WS_UNIDADE {

// Names shared by the opening and closing methods, so a tag pair cannot drift apart.
// solicitacaoProcedimento serves both forms, at depth 4 in the message file and 6 in SOAP.
const QString kSPSolicitacaoWS = QStringLiteral("solicitacaoProcedimentoWS");
const QString kSPSolicitacao = QStringLiteral("solicitacaoProcedimento");
const QString kSPSADT = QStringLiteral("solicitacaoSP-SADT");
const QString kSPProcedimentos = QStringLiteral("procedimentosSolicitados");

}  // namespace WS_UNIDADE
}  // namespace

// Returns a reference into the web-service data, not a copy: the writers below read whatever the
// caller has filled in at the moment of each call.
TsolicitacaoSP_SADT& DEzuvUDU::solicitacaoSADT()
{
    return webserviceTISS.solicitacaoProcedimento.solicitacaoSP_SADT;
}

// File form: only the frame.

void DEzuvUDU::abreSolicitacaoProcedimento()
{
    // The enclosing provider-to-operator frame must be open first; the closing method undoes the
    // two in reverse order.
    abrePrestadorParaOperadora();
    grava(abre(4, WS_UNIDADE::kSPSolicitacao));
}

void DEzuvUDU::fechaSolicitacaoProcedimento()
{
    grava(fecha(4, WS_UNIDADE::kSPSolicitacao));
    fechaPrestadorParaOperadora();
}

// SOAP form.

void DEzuvUDU::WSabreSolicitacaoProcedimentoWS()
{
    // Outermost element of the SOAP operation. The next two methods nest inside it at depths 6 and
    // 8, and the three closing methods must be called from the innermost outwards.
    grava(abre(4, WS_UNIDADE::kSPSolicitacaoWS));
}

void DEzuvUDU::WSabreSolicitacaoProcedimento()
{
    grava(abre(6, WS_UNIDADE::kSPSolicitacao));
}

void DEzuvUDU::WSabreSolicitacaoSADT()
{
    grava(abre(8, WS_UNIDADE::kSPSADT));
}

void DEzuvUDU::WSgeraCabecalhoSADT()
{
    const TsolicitacaoSP_SADT& s = solicitacaoSADT();
    // The ANS registration is trimmed, stripped of accents and then filled with zeros to a width
    // of 6; padding last means that stray blanks do not count towards the width.
    grava(linhas({abre(10, QStringLiteral("cabecalhoSolicitacao")),
                  elemento(12, QStringLiteral("registroANS"),
                           completaZeros(removeAcentos(s.cabecalhoSolicitacao.registroANS.trimmed()), 6)),
                  elemento(12, QStringLiteral("numeroGuiaPrestador"),
                           removeAcentos(s.cabecalhoSolicitacao.numeroGuiaPrestador.trimmed())),
                  fecha(10, QStringLiteral("cabecalhoSolicitacao"))}));
    // Left out entirely when blank, so a request without a main guide carries no empty element.
    if (!s.numeroGuiaPrincipal.trimmed().isEmpty())
        grava(elemento(10, QStringLiteral("numeroGuiaPrincipal"), removeAcentos(s.numeroGuiaPrincipal.trimmed())));
    // These elements are written just when versao304() holds. Within the block the two validation
    // fields are optional, but tipoEtapaAutorizacao is written even when blank.
    if (versao304()) {
        if (!s.ausenciaCodValidacao.trimmed().isEmpty())
            grava(elemento(10, QStringLiteral("ausenciaCodValidacao"), s.ausenciaCodValidacao.trimmed()));
        if (!s.codValidacao.trimmed().isEmpty())
            grava(elemento(10, QStringLiteral("codValidacao"), s.codValidacao.trimmed()));
        grava(elemento(10, QStringLiteral("tipoEtapaAutorizacao"), s.tipoEtapaAutorizacao.trimmed()));
    }
}

void DEzuvUDU::WSgeraBeneficiarioSADT()
{
    // gravaBeneficiario does its own writing, so its result is not passed to grava as the other
    // groups are.
    gravaBeneficiario(10, solicitacaoSADT().dadosBeneficiario, true);
}

void DEzuvUDU::WSgeraSolicitanteSADT()
{
    const TdadosSolicitante& d = solicitacaoSADT().dadosSolicitante;
    // The contractor and professional groups come back as text and are joined with their frame, so
    // the whole block goes out in one write.
    grava(linhas({abre(10, QStringLiteral("dadosSolicitante")),
                  grupoContratado(12, QStringLiteral("contratadoSolicitante"), d.contratadoSolicitante),
                  grupoProfissional(12, QStringLiteral("profissionalSolicitante"), d.profissionalSolicitante),
                  fecha(10, QStringLiteral("dadosSolicitante"))}));
}

void DEzuvUDU::WSgeraDadosSolicitacaoSADT()
{
    const TsolicitacaoSP_SADT& s = solicitacaoSADT();
    QStringList l{elemento(10, QStringLiteral("caraterAtendimento"), s.caraterAtendimento.trimmed()),
                  elemento(10, QStringLiteral("dataSolicitacao"), dataTISS(s.dataSolicitacao))};
    // The presence test trims the raw text, so a clinical indication of blanks alone is omitted;
    // the character of care and the date are added regardless.
    if (!s.indicacaoClinica.trimmed().isEmpty())
        l << elemento(10, QStringLiteral("indicacaoClinica"), maiusculo(s.indicacaoClinica));
    grava(linhas(l));
}

void DEzuvUDU::WSabreProcedimentosSolicitadosSADT()
{
    grava(abre(10, WS_UNIDADE::kSPProcedimentos));
}

void DEzuvUDU::WSgeraProcedimentoSADT()
{
    // Writes the one procedure currently held in the request. For several, refill the record and
    // call again while procedimentosSolicitados is open.
    const TprocedimentoDados& p = solicitacaoSADT().procedimentosSolicitados.procedimento;
    grava(linhas({abre(12, QStringLiteral("procedimento")),
                  elemento(14, QStringLiteral("codigoTabela"), p.codigoTabela.trimmed()),
                  elemento(14, QStringLiteral("codigoProcedimento"), p.codigoProcedimento.trimmed()),
                  elemento(14, QStringLiteral("descricaoProcedimento"), maiusculo(p.descricaoProcedimento)),
                  fecha(12, QStringLiteral("procedimento"))}));
}

void DEzuvUDU::WSfechaProcedimentosSolicitadosSADT()
{
    // The quantity is written here, after the procedures and just before the closing tag, so it
    // appears once per block and not once per procedure.
    grava(linhas({elemento(12, QStringLiteral("quantidadeSolicitada"),
                           QString::number(solicitacaoSADT().procedimentosSolicitados.quantidadeSolicitada)),
                  fecha(10, WS_UNIDADE::kSPProcedimentos)}));
}

void DEzuvUDU::WSgeraDadosExecutanteSADT()
{
    const TdadosExecutante& e = solicitacaoSADT().dadosExecutante;
    // The contractor's identifier goes out under the name codigonaOperadora. None of the three
    // values is tested, so blank ones still yield elements.
    grava(linhas({abre(10, QStringLiteral("dadosExecutante")),
                  elemento(12, QStringLiteral("codigonaOperadora"), e.identificadorContratado.trimmed()),
                  elemento(12, QStringLiteral("nomeContratado"), maiusculo(e.nomeContratado)),
                  elemento(12, QStringLiteral("CNES"), e.CNES.trimmed()), fecha(10, QStringLiteral("dadosExecutante"))}));
}

void DEzuvUDU::WSfechaSolicitacaoSADT()
{
    // Converted first and tested afterwards, so the presence check applies to the very text that
    // would be written.
    const QString observacao = maiusculo(solicitacaoSADT().observacao);
    QStringList l;
    if (!observacao.isEmpty())
        l << elemento(10, QStringLiteral("observacao"), observacao);
    // Added whether or not there is an observation, since this call must close the element opened
    // by WSabreSolicitacaoSADT.
    l << fecha(8, WS_UNIDADE::kSPSADT);
    grava(linhas(l));
}

void DEzuvUDU::WSfechaSolicitacaoProcedimento()
{
    grava(fecha(6, WS_UNIDADE::kSPSolicitacao));
}

void DEzuvUDU::WSfechaSolicitacaoProcedimentoWS()
{
    // The hash step runs while solicitacaoProcedimentoWS is still open and after the inner request
    // has been closed; swapping these two calls would move it outside the element.
    geraHashWS();
    grava(fecha(4, WS_UNIDADE::kSPSolicitacaoWS));
}
