/*
 * Builds the appointment book's window, creates its own datasets, reads its configuration and
 * keeps the one instance of a run. Abre constructs the form, whose constructor lays out the
 * widgets, puts it in a sub-window and then runs FormCreate before FormShow, because FormShow
 * works on the professionals' dataset that FormCreate opens. The appointments are held in the
 * shared Dados->Marcacao, so the book hooks that dataset's insert events and gives them back when
 * it is destroyed. The signals joined at the end of montaTela pass the user's choice of
 * professional, unit or day to the handlers that load the agenda, and the dataset's state switches
 * the buttons.
 */
#include "reception/agenda/xRegMarcacao.h"
#include "reception/agenda/xAuditMarcacao.h"
#include "reception/agenda/xAuditoriaMarcacao.h"
#include "reception/xFicha_AutorizaProcedimento.h"
#include "reception/xFicha_ECG.h"
#include "data/consulta/pickers/xConsultaAPac.h"
#include "reception/xMostraProntuario.h"
#include "reception/agenda/xPacMarcacao.h"
#include "reception/agenda/xRegMarcacaoGrade.h"

#include "reception/xPacDados.h"
#include "reception/agenda/xRegMarcacaoProcedimentos.h"
#include "consultation/documents/xEscRevisao.h"

#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QGroupBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/xParametros.h"
#include "core/xRotinasGrade.h"
#include "data/xDados.h"
#include "platform/db/DataSource.h"
#include "platform/db/EngineError.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/FlowLayout.h"
#include "platform/ui/ScrollBody.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridColumn.h"
#include "platform/ui/StandardIcons.h"

namespace {

// The book of this run, or null. Abre sets it, and Destroi or the destructor clears it; the object
// itself belongs to its sub-window once Abre has placed it.
TRegMarcacao* RegMarcacao = nullptr;

// The grid's columns in order: field and title (empty: the field's label).
struct Coluna {
    // A field name does not identify a column, since UND_NOME stands twice in the table; code that
    // needs one column uses its position.
    const char* campo;
    const char* titulo;
    // Only the starting value: FormCreate changes some of these flags by parameter and rights,
    // then applies them all to the view.
    bool visivel;
};
// Positions count from 0 and are used as bare numbers in FormCreate: 7 is CONVENIO, 15 TELEFONE,
// 23 TRIAGEMDESC, 25 the first UND_NOME and 29 UNIDADENEGOCIO. Inserting or moving a row here
// shifts them all, so a new column goes at the end unless those numbers are changed with it.
constexpr Coluna kColunas[] = {
    {"Contax", "Nº", true},           {"ESTADO", "", true},
    {"STATUS", "Est.", true},         {"CONTRASTE", "Contr", true},
    {"ANESTESIA", "Anest", true},     {"SOLCREMEB", "Solicit.", true},
    {"HORA", "", true},               {"CONVENIO", "", true},
    {"A_NOME", "Nome Convênio", true}, {"CODIGOPAC", "Cod. Pac.", true},
    {"PACIENTE", "Paciente", true},   {"PLANO", "", true},
    {"OBSERVACAO", "", true},         {"CIDADE", "", true},
    {"DICOM", "Imagem", true},        {"TELEFONE", "", true},
    {"AUTORIZADO", "", true},         {"SOLICITADO", "", false},
    {"NumAutorizacao", "Nº Sol/Aut", false}, {"CODIGOAMB", "", true},
    {"A_NOME1", "Procedimento", false}, {"MATRICULA", "", true},
    {"IDADE", "", true},              {"TRIAGEMDESC", "", true},
    {"ORDEMTRIAGEM", "", true},       {"UND_NOME", "Unid. Execução", false},
    {"UND_SOLICITANTE", "Unid. Solicitante", false}, {"NUMERO", "Reg. Marcação", false},
    {"ACOMPANHANTE", "", false},      {"UNIDADENEGOCIO", "Unid.", false},
    {"UND_NOME", "Nome da Unidade", false}, {"MSGCONFIRMA", "", true},
    {"GUIACONV", "", true},           {"MATRICULADIGITADO", "Matricula na Marcação", true},
};

// Indexed by the stored status code, 0 to 14. The icon table in iconeEmbutido needs an entry for
// each name here, because FormCreate asks for one icon per element of this array.
const char* const kStatus[] = {"Não Compareceu", "Marcado", "Pronto p/ Atender", "Em atendimento", "Já atendido",
                               "Atrasado", "Retorno", "Preferencial", "Exame realizado", "Desistiu",
                               "Já Chegou", "Dilatando", "Liberado Exame", "Cancelado", "Falta Justificada"};

// Built-in pictures of the states, from the style (the installation may replace 0 to 7).
QIcon iconeEmbutido(QStyle* estilo, int status)
{
    // Fifteen entries in the order of kStatus. The index is used unchecked, so status must lie
    // between 0 and 14.
    static constexpr QStyle::StandardPixmap kIcones[] = {
        QStyle::SP_MessageBoxCritical, QStyle::SP_FileIcon, QStyle::SP_DialogYesButton,
        QStyle::SP_MediaPlay, QStyle::SP_DialogApplyButton, QStyle::SP_MessageBoxWarning,
        QStyle::SP_BrowserReload, QStyle::SP_ArrowUp, QStyle::SP_DriveCDIcon,
        QStyle::SP_DialogCancelButton, QStyle::SP_ArrowRight, QStyle::SP_FileDialogDetailedView,
        QStyle::SP_MediaVolume, QStyle::SP_TrashIcon, QStyle::SP_MessageBoxInformation};
    return ui::standardIcon(estilo, kIcones[status]);
}

}  // namespace

