// Addresses built from parts: every query value is percent-encoded from UTF-8 so that
// spaces, accents, "&" and emoji reach the server unchanged.
#pragma once

#include <QString>
#include <QUrl>
#include <utility>
#include <vector>

namespace net {

using QueryItems = std::vector<std::pair<QString, QString>>;

// UTF-8, everything except the unreserved characters A-Z a-z 0-9 - . _ ~ as %XX.
QString percentEncode(const QString& value);

// "key=value&key=value" in the given order, keys and values encoded.
QString encodeQuery(const QueryItems& items);

// base + path joined by exactly one "/", then "?" (or "&" when the base already has a
// query) and the encoded query when there is one.
QString buildUrl(const QString& base, const QString& path, const QueryItems& query = {});

// The host of an address, for messages that must not show a path or a query.
QString hostOf(const QString& url);

// An http or https address with a host: the only kind the program hands to the desktop's
// browser or fetches from, so a setting or a record can never make it open a local file or
// run another scheme's handler.
bool isWebAddress(const QUrl& url);

// The same, https only: for pages and services that receive a record, a signature or a
// password.
bool isSecureWebAddress(const QUrl& url);

}  // namespace net
