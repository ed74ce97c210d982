// The desk's imports of the outside triage services' classifications: the SOAP service's
// classified patients and the REST service asked for each unclassified attendance.
#include <QCheckBox>
#include <QTabWidget>
#include <deque>

#include "MesaFixture.h"
#include "consultation/xClassificacaoToLife.h"
#include "data/xDados.h"
#include "data/xIntegracaoWS.h"
#include "fixtures/Rows.h"
#include "fixtures/net/LoopbackHttpServer.h"
#include "fixtures/net/TestCertificate.h"
#include "platform/db/Statement.h"
#include "platform/net/NetError.h"
#include "platform/net/Tls.h"
#include "platform/util/IniFile.h"

namespace {

using mesatest::MesaTest;

// The SOAP service fed a queue of answers; an empty queue answers the notice.
class ToLifeSimulado : public IntegracaoWS {
public:
    // Points at the fixture's queue, since the factory makes a new service at each call and the
    // answers must outlast it. It has to be set before a patient is asked for.
    std::deque<std::unique_ptr<integracaoPacienteRetornoDTO>>* fila = nullptr;
    // Makes the next request throw, as a refused connection would.
    bool falha = false;
    int chamadas = 0;

    // The failure is tested before the queue, so a failing call uses up no answer. Otherwise the
    // front answer is moved out to the caller, which becomes its owner, and the emptied slot is
    // popped. Both arguments are expected to be empty strings.
    std::unique_ptr<integracaoPacienteRetornoDTO> obterPacienteClassificado(const QString& e, const QString& d) override
    {
        ++chamadas;
        EXPECT_TRUE(e.isEmpty());
        EXPECT_TRUE(d.isEmpty());
        if (falha)
            throw net::NetError(net::NetErrorKind::ConnectionRefused, QStringLiteral("recusado"));
        if (fila->empty()) {
            auto r = std::make_unique<integracaoPacienteRetornoDTO>();
            // The notice is the same constant the consultation code declares, so the text cannot
            // drift from it; fromUtf8 keeps its accented letters. No patient goes with it.
            r->msg = QString::fromUtf8(kNenhumPacienteClassificado);
            return r;
        }
        auto r = std::move(fila->front());
        fila->pop_front();
        return r;
    }
    // This operation and the ones below answer an empty or null value and leave the queue alone,
    // so a call to one of them could not shift the patients a test has lined up.
    QString admissaoPaciente(const QString&, const QString&, const QString&, const QString&, const QString&,
                             const QString&, const QString&, const QString&, const QString&, const QString&,
                             const QString&, const QString&, const QString&, const QString&, const QString&,
                             const QString&, const QString&, const QString&, const QString&, const QString&,
                             const QString&, const QString&, const QString&, const QString&, const QString&,
                             const QString&, const QString&, const QString&, const QString&, const QString&,
                             const QString&, const QString&, const QString&, const QString&, const QString&,
                             const QString&, const QString&, const QString&, const QString&, const QString&,
                             const QString&, const QString&, const QString&, const QString&, const QString&,
                             const QString&, const QString&, const QString&, const QString&, const QString&) override
    {
        return {};
    }
    QString registrarInicioAtendimentoMedico(const QString&, const QString&) override { return {}; }
    QString registrarFinalAtendimentoMedico(const QString&, const QString&, const QString&, const QString&,
                                            const QString&) override
    {
        return {};
    }
    QString registrarEvasaoPaciente(const QString&) override { return {}; }
    QString registrarRealocacaoPaciente(const QString&) override { return {}; }
    QString callBack(const QString&, const QString&, const QString&) override { return {}; }
    std::unique_ptr<integracaoPacienteRetornoDTO> obterHistoricoPacienteClassificado(const QString&) override
    {
        return nullptr;
    }
    QString tempoRegistroPaciente(double, const QString&) override { return {}; }
    QString registrarAltaPaciente(const QString&, const QString&) override { return {}; }
    QString obterVersaoWebService() override { return {}; }
};

// Builds one answer of the service. Its message differs from the closing notice, so the walk
// treats it as a patient, and the name is kept exactly as given, outer spaces included, to let a
// test check how the desk compares it.
std::unique_ptr<integracaoPacienteRetornoDTO> classificado(int atendimento, const QString& nome, const QString& prioridade,
                                                           const QString& triagem)
{
    auto r = std::make_unique<integracaoPacienteRetornoDTO>();
    r->msg = QStringLiteral("OK");
    r->paciente = std::make_unique<pacienteResposta>();
    r->paciente->atendimento = QString::number(atendimento);
    r->paciente->nome = nome;
    r->paciente->prioridadeId = prioridade;
    r->paciente->triagem_id = triagem;
    return r;
}

// Fills the fields the summary prints and compares the whole text, so a changed label, space or
// line break fails here.
TEST(ResumoToLife, theTenLinesOfAFullClassification)
{
    pacienteResposta p;
    p.atendimento = QStringLiteral("12");
    // The outer spaces are there to be trimmed: the first line must read "Nome:JOSE DA SILVA,"
    // with none left.
    p.nome = QStringLiteral(" JOSE DA SILVA ");
    p.triagem_id = QStringLiteral("T9");
    p.origem = QStringLiteral("Demanda");
    p.alergiasDescricao = QStringLiteral("Dipirona");
    p.fluxogramaId = QStringLiteral("3");
    p.fluxograma = QStringLiteral("Dor torácica");
    p.discriminadorId = QStringLiteral("8");
    p.discriminador = QStringLiteral("Dor intensa");
    p.prioridadeId = QStringLiteral("2");
    p.prioridade = QStringLiteral("Muito urgente");
    p.encaminhamentos = QStringLiteral("Clínica");
    p.queixa = QStringLiteral("Dor no peito");
    p.observacao = QStringLiteral("Nenhuma");
    p.pulso = QStringLiteral("88");
    p.peso = QStringLiteral("70");
    p.freqRespiratoria = QStringLiteral("18");
    p.glicose = QStringLiteral("99");
    p.temperatura = QStringLiteral("36.5");
    p.oxigenio = QStringLiteral("97");
    p.dor = QStringLiteral("7");
    p.glasgow = QStringLiteral("15");
    p.pressaoSistolica = QStringLiteral("120");
    p.pressaoDiastolica = QStringLiteral("80");
    EXPECT_EQ(ResumoClassificacaoToLife(p),
              QStringLiteral("Atendimento:12 - Nome:JOSE DA SILVA, TriagemID:T9\r\n"
                             "Origem:Demanda\r\n"
                             "Alergia:Dipirona\r\n"
                             "Fluxograma:3 - Dor torácica, Discriminador:8 - Dor intensa, Prioridade:2 - Muito urgente\r\n"
                             "Encaminhamentos:Clínica\r\n"
                             "Queixa:Dor no peito\r\n"
                             "Observação:Nenhuma\r\n"
                             "Pulso:88  Peso:70  Freq. Respiratória:18\r\n"
                             "Glicemia:99  Temperatura:36.5  Saturação:97\r\n"
                             "Regua de Dor:7   Escala de Coma de Glasgow:15   Pressão Arterial:120 x 80"));
    // Empty vital signs leave their lines out; the pressure line always stays.
    p.pulso.limpa();
    // Pulse, weight and breathing rate share one line, so with the three of them cleared that line
    // goes, line break included, and "Glicemia" follows "Observação" directly.
    p.peso.limpa();
    p.freqRespiratoria.limpa();
    // An assigned empty string counts as empty just as limpa() does. Here one part of a line goes
    // and the rest stays: the last line now begins at the Glasgow scale.
    p.dor = QStringLiteral("");
    EXPECT_TRUE(ResumoClassificacaoToLife(p).contains(
        QStringLiteral("Observação:Nenhuma\r\nGlicemia:99  Temperatura:36.5  Saturação:97\r\n"
                       "Escala de Coma de Glasgow:15   Pressão Arterial:120 x 80")));
}

// Runs the desk's import against the simulated service, with no network. A test fills fila or sets
// falha, calls pegatolife() and reads the classes back from CPS1. The attendances are jose, of the
// fixture's default patient, maria, of patient 101, and outro, where the desk stands.
class MesaToLife : public MesaTest {
protected:
    void SetUp() override
    {
        MesaTest::SetUp();
        // Saved first, because the next statement overwrites the global factory and TearDown has
        // to restore it.
        anterior = FabricaDeIntegracaoWS();
        // The lambda holds the fixture's address, so it must not stay installed after the test.
        // The queue is shared by pointer, but falha is copied when the service is made, so a test
        // has to set it before the desk asks for a service.
        FabricaDeIntegracaoWS() = [this](bool, const QString&, ClienteSoap*) {
            auto s = std::make_unique<ToLifeSimulado>();
            s->fila = &fila;
            s->falha = falha;
            return s;
        };
        parametro("ToLife", "S");
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 101}, {"A_NOME", "MARIA DE SOUZA"}});
        jose = atendimento({{"CODIGOPLA", 2}});
        maria = atendimento({{"CODIGOPLA", 2}, {"CODIGOPAC", 101}});
        outro = atendimento({{"CODIGOPLA", 2}});
        posiciona(outro);
        // Commits the rows and keeps the transaction going, so that they can also be read from
        // another transaction.
        db().defaultTransaction().commitRetaining();
    }
    void TearDown() override
    {
        // Put back before the base class takes down its part, while the fixture the lambda points
        // to still exists.
        FabricaDeIntegracaoWS() = anterior;
        MesaTest::TearDown();
    }
    // Reads the stored column, not the desk's dataset; it is null while the attendance has no
    // class.
    QVariant gravidade(int c) { return coluna("CPS1", "GRAVIDADE", "CODIGOCPS", c); }

    FabricaIntegracaoWS anterior;
    std::deque<std::unique_ptr<integracaoPacienteRetornoDTO>> fila;
    bool falha = false;
    int jose = 0, maria = 0, outro = 0;
};

