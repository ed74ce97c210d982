// The record frame at work on a risk classification: the answers copied into the
// attendance, the measurements charged, the panel call, the withdrawal, the Glasgow
// scale, the sheet, the billing-batch refusal and the signature.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>

#include "QuestionariosFixture.h"
#include "consultation/questionnaires/xFrProntuario.h"
#include "consultation/questionnaires/xFrProntuarioRisco.h"
#include "core/xParametros.h"
#include "data/xDados.h"
#include "data/xServicoAssinatura.h"
#include "platform/db/EngineError.h"
#include "platform/devices/PainelChamada.h"
#include "platform/util/IniFile.h"

namespace questionariostest {
namespace {
namespace WS_UNIDADE {

// Every case passes an empty third argument, the values already stored, so no column is left out
// for being equal. Question texts are matched on more than one spelling ("FC" and "FC (bpm)"),
// while near misses such as "TA", "PAS" or the full "FREQUÊNCIA CARDÍACA" must give an empty list.
TEST(CopiaRisco, whatEachAnswerWritesIntoTheAttendance)
{
    using Colunas = QList<QPair<QString, QVariant>>;
    // Blood pressure fills two columns: TA1 keeps the answer as typed and PA gets the joined form,
    // so "120 80" and "120 x 80" both become "120x80", while "12/8" passes through unchanged. An
    // empty answer writes nothing, even for a known question.
    const struct {
        const char* pergunta;
        const char* resposta;
        // The comparison is between lists of pairs, so order counts as well as content: TA1 has to
        // come before PA. The variant type counts too, as PESO is a number and FC a string.
        Colunas colunas;
    } casos[] = {
        {"FC", "88", {{"FC", "88"}}},
        {"FC (bpm)", " 90 ", {{"FC", "90"}}},
        {"PA", "120 80", {{"TA1", "120 80"}, {"PA", "120x80"}}},
        {"PA", "120 x 80", {{"TA1", "120 x 80"}, {"PA", "120x80"}}},
        {"PA", "12/8", {{"TA1", "12/8"}, {"PA", "12/8"}}},
        {"PESO", "72.5", {{"PESO", 72.5}}},
        {"TEMPERATURA AXILAR", "36,5", {{"TA2", "36,5"}}},
        {"TA", "36", {}},
        {"PAS", "120", {}},
        {"FREQUÊNCIA CARDÍACA", "80", {}},
        {"FR", "18", {{"FR", "18"}}},
        {"SPO2", "97", {{"SPO2", "97"}}},
        {"GLICEMIA CAPILAR", "110", {{"HGT", 110}}},
        {"SUSPEITA DE COVID-19", "SIM", {{"CORONAVIRUS", "S"}}},
        {"COVID", "Sintomático", {{"CORONAVIRUS", "S"}}},
        {"FC", "", {}},
    };
    for (const auto& c : casos) {
        const CopiaRisco r = CopiaRespostaRisco(QString::fromUtf8(c.pergunta), QString::fromUtf8(c.resposta), {});
        EXPECT_EQ(r.colunas, c.colunas) << c.pergunta << " / " << c.resposta;
    }
    // Besides its column, a weight answer reports the measurement taken, which is a separate list
    // in the result.
    EXPECT_EQ(CopiaRespostaRisco("PESO", "72.5", {}).afericoes, QList<AfericaoRisco>{AfericaoRisco::Peso});
    // The stored temperature is not written again.
    EXPECT_TRUE(CopiaRespostaRisco("TEMPERATURA", "36", {{"TA2", "36"}}).colunas.isEmpty());
}

// The arguments are the section title, the answer and the class already held. An empty optional
// means there is nothing to write, whether the section does not classify, the colour is unknown or
// the class is already the same.
TEST(CopiaRisco, theColourSetsTheClassOnlyInsideAClassificationSection)
{
    // The answer is trimmed and compared without regard to case, so " amarelo " still gives "A".
    EXPECT_EQ(ClasseRespostaRisco(QStringLiteral("CLASSIFICAÇÃO DE RISCO"), " amarelo ", ""), QStringLiteral("A"));
    EXPECT_EQ(ClasseRespostaRisco(QStringLiteral("TIPO DE ATENDIMENTO"), "VERMELHO", ""), QStringLiteral("O"));
    EXPECT_EQ(ClasseRespostaRisco(QStringLiteral("SINAIS VITAIS"), "AMARELO", ""), std::nullopt);
    // The class held is already "A", so the same colour yields no write; with an empty class the
    // same call would yield "A".
    EXPECT_EQ(ClasseRespostaRisco(QStringLiteral("CLASSIFICAÇÃO DE RISCO"), "AMARELO", "A"), std::nullopt);
    EXPECT_EQ(ClasseRespostaRisco(QStringLiteral("CLASSIFICAÇÃO DE RISCO"), "ROXO", ""), std::nullopt);
}

// Group ids for the fixture's question tree: this one is the root that LoadProntuario receives,
// and the next two are sections hung under it.
const int ModeloRisco = 60;
const int Sinais = 61;
const int Classe = 62;

// Holds one attendance on a SUS plan, its patient and a three-question model, with the frame
// already switched to risk mode. A test usually calls responde to create and fill the answer rows,
// then loads again or clicks a button, and reads the outcome back from CPS1 and CPS2 through campo
// and itens.
class FrameRisco : public Questionarios {
protected:
    void SetUp() override
    {
        Questionarios::SetUp();
        // VetorConfig and VetorConfigVal are parallel lists: the name at an index has its value at
        // the same index in the other. Both start with a single entry, so a test sees just the
        // switches it adds itself.
        VetorConfig = QStringList{QStringLiteral("NUMEROTOTALVETOR")};
        VetorConfigVal = QStringList{QStringLiteral("1")};
        // The charge test looks for A_MEDICOS = 5; MEDRESP in the attendance below has the same
        // number, so that test cannot tell the two sources apart.
        Dados->medicoatualsistema = QStringLiteral("5");
        support::insertRow(db(), "CONVENIO", {{"CONVENIO", 31}, {"A_NOME", "SUS"}, {"FROMCONVENIO", 10}}, {}, &transacao());
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 300}, {"A_NOME", "MARIA DE SOUZA"}, {"MAE", "ANA"}}, {},
                           &transacao());
        // The generated key is kept, since the answers, the charges and the later reads are all
        // found by it. The null time in A_DATAFAT makes it today at midnight.
        codigocps = support::insertRow(db(), "CPS1",
                                       {{"CODIGOPAC", 300}, {"CONVENIO", 31}, {"CODIGOPLA", 2}, {"CODIGO", 7}, {"A_CODIGO1", 7}, {"MEDRESP", 5},
                                        {"A_DATAFAT", QDateTime(QDate::currentDate(), QTime())}, {"A_CID", "R10"}},
                                       "CODIGOCPS", &transacao())
                        .toInt();
        grupo(ModeloRisco, "CLASSIFICAÇÃO");
        grupo(Sinais, "SINAIS VITAIS", ModeloRisco, 1);
        grupo(Classe, "CLASSIFICAÇÃO DE RISCO", ModeloRisco, 2);
        // The first argument is the question id, which is also the key in the maps given to
        // responde: 1 is the pressure, 2 the heart rate, 3 the colour.
        pergunta(1, Sinais, "S", "PA", 1);
        pergunta(2, Sinais, "S", "FC", 2);
        pergunta(3, Classe, "S", "CLASSIFICAÇÃO", 3);
        grava();
        frame = std::make_unique<TFrProntuarios>();
        LigaModoRisco(*frame);
        frame->resize(900, 700);
        // The simulated panel is a member of the fixture and is handed over by address, so
        // TearDown has to uninstall it before the fixture goes away.
        devices::ProtocoloPainelChamada::instala(&painel);
    }
    void TearDown() override
    {
        devices::ProtocoloPainelChamada::instala(nullptr);
        // The frame is destroyed before the base fixture is torn down, the reverse of the order in
        // SetUp.
        frame.reset();
        // The hooks and the signing service outlive a test, and the lambdas that tests put there
        // capture local variables by reference. Left in place, a later test could call into
        // variables that no longer exist.
        Ganchos_RiscoFrame() = {};
        ServicoDeAssinatura() = {};
        Questionarios::TearDown();
    }
    void parametro(const QString& chave, const QString& valor)
    {
        // Name and value are appended together to keep the two lists in step. An existing entry of
        // the same name is not replaced.
        VetorConfig << chave;
        VetorConfigVal << valor;
    }
    // The owner's answers, as a first load leaves them, then filled in.
    void responde(const QMap<int, QString>& respostas)
    {
        // This load creates the answer rows that the UPDATE below fills; without it the UPDATE
        // would match nothing and raise no error. As it runs before the answers exist, a test that
        // wants them copied or charged must load once more.
        frame->LoadProntuario(ModeloRisco, codigocps, false);
        for (auto it = respostas.cbegin(); it != respostas.cend(); ++it)
            db::exec(db(), "UPDATE PRONTUARIO SET PRONT_RESPOSTA = :R WHERE PRONT_CPS = :C AND ID_PRONT_PERG = :P",
                     {{"R", it.value()}, {"C", codigocps}, {"P", it.key()}}, &transacao());
        grava();
    }
    QVariant campo(const char* nome)
    {
        // The column name is pasted into the SQL because a name cannot be a bound parameter; the
        // key is bound.
        return db::scalar(db(), QString("SELECT %1 FROM CPS1 WHERE CODIGOCPS = :C").arg(nome), {{"C", codigocps}},
                          &transacao());
    }
    int itens(const QString& onde = {})
    {
        // The extra condition is appended to the WHERE clause, so it must begin with " AND ".
        return db::scalar(db(), "SELECT COUNT(*) FROM CPS2 WHERE CODIGOCPS2 = :C" + onde, {{"C", codigocps}}, &transacao())
            .toInt();
    }

