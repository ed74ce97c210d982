/*
 * Runs the surgery booking page: a calendar and a professional choose the day, a grid lists that
 * day's bookings, and the fields below edit the current one. The constructor creates the data sets
 * first, then the widgets bound to them, then the signals, and last picks today and the user's own
 * professional. Grid and fields share one data source, so they follow the same current row, and
 * the events of the booking data set lead into the form's rules. Window activation rereads the
 * lookup lists, and deactivation closes the rooms. A single instance is kept, reached through
 * Cria, Instancia and Destroi.
 */
#include "inpatient/surgery/xMarcacaoCirurgica.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

#include "consultation/xGanchosCPSMed.h"
#include "core/xParametros.h"
#include "core/xPrograma.h"
#include "data/consulta/xConsulta.h"
#include "data/xDados.h"
#include "inpatient/surgery/xListaOpmeAutorizados.h"
#include "inpatient/surgery/xRelMarcacaoCir.h"
#include "inpatient/surgery/xRelMarcacaoCir2.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/ScrollBody.h"
#include "platform/util/IniFile.h"

namespace {
namespace WS_UNIDADE {

// Returns a reference to the static pointer, not a copy, so that Cria, Destroi and the destructor
// can all assign the one instance through it.
TMarcacCirurgica*& instancia()
{
    static TMarcacCirurgica* form = nullptr;
    return form;
}

QPushButton* botao(QWidget* pai, const QString& texto, const QString& dica = {})
{
    auto* b = new QPushButton(texto, pai);
    if (!dica.isEmpty())
        b->setToolTip(dica);
    return b;
}

// Creates an edit bound to one column and names it after that column: CONVENIO gives the object
// name "edCONVENIO". A `largura` of 0 leaves the width to the layout.
ui::DBEdit* campo(QWidget* pai, db::DataSource* fonte, const QString& nome, int largura = 0)
{
    auto* e = new ui::DBEdit(pai);
    e->setObjectName(QStringLiteral("ed") + nome);
    e->setDataSource(fonte);
    e->setDataField(nome);
    if (largura > 0)
        e->setMaximumWidth(largura);
    return e;
}

ui::DBCheckBox* marca(QWidget* pai, db::DataSource* fonte, const QString& nome, const QString& texto)
{
    auto* c = new ui::DBCheckBox(pai);
    c->setText(texto);
    c->setDataSource(fonte);
    c->setDataField(nome);
    return c;
}

}  // namespace WS_UNIDADE
}  // namespace

// Accepts exactly one digit from 1 to 4 once blanks are trimmed, and subtracts '1' to reach the
// table: "3 " becomes "3", index 2, "3 - Contaminada". Anything else, such as an empty value, "0"
// or "12", gives an empty text instead of reading outside the table.
QString TextoEstadoCirurgia(const QString& estado)
{
    static const char* const textos[] = {"1 - Limpa", "2 - Potencialmente Contaminada", "3 - Contaminada",
                                         "4 - Infectada"};
    const QString e = estado.trimmed();
    if (e.size() == 1 && e[0] >= QLatin1Char('1') && e[0] <= QLatin1Char('4'))
        return QString::fromUtf8(textos[e[0].unicode() - '1']);
    return {};
}

// The position of a caption is the value stored in FEITO, because AplicaEstados numbers them from
// 0. Reordering or inserting a caption would therefore change the meaning of saved bookings. With
// "1" there are eight captions, 0 to 7, and positions 3 and 7 read as rescheduled instead of
// deaths; otherwise "Cancelada" is added as 8.
QStringList CaptionsEstadoCirurgia(const QString& cirurgiasemobito)
{
    const bool semObito = cirurgiasemobito == QLatin1String("1");
    QStringList c{QStringLiteral("Marcado"),
                  QStringLiteral("Realizadas"),
                  QStringLiteral("Suspensas"),
                  semObito ? QStringLiteral("Reagendado") : QStringLiteral("Obitos"),
                  QStringLiteral("Não Programadas -NP"),
                  QStringLiteral("Realizadas - NP"),
                  QStringLiteral("Suspensas - NP"),
                  semObito ? QStringLiteral("Reagendado - NP") : QStringLiteral("Obitos - NP")};
    if (!semObito)
        c << QStringLiteral("Cancelada");
    return c;
}

// Null before Cria has run and after the form is destroyed, so callers have to test the result.
TMarcacCirurgica* TMarcacCirurgica::Instancia()
{
    return WS_UNIDADE::instancia();
}

// `parent` counts only for the call that creates the form; later calls return the existing one
// under its first parent.
TMarcacCirurgica& TMarcacCirurgica::Cria(QWidget* parent)
{
    auto*& f = WS_UNIDADE::instancia();
    if (!f)
        f = new TMarcacCirurgica(parent);
    return *f;
}

// Works without an instance too, as deleting a null pointer does nothing.
void TMarcacCirurgica::Destroi()
{
    auto*& f = WS_UNIDADE::instancia();
    delete f;
    f = nullptr;
}

