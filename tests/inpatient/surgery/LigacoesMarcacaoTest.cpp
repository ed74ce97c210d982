// The booking's ties to other desks: the admission request made from a booking, the
// booking an authorization request asks for, and the patient registry shortcuts.
#include <QPushButton>
#include <QTest>

#include "CirurgiaFixture.h"
#include "data/xGanchosSolicitaInter.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/ui/testing/AoMostrar.h"

namespace cirurgiatest {
namespace {

// Drives the booking form through its own handlers and reads the results back from the tables. The
// global hook that would show the request form is swapped for one that records the request number,
// so a test sees both what was stored and what was shown. Rows are inserted before the form loads
// the day, the wanted booking is made current, and the expected dialogs are queued before the
// handler that raises them. The fixture puts the hook back afterwards.
class Ligacoes : public Cirurgia {
protected:
    void SetUp() override
    {
        // The base goes first: the UPDATE below needs the database and the physician row it
        // prepares.
        Cirurgia::SetUp();
        antes = SolicitaInter();
        // The lambda captures this fixture, so the hook must not outlive the test; TearDown
        // restores the saved one.
        SolicitaInter() = [this](QWidget*, const QString&, const QString&, int solicitacao) {
            mostradas.push_back(solicitacao);
        };
        // The first test expects this same value in MEDRESP, which shows that the request takes
        // the physician's A_CREMEB and not the A_MEDICOS key.
        db::exec(db(), QStringLiteral("UPDATE MEDICOS SET A_CREMEB = '12345' WHERE A_MEDICOS = :M"), {{"M", Medico}});
    }
    void TearDown() override
    {
        SolicitaInter() = antes;
        Cirurgia::TearDown();
    }

