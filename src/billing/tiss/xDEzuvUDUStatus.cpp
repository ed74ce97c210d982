// The three status requests, in the message-file form and as SOAP operations. The file
// form writes the requesting party's codes trimmed only; the SOAP form also folds them and
// fills the operator's registration to six digits.
#include "billing/tiss/xDEzuvUDU.h"

#include "billing/tiss/xTissEscrita.h"
#include "billing/tiss/xTissRotinas.h"

using namespace tissEscrita;

// Builds the body common to the protocol and the appeal requests, in both forms. It returns text
// and writes nothing, so a SOAP caller can wrap it in its own element before a single write. n is
// the indent of the two sibling elements: 6 in the file form, 8 where a SOAP wrapper already
// stands at 6.
QString DEzuvUDU::corpoStatusProtocolo(int n, const TprotocoloSolicitacaoStatus& corpo) const
{
    return linhas({grupoContratado(n, QStringLiteral("dadosPrestador"), corpo.dadosPrestador),
                   elemento(n, QStringLiteral("numeroProtocolo"), corpo.numeroProtocolo.trimmed())});
}

// Writes in three steps whose order is the order of the elements: identification, beneficiary,
// contractor. With soap set it also opens and closes the wrapper element itself, at the fixed
// indent 6, so the caller must pass n as 8; the file form has no wrapper and passes 6.
void DEzuvUDU::gravaStatusAutorizacao(int n, const TautorizacaoSolicitaStatus& corpo, bool soap)
{
    const TguiaCabecalho& id = corpo.identificacaoSolicitacao;
    // A registration of five digits goes out with six in the SOAP form and stays at five in the
    // file form.
    const QString registro = soap ? completaZeros(removeAcentos(id.registroANS.trimmed()), 6) : id.registroANS.trimmed();
    const QString guia = soap ? removeAcentos(id.numeroGuiaPrestador.trimmed()) : id.numeroGuiaPrestador.trimmed();
    QStringList identificacao;
    // The opening tag goes first in the same list as the identification. Its closing tag depends
    // on the same flag further down, so the two conditions must stay alike or the XML is
    // unbalanced.
    if (soap)
        identificacao << abre(6, QStringLiteral("solicitacaoStatusAutorizacao"));
    identificacao << abre(n, QStringLiteral("identificacaoSolicitacao")) << elemento(n + 2, QStringLiteral("registroANS"), registro)
                  << elemento(n + 2, QStringLiteral("numeroGuiaPrestador"), guia)
                  << fecha(n, QStringLiteral("identificacaoSolicitacao"));
    grava(linhas(identificacao));

    // The beneficiary is written by its own method, which is why the identification has to be
    // written out before this call and cannot be joined with the contractor.
    gravaBeneficiario(n, corpo.dadosBeneficiario, false);

    QString contratado = grupoContratado(n, QStringLiteral("dadosContratado"), corpo.dadosContratado);
    // The wrapper may close only after the contractor, its last child.
    if (soap)
        contratado = linhas({contratado, fecha(6, QStringLiteral("solicitacaoStatusAutorizacao"))});
    grava(contratado);
}

// Protocol status.

void DEzuvUDU::abreSolicitacaoStatusProtocolo()
{
    // The provider-to-operator frame encloses the request, so it opens first here and closes last
    // in the matching closing method.
    abrePrestadorParaOperadora();
    grava(abre(4, QStringLiteral("solicitacaoStatusProtocolo")));
}

void DEzuvUDU::geraSolicitacaoStatusProtocolo()
{
    // The file form reads from mensagemTISS, the SOAP form from webserviceTISS; filling one does
    // not feed the other.
    grava(corpoStatusProtocolo(6, mensagemTISS.prestadorParaOperadora.solicitacaoStatusProtocolo.protocoloSolicitacaoStatus));
}

void DEzuvUDU::fechaSolicitacaoStatusProtocolo()
{
    // Reverse of the opening order: the request element, then the frame around it.
    grava(fecha(4, QStringLiteral("solicitacaoStatusProtocolo")));
    fechaPrestadorParaOperadora();
}

void DEzuvUDU::WSabreSolicitacaoStatusProtocoloWS()
{
    // No provider-to-operator frame here: the operation element sits directly in the SOAP body
    // that WSabre leaves open, so WSabre has to run before this.
    grava(abre(4, QStringLiteral("solicitacaoStatusProtocoloWS")));
}

