// Creation and layout of the company form.
#include "startup/empresa/xEmpresas.h"

#include <QAction>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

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
#include "data/configuracao/xEditorParametros.h"
#include "startup/empresa/xAbasColoridas.h"
#include "startup/empresa/xBancoImagensVazio.h"
#include "data/consulta/pickers/xCaixaCor.h"
#include "core/xParametros.h"
#include "core/xPrograma.h"
#include "core/xRotinasGrade.h"

// Set by MostraEmpresa and cleared by the form's destructor, so it is null whenever that instance
// does not exist.
TEmpresa* Empresa = nullptr;

// The parent counts only on the call that creates the form; later calls bring the same instance to
// the front and ignore the argument.
TEmpresa* MostraEmpresa(QWidget* parent)
{
    if (!Empresa)
        Empresa = new TEmpresa(parent);
    Empresa->showMaximized();
    Empresa->raise();
    return Empresa;
}

namespace {

// The order is the order of the main tabs: criaTela adds page 0 with title 0, and so on up to page
// 3.
const QString kTituloTabs[] = {QStringLiteral("Dados da Empresa"), QStringLiteral("Parâmetros"),
                               QStringLiteral("Imagens"), QStringLiteral("Arquivo Digital")};

// Hands back the new group's form layout through the last argument. The tab builders reuse one
// pointer for this, so the rows of a group must be added before the next call, which points it at
// another group.
QGroupBox* grupo(const QString& titulo, QWidget* parent, QFormLayout*& form)
{
    auto* g = new QGroupBox(titulo, parent);
    form = new QFormLayout(g);
    return g;
}

// A plain label does not paint its own background, so without the auto fill the Window colour set
// here would not show. The text is white whatever the colour, which suits dark title colours.
void pintaFundo(QWidget* w, const QColor& cor)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, cor);
    p.setColor(QPalette::WindowText, Qt::white);
    w->setPalette(p);
}

}  // namespace

