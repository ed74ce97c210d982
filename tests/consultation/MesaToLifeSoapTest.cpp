// The SOAP import of the risk classification against a loopback HTTPS peer speaking the
// service's protocol: each call asks for the next classified patient, an unknown
// attendance is skipped and listed, the rest is imported, and a fault leaves the desk
// on its attendance.
#include <deque>
#include <mutex>

#include "MesaFixture.h"
#include "data/xDados.h"
#include "data/xIntegracaoWS.h"
#include "data/xServicoAssinatura.h"
#include "fixtures/Rows.h"
#include "fixtures/net/LoopbackHttpServer.h"
#include "fixtures/net/TestCertificate.h"
#include "platform/net/Tls.h"
#include "platform/xml/Soap.h"
#include "tools/IntegracaoToObrentil.h"
#include "tools/xLigaServicosFerramentas.h"

namespace mesatolifesoaptest {
namespace {

// The tests queue ready SOAP answers in the fixture, and the loopback server hands them out one
// per request through proxima(). The desk's pegatolife() reaches that server through the real
// client, whose address and namespace come from configIni(). What was imported is then read back
// from CPS1, and what was asked is read from the server's own record of requests. The queue has to
// be filled before pegatolife() runs, since an empty one answers the closing notice at once.
const QByteArray kNs = "http://ws.integracao.tolife.com.br/";

// The content of return goes in as it is, without escaping, so a caller must pass well-formed XML.
QByteArray respostaSoap(const QByteArray& retorno)
{
    return R"(<?xml version="1.0" encoding="UTF-8"?><S:Envelope xmlns:S="http://schemas.xmlsoap.org/soap/envelope/">)"
           "<S:Body><ns2:obterPacienteClassificadoResponse xmlns:ns2=\"" + kNs + "\"><return>" + retorno +
           "</return></ns2:obterPacienteClassificadoResponse></S:Body></S:Envelope>";
}

QByteArray paciente(int atendimento, const QByteArray& nome, const QByteArray& prioridade, const QByteArray& triagem)
{
    return respostaSoap("<msg>PACIENTE ENCONTRADO</msg><paciente><atendimento>" + QByteArray::number(atendimento) +
                        "</atendimento><nome>" + nome + "</nome><prioridadeId>" + prioridade +
                        "</prioridadeId><triagem_id>" + triagem + "</triagem_id></paciente>");
}

// Keeps three attendances: jose and maria to be classified, and outro as the place the desk must
// come back to.
class MesaToLifeSoap : public mesatest::MesaTest {
protected:
    MesaToLifeSoap()
        : servidor([this](const nettest::HttpExchange&) { return proxima(); }, certificado.certPath(),
                   certificado.keyPath())
    {
    }
    QString configIni() const override
    {
        // The port comes from the server member, so the text is built at the call and not kept as
        // a constant.
        return QStringLiteral("[triagemws]\nhost=https://127.0.0.1\nporta=%1\nnamespace=%2\n")
            .arg(servidor.port())
            .arg(QString::fromLatin1(kNs));
    }
    void SetUp() override
    {
        MesaTest::SetUp();
        // Without the test certificate as an extra authority the client would refuse the loopback
        // server's TLS handshake.
        net::setExtraCaFile(certificado.certPath());
        // Taken before LigaServicosFerramentas() so that TearDown can put back the factory that
        // stood before this test.
        anterior_ = FabricaDeIntegracaoWS();
        LigaServicosFerramentas();
        parametro("ToLife", "S");
        // Maria's attendance needs a patient of its own, because the import compares the name in
        // the answer with the patient's.
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 101}, {"A_NOME", "MARIA DE SOUZA"}});
        jose = atendimento({{"CODIGOPLA", 2}});
        maria = atendimento({{"CODIGOPLA", 2}, {"CODIGOPAC", 101}});
        outro = atendimento({{"CODIGOPLA", 2}});
        posiciona(outro);
        db().defaultTransaction().commitRetaining();
    }
    void TearDown() override
    {
        FabricaDeIntegracaoWS() = anterior_;
        ServicoDeAssinatura() = {};
        net::setExtraCaFile({});
        MesaTest::TearDown();
    }
    void responde(int status, const QByteArray& corpo)
    {
        // The lock covers the queue because the server's handler takes from it while the test may
        // be adding to it.
        std::lock_guard trava(mutex_);
        fila_.push_back({status, "text/xml; charset=utf-8", corpo});
    }
    nettest::HttpReply proxima()
    {
        std::lock_guard trava(mutex_);
        // The notice is the service's normal end of the walk, sent with status 200, so a test
        // queues just its patients.
        if (fila_.empty())
            return {200, "text/xml; charset=utf-8",
                    respostaSoap("<msg>AVISO: NÃO FOI ENCONTRADO NENHUM PACIENTE CLASSIFICADO.</msg>")};
        nettest::HttpReply r = fila_.front();
        fila_.pop_front();
        return r;
    }
    QVariant gravidade(int c) { return coluna("CPS1", "GRAVIDADE", "CODIGOCPS", c); }

    nettest::TestCertificate certificado;
    nettest::LoopbackHttpServer servidor;
    int jose = 0, maria = 0, outro = 0;

