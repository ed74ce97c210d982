// The import of the outside triage service's classification into the current attendance.
#include "MesaFixture.h"
#include "data/xDados.h"
#include "fixtures/net/LoopbackHttpServer.h"
#include "fixtures/net/TestCertificate.h"
#include "platform/net/Tls.h"
#include "platform/util/IniFile.h"

namespace {

using mesatest::MesaTest;

// Runs the import against a local HTTPS server that answers with whatever a test puts in corpo.
// SetUp trusts the test certificate, stores the token and the parameter, and makes an attendance
// of class Z current. A double click on the top panel then starts the request, and the tests read
// the outcome from the CPS1 row and the request from the server's log.
class ImportaRisco : public MesaTest {
protected:
    void SetUp() override
    {
        MesaTest::SetUp();
        // The client has to accept the test certificate before the first request, or the TLS
        // handshake would fail.
        net::setExtraCaFile(certificado.certPath());
        empresa({{"TOKEN", "tok-123"}});
        parametro("SALUS", "S");
        codigocps = atendimento({{"CODIGOPLA", 2}, {"GRAVIDADE", "Z"}});
        posiciona(codigocps);
    }
    void TearDown() override
    {
        // The setting is global to the process, so it is emptied for the tests that follow.
        net::setExtraCaFile({});
        MesaTest::TearDown();
    }
    // The server is a member, built before SetUp runs, so its address is known when the
    // configuration is written.
    QString configIni() const override { return "[triagem]\nhost=" + servico.url() + "\n"; }

    static QByteArray resposta(const QString& cor, const QString& reclassificacao = "Não", const QString& resto = {})
    {
        // resto is pasted in just before the closing brace, so extra keys must start with a comma.
        return QStringLiteral(R"({"IdClassificacao":"77","CorClassificacao":"%1","Reclassificacao":"%2","Relato":"Dor"%3})")
            .arg(cor, reclassificacao, resto)
            .toUtf8();
    }
    QVariant campo(const char* nome) { return coluna("CPS1", nome, "CODIGOCPS", codigocps); }

    nettest::TestCertificate certificado;
    QByteArray corpo;
    // Declared after certificado because members are initialised in order and the server needs the
    // certificate's paths. The handler reads corpo at each request, so a test can change the reply
    // between calls.
    nettest::LoopbackHttpServer servico{[this](const nettest::HttpExchange&) {
                                            return nettest::HttpReply{200, "application/json", corpo};
                                        },
                                        certificado.certPath(), certificado.keyPath()};
    int codigocps = 0;
};

TEST_F(ImportaRisco, requestCarriesTheAttendanceAndTheBearerTokenAndTheColourMapsToTheClass)
{
    TCad_CPSMed& m = criaMesa();
    // The colour is matched without regard to case, and a colour outside the known ones, such as
    // "Roxo", falls into class B like "Branco".
    const std::pair<const char*, QVariant> casos[] = {
        {"Vermelho", "O"}, {"vermelho", "O"}, {"VERMELHO", "O"}, {"Laranja", "L"}, {"Amarelo", "A"},
        {"Verde", "E"},    {"Azul", "Z"},     {"Branco", "B"},   {"Roxo", "B"},
    };
    // The passes share one attendance, so each import overwrites the last. "Azul" expects Z, which
    // is also the starting class, but it runs after "Verde" has stored E, so the check still
    // proves a write.
    for (const auto& [cor, classe] : casos) {
        corpo = resposta(QString::fromUtf8(cor));
        m.PanelTopDblClick();
        EXPECT_EQ(campo("GRAVIDADE"), classe) << cor;
        // The summary keeps the colour as the service spelled it, so "vermelho" stays in lower
        // case here although its class is O.
        EXPECT_TRUE(campo("TOLIFE").toString().startsWith(
            QStringLiteral("Atendimento:%1, Cor Classificação:%2\rQueixa:Dor\r").arg(codigocps).arg(cor)))
            << cor;
    }
    ASSERT_FALSE(servico.received().empty());
    const nettest::HttpExchange pedido = servico.received().front();
    EXPECT_EQ(pedido.method, "GET");
    EXPECT_EQ(pedido.path(), "/Salus/api/ClassificacaoRisco/Consulta");
    EXPECT_EQ(pedido.query(), "idAtendimento=" + QByteArray::number(codigocps));
    EXPECT_EQ(pedido.header("accept"), "application/json");
    EXPECT_EQ(pedido.header("authorization"), "Bearer tok-123");
}

TEST_F(ImportaRisco, weightAndHeightWithoutIndexEndThePreviousLine)
{
    corpo = resposta("Verde", "Não", R"(,"SpO2":"98","Peso":"70","Altura":"170","ProtocoloNEWS":"2")");
    criaMesa().PanelTopDblClick();
    // A key the reply lacks reads as "Não encontrado", which is written like any value.
    const QString resumo = campo("TOLIFE").toString();
    EXPECT_TRUE(resumo.startsWith(QStringLiteral("Atendimento:%1, Cor Classificação:Verde\rQueixa:Dor\r"
                                                 "Protocolo Utilizado:Não encontrado\r")
                                      .arg(codigocps)));
    // The line break comes after SpO2, so weight and height open the next line with a comma, and
    // the IMC label follows "170" with no break between them.
    EXPECT_TRUE(resumo.contains("SpO2:98\r, Peso:70, Altura:170IMC:Não encontrado\r"));
    EXPECT_TRUE(resumo.endsWith("Protocolo NEWS:2\r"));
}

TEST_F(ImportaRisco, aReclassificationAnUnknownAttendanceOrAnUnreachableServiceChangeNothing)
{
    TCad_CPSMed& m = criaMesa();
    // The first reply is a reclassification and the second lacks the classification keys. Red
    // would store O, so a remaining Z shows that nothing was imported.
    for (const QByteArray& c : {resposta("Vermelho", "Sim"), QByteArray(R"({"Mensagem":"nada"})")}) {
        corpo = c;
        m.PanelTopDblClick();
        EXPECT_EQ(campo("GRAVIDADE").toString(), "Z");
        EXPECT_TRUE(campo("TOLIFE").isNull());
    }
    // No service is expected on port 1 of the local machine, so the connection fails. The reply is
    // still set to red, so that an import by mistake would show as O.
    IniConfig->writeString("triagem", "host", "https://127.0.0.1:1/");
    corpo = resposta("Vermelho");
    m.PanelTopDblClick();
    EXPECT_EQ(campo("GRAVIDADE").toString(), "Z");
    // Over plain HTTP the token is never sent.
    IniConfig->writeString("triagem", "host", QString(servico.url()).replace("https://", "http://"));
    m.PanelTopDblClick();
    // The server's address was kept and only the scheme changed, so the unchanged class comes from
    // the plain HTTP address.
    EXPECT_EQ(campo("GRAVIDADE").toString(), "Z");
}

}  // namespace
