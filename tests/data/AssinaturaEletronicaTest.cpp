// The cloud signature's pages: the authorization request of the installation's client id
// with a PKCE proof of its own, returning to the record's signing page; the client secret
// never reaches the browser, and each value is percent-encoded so none can change the
// query.
#include <QUrlQuery>
#include <gtest/gtest.h>

#include "core/xPrograma.h"
#include "data/xAssinaturaEletronica.h"

namespace {

class AssinaturaEletronica : public ::testing::Test {
protected:
    void TearDown() override
    {
        VetorConfig.clear();
        VetorConfigVal.clear();
    }
    // Fills the in-memory parameter lists directly, so these tests need no database. Key and value
    // are paired by position. The base address is stored under a lower-case key, and the secret
    // contains & and = so that a leak into the query would also disturb its items.
    static void parametros(const QString& base, const QString& cliente)
    {
        VetorConfig = {"NUMEROTOTALVETOR", "SafeID_clientSecret", "SafeID_client_id", "safeid_enderecoassinador"};
        VetorConfigVal = {"3", "s3cr&t=x", cliente, base};
    }
};

TEST_F(AssinaturaEletronica, theSigningPageIsTheAuthorizationRequestReturningToTheRecord)
{
    // The trailing slash of the base must not be doubled in the page's address, and the space in
    // the client id must survive the encoding.
    parametros("https://assina.exemplo.br/safeid/", "cliente 7");
    const QUrl pagina = PaginaAssinaturaA3(ArquivoAssinaturaA3("12", "relatorioalta_3"), "7");
    EXPECT_EQ(pagina.toString(QUrl::RemoveQuery),
              "https://assina.exemplo.br/safeid/Service/Microservice/OAuth/api/v0/oauth/authorize");
    const QUrlQuery q(pagina);
    const QString estado = q.queryItemValue("state");
    // The state is the key under which the verifier was kept. Asking for it also uses it up, so it
    // is fetched once and reused below.
    const std::optional<QString> verificador = VerificadorDaRespostaA3(estado);
    ASSERT_TRUE(verificador);
    // The comparison covers names, values and order, so an extra or moved item fails it. The
    // challenge is recomputed from the verifier, which itself is not among the items.
    const QList<std::pair<QString, QString>> esperados = {
        {"response_type", "code"},
        {"client_id", "cliente 7"},
        {"code_challenge", DesafioS256(*verificador)},
        {"code_challenge_method", "S256"},
        {"state", estado},
        {"redirect_uri", "https://assina.exemplo.br/safeid/qrcode.php?tipofolha=retrato&nomearquivo="
                         "%5Cprontuario_12%5C%5Crelatorioalta_3&usuario=7"},
    };
    EXPECT_EQ(q.queryItems(QUrl::FullyDecoded), esperados);
    // The return address is a URL inside a query, so it is decoded twice: the first pass gives
    // back the address with its %5C still encoded, the second turns them into backslashes.
    const QUrlQuery volta(QUrl(q.queryItemValue("redirect_uri", QUrl::FullyDecoded)));
    EXPECT_EQ(volta.queryItemValue("nomearquivo", QUrl::FullyDecoded), "\\prontuario_12\\\\relatorioalta_3");
    // Neither the start of the secret's value nor the word of its parameter name may show up in
    // the encoded address.
    EXPECT_FALSE(pagina.toString(QUrl::FullyEncoded).contains("s3cr", Qt::CaseInsensitive));
    EXPECT_FALSE(pagina.toString(QUrl::FullyEncoded).contains("Secret", Qt::CaseInsensitive));
}

TEST_F(AssinaturaEletronica, valuesCannotChangeTheQueryOfEitherPage)
{
    parametros("https://assina.exemplo.br", "c&x=1");
    // Unencoded, the file name would add a second usuario and start a fragment at the #, and the
    // user would add an x. The counts of 6 and 3 items show that nothing was split off.
    const QUrl pagina = PaginaAssinaturaA3("a&usuario=1#b", "7&x=y");
    const QUrlQuery q(pagina);
    EXPECT_EQ(q.queryItems().size(), 6);
    EXPECT_EQ(q.queryItemValue("client_id", QUrl::FullyDecoded), "c&x=1");
    const QUrlQuery volta(QUrl(q.queryItemValue("redirect_uri", QUrl::FullyDecoded)));
    EXPECT_EQ(volta.queryItems().size(), 3);
    EXPECT_EQ(volta.queryItemValue("nomearquivo", QUrl::FullyDecoded), "a&usuario=1#b");
    EXPECT_EQ(volta.queryItemValue("usuario", QUrl::FullyDecoded), "7&x=y");
}

TEST_F(AssinaturaEletronica, withoutAnHttpsBaseOrAClientNoPageOpens)
{
    // The bases are, in order, without encryption, empty, without a scheme and without a host; the
    // last case has a good base but no client. Each must give an empty URL.
    const struct {
        const char* base;
        const char* cliente;
    } casos[] = {
        {"http://assina.exemplo.br", "c"}, {"", "c"}, {"assina.exemplo.br", "c"}, {"https://", "c"},
        {"https://assina.exemplo.br", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.base) + " " + c.cliente);
        parametros(c.base, c.cliente);
        EXPECT_TRUE(PaginaAssinaturaA3(ArquivoAssinaturaA3("1", "atendimento_1"), "1").isEmpty());
    }
}

