// The life of the prescription window: its one instance, the three openers, activation
// and deactivation, and what follows each change of the current header row or state.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include "core/xParametros.h"
#include "data/xDados.h"
#include "inpatient/prescription/xAparenciaNotaMed.h"
#include "inpatient/prescription/sheet/xCad_NotaMed_p.h"
#include "inpatient/prescription/xEvolucoesNotaMed.h"
#include "inpatient/prescription/xGanchosNotaMed.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridColumn.h"
#include "printing/xParametrosLidos.h"

namespace {
namespace WS_UNIDADE {

// Set by Cria, cleared by Destroi or by the destructor, and null whenever no window made by Cria
// exists.
TCad_NotaMed* instancia = nullptr;

}  // namespace WS_UNIDADE
}  // namespace

// LigaEventos uses NotaMed, DataSource and the controls in d_ directly, so the steps that make
// them must come before it. The last two calls bring the screen into line with a header dataset
// that may not have been opened yet.
TCad_NotaMed::TCad_NotaMed(TDados& dados, QWidget* parent) : QWidget(parent), dados_(dados), d_(new Private)
{
    CriaDados();
    CriaTela();
    CriaCuidados();
    CriaResultados();
    CriaAntibioticos();
    LeConfiguracao();
    AplicaConfiguracao();
    LigaEventos();
    CriaMedicacoes();
    CriaAprazamento();
    CriaExames();
    d_->EvolucoesNotaMed = new TEvolucoesNotaMed(*this);
    AplicaAparenciaNotaMed(*this);
    NotaMedStateChange();
    NotaMedDataChange();
}

TCad_NotaMed::~TCad_NotaMed()
{
    // Destroi has usually cleared the pointer already; this covers a window deleted another way,
    // such as together with its parent.
    if (WS_UNIDADE::instancia == this)
        WS_UNIDADE::instancia = nullptr;
    // FormActivate sets VemPrescricao and ativo_ together, so the shared flag is taken back only
    // when this window was the one holding it.
    if (d_->ativo_)
        dados_.VemPrescricao = false;
    // QWidget deletes the children after this body, and their focus-out and hide events
    // still pass the window's filters, which read the components: the private part goes
    // with the destroyed signal, which QObject sends once the children are gone.
    Private* const privado = d_;
    // The lambda keeps a copy of the pointer because the members of this object no longer exist
    // when the signal arrives.
    connect(this, &QObject::destroyed, [privado] { delete privado; });
}

TCad_NotaMed* TCad_NotaMed::Instancia()
{
    return WS_UNIDADE::instancia;
}