    std::unique_ptr<TFrProntuarios> frame;
    devices::PainelChamadaSimulado painel;
    int codigocps = 0;
};

TEST_F(FrameRisco, theAnswersAreCopiedIntoTheAttendanceWithTheClass)
{
    responde({{1, "120 80"}, {2, "88"}, {3, "AMARELO"}});
    // The load inside responde saw empty answers, so this second one does the copying. "120 80"
    // goes to TA1 as it is and to PA as "120x80", and AMARELO, asked under CLASSIFICAÇÃO DE RISCO,
    // becomes GRAVIDADE "A".
    frame->LoadProntuario(ModeloRisco, codigocps, false);
    EXPECT_EQ(campo("PA").toString(), "120x80");
    EXPECT_EQ(campo("TA1").toString(), "120 80");
    EXPECT_EQ(campo("FC").toString(), "88");
    EXPECT_EQ(campo("GRAVIDADE").toString(), "A");
}

TEST_F(FrameRisco, theMeasurementIsChargedOnceOnASusPlanWithItsSwitch)
{
    parametro("AferricaoPA", "S");
    parametro("PAfericaoPA", "0");
    responde({{1, "120 80"}});
    frame->LoadProntuario(ModeloRisco, codigocps, false);
    // Loading the same answer again must find the charge already made, so the count stays at 1
    // rather than 2.
    frame->LoadProntuario(ModeloRisco, codigocps, false);
    EXPECT_EQ(itens(), 1);
    EXPECT_EQ(itens(" AND GRUPOSUS = '03' AND CODIGOAMB = '01100039' AND A_MEDICOS = 5"), 1);
    // Without the switch, nothing.
    db::exec(db(), "DELETE FROM CPS2", {}, &transacao());
    // Two removals from each list take off the two parameters added above and keep names and
    // values aligned. The earlier charge was deleted first, so a count of 0 shows that this load
    // charged nothing.
    VetorConfig.removeLast();
    VetorConfigVal.removeLast();
    VetorConfig.removeLast();
    VetorConfigVal.removeLast();
    frame->LoadProntuario(ModeloRisco, codigocps, false);
    EXPECT_EQ(itens(), 0);
}

