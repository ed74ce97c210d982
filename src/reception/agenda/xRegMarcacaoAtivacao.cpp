// What the appointment book adapts each time it becomes the active window, its two
// timers, the resize, the page keys and the page changes.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QShortcut>
#include <QTabWidget>
#include <QTimer>

#include "core/xParametros.h"
#include "data/xDados.h"
#include "platform/db/DataSource.h"
#include "platform/db/Param.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FocusChain.h"
#include "platform/ui/GridColumn.h"
#include "platform/util/IniFile.h"
#include "platform/ui/DBEdit.h"
#include "reception/agenda/xRegMarcacao.h"
#include "registry/Pacientes.h"

namespace {

// The code box's keys: any key restarts the count, Enter resolves at the next tick.
class TeclasDoCodigo : public QObject {
public:
    // The form is the filter's parent, so it frees the filter and the filter needs no owner of its
    // own.
    explicit TeclasDoCodigo(TRegMarcacao& form) : QObject(&form), form_(form) {}
    bool eventFilter(QObject* alvo, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent*>(e)->key();
            // Starting again at zero puts off the lookup while the user is still typing, so a
            // half-typed code isn't searched.
            form_.ContaDigitacao = 0;
            form_.CodigoDigitado = true;
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                // Timer1Timer adds one before comparing, so 10 becomes 11 and passes the limit on
                // the very next tick.
                form_.ContaDigitacao = 10;
                ui::focusNextInput(form_.w_Codigo);
                // Enter is consumed here; the other keys go on to the box as usual.
                return true;
            }
        } else if (e->type() == QEvent::FocusOut) {
            // Leaving the box runs the full resolution, which can throw Abort from w_DataClick. It
            // runs under ui::guarded because Qt doesn't support exceptions thrown out of an event
            // handler.
            ui::guarded([this] { form_.w_CodigoExit(); });
        }
        return QObject::eventFilter(alvo, e);
    }

private:
    TRegMarcacao& form_;
};

// The first column of the first row of a select on one professional; null when none.
QVariant valorDoMedico(const QString& sql, int medico)
{
    db::Statement q(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    q.setSql(sql);
    q.param(QStringLiteral("A_MEDICOS")).setValue(medico);
    q.execute();
    // A null result turns into empty text, so the callers need no separate test for a professional
    // who wasn't found.
    return q.next() ? q.value(0) : QVariant();
}

}  // namespace

// The kind of book is told by its window title, compared exactly and with accents. Changing the
// title therefore also changes the list of professionals, the image column and the report that is
// printed.
bool TRegMarcacao::EMarcacaoDeExames(const QString& titulo)
{
    return titulo == QStringLiteral("Marcação de Exames");
}

// Creates both timers without starting them; FormActivate does that. AtualizaTempo fires every 50
// seconds, and Timer1 every 75 ms to detect the end of typing in the code box.
void TRegMarcacao::montaAtivacao()
{
    AtualizaTempo = new QTimer(this);
    AtualizaTempo->setObjectName(QStringLiteral("AtualizaTempo"));
    AtualizaTempo->setInterval(50000);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(75);
    ui::connect(AtualizaTempo, &QTimer::timeout, this, [this] { AtualizaTempoTimer(); });
    ui::connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    ui::connect(Automatico, &QCheckBox::clicked, this, [this] { AutomaticoClick(); });
    ui::connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
    w_Codigo->installEventFilter(new TeclasDoCodigo(*this));
    const std::pair<Qt::Key, QWidget*> paginas[] = {{Qt::Key_F7, Tela1}, {Qt::Key_F8, Tela2}, {Qt::Key_F9, TabSheet1}};
    for (const auto& [tecla, pagina] : paginas) {
        auto* atalho = new QShortcut(QKeySequence(tecla), this);
        // The keys act only while the focus is inside the book, so other open windows can use the
        // same ones.
        atalho->setContext(Qt::WidgetWithChildrenShortcut);
        QWidget* destino = pagina;
        ui::connect(atalho, &QShortcut::activated, this, [this, destino] {
            // While a row is being typed the page keys do nothing; a closed agenda has no such
            // row, so they work there.
            if (Dados->Marcacao->state() == db::State::Browse || !Dados->Marcacao->active())
                PageControl1->setCurrentWidget(destino);
        });
    }
}

