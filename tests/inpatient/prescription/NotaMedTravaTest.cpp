// Locking the prescription: the offer and the date limit, the first run's exam work done
// once and together, a refusal that leaves the prescription open, the charges one by one.
#include <QLabel>
#include <QPlainTextEdit>

#include "NotaMedFixture.h"
#include "data/agenda/xRegrasAgenda.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "inpatient/prescription/xJustificativa.h"
#include "inpatient/prescription/xTravaPrescricao.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/util/IniFile.h"

namespace {

using notamedtest::NotaMedTest;

// Runs the lock on prescriptions whose rows the tests insert, then reads the tables to see what it
// wrote. A test sets parameters, creates the attendance, prescription and items, opens the window,
// queues the expected dialogs and calls TravaPrescricao. IMPRESSO "S" marks a locked prescription,
// and PARCELA tells in which lock a medication line was taken. For exams, the requests in CPS6,
// the appointments in MARCACAO and the account items in INTER3 are counted, so work done twice or
// left behind by a refusal shows. The last test checks the mapping of exam codes to agendas by
// itself.
const char* const kPergunta =
    "A prescrição somente poderá ser aprazada após travamento.\rDeseja travar a Prescrição agora?";
// Shown both when there is nothing the current mode can lock and when a lock that was accepted
// fails on the way.
const char* const kNaoTravada = "A prescrição não foi travada.";
constexpr int kRadiologista = 8;

// Adds to the base fixture what a lock with exams needs: a plan with its price tables, two
// services in table 5, a professional for the X-ray agenda and a treatment. Tests choose their own
// parameters on top of that.
class Trava : public NotaMedTest {
protected:
    // The first lock also makes appointments, so the agenda's rules are connected to the data
    // module here.
    void ligaRegras() override { LigaRegrasAgenda(*Dados); }
    void SetUp() override
    {
        NotaMedTest::SetUp();
        // TABHON carries the same table number, 5, as the two services below; an exam code outside
        // them, such as 99999999, has no price to be charged by.
        convenio({{"TABHON", 5}, {"TABTAXA", 6}});
        // Keeps the password out of the way. A test that calls limpaParametrosNotaMed has to set
        // this again.
        parametro("SenhaNaPrescricao", "N");
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", kRadiologista}, {"A_NOME", "DR RAIO"}, {"ATIVO", "S"},
                                             {"INTER", "S"}});
        support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 1}, {"A_CODAMB", "32010010"}, {"TABELA", 5},
                                              {"A_NOME", "TORAX PA"}});
        support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 2}, {"A_CODAMB", "40301630"}, {"TABELA", 5},
                                              {"A_NOME", "HEMOGRAMA"}});
        support::insertRow(db(), "TRATAMENTO", {{"TRATAMENTO", 3}, {"NOME", "CLINICO"}, {"PRESCRICAO", "S"}});
        db().defaultTransaction().commitRetaining();
        // Reopened after the commit so that the list of professionals is read again with the one
        // just inserted.
        Dados->PesquisaMed->close();
        Dados->PesquisaMed->open();
        // The ini entry is not part of the test database, so its old value is kept here and
        // written back in TearDown.
        dicomAntes = IniConfig->readString("main", "dicom");
    }
    void TearDown() override
    {
        IniConfig->writeString("main", "dicom", dicomAntes);
        // The hook set by the authorization test captures a list local to that test, so it must
        // not outlive it.
        SolicitaAutorizacaoExame() = nullptr;
        NotaMedTest::TearDown();
    }
    // An inpatient attendance with its open treatment period.
    int internado()
    {
        const int cps = atendimento(3);
        support::insertRow(db(), "INTER2", {{"CODIGOINT", cps}, {"TRATAMENTO", 3}, {"FATURANO", 0}});
        return cps;
    }
    // CPSIMPOR is left out, which is how an exam not yet charged looks to the lock.
    void exame(int prescricao, int cps, const char* codigo, int servico)
    {
        support::insertRow(db(), "NOTAMED3", {{"A_NOTAMED", prescricao}, {"CODIGOCPS", cps}, {"CODIGOAMB", codigo},
                                              {"CODIGOSERV", servico}});
    }
    // Without a second argument PARCELA stays null: an open line, which the next lock numbers.
    void linha(int prescricao, const QVariant& parcela = {})
    {
        support::insertRow(db(), "NOTAMED2", {{"A_NOTAMED", prescricao}, {"MEDICAMENT", "DIPIRONA"}, {"PARCELA", parcela}});
    }
    // A null value comes back as 0, so the tests that care about null read the column through
    // db::scalar instead.
    int conta(const char* sql, const QVariantMap& p = {})
    {
        return db::scalar(db(), QString::fromLatin1(sql), p).toInt();
    }
    QString dicomAntes;
};