// Four answers cover the cases: a name that matches once trimmed, an attendance that does not
// exist, an attendance whose patient has another name, and the same attendance with the right
// name. Their triage ids differ, since a repeated one would end the walk.
TEST_F(MesaToLife, unmatchedPatientsAreSkippedAndListedAndTheRestImported)
{
    fila.push_back(classificado(jose, " JOSE DA SILVA ", "1", "T1"));
    fila.push_back(classificado(999999, "NINGUEM", "2", "T2"));
    // The attendance exists but belongs to "MARIA DE SOUZA", so this answer is refused and listed.
    // The next one, for the same attendance, is still accepted.
    fila.push_back(classificado(maria, "MARIA SOUZA", "3", "T3"));
    fila.push_back(classificado(maria, "MARIA DE SOUZA", "", "T4"));
    TCad_CPSMed& m = criaMesa(false);
    posiciona(outro);
    // The refused patients are listed in the order they came, parted by a carriage return alone.
    dialogs.expect(ui::Information, QStringLiteral("Pacientes da classificação de risco não importados:\r"
                                                   "Atendimento:999999 - Nome:NINGUEM\r"
                                                   "Atendimento:%1 - Nome:MARIA SOUZA")
                                        .arg(maria));
    m.pegatolife();
    dialogs.verify();
    EXPECT_EQ(gravidade(jose).toString(), "O");
    // The B comes from the fourth answer, whose priority is empty.
    EXPECT_EQ(gravidade(maria).toString(), "B");
    EXPECT_TRUE(coluna("CPS1", "TOLIFE", "CODIGOCPS", jose).toString().startsWith(
        QStringLiteral("Atendimento:%1 - Nome:JOSE DA SILVA, TriagemID:T1\r\n").arg(jose)));
    // The desk is back on its attendance.
    EXPECT_EQ(Dados->CPS1->field("CODIGOCPS").asInteger(), outro);
    // The two refusals did not stop the walk: the four answers were taken.
    EXPECT_TRUE(fila.empty());
}

