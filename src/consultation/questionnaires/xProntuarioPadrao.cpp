// The editor's screen: three pages, four grids in the editor's colours.
#include "consultation/questionnaires/xProntuarioPadrao.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "consultation/questionnaires/xFrProntuario.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/ScrollBody.h"

namespace {
namespace WS_UNIDADE {

// A double click on the models' title bar reloads the list.
class DuploCliqueTitulo : public QObject {
public:
    // The label passed as dono becomes the parent, so the filter is destroyed together with the
    // widget it watches.
    DuploCliqueTitulo(QObject* dono, TProntuarioPadrao* form) : QObject(dono), form_(form) {}

protected:
    // The double click is consumed by returning true; other events go on to the default handling.
    // The reload runs inside the guard because an exception must not travel through Qt's event
    // dispatch.
    bool eventFilter(QObject* alvo, QEvent* evento) override
    {
        if (evento->type() == QEvent::MouseButtonDblClick) {
            ui::guarded([&] { form_->Panel2DblClick(); });
            return true;
        }
        return QObject::eventFilter(alvo, evento);
    }

private:
    TProntuarioPadrao* form_;
};

}  // namespace WS_UNIDADE
}  // namespace

// criaDados has to run first: criaTela hands the DataSource pointers to the grids and to the
// default-answer field, and they have no value until criaDados assigns them.
TProntuarioPadrao::TProntuarioPadrao(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ProntuarioPadrao"));
    setWindowTitle(QStringLiteral("Cadastro de Questionários"));
    criaDados();
    criaTela();
}

TProntuarioPadrao::~TProntuarioPadrao() = default;

// The first characters are T, S, D, N, I, L, C, R, A and H, and no two are equal. Date with time
// carries the "A - " prefix because "Data" already takes D. A new or reworded entry must keep its
// first letter unique, since that letter is what IBDataSet2PRONT_PERG_TIPOSetText stores.
QStringList TProntuarioPadrao::TiposPergunta()
{
    return {QStringLiteral("Texto"), QStringLiteral("String"),  QStringLiteral("Data"),  QStringLiteral("Número"),
            QStringLiteral("Inteiro"), QStringLiteral("Lista"), QStringLiteral("Check"), QStringLiteral("Radio"),
            QStringLiteral("A - Data/Hora"), QStringLiteral("Hora")};
}

// The look shared by the four grids. It also turns editing on, so a grid meant for browsing has to
// be made read only by the caller.
void TProntuarioPadrao::pintaGrade(ui::DBGrid* grade)
{
    grade->setEditingEnabled(true);
    QFont corpo(QStringLiteral("Liberation Sans"));
    corpo.setPixelSize(13);
    grade->setFont(corpo);
    QFont titulo = corpo;
    titulo.setBold(true);
    grade->horizontalHeader()->setFont(titulo);
    grade->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: #01A3E0; color: white; }"));
    grade->setSelectionColors(palette().color(QPalette::Highlight), palette().color(QPalette::HighlightedText));
    // Rows with an odd record number in light blue.
    grade->setCellStyle([](int row, int, ui::CellStyle& estilo) {
        // Row indexes start at 0 and record numbers at 1: row 0 is record 1, odd, and turns blue,
        // while row 1 is record 2 and keeps the default colours. The text is forced to black there
        // so that it stays readable on the light blue under a dark palette.
        if ((row + 1) % 2 == 1) {
            estilo.background = QColor(0xBF, 0xE4, 0xF2);   // $F2E4BF
            estilo.foreground = Qt::black;
        }
    });
}

