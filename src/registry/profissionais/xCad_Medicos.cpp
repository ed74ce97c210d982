// Creation and layout of the professional registry.
#include "registry/profissionais/xCad_Medicos.h"

#include <QAction>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "data/xBancoImagensQuadro.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBImage.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/DBRichEdit.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FlowLayout.h"

// The one registry form the two openers below share. They set it when they create the form and the
// destructor clears it, so null means the next call must build a new one.
TCad_Medicos* Cad_Medicos = nullptr;

// Shows the registry as a window outside any MDI area, creating it on the first call. When the
// form already exists it is reused and `parent` is ignored.
TCad_Medicos* MostraCad_Medicos(QWidget* parent)
{
    if (!Cad_Medicos)
        Cad_Medicos = new TCad_Medicos(parent);
    // Closing then destroys the form, whose destructor clears Cad_Medicos. Without this a closed
    // form would only be hidden, and the next call would show the old instance with its old state.
    Cad_Medicos->setAttribute(Qt::WA_DeleteOnClose);
    Cad_Medicos->showMaximized();
    Cad_Medicos->raise();
    return Cad_Medicos;
}

// Opens the registry inside an MDI area, or brings the existing one to the front wherever it
// lives. `area` is used only when the form has to be created.
TCad_Medicos* AbreCad_Medicos(QMdiArea& area)
{
    if (!Cad_Medicos) {
        // Created without a parent because addSubWindow reparents it into the new subwindow, which
        // then owns it.
        Cad_Medicos = new TCad_Medicos;
        QMdiSubWindow* janela = area.addSubWindow(Cad_Medicos);
        janela->setObjectName(QStringLiteral("Cad_Medicos"));
        janela->setWindowTitle(Cad_Medicos->windowTitle());
        // The attribute goes on the subwindow, since that is what the user closes. Deleting it
        // deletes the form as its child, and the form's destructor resets the global pointer.
        janela->setAttribute(Qt::WA_DeleteOnClose);
    }
    // The form may have been created by MostraCad_Medicos, in which case its parent is null or
    // some other widget. The cast then gives null and the form is raised as a window of its own.
    if (auto* janela = qobject_cast<QMdiSubWindow*>(Cad_Medicos->parentWidget())) {
        janela->showMaximized();
        // Activation goes through the area the subwindow really belongs to, which can differ from
        // the `area` passed in when the form was opened earlier from elsewhere.
        if (janela->mdiArea())
            janela->mdiArea()->setActiveSubWindow(janela);
    } else {
        Cad_Medicos->showMaximized();
        Cad_Medicos->raise();
    }
    return Cad_Medicos;
}

namespace {
namespace WS_UNIDADE {

// Creates a titled group and hands its form layout back through `form`. Callers pass the same
// variable for successive groups, so after each call the following addRow lines land in the newest
// group.
QGroupBox* bloco(const QString& titulo, QWidget* parent, QFormLayout*& form)
{
    auto* g = new QGroupBox(titulo, parent);
    form = new QFormLayout(g);
    return g;
}

// Wraps a page in a scroll area, which takes ownership of it. The area itself has no parent until
// addTab adopts it.
QWidget* rolavel(QWidget* conteudo)
{
    auto* area = new QScrollArea;
    // Lets the page grow with the tab. Without it the page would keep its own size and leave
    // unused space on a large window.
    area->setWidgetResizable(true);
    area->setWidget(conteudo);
    return area;
}

}  // namespace WS_UNIDADE
}  // namespace

// The order of the steps matters. The data sources must exist before criaTela binds controls to
// them, and the control members are filled only there, so the rule-linking steps before it can use
// controls only from handlers that run later. The steps after criaTela can reach the controls
// directly.
TCad_Medicos::TCad_Medicos(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Cad_Medicos"));
    setWindowTitle(QStringLiteral("Cadastro Profissional"));
    criaDados();
    ligaRegras();
    ligaRegrasListas();
    ligaRegrasConvenios();
    ligaRegrasHonorarios();
    criaTela();
    criaAcoes();
    criaImpressos();
    aplicaInstalacao();
    abreListas();
    // Set once the controls, actions and lists are in place and before the first activation, so
    // both calls below already run with the flag on.
    criado_ = true;
    FormActivate();
    // Called by hand once to bring the controls in line with the record the form starts on. Later
    // refreshes come from the xMedicos signals connected in criaTela.
    DataSourceDataChange();
}

TCad_Medicos::~TCad_Medicos()
{
    // The test keeps the destruction of another instance, built without the openers, from clearing
    // the pointer to the shared one.
    if (Cad_Medicos == this)
        Cad_Medicos = nullptr;
}

// Ties a control to its column for the rest of the form: it can be found by column in controles_,
// carries the column as its object name, and sends its events through this form's eventFilter.
// Both names are upper-cased, so a lookup has to use upper case too.
void TCad_Medicos::registra(const QString& coluna, QWidget* controle)
{
    controles_.insert(coluna.toUpper(), controle);
    controle->setObjectName(coluna.toUpper());
    controle->installEventFilter(this);
}

// Makes an edit bound to a column of xMedicos and registers it, so callers must not call registra
// again. Callers keep the pointer in a member only where they need it by name; the others remain
// reachable through controles_.
ui::DBEdit* TCad_Medicos::edita(const QString& coluna, QWidget* parent)
{
    auto* e = new ui::DBEdit(xMedicos, coluna, parent);
    registra(coluna, e);
    return e;
}

// The checkbox counterpart of edita: bound to xMedicos and already registered on return. Note the
// argument order, column first and caption second, the reverse of the DBCheckBox constructor.
ui::DBCheckBox* TCad_Medicos::marca(const QString& coluna, const QString& texto, QWidget* parent)
{
    auto* c = new ui::DBCheckBox(texto, xMedicos, coluna, parent);
    registra(coluna, c);
    return c;
}

