// Images and reports from the desk: the accession number of an attendance's requests,
// the report list's status and values, and the PACS viewer's descriptor.
#include <QFile>

#include "MesaFixture.h"
#include "data/agenda/xRegrasAgenda.h"
#include "data/atendimento/xRegrasAtendimento.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "fixtures/net/LoopbackHttpServer.h"
#include "fixtures/net/TestCertificate.h"
#include "platform/net/NetError.h"
#include "platform/net/Tls.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBGrid.h"
#include "platform/util/IniFile.h"

namespace {
namespace WS_UNIDADE {

using mesatest::MesaTest;

// Exercises the desk's image and report functions for one attendance: numbering its requests,
// listing its reports and fetching the PACS viewer's descriptor. SetUp creates the attendance,
// positions on it and swaps the static AbreJNLP hook for one that records the descriptor's bytes
// in descritores instead of launching a viewer. Tests add requests with pedidos and read the
// stored numbers back with numeros. The PACS tests run against a local HTTPS server, and TearDown
// puts the previous hook back.
class MesaImagens : public MesaTest {
protected:
    // Connects the attendance and agenda rules in place of the base fixture's choice.
    void ligaRegras() override
    {
        LigaRegrasAtendimento(*Dados);
        LigaRegrasAgenda(*Dados);
    }
    void SetUp() override
    {
        MesaTest::SetUp();
        codigocps = atendimento();
        posiciona(codigocps);
        // The hook is static and outlives the fixture, so the previous one is kept for TearDown.
        abreJNLPAntes = TCad_CPSMed::AbreJNLP();
        // Reads the file during the call, so the recorded bytes do not depend on the file existing
        // afterwards. Returning true reports a successful launch.
        TCad_CPSMed::AbreJNLP() = [this](const QString& arquivo) {
            QFile f(arquivo);
            f.open(QIODevice::ReadOnly);
            descritores << f.readAll();
            return true;
        };
    }
    void TearDown() override
    {
        // The recording hook captures this. Left in place, it would point to a destroyed fixture
        // when the next desk used it.
        TCad_CPSMed::AbreJNLP() = abreJNLPAntes;
        MesaTest::TearDown();
    }
    // Adds n requests with consecutive codes, 40304360, 40304361 and 40304362 for n = 3, then
    // reopens CPS6 because an open dataset does not hold rows inserted by separate statements.
    void pedidos(int n)
    {
        for (int i = 0; i < n; ++i)
            support::insertRow(db(), "CPS6", {{"CODIGOCPS6", codigocps}, {"CODIGOAMB", QString("4030436%1").arg(i)},
                                              {"TIPO", "I"}},
                               "SEQUENCIA");
        Dados->CPS6->close();
        Dados->CPS6->open();
    }
    // Reads the numbers from the table and not from the dataset, so what is checked is what was
    // really stored. A NULL comes back as 0, meaning not numbered.
    QList<int> numeros()
    {
        QList<int> l;
        db::Statement st(db());
        st.setSql("SELECT DICOM FROM CPS6 WHERE CODIGOCPS6 = :C ORDER BY SEQUENCIA");
        st.param("C").setValue(codigocps);
        st.execute();
        while (st.next())
            l << (st.value(0).isNull() ? 0 : st.value(0).toInt());
        return l;
    }
    int codigocps = 0;
    std::function<bool(const QString&)> abreJNLPAntes;
    QList<QByteArray> descritores;
};

TEST_F(MesaImagens, theRequestsOfAnAttendanceShareOneAccessionNumber)
{
    TCad_CPSMed& m = criaMesa();
    pedidos(3);
    // Without the workstation's setting nothing is numbered.
    IniConfig->writeString("main", "dicom", "");
    Dados->CPS6->first();
    m.AssociarImagemDICOM1Click();
    EXPECT_EQ(numeros(), (QList<int>{0, 0, 0}));

    IniConfig->writeString("main", "dicom", "S");
    // The action works on the current row, hence the walk. The first request obtains a new number
    // and the other two take over the one already present in the attendance.
    for (Dados->CPS6->first(); !Dados->CPS6->eof(); Dados->CPS6->next())
        m.AssociarImagemDICOM1Click();
    const QList<int> n = numeros();
    ASSERT_EQ(n.size(), 3);
    // The exact number is not fixed by the test; it has to be positive and equal in the three
    // rows.
    EXPECT_GT(n[0], 0);
    EXPECT_EQ(n[1], n[0]);
    EXPECT_EQ(n[2], n[0]);

    Dados->CPS6->first();
    Dados->CPS6->next();
    // Removal asks for confirmation first, so the answer must be registered before the click.
    dialogs.expect(ui::Warning,
                   "A dessacociação da Imagem DICOM é somente para casos de erros de associção.Tem certeza que deseja "
                   "desassociar uma imagem DICOM desse atendimento?",
                   ui::Button::Yes);
    m.N2RemoverAssociaoDICOM1Click();
    // Just the current, second request loses its number; the siblings keep theirs.
    EXPECT_EQ(numeros(), (QList<int>{n[0], 0, n[0]}));
    Dados->CPS6->first();
    Dados->CPS6->next();
    // Associating again brings back the attendance's number from the siblings instead of drawing
    // another.
    m.AssociarImagemDICOM1Click();
    EXPECT_EQ(numeros(), (QList<int>{n[0], n[0], n[0]}));
}

TEST_F(MesaImagens, theReportStatusByKindSignatureLaboratoryStatusAndReport)
{
    // The rows pin the precedence. A signature gives "Concluido" even when laudado is "S". Without
    // one, laudado "S" gives "Executado", also for an "R" with a report number; that number gives
    // "Concluido" when laudado is empty. After that the laboratory status decides for "E", where
    // an unlisted "9" reads as "Pendente" and an empty one as "Processando".
    const struct {
        const char *tipo, *numLaudo, *assinatura, *status, *laudado, *esperado;
    } casos[] = {
        {"R", "15", "", "1", "", "Concluido"},      {"Q", "15", "", "", "", "Concluido"},
        {"E", "", "S", "1", "", "Concluido"},       {"E", "", "", "", "", "Processando"},
        {"E", "", "", "1", "", "Pendente"},         {"E", "", "", "3", "", "Repete nova amostra"},
        {"E", "", "", "4", "", "Em andamento"},     {"E", "", "", "9", "", "Pendente"},
        {"E", "", "", "", "S", "Executado"},        {"R", "15", "", "", "S", "Executado"},
        {"E", "", "S", "", "S", "Concluido"},
    };
    // The inputs are streamed into the message because a failure inside the loop would not tell
    // which row it came from.
    for (const auto& c : casos)
        EXPECT_EQ(TCad_CPSMed::NomeStatusLaudo(c.tipo, c.numLaudo, c.assinatura, c.status, c.laudado), c.esperado)
            << c.tipo << c.numLaudo << c.assinatura << c.status << c.laudado;
    EXPECT_EQ(TCad_CPSMed::DependenciaAtendimento("1"), "Eletivo");
    EXPECT_EQ(TCad_CPSMed::DependenciaAtendimento("2"), "Emergência");
    EXPECT_EQ(TCad_CPSMed::DependenciaAtendimento("7"), "Internamento");
    // A code without a name gives an empty text and not an error.
    EXPECT_EQ(TCad_CPSMed::DependenciaAtendimento("5"), "");
}

TEST_F(MesaImagens, theReportListJoinsTheLaboratoryValuesOfItsMnemonic)
{
    support::insertRow(db(), "SERVICOS", {{"A_CODAMB", "40304361"}, {"A_NOME", "HEMOGRAMA"}, {"A_TIPO", "E"}});
    // CODIGOSERV is not supplied on insert, so it is read back to link the CPS2 row to its
    // service.
    const int servico = db::scalar(db(), "SELECT CODIGOSERV FROM SERVICOS WHERE A_CODAMB = '40304361'").toInt();
    support::insertRow(db(), "CPS2", {{"INDICE", 901}, {"CODIGOCPS2", codigocps}, {"CODIGOSERV", servico}, {"CODIGOAMB", "40304361"},
                                      {"LAB", "HB"}, {"STATUS_LAB", "3"}});
    // Two values share the mnemonic of the CPS2 row and the third, HT, does not. The matching ones
    // are trimmed and joined with a comma: " 12,5 " and "3" become "12,5, 3", and 40 stays out.
    support::insertRow(db(), "CPSLAUDOVAR", {{"CPS", codigocps}, {"MNM", "HB"}, {"VALOR", " 12,5 "}});
    support::insertRow(db(), "CPSLAUDOVAR", {{"CPS", codigocps}, {"MNM", "HB"}, {"VALOR", "3"}});
    support::insertRow(db(), "CPSLAUDOVAR", {{"CPS", codigocps}, {"MNM", "HT"}, {"VALOR", "40"}});
    TCad_CPSMed& m = criaMesa();
    // The patient is fixed before the list is reopened, so the query runs for that patient.
    Dados->FixaPaciente(QString::number(kPaciente));
    m.LAUDOSLAB()->close();
    m.LAUDOSLAB()->open();
    ASSERT_FALSE(m.LAUDOSLAB()->isEmpty());
    EXPECT_EQ(m.LAUDOSLAB()->field("RESULTADO").asString(), "12,5, 3");
    EXPECT_EQ(m.LAUDOSLAB()->field("DEPENDENCIA").asString(), "Eletivo");
    // STATUS_LAB "3" passes through the same naming as in the status table test.
    EXPECT_EQ(m.LAUDOSLAB()->field("NomeStatus").asString(), "Repete nova amostra");
}

// Serves one descriptor after another from a local HTTPS server and checks which of them reach the
// viewer. To be delivered, the codebase and the jar must both belong to the configured server and
// use https.
TEST_F(MesaImagens, thePacsViewerGetsOnlyTheConfiguredServersDescriptorOverVerifiedTls)
{
    nettest::TestCertificate certificado;
    // Makes the test's own certificate verifiable; without it the connection would fail before any
    // descriptor arrived.
    net::setExtraCaFile(certificado.certPath());
    // Captured by reference in the server's handler, so the body assigned in each round of the
    // loop is the one sent.
    QByteArray resposta;
    nettest::LoopbackHttpServer servidor(
        [&](const nettest::HttpExchange&) {
            nettest::HttpReply r;
            r.contentType = "application/x-java-jnlp-file";
            r.body = resposta;
            return r;
        },
        certificado.certPath(), certificado.keyPath());
    // Passing both values in one arg call replaces %1 and %2 together, so a percent sign within
    // the first value is not taken for a placeholder.
    const auto descritor = [](const QString& codebase, const QString& jar) {
        return QStringLiteral("<?xml version=\"1.0\"?>\n<jnlp spec=\"1.6+\" codebase=\"%1\"><resources>"
                              "<jar href=\"%2\"/></resources><application-desc/></jnlp>\n")
            .arg(codebase, jar)
            .toUtf8();
    };
    // A bare host gets the https scheme. An address that already has one keeps it with its port,
    // and its final slash does not end up doubled in the path.
    EXPECT_EQ(TCad_CPSMed::EnderecoPACS("pacs.hospital", "1234"),
              "https://pacs.hospital/weasis-pacs-connector/viewer?patientID=1234");
    EXPECT_EQ(TCad_CPSMed::EnderecoPACS("https://pacs.hospital:8443/", "1234"),
              "https://pacs.hospital:8443/weasis-pacs-connector/viewer?patientID=1234");
    TCad_CPSMed& m = criaMesa();
    posiciona(codigocps);
    // With no PACS parameter the click ends in this message and sends nothing; the request count
    // at the end confirms it.
    dialogs.expect(ui::Information, "Parametro PACS esta vazio. Favor configurar com o IP ou Site do servidor");
    m.SpeedButton12Click();
    dialogs.verify();

    parametro("PACS", QString("127.0.0.1:%1").arg(servidor.port()));
    // The server's own address with its port, used as the legitimate codebase.
    const QString proprio = servidor.url("/weasis");
    // A relative jar and an absolute one on the same server pass. The rest fail for a foreign
    // codebase, a foreign jar, a jar address without scheme that changes the host, a file: jar,
    // plain http, a missing codebase, and a body that is not a descriptor.
    const struct {
        QByteArray corpo;
        bool entregue;
    } casos[] = {
        {descritor(proprio, "weasis.jar"), true},
        {descritor(proprio, proprio + "/weasis.jar"), true},
        {descritor("https://outro.exemplo/weasis", "weasis.jar"), false},
        {descritor(proprio, "https://outro.exemplo/malicioso.jar"), false},
        {descritor(proprio, "//outro.exemplo/malicioso.jar"), false},
        {descritor(proprio, "file:///tmp/malicioso.jar"), false},
        {descritor(QString(proprio).replace("https:", "http:"), "weasis.jar"), false},
        {"<?xml version=\"1.0\"?>\n<jnlp spec=\"1.6+\"><application-desc/></jnlp>\n", false},   // no codebase
        {"<html><body>erro</body></html>", false},
    };
    for (const auto& c : casos) {
        resposta = c.corpo;
        // Emptied in each round so that the size tells about this case alone.
        descritores.clear();
        m.SpeedButton12Click();
        ASSERT_EQ(descritores.size(), c.entregue ? 1 : 0) << c.corpo.toStdString();
        if (c.entregue) {
            // The viewer receives the body unchanged, byte for byte.
            EXPECT_EQ(descritores[0], c.corpo);
        }
    }
    const auto recebidos = servidor.received();
    // One request per case, rejected ones included: the decision is made on the downloaded
    // descriptor. Nine cases give nine requests.
    ASSERT_EQ(recebidos.size(), std::size(casos));
    EXPECT_EQ(recebidos[0].method, "POST");
    // The value sent as patientID is the attendance's code, not the patient's.
    EXPECT_EQ(recebidos[0].target, "/weasis-pacs-connector/viewer?patientID=" + QByteArray::number(codigocps));
    // The setting is not tied to the test object, and the next test needs a server that no
    // authority vouches for.
    net::setExtraCaFile({});
}

TEST_F(MesaImagens, thePacsViewerNeverTalksToAServerItCannotVerify)
{
    // A server whose certificate no authority vouches for gets no request through.
    nettest::TestCertificate certificado;
    nettest::LoopbackHttpServer servidor(
        [&](const nettest::HttpExchange&) {
            nettest::HttpReply r;
            r.body = "<jnlp/>";
            return r;
        },
        certificado.certPath(), certificado.keyPath());
    parametro("PACS", QString("127.0.0.1:%1").arg(servidor.port()));
    TCad_CPSMed& m = criaMesa();
    posiciona(codigocps);
    // The failure surfaces as an exception, not as a message box. TLS verification comes before
    // any HTTP data, so the server's list of requests stays empty as well.
    EXPECT_THROW(m.SpeedButton12Click(), net::NetError);
    EXPECT_TRUE(descritores.isEmpty());
    EXPECT_TRUE(servidor.received().empty());
}

}  // namespace WS_UNIDADE
}  // namespace

