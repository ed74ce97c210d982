// Life of the desk's window, the reaction to the current attendance and the page changes.
#include "consultation/desk/xCad_CPSMed_p.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QGroupBox>
#include <QMenu>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include "printing/xAbasProntuario.h"
#include "consultation/xCPSOftalmo.h"
#include "consultation/xFICHAUPA.h"
#include "consultation/xGanchosCPSMed.h"
#include "core/xParametros.h"
#include "data/xDados.h"
#include "data/xDadosCPSMed.h"
#include "platform/db/Statement.h"
#include "platform/richtext/PlainText.h"
#include "platform/ui/ControlBehaviour.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBRichEdit.h"
#include "platform/ui/ExceptionGuard.h"

int MedicoDaMesa = 0;

namespace {
namespace WS_UNIDADE {

// Set by Abre only after the constructor has returned, so Instancia still answers null while the
// desk is being built. The pointer does not own the desk: the MDI subwindow does, and both Destroi
// and the destructor clear it.
TCad_CPSMed* instancia = nullptr;

// Judges the text a person would read, not the stored bytes: a value holding only RTF formatting
// or blanks counts as empty, where comparing the raw string would not.
bool textoVazio(const db::Field& campo)
{
    if (campo.isNull())
        return true;
    return richtext::plainTextOfRtf(ui::DBRichEdit::storedValue(campo)).trimmed().isEmpty();
}

// Changes one role in a copy of the widget's palette, so its other colours stay as they were.
void pinta(QWidget* w, const QColor& cor)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, cor);
    w->setPalette(p);
}

// Uses WindowText, the role a QLabel draws its text with, where pinta sets the background role.
void corDoTexto(QLabel* l, const QColor& cor)
{
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, cor);
    l->setPalette(p);
}

}  // namespace WS_UNIDADE
}  // namespace

TCad_CPSMed::TCad_CPSMed(TDados& dados, QWidget* parent)
    : QWidget(parent), dados_(dados), d_(new Private())
{
    // The private part outlives the children: QObject sends destroyed once they are gone.
    Private* const privado = d_;
    connect(this, &QObject::destroyed, [privado] { delete privado; });
    // The order matters: the data sets exist before the controls of criaTela, and the liga steps
    // then connect signals on both, so each needs the pointers filled here.
    criaDataSets();
    criaTela();
    ligaEventos();
    ligaEvolucoes();
    ligaHistorico();
    ligaUltimosAtend();
    ligaResumoClinico();
    ligaPrescricoes();
    ligaKits();
    ligaConsumo();
    ligaSeletores();
    ligaImpressao();
    ligaImagens();
    ligaExames();
    ligaReceitas();   // prescriptions and printed-form templates (xCad_CPSMedReceita.cpp)
    ligaEditores();   // the record's text editors (xCad_CPSMedEditores.cpp)
    ligaCopiaAgenda();   // the agenda copy and column switches (xCad_CPSMedCopiaAgenda.cpp)
    ligaCuidados();   // control sheet, dental chart, physiotherapy (xCad_CPSMedCuidados.cpp)
    ligaListas();        // the lists, the starts, the panel call, save and pause (xCad_CPSMedListaGrade.cpp)
    ligaOftalmologia();
    ligaOncologia();
    ligaMenuFichas();
    ligaImpressoesAtendimento();
    ligaLaudos();
    ligaExamesComuns();
    ligaExDigitais();
    ligaPaginaPaciente();
    ligaAssinatura();
    // Runs last, when the data sets, controls and connections are all in place.
    FormCreate();
}

TCad_CPSMed::~TCad_CPSMed()
{
    // Covers a desk deleted by its parent window rather than through Destroi. The comparison keeps
    // the end of one desk from clearing a pointer that belongs to another.
    if (WS_UNIDADE::instancia == this)
        WS_UNIDADE::instancia = nullptr;
}