// Where the lock is not offered the button says why: nothing prescribed, everything
// locked already, or no open medication line to lock.
TEST_F(Trava, theOfferAsksOrEnds)
{
    const char* const semItens = "Prescrição sem itens!\rInclua os itens antes de travar.";
    const char* const jaTravada = "Prescrição já travada!";
    // The mode decides what can be locked. With only a care item, the empty mode ends in
    // kNaoTravada while "S" and "V" ask. An open line on a prescription already locked brings the
    // question again, since that line is still to be locked.
    const struct {
        const char* modo;
        const char* impresso;
        bool linhaAberta;
        bool cuidado;   // a care item only
        bool pergunta;
        const char* aviso;
    } casos[] = {
        {"", "N", false, false, false, semItens}, {"", "N", false, true, false, kNaoTravada},
        {"", "N", true, false, true, nullptr},    {"", "S", false, false, false, jaTravada},
        {"", "S", true, false, true, nullptr},    {"S", "N", false, true, true, nullptr},
        {"S", "N", false, false, false, semItens}, {"S", "S", false, false, false, jaTravada},
        {"S", "S", true, false, true, nullptr},   {"V", "N", false, true, true, nullptr},
        {"V", "S", false, false, false, jaTravada},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.modo) + "/" + c.impresso + (c.linhaAberta ? "/open line" : "") +
                     (c.cuidado ? "/care" : ""));
        // Drops what the previous case set, and with it the password parameter from SetUp, which
        // is put back on the next line.
        limpaParametrosNotaMed();
        parametro("SenhaNaPrescricao", "N");
        parametro("TravaPrescricao", c.modo);
        const int cps = internado();
        const int n = prescricao(cps, {{"IMPRESSO", c.impresso}});
        if (c.linhaAberta)
            linha(n);
        if (c.cuidado)
            support::insertRow(db(), "NOTAMED4", {{"PRESCRICAO", n}, {"CONTROLE", "Glicemia Capilar"}});
        TCad_NotaMed& f = abre(cps);
        // Answered No, so that no case locks anything and the row can be compared with its
        // starting value.
        if (c.pergunta)
            dialogs.expect(ui::Information, QString::fromUtf8(kPergunta), ui::Button::No);
        if (c.aviso)
            dialogs.expect(ui::Information, QString::fromUtf8(c.aviso));
        // The result tells whether the prescription is locked, not whether this call locked it:
        // with IMPRESSO "S" and an open line, the answer No still returns true.
        EXPECT_EQ(TravaPrescricao(f), QString(c.impresso) == "S");
        dialogs.verify();
        EXPECT_EQ(coluna(n, "IMPRESSO").toString().trimmed(), c.impresso);
    }
}

// After the lock the form says it is locked, in its header.
TEST_F(Trava, theLockedPrescriptionSaysSo)
{
    limpaParametrosNotaMed();
    parametro("SenhaNaPrescricao", "N");
    const int cps = internado();
    const int n = prescricao(cps, {{"IMPRESSO", "N"}});
    linha(n);
    TCad_NotaMed& f = abre(cps);
    // isHidden reads the label's own flag, so the check holds whether or not the window itself is
    // on the screen.
    EXPECT_TRUE(f.Image1()->isHidden());
    dialogs.expect(ui::Information, QString::fromUtf8(kPergunta), ui::Button::Yes);
    EXPECT_TRUE(TravaPrescricao(f));
    EXPECT_EQ(coluna(n, "IMPRESSO").toString().trimmed(), "S");
    EXPECT_FALSE(f.Image1()->isHidden());
    EXPECT_EQ(f.Image1()->text(), QString::fromUtf8("Prescrição Travada"));
}

