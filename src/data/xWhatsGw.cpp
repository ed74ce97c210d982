/*
 * Sends one message to the WhatsApp gateway as a form POST and reports failure by exception. envia
 * checks the address, builds the request, and then reads the "result" of the JSON reply. There is
 * no return value: coming back normally means that no refusal was found.
 */
#include "data/xWhatsGw.h"
#include <nlohmann/json.hpp>

#include "platform/net/Http.h"
#include "platform/net/NetError.h"
#include "platform/net/Url.h"

#include <QUrl>

namespace {

const QByteArray agente =
    "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/51.0.2704.103 Safari/537.36";

}  // namespace

QString ClienteWhatsGw::quebrasDeLinha(const QString& corpo)
{
    QString texto = corpo;
    // Puts in the two characters backslash and n, not a line feed. Each "¿" is replaced, also one
    // meant as punctuation. The work is done on a copy because replace changes the string in
    // place.
    return texto.replace(QChar(0x00BF), QStringLiteral("\\n"));
}

void ClienteWhatsGw::envia(const ConfiguracaoWhatsGw& configuracao, const QString& sSend, const QString& sContact,
                           const QString& sID, const QString& sType, const QString& sBody)
{
    // Checked before anything is built or sent, so the key never leaves for an address that fails
    // the test.
    if (!net::isSecureWebAddress(QUrl(configuracao.enderecoBase)))
        throw net::NetError(net::NetErrorKind::InvalidRequest,
                            QStringLiteral("O endereço do gateway de Whatsapp deve usar https."));

    net::HttpRequest request;
    request.method = net::HttpMethod::Post;
    request.url = net::buildUrl(configuracao.enderecoBase, QStringLiteral("/api/WhatsGw/Send"));
    request.userAgent = agente;
    request.headers = {{"Accept", "text/plain; text/html;q=0.8,"}};
    // Never followed: the key travels in the body, and a redirect would carry it to
    // another address.
    request.followRedirects = false;
    request.timeoutMs = configuracao.tempoLimiteMs;
    request.contentType = "application/x-www-form-urlencoded";
    // The final toLatin1 cannot carry characters outside Latin-1, so the text has to be escaped by
    // encodeQuery before it gets there.
    request.body = net::encodeQuery({
                                        {"apikey", configuracao.token},
                                        {"phone_number", sSend},
                                        {"contact_phone_number", sContact},
                                        {"message_custom_id", sID},
                                        {"message_type", sType},
                                        {"message_to_group", "0"},
                                        {"message_body", quebrasDeLinha(sBody)},
                                    })
                       .toLatin1();

    const net::HttpResponse resposta = net::sendChecked(request);
    const net::Json json = net::parseJson(resposta.body);
    const std::optional<QString> resultado = net::jsonText(json, "result");
    // The case of the word does not matter, and a reply without a "result" text is not treated as
    // a refusal.
    if (resultado && resultado->compare(QLatin1String("success"), Qt::CaseInsensitive) != 0)
        throw net::NetError(net::NetErrorKind::Refused,
                            QStringLiteral("O gateway de Whatsapp recusou a mensagem (%1).").arg(*resultado));
}
