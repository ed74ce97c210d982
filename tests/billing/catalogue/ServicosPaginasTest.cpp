// The detail pages "Geral" and "Orientação" as the user works them: the combos that keep
// the letter of the caption picked, the lookups, the lists of the preparation notes, and
// the form's own keys (Enter, the help button's double click) and drawing.
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTest>
#include <cstdlib>

#include "CatalogoFixture.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBMemo.h"
#include "data/consulta/pickers/xCaixaCor.h"
#include "platform/ui/testing/EscolheNaLista.h"

namespace catalogotest {
namespace {

// Works the form's controls through list picks, key presses, a made-up mouse event and direct
// painting of cells, then checks the dataset and the stored columns. The usual path is to seed a
// row, open the form, let a control change the row, post it and read the column back from the
// database. Tests that depend on focus or on the page style call mostra first, since keyboard
// focus needs an active window. The other tests work on a form that was never shown.
class ServicosPaginas : public CatalogoTest {
protected:
    void mostra(TCad_Servicos& f)
    {
        f.show();
        f.activateWindow();
        // A failed ASSERT leaves only this helper; the calling test goes on and may then fail on
        // its focus checks as well.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    }
};

TEST_F(ServicosPaginas, combosKeepTheLetterOfTheCaptionAndShowTheCaptionAgain)
{
    entraMestre();
    const int id = servico("10101012");
    TCad_Servicos& f = abre();
    // The captions differ in how they space the dash, but what is stored is the leading letter:
    // "S- Sim" gives S and "R-Raio-X" gives R.
    const struct {
        ui::DBComboBox* caixa;
        const char* coluna;
        const char* legenda;
        const char* letra;
    } casos[] = {
        {f.w_Tipo, "A_TIPO", "R-Raio-X", "R"},
        {f.w_pacote, "PACOTE", "S- Sim", "S"},
        {f.w_PacoteInt, "PACOTE1", "D- Diaria PL", "D"},
        {f.w_Classe, "TIPOPROC", "E-Externo", "E"},
    };
    for (const auto& c : casos)
        ui::testing::escolheNaLista(*c.caixa, QString::fromUtf8(c.legenda));
    // The test never calls edit(): the picks alone must have put the row in edit.
    EXPECT_EQ(f.Servicos->state(), db::State::Edit);
    f.Servicos->post();
    // Rows are read again on activation, so the captions checked below come from the stored
    // letters and not from what the picks left in the combos.
    f.FormActivate();
    for (const auto& c : casos) {
        EXPECT_EQ(coluna(id, c.coluna).toString(), c.letra) << c.coluna;
        EXPECT_EQ(c.caixa->currentText(), QString::fromUtf8(c.legenda)) << c.coluna;
    }
    // The type of the row as the combo calls it; nothing for a letter it does not offer.
    f.Servicos->edit();
    // The letter is set on the field itself, so the combo has to find the caption from the data.
    f.Servicos->field("A_TIPO").setValue("Q");
    EXPECT_EQ(f.w_Tipo->currentText(), "Q-Tomografia/Ressonância");
    f.Servicos->cancel();
}

TEST_F(ServicosPaginas, theListsPickListsStoreTheLetterToo)
{
    entraMestre();
    const int id = servico("10101012");
    TCad_Servicos& f = abre();
    f.Servicos->edit();
    // setText goes through the field's conversion of typed text, as a grid cell does, so the whole
    // caption goes in and only its letter is stored.
    f.Servicos->field("TIPOPROC").setText("I-Interno");
    f.Servicos->field("BPA").setText("C - BPA CONSOLIDADDO");
    f.Servicos->post();
    EXPECT_EQ(coluna(id, "TIPOPROC").toString(), "I");
    EXPECT_EQ(coluna(id, "BPA").toString(), "C");
}

TEST_F(ServicosPaginas, lookupsStoreTheKeyOfTheRowPicked)
{
    entraMestre();
    support::insertRow(db(), "CONTABIL", {{"CODIGO", 1}, {"NOME", "RECEITA AMBULATORIAL"}});
    support::insertRow(db(), "CONTABIL", {{"CODIGO", 40}, {"NOME", "RECEITA DE INTERNAMENTO"}});
    support::insertRow(db(), "TISS15", {{"CODIGO", "22"}, {"DESCRICAO", "TUSS PROCEDIMENTOS"}});
    support::insertRow(db(), "TISS15", {{"CODIGO", "00"}, {"DESCRICAO", "TABELA PROPRIA"}});
    // The key is generated by the database, so it is kept for the comparison at the end.
    const int material = support::insertRow(db(), "MATCOLETA", {{"NOME", "SORO"}}, "INDICE").toInt();
    support::insertRow(db(), "MATCOLETA", {{"NOME", "URINA"}});
    const int id = servico("10101012");
    TCad_Servicos& f = abre();
    EXPECT_EQ(f.w_Contabil->currentText(), "RECEITA AMBULATORIAL");   // the row's code 1
    ui::testing::escolheNaLista(*f.w_Contabil, "RECEITA DE INTERNAMENTO");
    ui::testing::escolheNaLista(*f.w_PadraoTiss, "TUSS PROCEDIMENTOS");
    ui::testing::escolheNaLista(*f.w_MatColeta, "SORO");
    // The edit is bound to the same column as the lookup, so it shows the new key before the post.
    EXPECT_EQ(f.DBEdit5->text(), "22");   // the code beside its name
    f.Servicos->post();
    EXPECT_EQ(coluna(id, "CONTABIL").toInt(), 40);
    EXPECT_EQ(coluna(id, "TABPADRAOTISS").toString(), "22");
    EXPECT_EQ(coluna(id, "MATCOLETA").toInt(), material);
}

TEST_F(ServicosPaginas, preparationNotesListsOfferTheUsualTextsAndTakeAnother)
{
    entraMestre();
    const int id = servico("10101012");
    TCad_Servicos& f = abre();
    for (const char* t : {"Ambiente", "Refrigerada", "Sob refrigeração", "Amostra congelada"})
        EXPECT_GE(f.w_Temperatura->findText(QString::fromUtf8(t)), 0) << t;
    ui::testing::escolheNaLista(*f.w_Rotina, "2º e 5º feira");
    ui::testing::escolheNaLista(*f.w_Temperatura, "Sob refrigeração");
    // Typed, not picked. These combos store the whole text, unlike those that keep only a letter.
    f.w_Resultado->setEditText("4 dias úteis");
    f.Servicos->post();
    EXPECT_EQ(coluna(id, "ROTINA").toString(), "2º e 5º feira");
    EXPECT_EQ(coluna(id, "TEMPERATURA").toString(), "Sob refrigeração");
    EXPECT_EQ(coluna(id, "RESULTADO").toString(), "4 dias úteis");
}

TEST_F(ServicosPaginas, sadtNoteFollowsTheCurrentTableWhereverItMoves)
{
    TCad_Servicos& f = abre();
    // isHidden and not isVisible: the form is not shown in this test, so isVisible would be false
    // for the label in either case.
    EXPECT_TRUE(f.xTextoSADT->isHidden());   // kind "2"
    f.EscolheTabela(kPadrao);                // kind "6"
    EXPECT_FALSE(f.xTextoSADT->isHidden());
    // The dataset is moved directly, without EscolheTabela, so the note must be following the
    // dataset itself.
    ASSERT_TRUE(f.TabelaHon->locate("NUMERO", kTabela));   // moved by another page
    EXPECT_TRUE(f.xTextoSADT->isHidden());
}

TEST_F(ServicosPaginas, enterMovesToTheNextControlAndIsConsumed)
{
    entraMestre();
    servico("10101012");
    TCad_Servicos& f = abre();
    mostra(f);
    f.w_Busca1->setFocus();
    QTest::keyClick(f.w_Busca1, Qt::Key_Return);
    EXPECT_TRUE(f.w_Busca2->hasFocus());

    f.PageControl2->setCurrentWidget(f.tsOrientacao);
    // The memo takes typing only into a row being edited.
    f.Servicos->edit();
    f.DBMemo1->setFocus();
    ASSERT_TRUE(f.DBMemo1->hasFocus());
    QTest::keyClicks(f.DBMemo1, "JEJUM");
    // In a memo Enter would normally add a line break. Here it must move the focus and leave the
    // text alone, which is why the stored note below is exactly "JEJUM".
    QTest::keyClick(f.DBMemo1, Qt::Key_Return);
    EXPECT_FALSE(f.DBMemo1->hasFocus());
    f.Servicos->post();
    EXPECT_EQ(f.Servicos->field("OBSERVACAO").asString(), "JEJUM");
}

TEST_F(ServicosPaginas, doubleClickOnTheHelpButtonCancelsTheFocusedList)
{
    entraMestre();
    servico("10101012");
    TCad_Servicos& f = abre();
    mostra(f);
    // Sends just the double click to the button, so the focus stays on the list set by the test;
    // that list decides which row is cancelled.
    auto duploClique = [&f] {
        const QPointF centro(f.BotaoAjuda->rect().center());
        QMouseEvent duplo(QEvent::MouseButtonDblClick, centro, f.BotaoAjuda->mapToGlobal(centro), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f.BotaoAjuda, &duplo);
    };
    f.Servicos->edit();
    f.Servicos->field("A_NOME").setValue("OUTRO NOME");
    f.DBGrid1->setFocus();
    duploClique();
    EXPECT_EQ(f.Servicos->state(), db::State::Browse);
    EXPECT_EQ(f.Servicos->field("A_NOME").asString(), "PROCEDIMENTO 10101012");

    // With a detail list focused only that list's row is cancelled.
    f.PageControl2->setCurrentWidget(f.tsOutrasInf);
    f.Servicos->edit();
    // Both the catalogue row and the part are now pending, so the states afterwards show which of
    // the two was cancelled.
    f.ServicosParte->append();
    f.DBGrid12->setFocus();
    duploClique();
    EXPECT_EQ(f.ServicosParte->state(), db::State::Browse);
    EXPECT_EQ(f.Servicos->state(), db::State::Edit);
    f.Servicos->cancel();
}

TEST_F(ServicosPaginas, detailPagesAreDrawnInTheClassicStyleOnceShown)
{
    TCad_Servicos& f = abre();
    mostra(f);
    EXPECT_EQ(f.PageControl2->style()->name().toLower(), "windows");
    // The style is set on the detail pages alone; the outer pages keep their own.
    EXPECT_NE(f.PageControl1->style(), f.PageControl2->style());
}

// The list's stripes: record 1 (odd) light blue, record 2 (even) white; the focused cell in
// the highlight colour on odd rows only, a merely selected cell in its row's colour.
TEST_F(ServicosPaginas, listStripesAndTheHighlightOfTheFocusedCellOnOddRows)
{
    servico("10000001");
    servico("10000002");
    TCad_Servicos& f = abre();
    // An empty cell matters because the colour is sampled at its centre, where text would spoil
    // the reading.
    const int lab = 4;   // the mnemonic column, empty on both rows
    ASSERT_EQ(f.DBGrid1->columns().at(lab)->fieldName, "LAB");
    const QColor destaque = f.DBGrid1->palette().color(QPalette::Active, QPalette::Highlight);
    // Paints a single cell into an image and returns the colour at its middle. The image starts
    // black, which is none of the expected colours, so a cell left unpainted cannot pass. Rows
    // count from 0 here: `linha` 0 is record 1, an odd one.
    auto cor = [&f](int linha, QStyle::State estado) {
        QImage imagem(60, 20, QImage::Format_RGB32);
        imagem.fill(Qt::black);
        QPainter pintor(&imagem);
        QStyleOptionViewItem opcao;
        opcao.initFrom(f.DBGrid1);
        opcao.rect = QRect(0, 0, 60, 20);
        opcao.showDecorationSelected = true;   // as a table view fills its selected cells
        // Assigned after initFrom, which fills the state from the grid itself and would otherwise
        // override the one being tested.
        opcao.state = QStyle::State_Enabled | QStyle::State_Active | estado;
        f.DBGrid1->drawCell(&pintor, opcao, f.DBGrid1->model()->index(linha, lab));
        pintor.end();
        return QColor(imagem.pixel(30, 10));
    };
    // The style may shade a focused cell a little (its focus cue): "near" is within a
    // few steps per channel, far nearer than the other colours are.
    auto perto = [](const QColor& c, const QColor& alvo, int folga) {
        return std::abs(c.red() - alvo.red()) <= folga && std::abs(c.green() - alvo.green()) <= folga &&
               std::abs(c.blue() - alvo.blue()) <= folga;
    };
    const QColor azul(230, 248, 255), branco(Qt::white);
    const QStyle::State focada = QStyle::State_Selected | QStyle::State_HasFocus;
    EXPECT_EQ(cor(0, {}), azul);
    EXPECT_EQ(cor(1, {}), branco);
    EXPECT_EQ(cor(0, QStyle::State_Selected), azul);
    EXPECT_TRUE(perto(cor(0, focada), destaque, 3)) << cor(0, focada).name().toStdString();
    // The wider tolerance leaves room for the focus cue over white; the check after it makes sure
    // that the result is still far from the highlight colour.
    EXPECT_TRUE(perto(cor(1, focada), branco, 30)) << cor(1, focada).name().toStdString();
    EXPECT_FALSE(perto(cor(1, focada), destaque, 100));
}

TEST_F(ServicosPaginas, colourBoxFollowsTheRowAndIsStoredAsTheColourNumber)
{
    entraMestre();
    // COR holds the colour number as decimal text: "255" is 0x0000FF.
    const int vermelho = servico("10101012", {{"COR", "255"}});
    const int semCor = servico("10101020");
    const int outra = servico("10101039", {{"COR", "1234567"}});   // not a standard colour
    TCad_Servicos& f = abre();
    ASSERT_EQ(f.ColorBox1->objectName(), "ColorBox1");
    const struct {
        int id;
        // A row without COR must show 0, not the colour of the row visited before it, which is why
        // it comes right after the red one.
        qint32 cor;
    } linhas[] = {{vermelho, 0x0000FF}, {semCor, 0}, {outra, 1234567}};
    for (const auto& l : linhas) {
        ASSERT_TRUE(f.Servicos->locate("CODIGOSERV", l.id));
        EXPECT_EQ(f.ColorBox1->cor(), l.cor) << l.id;
    }
    // Picked while editing, stored at the post; a cancel shows the stored colour again.
    ASSERT_TRUE(f.Servicos->locate("CODIGOSERV", semCor));
    f.Servicos->edit();
    f.ColorBox1->defineCor(0x00FF00);
    f.Servicos->post();
    // 0x00FF00 written in decimal is 65280.
    EXPECT_EQ(coluna(semCor, "COR").toString(), "65280");
    ASSERT_TRUE(f.Servicos->locate("CODIGOSERV", vermelho));
    f.Servicos->edit();
    f.ColorBox1->defineCor(0xFF0000);
    f.Servicos->cancel();
    // The colour picked was never posted, so both the box and the table must still hold 255.
    EXPECT_EQ(f.ColorBox1->cor(), 0x0000FF);
    EXPECT_EQ(coluna(vermelho, "COR").toString(), "255");
}

}  // namespace
}  // namespace catalogotest