// Builds the form from top to bottom: the identification group, the tabs, then the command bar.
// The three xMedicos signals are connected at the end, so the handlers attached here cannot run
// while controls they use are still missing.
void TCad_Medicos::criaTela()
{
    namespace d = WS_UNIDADE;
    auto* raiz = new QVBoxLayout(this);

    // ---- identification
    auto* identificacao = new QGroupBox(QStringLiteral("IDENTIFICAÇÃO"), this);
    auto* grade = new QGridLayout(identificacao);
    DBEditCodigo = edita(QStringLiteral("A_MEDICOS"), identificacao);
    // The code is shown here but not typed; the user cannot change it through this control.
    DBEditCodigo->setDataReadOnly(true);
    DBEditNome = edita(QStringLiteral("A_NOME"), identificacao);
    DBEditApelido = edita(QStringLiteral("APELIDO"), identificacao);
    DBEditCNPJ = edita(QStringLiteral("CNPJ"), identificacao);
    LookupGrupo = new ui::DBLookupComboBox(identificacao);
    LookupGrupo->bind(xMedicos, QStringLiteral("A_GRUPOM"));
    // A lookup has two sides. bind names the column of xMedicos that holds the choice, while
    // setList names the source of the options, its key column and the column displayed. Here the
    // record keeps A_GRUPOM and the user sees A_NOMEGRUPO.
    LookupGrupo->setList(Dados->xGrupoMed, QStringLiteral("A_GRUPOM"), QStringLiteral("A_NOMEGRUPO"));
    registra(QStringLiteral("A_GRUPOM"), LookupGrupo);
    LookupEspecial = new ui::DBLookupComboBox(identificacao);
    LookupEspecial->bind(xMedicos, QStringLiteral("ESPECIAL"));
    // The two sides need not share a name: the record's ESPECIAL is matched against CODESP in the
    // list.
    LookupEspecial->setList(xEspecialidade, QStringLiteral("CODESP"), QStringLiteral("NOME"));
    registra(QStringLiteral("ESPECIAL"), LookupEspecial);
    DBCheckBoxAtivo = marca(QStringLiteral("ATIVO"), QStringLiteral("Ativo"), identificacao);
    DBCheckBoxHonorario = marca(QStringLiteral("HONORARIO"), QStringLiteral("Honorário?"), identificacao);
    auto* uti = marca(QStringLiteral("UTI"), QStringLiteral("UTI"), identificacao);
    uti->setToolTip(QStringLiteral("Profissional Excluiso da UTI"));
    LabelNome = new QLabel(QStringLiteral("Nome"), identificacao);
    LabelApelido = new QLabel(QStringLiteral("Apelido"), identificacao);
    grade->addWidget(new QLabel(QStringLiteral("Codigo"), identificacao), 0, 0);
    grade->addWidget(DBEditCodigo, 0, 1);
    grade->addWidget(LabelNome, 0, 2);
    // The name spans grid columns 3 to 5, which leaves column 6 for the checkboxes stacked at the
    // right of all three rows.
    grade->addWidget(DBEditNome, 0, 3, 1, 3);
    grade->addWidget(new QLabel(QStringLiteral("Grupo"), identificacao), 1, 0);
    grade->addWidget(LookupGrupo, 1, 1);
    grade->addWidget(new QLabel(QStringLiteral("Especialidade"), identificacao), 1, 2);
    grade->addWidget(LookupEspecial, 1, 3);
    grade->addWidget(LabelApelido, 2, 0);
    grade->addWidget(DBEditApelido, 2, 1);
    grade->addWidget(new QLabel(QStringLiteral("CNPJ"), identificacao), 2, 2);
    grade->addWidget(DBEditCNPJ, 2, 3);
    grade->addWidget(DBCheckBoxAtivo, 0, 6);
    grade->addWidget(DBCheckBoxHonorario, 1, 6);
    grade->addWidget(uti, 2, 6);
    raiz->addWidget(identificacao);

    // ---- tabs
    PageControl1 = new QTabWidget(this);
    // Tela1 and the other members filled through rolavel hold the scroll area, not the page inside
    // it. That is the widget the tab control knows, so these pointers can be compared with
    // currentWidget or passed to setCurrentWidget.
    Tela1 = d::rolavel(criaAbaGeral());
    TelaComplementar = d::rolavel(criaAbaJuridica());
    Tela2 = d::rolavel(criaAbaHonorarios());
    TelaAnam = d::rolavel(criaAbaAtendimento());
    Tela3 = d::rolavel(criaAbaEspecialidades());
    Tela4 = d::rolavel(criaAbaConvenios());
    // This page and the units page go in without a scroll area, so their contents are laid out
    // directly in the tab's space.
    TabSheet1 = new QWidget;
    auto* documentos = new QVBoxLayout(TabSheet1);
    BancoImagens1 = BancoImagensQuadro::Cria(TabSheet1);
    documentos->addWidget(BancoImagens1);
    TabSheetUnidade = criaAbaUnidades();
    PageControl1->addTab(Tela1, QStringLiteral("Geral"));
    PageControl1->addTab(TelaComplementar, QStringLiteral("P.Juridica"));
    PageControl1->addTab(Tela2, QStringLiteral("Honorário"));
    PageControl1->addTab(TelaAnam, QStringLiteral("Atendimento"));
    PageControl1->addTab(Tela3, QStringLiteral("Especialidades"));
    PageControl1->addTab(Tela4, QStringLiteral("Convênio"));
    PageControl1->addTab(TabSheet1, QStringLiteral("Documentos"));
    PageControl1->addTab(TabSheetUnidade, QStringLiteral("Unidades de Atendimento"));
    // The stretch factor gives the tabs the spare height; the group above and the bar below keep
    // the height they need.
    raiz->addWidget(PageControl1, 1);
    // Connected after the tabs are added because QTabWidget emits currentChanged when it receives
    // its first page, and PageControl1Change would then run in the middle of construction. The
    // body runs inside ui::guarded since Qt does not support exceptions passing through its signal
    // dispatch.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { ui::guarded([this] { PageControl1Change(); }); });

    // ---- bottom bar: more commands than a small screen's width, wrapped onto further rows
    // instead of widening the registry past the main window's area.
    auto* painelBarra = new QWidget(this);
    painelBarra->setObjectName(QStringLiteral("PanelBotoes"));
    auto* barra = new ui::FlowLayout(painelBarra);
    barra->setContentsMargins(0, 0, 0, 0);
    // Makes one navigation button. The reference `b` is used only during this call to fill the
    // member, while the click handler copies `direcao`, because the parameter is gone by the time
    // the user clicks.
    const auto seta = [this, barra](QToolButton*& b, const QString& texto, const QString& dica, int direcao) {
        b = new QToolButton(this);
        b->setText(texto);
        b->setToolTip(dica);
        // A click leaves the focus in the field being edited. That field gets no focus-out event,
        // so a command behind these buttons cannot count on one having happened.
        b->setFocusPolicy(Qt::NoFocus);
        barra->addWidget(b);
        connect(b, &QToolButton::clicked, this, [this, direcao] { ui::guarded([this, direcao] { Navega(direcao); }); });
    };
    // The last argument is the code given to Navega: 1 for the first record, 2 for the previous, 3
    // for the next and 4 for the last, in the order of the buttons.
    seta(Button1, QStringLiteral("|<"), QStringLiteral("Primeiro Registro-Ctrl+Down"), 1);
    seta(Button2, QStringLiteral("<"), QStringLiteral("Registro Anterior-Ctrl+Left"), 2);
    seta(Button3, QStringLiteral(">"), QStringLiteral("Proximo Registro-Ctrl+Right"), 3);
    seta(Button4, QStringLiteral(">|"), QStringLiteral("Ultimo Registro-Ctrl+Up"), 4);
    // Makes one command button from a pointer to a method that takes no arguments and returns
    // nothing. The pointer is copied into the handler, so it outlives this function, and the
    // button is returned for the caller to store.
    const auto botao = [this, barra](const QString& texto, const QString& dica, void (TCad_Medicos::*acao)()) {
        auto* b = new QPushButton(texto, this);
        b->setToolTip(dica);
        b->setFocusPolicy(Qt::NoFocus);
        barra->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, acao] { ui::guarded([this, acao] { (this->*acao)(); }); });
        return b;
    };
    Incluir = botao(QStringLiteral("Incluir"), QStringLiteral("Incluir"), &TCad_Medicos::ActIncluirExecute);
    Alterar = botao(QStringLiteral("Alterar"), QStringLiteral("Alterar"), &TCad_Medicos::ActEditarExecute);
    Excluir = botao(QStringLiteral("Excluir"), QStringLiteral("Excluir"), &TCad_Medicos::ExcluirClick);
    Confirmar = botao(QStringLiteral("Confirmar"), QStringLiteral("Gravar"), &TCad_Medicos::ActGravarExecute);
    NaoConfirmar = botao(QStringLiteral("Cancelar"), QStringLiteral("Cancelar"), &TCad_Medicos::ActCancelarExecute);
    BotaoCodigo = botao(QStringLiteral("Código"), QStringLiteral("Busca pelo Codigo - F6"), &TCad_Medicos::BotaoCodigoClick);
    BotaoNome = botao(QStringLiteral("Nome"), QStringLiteral("Busca pelo Nome - F3"), &TCad_Medicos::BotaoNomeClick);
    BotaoCremeb = botao(QStringLiteral("Nº C.P."), QStringLiteral("Busca pelo Num. Cons. Profissional"),
                        &TCad_Medicos::BotaoCremebClick);
    SpeedButton1 = botao(QStringLiteral("CPF"), QStringLiteral("Busca pelo Num. Cons. Profissional"),
                         &TCad_Medicos::SpeedButton1Click);
    SpeedButton9 = botao(QStringLiteral("CNS"), QStringLiteral("Busca pelo CNS"), &TCad_Medicos::SpeedButton9Click);
    BotaoAuditoria = botao(QStringLiteral("Auditória"), QStringLiteral("Auditória - F12"), &TCad_Medicos::BotaoAuditoriaClick);
    // Built by hand because its click calls no command method; it just brings the Documentos tab
    // forward. It repeats the no-focus setting that the helper gives the other buttons.
    BotaoImagem = new QPushButton(QStringLiteral("Imagens"), this);
    BotaoImagem->setToolTip(QStringLiteral("Tem Imagem Vinculada"));
    BotaoImagem->setFocusPolicy(Qt::NoFocus);
    barra->addWidget(BotaoImagem);
    connect(BotaoImagem, &QPushButton::clicked, this, [this] { PageControl1->setCurrentWidget(TabSheet1); });
    IncluirProfissional = botao(QStringLiteral("Gerar Cadastro de Usuário do Sistema"), QStringLiteral("Gerar Cadastro de Usuário"),
                                &TCad_Medicos::IncluirProfissionalClick);
    Estado = new QLabel(QStringLiteral("Navegando..."), this);
    barra->addWidget(Estado);
    raiz->addWidget(painelBarra);

    connect(xMedicos, &db::DataSource::stateChanged, this, [this] { DataSourceStateChange(); });
    // A null field means the change concerns the record as a whole and calls for the full refresh.
    // A change to one field, such as an edit to A_NOME, only re-evaluates the dependent controls,
    // which avoids redoing everything on each edit.
    connect(xMedicos, &db::DataSource::dataChanged, this, [this](db::Field* f) {
        if (!f)
            DataSourceDataChange();
        else
            habilitaDependentes();
    });
    // Moving to another record needs the same full refresh as a whole-record change.
    connect(xMedicos, &db::DataSource::recordChanged, this, [this] { DataSourceDataChange(); });
}

