/*
 * Checks the text-level URL helpers with fixed inputs: encoding of values, joining of addresses,
 * extraction of the host and the test for web addresses. Nothing here opens a connection.
 */
#include "platform/net/Url.h"

#include <gtest/gtest.h>

using namespace net;

TEST(Url, percentEncodesEverythingButTheUnreservedCharacters)
{
    // Encoding works on UTF-8 bytes, so "ã" becomes two escapes and the emoji four. The row with
    // "\\n" holds a backslash and a letter, not a line feed.
    const struct {
        QString value;
        QString encoded;
    } cases[] = {
        {"abcXYZ019-._~", "abcXYZ019-._~"},
        {"a b", "a%20b"},
        {"a&b=c?d#e", "a%26b%3Dc%3Fd%23e"},
        {"+/%", "%2B%2F%25"},
        {"João", "Jo%C3%A3o"},
        {"\\n", "%5Cn"},
        {QString::fromUtf8("😀"), "%F0%9F%98%80"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(percentEncode(c.value), c.encoded) << c.value.toStdString();
    }
}

TEST(Url, buildsAddressesWithOneSlashAndTheQueryInOrder)
{
    // The doubled slash collapses to one, and b stays ahead of a because the query is not sorted.
    // A blank becomes %20, not a plus sign.
    EXPECT_EQ(buildUrl("https://gw.example/", "/api/Send", {{"b", "2"}, {"a", "1 2"}}),
              "https://gw.example/api/Send?b=2&a=1%202");
    EXPECT_EQ(buildUrl("https://gw.example", "api/Send"), "https://gw.example/api/Send");
    // An address that already has a query is extended with an ampersand, and an empty path adds no
    // slash.
    EXPECT_EQ(buildUrl("https://gw.example/x?k=v", "", {{"z", "á"}}), "https://gw.example/x?k=v&z=%C3%A1");
}

TEST(Url, hostOfNamesOnlyTheHost)
{
    EXPECT_EQ(hostOf("https://gw.example:8443/api?apikey=secret"), "gw.example");
    // Text that cannot be parsed must not be echoed, as it could carry a key into a message.
    EXPECT_FALSE(hostOf("not an address").contains("not an address"));
}

TEST(Url, onlyHttpAndHttpsAddressesWithAHostAreWebAddresses)
{
    // An address counts as secure only if it is also a web address. The scheme's case does not
    // matter, but a missing host or scheme rules it out.
    const struct {
        const char* address;
        bool web;
        bool secure;
    } cases[] = {
        {"https://laudos.example/r?id=1", true, true},
        {"HTTPS://laudos.example", true, true},
        {"http://laudos.example:8080/x", true, false},
        {"file:///etc/passwd", false, false},
        {"javascript:alert(1)", false, false},
        {"smb://servidor/pasta", false, false},
        {"https:///sem-host", false, false},
        {"laudos.example", false, false},
        {"", false, false},
    };
    for (const auto& c : cases) {
        const QUrl url(QString::fromLatin1(c.address));
        EXPECT_EQ(isWebAddress(url), c.web) << c.address;
        EXPECT_EQ(isSecureWebAddress(url), c.secure) << c.address;
    }
}