// Runs on every activation, so it sets its conditions and states again instead of relying on the
// previous ones. The order matters: the list of professionals is rebuilt first, then a patient
// coming back from the registry is taken, and the agenda is reloaded for the shift only after
// that.
void TRegMarcacao::FormActivate()
{
    if (parametro("marcacaosemplano") == QLatin1String("S"))
        mostraColuna(11, false);
    const bool exames = EMarcacaoDeExames(windowTitle());
    PesquisaMed->close();
    QString condicao = exames ? QStringLiteral("WHERE (M.LAUDO='S' OR M.EXAME='S') OR (M.AGENDA='S') and (M.AGENDA='S' and M.ATIVO='S')")
                              : QStringLiteral("WHERE (M.AMB='S' OR M.EME='S' OR M.LAUDO='S') and (M.AGENDA='S' AND M.ATIVO='S')");
    if (ProducaoPorUnidadeAtiva) {
        // Any value other than "S" or "N", including the default given here, leaves the
        // professionals unfiltered by transport.
        const QString transporte = BuscaParametroUsuario(QStringLiteral("marcatransporte"), QStringLiteral("NADA"));
        if (transporte == QLatin1String("S"))
            condicao += QStringLiteral(" AND (M.TRANSPORTE='S')");
        else if (transporte == QLatin1String("N"))
            condicao += QStringLiteral(" AND (M.TRANSPORTE='N')");
    }
    // Enabled first, because an earlier activation may have locked them for a user restricted to
    // his own agenda.
    w_Codigo->setEnabled(true);
    w_Medicos->setEnabled(true);
    const QString medicoDoUsuario = Dados->Vendedor->active()
                                        ? Dados->Vendedor->field(QStringLiteral("MEDICO")).asString().trimmed()
                                        : QString();
    // The restriction applies only when the user is linked to a professional whose PODEVERAGENDAS
    // is exactly "N". An empty value or a professional not found leaves all agendas open to him.
    bool soSuaAgenda = false;
    if (!medicoDoUsuario.isEmpty()) {
        soSuaAgenda = valorDoMedico(QStringLiteral("SELECT PODEVERAGENDAS FROM MEDICOS WHERE A_MEDICOS = :A_MEDICOS"),
                                    medicoDoUsuario.toInt())
                          .toString()
                      == QLatin1String("N");
    }
    PesquisaMed->sql().setLine(2, condicao + (soSuaAgenda ? QStringLiteral(" AND M.A_MEDICOS = :MEDICODOUSUARIO") : QString()));
    if (soSuaAgenda) {
        PesquisaMed->param(QStringLiteral("MEDICODOUSUARIO")).setValue(medicoDoUsuario.toInt());
        w_Codigo->setEnabled(false);
        w_Medicos->setEnabled(false);
        for (QWidget* p : {Tela2, TabSheet1, TabSheet2, TabMarcExclido, DICOM})
            PageControl1->setTabVisible(PageControl1->indexOf(p), false);
    }
    PesquisaMed->open();
    // Refills the list from the new search and keeps the professional who was selected, if he is
    // still in it.
    preencheMedicos();
    if (Automatico->isChecked())
        AtualizaTempo->start();
    else
        AtualizaTempo->stop();

    voltaDoCadastro();
    if (!exames) {
        const bool sessoes = BuscaParametroUsuario(QStringLiteral("fisioterapia")) == QLatin1String("1")
                             || parametro("ControleSessoes") == QLatin1String("S");
        DBFisioterapia->setVisible(sessoes);
        Panel15->setVisible(sessoes);
    } else {
        DBFisioterapia->hide();
        Panel15->hide();
    }
    // Comes after the restriction above because it sets this page's visibility again: the page
    // shows only in the exam book and only for a user who isn't limited to his own agenda.
    PageControl1->setTabVisible(PageControl1->indexOf(DICOM), exames && !soSuaAgenda);
    const QString tipoEmpresa = Dados->Empresas->field(QStringLiteral("TIPOEMPRESA")).asString();
    w_grupoSUS->setVisible(tipoEmpresa.startsWith(u'0') || tipoEmpresa.startsWith(u'3'));
    if (parametro("ExibirProcMarcacao") == QLatin1String("S"))
        for (int i : {19, 20})
            mostraColuna(i, true);
    // isHidden() tells whether the panel itself was hidden. isVisible() would also be false while
    // a parent is not on screen, and the sessions would then be closed for no reason.
    if (DBFisioterapia->isHidden())
        MarcaSessoes->close();
    else if (!MarcaSessoes->active()) {
        MarcaSessoes->param(QStringLiteral("DATA")).setValue(AgendaData);
        MarcaSessoes->open();
    }
    if (parentWidget())
        parentWidget()->showMaximized();

    // Each activation chooses the half of the day by the clock: at 13:00 exactly the morning is
    // still shown, one minute later the afternoon.
    if (xExibirMarcacaoTurno == QLatin1String("S") && AgendaMedico > 0) {
        // The afternoon begins after 13:00, the same bound as the grid menu's halves.
        const bool tarde = Relogio() > QTime(13, 0);
        Todas->setChecked(false);
        Ate13->setChecked(!tarde);
        Apos13->setChecked(tarde);
        Dados->Marcacao->close();
        // The check boxes must be set before this call, since aplicaFiltros reads them to write
        // the condition.
        escreveCondicao(false);
        Dados->Marcacao->open();
        if (!tarde)
            Dados->Marcacao->last();
    }
    if (PageControl1->currentWidget() == Tela2)
        IBQuery1->reopen();
    if (ProducaoPorUnidadeAtiva && UnidadeNegocio->active()) {
        UnidadeNegocio->reopen();
        UnidadeNegocio->last();
    }
    update();
    // Forgets a code typed before the window was left, so the timer doesn't resolve it on the
    // return.
    ContaDigitacao = 0;
    CodigoDigitado = false;
    Timer1->start();
}

