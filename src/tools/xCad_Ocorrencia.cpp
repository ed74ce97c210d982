/*
 * Runs the occurrence form: one master record with two detail grids, the staff on duty and the
 * events. The constructor builds the datasets, then the controls bound to them, then opens the
 * master before its details, whose queries take :ID from the current master row. Entering a detail
 * grid confirms a master still being edited, so that detail rows hang on a stored record. The
 * datasets share one connection and one transaction, so a commit made for a detail row covers the
 * work pending in the others too.
 */
#include "tools/xCad_Ocorrencia.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/xMostraAuditoria.h"
#include "core/xRotinasGrade.h"
#include "data/consulta/xConsulta.h"
#include "data/xAcessos.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridColumn.h"
#include "platform/ui/KeptSubWindow.h"
#include "tools/xRelatorioOcorrencia.h"

namespace {
namespace WS_UNIDADE {

const QString kPrograma = QStringLiteral("Relatório de Ocorrência");

// The newer generation's stamps: who, when, where and which version made the row, and
// who last changed it.
void carimba(db::DataSet& ds)
{
    const bool novo = ds.state() == db::State::Insert;
    // An insert fills USER1, DATAUSER1, IP1 and VERSAO1. Any later change fills the fields ending
    // in 2, so the creation stamp survives every edit.
    const QString sufixo = novo ? QStringLiteral("1") : QStringLiteral("2");
    ds.field(QStringLiteral("USER") + sufixo).setValue(Dados->UsuarioLogado());
    ds.field(QStringLiteral("DATAUSER") + sufixo).setValue(QDateTime::currentDateTime());
    ds.field(QStringLiteral("IP") + sufixo).setValue(IPLocal.left(16));
    ds.field(QStringLiteral("VERSAO") + sufixo).setValue(VersaoPrograma.left(20));
}

// A professional code must be a registered, active user.
void validaProfissional(db::Field& f)
{
    // An empty code passes here; the required flag on the field deals with a missing value.
    if (f.isNull())
        return;
    // COALESCE turns an unset ATIVO into 'S', so a null result can only mean that no such user
    // exists, and the two refusals below stay distinct.
    const QVariant ativo = db::scalar(*f.dataSet().database(), QStringLiteral("SELECT COALESCE(ATIVO, 'S') FROM USUARIOS WHERE CODIGO = :C"),
                                      {{QStringLiteral("C"), f.value()}}, f.dataSet().transaction());
    if (ativo.isNull())
        ui::Dialogs::refuse(ui::Warning, QStringLiteral("Profissional não Cadastrado"));
    if (ativo.toString().trimmed() == QLatin1String("N"))
        ui::Dialogs::refuse(ui::Warning, QStringLiteral("Usuário encontra-se Inativo"));
}

db::DataSet* conjunto(QObject* dono, const char* nome, const QStringList& linhas, const char* tabela,
                      const char* gerador)
{
    const auto& c = Dados->conexoes();
    auto* ds = new db::DataSet(c.Fatura, c.TransFatura, dono);
    ds->setObjectName(QString::fromLatin1(nome));
    ds->sql().setLines(linhas);
    // A dataset given a table can be updated by ID, draws new IDs from the generator and is
    // stamped before each post. A null tabela leaves all of this out.
    if (tabela) {
        ds->setUpdateTable(QString::fromLatin1(tabela), QStringLiteral("ID"));
        ds->setGeneratorField(QStringLiteral("ID"), QString::fromLatin1(gerador));
        ds->beforePost = [](db::DataSet& d) { carimba(d); };
    }
    return ds;
}

}  // namespace WS_UNIDADE
}  // namespace

TCad_Ocorrencia::TCad_Ocorrencia(QWidget* parent) : ui::EntryForm(parent)
{
    setObjectName(QStringLiteral("Cad_Ocorrencia"));
    setWindowTitle(WS_UNIDADE::kPrograma);
    newestFirst = true;
    criaDados();
    criaTela();
    // The details depend on the master's current ID, so Ocorrencia opens first. The afterOpen
    // handlers that set up the fields were already assigned in criaDados.
    Ocorrencia->open();
    Usuarios->open();
    Equipe->open();
    Eventos->open();
    FormActivate();
}

TCad_Ocorrencia::~TCad_Ocorrencia()
{
    // Removes the form from the kept record that Instancia and Mostra read, which would otherwise
    // go on pointing at a destroyed form.
    ui::KeptSubWindow<TCad_Ocorrencia>::of().forget(this);
}