// Builds the general page as three groups stacked in one column. The page is returned without a
// parent; rolavel and then the tab control take it over.
QWidget* TCad_Medicos::criaAbaGeral()
{
    namespace d = WS_UNIDADE;
    auto* aba = new QWidget;
    auto* coluna = new QVBoxLayout(aba);
    // Has no layout until the first bloco call sets it, so no row may be added before that.
    QFormLayout* f = nullptr;

    coluna->addWidget(d::bloco(QStringLiteral("DOCUMENTAÇÃO"), aba, f));
    auto* nascimento = new ui::DBDateEdit(xMedicos, QStringLiteral("NASCIMENTO"), aba);
    registra(QStringLiteral("NASCIMENTO"), nascimento);
    f->addRow(QStringLiteral("Data Nasc."), nascimento);
    // The assignment inside the argument stores the edit in its member and passes the same pointer
    // to the row. Rows that skip the member are controls this function does not need to name
    // again.
    f->addRow(QStringLiteral("C.P.F."), DBEditCPF = edita(QStringLiteral("A_CPF"), aba));
    f->addRow(QStringLiteral("Nº C.P."), DBEditCremeb = edita(QStringLiteral("A_CREMEB"), aba));
    f->addRow(QStringLiteral("UF(CP)"), edita(QStringLiteral("UFCREMEB"), aba));
    f->addRow(QStringLiteral("R.G."), DBEditRG = edita(QStringLiteral("IDENTIDADE"), aba));
    LabelSUS = new QLabel(QStringLiteral("CNS-Carteira Nacional de Saúde"), aba);
    f->addRow(LabelSUS, DBEditSUS = edita(QStringLiteral("SUS"), aba));
    f->addRow(QStringLiteral("PIS"), edita(QStringLiteral("NUMEROPIS"), aba));
    LookupConselho = new ui::DBLookupComboBox(aba);
    LookupConselho->bind(xMedicos, QStringLiteral("TIPOCONSELHO"));
    LookupConselho->setList(xTipodeConselho, QStringLiteral("CODIGO"), QStringLiteral("MOSTRA"));
    registra(QStringLiteral("TIPOCONSELHO"), LookupConselho);
    f->addRow(QStringLiteral("Tipo de Conselho"), LookupConselho);
    f->addRow(QStringLiteral("U. Neg."), edita(QStringLiteral("UNIDADENEGOCIO"), aba));
    f->addRow(QStringLiteral("CBO"), edita(QStringLiteral("CBOS"), aba));
    auto* sexo = new ui::DBRadioGroup(QStringLiteral("Sexo"), aba);
    // Captions and stored values pair up by position, so the two lists must keep the same order
    // and length: choosing Feminino, the second caption, writes F.
    sexo->setItems({QStringLiteral("Masculino"), QStringLiteral("Feminino")}, {QStringLiteral("M"), QStringLiteral("F")});
    sexo->bind(xMedicos, QStringLiteral("SEXO"));
    registra(QStringLiteral("SEXO"), sexo);
    f->addRow(sexo);
    auto* opcoes = new QHBoxLayout;
    opcoes->addWidget(marca(QStringLiteral("AUTONOMO"), QStringLiteral("Autonomo"), aba));
    opcoes->addWidget(marca(QStringLiteral("WEB"), QStringLiteral("Web"), aba));
    opcoes->addWidget(marca(QStringLiteral("BLOQUEADO"), QStringLiteral("Bloqueado"), aba));
    opcoes->addWidget(marca(QStringLiteral("CP"), QStringLiteral("Corpo Clinico?"), aba));
    opcoes->addWidget(marca(QStringLiteral("NAO_FATURAR_SUS"), QStringLiteral("Não faturar SUS"), aba));
    f->addRow(opcoes);
    auto* liberar = new QGroupBox(QStringLiteral(" Liberar p/ "), aba);
    auto* l = new QHBoxLayout(liberar);
    l->addWidget(marca(QStringLiteral("AMB"), QStringLiteral("Eletivo/Cirurgia"), liberar));
    l->addWidget(marca(QStringLiteral("EME"), QStringLiteral("Emergência"), liberar));
    l->addWidget(marca(QStringLiteral("INTER"), QStringLiteral("Internamento"), liberar));
    l->addWidget(marca(QStringLiteral("LAUDO"), QStringLiteral("Laudo"), liberar));
    l->addWidget(marca(QStringLiteral("EXAME"), QStringLiteral("Exames"), liberar));
    f->addRow(liberar);
    auto* trava = new ui::DBRadioGroup(QStringLiteral(" Restrição Atend."), aba);
    trava->setItems({QStringLiteral("Sim"), QStringLiteral("Não")}, {QStringLiteral("S"), QStringLiteral("N")});
    trava->bind(xMedicos, QStringLiteral("TRAVAPROC"));
    registra(QStringLiteral("TRAVAPROC"), trava);
    f->addRow(trava);

    // From here on `f` is the layout of the address group; the documentation group receives no
    // more rows.
    coluna->addWidget(d::bloco(QStringLiteral("ENDEREÇO"), aba, f));
    f->addRow(QStringLiteral("Endereço"), edita(QStringLiteral("ENDERECO"), aba));
    f->addRow(QStringLiteral("Bairro"), edita(QStringLiteral("BAIRRO"), aba));
    f->addRow(QStringLiteral("C.E.P."), DBEditCEP = edita(QStringLiteral("CEP"), aba));
    ComboUF = new ui::DBComboBox(xMedicos, QStringLiteral("UF"), aba);
    registra(QStringLiteral("UF"), ComboUF);
    f->addRow(QStringLiteral("UF"), ComboUF);
    ComboCidade = new ui::DBComboBox(xMedicos, QStringLiteral("CIDADE"), aba);
    // Lets the user type a city that is not in the list. The state combo above does not get this
    // setting.
    ComboCidade->setPickListOnly(false);
    registra(QStringLiteral("CIDADE"), ComboCidade);
    f->addRow(QStringLiteral("Cidade"), ComboCidade);
    f->addRow(QStringLiteral("Telefone"), edita(QStringLiteral("TELEFONE1"), aba));
    f->addRow(QStringLiteral("Celular"), edita(QStringLiteral("TELEFONE3"), aba));
    auto* email = new QHBoxLayout;
    // The stretch of 1 gives the field the row's spare width, and the button beside it stays at
    // its natural size.
    email->addWidget(DBEditEmail = edita(QStringLiteral("EMAIL"), aba), 1);
    SpeedButton6 = new QPushButton(QStringLiteral("@"), aba);
    SpeedButton6->setToolTip(QStringLiteral("Enviar e-mail"));
    email->addWidget(SpeedButton6);
    f->addRow(QStringLiteral("email"), email);
    auto* site = new QHBoxLayout;
    site->addWidget(DBEditSite = edita(QStringLiteral("HTML"), aba), 1);
    HTML = new QPushButton(QStringLiteral("www"), aba);
    HTML->setToolTip(QStringLiteral("Vai p/ a Home-Page"));
    site->addWidget(HTML);
    SpeedButton7 = new QPushButton(QStringLiteral("Mapa"), aba);
    SpeedButton7->setToolTip(QStringLiteral("Mapa"));
    site->addWidget(SpeedButton7);
    SpeedButton3 = new QPushButton(QStringLiteral("CEP"), aba);
    SpeedButton3->setToolTip(QStringLiteral("Pesquisar CEP na Internet"));
    site->addWidget(SpeedButton3);
    f->addRow(QStringLiteral("Site Pessoal"), site);
    // The four buttons beside the address fields are bound to no column, so they are not
    // registered and need their own connections.
    connect(SpeedButton6, &QPushButton::clicked, this, [this] { ui::guarded([this] { SpeedButton6Click(); }); });
    connect(HTML, &QPushButton::clicked, this, [this] { ui::guarded([this] { HTMLClick(); }); });
    connect(SpeedButton7, &QPushButton::clicked, this, [this] { ui::guarded([this] { SpeedButton7Click(); }); });
    connect(SpeedButton3, &QPushButton::clicked, this, [this] { ui::guarded([this] { SpeedButton3Click(); }); });

    coluna->addWidget(d::bloco(QStringLiteral("OUTRAS INFORMAÇÕES"), aba, f));
    auto* particular = new QGroupBox(QStringLiteral(" Descontar Particular "), aba);
    auto* p = new QHBoxLayout(particular);
    p->addWidget(marca(QStringLiteral("SOMENTEHONORARIO"), QStringLiteral("Somente honorários"), particular));
    p->addWidget(marca(QStringLiteral("PARTICULAR"), QStringLiteral("Ambulatório"), particular));
    p->addWidget(marca(QStringLiteral("PARTICULAR1"), QStringLiteral("Emergência"), particular));
    p->addWidget(marca(QStringLiteral("PARTICULAR2"), QStringLiteral("Internamento"), particular));
    f->addRow(particular);
    f->addRow(marca(QStringLiteral("TOTAL"), QStringLiteral(" Total Relatório "), aba));
    RadioCO = new ui::DBRadioGroup(QStringLiteral(" Custo Operacional "), aba);
    // The order of the values has to follow the captions: Recebe stores S and Não Recebe stores N.
    RadioCO->setItems({QStringLiteral("Recebe"), QStringLiteral("Não Recebe")}, {QStringLiteral("S"), QStringLiteral("N")});
    RadioCO->bind(xMedicos, QStringLiteral("CO"));
    registra(QStringLiteral("CO"), RadioCO);
    f->addRow(RadioCO);
    auto* exame = marca(QStringLiteral("PROFEXAME"), QStringLiteral("Exame"), aba);
    exame->setToolTip(QStringLiteral("Profissional de Exames?"));
    f->addRow(exame);
    auto* aih = new ui::DBRadioGroup(QStringLiteral("Laudo da AIH"), aba);
    aih->setItems({QStringLiteral("Imprime CNS"), QStringLiteral("Imprime CPF")}, {QStringLiteral("C"), QStringLiteral("F")});
    aih->bind(xMedicos, QStringLiteral("AIHCNSCPF"));
    registra(QStringLiteral("AIHCNSCPF"), aih);
    f->addRow(aih);
    auto* cnes = new QGroupBox(QStringLiteral(" CNES "), aba);
    auto* c = new QGridLayout(cnes);
    const QString dica = QStringLiteral("Se o Profissional esta vinculado ao CNES x Instituição ");
    // One row per CNES pair: the checkbox column, the number column, the caption, and the address
    // of the member that will hold the edit. Passing the address lets the loop fill three
    // different members with the same code.
    const struct {
        const char* marca;
        const char* numero;
        const char* titulo;
        ui::DBEdit** controle;
    } linhas[] = {{"CADASTROCNES", "CNES", "1º", &DBEditCNES},
                  {"CADASTROCNES2", "CNES2", "2º", &DBEditCNES2},
                  {"CADASTROCNES3", "CNES3", "3º", &DBEditCNES3}};
    int linha = 0;
    for (const auto& lc : linhas) {
        // Captions go through fromUtf8 because the ordinal sign is not ASCII, while the column
        // names are plain ASCII. On the second pass this makes the CADASTROCNES2 checkbox
        // captioned 2º at row 1, column 0, with the CNES2 edit beside it stored in DBEditCNES2.
        auto* m = marca(QString::fromLatin1(lc.marca), QString::fromUtf8(lc.titulo), cnes);
        m->setToolTip(dica);
        *lc.controle = edita(QString::fromLatin1(lc.numero), cnes);
        c->addWidget(m, linha, 0);
        c->addWidget(*lc.controle, linha, 1);
        ++linha;
    }
    f->addRow(cnes);
    // Takes up the leftover height so the groups stay together at the top instead of spreading
    // out.
    coluna->addStretch(1);
    return aba;
}

