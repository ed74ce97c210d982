// The account page commands: the discount of a private patient, the paid-at-the-act
// column, the page switch, deleting items, the days of stay, the access-route rule and
// the send date of an inpatient period, and the appended item kept in sight.
#include <QApplication>
#include <QHeaderView>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

#include "PaginasContaFixture.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "reception/record/xRegistroAtendimento.h"

namespace paginascontatest {
namespace {

// Runs the account page's commands on records built by the fixture and checks three things: the
// stored columns, the state the datasets are left in, and what is visible or focused. Setup
// follows one order: services, plan type and parameters first, then abreRegistro, then the items.
// Rows written directly to the tables need a refresh or a reopen before the page can see them.
// Prompts and messages are queued before the command that raises them. The tests about focus and
// scrolling also need the area shown and the event loop run between steps.
class ComandosConta : public PaginasConta {};

TEST_F(ComandosConta, oDescontoDoParticularVaiAoItemEASomaAoAtendimento)
{
    servico(QStringLiteral("10101012"), {{"CH", 100.0}});
    tipoDoPlano(13);
    parametroUsuario(QStringLiteral("DescontoParticular"), QStringLiteral("S"));
    abreRegistro();
    lanca(QStringLiteral("10101012"));
    lanca(QStringLiteral("10101012"));
    // Both items get a discount of 1 directly in the table, so the header's sum can be told apart
    // from the one item's amount. The refresh brings the change into the dataset, and last() picks
    // the item to be discounted.
    db::exec(db(), "UPDATE CPS2 SET GLOSA = 1 WHERE CODIGOCPS2 = :C", {{"C", codigocps}});
    cps2().refresh();
    cps2().last();
    // The key is kept now so that the item can be read back by it whatever row is current after
    // the command.
    const int indice = item("INDICE").asInteger();
    dialogs.expectInput(QStringLiteral("Digitar no formato: Ex:2,32"), QStringLiteral("2,32"));
    conta->GridProcedimentoDblClick();
    EXPECT_TRUE(conta->GridProcedimento->colunaVisivel(colproc::GLOSA));
    EXPECT_DOUBLE_EQ(coluna("CPS2", "GLOSA", "INDICE", indice).toDouble(), 2.32);
    // The item's own 1 is replaced by 2.32 and the other item keeps its 1, so the account holds
    // 2.32 + 1 = 3.32.
    EXPECT_DOUBLE_EQ(coluna("CPS1", "GLOSA", "CODIGOCPS", codigocps).toDouble(), 3.32);
    // Updating the total must leave the header on the same account.
    EXPECT_EQ(cps1().field("CODIGOCPS").asInteger(), codigocps);
}

TEST_F(ComandosConta, oDescontoPodeIrAoCampoDeDescontoPorParametro)
{
    servico(QStringLiteral("10101012"), {{"CH", 100.0}});
    tipoDoPlano(13);
    parametroUsuario(QStringLiteral("DescontoParticular"), QStringLiteral("S"));
    // With this parameter the amount goes to the account's DESCONTO.
    parametro(QStringLiteral("InstDescontoParticularNoCPS"), QStringLiteral("S"));
    abreRegistro();
    lanca(QStringLiteral("10101012"));
    // An empty answer is taken as zero and not refused as an invalid value.
    dialogs.expectInput(QStringLiteral("Digitar no formato: Ex:2,32"), QString());
    conta->GridProcedimentoDblClick();
    EXPECT_DOUBLE_EQ(coluna("CPS1", "DESCONTO", "CODIGOCPS", codigocps).toDouble(), 0.0);
    // A null would also read as 0.0 above, so this line is what proves that a zero was really
    // written.
    EXPECT_FALSE(coluna("CPS1", "DESCONTO", "CODIGOCPS", codigocps).isNull());
}

TEST_F(ComandosConta, umDescontoQueNaoEValorDeixaOItemComoEstava)
{
    // Not a number, or an amount with more places than the cents the account stores.
    servico(QStringLiteral("10101012"), {{"CH", 100.0}});
    tipoDoPlano(13);
    parametroUsuario(QStringLiteral("DescontoParticular"), QStringLiteral("S"));
    abreRegistro();
    lanca(QStringLiteral("10101012"));
    // The first answer is not a number; the other two are numbers with three decimal places.
    for (const char* resposta : {"dois", "2,325", "0,015"}) {
        SCOPED_TRACE(resposta);
        dialogs.expectInput(QStringLiteral("Digitar no formato: Ex:2,32"), QString::fromUtf8(resposta));
        dialogs.expect(ui::Error, QStringLiteral("'%1' não é um valor válido").arg(QString::fromUtf8(resposta)));
        // The refusal shows its message and then throws Abort. The item is left in Edit with no
        // discount, so each round must cancel before the next one can start.
        EXPECT_THROW(conta->GridProcedimentoDblClick(), db::Abort);
        EXPECT_EQ(cps2().state(), db::State::Edit);
        EXPECT_TRUE(item("GLOSA").isNull() || item("GLOSA").asFloat() == 0.0);
        cps2().cancel();
    }
}

TEST_F(ComandosConta, glosaEReapresentacaoDigitadasSoEmCentavos)
{
    // What the grids' cells give the fields: more places than the cents are refused as
    // the private discount is, the field left as it was; two places are taken.
    servico(QStringLiteral("10101012"), {{"CH", 100.0}});
    produtoMatMed(501);
    abreRegistro();
    lanca(QStringLiteral("10101012"));
    matMedDireto(codigocps, 501, {{"QUANTIDADE", 2}});
    // The mat/med row was written straight to the table, so CPS3 is closed and opened to load it.
    db::DataSet& cps3 = *Dados->CPS3;
    cps3.close();
    cps3.open();
    ASSERT_FALSE(cps3.isEmpty());
    // The same rule is checked on both item datasets and both fields. "1.000,001" adds a thousands
    // separator, showing that the places are counted after the comma.
    for (db::DataSet* itens : {&cps2(), &cps3}) {
        SCOPED_TRACE(itens->objectName().toStdString());
        for (const char* campo : {"GLOSA", "REPRESENTA"}) {
            for (const char* texto : {"0,015", "2,325", "1.000,001"}) {
                SCOPED_TRACE(std::string(campo) + " " + texto);
                itens->edit();
                db::Field& f = itens->field(QString::fromLatin1(campo));
                // Taken after edit() and before the text is set, so that the comparison below
                // shows the refused text changed nothing.
                const QVariant antes = f.value();
                dialogs.expect(ui::Error, QStringLiteral("'%1' não é um valor válido").arg(QString::fromUtf8(texto)));
                EXPECT_THROW(f.setText(QString::fromUtf8(texto)), db::Abort);
                EXPECT_EQ(f.value(), antes);
                // The throw leaves the dataset in edit; cancelling keeps one text from affecting
                // the next.
                itens->cancel();
            }
        }
        itens->edit();
        itens->field(QStringLiteral("GLOSA")).setText(QStringLiteral("0,50"));
        itens->field(QStringLiteral("REPRESENTA")).setText(QStringLiteral("0,50"));
        EXPECT_DOUBLE_EQ(itens->field(QStringLiteral("GLOSA")).asFloat(), 0.5);
        EXPECT_DOUBLE_EQ(itens->field(QStringLiteral("REPRESENTA")).asFloat(), 0.5);
        itens->cancel();
    }
}

TEST_F(ComandosConta, oMestreNuncaVeAColunaPagoNoAto)
{
    concede(QStringLiteral("Informar pagamento do médico no ato"));
    abreRegistro();
    // Cleared before each call so that the value checked is one this call has set, not a leftover
    // from opening the page.
    conta->Coluna24.clear();
    conta->TabSheet1Show();
    EXPECT_EQ(conta->Coluna24, "S");
    EXPECT_TRUE(conta->GridProcedimento->colunaVisivel(colproc::A_SITUACAO));

    // The right granted above shows the column to the first user; after the change of user the
    // same call must hide it.
    entraMestre();
    conta->Coluna24.clear();
    conta->TabSheet1Show();
    EXPECT_EQ(conta->Coluna24, "N");
    EXPECT_FALSE(conta->GridProcedimento->colunaVisivel(colproc::A_SITUACAO));
}

TEST_F(ComandosConta, aTrocaDePaginaMostraEEscondeSeusSeisBotoes)
{
    abreRegistro();
    QWidget* doMatMed[] = {cad->SpeedButton60, conta->sbCodTiss, conta->SpeedButton23};
    QWidget* doProc[] = {conta->SpeedButton21, conta->SpeedButton57, conta->sp_TransferProcedimento};
    // Changing page does two things at once: it swaps which three buttons are shown, and it closes
    // one item dataset while opening the other. Code that needs CPS2 or CPS3 therefore depends on
    // the current page.
    conta->PageControl2->setCurrentWidget(conta->TabSheet2);
    // isHidden() reports the widget's own hidden flag, so it holds although the window is never
    // shown here; isVisible() would be false for all of them.
    for (QWidget* b : doMatMed)
        EXPECT_FALSE(b->isHidden()) << b->objectName().toStdString();
    for (QWidget* b : doProc)
        EXPECT_TRUE(b->isHidden()) << b->objectName().toStdString();
    EXPECT_FALSE(cps2().active());
    EXPECT_TRUE(Dados->CPS3->active());
    conta->PageControl2->setCurrentWidget(conta->TabSheet1);
    for (QWidget* b : doMatMed)
        EXPECT_TRUE(b->isHidden()) << b->objectName().toStdString();
    for (QWidget* b : doProc)
        EXPECT_FALSE(b->isHidden()) << b->objectName().toStdString();
    EXPECT_TRUE(cps2().active());
    EXPECT_FALSE(Dados->CPS3->active());
}

TEST_F(ComandosConta, osBotoesDosItensSeguemOEstadoDoItem)
{
    abreRegistro();
    conta->PageControl2->setCurrentWidget(conta->TabSheet1);
    // While a row is being inserted, neither including another nor deleting is offered; the cancel
    // gives the buttons back.
    cps2().append();
    EXPECT_FALSE(conta->SpeedButton29->isEnabled());
    EXPECT_FALSE(conta->SpeedButton27->isEnabled());
    cps2().cancel();
    EXPECT_TRUE(conta->SpeedButton29->isEnabled());
    EXPECT_TRUE(conta->SpeedButton28->isEnabled());
}

TEST_F(ComandosConta, excluirItemNumaLinhaVaziaNaoPerguntaNada)
{
    servico(QStringLiteral("10101012"), {{"CH", 10.0}});
    abreRegistro();
    conta->PageControl2->setCurrentWidget(conta->TabSheet1);
    // The first click finds no item at all, the second a row appended but not filled in. Neither
    // may ask for confirmation, which the empty message list proves for both.
    conta->SpeedButton27->click();
    cps2().append();
    conta->SpeedButton27->click();
    cps2().cancel();
    EXPECT_TRUE(dialogs.messages().empty());

    lanca(QStringLiteral("10101012"));
    dialogs.expect(ui::Confirmation, QStringLiteral("Excluir Procedimento?"), ui::Button::No);
    conta->SpeedButton27->click();
    // Answering No to the button's question keeps the item and never reaches the second question.
    EXPECT_EQ(contaItens(codigocps), 1);
    // The item rules ask their own question after the button's.
    dialogs.expect(ui::Confirmation, QStringLiteral("Excluir Procedimento?"), ui::Button::Yes);
    dialogs.expect(ui::Confirmation, QStringLiteral("Eliminar o Registro?"), ui::Button::Yes);
    conta->SpeedButton27->click();
    EXPECT_EQ(contaItens(codigocps), 0);
}

TEST_F(ComandosConta, incluirItemNaoFazNadaComOCabecalhoEmEdicao)
{
    abreRegistro();
    conta->PageControl2->setCurrentWidget(conta->TabSheet1);
    // Items cannot be added while the header has unsaved changes. The click is ignored without a
    // message, and the same click works once the edit is cancelled.
    cps1().edit();
    conta->SpeedButton29->click();
    EXPECT_EQ(cps2().state(), db::State::Browse);
    cps1().cancel();
    conta->SpeedButton29->click();
    EXPECT_EQ(cps2().state(), db::State::Insert);
}

// The first cell of the row "Incluir Item" opens is the one in sight, the procedure's
// code, whichever grid: what the clerk types never lands in a hidden date.
TEST_F(ComandosConta, oItemIncluidoComecaPeloCodigo)
{
    servico(QStringLiteral("10101012"), {{"CH", 100.0}});
    produtoMatMed(501);
    abreRegistro({{"PRINCIPAL", "10101012"}});
    area->show();
    area->activateWindow();
    // Keyboard focus is given only in an active window, so without this wait the focus checks
    // below could fail for reasons unrelated to the page.
    ASSERT_TRUE(QTest::qWaitForWindowActive(area));
    // Each page is paired with its grid, the code field that must be selected first, and a code
    // that exists for that field.
    const struct {
        QWidget* pagina;
        TGradeConta* grade;
        const char* campo;
        const char* digitado;
    } casos[] = {{conta->TabSheet1, conta->GridProcedimento, "CODIGOAMB", "10101012"},
                 {conta->TabSheet2, conta->GridMatMed, "CODIGOMM", "501"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.campo);
        conta->PageControl2->setCurrentWidget(c.pagina);
        QApplication::processEvents();
        // A real mouse click is used because it also moves the focus as a user's click does, which
        // click() would not.
        QTest::mouseClick(conta->SpeedButton29, Qt::LeftButton);
        // Lets posted events run before the state, focus and selected cell are checked.
        QApplication::processEvents();
        ASSERT_EQ(c.grade->dataSet()->state(), db::State::Insert);
        ASSERT_TRUE(c.grade->hasFocus());
        EXPECT_EQ(c.grade->campoSelecionado(), QLatin1String(c.campo));
        EXPECT_FALSE(c.grade->isColumnHidden(c.grade->currentIndex().column()));
        digita(QString::fromLatin1(c.digitado));
        QApplication::processEvents();
        EXPECT_TRUE(dialogs.messages().empty());
        // Typing must stay in the code cell and not move the selection to another column.
        EXPECT_EQ(c.grade->campoSelecionado(), QLatin1String(c.campo));
        // The focus may be on the cell's editor and not on the grid, so Escape goes to whichever
        // widget has it; the row itself is cancelled just after.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QApplication::processEvents();
        c.grade->dataSet()->cancel();
    }
}


// At the desk area of a 1366x768 screen, the row "Incluir Item" appends to a long account
// is in sight when the grid takes the focus, however far down the grid it lies.
TEST_F(ComandosConta, oItemIncluidoFicaAVistaNumaContaLonga)
{
    const int s = servico(QStringLiteral("10101012"), {{"CH", 100.0}});
    abreRegistro({{"PRINCIPAL", "10101012"}});
    // Thirty rows written straight to the table make the grid taller than the small area; the
    // refresh then loads them.
    for (int i = 0; i < 30; ++i)
        itemDireto(codigocps, QStringLiteral("10101012"), s);
    cps2().refresh();
    area->resize(1151, 634);
    area->show();
    for (QMdiSubWindow* j : area->subWindowList())
        j->showMaximized();
    cad->PageControl1->setCurrentIndex(0);
    conta->PageControl2->setCurrentWidget(conta->TabSheet1);
    QApplication::processEvents();
    auto* rolagem = cad->findChild<QScrollArea*>(QStringLiteral("scrollBody"));
    ASSERT_NE(rolagem, nullptr);
    TGradeConta* g = conta->GridProcedimento;
    // The second round repeats the steps after a cancel, so a scroll that worked for the first
    // insertion alone would be caught.
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        // Focus is taken away from the grid and the page scrolled back to the top, so the command
        // has to do both again by itself.
        conta->SpeedButton29->setFocus(Qt::MouseFocusReason);
        rolagem->verticalScrollBar()->setValue(0);
        conta->SpeedButton29->click();
        QApplication::processEvents();
        ASSERT_EQ(cps2().state(), db::State::Insert);
        ASSERT_TRUE(g->hasFocus());
        const int linha = g->currentIndex().row();
        EXPECT_EQ(linha, g->model()->rowCount() - 1);
        // There are two nested scrolling areas. The row's rectangle is first taken in the grid's
        // viewport and then mapped to that of the surrounding scroll area, where it must fit
        // whole; a row cut by the edge fails.
        const QRect naGrade(0, g->rowViewportPosition(linha), g->viewport()->width(), g->rowHeight(linha));
        const QRect naArea(g->viewport()->mapTo(rolagem->viewport(), naGrade.topLeft()), naGrade.size());
        EXPECT_TRUE(rolagem->viewport()->rect().contains(naArea))
            << naArea.y() << " of " << rolagem->viewport()->height();
        cps2().cancel();
    }
}

// So do the office account's item grids, each on its page.
TEST_F(ComandosConta, asGradesDeItensMostramSeisLinhasNumaTelaPequena)
{
    abreRegistro({{"PRINCIPAL", "10101012"}});
    area->resize(1151, 634);
    area->show();
    for (QMdiSubWindow* j : area->subWindowList())
        j->showMaximized();
    cad->PageControl1->setCurrentIndex(0);
    for (auto [pagina, grade] : {std::pair{conta->TabSheet1, conta->GridProcedimento},
                                 std::pair{conta->TabSheet2, conta->GridMatMed}}) {
        conta->PageControl2->setCurrentWidget(pagina);
        QApplication::processEvents();
        // The viewport leaves out the column header, so six default row heights here mean six full
        // rows of data.
        EXPECT_GE(grade->viewport()->height(), 6 * grade->verticalHeader()->defaultSectionSize())
            << grade->objectName().toStdString();
    }
}

TEST(DiasDeInternacao, doPrimeiroAoOnzeSaoDezDiasQualquerQueSejaHoje)
{
    // From 22:00 on the 1st to 08:00 on the 11th is less than ten full days, yet the result is 10:
    // dates are counted, not hours. Today's date is varied before and after the exit to show that
    // it has no effect once there is one.
    const QDateTime entrada(QDate(2026, 3, 1), QTime(22, 0));
    const QDateTime saida(QDate(2026, 3, 11), QTime(8, 0));
    for (const QDate hoje : {QDate(2026, 3, 5), QDate(2027, 1, 1)})
        EXPECT_EQ(TCad_CPSConta::DiasDeInternacao(entrada, saida, QDateTime(hoje, QTime(12, 0))), 10);
    // Without an exit the count runs to the given current time: the 1st to the 4th is 3, although
    // barely more than two days have passed.
    EXPECT_EQ(TCad_CPSConta::DiasDeInternacao(entrada, QDateTime(), QDateTime(QDate(2026, 3, 4), QTime(1, 0))), 3);
}

TEST_F(ComandosConta, oCodigoDeServicoZeroNaoExiste)
{
    abreRegistro();
    dialogs.expect(ui::Warning, QStringLiteral("Código de Serviço inexistente."));
    // Code 0 is answered with a warning instead of the service's details.
    conta->MostraInfoProcedimento(0);
    const int s = servico(QStringLiteral("10101012"), {{"A_NOME", "CONSULTA"}, {"A_TIPO", "B"}});
    // The text is one message with its parts separated by carriage returns, ending in the key that
    // servico returned.
    dialogs.expect(ui::Information, QStringLiteral("Tabela de Procedimentos: 1 - AMB 99\rProcedimento: 10101012 - "
                                                   "CONSULTA\rTipo: B\rCódigo Chave: ") +
                                        QString::number(s));
    conta->MostraInfoProcedimento(s);
}

TEST_F(ComandosConta, aRegraDaViaDeixaZeroSoNoDeMaiorValor)
{
    // The dearest service is neither the first nor the last one added, so the result cannot come
    // from the order of entry.
    servico(QStringLiteral("10101012"), {{"CH", 200.0}});
    servico(QStringLiteral("10101020"), {{"CH", 600.0}});
    servico(QStringLiteral("10101039"), {{"CH", 400.0}});
    abreRegistro();
    for (const char* c : {"10101012", "10101020", "10101039"})
        lanca(QString::fromLatin1(c));
    dialogs.expect(ui::Confirmation, QStringLiteral("Você tem certeza?"), ui::Button::No);
    conta->PanelAtalhosDblClick();
    dialogs.expect(ui::Confirmation, QStringLiteral("Você tem certeza?"), ui::Button::Yes);
    conta->PanelAtalhosDblClick();
    QStringList vias;
    QList<double> valores;
    // The items are read in the dataset's own order, so this checks the sorting as well as the
    // routes: 600 comes first with route 0, then the other two with route 1.
    for (cps2().first(); !cps2().eof(); cps2().next()) {
        vias << item("VIA").asString();
        valores << item("VALOR").asFloat();
    }
    EXPECT_EQ(vias, (QStringList{"0", "1", "1"}));
    ASSERT_EQ(valores.size(), 3);
    EXPECT_GE(valores[0], valores[1]);
    EXPECT_GE(valores[1], valores[2]);
    // Read from the table by code, this confirms that the zero belongs to the 600 service and was
    // stored.
    EXPECT_EQ(coluna("CPS2", "VIA", "CODIGOAMB", "10101020").toString(), "0");
}

TEST_F(ComandosConta, umUsuarioComumNaoLimpaADataDeEnvio)
{
    abreRegistro({{"CODIGOPLA", 3}});
    support::insertRow(db(), "INTER2", {{"CODIGOINT", codigocps}, {"CONVENIO", contatest::kConvenio}, {"TRATAMENTO", 1}, {"PARCELA", 1},
                                        {"A_DATA", dia(referencia())}, {"A_HORA", hora(10)}, {"A_VALOR1", 0.0},
                                        {"CODIGO", kUsuario},
                                        {"A_ENVIO", dia(QDate(2025, 3, 20))}, {"A_DATADIA", dia(QDate(2025, 3, 20))}});
    // The period was inserted directly, so the dataset is reopened to find it before the button is
    // used.
    Dados->Inter2->close();
    Dados->Inter2->open();
    ASSERT_FALSE(Dados->Inter2->isEmpty());
    // With this flag off, an ordinary user gets the warning and the send date stays as it was.
    PodeModificarContasFechadas = false;
    dialogs.expect(ui::Warning, QStringLiteral("Conta com data de Envio\rImpossivel Modificar Item"));
    conta->w_RetiraDataEnvio->click();
    EXPECT_FALSE(coluna("INTER2", "A_ENVIO", "CODIGOINT", codigocps).isNull());

    entraMestre();
    conta->w_RetiraDataEnvio->click();
    // For the master user the same button clears both the send date and A_DATADIA, which were
    // filled together above.
    EXPECT_TRUE(coluna("INTER2", "A_ENVIO", "CODIGOINT", codigocps).isNull());
    EXPECT_TRUE(coluna("INTER2", "A_DATADIA", "CODIGOINT", codigocps).isNull());
}

}  // namespace
}  // namespace paginascontatest
