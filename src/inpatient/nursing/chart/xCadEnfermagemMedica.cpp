// The physician pages' own commands: a favourite phrase pasted into the note ("Escolher
// um modelo"), the note kept as a favourite ("Incluir a Favoritos"), the font of the
// diarist's and specialist's text, and the intensive-care print of the note.
#include <QCheckBox>
#include <QHBoxLayout>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/xParametros.h"
#include "core/xRotinasTexto.h"
#include "data/xDados.h"
#include "inpatient/nursing/chart/xCadEnfermagem_p.h"
#include "platform/db/DataSet.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBRichEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

namespace {
namespace WS_UNIDADE {

// The page given as pai is the button's parent and owns it; the returned pointer is for the caller
// to store and connect.
QPushButton* botaoMedico(QHBoxLayout* linha, QWidget* pai, const QString& nome, const QString& legenda)
{
    auto* b = new QPushButton(legenda, pai);
    b->setObjectName(nome);
    linha->addWidget(b);
    return b;
}

// True while the dataset holds an unsaved record, new or changed. A closed dataset gives false as
// well, so callers that need a current note also test active() and isEmpty().
bool editandoNota(const db::DataSet& ds)
{
    return ds.state() == db::State::Insert || ds.state() == db::State::Edit;
}

}  // namespace WS_UNIDADE
}  // namespace

// Holds the hook that prints the note, returned by reference so that other code can assign it. It
// is empty until then. Being a static inside the function, it is built on the first call and can
// be assigned during program start without depending on initialisation order.
std::function<void(TCad_Enfermagem& carta, int codigocps, int evolucao, bool admissao, bool direto)>&
ImpressaoEvolucaoUCI()
{
    static std::function<void(TCad_Enfermagem&, int, int, bool, bool)> gancho;
    return gancho;
}

// Adds the same row of buttons to the three physician pages from one table, then styles their tabs
// and prepares the print panel. The pages, their layouts and the editors must already exist,
// because their pointers are copied into the table.
void TCad_Enfermagem::CriaComandosMedicos()
{
    namespace d = WS_UNIDADE;
    struct Pagina {
        QWidget* pagina;
        ui::DBRichEdit* editor;
        // These point to the members of d_ that receive the buttons, so the loop can fill a
        // different member for each page.
        QPushButton** modelo;
        QPushButton** favoritos;
        // Null for a page without a font button; page 2 is the one that has none.
        QPushButton** fonte;
        const char* numero;
    };
    const Pagina paginas[] = {
        {d_->TabMedico, d_->w_Texto2, &d_->EscolherModelo2, &d_->IncluirFavoritos2, nullptr, "2"},
        {d_->TabDiarista, d_->w_Texto3, &d_->EscolherModelo3, &d_->IncluirFavoritos3, &d_->BotaoFonte3, "3"},
        {d_->TabMedEspecialista, d_->w_Texto4, &d_->EscolherModelo4, &d_->IncluirFavoritos4, &d_->BotaoFonte4, "4"},
    };
    d_->BotaoFonte3 = d_->BotaoFonte4 = nullptr;
    for (const Pagina& p : paginas) {
        auto* layout = static_cast<QVBoxLayout*>(p.pagina->layout());
        auto* linha = new QHBoxLayout;
        const QString n = QString::fromLatin1(p.numero);
        *p.modelo = d::botaoMedico(linha, p.pagina, QStringLiteral("EscolherModelo") + n, QStringLiteral("Escolher um modelo"));
        *p.favoritos =
            d::botaoMedico(linha, p.pagina, QStringLiteral("IncluirFavoritos") + n, QStringLiteral("Incluir a Favoritos"));
        if (p.fonte)
            *p.fonte = d::botaoMedico(linha, p.pagina, QStringLiteral("BotaoFonte") + n, QStringLiteral("A"));
        linha->addStretch(1);
        // Index 1 puts the row right after the first item already in the page's layout.
        layout->insertLayout(1, linha);
        // Copied to a local because the click handlers outlive the table: they capture the editor
        // pointer by value, not the row p.
        ui::DBRichEdit* editor = p.editor;
        ui::connect(*p.modelo, &QPushButton::clicked, this, [this, editor] { EscolherModeloClick(editor); });
        // This handler takes no editor, since the favourite is made from the CONTEUDO field of the
        // current note.
        ui::connect(*p.favoritos, &QPushButton::clicked, this, [this] { IncluirFavoritosClick(); });
        if (p.fonte)
            ui::connect(*p.fonte, &QPushButton::clicked, this, [this, editor] { FonteClick(editor); });
    }

    // The physician pages' tabs: the active one in the title colour, the one under the
    // mouse in the grid-title colour, the others grey, each caption on one line.
    const QColor ativa = dados_.CorTitulo.isValid() ? dados_.CorTitulo : QColor(Qt::darkBlue);
    const QColor sob = dados_.CorDBGridTit.isValid() ? dados_.CorDBGridTit : QColor(Qt::lightGray);
    // The order of the rules matters: hover and selected weigh the same, so the later one wins and
    // the active tab keeps its colour under the mouse.
    d_->PageControl2->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { background: %1; }\n"
                                                         "QTabBar::tab:hover { background: %2; }\n"
                                                         "QTabBar::tab:selected { background: %3; }")
                                              .arg(QColor(Qt::gray).name(), sob.name(), ativa.name()));
    d_->PageControl2->tabBar()->setElideMode(Qt::ElideNone);

    // The UCI panel's own box: hidden and clear, so the print previews.
    d_->DiretoUCI = new QCheckBox(QStringLiteral("Direto p/ Impressora"), d_->PanelBTUCI);
    d_->DiretoUCI->setObjectName(QStringLiteral("DiretoUCI"));
    d_->DiretoUCI->setChecked(false);
    d_->DiretoUCI->hide();
    d_->PanelBTUCI->layout()->addWidget(d_->DiretoUCI);
    // Evaluated once, so the hook has to be assigned before this runs for the button to be
    // enabled. btUciClick tests the hook again before calling it.
    d_->btUci->setEnabled(bool(ImpressaoEvolucaoUCI()));
    ui::connect(d_->btUci, &QPushButton::clicked, this, [this] { btUciClick(); });
}