void TCad_CPSMed::ligaEventos()
{
    // The form sees every key before the focused control.
    qApp->installEventFilter(this);

    // Both handlers ignore which source called them and read dados_.CPS1, so the four sources
    // below lead to the same refresh.
    auto mudouAtendimento = [this](db::DataSource&, db::Field* f) { ui::guarded([&] { xCPS1DataChange(f); }); };
    auto mudouEstado = [this](db::DataSource&) { ui::guarded([&] { xCPS1StateChange(); }); };
    for (db::DataSource* s : {d_->xCPS1, d_->xlCPS1, d_->xAtendAnterior, d_->XlCPS2}) {
        s->onDataChange = mudouAtendimento;
        s->onStateChange = mudouEstado;
    }
    // A state change also runs the data handler, after the state one, so what depends on the
    // record is brought up to date in the same pass.
    d_->DataSource->onStateChange = [this](db::DataSource&) {
        ui::guarded([&] {
            DataSourceStateChange();
            DataSourceDataChange();
        });
    };
    // A change that names a field is skipped here; only a notification without a field refreshes.
    d_->DataSource->onDataChange = [this](db::DataSource&, db::Field* f) {
        if (!f)
            ui::guarded([&] { DataSourceDataChange(); });
    };

    // Pages set by the creation steps are not changes of the user's.
    ui::connect(d_->PageControl5, &QTabWidget::currentChanged, this, [this] {
        if (d_->criando_)
            return;
        // TabSheet12Show must come before PageControl5Change: it moves PesquisaMed to the
        // logged-in professional, and PageControl5Change then copies that row into w_Codigo and
        // w_Medicos. With 7 logged in and 12 in the box, the box ends up at 7.
        if (d_->PageControl5->currentWidget() == d_->TabSheet12)
            TabSheet12Show();
        PageControl5Change();
    });
    // QTabWidget reports only the new page, so the lambda keeps the page being left in its own
    // mutable copy. It starts null, and the first change after creation therefore runs no leaving
    // step.
    QWidget* paginaAnterior = nullptr;
    ui::connect(d_->PageControl1, &QTabWidget::currentChanged, this, [this, paginaAnterior]() mutable {
        QWidget* atual = d_->PageControl1->currentWidget();
        if (d_->criando_)
            return;
        // The leaving and arriving steps run before PageControl1Change, so that method finds CPS6
        // as AbaExamesHide or AbaExamesShow left it.
        if (paginaAnterior && paginaAnterior == d_->AbaExames && atual != d_->AbaExames)
            AbaExamesHide();
        if (atual == d_->AbaExames)
            AbaExamesShow();
        if (atual && atual == d_->Tela3)
            Tela3Show();
        // Both text pages share one leaving step, which also runs when the user goes from one of
        // them straight to the other; PageControl1Change then calls TabAnamneseShow again for the
        // new page.
        if (paginaAnterior && atual != paginaAnterior && (paginaAnterior == d_->TabAnamnese || paginaAnterior == d_->TabEvolucao))
            TabAnamneseHide();
        // Updated before PageControl1Change, so a page switch made from inside that call would
        // already see the right previous page.
        paginaAnterior = atual;
        PageControl1Change();
    });
    // The same memory of the page being left, kept for PageControl4. It pairs tsControleShow with
    // tsControleHide, so ExamPaciente is open only while its page is in front.
    QWidget* exameAnterior = nullptr;
    ui::connect(d_->PageControl4, &QTabWidget::currentChanged, this, [this, exameAnterior]() mutable {
        QWidget* atual = d_->PageControl4->currentWidget();
        if (exameAnterior == d_->tsControle && atual != d_->tsControle)
            tsControleHide();
        if (atual == d_->tsControle)
            tsControleShow();
        exameAnterior = atual;
    });
    ui::connect(d_->PageControl2, &QTabWidget::currentChanged, this, [this] {
        if (!d_->criando_)
            PageControl2Change();
    });
    ui::connect(d_->AbasAtendimento, &QTabWidget::currentChanged, this, [this] {
        if (!d_->criando_)
            AbasAtendimentoChange();
    });

    // The tab bar calls back into the desk for its painting and mouse tracking; these are plain
    // function members, not signals, so assigning another handler replaces this one.
    d_->AbasProntuario->desenhaAba = [this](QPainter& p, int i, const QRect& r, bool ativa) {
        PageControl1DrawTab(p, i, r, ativa);
    };
    d_->AbasProntuario->mouseSobre = [this](int i) { PageControl1MouseMove(i); };
    d_->AbasProntuario->mouseSaiu = [this] { PageControl1MouseLeave(); };

    ui::connect(d_->BotaoCodigo, &QPushButton::clicked, this, &TCad_CPSMed::BotaoCodigoClick);
    ui::connect(d_->SpeedButton45, &QPushButton::clicked, this, &TCad_CPSMed::BotaoCodigoClick);
    ui::connect(d_->BotaoAuditoria, &QPushButton::clicked, this, &TCad_CPSMed::BotaoAuditoriaClick);
    ui::connect(d_->AtualizaTempo, &QTimer::timeout, this, &TCad_CPSMed::AtualizaTempoTimer);
    d_->DBEdit77->installEventFilter(this);
    d_->DBEdit2->installEventFilter(this);
    ui::connect(d_->SpeedButton11, &QPushButton::clicked, this, &TCad_CPSMed::k);
    ui::connect(d_->SpeedButton21, &QPushButton::clicked, this, &TCad_CPSMed::k);
    ui::connect(d_->DatadoInicio1, &QAction::triggered, this, &TCad_CPSMed::DatadoInicio1Click);
    ui::connect(d_->HoradoInicio1, &QAction::triggered, this, &TCad_CPSMed::HoradoInicio1Click);
    ui::connect(d_->ermino1, &QAction::triggered, this, &TCad_CPSMed::ermino1Click);
    ui::connect(d_->HoradoTermino1, &QAction::triggered, this, &TCad_CPSMed::HoradoTermino1Click);
    // The signal carries a point in the grid's own coordinates, while popup wants screen
    // coordinates, hence mapToGlobal.
    connect(d_->GridProcedimento, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { d_->PopupMenu1->popup(d_->GridProcedimento->mapToGlobal(p)); });
    ui::connect(d_->SpeedButton2, &QPushButton::clicked, this, &TCad_CPSMed::SpeedButton2Click);
    ui::connect(d_->AlterarFichadoPaciente1, &QAction::triggered, this, &TCad_CPSMed::AlterarFichadoPaciente1Click);
    d_->DBEdit20->installEventFilter(this);
    ui::connect(d_->SpeedButton13, &QPushButton::clicked, this, &TCad_CPSMed::SpeedButton13Click);
    ui::connect(d_->SpeedButton17, &QPushButton::clicked, this, &TCad_CPSMed::SpeedButton17Click);
    ui::connect(d_->SpeedButton16, &QPushButton::clicked, this, &TCad_CPSMed::SpeedButton16Click);
    connect(d_->DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { d_->PopupAgenda->popup(d_->DBGrid1->mapToGlobal(p)); });
    ui::connect(d_->CheckBox6, &QCheckBox::toggled, this, &TCad_CPSMed::CheckBox6Click);
    ui::connect(d_->BotaoFichaUPA, &QPushButton::clicked, this, &TCad_CPSMed::BotaoFichaUPAClick);
    ui::connect(d_->w_Data, &QCalendarWidget::clicked, this, &TCad_CPSMed::w_DataClick);
    ui::connect(d_->Confirmar, &QPushButton::clicked, this, &TCad_CPSMed::ConfirmarClick);
    ui::connect(d_->NaoConfirmar, &QPushButton::clicked, this, &TCad_CPSMed::ActCancelarExecute);
    d_->w_CID10->installEventFilter(this);

    // Agenda, opening and list.
    connect(d_->w_Medicos, &QComboBox::activated, this, ui::guard([this] { w_MedicosClick(); }));
    // For the same reason this is textEdited and not textChanged: a setText from code does not
    // count as typing.
    connect(d_->w_Codigo, &QLineEdit::textEdited, this, ui::guard([this] { w_CodigoChange(); }));
    ui::connect(d_->w_Codigo, &QLineEdit::editingFinished, this, &TCad_CPSMed::w_CodigoExit);
    ui::connect(d_->OpcaoM1, &QAction::triggered, this, &TCad_CPSMed::OpcaoM1Click);
    ui::connect(d_->OpcaoM2, &QAction::triggered, this, &TCad_CPSMed::OpcaoM2Click);
    ui::connect(d_->OpcaoM3, &QAction::triggered, this, &TCad_CPSMed::OpcaoM3Click);
    d_->DBGrid1->installEventFilter(this);
    d_->DBGrid1->onDblClick = [this](ui::DBGrid&) { ui::guarded([this] { DBGrid1DblClick(); }); };
    ui::connect(d_->w_CPS, &QPushButton::clicked, this, &TCad_CPSMed::w_CPSClick);
    ui::connect(d_->SpeedButton32, &QPushButton::clicked, this, &TCad_CPSMed::SpeedButton32Click);
    ui::connect(d_->BtClassificacaoRisco, &QPushButton::clicked, this, &TCad_CPSMed::BtClassificacaoRiscoClick);
    // The hooks are read once, here. Whoever fills Ganchos_CPSMed must do so before the desk is
    // created, or these buttons stay disabled even though the hook is set later.
    d_->SpeedButton32->setEnabled(bool(Ganchos_CPSMed().MostraClassificacaoRisco));
    d_->BtClassificacaoRisco->setEnabled(bool(Ganchos_CPSMed().MostraClassificacaoRisco));
    d_->PanelTop->installEventFilter(this);
    // All four boxes are filters of the same list, so a click on one of them simply runs the date
    // handler again.
    for (QCheckBox* c : {d_->SoEspecialidade, d_->SomenteFinalizados, d_->SomenteSintomatico, d_->VerTudo})
        connect(c, &QCheckBox::clicked, this, ui::guard([this] { w_DataClick(); }));
    // SomenteEletivo and Emergencia are kept opposite: checking one unchecks the other, and
    // unchecking one checks the other. Because setChecked does not emit clicked, the partner's
    // handler does not run in turn and the list is refreshed once per click.
    connect(d_->SomenteEletivo, &QCheckBox::clicked, this, ui::guard([this] {
        d_->Emergencia->setChecked(!d_->SomenteEletivo->isChecked());
        w_DataClick();
    }));
    connect(d_->Emergencia, &QCheckBox::clicked, this, ui::guard([this] {
        d_->SomenteEletivo->setChecked(!d_->Emergencia->isChecked());
        w_DataClick();
    }));
    // These two depend on a hook in the same way: without AbreCadastroPaciente there is no patient
    // registry to open, so they are disabled.
    d_->SpeedButton2->setEnabled(bool(Ganchos_CPSMed().AbreCadastroPaciente));
    d_->AlterarFichadoPaciente1->setEnabled(bool(Ganchos_CPSMed().AbreCadastroPaciente));

    criaChamada();
    criaStatus();
    criaMarcacao();
    criaConclusao();
    criaCID();
}

