// Moving an inpatient account's items between its treatment periods: the window of date
// plus time of day, the closed bill, the messages, and the date and hour changes done as
// one unit.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTimeEdit>

#include "EstadiaFixture.h"
#include "billing/extratos/xTransfTrat.h"
#include "billing/extratos/xTransfTratProc.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Modal.h"

namespace extratostest {
namespace {

// The tests run the transfer dialogs by script and then read the item rows to see which period
// they ended in. Each test creates a stay and its items, sets acao to the steps a user would take,
// queues any message it expects and passes the dialog through mostra to ui::Modal::exec. mostra
// fills in the periods and the window before acao runs. TTransfTrat works on INTER32 and
// TTransfTratProc on INTER3, and acao takes their common base so that one script can drive both.
const QString kSucesso = QStringLiteral("Mat/Med Transferidos com sucesso");
const QString kVazio = QStringLiteral("Nenhum item encontrado no período");
const QString kFechada = QStringLiteral("Conta já enviada!\rContacte com o Faturamento");

class Transferencia : public Estadia {
protected:
    // The dialog shown for the stay with the window of one day, from 1 to 2.
    template <class Dialogo>
    Dialogo& mostra(Dialogo& d, const QDate& dia, const QTime& de = QTime(0, 0), const QTime& ate = QTime(23, 59))
    {
        // The dialogs are shared instances, so the attendance is assigned anew on each showing and
        // not left over from an earlier test.
        d.CPS = cps;
        // The script is only registered here and runs once exec shows the dialog. It captures the
        // dates and times by reference, and these are often temporaries that last only to the end
        // of the calling statement. mostra therefore has to be called inside the argument of exec,
        // as the tests do.
        modal.answer<Dialogo>([&](Dialogo& f) {
            // The periods are chosen by their number in the combo's data, not by position or
            // caption, so the order of the entries does not matter.
            f.w_Tratamento1->setCurrentIndex(f.w_Tratamento1->findData(1));
            f.w_Tratamento2->setCurrentIndex(f.w_Tratamento2->findData(2));
            f.w_dataInicio->setDate(dia);
            f.w_dataFim->setDate(dia);
            f.w_Hora1->setTime(de);
            f.w_Hora2->setTime(ate);
            // acao may be empty, and then only the window is filled in. It stays set until a test
            // assigns another, so two showings in one test share the same steps.
            if (acao)
                acao(f);
        });
        return d;
    }
    std::function<void(TTransfTratamentos&)> acao;
};

TEST_F(Transferencia, theLastMinuteCoversItsSecondsAndTheDayAfterStaysOut)
{
    estadia();
    const QDate d = referencia();
    // The window ends at 23:59:00 as typed, yet an item at 23:59:30 has to be included. The item
    // at midnight, half a minute later, already belongs to the next day and must stay in period 1.
    const int dentro = matMed(cps, 1, d, QTime(23, 59, 30));
    const int cedo = matMed(cps, 1, d, QTime(0, 0));
    const int depois = matMed(cps, 1, d.addDays(1), QTime(0, 0));
    acao = [](TTransfTratamentos& f) {
        f.AtualizarClick();
        // The list shows the items at 00:00 and 23:59:30, so both ends of the day are inside
        // before anything is moved.
        EXPECT_EQ(f.Itens->recordCount(), 2);
        f.Transferir->click();
    };
    dialogs.expect(ui::Information, kSucesso);
    ui::Modal::exec(mostra(TTransfTrat::Instancia(), d));
    EXPECT_EQ(tratamentoDe("INTER32", dentro), 2);
    EXPECT_EQ(tratamentoDe("INTER32", cedo), 2);
    EXPECT_EQ(tratamentoDe("INTER32", depois), 1);
    // A moved item keeps in TRATANTERIOR the period it came from.
    EXPECT_EQ(coluna("INTER32", dentro, "TRATANTERIOR").toInt(), 1);
}

TEST_F(Transferencia, anEmptyWindowSaysNothingWasFound)
{
    estadia();
    const int fora = matMed(cps, 1, referencia().addDays(3), QTime(8, 0));
    // The transfer is pressed without refreshing the list first, and the mat/med dialog must still
    // answer with its message. The procedure dialog behaves differently without a refresh, as a
    // later test shows.
    acao = [](TTransfTratamentos& f) { f.Transferir->click(); };
    dialogs.expect(ui::Information, kVazio);
    ui::Modal::exec(mostra(TTransfTrat::Instancia(), referencia()));
    EXPECT_EQ(tratamentoDe("INTER32", fora), 1);
}

// periodoFechado says which of the two periods carries a bill number: 1 is the one items leave, 2
// the one they would enter.
struct CasoFechado {
    const char* nome;
    int periodoFechado;
};

class ContaFechada : public Transferencia, public ::testing::WithParamInterface<CasoFechado> {};

TEST_P(ContaFechada, aClosedBillOnEitherSideIsRefused)
{
    const CasoFechado& c = GetParam();
    const QVariantMap fechado{{"FATURANO", 55}};
    // Only the chosen period gets FATURANO and the other receives no extra columns, so each case
    // proves that one closed side is enough to refuse.
    estadia(c.periodoFechado == 1 ? fechado : QVariantMap{}, c.periodoFechado == 2 ? fechado : QVariantMap{});
    const int item = matMed(cps, 1, referencia(), QTime(9, 0));
    const int proc = procedimento(cps, 1, referencia(), QTime(9, 0));
    acao = [](TTransfTratamentos& f) {
        f.AtualizarClick();
        f.Transferir->click();
        // The script closes the dialog itself, so exec returns whatever the refused click has
        // done. One message is queued per dialog, although the steps both refresh and transfer.
        f.reject();
    };
    dialogs.expect(ui::Information, kFechada);
    ui::Modal::exec(mostra(TTransfTrat::Instancia(), referencia()));
    dialogs.expect(ui::Information, kFechada);
    ui::Modal::exec(mostra(TTransfTratProc::Instancia(), referencia()));
    EXPECT_EQ(tratamentoDe("INTER32", item), 1) << c.nome;
    EXPECT_EQ(tratamentoDe("INTER3", proc), 1) << c.nome;
}

// nome becomes the suffix of the test's name, so it has to be unique among the cases and made of
// letters, digits or underscores only.
INSTANTIATE_TEST_SUITE_P(Transferencia, ContaFechada,
                         ::testing::Values(CasoFechado{"source", 1}, CasoFechado{"target", 2}),
                         [](const auto& caso) { return std::string(caso.param.nome); });

TEST_F(Transferencia, theProcedureListMovesOnlyOnceRefreshed)
{
    estadia();
    const int item = procedimento(cps, 1, referencia(), QTime(9, 0));
    // The first showing presses transfer with no refresh: no message is queued and the item stays
    // in period 1. The second differs only by AtualizarClick and moves it to period 2.
    acao = [](TTransfTratamentos& f) { f.Transferir->click(); };
    ui::Modal::exec(mostra(TTransfTratProc::Instancia(), referencia()));
    EXPECT_EQ(tratamentoDe("INTER3", item), 1);
    acao = [](TTransfTratamentos& f) {
        f.AtualizarClick();
        f.Transferir->click();
    };
    ui::Modal::exec(mostra(TTransfTratProc::Instancia(), referencia()));
    EXPECT_EQ(tratamentoDe("INTER3", item), 2);
}

TEST_F(Transferencia, theHourChangeWritesEveryListedRow)
{
    // Both hour tests set this parameter to S before the dialog is shown.
    parametro(QStringLiteral("MudarDataMM"), QStringLiteral("S"));
    estadia();
    const int a = matMed(cps, 1, referencia(), QTime(8, 0));
    const int b = matMed(cps, 1, referencia(), QTime(9, 0));
    acao = [](TTransfTratamentos& f) {
        f.AtualizarClick();
        // The new hour carries 15 seconds, and both rows, which began with different hours, must
        // end with exactly 14:30:15.
        f.HoraNova->setTime(QTime(14, 30, 15));
        f.MudarHora->click();
    };
    ui::Modal::exec(mostra(TTransfTrat::Instancia(), referencia()));
    EXPECT_EQ(coluna("INTER32", a, "A_HORA").toDateTime().time(), QTime(14, 30, 15));
    EXPECT_EQ(coluna("INTER32", b, "A_HORA").toDateTime().time(), QTime(14, 30, 15));
}

TEST_F(Transferencia, aFailingHourUpdateLeavesEveryRowAsItWas)
{
    parametro(QStringLiteral("MudarDataMM"), QStringLiteral("S"));
    estadia();
    const int a = matMed(cps, 1, referencia(), QTime(8, 0));
    const int b = matMed(cps, 1, referencia(), QTime(9, 0));
    // The exception is created and committed first because the trigger's body refers to it by
    // name.
    db::exec(db(), "CREATE EXCEPTION RECUSA_TESTE 'recusado'");
    db().defaultTransaction().commitRetaining();
    // The trigger refuses an update of row b alone. Row a could be changed without error, so
    // finding it still at 08:00 proves that the failure on b undid the whole change.
    db::exec(db(), QStringLiteral("CREATE TRIGGER INTER32_RECUSA FOR INTER32 ACTIVE BEFORE UPDATE AS BEGIN "
                                  "IF (OLD.INTER3NO = %1) THEN EXCEPTION RECUSA_TESTE; END")
                       .arg(b));
    db().defaultTransaction().commitRetaining();
    acao = [](TTransfTratamentos& f) {
        f.AtualizarClick();
        f.HoraNova->setTime(QTime(14, 30));
        // The handler is called directly instead of through a button click, because Qt does not
        // support exceptions passing through its signal and slot calls and EXPECT_THROW has to
        // catch this one.
        EXPECT_THROW(f.MudarHoraClick(), db::EngineError);
        f.reject();
    };
    ui::Modal::exec(mostra(TTransfTrat::Instancia(), referencia()));
    EXPECT_EQ(coluna("INTER32", a, "A_HORA").toDateTime().time(), QTime(8, 0));
    EXPECT_EQ(coluna("INTER32", b, "A_HORA").toDateTime().time(), QTime(9, 0));
}

TEST_F(Transferencia, theMatMedListWritesBackOnlyTheDateAndDeletesARow)
{
    estadia();
    const int a = matMed(cps, 1, referencia(), QTime(8, 0));
    const int b = matMed(cps, 1, referencia(), QTime(9, 0));
    acao = [&](TTransfTratamentos& f) {
        f.AtualizarClick();
        db::DataSet& lista = *f.Itens;
        // Editing and deleting act on the row the list stands on, so each step locates its own row
        // first.
        ASSERT_TRUE(lista.locate("INTER3NO", a));
        // The quantity is locked against editing in the list, while A_DATA accepts a value and is
        // written back by post.
        EXPECT_TRUE(lista.field("QUANTIDADE").readOnly);
        lista.edit();
        lista.field("A_DATA").setValue(dia(referencia().addDays(1)));
        lista.post();
        ASSERT_TRUE(lista.locate("INTER3NO", b));
        lista.remove();
        f.reject();
    };
    ui::Modal::exec(mostra(TTransfTrat::Instancia(), referencia()));
    EXPECT_EQ(coluna("INTER32", a, "A_DATA").toDateTime().date(), referencia().addDays(1));
    // No row is left to read for the deleted item, so even its key comes back null.
    EXPECT_TRUE(coluna("INTER32", b, "INTER3NO").isNull());
}

}  // namespace
}  // namespace extratostest
