/*
 * Collects what to print of an inpatient account: its ticked periods, a time window and the print
 * options. Tratamentos feeds the grid of periods, and its ticks live only in that dataset; the two
 * tab pages hold the options. Escolhas turns rows and controls into one value that carries both
 * the options and the selection. The dialog is kept between uses, so showEvent prepares it each
 * time and done, which each way of closing reaches, puts back the company noted in
 * empresaAnterior_. Free functions choose the guide layouts from a version text.
 */
#include "billing/internacao/xFormConta.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "data/xAcessos.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/report/Report.h"
#include "platform/ui/CheckDBGrid.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/util/IniFile.h"
#include "core/xParametros.h"
#include "billing/internacao/xGanchosContaInternamento.h"
#include "billing/tiss_guides/xLayoutResumoInternacao.h"

// One set of hooks for the whole program, created at the first call. criaMenu looks at
// ProntuarioCompleto while the dialog is being built, so that hook has to be set before then to
// enable its entry.
GanchosContaInternamento& Ganchos_ContaInternamento()
{
    static GanchosContaInternamento ganchos;
    return ganchos;
}

// Translates the guides' layout into the dialog's own enumeration: a version that the table maps
// to V3_00_01 gives TISS3, and Agrupado gives Procedimentos.
LayoutResumoInternacao LayoutResumoContaPorVersao(const QString& versao, bool guiaResumoIntNova)
{
    // The guides' own table of versions, so that the dialog and the guides never differ.
    switch (LayoutResumoPorVersao(versao, guiaResumoIntNova)) {
    case LayoutResumo::V4_01_00:
        return LayoutResumoInternacao::TISS4;
    case LayoutResumo::V3_00_01:
        return LayoutResumoInternacao::TISS3;
    case LayoutResumo::Agrupado:
        return LayoutResumoInternacao::Procedimentos;
    // Leaves through the final return, so a value outside the enumeration also ends as Antigo.
    // With no default label, the compiler can warn when a layout is added but not handled here.
    case LayoutResumo::Antigo:
        break;
    }
    return LayoutResumoInternacao::Antigo;
}

// The whole text must match: "3.02.00" gives Despesas3_02_00, while "3.02.01" or "3.2.0" gives
// Despesas.
LayoutOutrasDespesas LayoutOutrasDespesasPorVersao(const QString& versao)
{
    // Not the summary guide's list: the other-expenses layouts changed at other versions.
    static const QStringList versoes = {QStringLiteral("3.00.01"), QStringLiteral("3.02.00"), QStringLiteral("3.03.00"),
                                        QStringLiteral("3.03.01")};
    return versoes.contains(versao) ? LayoutOutrasDespesas::Despesas3_02_00 : LayoutOutrasDespesas::Despesas;
}

namespace {
namespace WS_UNIDADE {

// padrao is an index into itens; with a Sim/Não list, 0 starts on Sim and 1 on Não.
QComboBox* escolha(QWidget* pai, const char* nome, const QStringList& itens, int padrao = 0)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->addItems(itens);
    c->setCurrentIndex(padrao);
    return c;
}

QCheckBox* caixa(QWidget* pai, const char* nome, const QString& texto)
{
    auto* c = new QCheckBox(texto, pai);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

// With auto-default off, Enter on a focused button is not a click: it travels up to the dialog's
// keyPressEvent, which moves the focus on.
QPushButton* botao(QWidget* pai, const char* nome, const QString& texto)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    return b;
}

// Moves the control into a titled box and returns the box. The control's parentWidget() is then
// that box, which the constructor uses to hide a choice together with its title.
QWidget* rotulado(QWidget* pai, const QString& titulo, QWidget* controle)
{
    auto* g = new QGroupBox(titulo, pai);
    auto* l = new QVBoxLayout(g);
    l->setContentsMargins(4, 2, 4, 2);
    controle->setParent(g);
    l->addWidget(controle);
    return g;
}

}  // namespace WS_UNIDADE
}  // namespace