// Makes the window on the first call; each call, the first included, shows it maximised and
// activates it. `dados` is used only when the window is made.
TCad_NotaMed& TCad_NotaMed::Cria(QMdiArea& area, TDados& dados)
{
    // A reference to the pointer itself, so the assignment below also sets the instance that
    // Instancia returns.
    TCad_NotaMed*& form = WS_UNIDADE::instancia;
    if (!form) {
        form = new TCad_NotaMed(dados);
        // No close button: the window stays until the program ends.
        QMdiSubWindow* janela = area.addSubWindow(form, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        janela->setObjectName(QStringLiteral("Cad_NotaMed"));
        janela->setWindowTitle(form->windowTitle());
        // Activation and deactivation come from the area and not from the widget. Another
        // subwindow, or null when none is active, counts as leaving, and ativo_ keeps
        // FormDeactivate from running twice in a row. With `form` as the context object the
        // connection ends when the form does.
        QObject::connect(&area, &QMdiArea::subWindowActivated, form, [form, janela](QMdiSubWindow* ativa) {
            if (ativa == janela)
                ui::guarded([&] { form->FormActivate(); });
            else if (form->d_->ativo_)
                ui::guarded([&] { form->FormDeactivate(); });
        });
    }
    QMdiSubWindow* janela = form->janela();
    janela->showMaximized();
    area.setActiveSubWindow(janela);
    return *form;
}

// The pointer is cleared first, so Instancia already answers null while the window is being taken
// down.
void TCad_NotaMed::Destroi()
{
    TCad_NotaMed* form = WS_UNIDADE::instancia;
    WS_UNIDADE::instancia = nullptr;
    if (!form)
        return;
    if (QMdiSubWindow* j = form->janela()) {
        // A window being destroyed is deactivated by nobody.
        if (QMdiArea* area = j->mdiArea())
            QObject::disconnect(area, nullptr, form, nullptr);
        // The form is a child of its subwindow and is deleted with it; only a form without a
        // subwindow is deleted directly.
        delete j;
    } else
        delete form;
}

// Null when the form's parent is not an MDI subwindow, a case Destroi handles.
QMdiSubWindow* TCad_NotaMed::janela() const
{
    return qobject_cast<QMdiSubWindow*>(parentWidget());
}

// ---------------------------------------------------------------- openers

void TCad_NotaMed::ListaDoAtendimento(int codigocps)
{
    NotaMed->close();
    NotaMed->sql().setLine(3, QStringLiteral("WHERE N.CODIGOCPS = :CODIGOCPS"));
    NotaMed->param(QStringLiteral("CODIGOCPS")).setValue(codigocps);
    NotaMed->open();
}

// Leaves a single prescription in the header dataset, so the navigation buttons have no other row
// to move to until ListaDoAtendimento widens it again.
void TCad_NotaMed::EstreitaNaPrescricao(int prescricao)
{
    NotaMed->close();
    NotaMed->sql().setLine(3, QStringLiteral("WHERE N.A_NOTAMED = :A_NOTAMED"));
    NotaMed->param(QStringLiteral("A_NOTAMED")).setValue(prescricao);
    NotaMed->open();
}

void TCad_NotaMed::AbrePeloPrincipal(int codigocps)
{
    // Zero for this opener; the bed map opener stores the attendance here instead.
    numeroprontuario = 0;
    atendimento = codigocps;
    // The item datasets stay closed while the header list, the attendance and the patient change,
    // and are opened again below once all three are in place.
    for (db::DataSet* ds : itens())
        ds->close();
    ListaDoAtendimento(codigocps);
    dados_.PosicionaNaChave(*dados_.CPS1, codigocps);
    db::DataSet& cps1 = *dados_.CPS1;
    // The patient is fixed before the allergies are read, because their parameter comes from
    // dados_.Paciente.
    if (cps1.active() && !cps1.isEmpty())
        dados_.FixaPaciente(cps1.field(QStringLiteral("CODIGOPAC")).asString());
    for (db::DataSet* ds : itens())
        ds->open();
    db::DataSet& pac = *dados_.Paciente;
    Alergias->close();
    // Without a current patient the key is 0, which replaces the code left from the patient shown
    // before.
    Alergias->param(QStringLiteral("CODIGOPAC"))
        .setValue(pac.active() && !pac.isEmpty() ? pac.field(QStringLiteral("CODIGOPAC")).value() : QVariant(0));
    Alergias->open();
    AtualizaAntibioticos();
    NotaMedDataChange();
    AvisaPaciente();
}

// Both refusals come before anything is changed, so on false the window still shows what it showed
// before.
bool TCad_NotaMed::AbrePeloMapaLeitos(int codigocps, int prescricao)
{
    if (prescricao <= 0) {
        ui::Dialogs::information(QStringLiteral("Paciente sem nenhuma prescrição no Dia"));
        return false;
    }
    const QString medico = dados_.medicoatualsistema.trimmed();
    // A user with no linked professional appears either as an empty text or as "0".
    if (medico.isEmpty() || medico == QLatin1String("0")) {
        ui::Dialogs::information(
            QStringLiteral("Usuário sem vinculo com profissional. \rFavor criar vinculo no cadastro do usuário"));
        return false;
    }
    numeroprontuario = codigocps;
    atendimento = codigocps;
    dados_.PosicionaNaChave(*dados_.CPS1, codigocps);
    EstreitaNaPrescricao(prescricao);
    NotaMedDataChange();
    return true;
}

// Opens the attendance's prescription with the lowest number, or creates and saves one when it has
// none.
void TCad_NotaMed::AbrePeloBoletim(int codigocps)
{
    atendimento = codigocps;
    // The ordering makes FIRST 1 the lowest A_NOTAMED; a null result is taken to mean that the
    // attendance has no prescription.
    const QVariant primeira = db::scalar(*dados_.conexoes().Fatura,
                                         QStringLiteral("SELECT FIRST 1 A_NOTAMED FROM NOTAMED WHERE CODIGOCPS = :C "
                                                        "ORDER BY A_NOTAMED"),
                                         {{QStringLiteral("C"), codigocps}}, dados_.conexoes().TransFatura);
    if (primeira.isNull()) {
        ListaDoAtendimento(codigocps);
        // A clean prescription: the templates' menu would not be waited for here.
        if (!PodeIncluir())
            return;
        numeroprontuario = 0;
        NovaPrescricaoLimpa();
        // If no insert was started there is no new row to fill, and the method ends without
        // writing.
        if (NotaMed->state() != db::State::Insert)
            return;
        // The header is filled and saved at once because items can be entered only on a saved
        // header: NotaMedStateChange hides their grids during an insert.
        NotaMed->field(QStringLiteral("CODIGOCPS")).setValue(codigocps);
        NotaMed->field(QStringLiteral("REPOUSO")).setValue(QStringLiteral("No leito"));
        ActGravarExecute();
        ui::Dialogs::warning(QStringLiteral("Prescrição criada com sucesso.\rNecessário completar a prescrição"));
    } else {
        EstreitaNaPrescricao(primeira.toInt());
    }
    // Reached when a prescription was opened or created; the early returns above leave the tab as
    // it was.
    d_->PageControl1->setCurrentWidget(d_->TabMedicacao);
}

// ---------------------------------------------------------------- activation

void TCad_NotaMed::FormActivate()
{
    // Tab changes made by code don't run PageControl1Change, since only a click on the tab bar
    // sets escolhaDoUsuario_.
    d_->PageControl1->setCurrentIndex(0);
    // The medication grid's diluent and quantity columns.
    int colDiluente = -1, colQuantidade = -1;
    // The columns are found by field name, so their order in the grid is free. If either is
    // missing, the whole step is skipped.
    for (int i = 0; i < int(d_->DBGrid2->columns().size()); ++i) {
        const QString& campo = d_->DBGrid2->columns()[size_t(i)]->fieldName;
        if (campo == QLatin1String("DILUENTE"))
            colDiluente = i;
        else if (campo == QLatin1String("QUANTIDADE"))
            colQuantidade = i;
    }
    if (colDiluente >= 0 && colQuantidade >= 0) {
        ui::GridColumn* diluente = d_->DBGrid2->columns()[size_t(colDiluente)].get();
        ui::GridColumn* quantidade = d_->DBGrid2->columns()[size_t(colQuantidade)].get();
        // With "S" the diluent is shown, editable and offered from a list, and escondediluente is
        // not consulted. Otherwise escondediluente decides whether it shows, and the quantity can
        // only be turned read-only.
        if (ParametroAparado("InstDiluenteLivre") == QLatin1String("S")) {
            diluente->visible = true;
            diluente->readOnly = false;
            diluente->pickList = {QStringLiteral("Água destilada"), QStringLiteral("Solução fisiologica"),
                                  QStringLiteral("Solução glicosada"), QStringLiteral("Solução ringer lactato")};
            quantidade->readOnly = false;
        } else {
            diluente->visible = ParametroAparado("escondediluente") != QLatin1String("S");
            if (ParametroAparado("InstQuantidadeSomenteLeitura") == QLatin1String("S"))
                quantidade->readOnly = true;
        }
        // The column's visible flag is passed on to the grid here, in both branches.
        d_->DBGrid2->setColumnHidden(colDiluente, !diluente->visible);
    }
    // The ventilator models of the installation, when it has any.
    Respiradores->close();
    // Read again at each activation, so a change in the list shows the next time the window is
    // entered.
    Respiradores->open();
    if (!Respiradores->isEmpty()) {
        QStringList nomes;
        for (Respiradores->first(); !Respiradores->eof(); Respiradores->next())
            nomes << Respiradores->field(QStringLiteral("NOME")).asString();
        // The names go to the third column by position, so this index has to follow any reordering
        // of DBGrid7. With no models, its pick list is left alone.
        d_->DBGrid7->columns().at(2)->pickList = nomes;
    }
    db::DataSet& empresas = *dados_.Empresas;
    // Each test protects the next one: a closed or empty dataset, or one without TIPOEMPRESA,
    // gives false before the field is read.
    const bool militar = empresas.active() && !empresas.isEmpty() && empresas.findField(QStringLiteral("TIPOEMPRESA")) &&
                         empresas.field(QStringLiteral("TIPOEMPRESA")).asString().trimmed() == QLatin1String("4");
    d_->CheckTirarTopicos->setVisible(militar);
    d_->CheckTirarTopicos->setChecked(militar);
    const bool tratamento = habTratamentoPresc == QLatin1String("S");
    d_->LabelTratamento->setVisible(tratamento);
    d_->w_Tratamento->setVisible(tratamento);
    d_->dbTratamento->setVisible(tratamento);
    if (tratamento)
        CarregaTratamentos();
    const QString laudos = ParametroAparado("nometslaudos");
    // An empty parameter keeps the caption the tab already has; the results tab may also be
    // absent, hence the pointer test.
    if (!laudos.isEmpty() && d_->TabResultados)
        d_->PageControl1->setTabText(d_->PageControl1->indexOf(d_->TabResultados), laudos);
    const QString exames = ParametroAparado("nometela4");
    if (!exames.isEmpty())
        d_->PageControl1->setTabText(d_->PageControl1->indexOf(d_->TabExames), exames);
    // Both flags mark the window as the active one; FormDeactivate clears them, and the destructor
    // relies on ativo_.
    dados_.VemPrescricao = true;
    d_->ativo_ = true;
    // Has to come after the tick set from the company type, since the user's own parameter
    // overrides it.
    if (BuscaParametroUsuario(QStringLiteral("PrescricaoCHora"), QStringLiteral("main")).trimmed() == QLatin1String("S"))
        d_->CheckTirarTopicos->setChecked(false);
    // The tab is already at 0, so setting 0 alone would change nothing; going through 1 makes the
    // first tab be shown again.
    d_->PageControl1->setCurrentIndex(1);
    d_->PageControl1->setCurrentIndex(0);
    OCULTARVENOCLISES = ParametroAparado("OCULTARVENOCLISES");
    d_->PanelSolucoes->setVisible(OCULTARVENOCLISES != QLatin1String("S"));
}

void TCad_NotaMed::FormDeactivate()
{
    db::DataSet& cps6 = *dados_.CPS6;
    if (cps6.sql().count() > 3) {
        cps6.close();
        cps6.sql().setLine(3, QStringLiteral("WHERE CPS6.CODIGOCPS6 = :CODIGOCPS"));
        if (dados_.CPS1->active())
            cps6.open();
    }
    // The evolution is concluded while the window still counts as active; the flags are cleared
    // afterwards.
    if (d_->EvolucoesNotaMed)
        d_->EvolucoesNotaMed->ConcluiEvolucao();
    dados_.VemPrescricao = false;
    d_->ativo_ = false;
}

// ---------------------------------------------------------------- events

void TCad_NotaMed::LigaEventos()
{
    // NotaMedDataChange runs queries, so edits of other fields are filtered out. No field at all
    // is treated as a change of the whole row.
    DataSource->onDataChange = [this](db::DataSource&, db::Field* campo) {
        if (!campo || campo->fieldName() == QLatin1String("CODIGOCPS") || campo->fieldName() == QLatin1String("IMPRESSO") ||
            campo->fieldName() == QLatin1String("A_NOTAMED"))
            NotaMedDataChange();
    };
    DataSource->onStateChange = [this](db::DataSource&) { NotaMedStateChange(); };
    // A move to another row reloads the treatments and the buttons; a change of the row set, just
    // below, needs only the buttons.
    QObject::connect(NotaMed, &db::DataSet::recordChanged, this, [this] {
        ui::guarded([this] {
            CarregaTratamentos();
            AtualizaEstadoBotoes();
        });
    });
    QObject::connect(NotaMed, &db::DataSet::layoutChanged, this, [this] { ui::guarded([this] { AtualizaEstadoBotoes(); }); });

    NotaMed->field(QStringLiteral("A_MEDICOS")).onValidate = [this](db::Field& f) { A_MEDICOSValidate(f); };
    NotaMed->field(QStringLiteral("DATAHORA")).onValidate = [this](db::Field& f) { DATAHORAValidate(f); };
    NotaMed->field(QStringLiteral("CODIGOCPS")).onValidate = [this](db::Field& f) { CODIGOCPSValidate(f); };
    NotaMed->onNewRecord = [this](db::DataSet&) { NotaMedNewRecord(); };
    NotaMed->beforePost = [this](db::DataSet&) { NotaMedBeforePost(); };
    NotaMed->afterEdit = [this](db::DataSet&) { NotaMedAfterEdit(); };
    NotaMed->beforeEdit = [this](db::DataSet&) { VerificaAlteracao(); };
    NotaMed->beforeDelete = [this](db::DataSet&) { NotaMedBeforeDelete(); };
    // An empty validity start is shown as the day before the end; it is never written
    // merely because the prescription was reached.
    NotaMed->addField(QStringLiteral("DATAHORAVALIDADEINI"), db::FieldType::DateTime).onGetText =
        [this](db::Field& f, QString& texto, bool exibicao) {
            // A stored value is left as it is, and so is a text asked for other than for display,
            // which keeps the derived date out of an editor.
            if (!f.isNull() || !exibicao)
                return;
            const db::Field& fim = NotaMed->field(QStringLiteral("DATAHORAVALIDADE"));
            // A validity ending on the 10th at 14:00 shows a start on the 9th at 14:00; without an
            // end, the cell stays empty.
            if (!fim.isNull())
                texto = fim.asDateTime().addDays(-1).toString(QStringLiteral("dd/MM/yyyy hh:mm"));
        };

    // The items pass the same VerificaAlteracao as the header before an edit, and also before a
    // delete. The diet dataset is given the check before an insert as well, just below.
    for (db::DataSet* ds : {NotaMed2, NotaMed4, NotaMed5, NotaMed6, NotaMed8, NotaMed9, NotaMed10, NotaMed12,
                            NotaMedDieta}) {
        ds->beforeEdit = [this](db::DataSet&) { VerificaAlteracao(); };
        ds->beforeDelete = [this](db::DataSet&) { VerificaAlteracao(); };
    }
    NotaMedDieta->beforeInsert = [this](db::DataSet&) { VerificaAlteracao(); };
    ColunaSuspensoSelecionada = [this] {
        const db::Field* f = d_->DBGrid2->selectedField();
        return f && f->fieldName() == QLatin1String("SUSPENSO");
    };

    // Only a tab the user picks does its work; the history tab's loading follows every show.
    ui::connect(d_->PageControl1->tabBar(), &QTabBar::tabBarClicked, this, [this](int) { d_->escolhaDoUsuario_ = true; });
    // tabBarClicked is sent before currentChanged, so the flag is already set when the change
    // comes from a click. It is cleared here at once, so that a later change made by code is not
    // taken for the user's.
    ui::connect(d_->PageControl1, &QTabWidget::currentChanged, this, [this](int) {
        const bool doUsuario = d_->escolhaDoUsuario_;
        d_->escolhaDoUsuario_ = false;
        if (doUsuario)
            PageControl1Change();
    });
    d_->GridListaPrescricao->onDblClick = [this](ui::DBGrid&) { ui::guarded([this] { GridListaPrescricaoDblClick(); }); };
    ui::connect(d_->CheckTodasPrescricoes, &QCheckBox::toggled, this, [this](bool) { CheckTodasPrescricoesClick(); });
    // The three buttons pass the letters that MostraCovid knows how to show.
    ui::connect(d_->BotaoCovid, &QPushButton::clicked, this, [this] { CovidClick(QStringLiteral("C")); });
    ui::connect(d_->BotaoSuspeitoCovid, &QPushButton::clicked, this, [this] { CovidClick(QStringLiteral("S")); });
    ui::connect(d_->BotaoPacienteNormal, &QPushButton::clicked, this, [this] { CovidClick(QStringLiteral("N")); });
    ui::connect(d_->Incluir, &QPushButton::clicked, this, [this] { IncluirClick(); });
    ui::connect(d_->Confirmar, &QPushButton::clicked, this, [this] { ActGravarExecute(); });
    ui::connect(d_->NaoConfirmar, &QPushButton::clicked, this, [this] { ActCancelarExecute(); });
    ui::connect(d_->Alterar, &QPushButton::clicked, this, [this] { ActEditarExecute(); });
    ui::connect(d_->Excluir, &QPushButton::clicked, this, [this] { ExcluirClick(); });
    ui::connect(d_->Primeiro, &QPushButton::clicked, this, [this] { PrimeiroClick(); });
    ui::connect(d_->Anterior, &QPushButton::clicked, this, [this] { AnteriorClick(); });
    ui::connect(d_->Proximo, &QPushButton::clicked, this, [this] { ProximoClick(); });
    ui::connect(d_->Ultimo, &QPushButton::clicked, this, [this] { UltimoClick(); });
    ui::connect(d_->BotaoCodigo, &QPushButton::clicked, this, [this] { BuscaPeloCodigo(); });
    ui::connect(d_->BotaoAuditoria, &QPushButton::clicked, this, [this] { AuditoriaClick(); });
    ui::connect(d_->BotaoBuscaMedico, &QPushButton::clicked, this, [this] { BuscaProfissional(); });
    ui::connect(d_->BotaoCID, &QPushButton::clicked, this, [this] { BotaoCIDClick(); });
    // The index is captured by value, so each button keeps its own number, 0 to 2, after the loop
    // has ended.
    for (int i = 0; i < 3; ++i)
        ui::connect(d_->BotoesNumero[i], &QPushButton::clicked, this, [this, i] { BotaoNumeroClick(i); });
    ui::connect(d_->dbTratamento, &QComboBox::activated, this, [this](int) { dbTratamentoChange(); });
    ui::connect(d_->BotaoRelAntibiotico, &QPushButton::clicked, this, [this] { RelAntibioticoClick(); });
    // The commands whose forms other libraries provide run through their hooks.
    const std::pair<QPushButton*, GanchosNotaMed::Comando GanchosNotaMed::*> ganchos[] = {
        {d_->BotaoImprimir, &GanchosNotaMed::Imprime}, {d_->BotaoExames, &GanchosNotaMed::ImprimeExames},
        {d_->BotaoCopiar, &GanchosNotaMed::Copia},     {d_->BotaoTravar, &GanchosNotaMed::Trava},
        {d_->BotaoParcial, &GanchosNotaMed::ImprimeParcial}, {d_->BotaoAssinar, &GanchosNotaMed::Assina},
        {d_->BotaoApache, &GanchosNotaMed::Apache},    {d_->BotaoFNP, &GanchosNotaMed::FNP},
        {d_->BotaoFichaCCIH, &GanchosNotaMed::FichaCCIH}, {d_->BotaoOPME, &GanchosNotaMed::OPME},
        {d_->BotaoSinaisVitais, &GanchosNotaMed::FichaSinaisVitais}, {d_->BotaoFichaHemo, &GanchosNotaMed::FichaHemo},
        {d_->BotaoModelo, &GanchosNotaMed::GuardaModelo}, {d_->BotaoAjuda, &GanchosNotaMed::Ajuda},
    };
    // The hook is looked up at the click and not here, so one registered after the window was made
    // still works, and an empty one does nothing. The init capture is there because C++17 lambdas
    // cannot capture a structured binding by name.
    for (const auto& [botao, membro] : ganchos)
        ui::connect(botao, &QPushButton::clicked, this, [this, membro = membro] {
            if (const GanchosNotaMed::Comando& comando = Ganchos_NotaMed().*membro)
                comando(*this);
        });
    ui::connect(d_->w_Tratamento, &QLineEdit::editingFinished, this, [this] { w_TratamentoExit(); });
    for (QWidget* w : {static_cast<QWidget*>(d_->w_Medico), static_cast<QWidget*>(d_->DBEdit3),
                       static_cast<QWidget*>(d_->w_CID10)})
        w->installEventFilter(this);
}

// Returns true only for an F1 it has answered, which keeps the key from the control. Focus and
// mouse events do their work here and then go on to the control.
bool TCad_NotaMed::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        if (watched == d_->w_Medico || watched == d_->DBEdit3) {
            ui::guarded([this] { BuscaProfissional(); });
            return true;
        }
        if (watched == d_->w_CID10) {
            ui::guarded([this] { w_CID10KeyDown(); });
            return true;
        }
        if (watched == d_->DBGrid2) {
            ui::guarded([this] { BuscaKit(); });
            return true;
        }
        if (watched == d_->DBGrid3) {
            ui::guarded([this] { SubstanciaAlergia(); });
            return true;
        }
    }
    // Leaving the medication grid for another control of the form (not for a cell editor).
    if (event->type() == QEvent::FocusOut && watched == d_->DBGrid2) {
        // At this point Qt already reports the control that receives the focus. Null, as when
        // another application takes it, does not count as leaving, nor does a child of the grid
        // such as a cell editor, nor a control inside GroupBox9.
        QWidget* destino = QApplication::focusWidget();
        if (destino && !d_->DBGrid2->isAncestorOf(destino) && !d_->GroupBox9->isAncestorOf(destino))
            ui::guarded([this] { SaiDaGradeMedicacao(); });
    }
    if (event->type() == QEvent::MouseButtonPress && watched == d_->w_CID10)
        ui::guarded([this] { w_CID10MouseDown(); });
    return QWidget::eventFilter(watched, event);
}

