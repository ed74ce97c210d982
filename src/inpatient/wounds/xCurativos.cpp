/*
 * Runs the wound-dressing screen, which shows one header row of PELEGRUPO_INFO at a time with its
 * lesion rows in Pelegrupo, a body map, image and attendance pages and a printed form. The
 * constructor builds datasets and controls, `liga` wires them, and only then are the datasets
 * opened, so the hooks already act on the first open. Moving to another record swaps a WHERE line
 * in the header's SQL and reopens it. Posts and deletes of both datasets end in
 * `PelegrupoAfterPost`, which commits, reopens and finds the row again. Source signals drive the
 * `DataChange` and `StateChange` handlers, which refresh names, map and enabled buttons.
 */
#include "inpatient/wounds/xCurativos.h"

#include <QAction>
#include <QDateTime>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/xRotinasGrade.h"
#include "data/consulta/pickers/xConsultaAPac.h"
#include "data/consulta/xConsulta.h"
#include "data/xBancoImagensQuadro.h"
#include "data/xDados.h"
#include "data/xMapaOcupacao.h"
#include "inpatient/wounds/xCatalogoLesao.h"
#include "inpatient/wounds/xCurativosTexto.h"
#include "inpatient/wounds/xEscolhaRegiao.h"
#include "inpatient/wounds/xFicha_Curativo.h"
#include "inpatient/wounds/xDadosRegistroLesao.h"
#include "inpatient/wounds/xMapaCorporal.h"
#include "inpatient/wounds/xPaginasLesao.h"
#include "inpatient/wounds/xRegrasCurativos.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/EngineError.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/Dialogs.h"
#include "platform/db/Statement.h"
#include "data/xJanelaPrincipal.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/KeptSubWindow.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ScrollBody.h"
#include "platform/ui/StackWhilePageShows.h"

namespace {
namespace WS_UNIDADE {

const QString Chave = QStringLiteral("INDICE");
const QString Gerador = QStringLiteral("GEN_PELEGRUPO_INFO");
// Counting from 0, the blank line in PELEGRUPO_INFO's SQL: SELECT is 0, FROM is 1, the blank is 2
// and ORDER BY is 3. Adding or removing a line above it in the constructor means changing this
// number too.
constexpr int LinhaFiltro = 2;

// A null pointer and the Browse and Inactive states all give false, so callers need no check of
// their own.
bool editando(const db::DataSet* d)
{
    return d && (d->state() == db::State::Insert || d->state() == db::State::Edit);
}

// A dataset with no stored rows still has a line while one is being inserted, which is why Insert
// is tested beside `isEmpty`.
bool temLinha(const db::DataSet* d)
{
    return d && d->state() != db::State::Inactive && (!d->isEmpty() || d->state() == db::State::Insert);
}

// The key travels as a bound parameter and not inside the SQL text; a key with no row simply opens
// an empty dataset.
FiltroRegistro porChave(const QVariant& indice)
{
    return {QStringLiteral("WHERE INDICE = :INDICE"), {{QStringLiteral("INDICE"), indice}}};
}

// Writes what the controls hold and saves the row being inserted or edited.
void grava(db::DataSet& d)
{
    // Doing nothing outside Insert and Edit lets the save buttons, the copy and the print call
    // this without testing the state first.
    if (!editando(&d))
        return;
    // Must come before the post: a control that still has the focus may hold text its field has
    // not received yet.
    ui::DataControl::updateRecords(d);
    d.post();
}

void cancela(db::DataSet& d)
{
    if (editando(&d))
        d.cancel();
}

// The handler is copied into the connection, and `dono` is its context object, so Qt drops the
// connection when the form is destroyed.
template <typename F>
void guardado(QObject* dono, QAbstractButton* b, F f)
{
    QObject::connect(b, &QAbstractButton::clicked, dono, [f] { ui::guarded(f); });
}

}  // namespace WS_UNIDADE
}  // namespace