// The second answer repeats triage id T1 for another attendance. The walk stops there without
// importing it, so Maria stays unclassified although her name and number match, and the third
// answer is left in the queue.
TEST_F(MesaToLife, aRepeatedClassificationEndsTheWalk)
{
    fila.push_back(classificado(jose, "JOSE DA SILVA", "4", "T1"));
    fila.push_back(classificado(maria, "MARIA DE SOUZA", "5", "T1"));
    fila.push_back(classificado(maria, "MARIA DE SOUZA", "5", "T2"));
    criaMesa(false).pegatolife();
    EXPECT_EQ(gravidade(jose).toString(), "E");
    EXPECT_TRUE(gravidade(maria).isNull());
    EXPECT_EQ(fila.size(), 1u);
}

TEST_F(MesaToLife, aFailingServiceIsReportedAndTheDeskStaysOnItsAttendance)
{
    // Set before pegatolife(), because the factory copies the flag into the service it makes.
    falha = true;
    TCad_CPSMed& m = criaMesa(false);
    posiciona(outro);
    dialogs.expect(ui::Information, QStringLiteral("Sem comunicação com a Classificação de Risco ToLife"));
    m.pegatolife();
    dialogs.verify();
    EXPECT_EQ(Dados->CPS1->field("CODIGOCPS").asInteger(), outro);
    // Without the flag nothing is asked.
    limpaParametros();
    // The service would still fail at this point, so a desk that asked it would show the message
    // again, and no second message is expected.
    TCad_CPSMed& n = criaMesa(false);
    n.pegatolife();
}