void TCad_NotaMed::keyPressEvent(QKeyEvent* event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    // A closed dataset counts as browsing, so F6 also works before any prescription is open.
    const bool navegando = NotaMed->state() == db::State::Browse || NotaMed->state() == db::State::Inactive;
    // Cleared only in the last branch, so a key whose command was started is not passed on. F6
    // during an edit and Escape outside one match no branch and go to the base class.
    bool tratado = true;
    ui::guarded([&] {
        if (event->key() == Qt::Key_F6 && navegando)
            BuscaPeloCodigo();
        else if (event->key() == Qt::Key_F12)
            AuditoriaClick();
        else if (ctrl && event->key() == Qt::Key_N)
            ActIncluirExecute();
        else if (ctrl && event->key() == Qt::Key_E)
            ActEditarExecute();
        else if (ctrl && event->key() == Qt::Key_G)
            ActGravarExecute();
        else if (event->key() == Qt::Key_Escape && !navegando)
            ActCancelarExecute();
        else
            tratado = false;
    });
    if (!tratado)
        QWidget::keyPressEvent(event);
}

// ---------------------------------------------------------------- current row and state

void TCad_NotaMed::MostraAlta(const QVariant& saida)
{
    // A null exit date clears the label, which would otherwise keep the date of the attendance
    // shown before.
    d_->w_Alta->setText(saida.isNull() ? QString()
                                   : QStringLiteral("Data de Alta:") +
                                         saida.toDateTime().toString(QStringLiteral("dd/MM/yyyy")));
}