TCurativos::TCurativos(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Curativos"));
    setWindowTitle(QStringLiteral("Curativos"));
    const auto& c = Dados->conexoes();

    PELEGRUPO_INFO = new db::DataSet(c.Fatura, c.TransFatura, this);
    PELEGRUPO_INFO->setObjectName(QStringLiteral("PELEGRUPO_INFO"));
    PELEGRUPO_INFO->sql().setLines({QStringLiteral("SELECT *"), QStringLiteral("FROM PELEGRUPO_INFO"), QString(),
                                    QStringLiteral("ORDER BY INDICE ASC")});
    PELEGRUPO_INFO->setUpdateTable(QStringLiteral("PELEGRUPO_INFO"), QStringLiteral("INDICE"));
    PELEGRUPO_INFO->setGeneratorField(QStringLiteral("INDICE"), WS_UNIDADE::Gerador);
    xPELEGRUPO_INFO = new db::DataSource(PELEGRUPO_INFO, this);
    // Editing is started by explicit `edit()` calls, from Alterar or from a lookup button, not by
    // typing in a control.
    xPELEGRUPO_INFO->autoEdit = false;

    Pelegrupo = wounds::CriaLesoesCurativo(this, xPELEGRUPO_INFO);
    xPeleGrupo = new db::DataSource(Pelegrupo, this);

    // The attendance's dressings, newest key first. CODIGOCPS has to be bound before each open,
    // which `PageControl1Change` and `Edit1Change` do.
    Atendimentos = new db::DataSet(c.Fatura, c.TransFatura, this);
    Atendimentos->setObjectName(QStringLiteral("Atendimentos"));
    Atendimentos->sql().setLines({QStringLiteral("SELECT INDICE, A_MEDICOS, DATA, USER1"), QStringLiteral("FROM PELEGRUPO_INFO"),
                                  QStringLiteral("WHERE CODIGOCPS = :CODIGOCPS"), QStringLiteral("ORDER BY INDICE DESC")});
    Atendimentos->afterOpen = [](db::DataSet& d) { d.field(QStringLiteral("DATA")).displayFormat = QStringLiteral("dd/mm/yyyy"); };
    xAtendimentos = new db::DataSource(Atendimentos, this);

    QWidget* corpo = ui::scrollBody(this);
    ui::wrappedRowsKeepTheirHeight(corpo);
    auto* raiz = new QVBoxLayout(corpo);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->addWidget(criaCabecalho());
    auto* meio = new QHBoxLayout;
    auto* esquerda = new QHBoxLayout;
    meio->addLayout(esquerda);
    auto* painel2 = new QWidget;
    painel2->setObjectName(QStringLiteral("Panel2"));
    auto* pm = new QVBoxLayout(painel2);
    pm->setContentsMargins(0, 0, 0, 0);
    wounds::OpcoesMapa opcoesMapa;
    opcoesMapa.fundoCabecalho = QColor(243, 63, 113);
    Mapa = new wounds::TMapaCorporal(opcoesMapa, painel2);
    // The map works on the same lesion dataset as the pages, so moving its cursor affects both.
    Mapa->setLesoes(Pelegrupo);
    pm->addWidget(Mapa);
    esquerda->addWidget(painel2);
    esquerda->addWidget(criaLesoes());
    meio->addWidget(criaPaginas(), 1);
    // The image bank needs the form's whole width: while it shows, it stands above the map
    // and the list.
    ui::stackWhilePageShows(meio, PageControl1, TabSheet5);
    raiz->addLayout(meio, 1);
    ui::barBelowScrollBody(this, criaRodape());
    // Placed after every control exists, since it connects them, and before the first opens below,
    // since `afterOpen` sets required fields, validation and quantity ranges.
    liga();

    CarregaBotoesNavegacao(Button1, Button2, Button3, Button4, Incluir, Alterar, Excluir, Confirmar, NaoConfirmar);
    PageControl2->estadoInicial();
    Pelegrupo->close();
    Pelegrupo->open();
    db::Database& banco = *c.Fatura;
    PELEGRUPO_INFO->close();
    AplicaFiltro(*PELEGRUPO_INFO, WS_UNIDADE::LinhaFiltro, FiltroUltimo(WS_UNIDADE::Chave, WS_UNIDADE::Gerador, banco));
    PELEGRUPO_INFO->open();
    // The first filter is built from the generator alone, whose last value may belong to no row,
    // for instance after that record was deleted. The second one is also given the table, to look
    // among the rows it has.
    if (PELEGRUPO_INFO->isEmpty()) {
        PELEGRUPO_INFO->close();
        AplicaFiltro(*PELEGRUPO_INFO, WS_UNIDADE::LinhaFiltro,
                     FiltroUltimoExistente(WS_UNIDADE::Chave, QStringLiteral("PELEGRUPO_INFO"), WS_UNIDADE::Gerador, c.Fatura,
                                           c.TransFatura));
        PELEGRUPO_INFO->open();
    }
    // The handlers are run once by hand so that names, buttons and captions match the records just
    // opened.
    xPELEGRUPO_INFODataChange();
    xPELEGRUPO_INFOStateChange();
    xPeleGrupoStateChange();
    // Until the lesion rows first change the header keeps its caption.
    Mapa->Cabecalho->setText(QStringLiteral("Parte do Corpo"));
}

TCurativos::~TCurativos()
{
    // The keeper outlives the form; without this `Instancia` could hand out a pointer to a
    // destroyed window.
    ui::KeptSubWindow<TCurativos>::of().forget(this);
}

TCurativos* TCurativos::Instancia()
{
    return ui::KeptSubWindow<TCurativos>::of().form;
}

// Returns true only when the window had to be created; an existing one is just shown again.
bool TCurativos::Abre(QMdiArea& area)
{
    auto& kept = ui::KeptSubWindow<TCurativos>::of();
    const bool nova = kept.ensure(area, [] { return new TCurativos; }, Qt::FramelessWindowHint);
    // Connected only for a new window, or each call would add another handler. The form is the
    // context object, so the connection ends with it.
    if (nova)
        QObject::connect(&area, &QMdiArea::subWindowActivated, kept.form, [&kept](QMdiSubWindow* janela) {
            // The area reports every activation, including a null window when none is active; only
            // this form's own window resets the pages.
            if (janela && janela == kept.window && kept.form)
                kept.form->FormActivate();
        });
    kept.showMaximized();
    return nova;
}

