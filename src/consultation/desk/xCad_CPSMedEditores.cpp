// The record's text editors: entering the complaint puts the attendance in edit (never a
// concluded one), leaving an editor saves what it edits, the font buttons, the phrase list
// on F1, the floating field editors, the CID hint, the evolution sheet's save question,
// arrows and toolbar, and the fluid-balance sums under the vital signs.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "consultation/documents/xBarraTexto.h"
#include "consultation/xCPSOftalmo.h"
#include "consultation/desk/xCad_CPSMed_p.h"
#include "consultation/xFiltroEventos.h"
#include "consultation/xGanchosFrases.h"
#include "core/xRotinasGrade.h"
#include "core/xRotinasTexto.h"
#include "data/xDataSetFatura.h"
#include "data/xCampoCID.h"
#include "platform/db/RowValues.h"
#include "data/xDados.h"
#include "data/xDadosCPSMed.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBRichEdit.h"
#include "platform/ui/DataGridModel.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "data/xImagensPrescricao.h"

// Wires the record's editors to the datasets behind them: one event filter turns focus, key and
// mouse events into handlers that put CPS1 in edit, post a pending row or paste a phrase. The
// phrase list is reached through a replaceable hook returned by reference, so it can be installed
// from outside. ligaEditores uses IBQuery1, CPSAMEV and xEvolucao directly, so criaDataSets must
// have run first. The evolution sheet has its own hooks for posting and closing, and moving
// through the vital signs reopens the fluid balance when the attendance changes.
std::function<bool(QWidget* dono)>& ListagemFrases()
{
    static std::function<bool(QWidget*)> gancho;
    return gancho;
}

namespace {
namespace WS_UNIDADE {

// The intake and output columns the fluid balance sums.
constexpr const char* colunasBalanco[] = {
    "VO",          "IV",          "MED",           "SANGUE",        "DIURESE",      "GI",
    "DRENOTORAXD", "DRENOTORAXE", "DRENOBLAKED",   "DRENOBLAKEE",   "DRENOPENROSED", "DRENOPENROSEE",
    "DVE",         "DRENOTUBULARD", "DRENOTUBULARE", "DRENOPORTOVACD", "DRENOPORTOVACE", "VAC"};

bool editando(const db::DataSet& ds)
{
    return ds.state() == db::State::Edit || ds.state() == db::State::Insert;
}

// Returns null when the panel is missing or has no layout to receive the button, so callers test
// the result before connecting it.
QPushButton* botaoFonte(QWidget* painel, const char* nome)
{
    if (!painel || !painel->layout())
        return nullptr;
    auto* b = new QPushButton(QStringLiteral("A"), painel);
    b->setObjectName(QString::fromLatin1(nome));
    b->setToolTip(QStringLiteral("Seleciona a Fonte"));
    b->setMaximumWidth(28);
    painel->layout()->addWidget(b);
    return b;
}

QPushButton* botaoDoPainel(QWidget* painel, const QString& texto, const char* nome)
{
    if (!painel)
        return nullptr;
    // The button is found by its exact caption and only while it has no object name. Changing the
    // caption on the panel makes this return null and leaves the button without its handler. Once
    // named, a button is not matched again.
    for (QPushButton* b : painel->findChildren<QPushButton*>())
        if (b->text() == texto && b->objectName().isEmpty()) {
            b->setObjectName(QString::fromLatin1(nome));
            return b;
        }
    return nullptr;
}

// The "Imp" column of the evolution list: the printed picture, or the not-printed one.
class DelegadoImpresso : public QStyledItemDelegate {
public:
    // The delegate keeps a reference to the desk, so it must not outlive it; its parent is the
    // grid on the desk.
    DelegadoImpresso(TCad_CPSMed& mesa, QObject* pai) : QStyledItemDelegate(pai), mesa_(mesa) {}
    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override
    {
        const bool selecionada = o.state & QStyle::State_Selected;
        // The base paint is not called, so the stored value itself never shows as text. The row
        // colour is worked out from a count starting at 1: the first row, index 0, is passed as 1.
        p->fillRect(o.rect, selecionada ? mesa_.dados().CorSelecao : CorLinhaGrid(i.row() + 1));
        const QString valor = i.data(Qt::DisplayRole).toString();
        mesa_.ImagensPrescricao().value(IconeImpressoEvolucao(valor)).paint(p, o.rect);
    }

private:
    TCad_CPSMed& mesa_;
};

}  // namespace WS_UNIDADE
}  // namespace