// "C" and "S" each set both pictures, the text and the colour, since the panel keeps what the
// other one left. Empty or "N" hides it, and any other value leaves it as it was.
void TCad_NotaMed::MostraCovid(const QString& valor)
{
    if (valor == QLatin1String("C")) {
        d_->PanelCovid->show();
        d_->ImagemVirus->show();
        d_->ImagemPulmao->hide();
        d_->LabelCovid->setText(QStringLiteral("Covid-19"));
        d_->LabelCovid->setStyleSheet(QStringLiteral("color: red"));
    } else if (valor == QLatin1String("S")) {
        d_->PanelCovid->show();
        d_->ImagemVirus->hide();
        d_->ImagemPulmao->show();
        d_->LabelCovid->setText(QStringLiteral("Sintomático"));
        d_->LabelCovid->setStyleSheet(QStringLiteral("color: black"));
    } else if (valor.isEmpty() || valor == QLatin1String("N")) {
        d_->PanelCovid->hide();
    }
}

// Brings what is not bound to the dataset into line with the current header: printed mark,
// discharge date, Covid panel, patient name, treatment and prescription list. Besides the
// data-change event, the constructor and two of the openers call it directly.
void TCad_NotaMed::NotaMedDataChange()
{
    const bool temLinha = NotaMed->active() && !NotaMed->isEmpty();
    d_->Image1->setVisible(temLinha && NotaMed->field(QStringLiteral("IMPRESSO")).asString() == QLatin1String("S"));
    // A row being inserted may already have its attendance before it is stored, so it is read in
    // that state too.
    const QVariant cps = temLinha || NotaMed->state() == db::State::Insert
                             ? NotaMed->field(QStringLiteral("CODIGOCPS")).value()
                             : QVariant();
    // Without an attendance everything taken from the previous one is cleared, so no other
    // patient's name or discharge stays on screen.
    if (cps.isNull()) {
        d_->PanelCovid->hide();
        d_->w_Alta->clear();
        Nome_Paciente.clear();
    } else {
        // Asks the table by the header's own key, so the answer does not depend on the row
        // dados_.CPS1 happens to stand on.
        db::Statement q(*dados_.conexoes().Fatura, dados_.conexoes().TransFatura);
        // The left join keeps an attendance whose patient row is missing; its name then comes out
        // empty.
        q.setSql(QStringLiteral("SELECT C.DATASAIDA, C.CORONAVIRUS, C.CODIGOPLA, P.A_NOME FROM CPS1 C "
                                "LEFT JOIN PACIENTE P ON (P.CODIGOPAC = C.CODIGOPAC) WHERE C.CODIGOCPS = :C"));
        q.param(QStringLiteral("C")).setValue(cps);
        q.execute();
        if (!q.next()) {
            d_->PanelCovid->hide();
            d_->w_Alta->clear();
            Nome_Paciente.clear();
        } else {
            Nome_Paciente = q.value(3).toString();
            MostraAlta(q.value(0));
            MostraCovid(q.value(1).toString().trimmed());
            const int tipo = q.value(2).toInt();
            const int tratamento = NotaMed->field(QStringLiteral("TRATAMENTO")).asInteger();
            // All of these must hold: treatments switched on, CODIGOPLA 3 or 7, and a treatment
            // number other than 0. Otherwise the two treatment controls are not touched here.
            if (habTratamentoPresc == QLatin1String("S") && (tipo == 3 || tipo == 7) && tratamento != 0) {
                // Opened on its stay, the window stands on a stored prescription without
                // moving to it: the list of the stay's treatments is loaded here then.
                if (d_->dbTratamento->findData(tratamento) < 0)
                    CarregaTratamentos();
                // Searched again because the list may just have been loaded. If the treatment is
                // still absent the index is -1: the box shows no choice, while its number is
                // written beside it. Setting the index by code does not send activated, so
                // dbTratamentoChange does not run.
                const int i = d_->dbTratamento->findData(tratamento);
                d_->dbTratamento->setCurrentIndex(i);
                d_->w_Tratamento->setText(QString::number(tratamento));
            }
            q.close();
        }
    }
    // The list of the prescriptions follows the header while its tab is shown.
    if (d_->PageControl1->currentWidget() == d_->TabPrescricoes && !cps.isNull() && !d_->CheckTodasPrescricoes->isChecked()) {
        ListaPrescricao->close();
        ListaPrescricao->param(QStringLiteral("CODIGOCPS")).setValue(cps);
        ListaPrescricao->open();
    }
    const bool navegando = NotaMed->state() == db::State::Browse || NotaMed->state() == db::State::Inactive;
    for (QPushButton* b : {d_->BotaoCovid, d_->BotaoSuspeitoCovid, d_->BotaoPacienteNormal})
        b->setEnabled(navegando);
    MostraCidDoAtendimento();
}