namespace mesalaudostest {

using WS_UNIDADE::MesaImagens;

// The using declaration brings in the same fixture class. GoogleTest demands one class per suite
// name, so a second class called MesaImagens would make the suite fail.
TEST_F(MesaImagens, theReportListHoldsExamsAndReportsWithTheirReportState)
{
    support::insertRow(db(), "SERVICOS", {{"A_CODAMB", "40301010"}, {"A_NOME", "RAIO X TORAX"}, {"A_TIPO", "R"}});
    // The service of type "L" is the counterexample: its CPS2 row belongs to the same attendance
    // but must not be listed.
    support::insertRow(db(), "SERVICOS", {{"A_CODAMB", "10101012"}, {"A_NOME", "CONSULTA"}, {"A_TIPO", "L"}});
    const int raio = db::scalar(db(), "SELECT CODIGOSERV FROM SERVICOS WHERE A_CODAMB = '40301010'").toInt();
    const int consulta = db::scalar(db(), "SELECT CODIGOSERV FROM SERVICOS WHERE A_CODAMB = '10101012'").toInt();
    support::insertRow(db(), "CPS2", {{"INDICE", 911}, {"CODIGOCPS2", codigocps}, {"CODIGOSERV", raio},
                                      {"TEXTOCRITICO", "LAUDO URGENTE"}});
    support::insertRow(db(), "CPS2", {{"INDICE", 912}, {"CODIGOCPS2", codigocps}, {"CODIGOSERV", consulta}});
    // INDICE1 points to the CPS2 row 911, which is how report number 77 reaches the X-ray's line.
    support::insertRow(db(), "CPSLAUDO2", {{"INDICE", 5}, {"CODIGOCPS2", codigocps}, {"INDICE1", 911}, {"NUMLAUDO", 77}});
    TCad_CPSMed& m = criaMesa();
    Dados->FixaPaciente(QString::number(kPaciente));
    m.LAUDOSLAB()->close();
    m.LAUDOSLAB()->open();
    ASSERT_EQ(m.LAUDOSLAB()->recordCount(), 1);
    EXPECT_EQ(m.LAUDOSLAB()->field("NOMEPROCEDIMENTO").asString(), "RAIO X TORAX");
    EXPECT_EQ(m.LAUDOSLAB()->field("NUMLAUDO").asInteger(), 77);
    EXPECT_EQ(m.LAUDOSLAB()->field("NomeStatus").asString(), "Executado");   // reported, not yet signed
    EXPECT_EQ(m.LAUDOSLAB()->field("TEXTOCRITICO").asString(), "LAUDO URGENTE");
    ASSERT_TRUE(m.GridLaudos());
    // Adding or removing a grid column requires changing this count.
    EXPECT_EQ(m.GridLaudos()->columns().size(), 12u);
}

}  // namespace mesalaudostest