void TCurativos::liga()
{
    namespace u = WS_UNIDADE;
    for (auto [b, d] : {std::pair{Button1, Direcao::Primeiro}, std::pair{Button2, Direcao::Anterior},
                        std::pair{Button3, Direcao::Proximo}, std::pair{Button4, Direcao::Ultimo}}) {
        b->setProperty("Tag", int(d));
        // Each lambda copies its own direction, which stays valid after the loop variables are
        // gone.
        const Direcao direcao = d;
        u::guardado(this, b, [this, direcao] { Button1Click(direcao); });
    }
    u::guardado(this, BotaoCodigo, [this] { BotaoCodigoClick(); });
    u::guardado(this, Incluir, [this] { IncluirClick(); });
    u::guardado(this, Alterar, [this] { AlterarClick(); });
    u::guardado(this, Excluir, [this] { ExcluirClick(); });
    u::guardado(this, Confirmar, [this] { ConfirmarClick(); });
    u::guardado(this, NaoConfirmar, [this] { NaoConfirmarClick(); });
    u::guardado(this, BotaoAuditoria, [this] { BotaoAuditoriaClick(); });
    u::guardado(this, SpeedButton1, [this] { SpeedButton1Click(); });
    u::guardado(this, SpeedButton2, [this] { SpeedButton2Click(); });
    u::guardado(this, SpeedButton3, [this] { SpeedButton3Click(); });
    u::guardado(this, BitBtn2, [this] { BitBtn2Click(); });
    u::guardado(this, BitBtn3, [this] { BitBtn3Click(); });
    u::guardado(this, BitBtn4, [this] { BitBtn4Click(); });
    u::guardado(this, BitBtn5, [this] { BitBtn5Click(); });
    u::guardado(this, BitBtn1, [this] { BitBtn1Click(); });
    connect(Cancelar1, &QAction::triggered, this, [this] { ui::guarded([this] { Cancelar1Click(); }); });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { ui::guarded([this] { PageControl1Change(); }); });
    connect(Edit1, &QLineEdit::textChanged, this, [this] { ui::guarded([this] { Edit1Change(); }); });
    connect(Mapa, &wounds::TMapaCorporal::regiaoClicada, this, [this](int n, wounds::Figura f, QPoint s) {
        ui::guarded([&] { parte28Click(n, f, s); });
    });
    // Every choice of the lesion pages can be cleared from its pop-up menu.
    for (ui::DBRadioGroup* g : PageControl2->gruposEscolha()) {
        // The custom policy makes Qt emit the signal instead of showing a menu itself. The handler
        // first notes which group was clicked, because the one `Cancelar1` action serves all of
        // them.
        g->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(g, &QWidget::customContextMenuRequested, this, [this, g](const QPoint& p) {
            DBRadioGroup1ContextPopup(g);
            // The signal's point is relative to the group, while a pop-up menu is placed in screen
            // coordinates.
            PopupMenu1->popup(g->mapToGlobal(p));
        });
    }

    PELEGRUPO_INFO->afterInsert = [this](db::DataSet&) { PELEGRUPO_INFOAfterInsert(); };
    PELEGRUPO_INFO->afterEdit = [this](db::DataSet&) { PELEGRUPO_INFOAfterEdit(); };
    // The insert has to be noted here because the dataset has left the Insert state by the time
    // `afterPost` runs; `PelegrupoAfterPost` reads the flag.
    PELEGRUPO_INFO->beforePost = [this](db::DataSet& d) { incluindoRegistro_ = d.state() == db::State::Insert; };
    PELEGRUPO_INFO->afterPost = [this](db::DataSet& d) { PelegrupoAfterPost(d); };
    PELEGRUPO_INFO->afterDelete = [this](db::DataSet& d) { PelegrupoAfterPost(d); };
    // Set again at each open, as every change of filter closes and reopens the query.
    PELEGRUPO_INFO->afterOpen = [this](db::DataSet& d) {
        d.field(QStringLiteral("CODIGOCPS")).required = true;
        d.field(QStringLiteral("DATA")).required = true;
        d.field(QStringLiteral("CODIGOCPS")).onValidate = [this](db::Field&) { CODIGOCPSValidate(); };
    };
    Pelegrupo->afterInsert = [this](db::DataSet&) { PelegrupoAfterInsert(); };
    Pelegrupo->afterPost = [this](db::DataSet& d) { PelegrupoAfterPost(d); };
    Pelegrupo->afterDelete = [this](db::DataSet& d) { PelegrupoAfterPost(d); };
    Pelegrupo->afterOpen = [](db::DataSet& d) { wounds::AplicaFaixasLesao(d); };

    // `BitBtn1Click` raises the flag while it walks the lesions to draw the printed figures, so
    // signals arriving then do not repaint the map being drawn. Direct calls to the handler are
    // not held back.
    const auto dadosRegistro = [this] {
        if (!dadosSuspensos_)
            xPELEGRUPO_INFODataChange();
    };
    connect(xPELEGRUPO_INFO, &db::DataSource::dataChanged, this, dadosRegistro);
    connect(xPELEGRUPO_INFO, &db::DataSource::recordChanged, this, dadosRegistro);
    connect(xPELEGRUPO_INFO, &db::DataSource::layoutChanged, this, dadosRegistro);
    connect(xPELEGRUPO_INFO, &db::DataSource::stateChanged, this, [this] { xPELEGRUPO_INFOStateChange(); });
    connect(xPeleGrupo, &db::DataSource::dataChanged, this, [this] { xPeleGrupoDataChange(); });
    connect(xPeleGrupo, &db::DataSource::recordChanged, this, [this] { xPeleGrupoDataChange(); });
    connect(xPeleGrupo, &db::DataSource::layoutChanged, this, [this] { xPeleGrupoDataChange(); });
    connect(xPeleGrupo, &db::DataSource::stateChanged, this, [this] { xPeleGrupoStateChange(); });
    // The summary is enabled by the record's state before each repaint.
    Mapa->antesDePintar = [this] { Tela1->setEnabled(PELEGRUPO_INFO->state() != db::State::Inactive); };
}

