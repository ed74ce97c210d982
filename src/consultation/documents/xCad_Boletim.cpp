/*
 * Shows and edits the daily bulletins of one attendance, with a second page that searches
 * bulletins by patient name. Two datasets share one connection and transaction: Boletim feeds the
 * edit controls and Lista feeds the search grid. Abre is the entry point: it gets the kept window,
 * and Carrega then stores the attendance in CodigoCPS and opens its rows. Every reopening of
 * Boletim goes through abreBoletins, which swaps the condition line of the select. New rows take
 * CodigoCPS as their attendance, so Carrega has to run before include.
 */
#include "consultation/documents/xCad_Boletim.h"

#include <QCheckBox>
#include <QDateTime>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "printing/xCabecalhoModelos.h"
#include "printing/prescriptions/xDadosReceita.h"
#include "consultation/documents/xListaBoletim.h"
#include "core/xRotinasChaves.h"
#include "core/xRotinasGrade.h"
#include "data/agenda/xAgendaComum.h"
#include "data/consulta/xConsulta.h"
#include "data/xDados.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/KeptSubWindow.h"

namespace {
namespace WS_UNIDADE {

// The select's condition line (the others are fixed).
constexpr int kLinhaCondicao = 3;

}  // namespace WS_UNIDADE
}  // namespace