// The order of the steps matters. The data sources must exist before the grids and fields that
// take them, each montaXxx must run before its widgets are placed or connected, and the list of
// professionals must be filled before one is looked up in it.
TMarcacCirurgica::TMarcacCirurgica(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MarcacCirurgica"));
    setWindowTitle(QStringLiteral("Marcação de Cirúrgias"));
    // Without a configuration file the form behaves as if the setting were "0", the set of states
    // that includes deaths and cancellation.
    cirurgiasemobito = IniConfig ? IniConfig->readString(QStringLiteral("main"), QStringLiteral("cirurgiasemobito"),
                                                         QStringLiteral("0"))
                                 : QStringLiteral("0");
    criaConsultas();
    carregaFiguras();

    auto* raiz = new QVBoxLayout(ui::scrollBody(this));
    raiz->setContentsMargins(2, 2, 2, 2);
    PageControl1 = new QTabWidget(this);
    PageControl1->setTabPosition(QTabWidget::East);
    raiz->addWidget(PageControl1);

    TabMarcacao = new QWidget;
    auto* pagina = new QVBoxLayout(TabMarcacao);
    pagina->setContentsMargins(0, 0, 0, 0);
    auto* superior = new QWidget(TabMarcacao);
    // This layout has to be in place before montaCalendario runs, because that method fetches it
    // from `superior` and appends its panel there.
    auto* marcacao = new QHBoxLayout(superior);
    marcacao->setContentsMargins(0, 0, 0, 0);
    montaCalendario(superior);
    auto* direita = new QVBoxLayout;
    PainelMapa = new QGroupBox(QStringLiteral("Mapa de Ocupação do Centro Cirurgico"), TabMarcacao);
    auto* mapa = new QVBoxLayout(PainelMapa);
    GradeMapa = new ui::DBGrid(xMapaSalas.get(), PainelMapa);
    GradeMapa->setGridReadOnly(true);
    GradeMapa->addColumn(QStringLiteral("NOMESALA"), QStringLiteral("Sala"), 120);
    GradeMapa->addColumn(QStringLiteral("HORA"), QStringLiteral("Hora"), 50);
    GradeMapa->addColumn(QStringLiteral("NOMEPROCEDIMENTO"), QStringLiteral("Procedimento"), 220);
    GradeMapa->addColumn(QStringLiteral("NOMEMEDICO"), QStringLiteral("Profissional"), 180);
    mapa->addWidget(GradeMapa);
    BtMapa = WS_UNIDADE::botao(TabMarcacao, QStringLiteral("Mapa"), QStringLiteral("esconde mapa de ocupacao"));
    connect(BtMapa, &QPushButton::clicked, this, [this] { PainelMapa->setVisible(!PainelMapa->isVisible()); });
    auto* topo = new QHBoxLayout;
    topo->addWidget(BtMapa);
    topo->addStretch();
    direita->addLayout(topo);
    direita->addWidget(PainelMapa, 1);
    montaGradeDia(TabMarcacao);
    montaAcoes(TabMarcacao);
    // The row holds the map button at 0 and a stretch after it. Inserting at 1 and 2 keeps both
    // panels next to the button, with the stretch still pushing them to the left. montaAcoes has
    // to run first, as the panels are used here.
    topo->insertWidget(1, PainelRemarcar);
    topo->insertWidget(2, PainelCopiar);
    auto* tituloGrade = new QLabel(QStringLiteral("Pacientes Marcados para o Profissional"), TabMarcacao);
    BtAjuda = WS_UNIDADE::botao(TabMarcacao, QStringLiteral("?"), QStringLiteral("Ajuda"));
    auto* linhaGrade = new QHBoxLayout;
    linhaGrade->addWidget(tituloGrade, 1);
    linhaGrade->addWidget(BtAjuda);
    direita->addLayout(linhaGrade);
    direita->addWidget(GradeDia, 2);
    montaPainelMarcacao(TabMarcacao);
    marcacao->addLayout(direita, 1);
    pagina->addWidget(superior, 1);
    // The surgery's data across the page's whole width, under the calendar: beside it the
    // page was wider than a 1366-pixel screen.
    pagina->addWidget(PageControl2);
    PageControl1->addTab(TabMarcacao, QStringLiteral("Marcação"));
    montaSelecao();
    montaTodas();
    // The booking page is far taller than the physicians' list: each page asks for its own
    // room, so that the list is not left scrolled out of sight below the booking's height.
    ui::sizeToCurrentPage(PageControl1);

    // Has to follow montaPainelMarcacao, which creates the radio group without any items.
    AplicaEstados();
    // The admission-side commands belong to another system's name.
    const bool quarelsoft = NomeSistema.compare(QLatin1String("quarelsoft"), Qt::CaseInsensitive) == 0;
    BtRegistrarAtendimento->setVisible(quarelsoft);
    BtCriarSolicitacao->setVisible(quarelsoft);

    ui::connect(BtSMS, &QPushButton::clicked, this, &TMarcacCirurgica::SMSClick);
    ui::connect(BtCriarSolicitacao, &QPushButton::clicked, this, &TMarcacCirurgica::CriarSolicitacaoClick);
    ui::connect(BtRegistrarAtendimento, &QPushButton::clicked, this, &TMarcacCirurgica::RegistrarAtendimentoClick);
    // The filter reports when the focus leaves this field, and eventFilter then calls
    // SOLICITAGUIAExit.
    edAutorizacao->installEventFilter(this);
    connect(BtIncluir, &QPushButton::clicked, this, [this] { IncluirClick(); });
    connect(BtGravar, &QPushButton::clicked, this, [this] { GravarClick(); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] { CancelarClick(); });
    connect(BtOculta, &QPushButton::clicked, this, [this] { OcultaClick(); });
    connect(BtTrava, &QPushButton::clicked, this, [this] { TravaClick(true); });
    connect(BtDestrava, &QPushButton::clicked, this, [this] { TravaClick(false); });
    connect(BtAuditoria, &QPushButton::clicked, this, [this] { AuditoriaClick(); });
    connect(BtAjuda, &QPushButton::clicked, this, [this] { AjudaClick(); });
    connect(BtListaPacientes, &QPushButton::clicked, this, [this] { ListaPacientesClick(); });
    connect(BtListaConvenios, &QPushButton::clicked, this, [this] { ListaConveniosClick(); });
    connect(BtListaEspecialidades, &QPushButton::clicked, this, [this] { ListaEspecialidadesClick(); });
    connect(BtListaCid, &QPushButton::clicked, this, [this] { ListaCidClick(); });
    // Each lambda captures `i` by value, so a button keeps the index of its own procedure after
    // the loop has ended. The filters on the two code fields let F1 or Space open the same list
    // from the keyboard.
    for (int i = 0; i < 5; ++i) {
        connect(BtListaProc[size_t(i)], &QPushButton::clicked, this, [this, i] { ListaProcedimentosClick(i, false); });
        edCodAmb[size_t(i)]->installEventFilter(this);
        edGrupoSus[size_t(i)]->installEventFilter(this);
    }
    connect(BtImprimeAgenda, &QPushButton::clicked, this, [this] { ImprimeAgendaClick(); });
    connect(BtImprimeProcedimento, &QPushButton::clicked, this, [this] { ImprimeProcedimentoClick(); });
    // Ties a key to a member function. The context limits it to moments when the focus is in this
    // form or one of its children, so Ctrl+N pressed in another part of the same window does not
    // start a booking here.
    auto atalho = [this](const QKeySequence& tecla, void (TMarcacCirurgica::*h)()) {
        auto* s = new QShortcut(tecla, this);
        s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this, [this, h] { (this->*h)(); });
    };
    atalho(QKeySequence(Qt::CTRL | Qt::Key_N), &TMarcacCirurgica::IncluirClick);
    atalho(QKeySequence(Qt::CTRL | Qt::Key_G), &TMarcacCirurgica::GravarClick);
    atalho(QKeySequence(Qt::Key_F12), &TMarcacCirurgica::AuditoriaClick);

    // Creation: today, and the user's own professional unless the user is a nurse.
    Calendario->setSelectedDate(QDate::currentDate());
    // Selecting a date from code does not emit the calendar's clicked signal, so CalendarioClick
    // does not run and the loaded day has to be recorded by hand.
    DiaCarregado = QDate::currentDate();
    abreListaMedicos();
    if (Dados && Dados->Vendedor && Dados->Vendedor->active() && !Dados->Vendedor->isEmpty()) {
        const int medico = Dados->Vendedor->field(QStringLiteral("MEDICO")).asInteger();
        // Only the first three letters count, in any case, so "Enfermeira" and "ENF" both leave
        // the professional unselected.
        const QString funcao = Dados->Vendedor->field(QStringLiteral("FUNCAO")).asString().left(3).toUpper();
        if (medico > 0 && funcao != QLatin1String("ENF")) {
            // The search gives -1 when the user's professional is not in the list, that is, not
            // active or without INTER = 'S'; the form then starts with nobody chosen. Setting the
            // index does not emit activated, so cbMedicoChange does not run here. FormShow calls
            // edMedicoExit later because the code field is no longer empty.
            const int i = cbMedico->findData(medico);
            if (i >= 0) {
                edMedico->setText(QString::number(medico));
                cbMedico->setCurrentIndex(i);
            }
        }
    }
    // The stateChanged connection reports only changes, so the controls are brought in line with
    // the starting state here.
    SeguirEstado();
}

// The form may also be deleted by its Qt parent, without Destroi. Clearing the pointer here keeps
// Instancia from returning a dead form and lets Cria build a new one.
TMarcacCirurgica::~TMarcacCirurgica()
{
    if (WS_UNIDADE::instancia() == this)
        WS_UNIDADE::instancia() = nullptr;
    // An insert or edit still pending is dropped, not posted, when the form goes away.
    if (MarcaCirurgia && MarcaCirurgia->active() && MarcaCirurgia->state() != db::State::Browse)
        MarcaCirurgia->cancel();
}