TEST_F(Trava, theLockRunByThePrintStillAsksThePassword)
{
    limpaParametrosNotaMed();
    parametro("SenhaNaPrescricao", "S");
    // Kept to be put back at the end, as the replacement captures variables of the loop by
    // reference.
    const std::function<int()> antes = ConfirmaUsuario();
    for (const int confirmado : {0, 1}) {
        SCOPED_TRACE(confirmado);
        int perguntas = 0;
        ConfirmaUsuario() = [&] { ++perguntas; return confirmado; };
        const int cps = internado();
        // No items are inserted: with the question turned off, the stop for a prescription without
        // items does not apply either, and the confirmed round still locks.
        const int n = prescricao(cps, {{"IMPRESSO", "N"}});
        TCad_NotaMed& f = abre(cps);
        OpcoesTrava daImpressao;
        // Turns off only the offer. No dialog is queued in this test, yet the password must be
        // asked exactly once.
        daImpressao.pergunta = false;
        EXPECT_EQ(TravaPrescricao(f, daImpressao), confirmado == 1);
        EXPECT_EQ(perguntas, 1);
        EXPECT_EQ(coluna(n, "IMPRESSO").toString().trimmed() == "S", confirmado == 1);
    }
    ConfirmaUsuario() = antes;
}

TEST_F(Trava, theDateLimit)
{
    const QString recusa =
        QString::fromUtf8("Não é permitida a trava com data posterior\rDe acordo com os parametro: diasparaprescricao");
    // Tomorrow at midnight is still inside the limit and 07:00 is past it. Past the limit, either
    // the parameter or the user's super access opens the way, and an empty super access counts as
    // granted: only the "N" case is refused.
    const struct {
        const char* caso;
        QDateTime datahora;
        const char* permite;
        const char* superacesso;
        bool trava;
    } casos[] = {
        {"tomorrow 00:00", amanha(0), "", "N", true},
        {"tomorrow 07:00", amanha(7), "", "N", false},
        {"tomorrow 07:00, allowed", amanha(7), "S", "N", true},
        {"tomorrow 07:00, super user", amanha(7), "", "S", true},
        {"tomorrow 07:00, empty super access", amanha(7), "", "", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        limpaParametrosNotaMed();
        parametro("SenhaNaPrescricao", "N");
        parametro("permiteprescicaopost", c.permite);
        // The right is changed on the user's own row, before the window opens, and every case sets
        // it anew so none inherits it from the one before.
        db::exec(db(), "UPDATE USUARIOS SET SUPERACESSO2 = :S WHERE CODIGO = :U", {{"S", c.superacesso}, {"U", kUsuario}});
        const int cps = internado();
        const int n = prescricao(cps, {{"DATAHORA", c.datahora}});
        linha(n);
        TCad_NotaMed& f = abre(cps);
        // A date past the limit is refused before the offer: the error takes the place of the
        // question and does not follow it.
        if (c.trava)
            dialogs.expect(ui::Information, QString::fromUtf8(kPergunta), ui::Button::Yes);
        else
            dialogs.expect(ui::Error, recusa);
        EXPECT_EQ(TravaPrescricao(f), c.trava);
        dialogs.verify();
        EXPECT_EQ(coluna(n, "IMPRESSO").toString().trimmed() == "S", c.trava);
    }
}

TEST_F(Trava, theFirstLockSchedulesNumbersAndChargesItsExamsOnce)
{
    // The three settings work together: the ini entry brings the numbering, the first parameter
    // the appointments, and the second names the professional whose agenda takes the X-ray.
    IniConfig->writeString("main", "dicom", "S");
    parametro("MarcarExamePacInternado", "S");
    parametro("AgendaRXPacInterno", QString::number(kRadiologista));
    const int cps = internado();
    const int n = prescricao(cps);
    linha(n);
    exame(n, cps, "32010010", 1);
    // This code belongs to no imaging group, so it is charged like the X-ray but gets no request
    // and no appointment.
    exame(n, cps, "40301630", 2);
    TCad_NotaMed& f = abre(cps);
    dialogs.expect(ui::Information, QString::fromUtf8(kPergunta), ui::Button::Yes);
    ASSERT_TRUE(TravaPrescricao(f));
    dialogs.verify();

    EXPECT_EQ(coluna(n, "IMPRESSO").toString(), "S");
    EXPECT_FALSE(coluna(n, "DATAHORATRAVA").isNull());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM NOTAMED2 WHERE A_NOTAMED = :N AND PARCELA = 1", {{"N", n}}), 1);
    // One worklist request, for the X-ray, linked to its exam row and numbered.
    ASSERT_EQ(conta("SELECT COUNT(*) FROM CPS6 WHERE PRESCRICAO = :N", {{"N", n}}), 1);
    const int raioX = conta("SELECT SEQUENCIA FROM NOTAMED3 WHERE A_NOTAMED = :N AND CODIGOAMB = '32010010'", {{"N", n}});
    EXPECT_EQ(conta("SELECT EXAME FROM CPS6 WHERE PRESCRICAO = :N", {{"N", n}}), raioX);
    // Kept for two later checks: the appointment must carry this same number, and the next
    // prescription a higher one.
    const int numero = conta("SELECT DICOM FROM CPS6 WHERE PRESCRICAO = :N", {{"N", n}});
    EXPECT_GT(numero, 0);
    // The link to the account item goes on the exam's row in NOTAMED3; the request's own column
    // stays empty.
    EXPECT_TRUE(db::scalar(db(), "SELECT CPSIMPOR FROM CPS6 WHERE PRESCRICAO = :N", {{"N", n}}).isNull());
    // One appointment, the X-ray's, carrying that number.
    ASSERT_EQ(conta("SELECT COUNT(*) FROM MARCACAO WHERE CODIGOCPS = :C", {{"C", cps}}), 1);
    EXPECT_EQ(conta("SELECT DICOM FROM MARCACAO WHERE CODIGOCPS = :C", {{"C", cps}}), numero);
    EXPECT_EQ(conta("SELECT A_MEDICOS FROM MARCACAO WHERE CODIGOCPS = :C", {{"C", cps}}), kRadiologista);
    // Two account items of the period, each linked from its exam row.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM INTER3 WHERE CODIGOINT = :C", {{"C", cps}}), 2);
    // Counts an exam only if its CPSIMPOR leads to an account item with the same code, so crossed
    // links would give less than 2.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM NOTAMED3 E INNER JOIN INTER3 I ON (I.INTER3NO = E.CPSIMPOR) "
                    "WHERE E.A_NOTAMED = :N AND I.CODIGOAMB = E.CODIGOAMB",
                    {{"N", n}}),
              2);

    // A new line, then a second lock: part 2 and nothing else.
    linha(n);
    TCad_NotaMed& g = abre(cps);
    dialogs.expect(ui::Information, QString::fromUtf8(kPergunta), ui::Button::Yes);
    ASSERT_TRUE(TravaPrescricao(g));
    // The line of the first lock keeps part 1. The counts after this one repeat the earlier
    // totals, which shows that the exams were not worked through again.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM NOTAMED2 WHERE A_NOTAMED = :N AND PARCELA = 2", {{"N", n}}), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CPS6 WHERE PRESCRICAO = :N", {{"N", n}}), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM MARCACAO WHERE CODIGOCPS = :C", {{"C", cps}}), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM INTER3 WHERE CODIGOINT = :C", {{"C", cps}}), 2);

    // The next prescription's lock draws another number.
    const int outra = prescricao(cps);
    exame(outra, cps, "32010010", 1);
    // The same exam twice: two requests are expected, but a single number between them, because
    // one lock draws one number for its requests.
    exame(outra, cps, "32010010", 1);
    TCad_NotaMed& h = abre(cps);
    // The attendance has two prescriptions by now, so the form must be placed on the new one
    // before locking.
    ASSERT_TRUE(h.NotaMed->locate("A_NOTAMED", outra));
    // This prescription has exams and no medication line, which the default mode would not offer
    // to lock.
    parametro("TravaPrescricao", "S");
    dialogs.expect(ui::Information, QString::fromUtf8(kPergunta), ui::Button::Yes);
    ASSERT_TRUE(TravaPrescricao(h));
    EXPECT_EQ(conta("SELECT COUNT(DISTINCT DICOM) FROM CPS6 WHERE PRESCRICAO = :N", {{"N", outra}}), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CPS6 WHERE PRESCRICAO = :N", {{"N", outra}}), 2);
    EXPECT_GT(conta("SELECT MAX(DICOM) FROM CPS6 WHERE PRESCRICAO = :N", {{"N", outra}}), numero);
}

