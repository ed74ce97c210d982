// Booking an authorization item through the scheduling forms' stand-ins: the checks before
// a booking, the watches that take the booking's number over, the booking check of every
// post and the other items of the request booked alike.
#include "billing/autorizacao/xControleAutoriza.h"
#include "billing/autorizacao/xGanchosControleAutoriza.h"
#include "data/xDados.h"
#include "data/xGanchosPrincipal.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/testing/MarcaCaixa.h"

#include <QTimer>

namespace {

// Test fixture that stands in for the booking forms. The hooks record each booking the panel asks
// for and lend it two integers owned by the fixture; a test plays the form by writing a booking
// number there and then calls the panel's timer handler by hand.
class ControleAutorizaMarcacao : public dadostest::ProgramaTest {
protected:
    ControleAutorizaMarcacao() : ProgramaTest(1) {}

    // The hooks capture `this`, so they are only valid while the fixture lives. Two of them return
    // int&, which lets the panel write to the fixture's fields as well as read them.
    void SetUp() override
    {
        ProgramaTest::SetUp();
        TGanchosControleAutoriza& g = GanchosControleAutoriza();
        g.MarcaConsulta = [this](const PedidoMarcacao& p) { consultas << p; };
        g.MarcaCirurgia = [this] { ++cirurgias; };
        g.AutorizacaoConsulta = [this]() -> int& { return autorizacaoConsulta; };
        g.AutorizacaoCirurgia = [this]() -> int& { return autorizacaoCirurgia; };
    }
    void TearDown() override
    {
        // The panel goes first, while the hooks and the data module it was built from are still in
        // place. The hooks are then emptied because they are reached through global functions and
        // would otherwise carry pointers to this fixture into the next test.
        painel_.reset();
        GanchosControleAutoriza() = {};
        MenuOpcao10Liberado() = {};
        ProgramaTest::TearDown();
    }
    void preparaBanco() override
    {
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 1}, {"A_NOME", "ANA LIMA"}, {"CONVENIO", 1}});
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 2}, {"A_NOME", "BRUNO DIAS"}, {"CONVENIO", 1}});
    }
    // A request of patient 1 with one item (its columns laid over an authorized one).
    int item(int tipo, const QVariantMap& colunas = {}, int numero = 60)
    {
        // The header is inserted only when its number is absent, so repeated calls add items to
        // one request. The `tipo` of a later call for the same number is therefore ignored.
        if (db::scalar(db(), "SELECT COUNT(*) FROM SOLICITAGUIA WHERE NUMERO = :N", {{"N", numero}}).toInt() == 0)
            support::insertRow(db(), "SOLICITAGUIA", {{"NUMERO", numero}, {"CODIGOPAC", 1}, {"TIPOGUIA", tipo},
                                                      {"CONVENIO", 1}, {"A_DATA", dia(QDate::currentDate())},
                                                      {"MEDRESP", "4455"}});
        const int indice = ++indice_;
        support::insertRow(db(), "SOLICITAGUIA2",
                           junta({{"INDICE", indice}, {"CODIGOCPS2", numero}, {"CODIGOAMB", "40808010"},
                                  {"PROCEDIMENTO", "TOMOGRAFIA"}, {"QUANTIDADE", 1}, {"STATUS", 2}, {"DESATIVAR", 0},
                                  {"DATA", dia(QDate::currentDate())}, {"VALIDADE", dia(QDate::currentDate().addDays(1))}},
                                 colunas));
        return indice;
    }
    // Commits the rows inserted so far, then opens a panel and puts its cursor on the item the
    // test acts on. cbNotAutorizado is unticked because item() fills DATA, and authorized items
    // are left out while the box is ticked. A second call replaces painel_, so references from an
    // earlier call must not be used again.
    TControleAutoriza& painel(int indice)
    {
        db().defaultTransaction().commitRetaining();
        painel_ = std::make_unique<TControleAutoriza>(*Dados);
        ui::testing::marcaCaixa(*painel_->cbNotAutorizado, false);
        painel_->FiltroClick();
        EXPECT_TRUE(painel_->Solicitacao->locate("INDICE", indice));
        return *painel_;
    }
    // Reads the table instead of the panel's dataset, so a check sees what was stored. The column
    // name is spliced into the SQL because an identifier cannot be a bound parameter.
    QVariant coluna(int indice, const char* c)
    {
        return db::scalar(db(), QStringLiteral("SELECT %1 FROM SOLICITAGUIA2 WHERE INDICE = :I").arg(QLatin1String(c)),
                          {{"I", indice}});
    }
    void marcacao(const char* tabela, int numero, int paciente, const QDate& data)
    {
        support::insertRow(db(), tabela, {{"NUMERO", numero}, {"CODIGOPAC", paciente}, {"DATA", dia(data)},
                                          {"A_MEDICOS", 5}});
    }

    std::unique_ptr<TControleAutoriza> painel_;
    QList<PedidoMarcacao> consultas;
    // The two authorization fields follow one cycle: -1 when no booking is awaited, 0 once a
    // booking has been started, then the booking's number, and -1 again after the watch has taken
    // it.
    int cirurgias = 0, autorizacaoConsulta = -1, autorizacaoCirurgia = -1, indice_ = 0;
};

