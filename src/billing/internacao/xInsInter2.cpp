/*
 * Edits the current row of the data module's Inter2 dataset in one window that is kept and reused
 * between calls. The constructor makes the window's own datasets first, then the pages bound to
 * them, then the connections. Bound controls and button handlers write straight into the fields of
 * Inter2, and that dataset's signals come back to adapt labels, size and enabled boxes. Each
 * showing rereads the stored row, resets what the last use left behind and fits the window to the
 * plan and the screen.
 */
#include "billing/internacao/xInsInter2.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFormLayout>
#include <QFrame>
#include <QGuiApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/xParametros.h"
#include "data/consulta/xConsulta.h"
#include "data/consulta/pickers/xConsultaConvenio.h"
#include "data/xAcessos.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/Modal.h"
#include "printing/xParametrosLidos.h"

namespace {

// Makes a control bound to a field of Inter2 and gives it the field's name as object name. The
// data module must exist by then, because the binding goes through its data source.
template <class Controle>
Controle* ligado(QWidget* pai, const char* campo)
{
    Controle* c = nullptr;
    // The radio group takes its title before its parent, unlike the other controls. The choice is
    // made at compile time, since the branch that is not taken would not compile for the type at
    // hand.
    if constexpr (std::is_same_v<Controle, ui::DBRadioGroup>)
        c = new Controle(QString(), pai);
    else
        c = new Controle(pai);
    c->bind(Dados->xInter2, QString::fromLatin1(campo));
    c->setObjectName(QString::fromLatin1(campo));
    return c;
}

// Auto-default is switched off because a push button in a QDialog has it on, and Enter in an edit
// box would then press a button of the form.
QPushButton* botao(QWidget* pai, const QString& texto, const char* nome)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    return b;
}

}  // namespace

// Hands out the one window, building it on first use. The QPointer turns null when the window is
// deleted, for example together with the owner that Mostra gave it, so the next call builds a new
// window instead of returning a reference to a dead one.
TInsInter2& TInsInter2::Instancia()
{
    static QPointer<TInsInter2> mantido;
    if (!mantido) {
        mantido = new TInsInter2;
        // It binds the data module's datasets, so it goes with the module.
        QObject::connect(Dados, &QObject::destroyed, [] { delete mantido.data(); });
    }
    return *mantido;
}

// Shows the kept window for a new owner, either waiting in a modal loop or returning at once. The
// general discount box and its label appear only when particular is true, and they are set on each
// call because the window still has the state of the previous one.
void TInsInter2::Mostra(QWidget* dono, bool modal, bool particular)
{
    TInsInter2& f = Instancia();
    f.DBEdit8->setVisible(particular);
    f.Label19->setVisible(particular);
    // The flags are passed along because setParent() with the parent alone would reset them and
    // turn the dialog into a child widget inside its owner. Reparenting also hides the window, so
    // it has to come before the showing below. With a null dono the former parent stays.
    if (dono && f.parentWidget() != dono)
        f.setParent(dono, f.windowFlags());
    if (modal) {
        ui::Modal::exec(f);
        return;
    }
    f.show();
    f.raise();
}