// A second workstation on its own connection holds the attendance while it posts the
// same measurement.
TEST_F(FrameRisco, aMeasurementThatCannotBeChargedIsReportedAndChargedOnceLater)
{
    parametro("AferricaoPA", "S");
    parametro("PAfericaoPA", "0");
    responde({{1, "120 80"}});
    // The other connection can see and lock only committed rows, and it would meet this
    // transaction's own pending changes to the attendance if they were still open.
    transacao().commitRetaining();
    auto outra = secondConnection();
    db::Transaction tr(*outra);
    // WITH LOCK holds the attendance row until the rollback further down, so the load in between
    // runs into a row it cannot update.
    db::scalar(*outra, "SELECT CODIGOCPS FROM CPS1 WHERE CODIGOCPS = :C WITH LOCK", {{"C", codigocps}}, &tr);
    std::vector<std::exception_ptr> falhas;
    // The previous handler is kept and put back before the first ASSERT, which leaves the test on
    // failure; otherwise the installed lambda would keep a reference to a dead vector.
    const ui::Application::ExceptionHandler antes =
        ui::Application::setExceptionHandler([&](std::exception_ptr e) { falhas.push_back(e); });
    // The load itself must return normally: the database error reaches the handler once instead of
    // being thrown to the caller.
    frame->LoadProntuario(ModeloRisco, codigocps, false);
    ui::Application::setExceptionHandler(antes);
    ASSERT_EQ(falhas.size(), 1u);
    EXPECT_THROW(std::rethrow_exception(falhas[0]), db::EngineError);
    EXPECT_EQ(itens(), 0);
    // With the row released, the next load makes the charge that failed and the one after it adds
    // no second, giving exactly one item.
    tr.rollback();
    frame->LoadProntuario(ModeloRisco, codigocps, false);
    frame->LoadProntuario(ModeloRisco, codigocps, false);
    EXPECT_EQ(itens(" AND GRUPOSUS = '03' AND CODIGOAMB = '01100039'"), 1);
}

