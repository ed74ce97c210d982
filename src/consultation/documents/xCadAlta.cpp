/*
 * Runs the discharge report form: it loads the reports of one attendance, edits them on a sheet
 * with inner tabs, and lists, prints and audits them. Abre reuses one kept window and calls
 * Carrega, which goes through abreAltas; that method swaps the condition line of the report query,
 * reopens it and refreshes the screen. Record changes arrive at AltaDataChange, which fills what
 * plain data binding does not cover, and updateButtons derives the commands from the data set's
 * state. The documents and images frames are made when their tab is first shown, and follow the
 * attendance of the report on screen.
 */
#include "consultation/documents/xCadAlta.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "printing/xAbasProntuario.h"
#include "printing/sheets/xFicha_EvolucaoOutInf2.h"
#include "printing/xGanchosAlta.h"
#include "printing/documents/xfrImpresso.h"
#include "core/xMostraAuditoria.h"
#include "core/xParametros.h"
#include "core/xRotinasGrade.h"
#include "core/xRotinasNavegacao.h"
#include "data/consulta/xConsulta.h"
#include "data/xBancoImagensQuadro.h"
#include "data/xDados.h"
#include "data/xGanchosSolicitaInter.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/DBRichEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/KeptSubWindow.h"
#include "platform/ui/ScrollBody.h"

namespace {
namespace WS_UNIDADE {

// The select's join and condition lines (the others are fixed).
constexpr int kLinhaJuncao = 1;
// Zero-based index into the Alta select built in criaDados. abreAltas overwrites this line, so
// adding or moving a line above it means changing this number.
constexpr int kLinhaCondicao = 2;

// A text section: its title bar with the "A" font button over the editor.
QWidget* secao(const QString& titulo, QWidget* editor, QToolButton** fonte)
{
    // Returned without a parent: the caller must put it in a layout, which then takes ownership.
    // The font button comes back through fonte, for the caller to connect or disable.
    auto* caixa = new QWidget;
    auto* v = new QVBoxLayout(caixa);
    v->setContentsMargins(0, 0, 0, 0);
    auto* barra = new QHBoxLayout;
    auto* rotulo = new QLabel(titulo);
    // A label does not paint its palette's Window colour unless it fills its own background.
    rotulo->setAutoFillBackground(true);
    QPalette p = rotulo->palette();
    // Dados may be null here; the bar then falls back to dark blue.
    p.setColor(QPalette::Window, Dados ? Dados->CorTitulo : QColor(Qt::darkBlue));
    p.setColor(QPalette::WindowText, Qt::white);
    rotulo->setPalette(p);
    barra->addWidget(rotulo, 1);
    *fonte = new QToolButton;
    (*fonte)->setText(QStringLiteral("A"));
    barra->addWidget(*fonte);
    v->addLayout(barra);
    v->addWidget(editor, 1);
    return caixa;
}

}  // namespace WS_UNIDADE
}  // namespace

// The first character of each text is the code stored in MOTIVO, and the list's order is the
// combo's order. IndiceMotivoAlta and MotivoChange both depend on this, so a new reason needs a
// distinct one-character code at its start.
const QStringList& MotivosAlta()
{
    static const QStringList motivos{QStringLiteral("1 - Alta"),     QStringLiteral("2 - Óbito"),
                                     QStringLiteral("3 - Transferência"), QStringLiteral("4 - Outros"),
                                     QStringLiteral("5 - Suspensas"), QStringLiteral("6 - A pedido"),
                                     QStringLiteral("7 - Internação")};
    return motivos;
}

// Finds the combo index for a stored code: "3" or " 3 " gives 2; blank, "12" and "9" give -1,
// which leaves the combo with nothing chosen. The length test matters because a blank string is a
// prefix of every text and would otherwise match the first reason.
int IndiceMotivoAlta(const QString& codigo)
{
    const QString c = codigo.trimmed();
    for (int i = 0; i < MotivosAlta().size(); ++i)
        if (c.size() == 1 && MotivosAlta()[i].startsWith(c))
            return i;
    return -1;
}

// The order matters: the data sources must exist before the widgets bind to them, and criaBarra
// connects buttons and the Motivo combo made in criaFicha. The report query itself is not opened
// here; Carrega does that.
TCad_Alta::TCad_Alta(QWidget* parent) : ui::EntryForm(parent)
{
    setWindowTitle(QStringLiteral("Relatório de Alta"));
    criaDados();
    setDataSource(XAlta);
    setKeyFields(QStringLiteral("CODIGO"));
    newestFirst = true;
    cancelQuestion = QStringLiteral("Cancelar Atualizações no Registro?");

    criaLista();
    criaFicha();
    criaBarra();

    ligaAbasEAjuda();
    regrasDosCampos();
    // Connected after the widgets are built, since AltaDataChange writes to NomeMedResp, Motivo
    // and the inner tabs.
    connect(XAlta, &db::DataSource::recordChanged, this, [this] { ui::guarded([this] { AltaDataChange(); }); });
    MotivoAltaTiss->open();
}

