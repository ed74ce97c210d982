// The record package for the custody service: its text, the peer it may go to, the
// service's refusal and what stays on disk.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <map>
#include <typeindex>

#include "CadCPSRegistroFixture.h"
#include "consultation/fichas/xFicha_CPSMed2.h"
#include "consultation/questionnaires/xFrProntuarioRisco.h"
#include "inpatient/admission/xFicha_InterNS.h"
#include "inpatient/admission/xRelAdmissaoMedica.h"
#include "inpatient/admission/xRelAlta.h"
#include "inpatient/nursing/prints/xFicha_SinaisVitaes.h"
#include "printing/sheets/xEvolucoesPorProfissao.h"
#include "printing/sheets/xFicha_CPSMed_TUPAa.h"
#include "printing/sheets/xFicha_EvolucaoR2_NS.h"
#include "printing/prescriptions/xFicha_Prescricao.h"
#include "reception/xLigaRecepcao.h"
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

// Both expected texts start with this opening, since both tests use number 42, the same CNPJ and
// an admission on 2 March 2026. It stops after data_admissao so that each test can go on with its
// own data_alta. The comparison is byte by byte, so indentation and CRLF count.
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
    // The number 42 comes out twice, in the file name prontuario42.pdf and as medicalrecord. Dates
    // are written day first with zeros: QDate(2026, 3, 5) becomes 05/03/2026.
    const CabecalhoCustodia c{42, "12.345.678/0001-90", QDate(2026, 3, 2), QDate(2026, 3, 5)};
    const QByteArray esperado = QByteArray(kInicio) +
                                "    \"data_alta\": \"05/03/2026\",\r\n"
                                "    \"descricao\": \"PRONTUARIO ELETRONICO\",\r\n"
                                "    \"medicalrecord\": \"42\",\r\n"
                                "    \"parts\": [\r\n"
                                "    {\"cpf\": \"11122233344\", \"page\": 1}, {\"cpf\": \"55566677788\", \"page\": 3}\r\n"
                                " ],\r\n"
                                "    \"data\": \"QUJD\"\r\n"
                                "}";
    // All signatures share one line, parted by a comma and a space with none after the last. The
    // third argument goes into "data" as given.
    EXPECT_EQ(PacoteCustodia(c, {{"11122233344", 1}, {"55566677788", 3}}, "QUJD"), esperado);
}

TEST(PacoteCustodia, semAssinaturasNemAltaEValoresEscapados)
{
    // A null QDate stands for a patient not yet discharged. The key data_alta stays in the text
    // with an empty value.
    const CabecalhoCustodia c{42, "12.345.678/0001-90", QDate(2026, 3, 2), QDate()};
    const QByteArray esperado = QByteArray(kInicio) +
                                "    \"data_alta\": \"\",\r\n"
                                "    \"descricao\": \"PRONTUARIO ELETRONICO\",\r\n"
                                "    \"medicalrecord\": \"42\",\r\n"
                                "    \"parts\": [\r\n"
                                "    \r\n"
                                " ],\r\n"
                                "    \"data\": \"\"\r\n"
                                "}";
    // With no signatures the line between the brackets keeps its four spaces and its CRLF, so
    // "parts" is still an empty array.
    EXPECT_EQ(PacoteCustodia(c, {}, ""), esperado);
    // The CNPJ given here is 12"3\4 once the C++ escapes are read. It must come out as 12\"3\\4, a
    // backslash before the quote and before the backslash; the CPF 1"2 is treated the same way.
    const QByteArray aspas = PacoteCustodia({42, "12\"3\\4", QDate(2026, 3, 2), QDate()}, {{"1\"2", 2}}, "");
    EXPECT_TRUE(aspas.contains("\"cnpj\": \"12\\\"3\\\\4\","));
    EXPECT_TRUE(aspas.contains("{\"cpf\": \"1\\\"2\", \"page\": 2}\r\n"));
}