void DEzuvUDU::WSgeraSolicitacaoStatusProtocolo()
{
    // The wrapper at 6 and the body at 8 go out in one write, so the element is never left open
    // between calls.
    grava(linhas({abre(6, QStringLiteral("solicitacaoStatusProtocolo")),
                  corpoStatusProtocolo(8, webserviceTISS.solicitacaoStatusProtocolo.protocoloSolicitacaoStatus),
                  fecha(6, QStringLiteral("solicitacaoStatusProtocolo"))}));
}

void DEzuvUDU::WSfechaSolicitacaoStatusProtocoloWS()
{
    // The hash is computed from the file as it stands and then appended, so the whole content must
    // be written by now, and the operation element closes only afterwards to keep the hash inside
    // it.
    geraHashWS();
    grava(fecha(4, QStringLiteral("solicitacaoStatusProtocoloWS")));
}

// Appeal status.

void DEzuvUDU::abreSolicitacaoStatusRecursoGlosa()
{
    abrePrestadorParaOperadora();
    grava(abre(4, QStringLiteral("solicitacaoStatusRecursoGlosa")));
}

void DEzuvUDU::geraSolicitacaoStatusRecursoGlosa()
{
    // Same body as the protocol request; only the source structure and the enclosing element
    // differ.
    grava(corpoStatusProtocolo(6, mensagemTISS.prestadorParaOperadora.solicitacaoStatusRecursoGlosa.protocoloSolicitacaoStatus));
}

void DEzuvUDU::fechaSolicitacaoStatusRecursoGlosa()
{
    grava(fecha(4, QStringLiteral("solicitacaoStatusRecursoGlosa")));
    fechaPrestadorParaOperadora();
}

void DEzuvUDU::WSabreSolicitacaoStatusRecursoGlosaWS()
{
    grava(abre(4, QStringLiteral("solicitacaoStatusRecursoGlosaWS")));
}

void DEzuvUDU::WSgeraSolicitacaoStatusProtocoloRecurso()
{
    // The inner element is named after the protocol of the appeal, unlike the operation element
    // around it, so the two names are not to be aligned.
    grava(linhas({abre(6, QStringLiteral("solicitacaoStatusProtocoloRecurso")),
                  corpoStatusProtocolo(8, webserviceTISS.solicitacaoStatusProtocoloRecurso.protocoloSolicitacaoStatus),
                  fecha(6, QStringLiteral("solicitacaoStatusProtocoloRecurso"))}));
}

void DEzuvUDU::WSfechaSolicitacaoStatusRecursoGlosaWS()
{
    // As in the protocol operation, the hash comes after the last content and before the closing
    // tag.
    geraHashWS();
    grava(fecha(4, QStringLiteral("solicitacaoStatusRecursoGlosaWS")));
}

// Authorization status.

void DEzuvUDU::abreSolicitaStatusAutorizacao()
{
    abrePrestadorParaOperadora();
    // The file form uses a different element name from the SOAP operation; the closing method must
    // repeat this one exactly.
    grava(abre(4, QStringLiteral("solicitaStatusAutorizacao")));
}

void DEzuvUDU::geraDadosSolicitaStatusAutorizacao()
{
    gravaStatusAutorizacao(6, mensagemTISS.prestadorParaOperadora.solicitacaoStatusAutorizacao.autorizacaoSolicitaStatus, false);
}

void DEzuvUDU::fechaSolicitaStatusAutorizacao()
{
    grava(fecha(4, QStringLiteral("solicitaStatusAutorizacao")));
    fechaPrestadorParaOperadora();
}

void DEzuvUDU::WSabreSolicitacaoStatusAutorizacaoWS()
{
    grava(abre(4, QStringLiteral("solicitacaoStatusAutorizacaoWS")));
}

void DEzuvUDU::WSgeraSolicitacaoStatusAutorizacao()
{
    // Unlike the other two SOAP requests, the wrapper at 6 is not written here: the true flag
    // makes gravaStatusAutorizacao write it around the content at 8.
    gravaStatusAutorizacao(8, webserviceTISS.solicitacaoStatusAutorizacao.autorizacaoSolicitaStatus, true);
}

void DEzuvUDU::WSfechaSolicitacaoStatusAutorizacaoWS()
{
    // Must follow the request content, since the hash covers what was written before it.
    geraHashWS();
    grava(fecha(4, QStringLiteral("solicitacaoStatusAutorizacaoWS")));
}