TEST_F(Trava, aRefusedAppointmentLeavesThePrescriptionOpenAndNothingWritten)
{
    IniConfig->writeString("main", "dicom", "S");
    parametro("MarcarExamePacInternado", "S");
    parametro("AgendaRXPacInterno", "77");   // no such professional in the agendas' list
    const int cps = internado();
    const int n = prescricao(cps);
    linha(n);
    // The X-ray is what makes the lock try an appointment; with a laboratory exam the missing
    // professional would never be noticed.
    exame(n, cps, "32010010", 1);
    TCad_NotaMed& f = abre(cps);
    // Queued in the order they come up: the offer, the agenda's refusal, then the lock's own
    // message that nothing was locked.
    dialogs.expect(ui::Information, QString::fromUtf8(kPergunta), ui::Button::Yes);
    dialogs.expect(ui::Warning, QString::fromUtf8("Favor Selecionar um Profissional antes de abrir um horário"));
    dialogs.expect(ui::Information, QString::fromUtf8(kNaoTravada));
    EXPECT_FALSE(TravaPrescricao(f));
    dialogs.verify();
    EXPECT_NE(coluna(n, "IMPRESSO").toString(), "S");
    // The medication line must be open again, so that a later lock can still take it as part 1.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM NOTAMED2 WHERE A_NOTAMED = :N AND PARCELA IS NULL", {{"N", n}}), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CPS6 WHERE PRESCRICAO = :N", {{"N", n}}), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM INTER3 WHERE CODIGOINT = :C", {{"C", cps}}), 0);
    // The form's dataset must agree with the table: a refused lock may not leave the prescription
    // looking locked on the screen.
    EXPECT_EQ(f.NotaMed->field("IMPRESSO").asString().trimmed() == "S", false);
}