// ---------------------------------------------------------------- the window

TCad_CPSMed* TCad_CPSMed::Instancia()
{
    return WS_UNIDADE::instancia;
}

// Creates the desk on the first call and brings the same one back on later calls. Whether new or
// minimised, it comes up maximised, activated and on the first upper page.
TCad_CPSMed* TCad_CPSMed::Abre(QMdiArea& area, TDados& dados)
{
    // A reference to the shared pointer, so the assignment below also sets what Instancia returns.
    TCad_CPSMed*& mesa = WS_UNIDADE::instancia;
    if (!mesa) {
        mesa = new TCad_CPSMed(dados);
        // The subwindow becomes the desk's parent and owner, which is what janela relies on and
        // why Destroi deletes the subwindow.
        QMdiSubWindow* janela = area.addSubWindow(mesa, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        janela->setObjectName(QStringLiteral("Cad_CPSMed"));
        janela->setWindowTitle(mesa->windowTitle());
        // Lets eventFilter see the subwindow's Close event, which is sent to the subwindow and not
        // to the desk inside it.
        janela->installEventFilter(mesa);
        // The capture copies the pointer value, so clearing the shared pointer later does not
        // affect the lambda. With the desk as context object, the connection ends when the desk is
        // destroyed.
        QObject::connect(&area, &QMdiArea::subWindowActivated, mesa, [mesa, janela](QMdiSubWindow* ativa) {
            if (ativa == janela)
                ui::guarded([&] { mesa->FormActivate(); });
        });
    }
    QMdiSubWindow* janela = mesa->janela();
    janela->showMaximized();
    area.setActiveSubWindow(janela);
    // Called directly as well, since the activation signal is not sent when the subwindow was
    // active already. FormActivate can thus run more than once for one opening and has to bear
    // repetition.
    mesa->FormActivate();
    // Going back to page 0 runs the currentChanged handler only if another page was in front.
    mesa->PageControl5()->setCurrentIndex(0);
    return mesa;
}

// Does nothing when there is no desk. The shared pointer is cleared before the deletion, so code
// running while the desk is torn down gets null from Instancia and not a half-destroyed object.
void TCad_CPSMed::Destroi()
{
    TCad_CPSMed* mesa = WS_UNIDADE::instancia;
    WS_UNIDADE::instancia = nullptr;
    if (!mesa)
        return;
    if (QMdiSubWindow* j = mesa->janela()) {
        // The filter is removed first so that the desk no longer receives events of a window that
        // is going away; deleting the window then deletes the desk as its child.
        j->removeEventFilter(mesa);
        delete j;
    } else {
        delete mesa;
    }
}

// Null until Abre has placed the desk in a subwindow, so callers test the result before using it.
QMdiSubWindow* TCad_CPSMed::janela() const
{
    return qobject_cast<QMdiSubWindow*>(parentWidget());
}

// Minimises and keeps everything: the data sets stay open and the desk object stays alive for the
// next Abre.
void TCad_CPSMed::Fecha()
{
    if (QMdiSubWindow* j = janela())
        j->showMinimized();
    else
        showMinimized();
}

// A second way to FormActivate besides the MDI signal: Qt sends WindowActivate when the enclosing
// window becomes active, for example on coming back from another program. The event still goes on
// to QWidget.
bool TCad_CPSMed::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        ui::guarded([this] { FormActivate(); });
    return QWidget::event(e);
}