// Builds the page for the legal entity the professional is linked to. Its address columns end in 1
// (ENDERECO1, BAIRRO1, CIDADE1, CEP1) and are separate from the personal ones on the general page,
// although the captions match.
QWidget* TCad_Medicos::criaAbaJuridica()
{
    auto* aba = new QWidget;
    auto* coluna = new QVBoxLayout(aba);
    auto* banner = new QLabel(QStringLiteral("Se Autonomo=S e Tipo pessoa=Física, CNES em branco, caso contrário preenche o CNES "), aba);
    coluna->addWidget(banner);
    QFormLayout* f = nullptr;
    coluna->addWidget(
        WS_UNIDADE::bloco(QStringLiteral(" PESSOA JURIDICA AO QUAL O PROFISSIONAL ESTA VINCULADO"), aba, f));
    f->addRow(QStringLiteral("Pessoa Júridica"), DBEditEmpresa = edita(QStringLiteral("EMPRESA"), aba));
    f->addRow(QStringLiteral("Endereço"), edita(QStringLiteral("ENDERECO1"), aba));
    f->addRow(QStringLiteral("Bairro"), edita(QStringLiteral("BAIRRO1"), aba));
    f->addRow(QStringLiteral("Cidade"), edita(QStringLiteral("CIDADE1"), aba));
    f->addRow(QStringLiteral("C.E.P."), DBEditCEP1 = edita(QStringLiteral("CEP1"), aba));
    f->addRow(QStringLiteral("Telefone PJ"), edita(QStringLiteral("TELEFONEPJ"), aba));
    f->addRow(QStringLiteral("CRM 2"), edita(QStringLiteral("CREMEB2"), aba));
    // GRUPO is a different column from the A_GRUPOM lookup in the identification group. The two
    // accepted codes appear only in the tooltip; the control itself is an ordinary edit.
    auto* tipo = edita(QStringLiteral("GRUPO"), aba);
    tipo->setToolTip(QStringLiteral("1-Profissional/2-Serviços"));
    f->addRow(QStringLiteral("Tipo"), tipo);
    f->addRow(QStringLiteral("Filme RX/TM(%)"), edita(QStringLiteral("FILMEPERC"), aba));
    f->addRow(QStringLiteral("Filme US(%)"), edita(QStringLiteral("FILMEPERCUS"), aba));
    f->addRow(QStringLiteral("Codigo Unimed"), edita(QStringLiteral("UNIMED"), aba));
    f->addRow(QStringLiteral("Solicitante %"), edita(QStringLiteral("SOLPORCENTAGEM"), aba));
    auto* matmed = new ui::DBRadioGroup(QStringLiteral(" Receber Mat/Med "), aba);
    // Three choices here: P stands for Parcial, so code reading MATMED cannot treat it as a plain
    // yes or no.
    matmed->setItems({QStringLiteral("Sim"), QStringLiteral("Não"), QStringLiteral("Parcial")},
                     {QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("P")});
    matmed->bind(xMedicos, QStringLiteral("MATMED"));
    registra(QStringLiteral("MATMED"), matmed);
    f->addRow(matmed);
    f->addRow(QStringLiteral("Mat/Med (%)"), edita(QStringLiteral("MATMEDPERC"), aba));
    f->addRow(marca(QStringLiteral("PAGEXCLUSIVO"), QStringLiteral(" Pagamento Exclusivo"), aba));
    f->addRow(marca(QStringLiteral("FATURISTA"), QStringLiteral("Prof. pode faturar?"), aba));
    RadioTipoEmpresa = new ui::DBRadioGroup(QStringLiteral(" Tipo de Empresa "), aba);
    RadioTipoEmpresa->setItems({QStringLiteral("Cooperativa"), QStringLiteral("Jurídica"), QStringLiteral("Fisica")},
                               {QStringLiteral("C"), QStringLiteral("J"), QStringLiteral("F")});
    RadioTipoEmpresa->bind(xMedicos, QStringLiteral("TIPOEMPRESA"));
    // With this policy the widget emits customContextMenuRequested instead of handling the right
    // click itself. The menu is how the user gets back to no choice, since clicking a selected
    // radio button does not clear it.
    RadioTipoEmpresa->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(RadioTipoEmpresa, &QWidget::customContextMenuRequested, this, [this](const QPoint& ponto) {
        QMenu menu(this);
        QAction* limpar = menu.addAction(QStringLiteral("Limpar tipo de Empresa"));
        // The click position is relative to the radio group and exec wants screen coordinates.
        // exec blocks until the menu closes and returns null if it is dismissed, which never
        // equals `limpar`, so nothing is cleared by accident.
        if (menu.exec(RadioTipoEmpresa->mapToGlobal(ponto)) == limpar)
            ui::guarded([this] { LimparTipoEmpresa(); });
    });
    registra(QStringLiteral("TIPOEMPRESA"), RadioTipoEmpresa);
    f->addRow(RadioTipoEmpresa);
    DBMemoObservacao2 = new ui::DBMemo(xMedicos, QStringLiteral("OBSERVACAO2"), aba);
    registra(QStringLiteral("OBSERVACAO2"), DBMemoObservacao2);
    f->addRow(QStringLiteral(" Observações Geral"), DBMemoObservacao2);
    coluna->addStretch(1);
    return aba;
}