// Builds from the data outwards: the periods' dataset, the grid on it, the option pages, the
// buttons and the menu. Signals are connected near the end, and access rights and parameters are
// applied last.
TFormConta::TFormConta(QWidget* parent) : QDialog(parent)
{
    namespace u = WS_UNIDADE;
    setObjectName(QStringLiteral("FormConta"));
    setWindowTitle(QStringLiteral("Imprimindo Conta de Internamento..."));

    // Reads the periods of one account by date, with INTER2NO ordering those of the same date. The
    // inner join leaves out a period whose TRATAMENTO has no matching row.
    Tratamentos = new db::DataSet(Dados->conexoes().Fatura, Dados->conexoes().TransFatura, this);
    Tratamentos->sql().setLines(
        {QStringLiteral("SELECT I.INTER2NO, I.CODIGOINT, I.TRATAMENTO, I.A_VIA, I.A_DATA, I.A_HORA, I.A_HORAFIM, I.TOTAL,"),
         QStringLiteral("I.TIPOGUIA, I.MARCADO, I.A_DATAFIM, I.A_ENVIO, I.PARCELA, I.FATURANO, I.CONVENIO, T.NOME, T.A_CODAMB"),
         QStringLiteral("FROM INTER2 I INNER JOIN TRATAMENTO T ON (T.TRATAMENTO = I.TRATAMENTO)"),
         QStringLiteral("WHERE I.CODIGOINT = :CODIGOINT"), QStringLiteral("ORDER BY I.A_DATA, I.INTER2NO")});
    // The ticks are the dialog's selection, never the period's: the row's write is empty.
    Tratamentos->modifySql().setLines({QStringLiteral("EXECUTE BLOCK AS BEGIN END")});
    // Dates show as days and times of day as hours: a time is kept on 30/12/1899.
    for (const auto& [coluna, formato] : {std::pair{"A_DATA", "dd/mm/yyyy"}, std::pair{"A_HORA", "hh:nn"},
                                          std::pair{"A_DATAFIM", "dd/mm/yyyy"}, std::pair{"A_HORAFIM", "hh:nn"},
                                          std::pair{"A_ENVIO", "dd/mm/yyyy"}})
        Tratamentos->addField(QString::fromLatin1(coluna), db::FieldType::DateTime).displayFormat =
            QString::fromLatin1(formato);
    // The period's total reads in reais ("110,10").
    Tratamentos->addField(QStringLiteral("TOTAL"), db::FieldType::Float).displayFormat = QStringLiteral("#,##0.00");
    // One character is enough: Escolhas counts a row as ticked when this field is exactly "S".
    db::Field& marcado = Tratamentos->addField(QStringLiteral("MARCADO"), db::FieldType::String, 1);
    marcado.displayLabel = QStringLiteral("Marcar");
    xTratamentos = new db::DataSource(Tratamentos, this);

    auto* raiz = new QVBoxLayout(this);
    CheckDBGrid1 = new TCheckDBGrid(this);
    CheckDBGrid1->setObjectName(QStringLiteral("CheckDBGrid1"));
    CheckDBGrid1->setDataSource(xTratamentos);
    CheckDBGrid1->setAllowAppend(false);
    CheckDBGrid1->allowAppend = false;
    CheckDBGrid1->addColumn(QStringLiteral("TRATAMENTO"), QStringLiteral("Codigo"));
    CheckDBGrid1->addColumn(QStringLiteral("NOME"), QStringLiteral("Descrição do Tratamento"), 180);
    CheckDBGrid1->addColumn(QStringLiteral("PARCELA"), QStringLiteral("Parc."));
    CheckDBGrid1->addColumn(QStringLiteral("A_ENVIO"), QStringLiteral("Enviada"));
    CheckDBGrid1->addColumn(QStringLiteral("A_VIA"), QStringLiteral("Via"));
    CheckDBGrid1->addColumn(QStringLiteral("A_DATA"), QStringLiteral("Data"));
    CheckDBGrid1->addColumn(QStringLiteral("A_HORA"), QStringLiteral("Hora"));
    CheckDBGrid1->addColumn(QStringLiteral("A_DATAFIM"), QStringLiteral("Término"));
    CheckDBGrid1->addColumn(QStringLiteral("A_HORAFIM"), QStringLiteral("Hora Fim"));
    CheckDBGrid1->addColumn(QStringLiteral("TIPOGUIA"), QStringLiteral("Guia"));
    CheckDBGrid1->addColumn(QStringLiteral("TOTAL"), QStringLiteral("Total"));
    CheckDBGrid1->addColumn(QStringLiteral("MARCADO"), QStringLiteral("Marcar")).setCheck(true);
    // Even row numbers get the data module's colour. Independently of that, a period whose
    // FATURANO is not 0 is written in blue.
    CheckDBGrid1->setCellStyle([this](int linha, int, ui::CellStyle& estilo) {
        if (linha % 2 == 0)
            estilo.background = Dados->CorDBGrid;
        if (Tratamentos->field(QStringLiteral("FATURANO")).asInteger() != 0)
            estilo.foreground = QColor(Qt::blue);
    });
    // Reacts only to a click in the tick column; the first test covers a grid with no selected
    // field.
    CheckDBGrid1->onCellClick = [this](ui::DBGrid& grade, const QModelIndex&) {
        if (grade.selectedField() && grade.selectedField()->fieldName() == QLatin1String("MARCADO"))
            JanelaDasMarcas();
    };
    // The periods are ticked, never typed into: Tab leaves the list for the options and
    // the prints instead of going round its cells for ever.
    CheckDBGrid1->setTabKeyNavigation(false);
    raiz->addWidget(CheckDBGrid1, 1);

    auto* marcas = new QHBoxLayout;
    MarcarTodos = u::botao(this, "MarcarTodos", QStringLiteral("Marcar Todos"));
    DesmarcarTodos = u::botao(this, "DesmarcarTodos", QStringLiteral("Desmarcar Todos"));
    MarcarNaoEnviadas = u::botao(this, "MarcarNaoEnviadas", QStringLiteral("Marcar Todas não Enviadas"));
    MarcarMesmoPeriodo = u::botao(this, "MarcarMesmoPeriodo", QStringLiteral("Marcar Todas do mesmo período"));
    for (QPushButton* b : {MarcarTodos, DesmarcarTodos, MarcarNaoEnviadas, MarcarMesmoPeriodo})
        marcas->addWidget(b);
    marcas->addStretch();
    raiz->addLayout(marcas);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto* geral = new QWidget(PageControl1);
    auto* outros = new QWidget(PageControl1);
    PageControl1->addTab(geral, QStringLiteral("Geral"));
    PageControl1->addTab(outros, QStringLiteral("Outros"));
    criaGeral(geral);
    criaOutros(outros);
    raiz->addWidget(PageControl1);

    auto* botoes = new QHBoxLayout;
    // Its key, as "&TISS" has one: the statement is printed without the mouse.
    w_Preview = u::botao(this, "w_Preview", QStringLiteral("Conta &Padrão"));
    // The box has no text of its own, so the tooltip and the accessible name must tell which
    // button it serves. CheckBox2 belongs to the statement (diretoConta) and CheckBox1 to the
    // guides (diretoGuias).
    CheckBox2 = u::caixa(this, "CheckBox2", QString());
    CheckBox2->setToolTip(QStringLiteral("Direto para Impressora"));
    CheckBox2->setAccessibleName(QStringLiteral("Conta Padrão direto para a impressora"));
    BitBtn1 = u::botao(this, "BitBtn1", QStringLiteral("&TISS"));
    CheckBox1 = u::caixa(this, "CheckBox1", QString());
    CheckBox1->setToolTip(QStringLiteral("Direto para Impressora"));
    CheckBox1->setAccessibleName(QStringLiteral("TISS direto para a impressora"));
    Fechar = u::botao(this, "Fechar", QStringLiteral("&Fechar"));
    botoes->addWidget(w_Preview);
    botoes->addWidget(CheckBox2);
    botoes->addWidget(BitBtn1);
    botoes->addWidget(CheckBox1);
    botoes->addStretch();
    botoes->addWidget(Fechar);
    raiz->addLayout(botoes);
    criaMenu();

    // Connected after the pages are built, so the starting states set there, such as "Imprimir
    // Tudo" ticked and "Pacote ?" on Não, do not run the handlers.
    connect(MarcarTodos, &QPushButton::clicked, this, &TFormConta::MarcarTodosClick);
    connect(DesmarcarTodos, &QPushButton::clicked, this, &TFormConta::DesmarcarTodosClick);
    connect(MarcarNaoEnviadas, &QPushButton::clicked, this, &TFormConta::MarcarNaoEnviadasClick);
    connect(MarcarMesmoPeriodo, &QPushButton::clicked, this, &TFormConta::MarcarMesmoPeriodoClick);
    connect(w_Preview, &QPushButton::clicked, this, &TFormConta::w_PreviewClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormConta::BitBtn1Click);
    connect(Fechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(w_Pacote, &QComboBox::currentIndexChanged, this, &TFormConta::w_PacoteChange);
    connect(w_Condens, &QComboBox::currentIndexChanged, this, &TFormConta::w_CondensChange);
    connect(CheckBox4, &QCheckBox::toggled, this, &TFormConta::CheckBox4Click);
    connect(CheckBox3, &QCheckBox::toggled, this, &TFormConta::CheckBox3Click);
    connect(CheckBox6, &QCheckBox::toggled, this, &TFormConta::CheckBox6Click);
    connect(w_Data1, &QDateEdit::dateChanged, this, &TFormConta::w_Data1Change);
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int pagina) {
        // The active tab stands out.
        for (int i = 0; i < PageControl1->count(); ++i)
            PageControl1->tabBar()->setTabTextColor(i, i == pagina ? QColor(Qt::blue) : QColor(Qt::black));
    });

    // Creation.
    LimparTratamento = QStringLiteral("S");
    // When the access check refuses this right the box is disabled, and the user cannot tick it by
    // hand.
    CheckBox4->setEnabled(VerificaAcesso(QStringLiteral("Imprimir Conta a Preço de Custo"), 0, 0, 0, QStringLiteral("X")));
    SalvarArquivo.clear();
    // With no ini file, or without the key in it, the type is "0". "Imprime Data?" is shown for
    // that type alone; hiding the parent removes the titled box and not just the combo. Escolhas
    // reads the combo even while it is hidden.
    const QString tipoConta =
        IniConfig ? IniConfig->readString(QStringLiteral("main"), QStringLiteral("tipocontainterna"), QStringLiteral("0"))
                  : QStringLiteral("0");
    w_ImprimeData->parentWidget()->setVisible(tipoConta.trimmed() == QLatin1String("0"));
    PageControl1->setCurrentIndex(0);
    // The box shows only when the parameter is exactly "S". Being hidden does not change what
    // Escolhas reads from it.
    QString mostra = QStringLiteral("N");
    BuscaParametro(QStringLiteral("Mostrarckb_cpadraoglosa"), mostra);
    ckb_cpadrao->setVisible(mostra == QLatin1String("S"));
}