// False for an inactive or empty dataset; callers that also accept a new record test the Insert
// state separately.
bool TCurativos::temRegistro() const
{
    return PELEGRUPO_INFO->state() != db::State::Inactive && !PELEGRUPO_INFO->isEmpty();
}

// The query is closed before its SQL line is changed and may come back empty, so callers that need
// a row check `isEmpty` afterwards.
void TCurativos::abreFiltro(const FiltroRegistro& filtro)
{
    PELEGRUPO_INFO->close();
    AplicaFiltro(*PELEGRUPO_INFO, WS_UNIDADE::LinhaFiltro, filtro);
    PELEGRUPO_INFO->open();
}

void TCurativos::abreRegistro(int indice)
{
    abreFiltro(WS_UNIDADE::porChave(indice));
}

// Returns both tab controls to their first page, on activation of the window and also when a new
// record is started.
void TCurativos::FormActivate()
{
    PageControl1->setCurrentIndex(0);
    PageControl2->setCurrentIndex(0);
}

void TCurativos::Button1Click(Direcao direcao)
{
    NavegaRegistro(WS_UNIDADE::Chave, WS_UNIDADE::Gerador, *xPELEGRUPO_INFO, WS_UNIDADE::LinhaFiltro, direcao);
    // Called directly so that names and map follow the record reached, whatever signals the
    // navigation emitted.
    xPELEGRUPO_INFODataChange();
}

void TCurativos::BotaoCodigoClick()
{
    const std::optional<int> resposta = wounds::PerguntaIrPara();
    if (!resposta)
        return;
    const int codigo = *resposta;
    // Controls stay detached while the query is closed and reopened. Both the normal and the
    // exception path must attach them again, or the screen would stop following the record.
    PELEGRUPO_INFO->disableControls();
    try {
        abreRegistro(codigo);
    } catch (...) {
        PELEGRUPO_INFO->enableControls();
        throw;
    }
    PELEGRUPO_INFO->enableControls();
    if (PELEGRUPO_INFO->isEmpty()) {
        ui::Dialogs::warning(QStringLiteral("Registro não Encontrado!"));
        // The failed search left the query filtered on a key without a row, so the screen moves to
        // the last record instead of staying empty.
        Button1Click(Direcao::Ultimo);
        return;
    }
    PELEGRUPO_INFO->refresh();
}

void TCurativos::xPELEGRUPO_INFODataChange()
{
    Mapa->PintaMapaLesoes();
    // A row being inserted already has readable fields. With neither a record nor an insert, both
    // codes stay null and the names are looked up from nulls.
    const bool com = temRegistro() || PELEGRUPO_INFO->state() == db::State::Insert;
    const QVariant medico = com ? PELEGRUPO_INFO->field(QStringLiteral("A_MEDICOS")).value() : QVariant();
    const QVariant cps = com ? PELEGRUPO_INFO->field(QStringLiteral("CODIGOCPS")).value() : QVariant();
    const wounds::NomesRegistroLesao nomes = wounds::NomesDoRegistroLesao(medico, cps);
    w_med->setText(nomes.medico);
    w_paciente->setText(nomes.paciente);
    w_codigopac->setText(nomes.codigopac);
    Mapa->setSexo(nomes.sexo);
    // Images are loaded only while their page is showing; otherwise `PageControl1Change` loads
    // them when the user enters it.
    if (PageControl1->currentWidget() == TabSheet5)
        BancoImagens1->AbreImagens(wounds::TagProntuarioLesao(cps));
}

void TCurativos::xPELEGRUPO_INFOStateChange()
{
    const db::State s = PELEGRUPO_INFO->state();
    const bool navegando = s == db::State::Browse;
    const bool editando = WS_UNIDADE::editando(PELEGRUPO_INFO);
    // Moving, adding, altering and deleting need the Browse state, so a pending row must first be
    // confirmed or cancelled; an inactive dataset disables them as well.
    for (QWidget* w : std::initializer_list<QWidget*>{BotaoCodigo, Button1, Button2, Button3, Button4, Incluir, Alterar, Excluir})
        w->setEnabled(navegando);
    Confirmar->setEnabled(editando);
    NaoConfirmar->setEnabled(editando);
    // The attendance number can be typed only into a new record; an existing one shows it
    // read-only.
    w_CodigoCPS->setDataReadOnly(s != db::State::Insert);
    // An inactive dataset matches no branch, so the previous text remains.
    if (s == db::State::Insert)
        Estado->setText(QStringLiteral("Incluindo..."));
    else if (s == db::State::Edit)
        Estado->setText(QStringLiteral("Editando..."));
    else if (navegando)
        Estado->setText(QStringLiteral("Navegando..."));
}