TCad_Ocorrencia* TCad_Ocorrencia::Instancia()
{
    return ui::KeptSubWindow<TCad_Ocorrencia>::of().form;
}

void TCad_Ocorrencia::Mostra(QMdiArea& area)
{
    auto& kept = ui::KeptSubWindow<TCad_Ocorrencia>::of();
    // A form made just now has already set its rights in the constructor and needs only the title
    // on its subwindow. One that was kept reads the rights again, since the user or the
    // permissions may have changed since the last showing.
    if (kept.ensure(area, [] { return new TCad_Ocorrencia; }))
        kept.window->setWindowTitle(kept.form->windowTitle());
    else
        kept.form->FormActivate();
    kept.showMaximized();
}

void TCad_Ocorrencia::criaDados()
{
    namespace x = WS_UNIDADE;
    Ocorrencia = x::conjunto(this, "Ocorrencia", {QStringLiteral("SELECT * FROM OCORRENCIA ORDER BY ID DESC")},
                             "OCORRENCIA", "GEN_OCORRENCIA");
    // A new occurrence starts with today's date and the logged-in user as the professional; both
    // can be changed before confirming.
    Ocorrencia->onNewRecord = [](db::DataSet& ds) {
        ds.field(QStringLiteral("DATA")).setValue(QDate::currentDate());
        ds.field(QStringLiteral("PROFISSIONAL")).setValue(Dados->UsuarioLogado());
    };
    Ocorrencia->afterOpen = [](db::DataSet& ds) {
        ds.field(QStringLiteral("DATA")).required = true;
        ds.field(QStringLiteral("PROFISSIONAL")).required = true;
        ds.field(QStringLiteral("PROFISSIONAL")).onValidate = x::validaProfissional;
        for (const char* c : {"HORA_CARRO", "HORA_LARINGO", "HORA_DESFIBRILADOR"})
            ds.field(QLatin1String(c)).displayFormat = QStringLiteral("dd/mm/yyyy hh:nn");
    };
    xOcorrencia = new db::DataSource(Ocorrencia, this);
    setDataSource(xOcorrencia);
    setKeyFields(QStringLiteral("ID"));

    // The inner join leaves out staff rows whose code has no user, while the left join keeps a
    // person without a department and shows an empty SETOR. The newest entry comes first.
    Equipe = x::conjunto(this, "Equipe",
                         {QStringLiteral("SELECT O.*, U.A_NOME, D.NOME AS SETOR FROM OCORRENCIA2 O"),
                          QStringLiteral("INNER JOIN USUARIOS U ON (U.CODIGO = O.PROFISSIONAL)"),
                          QStringLiteral("LEFT JOIN DEPTO D ON (D.DEPTO = U.DEPTO)"),
                          QStringLiteral("WHERE O.OCORRENCIA = :ID ORDER BY O.ID DESC")},
                         "OCORRENCIA2", "GEN_OCORRENCIA2");
    Equipe->setMasterSource(xOcorrencia);
    // The link to the master is filled in by hand because the query filters on OCORRENCIA: a row
    // without it would belong to no record.
    Equipe->onNewRecord = [this](db::DataSet& ds) {
        ds.field(QStringLiteral("OCORRENCIA")).setValue(Ocorrencia->field(QStringLiteral("ID")).value());
    };
    Equipe->afterOpen = [](db::DataSet& ds) {
        for (const char* c : {"OCORRENCIA", "PROFISSIONAL", "TURNO"})
            ds.field(QLatin1String(c)).required = true;
        // A_NOME and SETOR come from the joined tables and aren't columns of OCORRENCIA2, so they
        // must stay out of the statements that write the row.
        for (const char* c : {"A_NOME", "SETOR"})
            ds.field(QLatin1String(c)).providerInUpdate = false;
        db::Field& profissional = ds.field(QStringLiteral("PROFISSIONAL"));
        profissional.onValidate = x::validaProfissional;
        // Looks the name up as soon as the code changes, so the grid shows it without running the
        // joined query again.
        profissional.onChange = [](db::Field& f) {
            const QVariant nome = db::scalar(*f.dataSet().database(), QStringLiteral("SELECT A_NOME FROM USUARIOS WHERE CODIGO = :C"),
                                             {{QStringLiteral("C"), f.value()}}, f.dataSet().transaction());
            f.dataSet().field(QStringLiteral("A_NOME")).setValue(nome);
        };
        // Typed text is normalized to the form of the pick list: " sn " becomes "SN" and "mtx"
        // becomes "MT".
        ds.field(QStringLiteral("TURNO")).onSetText = [](db::Field& f, const QString& t) {
            f.setValue(t.trimmed().toUpper().left(2));
        };
    };
    xEquipe = new db::DataSource(Equipe, this);

    // Events read in the order they happened; ID settles the order of two events with the same
    // date and time.
    Eventos = x::conjunto(this, "Eventos",
                          {QStringLiteral("SELECT * FROM OCORRENCIA3 WHERE OCORRENCIA = :ID ORDER BY DATA, HORA, ID")},
                          "OCORRENCIA3", "GEN_OCORRENCIA3");
    Eventos->setMasterSource(xOcorrencia);
    Eventos->onNewRecord = [this](db::DataSet& ds) {
        ds.field(QStringLiteral("OCORRENCIA")).setValue(Ocorrencia->field(QStringLiteral("ID")).value());
        // The date follows the occurrence, which may be an earlier day, while the time is taken
        // from the clock.
        ds.field(QStringLiteral("DATA")).setValue(Ocorrencia->field(QStringLiteral("DATA")).value());
        ds.field(QStringLiteral("HORA")).setValue(QTime::currentTime());
    };
    Eventos->afterOpen = [](db::DataSet& ds) {
        for (const char* c : {"OCORRENCIA", "DATA", "HORA", "DESCRICAO"})
            ds.field(QLatin1String(c)).required = true;
        ds.field(QStringLiteral("HORA")).displayFormat = QStringLiteral("hh:nn");
    };
    xEventos = new db::DataSource(Eventos, this);

    // Staff and events are stored as they are typed.
    for (db::DataSet* ds : {Equipe, Eventos}) {
        // The transaction is the one the master uses as well, so this commit also makes permanent
        // whatever else is pending in it.
        ds->afterPost = [](db::DataSet& d) { d.transaction()->commitWork(); };
        ds->afterDelete = [](db::DataSet& d) { d.transaction()->commitWork(); };
    }

    const auto& c = Dados->conexoes();
    Usuarios = new db::DataSet(c.Fatura, c.TransFatura, this);
    Usuarios->sql().setText(QStringLiteral("SELECT CODIGO, A_NOME FROM USUARIOS ORDER BY A_NOME"));
    xUsuarios = new db::DataSource(Usuarios, this);
}