// Only defines the data sets and their events; opening is left to the methods that load them.
// Bookings get a transaction of their own, so saving or cancelling them does not touch the shared
// one used by the lookup lists. Without a connection everything is still created, with null
// database and transactions, so the widgets have sources to bind to.
void TMarcacCirurgica::criaConsultas()
{
    db::Database* banco = Dados ? Dados->conexoes().Fatura : nullptr;
    db::Transaction* comum = Dados ? Dados->conexoes().TransFatura : nullptr;
    if (banco) {
        TransMarcacao = std::make_unique<db::Transaction>(*banco);
        db::Transaction::Params p;
        // A statement that meets a row locked by another user waits for it, for at most ten
        // seconds, instead of failing at once.
        p.wait = true;
        p.lockTimeoutSeconds = 10;
        TransMarcacao->setParams(p);
    }
    MarcaCirurgia = std::make_unique<db::DataSet>(banco, TransMarcacao.get());
    // One professional and one day per opening; the CAST drops any time of day held in DATA.
    // SERVICOS is joined five times, once for each procedure code, and the numbers are one apart:
    // CODIGOPROC names SERV_1, CODIGOPROC1 names SERV_2, up to CODIGOPROC4 and SERV_5. The joins
    // are LEFT joins, so a booking without a plan, specialty, diagnosis or second procedure still
    // appears, with those names null.
    MarcaCirurgia->sql().setLines({
        QStringLiteral("SELECT MarcaCirurgia.*, S1.A_NOME AS SERV_1, S2.A_NOME AS SERV_2, S3.A_NOME AS SERV_3, "
                       "S4.A_NOME AS SERV_4, S5.A_NOME AS SERV_5, CONVENIO.A_NOME, ESPECIALIDADE.NOME, CID.DESCR"),
        QStringLiteral("FROM MARCACIRURGIA MarcaCirurgia "
                       "LEFT JOIN SERVICOS S1 ON (S1.CODIGOSERV = MarcaCirurgia.CODIGOPROC) "
                       "LEFT JOIN SERVICOS S2 ON (S2.CODIGOSERV = MarcaCirurgia.CODIGOPROC1) "
                       "LEFT JOIN SERVICOS S3 ON (S3.CODIGOSERV = MarcaCirurgia.CODIGOPROC2) "
                       "LEFT JOIN SERVICOS S4 ON (S4.CODIGOSERV = MarcaCirurgia.CODIGOPROC3) "
                       "LEFT JOIN SERVICOS S5 ON (S5.CODIGOSERV = MarcaCirurgia.CODIGOPROC4) "
                       "LEFT JOIN CONVENIO ON (CONVENIO.CONVENIO = MarcaCirurgia.CONVENIO) "
                       "LEFT JOIN ESPECIALIDADE ON (ESPECIALIDADE.CODESP = MarcaCirurgia.ESPECIALIDADE) "
                       "LEFT JOIN CID ON (CID.CID10 = MarcaCirurgia.CID)"),
        QStringLiteral("WHERE MarcaCirurgia.A_Medicos = :A_MEDICOS AND CAST(MarcaCirurgia.DATA AS DATE) = :DATA"),
        QStringLiteral("ORDER BY MarcaCirurgia.DATA, MarcaCirurgia.HORA"),
    });
    // The rows come from a join, so the data set is told which table to write and which key finds
    // the row. The joined names, such as SERV_1 or the plan's A_NOME, are not columns of that
    // table.
    MarcaCirurgia->setUpdateTable(QStringLiteral("MARCACIRURGIA"), QStringLiteral("NUMERO"));
    MarcaCirurgia->setGeneratorField(QStringLiteral("NUMERO"), QStringLiteral("GEN_MARCACIRURGIA"));
    // Neither field is read from the query; the onCalcFields handler below fills both for each
    // row.
    MarcaCirurgia->addField(QStringLiteral("SEXO"), db::FieldType::String, 1, db::FieldKind::Calculated);
    MarcaCirurgia->addField(QStringLiteral("NumAutorizacao"), db::FieldType::Integer, 0, db::FieldKind::Calculated);
    MarcaCirurgia->onNewRecord = [this](db::DataSet& ds) { MarcaCirurgiaNewRecord(ds); };
    MarcaCirurgia->beforeInsert = [this](db::DataSet& ds) { MarcaCirurgiaBeforeInsert(ds); };
    MarcaCirurgia->beforeEdit = [this](db::DataSet& ds) { MarcaCirurgiaBeforeEdit(ds); };
    // Runs as an existing row enters editing. It stamps the user, 0 when there is no session data,
    // and the current time, so DATA2 receives the moment the editing began.
    MarcaCirurgia->afterEdit = [](db::DataSet& ds) {
        ds.field(QStringLiteral("USER2")).setValue(Dados ? Dados->UsuarioLogado() : 0);
        db::Field& obs = ds.field(QStringLiteral("OBSERVACAO"));
        if (!obs.isNull()) {
            QString t = obs.asString();
            // Removes spaces at the end only: "  jejum  " becomes "  jejum". Leading spaces, tabs
            // and line breaks stay, and a null observation stays null because of the test above.
            while (t.endsWith(QLatin1Char(' ')))
                t.chop(1);
            obs.setValue(t);
        }
        ds.field(QStringLiteral("DATA2")).setValue(QDateTime::currentDateTime());
    };
    MarcaCirurgia->beforePost = [this](db::DataSet& ds) { MarcaCirurgiaBeforePost(ds); };
    MarcaCirurgia->beforeDelete = [this](db::DataSet& ds) { MarcaCirurgiaBeforeDelete(ds); };
    MarcaCirurgia->afterDelete = [this](db::DataSet& ds) { MarcaCirurgiaAfterDelete(ds); };
    MarcaCirurgia->afterScroll = [this](db::DataSet& ds) { MarcaCirurgiaAfterScroll(ds); };
    MarcaCirurgia->onCalcFields = [this](db::DataSet& ds) {
        MarcaCirurgiaCalcFields(ds);
        CalculaNumAutorizacao(ds);
    };
    // The field rules are attached after each opening, when the fields of the result are there to
    // receive them.
    MarcaCirurgia->afterOpen = [this](db::DataSet& ds) { LigaRegrasCampos(ds); };
    xMarcaCirurgia = std::make_unique<db::DataSource>(MarcaCirurgia.get());
    // Each change between browsing, editing and inserting, whether it comes from a button, the
    // grid or a field, reaches SeguirEstado through this one connection.
    connect(MarcaCirurgia.get(), &db::DataSet::stateChanged, this, [this] { SeguirEstado(); });

    // Takes the bookings of one day for all professionals and in whatever state, ordered by room
    // and time. The room is stored as text in the booking, so the code from SALA is cast to text
    // and the blanks around the booking's value are trimmed before they are compared; a booking
    // whose room finds no match is still listed, without a room name.
    MapaSalas = std::make_unique<db::DataSet>(banco, comum);
    MapaSalas->sql().setLines({
        QStringLiteral("SELECT MarcaCirurgia.SALA, MarcaCirurgia.DATA, MarcaCirurgia.HORA, MarcaCirurgia.CODIGOPROC, "
                       "MarcaCirurgia.CODIGOAMB, SERVICOS.A_NOME AS NOMEPROCEDIMENTO, SALA.NOME AS NomeSala, "
                       "MEDICOS.A_NOME AS NOMEMEDICO"),
        QStringLiteral("FROM MARCACIRURGIA MarcaCirurgia "
                       "LEFT JOIN SERVICOS ON (SERVICOS.CODIGOSERV = MarcaCirurgia.CODIGOPROC) "
                       "LEFT JOIN SALA ON (CAST(SALA.SALA AS VARCHAR(6)) = TRIM(MarcaCirurgia.SALA)) "
                       "LEFT JOIN MEDICOS ON (MEDICOS.A_MEDICOS = MarcaCirurgia.A_MEDICOS)"),
        QStringLiteral("WHERE CAST(MarcaCirurgia.DATA AS DATE) = :DATA"),
        QStringLiteral("ORDER BY MarcaCirurgia.SALA, MarcaCirurgia.HORA"),
    });
    xMapaSalas = std::make_unique<db::DataSource>(MapaSalas.get());

    // Only rooms of type 'S' with ESTADO '1' are offered. The cast to char(2) pads short codes, so
    // "5" arrives as "5 "; preencheComboSalas trims it again before using it as the value to
    // store.
    Salas = std::make_unique<db::DataSet>(banco, comum);
    Salas->sql().setLines({QStringLiteral("select NOME, Cast(SALA as char(2)) SALA, ANDAR, TIPO from SALA"),
                           QStringLiteral("WHERE TIPO = 'S' AND ESTADO = '1'"),
                           QStringLiteral("ORDER BY ANDAR, TIPO, NOME")});
    xSalas = std::make_unique<db::DataSource>(Salas.get());
    MotivoCancela = std::make_unique<db::DataSet>(banco, comum);
    MotivoCancela->sql().setLines({QStringLiteral("SELECT INDICE, NOME FROM MOTIVOCANCELACIR ORDER BY NOME")});
    xMotivoCancela = std::make_unique<db::DataSource>(MotivoCancela.get());

    // Feeds the combo box. Its conditions differ from those of SelecaoMedicos below, so the combo
    // and the selection page need not hold the same professionals.
    ListaMedicos = std::make_unique<db::DataSet>(banco, comum);
    ListaMedicos->sql().setLines({QStringLiteral("SELECT MEDICOS.A_MEDICOS, MEDICOS.A_NOME, MEDICOS.GRUPO, GRUPOMED.A_NOMEGRUPO AS NOMEGRUPO "
                                                 "FROM MEDICOS LEFT JOIN GRUPOMED ON (GRUPOMED.A_GRUPOM = MEDICOS.GRUPO)"),
                                  QStringLiteral("WHERE MEDICOS.ATIVO = 'S' AND MEDICOS.INTER = 'S'"),
                                  QStringLiteral("ORDER BY MEDICOS.A_NOME ASC")});

    // A null or empty AGENDA counts as yes here, so only professionals with some other value than
    // 'S' are left out by it. The fourteen weekday columns are the ones montaSelecao shows, and
    // the names must match on both sides.
    SelecaoMedicos = std::make_unique<db::DataSet>(banco, comum);
    SelecaoMedicos->sql().setLines({
        QStringLiteral("SELECT MEDICOS.A_MEDICOS, MEDICOS.A_NOME, MEDICOS.SEGUNDA5, MEDICOS.TERCA5, MEDICOS.QUARTA5, "
                       "MEDICOS.QUINTA5, MEDICOS.SEXTA5, MEDICOS.SABADO5, MEDICOS.DOMINGO5, MEDICOS.SEGUNDA5T, "
                       "MEDICOS.TERCA5T, MEDICOS.QUARTA5T, MEDICOS.QUINTA5T, MEDICOS.SEXTA5T, MEDICOS.SABADO5T, "
                       "MEDICOS.DOMINGO5T, MEDICOS.TELEFONE1, ESPECIALIDADE.NOME, Medicos.OBSERVACAO"),
        QStringLiteral("FROM MEDICOS LEFT JOIN ESPECIALIDADE ON (ESPECIALIDADE.CODESP = MEDICOS.ESPECIAL)"),
        QStringLiteral("WHERE MEDICOS.ATIVO = 'S' AND (MEDICOS.AGENDA = 'S' OR MEDICOS.AGENDA IS NULL OR MEDICOS.AGENDA = '') "
                       "AND (MEDICOS.AMB = 'S' OR MEDICOS.LAUDO = 'S')"),
        QStringLiteral("ORDER BY Medicos.A_NOME ASC"),
    });
    xSelecaoMedicos = std::make_unique<db::DataSource>(SelecaoMedicos.get());
}

