// The client of the instant-message gateway (WhatsGw): one request per message. The
// account key travels in the body of a POST over verified TLS, never in the address.
#pragma once

#include <QString>

struct ConfiguracaoWhatsGw {
    QString enderecoBase;   // https address of the gateway; the path is fixed
    QString token;          // the account's key at the gateway
    int tempoLimiteMs = 20000;
};

class ClienteWhatsGw {
public:
    // The callers mark line breaks with "¿"; the gateway reads backslash-n.
    static QString quebrasDeLinha(const QString& corpo);

    // Sends one message. Raises net::NetError when the gateway cannot be reached, answers
    // with an HTTP error, answers something that is not JSON, or refuses the message
    // (its "result" is not "success").
    static void envia(const ConfiguracaoWhatsGw& configuracao, const QString& sSend, const QString& sContact,
                      const QString& sID, const QString& sType, const QString& sBody);
};