TFormConta::~TFormConta() = default;

// Lays out the first page and sets the starting values. Escolhas later reads these combos by index
// and not by text, so reordering the items would change what a choice means.
void TFormConta::criaGeral(QWidget* pagina)
{
    namespace u = WS_UNIDADE;
    auto* g = new QGridLayout(pagina);
    GroupBoxDatas = new QGroupBox(pagina);
    GroupBoxDatas->setObjectName(QStringLiteral("GroupBoxDatas"));
    auto* datas = new QGridLayout(GroupBoxDatas);
    CheckBox3 = u::caixa(GroupBoxDatas, "CheckBox3", QStringLiteral("Imprimir Tudo"));
    // Starting ticked means that no time window applies: Escolhas then leaves the selection's
    // janela unset, whatever dates the fields show.
    CheckBox3->setChecked(true);
    w_Data1 = new QDateEdit(GroupBoxDatas);
    w_Data1->setObjectName(QStringLiteral("w_Data1"));
    w_Data1->setCalendarPopup(true);
    w_Data1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // The starting hours, 00:00 here and 23:59 in w_hora2, cover whole days.
    w_hora1 = new QTimeEdit(QTime(0, 0), GroupBoxDatas);
    w_hora1->setObjectName(QStringLiteral("w_hora1"));
    w_hora1->setDisplayFormat(QStringLiteral("HH:mm"));
    w_Data2 = new QDateEdit(GroupBoxDatas);
    w_Data2->setObjectName(QStringLiteral("w_Data2"));
    w_Data2->setCalendarPopup(true);
    w_Data2->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    w_hora2 = new QTimeEdit(QTime(23, 59), GroupBoxDatas);
    w_hora2->setObjectName(QStringLiteral("w_hora2"));
    w_hora2->setDisplayFormat(QStringLiteral("HH:mm"));
    datas->addWidget(CheckBox3, 0, 0, 1, 3);
    datas->addWidget(new QLabel(QStringLiteral("De..."), GroupBoxDatas), 1, 0);
    datas->addWidget(w_Data1, 1, 1);
    datas->addWidget(w_hora1, 1, 2);
    datas->addWidget(new QLabel(QStringLiteral("Ate..."), GroupBoxDatas), 2, 0);
    datas->addWidget(w_Data2, 2, 1);
    datas->addWidget(w_hora2, 2, 2);
    g->addWidget(GroupBoxDatas, 0, 0, 2, 1);

    const QStringList simNao = {QStringLiteral("Sim"), QStringLiteral("Não")};
    w_TipodeConta = u::escolha(pagina, "w_TipodeConta", {QStringLiteral("Normal"), QStringLiteral("Simplificada")});
    // Escolhas casts the index to CondensaConta, so Sim, Não and Tudo must stay in the order of
    // that enumeration. w_Condens1 has just two states and becomes a bool.
    w_Condens = u::escolha(pagina, "w_Condens", {QStringLiteral("Sim"), QStringLiteral("Não"), QStringLiteral("Tudo")});
    w_Condens1 = u::escolha(pagina, "w_Condens1", simNao);
    w_Pacote = u::escolha(pagina, "w_Pacote", simNao, 1);
    w_Transf = u::escolha(pagina, "w_Transf", simNao, 1);
    // The index is cast to CobrancaConta; "Hon." is passed on as 2. A new item has to be matched
    // in the enumeration at the same position.
    w_Cobranca = u::escolha(pagina, "w_Cobranca",
                            {QStringLiteral("Sim"), QStringLiteral("Não"), QStringLiteral("Hon."), QStringLiteral("Bloq."),
                             QStringLiteral("S/H"), QStringLiteral("Todos")});
    w_ImprimeData = u::escolha(pagina, "w_ImprimeData", simNao);
    w_NomeMedico = u::escolha(pagina, "w_NomeMedico", simNao, 1);

    auto* condensar = new QGroupBox(QStringLiteral("Condensar?"), pagina);
    auto* lc = new QHBoxLayout(condensar);
    lc->addWidget(u::rotulado(condensar, QStringLiteral("Procedimentos"), w_Condens));
    lc->addWidget(u::rotulado(condensar, QStringLiteral("Mat/Med"), w_Condens1));
    g->addWidget(u::rotulado(pagina, QStringLiteral(" Tipo de Conta "), w_TipodeConta), 0, 1);
    g->addWidget(condensar, 0, 2);
    g->addWidget(u::rotulado(pagina, QStringLiteral(" Pacote ? "), w_Pacote), 0, 3);
    g->addWidget(u::rotulado(pagina, QStringLiteral(" Sintese Transferência ?"), w_Transf), 1, 1);
    g->addWidget(u::rotulado(pagina, QStringLiteral(" Cobrança "), w_Cobranca), 1, 2);
    g->addWidget(u::rotulado(pagina, QStringLiteral(" Imprime Data? "), w_ImprimeData), 1, 3);
    g->addWidget(u::rotulado(pagina, QStringLiteral(" Profissional ? "), w_NomeMedico), 0, 4);
    Auditoria = u::caixa(pagina, "Auditoria", QStringLiteral("Auditoria"));
    g->addWidget(Auditoria, 1, 4);
    ckb_cpadrao = u::caixa(pagina, "ckb_cpadrao", QStringLiteral("Conta Padrão"));
    ckb_cpadrao->setToolTip(QStringLiteral("Impressão da conta padrao pelo controle de glosas"));
    // Starts disabled; whether it is shown at all is settled separately in the constructor.
    ckb_cpadrao->setEnabled(false);
    g->addWidget(ckb_cpadrao, 2, 4);
}

