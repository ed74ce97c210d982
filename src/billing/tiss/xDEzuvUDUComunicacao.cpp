// The admission communication of a message file (`comunicacaoInternacao`) and the
// beneficiary communication of the SOAP request (`comunicacaoBeneficiario`): a discharge
// carries its closing reason, an admission its kind.
#include "billing/tiss/xDEzuvUDU.h"

#include "billing/tiss/xTissEscrita.h"
#include "billing/tiss/xTissRotinas.h"

using namespace tissEscrita;

// The content at n, the beneficiary group through the guides' writer; the SOAP form keeps
// the newborn code's blanks and folds and upper-cases the event.
void DEzuvUDU::gravaComunicacao(int n, const TbeneficiarioDados& beneficiario, const QDate& dataEvento, const QString& tipoEvento,
                                const TdadosInternacaoComunicacaoInternacao& internacao, bool soap)
{
    gravaBeneficiario(n, beneficiario, !soap);
    QStringList l{elemento(n, QStringLiteral("dataEvento"), dataTISS(dataEvento)),
                  elemento(n, QStringLiteral("tipoEvento"), soap ? maiusculo(tipoEvento) : tipoEvento.trimmed()),
                  abre(n, QStringLiteral("dadosInternacao"))};
    const QString motivo = internacao.motivoEncerramento.trimmed();
    if (!motivo.isEmpty())
        l << elemento(n + 2, QStringLiteral("motivoEncerramento"), motivo);
    else
        l << elemento(n + 2, QStringLiteral("tipoInternacao"), internacao.tipoInternacao.trimmed());
    l << fecha(n, QStringLiteral("dadosInternacao"));
    grava(linhas(l));
}

void DEzuvUDU::abreComunicacaoInternacao()
{
    abrePrestadorParaOperadora();
    grava(abre(4, QStringLiteral("comunicacaoInternacao")));
}

void DEzuvUDU::geraDadosComunicacaoInternacao()
{
    const TbeneficiarioComunicacao& c = mensagemTISS.prestadorParaOperadora.comunicacaoInternacao.beneficiarioComunicacao;
    gravaComunicacao(6, c.dadosBeneficiario, c.dataEvento, c.tipoEvento, c.dadosInternacao, false);
}

void DEzuvUDU::fechaComunicacaoInternacao()
{
    grava(fecha(4, QStringLiteral("comunicacaoInternacao")));
    fechaPrestadorParaOperadora();
}

void DEzuvUDU::WSabreComunicacaoBeneficiarioWS()
{
    grava(abre(4, QStringLiteral("comunicacaoBeneficiarioWS")));
}

void DEzuvUDU::WSgeraComunicacaoBeneficiario()
{
    const TcomunicacaoBeneficiario& c = webserviceTISS.comunicacaoBeneficiario;
    grava(abre(6, QStringLiteral("comunicacaoBeneficiario")));
    gravaComunicacao(8, c.dadosBeneficiario, c.dataEvento, c.tipoEvento, c.dadosInternacacao, true);
    grava(fecha(6, QStringLiteral("comunicacaoBeneficiario")));
}

void DEzuvUDU::WSfechaComunicacaoBeneficiarioWS()
{
    geraHashWS();
    grava(fecha(4, QStringLiteral("comunicacaoBeneficiarioWS")));
}