TEST_F(FrameRisco, aBilledAttendanceIsNeitherCopiedNorChangedAndShowsItsStoredAnswers)
{
    parametro("AferricaoPA", "S");
    responde({{1, "120 80"}});
    // The billing batch number is what blocks the attendance, and the same 7 must appear at the
    // end of the refusal message.
    db::exec(db(), "UPDATE CPS1 SET FATURA = 7 WHERE CODIGOCPS = :C", {{"C", codigocps}}, &transacao());
    grava();
    Dados->PosicionaNaChave(*Dados->CPS1, 0);
    frame->LoadProntuario(ModeloRisco, codigocps, false);
    // PA is still null because the answers were filled in after the first load, and the load that
    // would have copied them met the billed attendance.
    EXPECT_TRUE(campo("PA").isNull());
    EXPECT_EQ(itens(), 0);
    auto* pa = frame->findChild<QLineEdit*>("Resposta_1");
    ASSERT_NE(pa, nullptr);
    pa->setText("130 90");
    // The text was set by code and not typed, so the changed flag is raised by hand to make
    // leaving the edit try to save.
    frame->Alterou = true;
    dialogs.expect(ui::Error, QStringLiteral("Impossivel Modificar/Excluir Classificação de Risco\rCPS em lote de fatura. Lote:7"));
    frame->Edit1Exit(pa);
    dialogs.verify();
    // Pending events are run before the row is read, so work queued by the refusal is included in
    // the check that "120 80" is still stored.
    QCoreApplication::processEvents();
    EXPECT_EQ(db::scalar(db(), "SELECT PRONT_RESPOSTA FROM PRONTUARIO WHERE PRONT_CPS = :C AND ID_PRONT_PERG = 1",
                         {{"C", codigocps}}, &transacao())
                  .toString(),
              "120 80");
}

TEST_F(FrameRisco, thePatientIsCalledToTheClassificationPanel)
{
    responde({});
    parametro("PainelIP", "127.0.0.1");
    parametro("PainelPorta", "2600");
    frame->Paciente->click();
    ASSERT_EQ(painel.mensagens.size(), 1u);
    EXPECT_EQ(painel.mensagens[0].porta, 2600);
    // The message is the prefix "CR*" followed by the patient's name.
    EXPECT_EQ(painel.mensagens[0].bytes, QByteArray("CR*MARIA DE SOUZA"));
    // Without the parameters nor [chamador], the loopback on 2411; a refusal is the busy panel.
    VetorConfig = QStringList{QStringLiteral("NUMEROTOTALVETOR")};
    // Replacing both lists drops PainelIP and PainelPorta together, which leaves the call to its
    // default address and port.
    VetorConfigVal = QStringList{QStringLiteral("1")};
    painel.recusa = true;
    dialogs.expect(ui::Information, QStringLiteral("Painel de Chamada Ocupado. tentar Novamente."));
    frame->Paciente->click();
    dialogs.verify();
    painel.recusa = false;
    frame->Paciente->click();
    // Three clicks leave two messages, because the simulated panel does not record the call it
    // refused. The one at index 1 is therefore the call made after the refusal.
    ASSERT_EQ(painel.mensagens.size(), 2u);
    EXPECT_EQ(painel.mensagens[1].endereco, "127.0.0.1");
    EXPECT_EQ(painel.mensagens[1].porta, 2411);
}

