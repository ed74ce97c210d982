/*
 * Carries out one signature exchange with the service and holds the helpers around it. The
 * envelope is posted, the signing address is read from the answer and shown in a modal window, and
 * once that window closes a second request fetches the hash. EnviaAssinaturaAvancada catches
 * standard exceptions itself and reports them in a dialog, so callers learn of success only
 * through the hash. Both requests take token, headers and time-outs from one builder.
 */
#include "tools/xServicoProntuarioDigital.h"

#include "core/xParametros.h"
#include "data/xDados.h"
#include "platform/db/Statement.h"
#include "platform/net/Http.h"
#include "platform/net/Url.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Modal.h"
#include "tools/xBrowseAssinatura.h"
#include "tools/xRespostaAssinatura.h"

#include <QFile>
#include <stdexcept>

namespace {
namespace WS_UNIDADE {

const QString kFalha = QStringLiteral("Ocorreu alguma falha na assinatura avançada.\rO CAMPO=token esta com conteúdo preenchido");
const QString kSemHttps = QStringLiteral("O endereço do serviço de assinatura (WEBSERVICEPD) precisa usar https.");
const QString kLinkRecusado = QStringLiteral("Endereço da página de assinatura não aceito.");

bool enderecoSeguro(const QString& base)
{
    const QUrl url(base);
    return net::isSecureWebAddress(url);
}

// Common part of the POST and the GET. The time-outs are read as each request is built, so a
// change through TemposServicoAssinatura applies from the next request on.
net::HttpRequest pedido(net::HttpMethod metodo, const QString& url, const QString& token)
{
    net::HttpRequest r;
    r.method = metodo;
    r.url = url;
    r.userAgent = "Mozilla/3.0 (compatible; Indy Library)";
    r.headers = {{"Accept", "application/json"}, {"Authorization", "Bearer " + token.toUtf8()}};
    r.connectTimeoutMs = TemposServicoAssinatura().conexaoMs;
    r.timeoutMs = TemposServicoAssinatura().totalMs;
    return r;
}

// The cookies the service set on the POST, as the GET sends them back.
QByteArray cookies(const net::HttpResponse& resposta)
{
    QList<QByteArray> pares;
    for (const auto& [nome, valor] : resposta.headers)
        if (nome.compare("Set-Cookie", Qt::CaseInsensitive) == 0) {
            // Only the name=value pair goes back; attributes after the first semicolon are for the
            // client. "a=1; Path=/" gives "a=1".
            const QByteArray par = valor.left(valor.indexOf(';') < 0 ? valor.size() : valor.indexOf(';')).trimmed();
            if (par.contains('='))
                pares << par;
        }
    return pares.join("; ");
}

}  // namespace WS_UNIDADE
}  // namespace

// One instance for the whole program, returned by reference: what a caller changes stays changed.
TemposAssinatura& TemposServicoAssinatura()
{
    static TemposAssinatura tempos;
    return tempos;
}

QString BuscaTokenProntuario()
{
    try {
        // Thrown only to reach the catch below, so a missing connection ends just like a failed
        // query.
        if (!Dados || !Dados->conexoes().Fatura)
            throw std::runtime_error("sem banco principal");
        // Ordering by CODIGO makes "first company" a fixed choice instead of whichever row the
        // engine returns first.
        return db::scalar(*Dados->conexoes().Fatura,
                          QStringLiteral("SELECT FIRST 1 TOKENPRONTUARIO FROM EMPRESAS ORDER BY CODIGO"), {},
                          Dados->conexoes().TransFatura)
            .toString();
    } catch (const std::exception&) {
        ui::Dialogs::error(QStringLiteral("Erro"));
        return {};
    }
}

QString EnderecoServicoAssinatura()
{
    return BuscaParametroSistema(CodigoSistemaEmUso(), QStringLiteral("WEBSERVICEPD")).trimmed();
}