// The index of a figure is the state's value in FEITO, and the same number is written on the disc:
// 0 is red, 8 is mid grey. The nine entries cover the longest list from CaptionsEstadoCirurgia, so
// a new state needs a colour here and a higher loop limit.
void TMarcacCirurgica::carregaFiguras()
{
    // The nine states, one colour each, drawn once.
    static const QColor cores[] = {QColor(255, 0, 0),   QColor(0, 160, 0),   QColor(255, 160, 0),
                                   QColor(0, 0, 0),     QColor(200, 0, 200), QColor(0, 120, 255),
                                   QColor(160, 100, 0), QColor(90, 90, 90),  QColor(128, 128, 128)};
    for (int i = 0; i < 9; ++i) {
        QPixmap p(16, 16);
        // A new pixmap has undefined contents; the transparent fill clears the corners around the
        // disc.
        p.fill(Qt::transparent);
        QPainter pintor(&p);
        pintor.setRenderHint(QPainter::Antialiasing);
        pintor.setBrush(cores[i]);
        pintor.setPen(Qt::NoPen);
        pintor.drawEllipse(2, 2, 12, 12);
        pintor.setPen(Qt::white);
        QFont f = pintor.font();
        f.setPixelSize(9);
        f.setBold(true);
        pintor.setFont(f);
        pintor.drawText(QRect(2, 2, 12, 12), Qt::AlignCenter, QString::number(i));
        // Painting has to end before the pixmap is copied into the array, so that the finished
        // figure is what gets stored.
        pintor.end();
        FigurasEstado[i] = p;
    }
}