void TCad_CPSMed::ligaEditores()
{
    using namespace WS_UNIDADE;
    d_->SpeedButton35 = botaoFonte(d_->PanelExameFisico, "SpeedButton35");
    d_->SpeedButton36 = botaoFonte(d_->PanelCabecalhoConcDiag, "SpeedButton36");
    d_->SpeedButton37 = botaoFonte(d_->Panel73b, "SpeedButton37");
    d_->SpeedButton49 = botaoFonte(d_->PanelQueixa, "SpeedButton49");
    // The array copies the button pointers, so it must come after the four botaoFonte calls. Each
    // click handler keeps its own editor and all four share SpeedButton35Click.
    const std::pair<QPushButton*, ui::DBRichEdit*> fontes[] = {
        {d_->SpeedButton35, d_->w_ExameFisico}, {d_->SpeedButton36, d_->CampoConclusaoDiagnostico}, {d_->SpeedButton37, d_->DBRichEdit5b},
        {d_->SpeedButton49, d_->QueixadoPaciente}};
    for (const auto& [b, e] : fontes)
        if (b && e)
            ui::connect(b, &QPushButton::clicked, this, [this, e = e] { SpeedButton35Click(e); });

    if (d_->PanelQueixa && d_->PanelQueixa->layout()) {
        d_->SpeedButton4 = new QPushButton(QStringLiteral("Limpar Queixa"), d_->PanelQueixa);
        d_->SpeedButton4->setObjectName(QStringLiteral("SpeedButton4"));
        d_->PanelQueixa->layout()->addWidget(d_->SpeedButton4);
        ui::connect(d_->SpeedButton4, &QPushButton::clicked, this, &TCad_CPSMed::SpeedButton4Click);
    }
    // These two buttons already stand on the left panel; they are only found, named and connected
    // here, unlike the font and clear buttons, which are created.
    d_->SpeedButton57 = botaoDoPainel(d_->PanelEsquerdo, QStringLiteral("Exames Complem."), "SpeedButton57");
    d_->SpeedButton59 = botaoDoPainel(d_->PanelEsquerdo, QStringLiteral("Hipótese Definitiva"), "SpeedButton59");
    if (d_->SpeedButton57)
        ui::connect(d_->SpeedButton57, &QPushButton::clicked, this, &TCad_CPSMed::SpeedButton57Click);
    if (d_->SpeedButton59)
        ui::connect(d_->SpeedButton59, &QPushButton::clicked, this, &TCad_CPSMed::SpeedButton59Click);

    // The editors' enter and exit.
    auto* filtro = new FiltroEventos(
        [this](QObject* alvo, QEvent* e) {
            const QEvent::Type t = e->type();
            // A null widget never matches, so editors absent from the desk simply take no part in
            // the tests below.
            auto eh = [alvo](const QWidget* w) { return w && alvo == static_cast<const QObject*>(w); };
            if (t == QEvent::FocusIn) {
                if (eh(d_->QueixadoPaciente) || eh(d_->QueixaK) || eh(d_->DBRichEdit37))
                    QueixadoPacienteEnter();
                if (eh(d_->DBRichEdit2) || eh(d_->DBRichEdit5) || eh(d_->ResultadoSeguimento))
                    ObservacaoImportanteEnter();
            } else if (t == QEvent::FocusOut) {
                // Leaving any of these three boxes saves the patient record, not the attendance:
                // their changes are pending in RegistroPaciente.
                if (eh(d_->DBRichEditAntecedente) || eh(d_->DBRichEdit2) || eh(d_->DBRichEdit5))
                    ObservacaoImportanteExit();
                if (eh(d_->DBMemo1))
                    DBMemo1Exit();
                if (eh(d_->DBMemoObs))
                    DBMemo25Exit();
            } else if (t == QEvent::KeyPress) {
                auto* k = static_cast<QKeyEvent*>(e);
                // Only here can the filter swallow an event: QueixadoPacienteKeyDown returns true
                // for F1 and false for other keys, which go on to the editor.
                for (ui::DBRichEdit* q : {d_->QueixadoPaciente, d_->QueixaK})
                    if (eh(q))
                        return QueixadoPacienteKeyDown(q, k->key());
            } else if (t == QEvent::MouseButtonPress && eh(d_->w_CID10)) {
                // The hint is prepared on the press, before the release selects the text.
                w_CID10MouseDown();
            } else if (t == QEvent::MouseButtonRelease && eh(d_->w_CID10)) {
                // After the line edit has placed its caret.
                QTimer::singleShot(0, d_->w_CID10, [this] { w_CID10Click(); });
            }
            // False lets the widget handle the event as usual; returning true for a focus or mouse
            // event would stop the caret from being placed.
            return false;
        },
        this);
    // The filter sees events only of the widgets in this list, so a new editor needs an entry here
    // as well as a test above.
    for (QWidget* w : std::initializer_list<QWidget*>{d_->QueixadoPaciente, d_->QueixaK, d_->DBRichEdit37, d_->DBRichEdit2, d_->DBRichEdit5,
                                                      d_->DBRichEditAntecedente, d_->DBMemo1, d_->DBMemoObs, d_->w_CID10})
        if (w)
            w->installEventFilter(filtro);

    // The evolution sheet: its arrows and the toolbar of its editor.
    if (d_->TabEvolucao && d_->TabEvolucao->layout() && d_->DBMemo2) {
        auto* linha = new QFrame(d_->TabEvolucao);
        auto* l = new QHBoxLayout(linha);
        l->setContentsMargins(2, 0, 2, 0);
        d_->SpeedButton50 = new QPushButton(QStringLiteral("<"), linha);
        d_->SpeedButton50->setObjectName(QStringLiteral("SpeedButton50"));
        d_->SpeedButton52 = new QPushButton(QStringLiteral(">"), linha);
        d_->SpeedButton52->setObjectName(QStringLiteral("SpeedButton52"));
        l->addWidget(d_->SpeedButton50);
        l->addWidget(d_->SpeedButton52);
        d_->BarraEvolucao = new TBarraTexto(
            *d_->DBMemo2,
            {QStringLiteral("BotaoFonte"), QStringLiteral("ToolButtonBL"), QStringLiteral("ToolButtonIT"),
             QStringLiteral("ToolButtonUL"), QStringLiteral("ToolButton22"), QStringLiteral("ToolButton23"),
             QStringLiteral("ToolButton24"), QStringLiteral("BulletsButton2"), QStringLiteral("ToolButton13"),
             QStringLiteral("ToolButton15"), QStringLiteral("ToolButton17"), QStringLiteral("ToolButton18"),
             QStringLiteral("FontSize2")},
            linha);
        d_->BarraEvolucao->setObjectName(QStringLiteral("ToolBarEvolucao"));
        l->addWidget(d_->BarraEvolucao, 1);
        // The cast requires the page to have a box layout. Inserting at the editor's own index
        // puts the row directly above it: an editor at index 2 moves to 3 and the row takes 2.
        auto* v = static_cast<QBoxLayout*>(d_->TabEvolucao->layout());
        v->insertWidget(v->indexOf(d_->DBMemo2), linha);
        ui::connect(d_->SpeedButton50, &QPushButton::clicked, this, &TCad_CPSMed::SpeedButton50Click);
        ui::connect(d_->SpeedButton52, &QPushButton::clicked, this, &TCad_CPSMed::SpeedButton52Click);
    }

    // "Copia atendimento Médico" on the document editor's menu.
    if (d_->EditorCadReceita) {
        d_->CopiaatendimentoMdico1 = new QAction(QStringLiteral("Copia atendimento Médico"), d_->EditorCadReceita);
        d_->CopiaatendimentoMdico1->setObjectName(QStringLiteral("CopiaatendimentoMdico1"));
        ui::connect(d_->CopiaatendimentoMdico1, &QAction::triggered, this, &TCad_CPSMed::CopiaatendimentoMdico1Click);
        // The menu is replaced only when the editor still has the default policy, so a custom menu
        // already set on it is left alone.
        if (d_->EditorCadReceita->contextMenuPolicy() == Qt::DefaultContextMenu) {
            d_->EditorCadReceita->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(d_->EditorCadReceita, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
                // Qt builds a new standard menu on each call and leaves it to the caller, hence
                // the unique_ptr. The action belongs to the editor and survives the menu being
                // deleted.
                std::unique_ptr<QMenu> menu(d_->EditorCadReceita->createStandardContextMenu(p));
                menu->addSeparator();
                menu->addAction(d_->CopiaatendimentoMdico1);
                menu->exec(d_->EditorCadReceita->mapToGlobal(p));
            });
        }
    }

    // The evolution lists.
    {
        using enum db::FieldType;
        // IBQuery1CalcFields looks these fields up by name and expects them to exist. The 200 here
        // matches the cut made there, so change both together.
        d_->IBQuery1->addField(QStringLiteral("TEXTO"), String, 200, db::FieldKind::Calculated);
        d_->IBQuery1->addField(QStringLiteral("TIPOEVOLUCAO"), String, 30, db::FieldKind::Calculated).displayLabel =
            QStringLiteral("Tipo de Evolução");
    }
    d_->IBQuery1->onCalcFields = [this](db::DataSet& d) { IBQuery1CalcFields(d); };
    if (d_->GridEvolucao) {
        const auto& colunas = d_->GridEvolucao->columns();
        // The column is located by field name, so reordering the grid's columns before this point
        // does no harm. The view does not own a column delegate, which is why the grid is passed
        // as its parent.
        for (int c = 0; c < int(colunas.size()); ++c)
            if (colunas[c]->fieldName == QLatin1String("IMPRESSO"))
                d_->GridEvolucao->setItemDelegateForColumn(c, new DelegadoImpresso(*this, d_->GridEvolucao));
    }

    // The sheet's rules.
    d_->CPSAMEV->beforeClose = [this](db::DataSet& d) { CPSAMEVBeforeClose(d); };
    d_->CPSAMEV->beforePost = [this](db::DataSet& d) { CPSAMEVBeforePost(d); };

    // The fluid balance of the vital-sign row's attendance.
    QStringList somas;
    // Each name becomes one sum under its own name, for example VO gives "SUM(E.VO) AS VO". A
    // column that is null in every entry sums to null, not to zero.
    for (const char* c : colunasBalanco)
        somas << QStringLiteral("SUM(E.%1) AS %1").arg(QString::fromLatin1(c));
    // With no GROUP BY the result is a single row. It adds up every EVOLUCAOENF entry of the
    // attendance, not just those marked as vital signs.
    d_->Balanco = DataSetFatura(dados_, this, "Balanco",
                            {QStringLiteral("SELECT ") + somas.join(QStringLiteral(", ")) +
                                 QStringLiteral(" FROM EVOLUCAOENF E"),
                             QStringLiteral("WHERE E.CODIGOCPS = :CODIGOCPS")});
    d_->xBalanco = FonteNomeada(d_->Balanco, this, "xBalanco");
    if (d_->GridSinaisVitais && d_->TabSinaisVitais && d_->TabSinaisVitais->layout()) {
        d_->GridBalanco = new ui::DBGrid(d_->xBalanco, d_->TabSinaisVitais);
        d_->GridBalanco->setObjectName(QStringLiteral("GridBalanco"));
        // The row is a computed total with no table row behind it, so it is shown for reading
        // only.
        d_->GridBalanco->setEditingEnabled(false);
        d_->GridBalanco->setMaximumHeight(60);
        d_->TabSinaisVitais->layout()->addWidget(d_->GridBalanco);
        connect(d_->GridBalanco, &QObject::destroyed, this, [this] { d_->GridBalanco = nullptr; });
    }
    // The handler already on the source is kept and called first, otherwise assigning a new one
    // would silently disconnect it. A notice that names a field does not reach the balance; only
    // those without a field, such as a change of row, do.
    auto anterior = d_->xEvolucao->onDataChange;
    d_->xEvolucao->onDataChange = [this, anterior](db::DataSource& s, db::Field* f) {
        if (anterior)
            anterior(s, f);
        if (!f)
            ui::guarded([this] { xEvolucaoDataChange(); });
    };
}

