// The eligibility check in both forms: the transaction of a message file and the
// web-service request. The SOAP form alone carries the validation codes (3.04 and later).
#include "billing/tiss/xDEzuvUDU.h"

#include "billing/tiss/xTissEscrita.h"
#include "billing/tiss/xTissRotinas.h"

using namespace tissEscrita;

// Writes the eligibility check for both forms from one body, with n as the indentation of its
// fields. The file form passes 6 and wraps the fields in verificaElegibilidade, while the SOAP
// form passes 8 and has its inner pedidoElegibilidade opened and closed here at 6, inside the
// wrapper at 4. Provider, card number and name go out without a test for content; the later fields
// are skipped when empty. In both forms the opening method must run first and the closing one
// last.
void DEzuvUDU::gravaElegibilidade(int n, const TelegibilidadeVerifica& corpo, bool soap)
{
    QStringList inicio;
    if (soap)
        inicio << abre(n - 2, QStringLiteral("pedidoElegibilidade"));
    inicio << grupoContratado(n, QStringLiteral("dadosPrestador"), corpo.dadosPrestador)
           << elemento(n, QStringLiteral("numeroCarteira"), corpo.numeroCarteira.trimmed())
           << elemento(n, QStringLiteral("nomeBeneficiario"), maiusculo(corpo.nomeBeneficiario));
    if (!corpo.numeroCNS.trimmed().isEmpty())
        inicio << elemento(n, QStringLiteral("numeroCNS"), corpo.numeroCNS.trimmed());
    grava(linhas(inicio));
    // Left out before 3.04 even when filled.
    if (versao304() && !corpo.tipoIdent.trimmed().isEmpty())
        grava(elemento(n, QStringLiteral("tipoIdent"), corpo.tipoIdent.trimmed()));
    // Has no version condition, unlike the biometric template below; both are written in base64.
    if (!corpo.identificadorBeneficiario.trimmed().isEmpty())
        grava(elemento(n, QStringLiteral("identificadorBeneficiario"), base64TISS(corpo.identificadorBeneficiario)));
    if (versao304() && !corpo.templateBiometrico.trimmed().isEmpty())
        grava(elemento(n, QStringLiteral("templateBiometrico"), base64TISS(corpo.templateBiometrico)));
    // Without this test an unset date would still produce an element.
    if (dataInformada(corpo.validadeCarteira))
        grava(elemento(n, QStringLiteral("validadeCarteira"), dataTISS(corpo.validadeCarteira)));
    // Both conditions must hold, so a file message drops these codes even at 3.04.
    if (soap && versao304()) {
        if (!corpo.ausenciaCodValidacao.trimmed().isEmpty())
            grava(elemento(n, QStringLiteral("ausenciaCodValidacao"), corpo.ausenciaCodValidacao.trimmed()));
        if (!corpo.codValidacao.trimmed().isEmpty())
            grava(elemento(n, QStringLiteral("codValidacao"), corpo.codValidacao.trimmed()));
    }
    if (soap)
        grava(fecha(n - 2, QStringLiteral("pedidoElegibilidade")));
}

// File form.

void DEzuvUDU::abreVerificaElegibilidade()
{
    abrePrestadorParaOperadora();
    grava(abre(4, QStringLiteral("verificaElegibilidade")));
}

void DEzuvUDU::geraDadosVerificaElegibilidade()
{
    gravaElegibilidade(6, mensagemTISS.prestadorParaOperadora.verificaElegibilidade.elegibilidadeVerifica, false);
}

void DEzuvUDU::fechaVerificaElegibilidade()
{
    // Closes in the reverse order of abreVerificaElegibilidade.
    grava(fecha(4, QStringLiteral("verificaElegibilidade")));
    fechaPrestadorParaOperadora();
}

// SOAP form.

void DEzuvUDU::WSabrePedidoElegibilidadeWS()
{
    grava(abre(4, QStringLiteral("pedidoElegibilidadeWS")));
}

void DEzuvUDU::WSgeraPedidoElegibilidade()
{
    gravaElegibilidade(8, webserviceTISS.pedidoElegibilidade, true);
}

void DEzuvUDU::WSfechaPedidoElegibilidadeWS()
{
    // Comes before the closing tag, so that the hash step still falls within the request's
    // wrapper.
    geraHashWS();
    grava(fecha(4, QStringLiteral("pedidoElegibilidadeWS")));
}
