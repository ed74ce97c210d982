// The desk's controls: the header's field checks, cancelling, the item checks, the
// buttons that follow the header's state, the sort by column, the list tab, the
// request's documents and the help page.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>

#include "NotaExameFixture.h"
#include "data/xBancoImagensQuadro.h"
#include "fixtures/AjudaGravada.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBGrid.h"

namespace notaexametest {
namespace {

using ui::Button;

// Each test below starts from the form that the base fixture keeps in mesa, with its message boxes
// scripted through dialogs: a box has to be announced before the call that raises it.
class Tela : public NotaExameTest {};

// One open edit receives four codes in turn, so a refusal must leave the dataset able to take the
// next value. Z999 has no CID row; O80 carries RESTRSEXO 3 and is refused for the fixture's
// patient, while N40, with RESTRSEXO 1, passes until SEXO becomes F.
TEST_F(Tela, cidDoCabecalho)
{
    support::insertRow(db(), "CID", {{"CID10", "I10"}, {"DESCR", "HIPERTENSAO ESSENCIAL"}});
    support::insertRow(db(), "CID", {{"CID10", "O80"}, {"DESCR", "PARTO"}, {"RESTRSEXO", "3"}});
    support::insertRow(db(), "CID", {{"CID10", "N40"}, {"DESCR", "PROSTATA"}, {"RESTRSEXO", "1"}});
    pedido();
    mesa->Exames1->edit();
    const struct {
        const char* codigo;
        const char* recusa;
    } casos[] = {{"Z999", "Cid-10 não cadastrado."},
                 {"O80", "CID-10 Exclusivo para Paciente do Sexo Feminino"},
                 {"N40", nullptr},
                 {"I10", nullptr}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        if (c.recusa) {
            dialogs->expect(ui::Error, QString::fromUtf8(c.recusa));
            EXPECT_THROW(mesa->Exames1->field("A_CID").setValue(c.codigo), db::Abort);
        } else {
            mesa->Exames1->field("A_CID").setValue(c.codigo);
        }
    }
    // The label follows the last accepted code, so I10 has to stay at the end of the table above.
    EXPECT_EQ(mesa->DescricaoCid->text(), "HIPERTENSAO ESSENCIAL");
    // The edit is dropped and opened again around the change of patient, so N40, accepted a moment
    // ago, is now judged against SEXO = F.
    mesa->Exames1->cancel();
    paciente({{"SEXO", "F"}});
    mesa->Exames1->edit();
    dialogs->expect(ui::Error, "CID-10 Exclusivo para Paciente do Sexo Masculino");
    EXPECT_THROW(mesa->Exames1->field("A_CID").setValue("N40"), db::Abort);
    mesa->Exames1->cancel();
}

// A header edit and an item edit each refuse professional 99, but with boxes of a different kind
// and text. Material 3 is the row stored here, so 4 is refused and 3 brings its name into NOME.
TEST_F(Tela, profissionalDoCabecalhoEDoItem)
{
    support::insertRow(db(), "MATCOLETA", {{"INDICE", 3}, {"NOME", "SANGUE"}});
    const int n = pedido();
    mesa->Exames1->edit();
    dialogs->expect(ui::Error, QString::fromUtf8("Profissional não encontrado"));
    EXPECT_THROW(mesa->Exames1->field("A_MEDICOS").setValue(99), db::Abort);
    mesa->Exames1->field("A_MEDICOS").setValue(kMedico);
    EXPECT_EQ(mesa->Exames1->field("A_NOME").asString(), "DR JOSE");
    mesa->ConfirmarClick();

    item(n, "17120012");
    mesa->Exames2->edit();
    dialogs->expect(ui::Warning, QString::fromUtf8("Profissional não Cadastrado"));
    EXPECT_THROW(mesa->Exames2->field("A_MEDICOS").setValue(99), db::Abort);
    // The refusal must also leave no name behind from the failed lookup.
    EXPECT_TRUE(mesa->Exames2->field("NOMEMEDICO").isNull());
    dialogs->expect(ui::Information, QString::fromUtf8("Material não Cadastrado"));
    EXPECT_THROW(mesa->Exames2->field("MATERIAL").setValue(4), db::Abort);
    mesa->Exames2->field("MATERIAL").setValue(3);
    EXPECT_EQ(mesa->Exames2->field("NOME").asString(), "SANGUE");
    mesa->Exames2->post();
    // Reading the table with its own query shows that MATERIAL reached the database and not just
    // the dataset's buffer.
    EXPECT_EQ(db::scalar(db(), "SELECT MATERIAL FROM EXAMES2 WHERE A_NOTAMED = :N", {{"N", n}}).toInt(), 3);
}

// The answer decides the state: No leaves the new header in Insert, and only the Yes to the
// second, identical question returns it to Browse and frees the Incluir button.
TEST_F(Tela, cancelarPerguntaForaDasGrades)
{
    mesa->IncluirClick();
    dialogs->expect(ui::Confirmation, QString::fromUtf8("Cancelar Atualizações no Registro?"), Button::No);
    mesa->NaoConfirmarClick();
    EXPECT_EQ(mesa->Exames1->state(), db::State::Insert);
    dialogs->expect(ui::Confirmation, QString::fromUtf8("Cancelar Atualizações no Registro?"), Button::Yes);
    mesa->NaoConfirmarClick();
    EXPECT_EQ(mesa->Exames1->state(), db::State::Browse);
    EXPECT_TRUE(mesa->Incluir->isEnabled());
}

TEST_F(Tela, botoesSeguemOEstadoDoCabecalho)
{
    for (int i = 0; i < 10; ++i)
        support::insertRow(db(), "BOTAOEXAME", {{"CODIGO", QString::number(100 + i)}, {"NOME", QString("B%1").arg(i)}});
    // The form is dropped and built again once the ten BOTAOEXAME rows are stored, so that its
    // configurable buttons come from them.
    mesa.reset();
    recarrega();
    EXPECT_TRUE(mesa->Incluir->isEnabled());
    EXPECT_FALSE(mesa->Confirmar->isEnabled());
    mesa->IncluirClick();
    EXPECT_FALSE(mesa->Incluir->isEnabled());
    EXPECT_FALSE(mesa->Excluir->isEnabled());
    EXPECT_FALSE(mesa->BotaoECG->isEnabled());
    EXPECT_TRUE(mesa->Confirmar->isEnabled());
    EXPECT_TRUE(mesa->NaoConfirmar->isEnabled());
    // During an insert the buttons at positions 0 to 4 stay enabled and those at 5 to 9 are off.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(mesa->BotoesConfiguraveis[i]->isEnabled(), i < 5) << i;
    // The tag carries the row's CODIGO: position 9 was stored as 100 + 9 = 109.
    EXPECT_EQ(mesa->BotoesConfiguraveis[9]->property("tag").toInt(), 109);
    mesa->Exames1->cancel();
    EXPECT_TRUE(mesa->BotoesConfiguraveis[9]->isEnabled());
}

// Column 0 of the items grid is hidden for the fixture's own insurer and appears once FROMCONVENIO
// is 10 and the form has been reloaded.
TEST_F(Tela, colunaDoGrupoSoNoSUS)
{
    pedido();
    EXPECT_TRUE(mesa->GradeItens->isColumnHidden(0));
    convenio({{"FROMCONVENIO", 10}});
    recarrega();
    EXPECT_FALSE(mesa->GradeItens->isColumnHidden(0));
}

TEST_F(Tela, ordenaPelaColuna)
{
    // The items go in with the higher code first, yet 40301010 is current before any sort. The
    // first call therefore leaves the current row as it was, and it is the second that shows the
    // order really changes.
    const int n = pedido();
    item(n, "40302016");
    item(n, "40301010");
    EXPECT_EQ(mesa->Exames2->field("CODIGOAMB").asString(), "40301010");
    mesa->OrdenaItens(1);   // "Cod. AMB", ascending
    EXPECT_EQ(mesa->Exames2->field("CODIGOAMB").asString(), "40301010");
    mesa->OrdenaItens(1);   // again: descending
    EXPECT_EQ(mesa->Exames2->field("CODIGOAMB").asString(), "40302016");
    // A third call on the same column turns back to ascending, so the direction alternates.
    mesa->OrdenaItens(1);
    EXPECT_EQ(mesa->Exames2->field("CODIGOAMB").asString(), "40301010");
}

// The list puts the newest request first, so last() lands on the older one. The double click must
// then open that row in the form tab, not the request that was being shown.
TEST_F(Tela, listaDoAtendimento)
{
    const int primeiro = pedido();
    const int segundo = pedido();
    mesa->PageControl1->setCurrentWidget(mesa->TabLista);
    ASSERT_EQ(mesa->Lista->recordCount(), 2);
    EXPECT_EQ(mesa->Lista->field("A_NOTAMED").asInteger(), segundo);
    EXPECT_EQ(mesa->Lista->field("A_NOME").asString(), "DR JOSE");
    mesa->Lista->last();
    mesa->ListaDblClick();
    EXPECT_EQ(mesa->PageControl1->currentWidget(), mesa->TabFicha);
    EXPECT_EQ(mesa->Exames1->field("A_NOTAMED").asInteger(), primeiro);
}

// The image frame is asked for after its tab is selected, and it must be open on the text "exame"
// plus the request number, for instance exame812 for request 812.
TEST_F(Tela, imagensDoPedido)
{
    const int n = pedido();
    mesa->PageControl2->setCurrentIndex(3);
    ASSERT_NE(mesa->BancoImagens1, nullptr);
    EXPECT_EQ(mesa->BancoImagens1->tipoAberto(), QString("exame%1").arg(n));
}

// The recorder takes the place of a browser and keeps the addresses it is given. One click must
// yield one address, ending in 231.
TEST_F(Tela, ajuda)
{
    support::AjudaGravada ajuda("https://ajuda.exemplo/manual/relatorio.asp?INDICE=");
    mesa->BotaoAjuda->click();
    ASSERT_EQ(ajuda.abertas.size(), 1);
    EXPECT_TRUE(ajuda.abertas.front().endsWith("231"));
}

}  // namespace
}  // namespace notaexametest

namespace notaexametest {
namespace {

// The counterpart of cancelarPerguntaForaDasGrades: with the focus on the items grid, the same
// NaoConfirmarClick cancels the item and no question is scripted.
TEST_F(Tela, escNaGradeCancelaOItemSemPerguntar)
{
    pedido();
    mesa->show();
    mesa->activateWindow();
    QApplication::setActiveWindow(mesa.get());
    mesa->GradeItens->setFocus();
    QCoreApplication::processEvents();
    // The outcome depends on real keyboard focus, hence the shown and activated window and the
    // processed events. The assertion stops the test here if focus did not arrive.
    ASSERT_EQ(QApplication::focusWidget(), mesa->GradeItens);
    mesa->Exames2->append();
    mesa->NaoConfirmarClick();
    EXPECT_EQ(mesa->Exames2->state(), db::State::Browse);
    EXPECT_EQ(mesa->Exames1->state(), db::State::Browse);
}

}  // namespace
}  // namespace notaexametest