// Runs the REST import against a loopback HTTPS server that looks its answer up by the request's
// query. The answers have to be in respostas before the desk is made, since its first load already
// asks. The tests then read CPS1 for what was written and the server's record for what was sent.
class MesaSalus : public MesaTest {
protected:
    void SetUp() override
    {
        MesaTest::SetUp();
        net::setExtraCaFile(certificado.certPath());
        // This token must come back as the bearer of the request's authorization header.
        empresa({{"TOKEN", "tok-123"}});
        parametro("SALUS", "S");
        parametro("ListaClassificacaoRisco", "S");
    }
    void TearDown() override
    {
        net::setExtraCaFile({});
        MesaTest::TearDown();
    }
    QString configIni() const override { return "[triagem]\nhost=" + servico.url() + "\n"; }
    TCad_CPSMed& mesaNaFila() { return mesaNaListaDe(0, {.verTudo = true}); }
    // An attendance of the kind the import looks at; colunas adds what sets a test's row apart,
    // such as a class or an invoice lot.
    int emergencia(const QVariantMap& colunas = {})
    {
        return atendimento(junta({{"CODIGOPLA", 2}, {"PRINCIPAL", "01060096"}}, colunas));
    }
    QVariant campo(int c, const char* nome) { return coluna("CPS1", nome, "CODIGOCPS", c); }
    // The queries the server received, in order, from the desk's first load onwards.
    QList<QByteArray> pedidos()
    {
        QList<QByteArray> r;
        for (const nettest::HttpExchange& e : servico.received())
            r << e.query();
        return r;
    }

    // Declared ahead of the server, whose initializer needs its two paths; members are built in
    // the order of their declaration.
    nettest::TestCertificate certificado;
    std::map<QByteArray, QByteArray> respostas;   // by query
    // The handler reads respostas, which stands above it and so is built before the server and
    // destroyed after it. A query with no entry gets a 404 and an empty object, so an attendance a
    // test did not prepare is answered as unknown.
    nettest::LoopbackHttpServer servico{[this](const nettest::HttpExchange& e) {
                                            const auto it = respostas.find(e.query());
                                            return it == respostas.end() ? nettest::HttpReply{404, "application/json", "{}"}
                                                                         : nettest::HttpReply{200, "application/json", it->second};
                                        },
                                        certificado.certPath(), certificado.keyPath()};
};