TEST_F(Trava, anAuthorizedExamIsJustifiedOnceAndACancelWritesNothing)
{
    parametro("MarcarExamePacInternado", "S");
    // The range 40300000 to 40399999 takes in 40301630, which is how the exam below comes to need
    // an authorization.
    support::insertRow(db(), "SERVCONVENIO", {{"INDICE", 1}, {"CONVENIO", 1}, {"CODIGOAMB1", "40300000"},
                                              {"CODIGOAMB2", "40399999"}, {"AUTORIZA", "S"}});
    QList<PedidoAutorizacaoExame> pedidos;
    // Records each request and answers with a running number: 1 for the first, 2 for the second.
    SolicitaAutorizacaoExame() = [&pedidos](TDados&, const PedidoAutorizacaoExame& p) {
        pedidos << p;
        return int(pedidos.size());
    };
    const int cps = internado();
    const int n = prescricao(cps);
    linha(n);
    // The request is put straight into CPS6, with no exam row in NOTAMED3: the authorization is
    // sought from the prescription's requests.
    support::insertRow(db(), "CPS6", {{"CODIGOCPS6", cps}, {"CODIGOAMB", "40301630"}, {"CODIGOSERV", 2},
                                      {"PRESCRICAO", n}, {"QTDE", 1}});
    // Cancelled: nothing written.
    modal.result<TJustificativa>(QDialog::Rejected);
    TCad_NotaMed& f = abre(cps);
    dialogs.expect(ui::Information, QString::fromUtf8(kPergunta), ui::Button::Yes);
    EXPECT_FALSE(TravaPrescricao(f));
    dialogs.verify();
    EXPECT_NE(coluna(n, "IMPRESSO").toString(), "S");
    EXPECT_TRUE(pedidos.isEmpty());

    // Typed: one request with its justification.
    modal.answer<TJustificativa>([](TJustificativa& j) {
        j.Memo1->setPlainText(QStringLiteral("Controle de anemia"));
        return int(QDialog::Accepted);
    });
    // Same window as the cancelled attempt: it has to be able to offer and finish the lock without
    // being opened again.
    dialogs.expect(ui::Information, QString::fromUtf8(kPergunta), ui::Button::Yes);
    EXPECT_TRUE(TravaPrescricao(f));
    // Stops the test here if the list is empty, because the checks below index its first entry.
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(pedidos[0].codigoAMB, "40301630");
    EXPECT_EQ(pedidos[0].justificativa, "Controle de anemia");
    EXPECT_EQ(pedidos[0].medico, kMedico);
}