void TCad_Enfermagem::EscolherModeloClick(ui::DBRichEdit* editor)
{
    if (!editor)
        return;
    // A note is started as the bottom bar's "Incluir" does; one being typed takes the phrase.
    if (!WS_UNIDADE::editandoNota(*Evolucao)) {
        IncluirClick();
        // IncluirClick may end without starting a note. The phrases are then not offered, as there
        // would be no open record to take the text.
        if (!WS_UNIDADE::editandoNota(*Evolucao))
            return;
    }
    AbreFrases(editor);
}

// Turns the stored content of a note into plain text. Blank content returns an empty string
// without going through the converter.
QString TCad_Enfermagem::TextoPlanoConteudo(const QString& conteudo)
{
    if (conteudo.trimmed().isEmpty())
        return {};
    return TextoRichEdit(conteudo.toUtf8(), false);
}

// Keeps the current note as a favourite phrase under a name the user types. Cancelling the
// question or leaving the name empty saves nothing.
void TCad_Enfermagem::IncluirFavoritosClick()
{
    const std::optional<QString> nome = ui::Dialogs::inputQuery(QStringLiteral("Nome da Frase"), QStringLiteral("Nome"));
    if (!nome || nome->isEmpty())
        return;
    // The text comes from the dataset field rather than from an editor, and is converted to plain
    // text, so the phrase carries no formatting. Without a current note it is empty.
    const QString frase =
        Evolucao->active() && !Evolucao->isEmpty() ? TextoPlanoConteudo(Evolucao->field(QStringLiteral("CONTEUDO")).asString())
                                                   : QString();
    db::DataSet& frases = *dados_.Frases;
    frases.close();
    frases.open();
    frases.append();
    // The name is cut to 80 characters: one of 95 keeps its first 80.
    frases.field(QStringLiteral("NOME")).setValue(nome->left(80));
    frases.field(QStringLiteral("FRASE")).setValue(frase);
    frases.post();
    // Committed at once, so the phrase stays even if the note it came from is cancelled later.
    frases.transaction()->commitWork();
    frases.close();
}

// Changes the font of the given editor. The dialog starts from the font at the cursor, and
// cancelling it leaves the text as it was.
void TCad_Enfermagem::FonteClick(ui::DBRichEdit* editor)
{
    if (!editor)
        return;
    const std::optional<QFont> fonte = ui::Dialogs::fontDialog(editor->currentFont());
    if (!fonte)
        return;
    QTextCharFormat formato;
    formato.setFont(*fonte);
    // A selection takes the font; without one, what is typed next.
    editor->mergeCurrentCharFormat(formato);
    // The focus returns to the text; after a click on the button, the user can go on typing in the
    // chosen font.
    editor->setFocus();
}

// Prints the current note through the hook, offering first to save it if it is being edited.
void TCad_Enfermagem::btUciClick()
{
    if (!ImpressaoEvolucaoUCI())
        return;
    if (WS_UNIDADE::editandoNota(*Evolucao) &&
        ui::Dialogs::ask(QStringLiteral("Atenção. Evolucão atual sem gravar\rDeseja Gravar?")))
        Evolucao->post();
    // Answering no leaves the note in Insert or Edit, so this test ends the method: a note is
    // printed only from its saved record.
    if (!Evolucao->active() || Evolucao->isEmpty() || WS_UNIDADE::editandoNota(*Evolucao))
        return;
    QString oculta;
    BuscaParametro(QStringLiteral("OcultaAdmissaoNaEvMedica"), oculta);
    // The admissao argument is false just when the parameter, trimmed, is "S"; with "N", for
    // example, it is true.
    ImpressaoEvolucaoUCI()(*this, CodigoCPS(), Evolucao->field(QStringLiteral("EVOLUCAO")).asInteger(),
                           oculta.trimmed() != QLatin1String("S"), d_->DiretoUCI->isChecked());
    if (QMdiSubWindow* j = janela())
        j->showMaximized();
    PageControl1Change();
}