TEST_F(ControleAutorizaMarcacao, anItemIsBookedOnlyOnceAuthorized)
{
    // Both signs of authorization are removed, the date and the status, so the click must end at
    // the message without reaching the hook or starting the watch.
    const int i = item(3, {{"DATA", QVariant()}, {"STATUS", 1}});
    TControleAutoriza& p = painel(i);
    dialogs.expect(ui::Information, "Só permitido após o procedimento for autorizado");
    p.BitBtn1Click();
    EXPECT_TRUE(consultas.isEmpty());
    EXPECT_FALSE(p.Timer1->isActive());
}

TEST_F(ControleAutorizaMarcacao, anItemBookedForItsPatientIsNotBookedAgain)
{
    marcacao("MARCACIRURGIA", 900, 1, QDate(2026, 5, 6));
    // The time sits on 30/12/1899, the zero day of Delphi-style date values, so only its time part
    // has meaning. The message joins it with the booking's own DATA: 06/05/26 and 07:30.
    db::exec(db(), "UPDATE MARCACIRURGIA SET HORA = :H WHERE NUMERO = 900",
             {{"H", QDateTime(QDate(1899, 12, 30), QTime(7, 30))}});
    const int i = item(1, {{"MARCACAO", 900}, {"STATUS", 3}});
    TControleAutoriza& p = painel(i);
    const QString medico = db::scalar(db(), "SELECT A_NOME FROM MEDICOS WHERE A_MEDICOS = 5").toString().trimmed();
    dialogs.expect(ui::Error, "Cirurgia marcada para:\rData.: 06/05/26\rHora..: 07:30\rMédico: " + medico);
    p.BitBtn1Click();
    EXPECT_EQ(cirurgias, 0);
    EXPECT_EQ(coluna(i, "MARCACAO").toInt(), 900);
}

TEST_F(ControleAutorizaMarcacao, anotherPatientsBookingIsDroppedAndANewBookingStarts)
{
    struct Caso {
        const char* tabela;
        int tipo;
    };
    for (const Caso& c : {Caso{"MARCACIRURGIA", 1}, Caso{"MARCACAO", 3}}) {
        SCOPED_TRACE(c.tabela);
        // Without this, item() would find request 60 from the first pass and keep its type 1, and
        // the second case would book a surgery instead of a consultation.
        db::exec(db(), "DELETE FROM SOLICITAGUIA");
        // The booking belongs to patient 2 while the item's request is patient 1's. The numbers
        // are 902 for the surgery case and 904 for the consultation case.
        marcacao(c.tabela, 901 + c.tipo, 2, QDate::currentDate());
        const int i = item(c.tipo, {{"MARCACAO", 901 + c.tipo}, {"STATUS", 3}});
        TControleAutoriza& p = painel(i);
        consultas.clear();
        cirurgias = 0;
        p.BitBtn1Click();
        // The foreign number is cleared and the status falls from booked (3) to authorized (2) in
        // the table itself, before any new booking has been taken over.
        EXPECT_TRUE(coluna(i, "MARCACAO").isNull());
        EXPECT_EQ(coluna(i, "STATUS").toInt(), 2);
        if (c.tipo == 1) {
            EXPECT_EQ(cirurgias, 1);
            EXPECT_TRUE(p.Timer2->isActive());
        } else {
            ASSERT_EQ(consultas.size(), 1);
            EXPECT_EQ(consultas.first().edBuscaPac, 1);
            EXPECT_EQ(consultas.first().w_Codigo, "4455");
            EXPECT_EQ(consultas.first().x_Codamb, "40808010");
            EXPECT_EQ(autorizacaoConsulta, 0);
            EXPECT_TRUE(p.Timer1->isActive());
        }
        // Drops any edit still open on the list before the panel is replaced or torn down.
        p.Solicitacao->cancel();
    }
}

TEST_F(ControleAutorizaMarcacao, therapiesNeedTheRightToBookConsultations)
{
    const int i = item(4);
    TControleAutoriza& p = painel(i);
    // The right is asked at each click: the same panel refuses now and books once the function
    // returns true. Type 4 goes through the consultation hook, as type 3 does.
    MenuOpcao10Liberado() = [] { return false; };
    dialogs.expect(ui::Error, "Você não tem acesso para marcar consultas");
    p.BitBtn1Click();
    EXPECT_TRUE(consultas.isEmpty());
    MenuOpcao10Liberado() = [] { return true; };
    p.BitBtn1Click();
    EXPECT_EQ(consultas.size(), 1);
    p.Solicitacao->cancel();
}

