/*
 * Checks how JSON text is parsed, read member by member and written back. Each test feeds
 * parseJson a small literal and compares what the helpers return or the NetError that is thrown.
 */
#include "platform/net/Json.h"
#include "platform/net/NetError.h"

#include <gtest/gtest.h>

using namespace net;

TEST(Json, badTextIsReportedAsAProtocolError)
{
    // Empty text, markup and an object cut off after its colon must all fail alike.
    for (const QByteArray& text : {QByteArray(), QByteArray("<html>"), QByteArray("{\"a\":")}) {
        try {
            parseJson(text);
            FAIL() << text.toStdString();
        } catch (const NetError& e) {
            EXPECT_EQ(e.kind(), NetErrorKind::Protocol);
            EXPECT_EQ(e.message(), "A resposta do servidor não é um JSON válido.");
        }
    }
}

TEST(Json, membersReadAsTextAndMissingOnesAsNothing)
{
    const Json value = parseJson(R"({"s":"João","n":12,"b":true,"z":null,"o":{}})");
    EXPECT_EQ(jsonText(value, "s"), QString("João"));
    EXPECT_EQ(jsonText(value, "n"), QString("12"));
    EXPECT_EQ(jsonText(value, "b"), QString("true"));
    EXPECT_FALSE(jsonText(value, "z"));
    EXPECT_FALSE(jsonText(value, "o"));
    EXPECT_FALSE(jsonText(value, "missing"));
    // An array has no named members, so asking it for one gives nothing instead of an error.
    EXPECT_FALSE(jsonText(parseJson("[1]"), "s"));
}

TEST(Json, textRoundTripsThroughUtf8)
{
    Json value;
    value["nome"] = toStd(QString::fromUtf8("Ação 😀"));
    EXPECT_EQ(fromStd(parseJson(toJsonBytes(value))["nome"].get<std::string>()), QString::fromUtf8("Ação 😀"));
}