// ---------------------------------------------------------------- the attendance's editors

void TCad_CPSMed::QueixadoPacienteEnter()
{
    db::DataSet& cps1 = *dados_.CPS1;
    // When CPS1 is already in edit this part is skipped, so moving between the complaint boxes
    // does not replace LinhaAoEntrar with a half-changed row.
    if (cps1.state() != db::State::Edit) {
        if (!cps1.active())
            cps1.open();
        // A concluded attendance stays as it was signed.
        if (!cps1.isEmpty() && cps1.field(QStringLiteral("ESTADO")).asString().trimmed() != QLatin1String("4")) {
            cps1.enableControls();
            cps1.edit();
            // The copy is taken right after edit() and before typing starts, so it holds the
            // values the row had on entry.
            d_->LinhaAoEntrar = db::rowValues(cps1);
        }
    }
    // On the obstetrics page a pending birth record is posted when the user moves into the
    // complaint, so the two edits do not stay open side by side.
    if (d_->tsObstetra && PaginaRegistro() == d_->tsObstetra && DadosCPSMED) {
        db::DataSet& parto = *DadosCPSMED->CPSParto;
        if (parto.active() && WS_UNIDADE::editando(parto))
            parto.post();
    }
}

bool TCad_CPSMed::QueixadoPacienteKeyDown(ui::DBRichEdit* editor, int key)
{
    // A true result means the key has been dealt with. F1 is swallowed even when no phrase list is
    // installed or the user picks nothing.
    if (key != Qt::Key_F1 || !editor)
        return false;
    const auto& frases = ListagemFrases();
    if (!frases)
        return true;
    if (!frases(this))
        return true;
    // The editor may have focus while CPS1 is only being browsed. For a concluded attendance,
    // ESTADO 4, QueixadoPacienteEnter leaves it in browse, so the next test ends the method and
    // nothing is pasted.
    if (dados_.CPS1->state() == db::State::Browse)
        QueixadoPacienteEnter();
    if (dados_.CPS1->state() != db::State::Edit && dados_.CPS1->state() != db::State::Insert)
        return true;
    editor->setFocus();
    // The phrase comes from the clipboard, so the hook must have put it there before returning
    // true.
    editor->paste();
    return true;
}