    std::function<void(QWidget*, const QString&, const QString&, int)> antes;
    // Request numbers in the order shown; empty means that the request form was never opened.
    std::vector<int> mostradas;
};

TEST_F(Ligacoes, anAdmissionRequestIsStoredWithItsItemAndShownInTheRequestForm)
{
    const int ana = paciente("ANA LIMA");
    const qint64 n = marcacao(Dia, QTime(8, 0),
                              {{"CODIGOPAC", ana}, {"CONVENIO", Plano}, {"CODIGOAMB", "30101010"}, {"CID", "K359"}});
    TMarcacCirurgica& f = abre(Dia);
    // The handler takes no booking number, so the current row has to be the wanted one.
    ASSERT_TRUE(f.MarcaCirurgia->locate("NUMERO", n));
    dialogs.expect(ui::Confirmation, "Deseja realmente criar uma solicitação de Internamento para esse paciente",
                   ui::Button::Yes);
    f.CriarSolicitacaoClick();

    // An assertion that stops the test, because mostradas[0] below would read past the end of an
    // empty vector.
    ASSERT_EQ(mostradas.size(), 1u);
    const int pedido = mostradas[0];
    EXPECT_EQ(coluna("SOLICITAGUIA", "CONVENIO", "NUMERO", pedido).toInt(), Plano);
    EXPECT_EQ(coluna("SOLICITAGUIA", "CODIGOPAC", "NUMERO", pedido).toInt(), ana);
    EXPECT_EQ(coluna("SOLICITAGUIA", "MEDRESP", "NUMERO", pedido).toString(), "12345");
    EXPECT_EQ(coluna("SOLICITAGUIA", "A_CID", "NUMERO", pedido).toString(), "K359");
    EXPECT_EQ(coluna("SOLICITAGUIA", "TIPOGUIA", "NUMERO", pedido).toInt(), 1);
    EXPECT_EQ(coluna("SOLICITAGUIA", "HISTORICO", "NUMERO", pedido).toString(), "Favor Preencher o histórico");
    // The item points to its request through CODIGOCPS2; its own INDICE is fetched first and then
    // used to read the other columns.
    const QVariant item = coluna("SOLICITAGUIA2", "INDICE", "CODIGOCPS2", pedido);
    ASSERT_FALSE(item.isNull());
    EXPECT_EQ(coluna("SOLICITAGUIA2", "CODIGOAMB", "INDICE", item).toString(), "30101010");
    // This link back to the booking is what lets a later attempt find that a request already
    // exists, as the next test shows with a row made by hand.
    EXPECT_EQ(coluna("SOLICITAGUIA2", "MARCACAO", "INDICE", item).toLongLong(), n);
    EXPECT_EQ(coluna("SOLICITAGUIA2", "DATAMARCACAO", "INDICE", item).toDateTime().date(), Dia);
    EXPECT_EQ(coluna("SOLICITAGUIA2", "QUANTIDADE", "INDICE", item).toInt(), 1);
}

TEST_F(Ligacoes, aBookingWithARequestOrWithoutProcedureGetsNoNewRequest)
{
    const qint64 comPedido = marcacao(Dia, QTime(8, 0), {{"CODIGOAMB", "30101010"}});
    const QVariant pedido = support::insertRow(db(), "SOLICITAGUIA", {{"TIPOGUIA", 1}}, "NUMERO");
    support::insertRow(db(), "SOLICITAGUIA2", {{"CODIGOCPS2", pedido}, {"MARCACAO", comPedido}}, "INDICE");
    const qint64 semProcedimento = marcacao(Dia, QTime(9, 0));
    TMarcacCirurgica& f = abre(Dia);

    ASSERT_TRUE(f.MarcaCirurgia->locate("NUMERO", comPedido));
    // No question is queued here: an existing request has to be noticed before the user is asked
    // anything.
    dialogs.expect(ui::Warning, "Solicitação já existente para essa marcação");
    f.CriarSolicitacaoClick();
    ASSERT_TRUE(f.MarcaCirurgia->locate("NUMERO", semProcedimento));
    dialogs.expect(ui::Confirmation, "Deseja realmente criar uma solicitação de Internamento para esse paciente",
                   ui::Button::Yes);
    // The missing procedure, by contrast, is reported only after the user has answered Yes.
    dialogs.expect(ui::Error, "Impossível Criar Solicitação sem Procedimento selecionado na marcação");
    f.CriarSolicitacaoClick();

    EXPECT_TRUE(mostradas.empty());
    // The single rows are the ones inserted above, so the refusal for the missing procedure leaves
    // no request header without an item.
    EXPECT_EQ(support::countRows(db(), "SOLICITAGUIA"), 1);
    EXPECT_EQ(support::countRows(db(), "SOLICITAGUIA2"), 1);
}

TEST_F(Ligacoes, aRequestMadeByAnotherDeskWhileTheQuestionIsOpenIsNotMadeTwice)
{
    const qint64 n = marcacao(Dia, QTime(8, 0), {{"CONVENIO", Plano}, {"CODIGOAMB", "30101010"}});
    TMarcacCirurgica& f = abre(Dia);
    ASSERT_TRUE(f.MarcaCirurgia->locate("NUMERO", n));
    auto outra = secondConnection();
    // The other desk stores its request once the question is on screen, after the form's first
    // check has passed. Only a second check after the Yes can find it, hence a question followed
    // by a warning.
    const ui::testing::AoMostrar outraMesa([&] {
        const QVariant pedido = db::scalar(
            *outra, QStringLiteral("INSERT INTO SOLICITAGUIA (TIPOGUIA) VALUES (1) RETURNING NUMERO"));
        db::exec(*outra, QStringLiteral("INSERT INTO SOLICITAGUIA2 (CODIGOCPS2, MARCACAO) VALUES (:P, :N)"),
                 {{"P", pedido}, {"N", n}});
        // Without the commit the form's own connection would not see the other desk's rows.
        outra->defaultTransaction().commit();
    });
    dialogs.expect(ui::Confirmation, "Deseja realmente criar uma solicitação de Internamento para esse paciente",
                   ui::Button::Yes);
    dialogs.expect(ui::Warning, "Solicitação já existente para essa marcação");
    QTest::mouseClick(f.BtCriarSolicitacao, Qt::LeftButton);
    dialogs.verify();
    EXPECT_TRUE(mostradas.empty());
    // The one row is the other desk's; 2 would mean that the form had added its own.
    EXPECT_EQ(db::scalar(*outra, QStringLiteral("SELECT COUNT(*) FROM SOLICITAGUIA2 WHERE MARCACAO = :N"), {{"N", n}}).toInt(),
              1);
}

TEST_F(Ligacoes, theRequestedBookingIsMadeFromThePrefillAndItsNumberHandedBack)
{
    const int ana = paciente("ANA LIMA");
    for (const char* codigo : {"30101010", "30101020"})
        support::insertRow(db(), "SERVICOS", {{"A_CODAMB", codigo}, {"A_NOME", "CIRURGIA"}, {"ATIVO", "S"}, {"TABELA", 10}});
    support::insertRow(db(), "CID", {{"CID10", "K359"}, {"DESCR", "APENDICITE AGUDA"}});
    TMarcacCirurgica& f = abre(Dia);
    f.Autorizacao = 0;
    f.xy_CodigoPac = ana;
    f.xy_Convenio = Plano;
    f.xy_CID = QStringLiteral("K359");
    // The prefill counts from 1 but the first column has no number: x_Codamb1 goes to CODIGOAMB
    // and x_Codamb3 to CODIGOAMB2. The second code is left unset, so CODIGOAMB1 must stay null
    // instead of the third moving up.
    f.x_Codamb1 = QStringLiteral("30101010");
    f.x_Codamb3 = QStringLiteral("30101020");
    // The prefill carries no time, so the save warns and fills HORA itself.
    dialogs.expect(ui::Warning, "Horário não informado para a marcação. Foi adicionado o horário atual.");
    f.SOLICITAGUIAExit();

    // It went in as 0 and comes back as the number of the new booking, which is how the caller
    // learns what was made.
    ASSERT_GT(f.Autorizacao, 0);
    const qint64 n = qint64(f.Autorizacao);
    EXPECT_EQ(col(n, "CODIGOPAC").toInt(), ana);
    EXPECT_EQ(col(n, "PACIENTE").toString(), "ANA LIMA");
    EXPECT_EQ(col(n, "CONVENIO").toInt(), Plano);
    EXPECT_EQ(col(n, "CID").toString(), "K359");
    EXPECT_EQ(col(n, "CODIGOAMB").toString(), "30101010");
    EXPECT_TRUE(col(n, "CODIGOAMB1").isNull());
    EXPECT_EQ(col(n, "CODIGOAMB2").toString(), "30101020");
    EXPECT_EQ(col(n, "FEITO").toString(), "0");
    EXPECT_EQ(col(n, "DATA").toDateTime().date(), Dia);
    EXPECT_FALSE(col(n, "HORA").isNull());
    // The prefill is used up, so a later booking cannot inherit this diagnosis.
    EXPECT_TRUE(f.xy_CID.isEmpty());
    EXPECT_EQ(f.MarcaCirurgia->state(), db::State::Browse);
}

TEST_F(Ligacoes, withTheOutpatientRuleABookingWithoutPatientCodeIsReported)
{
    // The same handler as in the previous test, but with no prefill and the parameter on, it
    // checks the current booking, which has no CODIGOPAC.
    parametro("CirurgAmbPront", "S");
    marcacao(Dia, QTime(8, 0));
    TMarcacCirurgica& f = abre(Dia);
    dialogs.expect(ui::Error, "Imorssivel registrar cirurgia, paciente sem cadastro");
    f.SOLICITAGUIAExit();
}

TEST_F(Ligacoes, changingTheRegistryOfABookingWithoutPatientCodeIsRefused)
{
    marcacao(Dia, QTime(8, 0));
    TMarcacCirurgica& f = abre(Dia);
    dialogs.expect(ui::Error, "Registro sem Codigo do Paciente");
    f.AlterarCadastroClick();
}

}  // namespace
}  // namespace cirurgiatest