// Returns a closed dataset owned by the caller, on the Fatura connection and its TransFatura
// transaction. Each list entry becomes one SQL line, and an empty entry keeps a numbered place
// where a condition can be written later without disturbing the lines around it.
std::unique_ptr<db::DataSet> TRegMarcacao::novoDataSet(const char* nome, const QStringList& linhas)
{
    auto d = std::make_unique<db::DataSet>(Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    d->setObjectName(QString::fromLatin1(nome));
    d->sql().setLines(linhas);
    return d;
}

QString TRegMarcacao::parametro(const char* chave)
{
    return ValorParametro(chave);
}

// Codes outside the table, such as -1 or 15, give an empty text. Code 12 reads "Realizando Audio"
// when MudaOpcao12Marc_Audiometria is "S" and "Liberado Exame" otherwise, so callers should ask
// here rather than read kStatus.
QString TRegMarcacao::TextoStatus(int status)
{
    if (status < 0 || status >= int(std::size(kStatus)))
        return {};
    if (status == 12 && parametro("MudaOpcao12Marc_Audiometria") == QLatin1String("S"))
        return QStringLiteral("Realizando Audio");
    return QString::fromUtf8(kStatus[status]);
}

// Null before the first Abre and again once Destroi has begun, so callers must test it.
TRegMarcacao* TRegMarcacao::Instancia()
{
    return RegMarcacao;
}

// The first call creates and loads the book; later calls skip all of that and only maximise and
// activate the window, leaving the agenda as it was.
TRegMarcacao& TRegMarcacao::Abre(QMdiArea& area)
{
    if (!RegMarcacao) {
        auto* form = new TRegMarcacao;
        // The area wraps the form in a sub-window that becomes its parent, which is why Destroi
        // deletes the sub-window and not the form.
        QMdiSubWindow* j = area.addSubWindow(form);
        j->setObjectName(QStringLiteral("RegMarcacao"));
        j->setWindowTitle(form->windowTitle());
        // addSubWindow marks the windows it creates for deletion on close. With the mark removed,
        // closing only hides the book, and the next Abre finds the same form with its state.
        j->setAttribute(Qt::WA_DeleteOnClose, false);
        form->janela_ = j;
        // Set before FormCreate and FormShow, so Instancia already answers for anything that runs
        // inside them.
        RegMarcacao = form;
        form->FormCreate();
        try {
            form->FormShow();
        } catch (const db::Abort&) {
            // The show stops where its paths refused (no professional, a holiday).
        }
    }
    RegMarcacao->janela_->showMaximized();
    area.setActiveSubWindow(RegMarcacao->janela_);
    return *RegMarcacao;
}

// Does nothing when no book exists. The pointer is cleared before the deletion, so Instancia gives
// null while the form is being torn down.
void TRegMarcacao::Destroi()
{
    if (!RegMarcacao)
        return;
    TRegMarcacao* form = RegMarcacao;
    RegMarcacao = nullptr;
    if (QMdiSubWindow* j = form->janela_) {
        form->janela_ = nullptr;
        // Deletes the form too, as its child; form must not be used after this statement. The
        // other branch serves a form that never received a sub-window.
        delete j;
    } else {
        delete form;
    }
}

// Only builds the widgets, but montaTela binds the DataSource to Dados->Marcacao, so Dados must
// exist before a book is constructed. Data is read later, in FormCreate.
TRegMarcacao::TRegMarcacao(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RegMarcacao"));
    setWindowTitle(QStringLiteral("Agendamento de Consulta/Exames"));
    montaTela();
}

TRegMarcacao::~TRegMarcacao()
{
    // The hooked events capture this form while the dataset outlives it; left in place, the next
    // insert would call into a destroyed object.
    desligaEventosMarcacao();
    // Covers a form deleted by its window or its area, where Destroi did not clear the pointer
    // first.
    if (RegMarcacao == this)
        RegMarcacao = nullptr;
}

void TRegMarcacao::montaTela()
{
    // The book is wider than the desk area of a 1366-pixel screen: its body scrolls
    // inside the main window instead of growing past it.
    auto* corpo = ui::scrollBody(this);
    auto* raiz = new QVBoxLayout(corpo);
    PageControl1 = nomeia(new QTabWidget(corpo), "PageControl1");
    PageControl1->setTabPosition(QTabWidget::East);
    raiz->addWidget(PageControl1);
    // Takes the member pointer by reference, so one call both fills the member and adds the tab;
    // the order of the calls below is the order of the tabs.
    auto pagina = [this](QWidget*& p, const char* nome, const char* titulo) {
        p = nomeia(new QWidget(PageControl1), nome);
        PageControl1->addTab(p, QString::fromUtf8(titulo));
    };
    pagina(Tela1, "Tela1", "Marcação-F7");
    pagina(Tela2, "Tela2", "Profissional-F8");
    pagina(TabSheet1, "TabSheet1", "Busca Marcação-F9");
    pagina(TabSheet2, "TabSheet2", "Especialidade");
    pagina(TabMarcExclido, "TabMarcExclido", "Marc. Excluídas");
    pagina(TabSheet7, "TabSheet7", "Por Procedimentos");
    pagina(DICOM, "DICOM", "DICOM");

    auto* agenda = new QHBoxLayout(Tela1);
    auto* coluna = new QVBoxLayout;
    agenda->addLayout(coluna);

    GroupBox01 = nomeia(new QGroupBox(QStringLiteral(" Profissional "), Tela1), "GroupBox01");
    auto* prof = new ui::FlowLayout(GroupBox01);
    w_Codigo = nomeia(new QLineEdit(GroupBox01), "w_Codigo");
    w_Medicos = nomeia(new QComboBox(GroupBox01), "w_Medicos");
    // The code box carries no caption of its own: named for a screen reader.
    w_Codigo->setAccessibleName(QStringLiteral("Código do Profissional"));
    Edit1 = nomeia(new QLineEdit(GroupBox01), "Edit1");
    Edit1->setReadOnly(true);
    Automatico = nomeia(new QCheckBox(QStringLiteral("Automático"), GroupBox01), "Automatico");
    for (QWidget* w : {static_cast<QWidget*>(w_Codigo), static_cast<QWidget*>(w_Medicos),
                       static_cast<QWidget*>(Edit1), static_cast<QWidget*>(Automatico)})
        prof->addWidget(w);
    // The professional's row wraps within the column the calendars set, leaving the
    // agenda the rest of the width.
    GroupBox01->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    coluna->addWidget(GroupBox01);

    GroupBoxUnidade = nomeia(new QGroupBox(QStringLiteral("Unidade"), Tela1), "GroupBoxUnidade");
    auto* und = new QHBoxLayout(GroupBoxUnidade);
    w_CodUnidade = nomeia(new QLineEdit(GroupBoxUnidade), "w_CodUnidade");
    w_Unidade = nomeia(new QComboBox(GroupBoxUnidade), "w_Unidade");
    CheckBoxUnidade = nomeia(new QCheckBox(GroupBoxUnidade), "CheckBoxUnidade");
    CheckBoxUnidade->setChecked(true);
    und->addWidget(w_CodUnidade);
    und->addWidget(w_Unidade);
    und->addWidget(CheckBoxUnidade);
    // This box and the procedure box stay hidden unless FormCreate finds ProducaoPorUnidade set to
    // "S"; the same holds for SpeedButton23.
    GroupBoxUnidade->hide();
    coluna->addWidget(GroupBoxUnidade);

    GroupBoxProcedimento = nomeia(new QGroupBox(QStringLiteral("Procedimento"), Tela1), "GroupBoxProcedimento");
    auto* proc = new QHBoxLayout(GroupBoxProcedimento);
    DBLookupComboBoxProc = nomeia(new QComboBox(GroupBoxProcedimento), "DBLookupComboBoxProc");
    CheckBoxProc = nomeia(new QCheckBox(GroupBoxProcedimento), "CheckBoxProc");
    proc->addWidget(DBLookupComboBoxProc);
    proc->addWidget(CheckBoxProc);
    GroupBoxProcedimento->hide();
    coluna->addWidget(GroupBoxProcedimento);

    // On the calendar tabs' page "Data", under the professional.
    w_Data = nomeia(new QCalendarWidget(Tela1), "w_Data");
    w_Data->setFirstDayOfWeek(Qt::Sunday);

    GroupBox03 = nomeia(new QGroupBox(QStringLiteral(" Dados do Profissional "), Tela1), "GroupBox03");
    // Each caption beside its value, and the professional's note under them.
    auto* dados = new QVBoxLayout(GroupBox03);
    auto* valores = new QFormLayout;
    dados->addLayout(valores);
    w_dias = nomeia(new QLabel(GroupBox03), "w_dias");
    w_D2 = nomeia(new QLabel(GroupBox03), "w_D2");
    w_D1 = nomeia(new QLabel(GroupBox03), "w_D1");
    w_horario = nomeia(new QLabel(GroupBox03), "w_horario");
    w_horario->hide();
    DBText6 = nomeia(new QLabel(GroupBox03), "DBText6");
    valores->addRow(QStringLiteral("Dias Atendimento:"), w_dias);
    valores->addRow(QStringLiteral("Máx. de Pacientes:"), w_D2);
    valores->addRow(QStringLiteral("Intervalo:"), w_D1);
    valores->addRow(w_horario);
    valores->addRow(QStringLiteral("Quant. Marcada:"), DBText6);
    coluna->addWidget(GroupBox03);

    auto* centro = new QVBoxLayout;
    // The stretch of 1 gives the spare width to the agenda, while the column of the professional
    // and the calendar keeps the width it needs.
    agenda->addLayout(centro, 1);
    PanelData = nomeia(new QLabel(Tela1), "PanelData");
    BotaoNovo = nomeia(new QPushButton(QStringLiteral("Incluir Registro de Marcação"), Tela1), "BotaoNovo");
    SpeedButton23 = nomeia(new QToolButton(Tela1), "SpeedButton23");
    SpeedButton23->hide();
    auto* banner = new QHBoxLayout;
    banner->addWidget(PanelData, 1);
    banner->addWidget(BotaoNovo);
    banner->addWidget(SpeedButton23);
    centro->addLayout(banner);
    Panel4 = nomeia(new QLabel(Tela1), "Panel4");
    centro->addWidget(Panel4);

    // Follows the shared dataset rather than a copy, so a state change made by another desk also
    // reaches the button switching at the end of this method.
    DataSource = new db::DataSource(Dados->Marcacao, this);
    DataSource->setObjectName(QStringLiteral("DataSource"));
    DBGrid1 = nomeia(new TGradeMarcacao(Tela1), "DBGrid1");
    montaGrade();
    centro->addWidget(DBGrid1, 1);
    Todas = new QAction(QStringLiteral("Todas as Marcações"), this);
    Ate13 = new QAction(QStringLiteral("Marcadas até as 13 horas"), this);
    Apos13 = new QAction(QStringLiteral("Marcadas após as 13 horas"), this);
    for (QAction* a : {Todas, Ate13, Apos13}) {
        a->setCheckable(true);
        DBGrid1->addAction(a);
    }
    Todas->setChecked(true);

    // The book's commands and its prints wrap onto further rows instead of widening the book.
    auto* painelBotoes = nomeia(new QWidget(Tela1), "PanelComandos");
    auto* botoes = new ui::FlowLayout(painelBotoes);
    botoes->setContentsMargins(0, 0, 0, 0);
    SpeedButton9 = nomeia(new QToolButton(Tela1), "SpeedButton9");
    SpeedButton9->setText(QStringLiteral("Bloquear Horário"));
    SpeedButton10 = nomeia(new QToolButton(Tela1), "SpeedButton10");
    SpeedButton10->setText(QStringLiteral("Desbloquear Horário"));
    SpeedButton19 = nomeia(new QToolButton(Tela1), "SpeedButton19");
    SpeedButton19->setText(QStringLiteral("Bloquear Toda agenda"));
    SpeedButton20 = nomeia(new QToolButton(Tela1), "SpeedButton20");
    SpeedButton20->setText(QStringLiteral("Desbloquear Toda agenda"));
    SpeedButton11 = nomeia(new QToolButton(Tela1), "SpeedButton11");
    SpeedButton11->setToolTip(QStringLiteral("Busca Paciente"));
    SpeedButton5 = nomeia(new QToolButton(Tela1), "SpeedButton5");
    SpeedButton5->setText(QStringLiteral("Novo Paciente"));
    SpeedButton22 = nomeia(new QToolButton(Tela1), "SpeedButton22");
    SpeedButton22->setToolTip(QStringLiteral("Busca Procedimento"));
    BoxTelefone = nomeia(new QToolButton(Tela1), "BoxTelefone");
    BoxTelefone->setText(QStringLiteral("Mostrar Telefone"));
    BoxTelefone->hide();
    w_CPS = nomeia(new QPushButton(QStringLiteral("Registrar o Atendimento"), Tela1), "w_CPS");
    // Starts disabled because no agenda is loaded yet; the state handler below enables it when the
    // dataset browses.
    w_CPS->setEnabled(false);
    SpeedButton2 = nomeia(new QToolButton(Tela1), "SpeedButton2");
    SpeedButton2->setText(QStringLiteral("Associar Marcação a CPS"));
    SpeedButton2->setToolTip(QStringLiteral("Associar Marcação a CPS (Acesso->'Reassociação de Marcação/CPS')"));
    // Created without text: FormCreate gives both buttons their pictures.
    w_Post = nomeia(new QPushButton(Tela1), "w_Post");
    w_Cancel = nomeia(new QPushButton(Tela1), "w_Cancel");
    // Both show only a figure: their hints and names say what they do.
    w_Post->setToolTip(QStringLiteral("Gravar (Ctrl+G)"));
    w_Post->setAccessibleName(QStringLiteral("Gravar"));
    w_Cancel->setToolTip(QStringLiteral("Cancelar (Esc)"));
    w_Cancel->setAccessibleName(QStringLiteral("Cancelar"));
    // The element type is spelled out because the list mixes QToolButton and QPushButton pointers,
    // from which the compiler could not deduce a common type.
    for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton9, SpeedButton10, SpeedButton19, SpeedButton20, SpeedButton5, BoxTelefone, w_CPS, SpeedButton2})
        botoes->addWidget(w);
    centro->addWidget(painelBotoes);
    auto* painelImpressos = nomeia(new QWidget(Tela1), "PanelImpressosAgenda");
    (new ui::FlowLayout(painelImpressos))->setContentsMargins(0, 0, 0, 0);
    centro->addWidget(painelImpressos);

    // The builders come after the grid, the DataSource and the main page's widgets exist. Widgets
    // that FormCreate uses but this method does not create itself, such as dbrgEstado and
    // DBCheckBox3, have to exist by the end of this run of calls.
    montaPainel();
    montaAtivacao();
    montaComandos();
    montaMenus();
    montaPaginas();
    montaEntrada();
    montaRevisao();
    montaPintura();
    montaBuscas();
    montaAtalhos();
    montaBloqueio();
    montaEstados();
    montaLinha();
    montaNumero();
    montaSessoes();
    montaRegistro();
    montaMovimento();
    montaMenusGrade();
    montaImpressoes();
    montaImpressaoAgenda();
    montaBuscaPaciente();
    montaExcluidas();
    montaLivres();
    montaPacs();
    montaSMS();
    montaEmail();

    // textEdited fires for typing only. The setText calls of FormCreate and FormShow therefore do
    // not mark the code as typed.
    ui::connect(w_Codigo, &QLineEdit::textEdited, this, [this] {
        ContaDigitacao = 0;
        CodigoDigitado = true;
    });
    // activated fires when the user picks an item, not on setCurrentIndex, so filling and
    // positioning the lists in code does not load an agenda.
    ui::connect(w_Medicos, qOverload<int>(&QComboBox::activated), this, [this] { w_MedicosExit(); });
    ui::connect(w_Unidade, qOverload<int>(&QComboBox::activated), this, [this] { w_MedicosExit(true); });
    ui::connect(w_CodUnidade, &QLineEdit::editingFinished, this, [this] { w_CodUnidadeExit(); });
    // Selecting a date in code does not emit clicked, which is why FormShow sets today's date and
    // then calls the loading path itself.
    ui::connect(w_Data, &QCalendarWidget::clicked, this, [this] { w_DataClick(); });
    ui::connect(w_Data, &QCalendarWidget::currentPageChanged, this, [this] { recalculaDiasEmNegrito(); });
    // Saving and cancelling are offered outside Browse; registering an attendance and adding a
    // slot only in Browse. Starting an insert, for example, enables w_Post and w_Cancel and
    // disables w_CPS and BotaoNovo until the row is posted or cancelled.
    connect(DataSource, &db::DataSource::stateChanged, this, [this] {
        const bool navegando = Dados->Marcacao->state() == db::State::Browse;
        w_Post->setEnabled(!navegando);
        w_Cancel->setEnabled(!navegando);
        w_CPS->setEnabled(navegando);
        BotaoNovo->setEnabled(navegando);
    });
}

