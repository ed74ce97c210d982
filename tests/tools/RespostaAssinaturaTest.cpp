/*
 * Checks the functions that read the signing service's replies, which may be JSON or plain text.
 * From a reply come the result code and its message, the address of the signing page and the hash;
 * from the address come the register and the decision to accept it. The tests use fixed texts
 * only, with no connection, and whatever a reply lacks is expected back as an empty string.
 */
#include "tools/xRespostaAssinatura.h"

#include <gtest/gtest.h>

// The message comes from the code and not from the reply's own "message" member: 202 with message
// "x" still gives the fixed text. 201 is read as a code but has no message. A bare "code":404
// gives nothing, because skipping five characters cuts into the name itself and leaves ":404.
TEST(RespostaAssinatura, codesAsTextOrNumberEndTheExchange)
{
    const struct {
        QByteArray resposta;
        QString codigo;
        QString mensagem;
    } casos[] = {
        {R"({"code":"202","message":"x"})", "202", "FALHA! Prontuário já foi assinado anteriormente"},
        {R"({"message":"x", "code":500})", "500", "Erro interno no WebService"},
        {R"({"code":404})", "404", "end point não encontrado"},
        {R"({"code":"400"})", "400", "Profissional não cadastrado para liberação de assinatura avançada"},
        // Not JSON: the code stands in the first line after its first five characters.
        {"xxxxx\"code\":404 fim\r\n", "404", "end point não encontrado"},
        {"\"code\":404", "", ""},
        {R"({"code":"201"})", "201", ""},
        {R"({"link":"https://a/b?reg=000000000001"})", "", ""},
        {"", "", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.resposta.toStdString());
        EXPECT_EQ(CodigoRespostaAssinatura(c.resposta), c.codigo);
        EXPECT_EQ(MensagemCodigoAssinatura(CodigoRespostaAssinatura(c.resposta)), c.mensagem);
    }
}

// The address may be a lone JSON string, a member of an object or plain text. In each form the
// escaped slashes come back as plain ones, and a line break at the end is dropped.
TEST(RespostaAssinatura, theSigningPageAddress)
{
    const struct {
        QByteArray resposta;
        QString link;
    } casos[] = {
        {R"("https:\/\/assina.exemplo.com.br\/pagina?reg=000000001234")",
         "https://assina.exemplo.com.br/pagina?reg=000000001234"},
        {R"({"status":"ok","url":"https:\/\/assina.exemplo.com.br\/p?reg=1"})", "https://assina.exemplo.com.br/p?reg=1"},
        {"https:\\/\\/assina.exemplo.com.br\\/p?reg=000000000009\r\n", "https://assina.exemplo.com.br/p?reg=000000000009"},
        {R"({"status":"ok"})", ""},
        {"sem endereço", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(LinkRespostaAssinatura(c.resposta), c.link) << c.resposta.toStdString();
}

TEST(RespostaAssinatura, onlyHttpsPagesOfTheServiceHost)
{
    // The capitals, the port and the path of the base differ from the accepted link, so only the
    // host counts, without regard to case.
    const QString base = QStringLiteral("https://Assina.Exemplo.com.br:8443/api");
    EXPECT_TRUE(LinkAssinaturaAceito(QStringLiteral("https://assina.exemplo.com.br/p?reg=1"), base));
    EXPECT_FALSE(LinkAssinaturaAceito(QStringLiteral("http://assina.exemplo.com.br/p?reg=1"), base));
    EXPECT_FALSE(LinkAssinaturaAceito(QStringLiteral("https://outro.com.br/p?reg=1"), base));
    // This host merely begins with the service's name, so the comparison has to be of the whole
    // host and not of a prefix.
    EXPECT_FALSE(LinkAssinaturaAceito(QStringLiteral("https://assina.exemplo.com.br.outro.com/p"), base));
    EXPECT_FALSE(LinkAssinaturaAceito(QStringLiteral("javascript:alert(1)"), base));
    EXPECT_FALSE(LinkAssinaturaAceito(QString(), base));
}

// What follows the twelve characters, here &x=1, is dropped. A shorter register comes back as it
// stands, and an address without reg= gives an empty one.
TEST(RespostaAssinatura, registerIsTheTwelveCharactersAfterReg)
{
    EXPECT_EQ(RegistroAssinatura(QStringLiteral("https://a/p?reg=000000001234&x=1")), "000000001234");
    EXPECT_EQ(RegistroAssinatura(QStringLiteral("https://a/p?reg=12")), "12");
    EXPECT_EQ(RegistroAssinatura(QStringLiteral("https://a/p")), "");
}

TEST(RespostaAssinatura, hashWhereverTheMemberStands)
{
    // A hash is taken at 64 characters; with 65 the result is empty rather than a cut value.
    const QString h64(64, QLatin1Char('a'));
    const QString h65(65, QLatin1Char('b'));
    const struct {
        QByteArray resposta;
        QString hash;
    } casos[] = {
        {QStringLiteral(R"({"hash":"%1","register":"000000001234","status":"ok"})").arg(h64).toUtf8(), h64},
        {QStringLiteral(R"({"register":"1","hash":"%1","status":"ok"})").arg(h64).toUtf8(), h64},
        {QStringLiteral(R"({"register":"1","status":"ok","hash":"%1"})").arg(h64).toUtf8(), h64},
        {QStringLiteral(R"({"data":{"register":"1","hash":"%1"}})").arg(h64).toUtf8(), h64},
        {QStringLiteral(R"({"hash":"%1"})").arg(h65).toUtf8(), ""},
        {R"({"hash":""})", ""},
        {R"({"register":"1"})", ""},
        // Not JSON: the text rule, which now also finds a last member.
        {QStringLiteral("registro ok\r\n\"hash\":\"%1\"}").arg(h64).toUtf8(), h64},
        {"nada", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(HashRespostaAssinatura(c.resposta), c.hash) << c.resposta.toStdString();
}

TEST(RespostaAssinatura, theWindowRemovesAtMostEightBackslashes)
{
    // Three backslashes are under the limit, so all of them go. Of the ten below, eight go and two
    // stay, which the literal writes as four.
    EXPECT_EQ(RemoveBarrasInvertidas(QStringLiteral("https:\\/\\/a\\/b")), "https://a/b");
    EXPECT_EQ(RemoveBarrasInvertidas(QString(10, QLatin1Char('\\'))), "\\\\");
}