void TCad_CPSMed::AplicaFonteEscolhida(ui::DBRichEdit* caixa)
{
    if (!caixa)
        return;
    QTextCursor cursor = caixa->textCursor();
    // With a selection the dialog starts from the font at the cursor, otherwise from the font that
    // typing would use.
    const QFont inicial = cursor.hasSelection() ? cursor.charFormat().font() : caixa->currentFont();
    const std::optional<QFont> escolhida = ui::Dialogs::fontDialog(inicial);
    // Cancelling the dialog gives no value and leaves the text as it was; the focus still goes
    // back to the box. Merging changes only the font properties, so colours and other formats in
    // the text are kept.
    if (escolhida) {
        QTextCharFormat formato;
        formato.setFont(*escolhida);
        if (cursor.hasSelection()) {
            cursor.mergeCharFormat(formato);
        } else {
            // Nothing selected: the box's default, that is the whole text and what is typed next.
            QTextCursor todo(caixa->document());
            todo.select(QTextCursor::Document);
            todo.mergeCharFormat(formato);
            caixa->setCurrentCharFormat(formato);
        }
    }
    caixa->setFocus();
}

void TCad_CPSMed::SpeedButton35Click(ui::DBRichEdit* editor)
{
    db::DataSet& cps1 = *dados_.CPS1;
    if (!cps1.active() || cps1.isEmpty())
        return;
    // Going into edit may reload the editor: its selection is kept across.
    const int ancora = editor ? editor->textCursor().anchor() : 0;
    const int posicao = editor ? editor->textCursor().position() : 0;
    // The edit comes before the font is applied, so the change lands on a row that can take it and
    // is not lost when the editor is loaded again.
    if (cps1.state() == db::State::Browse)
        cps1.edit();
    if (editor) {
        // characterCount includes the closing paragraph mark, so "abc" counts 4 and the last valid
        // position is 3. If the reload shortened the text to 6 characters, an anchor of 10 and a
        // position of 4 become 6 and 4. Setting the anchor first keeps the direction of the
        // selection.
        const int fim = editor->document()->characterCount() - 1;
        QTextCursor c = editor->textCursor();
        c.setPosition(std::min(ancora, fim));
        c.setPosition(std::min(posicao, fim), QTextCursor::KeepAnchor);
        editor->setTextCursor(c);
    }
    AplicaFonteEscolhida(editor);
}

