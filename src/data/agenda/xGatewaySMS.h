// The installation's SMS gateway, an outside service reached over HTTP, and the request
// forms it accepts. One request per message; the gateway's answer body is not read.
#pragma once

#include <QString>

// The gateway's base address (company parameter enderecosms) and its password
// (senhasms), read now.
struct ConfiguracaoSMS {
    QString endereco;
    QString senha;
};
ConfiguracaoSMS LeConfiguracaoSMS();

// Why nothing may be sent to `endereco`, in the system's words; empty when it may be used.
// There is no built-in address, and a form that carries the password goes only over https.
QString RecusaEnderecoSMS(const QString& endereco, bool levaSenha);

// The phone of the third form: an 11-digit number that begins with the trunk "0" loses it.
QString TelefoneFormulario3(const QString& telefone);

// The third form: a POST of "password", "phone_number" and "sms", in this order and form
// encoded, to the base address + "/send_sms.cgi" over verified TLS. True when the gateway
// accepted the message (a 2xx status); false after a transport failure or another status.
bool EnviaSMSFormulario3(const ConfiguracaoSMS& gateway, const QString& telefone, const QString& texto);

// The first form: a GET of the base address + "/send.html" with "smsto", "smsbody" and
// "smstype=sms" percent-encoded in the query. It carries no password, so a local gateway
// on http is accepted; https is verified. Bounded by a time-out. True when the gateway
// accepted the message (a 2xx status); false after a transport failure or another status.
bool EnviaSMSFormulario1(const ConfiguracaoSMS& gateway, const QString& telefone, const QString& texto);

// The appointment reminders' query texts: the first 51 blanks of `texto` (and any "+" it
// holds) go as "+", the blank of a query; later blanks and every other character a query
// may not carry are percent-encoded (UTF-8), so that an "&" in a name cannot cut the query.
QString TextoSMSNaConsulta(const QString& texto);
// A value percent-encoded for a query, blanks included.
QString ValorSMSNaConsulta(const QString& valor);
// A GET of `endereco`, whose query the caller encoded, asking for "text/html, */*"; one that
// carries a password goes only over https with a verified peer. Bounded by a time-out.
// True when the gateway accepted the message (a 2xx status); false after a transport
// failure, a refused address or another status.
bool EnviaSMSPorEndereco(const QString& endereco, bool levaSenha);

// The addresses of the reminder forms, every value encoded (the text by TextoSMSNaConsulta
// after its key, "smsbody=" or "msg="); `base` without its final "/".
// Form 1: base + "/send.html?smsto=" + phone + "&" + text + "&smstype=sms".
QString EnderecoSMSFormulario1(const QString& base, const QString& telefone, const QString& mensagem);
// Form 2: base + "/?tel=" + phone + "&" + text.
QString EnderecoSMSFormulario2(const QString& base, const QString& telefone, const QString& mensagem);
// The installation's form of one appointment: its base already carries a query of its own.
QString EnderecoSMSInstalacao(const QString& base, const QString& telefone, const QString& mensagem);
// The installation's agenda form, which carries its user and password (send it over https only).
QString EnderecoSMSInstalacaoAgenda(const QString& base, const QString& usuario, const QString& senha,
                                    const QString& telefone, const QString& mensagem);