void TProntuarioPadrao::criaTela()
{
    using namespace WS_UNIDADE;
    auto* coluna = new QVBoxLayout(this);
    // The tab widget draws its own frame: without margins around it the form's view, as tall
    // as its column of tall buttons, fits a laptop's screen.
    coluna->setContentsMargins(0, 0, 0, 0);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // On the tab strip alone: a style sheet on the tab widget repaints the captions of the
    // pages inside it in its own colours.
    PageControl1->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { height: 40px; }"));
    coluna->addWidget(PageControl1);

    // Created without a parent, because addTab below hands the page over to the tab widget.
    TabCadastro = new QWidget;
    auto* cadastro = new QVBoxLayout(TabCadastro);
    Panel2 = new QLabel(QStringLiteral("Modelos de Documentos (Agregados)"), TabCadastro);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setAlignment(Qt::AlignCenter);
    Panel2->installEventFilter(new DuploCliqueTitulo(Panel2, this));
    cadastro->addWidget(Panel2);
    // The four grids follow the master chain set up in criaDados: DataSource1 (models),
    // DataSource3 (groups), DataSource2 (questions), DataSource4 (options). The numbers do not
    // follow the order of the chain.
    DBGrid1 = new ui::DBGrid(DataSource1, TabCadastro);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->addColumn(QStringLiteral("ID_GRUPO"));
    DBGrid1->addColumn(QStringLiteral("GRUPO_DESCRICAO"));
    DBGrid1->addColumn(QStringLiteral("TIPO"));
    pintaGrade(DBGrid1);
    // Models are only picked here. They are edited in DBGrid2, whose query returns the model's own
    // row beside its sections.
    DBGrid1->setGridReadOnly(true);
    cadastro->addWidget(DBGrid1, 1);

    GroupBox1 = new QGroupBox(QStringLiteral(" Itens do Grupo "), TabCadastro);
    auto* itens = new QVBoxLayout(GroupBox1);
    DBGrid2 = new ui::DBGrid(DataSource3, GroupBox1);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->addColumn(QStringLiteral("ID_PRONT_GRUPO_PAI"));
    DBGrid2->addColumn(QStringLiteral("GRUPO_DESCRICAO"));
    DBGrid2->addColumn(QStringLiteral("GRUPO_ORDEM"));
    DBGrid2->addColumn(QStringLiteral("GRUPO_ATIVO")).pickList = {QStringLiteral("S"), QStringLiteral("N")};
    DBGrid2->addColumn(QStringLiteral("MENU"), QStringLiteral("Menu"));
    DBGrid2->addColumn(QStringLiteral("TIPO")).pickList = {QStringLiteral("N"), QStringLiteral("P"), QStringLiteral("E")};
    // The key comes from a generator, so it is shown but not typed. The question key in DBGrid3 is
    // treated the same way.
    DBGrid2->addColumn(QStringLiteral("ID_PRONT_GRUPO")).readOnly = true;
    pintaGrade(DBGrid2);
    itens->addWidget(DBGrid2);
    cadastro->addWidget(GroupBox1, 1);

    GroupBox2 = new QGroupBox(QStringLiteral(" Perguntas "), TabCadastro);
    auto* perguntas = new QHBoxLayout(GroupBox2);
    DBGrid3 = new ui::DBGrid(DataSource2, GroupBox2);
    DBGrid3->setObjectName(QStringLiteral("DBGrid3"));
    DBGrid3->addColumn(QStringLiteral("PRONT_PERG_DESCRICAO"));
    // The list offers whole words for a field one character wide; the field's onSetText cuts the
    // choice down to its letter, so "Lista" is stored as "L".
    DBGrid3->addColumn(QStringLiteral("PRONT_PERG_TIPO")).pickList = TiposPergunta();
    for (const char* c : {"TOPO", "ESQUERDO", "ALTURA", "LARGURA"})
        DBGrid3->addColumn(QString::fromLatin1(c));
    DBGrid3->addColumn(QStringLiteral("OBRIGATORIO")).pickList = {QStringLiteral("S"), QStringLiteral("N")};
    DBGrid3->addColumn(QStringLiteral("PRONT_PERG_ORDEM"));
    DBGrid3->addColumn(QStringLiteral("PRONT_PERG_ATIVO")).pickList = {QStringLiteral("S"), QStringLiteral("N")};
    DBGrid3->addColumn(QStringLiteral("ID_PRONT_PERG")).readOnly = true;
    pintaGrade(DBGrid3);
    perguntas->addWidget(DBGrid3, 1);
    PanelRespostaPadrao = new QFrame(GroupBox2);
    PanelRespostaPadrao->setObjectName(QStringLiteral("PanelRespostaPadrao"));
    auto* padrao = new QVBoxLayout(PanelRespostaPadrao);
    padrao->addWidget(new QLabel(QStringLiteral("Resposta Padão para Pergunta"), PanelRespostaPadrao));
    DBEditRespostaPadrao = new ui::DBEdit(PanelRespostaPadrao);
    DBEditRespostaPadrao->setObjectName(QStringLiteral("DBEditRespostaPadrao"));
    // Bound to the same source as DBGrid3, so it edits the default answer of the question the grid
    // stands on.
    DBEditRespostaPadrao->bind(DataSource2, QStringLiteral("RESPOSTAPADRAO"));
    padrao->addWidget(DBEditRespostaPadrao);
    padrao->addStretch(1);
    PanelRespostaPadrao->setFixedWidth(260);
    // Hidden until DataSource2DataChange finds a question of type T or C. criaDados has already
    // connected DataSource2 to that method, which uses this panel, so no dataset may be opened
    // before the panel exists.
    PanelRespostaPadrao->hide();
    perguntas->addWidget(PanelRespostaPadrao);
    cadastro->addWidget(GroupBox2, 1);

    DBGrid4 = new ui::DBGrid(DataSource4, TabCadastro);
    DBGrid4->setObjectName(QStringLiteral("DBGrid4"));
    DBGrid4->addColumn(QStringLiteral("PRONT_RESPOSTA"));
    pintaGrade(DBGrid4);
    cadastro->addWidget(DBGrid4, 1);
    PageControl1->addTab(TabCadastro, QStringLiteral("Cadastro de Formulário"));

    TabVisao = new QWidget;
    auto* visao = new QVBoxLayout(TabVisao);
    visao->setContentsMargins(0, 0, 0, 0);
    FrProntuarios1 = new TFrProntuarios(TabVisao);
    visao->addWidget(FrProntuarios1);
    PageControl1->addTab(TabVisao, QStringLiteral("Visão de Formulário"));

    TabArvore = new QWidget;
    auto* arvore = new QVBoxLayout(TabArvore);
    TreeView1 = new QTreeWidget(TabArvore);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    arvore->addWidget(TreeView1, 1);
    Button1 = new QPushButton(QStringLiteral("Contruir árvore"), TabArvore);
    Button1->setObjectName(QStringLiteral("Button1"));
    arvore->addWidget(Button1);
    PageControl1->addTab(TabArvore, QStringLiteral("Árvore do Formulário"));
    // The form's view is taller than the register's page: each page asks for its own room.
    ui::sizeToCurrentPage(PageControl1);

    // Connected after the pages were added: the first addTab makes a page current and emits
    // currentChanged, which would otherwise run PageControl1Change while the screen is still being
    // built.
    ui::connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
    ui::connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}