// The report, the admission it reads, the discharge reasons of the exchange standard and
// the list of the attendance's reports.
void TCad_Alta::criaDados()
{
    const auto& c = Dados->conexoes();
    Alta = new db::DataSet(c.Fatura, c.TransFatura, this);
    Alta->setObjectName(QStringLiteral("Alta"));
    Alta->sql().setLines({
        QStringLiteral("SELECT A.*, M.A_NOME AS MEDICO FROM ALTA A"),
        QStringLiteral("LEFT JOIN MEDICOS M ON (M.A_MEDICOS = A.A_MEDICO)"),
        QStringLiteral("WHERE A.CODIGOCPS = :CODIGOCPS"),
        QStringLiteral("ORDER BY A.CODIGO DESC"),
    });
    // The select joins MEDICOS just to show a name; what is written goes to ALTA, with the row
    // found by CODIGO. The number of a new report comes from the GEN_ALTA generator.
    Alta->setUpdateTable(QStringLiteral("ALTA"), QStringLiteral("CODIGO"));
    Alta->setGeneratorField(QStringLiteral("CODIGO"), QStringLiteral("GEN_ALTA"));
    XAlta = new db::DataSource(Alta, this);
    // Only the actions put the report in edit.
    XAlta->autoEdit = false;

    Admissao = new db::DataSet(c.Fatura, c.TransFatura, this);
    Admissao->setObjectName(QStringLiteral("ADMISSAO"));
    // Of several admission records the one with the lowest INDICE is used, as the read-only
    // reference text on the history tab.
    Admissao->sql().setLines({QStringLiteral("SELECT FIRST 1 MOTIVO, HISTORICO FROM ADMISSAOMEDICA"),
                              QStringLiteral("WHERE CODIGOCPS = :CODIGOCPS ORDER BY INDICE")});
    XAdmissao = new db::DataSource(Admissao, this);

    MotivoAltaTiss = new db::DataSet(c.Fatura, c.TransFatura, this);
    MotivoAltaTiss->setObjectName(QStringLiteral("MotivoAltaTiss"));
    // The blank line is harmless in SQL and keeps index 1 free, so a condition set there falls
    // between the select and the ORDER BY.
    MotivoAltaTiss->sql().setLines({QStringLiteral("SELECT CODIGO, DESCRICAO FROM TISS114"), QString(),
                                    QStringLiteral("ORDER BY CODIGO")});
    XMotivoAltaTiss = new db::DataSource(MotivoAltaTiss, this);

    ListaAltas = new db::DataSet(c.Fatura, c.TransFatura, this);
    ListaAltas->setObjectName(QStringLiteral("ListaAltas"));
    // The joins decide which reports are listed: one without a professional still shows, through
    // the left join, while one whose attendance or patient row is missing does not.
    ListaAltas->sql().setLines({
        QStringLiteral("SELECT A.CODIGO, A.DATA, A.CODIGOCPS, P.A_NOME, M.A_NOME AS PROFISSIONAL, C.A_DATAFAT,"),
        QStringLiteral("C.DATASAIDA FROM ALTA A"),
        QStringLiteral("INNER JOIN CPS1 C ON (C.CODIGOCPS = A.CODIGOCPS)"),
        QStringLiteral("INNER JOIN PACIENTE P ON (P.CODIGOPAC = C.CODIGOPAC)"),
        QStringLiteral("LEFT JOIN MEDICOS M ON (M.A_MEDICOS = A.A_MEDICO)"),
        QStringLiteral("WHERE A.CODIGOCPS = :CODIGOCPS"),
        QStringLiteral("ORDER BY A.CODIGO DESC"),
    });
    XListaAltas = new db::DataSource(ListaAltas, this);
}

// "Lista": the attendance's reports, one double click to open one.
void TCad_Alta::criaLista()
{
    PageControl->setTabPosition(QTabWidget::East);
    PageControl->setTabText(PageControl->indexOf(TabCadastro), QStringLiteral("Ficha"));
    PageControl->setTabText(PageControl->indexOf(TabLista), QStringLiteral("Lista"));
    // Inserting a page that is already in the tab widget moves it, so "Ficha" becomes the first
    // tab.
    PageControl->insertTab(0, PageControl->widget(PageControl->indexOf(TabCadastro)), QStringLiteral("Ficha"));
    // The report itself is what the form opens on; the list is the other tab.
    PageControl->setCurrentWidget(TabCadastro);
    // The grid has a data source of its own: moving through the list does not change the report on
    // the sheet until a row is double-clicked.
    Grid->setDataSource(XListaAltas);
    Grid->addColumn(QStringLiteral("CODIGO"), QStringLiteral("Ficha"), 60);
    Grid->addColumn(QStringLiteral("DATA"), QStringLiteral("Data"), 80);
    Grid->addColumn(QStringLiteral("CODIGOCPS"), QStringLiteral("Atendimento"), 80);
    Grid->addColumn(QStringLiteral("A_NOME"), QStringLiteral("Paciente"), 250);
    Grid->addColumn(QStringLiteral("PROFISSIONAL"), QStringLiteral("Profissional"), 200);
    Grid->addColumn(QStringLiteral("A_DATAFAT"), QStringLiteral("Internado em"), 80);
    Grid->addColumn(QStringLiteral("DATASAIDA"), QStringLiteral("Data Saida"), 80);
    PintaLinhaGrid(*Grid);
    Grid->onDblClick = [this](ui::DBGrid&) { ui::guarded([this] { ListaDblClick(); }); };
    // Runs after each open, so the date formats are in place again whenever ListaShow reloads the
    // list.
    ListaAltas->afterOpen = [](db::DataSet& ds) {
        for (const char* campo : {"DATA", "A_DATAFAT", "DATASAIDA"})
            ds.field(QString::fromLatin1(campo)).displayFormat = QStringLiteral("dd/mm/yyyy");
    };
    // The list is queried when its tab is shown, not with the report. Connecting after the
    // setCurrentWidget call above keeps the building of the form from starting a query.
    connect(PageControl, &QTabWidget::currentChanged, this, [this] {
        if (PageControl->currentWidget() == TabLista)
            ui::guarded([this] { ListaShow(); });
    });

}

