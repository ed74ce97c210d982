/*
 * Sends text messages through an HTTP gateway and builds the query addresses for it. Each send
 * first asks RecusaEnderecoSMS about the address and gives false, without any request, when a
 * reason comes back. The form functions build the request from the settings, the phone and the
 * text, while EnviaSMSPorEndereco takes a finished address such as the Endereco functions compose.
 * Nothing is kept between calls, and a net::NetError reaches the caller as false.
 */
#include "data/agenda/xGatewaySMS.h"

#include <QUrl>

#include "core/xParametros.h"
#include "platform/net/Http.h"
#include "platform/net/NetError.h"

ConfiguracaoSMS LeConfiguracaoSMS()
{
    ConfiguracaoSMS c;
    BuscaParametro(QStringLiteral("enderecosms"), c.endereco);
    BuscaParametro(QStringLiteral("senhasms"), c.senha);
    // Only the address is trimmed; blanks around the password are kept, since they could belong to
    // it.
    c.endereco = c.endereco.trimmed();
    return c;
}

QString RecusaEnderecoSMS(const QString& endereco, bool levaSenha)
{
    if (endereco.trimmed().isEmpty())
        return QStringLiteral("O endereço do Servidor de SMS (enderecosms) não foi configurado.");
    // The scheme is compared without regard to case, so "HTTPS" passes. An address typed without a
    // scheme, like "servidor/sms", has an empty one and is refused when a password goes along.
    if (levaSenha && QUrl(endereco.trimmed()).scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0)
        return QStringLiteral("O endereço do serviço de SMS (enderecosms) precisa usar https.");
    return {};
}

QString TelefoneFormulario3(const QString& telefone)
{
    // Both conditions are needed: "01155550000" becomes "1155550000", while an 11-digit number
    // starting with another digit stays whole. The size counts characters, so punctuation in the
    // number counts too.
    if (telefone.size() == 11 && telefone.startsWith(QLatin1Char('0')))
        return telefone.mid(1);
    return telefone;
}

namespace {

QString SemBarraFinal(QString base)
{
    base = base.trimmed();
    // Every final slash goes, so that the path added afterwards is joined by exactly one.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base;
}

// The gateway's answer to a request, within its waits; false when it does not answer or
// refuses.
bool GatewayAceita(net::HttpRequest pedido)
{
    // Both limits are in milliseconds and keep a silent gateway from holding the caller. The
    // request is a copy, so the caller's own stays as it was.
    pedido.connectTimeoutMs = 5000;
    pedido.timeoutMs = 15000;
    try {
        return net::send(pedido).ok();
    } catch (const net::NetError&) {
        return false;
    }
}

}  // namespace

bool EnviaSMSFormulario1(const ConfiguracaoSMS& gateway, const QString& telefone, const QString& texto)
{
    if (!RecusaEnderecoSMS(gateway.endereco, false).isEmpty())
        return false;
    net::HttpRequest pedido;
    pedido.url = net::buildUrl(SemBarraFinal(gateway.endereco), QStringLiteral("send.html"),
                               {{QStringLiteral("smsto"), telefone},
                                {QStringLiteral("smsbody"), texto},
                                {QStringLiteral("smstype"), QStringLiteral("sms")}});
    return GatewayAceita(pedido);
}

bool EnviaSMSFormulario3(const ConfiguracaoSMS& gateway, const QString& telefone, const QString& texto)
{
    // This form always carries the password, so an empty one stops the send before any request,
    // and the address is checked under the https rule.
    if (gateway.senha.isEmpty() || !RecusaEnderecoSMS(gateway.endereco, true).isEmpty())
        return false;
    const QString base = SemBarraFinal(gateway.endereco);
    try {
        net::postForm(base + QStringLiteral("/send_sms.cgi"),
                      {{QStringLiteral("password"), gateway.senha},
                       {QStringLiteral("phone_number"), telefone},
                       {QStringLiteral("sms"), texto}},
                      {{"Accept", "text/html, */*"}, {"User-Agent", "Mozilla/3.0 (compatible; Indy Library)"}});
        // Reached only when postForm raised no NetError; that alone counts as accepted.
        return true;
    } catch (const net::NetError&) {
        return false;
    }
}

QString TextoSMSNaConsulta(const QString& texto)
{
    QString codificado;
    int mais = 0;
    for (const QChar c : texto) {
        // Only blanks use up the quota of 51; a "+" in the text passes as it is and is not
        // counted. With 53 blanks, the first 51 become "+" and the last two become "%20".
        if ((c == u' ' && mais < 51) || c == u'+') {
            if (c == u' ')
                ++mais;
            codificado += u'+';
        } else {
            codificado += QString::fromLatin1(QUrl::toPercentEncoding(QString(c)));
        }
    }
    return codificado;
}

QString ValorSMSNaConsulta(const QString& valor)
{
    // Everything but letters, digits and "-", ".", "_", "~" is encoded: "&" gives "%26", "+" gives
    // "%2B" and a blank gives "%20".
    return QString::fromLatin1(QUrl::toPercentEncoding(valor));
}

bool EnviaSMSPorEndereco(const QString& endereco, bool levaSenha)
{
    if (!RecusaEnderecoSMS(endereco, levaSenha).isEmpty())
        return false;
    net::HttpRequest pedido;
    pedido.url = endereco.trimmed();
    pedido.headers = {{"Accept", "text/html, */*"}};
    return GatewayAceita(pedido);
}

namespace {

// "smsbody=..." or "msg=...": the key as it is, the text encoded for the query.
QString MensagemNaConsulta(const QString& mensagem)
{
    // The first "=" ends the key; a later one belongs to the text and becomes "%3D". Without any
    // "=" the index is -1, so the key is empty and the whole message is encoded as text.
    const qsizetype igual = mensagem.indexOf(u'=');
    return mensagem.left(igual + 1) + TextoSMSNaConsulta(mensagem.mid(igual + 1));
}

}  // namespace

QString EnderecoSMSFormulario1(const QString& base, const QString& telefone, const QString& mensagem)
{
    // Phone "1155550000" and message "msg=Oi Ana" add
    // "/send.html?smsto=1155550000&msg=Oi+Ana&smstype=sms" to the base.
    return base + QStringLiteral("/send.html?smsto=") + ValorSMSNaConsulta(telefone) + u'&' + MensagemNaConsulta(mensagem)
           + QStringLiteral("&smstype=sms");
}

QString EnderecoSMSFormulario2(const QString& base, const QString& telefone, const QString& mensagem)
{
    return base + QStringLiteral("/?tel=") + ValorSMSNaConsulta(telefone) + u'&' + MensagemNaConsulta(mensagem);
}

QString EnderecoSMSInstalacao(const QString& base, const QString& telefone, const QString& mensagem)
{
    // The addition starts with "&" because the base must already hold the "?" and a first value.
    return base + QStringLiteral("&phoneNumber=") + ValorSMSNaConsulta(telefone) + u'&' + MensagemNaConsulta(mensagem);
}

QString EnderecoSMSInstalacaoAgenda(const QString& base, const QString& usuario, const QString& senha,
                                    const QString& telefone, const QString& mensagem)
{
    // The password becomes part of the address, so pass levaSenha as true when handing the result
    // to EnviaSMSPorEndereco; only then is an address without https refused.
    return base + QStringLiteral("/SendSms/User=") + ValorSMSNaConsulta(usuario) + QStringLiteral("&password=")
           + ValorSMSNaConsulta(senha) + QStringLiteral("&phoneNumber=") + ValorSMSNaConsulta(telefone) + u'&'
           + MensagemNaConsulta(mensagem);
}