void TCad_CPSMed::SpeedButton4Click()
{
    db::DataSet& cps1 = *dados_.CPS1;
    if (!cps1.active() || cps1.isEmpty())
        return;
    if (cps1.state() == db::State::Browse)
        cps1.edit();
    // The field becomes null and is posted at once, along with any other change pending on the
    // row; there is no question beforehand and nothing left to cancel.
    cps1.field(QStringLiteral("ATENDIMENTO")).clear();
    cps1.post();
}

void TCad_CPSMed::CopiaatendimentoMdico1Click()
{
    if (!d_->EditorCadReceita || !d_->QueixadoPaciente)
        return;
    QString selecionado = d_->QueixadoPaciente->textCursor().selectedText();
    if (selecionado.isEmpty())
        return;
    // Qt separates paragraphs in selectedText with U+2029, which other programs may not show as a
    // line break, so it becomes a newline. Only plain text is copied, and it replaces what was on
    // the clipboard.
    QApplication::clipboard()->setText(selecionado.replace(QChar::ParagraphSeparator, QLatin1Char('\n')));
    d_->EditorCadReceita->setFocus();
    d_->EditorCadReceita->paste();
}

void TCad_CPSMed::ObservacaoImportanteEnter()
{
    // Opened on the first entry into one of these boxes and then left open, so later entries cost
    // no query.
    if (!d_->Oftalmo->CPSOFTALMO->active())
        d_->Oftalmo->CPSOFTALMO->open();
}

