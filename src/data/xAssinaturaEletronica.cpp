#include "data/xAssinaturaEletronica.h"

#include <QUrl>

#include "core/xParametros.h"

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