// Serves both the application-wide filter and the ones set on single controls, so each branch has
// to check the watched object itself. Returning true stops the event; branches that do not return
// let the control handle it as well.
bool TCad_CPSMed::eventFilter(QObject* watched, QEvent* e)
{
    // The desk lives for the whole run: closing its window only minimises it.
    if (e->type() == QEvent::Close && watched == janela() && janela()) {
        // Ignoring the event and returning true are both needed: the first refuses the close, the
        // second keeps the subwindow from handling it on its own.
        e->ignore();
        Fecha();
        return true;
    }
    // The application filter also sees objects that are not widgets. For those the cast gives
    // null, and the branches that use w test it first.
    auto* w = qobject_cast<QWidget*>(watched);
    // Keys are taken only from the desk and its descendants, so other windows of the program keep
    // theirs. Keys that ui::isTextEditingKey claims for the focused control are left to it.
    if (e->type() == QEvent::KeyPress && w && (w == this || isAncestorOf(w)) &&
        !ui::isTextEditingKey(w, *static_cast<QKeyEvent*>(e))) {
        auto* k = static_cast<QKeyEvent*>(e);
        bool tratada = false;
        // FormKeyPres is asked only when FormKeyDown did not handle the key. The flag starts
        // false, so if the handler fails before the assignment the key goes on to the control as
        // usual.
        ui::guarded([&] { tratada = FormKeyDown(k->key(), k->modifiers()) || FormKeyPres(w, k->key()); });
        if (tratada)
            return true;
    }
    // Releases are not screened by isTextEditingKey, so FormKeyUp also hears the keys typed into
    // text controls.
    if (e->type() == QEvent::KeyRelease && w && (w == this || isAncestorOf(w))) {
        bool tratada = false;
        ui::guarded([&] { tratada = FormKeyUp(static_cast<QKeyEvent*>(e)->key()); });
        if (tratada)
            return true;
    }
    // The program's window coming back from the taskbar.
    if (e->type() == QEvent::WindowStateChange && w && w->isWindow() && w == window() && !w->isMinimized())
        ui::guarded([this] { ApplicationEvents1Restore(); });
    // Put off to the next turn of the event loop, when the focus change is complete and the
    // control has handled its own FocusOut. The context object drops the call if the desk is gone
    // by then.
    if (e->type() == QEvent::FocusOut && watched == static_cast<QObject*>(d_->DBEdit77))
        QTimer::singleShot(0, this, ui::guard([this] { DBEdit77Exit(); }));
    if (e->type() == QEvent::MouseButtonDblClick && watched == static_cast<QObject*>(d_->DBEdit2))
        ui::guarded([this] { DBEdit2DblClick(); });
    if (e->type() == QEvent::FocusIn && watched == static_cast<QObject*>(d_->DBGrid1))
        ui::guarded([this] { DBGrid1Enter(); });
    if (e->type() == QEvent::MouseButtonDblClick && watched == d_->PanelTop)
        ui::guarded([this] { PanelTopDblClick(); });
    if (e->type() == QEvent::MouseButtonPress && watched == static_cast<QObject*>(d_->DBEdit20))
        ui::guarded([this] { AlterarFichadoPaciente1Click(); });
    return QWidget::eventFilter(watched, e);
}

// ---------------------------------------------------------------- pages

bool TCad_CPSMed::ExistePagina(const QWidget* pagina) const
{
    // Answers whether the page belongs to PageControl1, not whether it can be seen: a page with a
    // hidden tab still has an index and gives true. Null gives false, so optional pages can be
    // passed unchecked.
    return pagina && d_->PageControl1->indexOf(const_cast<QWidget*>(pagina)) >= 0;
}

QWidget* TCad_CPSMed::PaginaRegistro() const
{
    return d_->PageControl1->currentWidget();
}

// Reveals a hidden tab before selecting it. If the page was not in front already, the selection
// runs the whole page change, ending in PageControl1Change.
void TCad_CPSMed::MostraPaginaRegistro(QWidget* pagina)
{
    if (!ExistePagina(pagina))
        return;
    const int i = d_->PageControl1->indexOf(pagina);
    d_->PageControl1->setTabVisible(i, true);
    d_->PageControl1->setCurrentIndex(i);
}

// Counts visible tabs only. With tabs 0 and 2 visible and 1 hidden, indice 1 skips tab 1 and
// returns the page of tab 2. A negative index, or one past the last visible tab, gives null.
QWidget* TCad_CPSMed::PaginaVisivel(int indice) const
{
    int n = 0;
    for (int i = 0; i < d_->PageControl1->count(); ++i) {
        if (!d_->PageControl1->isTabVisible(i))
            continue;
        if (n++ == indice)
            return d_->PageControl1->widget(i);
    }
    return nullptr;
}

// Taken from the code box, not from PesquisaMed. An empty or non-numeric text gives 0, which
// callers can treat as no professional.
int TCad_CPSMed::ProfissionalDaMesa() const
{
    return d_->w_Codigo->text().trimmed().toInt();
}

// ---------------------------------------------------------------- the current attendance

void TCad_CPSMed::aplicaCorRisco()
{
    using namespace WS_UNIDADE;
    // A closed set gives an empty class, which falls through the whole chain and leaves the panel
    // white.
    const QString classe = dados_.CPS1->active() ? dados_.CPS1->field(QStringLiteral("GRAVIDADE")).asString() : QString();
    QColor cor = Qt::white;
    if (classe == QLatin1String("Z"))
        cor = Qt::blue;
    else if (classe == QLatin1String("E"))
        cor = QColor(0, 128, 0);
    else if (classe == QLatin1String("A"))
        cor = Qt::yellow;
    else if (classe == QLatin1String("L"))
        cor = QColor(255, 128, 0);
    else if (classe == QLatin1String("O"))
        cor = Qt::red;
    else if (classe == QLatin1String("B"))
        cor = dados_.CorTitulo;
    pinta(d_->PanelTop, cor);
    // Yellow and white backgrounds get black text and the others white, so the label stays
    // readable. The test on cor rather than on the class also catches \"B\" when CorTitulo happens
    // to be white.
    const bool claro = classe == QLatin1String("A") || cor == QColor(Qt::white);
    corDoTexto(d_->LabelAtendimento, claro ? Qt::black : Qt::white);
    corDoTexto(d_->LabelChegada, Qt::black);
    corDoTexto(d_->LabelTempoChegada, Qt::black);
}

void TCad_CPSMed::aplicaDireitoEdicao()
{
    const QString medresp = dados_.CPS1->active() ? dados_.CPS1->field(QStringLiteral("MEDRESP")).asString() : QString();
    QString classificador;
    BuscaParametro(QStringLiteral("MEDICOCLASSIFICACAORISCO"), classificador);
    // The professional responsible for the attendance may edit, and so may everyone when that
    // professional is the one named by the parameter. With MEDRESP 12 and user 7, editing is
    // allowed only if the parameter is 12. An empty MEDRESP locks the editors, and testing it
    // first keeps two empty values from counting as a match.
    const bool pode = !medresp.isEmpty() && (medresp == dados_.medicoatualsistema || medresp == classificador.trimmed());
    for (ui::DBRichEdit* e : {d_->QueixadoPaciente, d_->w_ExameFisico, d_->CampoConclusaoDiagnostico, d_->DBRichEdit2, d_->DBRichEdit5b,
                              d_->DBRichEdit9b, d_->QueixaK, d_->ExameFisicoK, d_->ConclusaoK, d_->DBRichEdit3, d_->DBRichEdit5})
        if (e)
            e->setEnabled(pode);
}

void TCad_CPSMed::MostraCID()
{
    // Cleared before anything else, so an empty or unknown code leaves the label blank and not
    // showing the previous diagnosis.
    d_->w_CID->clear();
    // The code comes from the control, not from the data set, so w_CID10 must already hold the
    // current record's code; xCPS1DataChange sets it before calling here.
    const QString codigo = d_->w_CID10->text().trimmed();
    if (codigo.isEmpty())
        return;
    db::Statement st(*dados_.conexoes().Fatura, dados_.conexoes().TransFatura);
    st.setSql(QStringLiteral("SELECT DESCR, TRATAMENTO FROM CID WHERE CID10 = :CID10"));
    st.param(QStringLiteral("CID10")).setValue(codigo);
    st.execute();
    if (st.next())
        d_->w_CID->setText(QStringLiteral("CID: ") + st.value(0).toString() + QStringLiteral(" Trat.: ") +
                       st.value(1).toString());
    st.close();
}

