// The chart's life: creation, the one window of the run inside the main window, the
// opener's steps, activation, and the keys every tab shares.
#include "inpatient/nursing/chart/xCadEnfermagem_p.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>

#include "core/xParametros.h"
#include "data/xDados.h"
#include "inpatient/nursing/xConsultaFrases2.h"
#include "inpatient/nursing/xRotaSepse.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBRichEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Modal.h"

namespace {
namespace WS_UNIDADE {
// Set by Abre and cleared by Destroi or the destructor. It owns nothing: the chart belongs to the
// MDI subwindow that holds it.
TCad_Enfermagem* instancia = nullptr;
}  // namespace WS_UNIDADE
}  // namespace

// criando_ stays true while the components, rules and first filter are put in place, and drops
// before MarcaAbaAtiva and VerificaInterconsulta run. The application-wide event filter is
// installed last, so eventFilter does not meet a half-built chart through it.
TCad_Enfermagem::TCad_Enfermagem(TDados& dados, QWidget* parent) : QWidget(parent), dados_(dados), d_(new Private)
{
    d_->criando_ = true;
    CriaDados();
    CriaTela();
    CriaEscalas();
    LigaRegrasEvolucao();
    LigaRegrasEventos();
    LeConfiguracao();
    CriaImpressaoEvolucao();
    // The chart starts on the nursing assessment, the physicians' notes of the
    // attendance prepared (not opened yet).
    d_->TabEnfermagem2->setCurrentWidget(d_->Avaliacoes);
    d_->PageControl1->setCurrentWidget(d_->TabEnfermagem);
    Evolucao->close();
    if (d_->TudodoPaciente)
        d_->TudodoPaciente->setChecked(false);
    tipoFiltro_ = QStringLiteral("2");
    condicaoFiltro_ = QStringLiteral("AND ((TIPOMED IS NULL) OR (TIPOMED='0'))");
    d_->filtroPaciente_ = false;
    aplicaFiltro();
    d_->criando_ = false;
    MarcaAbaAtiva();
    VerificaInterconsulta();
    qApp->installEventFilter(this);
}

TCad_Enfermagem::~TCad_Enfermagem()
{
    qApp->removeEventFilter(this);
    // Destroi has already cleared the pointer when it starts the deletion; this covers a chart
    // deleted by other means, such as by its parent window.
    if (WS_UNIDADE::instancia == this)
        WS_UNIDADE::instancia = nullptr;
    // QWidget deletes the children after this body, and their events still pass the
    // chart's filters, which read the components: the private part goes with the
    // destroyed signal, which QObject sends once the children are gone.
    Private* const privado = d_;
    connect(this, &QObject::destroyed, [privado] { delete privado; });
}

TCad_Enfermagem* TCad_Enfermagem::Instancia()
{
    return WS_UNIDADE::instancia;
}