private:
    FabricaIntegracaoWS anterior_;
    std::mutex mutex_;
    std::deque<nettest::HttpReply> fila_;
};

TEST_F(MesaToLifeSoap, desconhecidosListadosEORestoImportado)
{
    responde(200, paciente(jose, "JOSE DA SILVA", "1", "T1"));
    responde(200, paciente(999999, "NINGUEM", "2", "T2"));
    // The empty priority is still imported: Maria ends with class B, while Jose's priority 1 gives
    // O.
    responde(200, paciente(maria, "MARIA DE SOUZA", "", "T3"));
    TCad_CPSMed& m = criaMesa(false);
    posiciona(outro);
    dialogs.expect(ui::Information, QStringLiteral("Pacientes da classificação de risco não importados:\r"
                                                   "Atendimento:999999 - Nome:NINGUEM"));
    m.pegatolife();
    dialogs.verify();
    EXPECT_EQ(gravidade(jose).toString(), "O");
    EXPECT_EQ(gravidade(maria).toString(), "B");
    EXPECT_EQ(Dados->CPS1->field("CODIGOCPS").asInteger(), outro);
    // Three patients and the notice that ended the walk, each a SOAP call of the operation.
    const auto pedidos = servidor.received();
    ASSERT_EQ(pedidos.size(), 4u);
    for (const nettest::HttpExchange& p : pedidos) {
        EXPECT_EQ(p.method, "POST");
        EXPECT_TRUE(p.body.contains("obterPacienteClassificado"));
    }
}

TEST_F(MesaToLifeSoap, umaFalhaDoServicoDeixaAMesaNoSeuAtendimento)
{
    // One answer is enough: a second request would get the notice, not another fault, and Jose
    // would still have no class.
    responde(500, R"(<?xml version="1.0" encoding="UTF-8"?><S:Envelope xmlns:S="http://schemas.xmlsoap.org/soap/envelope/">)"
                  "<S:Body><S:Fault><faultcode>S:Server</faultcode><faultstring>erro interno</faultstring></S:Fault>"
                  "</S:Body></S:Envelope>");
    TCad_CPSMed& m = criaMesa(false);
    posiciona(outro);
    dialogs.expect(ui::Information, QStringLiteral("Sem comunicação com a Classificação de Risco ToLife"));
    m.pegatolife();
    dialogs.verify();
    EXPECT_EQ(Dados->CPS1->field("CODIGOCPS").asInteger(), outro);
    EXPECT_TRUE(gravidade(jose).isNull());
}

}  // namespace
}  // namespace mesatolifesoaptest