void TRegMarcacao::montaGrade()
{
    // The columns a booking is found by, as wide as what they show (and their titles), so
    // that they fit the book's area from the number to the patient's name; the others keep
    // the grid's width and are reached by scrolling sideways.
    static const QHash<QString, int> larguras = {
        {QStringLiteral("Contax"), 30},     {QStringLiteral("ESTADO"), 48},   {QStringLiteral("STATUS"), 30},
        {QStringLiteral("CONTRASTE"), 34},  {QStringLiteral("ANESTESIA"), 34}, {QStringLiteral("SOLCREMEB"), 50},
        {QStringLiteral("HORA"), 44},       {QStringLiteral("CONVENIO"), 64},  {QStringLiteral("A_NOME"), 120},
        {QStringLiteral("CODIGOPAC"), 60},  {QStringLiteral("PACIENTE"), 160},
    };
    // The titles are drawn in the header's font, so their widths are measured with it and not with
    // the font of the cells.
    const QFontMetrics letras(DBGrid1->horizontalHeader()->font());
    for (const Coluna& c : kColunas) {
        const QString campo = QString::fromLatin1(c.campo);
        const QString titulo = QString::fromUtf8(c.titulo);
        // A field missing from larguras yields 0, which is passed on and leaves the width to the
        // grid.
        const int largura = larguras.value(campo);
        // A listed column gets the larger of its set width and its title's width plus 12 pixels.
        // ESTADO has no title here, so 48 is compared with 0 + 12 and stays 48; a title measuring
        // 40 pixels over a width of 34 would give 52. The result is a reference, so the flag is
        // written on the grid's own column.
        ui::GridColumn& col =
            DBGrid1->addColumn(campo, titulo, largura > 0 ? std::max(largura, letras.horizontalAdvance(titulo) + 12) : 0);
        col.visible = c.visivel;
    }
    DBGrid1->setEditingEnabled(true);
    DBGrid1->setTitleColor(QColor(0xA6, 0xCA, 0xF0));
}