// Runs PronturioConfia1Click from end to end with the token source, the document list and the
// preview window replaced. Each test sets WEBSERVICEPD, stores a new attendance in cps_, opens the
// record and clicks. The result is then read from sinalizados, from what the loopback server
// received and from the copy on disk.
class CadCPSCustodia : public CadCPSRegistro {
protected:
    // The copies go to a folder inside the test's own directory. guardado() spells out the same
    // folder "copias", so the two must change together.
    QString configIni() const override
    {
        return QStringLiteral("[assinatura]\npasta=") + dir().filePath(QStringLiteral("copias")) + QStringLiteral("\n");
    }
    void SetUp() override
    {
        CadCPSRegistro::SetUp();
        // A fixed token lets the refusal test look for it after "Bearer " in the authorization
        // header. A test that needs another answer replaces this after SetUp.
        ServicoDeAssinatura().BuscaTokenProntuario = [] { return QStringLiteral("tok-secreto"); };
        ServicoDeAssinatura().CodificaArquivoBase64 = nullptr;
        Ganchos_CadCPS().RelatorioNSAddReports = [this](RegistroAtendimento&, report::CompositeReport&) {
            sinalizados << Dados->ProntuarioDigitalNS;
        };
        // Runs when the preview would open and stores a signature on page 2. The package can only
        // contain that signature if the signatures are read after the preview closes. The lambda
        // reads cps_ when it runs, so a test must set cps_ before the click.
        modal.answer<report::PreviewWindow>([this](report::PreviewWindow&) {
            // A page signed while the record is shown.
            support::insertRow(db(), "ASSINATURAS", {{"PRONTUARIO", cps_}, {"CPF", "11122233344"}, {"PAGINA", 2}});
            db().defaultTransaction().commitRetaining();
            return 0;
        });
    }
    void TearDown() override
    {
        // The service's hooks and the extra certificate file live outside the fixture. Both are
        // reset here so that the next test doesn't start with this one's token or certificate.
        ServicoDeAssinatura() = {};
        net::setExtraCaFile(QString());
        CadCPSRegistro::TearDown();
    }
    // The name is built from cps_, so call this only after the attendance exists; before that it
    // would give prontuario-0.json.
    QString guardado() const { return dir().filePath(QStringLiteral("copias/prontuario-%1.json").arg(cps_)); }
    // The attendance under test, shared by the preview's answer and by guardado().
    int cps_ = 0;
    QList<bool> sinalizados;
};

TEST_F(CadCPSCustodia, enderecoSemHttpsRecusadoAntesDeMostrarOProntuario)
{
    // Only the scheme is wrong here, as the token is present. The refusal has to come first:
    // nothing is prepared and no copy is written.
    parametro("WEBSERVICEPD", "http://custodia.example/prontuario");
    cps_ = atendimento();
    TCad_CPS& f = abreEm(cps_);
    dialogs.expect(ui::Information, QString::fromUtf8("O endereço do serviço de assinatura (WEBSERVICEPD) precisa usar https."));
    f.PronturioConfia1Click();
    EXPECT_TRUE(sinalizados.isEmpty());
    EXPECT_FALSE(QFile::exists(guardado()));
}