void TCad_Ocorrencia::criaTela()
{
    PageControl->setTabText(PageControl->indexOf(TabLista), QStringLiteral("Listagem"));
    // Puts the entry tab in front of the list. The page is then chosen by its widget, so the
    // changed indexes don't matter.
    PageControl->tabBar()->moveTab(PageControl->indexOf(TabCadastro), 0);
    PageControl->setCurrentWidget(TabCadastro);
    Grid->addColumn(QStringLiteral("ID"), QStringLiteral("nº"), 60);
    Grid->addColumn(QStringLiteral("DATA"), QStringLiteral("Data"), 90);
    Grid->addColumn(QStringLiteral("PROFISSIONAL"), QStringLiteral("Profissional"), 90);
    Grid->addColumn(QStringLiteral("OBSERVACAO"), QStringLiteral("Observação"), 300);
    Grid->addColumn(QStringLiteral("USER1"), QStringLiteral("Usuário"), 70);
    Grid->addColumn(QStringLiteral("DATAUSER1"), QStringLiteral("Incluído em"), 130);

    auto* corpo = new QVBoxLayout(TabCadastro);
    auto* g = new QGridLayout;
    auto rotulo = [&](int linha, int coluna, const QString& texto) { g->addWidget(new QLabel(texto), linha, coluna); };
    rotulo(0, 0, QStringLiteral("nº"));
    auto* numero = new ui::DBEdit(xOcorrencia, QStringLiteral("ID"));
    // The number comes from the generator and is the key for updates and for the detail rows, so
    // it can't be typed.
    numero->setReadOnly(true);
    g->addWidget(numero, 0, 1);
    rotulo(0, 2, QStringLiteral("Data"));
    g->addWidget(new ui::DBEdit(xOcorrencia, QStringLiteral("DATA")), 0, 3);
    rotulo(0, 4, QStringLiteral("Profissional"));
    Profissional = new ui::DBLookupComboBox;
    Profissional->setObjectName(QStringLiteral("Profissional"));
    Profissional->bind(xOcorrencia, QStringLiteral("PROFISSIONAL"));
    Profissional->setList(xUsuarios, QStringLiteral("CODIGO"), QStringLiteral("A_NOME"));
    g->addWidget(Profissional, 0, 5);
    const struct {
        const char* campo;
        const char* rotulo;
    } conferencias[] = {{"HORA_CARRO", "Data/Hora conferênia Carro Emergência"},
                        {"HORA_LARINGO", "Data/Hora conferênia Laringoscópio"},
                        {"HORA_DESFIBRILADOR", "Data/Hora conferênia Desfibrilador"}};
    int coluna = 0;
    for (const auto& c : conferencias) {
        rotulo(1, coluna, QString::fromUtf8(c.rotulo));
        g->addWidget(new ui::DBEdit(xOcorrencia, QLatin1String(c.campo)), 1, coluna + 1);
        // Each check takes two columns, a label and its field: labels land in columns 0, 2 and 4
        // and fields in 1, 3 and 5, below the pairs of the first row.
        coluna += 2;
    }
    corpo->addLayout(g);
    corpo->addWidget(new QLabel(QStringLiteral("Observação")));
    auto* observacao = new ui::DBMemo(xOcorrencia, QStringLiteral("OBSERVACAO"));
    observacao->setObjectName(QStringLiteral("Observacao"));
    corpo->addWidget(observacao, 1);

    corpo->addWidget(new QLabel(QStringLiteral("Profissionais")));
    GridEquipe = new ui::DBGrid;
    GridEquipe->setObjectName(QStringLiteral("GridEquipe"));
    GridEquipe->setDataSource(xEquipe);
    GridEquipe->addColumn(QStringLiteral("PROFISSIONAL"), QStringLiteral("Código"), 70);
    // Name and department are looked up from the code, so only the code and the shift can be
    // typed.
    GridEquipe->addColumn(QStringLiteral("A_NOME"), QStringLiteral("Nome Profissional"), 260).readOnly = true;
    GridEquipe->addColumn(QStringLiteral("SETOR"), QStringLiteral("Setor"), 160).readOnly = true;
    GridEquipe->addColumn(QStringLiteral("TURNO"), QStringLiteral("Turno"), 60).pickList = {
        QStringLiteral("M"), QStringLiteral("T"), QStringLiteral("SN"), QStringLiteral("MT")};
    // Exceptions must not travel through Qt's event handling, so the work started from grid
    // callbacks, event filters and buttons goes through the guard.
    GridEquipe->onEllipsis = [this](ui::DBGrid&, const QString&) { ui::guarded([this] { escolheProfissionalDaEquipe(); }); };
    corpo->addWidget(GridEquipe, 1);
    corpo->addWidget(new QLabel(QStringLiteral("Ocorrências")));
    GridEventos = new ui::DBGrid;
    GridEventos->setObjectName(QStringLiteral("GridEventos"));
    GridEventos->setDataSource(xEventos);
    GridEventos->addColumn(QStringLiteral("DATA"), QStringLiteral("Data"), 90);
    GridEventos->addColumn(QStringLiteral("HORA"), QStringLiteral("Hora"), 60);
    GridEventos->addColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 500);
    corpo->addWidget(GridEventos, 2);
    for (ui::DBGrid* grade : {Grid, GridEquipe, GridEventos}) {
        PintaLinhaGrid(*grade);
        grade->setTitleColor(Dados->CorDBGridTit);
    }
    // Both grids report their events to this form, where eventFilter watches for focus and for F1.
    GridEquipe->installEventFilter(this);
    GridEventos->installEventFilter(this);

    BotaoImprimir = new QPushButton(QStringLiteral("Imprimir"));
    BotaoImprimir->setObjectName(QStringLiteral("BotaoImprimir"));
    BotaoAuditoria = new QPushButton(QStringLiteral("Auditória - F12"));
    BotaoAuditoria->setObjectName(QStringLiteral("BotaoAuditoria"));
    BotaoAuditoria->setShortcut(QKeySequence(Qt::Key_F12));
    buttonBar()->addWidget(BotaoImprimir);
    buttonBar()->addWidget(BotaoAuditoria);
    connect(BotaoImprimir, &QPushButton::clicked, this, ui::guard([this] { Imprimir(); }));
    connect(BotaoAuditoria, &QPushButton::clicked, this, ui::guard([this] { Auditoria(); }));
    CarregaBotoesNavegacao(Primeiro, Anterior, Proximo, Ultimo, Incluir, Alterar, Excluir, Confirmar, NaoConfirmar);
}