// The order of the steps matters: grids and lookups need the data sources, pictures and parameters
// need the buttons of the pages, and the connections need every widget they name. The datasets and
// widgets are children of the window and go with it.
TInsInter2::TInsInter2(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("InsInter2"));
    setWindowTitle(QStringLiteral("Informações sobre os Dados"));
    db::Database* banco = Dados->conexoes().Fatura;
    db::Transaction* tr = Dados->conexoes().TransFatura;
    Posse = new db::DataSet(banco, tr, this);
    // The left joins keep a POSSE row in the list even when its user or the user's department is
    // not found; the name columns are then null. The newest entry comes first.
    Posse->sql().setLines({QStringLiteral("SELECT POSSE.*, USUARIOS.A_NOME, DEPTO.NOME"),
                           QStringLiteral("FROM POSSE LEFT JOIN USUARIOS ON (USUARIOS.CODIGO = POSSE.USUARIO)"),
                           QStringLiteral("LEFT JOIN DEPTO ON (DEPTO.DEPTO = USUARIOS.DEPTO)"),
                           QStringLiteral("WHERE POSSE.INTER2NO = :INTER2NO"), QStringLiteral("ORDER BY POSSE.DATA DESC")});
    // The select joins three tables, so the one to write to is named here with its key, and new
    // rows take that key from the generator.
    Posse->setUpdateTable(QStringLiteral("POSSE"), QStringLiteral("INDICE"));
    Posse->setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_POSSE"));
    Acompanhamento = new db::DataSet(banco, tr, this);
    Acompanhamento->sql().setLines({QStringLiteral("SELECT * FROM CPS_ACOMP"),
                                    QStringLiteral("WHERE TRATAMENTO = :TRATAMENTO AND CODIGOCPS = :CODIGOCPS"),
                                    QStringLiteral("ORDER BY DATA DESC")});
    Acompanhamento->setUpdateTable(QStringLiteral("CPS_ACOMP"), QStringLiteral("INDICE"));
    Acompanhamento->setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_ACOMP"));
    TISS113 = new db::DataSet(banco, tr, this);
    // The code is joined to the text under the text's own column name, so the lookup can show
    // both: a row with code 12 and description "X" is listed as "X - 12". A null description would
    // make the whole text null.
    TISS113->sql().setLines({QStringLiteral("SELECT CODIGO, DESCRICAO || ' - ' || CODIGO AS DESCRICAO FROM TISS113"),
                             QStringLiteral("ORDER BY CODIGO")});
    TISS114 = new db::DataSet(banco, tr, this);
    TISS114->sql().setLines({QStringLiteral("SELECT CODIGO, DESCRICAO || ' - ' || CODIGO AS DESCRICAO FROM TISS114"),
                             QStringLiteral("ORDER BY CODIGO")});
    EmpAuditoria = new db::DataSet(banco, tr, this);
    EmpAuditoria->sql().setLines({QStringLiteral("SELECT INDICE, NOME FROM EMPAUDITORIA"), QStringLiteral("ORDER BY NOME")});
    xPosse = new db::DataSource(Posse, this);
    xAcompanhamento = new db::DataSource(Acompanhamento, this);
    xTISS113 = new db::DataSource(TISS113, this);
    xTISS114 = new db::DataSource(TISS114, this);
    xEmpAuditoria = new db::DataSource(EmpAuditoria, this);

    auto* raiz = new QVBoxLayout(this);
    auto* titulo = new QHBoxLayout;
    auto* faixa = new QLabel(QStringLiteral("T R A T A M E N T O     D A   C O N T A"), this);
    faixa->setAlignment(Qt::AlignCenter);
    titulo->addWidget(faixa, 1);
    BitBtn4 = botao(this, QStringLiteral("X"), "BitBtn4");
    titulo->addWidget(BitBtn4);
    raiz->addLayout(titulo);

    // The pages scroll inside the window, so that the window fits a small screen and its
    // Confirm and Cancel stay in sight below them.
    auto* rolagem = new QScrollArea(this);
    // AdaptaAoPlano looks the scroll area up by this name. If the name changed here alone, the
    // search would give null and the window would no longer be widened, nor the data page
    // rearranged.
    rolagem->setObjectName(QStringLiteral("rolagemPaginas"));
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setWidgetResizable(true);
    // No parent is given, because setWidget() below makes the scroll area the owner of the tab
    // widget.
    PageControl1 = new QTabWidget;
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setTabPosition(QTabWidget::West);
    rolagem->setWidget(PageControl1);
    raiz->addWidget(rolagem, 1);
    // The order of these calls is the order of the tabs, and the first page added becomes the
    // current one. Pages are found later by indexOf() on their widget and not by number, so a page
    // may be moved here without touching the parameter code.
    criaPaginaDados();
    criaPaginaObservacoes();
    criaPaginaProrrogacao();
    criaPaginaDescontos();
    criaPaginaAcompanhamento();
    criaPaginaPosicao();

    PanelBotoes = new QWidget(this);
    auto* rodape = new QHBoxLayout(PanelBotoes);
    Confirmar = botao(PanelBotoes, QStringLiteral("Confirmar"), "Confirmar");
    NaoConfirmar = botao(PanelBotoes, QStringLiteral("Cancelar"), "NaoConfirmar");
    btCapaPront = botao(PanelBotoes, QStringLiteral("Capa Prontuário"), "btCapaPront");
    Fechar = botao(PanelBotoes, QStringLiteral("Fechar"), "Fechar");
    rodape->addWidget(btCapaPront);
    rodape->addStretch(1);
    rodape->addWidget(Fechar);
    rodape->addWidget(Confirmar);
    rodape->addWidget(NaoConfirmar);
    raiz->addWidget(PanelBotoes);

    // Opening: pictures, hidden pages, captions, lists, the record cover, the variant.
    const QString figuras = QCoreApplication::applicationDirPath() + QStringLiteral("/figuras/");
    // BitBtn1 belongs to the extension page, so this table can only be filled after the pages are
    // built. A picture that is not in the folder leaves its button with the text alone.
    const std::pair<QPushButton*, const char*> figurasBotoes[] = {
        {Confirmar, "gravar.bmp"}, {NaoConfirmar, "cancelar.bmp"}, {BitBtn1, "print1.bmp"}};
    for (const auto& [b, arquivo] : figurasBotoes)
        if (QFile::exists(figuras + QString::fromLatin1(arquivo)))
            b->setIcon(QIcon(figuras + QString::fromLatin1(arquivo)));
    if (ParametroSim("ocultatratprogdesconto")) {
        PageControl1->setTabVisible(PageControl1->indexOf(TabSheet3), false);
        PageControl1->setTabVisible(PageControl1->indexOf(tsDescontos), false);
    }
    // Only the caption of the first choice changes. The value stored for it is still "1", so rows
    // saved under either caption mean the same to the database.
    if (ParametroSim("enfermariaparahospitaldia"))
        DBRadioTipoGuia->button(0)->setText(QStringLiteral("Hospital Dia"));
    criaListas();
    btCapaPront->setEnabled(ParametroSim("CapaProntuarioBravent"));
    endoscopia_ = ParametroSim("InstTratamentoEndoscopia");
    // Comes after the pages, whose groups it hides and extends. The flag is kept because
    // AdaptaAoPlano takes a taller base height from it.
    if (endoscopia_)
        aplicaVarianteEndoscopia();

    connect(Confirmar, &QPushButton::clicked, this, &TInsInter2::ConfirmarClick);
    connect(NaoConfirmar, &QPushButton::clicked, this, &TInsInter2::NaoConfirmarClick);
    connect(BitBtn4, &QPushButton::clicked, this, [this] { Fecha(QDialog::Rejected); });
    connect(Fechar, &QPushButton::clicked, this, [this] { Fecha(QDialog::Rejected); });
    connect(btCapaPront, &QPushButton::clicked, this, &TInsInter2::CapaProntuarioClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TInsInter2::RelatorioClick);
    connect(SpeedButton12, &QPushButton::clicked, this, &TInsInter2::AlterarParcelaClick);
    connect(BotaoAuditoria, &QPushButton::clicked, this, &TInsInter2::AuditoriaClick);
    connect(BotaoDiaria, &QPushButton::clicked, this, &TInsInter2::EscolheDiaria);
    connect(BotaoAssistencia, &QPushButton::clicked, this, &TInsInter2::EscolheAssistencia);
    connect(BotaoCalcular, &QPushButton::clicked, this, &TInsInter2::CalcularClick);
    connect(BotaoAssumir, &QPushButton::clicked, this, &TInsInter2::AssumirClick);
    connect(BotaoIndicarResponsavel, &QPushButton::clicked, this, &TInsInter2::IndicarResponsavelClick);
    connect(BotaoConfirmarProtocolo, &QPushButton::clicked, this, &TInsInter2::ConfirmarProtocoloClick);
    // Connected only after the pages are in place, since adding the first tab already emits
    // currentChanged and would run these handlers during construction. Arriving at any page other
    // than the position page runs EscondePosse, even when the position page was not the one left.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int) {
        if (PageControl1->currentWidget() == tsPosicao)
            MostraPosse();
        else
            EscondePosse();
        if (PageControl1->currentWidget() == tsAcompanhamento)
            MostraAcompanhamento();
    });
    // The table holds page pointers, so it has to follow the creation of the pages. The lambda
    // copies the pointer under its own name because a structured binding cannot be captured
    // directly in C++17.
    const std::pair<const char*, QWidget*> teclas[] = {{"F7", TabSheet1}, {"F8", TabSheet2}, {"F9", TabSheet3}};
    for (const auto& [tecla, pagina] : teclas) {
        auto* atalho = new QShortcut(QKeySequence(QString::fromLatin1(tecla)), this);
        connect(atalho, &QShortcut::activated, this, [this, pagina = pagina] { PageControl1->setCurrentWidget(pagina); });
    }
    auto* f12 = new QShortcut(QKeySequence(QStringLiteral("F12")), this);
    connect(f12, &QShortcut::activated, this, &TInsInter2::AuditoriaClick);

    // The clear buttons and the double clicks that put today's date.
    const auto limpa = [](std::initializer_list<const char*> campos) {
        // The names are copied into a QList because the array behind an initializer_list is gone
        // once limpa returns, long before a click. The pointers themselves stay valid, as they
        // point to string literals. The dataset is looked up at the time of the click.
        return [campos = QList<const char*>(campos)] {
            db::DataSet& p = *Dados->Inter2;
            // A field can be changed only while its row is being edited. A row already in Edit or
            // Insert goes on as it is, and the clearing joins the changes already made there;
            // nothing is posted here.
            if (p.state() == db::State::Browse)
                p.edit();
            for (const char* c : campos)
                p.field(QString::fromLatin1(c)).clear();
        };
    };
    connect(LimpaDataFinal, &QPushButton::clicked, this, limpa({"A_DATAFIM", "A_HORAFIM"}));
    connect(LimpaDataFatura, &QPushButton::clicked, this, limpa({"A_DATADIA"}));
    connect(LimpaDataEnvio, &QPushButton::clicked, this, limpa({"A_ENVIO"}));
    connect(LimpaTravaDia, &QPushButton::clicked, this, limpa({"TRAVADIA"}));
    connect(LimpaAuditExterna, &QPushButton::clicked, this, limpa({"AUDITEXTERNA"}));
    // The daily rate, its starting hour and the assistance are cleared together, so no starting
    // hour remains without the entries it belongs to.
    connect(LimpaAutomaticos, &QPushButton::clicked, this, limpa({"DIARIAAUTO", "DIARIAHORA", "ASSISTAUTO"}));
    // These three boxes are watched for the double click that fills in today's date. The end date
    // is also watched for losing the focus while empty.
    for (QWidget* w : {static_cast<QWidget*>(DBEditEnvio), static_cast<QWidget*>(DBEditDataDia),
                       static_cast<QWidget*>(DBEditDataFim)})
        w->installEventFilter(this);
    // These four are watched for F1, which eventFilter turns into a click on the search button
    // beside the box.
    DBEditTratamento->installEventFilter(this);
    DBEditConvenio->installEventFilter(this);
    DBEditMedico->installEventFilter(this);
    DBEditTratamento2->installEventFilter(this);

    // The lookups of the first page.
    connect(BuscarTratamento, &QPushButton::clicked, this, [this] {
        // In Browse this starts a new row instead of editing the current one, in line with
        // EstadoMudou, which opens the treatment box only in Insert. The row is appended before
        // the picker opens, so it is there even when nothing is picked.
        if (Dados->Inter2->state() == db::State::Browse)
            Dados->Inter2->append();
        // The picker is a shared global: an existing one is used again, and its caption is set on
        // each call because the doctors' search writes another text into the same label. A result
        // of 1 means something was picked; with any other the field stays as it was.
        TConsulta* consulta = Consulta ? Consulta : CriaConsulta();
        consulta->Label3->setText(QStringLiteral("Tratamento"));
        if (consulta->ShowTratamento() == 1)
            Dados->Inter2->field(QStringLiteral("TRATAMENTO")).setAsInteger(consulta->Tratamento());
    });
    connect(BuscarTratamento2, &QPushButton::clicked, this, [this] {
        TConsulta* consulta = Consulta ? Consulta : CriaConsulta();
        consulta->Label3->setText(QStringLiteral("Tratamento"));
        // Here the row goes into Edit only after a pick, so leaving the picker without a choice
        // does not change the dataset's state.
        if (consulta->ShowTratamento() == 1) {
            editaSeNavegando();
            Dados->Inter2->field(QStringLiteral("TRATAMENTO2")).setAsInteger(consulta->Tratamento());
        }
    });
    connect(BuscarConvenio, &QPushButton::clicked, this, [this] {
        // The row goes into Edit before the picker opens, so it stays in Edit even if no plan is
        // chosen.
        editaSeNavegando();
        TConsultaConvenio* c = ConsultaConvenio ? ConsultaConvenio : CriaConsultaConvenio();
        if (c->Show() == 1)
            Dados->Inter2->field(QStringLiteral("CONVENIO")).setValue(c->CodigoConv());
    });
    connect(BuscarMedico, &QPushButton::clicked, this, [this] {
        editaSeNavegando();
        TConsulta* consulta = Consulta ? Consulta : CriaConsulta();
        consulta->Label3->setText(QStringLiteral("Medicos"));
        if (consulta->ShowMedicos() == 1)
            Dados->Inter2->field(QStringLiteral("A_MEDICOS")).setAsInteger(consulta->A_Medicos());
    });

    // Whatever the period shows, the form follows its plan and its state.
    connect(Dados->xInter2, &db::DataSource::dataChanged, this, [this](db::Field*) {
        // A hidden window ignores the signal, so browsing the dataset elsewhere does not resize
        // it. Nothing is lost, because FormActivate adapts the form again on the next showing.
        if (isVisible())
            AdaptaAoPlano();
    });
    connect(Dados->xInter2, &db::DataSource::recordChanged, this, [this] {
        if (isVisible())
            AdaptaAoPlano();
    });
    // Has no visibility test, so the treatment box already has its right enabled state when
    // FormActivate decides where to put the focus.
    connect(Dados->xInter2, &db::DataSource::stateChanged, this, &TInsInter2::EstadoMudou);
}