TCad_Boletim::TCad_Boletim(QWidget* parent) : ui::EntryForm(parent)
{
    namespace d = WS_UNIDADE;
    setWindowTitle(QStringLiteral("Boletim Redoda Diário"));
    const auto& c = Dados->conexoes();
    Boletim = new db::DataSet(c.Fatura, c.TransFatura, this);
    Boletim->setObjectName(QStringLiteral("Boletim"));
    // The position of these lines matters: abreBoletins overwrites index 3, counted from zero,
    // which is the WHERE line. A join added above it must move kLinhaCondicao as well. Both joins
    // are inner, so a bulletin whose professional or attendance has no matching row does not
    // appear.
    Boletim->sql().setLines({
        QStringLiteral("SELECT B.*, M.A_NOME AS NOMEMEDICO, C.CODIGOPAC FROM BOLETIM B"),
        QStringLiteral("INNER JOIN MEDICOS M ON (M.A_MEDICOS = B.A_MEDICOS)"),
        QStringLiteral("INNER JOIN CPS1 C ON (C.CODIGOCPS = B.CODIGOCPS)"),
        QStringLiteral("WHERE B.CODIGOCPS = :CODIGOCPS"),
        QStringLiteral("ORDER BY B.CODIGOCPS, B.NUMERO"),
    });
    // The select joins three tables, so the one to be written and its key are named here.
    // NOMEMEDICO comes from MEDICOS and is there for display.
    Boletim->setUpdateTable(QStringLiteral("BOLETIM"), QStringLiteral("NUMERO"));
    Boletim->setGeneratorField(QStringLiteral("NUMERO"), QStringLiteral("GEN_BOLETIM"));
    XBoletim = new db::DataSource(Boletim, this);

    Lista = new db::DataSet(c.Fatura, c.TransFatura, this);
    Lista->setObjectName(QStringLiteral("Lista"));
    // CONTAINING matches the text anywhere in the name and ignores case, so "ana" finds "Mariana".
    // There is no condition on the attendance, so the search covers the bulletins of other
    // patients too.
    Lista->sql().setLines({
        QStringLiteral("SELECT B.NUMERO, B.CODIGOCPS, P.A_NOME, B.A_MEDICOS, M.A_NOME AS NOMEMEDICO, B.USER1,"),
        QStringLiteral("B.DATAUSER1 FROM BOLETIM B"),
        QStringLiteral("INNER JOIN MEDICOS M ON (M.A_MEDICOS = B.A_MEDICOS)"),
        QStringLiteral("INNER JOIN CPS1 C ON (C.CODIGOCPS = B.CODIGOCPS)"),
        QStringLiteral("INNER JOIN PACIENTE P ON (P.CODIGOPAC = C.CODIGOPAC)"),
        QStringLiteral("WHERE P.A_NOME CONTAINING :BUSCA"),
        QStringLiteral("ORDER BY B.DATAUSER1"),
    });
    XLista = new db::DataSource(Lista, this);

    setDataSource(XBoletim);
    setKeyFields(QStringLiteral("NUMERO"));
    cancelQuestion = QStringLiteral("Cancelar Atualizações no Registro?");

    // The search page.
    PageControl->setTabPosition(QTabWidget::West);
    PageControl->setTabText(PageControl->indexOf(TabLista), QStringLiteral("Busca Boletim"));
    PageControl->setTabText(PageControl->indexOf(TabCadastro), QStringLiteral("Boletim Redoda"));
    // The cast relies on the base form having given TabLista a vertical box layout. Inserting at 0
    // and 1 puts the caption and the search row above what the base already placed there.
    auto* lista = static_cast<QVBoxLayout*>(TabLista->layout());
    lista->insertWidget(0, new QLabel(QStringLiteral("Busca por boletim")));
    auto* linhaBusca = new QHBoxLayout;
    linhaBusca->addWidget(new QLabel(QStringLiteral("Buscar")));
    Buscar = new QLineEdit;
    Buscar->setObjectName(QStringLiteral("Buscar"));
    linhaBusca->addWidget(Buscar, 1);
    lista->insertLayout(1, linhaBusca);
    Grid->setDataSource(XLista);
    Grid->addColumn(QStringLiteral("NUMERO"), QStringLiteral("Número"), 60);
    Grid->addColumn(QStringLiteral("CODIGOCPS"), QStringLiteral("Codigo CPS"), 80);
    Grid->addColumn(QStringLiteral("A_NOME"), QStringLiteral("Nome do Paciente"), 250);
    Grid->addColumn(QStringLiteral("A_MEDICOS"), QStringLiteral("Profissional"), 70);
    Grid->addColumn(QStringLiteral("NOMEMEDICO"), QStringLiteral("Nome Profissional"), 200);
    Grid->addColumn(QStringLiteral("USER1"), QStringLiteral("Usuario"), 60);
    PintaLinhaGrid(*Grid);
    // Qt does not support exceptions that leave a slot, so the handlers wired in this constructor
    // run inside ui::guarded.
    Grid->onDblClick = [this](ui::DBGrid&) { ui::guarded([this] { ListaDblClick(); }); };
    connect(Buscar, &QLineEdit::textChanged, this, [this] { ui::guarded([this] { BuscarChange(); }); });
    // Changing page in either direction repeats the search, so the list picks up bulletins written
    // since the last query.
    connect(PageControl, &QTabWidget::currentChanged, this, [this] { ui::guarded([this] { BuscarChange(); }); });

    // The bulletin page.
    auto* grade = new QGridLayout(TabCadastro);
    Figura = new QLabel;
    Figura->setObjectName(QStringLiteral("Figura"));
    Figura->setMinimumSize(48, 48);
    // A QLabel has no clicked signal, so the mouse events of the picture reach the form through
    // eventFilter.
    Figura->installEventFilter(this);
    grade->addWidget(Figura, 0, 0, 2, 1);
    grade->addWidget(new QLabel(QStringLiteral("Número")), 0, 1);
    Numero = new ui::DBEdit(XBoletim, QStringLiteral("NUMERO"));
    Numero->setReadOnly(true);
    grade->addWidget(Numero, 0, 2);
    BotaoIrPara = new QToolButton;
    BotaoIrPara->setText(QStringLiteral("..."));
    BotaoIrPara->setToolTip(QStringLiteral("Ir Para - F6"));
    grade->addWidget(BotaoIrPara, 0, 3);
    BotaoAuditoria = new QToolButton;
    BotaoAuditoria->setText(QStringLiteral("A"));
    BotaoAuditoria->setToolTip(QStringLiteral("Auditória - F12"));
    grade->addWidget(BotaoAuditoria, 0, 4);
    grade->addWidget(new QLabel(QStringLiteral("Profissional")), 1, 1);
    A_MEDICOS = new ui::DBEdit(XBoletim, QStringLiteral("A_MEDICOS"));
    grade->addWidget(A_MEDICOS, 1, 2);
    BotaoProfissional = new QToolButton;
    BotaoProfissional->setText(QStringLiteral("..."));
    BotaoProfissional->setToolTip(QStringLiteral("Busca Profissional"));
    grade->addWidget(BotaoProfissional, 1, 3);
    // Filled by the validation of A_MEDICOS further down, never typed, so it is read-only and
    // takes no focus.
    NomeMedico = new ui::DBEdit(XBoletim, QStringLiteral("NOMEMEDICO"));
    NomeMedico->setReadOnly(true);
    NomeMedico->setFocusPolicy(Qt::NoFocus);
    grade->addWidget(NomeMedico, 1, 4, 1, 3);
    grade->addWidget(new QLabel(QStringLiteral("Data")), 2, 1);
    Data = new ui::DBEdit(XBoletim, QStringLiteral("DATAUSER1"));
    Data->setReadOnly(true);
    grade->addWidget(Data, 2, 2);
    // Builds a radio group whose stored values are the caption positions counted from 1. For
    // Consciencia, "Acordado" is stored as 1, "Sedado" as 2 and the third caption as 3. Reordering
    // captions or inserting one in the middle would therefore change the meaning of rows already
    // saved; a new caption belongs at the end.
    const auto grupo = [&](const char* titulo, const char* campo, QStringList legendas, int linha, int coluna) {
        auto* g = new ui::DBRadioGroup(QString::fromUtf8(titulo));
        QStringList valores;
        for (int i = 1; i <= legendas.size(); ++i)
            valores << QString::number(i);
        g->setItems(legendas, valores);
        g->bind(XBoletim, QString::fromLatin1(campo));
        grade->addWidget(g, linha, coluna, 1, 3);
        return g;
    };
    Consciencia = grupo(" Nível de Consciência ", "CONSCIENCIA", {QStringLiteral("Acordado"), QStringLiteral("Sedado"),
                                                   QString::fromUtf8("Inconsciênte")}, 3, 1);
    Nutricao = grupo(" Nutrição ", "NUTRICAO", {QStringLiteral("Oral"), QStringLiteral("Sonda"), QStringLiteral("Venosa"),
                                    QStringLiteral("Zero")}, 3, 4);
    Ventilacao = grupo(" Ventilação ", "VENTILACAO", {QString::fromUtf8("Espontânea"), QStringLiteral("Respirador")}, 4, 1);
    Impressao = grupo("Impressão ", "IMPRESSAO", {QStringLiteral("Alta Prevista"), QString::fromUtf8("Estável"),
                                     QString::fromUtf8("Instável")}, 4, 4);
    grade->addWidget(new QLabel(QStringLiteral("Descrição do boletim")), 5, 1, 1, 6);
    Observacao = new ui::DBMemo(XBoletim, QStringLiteral("OBSERVACAO"));
    // The filter sees Enter before the memo does and turns it into a move to the next control.
    Observacao->installEventFilter(this);
    grade->addWidget(Observacao, 6, 1, 1, 6);
    grade->setRowStretch(6, 1);

    BotaoImprimir = new QPushButton(QStringLiteral("Imprimir"));
    DiretoImpressora = new QCheckBox(QStringLiteral("Direto p/ Impressora"));
    buttonBar()->addWidget(BotaoImprimir);
    buttonBar()->addWidget(DiretoImpressora);
    CarregaBotoesNavegacao(Primeiro, Anterior, Proximo, Ultimo, Incluir, Alterar, Excluir, Confirmar, NaoConfirmar);
    FiguraDoBotao(BotaoImprimir, QStringLiteral("FichaAtendimento.bmp"));

    connect(BotaoIrPara, &QToolButton::clicked, this, [this] { ui::guarded([this] { IrParaNumero(); }); });
    connect(BotaoAuditoria, &QToolButton::clicked, this, [this] { ui::guarded([this] { Auditoria(); }); });
    connect(BotaoProfissional, &QToolButton::clicked, this, [this] { ui::guarded([this] { BuscaProfissional(); }); });
    connect(BotaoImprimir, &QPushButton::clicked, this, [this] { ui::guarded([this] { Imprimir(); }); });
    // Binds a key to a step of the form. The context limits it to when the focus is inside this
    // form, so other windows in the same MDI area can use the same keys. The step is called
    // through a member pointer, so overrides such as include are honoured, and the buttons are
    // refreshed afterwards because the step may have changed the dataset state.
    const auto atalho = [this](const QKeySequence& tecla, void (TCad_Boletim::*passo)()) {
        auto* s = new QShortcut(tecla, this);
        s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this, [this, passo] {
            ui::guarded([this, passo] { (this->*passo)(); });
            updateButtons();
        });
    };
    atalho(QKeySequence(Qt::CTRL | Qt::Key_N), &TCad_Boletim::include);
    atalho(QKeySequence(Qt::CTRL | Qt::Key_E), &TCad_Boletim::change);
    atalho(QKeySequence(Qt::CTRL | Qt::Key_G), &TCad_Boletim::confirm);
    atalho(QKeySequence(Qt::Key_Escape), &TCad_Boletim::cancel);
    atalho(QKeySequence(Qt::Key_F12), &TCad_Boletim::Auditoria);

    // The professional must exist; its name follows the code.
    Boletim->afterOpen = [](db::DataSet& ds) {
        // Applied after each open, because abreBoletins closes and reopens the dataset for every
        // new condition.
        ds.field(QStringLiteral("CODIGOCPS")).required = true;
        ds.field(QStringLiteral("A_MEDICOS")).required = true;
        ds.field(QStringLiteral("A_MEDICOS")).onValidate = [](db::Field& f) {
            // A blank code clears the name and skips the lookup; it is the required flag above
            // that rules out a blank professional.
            if (f.asString().trimmed().isEmpty()) {
                f.dataSet().field(QStringLiteral("NOMEMEDICO")).setValue(QVariant());
                return;
            }
            // The joined name was read when the query opened, so a changed code needs its own
            // lookup for the screen to show the matching name.
            const QVariant nome = agenda::Valor(*Dados, QStringLiteral("SELECT A_NOME FROM MEDICOS WHERE A_MEDICOS = :M"),
                                                {{QStringLiteral("M"), f.asInteger()}});
            if (nome.isNull())
                ui::Dialogs::refuse(ui::Error, QStringLiteral("Profissional não encontrado"));
            f.dataSet().field(QStringLiteral("NOMEMEDICO")).setValue(nome);
        };
    };
    // Stamps the change as editing starts, so DATAUSER2 holds the time the edit began, not the
    // time it was saved. These columns are separate from USER1, DATAUSER1, IP and VERSAO, which
    // include fills, so the creation data survives later edits. The texts are cut to 16 and 25
    // characters.
    Boletim->afterEdit = [](db::DataSet& ds) {
        ds.field(QStringLiteral("USER2")).setValue(Dados->UsuarioLogado());
        ds.field(QStringLiteral("DATAUSER2")).setValue(QDateTime::currentDateTime());
        ds.field(QStringLiteral("IP1")).setValue(IPLocal.left(16));
        ds.field(QStringLiteral("VERSAO1")).setValue(VersaoPrograma.left(25));
    };
}

