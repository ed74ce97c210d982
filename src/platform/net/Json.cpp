/*
 * Parses JSON bytes into a value known to be valid, writes values back as bytes, and reads single
 * members as text.
 */
#include "platform/net/Json.h"
#include <nlohmann/json.hpp>

#include "platform/net/NetError.h"

namespace net {

Json parseJson(const QByteArray& text)
{
    // The last argument turns the parser's exceptions off; bad text then yields a discarded value,
    // which the check below turns into a NetError.
    Json value = Json::parse(text.constBegin(), text.constEnd(), nullptr, false);
    if (value.is_discarded())
        throw NetError(NetErrorKind::Protocol,
                       QStringLiteral("A resposta do servidor não é um JSON válido."));
    return value;
}

QByteArray toJsonBytes(const Json& value)
{
    return QByteArray::fromStdString(value.dump());
}

std::optional<QString> jsonText(const Json& object, const char* key)
{
    if (!object.is_object())
        return std::nullopt;
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return std::nullopt;
    if (it->is_string())
        return fromStd(it->get<std::string>());
    // Strings have already returned, so dump() adds no quotes here: 12 gives "12" and true gives
    // "true". Nested objects and arrays fall through to nothing.
    if (it->is_primitive())
        return fromStd(it->dump());
    return std::nullopt;
}

}  // namespace net