// The first call builds the chart and its subwindow; later calls reuse them and do not look at
// dados. Each call then maximises the window, activates it and runs the opening steps.
TCad_Enfermagem* TCad_Enfermagem::Abre(QMdiArea& area, TDados& dados)
{
    TCad_Enfermagem*& carta = WS_UNIDADE::instancia;
    if (!carta) {
        carta = new TCad_Enfermagem(dados);
        // No system menu, minimise or close button: the chart stays for the whole run.
        QMdiSubWindow* janela =
            area.addSubWindow(carta, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        janela->setObjectName(QStringLiteral("Cad_Enfermagem"));
        janela->setWindowTitle(carta->windowTitle());
        janela->installEventFilter(carta);
        // Here carta is a reference to the global pointer, but the capture copies the address it
        // holds now. That is what lets the handler notice later that the global was cleared or
        // changed. The signal also comes with a null window when none is active, which counts as
        // leaving the chart.
        QObject::connect(&area, &QMdiArea::subWindowActivated, carta, [carta, janela](QMdiSubWindow* ativa) {
            // The chart on its way out (the program's exit closes the desks) takes no
            // activation: its datasets go before QObject drops this connection.
            if (WS_UNIDADE::instancia != carta)
                return;
            if (ativa == janela)
                ui::guarded([&] { carta->FormActivate(); });
            else
                ui::guarded([&] { carta->FormDeactivate(); });
        });
    }
    QMdiSubWindow* janela = carta->janela();
    janela->showMaximized();
    area.setActiveSubWindow(janela);
    // Called directly because activating a subwindow that is already active sends no signal.
    // AposAbrir must follow it: both choose a tab and a filter for the notes, and the opener's
    // choice is the one to remain.
    carta->FormActivate();
    carta->AposAbrir();
    return carta;
}

// The global is cleared before anything is deleted, so activation signals sent during the teardown
// are ignored. Deleting the subwindow deletes the chart inside it; only a chart without a
// subwindow is deleted directly.
void TCad_Enfermagem::Destroi()
{
    TCad_Enfermagem* carta = WS_UNIDADE::instancia;
    WS_UNIDADE::instancia = nullptr;
    if (!carta)
        return;
    if (QMdiSubWindow* j = carta->janela()) {
        j->removeEventFilter(carta);
        delete j;
    } else {
        delete carta;
    }
}

// Null when the chart is not held by an MDI subwindow, a case that event and Destroi handle apart.
QMdiSubWindow* TCad_Enfermagem::janela() const
{
    return qobject_cast<QMdiSubWindow*>(parentWidget());
}

// Returns 0 when the attendance dataset is closed or empty, so callers must take 0 as no
// attendance.
int TCad_Enfermagem::CodigoCPS() const
{
    db::DataSet& cps1 = *dados_.CPS1;
    if (!cps1.active() || cps1.isEmpty())
        return 0;
    return cps1.field(QStringLiteral("CODIGOCPS")).asInteger();
}

bool TCad_Enfermagem::EmEdicao() const
{
    return Evolucao->state() == db::State::Insert || Evolucao->state() == db::State::Edit;
}

// Does nothing outside an insert or edit, so it can be called without testing first.
void TCad_Enfermagem::ConcluiEdicao(bool gravar)
{
    if (!EmEdicao())
        return;
    if (gravar)
        Evolucao->post();
    else
        Evolucao->cancel();
}

void TCad_Enfermagem::AposAbrir()
{
    for (QCheckBox* c : {d_->TudodoPaciente, d_->CheckBox17, d_->CheckBox18})
        if (c) {
            // With signals blocked, unticking the boxes and changing the tab below do not set off
            // their handlers. The tab marking and the filter are then run once, by hand, at the
            // end.
            const QSignalBlocker b(c);
            c->setChecked(false);
        }
    {
        const QSignalBlocker b(d_->PageControl1);
        d_->PageControl1->setCurrentWidget(d_->TabMedica);
    }
    MarcaAbaAtiva();
    d_->PanelBottom->show();
    // Rows with no TIPOMED are taken in as well, while the filter of FormActivate leaves them out,
    // since in SQL a null never equals '1'.
    FiltraEvolucao(QStringLiteral("2"), QStringLiteral("AND ((TIPOMED IS NULL) OR (TIPOMED='1'))"));
}

void TCad_Enfermagem::FormActivate()
{
    for (QPushButton* b : {d_->Incluir, d_->Alterar, d_->Excluir})
        b->setEnabled(true);
    d_->Copiar->show();
    // Starts as N, so the three controls below are shown only if the lookup writes S. Trimming
    // lets a blank-padded value such as "S " match too. Nothing here hides them again.
    QString uci = QStringLiteral("N");
    BuscaParametro(QStringLiteral("ModeloUCI"), uci);
    if (uci.trimmed() == QLatin1String("S")) {
        d_->PanelBTUCI->show();
        d_->CheckBox6->show();
        d_->cbModelo2->show();
    }
    // Activation always brings the diarist notes of the attendance back.
    {
        const QSignalBlocker b1(d_->PageControl1);
        const QSignalBlocker b2(d_->PageControl2);
        d_->PageControl1->setCurrentWidget(d_->TabMedica);
        d_->PageControl2->setCurrentWidget(d_->TabDiarista);
    }
    if (d_->CheckBox17) {
        const QSignalBlocker b(d_->CheckBox17);
        d_->CheckBox17->setChecked(false);
    }
    MarcaAbaAtiva();
    FiltraEvolucao(QStringLiteral("2"), QStringLiteral("AND TIPOMED='1'"));
    d_->PanelBottom->show();
    AtualizaBotoes();
}

// Leaving the chart for another window saves a note still being written instead of dropping it.
void TCad_Enfermagem::FormDeactivate()
{
    if (Evolucao->state() == db::State::Insert || Evolucao->state() == db::State::Edit)
        Evolucao->post();
}

bool TCad_Enfermagem::BuscaPaciente(const QString& codigocps)
{
    db::Statement q(*Evolucao->database(), Evolucao->transaction());
    q.setSql(QStringLiteral("SELECT P.CODIGOPAC, P.A_NOME, P.CONVENIO, C.CORONAVIRUS, C.CODIGOCPS, C.A_DATAFAT,\n"
                            "C.DATASAIDA, V.A_NOME AS NOMECONVENIO\n"
                            "FROM PACIENTE P INNER JOIN CPS1 C ON (C.CODIGOPAC = P.CODIGOPAC)\n"
                            "LEFT JOIN CONVENIO V ON (V.CONVENIO = C.CONVENIO)\n"
                            "WHERE C.CODIGOCPS = :CODIGOCPS"));
    bool ok = false;
    const int codigo = codigocps.trimmed().toInt(&ok);
    // Text that is not a number searches for -1, so it is meant to end in the not-found branch and
    // not to pass for attendance 0.
    q.param("CODIGOCPS").setValue(ok ? codigo : -1);
    q.execute();
    if (!q.next()) {
        d_->ImagePulmao->hide();
        d_->ImageCovid->hide();
        ui::Dialogs::warning(QStringLiteral("Prontuário não encontrado"));
        return false;
    }
    // Index 3 counts from zero in the select list and is C.CORONAVIRUS, so a change in the column
    // order must be followed here. The value is copied out before the statement is closed.
    const QString corona = q.value(3).toString().trimmed();
    q.close();
    // S shows one picture, C the other, and a null or different value hides both, so no picture is
    // left over from the previous patient.
    d_->ImagePulmao->setVisible(corona == QLatin1String("S"));
    d_->ImageCovid->setVisible(corona == QLatin1String("C"));
    return true;
}

// Null editors are left out, so the callers can use each entry without testing it.
QList<ui::DBRichEdit*> TCad_Enfermagem::EditoresEvolucao() const
{
    QList<ui::DBRichEdit*> editores;
    for (ui::DBRichEdit* e : {d_->w_TextoEnf, d_->w_TextoAnotacao, d_->w_TextoRN, d_->w_Texto2, d_->w_Texto3, d_->w_Texto4, d_->w_TextoNutricao,
                              d_->w_TextoFisio, d_->w_TextoSS, d_->w_TextoPsicologia, d_->w_TextoFono, d_->w_TextoFarmacia, d_->w_TextoOdonto})
        if (e)
            editores.append(e);
    return editores;
}

bool TCad_Enfermagem::event(QEvent* e)
{
    // Inside the MDI area activation comes through the signal connected in Abre; this serves the
    // chart only when it stands without a subwindow.
    if (e->type() == QEvent::WindowActivate && !janela())
        ui::guarded([this] { FormActivate(); });
    return QWidget::event(e);
}

// Installed on the application, so it sees the events of the whole program and must first check
// that the target belongs to the chart. A true result stops the event before the widget gets it.
bool TCad_Enfermagem::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::Close && watched == janela() && janela()) {
        // The chart is closed only with the program.
        e->ignore();
        return true;
    }
    auto* w = qobject_cast<QWidget*>(watched);
    if (e->type() == QEvent::MouseButtonDblClick && w && isAncestorOf(w)) {
        bool tratado = false;
        // The click often lands on an inner part of a component, so each parent is tried in turn,
        // from the clicked widget up to but not including the chart, until one is handled.
        for (QObject* o = w; o && o != this && !tratado; o = o->parent())
            ui::guarded([&] { tratado = GraficoDuploClique(o); });
        if (tratado)
            return true;
    }
    // isAncestorOf does not cross into another window, so keys typed in a dialog opened over the
    // chart pass untouched.
    if (e->type() != QEvent::KeyPress || !w || !(w == this || isAncestorOf(w)))
        return QWidget::eventFilter(watched, e);
    auto* k = static_cast<QKeyEvent*>(e);
    bool tratada = false;
    ui::guarded([&] {
        if (w == static_cast<QWidget*>(d_->GridAlergias) && (k->key() == Qt::Key_F1 || k->key() == Qt::Key_Space) &&
            d_->GridAlergias->selectedField() && d_->GridAlergias->selectedField()->fieldName() == QLatin1String("PRINCIPIO")) {
            // Set before the action here and in the branches below, so the key still counts as
            // handled if the action ends in an exception that the guard stops.
            tratada = true;
            SubstanciaAlergia();
            return;
        }
        if (w == static_cast<QWidget*>(d_->DBGrid17) && k->key() == Qt::Key_F1) {
            tratada = true;
            EscolheDiagnostico();
            return;
        }
        auto* editor = qobject_cast<ui::DBRichEdit*>(w);
        const bool ehEditor = editor && EditoresEvolucao().contains(editor);
        // Of the thirteen editors, the six named here have no phrases, so F1 in them goes on to
        // the normal handling.
        if (k->key() == Qt::Key_F1 && ehEditor && editor != d_->w_TextoNutricao && editor != d_->w_TextoFisio &&
            editor != d_->w_TextoSS && editor != d_->w_TextoFono && editor != d_->w_TextoFarmacia && editor != d_->w_TextoOdonto) {
            tratada = true;
            AbreFrases(editor);
        } else if (k->key() == Qt::Key_F12) {
            tratada = true;
            AuditoriaClick();
        } else if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !ehEditor &&
                   !qobject_cast<ui::DBMemo*>(w) && k->modifiers() == Qt::NoModifier) {
            // Enter moves to the next control, except in the free-text editors.
            tratada = true;
            focusNextChild();
        }
    });
    return tratada || QWidget::eventFilter(watched, e);
}

// The phrase window is created on first use, owned by the chart and kept, with its filter set
// again on every opening.
void TCad_Enfermagem::AbreFrases(ui::DBRichEdit* editor)
{
    if (!d_->ConsultaFrases2)
        d_->ConsultaFrases2 = new TConsultaFrases2(this, Evolucao->database(), Evolucao->transaction());
    d_->ConsultaFrases2->DefineFiltro(d_->ConsultaFrases2->MeusModelos->isChecked(), d_->ConsultaFrases2->MeusModelos->isChecked());
    d_->editorFrases_ = editor;
    if (ui::Modal::exec(*d_->ConsultaFrases2) != QDialog::Accepted)
        return;
    // Tested after the window closes, so phrases can be consulted from an editor that does not
    // accept changes, but nothing is pasted into it.
    if (!editor->canModify())
        return;
    editor->setFocus();
    editor->paste();
}
