/*
 * Builds the web addresses of report pages and opens them in the browser. The base address comes
 * from a parameter, read either directly or into a window's own field, and each builder appends
 * its page path and query items to it. Opening goes through one replaceable function, after a
 * check that the address is a web one. The list helper joins these steps: it decides by kind and
 * status whether to open the page, show a notice or leave the row to its caller.
 */
#include "data/xEnderecoWebLaudos.h"

#include <QDesktopServices>
#include <QUrlQuery>

#include "core/xParametros.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "platform/net/Url.h"

// Spaces around the kind are ignored but case is not: " U " counts as imaging, "u" does not.
bool LaudoDeImagem(const QString& tipoServico)
{
    const QString t = tipoServico.trimmed();
    return t == QLatin1String("U") || t == QLatin1String("Q") || t == QLatin1String("R");
}

QUrl EnderecoLaudo(const QString& base, const QString& tipoServico, qint64 codigocps, const QDate& data,
                   const std::optional<QTime>& hora, FormaDataLaudo forma, TipoNoLaudo tipo)
{
    // The path starts with a slash, so the base must not end with one; trimming removes only
    // surrounding white space.
    QUrl url(base.trimmed() + QStringLiteral("/laudos/laudo.asp"));
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("indice"), QString::number(codigocps));
    // With the default tipo, "R" is sent as "R" and "X" as "L"; with DoServico, "X" stays "X".
    q.addQueryItem(QStringLiteral("TIPO"), tipo == TipoNoLaudo::DoServico || LaudoDeImagem(tipoServico)
                                               ? tipoServico.trimmed()
                                               : QStringLiteral("L"));
    q.addQueryItem(QStringLiteral("LOG"), QStringLiteral("N"));
    q.addQueryItem(QStringLiteral("DATA"), data.toString(forma == FormaDataLaudo::AnoMesDia ? QStringLiteral("yyyy-MM-dd")
                                                                                          : QStringLiteral("dd/MM/yyyy")));
    // Without an hour the item is left out entirely, not sent empty.
    if (hora)
        q.addQueryItem(QStringLiteral("XHORA"), hora->toString(QStringLiteral("HH:mm")));
    url.setQuery(q);
    return url;
}

// The static starts with the desktop opener and is returned by reference, so an assignment
// replaces it for every later call.
std::function<void(const QUrl& endereco)>& AbridorEnderecoLaudo()
{
    static std::function<void(const QUrl&)> abridor = [](const QUrl& u) { QDesktopServices::openUrl(u); };
    return abridor;
}

bool AbreEnderecoLaudo(const QUrl& endereco)
{
    if (!net::isWebAddress(endereco))
        return false;
    // An empty opener is skipped, and the result is still true: true means the address was
    // accepted, not that a page appeared.
    if (AbridorEnderecoLaudo())
        AbridorEnderecoLaudo()(endereco);
    return true;
}

// Carries no date or hour, unlike EnderecoLaudo, and always reduces kinds other than imaging to
// "L".
QUrl EnderecoLaudoCultura(const QString& base, qint64 indiceCultura, qint64 codigocps, const QString& tipoServico)
{
    QUrl url(base.trimmed() + QStringLiteral("/laudos/laudo.asp"));
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("wcindice"), QString::number(indiceCultura));
    q.addQueryItem(QStringLiteral("indice"), QString::number(codigocps));
    q.addQueryItem(QStringLiteral("TIPO"), LaudoDeImagem(tipoServico) ? tipoServico.trimmed() : QStringLiteral("L"));
    q.addQueryItem(QStringLiteral("LOG"), QStringLiteral("N"));
    url.setQuery(q);
    return url;
}

QUrl EnderecoAdmissaoFisioterapia(const QString& base, qint64 codigocps, qint64 codigo)
{
    QUrl url(base.trimmed() + QStringLiteral("/vorstal/fichas/Admissao_Fisioterapia.asp"));
    QUrlQuery q;
    // The array keeps the query items in the written order; the two numbers are turned to text
    // first so that all pairs have one type.
    for (const auto& [chave, valor] : {std::pair{"LOG", QStringLiteral("N")}, std::pair{"ASSINATURA", QStringLiteral("S")},
                                       std::pair{"TRAVAR", QStringLiteral("N")},
                                       std::pair{"CODIGOCPS", QString::number(codigocps)},
                                       std::pair{"CODIGO", QString::number(codigo)}})
        q.addQueryItem(QString::fromLatin1(chave), valor);
    url.setQuery(q);
    return url;
}

// Shows the notice itself, so a caller only has to stop when the result is empty.
QString EnderecoBaseLaudos()
{
    QString base;
    BuscaParametro(QStringLiteral("enderecoweblaudos"), base);
    if (base.trimmed().isEmpty())
        ui::Dialogs::information(QStringLiteral("Parametro enderecoweblaudos não definido para exibição de laudos"));
    return base.trimmed();
}

bool AbreLaudoDeImagemDaLista(db::DataSet& l, const QString& base)
{
    const QString tipo = l.field(QStringLiteral("A_TIPO")).asString().trimmed();
    // False must come before any message, as it tells the list to handle the row its own way.
    if (!LaudoDeImagem(tipo))
        return false;
    // The status must match exactly. An unfinished report still returns true, because the row has
    // been dealt with by the notice.
    if (l.field(QStringLiteral("NomeStatus")).asString() != QLatin1String("Concluido")) {
        ui::Dialogs::information(QStringLiteral("Laudo em Edição. Favor aguardar o laudo ser assinado"));
        return true;
    }
    AbreEnderecoLaudo(EnderecoLaudo(base, tipo, l.field(QStringLiteral("CODIGOCPS2")).asLargeInt(),
                                    l.field(QStringLiteral("DATA")).asDate(), l.field(QStringLiteral("HORA")).asDateTime().time()));
    return true;
}

// A blank parameter does not erase the field, so an address the window already held keeps working
// and no message appears.
bool BaseLaudosNoCampo(QString& enderecoweblaudos)
{
    QString base;
    BuscaParametro(QStringLiteral("enderecoweblaudos"), base);
    if (!base.trimmed().isEmpty())
        enderecoweblaudos = base.trimmed();
    if (!enderecoweblaudos.isEmpty())
        return true;
    ui::Dialogs::information(QStringLiteral("Parametro enderecoweblaudos não definido para exibição de laudos"));
    return false;
}
