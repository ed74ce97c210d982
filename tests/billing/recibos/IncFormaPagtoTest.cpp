/*
 * Adds payment forms to an attendance through the control's modal dialog and reads the resulting
 * RECIBO rows back. Each test stores an attendance, mostly with a partial receipt, opens the
 * control and queues an answer for the dialog before clicking BitBtn1, because the dialog runs
 * inside that click. What is split into instalments is the remainder: the attendance's amount less
 * the receipts it already has. The refusal cases check that the number of active receipts stays as
 * it was.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>

#include "RecibosFixture.h"
#include "billing/recibos/xFormasPagamento.h"
#include "billing/recibos/xIncFormaPagto.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"

namespace recibostest {
namespace {

class IncFormaPagto : public RecibosTest {
protected:
    // The dialog of the control's " + Forma de Pagamento", answered with a form, a number
    // of instalments and a verification code.
    void parcelas(TControleRecibos& f, const QString& forma, const QString& numero, bool fecha = true)
    {
        modal.answer<TIncFormaPagto>([=](TIncFormaPagto& d) {
            d.ComboBox1->setCurrentText(forma);
            // The form is chosen first because a debit card fixes the number at 1 and disables
            // this field.
            if (d.w_Numero->isEnabled())
                d.w_Numero->setText(numero);
            d.w_CV->setText("123456");
            if (fecha) {
                d.ConfirmarClick();
                return d.result();
            }
            // With fecha false a refusal is expected: ConfirmarClick throws db::Abort, and the
            // Rejected result then ends the dialog.
            EXPECT_THROW(d.ConfirmarClick(), db::Abort);
            return int(QDialog::Rejected);
        });
        f.BitBtn1Click();
    }

    struct Parcela {
        double valor;
        QDate vencimento;
        QDate data;
        QString cv;
    };
    std::vector<Parcela> lidas(const QString& forma)
    {
        db::Statement q(db());
        // The filter on FORMAP leaves out the partial receipt stored under another form, and
        // ordering by INDICE makes p[0] the first instalment.
        q.setSql("SELECT VALOR, VENCIMENTO, DATA, CODIGOVERIFICACAO FROM RECIBO WHERE CPS = :C AND FORMAP = :F "
                 "ORDER BY INDICE");
        q.param("C").setValue(cps);
        q.param("F").setValue(forma);
        q.execute();
        std::vector<Parcela> r;
        while (q.next())
            r.push_back({q.value(0).toDouble(), q.value(1).toDate(), q.value(2).toDateTime().date(), q.value(3).toString()});
        return r;
    }
};

TEST_F(IncFormaPagto, creditInThreeSplitsTheRemainderToTheCentDueEvery31Days)
{
    // Each instalment is the remainder divided by three to the cent, the last taking the
    // odd cent: the three always add up to the remainder, so none is refused.
    const struct {
        double liquido, pago;
        double parcelas[3];
    } casos[] = {{300, 200, {33.33, 33.33, 33.34}},
                 {350, 100, {83.33, 83.33, 83.34}},
                 {300.02, 0.01, {100.00, 100.00, 100.01}},
                 {300, 100, {66.67, 66.67, 66.66}}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.liquido - c.pago);
        atendimentoParticular(c.liquido);
        reciboGravado(c.pago);
        // Each case has a new attendance, so the previous form is released before controle() opens
        // one for it.
        form.reset();
        TControleRecibos& f = controle();
        parcelas(f, "4 - Crédito Visa", "3");
        const std::vector<Parcela> p = lidas("4 - Crédito Visa");
        ASSERT_EQ(p.size(), 3u);
        // ParcelasCartao is also called directly, from the date of the first stored row, so the
        // saved rows and the function must agree. Formatting with two decimals removes the binary
        // noise of a difference such as 300.02 - 0.01.
        const QList<recibos::Parcela> esperadas = recibos::ParcelasCartao(
            "4 - Crédito Visa", util::Currency::parse(QString::number(c.liquido - c.pago, 'f', 2)), 3, p[0].data);
        for (int i = 0; i < 3; ++i) {
            EXPECT_DOUBLE_EQ(p[i].valor, c.parcelas[i]);
            EXPECT_DOUBLE_EQ(esperadas[i].valor.toDouble(), c.parcelas[i]);
            // The instalments fall due 31, 62 and 93 days after their date.
            EXPECT_EQ(p[i].vencimento, p[i].data.addDays(31 * (i + 1)));
            EXPECT_EQ(p[i].vencimento, esperadas[i].vencimento);
            EXPECT_EQ(p[i].cv, "123456");
        }
    }
}

TEST_F(IncFormaPagto, theDueDateOfOneInstalmentFollowsTheCard)
{
    struct Caso {
        const char* forma;
        int dias;
    };
    // A single instalment does not use the 31-day step: the days depend on the card, so credit
    // Visa falls due after 2 days and Hipercard debit on the same day.
    const Caso casos[] = {{"7 - Débito Visa", 1}, {"4 - Crédito Visa", 2}, {"3 - Hipercard Débito", 0},
                          {"A - Elo Credito", 1}, {"9 - Outras Bandeiras Credito", 0}};
    for (const Caso& c : casos) {
        atendimentoParticular(100);
        reciboGravado(40);
        form.reset();
        TControleRecibos& f = controle();
        parcelas(f, QString::fromUtf8(c.forma), "1");
        const std::vector<Parcela> p = lidas(QString::fromUtf8(c.forma));
        ASSERT_EQ(p.size(), 1u) << c.forma;
        EXPECT_DOUBLE_EQ(p[0].valor, 60) << c.forma;
        EXPECT_EQ(p[0].vencimento, p[0].data.addDays(c.dias)) << c.forma;
    }
}

TEST_F(IncFormaPagto, aDebitCardIsOneReceiptWhateverTheNumber)
{
    atendimentoParticular(100);
    reciboGravado(30);
    TControleRecibos& f = controle();
    modal.answer<TIncFormaPagto>([](TIncFormaPagto& d) {
        // The number is typed before the card is chosen, to show that choosing a debit card turns
        // the 4 back into 1 and locks the field.
        d.w_Numero->setText("4");
        d.ComboBox1->setCurrentText("7 - Débito Visa");
        EXPECT_EQ(d.w_Numero->text(), "1");
        EXPECT_FALSE(d.w_Numero->isEnabled());
        d.ConfirmarClick();
        return d.result();
    });
    f.BitBtn1Click();
    ASSERT_EQ(lidas("7 - Débito Visa").size(), 1u);
    // The stored 30 and the single debit receipt of 70 add up to the attendance's 100.
    EXPECT_DOUBLE_EQ(totalAtivo(cps), 100);
}

TEST_F(IncFormaPagto, aRefusedInstalmentLeavesNoNewReceipt)
{
    atendimentoParticular(300);
    reciboGravado(100);
    TControleRecibos& f = controle();
    // A rule of the list refuses the second instalment.
    int posts = 0;
    // The handler lets the first instalment post and aborts the second. An empty list afterwards
    // shows that the first was undone as well, and the Browse state that no row is left in edit.
    TDados::Encadeia(f.Recibo->beforePost, [&posts](db::DataSet&) {
        if (++posts == 2)
            throw db::Abort();
    });
    parcelas(f, "5 - Crédito Master", "3", false);
    EXPECT_TRUE(lidas("5 - Crédito Master").empty());
    EXPECT_EQ(ativos(cps), 1);
    EXPECT_EQ(f.Recibo->state(), db::State::Browse);
}

TEST_F(IncFormaPagto, fullCoverCreatesNothingAndKeepsTheDialogOpen)
{
    atendimentoParticular(100);
    TControleRecibos& f = controle();
    dialogs.expect(ui::Information,
                   "Valor total da(s) forma(s) de pagamento(s)\restá igual ao total do atendimento");
    parcelas(f, "4 - Crédito Visa", "2", false);
    // The test stores no receipt itself, yet one active receipt already covers the full 100. The
    // remainder is zero and the count must stay at one.
    EXPECT_EQ(ativos(cps), 1);
}

TEST_F(IncFormaPagto, noFormOrNoInstalmentCreatesNothing)
{
    for (const auto& [forma, numero] : {std::pair{"", "1"}, std::pair{"4 - Crédito Visa", "0"}}) {
        atendimentoParticular(100);
        reciboGravado(50);
        form.reset();
        TControleRecibos& f = controle();
        // fecha keeps its default here, so an empty form or zero instalments must make
        // ConfirmarClick return without throwing, and the stored 50 stays the only receipt.
        parcelas(f, QString::fromUtf8(forma), numero);
        EXPECT_EQ(ativos(cps), 1) << forma << numero;
    }
}


TEST_F(IncFormaPagto, aNumberThatIsNotAnIntegerCreatesNothing)
{
    atendimentoParticular(100);
    reciboGravado(50);
    TControleRecibos& f = controle();
    // The text that is not a number is reported in an error message and not thrown to the caller.
    // The dialog is not accepted, so the answer returns Rejected itself to end it.
    dialogs.expect(ui::Error, "'dois' não é um número inteiro válido");
    modal.answer<TIncFormaPagto>([](TIncFormaPagto& d) {
        d.ComboBox1->setCurrentText("4 - Crédito Visa");
        d.w_Numero->setText("dois");
        d.ConfirmarClick();
        EXPECT_FALSE(d.result() == QDialog::Accepted);
        return int(QDialog::Rejected);
    });
    f.BitBtn1Click();
    EXPECT_EQ(ativos(cps), 1);
}

}  // namespace
}  // namespace recibostest
