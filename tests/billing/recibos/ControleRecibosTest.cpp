/*
 * Drives the receipts control of a private attendance against the test database. A test stores the
 * attendance and perhaps some receipts, opens the form with controle(), acts on it and then reads
 * the totals and marks that were stored. Dialog answers are queued before the action that raises
 * them, in the order they appear. Where an exception is expected, the handler or the dataset is
 * called directly, while a click on the button is used where the form's own answer to a refusal
 * matters.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "RecibosFixture.h"
#include "billing/recibos/xFormasPagamento.h"
#include "billing/recibos/xGanchosRecibos.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/testing/MarcaCaixa.h"

namespace recibostest {
namespace {

// This text and the next refuse a new receipt as soon as it is asked for; kMaiorCPS refuses one
// when it is saved.
const QString kMaior = QStringLiteral("Valor total da(s) forma(s) de pagamento(s)\restá maior que o total do atendimento");
const QString kIgual = QStringLiteral("Valor total da(s) forma(s) de pagamento(s)\restá igual ao total do atendimento");
const QString kMaiorCPS = QStringLiteral("Valor total da(s) forma(s) de pagamento(s) está maior que o Total do CPS");

// Adds the change of logged user and the rights of a cashier, on which the receipts decide what
// may be done.
class ControleRecibos : public RecibosTest {
protected:
    // A cashier (not the master user) whose rights row for the form holds `flags`
    // (INCLUIR, ALTERAR, EXCLUIR), loaded as the login and the opener leave it.
    void entraCaixa(const char* flags)
    {
        logaComo(kUsuario);
        // The old row goes first, so the rights in force are those of the one row inserted below.
        db::exec(db(), "DELETE FROM ACESSOSM WHERE OPERADOR = :U", {{"U", kUsuario}});
        // Turns the letter at position i into a string of its own, so flags must hold three
        // letters: "SNN" allows including and nothing else.
        const auto s = [&](int i) { return QString(QChar(QLatin1Char(flags[i]))); };
        support::insertRow(db(), "ACESSOSM", {{"OPERADOR", kUsuario}, {"PROGRAMA", "Controle de Recibos"},
                                              {"INCLUIR", s(0)}, {"ALTERAR", s(1)}, {"EXCLUIR", s(2)}});
        db::DataSet& acesso = *Dados->Acesso;
        // The query is closed before its text changes and is then opened for this user, since the
        // rights are read from the loaded dataset.
        acesso.close();
        acesso.sql().setLine(1, QStringLiteral("WHERE OPERADOR = :OPERADOR"));
        acesso.param(QStringLiteral("OPERADOR")).setValue(kUsuario);
        acesso.open();
    }
    // The logged user becomes `codigo`, a user the fixture already stored.
    void logaComo(int codigo)
    {
        // Reopened so that a user stored since the last opening is found. The row the cursor rests
        // on is the logged user. A failed ASSERT leaves this helper only; the calling test goes
        // on.
        Dados->Vendedor->close();
        Dados->Vendedor->open();
        ASSERT_TRUE(Dados->Vendedor->locate(QStringLiteral("CODIGO"), codigo));
    }
};

TEST_F(ControleRecibos, firstOpeningCreatesOneCashReceiptOfTheNetAmount)
{
    // No receipt is stored beforehand, so the one found below was made by the opening. The amount
    // is rounded to cents, 150.456 to 150.46, and the words follow the rounded amount.
    atendimentoParticular(150.456);
    TControleRecibos& f = controle();
    EXPECT_EQ(ativos(cps), 1);
    EXPECT_DOUBLE_EQ(totalAtivo(cps), 150.46);
    EXPECT_EQ(f.Recibo->field("FORMAP").asString(), "1 - Dinheiro");
    EXPECT_EQ(f.Recibo->field("A_NOME").asString(), "JOANA SILVA");
    EXPECT_EQ(f.Recibo->field("EXCLUIDO").asString(), "N");
    EXPECT_EQ(f.Recibo->field("USER1").asInteger(), 1);
    EXPECT_EQ(f.Extenso->text(), "CENTO E CINQUENTA REAIS E QUARENTA E SEIS CENTAVOS");
    // A second opening finds it and creates nothing.
    f.FormActivate();
    EXPECT_EQ(ativos(cps), 1);
}

// The receipt's date reads with its four-digit year and the payer's CPF with its mask, in
// the box and in the grid, while the CPF is stored as its digits.
TEST_F(ControleRecibos, theDateAndThePayersCpfReadTheBrazilianWay)
{
    atendimentoParticular(80);
    TControleRecibos& f = controle();
    db::exec(db(), "UPDATE RECIBO SET CPFCNPJ = '12345678909', DATA = '2026-12-19 10:30:00' WHERE CPS = :C", {{"C", cps}});
    db().defaultTransaction().commitRetaining();
    // The update went straight to the table, so the dataset is opened again to show it.
    f.Recibo->close();
    f.Recibo->open();
    EXPECT_EQ(f.w_Data->text(), "19/12/2026 10:30");
    // The column is found by its title, so the test does not depend on the order of the grid; -1
    // means that no column has it.
    int coluna = -1;
    for (int c = 0; c < f.Grade->model()->columnCount(); ++c)
        if (f.Grade->model()->headerData(c, Qt::Horizontal).toString() == QLatin1String("CPF/CNPJ"))
            coluna = c;
    ASSERT_GE(coluna, 0);
    EXPECT_EQ(f.Grade->model()->index(0, coluna).data().toString(), "123.456.789-09");
    EXPECT_EQ(f.Recibo->field("CPFCNPJ").asString(), "12345678909");
}

TEST_F(ControleRecibos, theRemainderIsProposedAndFullCoverIsRefused)
{
    atendimentoParticular(300);
    reciboGravado(100);
    TControleRecibos& f = controle();
    f.IncluirClick();
    // The amount proposed is what is still uncovered: 300 - 100 = 200.
    EXPECT_DOUBLE_EQ(f.Recibo->field("VALOR").asFloat(), 200);
    f.Recibo->field("FORMAP").setValue("2 - Cheque");
    dialogs.expect(ui::Confirmation, "Gravar Registro?", ui::Button::Yes);
    f.ConfirmarClick();
    EXPECT_DOUBLE_EQ(totalAtivo(cps), 300);
    // The receipts now add up to exactly 300. Nothing is left to receive, so the refusal comes
    // before a row is opened.
    dialogs.expect(ui::Information, kIgual);
    f.Incluir->click();
    EXPECT_EQ(f.Recibo->state(), db::State::Browse);
    EXPECT_EQ(ativos(cps), 2);
}

TEST_F(ControleRecibos, coverAboveTheNetRefusesANewReceipt)
{
    atendimentoParticular(100);
    reciboGravado(120);
    TControleRecibos& f = controle();
    // With 120 received against a net of 100 the message is another one, but the dataset stays in
    // browse in the same way.
    dialogs.expect(ui::Information, kMaior);
    f.Incluir->click();
    EXPECT_EQ(f.Recibo->state(), db::State::Browse);
}

TEST_F(ControleRecibos, anEditIsNotCountedTwice)
{
    atendimentoParticular(200);
    reciboGravado(150);
    reciboGravado(50, "2 - Cheque");
    // Changing a receipt takes this setting of the user; without it AlterarClick opens nothing.
    parametroUsuario("DescontoParticular", "S");
    TControleRecibos& f = controle();
    ASSERT_TRUE(f.Recibo->locate("FORMAP", "1 - Dinheiro"));
    f.AlterarClick();
    ASSERT_EQ(f.Recibo->state(), db::State::Edit);
    // The stored amount of the receipt being edited must be left out of the sum: 50 + 140 = 190
    // fits in 200, while counting the old 150 as well would give 340.
    f.Recibo->field("VALOR").setValue(140.0);
    dialogs.expect(ui::Confirmation, "Gravar Registro?", ui::Button::Yes);
    f.ConfirmarClick();
    EXPECT_DOUBLE_EQ(totalAtivo(cps), 190);
    // Above the net by one cent: refused, left open for correction.
    f.Recibo->locate("FORMAP", "1 - Dinheiro");
    f.AlterarClick();
    // 50 + 150.01 = 200.01, one cent above the net of 200.
    f.Recibo->field("VALOR").setValue(150.01);
    dialogs.expect(ui::Confirmation, "Gravar Registro?", ui::Button::Yes).expect(ui::Information, kMaiorCPS);
    f.Confirmar->click();
    EXPECT_EQ(f.Recibo->state(), db::State::Edit);
    f.Recibo->cancel();
    // Cancelling brings back the 140 saved before, so the total is again 50 + 140.
    EXPECT_DOUBLE_EQ(totalAtivo(cps), 190);
}

TEST_F(ControleRecibos, changingNeedsTheUsersOwnSetting)
{
    atendimentoParticular(200);
    TControleRecibos& f = controle();
    // The setting is not given here, so the handler returns without a message and without opening
    // the row.
    f.AlterarClick();
    EXPECT_EQ(f.Recibo->state(), db::State::Browse);
}

TEST_F(ControleRecibos, aSettledNoteLeavesTheTotals)
{
    atendimentoParticular(100);
    reciboGravado(100, "Z - Nota Promissória");
    TControleRecibos& f = controle();
    EXPECT_TRUE(f.BitBtn10->isVisibleTo(&f));
    f.BitBtn10Click();
    // A settled note is marked "B" and dated, neither active ("N") nor deleted ("S").
    EXPECT_EQ(coluna("RECIBO", "EXCLUIDO", "CPS", cps).toString(), "B");
    EXPECT_EQ(coluna("RECIBO", "RECEBIDOEM", "CPS", cps).toDate(), QDate::currentDate());
    f.IncluirClick();
    // The note no longer counts, so the whole 100 is proposed again and not a remainder of 0.
    EXPECT_DOUBLE_EQ(f.Recibo->field("VALOR").asFloat(), 100);
    f.Recibo->field("FORMAP").setValue("1 - Dinheiro");
    dialogs.expect(ui::Confirmation, "Gravar Registro?", ui::Button::Yes);
    f.ConfirmarClick();
    EXPECT_EQ(ativos(cps), 1);
    EXPECT_EQ(f.Recibo->recordCount(), 2);   // the settled note stays listed
}

TEST_F(ControleRecibos, deletionKeepsTheReceiptWithoutAReason)
{
    atendimentoParticular(100);
    TControleRecibos& f = controle();
    const int indice = f.Recibo->field("INDICE").asInteger();
    // The deletion asks twice, for a confirmation and for a reason. Without the reason the receipt
    // stays "N", even though the first answer was yes.
    dialogs.expect(ui::Confirmation, "Excluir Registro?", ui::Button::Yes).expectInput("Motivo", QString());
    f.ExcluirClick();
    EXPECT_EQ(coluna("RECIBO", "EXCLUIDO", "INDICE", indice).toString(), "N");
    dialogs.expect(ui::Confirmation, "Excluir Registro?", ui::Button::Yes).expectInput("Motivo", "pago em dobro");
    f.ExcluirClick();
    EXPECT_EQ(coluna("RECIBO", "EXCLUIDO", "INDICE", indice).toString(), "S");
    EXPECT_EQ(coluna("RECIBO", "MOTIVOEXC", "INDICE", indice).toString(), "pago em dobro");
    EXPECT_FALSE(coluna("RECIBO", "EXCLUSAO", "INDICE", indice).isNull());
    // The deleted receipt leaves the working list but is still found in the list of the second
    // page.
    EXPECT_TRUE(f.Recibo->isEmpty());
    f.PageControl1->setCurrentIndex(1);
    EXPECT_EQ(f.RecibosTotais->recordCount(), 1);
}

// Ctrl+Del on a payment line is the deletion of that receipt with its reason: the line is
// marked, the others stay, and no receipt ever leaves the table.
TEST_F(ControleRecibos, ctrlDelOnAPaymentLineMarksThatReceiptOnly)
{
    atendimentoParticular(100);
    const int dinheiro = reciboGravado(50, "1 - Dinheiro");
    const int cheque = reciboGravado(50, "2 - Cheque");
    TControleRecibos& f = controle();
    // The key acts on the current row, so the receipt to be marked is made current first.
    ASSERT_TRUE(f.Recibo->locate("INDICE", dinheiro));
    dialogs.expect(ui::Confirmation, "Excluir Registro?", ui::Button::Yes).expectInput("Motivo", "lançado em dobro");
    QKeyEvent ctrlDel(QEvent::KeyPress, Qt::Key_Delete, Qt::ControlModifier);
    QCoreApplication::sendEvent(f.Grade, &ctrlDel);
    // Confirms that the key press raised both dialogs before the stored marks are read.
    dialogs.verify();
    EXPECT_EQ(coluna("RECIBO", "EXCLUIDO", "INDICE", dinheiro).toString(), "S");
    EXPECT_EQ(coluna("RECIBO", "MOTIVOEXC", "INDICE", dinheiro).toString(), QString::fromUtf8("lançado em dobro"));
    EXPECT_EQ(coluna("RECIBO", "EXCLUIDO", "INDICE", cheque).toString(), "N");
    // The count goes by table rows, whatever their mark, so it would drop if the line had really
    // been deleted.
    EXPECT_EQ(support::countRows(db(), "RECIBO", "CPS = :C", {{"C", cps}}), 2);
    // Nor does any other way to the dataset's delete remove one.
    EXPECT_THROW(f.Recibo->remove(), db::Abort);
    // The dataset's own delete was aborted and took no row with it.
    EXPECT_EQ(support::countRows(db(), "RECIBO", "CPS = :C", {{"C", cps}}), 2);
}

// The rights are asked by the receipts themselves, whatever way leads to the change; the
// settlement of a note is a change.
TEST_F(ControleRecibos, includeChangeAndSettlementAskTheUsersRights)
{
    const QString semAcesso = QStringLiteral("Você não tem acesso para executar essa ação.");
    // Holds the rights given in one round and whether including and changing should then be
    // allowed.
    struct Caso {
        const char* nome;
        const char* direitos;   // INCLUIR, ALTERAR, EXCLUIR
        bool inclui, altera;
    };
    const Caso casos[] = {{"none", "NNN", false, false}, {"include only", "SNN", true, false}, {"all", "SSS", true, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The form of the round before is dropped first, so that controle() opens one for the new
        // attendance and user.
        form.reset();
        // The attendance and its note are stored as the master user; the limited user comes in
        // just before the form opens.
        logaComo(kMestre);
        atendimentoParticular(100);
        reciboGravado(40, "Z - Nota Promissória");
        entraCaixa(c.direitos);
        TControleRecibos& f = controle();
        if (!c.inclui)
            dialogs.expect(ui::Error, semAcesso);
        if (c.inclui) {
            f.Recibo->append();
            // Beginning a receipt is enough to show the right, so nothing is saved and the note
            // stays the only receipt.
            f.Recibo->cancel();
        } else {
            EXPECT_THROW(f.Recibo->append(), db::Abort);
        }
        if (!c.altera) {
            dialogs.expect(ui::Error, semAcesso);
            // In the "SNN" round this is the case that matters: the right to include does not
            // cover settling a note, which is refused and leaves its mark at "N".
            EXPECT_THROW(f.BitBtn10Click(), db::Abort);
            EXPECT_EQ(coluna("RECIBO", "EXCLUIDO", "CPS", cps).toString(), "N");
        } else {
            f.BitBtn10Click();
            EXPECT_EQ(coluna("RECIBO", "EXCLUIDO", "CPS", cps).toString(), "B");
        }
        // Checked in each round, so that a message left unused is reported under the round that
        // expected it.
        dialogs.verify();
    }
}

// Another workstation locks the attendance while this one types a receipt: the post meets
// the stored mark.
TEST_F(ControleRecibos, anAttendanceLockedByAnotherWorkstationRefusesTheReceipt)
{
    atendimentoParticular(100);
    reciboGravado(60);
    entraCaixa("SSS");
    TControleRecibos& f = controle();
    // The receipt is begun before the lock arrives, so neither the opening nor the append can
    // refuse it; that falls to the post.
    f.Recibo->append();
    f.Recibo->field("FORMAP").setValue("2 - Cheque");
    // A connection of its own stands for the other workstation. Its transaction is committed and
    // gone before the post below.
    std::unique_ptr<db::Database> outra = secondConnection();
    {
        db::Transaction tr(*outra);
        db::exec(*outra, "UPDATE CPS1 SET CONFERIDO = '1' WHERE CODIGOCPS = :C", {{"C", cps}}, &tr);
        tr.commit();
    }
    dialogs.expect(ui::Confirmation, "Gravar Registro?", ui::Button::Yes)
        .expect(ui::Error, "CPS já está conferido impossível alteração");
    EXPECT_THROW(f.ConfirmarClick(), db::Abort);
    f.Recibo->cancel();
    Dados->conexoes().TransFatura->commitRetaining();
    // Only the receipt of 60 stored at the start is left.
    EXPECT_EQ(ativos(cps), 1);
}

TEST_F(ControleRecibos, typeNineMayExceedTheNet)
{
    atendimentoParticular(100, {{"CODIGOPLA", 9}});
    TControleRecibos& f = controle();
    f.IncluirClick();
    // For this type no remainder is proposed, so the amount has to be typed.
    EXPECT_TRUE(f.Recibo->field("VALOR").isNull());
    f.Recibo->field("VALOR").setValue(50.0);
    f.Recibo->field("FORMAP").setValue("2 - Cheque");
    dialogs.expect(ui::Confirmation, "Gravar Registro?", ui::Button::Yes);
    f.ConfirmarClick();
    // The opening made a receipt of 100 and this one adds 50. The total of 150 is above the net of
    // 100 and is accepted without a message.
    EXPECT_DOUBLE_EQ(totalAtivo(cps), 150);
}

TEST_F(ControleRecibos, anInvalidPaymentFormIsRefused)
{
    atendimentoParticular(100);
    TControleRecibos& f = controle();
    f.Recibo->edit();
    dialogs.expect(ui::Information, "Forma de Pagamento Invalida");
    // The refusal comes as the value is set and not at the post, so the field keeps the form it
    // had.
    EXPECT_THROW(f.Recibo->field("FORMAP").setValue("J - Credito Antecipado "), db::Abort);
    EXPECT_EQ(f.Recibo->field("FORMAP").asString(), "1 - Dinheiro");
    f.Recibo->cancel();
}

TEST_F(ControleRecibos, cashDiscountLowersDebitReceiptsRescalesTheItemsAndLocks)
{
    atendimentoParticular(100);
    TControleRecibos& f = controle();
    f.Recibo->edit();
    // The receipt made by the opening is turned into a debit card one, the kind whose amount
    // should fall.
    f.Recibo->field("FORMAP").setValue("7 - Débito Visa");
    f.Recibo->post();
    f.Desconto(0);
    // Receipt and item both go from 100 to 90, so the two sides still agree, and the attendance is
    // then locked with CONFERIDO = '1'.
    EXPECT_DOUBLE_EQ(totalAtivo(cps), 90);
    EXPECT_EQ(conferido(cps), "1");
    EXPECT_DOUBLE_EQ(coluna("CPS2", "VALOR", "CODIGOCPS2", cps).toDouble(), 90);
    // The lock shows on the form at once: no second discount, no new receipt and no deletion.
    EXPECT_FALSE(f.BitBtn7->isEnabled());
    EXPECT_FALSE(f.Incluir->isEnabled());
    EXPECT_FALSE(f.Excluir->isEnabled());
}

TEST_F(ControleRecibos, theDiscountOfAConsultationIsAFixedAmount)
{
    atendimentoParticular(150, {}, "00010014");
    TControleRecibos& f = controle();
    f.Desconto(0);
    // Here 30 is taken off, 150 - 30 = 120; a tenth, as in the test above, would leave 135.
    EXPECT_DOUBLE_EQ(totalAtivo(cps), 120);
    EXPECT_DOUBLE_EQ(coluna("CPS2", "VALOR", "CODIGOCPS2", cps).toDouble(), 120);
}

TEST_F(ControleRecibos, theItemsAddUpToTheReceiptsAfterTheDiscount)
{
    atendimentoParticular(100);
    support::insertRow(db(), "CPS2", {{"CODIGOCPS2", cps}, {"CODIGOAMB", "10101020"}, {"VALOR", 0.01},
                                      {"QUANTIDADE", 1}, {"A_CODMOE", contatest::kMoeda}, {"DATA", dia(referencia())}, {"HORA", hora(10)}, {"A_MEDICOS", contatest::kMedico}});
    // The attendance's first item is cut down so that the three add up to the net: 33.33 + 0.01 +
    // 66.66 = 100.
    db::exec(db(), "UPDATE CPS2 SET VALOR = 33.33 WHERE CODIGOCPS2 = :C AND CODIGOAMB = '10101012'", {{"C", cps}});
    support::insertRow(db(), "CPS2", {{"CODIGOCPS2", cps}, {"CODIGOAMB", "10101039"}, {"VALOR", 66.66},
                                      {"QUANTIDADE", 1}, {"A_CODMOE", contatest::kMoeda}, {"DATA", dia(referencia())}, {"HORA", hora(10)}, {"A_MEDICOS", contatest::kMedico}});
    db().defaultTransaction().commitRetaining();
    // The items were changed behind the dataset, which has to be opened again before the form uses
    // it.
    cps2().close();
    cps2().open();
    TControleRecibos& f = controle();
    // At 80 of 100 the items become 26.664, 0.008 and 53.328, none of them a whole number of
    // cents. However they are rounded, their sum has to meet the 80 of the receipts.
    f.Desconto(1);
    EXPECT_DOUBLE_EQ(totalAtivo(cps), 80);
    // Compared with a small tolerance because the sum is read as a floating-point number.
    EXPECT_NEAR(db::scalar(db(), "SELECT SUM(VALOR) FROM CPS2 WHERE CODIGOCPS2 = :C", {{"C", cps}}).toDouble(), 80,
                1e-9);
}

TEST_F(ControleRecibos, twoConnectionsCannotBothAddTheLastReceipt)
{
    atendimentoParticular(100);
    reciboGravado(60);
    TControleRecibos& f = controle();
    // The other workstation checks the total under the attendance's lock and holds it.
    db::Transaction outra(db());
    // The call runs inside the other transaction, which goes on holding the attendance until its
    // commit below.
    EXPECT_EQ(TControleRecibos::TotalRecibos(db(), &outra, cps, contatest::kPaciente, true),
              util::Currency::fromInteger(60));
    f.IncluirClick();
    f.Recibo->field("FORMAP").setValue("2 - Cheque");
    dialogs.expect(ui::Confirmation, "Gravar Registro?", ui::Button::Yes);
    // The attendance is held by the other transaction, so the post fails in the database engine
    // and not by a rule of the form. The receipt stays open and can be confirmed again.
    EXPECT_THROW(f.ConfirmarClick(), db::EngineError);
    EXPECT_EQ(ativos(cps), 1);
    // It adds the last 40 and commits: this workstation's receipt is now above the net.
    db::exec(db(), "INSERT INTO RECIBO (CPS, CODIGOPAC, VALOR, FORMAP, EXCLUIDO) VALUES (:C, :P, 40, '2 - Cheque', 'N')",
             {{"C", cps}, {"P", contatest::kPaciente}}, &outra);
    outra.commit();
    // The total is taken again at each saving: 60 + 40 from the other desk + 40 here = 140, above
    // the net of 100.
    dialogs.expect(ui::Confirmation, "Gravar Registro?", ui::Button::Yes).expect(ui::Information, kMaiorCPS);
    f.Confirmar->click();
    f.Recibo->cancel();
    EXPECT_DOUBLE_EQ(totalAtivo(cps), 100);
}

// A receipt refused as above the net lets the attendance go with its refusal: another
// desk writes to it at once, while this one's receipt is still open for correction.
TEST_F(ControleRecibos, aRefusedReceiptLetsTheAttendanceGoAtOnce)
{
    atendimentoParticular(100);
    reciboGravado(60);
    TControleRecibos& f = controle();
    f.IncluirClick();
    f.Recibo->field("FORMAP").setValue("2 - Cheque");
    // 60 + 50 = 110 is above the net of 100, so the saving is refused.
    f.Recibo->field("VALOR").setValue(50.0);
    dialogs.expect(ui::Confirmation, "Gravar Registro?", ui::Button::Yes).expect(ui::Information, kMaiorCPS);
    f.Confirmar->click();
    dialogs.verify();
    EXPECT_EQ(f.Recibo->state(), db::State::Insert);
    const std::unique_ptr<db::Database> outra = secondConnection();
    db::Transaction tr(*outra);   // no wait: a lock still held is refused at once
    // Writes '0' and not '1', so that the attendance is not marked as locked and the corrected
    // receipt can still be posted.
    EXPECT_NO_THROW(db::exec(*outra, "UPDATE CPS1 SET CONFERIDO = '0' WHERE CODIGOCPS = :C", {{"C", cps}}, &tr));
    tr.commit();
    // Corrected, the same receipt is saved.
    f.Recibo->field("VALOR").setValue(40.0);
    dialogs.expect(ui::Confirmation, "Gravar Registro?", ui::Button::Yes);
    // 60 + 40 = 100 just fits.
    f.Confirmar->click();
    dialogs.verify();
    // Counted through the other connection, which sees the receipt only once it has been
    // committed.
    EXPECT_EQ(support::countRows(*outra, "RECIBO", "CPS = :C AND VALOR = 40", {{"C", cps}}), 1);
}

TEST_F(ControleRecibos, searchByNumberFindsOnlyReceiptsOfThisAttendance)
{
    // The second attendance becomes the current one, so the form opens on it and alheio belongs to
    // the other.
    const int outro = atendimentoParticular(50);
    const int alheio = reciboGravado(50);
    atendimentoParticular(100);
    const int proprio = reciboGravado(100);
    TControleRecibos& f = controle();
    dialogs.expectInput("Código", QString::number(alheio));
    f.BotaoNomeClick();
    // The number exists, but under another attendance, so the search comes back empty.
    EXPECT_TRUE(f.Recibo->isEmpty());
    dialogs.expectInput("Código", QString::number(proprio));
    f.BotaoNomeClick();
    EXPECT_EQ(f.Recibo->field("INDICE").asInteger(), proprio);
    // Makes sure there really were two attendances; with one, the search above would prove
    // nothing.
    EXPECT_NE(outro, cps);
}

TEST_F(ControleRecibos, removingThePayerClearsTheBoxesAndUntickingRestoresThem)
{
    atendimentoParticular(100);
    TControleRecibos& f = controle();
    f.w_CpfCnpj->setText("12345678909");
    dialogs.expect(ui::Confirmation, "Gravar Registro?", ui::Button::Yes);
    f.Recibo->edit();
    // The CPF is saved with the receipt before the boxes are emptied, and it is what they show
    // again after the box is unticked.
    f.ConfirmarClick();
    ui::testing::marcaCaixa(*f.cbTitular, true);
    EXPECT_TRUE(f.w_NomePaciente->text().isEmpty());
    EXPECT_TRUE(f.w_CpfCnpj->text().isEmpty());
    ui::testing::marcaCaixa(*f.cbTitular, false);
    EXPECT_EQ(f.w_NomePaciente->text(), "JOANA SILVA");
    EXPECT_EQ(f.w_CpfCnpj->text(), "12345678909");
}

TEST_F(ControleRecibos, theEntryFunctionOpensTheControlOnTheCurrentAttendance)
{
    atendimentoParticular(80);
    // SEGURADO is expected in the holder's box and A_CPF in the payer's, so both are stored before
    // the form opens.
    db::exec(db(), "UPDATE PACIENTE SET SEGURADO = 'JOSE SILVA', A_CPF = '12345678909' WHERE CODIGOPAC = :P",
             {{"P", contatest::kPaciente}});
    db().defaultTransaction().commitRetaining();
    QWidget dono;
    int mostrado = 0;
    modal.answer<TControleRecibos>([&](TControleRecibos& f) {
        ++mostrado;
        EXPECT_EQ(f.NumeroCPS, cps);
        EXPECT_EQ(f.w_titular->text(), "JOSE SILVA");
        EXPECT_EQ(f.w_CpfCnpj->text(), "12345678909");
        EXPECT_EQ(f.Recibo->recordCount(), 1);
        return int(QDialog::Accepted);
    });
    AbreControleRecibos(&dono);
    // The checks on the form sit inside the answer and would be skipped if the form never opened;
    // the counter rules that out.
    EXPECT_EQ(mostrado, 1);
    EXPECT_EQ(ativos(cps), 1);
    EXPECT_DOUBLE_EQ(totalAtivo(cps), 80);
}

// Opened again on a stored receipt, the control shows its amount as the first time.
TEST_F(ControleRecibos, aStoredReceiptShowsItsAmountInItsFormat)
{
    atendimentoParticular(1250);
    reciboGravado(1250);
    QWidget dono;
    QString valor;
    modal.answer<TControleRecibos>([&](TControleRecibos& f) {
        // The text is copied while the form is open and compared after it has closed.
        valor = f.w_Valor->text();
        return int(QDialog::Accepted);
    });
    AbreControleRecibos(&dono);
    EXPECT_EQ(valor, "1.250,00");
}

TEST_F(ControleRecibos, aNewReceiptIsStampedWithTheTimeItIsMadeWhateverTheReceiptsListed)
{
    atendimentoParticular(100);
    // These receipts are there so that a date taken from the list, and not from the clock, could
    // show up.
    for (int i = 0; i < 3; ++i)
        reciboGravado(0.01);
    TControleRecibos& f = controle();
    // One second of slack: a stamp kept without milliseconds, say 10:00:05.000, would otherwise
    // fall before a start of 10:00:05.400.
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
    f.IncluirClick();
    const QDateTime data = f.Recibo->field("DATA").asDateTime();
    EXPECT_GE(data, antes);
    EXPECT_LE(data, QDateTime::currentDateTime());
    EXPECT_EQ(f.Recibo->field("VENCIMENTO").asDate(), QDate::currentDate());
    f.Recibo->cancel();
}

TEST_F(ControleRecibos, theHeaderPreviewLeavesTheCnpjOutWhenAsked)
{
    atendimentoParticular(100);
    TControleRecibos& f = controle();
    EXPECT_EQ(f.Cabecalho1->text(), "HOSPITAL TESTE");
    EXPECT_EQ(f.Cabecalho2->text(), "CNPJ 12.345.678/0001-90");
    parametro("ImpressoSemCPNJ", "S");
    // The header is built on activation, so the form is activated again after the parameter
    // changes.
    f.FormActivate();
    EXPECT_TRUE(f.Cabecalho2->text().isEmpty());
}

TEST_F(ControleRecibos, theAuditBoxSaysWhenNobodyIsRecorded)
{
    atendimentoParticular(100);
    TControleRecibos& f = controle();
    dialogs.expect(ui::Information, "Sem dados da auditoria do Registro!");
    // The users are cleared in an open edit and never posted; the cancel at the end puts them
    // back.
    f.Recibo->edit();
    f.Recibo->field("USER1").clear();
    f.Recibo->field("USER2").clear();
    // The handler gives its message and then aborts, so no audit data is shown.
    EXPECT_THROW(f.BotaoAuditoriaClick(), db::Abort);
    f.Recibo->cancel();
}

TEST_F(ControleRecibos, closingExportsAPrivateAttendanceByItsVariant)
{
    atendimentoParticular(100);
    // Keeps the variant of each export asked for, so that both their number and their kind can be
    // checked.
    std::vector<bool> exportados;
    Ganchos_Recibos().ExportaParticular = [&](TControleRecibos&, bool porForma) { exportados.push_back(porForma); };
    TControleRecibos& f = controle();
    EXPECT_TRUE(f.PodeFechar());
    EXPECT_TRUE(exportados.empty());   // the company does not export private attendances
    empresa({{"EXPCPSPARTICULAR", "S"}});
    // The spaces around the S must not matter: the export is still expected by payment form.
    parametro("ContasReceberFormaPagamento", " S ");
    EXPECT_TRUE(f.PodeFechar());
    // With this mark on the agreement the form closes without exporting.
    convenio({{"IMPCODTISS", "S"}});
    EXPECT_TRUE(f.PodeFechar());
    // Three closings, one export: the first lacked the company's setting and the third was held
    // back by the agreement.
    ASSERT_EQ(exportados, std::vector<bool>{true});
    // A refusal of the export keeps the form open.
    convenio({{"IMPCODTISS", "N"}});
    Ganchos_Recibos().ExportaParticular = [](TControleRecibos&, bool) { throw db::Abort(); };
    // The abort thrown by the export is caught and turned into a refusal to close.
    EXPECT_FALSE(f.PodeFechar());
    // The hook is global, so the throwing one must not stay behind.
    Ganchos_Recibos().ExportaParticular = nullptr;
}

TEST_F(ControleRecibos, aLockedAttendanceKeepsItsReceiptsAsTheyAre)
{
    // The lock is there before the form opens, so printing is left as the one command of the four.
    atendimentoParticular(100, {{"CONFERIDO", "1"}});
    reciboGravado(100);
    TControleRecibos& f = controle();
    EXPECT_FALSE(f.Incluir->isEnabled());
    EXPECT_FALSE(f.Alterar->isEnabled());
    EXPECT_FALSE(f.Excluir->isEnabled());
    EXPECT_TRUE(f.Imprimir->isEnabled());
}


TEST_F(ControleRecibos, movingThroughTheListShowsTheScreensWords)
{
    atendimentoParticular(2);
    reciboGravado(1);
    // Both receipts are worth 1, so a difference in the words cannot come from the amount.
    reciboGravado(1, "2 - Cheque");
    TControleRecibos& f = controle();
    EXPECT_EQ(f.Extenso->text(), "UM REAL");   // the system's words after the opening
    f.Recibo->last();
    // Moving to another row uses a different wording, "HUM" with a space at the end, and the
    // comparison is exact.
    EXPECT_EQ(f.Extenso->text(), "HUM REAL ");
}

}  // namespace
}  // namespace recibostest