void TCurativos::IncluirClick()
{
    PELEGRUPO_INFO->append();
    // A new record is for the inpatient the main window works on, by the user's own
    // professional; an attendance this screen does not take is left for the user to type.
    const int medico = Dados->Vendedor ? Dados->Vendedor->field(QStringLiteral("MEDICO")).asString().trimmed().toInt() : 0;
    // Zero stands for no logged-in `Vendedor` and for an empty or non-numeric MEDICO, since
    // `toInt` returns 0 when it fails; the field is then left unset.
    if (medico > 0)
        PELEGRUPO_INFO->field(QStringLiteral("A_MEDICOS")).setValue(medico);
    const int atual = JanelaPrincipal().PacienteAtual();
    // The attendance is tested before it is assigned, because assigning runs `CODIGOCPSValidate`,
    // which throws for one it refuses and would break off this method. A null result means no row
    // met the conditions.
    if (atual > 0 && !db::scalar(*PELEGRUPO_INFO->database(),
                                 QStringLiteral("SELECT CODIGOCPS FROM CPS1 WHERE CODIGOCPS = :C AND CODIGOPLA IN (2, 3, 7) "
                                                "AND DATASAIDA IS NULL"),
                                 {{QStringLiteral("C"), atual}}, PELEGRUPO_INFO->transaction())
                         .isNull())
        PELEGRUPO_INFO->field(QStringLiteral("CODIGOCPS")).setValue(atual);
    w_CodigoCPS->setFocus();
    FormActivate();
}

void TCurativos::AlterarClick()
{
    if (!temRegistro())
        return;
    // Entering Edit runs `PELEGRUPO_INFOAfterEdit`, which stamps the altering user and time into
    // the row.
    PELEGRUPO_INFO->edit();
    w_DataHora->setFocus();
}

void TCurativos::ExcluirClick()
{
    // The question is asked only when there is a record, as the first test short-circuits the
    // second.
    if (!temRegistro() || !ui::Dialogs::ask(QStringLiteral("Excluir Registro?")))
        return;
    // Read before the removal, after which the current row is no longer this one.
    const qint64 indice = PELEGRUPO_INFO->field(WS_UNIDADE::Chave).asLargeInt();
    PELEGRUPO_INFO->remove();
    // The neighbour of the deleted record, not the table's newest one, which may be another
    // workstation's: the next record, else the one before it.
    const QString tabela = QStringLiteral("PELEGRUPO_INFO");
    // With keys 10, 12 and 15, deleting 12 opens 15; deleting 15 finds nothing after it, so the
    // second filter opens 12. Deleting the sole record leaves the query empty.
    abreFiltro(FiltroProximo(WS_UNIDADE::Chave, tabela, indice));
    if (PELEGRUPO_INFO->isEmpty())
        abreFiltro(FiltroAnterior(WS_UNIDADE::Chave, tabela, indice));
    xPELEGRUPO_INFODataChange();
}

void TCurativos::ConfirmarClick()
{
    // A dressing record names at least one lesion: its region is picked on the map, which
    // stores the record and starts the lesion's row.
    if (WS_UNIDADE::editando(PELEGRUPO_INFO)) {
        const QVariant indice = PELEGRUPO_INFO->field(QStringLiteral("INDICE")).value();
        // A header still in Insert counts as having no lesion and skips the query, so this button
        // does not store a new record; the map does, through `parte28Click`. In Edit, a null
        // scalar means no lesion row with a region exists.
        const bool semLesao =
            PELEGRUPO_INFO->state() == db::State::Insert ||
            db::scalar(*PELEGRUPO_INFO->database(),
                       QStringLiteral("SELECT FIRST 1 1 FROM PELEGRUPO WHERE PELE = :P AND PARTEDOCORPO IS NOT NULL"),
                       {{QStringLiteral("P"), indice}}, PELEGRUPO_INFO->transaction())
                .isNull();
        if (semLesao) {
            // Returning here leaves the header in its editing state, so nothing typed is lost
            // while the user picks a region.
            ui::Dialogs::warning(
                QStringLiteral("Nenhuma lesão registrada!\rEscolha no mapa a região da lesão antes de gravar."));
            return;
        }
    }
    WS_UNIDADE::grava(*PELEGRUPO_INFO);
}

void TCurativos::NaoConfirmarClick()
{
    WS_UNIDADE::cancela(*PELEGRUPO_INFO);
}