TEST_F(CadCPSCustodia, semTokenNadaAcontece)
{
    // The address below is a valid https one, so the empty token alone ends the click. No dialogue
    // is expected either.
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
    // The loopback server presents this certificate, which no system store knows. Without this
    // line the TLS handshake would fail and the server would receive nothing.
    net::setExtraCaFile(certificado.certPath());
    std::vector<nettest::HttpExchange> recebidos;
    nettest::LoopbackHttpServer servidor(
        [&](const nettest::HttpExchange& e) {
            // The exchange is kept before the 500 goes back, so that the test can compare the
            // bytes received with the file on disk.
            recebidos.push_back(e);
            return nettest::HttpReply{500, "application/json", "{}"};
        },
        certificado.certPath(), certificado.keyPath());
    parametro("WEBSERVICEPD", servidor.url(QStringLiteral("/custodia")));
    cps_ = atendimento();
    TCad_CPS& f = abreEm(cps_);
    // The warning a 500 answer brings. The test with a 200 answer expects no dialogue.
    dialogs.expect(ui::Information, QString::fromUtf8("Atenção ocorreu um na consulta - Zizaza"));
    f.PronturioConfia1Click();
    // Has to be an ASSERT, because front() on an empty vector is undefined behaviour.
    ASSERT_EQ(recebidos.size(), 1u);
    const nettest::HttpExchange& e = recebidos.front();
    EXPECT_EQ(e.method, "POST");
    EXPECT_EQ(e.path(), "/custodia");
    EXPECT_EQ(e.header("authorization"), "Bearer tok-secreto");
    EXPECT_EQ(e.header("user-agent"), "Mozilla/3.0 (compatible; Indy Library)");
    EXPECT_EQ(e.header("content-type"), "application/json");
    // This is the signature stored while the preview was open. The text up to the closing bracket
    // is matched too, so it must be the last entry of the list.
    EXPECT_TRUE(e.body.contains("{\"cpf\": \"11122233344\", \"page\": 2}\r\n ],"));
    // Flagged while shown, not while exported.
    EXPECT_EQ(sinalizados, (QList<bool>{true, false}));
    // Both flags must be down again even though the service refused the package, or later prints
    // would still run as the digital record.
    EXPECT_FALSE(f.prontuariototal);
    EXPECT_FALSE(Dados->ProntuarioDigitalNS);
    QFile copia(guardado());
    ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
    // The copy remains after a refusal and holds exactly the bytes that were sent.
    EXPECT_EQ(copia.readAll(), e.body);
    // The mask keeps just the read bits of group and others. A file with mode 0600 leaves nothing,
    // while 0640 would leave ReadGroup and fail.
    EXPECT_EQ(QFileInfo(guardado()).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    // The copy must be the folder's sole file, so no temporary file may remain beside it.
    EXPECT_EQ(QDir(dir().filePath(QStringLiteral("copias"))).entryList(QDir::Files), QStringList{QFileInfo(guardado()).fileName()});
}

}  // namespace
}  // namespace cadcpscustodiatest