TCad_Boletim::~TCad_Boletim()
{
    // Drops the form from the shared record, which Instancia and Abre read and which would
    // otherwise keep pointing to a destroyed object.
    ui::KeptSubWindow<TCad_Boletim>::of().forget(this);
}

TCad_Boletim* TCad_Boletim::Instancia()
{
    return ui::KeptSubWindow<TCad_Boletim>::of().form;
}

// Returns true when this call created the window. Carrega leaves Boletim on the first row, and a
// new window then moves to the last: with bulletins 10, 11 and 12, the first opening shows 12 and
// a later one shows 10. The move to the last row must come after Carrega, which would undo it.
bool TCad_Boletim::Abre(QMdiArea& area, int codigocps)
{
    auto& kept = ui::KeptSubWindow<TCad_Boletim>::of();
    const bool nova = kept.ensure(area, [] { return new TCad_Boletim; });
    TCad_Boletim* janela = kept.form;
    janela->janela_ = kept.window;
    janela->Carrega(codigocps);
    if (nova)
        janela->Boletim->last();
    janela->FormActivate();
    if (janela->janela_)
        janela->janela_->showMaximized();
    return nova;
}

void TCad_Boletim::FormActivate()
{
    const modelosdoc::Direitos d = modelosdoc::DireitosDoProgramaAtual();
    setRights(d.incluir, d.alterar, d.excluir);
}

