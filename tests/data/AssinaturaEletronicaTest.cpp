// The cloud signature's pages: the authorization request of the installation's client id
// and PKCE challenge, returning to the record's signing page; the client secret never
// reaches the browser, and each value is percent-encoded so none can change the query.
#include <QUrlQuery>
#include <gtest/gtest.h>

#include "core/xPrograma.h"
#include "data/xAssinaturaEletronica.h"

namespace {

const QString Desafio = QStringLiteral("E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");

class AssinaturaEletronica : public ::testing::Test {
protected:
    void TearDown() override
    {
        VetorConfig.clear();
        VetorConfigVal.clear();
    }
    static void parametros(const QString& base, const QString& cliente, const QString& desafio = Desafio)
    {
        VetorConfig = {"NUMEROTOTALVETOR", "SafeID_clientSecret", "SafeID_client_id", "SafeID_code_challenge",
                       "safeid_enderecoassinador"};
        VetorConfigVal = {"4", "s3cr&t=x", cliente, desafio, base};
    }
};

TEST_F(AssinaturaEletronica, theSigningPageIsTheAuthorizationRequestReturningToTheRecord)
{
    parametros("https://assina.exemplo.br/safeid/", "cliente 7");
    const QUrl pagina = PaginaAssinaturaA3(ArquivoAssinaturaA3("12", "relatorioalta_3"), "7");
    EXPECT_EQ(pagina.toString(QUrl::RemoveQuery),
              "https://assina.exemplo.br/safeid/Service/Microservice/OAuth/api/v0/oauth/authorize");
    const QUrlQuery q(pagina);
    const QList<std::pair<QString, QString>> esperados = {
        {"response_type", "code"},
        {"client_id", "cliente 7"},
        {"code_challenge", Desafio},
        {"code_challenge_method", "S256"},
        {"redirect_uri", "https://assina.exemplo.br/safeid/qrcode.php?tipofolha=retrato&nomearquivo="
                         "%5Cprontuario_12%5C%5Crelatorioalta_3&usuario=7"},
    };
    EXPECT_EQ(q.queryItems(QUrl::FullyDecoded), esperados);
    const QUrlQuery volta(QUrl(q.queryItemValue("redirect_uri", QUrl::FullyDecoded)));
    EXPECT_EQ(volta.queryItemValue("nomearquivo", QUrl::FullyDecoded), "\\prontuario_12\\\\relatorioalta_3");
    EXPECT_FALSE(pagina.toString(QUrl::FullyEncoded).contains("s3cr", Qt::CaseInsensitive));
    EXPECT_FALSE(pagina.toString(QUrl::FullyEncoded).contains("Secret", Qt::CaseInsensitive));
}

TEST_F(AssinaturaEletronica, valuesCannotChangeTheQueryOfEitherPage)
{
    parametros("https://assina.exemplo.br", "c&x=1");
    const QUrl pagina = PaginaAssinaturaA3("a&usuario=1#b", "7&x=y");
    const QUrlQuery q(pagina);
    EXPECT_EQ(q.queryItems().size(), 5);
    EXPECT_EQ(q.queryItemValue("client_id", QUrl::FullyDecoded), "c&x=1");
    const QUrlQuery volta(QUrl(q.queryItemValue("redirect_uri", QUrl::FullyDecoded)));
    EXPECT_EQ(volta.queryItems().size(), 3);
    EXPECT_EQ(volta.queryItemValue("nomearquivo", QUrl::FullyDecoded), "a&usuario=1#b");
    EXPECT_EQ(volta.queryItemValue("usuario", QUrl::FullyDecoded), "7&x=y");
}

TEST_F(AssinaturaEletronica, withoutAnHttpsBaseAClientOrAChallengeNoPageOpens)
{
    const struct {
        const char* base;
        const char* cliente;
        QString desafio;
    } casos[] = {
        {"http://assina.exemplo.br", "c", Desafio}, {"", "c", Desafio},
        {"assina.exemplo.br", "c", Desafio},        {"https://", "c", Desafio},
        {"https://assina.exemplo.br", "", Desafio}, {"https://assina.exemplo.br", "c", ""},
        {"https://assina.exemplo.br", "c", Desafio.left(42)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.base) + " " + c.cliente + " " + c.desafio.toStdString());
        parametros(c.base, c.cliente, c.desafio);
        EXPECT_TRUE(PaginaAssinaturaA3(ArquivoAssinaturaA3("1", "atendimento_1"), "1").isEmpty());
    }
}

TEST_F(AssinaturaEletronica, aChangedParameterIsReadAtEachUse)
{
    parametros("https://assina.exemplo.br", "primeiro");
    EXPECT_EQ(QUrlQuery(PaginaAssinaturaA3("f", "1")).queryItemValue("client_id"), "primeiro");
    parametros("https://assina.exemplo.br", "segundo");
    EXPECT_EQ(QUrlQuery(PaginaAssinaturaA3("f", "1")).queryItemValue("client_id"), "segundo");
}

}  // namespace

namespace {

TEST(AssinadorLocal, aRecordsFileCarriesTheAttendanceAndThePatient)
{
    const QUrl nota = PaginaAssinadorLocal(QStringLiteral("prontuario_12/evolucaoR2_3"), QStringLiteral("12345678901"));
    EXPECT_EQ(nota.toString(QUrl::FullyDecoded).toStdString(),
              "http://127.0.0.1/assinador-digital/assinador.php?arquivo=prontuario_12/evolucaoR2_3&cpf=12345678901");
    const QUrlQuery registro(
        PaginaAssinadorLocal(QStringLiteral("x"), QStringLiteral("1"), RegistroDoArquivo{12, 100}).query());
    EXPECT_EQ(registro.queryItemValue(QStringLiteral("registro")), QStringLiteral("12"));
    EXPECT_EQ(registro.queryItemValue(QStringLiteral("prontuario")), QStringLiteral("100"));
    EXPECT_EQ(registro.queryItemValue(QStringLiteral("urlorigem")), QStringLiteral("http://127.0.0.1"));
}

}  // namespace