TEST_F(AssinaturaEletronica, eachRequestCarriesTheChallengeOfItsOwnVerifierAndItsAnswerGetsOnlyThatOne)
{
    parametros("https://assina.exemplo.br", "c");
    // Both requests have identical arguments, so any difference between them comes from the
    // verifier and state made for each one.
    const QUrlQuery a(PaginaAssinaturaA3("f", "1")), b(PaginaAssinaturaA3("f", "1"));
    EXPECT_NE(a.queryItemValue("code_challenge"), b.queryItemValue("code_challenge"));
    EXPECT_NE(a.queryItemValue("state"), b.queryItemValue("state"));
    // The answers, in either order, each with the verifier whose S256 challenge its own
    // request carried; an answer again, or to a request never made, gets none.
    const std::optional<QString> deB = VerificadorDaRespostaA3(b.queryItemValue("state"));
    // The second request was answered first and the first one still finds its own verifier, so
    // several requests can be pending at once.
    const std::optional<QString> deA = VerificadorDaRespostaA3(a.queryItemValue("state"));
    ASSERT_TRUE(deA && deB);
    // 43 characters is the shortest verifier that RFC 7636 allows.
    EXPECT_EQ(deA->size(), 43);
    EXPECT_EQ(DesafioS256(*deA), a.queryItemValue("code_challenge"));
    EXPECT_EQ(DesafioS256(*deB), b.queryItemValue("code_challenge"));
    EXPECT_NE(DesafioS256(*deA), b.queryItemValue("code_challenge"));
    // The verifier was handed out above and is gone, so a repeated answer gets nothing, just like
    // an unknown or empty state.
    EXPECT_FALSE(VerificadorDaRespostaA3(a.queryItemValue("state")));
    EXPECT_FALSE(VerificadorDaRespostaA3(QStringLiteral("estado-alheio")));
    EXPECT_FALSE(VerificadorDaRespostaA3(QString()));
    // RFC 7636, appendix B.
    EXPECT_EQ(DesafioS256("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"), "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
}

TEST_F(AssinaturaEletronica, aChangedParameterIsReadAtEachUse)
{
    parametros("https://assina.exemplo.br", "primeiro");
    EXPECT_EQ(QUrlQuery(PaginaAssinaturaA3("f", "1")).queryItemValue("client_id"), "primeiro");
    // The lists are replaced between two calls, so "segundo" shows that the client id is not
    // remembered from the first page.
    parametros("https://assina.exemplo.br", "segundo");
    EXPECT_EQ(QUrlQuery(PaginaAssinaturaA3("f", "1")).queryItemValue("client_id"), "segundo");
}

}  // namespace

namespace {

TEST(AssinadorLocal, aRecordsFileCarriesTheAttendanceAndThePatient)
{
    // Without a record the address carries the file and the CPF alone, and the slash inside the
    // file name stays readable in the decoded form.
    const QUrl nota = PaginaAssinadorLocal(QStringLiteral("prontuario_12/evolucaoR2_3"), QStringLiteral("12345678901"));
    EXPECT_EQ(nota.toString(QUrl::FullyDecoded).toStdString(),
              "http://127.0.0.1/assinador-digital/assinador.php?arquivo=prontuario_12/evolucaoR2_3&cpf=12345678901");
    // With a record the first number, 12, goes out as registro and the second, 100, as prontuario,
    // and the page is also told the address it was called from.
    const QUrlQuery registro(
        PaginaAssinadorLocal(QStringLiteral("x"), QStringLiteral("1"), RegistroDoArquivo{12, 100}).query());
    EXPECT_EQ(registro.queryItemValue(QStringLiteral("registro")), QStringLiteral("12"));
    EXPECT_EQ(registro.queryItemValue(QStringLiteral("prontuario")), QStringLiteral("100"));
    EXPECT_EQ(registro.queryItemValue(QStringLiteral("urlorigem")), QStringLiteral("http://127.0.0.1"));
}

}  // namespace
