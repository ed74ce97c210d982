// The document's editor: the formatting toolbar and ruler shared with the desk's editors,
// and the font-name box that follows the selection beside them.
#include "consultation/documents/xImprimeAtendProf.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QSpinBox>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "consultation/documents/xBarraTexto.h"
#include "platform/ui/DBRichEdit.h"
#include "platform/ui/ExceptionGuard.h"

// Builds the editor page in the order its parts depend on each other: the rich edit comes first
// because the toolbar and the ruler both take a reference to it, and the font box comes after the
// toolbar that is its parent. The data source xCPSImpresso is handed over here, so it has to exist
// before this runs.
void TImprimeAtendProf::criaEditor(QWidget* pagina)
{
    auto* l = new QVBoxLayout(pagina);
    l->setContentsMargins(0, 0, 0, 0);
    RichEdit1 = new ui::DBRichEdit(xCPSImpresso.get(), QStringLiteral("DESCRICAO"), pagina);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    ToolBar1 = new TBarraTexto(*RichEdit1,
                               {QStringLiteral("FontButton"), QStringLiteral("BoldButton"),
                                QStringLiteral("ItalicButton"), QStringLiteral("UnderlineButton"),
                                QStringLiteral("LeftAlign"), QStringLiteral("CenterAlign"),
                                QStringLiteral("RightAlign"), QStringLiteral("BulletsButton"),
                                QStringLiteral("UndoButton"), QStringLiteral("CutButton"),
                                QStringLiteral("CopyButton"), QStringLiteral("PasteButton"),
                                QStringLiteral("FontSize")},
                               pagina);
    ToolBar1->Recortar->setToolTip(QStringLiteral("Corta"));
    ToolBar1->Recortar->setStatusTip(QStringLiteral("Apaga o item selecionado"));
    ToolBar1->Copiar->setToolTip(QStringLiteral("Copia"));
    ToolBar1->Copiar->setStatusTip(QStringLiteral("Copia seleção p/ area de transfêrencia"));
    ToolBar1->Colar->setToolTip(QStringLiteral("Cola"));
    ToolBar1->Colar->setStatusTip(QStringLiteral("Cola o conteúdo da area de transferência"));
    ToolBar1->Italico->setToolTip(QStringLiteral("Italico"));
    ToolBar1->Sublinhado->setToolTip(QStringLiteral("Subilinhado"));
    ToolBar1->Tamanho->setToolTip(QStringLiteral("Tamanho da Fonte"));
    ToolBar1->Tamanho->setStatusTip(QStringLiteral("Selecione o Tamanho da Fonte"));

    FontName = new QComboBox(ToolBar1);
    FontName->setObjectName(QStringLiteral("FontName"));
    FontName->setToolTip(QStringLiteral("Nome da Fonte"));
    FontName->setStatusTip(QStringLiteral("Selecione o Nome da Fonte"));
    // The sort ignores case, so a family name in lower case lands among its neighbours and not
    // after all the capitalised ones.
    QStringList familias = QFontDatabase::families();
    familias.sort(Qt::CaseInsensitive);
    FontName->addItems(familias);
    FontName->setMinimumContentsLength(16);
    // The name box sits in front of the size box, as on the desk's bars.
    if (auto* barra = qobject_cast<QBoxLayout*>(ToolBar1->layout()))
        barra->insertWidget(barra->indexOf(ToolBar1->Tamanho), FontName);

    Ruler = new TReguaTexto(*RichEdit1, false, pagina);
    Ruler->setObjectName(QStringLiteral("Ruler"));
    l->addWidget(ToolBar1);
    l->addWidget(Ruler);
    l->addWidget(RichEdit1, 1);

    // The activated signal fires when the user picks an entry, not when code changes the index;
    // the FUpdating test also keeps out a pick made while the bar is being synchronised.
    ui::connect(FontName, &QComboBox::activated, this, [this] {
        if (ToolBar1->FUpdating)
            return;
        // Only the family is set in this format, so merging it keeps the size, bold and colour the
        // text already has.
        QTextCharFormat f;
        f.setFontFamilies({FontName->currentText()});
        QTextCursor c = RichEdit1->textCursor();
        if (c.hasSelection())
            c.mergeCharFormat(f);
        // With nothing selected, this makes the family apply to what is typed next.
        RichEdit1->mergeCurrentCharFormat(f);
        // The pick left the focus on the box; typing has to go on in the text.
        RichEdit1->setFocus();
    });
    // Both signals are needed: the format at the cursor can change while the cursor stays put, as
    // when a font is chosen with no selection.
    ui::connect(RichEdit1, &QTextEdit::cursorPositionChanged, this, [this] { fonteSegueSelecao(); });
    ui::connect(RichEdit1, &QTextEdit::currentCharFormatChanged, this, [this] { fonteSegueSelecao(); });
}

void TImprimeAtendProf::fonteSegueSelecao()
{
    // The earlier value is put back at the end, not simply false, so a call made inside a wider
    // update leaves that update's flag raised.
    const bool antes = ToolBar1->FUpdating;
    ToolBar1->FUpdating = true;
    const QTextCharFormat f = RichEdit1->currentCharFormat();
    const QStringList familias = f.fontFamilies().toStringList();
    // Text with no family of its own is shown in the widget's font, so that name is used.
    const QString nome = familias.isEmpty() ? RichEdit1->font().family() : familias.first();
    // MatchFixedString compares the whole name without regard to case: "arial" finds "Arial", but
    // "Arial" does not find "Arial Black".
    const int i = FontName->findText(nome, Qt::MatchFixedString);
    if (i >= 0)
        FontName->setCurrentIndex(i);
    else
        FontName->setEditText(nome);
    ToolBar1->FUpdating = antes;
}
