// The bulk edits of the selected origin rows: "Copiar CO", type and DHE, deactivation and
// the start of the descriptions, with their companion controls.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "ManutencaoFixture.h"
#include "platform/db/DataSet.h"
#include "platform/ui/testing/EscolheNaLista.h"

namespace catalogotest {
namespace {

// Each test fills the tables first, then opens the page with manutencao(), queues the dialogs with
// their answers and clicks. The results are read from the database columns, so an edit that
// changed just the screen would fail.
class LoteSelecao : public ManutencaoTest {
protected:
    // Answers Yes to the question and expects the closing message; both must be queued before the
    // click, because the dialogs come up while it is being handled.
    void copiaCO(TCad_Servicos& f)
    {
        dialogs.expect(ui::Warning, "Tem certeza que deseja Copiar CO da Tabela AMB 92", ui::Button::Yes);
        dialogs.expect(ui::Warning, "Fim do Processo. Favor não repitir este procedimento para esta tabela");
        f.BitBtn12->click();
        dialogs.verify();
    }
};

TEST_F(LoteSelecao, copyCoSplitsTheFeeOnceAndSkipsAnOriginWithoutProportion)
{
    entraMestre();
    // The origin gives the proportion CO / (CH + CO) = 10 / 40, a quarter: the destination's 100
    // becomes CO 25 and CH 75.
    servico("10101012", {{"CH", 30.0}, {"CO", 10.0}});
    // CH zero and CO null leave no total to divide by, so the destination row with this code must
    // keep its 50.
    servico("10101020", {{"CH", 0.0}, {"CO", QVariant()}});
    servico("10101039", {{"CH", 1.0}, {"CO", 2.0}, {"A_NOME", "MESMO NOME"}});
    const int destino = servico("10101012", {{"CH", 100.0}, {"CO", 0.0}}, kDestino);
    const int semProporcao = servico("10101020", {{"CH", 50.0}, {"CO", 0.0}}, kDestino);
    // No origin row has this code, so the match is by description: 2 / (1 + 2) of 30 gives CO 20
    // and leaves CH 10.
    const int porNome = servico("99999999", {{"CH", 30.0}, {"CO", 0.0}, {"A_NOME", "MESMO NOME"}}, kDestino);
    TCad_Servicos& f = manutencao(kTabela, kDestino);
    copiaCO(f);
    EXPECT_DOUBLE_EQ(coluna(destino, "CO").toDouble(), 25.0);
    EXPECT_DOUBLE_EQ(coluna(destino, "CH").toDouble(), 75.0);
    EXPECT_DOUBLE_EQ(coluna(semProporcao, "CH").toDouble(), 50.0);
    EXPECT_DOUBLE_EQ(coluna(porNome, "CO").toDouble(), 20.0);   // same description, another code
    EXPECT_DOUBLE_EQ(coluna(porNome, "CH").toDouble(), 10.0);
    copiaCO(f);   // already split: nothing changes
    // Splitting the remaining 75 again would give CO 18.75 and CH 56.25, so these values show that
    // the second run left the row alone.
    EXPECT_DOUBLE_EQ(coluna(destino, "CO").toDouble(), 25.0);
    EXPECT_DOUBLE_EQ(coluna(destino, "CH").toDouble(), 75.0);
}

TEST_F(LoteSelecao, typeAndDheAfterCopyCoChangeTheWholeSelection)
{
    entraMestre();
    const int a = servico("10101012", {{"CH", 30.0}, {"CO", 10.0}, {"DHE", "N"}});
    const int b = servico("10101020", {{"CH", 30.0}, {"CO", 10.0}, {"DHE", "N"}});
    // Lies above the upper bound 10999999 set below, so neither edit may touch it.
    const int fora = servico("20101012", {{"DHE", "N"}});
    TCad_Servicos& f = manutencao(kTabela, kDestino);
    f.w_CodAmb2->setText("10999999");
    // Runs first on purpose: the edits that follow must still reach both selected rows after the
    // copy has gone through them.
    copiaCO(f);
    // No type is chosen yet, so the first click may do no more than warn; the same is repeated for
    // DHE below.
    dialogs.expect(ui::Warning, "Você deve Informar um Tipo para Classificar.");
    f.BitBtn4->click();
    ui::testing::escolheNaLista(*f.cbClassTipo, "R-Raio-X");
    dialogs.expect(ui::Information, "Atualização Processada.");
    f.BitBtn4->click();
    dialogs.expect(ui::Warning, "Você deve Informar um Tipo DHE");
    f.BitBtn5->click();
    // findText() gives -1 when "S" is not in the list, which would leave the box without a choice.
    f.cbDHE->setCurrentIndex(f.cbDHE->findText("S"));
    dialogs.expect(ui::Warning, "Atualização Processada.");
    f.BitBtn5->click();
    dialogs.verify();
    for (int id : {a, b}) {
        EXPECT_EQ(coluna(id, "A_TIPO").toString(), "R") << id;
        EXPECT_EQ(coluna(id, "DHE").toString(), "S") << id;
    }
    // The test sets no A_TIPO, so "C" is what the row was created with.
    EXPECT_EQ(coluna(fora, "A_TIPO").toString(), "C");
    EXPECT_EQ(coluna(fora, "DHE").toString(), "N");
}

TEST_F(LoteSelecao, deactivationEditsTheSelectedRowNotAnotherOfTheSameDescription)
{
    entraMestre();
    // Shares its description with the selected row and differs in code. An edit that looked the
    // row up by description could land here instead.
    const int primeiro = servico("10101012", {{"A_NOME", "CONSULTA"}});
    const int selecionado = servico("20101012", {{"A_NOME", "CONSULTA"}, {"COR", "255"}});
    TCad_Servicos& f = manutencao(kTabela, kDestino);
    // The lower bound leaves 10101012 out of the selection and keeps 20101012 in it.
    f.w_CodAmb1->setText("20000000");
    // Answering No must leave the row active; the same click is then repeated with Yes.
    dialogs.expect(ui::Warning, "Tem certeza que deseja Desativar Faixa de Codigo da Tabela AMB 92", ui::Button::No);
    f.DesativaFX->click();
    EXPECT_EQ(coluna(selecionado, "ATIVO").toString(), "S");
    dialogs.expect(ui::Warning, "Tem certeza que deseja Desativar Faixa de Codigo da Tabela AMB 92", ui::Button::Yes);
    dialogs.expect(ui::Warning, "Final de Processo!");
    f.DesativaFX->click();
    dialogs.verify();
    EXPECT_EQ(coluna(selecionado, "ATIVO").toString(), "N");
    EXPECT_EQ(coluna(selecionado, "COR").toString(), "255");   // the row's own colour is posted back
    EXPECT_EQ(coluna(primeiro, "ATIVO").toString(), "S");
}

TEST_F(LoteSelecao, prefixAddedAndRemoved)
{
    entraMestre();
    const int a = servico("10101012", {{"A_NOME", "RX DE TORAX"}});
    const int b = servico("10101020", {{"A_NOME", "TOMOGRAFIA"}});
    TCad_Servicos& f = manutencao(kTabela, kDestino);
    // Neither box is ticked and no text is typed, so the button gives this message instead of
    // asking for confirmation.
    dialogs.expect(ui::Information, "Você deve Informar se quer Incluir ou Remover \re Digitar o texto desejado");
    f.BB_ProcessarMudanca->click();
    f.BotaoAbrir->click();
    // The trailing space belongs to the prefix: it separates "ABC" from the description when added
    // and must go with it when removed.
    f.Texto->setText("ABC ");
    f.cbIncluir->click();
    // The two boxes exclude each other: ticking one unticks the other, which is checked again in
    // the opposite direction below.
    EXPECT_FALSE(f.cbRemover->isChecked());
    // Adding and removing ask the same question, so the text is kept for both.
    const QString pergunta = "Deseja Modificar o Inicio da descrição do(s) Procedimento(s)\rselecionado(s) com o texto: \"ABC \"";
    dialogs.expect(ui::Confirmation, pergunta, ui::Button::Yes);
    dialogs.expect(ui::Warning, "Atualização Processada.");
    f.BB_ProcessarMudanca->click();
    EXPECT_EQ(coluna(a, "A_NOME").toString(), "ABC RX DE TORAX");
    EXPECT_EQ(coluna(b, "A_NOME").toString(), "ABC TOMOGRAFIA");

    // Takes the prefix off one row behind the form's back. Removal must then compare before
    // cutting: dropping four characters blindly would turn "TOMOGRAFIA" into "GRAFIA".
    executa("update SERVICOS set A_NOME = 'TOMOGRAFIA' where CODIGOSERV = :C", {{"C", b}});
    f.cbRemover->click();
    EXPECT_FALSE(f.cbIncluir->isChecked());
    dialogs.expect(ui::Confirmation, pergunta, ui::Button::Yes);
    dialogs.expect(ui::Warning, "Atualização Processada.");
    f.BB_ProcessarMudanca->click();
    dialogs.verify();
    EXPECT_EQ(coluna(a, "A_NOME").toString(), "RX DE TORAX");
    EXPECT_EQ(coluna(b, "A_NOME").toString(), "TOMOGRAFIA");
}

TEST_F(LoteSelecao, descriptionChangeNeedsASelectionAndTheTextAtMost30Characters)
{
    entraMestre();
    TCad_Servicos& f = manutencao(kTabela, kDestino);
    f.Texto->setText("X");
    // The confirmation comes before the check of the selection, so the error appears even though
    // the answer was Yes.
    dialogs.expect(ui::Confirmation,
                   "Deseja Modificar o Inicio da descrição do(s) Procedimento(s)\rselecionado(s) com o texto: \"X\"",
                   ui::Button::Yes);
    dialogs.expect(ui::Error, "É necessário selecionar uma Tabela e a faixa de procedimentos");
    f.BB_ProcessarMudanca->click();
    // One character over the limit of 30.
    f.Texto->setText(QString(31, QLatin1Char('A')));
    dialogs.expect(ui::Information, "Texto com 31 caracteres\rtamanho maximo permitido 30.");
    // The handler is called directly, so the check does not depend on the focus leaving the field.
    f.TextoExit();
    dialogs.verify();
    // Choosing a type after the first clears the text; either box clears the type and DHE.
    ui::testing::escolheNaLista(*f.cbClassTipo, 3);
    EXPECT_EQ(f.Texto->text(), "");
    // Gives the DHE box a choice, so that the -1 below can come only from the tick and not from a
    // box that was empty all along.
    f.cbDHE->setCurrentIndex(0);
    f.cbIncluir->click();
    EXPECT_EQ(f.cbClassTipo->currentIndex(), -1);
    EXPECT_EQ(f.cbDHE->currentIndex(), -1);
}

}  // namespace
}  // namespace catalogotest