// "Ficha": the header, the discharge's data and the inner tabs.
void TCad_Alta::criaFicha()
{
    // The report's sheet scrolls inside its tab: its sections and the documents and
    // images frames need more height than the main window's area of a small screen.
    auto* ficha = new QVBoxLayout(ui::scrollBody(TabCadastro));
    // The report's header and the discharge's data side by side: the inner pages below them
    // keep the height their frames need, their commands in sight.
    auto* topo = new QHBoxLayout;
    ficha->addLayout(topo);
    auto* cabecalho = new QGridLayout;
    topo->addLayout(cabecalho, 1);
    cabecalho->addWidget(new QLabel(QStringLiteral("Número")), 0, 0);
    Codigo = new ui::DBEdit(XAlta, QStringLiteral("CODIGO"));
    Codigo->setReadOnly(true);
    cabecalho->addWidget(Codigo, 0, 1);
    // Adds a small button to the header's first row at the given column; the callers use 2 to 4,
    // between the number and the discharge type.
    const auto ferramenta = [&](const QString& texto, const QString& dica, int coluna) {
        auto* b = new QToolButton;
        b->setText(texto);
        b->setToolTip(dica);
        cabecalho->addWidget(b, 0, coluna);
        return b;
    };
    BotaoIrPara = ferramenta(QStringLiteral("..."), QStringLiteral("Busca pelo Codigo   F6"), 2);
    BotaoAjuda = ferramenta(QStringLiteral("?"), QStringLiteral("Ajuda"), 3);
    BotaoAuditoria = ferramenta(QStringLiteral("A"), QStringLiteral("Auditória - F12"), 4);
    TIPO_ALTA = new ui::DBRadioGroup(QStringLiteral("Tipo de Alta"));
    // The first list is what the user reads, the second what is stored: choosing "2 -
    // Transferência" writes "2" to TIPO_ALTA.
    TIPO_ALTA->setItems({QStringLiteral("1 - Alta"), QStringLiteral("2 - Transferência")},
                        {QStringLiteral("1"), QStringLiteral("2")});
    TIPO_ALTA->bind(XAlta, QStringLiteral("TIPO_ALTA"));
    cabecalho->addWidget(TIPO_ALTA, 0, 5, 2, 2);
    cabecalho->addWidget(new QLabel(QStringLiteral("Data")), 1, 0);
    Data = new ui::DBEdit(XAlta, QStringLiteral("DATA"));
    cabecalho->addWidget(Data, 1, 1);
    cabecalho->addWidget(new QLabel(QStringLiteral("Profissional")), 2, 0);
    A_MEDICO = new ui::DBEdit(XAlta, QStringLiteral("A_MEDICO"));
    cabecalho->addWidget(A_MEDICO, 2, 1);
    BotaoProfissional = new QToolButton;
    BotaoProfissional->setText(QStringLiteral("..."));
    BotaoProfissional->setToolTip(QStringLiteral("Busca Profissional"));
    cabecalho->addWidget(BotaoProfissional, 2, 2);
    // The professional's name comes from the joined table, so it is shown read-only and skipped by
    // the Tab key; the code beside it is the field to edit.
    MEDICO = new ui::DBEdit(XAlta, QStringLiteral("MEDICO"));
    MEDICO->setReadOnly(true);
    MEDICO->setFocusPolicy(Qt::NoFocus);
    cabecalho->addWidget(MEDICO, 2, 3, 1, 4);
    cabecalho->addWidget(new QLabel(QStringLiteral("Médico Resp.")), 3, 0);
    MEDRESP = new ui::DBEdit(XAlta, QStringLiteral("MEDRESP"));
    cabecalho->addWidget(MEDRESP, 3, 1);
    BotaoProntuario = new QToolButton;
    BotaoProntuario->setText(QStringLiteral("..."));
    BotaoProntuario->setToolTip(QStringLiteral("Busca Prontuário"));
    cabecalho->addWidget(BotaoProntuario, 3, 2);
    // A plain label, because the report query joins the name of A_MEDICO but not that of MEDRESP.
    // AltaDataChange looks this one up.
    NomeMedResp = new QLabel;
    NomeMedResp->setObjectName(QStringLiteral("NomeMedResp"));
    cabecalho->addWidget(NomeMedResp, 3, 3, 1, 4);
    cabecalho->addWidget(new QLabel(QStringLiteral("Próx. Consulta")), 4, 0);
    PRXCONSULTA = new ui::DBEdit(XAlta, QStringLiteral("PRXCONSULTA"));
    cabecalho->addWidget(PRXCONSULTA, 4, 1);

    auto* dadosAlta = new QGroupBox(QStringLiteral(" Dados da Alta Médica "));
    auto* g = new QGridLayout(dadosAlta);
    g->addWidget(new QLabel(QStringLiteral("Tipo")), 0, 0);
    TipoAltaTiss = new ui::DBLookupComboBox;
    TipoAltaTiss->setObjectName(QStringLiteral("TipoAltaTiss"));
    // Shows DESCRICAO and keeps CODIGO, which goes to the report's TIPOALTATISS.
    TipoAltaTiss->setList(XMotivoAltaTiss, QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"));
    TipoAltaTiss->setMaxVisibleItems(15);
    TipoAltaTiss->bind(XAlta, QStringLiteral("TIPOALTATISS"));
    g->addWidget(TipoAltaTiss, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Motivo")), 1, 0);
    // Not bound to the data set: MostraMotivo sets it from the MOTIVO field and MotivoChange
    // writes the user's choice back.
    Motivo = new QComboBox;
    Motivo->setObjectName(QStringLiteral("Motivo"));
    Motivo->addItems(MotivosAlta());
    g->addWidget(Motivo, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Data/Hora")), 2, 0);
    // Bound to the same DATA field as the header's Data, so the two boxes are two views of one
    // value, not separate dates.
    DataHora = new ui::DBEdit(XAlta, QStringLiteral("DATA"));
    g->addWidget(DataHora, 2, 1);
    topo->addWidget(dadosAlta, 1);
    criaAbasInternas(*ficha);
}

// The inner tabs: history and diagnosis, course and exams, plan and condition, the
// documents and the images.
void TCad_Alta::criaAbasInternas(QVBoxLayout& ficha)
{
    namespace d = WS_UNIDADE;
    PageControl2 = new TPaginasProntuario;
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    ficha.addWidget(PageControl2, 1);
    QToolButton *fonteHistorico = nullptr, *fonte = nullptr;
    TabHistorico = new QWidget;
    auto* h = new QVBoxLayout(TabHistorico);
    HISTORICO = new ui::DBRichEdit(XAlta, QStringLiteral("HISTORICO"));
    h->addWidget(d::secao(QStringLiteral("História da Admissão"), HISTORICO, &fonteHistorico), 2);
    // In this rich text the font belongs to the content: the choice applies to the selected text,
    // or to what is typed next. The memos below change the font of the whole box instead.
    connect(fonteHistorico, &QToolButton::clicked, this, [this] {
        if (const std::optional<QFont> f = ui::Dialogs::fontDialog(HISTORICO->currentFont()))
            HISTORICO->setCurrentFont(*f);
    });
    HistoricoAdmissao = new ui::DBMemo(XAdmissao, QStringLiteral("HISTORICO"));
    // The admission's text belongs to another record and is there to be read, so both the box and
    // its font button are disabled.
    HistoricoAdmissao->setEnabled(false);
    h->addWidget(d::secao(QStringLiteral("Motivo da Admissáo (Somente Leitura)"), HistoricoAdmissao, &fonte), 1);
    fonte->setEnabled(false);
    // Builds a titled memo bound to one report field and wires its font button. The inner handler
    // captures m by value because it runs long after this helper has returned.
    const auto memo = [&](QVBoxLayout* l, const QString& titulo, const char* campo) {
        auto* m = new ui::DBMemo(XAlta, QString::fromLatin1(campo));
        QToolButton* botao = nullptr;
        l->addWidget(d::secao(titulo, m, &botao), 1);
        connect(botao, &QToolButton::clicked, this, [this, m] {
            if (const std::optional<QFont> f = ui::Dialogs::fontDialog(m->font()))
                m->setFont(*f);
        });
        return m;
    };
    DIAGNOSTICO = memo(h, QStringLiteral("Suspeita (s) Diagnóstica(s)"), "DIAGNOSTICO");
    TabEvolucao = new QWidget;
    auto* e = new QVBoxLayout(TabEvolucao);
    EVOLUCAO = memo(e, QStringLiteral("Evolução no Internamento"), "EVOLUCAO");
    MEDICAMENTO = memo(e, QStringLiteral("Exames Laboratoriais"), "MEDICAMENTO");
    TabPlano = new QWidget;
    auto* p = new QVBoxLayout(TabPlano);
    PLANO = memo(p, QStringLiteral("Orientações após Alta"), "PLANO");
    CONDICAO = memo(p, QStringLiteral("Condições de Alta"), "CONDICAO");
    TabImpressos = new QWidget;
    TabImagens = new QWidget;
    // Just the empty layouts are made now; ImpressosShow and ImagensShow fetch them later through
    // layout() and put their frames in.
    new QVBoxLayout(TabImpressos);
    new QVBoxLayout(TabImagens);
    // The first three pages must stay in this order: keyPressEvent works out the index from the
    // key, F7 giving 0, F8 giving 1 and F9 giving 2.
    PageControl2->addTab(TabHistorico, QStringLiteral("Histórico/Diagnóstico-F7"));
    PageControl2->addTab(TabEvolucao, QStringLiteral("Evolução/Exames-F8"));
    PageControl2->addTab(TabPlano, QStringLiteral("Plano/Condição-F9"));
    PageControl2->addTab(TabImpressos, QStringLiteral("Impressos"));
    PageControl2->addTab(TabImagens, QStringLiteral("Imagens"));
    // Each page as tall as it needs: the images' commands at their page's foot stay in sight.
    ui::sizeToCurrentPage(PageControl2);
    // Connected after the pages are added, because adding the first page already changes the
    // current tab and would run this handler during construction.
    connect(PageControl2, &QTabWidget::currentChanged, this, [this] {
        ui::guarded([this] {
            if (PageControl2->currentWidget() == TabImpressos)
                ImpressosShow();
            else if (PageControl2->currentWidget() == TabImagens)
                ImagensShow();
        });
    });

}

// The bottom bar, the commands and the form's keys.
void TCad_Alta::criaBarra()
{
    BotaoImprimir = new QPushButton(QStringLiteral("Imprimir"));
    BotaoImprimir->setObjectName(QStringLiteral("BotaoImprimir"));
    DiretoImpressora = new QCheckBox(QStringLiteral("Direto p/ Impressora"));
    SolicitarExame = new QPushButton(QStringLiteral("Solicitar Exames"));
    UCI = new QPushButton(QStringLiteral("UCI"));
    DiretoImpressoraUCI = new QCheckBox(QStringLiteral("Direto p/ Impressora"));
    AssinaturaAvancada = new QPushButton(QStringLiteral("Assinatura Avançada"));
    // The report's own commands stand in a row of their own below the record's: while a
    // report is written every record command shows, and one row would be wider than the
    // main window's area.
    auto* proprios = new QHBoxLayout;
    proprios->addStretch();
    for (QWidget* w : std::initializer_list<QWidget*>{BotaoImprimir, DiretoImpressora, SolicitarExame, UCI,
                                                      DiretoImpressoraUCI, AssinaturaAvancada})
        proprios->addWidget(w);
    if (auto* coluna = qobject_cast<QBoxLayout*>(layout()))
        coluna->addLayout(proprios);
    // These three start hidden; FormActivate shows them according to the ModeloUCI parameter and
    // the exam request hook.
    SolicitarExame->setVisible(false);
    UCI->setVisible(false);
    DiretoImpressoraUCI->setVisible(false);
    CarregaBotoesNavegacao(Primeiro, Anterior, Proximo, Ultimo, Incluir, Alterar, Excluir, Confirmar, NaoConfirmar);

    connect(BotaoIrPara, &QToolButton::clicked, this, [this] { ui::guarded([this] { IrParaNumero(); }); });
    connect(BotaoAuditoria, &QToolButton::clicked, this, [this] { ui::guarded([this] { Auditoria(); }); });
    connect(BotaoProfissional, &QToolButton::clicked, this, [this] { ui::guarded([this] { BuscaProfissional(); }); });
    connect(BotaoProntuario, &QToolButton::clicked, this, [this] { ui::guarded([this] { BuscaProntuario(); }); });
    connect(BotaoImprimir, &QPushButton::clicked, this, [this] { ui::guarded([this] { Imprimir(false); }); });
    connect(SolicitarExame, &QPushButton::clicked, this, [this] { ui::guarded([this] { SolicitarExames(); }); });
    connect(UCI, &QPushButton::clicked, this, [this] { ui::guarded([this] { ImprimeUCI(); }); });
    connect(AssinaturaAvancada, &QPushButton::clicked, this,
            [this] { ui::guarded([this] { AssinaturaAvancadaClick(); }); });
    // activated fires for a choice made by the user, not for setCurrentIndex, so showing a
    // record's reason does not write it back.
    connect(Motivo, &QComboBox::activated, this, [this](int i) { ui::guarded([this, i] { MotivoChange(i); }); });
    // Ties a key to a method of the form and refreshes the buttons afterwards, since most of these
    // steps can change the record's state. The context limits the key to when focus is inside this
    // form, so the same keys in other windows of the area do not clash.
    const auto atalho = [this](const QKeySequence& tecla, void (TCad_Alta::*passo)()) {
        auto* s = new QShortcut(tecla, this);
        s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this, [this, passo] {
            ui::guarded([this, passo] { (this->*passo)(); });
            updateButtons();
        });
    };
    atalho(QKeySequence(Qt::CTRL | Qt::Key_N), &TCad_Alta::include);
    atalho(QKeySequence(Qt::CTRL | Qt::Key_E), &TCad_Alta::change);
    atalho(QKeySequence(Qt::CTRL | Qt::Key_G), &TCad_Alta::confirm);
    atalho(QKeySequence(Qt::Key_Escape), &TCad_Alta::cancel);
    atalho(QKeySequence(Qt::CTRL | Qt::Key_I), &TCad_Alta::ImprimeRelatorio);
    atalho(QKeySequence(Qt::Key_F12), &TCad_Alta::Auditoria);
}

TCad_Alta::~TCad_Alta()
{
    // Drops the kept pointer, so that Instancia and the next Abre do not get a form that has been
    // destroyed.
    ui::KeptSubWindow<TCad_Alta>::of().forget(this);
}

TCad_Alta* TCad_Alta::Instancia()
{
    // Reads the record that Abre fills; calling this opens no window.
    return ui::KeptSubWindow<TCad_Alta>::of().form;
}

// Opens the form on an attendance, in a new window or the one already kept, and returns true when
// it was newly made. A reused form drops the reports it was showing, as Carrega runs either way.
bool TCad_Alta::Abre(QMdiArea& area, int codigocps)
{
    auto& kept = ui::KeptSubWindow<TCad_Alta>::of();
    const bool nova = kept.ensure(area, [] { return new TCad_Alta; });
    TCad_Alta* janela = kept.form;
    janela->janela_ = kept.window;
    janela->Carrega(codigocps);
    // Comes after Carrega because its updateButtons call reads the state of the report query just
    // opened.
    janela->FormActivate();
    if (janela->janela_)
        janela->janela_->showMaximized();
    return nova;
}

void TCad_Alta::FormActivate()
{
    QString uci;
    BuscaParametro(QStringLiteral("ModeloUCI"), uci);
    // Just "S", apart from surrounding spaces, turns the UCI print commands on; a missing
    // parameter leaves the text blank and them hidden.
    const bool comUci = uci.trimmed() == QLatin1String("S");
    UCI->setVisible(comUci);
    UCI->setEnabled(comUci);
    DiretoImpressoraUCI->setVisible(comUci);
    DiretoImpressoraUCI->setEnabled(comUci);
    // The button is offered when a handler for exam requests has been registered.
    SolicitarExame->setVisible(bool(SolicitaInter()));
    AssinaturaAvancada->setEnabled(true);
    // Comes last, so the state of the report has the final word over the signature button enabled
    // just above.
    updateButtons();
}

// Reopens the report query with another WHERE line. The condition must use the alias A, and the
// keys of valores must match the parameter names written in it. Values travel as parameters, not
// inside the SQL text. An empty result is accepted: the sheet is refreshed either way.
void TCad_Alta::abreAltas(const QString& condicao, const QVariantMap& valores)
{
    Alta->close();
    // The line is replaced while the query is closed and before the parameters are set, because
    // the parameter names come from the new text.
    Alta->sql().setLine(WS_UNIDADE::kLinhaCondicao, condicao);
    for (auto it = valores.begin(); it != valores.end(); ++it)
        Alta->param(it.key()).setValue(it.value());
    Alta->open();
    Alta->first();
    // Called directly, so the doctor's name and the reason match the new result even when it has
    // no rows.
    AltaDataChange();
    updateButtons();
}

void TCad_Alta::Carrega(int codigocps)
{
    // Remembered for when no report is on screen: the list and the documents tab then still know
    // which attendance to use.
    CodigoCPS = codigocps;
    abreAltas(QStringLiteral("WHERE A.CODIGOCPS = :CODIGOCPS"), {{QStringLiteral("CODIGOCPS"), codigocps}});
}

void TCad_Alta::updateButtons()
{
    // The base class sets the record buttons first; the lines below then narrow its result, so
    // this call has to stay on top.
    ui::EntryForm::updateButtons();
    // Covers calls that come before criaBarra has made the buttons used below.
    if (!BotaoImprimir)
        return;
    const bool navegando = Alta->state() == db::State::Browse;
    // A row can be on screen without a number, such as a report not yet stored. Alterar and
    // Excluir are then disabled, though still visible as long as there is a row.
    const bool comNumero = Alta->active() && !Alta->isEmpty() && !Alta->field(QStringLiteral("CODIGO")).isNull();
    if (!comNumero) {
        Alterar->setEnabled(false);
        Excluir->setEnabled(false);
    }
    Alterar->setVisible(Alta->active() && !Alta->isEmpty());
    Excluir->setVisible(Alta->active() && !Alta->isEmpty());
    BotaoImprimir->setEnabled(navegando);
    BotaoIrPara->setEnabled(navegando);
    // The stamps are read-only: the audit is offered whenever a stored report is shown.
    BotaoAuditoria->setEnabled(navegando && comNumero);
    AssinaturaAvancada->setEnabled(navegando || Alta->state() == db::State::Edit || Alta->state() == db::State::Insert);
}

// Searches by report number across attendances, so afterwards the query holds one report at most,
// possibly of another patient. Cancelling the question leaves the screen as it was.
void TCad_Alta::IrParaNumero()
{
    const std::optional<int> numero = NumeroDoIrPara();
    if (!numero)
        return;
    abreAltas(QStringLiteral("WHERE A.CODIGO = :CODIGO"), {{QStringLiteral("CODIGO"), *numero}});
    if (!Alta->isEmpty())
        return;
    ui::Dialogs::warning(QStringLiteral("Relatório de ALTA, não encontrado!"));
    // The previous report is already closed, so the latest one is shown instead. GEN_ID with step
    // 0 reads the generator without using up a number.
    QVariant ultimo = db::scalar(*Alta->database(), QStringLiteral("SELECT GEN_ID(GEN_ALTA, 0) FROM RDB$DATABASE"), {},
                                 Alta->transaction());
    abreAltas(QStringLiteral("WHERE A.CODIGO = :CODIGO"), {{QStringLiteral("CODIGO"), ultimo}});
    if (Alta->isEmpty()) {
        // The last number given out may belong to no stored report. With the generator at 120 and
        // 118 the highest report left, the first try finds nothing and this one opens 118. With an
        // empty table MAX is null and the sheet stays empty.
        ultimo = db::scalar(*Alta->database(), QStringLiteral("SELECT MAX(CODIGO) FROM ALTA"), {}, Alta->transaction());
        abreAltas(QStringLiteral("WHERE A.CODIGO = :CODIGO"), {{QStringLiteral("CODIGO"), ultimo}});
    }
}

void TCad_Alta::ListaShow()
{
    // The list follows the attendance of the report on screen (that of another
    // attendance after a go-to-number).
    const QVariant cps = Alta->active() && !Alta->isEmpty() ? Alta->field(QStringLiteral("CODIGOCPS")).value()
                                                            : QVariant(CodigoCPS);
    // Closed and reopened each time the tab is shown, so reports added or deleted meanwhile are
    // reflected.
    ListaAltas->close();
    ListaAltas->param(QStringLiteral("CODIGOCPS")).setValue(cps);
    ListaAltas->open();
}

void TCad_Alta::ListaDblClick()
{
    if (!ListaAltas->active() || ListaAltas->isEmpty())
        return;
    const QVariant numero = ListaAltas->field(QStringLiteral("CODIGO")).value();
    // Locating keeps the loaded set and its navigation. After a go-to-number the query holds one
    // report, say 50, while the list also shows 47 of the same attendance; then locate fails and
    // the query is reopened on 47.
    if (!Alta->locate(QStringLiteral("CODIGO"), numero))
        abreAltas(QStringLiteral("WHERE A.CODIGO = :CODIGO"), {{QStringLiteral("CODIGO"), numero}});
    PageControl->setCurrentWidget(TabCadastro);
}

void TCad_Alta::SolicitarExames()
{
    // With no handler registered the click does nothing.
    if (const auto& mostra = SolicitaInter())
        mostra(this, QString(), QString(), 0);
}

void TCad_Alta::Auditoria()
{
    // Tested again here because the F12 shortcut calls this method directly, without regard to
    // whether the button is enabled.
    if (Alta->state() != db::State::Browse || Alta->isEmpty())
        return;
    const auto v = [this](const char* campo) { return Alta->field(QString::fromLatin1(campo)).displayText(); };
    // Mind the argument order: users and dates go in pairs, stamp 1 then stamp 2, whereas address
    // and version are grouped by stamp.
    MostraAuditoria(v("USER1"), v("USER2"), v("DATAUSER1"), v("DATAUSER2"), v("IP1"), v("VERSAO1"), v("IP2"),
                    v("VERSAO2"));
}

void TCad_Alta::ImpressosShow()
{
    // The frame is made once and kept; later visits to the tab just load the attendance again.
    if (!frImpresso) {
        frImpresso = new TfrImpresso(*Dados, TabImpressos);
        TabImpressos->layout()->addWidget(frImpresso);
        // Made while its page shows: shown and laid out now, not after the next events.
        frImpresso->show();
        // Documents printed from the discharge report always carry the header.
        frImpresso->ImpCadImp->disconnect(frImpresso);
        // The frame's own connection was removed above, as otherwise one click would print twice.
        // This handler fills in the header mark and then calls the frame's print step itself.
        connect(frImpresso->ImpCadImp, &QPushButton::clicked, this, [this] {
            ui::guarded([this] {
                db::DataSet& doc = *frImpresso->CPSImpresso;
                // A blank mark becomes "S"; a value already present is kept. The post comes before
                // printing, so the document is stored with its mark by the time it is printed.
                if (doc.active() && !doc.isEmpty() && doc.field(QStringLiteral("CABECALHO")).asString().trimmed().isEmpty()) {
                    if (doc.state() == db::State::Browse)
                        doc.edit();
                    doc.field(QStringLiteral("CABECALHO")).setValue(QStringLiteral("S"));
                    doc.post();
                }
                frImpresso->ImpCadImpClick();
            });
        });
    }
    // The attendance comes from the report on screen, which after a go-to-number can differ from
    // CodigoCPS; that one is the fallback when there is no report.
    const int cps = Alta->active() && !Alta->isEmpty() ? Alta->field(QStringLiteral("CODIGOCPS")).asInteger()
                                                       : CodigoCPS;
    frImpresso->Load(cps);
}

void TCad_Alta::ImagensShow()
{
    // A report still being inserted is turned away and the user sent back to the first inner tab.
    if (Alta->state() == db::State::Insert) {
        ui::Dialogs::warning(QStringLiteral("É necessário primeiro Gravar o Cadastro para acessar as imagens"));
        PageControl2->setCurrentIndex(0);
        return;
    }
    // The images frame comes from a registered factory; with none registered the tab stays empty
    // and nothing is loaded.
    if (!BancoImagens && FabricaBancoImagensQuadro()) {
        BancoImagens = FabricaBancoImagensQuadro()(TabImagens);
        TabImagens->layout()->addWidget(BancoImagens);
        BancoImagens->show();
    }
    // Images are keyed by attendance, not by report: attendance 5021 opens "prontuario5021",
    // whichever of its reports is on screen.
    if (BancoImagens && Alta->active() && !Alta->isEmpty())
        BancoImagens->AbreImagens(QStringLiteral("prontuario") + Alta->field(QStringLiteral("CODIGOCPS")).asString());
}

// Refreshes what the bound fields do not show by themselves: the responsible doctor's name, the
// reason combo and, while browsing, the list of discharge types and the images. It is reached from
// record changes and from abreAltas, and does nothing while the query is closed.
void TCad_Alta::AltaDataChange()
{
    if (!Alta->active())
        return;
    const QVariant resp = Alta->isEmpty() ? QVariant() : Alta->field(QStringLiteral("MEDRESP")).value();
    // A null code clears the label without a query; a code with no matching doctor also ends as
    // blank text.
    NomeMedResp->setText(resp.isNull() ? QString()
                                       : db::scalar(*Alta->database(),
                                                    QStringLiteral("SELECT A_NOME FROM MEDICOS WHERE A_MEDICOS = :M"),
                                                    {{QStringLiteral("M"), resp}}, Alta->transaction())
                                             .toString());
    MostraMotivo();
    // Limited to browsing, so typing in a report does not reload these at each change. The images
    // are reloaded just when their tab is in front; otherwise ImagensShow does it when the tab is
    // opened.
    if (Alta->state() == db::State::Browse) {
        FiltraMotivosTISS();
        if (BancoImagens && PageControl2->currentWidget() == TabImagens && !Alta->isEmpty())
            BancoImagens->AbreImagens(QStringLiteral("prontuario") +
                                      Alta->field(QStringLiteral("CODIGOCPS")).asString());
    }
}

void TCad_Alta::MostraMotivo()
{
    const QString codigo =
        Alta->active() && !Alta->isEmpty() ? Alta->field(QStringLiteral("MOTIVO")).asString() : QString();
    // Keeps the combo from announcing an index change that the user did not make.
    const QSignalBlocker bloqueio(Motivo);
    // A blank or unknown code gives -1, which clears the combo, so the reason of the previous
    // record does not linger.
    Motivo->setCurrentIndex(IndiceMotivoAlta(codigo));
}

void TCad_Alta::MotivoChange(int indice)
{
    if (indice < 0 || indice >= MotivosAlta().size())
        return;
    // The combo stays usable while browsing, so a choice made outside an edit is undone by showing
    // the stored reason again.
    if (Alta->state() != db::State::Edit && Alta->state() != db::State::Insert) {
        MostraMotivo();
        return;
    }
    // Stores the leading code alone: index 2, "3 - Transferência", writes "3".
    Alta->field(QStringLiteral("MOTIVO")).setValue(MotivosAlta()[indice].left(1));
}

// Handles the keys named on the buttons and tabs. F6 to F9 act while browsing, F1 while a report
// is being written; at other times they are swallowed without effect and do not reach the base
// class, which gets the remaining keys.
void TCad_Alta::keyPressEvent(QKeyEvent* evento)
{
    const bool navegando = Alta->state() == db::State::Browse;
    switch (evento->key()) {
    case Qt::Key_F6:
        if (navegando)
            ui::guarded([this] { IrParaNumero(); });
        return;
    case Qt::Key_F7:
    case Qt::Key_F8:
    case Qt::Key_F9:
        if (navegando)
            PageControl2->setCurrentIndex(evento->key() - Qt::Key_F7);
        return;
    case Qt::Key_F1:
        if (navegando)
            return;
        // F1 opens the search that belongs to the focused code field, the professional or the
        // responsible doctor; elsewhere it does nothing.
        if (focusWidget() == A_MEDICO)
            ui::guarded([this] { BuscaProfissional(); });
        else if (focusWidget() == MEDRESP)
            ui::guarded([this] { BuscaProntuario(); });
        return;
    default:
        ui::EntryForm::keyPressEvent(evento);
    }
}
