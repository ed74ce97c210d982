/*
 * Builds the help address, checks that it is a web address and hands it to an opener that a caller
 * may replace.
 */
#include "core/xAjudaOnline.h"

#include <QDesktopServices>

#include "core/xPrograma.h"
#include "platform/ui/Dialogs.h"
#include "platform/net/Url.h"

QUrl EnderecoAjudaOnline(int topico)
{
    if (URLIndice.isEmpty())
        return {};
    // Joined without a separator: a base ending in "topico=" and topic 12 give "topico=12".
    return QUrl(URLIndice + QString::number(topico));
}

std::function<void(const QUrl& endereco)>& AbridorAjudaOnline()
{
    static std::function<void(const QUrl&)> abridor = [](const QUrl& u) { QDesktopServices::openUrl(u); };
    return abridor;
}

bool AbreAjudaOnline(int topico)
{
    const QUrl url = EnderecoAjudaOnline(topico);
    if (!net::isWebAddress(url)) {
        ui::Dialogs::information(QStringLiteral("A ajuda on-line não está configurada nesta instalação."));
        return false;
    }
    if (AbridorAjudaOnline())
        AbridorAjudaOnline()(url);
    return true;
}
