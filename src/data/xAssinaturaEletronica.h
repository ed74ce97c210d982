// The cloud A3 signature's pages, opened in the browser. The browser never receives the
// installation's client secret: history, proxies and shared machines keep what a page
// address carries. Every page goes through the service's OAuth 2 authorization request
// (authorization code with PKCE, RFC 7636: the client id, and the S256 challenge of a
// verifier drawn for that one request), and a record to sign rides on it as the page the
// service returns to after the signer authorized.
#pragma once

#include <QString>
#include <QUrl>
#include <optional>

// One authorization request's proof: a fresh verifier (32 random bytes, 43 base64url
// characters), its S256 challenge, and the state its answer carries back. Each one is
// kept, by its state, until its answer (the latest 64 requests: older ones were left).
struct PedidoAutorizacaoA3 {
    QString verificador;
    QString desafio;
    QString estado;
};
PedidoAutorizacaoA3 NovoPedidoAutorizacaoA3();
// The S256 challenge of a verifier: base64url, without padding, of its SHA-256.
QString DesafioS256(const QString& verificador);
// The verifier of the request an answer belongs to, by the state the answer carries: its
// own verifier, given once; none for a state no request of this program issued, or one
// already answered.
std::optional<QString> VerificadorDaRespostaA3(const QString& estado);

// The authorization request of a new PedidoAutorizacaoA3: the signer's address (https
// only) + the authorize path, with response_type=code, client_id, code_challenge,
// code_challenge_method=S256 and state, then redirect_uri when `retorno` is given. Empty
// (and no request kept) when the address or the client id is missing or malformed.
QUrl EnderecoAutorizacaoA3(const QString& servidor, const QString& clientId, const QUrl& retorno = {});

// The signing page of a record file exported to the record folder, for `usuario`: the
// authorization request of the installation's parameters (safeid_enderecoassinador and
// SafeID_client_id, read at each use) returning to
// safeid_enderecoassinador + "/qrcode.php?tipofolha=retrato&nomearquivo=" + `nomeArquivo`
// (backslashes kept) + "&usuario=" + `usuario`, each value percent-encoded. Empty when the
// signature is not configured or the base address is not https.
QUrl PaginaAssinaturaA3(const QString& nomeArquivo, const QString& usuario);

// The local signer's page (http://127.0.0.1/assinador-digital/assinador.php) for a file of
// the record folder: arquivo and cpf, then, for a record's file, registro (the attendance),
// prontuario (the patient) and urlorigem.
struct RegistroDoArquivo {
    int codigocps = 0;
    int codigopac = 0;
};
QUrl PaginaAssinadorLocal(const QString& arquivo, const QString& cpf,
                          const std::optional<RegistroDoArquivo>& registro = std::nullopt);

// The record file's name as the signing page finds it: "\prontuario_" + attendance +
// "\\" + name (two backslashes before the last part, no extension).
QString ArquivoAssinaturaA3(const QString& codigocps, const QString& nome);