// Builds the left column: calendar, professional, weekly hours, print commands and flags. The
// widgets are only created and connected here; the current date and the professional are set at
// the end of the constructor, once the lists are filled.
void TMarcacCirurgica::montaCalendario(QWidget* pai)
{
    using namespace WS_UNIDADE;
    auto* painel = new QWidget(pai);
    // As wide as the calendar needs whole, no wider: the day's grid takes the rest.
    painel->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    auto* l = new QVBoxLayout(painel);
    auto* grupoData = new QGroupBox(QStringLiteral(" Data "), painel);
    auto* ld = new QVBoxLayout(grupoData);
    Calendario = new QCalendarWidget(grupoData);
    Calendario->setFirstDayOfWeek(Qt::Sunday);
    Calendario->setGridVisible(true);
    ld->addWidget(Calendario);
    auto* periodos = new QHBoxLayout;
    Manha = new QCheckBox(QStringLiteral("Manhã"), grupoData);
    Tarde = new QCheckBox(QStringLiteral("Tarde"), grupoData);
    // Both halves of the day start switched on, so the surgery days marked in the calendar take in
    // mornings and afternoons until the user clears one.
    Manha->setChecked(true);
    Tarde->setChecked(true);
    periodos->addWidget(Manha);
    periodos->addWidget(Tarde);
    ld->addLayout(periodos);
    l->addWidget(grupoData);

    auto* grupoProf = new QGroupBox(QStringLiteral(" Profissional "), painel);
    auto* lp = new QGridLayout(grupoProf);
    edMedico = new QLineEdit(grupoProf);
    edMedico->setObjectName(QStringLiteral("edMedico"));
    edMedico->setMaximumWidth(60);
    cbMedico = new QComboBox(grupoProf);
    cbMedico->setObjectName(QStringLiteral("cbMedico"));
    edGrupo = new QLineEdit(grupoProf);
    edGrupo->setReadOnly(true);
    edGrupo->setMaximumWidth(60);
    edDescrGrupo = new QLineEdit(grupoProf);
    edDescrGrupo->setReadOnly(true);
    BtAuditoria = botao(grupoProf, QStringLiteral("A"), QStringLiteral("Auditória - F12"));
    lp->addWidget(new QLabel(QStringLiteral("Médico"), grupoProf), 0, 0);
    lp->addWidget(edMedico, 0, 1);
    lp->addWidget(BtAuditoria, 0, 2);
    lp->addWidget(new QLabel(QStringLiteral("Nome"), grupoProf), 1, 0);
    lp->addWidget(cbMedico, 1, 1, 1, 2);
    lp->addWidget(new QLabel(QStringLiteral("Grupo"), grupoProf), 2, 0);
    lp->addWidget(edGrupo, 2, 1);
    lp->addWidget(new QLabel(QStringLiteral("Descr."), grupoProf), 3, 0);
    lp->addWidget(edDescrGrupo, 3, 1, 1, 2);
    l->addWidget(grupoProf);

    auto* horas = new QGroupBox(painel);
    auto* lh = new QGridLayout(horas);
    lh->addWidget(new QLabel(QStringLiteral("Manhã"), horas), 0, 1);
    lh->addWidget(new QLabel(QStringLiteral("Tarde"), horas), 0, 2);
    // The week starts on Monday here, although the calendar starts on Sunday: index 0 of
    // HorasManha and HorasTarde is Segunda and index 6 is Domingo. Code that fills them from a Qt
    // date needs dayOfWeek() - 1. The grid row is i + 1 because row 0 holds the headings.
    static const char* const dias[] = {"Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sábado", "Domingo"};
    for (int i = 0; i < 7; ++i) {
        lh->addWidget(new QLabel(QString::fromUtf8(dias[i]), horas), i + 1, 0);
        HorasManha[i] = new QLineEdit(horas);
        HorasTarde[i] = new QLineEdit(horas);
        for (QLineEdit* e : {HorasManha[i], HorasTarde[i]}) {
            e->setReadOnly(true);
            e->setMaximumWidth(50);
        }
        lh->addWidget(HorasManha[i], i + 1, 1);
        lh->addWidget(HorasTarde[i], i + 1, 2);
    }
    l->addWidget(horas);

    auto* impressos = new QGridLayout;
    BtImprimeAgenda = botao(painel, QStringLiteral("Imprimir Agenda do Profissional"));
    BtImprimeProcedimento = botao(painel, QStringLiteral("Imprimir Agenda por Procedimento"));
    DiretoImpressora1 = new QCheckBox(QStringLiteral("Direto p/ Impressora"), painel);
    DiretoImpressora2 = new QCheckBox(QStringLiteral("Direto p/ Impressora"), painel);
    impressos->addWidget(BtImprimeAgenda, 0, 0);
    impressos->addWidget(DiretoImpressora1, 0, 1);
    impressos->addWidget(BtImprimeProcedimento, 1, 0);
    impressos->addWidget(DiretoImpressora2, 1, 1);
    l->addLayout(impressos);
    auto* flags = new QHBoxLayout;
    BtTrava = botao(painel, QString());
    BtTrava->setObjectName(QStringLiteral("BtTrava"));
    BtDestrava = botao(painel, QString());
    BtDestrava->setObjectName(QStringLiteral("BtDestrava"));
    BtRegistrarAtendimento = botao(painel, QStringLiteral("Registrar o Atendimento"));
    BtCriarSolicitacao = botao(painel, QStringLiteral("Criar Solicitação de Internamento"));
    BtSMS = botao(painel, QStringLiteral("SMS"));
    BtSMS->setToolTip(QStringLiteral("Envio de mensagem de confirmação "));
    flags->addWidget(BtTrava);
    flags->addWidget(BtDestrava);
    flags->addWidget(BtSMS);
    l->addLayout(flags);
    l->addWidget(BtRegistrarAtendimento);
    l->addWidget(BtCriarSolicitacao);
    l->addStretch();
    // The cast is not checked: `pai` must already have a QHBoxLayout, as the constructor gives it.
    // A different layout type would be undefined behaviour, and no layout at all a null pointer.
    static_cast<QHBoxLayout*>(pai->layout())->addWidget(painel);

    // editingFinished comes both on Return and when the focus leaves, so a code typed and followed
    // by Tab is handled as well. Return itself only moves on to the next control.
    connect(edMedico, &QLineEdit::editingFinished, this, [this] { edMedicoExit(); });
    connect(edMedico, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    // activated and clicked are emitted for the user's actions only. Filling the combo or setting
    // a check box from code therefore does not reload the day.
    connect(cbMedico, &QComboBox::activated, this, [this] { cbMedicoChange(); });
    connect(Manha, &QCheckBox::clicked, this, [this] { cbMedicoChange(); });
    connect(Tarde, &QCheckBox::clicked, this, [this] { cbMedicoChange(); });
    connect(Calendario, &QCalendarWidget::clicked, this, [this] { CalendarioClick(); });
    connect(Calendario, &QCalendarWidget::currentPageChanged, this, [this](int ano, int mes) {
        // Another month shown: its own days are bold, not the previous month's numbers.
        const QDate dia(ano, mes, 1);
        // The blank entry of the combo carries code 0, so without a professional, or without a
        // connection, both day lists stay as they were and only CalculaDias runs. Otherwise the
        // booked days and the surgery days are worked out for the month now shown, passed as its
        // first day, with the two check boxes choosing which half of the day counts.
        if (MedicoEscolhido() > 0 && Dados && Dados->conexoes().Fatura) {
            DiasMarcados = DiasComMarcacao(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura, MedicoEscolhido(), dia);
            DiasCirurgia = DiasDeCirurgia(LeHorasCirurgia(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura,
                                                          MedicoEscolhido()),
                                          dia, Manha->isChecked(), Tarde->isChecked());
        }
        CalculaDias();
    });
}

// Builds the grid of the day's bookings on the same data source as the fields below, so moving in
// the grid changes what they show. addColumn returns the new column, which is why its options can
// be set on the same line.
void TMarcacCirurgica::montaGradeDia(QWidget* pai)
{
    GradeDia = CriaGradeMarcacao(*this, xMarcaCirurgia.get(), pai);
    GradeDia->setObjectName(QStringLiteral("GradeDia"));
    // The grid does not add a row by itself when the user moves past the last one; a new booking
    // starts with the Incluir command.
    GradeDia->allowAppend = false;
    GradeDia->addColumn(QStringLiteral("FEITO"), QString(), 24).readOnly = true;
    GradeDia->addColumn(QStringLiteral("TIPO"), QString(), 24).readOnly = true;
    GradeDia->addColumn(QStringLiteral("HORA"), QStringLiteral("Hora"), 50);
    GradeDia->addColumn(QStringLiteral("HORA1"), QStringLiteral("Inicio"), 50);
    GradeDia->addColumn(QStringLiteral("HORA2"), QStringLiteral("Fim"), 50);
    GradeDia->addColumn(QStringLiteral("CONVENIO"), QStringLiteral("Conv."), 50).ellipsis = true;
    // The plan's name comes from the joined table, so it can only be read here; the code beside it
    // is what gets edited.
    GradeDia->addColumn(QStringLiteral("A_NOME"), QStringLiteral("Nome Convênio"), 150).readOnly = true;
    GradeDia->addColumn(QStringLiteral("CODIGOPAC"), QStringLiteral("Cod. Pac."), 70).ellipsis = true;
    GradeDia->addColumn(QStringLiteral("PACIENTE"), QStringLiteral("Paciente"), 220);
    GradeDia->addColumn(QStringLiteral("TELEFONE"), QStringLiteral("Telefone"), 90);
    // Hidden from the start. The column is still defined, so its calculated value can be shown by
    // switching `visible` on.
    GradeDia->addColumn(QStringLiteral("NumAutorizacao"), QStringLiteral("Nº Sol/Aut"), 70).visible = false;
    GradeDia->addColumn(QStringLiteral("SALA"), QStringLiteral("Sala"), 40);
    GradeDia->addColumn(QStringLiteral("CODIGOCPS"), QStringLiteral("Cps"), 70).ellipsis = true;
    // Lets eventFilter call GradeDiaEnter when the focus enters the grid.
    GradeDia->installEventFilter(this);
}

// The order is fixed by what the steps share: TabDados is the parent of the command buttons and
// the field panel, and montaCamposMarcacao creates all five procedure rows before
// montaOutrasInformacoes moves the last two to its own page.
void TMarcacCirurgica::montaPainelMarcacao(QWidget* pai)
{
    PageControl2 = new QTabWidget(pai);
    PageControl2->setTabPosition(QTabWidget::West);
    TabDados = new QWidget;
    auto* l = new QVBoxLayout(TabDados);
    montaBotoesMarcacao();
    montaCamposMarcacao();
    l->addWidget(PainelMarcacao);
    PageControl2->addTab(TabDados, QStringLiteral("Dados"));

    montaOutrasInformacoes();
    TabOpme = new QWidget;
    PageControl2->addTab(TabOpme, QStringLiteral("Opme"));
    montaOpme();
    // The OPME page is wider than the surgery's data: each page asks for its own room.
    ui::sizeToCurrentPage(PageControl2);

    connect(cbEstadoCir, &QComboBox::activated, this, [this] { cbEstadoCirChange(); });
    connect(cbMotivo, &QComboBox::activated, this, [this] { cbMotivoChange(); });
    // Picking a room writes its code, not its name, to SALA, where edSala shows it too. The blank
    // entry clears the room.
    connect(cbSala, &QComboBox::activated, this, [this] {
        if (!MarcaCirurgia->active())
            return;
        // A field can only be set while the row is being edited. From browsing, the choice itself
        // starts the edit; during an insert or edit already under way, it simply joins the pending
        // changes.
        if (MarcaCirurgia->state() == db::State::Browse)
            MarcaCirurgia->edit();
        MarcaCirurgia->field(QStringLiteral("SALA")).setValue(cbSala->currentData().toString().trimmed());
    });
}

// The marking's commands: include, save, cancel and hide.
void TMarcacCirurgica::montaBotoesMarcacao()
{
    using namespace WS_UNIDADE;
    auto* botoes = new QHBoxLayout;
    BtIncluir = botao(TabDados, QStringLiteral("Incluir"));
    BtGravar = botao(TabDados, QStringLiteral("Gravar"));
    BtCancelar = botao(TabDados, QStringLiteral("Cancelar"));
    BtOculta = botao(TabDados, QStringLiteral("Oculta"));
    // The pictures are optional: a button whose file is not in the folder beside the program keeps
    // its text alone.
    const QString figuras = QCoreApplication::applicationDirPath() + QStringLiteral("/figuras/");
    for (auto [b, arquivo] : {std::pair{BtIncluir, "Incluir.bmp"}, {BtGravar, "Gravar.bmp"}, {BtCancelar, "Cancelar.bmp"}})
        if (QFile::exists(figuras + QLatin1String(arquivo)))
            b->setIcon(QIcon(figuras + QLatin1String(arquivo)));
    for (QPushButton* b : {BtIncluir, BtGravar, BtCancelar, BtOculta})
        botoes->addWidget(b);
    botoes->addStretch();
    // The marking's commands below the scrolled page, in sight wherever it is scrolled to,
    // while the marking's page is shown.
    auto* barra = new QWidget(this);
    barra->setLayout(botoes);
    ui::barBelowScrollBody(this, barra);
    // currentChanged gives no signal for a page already shown, so the bar relies on being visible
    // at first, while the booking page is in front.
    connect(PageControl1, &QTabWidget::currentChanged, barra,
            [this, barra] { barra->setVisible(PageControl1->currentWidget() == TabMarcacao); });
}

// The surgery's data: when, who, the plan, the procedures, the anaesthesia and specialty,
// the room, the diagnosis and bed, the state, the reservations and the kinds.
void TMarcacCirurgica::montaCamposMarcacao()
{
    using namespace WS_UNIDADE;
    db::DataSource* f = xMarcaCirurgia.get();
    PainelMarcacao = new QWidget(TabDados);
    auto* g = new QGridLayout(PainelMarcacao);
    g->setContentsMargins(0, 0, 0, 0);
    int linha = 0;
    // Captures `linha` by reference, so a label goes to the row being filled at that moment;
    // ++linha moves labels and fields together. Rows are laid out over twelve columns, 0 to 11,
    // and spans have to stay within them to keep the fields aligned.
    auto rotulo = [&](const QString& t, int col) { g->addWidget(new QLabel(t, PainelMarcacao), linha, col); };
    edData = campo(PainelMarcacao, f, QStringLiteral("DATA"), 90);
    edHora = campo(PainelMarcacao, f, QStringLiteral("HORA"), 60);
    edHora->setToolTip(QStringLiteral("Horáro da Internação"));
    edCodigoPac = campo(PainelMarcacao, f, QStringLiteral("CODIGOPAC"), 80);
    edPaciente = campo(PainelMarcacao, f, QStringLiteral("PACIENTE"));
    BtListaPacientes = botao(PainelMarcacao, QStringLiteral("..."), QStringLiteral("Mostra Lista de Pacientes"));
    edTelefone = campo(PainelMarcacao, f, QStringLiteral("TELEFONE"), 110);
    rotulo(QStringLiteral("Data"), 0);
    g->addWidget(edData, linha, 1);
    rotulo(QStringLiteral("Hora Marc."), 2);
    g->addWidget(edHora, linha, 3);
    rotulo(QStringLiteral("Paciente"), 4);
    g->addWidget(edCodigoPac, linha, 5);
    g->addWidget(BtListaPacientes, linha, 6);
    g->addWidget(edPaciente, linha, 7, 1, 3);
    rotulo(QStringLiteral("Telefone"), 10);
    g->addWidget(edTelefone, linha, 11);
    ++linha;
    edConvenio = campo(PainelMarcacao, f, QStringLiteral("CONVENIO"), 60);
    edNomeConvenio = campo(PainelMarcacao, f, QStringLiteral("A_NOME"));
    // A_NOME belongs to the plan's table and is not saved with the booking, so it is shown but not
    // typed into. The procedure and specialty names further down follow the same rule.
    edNomeConvenio->setDataReadOnly(true);
    BtListaConvenios = botao(PainelMarcacao, QStringLiteral("..."), QStringLiteral("Mostra Lista de Convênios"));
    edObservacao = campo(PainelMarcacao, f, QStringLiteral("OBSERVACAO"));
    edInicio = campo(PainelMarcacao, f, QStringLiteral("HORA1"), 60);
    edFim = campo(PainelMarcacao, f, QStringLiteral("HORA2"), 60);
    rotulo(QStringLiteral("Conv."), 0);
    g->addWidget(edConvenio, linha, 1);
    g->addWidget(BtListaConvenios, linha, 2);
    g->addWidget(edNomeConvenio, linha, 3, 1, 2);
    rotulo(QStringLiteral("Observ."), 5);
    g->addWidget(edObservacao, linha, 6, 1, 2);
    rotulo(QStringLiteral("Inicio"), 8);
    g->addWidget(edInicio, linha, 9);
    rotulo(QStringLiteral("Fim"), 10);
    g->addWidget(edFim, linha, 11);
    static const char* const sufixos[] = {"", "1", "2", "3", "4"};
    // The columns count from an empty suffix while the names count from 1. For i = 0 the row is
    // GRUPOSUS, CODIGOAMB and SERV_1; for i = 2 it is GRUPOSUS2, CODIGOAMB2 and SERV_3. All five
    // rows are created here, though this page has room for three.
    for (int i = 0; i < 5; ++i) {
        const QString s = QString::fromLatin1(sufixos[i]);
        edGrupoSus[i] = campo(PainelMarcacao, f, QStringLiteral("GRUPOSUS") + s, 30);
        edCodAmb[i] = campo(PainelMarcacao, f, QStringLiteral("CODIGOAMB") + s, 100);
        edNomeProc[i] = campo(PainelMarcacao, f, QStringLiteral("SERV_%1").arg(i + 1));
        edNomeProc[i]->setDataReadOnly(true);
        BtListaProc[i] = botao(PainelMarcacao, QStringLiteral("..."), QStringLiteral("Mostra Lista de Procedimentos"));
    }
    // Only the first three procedures are placed here; rows 3 and 4 wait for
    // montaOutrasInformacoes, which has to run afterwards.
    for (int i = 0; i < 3; ++i) {
        ++linha;
        rotulo(QStringLiteral("Proced. %1").arg(i + 1), 0);
        g->addWidget(edGrupoSus[i], linha, 1);
        g->addWidget(edCodAmb[i], linha, 2, 1, 2);
        g->addWidget(BtListaProc[i], linha, 4);
        g->addWidget(edNomeProc[i], linha, 5, 1, 7);
    }
    ++linha;
    edAnestesia = campo(PainelMarcacao, f, QStringLiteral("ANESTESIA"));
    edEspecialidade = campo(PainelMarcacao, f, QStringLiteral("ESPECIALIDADE"), 50);
    edNomeEspecialidade = campo(PainelMarcacao, f, QStringLiteral("NOME"));
    edNomeEspecialidade->setDataReadOnly(true);
    BtListaEspecialidades = botao(PainelMarcacao, QStringLiteral("..."), QStringLiteral("Mostra Lista de Especialidades"));
    rotulo(QStringLiteral("Anestesia"), 0);
    g->addWidget(edAnestesia, linha, 1, 1, 3);
    rotulo(QStringLiteral("Especialid."), 4);
    g->addWidget(edEspecialidade, linha, 5);
    g->addWidget(BtListaEspecialidades, linha, 6);
    g->addWidget(edNomeEspecialidade, linha, 7, 1, 5);
    ++linha;
    // The code field and the combo beside it are two ways to the same column. The combo is not
    // bound to the data, so its choice is written by the handler in montaPainelMarcacao.
    edSala = campo(PainelMarcacao, f, QStringLiteral("SALA"), 40);
    cbSala = new QComboBox(PainelMarcacao);
    edOpe = campo(PainelMarcacao, f, QStringLiteral("OPE"));
    edOpe->setToolTip(QStringLiteral("Ortese/Protese e Materiais Especiais"));
    rotulo(QStringLiteral("Cód. Sala"), 0);
    g->addWidget(edSala, linha, 1);
    g->addWidget(cbSala, linha, 2, 1, 3);
    rotulo(QStringLiteral("OPME"), 5);
    g->addWidget(edOpe, linha, 6, 1, 6);
    ++linha;
    edCid = campo(PainelMarcacao, f, QStringLiteral("CID"), 60);
    edDescrCid = new QLineEdit(PainelMarcacao);
    edDescrCid->setReadOnly(true);
    BtListaCid = botao(PainelMarcacao, QStringLiteral("..."), QStringLiteral("Mostra Lista de CID"));
    edCps = campo(PainelMarcacao, f, QStringLiteral("CODIGOCPS"), 80);
    edCps->setDataReadOnly(true);
    edLeito = campo(PainelMarcacao, f, QStringLiteral("A_LEITO"), 60);
    edAla = campo(PainelMarcacao, f, QStringLiteral("A_ALA"), 60);
    rotulo(QStringLiteral("CID"), 0);
    g->addWidget(edCid, linha, 1);
    g->addWidget(BtListaCid, linha, 2);
    g->addWidget(edDescrCid, linha, 3, 1, 3);
    rotulo(QStringLiteral("CPS:"), 6);
    g->addWidget(edCps, linha, 7);
    rotulo(QStringLiteral("Leito"), 8);
    g->addWidget(edLeito, linha, 9);
    rotulo(QStringLiteral("Ala"), 10);
    g->addWidget(edAla, linha, 11);
    ++linha;
    cbEstadoCir = new QComboBox(PainelMarcacao);
    // The blank first item makes the index equal to the stored digit: index 2 is "2 -
    // Potencialmente Contaminada", and 0 means no state given.
    cbEstadoCir->addItems({QString(), TextoEstadoCirurgia(QStringLiteral("1")), TextoEstadoCirurgia(QStringLiteral("2")),
                           TextoEstadoCirurgia(QStringLiteral("3")), TextoEstadoCirurgia(QStringLiteral("4"))});
    cbMotivo = new QComboBox(PainelMarcacao);
    cbMotivo->setObjectName(QStringLiteral("cbMotivo"));
    edAutorizacao = campo(PainelMarcacao, f, QStringLiteral("SOLICITAGUIA"), 80);
    rotulo(QStringLiteral("Estado"), 0);
    g->addWidget(cbEstadoCir, linha, 1, 1, 3);
    rotulo(QStringLiteral("Motivo do Cancelamento"), 4);
    g->addWidget(cbMotivo, linha, 5, 1, 3);
    rotulo(QStringLiteral("Autorização"), 8);
    g->addWidget(edAutorizacao, linha, 9);
    ++linha;
    ckSangue = marca(PainelMarcacao, f, QStringLiteral("RESERVASANGUE"), QStringLiteral("Reserva de Sangue"));
    ckUti = marca(PainelMarcacao, f, QStringLiteral("RESERVAUTI"), QStringLiteral("Reserva de UTI"));
    ckBiopsia = marca(PainelMarcacao, f, QStringLiteral("BIOPSIACONG"), QStringLiteral("Biopsia"));
    ckOrtese = marca(PainelMarcacao, f, QStringLiteral("ORTESE"), QStringLiteral("Ortese"));
    ckProtese = marca(PainelMarcacao, f, QStringLiteral("PROTESE"), QStringLiteral("Protese"));
    ckArco = marca(PainelMarcacao, f, QStringLiteral("ARCOC"), QStringLiteral("Utiliza Arco Cirurgico"));
    int coluna = 0;
    // Six boxes of two columns each fill the twelve columns of the grid exactly; a seventh would
    // widen the whole panel.
    for (ui::DBCheckBox* c : {ckSangue, ckUti, ckBiopsia, ckOrtese, ckProtese, ckArco}) {
        g->addWidget(c, linha, coluna, 1, 2);
        coluna += 2;
    }
    ++linha;
    rgAcomodacao = new ui::DBRadioGroup(QStringLiteral("Acomodação/Guia"), PainelMarcacao);
    // The second list holds what is stored in TIPOACOM for each caption, so "Apto" is saved as
    // "2". The two lists must keep the same length and order.
    rgAcomodacao->setItems({QStringLiteral("Enfermaria"), QStringLiteral("Apto"), QStringLiteral("UTI")},
                           {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    rgAcomodacao->setDataSource(f);
    rgAcomodacao->setDataField(QStringLiteral("TIPOACOM"));
    rgTipoCirurgia = new ui::DBRadioGroup(QStringLiteral(" Tipo Cirurgia "), PainelMarcacao);
    rgTipoCirurgia->setItems({QStringLiteral("Centro Cirúrgico"), QStringLiteral("Ambulatório")},
                             {QStringLiteral("1"), QStringLiteral("2")});
    rgTipoCirurgia->setDataSource(f);
    rgTipoCirurgia->setDataField(QStringLiteral("TIPOCIRURGIA"));
    // Left without items here, because the captions depend on the configuration; AplicaEstados
    // supplies them.
    rgFeito = new ui::DBRadioGroup(QString(), PainelMarcacao);
    rgFeito->setObjectName(QStringLiteral("rgFeito"));
    rgFeito->setColumns(3);
    rgFeito->setDataSource(f);
    rgFeito->setDataField(QStringLiteral("FEITO"));
    g->addWidget(rgAcomodacao, linha, 0, 1, 3);
    g->addWidget(rgTipoCirurgia, linha, 3, 1, 3);
    g->addWidget(rgFeito, linha, 6, 1, 6);
}

// "Outras Inf.": the fourth and fifth procedures and the notes.
void TMarcacCirurgica::montaOutrasInformacoes()
{
    db::DataSource* f = xMarcaCirurgia.get();
    TabOutras = new QWidget;
    auto* lo = new QGridLayout(TabOutras);
    // Procedures 4 and 5 are the array entries 3 and 4, and i - 3 puts them on rows 0 and 1. The
    // widgets were created on the field panel and change parent here, so from now on they are
    // shown and destroyed with this page. Their data binding and signals are not affected.
    for (int i = 3; i < 5; ++i) {
        lo->addWidget(new QLabel(QStringLiteral("Proced. %1").arg(i + 1), TabOutras), i - 3, 0);
        lo->addWidget(edGrupoSus[i], i - 3, 1);
        lo->addWidget(edCodAmb[i], i - 3, 2);
        lo->addWidget(BtListaProc[i], i - 3, 3);
        lo->addWidget(edNomeProc[i], i - 3, 4);
        edGrupoSus[i]->setParent(TabOutras);
        edCodAmb[i]->setParent(TabOutras);
        BtListaProc[i]->setParent(TabOutras);
        edNomeProc[i]->setParent(TabOutras);
    }
    auto* anotacoes = new QGroupBox(QStringLiteral("Anotações"), TabOutras);
    auto* la = new QVBoxLayout(anotacoes);
    memoAnotacoes = new ui::DBMemo(anotacoes);
    memoAnotacoes->setDataSource(f);
    memoAnotacoes->setDataField(QStringLiteral("ANOTACOES"));
    la->addWidget(memoAnotacoes);
    lo->addWidget(anotacoes, 2, 0, 1, 5);
    PageControl2->addTab(TabOutras, QStringLiteral("Outras Inf."));
}

// The grid can only be read and selects whole rows; a double click hands the choice to
// GradeMedicosDblClick.
void TMarcacCirurgica::montaSelecao()
{
    TabSelecao = new QWidget;
    auto* l = new QVBoxLayout(TabSelecao);
    GradeMedicos = new ui::DBGrid(xSelecaoMedicos.get(), TabSelecao);
    GradeMedicos->setObjectName(QStringLiteral("GradeMedicos"));
    GradeMedicos->setGridReadOnly(true);
    GradeMedicos->setRowSelect(true);
    GradeMedicos->addColumn(QStringLiteral("NOME"), QStringLiteral("Especialidade"), 120);
    GradeMedicos->addColumn(QStringLiteral("A_NOME"), QStringLiteral("Nome"), 200);
    GradeMedicos->addColumn(QStringLiteral("A_MEDICOS"), QStringLiteral("Código"), 60);
    static const char* const dias[] = {"SEGUNDA", "TERCA", "QUARTA", "QUINTA", "SEXTA", "SABADO", "DOMINGO"};
    static const char* const titulos[] = {"Seg", "Ter", "Qua", "Qui", "Sex", "Sáb", "Dom"};
    // The weekday columns come in two sets under the same short titles: TERCA5 and TERCA5T are
    // both headed "Ter". The green or yellow title is what tells them apart, so the colours carry
    // meaning.
    for (int i = 0; i < 7; ++i)
        GradeMedicos->addColumn(QString::fromLatin1(dias[i]) + QStringLiteral("5"), QString::fromUtf8(titulos[i]), 45)
            .titleColor = QColor(Qt::green);
    for (int i = 0; i < 7; ++i)
        GradeMedicos->addColumn(QString::fromLatin1(dias[i]) + QStringLiteral("5T"), QString::fromUtf8(titulos[i]), 45)
            .titleColor = QColor(Qt::yellow);
    GradeMedicos->addColumn(QStringLiteral("TELEFONE1"), QStringLiteral("Telefone"), 90);
    GradeMedicos->addColumn(QStringLiteral("OBSERVACAO"), QStringLiteral("Observação"), 200);
    // Rows count from 0, so the first, third and fifth rows get the light tint.
    GradeMedicos->setCellStyle([](int row, int, ui::CellStyle& s) {
        if ((row + 1) % 2 == 1)
            s.background = QColor(238, 245, 253);
    });
    GradeMedicos->onDblClick = [this](ui::DBGrid&) { GradeMedicosDblClick(); };
    l->addWidget(GradeMedicos);
    l->addWidget(new QLabel(QStringLiteral("* Clique duplo no Profissional para Selecionar"), TabSelecao));
    PageControl1->addTab(TabSelecao, QStringLiteral("Seleção do Profissional"));
}

// The list of all surgeries comes from another module through a hook, so this form does not depend
// on it directly. Without the hook, or when it returns null, the page is still added and stays
// empty. The second hook passes the chosen professional and day back to EscolheDaAgenda; it
// captures this form, so the list must not call it after the form is gone.
void TMarcacCirurgica::montaTodas()
{
    TabTodas = new QWidget;
    auto* l = new QVBoxLayout(TabTodas);
    if (Ganchos_CPSMed().CriaAgendaCirurgica) {
        AgendaCirurgica = Ganchos_CPSMed().CriaAgendaCirurgica(TabTodas);
        if (AgendaCirurgica)
            l->addWidget(AgendaCirurgica);
        if (AgendaCirurgica && Ganchos_CPSMed().AoEscolherAgendaCirurgica)
            Ganchos_CPSMed().AoEscolherAgendaCirurgica(AgendaCirurgica,
                                                       [this](int medico, const QDate& dia) { EscolheDaAgenda(medico, dia); });
    }
    PageControl1->addTab(TabTodas, QStringLiteral("Todas Cirurgias"));
}

// Saves each state as its position in text, from "0" to "7", or to "8" when "Cancelada" is in the
// list. FEITO is compared with these values, so they must stay in step with the captions.
void TMarcacCirurgica::AplicaEstados()
{
    const QStringList captions = CaptionsEstadoCirurgia(cirurgiasemobito);
    QStringList valores;
    for (int i = 0; i < captions.size(); ++i)
        valores << QString::number(i);
    rgFeito->setItems(captions, valores);
}

// Rereads the professionals and keeps the current choice across the refill. The chosen code is
// taken before clear() loses it and looked up again afterwards. The signals are blocked meanwhile,
// so the passing changes of index are not taken for a choice.
void TMarcacCirurgica::abreListaMedicos()
{
    if (!ListaMedicos->database())
        return;
    const int atual = MedicoEscolhido();
    ListaMedicos->reopen();
    cbMedico->blockSignals(true);
    cbMedico->clear();
    // Code 0 stands for nobody chosen, which is what the `MedicoEscolhido() > 0` test in the
    // calendar handler relies on.
    cbMedico->addItem(QString(), 0);
    for (ListaMedicos->first(); !ListaMedicos->eof(); ListaMedicos->next())
        cbMedico->addItem(ListaMedicos->field(QStringLiteral("A_NOME")).asString(),
                          ListaMedicos->field(QStringLiteral("A_MEDICOS")).asInteger());
    // If the professional is no longer listed, findData gives -1 and max turns it into 0, the
    // blank entry.
    cbMedico->setCurrentIndex(std::max(0, cbMedico->findData(atual)));
    cbMedico->blockSignals(false);
}

// Stores the trimmed code behind each entry, since the query pads it to two characters. With the
// rooms closed only the blank entry remains. The refill leaves that blank entry selected, whatever
// room the current booking has.
void TMarcacCirurgica::preencheComboSalas()
{
    cbSala->clear();
    cbSala->addItem(QString(), QString());
    if (!Salas->active())
        return;
    for (Salas->first(); !Salas->eof(); Salas->next())
        cbSala->addItem(Salas->field(QStringLiteral("NOME")).asString() + QStringLiteral(" - ") +
                            Salas->field(QStringLiteral("ANDAR")).asString(),
                        Salas->field(QStringLiteral("SALA")).asString().trimmed());
}

void TMarcacCirurgica::preencheComboMotivos()
{
    cbMotivo->clear();
    // The blank entry carries an invalid QVariant, not 0, so that no reason chosen cannot be
    // mistaken for a reason whose INDICE is 0.
    cbMotivo->addItem(QString(), QVariant());
    if (!MotivoCancela->active())
        return;
    for (MotivoCancela->first(); !MotivoCancela->eof(); MotivoCancela->next())
        cbMotivo->addItem(MotivoCancela->field(QStringLiteral("NOME")).asString(),
                          MotivoCancela->field(QStringLiteral("INDICE")).asInteger());
}

// Runs each time the window becomes active, not only the first time, so that plans, professionals,
// rooms and reasons changed elsewhere are seen on return. Nothing is touched without a billing
// connection.
void TMarcacCirurgica::FormActivate()
{
    if (!Dados || !Dados->conexoes().Fatura)
        return;
    if (Dados->Convenio)
        Dados->Convenio->reopen();
    abreListaMedicos();
    // Wards and beds are shared with other forms through Dados, so they are opened only if closed
    // and are not reread here.
    for (db::DataSet* d : {Dados->Alas, Dados->Leitos})
        if (d && !d->active())
            d->open();
    // Coming back from a printed agenda, the flag is used up and MedicoCarregado keeps its value;
    // on other activations it takes the professional now in the combo.
    if (ImprimiuAgenda) {
        ImprimiuAgenda = false;
    } else {
        MedicoCarregado = MedicoEscolhido();
    }
    // FormDeactivate closed the rooms, so they have to be opened again before the combo can be
    // filled from them.
    Salas->reopen();
    preencheComboSalas();
    AplicaLayoutSus(EmpresaSus());
    PageControl2->setCurrentWidget(TabDados);
    QString obrigatorio;
    BuscaParametro(QStringLiteral("TIPCIRURGOOBRIGATORIO"), obrigatorio);
    // The rule is set on the field of the open data set, which is why an inactive one is skipped.
    // Only the value "S" switches it on; a missing parameter leaves the field as it is.
    if (obrigatorio == QLatin1String("S") && MarcaCirurgia->active())
        MarcaCirurgia->field(QStringLiteral("TIPOCIRURGIA")).required = true;
    MotivoCancela->reopen();
    preencheComboMotivos();
    if (SelecaoMedicos->active())
        SelecaoMedicos->close();
    SelecaoMedicos->open();
}

// Also runs when a dialog takes the activation from this window. The combo keeps its entries
// meanwhile, because they are copies and not read from the data set.
void TMarcacCirurgica::FormDeactivate()
{
    Salas->close();
}

// After printing, the form stays on the page and field where the user left it, and the flag is
// used up. Otherwise it goes to the booking page, and a professional already filled in is handled
// as if the user had just left the field.
void TMarcacCirurgica::FormShow()
{
    if (ImprimiuAgenda) {
        ImprimiuAgenda = false;
        return;
    }
    PageControl1->setCurrentWidget(TabMarcacao);
    edMedico->setFocus();
    if (!edMedico->text().trimmed().isEmpty())
        edMedicoExit();
}

void TMarcacCirurgica::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    FormShow();
}

// Serves the widgets that had this filter installed. The focus events are only observed and go on
// to their widget; the lookup keys are consumed.
bool TMarcacCirurgica::eventFilter(QObject* objeto, QEvent* e)
{
    if (objeto == GradeDia && e->type() == QEvent::FocusIn)
        GradeDiaEnter();
    // Qt does not support exceptions passing through its event delivery, so the call is wrapped in
    // the guard.
    if (objeto == edAutorizacao && e->type() == QEvent::FocusOut)
        ui::guarded([this] { SOLICITAGUIAExit(); });
    if (e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        // Space opens the list as F1 does, so it cannot be typed into the procedure fields.
        const bool lista = tecla == Qt::Key_F1 || tecla == Qt::Key_Space;
        for (int i = 0; i < 5 && lista; ++i)
            if (objeto == edCodAmb[size_t(i)] || objeto == edGrupoSus[size_t(i)]) {
                // The second argument is true for the keyboard and false for the button, so the
                // method can tell the two apart. Returning true afterwards keeps the space out of
                // the field.
                ui::guarded([this, i] { ListaProcedimentosClick(i, true); });
                return true;
            }
    }
    return QWidget::eventFilter(objeto, e);
}

// Qt sends these two events to the widgets inside a window as well, so this also works when the
// form is embedded in a larger one. The base class still gets each event.
bool TMarcacCirurgica::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        FormActivate();
    else if (e->type() == QEvent::WindowDeactivate)
        FormDeactivate();
    return QWidget::event(e);
}

void TMarcacCirurgica::keyPressEvent(QKeyEvent* e)
{
    // Escape cancels the booking and goes no further, so a surrounding dialog does not close on
    // it.
    if (e->key() == Qt::Key_Escape) {
        CancelarClick();
        return;
    }
    if (e->key() == Qt::Key_F1 && edMedico->hasFocus()) {
        if (Consulta) {
            Consulta->Label3->setText(QStringLiteral("Medicos"));
            // A result of 1 means a professional was picked; any other leaves the field as it was.
            // Setting the text from code emits no editingFinished, so edMedicoExit is called
            // directly to handle the new code.
            if (Consulta->ShowMedicos() == 1) {
                edMedico->setText(QString::number(Consulta->A_Medicos()));
                edMedicoExit();
            }
        }
        return;
    }
    QWidget::keyPressEvent(e);
}