void TFormConta::criaOutros(QWidget* pagina)
{
    namespace u = WS_UNIDADE;
    auto* g = new QGridLayout(pagina);
    auto* quadros = new QGroupBox(QStringLiteral("Quadros a Imprimir"), pagina);
    auto* lq = new QVBoxLayout(quadros);
    CheckListBoxTipo = new QListWidget(quadros);
    CheckListBoxTipo->setObjectName(QStringLiteral("CheckListBoxTipo"));
    // Escolhas takes the first character of each entry as the kind's letter, so the uneven spacing
    // before the dashes does no harm. The material and medicine entry must stay at index 16, where
    // matMed looks for it.
    static const char* const entradas[] = {
        "A - Aparelhos Especiais", "C- Procedimentos Especiais", "D- Diarias", "E- Exame Laboratório",
        "G- Gasoterapia", "H- Honorário Médico", "M- Mamografia", "N- Nebulização", "O- Hemoterapia",
        "P- Exames Especiais", "Q - Tomografia/Resonância", "R- Raio-X", "T- Taxas", "S- Fisioterapia",
        "U- Ultrasom", "V- Avaliações Assistenciais", "X - Material e Medicamento"};
    for (const char* e : entradas) {
        auto* item = new QListWidgetItem(QString::fromUtf8(e), CheckListBoxTipo);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // A list item shows a tick box only once it has a check state. All start ticked, so no
        // kind is excluded until the user unticks one.
        item->setCheckState(Qt::Checked);
    }
    lq->addWidget(CheckListBoxTipo);
    g->addWidget(quadros, 0, 0, 3, 1);
    CheckBox4 = u::caixa(pagina, "CheckBox4", QStringLiteral("a Preço de Custo"));
    g->addWidget(CheckBox4, 0, 1);
    CheckBox6 = u::caixa(pagina, "CheckBox6", QStringLiteral("Unidade de Negócio"));
    g->addWidget(CheckBox6, 1, 1);
    DBLookupComboBox1 = new ui::DBLookupComboBox(pagina);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    // The list shows NOME and yields CODIGO as its key. Escolhas uses that key only while
    // CheckBox6 is ticked.
    DBLookupComboBox1->setList(Dados->xUnidadeNegocio, QStringLiteral("CODIGO"), QStringLiteral("NOME"));
    DBLookupComboBox1->setEnabled(false);
    g->addWidget(DBLookupComboBox1, 2, 1);
}