void TCad_CPSMed::xCPS1DataChange(db::Field* field)
{
    // Every change refreshes the whole screen, whichever field it was. Steps that query the
    // database are therefore guarded by comparisons, so that editing one field does not reopen
    // them all.
    Q_UNUSED(field);
    db::DataSet& cps1 = *dados_.CPS1;
    const bool aberto = cps1.active() && !cps1.isEmpty();
    // Gives an empty string when there is no record, so the comparisons below simply fail instead
    // of reading a closed or empty set.
    auto campo = [&](const char* nome) { return aberto ? cps1.field(QString::fromLatin1(nome)).asString() : QString(); };

    d_->GroupBoxSV->setVisible(d_->Mostrasinaisvitais == QLatin1String("S") && campo("CODIGOPLA") == QLatin1String("2"));

    // Moves Convenio only when it stands on another row, which avoids a search on each field
    // change.
    if (aberto && dados_.Convenio->active() && !dados_.Convenio->isEmpty() &&
        dados_.Convenio->field(QStringLiteral("CONVENIO")).asString() != campo("CONVENIO"))
        dados_.Convenio->locate(QStringLiteral("CONVENIO"), cps1.field(QStringLiteral("CONVENIO")).value());
    d_->w_Convenio->setText(dados_.Convenio->active() && !dados_.Convenio->isEmpty()
                            ? dados_.Convenio->field(QStringLiteral("A_NOME")).asString()
                            : QString());

    aplicaCorRisco();

    if (ExistePagina(d_->TelaConsumo) && d_->tsAIH)
        d_->PageControl2->setTabVisible(d_->PageControl2->indexOf(d_->tsAIH), campo("CODIGOPLA") == QLatin1String("7"));

    // The patient query is reopened only when the patient really differs. Two attendances of the
    // same patient in a row, or an edit within one, keep the data already loaded.
    const int paciente = aberto ? cps1.field(QStringLiteral("CODIGOPAC")).asInteger() : 0;
    if (paciente > 0 && (!d_->RegistroPaciente->active() || d_->RegistroPaciente->isEmpty() ||
                         d_->RegistroPaciente->field(QStringLiteral("CODIGOPAC")).asInteger() != paciente)) {
        d_->RegistroPaciente->close();
        d_->RegistroPaciente->param(QStringLiteral("CODIGOPAC")).setValue(paciente);
        d_->RegistroPaciente->open();
        // Set at each change of patient, whichever page is in front; the history itself is rebuilt
        // here only if its page is the one showing.
        d_->Atualizar = true;
        if (d_->PageControl5->currentWidget() == d_->TabSheet12 && PaginaRegistro() == d_->telaultimosatend)
            MontaHistoricoAtendimentos();
    }
    if (d_->RegistroPaciente->active() && !d_->RegistroPaciente->isEmpty()) {
        d_->w_NomePaciente->setText(d_->RegistroPaciente->field(QStringLiteral("A_NOME")).asString());
        d_->w_Idade->setText(d_->RegistroPaciente->field(QStringLiteral("IdadeCompleta")).asString());
        d_->w_Sexo->setText(d_->RegistroPaciente->field(QStringLiteral("SEXO")).asString());
        d_->w_Cidade->setText(d_->RegistroPaciente->field(QStringLiteral("CIDADE")).asString());
        d_->w_Profissao->setText(d_->RegistroPaciente->field(QStringLiteral("TRABALHO")).asString());
        d_->w_EstadoCivil->setText(d_->RegistroPaciente->field(QStringLiteral("ESTCIVIL")).asString());
    }
    d_->w_DataHora->setText(aberto ? cps1.field(QStringLiteral("A_DATAFAT")).asDate().toString(QStringLiteral("dd/MM/yyyy")) +
                                     QLatin1Char(' ') +
                                     cps1.field(QStringLiteral("A_HORA")).asTime().toString(QStringLiteral("HH:mm"))
                               : QString());

    // State \"4\" swaps the buttons: saving, cancelling, concluding and pausing disappear and
    // BotaoDesproteger takes their place. Whether the visible ones are enabled is decided
    // separately, in xCPS1StateChange.
    const bool concluido = campo("ESTADO") == QLatin1String("4");
    for (QPushButton* b : {d_->Confirmar, d_->NaoConfirmar, d_->BotaoConcluirAtendimento, d_->BotaoPausa})
        b->setVisible(!concluido);
    d_->BotaoDesproteger->setVisible(concluido);
    const bool ambulatorial = campo("CODIGOPLA") == QLatin1String("1");
    d_->BotaoFichaUPA->setVisible(!ambulatorial && !d_->perfil.FichaA4 && !d_->perfil.SemFichaUPA);
    d_->BtClassificacaoRisco->setVisible(!ambulatorial && !d_->perfil.SemClassificacaoRisco && !dados_.SomenteEletivo);

    // Written only when different, because setText moves the cursor to the end and would disturb
    // someone typing in the box.
    if (d_->w_CID10->text() != campo("A_CID"))
        d_->w_CID10->setText(campo("A_CID"));
    MostraTextosANS();
    // The CID lookup costs a query, so it is left out while another page is in front;
    // PageControl1Change runs it on arrival at TabAnamnese.
    if (d_->PageControl5->currentWidget() == d_->TabSheet12 && PaginaRegistro() == d_->TabAnamnese)
        MostraCID();

    // The delivery data follow the attendance when their page is in front, or at all times with
    // the obstetrics panel in the profile. Without an attendance code, or without DadosCPSMED, the
    // set is left alone.
    if ((ExistePagina(d_->tsObstetra) && PaginaRegistro() == d_->tsObstetra) || d_->perfil.PainelObstetricia) {
        const int codigocps = aberto ? cps1.field(QStringLiteral("CODIGOCPS")).asInteger() : 0;
        if (codigocps > 0 && DadosCPSMED) {
            DadosCPSMED->CPSParto->close();
            DadosCPSMED->CPSParto->param(QStringLiteral("CODIGOCPS")).setValue(codigocps);
            DadosCPSMED->CPSParto->open();
        }
    }

    // Depends on MEDRESP of the current record, so it has to run again whenever the attendance
    // changes.
    aplicaDireitoEdicao();
    PaginasSeguemAtendimento();
    update();
}