// The index is the position in kColunas. Both the flag and the view are changed, because the last
// loop of FormCreate sets the view again from the flags and would undo a change made to the view
// alone.
void TRegMarcacao::mostraColuna(int indice, bool visivel)
{
    DBGrid1->columns().at(size_t(indice))->visible = visivel;
    DBGrid1->setColumnHidden(indice, !visivel);
}

// Runs once, from Abre. The parameters are read first, then the professionals are loaded and the
// user's own one is chosen; the columns' visibility is applied last, after every parameter has had
// its say.
void TRegMarcacao::FormCreate()
{
    // The dataset is shared, so it is opened only if it is closed; the same test guards Triagem,
    // Medicos and Feriados below.
    if (!Dados->Convenio->active())
        Dados->Convenio->open();
    MudarCorExtra = parametro("MudarCorExtra");
    PrioridadeExtra = parametro("PrioridadeExtra");
    wDevoCobrarMarc = parametro("DevoCobrarMarc");
    FiguraDoBotao(SpeedButton22, QStringLiteral("pacote1.bmp"));
    xMudarPaciente = false;

    ProducaoPorUnidadeAtiva = parametro("ProducaoPorUnidade") == QLatin1String("S");
    // The second line narrows the units to those of the chosen procedure.
    UnidadeNegocio = novoDataSet("UnidadeNegocio", {QStringLiteral("SELECT CODIGO, NOME FROM UNIDADENEGOCIO"), QString(),
                                                    QStringLiteral("ORDER BY NOME")});
    // The procedure's name as booked: the catalogue holds one row per fee table.
    ProcMarcacao = novoDataSet("ProcMarcacao",
                               {QStringLiteral("SELECT DISTINCT CODIGOAMB, GRUPOSUS, A_NOME1 AS A_NOME FROM MARCACAO"),
                                QStringLiteral("WHERE DATA >= CURRENT_DATE AND CODIGOAMB IS NOT NULL")});
    if (ProducaoPorUnidadeAtiva) {
        SpeedButton23->show();
        // Columns 25 and 26 are the executing and the requesting unit, hidden by default and
        // without a width of their own in montaGrade.
        for (int i : {25, 26}) {
            mostraColuna(i, true);
            DBGrid1->columns().at(size_t(i))->width = 140;
        }
        GroupBoxProcedimento->show();
        GroupBoxUnidade->show();
        UnidadeNegocio->open();
        // The name is shown and the code kept as the item's data, so the chosen unit can be
        // identified without searching by name.
        for (UnidadeNegocio->first(); !UnidadeNegocio->eof(); UnidadeNegocio->next())
            w_Unidade->addItem(UnidadeNegocio->field(QStringLiteral("NOME")).asString(),
                               UnidadeNegocio->field(QStringLiteral("CODIGO")).asInteger());
        // Stands on the last unit. With three units the index is 2; with none it is -1, which
        // leaves the box without a selection.
        w_Unidade->setCurrentIndex(w_Unidade->count() - 1);
        ProcMarcacao->open();
        ProcMarcacao->last();
        for (ProcMarcacao->first(); !ProcMarcacao->eof(); ProcMarcacao->next())
            DBLookupComboBoxProc->addItem(ProcMarcacao->field(QStringLiteral("A_NOME")).asString(),
                                          ProcMarcacao->field(QStringLiteral("CODIGOAMB")).asString());
        DBLookupComboBoxProc->setCurrentIndex(DBLookupComboBoxProc->count() - 1);
        // The flag is set on the shared dataset's field, so its effect is not confined to this
        // book.
        Dados->Marcacao->field(QStringLiteral("UNIDADENEGOCIO")).required = true;
    }
    const QString tipoEmpresa = Dados->Empresas->field(QStringLiteral("TIPOEMPRESA")).asString();
    // Columns 29 and 30 are the business unit's code and the second UND_NOME, its name.
    if (tipoEmpresa == QLatin1String("3")) {
        mostraColuna(29, true);
        mostraColuna(30, true);
    }
    if (!Dados->Triagem->active())
        Dados->Triagem->open();
    if (!Dados->Medicos->active())
        Dados->Medicos->open();
    if (parametro("DataDoDiap/RegExames/Laudo") == QLatin1String("S"))
        w_Data->setSelectedDate(QDate::currentDate());
    // The two checks have opposite defaults: a missing parameter reads as empty, so the phone
    // check stays off until MarcacaoSemTel is "N", while the plan check below stays on until
    // marcacaosemconvenio is "S".
    ChecaTelefone = parametro("MarcacaoSemTel") == QLatin1String("N");
    xmarcacaosemconvenio = parametro("marcacaosemconvenio");
    ChecaConvenio = xmarcacaosemconvenio != QLatin1String("S");
    xMarcacaoSMS = parametro("MarcacaoSMS");
    xMarcacaoFeriado = parametro("MarcacaoFeriado");
    xExibirMarcacaoTurno = parametro("ExibirMarcacaoTurno");
    DBCheckBox3->setVisible(PrioridadeExtra == QLatin1String("S"));
    if (!Dados->Feriados->active())
        Dados->Feriados->open();

    // Lists active professionals who attend under AMB or EME. The inner join also drops anyone
    // whose group does not exist in GRUPOMED. The order by name matters to FormShow, which falls
    // back to the last row.
    PesquisaMed = novoDataSet("PesquisaMed",
                       {QStringLiteral("SELECT M.A_MEDICOS, M.A_NOME, M.A_CREMEB, M.ESPECIAL, M.UFCREMEB, M.A_GRUPOM, "
                                       "M.DOMINGO2, M.RESTRICAO, M.SEGUNDA2, M.TIPOCONSELHO, M.CBOS, M.TERCA2, "
                                       "M.QUARTA2, M.QUINTA2, M.SEXTA2, M.SABADO2, M.AMB, M.EME, M.INTER, M.TELEFONE1, "
                                       "G.A_NOMEGRUPO, M.OBSERVACAO, M.A_CPF, M.SUS, M.DOMINGO2T, M.SEGUNDA2T, "
                                       "M.TERCA2T, M.QUARTA2T, M.QUINTA2T, M.SEXTA2T, M.SABADO2T, M.TRANSPORTE FROM MEDICOS M"),
                        QStringLiteral("INNER JOIN GRUPOMED G ON (G.A_GRUPOM = M.A_GRUPOM)"),
                        QStringLiteral("WHERE M.ATIVO = 'S' AND (M.AMB = 'S' OR M.EME = 'S')"), QString(),
                        QStringLiteral("ORDER BY M.A_NOME"), QStringLiteral("ASC")});
    PesquisaMed->open();
    preencheMedicos();

    const bool mestre = CodigoUsuarioLogado() == 1;
    SpeedButton9->setEnabled(mestre);
    SpeedButton10->setEnabled(mestre);
    // Both the installation and the user must allow the change, and only "N" forbids it. With no
    // global parameter and "N" for the user, SpeedButton11 is disabled; with neither set it is
    // enabled.
    HabMudarPacGlobal = parametro("HabilitaMudarPaciente") != QLatin1String("N");
    HabMudarPacUser = BuscaParametroUsuario(QStringLiteral("HabilitaMudarPaciente")) != QLatin1String("N");
    SpeedButton11->setEnabled(HabMudarPacGlobal && HabMudarPacUser);

    InserePaciente = false;
    x_Codamb = QStringLiteral("00010014");
    Autorizacao = -1;
    // Both pairs of dates start as today up to seven days ahead: opened on 10 March, they run from
    // 10 to 17 March.
    Data1 = Data11 = QDate::currentDate();
    Data2 = Data21 = QDate::currentDate().addDays(7);
    CorClara = QColor(0xEE, 0xF4, 0xFD);
    QPalette p = palette();
    p.setColor(QPalette::Window, CorClara);
    setPalette(p);
    FiguraDoBotao(w_Post, QStringLiteral("Gravar.bmp"));
    FiguraDoBotao(w_Cancel, QStringLiteral("Cancelar.bmp"));

    // The list's index is the status code. All fifteen entries are filled from the style first, so
    // a code has its picture whether or not the installation supplies files.
    Imagens.clear();
    for (int i = 0; i < int(std::size(kStatus)); ++i)
        Imagens << iconeEmbutido(style(), i);
    // The installation's pictures are taken only as a complete set. If 5.bmp alone is missing, all
    // eight states keep the built-in icons; if all are present, 0 to 7 come from the files and 8
    // to 14 stay built in.
    bool todas = true;
    for (int i = 0; i < 8; ++i)
        todas = todas && ExisteFigura(QStringLiteral("%1.bmp").arg(i));
    if (todas)
        for (int i = 0; i < 8; ++i)
            Imagens[i] = QIcon(PastaFiguras() + QStringLiteral("/%1.bmp").arg(i));

    // Counts the professional's appointments of the day that have a plan; rows with an empty
    // CONVENIO, such as unfilled slots, are left out.
    QtdeMarcada = novoDataSet("QtdeMarcada", {QStringLiteral("SELECT COUNT(*) AS QTDE FROM MARCACAO"),
                                       QStringLiteral("WHERE DATA = :DATA AND A_MEDICOS = :A_MEDICOS AND CONVENIO IS NOT NULL"),
                                       QString()});
    reabreQtdeMarcada();
    // One appointment by its key (copy and transfer), and the log a cleared booking leaves.
    Marca = novoDataSet("Marca", {QStringLiteral("SELECT * FROM MARCACAO"), QStringLiteral("WHERE NUMERO = :W_NUMERO")});
    Marca->setUpdateTable(QStringLiteral("MARCACAO"), QStringLiteral("NUMERO"));
    LimposLocal = novoDataSet("LimposLocal", {QStringLiteral("SELECT * FROM MARCACAO_REG_LIMPOS"),
                                              QStringLiteral("WHERE NUMERO = :NUMERO")});
    LimposLocal->setUpdateTable(QStringLiteral("MARCACAO_REG_LIMPOS"), QStringLiteral("NUMERO"));
    // A log row's NUMERO comes from its own generator, so it is not the number of the appointment
    // that was cleared.
    LimposLocal->setGeneratorField(QStringLiteral("NUMERO"), QStringLiteral("GEN_LIMPOS"));
    Marca->beforePost = [this](db::DataSet& d) { MarcaBeforePost(d); };
    Marca->afterPost = [this](db::DataSet& d) { MarcaAfterPost(d); };
    // The same handler serves Marca and LimposLocal, so MarcaAfterPost must hold for either
    // dataset passed to it.
    LimposLocal->afterPost = [this](db::DataSet& d) { MarcaAfterPost(d); };

    // The professional linked to the logged-in user is chosen when the code box is still empty and
    // PesquisaMed contains the code; an inactive one is not found and nothing is chosen. Once
    // w_Codigo is filled, FormShow skips its own choice and just loads the agenda.
    const QString medicoDoUsuario = Dados->Vendedor->active()
                                        ? Dados->Vendedor->field(QStringLiteral("MEDICO")).asString()
                                        : QString();
    if (!medicoDoUsuario.isEmpty() && w_Codigo->text().isEmpty()
        && PesquisaMed->locate(QStringLiteral("A_MEDICOS"), medicoDoUsuario.toInt())) {
        w_Codigo->setText(medicoDoUsuario);
        selecionaMedico(medicoDoUsuario.toInt());
    }
    // Without plans in bookings, the columns MATRICULA, PLANO, A_NOME and CONVENIO are hidden and
    // the phone is shown.
    if (xmarcacaosemconvenio == QLatin1String("S")) {
        for (int i : {21, 11, 8, 7})
            mostraColuna(i, false);
        mostraColuna(15, true);
    }
    BoxTelefone->setVisible(parametro("botaomostratel") == QLatin1String("S") && tipoEmpresa != QLatin1String("4"));
    escreveBanner();
    TPacDados::Instancia();
    // Both triage columns start visible in kColunas and remain so only for users whose own
    // parameter is "S".
    const bool triagem = BuscaParametroUsuario(QStringLiteral("triagemmarcacao")) == QLatin1String("S");
    mostraColuna(23, triagem);
    mostraColuna(24, triagem);
    if (parametro("MarcacaoTelefoneVisivel") == QLatin1String("S"))
        mostraColuna(15, true);
    // Of the state captions only number 12 depends on a parameter, so it alone is rewritten on the
    // finished radio group.
    dbrgEstado->button(12)->setText(TextoStatus(12));
    aplicaDireitos();
    ligaEventosMarcacao();
    // montaGrade writes just the flags, so this pass is what actually hides the columns that start
    // invisible.
    for (int i = 0; i < int(DBGrid1->columns().size()); ++i)
        DBGrid1->setColumnHidden(i, !DBGrid1->columns().at(size_t(i))->visible);
}