// Creates the print menu and keeps each action in a member, so that entries can be reached one by
// one, as the last line does.
void TFormConta::criaMenu()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // The dialog is the context of the connection, so an action cannot call into it after it is
    // gone. The lambda returns the action for the caller to keep.
    const auto entrada = [this](const char* nome, const QString& texto, auto&& acao) {
        QAction* a = PopupMenu1->addAction(texto);
        a->setObjectName(QString::fromLatin1(nome));
        connect(a, &QAction::triggered, this, acao);
        return a;
    };
    ResumoInternacao1 = entrada("ResumoInternacao1", QStringLiteral("&1 - Resumo de Internação"),
                                [this] { ResumoInternacaoClick(); });
    OutrasDespesas1 = entrada("OutrasDespesas1", QStringLiteral("&2 - Guia de Outras Despesas"),
                              [this] { OutrasDespesasClick(); });
    HonorarioIndividual1 = entrada("HonorarioIndividual1", QStringLiteral("&3 - Honorário Individual"),
                                   [this] { HonorarioIndividualClick(); });
    ResumoVerso1 = entrada("ResumoVerso1", QStringLiteral("4 - Resumo de Internação (Verso)"), [this] { ResumoVersoClick(); });
    ContaAuditoria1 = entrada("ContaAuditoria1", QStringLiteral("&5 - Conta Auditoria"), [this] { ContaAuditoriaClick(); });
    ResumoOutrasDespesas1 = entrada("ResumoOutrasDespesas1", QStringLiteral("&6 - Resumo de Internação + Outras Despesas"),
                                    [this] { ResumoOutrasDespesasClick(); });
    ExportarHonorarios1 = entrada("ExportarHonorarios1", QStringLiteral("7 - Exportar Honorários"),
                                  [this] { ExportarHonorariosClick(); });
    ProntuarioCompleto1 = entrada("ProntuarioCompleto1", QStringLiteral("Prontuário Completo"),
                                  [this] { ProntuarioCompletoClick(); });
    // The hook is tested as a bool: with no function behind it the entry is greyed out.
    ProntuarioCompleto1->setEnabled(bool(Ganchos_ContaInternamento().ProntuarioCompleto));
}