TInsInter2::~TInsInter2() = default;

// Builds the first page from two grids. The labelled boxes of the upper grid are recorded in
// celulasDados_ and placed by arrumaDados, so they can be laid out again for another screen width;
// the groups of choices go straight into the lower grid.
void TInsInter2::criaPaginaDados()
{
    TabSheet1 = new QWidget(PageControl1);
    PageControl1->addTab(TabSheet1, QStringLiteral("Dados - F7"));
    auto* v = new QVBoxLayout(TabSheet1);
    gradeDados_ = new QGridLayout;
    v->addLayout(gradeDados_);
    auto* g = new QGridLayout;
    v->addLayout(g);
    int linha = 0;
    // Records a cell instead of placing it. The row is the value of linha at the time of the call,
    // so both halves of a row must be recorded before it is raised. Of col only "greater than
    // zero" counts, and it means the right half; the true column is worked out in arrumaDados.
    const auto rotulo = [&](const QString& texto, QWidget* w, int col = 0, QWidget* extra = nullptr) {
        auto* l = new QLabel(texto, TabSheet1);
        // The label names its box, for a screen reader too.
        l->setBuddy(w);
        celulasDados_.append({l, w, extra, linha, col > 0});
        return l;
    };
    DBEditTratamento = ligado<ui::DBEdit>(TabSheet1, "TRATAMENTO");
    BuscarTratamento = botao(TabSheet1, QStringLiteral("Buscar Tratamento"), "BuscarTratamento");
    rotulo(QStringLiteral("Tratamento"), DBEditTratamento, 0, BuscarTratamento);
    ++linha;
    DBEditConvenio = ligado<ui::DBEdit>(TabSheet1, "CONVENIO");
    BuscarConvenio = botao(TabSheet1, QStringLiteral("Buscar Convênio"), "BuscarConvenio");
    rotulo(QStringLiteral("Convênio"), DBEditConvenio, 0, BuscarConvenio);
    ++linha;
    DBEditMedico = ligado<ui::DBEdit>(TabSheet1, "A_MEDICOS");
    BuscarMedico = botao(TabSheet1, QStringLiteral("Buscar Médico"), "BuscarMedico");
    rotulo(QStringLiteral("Médico"), DBEditMedico, 0, BuscarMedico);
    ++linha;
    DBEditData = ligado<ui::DBDateEdit>(TabSheet1, "A_DATA");
    DBEditHora = ligado<ui::DBEdit>(TabSheet1, "A_HORA");
    rotulo(QStringLiteral("Data Inicial"), DBEditData);
    rotulo(QStringLiteral("Hora"), DBEditHora, 3);
    ++linha;
    DBEditDataFim = ligado<ui::DBDateEdit>(TabSheet1, "A_DATAFIM");
    DBEditHoraFim = ligado<ui::DBEdit>(TabSheet1, "A_HORAFIM");
    LimpaDataFinal = botao(TabSheet1, QStringLiteral("Limpa Data Final"), "LimpaDataFinal");
    rotulo(QStringLiteral("Data Final"), DBEditDataFim);
    rotulo(QStringLiteral("Hora"), DBEditHoraFim, 3, LimpaDataFinal);
    ++linha;
    DBEditParcela = ligado<ui::DBEdit>(TabSheet1, "PARCELA");
    SpeedButton12 = botao(TabSheet1, QStringLiteral("Alterar da parcela"), "SpeedButton12");
    rotulo(QStringLiteral("Parcela"), DBEditParcela, 0, SpeedButton12);
    DBEditEnvio = ligado<ui::DBDateEdit>(TabSheet1, "A_ENVIO");
    LimpaDataEnvio = botao(TabSheet1, QStringLiteral("Limpa Data de Envio da Parcela"), "LimpaDataEnvio");
    rotulo(QStringLiteral("Data de Envio"), DBEditEnvio, 3, LimpaDataEnvio);
    ++linha;
    DBEditDataDia = ligado<ui::DBDateEdit>(TabSheet1, "A_DATADIA");
    LimpaDataFatura = botao(TabSheet1, QStringLiteral("Limpa Data de Fatura"), "LimpaDataFatura");
    rotulo(QStringLiteral("Faturado em"), DBEditDataDia, 0, LimpaDataFatura);
    DBEditTravaDia = ligado<ui::DBDateEdit>(TabSheet1, "TRAVADIA");
    LimpaTravaDia = botao(TabSheet1, QStringLiteral("Limpa Data de Auditoria até"), "LimpaTravaDia");
    LabelTravaDia = rotulo(QStringLiteral("Auditoria"), DBEditTravaDia, 3, LimpaTravaDia);
    ++linha;
    DBEditAuditExterna = ligado<ui::DBDateEdit>(TabSheet1, "AUDITEXTERNA");
    LimpaAuditExterna = botao(TabSheet1, QStringLiteral("Limpa Data de Auditoria até"), "LimpaAuditExterna");
    rotulo(QStringLiteral("Auditória Ext"), DBEditAuditExterna, 0, LimpaAuditExterna);
    DBEditGuia = ligado<ui::DBEdit>(TabSheet1, "A_GUIA");
    rotulo(QStringLiteral("n Guia Oper."), DBEditGuia, 3);
    ++linha;
    DBEditAutoriza = ligado<ui::DBEdit>(TabSheet1, "AUTORIZA");
    rotulo(QStringLiteral("Senha"), DBEditAutoriza);
    DBEditGuiaSol = ligado<ui::DBEdit>(TabSheet1, "GUIASOL");
    LabelGuiaSol = rotulo(QStringLiteral("Guia Solicitação"), DBEditGuiaSol, 3);
    ++linha;
    DBEditRemessa = ligado<ui::DBEdit>(TabSheet1, "REMESSA");
    rotulo(QStringLiteral("Remessa"), DBEditRemessa);
    DBEditTratamento2 = ligado<ui::DBEdit>(TabSheet1, "TRATAMENTO2");
    BuscarTratamento2 = botao(TabSheet1, QStringLiteral("Buscar Tratamento"), "BuscarTratamento2");
    rotulo(QStringLiteral("Vincular Tratamento"), DBEditTratamento2, 3, BuscarTratamento2);
    ++linha;
    // Ten rows have been counted here. arrumaDados adds this number to the right half's rows when
    // it puts the halves one above the other: the hour beside the start date, in row 3, then goes
    // to row 13.
    linhasDados_ = linha;
    // With the largest width a widget can have, the side-by-side layout is kept. The screen's real
    // width is taken into account later, in AdaptaAoPlano.
    arrumaDados(QWIDGETSIZE_MAX);
    linha = 0;

    DBRadioFatura = ligado<ui::DBRadioGroup>(TabSheet1, "FATURA");
    DBRadioFatura->setTitle(QStringLiteral("Tipo de Faturamento"));
    DBRadioFatura->setItems({QStringLiteral("Clinico"), QStringLiteral("U.T.I."), QStringLiteral("Semi"),
                             QStringLiteral("UTI-Neuro"), QStringLiteral("Cirurgico")},
                            {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                             QStringLiteral("5")});
    g->addWidget(DBRadioFatura, linha, 0, 1, 2);
    DBRadioTipoGuia = ligado<ui::DBRadioGroup>(TabSheet1, "TIPOGUIA");
    DBRadioTipoGuia->setTitle(QStringLiteral("Tipo de Guia"));
    // Captions and stored values are two lists matched by position, so they must be changed
    // together. The values are codes and not positions: the third choice stores "+" where its
    // neighbours store digits.
    DBRadioTipoGuia->setItems({QStringLiteral("Enfermaria"), QStringLiteral("Apartamento"), QStringLiteral("UTI"),
                               QStringLiteral("CCirurgico")},
                              {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("+"), QStringLiteral("4")});
    g->addWidget(DBRadioTipoGuia, linha, 2, 1, 2);
    DBRadioVia = ligado<ui::DBRadioGroup>(TabSheet1, "A_VIA");
    DBRadioVia->setTitle(QStringLiteral("Via"));
    // These values start at 0, unlike those of the other groups on this page, so "Unico" stores
    // "0" and a null field is not the same as the first choice.
    DBRadioVia->setItems({QStringLiteral("Unico"), QStringLiteral("Diferente 70%"), QStringLiteral("Mesma Via 50%")},
                         {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")});
    g->addWidget(DBRadioVia, linha, 4, 1, 2);
    ++linha;
    DBRadioMotivoAlta = ligado<ui::DBRadioGroup>(TabSheet1, "MOTIVOALTA");
    DBRadioMotivoAlta->setTitle(QStringLiteral("Tipo de Alta"));
    DBRadioMotivoAlta->setItems({QStringLiteral("Alta"), QStringLiteral("Obito"), QStringLiteral("Transferência Ext."),
                                 QStringLiteral("Suspensas"), QStringLiteral("A pedido"),
                                 QStringLiteral("Alta administrativa")},
                                {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                                 QStringLiteral("5"), QStringLiteral("6")});
    g->addWidget(DBRadioMotivoAlta, linha, 0, 1, 2);
    // Both members point to the same widget, so hiding GrupoEnfermaria in the endoscopy variant
    // hides the radio group itself.
    GrupoEnfermaria = DBRadioEnfermaria = ligado<ui::DBRadioGroup>(TabSheet1, "TIPOENFERMARIA");
    DBRadioEnfermaria->setTitle(QStringLiteral("Tipo de Enfermaria"));
    DBRadioEnfermaria->setItems({QStringLiteral("Quarto Ind."), QStringLiteral("Enf c/ 2 Leitos"),
                                 QStringLiteral("Enf 3 ou + Leit")},
                                {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    g->addWidget(DBRadioEnfermaria, linha, 2, 1, 2);
    GrupoPendencias = new QWidget(TabSheet1);
    auto* pend = new QVBoxLayout(GrupoPendencias);
    pend->addWidget(new QLabel(QStringLiteral("Pendências"), GrupoPendencias));
    // The second text of each pair has accents and is read as UTF-8 below; fromLatin1, good enough
    // for the plain field names, would show each accented letter as two characters.
    const std::pair<const char*, const char*> pendencias[] = {
        {"MEDICA", "Médica"}, {"ENFERMAGEM", "Enfermagem"}, {"ADM", "Administrativa"}, {"DHE", "+30% s/ DHE"}};
    for (const auto& [campo, texto] : pendencias) {
        auto* c = ligado<ui::DBEdit>(GrupoPendencias, campo);
        c->setPlaceholderText(QString::fromUtf8(texto));
        pend->addWidget(c);
    }
    g->addWidget(GrupoPendencias, linha, 4, 1, 2);
    ++linha;
    DBComboTipoTrat = ligado<ui::DBComboBox>(TabSheet1, "TIPOTRAT");
    DBComboTipoTrat->setItems({QStringLiteral("U.T.I. Geral"), QStringLiteral("Semi Geral"), QStringLiteral("UTI-Neuro"),
                               QStringLiteral("Semi I"), QStringLiteral("Semi II"), QStringLiteral("Apartamento Clinico"),
                               QStringLiteral("Enfermaria Clinico"), QStringLiteral("Apartamento Cirurgico"),
                               QStringLiteral("Enfermaria Cirurgico"), QStringLiteral("Pediatria"),
                               QStringLiteral("Oncologia")});
    DBComboTipoTrat->setPickListOnly(true);
    rotulo(QStringLiteral("Classificação"), DBComboTipoTrat);
    DBComboTipoFaturamento = ligado<ui::DBComboBox>(TabSheet1, "TIPOFATURAMENTO_TISS");
    // The box offers the bare digits that the field stores, which is why the label below has to
    // spell out what each one means.
    DBComboTipoFaturamento->setItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    DBComboTipoFaturamento->setToolTip(QStringLiteral("Campo 17 - Guia TISS - Tag ANS:TipoFaturamento"));
    // The kinds' legend is the label: it breaks into lines rather than widen its column.
    rotulo(QStringLiteral("1 - Parcial, 2 - Conta Final, 3 - P. Complementar, 4 - Conta Única"), DBComboTipoFaturamento, 3)
        ->setWordWrap(true);
    ++linha;
    DBLookupAcomodacao = ligado<ui::DBLookupComboBox>(TabSheet1, "TIPOACOMODACAO");
    DBLookupAcomodacao->setList(xTISS113, QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"));
    rotulo(QStringLiteral("Acomodação"), DBLookupAcomodacao);
    DBLookupAltaTiss = ligado<ui::DBLookupComboBox>(TabSheet1, "TIPOALTATISS");
    DBLookupAltaTiss->setList(xTISS114, QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"));
    rotulo(QStringLiteral("Motivo Alta TISS"), DBLookupAltaTiss, 3);
    ++linha;
    DBLookupAuditoria = ligado<ui::DBLookupComboBox>(TabSheet1, "RAT_COD");
    DBLookupAuditoria->setList(xEmpAuditoria, QStringLiteral("INDICE"), QStringLiteral("NOME"));
    rotulo(QStringLiteral("Empresa de Auditoria"), DBLookupAuditoria);
    DBEditRat = ligado<ui::DBEdit>(TabSheet1, "RAT");
    DBEditDataRat = ligado<ui::DBDateEdit>(TabSheet1, "DATARAT");
    // The date takes the place of the extra widget, the third column that other cells use for a
    // button, so it needs no label of its own and moves along with the RAT box.
    rotulo(QStringLiteral("RAT"), DBEditRat, 3, DBEditDataRat);
    ++linha;
    BotaoAuditoria = botao(TabSheet1, QStringLiteral("Auditória - F12"), "BotaoAuditoria");
    g->addWidget(BotaoAuditoria, linha, 0);
}

// The two entry buttons sit beside the boxes of the fields they are for, and one button below
// clears both of those fields and the starting hour.
void TInsInter2::criaPaginaObservacoes()
{
    TabSheet2 = new QWidget(PageControl1);
    PageControl1->addTab(TabSheet2, QStringLiteral("Observações - F8"));
    auto* v = new QVBoxLayout(TabSheet2);
    DBMemoObservacao = ligado<ui::DBMemo>(TabSheet2, "OBSERVACAO");
    v->addWidget(DBMemoObservacao, 1);
    auto* f = new QFormLayout;
    DBEditDiariaAuto = ligado<ui::DBEdit>(TabSheet2, "DIARIAAUTO");
    BotaoDiaria = botao(TabSheet2, QStringLiteral("Lançamento de Diária"), "BotaoDiaria");
    auto* l1 = new QHBoxLayout;
    l1->addWidget(DBEditDiariaAuto);
    l1->addWidget(BotaoDiaria);
    f->addRow(QStringLiteral("Diária"), l1);
    DBEditAssistAuto = ligado<ui::DBEdit>(TabSheet2, "ASSISTAUTO");
    BotaoAssistencia = botao(TabSheet2, QStringLiteral("Lançamento de Assistencia"), "BotaoAssistencia");
    auto* l2 = new QHBoxLayout;
    l2->addWidget(DBEditAssistAuto);
    l2->addWidget(BotaoAssistencia);
    f->addRow(QStringLiteral("Assistência"), l2);
    DBEditDiariaHora = ligado<ui::DBEdit>(TabSheet2, "DIARIAHORA");
    f->addRow(QStringLiteral("A partir de"), DBEditDiariaHora);
    LimpaAutomaticos = botao(TabSheet2, QStringLiteral("Limpar Diaria, Assistencia e Hora Inicio"), "LimpaAutomaticos");
    f->addRow(LimpaAutomaticos);
    v->addLayout(f);
}

// Mixes bound controls, which write to the current row of Inter2, with the report's options at the
// bottom, which belong to no field.
void TInsInter2::criaPaginaProrrogacao()
{
    TabSheet3 = new QWidget(PageControl1);
    PageControl1->addTab(TabSheet3, QStringLiteral("Prorrogação - F9"));
    auto* f = new QFormLayout(TabSheet3);
    auto* tipo = ligado<ui::DBRadioGroup>(TabSheet3, "TIPO");
    tipo->setItems({QStringLiteral("Internação"), QStringLiteral("Prorrogação")}, {QStringLiteral("1"), QStringLiteral("2")});
    f->addRow(tipo);
    DBEditMedicoSol = ligado<ui::DBEdit>(TabSheet3, "MEDICOSOL");
    f->addRow(QStringLiteral("Médico Solicitante"), DBEditMedicoSol);
    DBEditCodServ1 = ligado<ui::DBEdit>(TabSheet3, "CODSERV1");
    DBEditCodServ2 = ligado<ui::DBEdit>(TabSheet3, "CODSERV2");
    DBEditCodServ3 = ligado<ui::DBEdit>(TabSheet3, "CODSERV3");
    auto* codigos = new QHBoxLayout;
    codigos->addWidget(DBEditCodServ1);
    codigos->addWidget(DBEditCodServ2);
    codigos->addWidget(DBEditCodServ3);
    f->addRow(QStringLiteral("Procedimentos"), codigos);
    DBEditDiaria = ligado<ui::DBEdit>(TabSheet3, "DIARIA");
    f->addRow(QStringLiteral("Diárias"), DBEditDiaria);
    // Bound to the same field as the combo of the data page, so both show the one stored digit. A
    // new kind of billing would have to be added in both places.
    auto* tiss = ligado<ui::DBRadioGroup>(TabSheet3, "TIPOFATURAMENTO_TISS");
    tiss->setItems({QStringLiteral("Parcial"), QStringLiteral("Final"), QStringLiteral("Complementar"),
                    QStringLiteral("Total")},
                   {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    f->addRow(tiss);
    DBMemoHistorico = ligado<ui::DBMemo>(TabSheet3, "OBSERVACAO2");
    f->addRow(QStringLiteral("Histórico"), DBMemoHistorico);
    // The period and the printer box are plain widgets: typing in them neither puts Inter2 into
    // Edit nor saves anything with the row.
    w_DataInicio = new QLineEdit(TabSheet3);
    w_DataInicio->setObjectName(QStringLiteral("w_DataInicio"));
    w_DataFim = new QLineEdit(TabSheet3);
    w_DataFim->setObjectName(QStringLiteral("w_DataFim"));
    auto* datas = new QHBoxLayout;
    datas->addWidget(w_DataInicio);
    datas->addWidget(w_DataFim);
    f->addRow(QStringLiteral("Período"), datas);
    w_Direto = new QCheckBox(QStringLiteral("Direto p/ Impressora"), TabSheet3);
    BitBtn1 = botao(TabSheet3, QStringLiteral("Relatório"), "BitBtn1");
    auto* imprime = new QHBoxLayout;
    imprime->addWidget(w_Direto);
    imprime->addWidget(BitBtn1);
    f->addRow(imprime);
}

void TInsInter2::criaPaginaDescontos()
{
    tsDescontos = new QWidget(PageControl1);
    PageControl1->addTab(tsDescontos, QStringLiteral("Descontos"));
    auto* v = new QVBoxLayout(tsDescontos);
    ListaTipos = new QListWidget(tsDescontos);
    ListaTipos->setObjectName(QStringLiteral("ListaTipos"));
    // Each type starts checked, so a calculation covers them all unless the user takes some out.
    for (const QString& t : TiposDesconto()) {
        auto* item = new QListWidgetItem(t, ListaTipos);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    v->addWidget(ListaTipos, 1);
    auto* f = new QFormLayout;
    w_Percentual = new QLineEdit(QStringLiteral("0"), tsDescontos);
    w_Percentual->setObjectName(QStringLiteral("w_Percentual"));
    f->addRow(QStringLiteral("Percentual"), w_Percentual);
    BotaoCalcular = botao(tsDescontos, QStringLiteral("Calcular"), "BotaoCalcular");
    f->addRow(BotaoCalcular);
    DBEdit8 = ligado<ui::DBEdit>(tsDescontos, "DESCONTO");
    // Replaces the object name "DESCONTO" that ligado has just set. The box is still bound to that
    // field.
    DBEdit8->setObjectName(QStringLiteral("DBEdit8"));
    Label19 = new QLabel(QStringLiteral("Desconto Geral %"), tsDescontos);
    f->addRow(Label19, DBEdit8);
    v->addLayout(f);
}

void TInsInter2::criaPaginaAcompanhamento()
{
    tsAcompanhamento = new QWidget(PageControl1);
    PageControl1->addTab(tsAcompanhamento, QStringLiteral("Acompanhamento"));
    // The page starts hidden but is built in full, so its grid and buttons exist for the
    // connections made in the constructor. Its rows are asked for only when the page becomes the
    // current one.
    PageControl1->setTabVisible(PageControl1->indexOf(tsAcompanhamento), false);
    auto* v = new QVBoxLayout(tsAcompanhamento);
    v->addWidget(new QLabel(QStringLiteral("Protocolo de Acompanhamento de Faturas"), tsAcompanhamento));
    GridAcompanhamento = new ui::DBGrid(xAcompanhamento, tsAcompanhamento);
    GridAcompanhamento->addColumn(QStringLiteral("DATALANCAMENTO"), QStringLiteral("Lançamento"));
    GridAcompanhamento->addColumn(QStringLiteral("NOME"), QStringLiteral("Usuário"));
    GridAcompanhamento->addColumn(QStringLiteral("USUARIORESPNOME"), QStringLiteral("Responsável"));
    GridAcompanhamento->addColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"));
    GridAcompanhamento->addColumn(QStringLiteral("DATA"), QStringLiteral("Confirmado em"));
    GridAcompanhamento->addColumn(QStringLiteral("NOME2"), QStringLiteral("Confirmado por"));
    GridAcompanhamento->setGridReadOnly(true);
    v->addWidget(GridAcompanhamento, 1);
    BotaoIndicarResponsavel = botao(tsAcompanhamento, QStringLiteral("Indicar Usuario Responsável"), "BotaoIndicarResponsavel");
    BotaoConfirmarProtocolo = botao(tsAcompanhamento, QStringLiteral("Confirmar protocolo do Tratamento"),
                                    "BotaoConfirmarProtocolo");
    auto* h = new QHBoxLayout;
    h->addWidget(BotaoIndicarResponsavel);
    h->addWidget(BotaoConfirmarProtocolo);
    v->addLayout(h);
}

// The grid reads Posse, which the tab's change handler fills through MostraPosse when this page
// comes up. The constructor only sets the query, whose INTER2NO parameter needs a period to list.
void TInsInter2::criaPaginaPosicao()
{
    tsPosicao = new QWidget(PageControl1);
    PageControl1->addTab(tsPosicao, QStringLiteral("Posição"));
    auto* v = new QVBoxLayout(tsPosicao);
    v->addWidget(new QLabel(QStringLiteral("Quem esta Com o Tratamento Atual"), tsPosicao));
    GridPosse = new ui::DBGrid(xPosse, tsPosicao);
    GridPosse->addColumn(QStringLiteral("DATA"), QStringLiteral("Data"));
    GridPosse->addColumn(QStringLiteral("A_NOME"), QStringLiteral("Usuário"));
    GridPosse->addColumn(QStringLiteral("NOME"), QStringLiteral("Departamento"));
    GridPosse->setGridReadOnly(true);
    v->addWidget(GridPosse, 1);
    BotaoAssumir = botao(tsPosicao, QStringLiteral("Assumir Responsabilidade pelo Tratamento"), "BotaoAssumir");
    v->addWidget(BotaoAssumir);
}

// Closing before opening makes the queries run again, so the lookups take in codes added since the
// last reading. The audit companies are not read here but in FormActivate, at each showing.
void TInsInter2::criaListas()
{
    TISS114->close();
    TISS114->open();
    TISS113->close();
    TISS113->open();
}

// Cuts the form down for an endoscopy unit. It is meant to run once per window, from the
// constructor: a second run would add the extra billing type again.
void TInsInter2::aplicaVarianteEndoscopia()
{
    DBComboTipoTrat->setVisible(false);
    DBRadioMotivoAlta->setVisible(false);
    // The box for this field has just been hidden, so the user could not fill it, and a required
    // field left empty would keep the row from being saved. The change is made on the data
    // module's field, not on the window, so it holds for other users of the dataset too.
    if (db::Field* f = Dados->Inter2->findField(QStringLiteral("TIPOTRAT")))
        f->required = false;
    // The group takes its choices as a whole, so the present lists are read, extended and set
    // again: the five billing types become six, with "Endoscopia" storing "6". Both lists must
    // grow together.
    QStringList nomes = DBRadioFatura->items();
    QStringList valores = DBRadioFatura->values();
    nomes << QStringLiteral("Endoscopia");
    valores << QStringLiteral("6");
    DBRadioFatura->setItems(nomes, valores);
    GrupoEnfermaria->setVisible(false);
    GrupoPendencias->setVisible(false);
}

// The list is built on the first call and shared afterwards. Each text begins with a letter that
// no other entry uses. The last one has spaces around its dash, so the first character is the only
// part with the same form in all of them.
const QStringList& TInsInter2::TiposDesconto()
{
    static const QStringList tipos = {
        QStringLiteral("A-Aparelhos Especiais"), QStringLiteral("B-Consultas"), QStringLiteral("C-Procedimentos Especiais"),
        QStringLiteral("D-Diarias"), QStringLiteral("E-Exame Laboratório"), QStringLiteral("G-Gasoterapia"),
        QStringLiteral("H-Honorário Médico"), QStringLiteral("M-Mamografia"), QStringLiteral("N-Nebulização"),
        QStringLiteral("O-Hemoterapia"), QStringLiteral("P-Exames Especiais"), QStringLiteral("Q-Tomografia/Resonância"),
        QStringLiteral("R-Raio-X"), QStringLiteral("T-Taxas"), QStringLiteral("S-Fisioterapia"), QStringLiteral("U-Ultrasom"),
        QStringLiteral("V-Avaliações Assistenciais"), QStringLiteral("X-Pacote"),
        QStringLiteral("Z - Material e Medicamento")};
    return tipos;
}

void TInsInter2::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    db::DataSet& p = *Dados->Inter2;
    // What is stored, not what an older reading shows.
    if (p.active() && p.state() == db::State::Browse && !p.isEmpty()) {
        // The key is copied while the row is still open, because close() drops the rows. The
        // reopened dataset does not stand on the former row by itself, so locate() goes back to
        // it. A row in Edit or Insert never gets here, since rereading would throw away what was
        // typed.
        const QVariant chave = p.field(QStringLiteral("INTER2NO")).value();
        p.close();
        p.open();
        p.locate(QStringLiteral("INTER2NO"), chave);
    }
    FormActivate();
    // Called again after FormActivate so that the last step of each showing leaves the window
    // within the screen and centred.
    cabeNaTela();
}

// Brings the reused window back to its starting state: first page, focus, access rights, fresh
// lists. It runs from showEvent, after the row has been read again, because the focus, the labels
// and the height depend on that row.
void TInsInter2::FormActivate()
{
    fechando_ = false;
    const bool auditoria = VerificaAcesso(QStringLiteral("Auditoria da Conta"), 0, 0, 0, QStringLiteral("P"));
    // The box, its label and its clear button are shown or hidden as one, so a user without the
    // audit right cannot clear a date he does not see.
    DBEditTravaDia->setVisible(auditoria);
    LabelTravaDia->setVisible(auditoria);
    LimpaTravaDia->setVisible(auditoria);
    PageControl1->setCurrentWidget(TabSheet1);
    // The treatment box is enabled only in Insert, and a disabled widget cannot take the focus;
    // for an existing row the first box that can be changed is the plan's.
    if (Dados->Inter2->state() == db::State::Insert)
        DBEditTratamento->setFocus();
    else
        DBEditConvenio->setFocus();
    PanelBotoes->setVisible(true);
    Fechar->setVisible(false);
    BitBtn4->setVisible(false);
    // The active() test comes first so that the field is not read from a closed dataset. Any value
    // other than exactly "S" hides the button.
    SpeedButton12->setVisible(Dados->Vendedor->active() &&
                              Dados->Vendedor->field(QStringLiteral("SUPERACESSO2")).asString() == QLatin1String("S"));
    EmpAuditoria->close();
    EmpAuditoria->open();
    TISS114->close();
    TISS114->open();
    AdaptaAoPlano();
    EstadoMudou();
}

// Moves the shared Convenio dataset to the plan of the current period, opening it if needed. The
// result is true only when the plan was found. With Inter2 closed, an empty plan or an unknown one
// it is false, and the fields of Convenio then belong to some other row and must not be read.
bool TInsInter2::posicionaConvenio()
{
    db::DataSet& conv = *Dados->Convenio;
    if (!conv.active())
        conv.open();
    const QVariant plano = Dados->Inter2->active() ? Dados->Inter2->field(QStringLiteral("CONVENIO")).value() : QVariant();
    return !plano.isNull() && conv.locate(QStringLiteral("CONVENIO"), plano);
}

// Sets the height and one label from the plan's FROMCONVENIO, then the width from the pages. A
// plan with 1 gives a height of 590; one with 13 keeps the base of 490, or 550 for endoscopy, and
// changes the label.
void TInsInter2::AdaptaAoPlano()
{
    int altura = endoscopia_ ? 550 : 490;
    // Put back first, because the previous row may have had a plan that changed it and the window
    // is reused.
    LabelGuiaSol->setText(QStringLiteral("Guia Solicitação"));
    if (posicionaConvenio()) {
        const int origem = Dados->Convenio->field(QStringLiteral("FROMCONVENIO")).asInteger();
        if (origem == 1)
            altura = 590;
        else if (origem == 13) {
            LabelGuiaSol->setText(QStringLiteral("Nota Fiscal"));
        }
    }
    // As wide as the widest page needs, so that no page is read by scrolling sideways; the
    // screen bounds it below (on a narrow screen the data page puts its halves one above the
    // other first).
    int largura = width();
    if (auto* rolagem = findChild<QScrollArea*>(QStringLiteral("rolagemPaginas"))) {
        const QMargins margens = layout()->contentsMargins();
        const QWidget* referencia = parentWidget() ? parentWidget()->window() : this;
        if (const QScreen* tela = referencia->screen() ? referencia->screen() : QGuiApplication::primaryScreen()) {
            // Adds up what stands between the screen's edge and the data grid: scroll bar, frames,
            // margins and the tab strip. The strip is the tab widget's least width minus the data
            // page's, so if another page is the wider one its excess is counted here too. On a
            // screen of 1366 with 120 of surroundings, the grid may take 1246.
            const int molduras = rolagem->verticalScrollBar()->sizeHint().width() + 2 * rolagem->frameWidth() +
                                 margens.left() + margens.right() + (frameGeometry().width() - width()) +
                                 (PageControl1->minimumSizeHint().width() - TabSheet1->minimumSizeHint().width()) +
                                 TabSheet1->layout()->contentsMargins().left() +
                                 TabSheet1->layout()->contentsMargins().right();
            arrumaDados(tela->availableGeometry().width() - molduras);
        }
        // Measured after arrumaDados, because stacking the halves makes the page narrower.
        // Starting from the present width, this step can widen the window but not narrow it.
        largura = std::max(largura, PageControl1->minimumSizeHint().width() +
                                        rolagem->verticalScrollBar()->sizeHint().width() + 2 * rolagem->frameWidth() +
                                        margens.left() + margens.right());
    }
    resize(largura, std::max(altura, 476));
    cabeNaTela();
}

// Places the recorded cells in two halves side by side and falls back to one column if that is too
// wide. It tries the wide form first each time, so a form that was stacked on a narrow screen
// opens up again on a wider one.
void TInsInter2::arrumaDados(int larguraLivre)
{
    // Side by side the two halves share the rows, in six columns; one above the other they
    // take three, the right half's rows below the left's.
    const auto coloca = [this](bool duas) {
        // All cells leave the grid before the first is put back, otherwise a cell could be placed
        // where another still stands. removeWidget() only ends the layout's hold; the widgets keep
        // their parent and their contents.
        for (const CelulaDados& c : std::as_const(celulasDados_))
            for (QWidget* w : {c.rotulo, c.caixa, c.extra})
                if (w)
                    gradeDados_->removeWidget(w);
        for (const CelulaDados& c : std::as_const(celulasDados_)) {
            // A right-half cell of row 3 goes to row 3, columns 3 to 5, when the halves are side
            // by side, and to row 13, columns 0 to 2, when they are stacked. Left-half cells keep
            // their place in both forms.
            const int linha = c.linha + (c.direita && !duas ? linhasDados_ : 0);
            const int coluna = c.direita && duas ? 3 : 0;
            gradeDados_->addWidget(c.rotulo, linha, coluna);
            gradeDados_->addWidget(c.caixa, linha, coluna + 1);
            if (c.extra)
                gradeDados_->addWidget(c.extra, linha, coluna + 2);
        }
        // Drops the cached sizes. Without it the width test below, and the minimum size that
        // AdaptaAoPlano asks of the page, could still be those of the former arrangement.
        gradeDados_->invalidate();
        if (QLayout* pagina = TabSheet1->layout())
            pagina->invalidate();
    };
    coloca(true);
    // A grid exactly as wide as the free space still fits and stays side by side.
    if (gradeDados_->minimumSize().width() > larguraLivre)
        coloca(false);
}

// Shrinks the window to the free area of the screen if needed and centres it there. It can be
// called repeatedly, as a window that already fits keeps its size.
void TInsInter2::cabeNaTela()
{
    // The owner's window decides the screen, so the form opens where the user is working, even if
    // it was last shown on another monitor.
    const QWidget* referencia = parentWidget() ? parentWidget()->window() : this;
    const QScreen* tela = referencia->screen() ? referencia->screen() : QGuiApplication::primaryScreen();
    if (!tela)
        return;
    const QRect livre = tela->availableGeometry();
    // Each side is cut on its own: 1400 by 590 on a free area of 1366 by 728 becomes 1366 by 590.
    const QSize medida = size().boundedTo(livre.size());
    if (medida != size())
        resize(medida);
    QRect janela = frameGeometry();
    janela.moveCenter(livre.center());
    // If the frame is still larger than the free area, centring would push its top left corner off
    // the screen. In a free height of 728 starting at 0, a frame of 760 would begin at -16; it is
    // put at 0 instead, and the overflow goes to the bottom.
    move(janela.topLeft().x() < livre.left() ? livre.left() : janela.topLeft().x(),
         janela.topLeft().y() < livre.top() ? livre.top() : janela.topLeft().y());
}

// Follows the state of Inter2: the treatment can be typed only on a new row, and the record cover
// is offered only while no row is being inserted or edited, and only if its parameter is on.
void TInsInter2::EstadoMudou()
{
    const db::State estado = Dados->Inter2->state();
    DBEditTratamento->setEnabled(estado == db::State::Insert);
    btCapaPront->setEnabled(estado == db::State::Browse && ParametroSim("CapaProntuarioBravent"));
}

// To be called before a handler writes to a field. Only Browse is turned into Edit; a new row
// stays in Insert, so its treatment box stays open.
void TInsInter2::editaSeNavegando()
{
    if (Dados->Inter2->state() == db::State::Browse)
        Dados->Inter2->edit();
}

// Gives the watched boxes their shortcuts: double click for today's date, F1 for the search, and a
// jump onwards from an empty end date. The first two consume the event; everything else goes on to
// the box as usual.
bool TInsInter2::eventFilter(QObject* alvo, QEvent* evento)
{
    if (evento->type() == QEvent::MouseButtonDblClick) {
        // Boxes without a date shortcut give null here, so a double click on them keeps its normal
        // effect of selecting text.
        const char* campo = alvo == DBEditEnvio ? "A_ENVIO" : alvo == DBEditDataDia ? "A_DATADIA"
                                                            : alvo == DBEditDataFim ? "A_DATAFIM" : nullptr;
        if (campo) {
            editaSeNavegando();
            // The empty QTime makes the moment midnight, so the field gets the plain day without
            // the current hour.
            Dados->Inter2->field(QString::fromLatin1(campo)).setAsDateTime(QDateTime(QDate::currentDate(), QTime()));
            return true;
        }
    }
    if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F1) {
        QPushButton* busca = alvo == DBEditTratamento ? BuscarTratamento : alvo == DBEditConvenio ? BuscarConvenio
                           : alvo == DBEditMedico     ? BuscarMedico
                           : alvo == DBEditTratamento2 ? BuscarTratamento2 : nullptr;
        // The button's own click is used, so F1 follows the same path as the mouse and does
        // nothing while the button is disabled.
        if (busca) {
            busca->click();
            return true;
        }
    }
    // The slashes and underscores of the input mask are taken out before the test: "__/__/____"
    // leaves nothing and counts as empty, while "12/__/____" leaves "12" and does not. The new
    // focus is queued because the present change is still under way, and a setFocus() made now
    // would be overridden when it ends.
    if (alvo == DBEditDataFim && evento->type() == QEvent::FocusOut && DBEditDataFim->text().trimmed().remove(u'/').remove(u'_').isEmpty())
        QMetaObject::invokeMethod(this, [this] { DBRadioTipoGuia->setFocus(); }, Qt::QueuedConnection);
    return QDialog::eventFilter(alvo, evento);
}