// Builds the care page in two halves: the ANAMNESE editor on the left, which takes the spare
// width, and a form on the right with the photo, the title and the option checkboxes.
QWidget* TCad_Medicos::criaAbaAtendimento()
{
    auto* aba = new QWidget;
    auto* linha = new QHBoxLayout(aba);
    DBRichAnamnese = new ui::DBRichEdit(xMedicos, QStringLiteral("ANAMNESE"), aba);
    DBRichAnamnese->setAccessibleName(QStringLiteral("Anamnese"));
    registra(QStringLiteral("ANAMNESE"), DBRichAnamnese);
    linha->addWidget(DBRichAnamnese, 1);
    auto* direita = new QWidget(aba);
    auto* f = new QFormLayout(direita);
    DBMemoTitulo = new ui::DBMemo(xMedicos, QStringLiteral("TITULO"), direita);
    registra(QStringLiteral("TITULO"), DBMemoTitulo);
    f->addRow(QStringLiteral("Título"), DBMemoTitulo);
    DBImageFoto = new ui::DBImage(xMedicos, QStringLiteral("FOTO"), direita);
    registra(QStringLiteral("FOTO"), DBImageFoto);
    // Reserves room for the photo so the layout cannot squeeze it away when the record has none.
    DBImageFoto->setMinimumSize(120, 140);
    f->addRow(QStringLiteral("Foto"), DBImageFoto);
    DBEditSenhaDicom = edita(QStringLiteral("SENHADICOM"), direita);
    // Masks the characters on screen. The binding is the ordinary one edita makes, so the column
    // is read and written like the others.
    DBEditSenhaDicom->setEchoMode(QLineEdit::Password);
    f->addRow(QStringLiteral("Senha DICOM"), DBEditSenhaDicom);
    // Each pair is a column of xMedicos and its caption. A new option needs just another pair; its
    // checkbox is created and registered by the loop, and other code finds it through controles_.
    const std::pair<const char*, const char*> opcoes[] = {
        {"TITULOPRESC", "Imprime Titulos de Agrupamento na Prescrição Médica?"},
        {"OPCAOTELMARC", "Mostrar Telefone no Relatório de Marcação"},
        {"TODASEVOLUCOES", "Não Mostrar Evoluções a Todos os Medicos"},
        {"MEDEMERGENCIA", "Cadastro para que se abra Atendimentos com Profissional Indeterminado"},
        {"PODEALTLAUDO", "Pode alterar Laudo de outro Profissional"},
        {"PODEVERAGENDAS", "Ver Agenda de Outros Profissionais"},
        {"PRESCRICAOEMERGENCIA", "Pode prescrever na Emergência"},
        {"PRESCRICAOINTERNAMENTO", "Pode prescrever no Internamento"},
        {"PLANTONISTA", "Plantonista"},
        {"DIARISTA", "Diarista"},
        {"ESPECIALISTA", "Especialista"},
    };
    for (const auto& [coluna, texto] : opcoes)
        f->addRow(marca(QString::fromLatin1(coluna), QString::fromUtf8(texto), direita));
    auto* abas = new QGroupBox(QStringLiteral("Mostrar Aba no Atendimento Profissional"), direita);
    auto* g = new QGridLayout(abas);
    // The order of this list sets the position of the checkboxes in the grid, row by row, so
    // inserting an entry shifts those after it.
    const std::pair<const char*, const char*> mostrar[] = {
        {"ONCOLOGIA", "Oncologia "}, {"ODONTOLOGIA", "Odontologia"},   {"NUTRICAO", "Nutrição"},
        {"ENDOCRINO", "Endocrinologia"}, {"MOSTRAANAMNESE", "Anamnese/Evolução"}, {"OFTALMO", "Oftalmologia"},
        {"OBSTETRA", "Obstetra"},    {"BRANCO", "Em Branco"},       {"EXIBERECEITA", "Impressos"},
        {"EXIBEEXAME", "Exames"},    {"GINECOLOGIA", "Ginecologia"}, {"INFECTOLOGISTA", "Infectologista"},
    };
    int i = 0;
    for (const auto& [coluna, texto] : mostrar) {
        auto* m = marca(QString::fromLatin1(coluna), QString::fromUtf8(texto), abas);
        // QLatin1String compares the characters; comparing the two char pointers directly would
        // compare addresses. This entry is the one whose checkbox is also kept in a member.
        if (QLatin1String(coluna) == QLatin1String("BRANCO"))
            DBCheckBoxBranco = m;
        // Fills three columns from left to right. BRANCO has i = 7, so it goes to row 7 / 3 = 2,
        // column 7 % 3 = 1; the twelve entries take four rows.
        g->addWidget(m, i / 3, i % 3);
        ++i;
    }
    f->addRow(abas);
    linha->addWidget(direita);
    return aba;
}

