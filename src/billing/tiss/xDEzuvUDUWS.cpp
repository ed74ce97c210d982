// The frame of a TISS SOAP request: envelope, transaction header with the provider's
// password (optionally as its MD5 digest), the hash element and the closing. The request
// is UTF-8, as its declaration says, whatever the message files use.
#include "billing/tiss/xDEzuvUDU.h"

#include "billing/tiss/xTissRotinas.h"

void DEzuvUDU::WSabre()
{
    escolheNomeArquivo();
    codificacao_ = SaidaTISS::Codificacao::UTF8;
    abreMensagem(QStringLiteral("<?xml version=\"%1\" encoding=\"utf-8\"?>\r\n").arg(textoXML(XMLConfig.versionXML.trimmed())) +
                 QStringLiteral("<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                                "xmlns:ans=\"http://www.ans.gov.br/padroes/tiss/schemas\" "
                                "xmlns:xd=\"http://www.w3.org/2000/09/xmldsig#\">\r\n"
                                "  <soapenv:Header/>\r\n"
                                "  <soapenv:Body>"));
}

QString DEzuvUDU::senhaWS(bool digestoDoVazio) const
{
    const QString senha = webserviceTISS.cabecalho.loginSenhaPrestador.senhaPrestador.trimmed();
    if (!XMLConfig.senhaPrestadorMD5)
        return senha;
    if (senha.isEmpty() && !digestoDoVazio)
        return {};
    return hashMD5(senha);
}

void DEzuvUDU::WSgeraCabecalho()
{
    gravaPecas(cabecalhoTransacao(webserviceTISS.cabecalho, 6, senhaWS(false)));
}

void DEzuvUDU::WSgeraCabecalhoSolProcedimentoSADT()
{
    gravaPecas(cabecalhoTransacao(webserviceTISS.cabecalho, 6, senhaWS(true)));
}

void DEzuvUDU::geraHashWS()
{
    const QString h = hashDoArquivo();
    gravaLinha(QStringLiteral("      <ans:hash>%1</ans:hash>").arg(h), Modo::Acrescenta);
    hash_ = h;
    restauraCFGRegional();
}

void DEzuvUDU::WSfecha()
{
    gravaLinha(QStringLiteral("  </soapenv:Body>\r\n</soapenv:Envelope>"), Modo::Acrescenta, false);
    saida_.fecha();
}