namespace cadcpscustodiatest {
namespace {

TEST_F(CadCPSCustodia, oProntuarioNaoSegueRedirecionamentoParaOutroServidorNemUmLinkDeixadoNaCopia)
{
    nettest::TestCertificate certificado;
    net::setExtraCaFile(certificado.certPath());
    int noOutro = 0, noPrimeiro = 0;
    nettest::LoopbackHttpServer outro(
        [&](const nettest::HttpExchange&) {
            ++noOutro;
            return nettest::HttpReply{200, "application/json", "{}"};
        },
        certificado.certPath(), certificado.keyPath());
    // The second server has to exist first, because the first one's answer carries its URL.
    const QByteArray destino = outro.url(QStringLiteral("/coleta")).toUtf8();
    nettest::LoopbackHttpServer servidor(
        [&](const nettest::HttpExchange&) {
            ++noPrimeiro;
            // A 307 tells the client to repeat the same method and body at the new address.
            // Following it would hand the whole record to the second server, which a redirect
            // turned into a GET would not show.
            return nettest::HttpReply{307, "application/json", "", {{"Location", destino}}};
        },
        certificado.certPath(), certificado.keyPath());
    parametro("WEBSERVICEPD", servidor.url(QStringLiteral("/custodia")));
    // A link left under the copy's name, to a file elsewhere: removed, never written through.
    ASSERT_TRUE(QDir().mkpath(dir().filePath(QStringLiteral("copias"))));
    const QString alvo = dir().filePath(QStringLiteral("alvo.txt"));
    {
        // The inner block closes the file, so "intacto" is on disk before the link is made.
        QFile f(alvo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("intacto");
    }
    cps_ = atendimento();
    // The link's name contains the attendance number, so the attendance is created first. A plain
    // open for writing at this path would follow the link and overwrite alvo.txt.
    ASSERT_TRUE(QFile::link(alvo, guardado()));
    TCad_CPS& f = abreEm(cps_);
    // A redirect is reported with the same warning as a refusal.
    dialogs.expect(ui::Information, QString::fromUtf8("Atenção ocorreu um na consulta - Zizaza"));
    f.PronturioConfia1Click();
    EXPECT_EQ(noPrimeiro, 1);
    EXPECT_EQ(noOutro, 0);
    const QFileInfo copia(guardado());
    // A missing file would pass this check as well; the permissions compared next show that a real
    // file took the link's place.
    EXPECT_FALSE(copia.isSymLink());
    // Qt reports the owner's rights twice, as Owner and as User for the current user. Mode 0600
    // therefore reads as these four flags.
    EXPECT_EQ(copia.permissions(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                                 QFileDevice::WriteUser);
    QFile a(alvo);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), "intacto");
}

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
    // The discharge has a time of 10:00, which the package drops: data_alta is just 05/03/2026.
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

namespace cadcpscustodiatest {
namespace {

// The package's documents as the reception's installer chooses them.
class PacoteNS : public CadCPSCustodia {
protected:
    void SetUp() override
    {
        // The order matters. The base installs the document list that only counts, and
        // LigaRecepcao() then puts the real one in its place.
        CadCPSCustodia::SetUp();
        LigaRecepcao();
        // The classification sheet's layouts are the scales' own; a stand-in marks its place.
        Ganchos_RiscoFrame().FichaDoPacote = [this](const PedidoFichaRiscoFrame& p) {
            // The request is kept so that a test can check the attendance, date and time asked
            // for.
            pedidosRisco << p;
            auto r = std::make_unique<report::Report>();
            r->title = QStringLiteral("classificacao");
            return r;
        };
        // This CPF comes back in the sent package as the signer of page 1.
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", kMedico}, {"A_NOME", "DR JOSE"}, {"A_CPF", "98765432100"}});
        db().defaultTransaction().commitRetaining();
    }
    void TearDown() override
    {
        // The hook's lambda holds a pointer to this fixture, so it is dropped while the fixture
        // still exists.
        Ganchos_RiscoFrame() = {};
        LiberaEvolucoesDoPacote();
        CadCPSCustodia::TearDown();
    }
    // The names of the package's forms, in order ("classificacao" for the stand-in).
    static QStringList documentos(const report::CompositeReport& pacote)
    {
        // The keys are exact types. A form added to the package needs its own entry here, or
        // documentos() will give its title instead of its name.
        static const std::map<std::type_index, QString> nomes = {
            {typeid(TFicha_InterNS), "TFicha_InterNS"},
            {typeid(TRelAdmissaoMedicaNS), "TRelAdmissaoMedicaNS"},
            {typeid(TFicha_Prescricao), "TFicha_Prescricao"},
            {typeid(TFicha_EvolucaoR2_NS), "TFicha_EvolucaoR2_NS"},
            {typeid(TFicha_SinaisVitaes), "TFicha_SinaisVitaes"},
            {typeid(TRelAltaNS), "TRelAltaNS"},
            {typeid(TFicha_CPSMed2), "TFicha_CPSMed2"},
            {typeid(TFicha_CPSMed_TUPAaNS), "TFicha_CPSMed_TUPAaNS"},
        };
        QStringList l;
        for (report::Report* r : pacote.reports()) {
            const auto it = nomes.find(typeid(*r));
            l << (it != nomes.end() ? it->second : r->title);
        }
        return l;
    }
    // Stores a discharged stay with the rows its seven documents draw on and returns its number.
    // The caller must put that number in cps_, which the preview's answer uses.
    int internamentoCompleto()
    {
        const int cps = atendimento({{"CODIGOPLA", 3}, {"ESPECIALIDADE", "1"}, {"A_CID", "J18"},
                                     {"DATASAIDA", QDateTime(QDate(2026, 3, 5), QTime(11, 0))}});
        support::insertRow(db(), "ADMISSAOMEDICA", {{"CODIGOCPS", cps}, {"CID", "J18"}, {"USER1", kUsuario},
                                                    {"DATA", QDateTime(QDate(2026, 3, 2), QTime(9, 0))}});
        // Group, question and answer form a chain: each insert returns the key generated in the
        // column named last, and the next row refers to it.
        const int grupo =
            support::insertRow(db(), "PRONTUARIO_GRUPO", {{"GRUPO_DESCRICAO", "TRIAGEM"}}, "ID_PRONT_GRUPO").toInt();
        const int pergunta = support::insertRow(db(), "PRONTUARIO_PERGUNTA",
                                                {{"PRONT_PERG_GRUPO", grupo}, {"PRONT_PERG_DESCRICAO", "COR"}},
                                                "ID_PRONT_PERG")
                                 .toInt();
        // The classification request must carry this answer's date and time, 02/03/2026 and 08:15.
        support::insertRow(db(), "PRONTUARIO", {{"PRONT_CPS", cps}, {"ID_PRONT_PERG", pergunta}, {"PRONT_RESPOSTA", "AMARELO"},
                                                {"DATA1", QDateTime(QDate(2026, 3, 2), QTime(8, 15))}});
        support::insertRow(db(), "NOTAMED", {{"CODIGOCPS", cps}, {"IMPRESSO", "S"}, {"A_MEDICOS", kMedico}}, "A_NOTAMED");
        // The two rows differ only in IMPRESSO, yet the expected package has a single prescription
        // sheet.
        support::insertRow(db(), "NOTAMED", {{"CODIGOCPS", cps}, {"IMPRESSO", "N"}, {"A_MEDICOS", kMedico}}, "A_NOTAMED");
        support::insertRow(db(), "EVOLUCAOENF", {{"CODIGOCPS", cps}, {"TIPO", "2"}, {"CONTEUDO", "Paciente estável"},
                                                 {"DATAHORA", QDateTime(QDate(2026, 3, 3), QTime(9, 0))}});
        support::insertRow(db(), "EVOLUCAOENF", {{"CODIGOCPS", cps}, {"TIPO", "7"}, {"CONTEUDO", "SINAIS VITAIS"},
                                                 {"DATAHORA", QDateTime(QDate(2026, 3, 3), QTime(10, 0))}});
        support::insertRow(db(), "ALTA", {{"CODIGOCPS", cps}, {"MOTIVO", "1"}, {"A_MEDICO", kMedico},
                                          {"DATA", QDateTime(QDate(2026, 3, 5), QTime(11, 0))}});
        // Committed so that the record opened afterwards finds the rows.
        db().defaultTransaction().commitRetaining();
        return cps;
    }
    QList<PedidoFichaRiscoFrame> pedidosRisco;
};

TEST_F(PacoteNS, internamentoComOsDocumentosNaOrdemDoPacote)
{
    cps_ = internamentoCompleto();
    TCad_CPS& f = abreEm(cps_);
    const QStringList esperados{"TFicha_InterNS",       "TRelAdmissaoMedicaNS", "classificacao",
                                "TFicha_Prescricao",    "TFicha_EvolucaoR2_NS", "TFicha_SinaisVitaes",
                                "TRelAltaNS"};
    // Each preparation chooses them afresh; the forms outlive the package's print.
    for (int vez = 0; vez < 2; ++vez) {
        report::CompositeReport pacote;
        // The documents are chosen inside prepare(), which calls this. That is why a second
        // package has to ask for them again.
        pacote.onAddReports = [&f](report::CompositeReport& c) { Ganchos_CadCPS().RelatorioNSAddReports(f, c); };
        EXPECT_GT(pacote.prepare(), 0);
        EXPECT_EQ(documentos(pacote), esperados);
    }
    // One request for each of the two preparations. An ASSERT, because first() needs a list that
    // isn't empty.
    ASSERT_EQ(pedidosRisco.size(), 2);
    EXPECT_EQ(pedidosRisco.first().Cps, cps_);
    EXPECT_EQ(pedidosRisco.first().wData, "02/03/2026");
    // The time is the classification answer's 08:15, not the medical admission's 09:00.
    EXPECT_EQ(pedidosRisco.first().wHora, "08:15");
}

// A value of the FichaPostoSaude parameter and the one sheet it must lead to.
struct CasoAtendimento {
    const char* posto;
    const char* documento;
};

TEST_F(PacoteNS, atendimentoAmbulatorialPelaFichaDaInstalacao)
{
    for (const CasoAtendimento& caso : {CasoAtendimento{"N", "TFicha_CPSMed2"}, CasoAtendimento{"S", "TFicha_CPSMed_TUPAaNS"}}) {
        SCOPED_TRACE(caso.posto);
        trocaParametro("FichaPostoSaude", caso.posto);
        cps_ = atendimento({{"ESPECIALIDADE", "1"}});
        TCad_CPS& f = abreEm(cps_);
        report::CompositeReport pacote;
        Ganchos_CadCPS().RelatorioNSAddReports(f, pacote);
        EXPECT_EQ(documentos(pacote), QStringList{caso.documento});
        // The record is destroyed so that the next turn builds it anew under the other parameter
        // value.
        TCad_CPS::Destroi();
    }
}

TEST_F(PacoteNS, guiasDaContaSoNaPreparacaoMostrada)
{
    cps_ = atendimento({{"ESPECIALIDADE", "1"}});
    TCad_CPS& f = abreEm(cps_);
    ASSERT_TRUE(f.AGuiaProcedimentoSADTFrenteTISS1);
    // A disabled QAction ignores trigger(), so the count below would stay at zero whatever the
    // package did.
    f.AGuiaProcedimentoSADTFrenteTISS1->setEnabled(true);
    int guias = 0;
    QObject::connect(f.AGuiaProcedimentoSADTFrenteTISS1, &QAction::triggered, [&guias] { ++guias; });
    // The same package is built with the flag up, as when shown, and down, as when exported. The
    // documents are equal both times, and a total of one trigger shows that the guides belong to
    // the first pass only.
    for (bool mostrado : {true, false}) {
        Dados->ProntuarioDigitalNS = mostrado;
        report::CompositeReport pacote;
        Ganchos_CadCPS().RelatorioNSAddReports(f, pacote);
        EXPECT_EQ(documentos(pacote), QStringList{"TFicha_CPSMed2"});
    }
    // Dados outlives this loop, so the flag is left down explicitly.
    Dados->ProntuarioDigitalNS = false;
    EXPECT_EQ(guias, 1);
}

TEST_F(PacoteNS, semGanchoDaClassificacaoAFichaDeRiscoFicaDeFora)
{
    Ganchos_RiscoFrame().FichaDoPacote = nullptr;
    cps_ = internamentoCompleto();
    TCad_CPS& f = abreEm(cps_);
    report::CompositeReport pacote;
    Ganchos_CadCPS().RelatorioNSAddReports(f, pacote);
    EXPECT_FALSE(documentos(pacote).contains("classificacao"));
    // Seven documents less the classification sheet: its absence must not take others with it.
    EXPECT_EQ(documentos(pacote).size(), 6);
}

TEST_F(PacoteNS, pacoteEnviadoComOProntuarioEmPdfEAsAssinaturasDasPaginas)
{
    nettest::TestCertificate certificado;
    net::setExtraCaFile(certificado.certPath());
    std::vector<nettest::HttpExchange> recebidos;
    nettest::LoopbackHttpServer servidor(
        [&](const nettest::HttpExchange& e) {
            recebidos.push_back(e);
            return nettest::HttpReply{200, "application/json", "{}"};
        },
        certificado.certPath(), certificado.keyPath());
    parametro("WEBSERVICEPD", servidor.url(QStringLiteral("/custodia")));
    cps_ = internamentoCompleto();
    TCad_CPS& f = abreEm(cps_);
    f.PronturioConfia1Click();
    ASSERT_EQ(recebidos.size(), 1u);
    const QByteArray corpo = recebidos.front().body;
    // The searched text is 9 characters long, so this is where the value begins. If the key is
    // missing, indexOf gives -1 and the sum is 8, which the next line rejects.
    const int inicio = corpo.indexOf("\"data\": \"") + 9;
    ASSERT_GT(inicio, 9);
    // Base64 has no quotation mark, so the next one ends the value.
    const QByteArray pdf = QByteArray::fromBase64(corpo.mid(inicio, corpo.indexOf('"', inicio) - inicio));
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    // The admission sheet signed its first page for the responsible professional while shown.
    EXPECT_TRUE(corpo.contains("{\"cpf\": \"98765432100\", \"page\": 1}"));
    EXPECT_FALSE(f.prontuariototal);
}

}  // namespace
}  // namespace cadcpscustodiatest