// Builds the specialties page, which mixes sources: the two grids show rows of xEspecialMed and
// xMedicoCNS, while the scheduling limits and the posting panel below edit columns of the xMedicos
// record itself.
QWidget* TCad_Medicos::criaAbaEspecialidades()
{
    auto* aba = new QWidget;
    auto* coluna = new QVBoxLayout(aba);
    auto* titulo = new QLabel(QStringLiteral(" Especialidades que o Profissional pode Atender"), aba);
    coluna->addWidget(titulo);
    coluna->addWidget(new QLabel(
        QStringLiteral(" Caso CNS em Branco esteja preenchido com \"F\", Retorna o CNS no disco AIH (00203-00218)"), aba));
    DBGridEspecialidades = new ui::DBGrid(xEspecialMed, aba);
    DBGridEspecialidades->setObjectName(QStringLiteral("DBGridEspecialidades"));
    DBGridEspecialidades->addColumn(QStringLiteral("ESPECIALIDADE"), QStringLiteral("Cod. Esp."), 70);
    // addColumn returns the new column's settings by reference, so they can be adjusted on the
    // same line. The name is shown but not editable; the user works with the code in
    // ESPECIALIDADE.
    DBGridEspecialidades->addColumn(QStringLiteral("NOME"), QStringLiteral("Especialidade"), 260).readOnly = true;
    DBGridEspecialidades->addColumn(QStringLiteral("ATIVO"), QStringLiteral("Ativo"), 50).pickList = {
        QStringLiteral("S"), QStringLiteral("N")};
    // Besides S and N this column offers F, the value described by the label above the grid.
    DBGridEspecialidades->addColumn(QStringLiteral("CNESBRANCO"), QStringLiteral("CNS em Branco"), 90).pickList = {
        QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("F")};
    DBGridEspecialidades->addColumn(QStringLiteral("RQE"), QStringLiteral("RQE"), 90);
    // Grids are not tied to a single column, so they do not go through registra. The event filter
    // is installed by hand to let the form see this grid's events as it does those of the
    // registered controls.
    DBGridEspecialidades->installEventFilter(this);
    coluna->addWidget(DBGridEspecialidades, 1);
    coluna->addWidget(new QLabel(QStringLiteral("CNS e Validade"), aba));
    DBGridCNS = new ui::DBGrid(xMedicoCNS, aba);
    DBGridCNS->setObjectName(QStringLiteral("DBGridCNS"));
    DBGridCNS->addColumn(QStringLiteral("CNS"), QStringLiteral("CNS"), 140);
    DBGridCNS->addColumn(QStringLiteral("VALIDOATE"), QStringLiteral("Valido até"), 100);
    coluna->addWidget(DBGridCNS, 1);

    auto* marcacao = new QGroupBox(QStringLiteral(" Limitações na Marcação "), aba);
    marcacao->setToolTip(QStringLiteral("Em Relação a Marcação de Consultas"));
    auto* f = new QFormLayout(marcacao);
    f->addRow(QStringLiteral("Idade Minima"), edita(QStringLiteral("IDADE"), marcacao));
    f->addRow(QStringLiteral("Idade Máxima"), edita(QStringLiteral("IDADEMAX"), marcacao));
    ComboSexoMarc = new ui::DBComboBox(xMedicos, QStringLiteral("SEXOMARC"), marcacao);
    // One list is given here, unlike the radio groups, which pass captions and stored values
    // separately. The letter in front of each caption is part of the item's text.
    ComboSexoMarc->setItems({QStringLiteral("A-Ambos"), QStringLiteral("F-Feminino"), QStringLiteral("M-Masculino")});
    registra(QStringLiteral("SEXOMARC"), ComboSexoMarc);
    f->addRow(QStringLiteral("Sexo"), ComboSexoMarc);
    ComboRestricao = new ui::DBComboBox(xMedicos, QStringLiteral("RESTRICAO"), marcacao);
    ComboRestricao->setItems({QStringLiteral("Sim"), QStringLiteral("Não")});
    registra(QStringLiteral("RESTRICAO"), ComboRestricao);
    f->addRow(QStringLiteral("Limitação na Quant. de Marcação Dia"), ComboRestricao);
    f->addRow(marca(QStringLiteral("HORARIODUPLO"), QStringLiteral("Pode marcar pacientes no mesmo horario?"), marcacao));
    DBMemoObservacao = new ui::DBMemo(xMedicos, QStringLiteral("OBSERVACAO"), marcacao);
    registra(QStringLiteral("OBSERVACAO"), DBMemoObservacao);
    f->addRow(QStringLiteral(" Observações para Marcação"), DBMemoObservacao);
    f->addRow(marca(QStringLiteral("NAOMOSTRAHONZERO"), QStringLiteral("Não Mostrar Valor de Honorário = 0 "), marcacao));
    coluna->addWidget(marcacao);

    // The three posting fields sit in a panel of their own, held in a member, so they can be
    // shown, hidden or disabled together with one call. The controls are still bound to xMedicos
    // and registered one by one.
    PainelPosto = new QWidget(aba);
    auto* posto = new QFormLayout(PainelPosto);
    LookupPosto = new ui::DBLookupComboBox(PainelPosto);
    LookupPosto->bind(xMedicos, QStringLiteral("POSTO"));
    // The list's key COD is matched with the record's POSTO, and DESCR is what the user reads.
    LookupPosto->setList(xPosto, QStringLiteral("COD"), QStringLiteral("DESCR"));
    registra(QStringLiteral("POSTO"), LookupPosto);
    posto->addRow(QStringLiteral("Posto"), LookupPosto);
    posto->addRow(QStringLiteral("Corpo"), edita(QStringLiteral("CORPO"), PainelPosto));
    posto->addRow(QStringLiteral("Quadro"), edita(QStringLiteral("QUADRO"), PainelPosto));
    coluna->addWidget(PainelPosto);
    return aba;
}