TEST_F(FrameRisco, theCallReachesALoopbackPanelInTheWindowsCodePage)
{
    db::exec(db(), "UPDATE PACIENTE SET A_NOME = 'JOSÉ DA SILVA' WHERE CODIGOPAC = 300", {}, &transacao());
    grava();
    // Without the simulated panel the call goes out over a real socket to the server below.
    devices::ProtocoloPainelChamada::instala(nullptr);
    QTcpServer servidor;
    // No port is given, so the system picks a free one, and PainelPorta receives that number. This
    // keeps the test clear of ports already in use.
    ASSERT_TRUE(servidor.listen(QHostAddress::LocalHost));
    responde({});
    parametro("PainelIP", "127.0.0.1");
    parametro("PainelPorta", QString::number(servidor.serverPort()));
    frame->Paciente->click();
    ASSERT_TRUE(servidor.waitForNewConnection(2000));
    QTcpSocket* s = servidor.nextPendingConnection();
    QByteArray bytes;
    // The message may arrive in pieces, so reading goes on until the sender disconnects or 500 ms
    // pass without data. The readAll after the loop collects bytes still buffered when the
    // connection closed.
    while (s->state() == QAbstractSocket::ConnectedState && s->waitForReadyRead(500))
        bytes += s->readAll();
    bytes += s->readAll();
    // É is the single byte C9 in the Windows code page, where UTF-8 would need two. The space
    // after it also ends the hexadecimal escape, so the D of "DA" is not taken as part of it.
    EXPECT_EQ(bytes, QByteArray("CR*JOS\xC9 DA SILVA"));
}

TEST_F(FrameRisco, givingUpMarksTheAttendanceAfterTheQuestion)
{
    responde({});
    // The last argument is the reply given to the question; on Yes the attendance moves to STATUS
    // 9.
    dialogs.expect(ui::Confirmation, QStringLiteral("Gostaria realmente de marcar o paciente MARIA DE SOUZA como desistente?"),
                   ui::Button::Yes);
    frame->Desistiu->click();
    dialogs.verify();
    EXPECT_EQ(campo("STATUS").toInt(), 9);
}

TEST_F(FrameRisco, theSheetNeedsTheClassificationAndGetsTheKeyDateAndTime)
{
    std::optional<PedidoFichaRiscoFrame> impresso;
    Ganchos_RiscoFrame().ImprimeFicha = [&](const PedidoFichaRiscoFrame& p) { impresso = p; };
    // A blank answer counts as no classification, so the warning appears and the print hook is not
    // reached.
    responde({{3, " "}});
    dialogs.expect(ui::Warning, QStringLiteral("Favor definir a Classificação de Risco"));
    frame->Imprimir->click();
    dialogs.verify();
    EXPECT_FALSE(impresso);
    // The answer changes by SQL after the frame has loaded, so printing depends on the stored row
    // and not on what the controls show.
    responde({{3, "VERDE"}});
    frame->Imprimir->click();
    ASSERT_TRUE(impresso);
    EXPECT_EQ(impresso->Cps, codigocps);
    EXPECT_EQ(impresso->GrupoPai, ModeloRisco);
    EXPECT_EQ(impresso->wData, QDate::currentDate().toString("dd/MM/yyyy"));
    // The time changes between runs, so just its length is checked.
    EXPECT_EQ(impresso->wHora.size(), 5);
    EXPECT_TRUE(impresso->wEnfermeiro.startsWith("MARIA ENFERMEIRA / CR:"));
}

