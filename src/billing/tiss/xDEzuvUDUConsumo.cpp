// Posting a finished SOAP request to the health plan's web service. The request carries
// the provider's password, so it goes only over verified https.
#include "billing/tiss/xDEzuvUDU.h"

#include "billing/tiss/xTissErros.h"
#include "billing/tiss/xTissPasta.h"
#include "billing/tiss/xTissValidacao.h"
#include "platform/net/Http.h"
#include "platform/net/NetError.h"
#include "platform/ui/Dialogs.h"
#include "platform/util/Windows1252.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

// Checks a finished XML request, posts it to the configured address and returns the response split
// into lines. The checks run in order, from the file's presence through the connection and the
// https scheme to the schema and refused values, and the first to fail returns lines that begin
// with "ERRO: " before anything is sent. The last check reads valoresRecusados_ and
// errosLegiveis_, so call this on the object that wrote the request. An unreadable file throws
// ErroTISS, while a network error shows a dialog and returns an empty list.
QStringList DEzuvUDU::WSConsomeWebservice(const QString& arquivo)
{
    QStringList linhas;
    if (arquivo.trimmed().isEmpty() || !QFileInfo(arquivo).isFile()) {
        linhas << QStringLiteral("ERRO: Arquivo XML informado não localizado para consumir webservice!");
        return linhas;
    }
    if (webserviceConfig.checaInternet && !internetConectada()) {
        linhas << QStringLiteral("ERRO: Sem conexão com a Internet para consumir webservice!");
        return linhas;
    }
    // An empty setting gives an empty scheme, so it is turned away here too.
    const QUrl endereco(webserviceConfig.urlConsumo.trimmed());
    if (endereco.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0) {
        linhas << QStringLiteral("ERRO: O endereço do webservice precisa usar https.");
        return linhas;
    }
    // A request the plan's schema refuses is not sent: the clerk reads why, field by field.
    const QString pasta = XMLConfig.xsdLocation.trimmed().isEmpty() ? pastaXSDTISS() : XMLConfig.xsdLocation;
    const QStringList doEsquema = validaRequisicaoTISS(arquivo, pasta, TXMLConfig::getVersaoXSD(XMLConfig.versionXSD));
    // Nor one whose writing refused a value the schema cannot tell (a line break in a name,
    // an amount beyond the cent, a card number whose check digit is wrong).
    const QStringList invalidos = (valoresRecusados_ ? errosLegiveis_ : QStringList()) + doEsquema;
    if (!invalidos.isEmpty()) {
        // The joined list replaces the old one, refused values first and schema errors after them.
        errosLegiveis_ = invalidos;
        const QString motivo = doEsquema.isEmpty()
                                   ? QStringLiteral("A requisição não foi enviada: ela tem valores que o plano recusaria.")
                                   : avisoDeEsquema(QStringLiteral("A requisição não foi enviada"));
        // descartaInvalida takes no path, so fileName points at the request while it runs. If both
        // paths were already equal, whatever it leaves there stays.
        const QString escrito = XMLConfig.fileName;
        XMLConfig.fileName = arquivo;
        const bool mostra = XMLConfig.validateShowForm;
        XMLConfig.validateShowForm = false;   // no validation window for a request
        descartaInvalida(motivo);
        XMLConfig.validateShowForm = mostra;
        if (escrito != arquivo)
            XMLConfig.fileName = escrito;
        // The reason comes first, then the errors: two errors make three lines.
        linhas << QStringLiteral("ERRO: ") + motivo;
        for (const QString& e : invalidos)
            linhas << QStringLiteral("ERRO: ") + e;
        return linhas;
    }
    QFile entrada(arquivo);
    if (!entrada.open(QIODevice::ReadOnly))
        throw ErroTISS(QStringLiteral("Não foi possível ler o arquivo %1.").arg(arquivo));

    net::HttpRequest pedido;
    pedido.method = net::HttpMethod::Post;
    pedido.url = webserviceConfig.urlConsumo.trimmed();
    pedido.body = entrada.readAll();
    // The body goes out as the file's raw bytes in both cases; the setting changes the declared
    // charset and converts nothing.
    pedido.contentType = webserviceConfig.SOAPUTF8 ? "text/xml; charset=UTF-8" : "text/xml";
    pedido.headers = {{"Connection", "Keep-Alive"},
                      {"Accept", "text/html, */*"},
                      {"Accept-Language", "en-us"},
                      {"SOAPAction", '"' + webserviceConfig.SOAPAction.toUtf8() + '"'}};
    if (!webserviceConfig.SOAPAgent.trimmed().isEmpty())
        pedido.userAgent = webserviceConfig.SOAPAgent.toUtf8();
    pedido.connectTimeoutMs = 10000;
    // In milliseconds; zero or a negative setting falls back to 30 seconds.
    pedido.timeoutMs = webserviceConfig.timeOut > 0 ? webserviceConfig.timeOut : 30000;

    QString resposta;
    try {
        resposta = util::decodeText(net::send(pedido).body);
    } catch (const net::NetError& e) {
        ui::Dialogs::information(QStringLiteral("Erro de consumo: ") + e.message());
    }
    // A break between touching tags lets the split below part them: "<a><b>" becomes the lines
    // "<a>" and "<b>".
    if (!resposta.trimmed().isEmpty() && webserviceConfig.SOAPResponseCRLF)
        resposta.replace(QStringLiteral("><"), QStringLiteral(">\r<"));
    if (!resposta.isEmpty()) {
        // The pair "\r\n" is tried first, or it would count as two breaks and leave an empty line
        // between.
        static const QRegularExpression quebra(QStringLiteral("\r\n|\r|\n"));
        linhas = resposta.split(quebra);
        // A response that ends in a break yields one empty last piece, which is dropped.
        if (linhas.size() > 1 && linhas.last().isEmpty())
            linhas.removeLast();
    }
    return linhas;
}