void TCad_CPSMed::ObservacaoImportanteExit()
{
    // Focus is lost on every move between boxes, so this runs often; without a pending edit or
    // insert it does nothing.
    if (d_->RegistroPaciente->active() && WS_UNIDADE::editando(*d_->RegistroPaciente))
        d_->RegistroPaciente->post();
}

void TCad_CPSMed::DBMemo1Exit()
{
    // Only a changed row is posted on leaving the memo. A newly inserted one stays pending until
    // TabAnamneseHide asks about it or the dataset closes.
    if (d_->CPSAMEV->state() == db::State::Edit)
        d_->CPSAMEV->post();
}

void TCad_CPSMed::DBMemo25Exit()
{
    db::DataSet& obs = *dados_.ATENDIMENTOOBS;
    // The same rule as DBMemo1Exit, applied to the attendance's notes: an insert in progress is
    // not posted here.
    if (obs.active() && obs.state() == db::State::Edit)
        obs.post();
}

// ---------------------------------------------------------------- the evolution sheet

void TCad_CPSMed::TabAnamneseHide()
{
    d_->MantemEdicaoAMEV = false;
    if (!d_->CPSAMEV->active() || !WS_UNIDADE::editando(*d_->CPSAMEV))
        return;
    // Answering no discards nothing: the sheet stays in edit and MantemEdicaoAMEV records that. If
    // the dataset is closed later, CPSAMEVBeforeClose still posts the change.
    if (ui::Dialogs::ask(QStringLiteral("Deseja salvar Prontuario?"), ui::Warning))
        d_->CPSAMEV->post();
    else
        d_->MantemEdicaoAMEV = true;
}

