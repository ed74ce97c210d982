/*
 * Picks the code, the signing address and the hash out of the raw bytes of a service answer. Each
 * of these three readers first tries to parse the whole body as JSON and turns to text rules only
 * when that fails, so valid JSON without the wanted member gives an empty result and is not
 * searched again as text. The remaining functions work on the address or the code already
 * extracted. Nothing is kept between calls, and a value that is not found comes back as an empty
 * text.
 */
#include "tools/xRespostaAssinatura.h"
#include "platform/net/Url.h"

#include <QRegularExpression>
#include <QUrl>
#include <nlohmann/json.hpp>

namespace {
namespace WS_UNIDADE {

using JsonOrdenado = nlohmann::ordered_json;

// The last argument turns exceptions off, so malformed text comes back as a discarded value and
// becomes nullopt, the sign to use the text rules. The ordered type keeps members as they stand in
// the answer, which decides what the searches below find first.
std::optional<JsonOrdenado> json(const QByteArray& resposta)
{
    JsonOrdenado valor = JsonOrdenado::parse(resposta.constBegin(), resposta.constEnd(), nullptr, false);
    if (valor.is_discarded())
        return std::nullopt;
    return valor;
}

// Strings and numbers have a text here; booleans, null, objects and arrays give an empty one.
QString textoDe(const JsonOrdenado& valor)
{
    if (valor.is_string())
        return QString::fromStdString(valor.get<std::string>());
    if (valor.is_number_integer() || valor.is_number_unsigned())
        return QString::fromStdString(valor.dump());
    if (valor.is_number_float()) {
        const double d = valor.get<double>();
        // A whole number written as a float loses its fraction: 404.0 gives "404", while 2.5 stays
        // "2.5".
        return d == double(qint64(d)) ? QString::number(qint64(d)) : QString::fromStdString(valor.dump());
    }
    return {};
}

// The first line, trimmed, without its first five characters: where the client has
// always looked for the keys of an answer that is not JSON.
QString primeiraLinha(const QByteArray& resposta)
{
    const QString texto = QString::fromUtf8(resposta);
    const qsizetype fim = texto.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    return (fim < 0 ? texto : texto.left(fim)).trimmed().mid(5);
}

// Plain http counts as an address here; whether a page may be shown is decided later by
// LinkAssinaturaAceito.
bool ehEndereco(const QString& texto)
{
    return texto.startsWith(QLatin1String("https://"), Qt::CaseInsensitive) ||
           texto.startsWith(QLatin1String("http://"), Qt::CaseInsensitive);
}

// Depth-first search through the values, whatever their member names; the first string that is an
// address wins.
QString procuraEndereco(const JsonOrdenado& valor)
{
    if (valor.is_string()) {
        const QString texto = textoDe(valor).trimmed();
        return ehEndereco(texto) ? texto : QString();
    }
    if (valor.is_object() || valor.is_array())
        for (const auto& item : valor) {
            const QString achado = procuraEndereco(item);
            if (!achado.isEmpty())
                return achado;
        }
    return {};
}

// An object's own "hash" goes before those nested in its other members. Once found it ends the
// search even when its text is empty, which is why the result is optional: nullopt means go on
// looking.
std::optional<QString> procuraHash(const JsonOrdenado& valor)
{
    if (valor.is_object()) {
        const auto it = valor.find("hash");
        if (it != valor.end())
            return textoDe(*it).trimmed();
    }
    if (valor.is_object() || valor.is_array())
        for (const auto& item : valor)
            if (const auto achado = procuraHash(item))
                return achado;
    return std::nullopt;
}

}  // namespace WS_UNIDADE
}  // namespace

QString CodigoRespostaAssinatura(const QByteArray& resposta)
{
    using namespace WS_UNIDADE;
    if (const auto valor = json(resposta)) {
        if (valor->is_object()) {
            // Only a "code" at the top level counts; one nested deeper is not looked for.
            const auto it = valor->find("code");
            if (it != valor->end())
                return textoDe(*it).trimmed();
        }
        return {};
    }
    const QString linha = primeiraLinha(resposta);
    const qsizetype chave = linha.indexOf(QLatin1String("\"code\":"));
    // The key with its quotes and colon is 7 characters long, and the code is the 3 after it. A
    // first line of HTTP {"code":404} loses five characters, the key is found at 1, and the text
    // taken from 8 is 404.
    return chave < 0 ? QString() : linha.mid(chave + 7, 3);
}

QString MensagemCodigoAssinatura(const QString& codigo)
{
    if (codigo == QLatin1String("202"))
        return QStringLiteral("FALHA! Prontuário já foi assinado anteriormente");
    if (codigo == QLatin1String("500"))
        return QStringLiteral("Erro interno no WebService");
    if (codigo == QLatin1String("404"))
        return QStringLiteral("end point não encontrado");
    if (codigo == QLatin1String("400"))
        return QStringLiteral("Profissional não cadastrado para liberação de assinatura avançada");
    return {};
}

QString LinkRespostaAssinatura(const QByteArray& resposta)
{
    using namespace WS_UNIDADE;
    if (const auto valor = json(resposta))
        return procuraEndereco(*valor);
    // Only this route strips backslashes itself, since the JSON parser has already resolved its
    // escapes.
    QString texto = RemoveBarrasInvertidas(QString::fromUtf8(resposta).trimmed());
    // The length test keeps a lone quote, which both starts and ends the text, from being treated
    // as a pair.
    if (texto.size() >= 2 && texto.startsWith(QLatin1Char('"')) && texto.endsWith(QLatin1Char('"')))
        texto = texto.mid(1, texto.size() - 2).trimmed();
    return ehEndereco(texto) ? texto : QString();
}

bool LinkAssinaturaAceito(const QString& link, const QString& enderecoBase)
{
    // Strict mode makes a malformed link an invalid URL instead of having Qt repair it before the
    // host is compared.
    const QUrl pagina(link, QUrl::StrictMode);
    const QUrl base(enderecoBase.trimmed());
    return net::isSecureWebAddress(pagina) && pagina.host().compare(base.host(), Qt::CaseInsensitive) == 0;
}

QString RegistroAssinatura(const QString& link)
{
    const qsizetype inicio = link.indexOf(QLatin1String("reg="));
    return inicio < 0 ? QString() : link.mid(inicio + 4, 12);
}

QString HashRespostaAssinatura(const QByteArray& resposta)
{
    using namespace WS_UNIDADE;
    QString hash;
    if (const auto valor = json(resposta)) {
        hash = procuraHash(*valor).value_or(QString());
    } else {
        // Line breaks are taken out before the match, so a hash split over two lines is read as
        // one.
        const QString texto = QString::fromUtf8(resposta).split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))).join(QString()).trimmed();
        static const QRegularExpression membro(QStringLiteral("\"hash\"\\s*:\\s*\"([^\"]*)\""));
        const QRegularExpressionMatch m = membro.match(texto);
        if (m.hasMatch())
            hash = m.captured(1).trimmed();
    }
    // A longer hash is dropped whole, not cut: 64 characters pass, 65 give an empty text.
    return hash.size() <= 64 ? hash : QString();
}

QString RemoveBarrasInvertidas(QString link)
{
    // At most eight backslashes go, the leftmost first; a ninth would stay.
    for (int i = 0; i < 8; ++i) {
        const qsizetype barra = link.indexOf(QLatin1Char('\\'));
        if (barra < 0)
            break;
        link.remove(barra, 1);
    }
    return link;
}
