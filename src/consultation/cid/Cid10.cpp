/*
 * Builds and shows the CID code window: an editable list of the codes with three search boxes, the
 * attendances given a code within a date range, a chapter tree and a protocols tab. The
 * constructor does the wiring: datasets feed data sources, those feed the grids, and widget
 * signals lead to the handlers. The global Dados supplies the connections and the save handler, so
 * it must exist before the window is made. One window is kept in a registry: Mostra creates or
 * reuses it, Instancia looks it up and the destructor takes it out.
 */
#include "consultation/cid/Cid10.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/xRotinasGrade.h"
#include "data/consulta/pickers/xConsultaCID.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/KeptSubWindow.h"

// Creates datasets before the sources and grids that point at them, and connects signals only
// after the widgets are filled. That order matters: adding the first page to a QTabWidget already
// emits currentChanged, which would otherwise run the tree and patient handlers on a half-built
// form. Widgets made without a parent are owned by the window once a layout or tab takes them.
TCad_Cid10::TCad_Cid10(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Consulta ao CID"));
    const auto& c = Dados->conexoes();
    CID = new db::DataSet(c.Fatura, c.TransFatura, this);
    CID->setObjectName(QStringLiteral("CID"));
    // The statement is held as separate lines: the empty second one leaves room for a condition
    // between FROM and ORDER BY, and the sort column and direction stand apart. Keep the number
    // and order of the lines if the text changes.
    CID->sql().setLines({QStringLiteral("SELECT * FROM CID"), QString(), QStringLiteral("ORDER BY DESCR"),
                         QStringLiteral("ASC")});
    CID->setUpdateTable(QStringLiteral("CID"), QStringLiteral("CID10"));
    // CID10SEXO is no column of the table: it is worked out for each row from RESTRSEXO, with the
    // same SexoDe the CID picker offers, so the wording agrees in both places.
    CID->addField(QStringLiteral("CID10SEXO"), db::FieldType::String, 10, db::FieldKind::Calculated);
    CID->onCalcFields = [](db::DataSet& ds) {
        ds.field(QStringLiteral("CID10SEXO")).setValue(TConsultaCID::SexoDe(ds.field(QStringLiteral("RESTRSEXO")).asString()));
    };
    // ATIVO comes from SELECT *, so its field is looked up only once the query is open, and the
    // hook is set again at each opening. Typed text is cut to one capital letter: " sim" is stored
    // as "S", and blanks are stored as null rather than as an empty string.
    CID->afterOpen = [](db::DataSet& ds) {
        ds.field(QStringLiteral("ATIVO")).onSetText = [](db::Field& f, const QString& texto) {
            f.setValue(texto.trimmed().isEmpty() ? QVariant() : QVariant(texto.trimmed().left(1).toUpper()));
        };
    };
    CID->beforeDelete = [this](db::DataSet& ds) { guardaExclusao(ds); };
    Dados->RegistraChave(*CID, QStringLiteral("CID10"));
    // Posting and deleting share one handler, so a change to it affects both.
    const auto grava = [](db::DataSet& ds) { Dados->PacienteAfterPost(ds); };
    CID->afterPost = grava;
    CID->afterDelete = grava;
    XCID = new db::DataSource(CID, this);

    auto* corpo = new QVBoxLayout(this);
    PageControl1 = new QTabWidget;
    corpo->addWidget(PageControl1);
    TabListagem = new QWidget;
    TabArvore = new QWidget;
    TabProtocolos = new QWidget;
    PageControl1->addTab(TabListagem, QStringLiteral("Listagem"));
    PageControl1->addTab(TabArvore, QStringLiteral("Árvore"));
    PageControl1->addTab(TabProtocolos, QStringLiteral("Protocolos"));

    auto* listagem = new QVBoxLayout(TabListagem);
    PageControl2 = new QTabWidget;
    listagem->addWidget(PageControl2);
    TabLista = new QWidget;
    TabPacientes = new QWidget;
    PageControl2->addTab(TabLista, QStringLiteral("Lista"));
    PageControl2->addTab(TabPacientes, QStringLiteral("Pacientes"));

    auto* lista = new QVBoxLayout(TabLista);
    auto* buscas = new QGridLayout;
    buscas->addWidget(new QLabel(QStringLiteral("Procurar por Descrição")), 0, 0);
    buscas->addWidget(new QLabel(QStringLiteral("Procurar por CID-10")), 0, 1);
    buscas->addWidget(new QLabel(QStringLiteral("Procurar por CID-11")), 0, 2);
    BuscaDescricao = new QLineEdit;
    BuscaDescricao->setObjectName(QStringLiteral("BuscaDescricao"));
    BuscaCid10 = new QLineEdit;
    BuscaCid10->setObjectName(QStringLiteral("BuscaCid10"));
    BuscaCid11 = new QLineEdit;
    BuscaCid11->setObjectName(QStringLiteral("BuscaCid11"));
    buscas->addWidget(BuscaDescricao, 1, 0);
    buscas->addWidget(BuscaCid10, 1, 1);
    buscas->addWidget(BuscaCid11, 1, 2);
    EmTodaDescricao = new QCheckBox(QStringLiteral("Em toda Descricão"));
    EmTodaDescricao->setChecked(true);
    buscas->addWidget(EmTodaDescricao, 1, 3);
    auto* atualiza = new QPushButton(QStringLiteral("Atualizar via WEB"));
    buscas->addWidget(atualiza, 1, 4);
    lista->addLayout(buscas);
    DBGrid1 = new ui::DBGrid(XCID);
    // What is typed in this grid goes to the CID dataset, whose update table and key were set
    // above.
    DBGrid1->setEditingEnabled(true);
    DBGrid1->addColumn(QStringLiteral("CID10"), QStringLiteral("Cid 10"), 60);
    DBGrid1->addColumn(QStringLiteral("CID11"), QStringLiteral("Cid 11"), 60);
    DBGrid1->addColumn(QStringLiteral("DESCR"), QStringLiteral("Descricao"), 300);
    DBGrid1->addColumn(QStringLiteral("ATIVO"), QStringLiteral("Ativo?"), 45);
    DBGrid1->addColumn(QStringLiteral("RESTRSEXO"), QStringLiteral("Rest. a Sexo"), 70);
    // Read-only because the column is calculated; the user changes it through RESTRSEXO.
    DBGrid1->addColumn(QStringLiteral("CID10SEXO"), QStringLiteral("Sexo"), 80).readOnly = true;
    DBGrid1->addColumn(QStringLiteral("PRESCRICAO1"), QStringLiteral("Presc. Emergência"), 90);
    DBGrid1->addColumn(QStringLiteral("PRESCRICAO2"), QStringLiteral("Presc. Internamento"), 90);
    DBGrid1->addColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição Completa"), 300);
    DBGrid1->addColumn(QStringLiteral("TRATAMENTO"), QStringLiteral("Observação"), 300);
    PintaLinhaGrid(*DBGrid1);
    lista->addWidget(DBGrid1, 1);
    Navegador = new ui::DBNavigator(XCID);
    lista->addWidget(Navegador);

    // Attendances coded with the current code.
    auto* pacientes = new QVBoxLayout(TabPacientes);
    PainelPacientes = new QLabel(QStringLiteral("Todos Pacientes Atendidos com o CID"));
    pacientes->addWidget(PainelPacientes);
    auto* filtro = new QHBoxLayout;
    filtro->addWidget(new QLabel(QStringLiteral("Intervalo")));
    Intervalo = new QComboBox;
    Intervalo->addItems({QStringLiteral("Hoje"), QStringLiteral("Ontem"), QStringLiteral("Ultimos 7 dias"),
                         QStringLiteral("Mês atual"), QStringLiteral("Ultimo Mês"), QStringLiteral("Ultimos 30 dias")});
    // No preset is selected at first, since the starting dates, 1 January to today, are not one of
    // the choices.
    Intervalo->setCurrentIndex(-1);
    filtro->addWidget(Intervalo);
    filtro->addWidget(new QLabel(QStringLiteral("De")));
    // The dates are set once, when the window is built: built on 15 May 2024, it starts with
    // 01/01/2024 to 15/05/2024. Showing the kept window again does not reset them here.
    De = new QDateEdit(QDate(QDate::currentDate().year(), 1, 1));
    De->setCalendarPopup(true);
    filtro->addWidget(De);
    filtro->addWidget(new QLabel(QStringLiteral("Até")));
    Ate = new QDateEdit(QDate::currentDate());
    Ate->setCalendarPopup(true);
    filtro->addWidget(Ate);
    auto* filtrar = new QPushButton(QStringLiteral("Filtrar"));
    filtro->addWidget(filtrar);
    filtro->addStretch();
    pacientes->addLayout(filtro);
    ListaPaciente = new db::DataSet(c.Fatura, c.TransFatura, this);
    ListaPaciente->setObjectName(QStringLiteral("ListaPaciente"));
    // The range is half open: A_DATAFAT equal to :ATE is left out, so covering all of 31 January
    // takes 1 February as :ATE. An attendance without a patient row drops out through the inner
    // join, while one without a plan or speciality stays with those names null. ORDEM turns the
    // severity letter into a number, 'A' into 3 and anything unlisted, null included, into 5; the
    // rows themselves are sorted by newest date and hour.
    ListaPaciente->sql().setLines({
        QStringLiteral("SELECT C1.GRAVIDADE, C1.CODIGOCPS, C1.CODIGOPAC, C1.A_HORA, P.A_NOME, E.NOME AS NOMEESPECIALIDADE,"),
        QStringLiteral("P.NASC, C1.A_CID, C1.CHAMADORPROF, C1.CONVENIO, CV.A_NOME AS NOMECONVENIO, C1.ESTADO,"),
        QStringLiteral("CASE C1.GRAVIDADE WHEN 'O' THEN 1 WHEN 'L' THEN 2 WHEN 'A' THEN 3 WHEN 'E' THEN 4 ELSE 5 END AS ORDEM"),
        QStringLiteral("FROM CPS1 C1 INNER JOIN PACIENTE P ON (P.CODIGOPAC = C1.CODIGOPAC)"),
        QStringLiteral("LEFT JOIN CONVENIO CV ON (CV.CONVENIO = C1.CONVENIO)"),
        QStringLiteral("LEFT JOIN ESPECIALIDADE E ON (E.CODESP = C1.ESPECIALIDADE)"),
        QStringLiteral("WHERE (C1.A_DATAFAT >= :DE AND C1.A_DATAFAT < :ATE) AND C1.A_CID = :CID"),
        QStringLiteral("ORDER BY C1.A_DATAFAT DESC, C1.A_HORA DESC"),
    });
    // The ordinal is the row's position in the current result, so it belongs to the list and not
    // to the attendance: another filter numbers the same attendance differently.
    ListaPaciente->addField(QStringLiteral("CONTAGEM"), db::FieldType::Integer, 0, db::FieldKind::Calculated);
    ListaPaciente->onCalcFields = [](db::DataSet& ds) { ds.field(QStringLiteral("CONTAGEM")).setValue(ds.recNo()); };
    XListaPaciente = new db::DataSource(ListaPaciente, this);
    DBGrid2 = new ui::DBGrid(XListaPaciente);
    // The rows come from a join over four tables and are only for reading.
    DBGrid2->setEditingEnabled(false);
    DBGrid2->addColumn(QStringLiteral("CONTAGEM"), QStringLiteral("Ordem"), 45);
    DBGrid2->addColumn(QStringLiteral("GRAVIDADE"), QStringLiteral("Gravidade"), 60);
    DBGrid2->addColumn(QStringLiteral("CODIGOCPS"), QStringLiteral("Atendimento"), 80);
    DBGrid2->addColumn(QStringLiteral("CODIGOPAC"), QStringLiteral("Prontuário"), 80);
    DBGrid2->addColumn(QStringLiteral("A_HORA"), QStringLiteral("Hora"), 50);
    DBGrid2->addColumn(QStringLiteral("A_NOME"), QStringLiteral("Nome do Paciente"), 250);
    DBGrid2->addColumn(QStringLiteral("NOMEESPECIALIDADE"), QStringLiteral("Especialidade"), 150);
    DBGrid2->addColumn(QStringLiteral("NASC"), QStringLiteral("Nascimento"), 80);
    DBGrid2->addColumn(QStringLiteral("A_CID"), QStringLiteral("CID"), 50);
    DBGrid2->addColumn(QStringLiteral("CHAMADORPROF"), QStringLiteral("*"), 30);
    DBGrid2->addColumn(QStringLiteral("CONVENIO"), QStringLiteral("Convênio"), 60);
    DBGrid2->addColumn(QStringLiteral("NOMECONVENIO"), QString(), 150);
    PintaLinhaGrid(*DBGrid2);
    pacientes->addWidget(DBGrid2, 1);

    // The chapter tree.
    auto* arvore = new QVBoxLayout(TabArvore);
    // Left empty here; the nodes are built when the user changes tab, which keeps that work out of
    // opening the window.
    Arvore = new QTreeWidget;
    Arvore->setHeaderHidden(true);
    arvore->addWidget(Arvore);

    Timer = new QTimer(this);
    // Only configured here, not started. A QTimer repeats by default, so once started it calls
    // Tique about every 150 ms until it is stopped.
    Timer->setInterval(150);
    // Qt does not support exceptions leaving a slot into the event loop, so the handlers that may
    // fail are run through ui::guarded. A new connection of that kind needs the same wrapping.
    connect(Timer, &QTimer::timeout, this, [this] { ui::guarded([this] { Tique(); }); });
    // Each box is captured by value, so its lambda keeps its own pointer after the loop moves on.
    // The search object is asked for when the text changes, not now, so it need not exist yet at
    // this point. The event filter lets the window see the keys and focus changes of the boxes
    // before they do.
    for (QLineEdit* caixa : {BuscaDescricao, BuscaCid10, BuscaCid11}) {
        caixa->installEventFilter(this);
        connect(caixa, &QLineEdit::textChanged, this, [this, caixa] { buscaDe(caixa)->Alterou(); });
    }
    // The clicked signal comes from the user and not from setChecked, so ticking the box in code
    // does not repeat the search.
    connect(EmTodaDescricao, &QCheckBox::clicked, this, [this] { ui::guarded([this] { EmTodaDescricaoClick(); }); });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int coluna) { ui::guarded([this, coluna] { OrdenaPorColuna(coluna); }); });
    // Runs on a change to whichever outer tab, not just the tree's, so MontaArvore must bear being
    // called repeatedly and while another page is showing.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { ui::guarded([this] { MontaArvore(); }); });
    // The attendances are queried only when their page comes up. The page is compared as a widget,
    // not by number, so the tabs can be reordered without touching this.
    connect(PageControl2, &QTabWidget::currentChanged, this, [this](int i) {
        if (PageControl2->widget(i) == TabPacientes)
            ui::guarded([this] { MostraPacientes(); });
    });
    connect(filtrar, &QPushButton::clicked, this, [this] { ui::guarded([this] { Filtrar(); }); });
    // The activated signal also fires when the user picks the entry already selected, so "Hoje"
    // can be applied again after the dates were changed by hand. Setting the index in code does
    // not fire it.
    connect(Intervalo, &QComboBox::activated, this, [this](int i) { ui::guarded([this, i] { IntervaloChange(i); }); });
    connect(atualiza, &QPushButton::clicked, this, [this] { ui::guarded([this] { AtualizarViaWeb(); }); });

    // These two come last, when the tabs, datasets and connections are all in place.
    criaProtocolos();
    aplicaCondicao();
}

// Takes the form out of the registry, so that Instancia and the next Mostra do not get a pointer
// to a destroyed window.
TCad_Cid10::~TCad_Cid10()
{
    ui::KeptSubWindow<TCad_Cid10>::of().forget(this);
}

// Looks the form up without creating it, so a caller has to allow for there being none before the
// first Mostra or after the window is destroyed.
TCad_Cid10* TCad_Cid10::Instancia()
{
    return ui::KeptSubWindow<TCad_Cid10>::of().form;
}

// Shows the one kept window, building it on the first call. Searches and dates left in it are
// therefore still there the next time, while AbreProtocolos runs on every call.
void TCad_Cid10::Mostra(QMdiArea& area)
{
    auto& kept = ui::KeptSubWindow<TCad_Cid10>::of();
    // Closing the window only puts it away: the registry lives for the run.
    kept.ensure(area, [] { return new TCad_Cid10; });
    TCad_Cid10* janela = kept.form;
    // Copied on each call, so that the form's pointer follows the subwindow the registry holds
    // now; it is tested before use below.
    janela->janela_ = kept.window;
    janela->AbreProtocolos();
    if (janela->janela_)
        janela->janela_->showMaximized();
}