// Dados must exist before the first call, because the constructor uses its connections. Once the
// dialog has been deleted the QPointer is null, and a later call would create a new one.
TFormConta& TFormConta::Instancia()
{
    static QPointer<TFormConta> mantido;
    if (!mantido) {
        mantido = new TFormConta;
        // It binds the data module's datasets, so it goes with the module.
        QObject::connect(Dados, &QObject::destroyed, [] { delete mantido.data(); });
    }
    return *mantido;
}

// Runs FormActivate at each showing, not just the first, because the same dialog is opened again
// and again.
void TFormConta::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

// accept(), reject(), Esc and the window's close button all end here, which makes it the one place
// for closing work. FormClose runs before the base call, so the company is already back when a
// modal caller continues.
void TFormConta::done(int resultado)
{
    FormClose();
    QDialog::done(resultado);
}

// Gets the keys that the focused control did not use. Enter moves the focus and is not passed on,
// since QDialog would look for a default button to press; Esc still reaches it and closes the
// dialog.
void TFormConta::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFormConta::FormClose()
{
    // Cleared at each close, even when there is no company to put back.
    menuPendente_ = false;
    if (!empresaAnterior_)
        return;
    // The number is copied and the member emptied before the change, so a second close finds
    // nothing to restore and does not switch the company again.
    const int empresa = *empresaAnterior_;
    empresaAnterior_.reset();
    Dados->MudaEmpresa(empresa);
}

