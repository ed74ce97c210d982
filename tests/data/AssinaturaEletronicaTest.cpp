// The signature pages' query is composed from the parameters when asked, each value
// percent-encoded, and the data module keeps no copy of the client secret.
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
    static void parametros(const QString& segredo, const QString& cliente)
    {
        VetorConfig = {"NUMEROTOTALVETOR", "SafeID_clientSecret", "SafeID_client_id"};
        VetorConfigVal = {"2", segredo, cliente};
    }
};

TEST_F(AssinaturaEletronica, valuesArePercentEncodedSoTheyCannotChangeTheQuery)
{
    parametros("s3cr&t=x y/+%", "cliente 7");
    const QString consulta = ConsultaAssinaturaEletronica("42");
    EXPECT_EQ(consulta, "&SafeID_clientSecret=s3cr%26t%3Dx%20y%2F%2B%25&SafeID_client_id=cliente%207&usuario=42");

    // Read back as a query, each item holds exactly its value.
    const QUrlQuery lida(consulta.mid(1));
    EXPECT_EQ(lida.queryItemValue("SafeID_clientSecret", QUrl::FullyDecoded), "s3cr&t=x y/+%");
    EXPECT_EQ(lida.queryItemValue("SafeID_client_id", QUrl::FullyDecoded), "cliente 7");
    EXPECT_EQ(lida.queryItemValue("usuario", QUrl::FullyDecoded), "42");
    EXPECT_EQ(lida.queryItems().size(), 3);
}

TEST_F(AssinaturaEletronica, aChangedParameterIsReadAtEachUse)
{
    parametros("primeiro", "c");
    EXPECT_TRUE(ConsultaAssinaturaEletronica("1").contains("=primeiro&"));
    parametros("segundo", "c");
    EXPECT_TRUE(ConsultaAssinaturaEletronica("1").contains("=segundo&"));
}

TEST_F(AssinaturaEletronica, theSigningPageKeepsTheFileNameFormEncoded)
{
    VetorConfig = {"NUMEROTOTALVETOR", "SafeID_clientSecret", "SafeID_client_id", "safeid_enderecoassinador"};
    VetorConfigVal = {"3", "s&x", "c1", "https://assina.exemplo.br/safeid/"};
    const QString arquivo = ArquivoAssinaturaA3("12", "relatorioalta_3");
    EXPECT_EQ(arquivo, "\\prontuario_12\\\\relatorioalta_3");
    EXPECT_EQ(PaginaAssinaturaA3(arquivo, "7"),
              "https://assina.exemplo.br/safeid/qrcode.php?tipofolha=retrato&nomearquivo="
              "%5Cprontuario_12%5C%5Crelatorioalta_3&SafeID_clientSecret=s%26x&SafeID_client_id=c1&usuario=7");
}

TEST_F(AssinaturaEletronica, theSigningPageNeedsAnHttpsBase)
{
    const char* bases[] = {"http://assina.exemplo.br", "", "assina.exemplo.br", "https://"};
    for (const char* base : bases) {
        SCOPED_TRACE(base);
        VetorConfig = {"NUMEROTOTALVETOR", "safeid_enderecoassinador"};
        VetorConfigVal = {"1", base};
        EXPECT_EQ(PaginaAssinaturaA3(ArquivoAssinaturaA3("1", "atendimento_1"), "1"), "");
    }
}

}  // namespace
