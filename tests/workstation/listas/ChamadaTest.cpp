// The main window's call of the chosen patient: the channel each button takes, the web
// panel's and the TV service's requests, and the waiting-room panel's message.
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <nlohmann/json.hpp>

#include "ListasFixture.h"
#include "data/xDados.h"
#include "fixtures/net/LoopbackHttpServer.h"
#include "fixtures/net/TestCertificate.h"
#include "platform/devices/PainelChamada.h"
#include "platform/net/Tls.h"
#include "platform/util/IniFile.h"

namespace listastest {
namespace {

// Prepares the three channels a call can take. painel stands in for the waiting-room panel and
// keeps the messages sent to it, servico answers as web panel or TV service over TLS, and the
// parameters written by each test decide which one the button uses. Certificate, simulated panel
// and WS_SEGREDOS are set outside the fixture, so SetUp installs them and TearDown undoes them.
class Chamada : public Listas {
protected:
    void SetUp() override
    {
        Listas::SetUp();
        net::setExtraCaFile(certificado.certPath());
        devices::ProtocoloPainelChamada::instala(&painel);
        segredosAntes = qgetenv("WS_SEGREDOS");
        qputenv("WS_SEGREDOS", segredos.filePath("segredos.ini").toUtf8());
        // f is closed when SetUp ends, so the password is on disk before the test body runs.
        QFile f(segredos.filePath("segredos.ini"));
        f.open(QIODevice::WriteOnly);
        f.write("[painelweb]\nsenha=s3nh4-painel\n");
    }
    void TearDown() override
    {
        // The pointer to painel must be withdrawn here, because the fixture's members are
        // destroyed after TearDown.
        devices::ProtocoloPainelChamada::instala(nullptr);
        net::setExtraCaFile({});
        qputenv("WS_SEGREDOS", segredosAntes);
        Listas::TearDown();
    }
    // The window on its emergency tab standing on attendance `codigocps`, the current one.
    void naEmergencia(int codigocps)
    {
        entraNoSistema();
        Principal->PageCtlPrincipal->setCurrentWidget(Principal->TabEmergencia);
        Principal->RecarregaEmergencia();
        // A failed ASSERT leaves just this helper: the calling test goes on, with pacienteatual
        // unchanged.
        ASSERT_TRUE(Principal->PacientesEmergencia->locate("CODIGOCPS", codigocps));
        // Cursor and current attendance are set alike; the panel call does not go out while
        // pacienteatual is 0.
        Principal->pacienteatual = codigocps;
    }
    QVariant chamador(int codigocps) { return db::scalar(db(), "SELECT CHAMADORPROF FROM CPS1 WHERE CODIGOCPS = :C", {{"C", codigocps}}); }