// One row for each case the import tells apart: a known colour, an unknown one, a null one, a
// reclassification, a row already classified and a billed one.
TEST_F(MesaSalus, onlyUnclassifiedOpenRowsAreAskedAndEachReplyDecidesWhatIsWritten)
{
    const int vermelho = emergencia();
    const int lilas = emergencia({{"ESPECIALIDADE", "01"}});
    const int nulo = emergencia();
    const int reclassificado = emergencia();
    const int classificado = emergencia({{"GRAVIDADE", "A"}});
    const int faturado = emergencia({{"FATURA", 3}});
    // The key is the whole query, for example "idAtendimento=7" for attendance 7.
    auto chave = [](int c) { return "idAtendimento=" + QByteArray::number(c); };
    // The null weight and the accented key are deliberate: the first must leave no trace in the
    // summary, the second must still be found.
    respostas[chave(vermelho)] = R"({"IdClassificacao":"1","CorClassificacao":"Vermelho","Reclassificacao":"Não",)"
                                 R"("Relato":"Dor","PressãoArterial":"12x8","Peso":null})";
    respostas[chave(lilas)] = R"({"IdClassificacao":"2","CorClassificacao":"Lilás","Reclassificacao":"Não",)"
                              R"("EspecializacaoMedica":" Pediatria "})";
    respostas[chave(nulo)] = R"({"IdClassificacao":"3","CorClassificacao":null,"Reclassificacao":"Não"})";
    respostas[chave(reclassificado)] = R"({"IdClassificacao":"4","CorClassificacao":"Azul","Reclassificacao":"Sim"})";
    // The billed row has a good answer waiting, so its empty summary at the end comes from its lot
    // and not from a missing reply.
    respostas[chave(faturado)] = R"({"IdClassificacao":"5","CorClassificacao":"Azul","Reclassificacao":"Não"})";
    // Made after the answers are in place, because loading the list already sends requests.
    TCad_CPSMed& m = mesaNaFila();
    // The desk stands on a row the import does not ask about, so finding it there afterwards shows
    // the position was restored.
    posiciona(classificado);
    m.pegaSalus("N");
    EXPECT_EQ(campo(vermelho, "GRAVIDADE").toString(), "O");
    const QString resumo = campo(vermelho, "TOLIFE").toString();
    EXPECT_TRUE(resumo.startsWith(QStringLiteral("Atendimento:%1, Cor Classificação:Vermelho\rQueixa:Dor\r").arg(vermelho)));
    EXPECT_TRUE(resumo.contains(QStringLiteral("Pressão Arterial:12x8\r")));
    // "ul" is part of "null": the weight sent as null must not reach the summary as that word.
    EXPECT_FALSE(resumo.contains(QStringLiteral("ul")));
    // An unknown colour writes the summary and the specialty and keeps the class.
    EXPECT_TRUE(campo(lilas, "GRAVIDADE").isNull());
    // The specialty arrives as " Pediatria " and is stored as 24 in place of the 01 the row had;
    // the reading is trimmed in case the column pads it.
    EXPECT_EQ(campo(lilas, "ESPECIALIDADE").toString().trimmed(), "24");
    EXPECT_FALSE(campo(lilas, "TOLIFE").isNull());
    // A null colour, a reclassification and a billed row each leave the attendance without a
    // summary.
    for (const int c : {nulo, reclassificado, faturado})
        EXPECT_TRUE(campo(c, "TOLIFE").isNull()) << c;
    // The classified row was never asked; the desk is back on its attendance.
    EXPECT_FALSE(pedidos().contains(chave(classificado)));
    EXPECT_EQ(Dados->CPS1->field("CODIGOCPS").asInteger(), classificado);
    EXPECT_FALSE(m.vemClassificacao());
    // Stops the test here if nothing was asked, since front() on an empty list is undefined.
    ASSERT_FALSE(servico.received().empty());
    const nettest::HttpExchange pedido = servico.received().front();
    EXPECT_EQ(pedido.header("authorization"), "Bearer tok-123");
    EXPECT_EQ(pedido.header("accept"), "application/json");
    EXPECT_EQ(pedido.header("user-agent"), "Mozilla/3.0 (compatible; Indy Library)");
    // The before-edit rule is back: the billed attendance still refuses an edit.
    posiciona(faturado);
    // The lot in the message is the 3 the row was given in FATURA.
    dialogs.expect(ui::Error, "Impossivel Modificar/Excluir C.P.S.\rCPS em lote de fatura. Lote:3");
    EXPECT_ANY_THROW(Dados->CPS1->edit());
}

TEST_F(MesaSalus, anAddressWithoutTlsSendsNothingAndSaysSoOnce)
{
    const int c = emergencia();
    // A good answer is ready, so the class stays empty because no request was made and not for
    // want of a reply.
    respostas["idAtendimento=" + QByteArray::number(c)] =
        R"({"IdClassificacao":"1","CorClassificacao":"Vermelho","Reclassificacao":"Não"})";
    // Changed before the desk is made, as its first load would otherwise go out over https.
    IniConfig->writeString("triagem", "host", QString(servico.url()).replace("https://", "http://"));
    // Said once in the run: the desk's first load already asks.
    dialogs.expect(ui::Information, QStringLiteral("O endereço do serviço de classificação de risco precisa usar https."));
    TCad_CPSMed& m = mesaNaFila();
    // The expected message has to be used up by the first load; pegaSalus() below then runs with
    // none expected.
    dialogs.verify();
    m.pegaSalus("N");
    EXPECT_TRUE(servico.received().empty());
    EXPECT_TRUE(campo(c, "GRAVIDADE").isNull());
}

}  // namespace