void TRegMarcacao::AutomaticoClick()
{
    if (Automatico->isChecked())
        AtualizaTempo->start();
    else
        AtualizaTempo->stop();
}

// True when the book's own subwindow is the active one. A book that isn't inside an MDI area gets
// false, and so it is never refreshed by the timer.
bool TRegMarcacao::frenteDaArea() const
{
    QMdiSubWindow* janela = qobject_cast<QMdiSubWindow*>(parentWidget());
    QMdiArea* area = janela ? janela->mdiArea() : nullptr;
    return area && area->activeSubWindow() == janela;
}

// Refreshes only the page in view, the agenda or the follow-up; on the other pages nothing is
// read.
void TRegMarcacao::AtualizaTempoTimer()
{
    // Never under one of the book's dialogs nor over a row being typed: a reopen there
    // would pull the rows away from under the user.
    if (!frenteDaArea() || QApplication::activeModalWidget())
        return;
    db::DataSet& m = *Dados->Marcacao;
    if (PageControl1->currentWidget() == Tela1 && m.state() == db::State::Browse) {
        // Reopening loses the position, so the row number is put back if it still exists: with row
        // 12 current and only 10 rows returned, the cursor stays where the opening left it.
        // Another user's changes may have put a different slot in that row.
        const int linha = m.recNo();
        m.close();
        m.open();
        if (linha > 0 && linha <= m.recordCount())
            m.setRecNo(linha);
        update();
    } else if (PageControl1->currentWidget() == TabSheet1) {
        AcompMedico->close();
        AcompMedico->open();
    }
}

// Resolves a typed code after a pause. The count has to pass 10, so the lookup comes at the 11th
// tick, about 825 ms after the last key, or at the next tick after Enter. Without a typed code the
// count just grows and nothing is searched.
void TRegMarcacao::Timer1Timer()
{
    ++ContaDigitacao;
    const QString codigo = w_Codigo->text().trimmed();
    if (ContaDigitacao <= 10 || !CodigoDigitado || codigo.isEmpty())
        return;
    ContaDigitacao = 0;
    // Stopped during the load because w_DataClick may open a dialog, and the ticks delivered while
    // it is open would enter this method again.
    Timer1->stop();
    CodigoDigitado = false;
    if (!PesquisaMed->active())
        PesquisaMed->open();
    if (PesquisaMed->locate(QStringLiteral("A_MEDICOS"), codigo.toInt())) {
        DBGrid1->show();
        selecionaMedico(codigo.toInt());
        try {
            // Can throw Abort, for instance on a holiday without booking. The timer is started
            // again before the exception goes on, otherwise typed codes would no longer be
            // resolved.
            w_DataClick();
        } catch (...) {
            Timer1->start();
            throw;
        }
        Edit1->setText(valorDoMedico(QStringLiteral("SELECT E.NOME FROM MEDICOS M JOIN ESPECIALIDADE E ON "
                                                    "(E.CODESP = M.ESPECIAL) WHERE M.A_MEDICOS = :A_MEDICOS"),
                                     codigo.toInt())
                           .toString());
    } else {
        // An unknown code hides the agenda without a message, since the user may still be typing;
        // w_CodigoExit gives the message when the box is left.
        DBGrid1->hide();
        Edit1->clear();
    }
    Timer1->start();
}