    // Declared before servico, whose constructor takes the certificate paths: members are built in
    // the order of declaration.
    nettest::TestCertificate certificado;
    nettest::LoopbackHttpServer servico{[](const nettest::HttpExchange&) {
                                            return nettest::HttpReply{200, "text/plain", "Chamado no painel"};
                                        },
                                        certificado.certPath(), certificado.keyPath()};
    devices::PainelChamadaSimulado painel;
    QTemporaryDir segredos;
    QByteArray segredosAntes;
};

TEST_F(Chamada, withNothingSetTheEmergencyButtonCallsThePanelOnOfficeOneAndRecordsTheCall)
{
    const int c = emergencia(paciente("ANA SOUZA"), QTime(8, 0), {{"CODIGO", 7}, {"A_CODIGO1", 7}, {"GRAVIDADE", "A"}});
    naEmergencia(c);
    Principal->ChamarPaciente->click();
    ASSERT_EQ(painel.mensagens.size(), 1u);
    // With no office configured 1 is used, both after MD* in the message and in CPS1.CONSULTORIO.
    EXPECT_EQ(painel.mensagens[0].bytes, QByteArray("MD*1ANA SOUZA"));
    EXPECT_EQ(painel.mensagens[0].endereco, "127.0.0.1");
    EXPECT_EQ(painel.mensagens[0].porta, 2411);
    EXPECT_EQ(chamador(c).toInt(), Medico);
    EXPECT_EQ(db::scalar(db(), "SELECT CONSULTORIO FROM CPS1 WHERE CODIGOCPS = :C", {{"C", c}}).toString(), "1");
    EXPECT_FALSE(Principal->ChamarPaciente->isEnabled());
    EXPECT_TRUE(Principal->FimChamada->isActive());
    // Calling the timer's handler directly spares the wait for it; until it runs the button stays
    // disabled, which holds back a second call.
    Principal->FimChamadaTimer();
    EXPECT_TRUE(Principal->ChamarPaciente->isEnabled());
}

TEST_F(Chamada, aTvCodeWithoutItsPasswordStillCallsThePanelAndASocialNameIsAnnounced)
{
    // The code alone does not select the TV service: without tvcanalmed_pass the call falls
    // through to the panel.
    parametro("tvcanalmed_cod", "77");
    const int c = emergencia(paciente("JOAO PEREIRA", QDate(1980, 5, 17), {{"APELIDO", " JOANA "}}), QTime(8, 0),
                             {{"CODIGO", 7}, {"A_CODIGO1", 7}, {"GRAVIDADE", "A"}});
    naEmergencia(c);
    Principal->ChamarPaciente->click();
    ASSERT_EQ(painel.mensagens.size(), 1u);
    // APELIDO replaces A_NOME and loses its outer blanks: " JOANA " is sent as JOANA.
    EXPECT_EQ(painel.mensagens[0].bytes, QByteArray("MD*1JOANA"));
    EXPECT_TRUE(servico.received().empty());
}

TEST_F(Chamada, withoutACurrentAttendanceThePanelCallAsksForOne)
{
    emergencia(paciente("ANA SOUZA"), QTime(8, 0), {{"CODIGO", 7}, {"A_CODIGO1", 7}, {"GRAVIDADE", "A"}});
    entraNoSistema();
    // An emergency row exists, so the message comes from the missing current attendance and not
    // from an empty list.
    Principal->pacienteatual = 0;
    dialogs.expect(ui::Information, "Selecione o paciente para continuar.");
    Principal->ChamarPaciente->click();
    EXPECT_TRUE(painel.mensagens.empty());
}

TEST_F(Chamada, aRepeatAnsweredNoSendsNothingAndLeavesTheCall)
{
    // CHAMADORPROF holds the user's own number, which makes the question say "Você mesmo!".
    const int c = emergencia(paciente("ANA SOUZA"), QTime(8, 0),
                             {{"CODIGO", 7}, {"A_CODIGO1", 7}, {"GRAVIDADE", "A"}, {"CHAMADORPROF", Medico},
                              {"CHAMADORHORA", QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5))}});
    naEmergencia(c);
    dialogs.expect(ui::Confirmation,
                   "Atendimento já foi Chamado por outro profissional.\rProfissional: Você mesmo!\r"
                   "Chamado em 02/01/2026 03:04:05\rDeseja chamar novamente?",
                   ui::Button::No);
    Principal->ChamarPaciente->click();
    EXPECT_TRUE(painel.mensagens.empty());
    // The old time still in the row shows that the answer No also leaves the record untouched.
    EXPECT_EQ(db::scalar(db(), "SELECT CHAMADORHORA FROM CPS1 WHERE CODIGOCPS = :C", {{"C", c}}).toDateTime(),
              QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
}

TEST_F(Chamada, theWebPanelGetsTheFormWithItsCredentialsInHeadersOverVerifiedTls)
{
    // The parameter takes host and port alone, so the scheme and the closing slash are removed.
    parametro("painelweb", servico.url().replace("https://", "").chopped(1));
    support::insertRow(db(), "EMPRESAS", {{"CODIGO", 1}, {"RAZAOSOCIAL", "HOSPITAL"}, {"CNPJ", "11222333000181"}});
    const int c = emergencia(paciente("ANA SOUZA"), QTime(8, 0), {{"CODIGO", 7}, {"A_CODIGO1", 7}, {"GRAVIDADE", "A"}});
    naEmergencia(c);
    // Reopened so that the shared data set holds the EMPRESAS row inserted above, from which the
    // CNPJ is sent.
    Dados->Empresas->close();
    Dados->Empresas->open();
    // The user name comes from the configuration file, while the password comes from segredos.ini,
    // written in SetUp.
    IniConfig->writeString("painelweb", "usuario", "recepcao");
    IniUser->writeString("main", "consultorio", "4");
    // The dialog shows the service's own reply text, as given to servico.
    dialogs.expect(ui::Information, "Chamado no painel");
    Principal->ChamarPaciente->click();
    ASSERT_EQ(servico.received().size(), 1u);
    const nettest::HttpExchange p = servico.received().front();
    EXPECT_EQ(p.method, "POST");
    EXPECT_EQ(p.path(), "/integracaodesktop.asp");
    EXPECT_EQ(nettest::HttpExchange::item(p.body, "NOMEPACIENTE"), "ANA SOUZA");
    EXPECT_EQ(nettest::HttpExchange::item(p.body, "SALA"), "4");
    EXPECT_EQ(nettest::HttpExchange::item(p.body, "CNPJ"), "11222333000181");
    EXPECT_EQ(nettest::HttpExchange::item(p.body, "CODIGOCPS"), QString::number(c));
    EXPECT_EQ(p.header("usuario"), "recepcao");
    EXPECT_EQ(p.header("senha"), "s3nh4-painel");
    // The password travels in a header and must not appear in the request's address.
    EXPECT_FALSE(p.target.contains("s3nh4"));
    EXPECT_EQ(chamador(c).toInt(), Medico);
    // A configured web panel takes the place of the waiting-room panel, yet the call is recorded
    // in CPS1 all the same.
    EXPECT_TRUE(painel.mensagens.empty());
}

TEST_F(Chamada, theTvServiceGetsItsMembersInOrderAndAnnouncesTheChosenRowsPatient)
{
    parametro("tvcanalmed_cod", "77");
    parametro("tvcanalmed_pass", "segredo-tv");
    parametro("tvcanalmed_url", servico.url().chopped(1));
    // NANA is not used: this channel announces A_NOME, unlike the panel, which prefers APELIDO.
    const int escolhido = emergencia(paciente("ANA SOUZA", QDate(1980, 5, 17), {{"APELIDO", "NANA"}}), QTime(8, 0),
                                     {{"CODIGO", 7}, {"A_CODIGO1", 7}, {"GRAVIDADE", "A"}});
    const int outro = emergencia(paciente("BRUNO LIMA"), QTime(9, 0), {{"CODIGO", 7}, {"A_CODIGO1", 7}, {"GRAVIDADE", "A"}});
    naEmergencia(escolhido);
    // The shared patient stands on another attendance's patient.
    Dados->PosicionaNaChave(*Dados->CPS1, outro);
    IniUser->writeString("main", "consultorio", "3");
    dialogs.expect(ui::Information, "Paciente chamado com sucesso!");
    Principal->ChamarPaciente->click();
    ASSERT_EQ(servico.received().size(), 1u);
    const nettest::HttpExchange p = servico.received().front();
    EXPECT_EQ(p.path(), "/call-patient");
    EXPECT_TRUE(p.header("content-type").startsWith("application/json"));
    // ordered_json keeps the members as they were sent; plain json would sort them by name and
    // hide a wrong order.
    const auto corpo = nlohmann::ordered_json::parse(p.body.toStdString());
    std::vector<std::string> membros;
    for (auto it = corpo.begin(); it != corpo.end(); ++it)
        membros.push_back(it.key());
    EXPECT_EQ(membros, (std::vector<std::string>{"cod", "pass", "photo_url", "text_sm", "text_lg", "text_bottom",
                                                 "text_speech"}));
    EXPECT_EQ(corpo["cod"], "77");
    EXPECT_EQ(corpo["pass"], "segredo-tv");
    EXPECT_EQ(corpo["photo_url"], servico.url("/img/photos/photo7.png").toStdString());
    EXPECT_EQ(corpo["text_sm"], "Consultório 3");
    EXPECT_EQ(corpo["text_lg"], "3");
    EXPECT_EQ(corpo["text_bottom"], "ANA SOUZA");
    EXPECT_EQ(corpo["text_speech"], "Atenção ANA SOUZA. Compareça ao Consultório 3");
    // This channel records no call.
    EXPECT_TRUE(chamador(escolhido).isNull());
}

TEST_F(Chamada, aTvServiceWithoutItsAddressFailsWithErro)
{
    parametro("tvcanalmed_cod", "77");
    parametro("tvcanalmed_pass", "segredo-tv");
    const int c = emergencia(paciente("ANA SOUZA"), QTime(8, 0), {{"CODIGO", 7}, {"A_CODIGO1", 7}, {"GRAVIDADE", "A"}});
    naEmergencia(c);
    // Code and password are enough to choose the TV service, so the missing address ends in this
    // message and the call does not fall back to the panel.
    dialogs.expect(ui::Information, "Erro: endereço do serviço de chamada (tvcanalmed_url) não configurado");
    Principal->ChamarPaciente->click();
    EXPECT_TRUE(painel.mensagens.empty());
}

}  // namespace
}  // namespace listastest