TEST_F(FrameRisco, glasgowNeedsAnOwnerAndSigningHandsTheLineToTheClient)
{
    int glasgow = 0;
    Ganchos_RiscoFrame().MostraGlasgow = [&](int c) { glasgow = c; };
    std::optional<DocumentoAssinatura> assinado;
    ServicoDeAssinatura().Assina = [&](const DocumentoAssinatura& d, QWidget*) {
        // The document is copied because the reference is good only for the duration of the call.
        assinado = d;
        return QString();
    };
    // SetUp ran this before the hooks and the signing service were set, so it is run again with
    // them in place before the two buttons are checked.
    LigaModoRisco(*frame);
    EXPECT_TRUE(frame->btGlasGow->isEnabled());
    EXPECT_TRUE(frame->BitBtn108->isEnabled());
    // No attendance has been loaded yet, so the scale is refused; after responde the same click
    // passes the attendance key to the hook.
    dialogs.expect(ui::Warning, QStringLiteral("Paciente não informado.\rSelecione um paciente!"));
    frame->btGlasGow->click();
    dialogs.verify();
    responde({{3, "VERDE"}});
    frame->btGlasGow->click();
    EXPECT_EQ(glasgow, codigocps);
    frame->BitBtn108->click();
    ASSERT_TRUE(assinado);
    EXPECT_EQ(assinado->tipo, TipoDocumentoAssinatura::ClassificacaoRisco);
    EXPECT_EQ(assinado->leiaute, LeiautePacoteAssinatura::Recuado);
    EXPECT_EQ(assinado->chave, QString::number(codigocps));
    EXPECT_EQ(assinado->filename, "CLASSISIFCACAO_DE_RISCO");
    // The name and the mother come from the PACIENTE row, and R10 from A_CID in the attendance
    // that SetUp inserted.
    EXPECT_EQ(assinado->paciente, "MARIA DE SOUZA");
    EXPECT_EQ(assinado->mae, "ANA");
    EXPECT_EQ(assinado->cid, "R10");
    EXPECT_EQ(assinado->profissional, "7");
}

TEST_F(FrameRisco, theAttendingProfessionalAndTheSpecialtyAreChangedFromTheRightColumn)
{
    // Professional 5 is the one already in MEDRESP and 9 is the replacement. These rows are
    // inserted before the frame loads, so both can be offered in the list.
    support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 5}, {"A_NOME", "DR CARLOS"}, {"ATIVO", "S"}}, {}, &transacao());
    support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 9}, {"A_NOME", "DRA BEATRIZ"}, {"ATIVO", "S"}}, {}, &transacao());
    support::insertRow(db(), "ESPECIALIDADE", {{"CODESP", "24"}, {"NOME", "PEDIATRIA"}}, {}, &transacao());
    grava();
    responde({});
    auto* medico = frame->findChild<QPushButton*>("SpeedButton1");
    auto* escolhaMedico = frame->findChild<QComboBox*>("w_MedResp");
    ASSERT_TRUE(medico && escolhaMedico);
    // One button does both steps: the first click opens the choice and turns its text to "Salvar",
    // the second stores the choice and turns it back to "Alterar".
    medico->click();
    EXPECT_EQ(medico->text(), "Salvar");
    // The item is found by the key it carries, not by its text. If the key were absent, findData
    // would give -1 and the box would be left without a choice.
    escolhaMedico->setCurrentIndex(escolhaMedico->findData(9));
    medico->click();
    EXPECT_EQ(medico->text(), "Alterar");
    EXPECT_EQ(campo("MEDRESP").toInt(), 9);
    auto* esp = frame->findChild<QPushButton*>("SpeedButton2");
    auto* escolhaEsp = frame->findChild<QComboBox*>("w_Especialidade");
    esp->click();
    escolhaEsp->setCurrentIndex(escolhaEsp->findData("24"));
    esp->click();
    // Trimmed so that padding from a fixed-width column does not matter to the comparison.
    EXPECT_EQ(campo("ESPECIALIDADE").toString().trimmed(), "24");
    EXPECT_EQ(frame->w_Esp->text(), "24 - PEDIATRIA");
}

}  // namespace WS_UNIDADE
}  // namespace
}  // namespace questionariostest