// The order matters. criaDados comes first because the controls are bound to its data sources as
// they are built; criaTela then creates the buttons and the parameter editor that the rest of the
// constructor uses. The editor gets its callbacks only after that, and AtualizaBotoes runs last,
// when the buttons exist.
TEmpresa::TEmpresa(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Empresa"));
    setWindowTitle(QStringLiteral("Dados da Empresa"));
    // Takes the minimise, maximise and close buttons off the title bar and leaves the other window
    // flags as they were.
    setWindowFlags(windowFlags() & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint));
    criaDados();
    criaTela();
    criaAcoes();
    Parametros->defineCodigo(CodigoSistemaEmUso());
    Parametros->podeAlterar = [this] { return PodeAlterar(); };
    // NomeSistema is read at each call, not when the callback is set, so a later change of the
    // name is seen. One name, in any letter case, is replaced by a fixed text, and an empty name
    // gets a default, so the result is never empty.
    Parametros->sistemaDeNovaLinha = [] {
        if (NomeSistema.compare(QLatin1String("kDrn"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("QUARELSOFT");
        return NomeSistema.isEmpty() ? QStringLiteral("Vorstal") : NomeSistema;
    };
    Parametros->onRecuperar = [this] { BitBtn1Click(); };
    CarregaBotoesEdicao(nullptr, BtnAlterar, nullptr, BtnGravar, BtnCancelar);
    // The first tab added to a QTabWidget becomes current by itself, so both controls already
    // stand at index 0 and these two calls emit no currentChanged.
    PageControl1->setCurrentIndex(0);
    PageControl2->setCurrentIndex(0);
    AtualizaBotoes();
}

// The form may be destroyed by its parent as well as directly. Clearing the pointer here lets the
// next MostraEmpresa build a new form instead of using a dead one; the comparison keeps a second
// instance, created by hand, from clearing the pointer of the shared one.
TEmpresa::~TEmpresa()
{
    if (Empresa == this)
        Empresa = nullptr;
}

// Files the control under its column in upper case, the form in which controle() searches. One
// column holds one control: registering a second one replaces the first in the table. The object
// name carries the column too, so an event filter can tell which field a watched control edits.
void TEmpresa::registra(const QString& coluna, QWidget* controle)
{
    controles_.insert(coluna.toUpper(), controle);
    controle->setObjectName(coluna.toUpper());
}

// Builds an edit bound to a column of the record and registers it in one step. The parent may stay
// null, because the layout that receives the edit gives it the parent widget.
ui::DBEdit* TEmpresa::edita(const QString& coluna, QWidget* parent)
{
    auto* e = new ui::DBEdit(xCadastro, coluna, parent);
    registra(coluna, e);
    return e;
}

void TEmpresa::criaTela()
{
    auto* raiz = new QVBoxLayout(this);

    Panel1 = new QLabel(QStringLiteral("Dados da Empresa"), this);
    // The title colour comes from the main data module; dark blue stands in when that module does
    // not exist.
    pintaFundo(Panel1, Dados ? Dados->CorTitulo : QColor(Qt::darkBlue));
    auto* topo = new QHBoxLayout;
    topo->addWidget(Panel1);
    // This header edit is the one registered for RAZAOSOCIAL, so controle() returns it for that
    // column.
    DBEdit1 = edita(QStringLiteral("RAZAOSOCIAL"), this);
    DBEdit1->setDataReadOnly(true);
    topo->addWidget(DBEdit1, 1);
    raiz->addLayout(topo);

    auto* botoes = new QHBoxLayout;
    // Makes one toolbar button and appends it to the row, so the order of the calls below is the
    // order on screen. Without a focus policy the button is skipped by Tab, and a click leaves the
    // focus in the field being edited.
    auto botao = [&](const QString& texto, const QString& dica) {
        auto* b = new QPushButton(texto, this);
        b->setToolTip(dica);
        b->setFocusPolicy(Qt::NoFocus);
        botoes->addWidget(b);
        return b;
    };
    BtnIncluir = botao(QStringLiteral("Incluir"), QStringLiteral("Incluir"));
    BtnAlterar = botao(QStringLiteral("Alterar"), QStringLiteral("Alterar"));
    BtnGravar = botao(QStringLiteral("Gravar"), QStringLiteral("Gravar"));
    BtnCancelar = botao(QStringLiteral("Cancelar"), QStringLiteral("Cancelar"));
    BtnImprimir = botao(QStringLiteral("Imprimir"), QStringLiteral("Imprimir"));
    BtnAnterior = botao(QStringLiteral("-"), QStringLiteral("Registro Anterior"));
    BtnProximo = botao(QStringLiteral("+"), QStringLiteral("Proximo Registro"));
    BtnAjuda = botao(QStringLiteral("?"), QStringLiteral("Ajuda"));
    BtnImagem = botao(QStringLiteral("Imagens"), QStringLiteral("Tem Imagem Vinculada"));
    BtnCEP = botao(QStringLiteral("CEP"), QStringLiteral("Pesquisar CEP na Internet"));
    botoes->addStretch(1);
    raiz->addLayout(botoes);
    // The form is the context object of these connections, so they end with it and no handler runs
    // on a destroyed form.
    connect(BtnAlterar, &QPushButton::clicked, this, [this] { AlterarClick(); });
    connect(BtnGravar, &QPushButton::clicked, this, [this] { GravarClick(); });
    connect(BtnCancelar, &QPushButton::clicked, this, [this] { CancelarClick(); });
    connect(BtnAnterior, &QPushButton::clicked, this, [this] { AnteriorClick(); });
    connect(BtnProximo, &QPushButton::clicked, this, [this] { ProximoClick(); });
    connect(BtnAjuda, &QPushButton::clicked, this, [this] { AjudaClick(); });
    connect(BtnImagem, &QPushButton::clicked, this, [this] { ImagemClick(); });
    connect(BtnCEP, &QPushButton::clicked, this, [this] { CEPClick(); });
    BtnAjuda->installEventFilter(this);

    // Colours go by tab position, not by title: the third tab, index 2, takes orange with a black
    // caption. Moving a tab therefore changes its colour unless both lists are moved with it.
    PageControl1 = new TPaginasColoridas(
        {QColor(0, 128, 0), QColor(0, 0, 0), QColor(255, 128, 0), QColor(128, 0, 128), QColor(128, 0, 64),
         QColor(128, 64, 0)},
        {Qt::white, Qt::white, Qt::black, Qt::white, Qt::white, Qt::white}, this);
    raiz->addWidget(PageControl1, 1);

    TabEmpresa = new QWidget;
    auto* empresaLayout = new QVBoxLayout(TabEmpresa);
    // The list holds four colours for five sub-tabs. The fifth, index 4, is hidden below, so the
    // bar skips it; if shown, it would take the palette's button colour and a white caption.
    PageControl2 = new TPaginasColoridas({QColor(0, 83, 0), QColor(0, 128, 0), QColor(0, 174, 0), QColor(0, 221, 0)},
                                         {Qt::white, Qt::white, Qt::white, Qt::white}, TabEmpresa);
    empresaLayout->addWidget(PageControl2);
    // The scroll area takes ownership of the content and becomes the page itself. For a wrapped
    // tab such as TabBasico, indexOf(TabBasico) on PageControl2 gives -1, while TabContabil and
    // TabFolha are added directly and can be found that way.
    auto rolavel = [](QWidget* conteudo) {
        auto* area = new QScrollArea;
        area->setWidgetResizable(true);
        area->setWidget(conteudo);
        return area;
    };
    TabBasico = criaAbaBasico();
    TabInternet = criaAbaInternet();
    TabContabil = criaAbaContabil();
    TabMensagens = criaAbaMensagens();
    TabFolha = new QWidget;
    PageControl2->addTab(rolavel(TabBasico), QStringLiteral("Basico"));
    PageControl2->addTab(rolavel(TabInternet), QStringLiteral("Internet e Outras Configurações"));
    PageControl2->addTab(TabContabil, QStringLiteral("Dados Contábeis"));
    PageControl2->addTab(rolavel(TabMensagens), QStringLiteral("Mensagens"));
    // This page is the fifth one added, and the line below hides it by its number. A sub-tab
    // inserted before it would shift the index, and that call would then hide the wrong page.
    // Hiding keeps the page and its index, whereas removing it would not.
    PageControl2->addTab(TabFolha, QStringLiteral("Eventos da Folha"));
    // The payroll events belong to the payroll system only.
    PageControl2->setTabVisible(4, false);

    TabParametros = new QWidget;
    auto* parametrosLayout = new QVBoxLayout(TabParametros);
    Parametros = new TEditorParametros(TEditorParametros::Modo::Empresa, TabParametros);
    parametrosLayout->addWidget(Parametros);

    TabImagens = new QWidget;
    auto* imagensLayout = new QVBoxLayout(TabImagens);
    // The bank is chosen once, while the form is being built. A factory has to be assigned before
    // the first MostraEmpresa, since a later assignment does not change the frame already placed
    // here. The same holds for the document bank below.
    BancoImagens = BancoImagensEmpresa::Cria(TabImagens);
    imagensLayout->addWidget(BancoImagens);
    TabArquivo = new QWidget;
    auto* arquivoLayout = new QVBoxLayout(TabArquivo);
    BancoDocumentos = BancoDocumentosEmpresa::Cria(TabArquivo);
    arquivoLayout->addWidget(BancoDocumentos);

    PageControl1->addTab(TabEmpresa, kTituloTabs[0]);
    PageControl1->addTab(TabParametros, kTituloTabs[1]);
    PageControl1->addTab(TabImagens, kTituloTabs[2]);
    PageControl1->addTab(TabArquivo, kTituloTabs[3]);
    // Connected only after the tabs are in place. Adding the first tab already emits
    // currentChanged, which would otherwise run the page handlers while the form is half built.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
    connect(PageControl2, &QTabWidget::currentChanged, this, [this] { PageControl2Change(); });

    // Comes last because by now the record's controls are registered and the colour boxes exist.
    coresDosCampos();
}

// Lays the groups on a two-column grid: the general data fills the left column over rows 0 to 2,
// three groups stack beside it on the right, and row 3 holds the logo on the left and the account
// printing on the right. The group pointer f is moved on with each call of grupo.
QWidget* TEmpresa::criaAbaBasico()
{
    auto* aba = new QWidget;
    auto* grade = new QGridLayout(aba);

    QFormLayout* f = nullptr;
    QGroupBox* gerais = grupo(QStringLiteral(" Dados Gerais "), aba, f);
    f->addRow(QStringLiteral("C.E.P."), edita(QStringLiteral("CEP")));
    cbUF = new ui::DBComboBox(xCadastro, QStringLiteral("UF"));
    registra(QStringLiteral("UF"), cbUF);
    cbUF->setItems({"AC- ACRE", "AL- ALAGOAS", "AM- AMAZONAS", "AP- AMAPÁ", "BA- BAHIA", "CE- CEARÁ",
                    "ES- ESPÍRITO SANTO", "GO- GOIÁS", "MA- MARANHÃO", "MG- MINAS GERAIS",
                    "MS- MATO GROSSO DO SUL", "MT- MATO GROSSO", "PA- PARÁ", "PB- PARAÍBA", "PE- PERNAMBUCO",
                    "PI- PIAUÍ", "PR- PARANÁ", "RJ- RIO DE JANEIRO", "RN- RIO GRANDE DO NORTE",
                    "RO- RONDÔNIA", "RR- RORAIMA", "RS- RIO GRANDE DO SUL", "SC- SANTA CATARINA",
                    "SE- SERGIPE", "SP- SÃO PAULO", "TO- TOCANTINS"});
    cbUF->setPickListOnly(false);
    f->addRow(QStringLiteral("UF"), cbUF);
    f->addRow(QStringLiteral("Cidade"), edita(QStringLiteral("CIDADE")));
    f->addRow(QStringLiteral("Bairro"), edita(QStringLiteral("BAIRRO")));
    f->addRow(QStringLiteral("Endereço"), edita(QStringLiteral("ENDERECO")));
    f->addRow(QStringLiteral("Número"), edita(QStringLiteral("NUMERO")));
    f->addRow(QStringLiteral("Telefone"), edita(QStringLiteral("TELEFONE")));
    f->addRow(QStringLiteral("Fax e/ou WhatsAPP"), edita(QStringLiteral("FAX")));
    f->addRow(QStringLiteral("Insc. Est."), edita(QStringLiteral("IE")));
    f->addRow(QStringLiteral("NIRE"), edita(QStringLiteral("NIRE")));
    f->addRow(QStringLiteral("Órgão"), edita(QStringLiteral("ORGCOMP")));
    f->addRow(QStringLiteral("Inscrição Municipal"), edita(QStringLiteral("IM")));
    f->addRow(QStringLiteral("Apelido"), edita(QStringLiteral("APELIDO")));
    f->addRow(QStringLiteral("CNPJ(MF)"), edita(QStringLiteral("CNPJ")));
    f->addRow(QStringLiteral("CNES"), edita(QStringLiteral("CNES")));
    grade->addWidget(gerais, 0, 0, 3, 1);

    QGroupBox* outras = grupo(QStringLiteral(" Outras Informações "), aba, f);
    // The two colour boxes are neither bound to xCadastro nor registered here, unlike the edits
    // around them, so their colours have to be carried to and from the record by code. Activation
    // of the form sets them.
    ColorBox1 = new TCaixaCor;
    ColorBox2 = new TCaixaCor;
    f->addRow(QStringLiteral("Cor dos Relatórios"), ColorBox1);
    f->addRow(QStringLiteral("Cor Listras"), ColorBox2);
    f->addRow(QStringLiteral("Cor Titulo"), edita(QStringLiteral("CORTITULO")));
    f->addRow(QStringLiteral("Cor Titulo Grid"), edita(QStringLiteral("CORDBGRIDTIT")));
    f->addRow(QStringLiteral("Cor Listras Grid"), edita(QStringLiteral("CORDBGRID")));
    f->addRow(QStringLiteral("Cor Seleção Grid"), edita(QStringLiteral("CORSELECAO")));
    // These four edits were registered just above, so controle() finds them. A name misspelt here
    // would return null and crash on the call. The filter lets the form see their events before
    // the edits do, which a double click for the colour dialog needs.
    for (const char* c : {"CORTITULO", "CORDBGRIDTIT", "CORDBGRID", "CORSELECAO"})
        controle(QString::fromLatin1(c))->installEventFilter(this);
    grade->addWidget(outras, 0, 1);

    QGroupBox* integracoes = grupo(QStringLiteral("Dados para Integrações "), aba, f);
    ui::DBEdit* ibge = edita(QStringLiteral("CIDADEIBGE"));
    ibge->installEventFilter(this);
    f->addRow(QStringLiteral("IBGE"), ibge);
    auto* logradouro = new QWidget;
    auto* logradouroLayout = new QHBoxLayout(logradouro);
    logradouroLayout->setContentsMargins(0, 0, 0, 0);
    ui::DBEdit* codLogradouro = edita(QStringLiteral("LOGRADOURO"));
    codLogradouro->setMaximumWidth(60);
    // Code and description are two controls on the same column: the narrow edit takes the code and
    // the lookup offers the street types by description. Only the edit is registered, so
    // controle("LOGRADOURO") returns it and not the lookup.
    cbLogradouro = new ui::DBLookupComboBox;
    cbLogradouro->bind(xCadastro, QStringLiteral("LOGRADOURO"));
    cbLogradouro->setList(xTISS11, QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"));
    logradouroLayout->addWidget(codLogradouro);
    logradouroLayout->addWidget(cbLogradouro, 1);
    f->addRow(QStringLiteral("Logradouro"), logradouro);
    f->addRow(QStringLiteral("ANS"), edita(QStringLiteral("ANS")));
    // Shared by the Sim/Não columns of this tab. It binds and registers the combo but leaves
    // placing it to the caller, which also keeps the pointer in a member.
    auto simNao = [this](const QString& coluna) {
        auto* c = new ui::DBComboBox(xCadastro, coluna);
        c->setItems({QStringLiteral("Sim"), QStringLiteral("Não")});
        c->setPickListOnly(true);
        registra(coluna, c);
        return c;
    };
    cbAssinatura = simNao(QStringLiteral("ASSINATURA"));
    f->addRow(QStringLiteral("Assinatura Prontuário"), cbAssinatura);
    grade->addWidget(integracoes, 1, 1);

    auto* farmacia = new QGroupBox(QStringLiteral(" Importação Automatica da Farmácia de Mat/Med  e Outros"), aba);
    auto* fl = new QVBoxLayout(farmacia);
    // Each pair is a column and its caption. The captions hold accented letters and are read as
    // UTF-8 below; reading them as Latin-1 would turn each accented letter into two characters.
    // The column names are plain ASCII, so Latin-1 is enough for them.
    const std::pair<const char*, const char*> marcas[] = {
        {"IMPORTAFAR", "Importar diretamente do Estoque para conta do Paciente"},
        {"HONOINT", "Mostrar Coluna Cobrança no Honorário de Internamento"},
        {"TIPORELHON", "Mostrar Colunas Adicionais em Honor. de Ambulatório"},
        {"INTEGRALAUDO", "Integração Ativa com o Sistema Laudo/Faturamento"},
        {"PACOTEATIVO", "Pacote Ativo?"},
        {"VERINTERNADOS", "A cada atendimento ver se Paciente esta internado"},
        {"BUSCAIMAGEM", "Mostrar Indicação de Imagens no Cadastro"},
    };
    for (const auto& [coluna, texto] : marcas) {
        auto* c = new ui::DBCheckBox(QString::fromUtf8(texto), xCadastro, QString::fromLatin1(coluna));
        registra(QString::fromLatin1(coluna), c);
        fl->addWidget(c);
    }
    grade->addWidget(farmacia, 2, 1);

    auto* logo = new QGroupBox(QStringLiteral(" Logo "), aba);
    auto* ll = new QVBoxLayout(logo);
    DBImage1 = new ui::DBImage(xCadastro, QStringLiteral("LOGO"));
    registra(QStringLiteral("LOGO"), DBImage1);
    DBImage1->stretch = true;
    DBImage1->setMinimumSize(160, 100);
    DBImage1->installEventFilter(this);
    ll->addWidget(DBImage1, 1);
    auto* lb = new QHBoxLayout;
    // Unlike the toolbar buttons, these keep the default focus policy, so they can be reached with
    // Tab.
    BtnCopiarImagem = new QPushButton(QStringLiteral("Copiar Imagem"));
    BtnRecortarImagem = new QPushButton(QStringLiteral("Recortar Imagem"));
    BtnColarImagem = new QPushButton(QStringLiteral("Colar Imagem"));
    lb->addWidget(BtnCopiarImagem);
    lb->addWidget(BtnRecortarImagem);
    lb->addWidget(BtnColarImagem);
    ll->addLayout(lb);
    connect(BtnCopiarImagem, &QPushButton::clicked, this, [this] { CopiarImagem(); });
    connect(BtnRecortarImagem, &QPushButton::clicked, this, [this] { RecortarImagem(); });
    connect(BtnColarImagem, &QPushButton::clicked, this, [this] { ColarImagem(); });
    grade->addWidget(logo, 3, 0);

    // f still points at the integrations group here, because the pharmacy and logo groups use box
    // layouts of their own. This call must precede the rows below, or they would land in that
    // earlier group.
    QGroupBox* contas = grupo(QStringLiteral(" Impressão de Contas "), aba, f);
    cbMarcaMed = simNao(QStringLiteral("MARCAMED"));
    cbMarcaMat = simNao(QStringLiteral("MARCAMAT"));
    f->addRow(QStringLiteral("Imprimir nas Contas o Nome da Marca do Medicamento"), cbMarcaMed);
    f->addRow(QStringLiteral("Imprimir nas Contas o Nome da Marca do Material-Hosp."), cbMarcaMat);
    grade->addWidget(contas, 3, 1);
    return aba;
}

QWidget* TEmpresa::criaAbaInternet()
{
    auto* aba = new QWidget;
    auto* grade = new QGridLayout(aba);
    QFormLayout* f = nullptr;

    QGroupBox* internet = grupo(QStringLiteral(" Configuração básica de Internet "), aba, f);
    f->addRow(QStringLiteral("Site da Empresa"), edita(QStringLiteral("HTML1")));
    f->addRow(QStringLiteral("Site do Boletim Médico"), edita(QStringLiteral("SITEBOLETIM")));
    f->addRow(QStringLiteral("e-mail"), edita(QStringLiteral("EMAIL")));
    f->addRow(QStringLiteral("UserID"), edita(QStringLiteral("USERID")));
    f->addRow(QStringLiteral("SMTP"), edita(QStringLiteral("SMTP")));
    ui::DBEdit* senha = edita(QStringLiteral("SENHASMTP"));
    // Masks only what is displayed; the edit still holds the full text.
    senha->setEchoMode(QLineEdit::Password);
    f->addRow(QStringLiteral("Senha smtp"), senha);
    f->addRow(QStringLiteral("email do setor de autorização"), edita(QStringLiteral("EMAILAUTORIZA")));
    f->addRow(QStringLiteral("Caminho Vizualização Imagem DICOM"), edita(QStringLiteral("CAMINHODICOM")));
    grade->addWidget(internet, 0, 0);

    QGroupBox* outras = grupo(QStringLiteral(" Outras Configurações "), aba, f);
    f->addRow(QStringLiteral("Limite p/ Retirada de Relatório Honorário Profissional"),
              edita(QStringLiteral("MAXTEMPOREL")));
    f->addRow(QStringLiteral("Nome do Diretor Médico"), edita(QStringLiteral("NOMEDIRETOR")));
    f->addRow(QStringLiteral("CPF Diretor"), edita(QStringLiteral("CPFDIRETOR")));
    f->addRow(QStringLiteral("Registro no Conselho Profissional"), edita(QStringLiteral("RCPDIRETOR")));
    ui::DBEdit* medico = edita(QStringLiteral("A_MEDICO"));
    medico->setToolTip(QStringLiteral("Todos os procedimentos serão cobrados para este profissional"));
    // The form's filter sees F1 and Space before the edit does, so either key can open the
    // professional picker instead of being handled as ordinary input.
    medico->installEventFilter(this);
    f->addRow(QStringLiteral("Codigo Profissional Empresa"), medico);
    rgTipoEmpresa = new ui::DBRadioGroup(QStringLiteral(" Tipo de Empesa"));
    // Captions and codes are paired by position: "Militar", the fifth caption, goes with "4".
    // Reordering one list alone would give the codes already stored in TIPOEMPRESA another
    // meaning. A new type belongs at the end of both lists with a code of its own.
    rgTipoEmpresa->setItems({QStringLiteral("Particular, Convênios e SUS"), QStringLiteral("Particular e Convênios"),
                             QStringLiteral("Particular"), QStringLiteral("S.U.S."), QStringLiteral("Militar"),
                             QStringLiteral("Odonto")},
                            {"0", "1", "2", "3", "4", "5"});
    rgTipoEmpresa->bind(xCadastro, QStringLiteral("TIPOEMPRESA"));
    registra(QStringLiteral("TIPOEMPRESA"), rgTipoEmpresa);
    f->addRow(rgTipoEmpresa);
    auto* particular = new ui::DBCheckBox(QStringLiteral("Exporta Atendimento Particular para o Sistema Financeiro"),
                                          xCadastro, QStringLiteral("EXPCPSPARTICULAR"));
    registra(QStringLiteral("EXPCPSPARTICULAR"), particular);
    f->addRow(particular);
    cbExpCPSGlosa = new ui::DBCheckBox(
        QStringLiteral("Coloca os Atendimentos Exportados para o Sistema Financeiro como Glosado?"), xCadastro,
        QStringLiteral("EXPCPSGLOSA"));
    // Ticked means "not glossed" in the stored column, the reverse of the other boxes.
    cbExpCPSGlosa->valueChecked = QStringLiteral("N");
    cbExpCPSGlosa->valueUnchecked = QStringLiteral("S");
    registra(QStringLiteral("EXPCPSGLOSA"), cbExpCPSGlosa);
    f->addRow(cbExpCPSGlosa);
    grade->addWidget(outras, 0, 1);

    QGroupBox* datas = grupo(QStringLiteral(" Datas Limites de Operação "), aba, f);
    // Each pair becomes one row of the form, a date edit with its caption, in the order listed.
    // Adding a limit takes one more pair here, provided the record has that column.
    const std::pair<const char*, const char*> limites[] = {
        {"P_DATAMIN", "Data Mínima (em todo o sistema)"},  {"P_DATAMAX", "Data Máxima  (em todo o sistema)"},
        {"DATASTOKENTRADA", "Travar Entradas no Estoque"}, {"DATASTOKSAIDA", "Travar Saidas no Estoque"},
        {"DATASTOKDEVOLUCAO", "Travar Devoluções no estoque"}, {"DATAMINFIN", "Data Mínima Financeiro"},
        {"TRAVACONTABIL", "Travar Lançamentos do Contábil"},
    };
    for (const auto& [coluna, texto] : limites) {
        auto* d = new ui::DBDateEdit(xCadastro, QString::fromLatin1(coluna));
        registra(QString::fromLatin1(coluna), d);
        f->addRow(QString::fromUtf8(texto), d);
    }
    auto* estoque = new ui::DBCheckBox(QStringLiteral("Relatorio de Balanco CC e Inventário Conjugados?"), xCadastro,
                                       QStringLiteral("TIPORELESTOQUE"));
    registra(QStringLiteral("TIPORELESTOQUE"), estoque);
    f->addRow(estoque);
    // Spans both columns of row 1, under the two groups that share row 0.
    grade->addWidget(datas, 1, 0, 1, 2);
    return aba;
}

QWidget* TEmpresa::criaAbaContabil()
{
    auto* aba = new QWidget;
    auto* v = new QVBoxLayout(aba);
    QFormLayout* f = nullptr;
    QGroupBox* sped = grupo(QStringLiteral(" Dados Contábeis "), aba, f);
    f->addRow(QStringLiteral("Código da entidade de registro (COD_ENT_REF)"), edita(QStringLiteral("COD_ENT_REF")));
    f->addRow(QStringLiteral("Código da inscrição (COD_INSCR)"), edita(QStringLiteral("COD_INSCR")));
    // A second edit on a column that the basic tab already shows. It is created without edita on
    // purpose of the table: registering it would replace the basic tab's edit as the result of
    // controle("NIRE").
    ui::DBEdit* nire = new ui::DBEdit(xCadastro, QStringLiteral("NIRE"));
    f->addRow(QStringLiteral("NIRE"), nire);
    f->addRow(QStringLiteral("Número de ordem do livro (NUM_ORD)"), edita(QStringLiteral("NUM_ORD")));
    for (const char* c : {"DT_ARQ", "DT_ARQ_CONV"}) {
        auto* d = new ui::DBDateEdit(xCadastro, QString::fromLatin1(c));
        registra(QString::fromLatin1(c), d);
        f->addRow(QString::fromLatin1(c), d);
    }
    // A form row takes a single field widget, so the edit and its percent sign share a small
    // container. Its margins are zero to keep the edit in line with the rows above and below.
    auto* iss = new QWidget;
    auto* il = new QHBoxLayout(iss);
    il->setContentsMargins(0, 0, 0, 0);
    il->addWidget(edita(QStringLiteral("ISS")));
    il->addWidget(new QLabel(QStringLiteral("%")));
    f->addRow(QStringLiteral("Taxa ISS"), iss);
    f->addRow(QStringLiteral("Optante Simples Nacional"), edita(QStringLiteral("OPTANTESIMPLESNACIONAL")));
    f->addRow(QStringLiteral("Incentivador Cultural"), edita(QStringLiteral("INCENTIVADORCULTURAL")));
    v->addWidget(sped);

    auto* titulo = new QLabel(QStringLiteral("Atividade Econômica (Principal /Secundárias)"), aba);
    pintaFundo(titulo, Dados ? Dados->CorTitulo : QColor(Qt::darkBlue));
    v->addWidget(titulo);
    // The grid reads xAtividades, a data set apart from the record that the edits above are bound
    // to. With stretch 1 it takes the height left over by the group and the title.
    DBGridAtividades = new ui::DBGrid(xAtividades, aba);
    DBGridAtividades->addColumn(QStringLiteral("CODIGO"), QStringLiteral("Codigo"), 100);
    DBGridAtividades->addColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 420);
    DBGridAtividades->addColumn(QStringLiteral("TIPO"), QStringLiteral("Tipo"), 50);
    v->addWidget(DBGridAtividades, 1);
    return aba;
}

QWidget* TEmpresa::criaAbaMensagens()
{
    auto* aba = new QWidget;
    auto* v = new QVBoxLayout(aba);
    QFormLayout* f = nullptr;
    QGroupBox* cartao = grupo(QStringLiteral(" Mensagem a ser Exibida Título do Cartão do Paciente "), aba, f);
    // A row added without a caption spans the whole width of the form; the group's title does the
    // work of the label.
    f->addRow(edita(QStringLiteral("MENSCART")));
    v->addWidget(cartao);
    const std::pair<const char*, const char*> memos[] = {
        {"LOCALENTRAGA", " Local de Entrega "},
        {"EMITENF", " Dados p/ Emissão da Nota Fiscal "},
        {"MENSAGEM", "Mensagens no Pedido de Compra "},
        {"OBSERVACAO", "Mensagens para os Usuários "},
    };
    // Every message gets its own group with a memo of at least 60 pixels, so the page can grow
    // taller than the window. criaTela puts it in a scroll area for that reason.
    for (const auto& [coluna, texto] : memos) {
        auto* g = new QGroupBox(QString::fromUtf8(texto), aba);
        auto* gl = new QVBoxLayout(g);
        auto* m = new ui::DBMemo(xCadastro, QString::fromLatin1(coluna), g);
        registra(QString::fromLatin1(coluna), m);
        m->setMinimumHeight(60);
        gl->addWidget(m);
        v->addWidget(g);
    }
    QGroupBox* marca = grupo(QStringLiteral("Mensagem para Envio de e-mail na Marcação"), aba, f);
    f->addRow(edita(QStringLiteral("MENSAGEM_MARCA")));
    v->addWidget(marca);
    QGroupBox* token = grupo(QStringLiteral("Token Sistema Prontuário Digital"), aba, f);
    ui::DBEdit* t = edita(QStringLiteral("TOKEN"));
    // The token is not typed in: the edit is read-only and masked, and TokenDblClick stores the
    // value that the service returns. The filter is what lets the form notice the double click on
    // the edit.
    t->setDataReadOnly(true);
    t->setEchoMode(QLineEdit::Password);
    t->installEventFilter(this);
    f->addRow(t);
    v->addWidget(token);
    return aba;
}

void TEmpresa::criaAcoes()
{
    // Creates an action and adds it to the form, without which its shortcut would not work. The
    // context limits the key to moments when the focus is in the form or one of its children, so
    // the same key stays free in the rest of the main window.
    auto acao = [this](const QKeySequence& tecla, std::function<void()> faz) {
        auto* a = new QAction(this);
        a->setShortcut(tecla);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
        connect(a, &QAction::triggered, this, [faz = std::move(faz)] {
            // An action may be made with no handler, as the last two are. Calling an empty
            // std::function would throw std::bad_function_call.
            if (faz)
                faz();
        });
        return a;
    };
    // The action itself stays enabled, so each handler looks at its button first. The key then
    // works exactly when the button would: with BtnGravar disabled, Ctrl+G saves nothing.
    actAlterar = acao(QKeySequence(Qt::CTRL | Qt::Key_E), [this] {
        if (BtnAlterar->isEnabled())
            AlterarClick();
    });
    actGravar = acao(QKeySequence(Qt::CTRL | Qt::Key_G), [this] {
        if (BtnGravar->isEnabled())
            GravarClick();
    });
    actCancelar = acao(QKeySequence(Qt::Key_Escape), [this] {
        if (BtnCancelar->isEnabled())
            CancelarClick();
    });
    actIncluir = acao(QKeySequence(Qt::CTRL | Qt::Key_N), {});
    actImprimir = acao(QKeySequence(Qt::CTRL | Qt::Key_I), {});
}