// Saving and cancelling need an open edit, while pausing and BitBtn2 need a record at rest. In a
// closed set neither test holds and all four are disabled.
void TCad_CPSMed::xCPS1StateChange()
{
    const db::State s = dados_.CPS1->state();
    const bool editando = s == db::State::Edit || s == db::State::Insert;
    d_->Confirmar->setEnabled(editando);
    d_->NaoConfirmar->setEnabled(editando);
    d_->BotaoPausa->setEnabled(s == db::State::Browse);
    d_->BitBtn2->setEnabled(s == db::State::Browse);
}

// ---------------------------------------------------------------- page changes

void TCad_CPSMed::reabreCPSAMEV(int medico)
{
    // A pending edit is settled while the set is still open, since the close below would take its
    // record away. Callers need not do this themselves.
    d_->CPSAMEV->checkBrowseMode();
    d_->CPSAMEV->close();
    // Without an open patient the parameter becomes 0, so the query never runs with the code of
    // the previous one.
    d_->CPSAMEV->param(QStringLiteral("CODIGOPAC"))
        .setValue(d_->RegistroPaciente->active() && !d_->RegistroPaciente->isEmpty()
                      ? d_->RegistroPaciente->field(QStringLiteral("CODIGOPAC")).value()
                      : QVariant(0));
    d_->CPSAMEV->param(QStringLiteral("MEDICO")).setValue(medico);
    d_->CPSAMEV->open();
}

void TCad_CPSMed::AtualizaAtend()
{
    if (d_->PageControl5->currentWidget() == d_->TabSheet12 &&
        (PaginaRegistro() == d_->TabAnamnese || PaginaRegistro() == d_->TabEvolucao)) {
        const int codigo = ProfissionalDaMesa();
        // The locate does more than test: it moves PesquisaMed, and the last call in this method
        // reads its current row. On the two text pages the sheet thus follows w_Codigo; on other
        // pages it follows wherever PesquisaMed already stood.
        if (d_->PesquisaMed->active() && d_->PesquisaMed->locate(QStringLiteral("A_MEDICOS"), codigo))
            reabreCPSAMEV(codigo);
    }
    d_->CPSOFTALMO->close();
    d_->CPSOFTALMO->open();
    reabreCPSAMEV(d_->PesquisaMed->active() && !d_->PesquisaMed->isEmpty()
                      ? d_->PesquisaMed->field(QStringLiteral("A_MEDICOS")).asInteger()
                      : 0);
}

// Gives an attendance back to the professional it was taken from if nothing was recorded in it.
// The checks go from memory to database: the previous professional and start time first, then the
// five texts, and only then the sets that may have to be opened.
void TCad_CPSMed::devolveAtendimentoIntocado()
{
    using namespace WS_UNIDADE;
    db::DataSet& cps1 = *dados_.CPS1;
    if (d_->medicoantigo <= 0 || !cps1.active() || cps1.isEmpty() || cps1.field(QStringLiteral("DATAHORAMED1")).isNull())
        return;
    for (const char* c : {"ATENDIMENTO", "EXAME", "DIAGNOSTICO", "TRATAMENTO", "RESULTADO"})
        if (!textoVazio(cps1.field(QString::fromLatin1(c))))
            return;
    // Opened if needed, because only an open set can tell whether it has rows. A single row in
    // CPS6 or CPSImpresso counts as work done and keeps the attendance here.
    if (!dados_.CPS6->active())
        dados_.CPS6->open();
    if (!dados_.CPS6->isEmpty())
        return;
    if (!d_->CPSImpresso->active())
        d_->CPSImpresso->open();
    if (!d_->CPSImpresso->isEmpty())
        return;
    // Undoes the takeover in one edit. With medicoantigo 15, MEDRESP returns to 15 while ESTADO
    // and the start time go back to null.
    cps1.edit();
    cps1.field(QStringLiteral("ESTADO")).clear();
    cps1.field(QStringLiteral("MEDRESP")).setValue(d_->medicoantigo);
    cps1.field(QStringLiteral("DATAHORAMED1")).clear();
    cps1.post();
    // Given back once: a later attendance of this desk is not returned to that professional.
    d_->medicoantigo = 0;
}