// Opens Boletim with another condition. The text must include the word WHERE, and valores needs
// one entry for each parameter it names. The parameters are set after the line is replaced,
// because their names come from the new text.
void TCad_Boletim::abreBoletins(const QString& condicao, const QVariantMap& valores)
{
    Boletim->close();
    Boletim->sql().setLine(WS_UNIDADE::kLinhaCondicao, condicao);
    for (auto it = valores.begin(); it != valores.end(); ++it)
        Boletim->param(it.key()).setValue(it.value());
    Boletim->open();
}

// CodigoCPS is set here and keeps its value when ListaDblClick shows a bulletin of another
// attendance; include and IrParaNumero go on using the one loaded here.
void TCad_Boletim::Carrega(int codigocps)
{
    CodigoCPS = codigocps;
    abreBoletins(QStringLiteral("WHERE B.CODIGOCPS = :CODIGOCPS"), {{QStringLiteral("CODIGOCPS"), codigocps}});
    Boletim->first();
    BuscarChange();
}

void TCad_Boletim::updateButtons()
{
    ui::EntryForm::updateButtons();
    // The button pointers start null and are filled partway through the constructor, so a call
    // that arrives earlier skips them. Going to a number needs browse state because it reopens the
    // dataset; the audit box also needs a row to describe.
    const bool navegando = Boletim && Boletim->state() == db::State::Browse;
    if (BotaoIrPara) {
        BotaoIrPara->setEnabled(navegando);
        BotaoAuditoria->setEnabled(navegando && !Boletim->isEmpty());
    }
}