// Builds the page listing the units where the professional may attend. Its rows come from
// xAcesso_Unidade, so changes here belong to that dataset and not to the xMedicos record.
QWidget* TCad_Medicos::criaAbaUnidades()
{
    auto* aba = new QWidget;
    auto* coluna = new QVBoxLayout(aba);
    coluna->addWidget(new QLabel(QStringLiteral("Unidades Liberadas para Atendimento"), aba));
    DBGridUnidades = new ui::DBGrid(xAcesso_Unidade, aba);
    DBGridUnidades->setObjectName(QStringLiteral("DBGridUnidades"));
    DBGridUnidades->addColumn(QStringLiteral("UNIDADE"), QStringLiteral("Cod."), 60);
    // The unit is chosen by its code; the name beside it is for reading only.
    DBGridUnidades->addColumn(QStringLiteral("NOME"), QStringLiteral("Unidade"), 260).readOnly = true;
    // As with the specialties grid, the filter has to be installed directly because registra is
    // not used here.
    DBGridUnidades->installEventFilter(this);
    coluna->addWidget(DBGridUnidades, 1);
    return aba;
}

// Gives the main commands keyboard shortcuts. They call the same methods as the buttons on the
// bar, so a rule placed in one of those methods applies to both ways of invoking it.
void TCad_Medicos::criaAcoes()
{
    const auto acao = [this](QAction*& a, const QKeySequence& tecla, void (TCad_Medicos::*passo)()) {
        a = new QAction(this);
        a->setShortcut(tecla);
        // The shortcut works while the focus is on the form or inside it. In an MDI area this
        // keeps the same keys in another window from clashing with these.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // A shortcut is active only once its action belongs to a widget. Being a child object of
        // the form is not enough, so the action is added explicitly.
        addAction(a);
        connect(a, &QAction::triggered, this, [this, passo] { ui::guarded([this, passo] { (this->*passo)(); }); });
    };
    acao(ActIncluir, QKeySequence(Qt::CTRL | Qt::Key_N), &TCad_Medicos::ActIncluirExecute);
    acao(ActEditar, QKeySequence(Qt::CTRL | Qt::Key_E), &TCad_Medicos::ActEditarExecute);
    acao(ActGravar, QKeySequence(Qt::CTRL | Qt::Key_G), &TCad_Medicos::ActGravarExecute);
    // Escape cancels from the form's child controls as well, unless the focused control claims the
    // key first through a ShortcutOverride event.
    acao(ActCancelar, QKeySequence(Qt::Key_Escape), &TCad_Medicos::ActCancelarExecute);
}