// Chooses the professional in three steps: a code already in the box stays; otherwise the user's
// marcamedico is taken; if that is empty or not found, the last professional by name. A db::Abort
// raised while loading passes through to Abre, which ends the show quietly.
void TRegMarcacao::FormShow()
{
    w_Data->setSelectedDate(QDate::currentDate());
    AgendaData = QDate::currentDate();
    const QString marcamedico = BuscaParametroUsuario(QStringLiteral("marcamedico"));
    x_procedimento = BuscaParametroUsuario(QStringLiteral("ProcedimentoMarcacao"));
    if (w_Codigo->text().isEmpty() && !marcamedico.isEmpty()
        && PesquisaMed->locate(QStringLiteral("A_MEDICOS"), marcamedico.toInt())) {
        w_Codigo->setText(marcamedico);
        AgendaMedico = marcamedico.toInt();
        selecionaMedico(AgendaMedico);
        posicionaMedicos(AgendaMedico);
    } else if (w_Codigo->text().isEmpty()) {
        // The list is read again before falling back, so the last row is the current one and not
        // that of the first opening.
        PesquisaMed->reopen();
        preencheMedicos();
        PesquisaMed->last();
        selecionaMedico(PesquisaMed->field(QStringLiteral("A_MEDICOS")).asInteger());
        w_MedicosExit();
        AgendaMedico = medicoSelecionado();
        posicionaMedicos(AgendaMedico);
    }
    PageControl1->setCurrentWidget(Tela1);
    w_Codigo->setFocus();
    escreveBanner();
    // The dataset is shared, and loading the agenda again would lose a row still being typed; in
    // Insert or Edit it is left alone.
    const db::State estado = Dados->Marcacao->state();
    if (estado != db::State::Insert && estado != db::State::Edit)
        w_MedicosExit();
}