void TCad_Boletim::include()
{
    ui::EntryForm::include();
    db::DataSet& b = *Boletim;
    // The base step may end without a new row, in which case nothing must be filled in.
    if (b.state() != db::State::Insert)
        return;
    // Only shown: the number stored is drawn from the generator when the row is posted.
    b.field(QStringLiteral("NUMERO")).setValue(ProximoCodigo(QStringLiteral("GEN_BOLETIM"), b.database()));
    // Suggests the professional linked to the user, if there is one. It has its own guard so that
    // a code refused by the validation does not stop the stamps below from being written.
    if (const int medico = impresso::medicoDoUsuario(*Dados); medico > 0)
        ui::guarded([&] { b.field(QStringLiteral("A_MEDICOS")).setValue(medico); });
    b.field(QStringLiteral("CODIGOCPS")).setValue(CodigoCPS);
    db::DataSet* paciente = Dados->Paciente;
    if (paciente && paciente->active() && !paciente->isEmpty())
        b.field(QStringLiteral("CODIGOPAC")).setValue(paciente->field(QStringLiteral("CODIGOPAC")).value());
    b.field(QStringLiteral("USER1")).setValue(Dados->UsuarioLogado());
    b.field(QStringLiteral("DATAUSER1")).setValue(QDateTime::currentDateTime());
    b.field(QStringLiteral("IP")).setValue(IPLocal.left(16));
    b.field(QStringLiteral("VERSAO")).setValue(VersaoPrograma.left(25));
    A_MEDICOS->setFocus();
}

void TCad_Boletim::change()
{
    ui::EntryForm::change();
    if (Boletim->state() == db::State::Edit)
        A_MEDICOS->setFocus();
}

void TCad_Boletim::confirm()
{
    ui::EntryForm::confirm();
}

// From browse state this puts the current row into edit before the search opens, provided the
// Alterar button is enabled. The row is then in edit even if nobody is chosen, which is why the
// buttons are refreshed at the end.
void TCad_Boletim::BuscaProfissional()
{
    db::DataSet& b = *Boletim;
    if (b.state() == db::State::Browse && !b.isEmpty() && Alterar->isEnabled())
        b.edit();
    // Reached in browse state when there is no row or changing is not enabled; there is then
    // nothing to write the code to.
    if (b.state() != db::State::Insert && b.state() != db::State::Edit)
        return;
    if (!Consulta)
        CriaConsulta();
    Consulta->Label3->setText(QStringLiteral("Medicos"));
    // A result of 1 means a professional was chosen. Writing the code is enough, since its
    // validation brings the name.
    if (Consulta->ShowMedicos() == 1)
        b.field(QStringLiteral("A_MEDICOS")).setValue(Consulta->A_Medicos());
    updateButtons();
}

bool TCad_Boletim::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == Figura) {
        if (evento->type() == QEvent::MouseButtonRelease) {
            ui::guarded([this] { Figura->setToolTip(DetalhesPaciente()); });
            // Returning false lets the label go on handling the release itself.
            return false;
        }
        // Clears the text so that a later hover does not show the details of a bulletin that is no
        // longer current.
        if (evento->type() == QEvent::Leave)
            Figura->setToolTip(QString());
    }
    if (objeto == Observacao && evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        // Covers the main and the keypad Enter, whatever modifiers are held, so Shift+Enter also
        // leaves the memo instead of breaking the line. Returning true keeps the key from the
        // memo.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return ui::EntryForm::eventFilter(objeto, evento);
}

// Receives the keys that the focused control did not accept. Enter acts like Tab here, and F1 and
// F6 are consumed even when their condition is not met.
void TCad_Boletim::keyPressEvent(QKeyEvent* evento)
{
    switch (evento->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        focusNextChild();
        return;
    case Qt::Key_F6:
        // The jump closes and reopens Boletim, so it must not run while a row is being inserted or
        // edited.
        if (Boletim->state() == db::State::Browse)
            ui::guarded([this] { IrParaNumero(); });
        return;
    case Qt::Key_F1:
        if (focusWidget() == A_MEDICOS || focusWidget() == Data)
            ui::guarded([this] { BuscaProfissional(); });
        return;
    default:
        ui::EntryForm::keyPressEvent(evento);
    }
}