void TCurativos::PELEGRUPO_INFOAfterInsert()
{
    // One reading of the clock serves both fields, so the dressing's date and the creation stamp
    // start out equal.
    const QDateTime agora = QDateTime::currentDateTime();
    PELEGRUPO_INFO->field(QStringLiteral("DATA")).setValue(agora);
    PELEGRUPO_INFO->field(QStringLiteral("USER1")).setValue(Dados->UsuarioLogado());
    PELEGRUPO_INFO->field(QStringLiteral("DATAUSER1")).setValue(agora);
}

void TCurativos::PELEGRUPO_INFOAfterEdit()
{
    PELEGRUPO_INFO->field(QStringLiteral("USER2")).setValue(Dados->UsuarioLogado());
    PELEGRUPO_INFO->field(QStringLiteral("DATAUSER2")).setValue(QDateTime::currentDateTime());
}

void TCurativos::BotaoAuditoriaClick()
{
    // With no record shown there is no one to name.
    if (!temRegistro())
        return;
    db::DataSet& r = *PELEGRUPO_INFO;
    ui::Dialogs::error(TextoAuditoriaCurativo(r.field(QStringLiteral("USER1")).value(), r.field(QStringLiteral("DATAUSER1")).value(),
                                              r.field(QStringLiteral("USER2")).value(),
                                              r.field(QStringLiteral("DATAUSER2")).value()));
}

// Runs when CODIGOCPS receives a value, whether typed or set by a lookup, and refuses it by
// throwing. Null passes, so the field can be cleared; being required, it still has to be filled
// for the post.
void TCurativos::CODIGOCPSValidate()
{
    const db::Field& f = PELEGRUPO_INFO->field(QStringLiteral("CODIGOCPS"));
    if (f.isNull())
        return;
    PacienteCurativo paciente;
    const bool aceito = AtendimentoAceitoCurativo(f.asInteger(), paciente);
    // The patient's name and number are shown whenever one was found, even if the attendance is
    // then refused, so the user sees whom the number belongs to.
    if (paciente.codigopac != 0) {
        w_paciente->setText(paciente.nome);
        w_codigopac->setText(QString::number(paciente.codigopac));
    }
    if (!aceito)
        throw db::Abort();
}

void TCurativos::SpeedButton1Click()
{
    if (!temRegistro() && PELEGRUPO_INFO->state() != db::State::Insert)
        return;
    if (!Consulta)
        CriaConsulta();
    Consulta->Label3->setText(QStringLiteral("Medicos"));
    // Field values can be set only in Insert or Edit, so a browsed record is put in Edit first; a
    // pending one keeps its state.
    if (PELEGRUPO_INFO->state() == db::State::Browse)
        PELEGRUPO_INFO->edit();
    if (Consulta->ShowMedicos() == 1)
        PELEGRUPO_INFO->field(QStringLiteral("A_MEDICOS")).setValue(Consulta->A_Medicos());
}

void TCurativos::SpeedButton2Click()
{
    if (!temRegistro() && PELEGRUPO_INFO->state() != db::State::Insert)
        return;
    // The dialog is kept between clicks but belongs to this form. The `QPointer` turns null when
    // the form destroys it, and the next click creates another.
    static QPointer<TConsultaAPac> consulta;
    if (!consulta)
        consulta = new TConsultaAPac(this);
    if (PELEGRUPO_INFO->state() == db::State::Browse)
        PELEGRUPO_INFO->edit();
    // "0" is the mark for no choice. It is reset before each showing because the reused dialog
    // would still hold the previous answer.
    consulta->Resultado->setText(QStringLiteral("0"));
    ui::Modal::exec(*consulta);
    if (consulta->Resultado->text() != QLatin1String("0"))
        PELEGRUPO_INFO->field(QStringLiteral("CODIGOCPS")).setValue(int(consulta->CodigoCPSno()));
}

void TCurativos::SpeedButton3Click()
{
    // The occupancy map is reached through a callable that may be unset; the button then does
    // nothing.
    if (!MostraMapaOcupacao())
        return;
    const EscolhaMapaOcupacao escolha = MostraMapaOcupacao()(this);
    if (escolha.codigocps <= 0)
        return;
    // When nothing is being typed, the chosen attendance is searched first and an existing
    // dressing is shown. Only if there is none is a record appended. A header already in Insert or
    // Edit skips the search and just receives the code.
    if (PELEGRUPO_INFO->state() == db::State::Browse || PELEGRUPO_INFO->state() == db::State::Inactive) {
        abreFiltro({QStringLiteral("WHERE CODIGOCPS = :CODIGOCPS"), {{QStringLiteral("CODIGOCPS"), escolha.codigocps}}});
        if (!PELEGRUPO_INFO->isEmpty())
            return;
        PELEGRUPO_INFO->append();
    }
    PELEGRUPO_INFO->field(QStringLiteral("CODIGOCPS")).setValue(escolha.codigocps);
}

