// The record package for the custody service: its text, the peer it may go to, the
// service's refusal and what stays on disk.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "CadCPSRegistroFixture.h"
#include "data/xDados.h"
#include "data/xServicoAssinatura.h"
#include "fixtures/net/LoopbackHttpServer.h"
#include "fixtures/net/TestCertificate.h"
#include "platform/db/Field.h"
#include "platform/net/Tls.h"
#include "platform/report/PreviewWindow.h"
#include "reception/xPacoteCustodia.h"

namespace cadcpscustodiatest {
namespace {

using registrocpstest::CadCPSRegistro;

// Checks the JSON package for the custody service at two levels: the exact bytes PacoteCustodia
// returns, then the whole path behind PronturioConfia1Click. The fixture supplies the bearer
// token, notes the state of ProntuarioDigitalNS at every report hook call and signs a page while
// the preview is open. The click tests set the address, store an attendance in cps_, open the
// record and click, then compare what a loopback TLS server received with the copy on disk. cps_
// has to be filled before the click, because the preview answer and the file name both read it.
const char* const kInicio =
    "{\r\n"
    "    \"filename\": \"prontuario42.pdf\",\r\n"
    "    \"cnpj\": \"12.345.678/0001-90\",\r\n"
    "    \"status\": \"0\",\r\n"
    "    \"medicalrelease\": \"0\",\r\n"
    "    \"type\": \"prontuario\",\r\n"
    "    \"data_admissao\": \"02/03/2026\",\r\n";

TEST(PacoteCustodia, duasAssinaturasNumaLinha)
{
    // These values must agree with kInicio: 42 yields prontuario42.pdf, and the first date becomes
    // data_admissao 02/03/2026. The second date is the discharge.
    const CabecalhoCustodia c{42, "12.345.678/0001-90", QDate(2026, 3, 2), QDate(2026, 3, 5)};
    // The comparison is byte for byte, so CRLF, indentation and key order all count. The page is a
    // bare number while medicalrecord is a quoted string, and the two signatures share one line,
    // joined by a comma and a space.
    const QByteArray esperado = QByteArray(kInicio) +
                                "    \"data_alta\": \"05/03/2026\",\r\n"
                                "    \"descricao\": \"PRONTUARIO ELETRONICO\",\r\n"
                                "    \"medicalrecord\": \"42\",\r\n"
                                "    \"parts\": [\r\n"
                                "    {\"cpf\": \"11122233344\", \"page\": 1}, {\"cpf\": \"55566677788\", \"page\": 3}\r\n"
                                " ],\r\n"
                                "    \"data\": \"QUJD\"\r\n"
                                "}";
    EXPECT_EQ(PacoteCustodia(c, {{"11122233344", 1}, {"55566677788", 3}}, "QUJD"), esperado);
}

TEST(PacoteCustodia, semAssinaturasNemAltaEValoresEscapados)
{
    // A null discharge date must keep the data_alta key with an empty string, not drop it.
    const CabecalhoCustodia c{42, "12.345.678/0001-90", QDate(2026, 3, 2), QDate()};
    // With no signatures the parts array still has its inner line, made of four spaces only.
    const QByteArray esperado = QByteArray(kInicio) +
                                "    \"data_alta\": \"\",\r\n"
                                "    \"descricao\": \"PRONTUARIO ELETRONICO\",\r\n"
                                "    \"medicalrecord\": \"42\",\r\n"
                                "    \"parts\": [\r\n"
                                "    \r\n"
                                " ],\r\n"
                                "    \"data\": \"\"\r\n"
                                "}";
    EXPECT_EQ(PacoteCustodia(c, {}, ""), esperado);
    // Quotes and backslashes need a backslash before them to keep the JSON valid: 12"3\4 must come
    // out as 12\"3\\4, and the cpf 1"2 as 1\"2.
    const QByteArray aspas = PacoteCustodia({42, "12\"3\\4", QDate(2026, 3, 2), QDate()}, {{"1\"2", 2}}, "");
    EXPECT_TRUE(aspas.contains("\"cnpj\": \"12\\\"3\\\\4\","));
    EXPECT_TRUE(aspas.contains("{\"cpf\": \"1\\\"2\", \"page\": 2}\r\n"));
}

class CadCPSCustodia : public CadCPSRegistro {
protected:
    // Sends the stored copies to a folder inside the test's own directory. guardado() builds its
    // path from the same folder name, so the two must change together.
    QString configIni() const override
    {
        return QStringLiteral("[assinatura]\npasta=") + dir().filePath(QStringLiteral("copias")) + QStringLiteral("\n");
    }
    void SetUp() override
    {
        CadCPSRegistro::SetUp();
        ServicoDeAssinatura().BuscaTokenProntuario = [] { return QStringLiteral("tok-secreto"); };
        ServicoDeAssinatura().CodificaArquivoBase64 = nullptr;
        // The flag is sampled at the moment of the call. An empty list therefore also shows that
        // the report hook never ran.
        Ganchos_CadCPS().RelatorioNSAddReports = [this](TCad_CPS&, report::CompositeReport&) {
            sinalizados << Dados->ProntuarioDigitalNS;
        };
        // The lambda reads cps_ when the preview opens, not during SetUp, when it is still 0. The
        // row for page 2 exists only from this point on, so it reaches the package only if the
        // signatures are read after the preview.
        modal.answer<report::PreviewWindow>([this](report::PreviewWindow&) {
            // A page signed while the record is shown.
            support::insertRow(db(), "ASSINATURAS", {{"PRONTUARIO", cps_}, {"CPF", "11122233344"}, {"PAGINA", 2}});
            db().defaultTransaction().commitRetaining();
            return 0;
        });
    }
    void TearDown() override
    {
        // These hooks live outside the fixture and hold lambdas set by the test, so they are reset
        // before the next one starts.
        ServicoDeAssinatura() = {};
        net::setExtraCaFile(QString());
        CadCPSRegistro::TearDown();
    }
    // For cps_ 7 this gives copias/prontuario-7.json.
    QString guardado() const { return dir().filePath(QStringLiteral("copias/prontuario-%1.json").arg(cps_)); }
    int cps_ = 0;
    QList<bool> sinalizados;
};

TEST_F(CadCPSCustodia, enderecoSemHttpsRecusadoAntesDeMostrarOProntuario)
{
    parametro("WEBSERVICEPD", "http://custodia.example/prontuario");
    cps_ = atendimento();
    TCad_CPS& f = abreEm(cps_);
    // The expected message is queued first because the dialog comes up inside the click.
    dialogs.expect(ui::Information, QString::fromUtf8("O endereço do serviço de assinatura (WEBSERVICEPD) precisa usar https."));
    f.PronturioConfia1Click();
    EXPECT_TRUE(sinalizados.isEmpty());
    EXPECT_FALSE(QFile::exists(guardado()));
}

TEST_F(CadCPSCustodia, semTokenNadaAcontece)
{
    // Replaces the token from SetUp with an empty one. The address below is https, which leaves
    // the missing token as the reason to stop before the report is built.
    ServicoDeAssinatura().BuscaTokenProntuario = [] { return QString(); };
    parametro("WEBSERVICEPD", "https://custodia.example/prontuario");
    cps_ = atendimento();
    TCad_CPS& f = abreEm(cps_);
    f.PronturioConfia1Click();
    EXPECT_TRUE(sinalizados.isEmpty());
}

TEST_F(CadCPSCustodia, recusaDoServicoAvisadaEPacoteGuardadoSoParaODono)
{
    nettest::TestCertificate certificado;
    // The loopback server presents a certificate made for the test, so the client needs it as an
    // extra CA before it connects.
    net::setExtraCaFile(certificado.certPath());
    // Declared before the server, whose handler holds a reference to it, so it is destroyed after
    // the server.
    std::vector<nettest::HttpExchange> recebidos;
    nettest::LoopbackHttpServer servidor(
        [&](const nettest::HttpExchange& e) {
            recebidos.push_back(e);
            return nettest::HttpReply{500, "application/json", "{}"};
        },
        certificado.certPath(), certificado.keyPath());
    parametro("WEBSERVICEPD", servidor.url(QStringLiteral("/custodia")));
    cps_ = atendimento();
    TCad_CPS& f = abreEm(cps_);
    dialogs.expect(ui::Information, QString::fromUtf8("Atenção ocorreu um na consulta - Zizaza"));
    f.PronturioConfia1Click();
    // ASSERT rather than EXPECT, since front() on an empty vector would be undefined.
    ASSERT_EQ(recebidos.size(), 1u);
    const nettest::HttpExchange& e = recebidos.front();
    EXPECT_EQ(e.method, "POST");
    EXPECT_EQ(e.path(), "/custodia");
    EXPECT_EQ(e.header("authorization"), "Bearer tok-secreto");
    EXPECT_EQ(e.header("user-agent"), "Mozilla/3.0 (compatible; Indy Library)");
    EXPECT_EQ(e.header("content-type"), "application/json");
    // The row inserted during the preview is in the posted body, and the closing bracket right
    // after it shows that no other part follows.
    EXPECT_TRUE(e.body.contains("{\"cpf\": \"11122233344\", \"page\": 2}\r\n ],"));
    // Flagged while shown, not while exported.
    EXPECT_EQ(sinalizados, (QList<bool>{true, false}));
    // Both flags must be down again even though the service answered 500.
    EXPECT_FALSE(f.prontuariototal);
    EXPECT_FALSE(Dados->ProntuarioDigitalNS);
    QFile copia(guardado());
    ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
    // The refused package is kept, with the same bytes that were posted.
    EXPECT_EQ(copia.readAll(), e.body);
    // The mask keeps just the group and other read bits, and the result must be empty.
    EXPECT_EQ(QFileInfo(guardado()).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    // The package is the sole file in the folder, so no temporary file may remain beside it.
    EXPECT_EQ(QDir(dir().filePath(QStringLiteral("copias"))).entryList(QDir::Files), QStringList{QFileInfo(guardado()).fileName()});
}

}  // namespace
}  // namespace cadcpscustodiatest

namespace cadcpscustodiatest {
namespace {

TEST_F(CadCPSCustodia, pacoteAceitoSemAviso)
{
    nettest::TestCertificate certificado;
    net::setExtraCaFile(certificado.certPath());
    int recebidos = 0;
    nettest::LoopbackHttpServer servidor(
        [&](const nettest::HttpExchange&) {
            ++recebidos;
            return nettest::HttpReply{200, "application/json", "{}"};
        },
        certificado.certPath(), certificado.keyPath());
    parametro("WEBSERVICEPD", servidor.url(QStringLiteral("/custodia")));
    // The discharge carries a time, 10:00, yet data_alta must show the date alone.
    cps_ = atendimento({{"DATASAIDA", QDateTime(QDate(2026, 3, 5), QTime(10, 0))}});
    TCad_CPS& f = abreEm(cps_);
    f.PronturioConfia1Click();
    EXPECT_EQ(recebidos, 1);
    QFile copia(guardado());
    ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
    EXPECT_TRUE(copia.readAll().contains("    \"data_alta\": \"05/03/2026\",\r\n"));
}

}  // namespace
}  // namespace cadcpscustodiatest