TEST_F(Trava, anExamWhoseItemIsRefusedIsListedAndTheOthersAreCharged)
{
    const int cps = internado();
    const int n = prescricao(cps);
    linha(n);
    exame(n, cps, "40301630", 2);
    // Comes after a good exam, so the count of account items shows that a refusal does not take
    // back what was charged before it.
    exame(n, cps, "99999999", 0);   // not in the plan's tables
    TCad_NotaMed& f = abre(cps);
    dialogs.expect(ui::Information, QString::fromUtf8(kPergunta), ui::Button::Yes);
    // The message names the exam and then gives the reason the account refused it.
    dialogs.expect(ui::Error, QString::fromUtf8("O exame 99999999 foi solicitado, mas não foi lançado na conta do "
                                                "atendimento.\rProcedimento/Taxa não Cadastrado!"));
    // Unlike a refused appointment, a refused charge does not hold back the lock.
    EXPECT_TRUE(TravaPrescricao(f));
    dialogs.verify();
    EXPECT_EQ(coluna(n, "IMPRESSO").toString(), "S");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM INTER3 WHERE CODIGOINT = :C", {{"C", cps}}), 1);
    // The refused exam stays without a link, so its row does not pass for a charged one.
    EXPECT_TRUE(
        db::scalar(db(), "SELECT CPSIMPOR FROM NOTAMED3 WHERE A_NOTAMED = :N AND CODIGOAMB = '99999999'", {{"N", n}})
            .isNull());
    EXPECT_FALSE(
        db::scalar(db(), "SELECT CPSIMPOR FROM NOTAMED3 WHERE A_NOTAMED = :N AND CODIGOAMB = '40301630'", {{"N", n}})
            .isNull());
}

TEST_F(Trava, anExamChargedBeforeTheLockIsNotChargedAgain)
{
    const int cps = internado();
    const int n = prescricao(cps);
    linha(n);
    exame(n, cps, "40301630", 2);
    // A filled CPSIMPOR is what marks an exam as charged. The attendance has no account items, so
    // the 0 counted below shows that the lock went by the column alone and added none.
    db::exec(db(), "UPDATE NOTAMED3 SET CPSIMPOR = 999 WHERE A_NOTAMED = :N", {{"N", n}});
    TCad_NotaMed& f = abre(cps);
    dialogs.expect(ui::Information, QString::fromUtf8(kPergunta), ui::Button::Yes);
    EXPECT_TRUE(TravaPrescricao(f));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM INTER3 WHERE CODIGOINT = :C", {{"C", cps}}), 0);
    EXPECT_EQ(conta("SELECT CPSIMPOR FROM NOTAMED3 WHERE A_NOTAMED = :N", {{"N", n}}), 999);
}

// Needs no fixture, as the agenda is found from the code alone. The ends of a range belong to it:
// 40812995 still gives the X-ray agenda and 40812996 gives none, just as 41101170 and 41101171
// part at the end of theirs. An empty name means that the exam is not scheduled.
TEST(GrupoImagem, theImagingGroupsAtTheirBounds)
{
    const struct {
        const char* codigo;
        const char* agenda;
    } casos[] = {{"32000000", "AgendaRXPacInterno"}, {"32999999", "AgendaRXPacInterno"},
                 {"40812995", "AgendaRXPacInterno"}, {"40812996", ""},
                 {"33010013", "AgendaUSPacInterno"}, {"34999999", "AgendaTCPacInterno"},
                 {"41101170", "AgendaRMPacInterno"}, {"41101171", ""},
                 {"40301630", ""}};
    for (const auto& c : casos)
        EXPECT_EQ(AgendaDoGrupoImagem(c.codigo), c.agenda) << c.codigo;
}

}  // namespace