QByteArray Base64EmLinhas(const QByteArray& bytes)
{
    const QByteArray corrido = bytes.toBase64();
    QByteArray saida;
    // Room for the text and its line breaks: 100 bytes encode to 136 characters, written as lines
    // of 76 and 60 with one CR LF between them, 138 in all. No break follows the last line, and
    // empty input gives empty output.
    saida.reserve(corrido.size() + corrido.size() / 76 * 2);
    for (qsizetype i = 0; i < corrido.size(); i += 76) {
        if (i > 0)
            saida += "\r\n";
        saida += corrido.mid(i, 76);
    }
    return saida;
}

void CodificaArquivoBase64(const QString& origem, const QString& destino)
{
    QFile entrada(origem);
    if (!entrada.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("Não foi possível ler o arquivo %1.").arg(origem).toStdString());
    const QByteArray bytes = entrada.readAll();
    QFile saida(destino);
    // The flush is part of the check: QFile buffers its writes, so a full disk may show only then.
    // The target is already truncated by that time, and a failure does not bring back its old
    // content.
    if (!saida.open(QIODevice::WriteOnly | QIODevice::Truncate) || saida.write(Base64EmLinhas(bytes)) < 0 ||
        !saida.flush())
        throw std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(destino).toStdString());
}

void EnviaAssinaturaAvancada(const QByteArray& pacote, const QString& token, bool quiet, QString& hash)
{
    using namespace WS_UNIDADE;
    try {
        // Read once and kept for both requests and for the host check, so the whole exchange uses
        // one address.
        const QString base = EnderecoServicoAssinatura();
        // The token is the institution's credential: it goes nowhere but to a verified peer.
        if (!enderecoSeguro(base)) {
            ui::Dialogs::error(kSemHttps);
            return;
        }
        net::HttpRequest envio = pedido(net::HttpMethod::Post, net::buildUrl(base, QStringLiteral("/envio/store")), token);
        envio.contentType = "application/json";
        envio.headers.emplace_back("Content-Encoding", "utf-8");
        envio.body = pacote;
        const net::HttpResponse resposta = net::send(envio);
        // Quiet stops with the answer unread: neither its code nor its HTTP status is looked at.
        if (quiet)
            return;

        // The service's own code is read before the HTTP status, so a known refusal sent with an
        // error status still gets its specific message instead of the general one.
        const QString mensagem = MensagemCodigoAssinatura(CodigoRespostaAssinatura(resposta.body));
        if (!mensagem.isEmpty()) {
            ui::Dialogs::warning(mensagem);
            return;
        }
        if (!resposta.ok())
            throw std::runtime_error("resposta HTTP de erro");
        const QString link = LinkRespostaAssinatura(resposta.body);
        // Tested before the window receives the link, so a refused page is not loaded.
        if (!LinkAssinaturaAceito(link, base)) {
            ui::Dialogs::error(kLinkRecusado);
            return;
        }
        const QString registro = RegistroAssinatura(link);
        TBrowseAssinatura* janela = TBrowseAssinatura::instancia(nullptr);
        janela->link = link;
        // Blocks until the window closes. The hash is asked for only afterwards, because the
        // signing takes place in that window.
        ui::Modal::exec(*janela);
        // Without a register there is nothing to ask the service for.
        if (registro.isEmpty())
            return;

        // The register was cut out of a link and becomes part of a path here, hence the
        // percent-encoding.
        net::HttpRequest consulta = pedido(
            net::HttpMethod::Get,
            net::buildUrl(base, QStringLiteral("/prontuario/consultRegister/") + net::percentEncode(registro)), token);
        // Sending the cookies back lets the service tie this request to the session of the POST.
        const QByteArray biscoitos = cookies(resposta);
        if (!biscoitos.isEmpty())
            consulta.headers.emplace_back("Cookie", biscoitos);
        const QString achado = HashRespostaAssinatura(net::sendChecked(consulta).body);
        // The only assignment to hash, at the very end, so every earlier exit leaves the caller's
        // value alone.
        if (!achado.isEmpty())
            hash = achado;
    } catch (const std::exception&) {
        ui::Dialogs::error(kFalha);
    }
}