void TCad_CPSMed::SpeedButton50Click()
{
    if (d_->CPSAMEV->active() && !d_->CPSAMEV->bof())
        d_->CPSAMEV->prior();
}

void TCad_CPSMed::SpeedButton52Click()
{
    if (d_->CPSAMEV->active() && !d_->CPSAMEV->eof())
        d_->CPSAMEV->next();
}

void TCad_CPSMed::CPSAMEVBeforeClose(db::DataSet& ds)
{
    // A sheet is never closed with its change pending.
    if (WS_UNIDADE::editando(ds))
        ds.post();
    // Nothing is pending any more, so the flag set by a refusal in TabAnamneseHide must not carry
    // over to the next sheet.
    d_->MantemEdicaoAMEV = false;
}

void TCad_CPSMed::CPSAMEVBeforePost(db::DataSet& ds)
{
    db::Field& data = ds.field(QStringLiteral("DATA"));
    db::DataSet& cps1 = *dados_.CPS1;
    // A missing date is filled from the attendance, within the same write. A date already entered
    // is kept, and without a current attendance DATA stays null.
    if (data.isNull() && cps1.active() && !cps1.isEmpty())
        data.setValue(cps1.field(QStringLiteral("A_DATAFAT")).asDate());
}

void TCad_CPSMed::SpeedButton57Click()
{
    // EditaCampo takes the dataset, the column and the title, so one floating editor serves this
    // button and SpeedButton59.
    EditaCampo(*dados_.CPS1, QStringLiteral("RESULTADO"), QStringLiteral("Exames Complementares"));
}

void TCad_CPSMed::SpeedButton59Click()
{
    EditaCampo(*dados_.CPS1, QStringLiteral("HIPOTESEDEFINITIVA"), QStringLiteral("Hipotese definitiva"));
}

// ---------------------------------------------------------------- CID hint, evolution lists, balance

void TCad_CPSMed::w_CID10MouseDown()
{
    // An empty code is not looked up, and the hint set earlier stays in place.
    if (d_->w_CID10->text().trimmed().isEmpty())
        return;
    const TDados::Conexoes& c = dados_.conexoes();
    d_->w_CID10->setToolTip(dados::DicaDoCID(*c.Fatura, c.TransFatura, d_->w_CID10->text()));
}

void TCad_CPSMed::w_CID10Click()
{
    d_->w_CID10->selectAll();
}

void TCad_CPSMed::IBQuery1CalcFields(db::DataSet& ds)
{
    const db::Field* f = ds.findField(QStringLiteral("CONTEUDO"));
    // The stored rich text is reduced to plain text before being cut to 200 characters, so the
    // limit counts readable text and not formatting codes. A null content gives an empty string.
    ds.field(QStringLiteral("TEXTO"))
        .setValue(f && !f->isNull() ? TextoRichEdit(ui::DBRichEdit::storedValue(*f), false).left(200) : QString());
    ds.field(QStringLiteral("TIPOEVOLUCAO")).setValue(TextoTipoEvolucao(ds.field(QStringLiteral("TIPO")).asString()));
}

void TCad_CPSMed::xEvolucaoDataChange()
{
    if (!d_->Balanco)
        return;
    db::DataSet& e = *d_->Evolucao;
    if (!e.active() || e.isEmpty() || e.field(QStringLiteral("CODIGOCPS")).isNull())
        return;
    // The sums cover the whole attendance, so moving between its rows needs no new query: going
    // from a row of attendance 120 to another of 120 stops at the test below, while a row of 121
    // reopens the balance.
    const int codigocps = e.field(QStringLiteral("CODIGOCPS")).asInteger();
    if (d_->Balanco->active() && d_->Balanco->param(QStringLiteral("CODIGOCPS")).value().toInt() == codigocps)
        return;
    // The query is closed before its parameter changes, so the next open runs with the new
    // attendance.
    d_->Balanco->close();
    d_->Balanco->param(QStringLiteral("CODIGOCPS")).setValue(codigocps);
    d_->Balanco->open();
}