void TRegMarcacao::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

// A resize only lays out the columns: a row being typed stays as it is.
void TRegMarcacao::FormResize()
{
    mostraColuna(12, true);
    const QString colunaDicom =
        IniConfig ? IniConfig->readString(QStringLiteral("marcacao"), QStringLiteral("colunadicom")) : QString();
    const bool dicom = EMarcacaoDeExames(windowTitle()) && colunaDicom != QLatin1String("1");
    mostraColuna(14, dicom);
    // The exchange needs the image column to be in use. Then column 7 shows DICOM and column 14
    // CONVENIO; otherwise both go back to their usual fields, which undoes an exchange made by an
    // earlier call.
    const bool trocadas = parametro("DicomPosicao9") == QLatin1String("S") && dicom;
    DBGrid1->columns().at(14)->fieldName = trocadas ? QStringLiteral("CONVENIO") : QStringLiteral("DICOM");
    DBGrid1->columns().at(7)->fieldName = trocadas ? QStringLiteral("DICOM") : QStringLiteral("CONVENIO");
    // The image column is titled by what it shows wherever it stands.
    DBGrid1->columns().at(14)->title = trocadas ? QString() : QStringLiteral("Imagem");
    DBGrid1->columns().at(7)->title = trocadas ? QStringLiteral("Imagem") : QString();
}

// Prepares the page just entered and closes IBQuery1 when that page isn't Tela2, so the query
// isn't kept open out of sight.
void TRegMarcacao::PageControl1Change()
{
    QWidget* pagina = PageControl1->currentWidget();
    if (pagina == TabSheet1) {
        // The follow-up page starts from the date chosen in the calendar and, if the current
        // appointment has a patient, from that patient's code.
        AcompData->setDate(w_Data->selectedDate());
        db::DataSet& m = *Dados->Marcacao;
        if (m.active() && !m.field(QStringLiteral("CODIGOPAC")).isNull())
            edBuscaPac->setText(m.field(QStringLiteral("CODIGOPAC")).asString());
    }
    if (pagina == Tela2)
        Tela2Enter();
    else if (IBQuery1)
        IBQuery1->close();
    // Back on the agenda, the list is set again to the professional on whom PesquisaMed stands.
    if (pagina == Tela1 && PesquisaMed && PesquisaMed->active())
        selecionaMedico(PesquisaMed->field(QStringLiteral("A_MEDICOS")).asInteger());
}

// Back from the patient registry that a lookup of the book opened: the patient just saved
// goes into the appointment still waiting for one.
void TRegMarcacao::voltaDoCadastro()
{
    db::DataSet& m = *Dados->Marcacao;
    // All of these must hold: a lookup asked for the patient, the registry exists, the agenda is
    // open and the current appointment has no patient code. The last one keeps a patient already
    // booked from being replaced.
    if (!InserePaciente || !Cad_Pacientes || !m.active() || !m.field(QStringLiteral("CODIGOPAC")).isNull())
        return;
    const db::Field* campo = DBGrid1->selectedField();
    const QString coluna = campo ? campo->fieldName().toUpper() : QString();
    // The patient is taken only if the user is still on one of the two patient columns or in the
    // patient code box.
    if (coluna != QLatin1String("CODIGOPAC") && coluna != QLatin1String("PACIENTE") && focusWidget() != r_CodigoPac)
        return;
    if (Cad_Pacientes->AtitudeTomada != QLatin1String("G"))
        return;
    // Lowered before the value is written, so that the next activation doesn't insert the patient
    // again.
    InserePaciente = false;
    Cad_Pacientes->w_Voltar->clear();
    // A row already being inserted or edited stays in that state. The change isn't posted here, so
    // the user can still complete or cancel the appointment.
    if (m.state() == db::State::Browse)
        m.edit();
    m.field(QStringLiteral("CODIGOPAC")).setValue(Dados->Paciente->field(QStringLiteral("CODIGOPAC")).value());
}