// Shared by post and delete of both the header and the lesions. The key and position are taken
// before the commit and reopen, which lose the current row, and are then used to return to it.
void TCurativos::PelegrupoAfterPost(db::DataSet& d)
{
    const QVariant chave = d.field(WS_UNIDADE::Chave).value();
    // A new row is found again by the key its insert produced, not by a newer one.
    const QVariant volta = chave.isNull() ? d.returnedValues().value(WS_UNIDADE::Chave) : chave;
    const int linha = d.recNo();
    d.transaction()->commitWork();
    // A new record is shown by its own key: the newest of the table may be another
    // workstation's.
    if (&d == PELEGRUPO_INFO && incluindoRegistro_ && !volta.isNull())
        AplicaFiltro(d, WS_UNIDADE::LinhaFiltro, WS_UNIDADE::porChave(volta));
    // Cleared at once, because a delete also ends here without passing through `beforePost` and
    // would otherwise be taken for an insert.
    if (&d == PELEGRUPO_INFO)
        incluindoRegistro_ = false;
    d.reopen();
    Mapa->PintaMapaLesoes();
    if (!volta.isNull() && d.locate(WS_UNIDADE::Chave, volta))
        return;
    // Reached when the key is null or not found. The old position is capped by the new count:
    // position 5 with 4 rows left gives min(5, 4) = 4.
    if (linha > 0 && !d.isEmpty())
        d.setRecNo(std::min(linha, d.recordCount()));
}

void TCurativos::PelegrupoAfterInsert()
{
    // The lesion points to its header by this key, so the header must be stored before a lesion
    // row is started.
    Pelegrupo->field(QStringLiteral("PELE")).setValue(PELEGRUPO_INFO->field(WS_UNIDADE::Chave).asInteger());
    TabSheet7->setEnabled(true);
}

void TCurativos::BitBtn2Click()
{
    WS_UNIDADE::grava(*Pelegrupo);
}

void TCurativos::BitBtn3Click()
{
    WS_UNIDADE::cancela(*Pelegrupo);
}

void TCurativos::BitBtn4Click()
{
    if (!ui::Dialogs::ask(QStringLiteral("Você gostaria realmente Excluir Região?")))
        return;
    // The removal ends in `PelegrupoAfterPost`, which commits it and repaints the map.
    Pelegrupo->remove();
}

void TCurativos::xPeleGrupoStateChange()
{
    // An inactive dataset also counts as not browsing, so save and cancel stay enabled there;
    // their helpers do nothing in that state.
    const bool navegando = Pelegrupo->state() == db::State::Browse;
    PanelBottom->setVisible(navegando);
    BitBtn2->setEnabled(!navegando);
    BitBtn3->setEnabled(!navegando);
    BitBtn4->setEnabled(navegando);
    // A lookup would move the record under a pending lesion row.
    const bool pendente = WS_UNIDADE::editando(Pelegrupo);
    // Tests Insert and Edit rather than the absence of Browse, so an inactive lesion dataset does
    // not block the lookups.
    for (QToolButton* b : {SpeedButton1, SpeedButton2, SpeedButton3})
        b->setEnabled(!pendente);
}

void TCurativos::xPeleGrupoDataChange()
{
    const bool linha = WS_UNIDADE::temLinha(Pelegrupo);
    // The solution's type and quantity are shown only when SLSOROFISI holds "S"; "N", null or no
    // lesion row hides them.
    const bool soro = linha && Pelegrupo->field(QStringLiteral("SLSOROFISI")).asString() == QLatin1String("S");
    PageControl2->controle(QStringLiteral("TIPOSOLUCAO"))->setVisible(soro);
    PageControl2->rotulo(QStringLiteral("QUANTSOLUCAO"))->setVisible(soro);
    PageControl2->controle(QStringLiteral("QUANTSOLUCAO"))->setVisible(soro);
    TabSheet7->setEnabled(linha && !Pelegrupo->field(QStringLiteral("PELE")).isNull());
    const QString nome = linha ? Pelegrupo->field(QStringLiteral("NomeParteCorpo")).asString() : QString();
    Mapa->Cabecalho->setText(nome);
    // With no region name there is nothing to highlight, and the header caption is left blank.
    if (!nome.isEmpty())
        Mapa->PintaDestaque();
    PageControl2->aplicaDependencias();
}

void TCurativos::DBRadioGroup1ContextPopup(ui::DBRadioGroup* grupo)
{
    // The action's tooltip carries the group's object name to `Cancelar1Click`, so these names
    // must be unique within `PageControl2`.
    Cancelar1->setToolTip(grupo->objectName());
}

void TCurativos::Cancelar1Click()
{
    auto* grupo = PageControl2->findChild<ui::DBRadioGroup*>(Cancelar1->toolTip());
    if (!grupo || !WS_UNIDADE::temLinha(Pelegrupo))
        return;
    if (Pelegrupo->state() == db::State::Browse)
        Pelegrupo->edit();
    // Pending control values are written first, so that the clearing below is the last change to
    // the field and other typed values are kept.
    ui::DataControl::updateRecords(*Pelegrupo);
    Pelegrupo->field(grupo->dataField()).clear();
    // Clearing a choice saves at once, and with it everything else pending in the same lesion row.
    Pelegrupo->post();
}

// True when nothing remains pending, including when there was nothing to save. It saves directly,
// without the lesion check that `ConfirmarClick` makes.
bool TCurativos::gravaRegistroPendente()
{
    WS_UNIDADE::grava(*PELEGRUPO_INFO);
    return !WS_UNIDADE::editando(PELEGRUPO_INFO);
}