bool TCad_Ocorrencia::eventFilter(QObject* objeto, QEvent* evento)
{
    // The focus event isn't consumed: after the master is confirmed it goes on to the base class
    // and the grid takes the focus as usual.
    if (evento->type() == QEvent::FocusIn && (objeto == GridEquipe || objeto == GridEventos))
        ui::guarded([this] { EntraNasGrades(); });
    if (evento->type() == QEvent::KeyPress && objeto == GridEquipe &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F1) {
        ui::guarded([this] { escolheProfissionalDaEquipe(); });
        // Consumed, so the grid doesn't handle the same F1 again.
        return true;
    }
    return ui::EntryForm::eventFilter(objeto, evento);
}

void TCad_Ocorrencia::EntraNasGrades()
{
    // Confirms only a record under insertion or change; in browse state there is nothing to store
    // and moving between the grids has no effect.
    const db::State s = Ocorrencia->state();
    if (s == db::State::Insert || s == db::State::Edit)
        confirm();
}

void TCad_Ocorrencia::escolheProfissionalDaEquipe()
{
    // Without an occurrence there is no master ID for a staff row to refer to.
    if (Ocorrencia->isEmpty())
        return;
    if (!Consulta)
        CriaConsulta();
    Consulta->Label3->setText(QStringLiteral("Usuário"));
    // Only a result of 1 counts as a choice; any other leaves the staff rows as they are.
    if (Consulta->ShowUsuario() != 1)
        return;
    const int codigo = Consulta->CodigoUsuario();
    // A row already being typed just receives the code. From browse state an empty grid gets a new
    // row, while a filled one has its current row changed, so the choice replaces the professional
    // on that row.
    if (Equipe->state() == db::State::Browse)
        Equipe->isEmpty() ? Equipe->append() : Equipe->edit();
    Equipe->field(QStringLiteral("PROFISSIONAL")).setValue(codigo);
}

