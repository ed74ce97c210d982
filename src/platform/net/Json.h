// JSON through nlohmann-json, with the conversions to and from Qt text.
#pragma once

#include <QByteArray>
#include <QString>
#include <nlohmann/json_fwd.hpp>
#include <optional>

namespace net {

using Json = nlohmann::json;

// Raises NetError(Protocol) "A resposta do servidor não é um JSON válido." on bad text.
Json parseJson(const QByteArray& text);
QByteArray toJsonBytes(const Json& value);

inline std::string toStd(const QString& text) { return text.toStdString(); }
inline QString fromStd(const std::string& text) { return QString::fromStdString(text); }

// A member of an object as text (strings as they are, numbers and booleans written
// out); nothing when the value is not an object, the member is missing or is null.
std::optional<QString> jsonText(const Json& object, const char* key);

}  // namespace net
