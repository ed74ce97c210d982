// The formatting toolbars and rulers of the document and template editors.
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolButton>

#include "ReceitasFixture.h"
#include "consultation/documents/xBarraTexto.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBRichEdit.h"

namespace {

using receitastest::ReceitasTest;

// Works the two formatting toolbars by clicks, typed keys and caret moves, then reads the result
// from the documents and the buttons. ToolBar belongs to EditorCadReceita, while ToolBar1 and the
// ruler Panel119 belong to EditorModelo. Tests start from mesaEditando(), which leaves both
// editors open for editing at once, so an action on one side can be checked for effects on the
// other.
class BarraTexto : public ReceitasTest {
protected:
    // The desk with a new document and a new template, both in their editors.
    TCad_CPSMed& mesaEditando()
    {
        TCad_CPSMed& m = mesaNasReceitas();
        m.show();
        m.PageControl6()->setCurrentWidget(m.tsCadReceita());
        m.IncCadImp()->click();
        m.PageControl6()->setCurrentWidget(m.tsRecManual());
        m.BitBtn6()->click();
        return m;
    }
    // posicao counts characters from 0. A cursor reports the format of the character before it,
    // hence the + 1: position 3 in "abcd" puts the cursor at 4 and reads "d".
    static QTextCharFormat formatoEm(ui::DBRichEdit* e, int posicao)
    {
        QTextCursor c(e->document());
        c.setPosition(posicao + 1);
        return c.charFormat();
    }
};

TEST_F(BarraTexto, boldWithNothingSelectedMakesOnlyTheNextTypedTextBold)
{
    TCad_CPSMed& m = mesaEditando();
    ui::DBRichEdit* e = m.EditorCadReceita();
    e->setFocus();
    QTest::keyClicks(e, QStringLiteral("abc"));
    // With no selection the button can change just the format for text typed next, so "abc" stays
    // as it was and "d" comes out bold.
    m.ToolBar()->Negrito->click();
    QTest::keyClicks(e, QStringLiteral("d"));
    EXPECT_LT(formatoEm(e, 1).fontWeight(), QFont::Bold);
    EXPECT_GE(formatoEm(e, 3).fontWeight(), QFont::Bold);
    EXPECT_TRUE(m.ToolBar()->Desfazer->isEnabled());
}

TEST_F(BarraTexto, aCaretInACentredParagraphPutsCentralizadoDown)
{
    TCad_CPSMed& m = mesaEditando();
    ui::DBRichEdit* e = m.EditorCadReceita();
    e->setPlainText(QStringLiteral("primeiro\nsegundo"));
    // This separate cursor formats the second paragraph without moving the editor's caret, so the
    // buttons change through the setTextCursor() calls below.
    QTextCursor c(e->document()->findBlockByNumber(1));
    QTextBlockFormat f = c.blockFormat();
    f.setAlignment(Qt::AlignHCenter);
    c.setBlockFormat(f);
    e->setTextCursor(QTextCursor(e->document()->findBlockByNumber(0)));
    EXPECT_TRUE(m.ToolBar()->Esquerda->isChecked());
    QTextCursor segundo(e->document()->findBlockByNumber(1));
    segundo.movePosition(QTextCursor::EndOfBlock);
    e->setTextCursor(segundo);
    EXPECT_TRUE(m.ToolBar()->Centro->isChecked());
    EXPECT_EQ(m.ToolBar()->Centro->objectName(), QStringLiteral("CenterAlign"));
    // The other toolbar may show either alignment, but not both down together.
    EXPECT_FALSE(m.ToolBar1()->Centro->isChecked() && m.ToolBar1()->Esquerda->isChecked());
}

TEST_F(BarraTexto, theRulerHandlesFollowTheIndentsAndAFirstLineDraggedLeftHangs)
{
    // Left is measured from the first line, not from the margin: first 10 and left 20 put the left
    // handle at 42, for an indent of 30 in all. The right handle counts back from the ruler's
    // width.
    EXPECT_EQ(TReguaTexto::posicaoPrimeira({10, 20, 0}), 15);
    EXPECT_EQ(TReguaTexto::posicaoEsquerda({10, 20, 0}), 42);
    EXPECT_EQ(TReguaTexto::posicaoDireita({10, 20, 5}, 500), 500 - 14 - 6);

    TCad_CPSMed& m = mesaEditando();
    ui::DBRichEdit* e = m.EditorModelo();
    e->setPlainText(QStringLiteral("paragrafo"));
    QTextCursor c(e->document());
    QTextBlockFormat f = c.blockFormat();
    TReguaTexto::aplicaRecuos(f, {10, 20, 0});
    c.setBlockFormat(f);
    e->setTextCursor(c);
    // Brings the handles to the paragraph under the caret, whose indents were just set in code.
    m.Panel119()->posiciona();
    EXPECT_EQ(m.Panel119()->FirstInd->x(), 15);
    EXPECT_EQ(m.Panel119()->LeftInd->x(), 42);

    // Dragging the first-line handle to 0 starts the drag; the indents are read after solta() has
    // ended it.
    m.Panel119()->pressiona(m.Panel119()->FirstInd, 0);
    EXPECT_TRUE(m.Panel119()->FDragging);
    m.Panel119()->solta(m.Panel119()->FirstInd);
    const TReguaTexto::Recuos r = TReguaTexto::recuosDoParagrafo(e->textCursor().blockFormat());
    EXPECT_LT(r.primeira, 0);
    // The other lines stay where their handle was.
    EXPECT_EQ(r.primeira + r.esquerda, int((42 + m.Panel119()->FDragOfs - 6) / (4.0 / 3.0)));
}

TEST_F(BarraTexto, oneToolbarNeverTouchesTheOtherEditor)
{
    TCad_CPSMed& m = mesaEditando();
    m.EditorCadReceita()->setPlainText(QStringLiteral("documento"));
    m.EditorModelo()->setPlainText(QStringLiteral("modelo"));
    // Taken before the template is touched, to compare with at the end.
    const int tamanhoDocumento = m.ToolBar()->Tamanho->value();
    QTextCursor todo(m.EditorModelo()->document());
    // Selecting the whole text makes bold and size apply to existing characters, which formatoEm()
    // can then read.
    todo.select(QTextCursor::Document);
    m.EditorModelo()->setTextCursor(todo);
    m.ToolBar1()->Negrito->click();
    m.ToolBar1()->Tamanho->setValue(16);
    EXPECT_GE(formatoEm(m.EditorModelo(), 1).fontWeight(), QFont::Bold);
    EXPECT_LT(formatoEm(m.EditorCadReceita(), 1).fontWeight(), QFont::Bold);
    EXPECT_NE(formatoEm(m.EditorCadReceita(), 1).fontPointSize(), 16);
    EXPECT_FALSE(m.ToolBar()->Negrito->isChecked());
    EXPECT_EQ(m.ToolBar()->Tamanho->value(), tamanhoDocumento);
}

}  // namespace