TEST_F(ControleAutorizaMarcacao, theWatchTakesTheAppointmentWithItsObservationAndARepostKeepsTheStamp)
{
    const QDate dataMarcada = QDate::currentDate().addDays(3);
    marcacao("MARCACAO", 950, 1, dataMarcada);
    const int i = item(3);
    TControleAutoriza& p = painel(i);
    p.BitBtn1Click();
    // The click left the shared number at 0, so this tick finds nothing to take and the watch must
    // stay active for a later one.
    p.Timer1Timer();   // nothing booked yet
    EXPECT_TRUE(p.Timer1->isActive());
    autorizacaoConsulta = 950;
    // The apostrophes check that the typed text reaches MARCACAO unchanged and does not break the
    // statement that stores it.
    dialogs.expectInput("Observação", QStringLiteral("Trazer exames d'água e 'jejum'"));
    p.Timer1Timer();
    EXPECT_FALSE(p.Timer1->isActive());
    EXPECT_EQ(autorizacaoConsulta, -1);
    EXPECT_EQ(coluna(i, "MARCACAO").toInt(), 950);
    EXPECT_EQ(coluna(i, "STATUS").toInt(), 3);
    EXPECT_EQ(coluna(i, "DATAMARCACAO").toDate(), dataMarcada);
    EXPECT_EQ(coluna(i, "USERMARCADO").toInt(), kUsuario);
    EXPECT_EQ(db::scalar(db(), "SELECT OBSERVACAO FROM MARCACAO WHERE NUMERO = 950").toString(),
              "Trazer exames d'água e 'jejum'");

    // Another post of the booked item by another user leaves the booking's stamp.
    db::exec(db(), "UPDATE SOLICITAGUIA2 SET USERMARCADO = 3 WHERE INDICE = :I", {{"I", i}});
    db().defaultTransaction().commitRetaining();
    // This destroys the panel behind `p`. The new one posts an unrelated field, and user 3 must
    // survive, which shows that the check made on every post stamps only a new booking.
    TControleAutoriza& q = painel(i);
    q.Solicitacao->edit();
    q.Solicitacao->field("SENHA").setValue("S77");
    q.Solicitacao->post();
    EXPECT_EQ(coluna(i, "USERMARCADO").toInt(), 3);
}

TEST_F(ControleAutorizaMarcacao, theSurgeryWatchTakesTheBookingWithoutObservation)
{
    marcacao("MARCACIRURGIA", 960, 1, QDate::currentDate().addDays(2));
    const int i = item(1);
    TControleAutoriza& p = painel(i);
    p.BitBtn1Click();
    EXPECT_EQ(cirurgias, 1);
    // Plays the surgery form handing over its number. Unlike the consultation watch, this one is
    // given no scripted observation.
    autorizacaoCirurgia = 960;
    p.Timer2Timer();
    EXPECT_FALSE(p.Timer2->isActive());
    EXPECT_EQ(coluna(i, "MARCACAO").toInt(), 960);
    EXPECT_EQ(coluna(i, "STATUS").toInt(), 3);
    EXPECT_EQ(autorizacaoCirurgia, -1);
}

TEST_F(ControleAutorizaMarcacao, theOtherItemsOfTheRequestDeactivatedOnesIncludedTakeTheBooking)
{
    marcacao("MARCACAO", 970, 1, QDate::currentDate().addDays(5));
    const int i = item(3, {{"MARCACAO", 970}, {"STATUS", 3}, {"DATAMARCACAO", dia(QDate::currentDate().addDays(5))}});
    const int outro = item(3);
    const int desativado = item(3, {{"DESATIVAR", 1}});
    // Already holds another booking, 971, and so must be passed over when the others receive 970.
    const int jaMarcado = item(3, {{"MARCACAO", 971}});
    TControleAutoriza& p = painel(i);
    // The menu's state is worked out when it pops up, so the handler has to run before its entries
    // are checked.
    p.PopupMenu1Popup();
    EXPECT_TRUE(p.AssociarItens1->isVisible());
    EXPECT_FALSE(p.RegistrarInternamento1->isEnabled());   // not an admission
    dialogs.expect(ui::Warning, "As demais solicitações foram registradas para a marcação");
    p.AssociarItensClick();
    for (int x : {outro, desativado}) {
        EXPECT_EQ(coluna(x, "MARCACAO").toInt(), 970);
        EXPECT_EQ(coluna(x, "STATUS").toInt(), 3);
        EXPECT_EQ(coluna(x, "DATAMARCACAO").toDate(), QDate::currentDate().addDays(5));
    }
    EXPECT_EQ(coluna(jaMarcado, "MARCACAO").toInt(), 971);
}

}  // namespace