bool TRegMarcacao::FormCloseQuery()
{
    return true;
}

// Drops a row being inserted or edited. In other states there is nothing to undo, so the call has
// no effect.
void TRegMarcacao::NaoConfirmarClick()
{
    const db::State estado = Dados->Marcacao->state();
    if (estado == db::State::Insert || estado == db::State::Edit)
        Dados->Marcacao->cancel();
}

// Writes the chosen day after fourteen spaces, as in "5 de março de 2024". The locale is fixed, so
// the month's name does not follow the machine's language.
void TRegMarcacao::escreveBanner()
{
    const QDate d = w_Data->selectedDate();
    PanelData->setText(QString(14, u' ') + QString::number(d.day()) + QStringLiteral(" de ")
                       + QLocale(QLocale::Portuguese, QLocale::Brazil).monthName(d.month()) + QStringLiteral(" de ")
                       + QString::number(d.year()));
}

// An insert takes the book's professional and day; a day before the system's first
// year is refused before any row exists.
void TRegMarcacao::ligaEventosMarcacao()
{
    // A second hooking would store the book's own handler as the earlier one, and that handler
    // would then call itself without end.
    if (eventosLigados_)
        return;
    eventosLigados_ = true;
    // The earlier handlers are kept for two uses: they are called from the new ones, and
    // desligaEventosMarcacao puts them back.
    antesInserir_ = Dados->Marcacao->beforeInsert;
    depoisInserir_ = Dados->Marcacao->afterInsert;
    Dados->Marcacao->beforeInsert = [this](db::DataSet& d) {
        // 30 December 2002 is refused, 31 December 2002 passes. The test comes before the earlier
        // handler, which therefore does not run for a refused insert; the Abort stops the insert
        // itself.
        if (w_Data->selectedDate() < QDate(2002, 12, 31)) {
            ui::Dialogs::information(QStringLiteral("Escolha primeiro uma data"));
            throw db::Abort();
        }
        if (antesInserir_)
            antesInserir_(d);
    };
    Dados->Marcacao->afterInsert = [this](db::DataSet& d) {
        // The earlier handler goes first, so the professional and day written after it prevail
        // over any defaults it set.
        if (depoisInserir_)
            depoisInserir_(d);
        // Text that is not a number becomes 0, so the code box must hold a valid professional
        // before an insert.
        d.field(QStringLiteral("A_MEDICOS")).setValue(w_Codigo->text().trimmed().toInt());
        d.field(QStringLiteral("DATA")).setValue(w_Data->selectedDate());
    };
}

void TRegMarcacao::desligaEventosMarcacao()
{
    // Called from the destructor, possibly for a form that never hooked the events or when the
    // shared data is already gone; in both cases there is nothing to give back.
    if (!eventosLigados_ || !Dados || !Dados->Marcacao)
        return;
    // Assigns the saved handlers over whatever is there now. Code that chains its own handler
    // after the book's must therefore remove it before the book is destroyed.
    Dados->Marcacao->beforeInsert = antesInserir_;
    Dados->Marcacao->afterInsert = depoisInserir_;
    eventosLigados_ = false;
}