// Builds the complete choices and looks at the ticked periods, so it applies the same test for a
// tick as the prints do.
bool TFormConta::temMarcado() const
{
    return !Escolhas().selecao.periodos.isEmpty();
}

// Takes a snapshot of the controls and of the grid's rows; later changes in the dialog do not
// reach it. The references o and s point into e, so filling them fills the value that is returned.
EscolhasContaInternacao TFormConta::Escolhas() const
{
    EscolhasContaInternacao e;
    OpcoesContaInternamento& o = e.opcoes;
    SelecaoContaInternamento& s = e.selecao;
    // Emptied first, so that it ends with the ticked letters alone, whatever the structure starts
    // with.
    o.tipos.clear();
    // Each letter goes to one of two lists: with only "H- Honorário Médico" unticked,
    // tiposExcluidos is "H" and tipos has the others. The loop stops at the shorter of the list
    // and TiposQuadrosConta, so a surplus entry would reach neither.
    for (int i = 0; i < TiposQuadrosConta().size() && i < CheckListBoxTipo->count(); ++i) {
        const QChar letra = CheckListBoxTipo->item(i)->text().at(0);
        if (CheckListBoxTipo->item(i)->checkState() == Qt::Checked)
            o.tipos += letra;
        else
            s.tiposExcluidos += letra;
    }
    // Index 16 is the material and medicine entry; the count test avoids reading an item that does
    // not exist.
    o.matMed = CheckListBoxTipo->count() > 16 && CheckListBoxTipo->item(16)->checkState() == Qt::Checked;
    o.imprimirTudo = CheckBox3->isChecked();
    // Seconds are dropped at the start and set to 59 at the end, so the last minute counts in
    // full: 23:59 becomes 23:59:59 and an entry at 23:59:30 is inside the window.
    o.de = QDateTime(w_Data1->date(), QTime(w_hora1->time().hour(), w_hora1->time().minute()));
    o.ate = QDateTime(w_Data2->date(), QTime(w_hora2->time().hour(), w_hora2->time().minute(), 59));
    o.simplificada = w_TipodeConta->currentIndex() == 1;
    // A combo with nothing chosen has index -1; qMax makes it 0, the first item, before the cast.
    // In the Sim/Não comparisons below, -1 simply counts as Não.
    o.condensa = CondensaConta(qMax(0, w_Condens->currentIndex()));
    o.condensaMatMed = w_Condens1->currentIndex() == 0;
    o.pacote = w_Pacote->currentIndex() == 0;
    o.sinteseTransferencia = w_Transf->currentIndex() == 0;
    o.cobranca = CobrancaConta(qMax(0, w_Cobranca->currentIndex()));
    o.imprimeData = w_ImprimeData->currentIndex() == 0;
    o.nomeMedico = w_NomeMedico->currentIndex() == 0;
    o.precoCusto = CheckBox4->isChecked();
    // An unticked box gives 0 even if the combo still holds a key, and so does a key that is not a
    // number.
    o.unidadeNegocio = CheckBox6->isChecked() ? DBLookupComboBox1->keyValue().toInt() : 0;
    o.auditoria = Auditoria->isChecked();
    o.contaPadraoGlosa = ckb_cpadrao->isChecked();
    o.diretoGuias = CheckBox1->isChecked();
    o.diretoConta = CheckBox2->isChecked();
    o.arquivo = SalvarArquivo;
    o.tipoAtend = TipoAtendConta;

    s.codigocps = codigocps_;
    if (Tratamentos->active()) {
        // The cast is there because this method is const while the rows are read through a
        // non-const reference. The reading changes no field.
        db::DataSet& t = *const_cast<db::DataSet*>(Tratamentos);
        for (int linha = 0; linha < t.displayRowCount(); ++linha)
            t.readDisplayRow(linha, [&] {
                if (t.field(QStringLiteral("MARCADO")).asString() == QLatin1String("S")) {
                    // Both lists grow together, so position n in each refers to the same period. A
                    // treatment appears twice when two of its periods are ticked.
                    s.periodos << t.field(QStringLiteral("INTER2NO")).asInteger();
                    s.tratamentos << t.field(QStringLiteral("TRATAMENTO")).asInteger();
                }
            });
    }
    // de and ate are filled in the options either way; the selection carries a window only when
    // "Imprimir Tudo" is off. Code that reads the options must therefore check imprimirTudo before
    // using the dates.
    if (!o.imprimirTudo)
        s.janela = JanelaConta{o.de, o.ate};
    // The selection repeats the unit from the options, with the same 0 when the box is unticked,
    // so the two parts agree.
    s.unidadeNegocio = o.unidadeNegocio;
    return e;
}