void TCad_CPSMed::PageControl5Change()
{
    // Saved first, as the steps below change pages and reopen sets on which the exam rows may
    // depend.
    if (dados_.CPS6->state() == db::State::Edit || dados_.CPS6->state() == db::State::Insert)
        dados_.CPS6->post();
    d_->wMostraTodasEvolucoes = true;
    d_->LCPS1->close();
    d_->LCPS2->close();
    // If tsControle was in front, this change also runs tsControleHide, which closes ExamPaciente.
    d_->PageControl4->setCurrentIndex(0);

    const int medico = d_->PesquisaMed->active() && !d_->PesquisaMed->isEmpty()
                           ? d_->PesquisaMed->field(QStringLiteral("A_MEDICOS")).asInteger()
                           : 0;
    // Brings the code box and the combo into line with PesquisaMed. With PesquisaMed at 7 and 12
    // in the box, both are set to 7; a professional missing from the combo gives index -1, which
    // leaves nothing selected.
    if (medico > 0 && (d_->w_Medicos->currentIndex() < 0 || ProfissionalDaMesa() != medico ||
                       d_->w_Medicos->currentData().toInt() != medico)) {
        d_->w_Codigo->setText(QString::number(medico));
        d_->w_Medicos->setCurrentIndex(d_->w_Medicos->findData(medico));
    }

    db::DataSet& cps1 = *dados_.CPS1;
    if (!cps1.active())
        cps1.open();
    // The pending edit is posted before the close that follows, or it would be lost; closing and
    // opening then reads the attendance afresh.
    if (cps1.state() == db::State::Edit || cps1.state() == db::State::Insert)
        cps1.post();
    cps1.close();
    cps1.open();

    QWidget* atual = d_->PageControl5->currentWidget();
    const GanchosCPSMed& g = Ganchos_CPSMed();
    // Hooks are tested before each call, so a page whose module was not linked in just stays as it
    // is.
    if (atual == d_->TabSheetImag && g.AbreBancoImagens)
        g.AbreBancoImagens(d_->BancoImagensPront, QStringLiteral("prontuário"));
    if (atual == d_->TabSheet13 && d_->PageControl11->currentWidget() == d_->pagListapaciente) {
        d_->ListaPaciente->close();
        d_->ListaPaciente->open();
    }
    if (!dados_.Marcacao->active())
        dados_.Marcacao->open();
    AtualizaAtend();
    // The surgery agenda opens from today to 180 days ahead, for the professional selected in the
    // combo.
    if (atual == d_->TabMarcaCirurgia && g.AbreAgendaCirurgica)
        g.AbreAgendaCirurgica(d_->AgendaCirurgica1, QDate::currentDate(), QDate::currentDate().addDays(180),
                              d_->w_Medicos->currentData().toInt());
    if (ExistePagina(d_->TabProntuario))
        d_->PageControl1->setTabVisible(d_->PageControl1->indexOf(d_->TabProntuario),
                                    ValorParametro("ProntDigProntMed") == QLatin1String("S"));
    const QString paciente = d_->RegistroPaciente->active() && !d_->RegistroPaciente->isEmpty()
                                 ? d_->RegistroPaciente->field(QStringLiteral("CODIGOPAC")).asString()
                                 : QString();
    // The image bank is keyed by the word and the code run together, so patient 42 gives
    // \"paciente42\".
    if (atual == d_->TabProntDigitalizado && g.AbreBancoImagens)
        g.AbreBancoImagens(d_->BancoImagensPac, QStringLiteral("paciente") + paciente);
    if (atual == d_->TabSheet12 && PaginaRegistro() == d_->TabPacientes && d_->PageControl7->currentWidget() == d_->TabImagensPaciente &&
        g.AbreBancoImagens && dados_.Paciente->active())
        g.AbreBancoImagens(d_->BancoImagens1,
                           QStringLiteral("paciente") + dados_.Paciente->field(QStringLiteral("CODIGOPAC")).asString());
    if (d_->xToLife != QLatin1String("S") && ExistePagina(d_->tsTriagemCPS)) {
        const int i = d_->PageControl1->indexOf(d_->tsTriagemCPS);
        // The triage tab is hidden when neither the user's parameter nor the desk's risk mode asks
        // for it. If one of them does, only an explicit \"N\" in ExibeTabAtendTriagem hides it; an
        // empty value shows it.
        if (BuscaParametroUsuario(QStringLiteral("TriagemEmerg")) != QLatin1String("S") &&
            d_->xClassificacaoRisco != QLatin1String("S"))
            d_->PageControl1->setTabVisible(i, false);
        else
            d_->PageControl1->setTabVisible(i, ValorParametro("ExibeTabAtendTriagem") != QLatin1String("N"));
    }
    // Only leaving the attendance gives an untouched one back: the start of an attendance
    // from the lists comes onto the attendance page right after taking it over.
    QWidget* anterior = d_->paginaSuperiorAnterior_;
    // The old value is read into anterior before this line replaces it; in the other order the
    // test below could never see the page being left.
    d_->paginaSuperiorAnterior_ = atual;
    if (anterior == d_->TabSheet12 && atual != d_->TabSheet12)
        devolveAtendimentoIntocado();
}

void TCad_CPSMed::PageControl1Change()
{
    db::DataSet& cps6 = *dados_.CPS6;
    // Saves what the previous page left open before anything is reloaded for the new one.
    if (cps6.state() == db::State::Edit || cps6.state() == db::State::Insert)
        cps6.post();
    // On leaving AbaExames, AbaExamesHide has just closed this set, so it is opened again here for
    // the page that comes next.
    if (!cps6.active())
        cps6.open();
    db::DataSet& cps1 = *dados_.CPS1;
    // Only an edit is posted at this point. A record still being inserted stays pending until the
    // user reaches Tela3, further down.
    if (cps1.state() == db::State::Edit)
        cps1.post();
    // "Não" to the sheet's save question leaves its edit pending until it closes.
    if (!d_->MantemEdicaoAMEV)
        d_->CPSAMEV->checkBrowseMode();
    QWidget* p = PaginaRegistro();
    d_->ImprimeTudo->setVisible(p == d_->AbaExames && d_->ImprimeExameInterno == QLatin1String("S"));

    // An invalid value when there is no attendance, which toInt turns into 0. Read after the post
    // above, so it belongs to the saved record.
    const QVariant codigocps = cps1.active() && !cps1.isEmpty() ? cps1.field(QStringLiteral("CODIGOCPS")).value() : QVariant();
    // Parameters are set between close and open, so the query runs once with the new code.
    auto reabre = [&](db::DataSet* ds) {
        ds->close();
        ds->param(QStringLiteral("CODIGOCPS")).setValue(codigocps);
        ds->open();
    };
    if (p == d_->TabEvoluc) {
        reabre(d_->Evolucao1);
        reabre(d_->IBQuery1);
    } else {
        d_->Evolucao1->close();
    }
    if (p == d_->TabListaPrescricao) {
        if (!codigocps.isNull() && codigocps.toInt() > 0) {
            // The list is opened before its items and, on leaving, closed after them, so the item
            // set is not left open without the list it belongs to.
            reabre(d_->ListaPrescricao);
            d_->ListaPrescricaoItem->close();
            d_->ListaPrescricaoItem->open();
        }
    } else {
        d_->ListaPrescricaoItem->close();
        d_->ListaPrescricao->close();
    }
    // The test on p keeps a null current page from matching a page pointer that is itself null.
    if (p && p == d_->TabSinaisVitais)
        reabre(d_->Evolucao);
    if (p == d_->TabPacientes) {
        d_->Alergias->close();
        d_->Alergias->open();
        const GanchosCPSMed& g = Ganchos_CPSMed();
        if (d_->PageControl7->currentWidget() == d_->TabImagensPaciente && g.AbreBancoImagens && d_->RegistroPaciente->active())
            g.AbreBancoImagens(d_->BancoImagens1, QStringLiteral("paciente") +
                                                  d_->RegistroPaciente->field(QStringLiteral("CODIGOPAC")).asString());
    }
    // Gives a new attendance its saved row before its texts are filled in on this page.
    if (p == d_->Tela3 && cps1.state() == db::State::Insert)
        cps1.post();
    // Show and hide are paired through paginaConsumoAnterior_, which is updated only after this
    // test; TelaConsumoHide therefore runs once, on the change that leaves the page.
    if (p && p == d_->TelaConsumo)
        TelaConsumoShow();
    else if (ExistePagina(d_->TelaConsumo) && d_->paginaConsumoAnterior_ == d_->TelaConsumo)
        TelaConsumoHide();
    d_->paginaConsumoAnterior_ = p;
    if (p == d_->TelaConsumo && d_->CheckBox11->isChecked()) {
        d_->Procedimentos->close();
        d_->Procedimentos->open();
    }
    if (p == d_->TabAnamnese) {
        // Two different sets share the name: the professional is read from the one in dados_ and
        // the desk's own is moved to the same row. If the first is closed, the value is invalid
        // and the sheet reopens for professional 0.
        const QVariant medico =
            dados_.PesquisaMed->active() ? dados_.PesquisaMed->field(QStringLiteral("A_MEDICOS")).value() : QVariant();
        if (d_->PesquisaMed->active())
            d_->PesquisaMed->locate(QStringLiteral("A_MEDICOS"), medico);
        MostraCID();
        reabreCPSAMEV(medico.toInt());
    }
    if (p && (p == d_->TabAnamnese || p == d_->TabEvolucao))
        TabAnamneseShow();
    if (p && p == d_->telaultimosatend)
        telaultimosatendShow();
    if (p && p == d_->TabPacientes)
        TabPacientesShow();
    if (p && p == d_->tsObstetra && DadosCPSMED) {
        DadosCPSMED->CPSParto->close();
        DadosCPSMED->CPSParto->param(QStringLiteral("CODIGOCPS")).setValue(codigocps);
        DadosCPSMED->CPSParto->open();
    }
    // In the desk's own risk-classification mode the page is not the nursing triage.
    if (p && p == d_->tsTriagemCPS && d_->xClassificacaoRisco != QLatin1String("S") && Ganchos_CPSMed().AbreTriagemEnferm)
        Ganchos_CPSMed().AbreTriagemEnferm(d_->FrTriagemEnferm1, codigocps.toInt());
    // The other side of the same choice: in this mode the desk fills the page itself and the
    // nursing hook is not called. Without an attendance it gets 0.
    if (p && p == d_->tsTriagemCPS && d_->xClassificacaoRisco == QLatin1String("S"))
        tsTriagemCPSShowRisco(codigocps.toInt());
    // Comes last, so the listener finds the page's data already loaded. It can receive a null
    // page.
    if (const auto& mudou = Ganchos_CPSMed().PaginaRegistroMudou)
        mudou(*this, p);
}