void TCad_NotaMed::NotaMedStateChange()
{
    // A dataset not yet opened is laid out like one being browsed, which is what the constructor's
    // call relies on.
    const db::State estado = NotaMed->state();
    const bool navegando = estado == db::State::Browse || estado == db::State::Inactive;
    // Items are entered on a saved header only.
    for (ui::DBGrid* g : {d_->DBGrid1, d_->DBGrid2, d_->GridExames, d_->DBGrid4, d_->DBGrid5, d_->DBGrid6, d_->DBGrid7, d_->DBGrid8, d_->DBGrid9, d_->DBGrid10})
        if (g)
            g->setVisible(navegando);
    d_->LabelEstado->setText(estado == db::State::Insert ? QStringLiteral("Incluindo...")
                         : estado == db::State::Edit ? QStringLiteral("Editando...")
                                                     : QStringLiteral("Navegando..."));
    d_->DBMemoEvolucao->setEnabled(!navegando);
    // It is only switched off here; entering an insert or edit does not enable it.
    if (navegando)
        d_->w_CID10->setEnabled(false);
    AtualizaEstadoBotoes();
    for (QPushButton* b : {d_->BotaoCovid, d_->BotaoSuspeitoCovid, d_->BotaoPacienteNormal})
        b->setEnabled(navegando);
}

