#include "data/xAssinaturaEletronica.h"

#include <QUrl>

#include "core/xParametros.h"
#include "platform/net/Url.h"

namespace xAssinaturaEletronica_detalhe {

QString codificado(const QString& valor)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(valor));
}

QString parametroCodificado(const char* chave)
{
    QString valor;
    BuscaParametro(QString::fromLatin1(chave), valor);
    return codificado(valor);
}

}  // namespace xAssinaturaEletronica_detalhe

QString ConsultaAssinaturaEletronica(const QString& usuario)
{
    using namespace xAssinaturaEletronica_detalhe;
    return QStringLiteral("&SafeID_clientSecret=") + parametroCodificado("SafeID_clientSecret") +
           QStringLiteral("&SafeID_client_id=") + parametroCodificado("SafeID_client_id") +
           QStringLiteral("&usuario=") + codificado(usuario);
}

QString PaginaAssinaturaA3(const QString& nomeArquivo, const QString& usuario)
{
    using namespace xAssinaturaEletronica_detalhe;
    QString base;
    BuscaParametro(QStringLiteral("safeid_enderecoassinador"), base);
    base = base.trimmed();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    const QUrl url(base);
    if (!net::isSecureWebAddress(url))
        return {};
    return base + QStringLiteral("/qrcode.php?tipofolha=retrato&nomearquivo=") + codificado(nomeArquivo) +
           ConsultaAssinaturaEletronica(usuario);
}

QString ArquivoAssinaturaA3(const QString& codigocps, const QString& nome)
{
    return QStringLiteral("\\prontuario_") + codigocps + QStringLiteral("\\\\") + nome;
}