void TCad_CPSMed::PageControl2Change()
{
    // Settles the sheet's pending edit before the user moves on. The fee and material sets below
    // are opened on the first visit to their page and not closed here.
    d_->CPSAMEV->checkBrowseMode();
    if (d_->PageControl2->currentWidget() == d_->tsHonorarios && !dados_.CPS2->active())
        dados_.CPS2->open();
    if (d_->PageControl2->currentWidget() == d_->tsMatMed && !dados_.CPS3->active())
        dados_.CPS3->open();
}

void TCad_CPSMed::AbasAtendimentoChange()
{
    db::DataSet& obs = *dados_.ATENDIMENTOOBS;
    // ATENDIMENTOOBS is open only while its page is in front; going to another page closes it.
    if (d_->AbasAtendimento->currentWidget() == d_->TabSheet31) {
        if (!obs.active())
            obs.open();
    } else {
        obs.close();
    }
}

void TCad_CPSMed::AbaExamesShow()
{
    if (!dados_.CPS6->active())
        dados_.CPS6->open();
}

void TCad_CPSMed::AbaExamesHide()
{
    // The pending exam edit is settled before the close, which would otherwise discard it.
    dados_.CPS6->checkBrowseMode();
    dados_.CPS6->close();
}

void TCad_CPSMed::tsControleShow()
{
    // Closed and opened again even if already open, so each visit shows the current rows, starting
    // at the first.
    dados_.ExamPaciente->close();
    dados_.ExamPaciente->open();
    dados_.ExamPaciente->first();
}

void TCad_CPSMed::tsControleHide()
{
    dados_.ExamPaciente->close();
}

void TCad_CPSMed::Tela3Show()
{
    dados_.CPS6->checkBrowseMode();
    // Focus is given only while the desk is on screen, as the page can also be selected with the
    // desk hidden.
    if (d_->xtelaemergencia != QLatin1String("N") && isVisible())
        d_->QueixadoPaciente->setFocus();
    if (BuscaParametroUsuario(QStringLiteral("oftalmoUsuario"), QStringLiteral("S")) == QLatin1String("S")) {
        // The set must be open before refresh can be called on it.
        if (!d_->CPSOFTALMO->active())
            d_->CPSOFTALMO->open();
        d_->CPSOFTALMO->refresh();
    }
    // For a professional marked BRANCO the page is cut down to a plain text: the eye, examination
    // and conclusion parts are hidden and the label becomes a general one.
    if (d_->PesquisaMed->active() && d_->PesquisaMed->field(QStringLiteral("BRANCO")).asString() == QLatin1String("S")) {
        for (QWidget* w : std::initializer_list<QWidget*>{d_->PanelOftalmologia, d_->PanelCabecalhoConcDiag, d_->Panel73b,
                                                           d_->PanelExameFisico,
                                                           static_cast<QWidget*>(d_->CampoConclusaoDiagnostico)})
            w->setVisible(false);
        d_->LabelQueixa->setText(QStringLiteral("Atendimento Profissional"));
    }
}

void TCad_CPSMed::TabSheet12Show()
{
    const QString logado = dados_.medicoatualsistema;
    if (!d_->PesquisaMed->active())
        d_->PesquisaMed->open();
    // Compared first to spare a search when PesquisaMed already stands on the logged-in
    // professional. PageControl5Change runs next and takes the desk's professional from this row.
    if (d_->PesquisaMed->field(QStringLiteral("A_MEDICOS")).asString() != logado)
        d_->PesquisaMed->locate(QStringLiteral("A_MEDICOS"), logado.toInt());
    // Any non-empty value of the parameter shows the elapsed time, not just \"S\".
    const bool tempo = !ValorParametro("TempoAtend").isEmpty();
    d_->w_TempoAtend->setVisible(tempo);
    d_->x_Tempo->setVisible(tempo);
    if (BuscaParametroUsuario(QStringLiteral("oftalmoUsuario"), QStringLiteral("S")) == QLatin1String("S") &&
        !d_->CPSOFTALMO->active())
        d_->CPSOFTALMO->open();
}

void TCad_CPSMed::BotaoFichaUPAClick()
{
    // One sheet for the run, kept between uses; it edits whatever attendance is current.
    TFICHAUPA& ficha = TFICHAUPA::Instancia(dados_, mesaDoRegistro());
    ficha.show();
    // A sheet that is already visible is not brought forward by show alone, so it is also raised
    // and given the focus.
    ficha.raise();
    ficha.activateWindow();
}

MesaDoRegistro TCad_CPSMed::mesaDoRegistro()
{
    // Hands out the desk's own objects without giving them away: the pointers hold only as long as
    // the desk lives.
    return {this, d_->CPSAMEV, d_->RegistroPaciente};
}

GanchosCPSMed& Ganchos_CPSMed()
{
    // Built on the first call and shared by all callers, so other modules can fill in hooks at
    // start-up whatever the order of initialisation. A hook nobody fills stays empty, hence the
    // tests before each use.
    static GanchosCPSMed ganchos;
    return ganchos;
}
