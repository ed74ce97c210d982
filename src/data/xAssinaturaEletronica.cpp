#include "data/xAssinaturaEletronica.h"

#include <QRegularExpression>
#include <QUrlQuery>

#include "core/xParametros.h"
#include "platform/net/Url.h"

namespace {
namespace WS_UNIDADE {

QString parametro(const char* chave)
{
    QString valor;
    BuscaParametro(QString::fromLatin1(chave), valor);
    return valor.trimmed();
}

QString semBarraFinal(QString caminho)
{
    while (caminho.endsWith(QLatin1Char('/')))
        caminho.chop(1);
    return caminho;
}

}  // namespace WS_UNIDADE
}  // namespace

QUrl EnderecoAutorizacaoA3(const QString& servidor, const QString& clientId, const QString& desafio,
                           const QUrl& retorno)
{
    using namespace WS_UNIDADE;
    QUrl url(servidor.trimmed(), QUrl::StrictMode);
    static const QRegularExpression base64url(QStringLiteral("^[A-Za-z0-9_-]{43}$"));
    if (!net::isSecureWebAddress(url) || clientId.trimmed().isEmpty() || !base64url.match(desafio.trimmed()).hasMatch())
        return {};
    url.setPath(semBarraFinal(url.path()) + QStringLiteral("/Service/Microservice/OAuth/api/v0/oauth/authorize"));
    QUrlQuery consulta;
    consulta.addQueryItem(QStringLiteral("response_type"), QStringLiteral("code"));
    consulta.addQueryItem(QStringLiteral("client_id"), QString::fromLatin1(QUrl::toPercentEncoding(clientId.trimmed())));
    consulta.addQueryItem(QStringLiteral("code_challenge"), desafio.trimmed());
    consulta.addQueryItem(QStringLiteral("code_challenge_method"), QStringLiteral("S256"));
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
    const QString base = semBarraFinal(parametro("safeid_enderecoassinador"));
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
    return EnderecoAutorizacaoA3(base, parametro("SafeID_client_id"), parametro("SafeID_code_challenge"), pagina);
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

QString ArquivoAssinaturaA3(const QString& codigocps, const QString& nome)
{
    return QStringLiteral("\\prontuario_") + codigocps + QStringLiteral("\\\\") + nome;
}
