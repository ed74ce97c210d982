/*
 * Builds the addresses of the signing pages and keeps the private half of each authorization
 * request until its answer comes. PaginaAssinaturaA3 composes the page to return to and passes it
 * to EnderecoAutorizacaoA3, which draws a request and puts only its challenge and state in the
 * address. The verifier waits in a queue in memory, shared without a lock, until
 * VerificadorDaRespostaA3 takes it out by its state.
 */
#include "data/xAssinaturaEletronica.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QUrlQuery>
#include <deque>
#include <utility>

#include "core/xParametros.h"
#include "platform/net/Url.h"

namespace {
namespace WS_UNIDADE {

QString semBarraFinal(QString caminho)
{
    while (caminho.endsWith(QLatin1Char('/')))
        caminho.chop(1);
    return caminho;
}

// `n` must be a multiple of 4: the buffer starts uninitialized and is filled in whole 32-bit
// words, 8 of them for 32 bytes, so a remainder would be left unfilled.
QByteArray aleatorios(int n)
{
    QByteArray b(n, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(b.data()), n / 4);
    return b;
}

QString base64url(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// The requests that wait for their answer: state and verifier, the oldest first.
std::deque<std::pair<QString, QString>>& pendentes()
{
    static std::deque<std::pair<QString, QString>> fila;
    return fila;
}

}  // namespace WS_UNIDADE
}  // namespace

PedidoAutorizacaoA3 NovoPedidoAutorizacaoA3()
{
    using namespace WS_UNIDADE;
    PedidoAutorizacaoA3 p;
    p.verificador = base64url(aleatorios(32));
    p.desafio = DesafioS256(p.verificador);
    p.estado = base64url(aleatorios(16));
    auto& fila = pendentes();
    fila.push_back({p.estado, p.verificador});
    // An abandoned request gets no answer, so the queue is bounded: the 65th pushes out the
    // oldest, whose late answer then finds no verifier.
    while (fila.size() > 64)
        fila.pop_front();
    return p;
}

QString DesafioS256(const QString& verificador)
{
    // The hash covers the verifier's characters as text, not the random bytes they encode.
    return WS_UNIDADE::base64url(QCryptographicHash::hash(verificador.toLatin1(), QCryptographicHash::Sha256));
}

std::optional<QString> VerificadorDaRespostaA3(const QString& estado)
{
    auto& fila = WS_UNIDADE::pendentes();
    for (auto it = fila.begin(); it != fila.end(); ++it)
        if (!estado.isEmpty() && it->first == estado) {
            // Copied before the erase destroys the entry; the erase is what makes a second answer
            // with the same state find nothing.
            const QString verificador = it->second;
            fila.erase(it);
            return verificador;
        }
    return std::nullopt;
}

QUrl EnderecoAutorizacaoA3(const QString& servidor, const QString& clientId, const QUrl& retorno)
{
    using namespace WS_UNIDADE;
    QUrl url(servidor.trimmed(), QUrl::StrictMode);
    if (!net::isSecureWebAddress(url) || clientId.trimmed().isEmpty())
        return {};
    const PedidoAutorizacaoA3 pedido = NovoPedidoAutorizacaoA3();
    url.setPath(semBarraFinal(url.path()) + QStringLiteral("/Service/Microservice/OAuth/api/v0/oauth/authorize"));
    QUrlQuery consulta;
    consulta.addQueryItem(QStringLiteral("response_type"), QStringLiteral("code"));
    // Encoded beforehand because QUrlQuery leaves a "+" as it is, which a server may read as a
    // space.
    consulta.addQueryItem(QStringLiteral("client_id"), QString::fromLatin1(QUrl::toPercentEncoding(clientId.trimmed())));
    consulta.addQueryItem(QStringLiteral("code_challenge"), pedido.desafio);
    consulta.addQueryItem(QStringLiteral("code_challenge_method"), QStringLiteral("S256"));
    consulta.addQueryItem(QStringLiteral("state"), pedido.estado);
    // The return page is encoded whole, so its own separators stay inside this one value: its
    // "&usuario=" travels as "%26usuario%3D".
    if (!retorno.isEmpty())
        consulta.addQueryItem(QStringLiteral("redirect_uri"),
                              QString::fromLatin1(QUrl::toPercentEncoding(retorno.toString(QUrl::FullyEncoded))));
    url.setQuery(consulta);
    url.setFragment(QString());
    return url;
}

QUrl PaginaAssinaturaA3(const QString& nomeArquivo, const QString& usuario)
{
    using namespace WS_UNIDADE;
    // The same base serves twice, for the page to return to and as the address of the
    // authorization service.
    const QString base = semBarraFinal(ValorParametro("safeid_enderecoassinador").trimmed());
    QUrl pagina(base + QStringLiteral("/qrcode.php"), QUrl::StrictMode);
    if (!net::isSecureWebAddress(pagina))
        return {};
    QUrlQuery consulta;
    const auto item = [&consulta](const QString& chave, const QString& valor) {
        consulta.addQueryItem(chave, QString::fromLatin1(QUrl::toPercentEncoding(valor)));
    };
    item(QStringLiteral("tipofolha"), QStringLiteral("retrato"));
    item(QStringLiteral("nomearquivo"), nomeArquivo);
    item(QStringLiteral("usuario"), usuario);
    pagina.setQuery(consulta);
    return EnderecoAutorizacaoA3(base, ValorParametro("SafeID_client_id").trimmed(), pagina);
}

QUrl PaginaAssinadorLocal(const QString& arquivo, const QString& cpf, const std::optional<RegistroDoArquivo>& registro)
{
    const QString origem = QStringLiteral("http://127.0.0.1");
    QUrl url(origem + QStringLiteral("/assinador-digital/assinador.php"));
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("arquivo"), arquivo);
    q.addQueryItem(QStringLiteral("cpf"), cpf);
    if (registro) {
        q.addQueryItem(QStringLiteral("registro"), QString::number(registro->codigocps));
        q.addQueryItem(QStringLiteral("prontuario"), QString::number(registro->codigopac));
        q.addQueryItem(QStringLiteral("urlorigem"), origem);
    }
    url.setQuery(q);
    return url;
}

// Each pair of backslashes in the literals is one character: attendance 12 and name "x" give
// \prontuario_12\\x.
QString ArquivoAssinaturaA3(const QString& codigocps, const QString& nome)
{
    return QStringLiteral("\\prontuario_") + codigocps + QStringLiteral("\\\\") + nome;
}