// First sets the buttons by state and row, then their visibility, and last disables those without
// a hook. That last step only takes away, so it has to stay after the enabling or it would be
// undone.
void TCad_NotaMed::AtualizaEstadoBotoes()
{
    const db::State estado = NotaMed->state();
    const bool navegando = estado == db::State::Browse || estado == db::State::Inactive;
    const bool temLinha = NotaMed->active() && !NotaMed->isEmpty();
    d_->Incluir->setEnabled(navegando);
    // These commands act on the current row, so an empty dataset disables them even while
    // browsing.
    for (QPushButton* b : {d_->Alterar, d_->Excluir, d_->Primeiro, d_->Anterior, d_->Proximo, d_->Ultimo, d_->BotaoImprimir, d_->BotaoExames, d_->BotaoParcial})
        b->setEnabled(navegando && temLinha);
    d_->Confirmar->setEnabled(!navegando);
    d_->NaoConfirmar->setEnabled(!navegando);
    // A button hidden by a parameter carries this property and stays hidden; without the test, the
    // next change of state would bring it back.
    auto mostra = [](QPushButton* b, bool visivel) { b->setVisible(visivel && !b->property("ocultoPorParametro").toBool()); };
    for (QPushButton* b : {d_->BotaoModelo, d_->BotoesNumero[0], d_->BotoesNumero[1], d_->BotoesNumero[2], d_->BotaoFNP, d_->BotaoFichaCCIH,
                           d_->BotaoRelAntibiotico, d_->BotaoCopiar, d_->BotaoTravar})
        mostra(b, navegando);
    // Shown in every state, unless a parameter hides them.
    for (QPushButton* b : {d_->BotaoParcial, d_->BotaoAssinar, d_->BotaoApache, d_->BotaoSinaisVitais})
        mostra(b, true);
    // Depends on ModeloUCI alone; neither the state nor the property is looked at.
    d_->BotaoOPME->setVisible(ModeloUCI == QLatin1String("S"));
    // Commands whose forms are not in this program yet stay disabled.
    const GanchosNotaMed& g = Ganchos_NotaMed();
    // Pairs each button with whether its hook is set. A hooked command added to LigaEventos needs
    // an entry here too, or its button stays enabled with nothing to run.
    const struct {
        QPushButton* botao;
        bool ligado;
    } comandos[] = {
        {d_->BotaoImprimir, bool(g.Imprime)}, {d_->BotaoExames, bool(g.ImprimeExames)}, {d_->BotaoCopiar, bool(g.Copia)},
        {d_->BotaoTravar, bool(g.Trava)},     {d_->BotaoParcial, bool(g.ImprimeParcial)}, {d_->BotaoAssinar, bool(g.Assina)},
        {d_->BotaoApache, bool(g.Apache)},    {d_->BotaoFNP, bool(g.FNP)},     {d_->BotaoFichaCCIH, bool(g.FichaCCIH)},
        {d_->BotaoOPME, bool(g.OPME)},
        {d_->BotaoSinaisVitais, bool(g.FichaSinaisVitais)},       {d_->BotaoFichaHemo, bool(g.FichaHemo)},
        {d_->BotaoModelo, bool(g.GuardaModelo)},                  {d_->BotaoAjuda, bool(g.Ajuda)},
    };
    // A set hook leaves the button as decided above: BotaoImprimir with its hook still needs a row
    // and the browsing state.
    for (const auto& c : comandos)
        if (!c.ligado)
            c.botao->setEnabled(false);
}