void TCurativos::BitBtn5Click()
{
    // The change being typed is saved first, or the copy would not hold it.
    if (!gravaRegistroPendente() || !temRegistro())
        return;
    // A result of zero or less means no copy was made, and the current record stays on screen.
    const int nova = CopiaCurativo(PELEGRUPO_INFO->field(WS_UNIDADE::Chave).asInteger());
    if (nova > 0)
        abreRegistro(nova);
}

void TCurativos::preparaFiguras(QImage& frente, QImage& costas)
{
    // The pictures print every lesion in the lesion colour, none highlighted.
    Mapa->LimpaMapa();
    // The walk moves the shared cursor and leaves it past the last lesion; `BitBtn1Click` reopens
    // the record after the preview.
    Pelegrupo->first();
    while (!Pelegrupo->eof()) {
        Mapa->PintaLesoes();
        Pelegrupo->next();
    }
    // Done after the walk and before the figures are taken, or the highlight would appear in the
    // print.
    Mapa->ApagaDestaque();
    frente = Mapa->figuras().frente;
    costas = Mapa->figuras().costas;
}

void TCurativos::BitBtn1Click()
{
    if (!gravaRegistroPendente() || !temRegistro())
        return;
    // Key and attendance are read now because the steps below reload data; the key also brings the
    // same record back after the preview.
    const int indice = PELEGRUPO_INFO->field(WS_UNIDADE::Chave).asInteger();
    const QVariant cps = PELEGRUPO_INFO->field(QStringLiteral("CODIGOCPS")).value();
    const auto& c = Dados->conexoes();
    // Pending work is committed and the lesions reread before the texts are rebuilt, so the form
    // is prepared from stored rows.
    c.TransFatura->commitWork();
    Pelegrupo->close();
    Pelegrupo->open();
    ReconstroiTextosCurativo(*c.Fatura, *c.TransFatura, indice);
    // Built at the first print and reused; `Prepara` gives it the record, bed and figures each
    // time.
    if (!Ficha)
        Ficha = std::make_unique<TFicha_Curativo>();
    QImage frente, costas;
    dadosSuspensos_ = true;
    preparaFiguras(frente, costas);
    dadosSuspensos_ = false;
    const AlaLeito ala = AlaLeitoCurativo(cps);
    Ficha->Prepara(indice, ala.ala, ala.leito, frente, costas);
    Ficha->preview();
    abreRegistro(indice);
    PELEGRUPO_INFO->refresh();
}

void TCurativos::PageControl1Change()
{
    // Closed at every page change, so the list is open only after a page or number has asked for
    // it.
    Atendimentos->close();
    QWidget* pagina = PageControl1->currentWidget();
    if (pagina == TabSheet5) {
        if (Pelegrupo->state() == db::State::Insert) {
            ui::Dialogs::warning(QStringLiteral("É necessário primeiro Gravar o Cadastro para acessar as imagens"));
            // Switching back emits `currentChanged` again and re-enters this method, which for
            // `Tela1` only closes the attendance list.
            PageControl1->setCurrentWidget(Tela1);
            return;
        }
        const QVariant cps = temRegistro() ? PELEGRUPO_INFO->field(QStringLiteral("CODIGOCPS")).value() : QVariant();
        BancoImagens1->AbreImagens(wounds::TagProntuarioLesao(cps));
    } else if (pagina == TabSheet4) {
        // With no attendance there is nothing to list.
        const QVariant cps = temRegistro() ? PELEGRUPO_INFO->field(QStringLiteral("CODIGOCPS")).value() : QVariant();
        if (cps.isNull())
            return;
        Atendimentos->param(QStringLiteral("CODIGOCPS")).setValue(cps);
        Atendimentos->open();
    }
}

void TCurativos::Edit1Change()
{
    const QString texto = Edit1->text().trimmed();
    // An emptied box keeps the list as it is, while a text such as "12a" fails the conversion
    // below after the list was closed, leaving it blank.
    if (texto.isEmpty())
        return;
    Atendimentos->close();
    bool ok = false;
    const int cps = texto.toInt(&ok);
    // A text that is no attendance number lists nothing.
    if (!ok)
        return;
    Atendimentos->param(QStringLiteral("CODIGOCPS")).setValue(cps);
    Atendimentos->open();
}

void TCurativos::parte28Click(int numero, wounds::Figura figura, QPoint semente)
{
    wounds::EscolhaRegiao e;
    e.cabecalho = PELEGRUPO_INFO;
    e.regioes = Pelegrupo;
    // Saves the header directly: `ConfirmarClick` would refuse a new record for having no lesion,
    // and picking a region is what gives it the first one.
    e.gravaCabecalho = [this] { WS_UNIDADE::grava(*PELEGRUPO_INFO); };
    e.gravaRegiao = [this] { BitBtn2Click(); };
    e.pendente = wounds::LinhaPendente::GravaSeAlterada;
    wounds::EscolheRegiao(e, *Mapa, numero, figura, semente);
}

bool TCurativos::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        // Return and the keypad's Enter move to the next control. Returning true consumes the key,
        // so the focused control does not act on it as well.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}