void TCad_Ocorrencia::FormActivate()
{
    // User code 1 gets full rights without a lookup. Everyone else gets the rights registered
    // under the text of kPrograma, so changing that text also changes which permissions apply.
    if (Dados->UsuarioLogado() == 1) {
        setRights(true, true, true);
        return;
    }
    const DireitosPrograma d = DireitosDoPrograma(WS_UNIDADE::kPrograma);
    setRights(d.incluir, d.alterar, d.excluir);
}

void TCad_Ocorrencia::updateButtons()
{
    ui::EntryForm::updateButtons();
    // The base class may ask for an update before criaTela has made the buttons. BotaoAuditoria is
    // created after BotaoImprimir, so this one test covers both.
    if (!BotaoAuditoria)
        return;
    const bool navegando = dataSet() && dataSet()->state() == db::State::Browse;
    BotaoAuditoria->setEnabled(navegando);
    // Printing needs a stored record, so it is off during an edit and also on an empty dataset.
    BotaoImprimir->setEnabled(navegando && !dataSet()->isEmpty());
}

void TCad_Ocorrencia::include()
{
    ui::EntryForm::include();
    PageControl->setCurrentWidget(TabCadastro);
    // Found by the object name given in criaTela; if the two names differ, the focus simply isn't
    // moved.
    if (QWidget* o = TabCadastro->findChild<QWidget*>(QStringLiteral("Observacao")))
        o->setFocus();
}

void TCad_Ocorrencia::Auditoria()
{
    if (Ocorrencia->isEmpty())
        return;
    auto t = [&](const char* c) { return Ocorrencia->field(QLatin1String(c)).asString(); };
    // Mind the argument order: users and dates go in as pairs of creation and change, but address
    // and version follow set by set, first the creation's and then the last change's.
    MostraAuditoria(t("USER1"), t("USER2"), t("DATAUSER1"), t("DATAUSER2"), t("IP1"), t("VERSAO1"), t("IP2"), t("VERSAO2"));
}

void TCad_Ocorrencia::Imprimir()
{
    // The report receives only the ID, so staff or event rows still being typed are posted first,
    // and their afterPost commits them. A row refused by validation stops the printing here.
    for (db::DataSet* ds : {Equipe, Eventos})
        if (ds->state() == db::State::Insert || ds->state() == db::State::Edit)
            ds->post();
    if (Ocorrencia->isEmpty())
        return;
    TRelatorioOcorrencia relatorio;
    relatorio.Prepara(Ocorrencia->field(QStringLiteral("ID")).asInteger());
    relatorio.preview();
}
