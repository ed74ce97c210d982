/*
 * Shows and edits the EMPRESACONFIG rows of one system code through a tree of groups, a search
 * box, a grid and a memo over a single data set. Tree clicks, searches and title clicks change the
 * stored filter or order, and reabre rebuilds the query from that state. Posts and deletes commit
 * at once and reopen the list the same way. The mode given at construction decides on the stamps,
 * the audit button, the sorting by title and the search by description. The system code has to be
 * set before AbreLista, which fills both list and tree.
 */
#include "data/configuracao/xEditorParametros.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/xRotinasTexto.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBMemo.h"
#include "core/xMensagens.h"
#include "core/xMostraAuditoria.h"
#include "core/xPrograma.h"
#include "core/xRotinasGrade.h"

namespace {

// Caption of the tree entry that lifts the group filter; SelecionaGrupo recognises the entry by
// this text.
const QString kTodos = QStringLiteral("Todos");
// The length is fixed, so the mask does not tell how long the hidden value is.
const QString kMascara = QStringLiteral("********");

// Line numbers of the list's select text.
enum Linha { LinhaColunas, LinhaTabela, LinhaCodigo, LinhaFiltro, LinhaOrdem };

// The sort columns a title click may choose.
const QStringList kColunasOrdem = {QStringLiteral("PARAMETRO"), QStringLiteral("DESCRICAO"),
                                   QStringLiteral("VALOR"), QStringLiteral("GRUPO")};

QString texto(const db::Field& f) { return f.isNull() ? QString() : f.asString(); }

// Who, when, from where and with which version: the insert or the change stamp.
void carimbo(db::DataSet& ds, const char* usuario, const char* data, const char* ip, const char* versao)
{
    ds.field(QString::fromLatin1(usuario)).setValue(Dados ? Dados->UsuarioLogado() : 0);
    ds.field(QString::fromLatin1(data)).setValue(QDateTime::currentDateTime());
    // The cuts match the sizes given in criaDataSet: 16 for IP and IP1, 20 for VERSAO and VERSAO1.
    ds.field(QString::fromLatin1(ip)).setValue(IPMaquina.left(16));
    ds.field(QString::fromLatin1(versao)).setValue(VersaoSistema.left(20));
}

}  // namespace

TEditorParametros::TEditorParametros(Modo modo, QWidget* parent) : QWidget(parent), modo_(modo)
{
    Timer1 = CriaTemporizadorQt(this);
    Timer1->aoDisparar = [this] { Timer1Timer(); };
    // The data set comes before the screen because the grid and the memo are bound to its data
    // source as they are built.
    criaDataSet();
    criaTela();
}

TEditorParametros::~TEditorParametros()
{
    // The timer's callback captures this, so the timer goes first, before the members and child
    // widgets it uses are torn down.
    Timer1.reset();
}

bool TEditorParametros::NomeDeSegredo(const QString& parametro) const
{
    return segredos_.EhSegredo(parametro);
}

void TEditorParametros::criaDataSet()
{
    const TDados::Conexoes& c = Dados->conexoes();
    // The VALOR handler below depends on these names, so they are read before any row can be
    // displayed.
    segredos_ = TNomesDeSegredo::Le(*c.Fatura, c.TransFatura);
    Config = new db::DataSet(c.Fatura, c.TransFatura, this);
    Config->setObjectName(QStringLiteral("Config"));
    using db::FieldType;
    struct Coluna {
        const char* nome;
        FieldType tipo;
        int tamanho;
    };
    const Coluna colunas[] = {
        {"INDICE", FieldType::Integer, 0},    {"PARAMETRO", FieldType::String, 40},
        {"GRUPO", FieldType::String, 20},     {"DESCRICAO", FieldType::String, 150},
        {"SISTEMA", FieldType::String, 20},   {"VALOR", FieldType::String, 100},
        {"USER1", FieldType::Integer, 0},     {"USER2", FieldType::Integer, 0},
        {"IP", FieldType::String, 16},        {"IP1", FieldType::String, 16},
        {"VERSAO", FieldType::String, 20},    {"VERSAO1", FieldType::String, 20},
        {"DATA2", FieldType::DateTime, 0},    {"DATASINC", FieldType::DateTime, 0},
        {"TEXTO", FieldType::Memo, 0},        {"DATAUSER1", FieldType::DateTime, 0},
        {"DATAUSER2", FieldType::DateTime, 0},
    };
    QStringList nomes;
    for (const Coluna& col : colunas) {
        // DATAUSER1 and DATAUSER2 are fields in Empresa mode only. Code that touches them must
        // check the mode first, as novaLinha, carimba and btnAuditoriaClick do.
        const bool soDoFormulario = QByteArray(col.nome).startsWith("DATAUSER");
        if (soDoFormulario && modo_ != Modo::Empresa)
            continue;
        Config->addField(QString::fromLatin1(col.nome), col.tipo, col.tamanho);
        nomes << QString::fromLatin1(col.nome);
    }
    Config->field(QStringLiteral("INDICE")).providerInKey = true;
    db::Field& parametro = Config->field(QStringLiteral("PARAMETRO"));
    parametro.required = true;
    parametro.displayLabel = QStringLiteral("Parametro");
    Config->field(QStringLiteral("GRUPO")).displayLabel = QStringLiteral("Tipo");
    Config->field(QStringLiteral("DESCRICAO")).displayLabel = QStringLiteral("Descrição");
    Config->field(QStringLiteral("VALOR")).displayLabel = QStringLiteral("Valor");

    // Secret values stay hidden from users who may not change them.
    Config->field(QStringLiteral("VALOR")).onGetText = [this](db::Field& f, QString& t, bool) {
        // The row's own PARAMETRO decides whether its value is masked. Only the text handed out
        // changes, not the stored value, and an empty value stays empty, so a secret that is not
        // set can still be told apart.
        if (!t.isEmpty() && !permitido() && NomeDeSegredo(f.dataSet().field(QStringLiteral("PARAMETRO")).asString()))
            t = kMascara;
    };

    // The lines must stay in the order of the Linha enum, since reabre replaces the filter and the
    // order by index. The empty fourth line is the filter's place. The column list is built from
    // the fields just added, so both agree in either mode.
    Config->sql().setLines({QStringLiteral("SELECT ") + nomes.join(QStringLiteral(", ")),
                            QStringLiteral("FROM EMPRESACONFIG"), QStringLiteral("WHERE UPPER(SISTEMA) = :SISTEMA"),
                            QString(), QStringLiteral("ORDER BY PARAMETRO ASC")});
    Config->setUpdateTable(QStringLiteral("EMPRESACONFIG"), QStringLiteral("INDICE"));
    Config->setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_EMPRESACONFIG"));

    // The rights are enforced on the data set rather than on the buttons or the grid, so they hold
    // for whichever control starts the change.
    Config->beforeEdit = [this](db::DataSet&) {
        if (!permitido())
            recusa(QStringLiteral("Usuário não tem acesso para editar."));
    };
    Config->beforeInsert = [this](db::DataSet&) {
        if (!permitido())
            recusa(QStringLiteral("Usuário não tem acesso para editar."));
    };
    Config->beforeDelete = [this](db::DataSet&) {
        if (!permitido())
            recusa(QStringLiteral("Usuário não tem acesso para excluir."));
    };
    Config->onNewRecord = [this](db::DataSet& ds) { novaLinha(ds); };
    Config->beforePost = [this](db::DataSet& ds) { carimba(ds); };
    Config->afterPost = [this](db::DataSet& ds) { aposGravar(ds); };
    Config->afterDelete = [this](db::DataSet& ds) { aposGravar(ds); };

    xConfig = new db::DataSource(Config, this);
}

void TEditorParametros::criaTela()
{
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    Panel1 = new QLabel(QStringLiteral("Parametros"), this);
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setAutoFillBackground(true);
    if (Dados) {
        QPalette p = Panel1->palette();
        p.setColor(QPalette::Window, Dados->CorTitulo);
        p.setColor(QPalette::WindowText, Qt::white);
        Panel1->setPalette(p);
    }
    raiz->addWidget(Panel1);

    auto* corpo = new QHBoxLayout;
    raiz->addLayout(corpo, 1);

    GroupBox1 = new QGroupBox(QStringLiteral(" Tipo de Parametro "), this);
    auto* arvoreLayout = new QVBoxLayout(GroupBox1);
    TreeView1 = new QTreeWidget(GroupBox1);
    TreeView1->setHeaderHidden(true);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeView1->setToolTip(QStringLiteral("Escolha um dos Tipos de Parametros"));
    arvoreLayout->addWidget(TreeView1);
    GroupBox1->setFixedWidth(220);
    corpo->addWidget(GroupBox1);
    // itemClicked comes from the user's clicks only. ReconstroiArvore can therefore set the
    // current item without opening the list a second time.
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) { TreeView1Click(item); });

    auto* direita = new QVBoxLayout;
    corpo->addLayout(direita, 1);
    auto* barra = new QHBoxLayout;
    direita->addLayout(barra);
    Label1 = new QLabel(QStringLiteral("Busca"), this);
    w_Busca = new QLineEdit(this);
    // Named by its caption for the keyboard and the screen reader.
    Label1->setBuddy(w_Busca);
    barra->addWidget(Label1);
    barra->addWidget(w_Busca, 1);
    connect(w_Busca, &QLineEdit::textChanged, this, [this] { w_BuscaChange(); });

    RadioGroup1 = new QGroupBox(QStringLiteral(" Tipo de Busca "), this);
    auto* radios = new QHBoxLayout(RadioGroup1);
    rbParametro = new QRadioButton(QStringLiteral("Parametro"), RadioGroup1);
    rbDescricao = new QRadioButton(QStringLiteral("Descrição"), RadioGroup1);
    rbParametro->setChecked(true);
    radios->addWidget(rbParametro);
    radios->addWidget(rbDescricao);
    barra->addWidget(RadioGroup1);
    // Outside Empresa mode the choice is hidden and the search goes by PARAMETRO.
    RadioGroup1->setVisible(modo_ == Modo::Empresa);

    BitBtn1 = new QPushButton(QStringLiteral("Recuperar Parametros"), this);
    barra->addWidget(BitBtn1);
    // onRecuperar is looked up at the click, so the host may assign it after construction; until
    // then the button does nothing.
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        if (onRecuperar)
            onRecuperar();
    });
    btnAuditoria = new QPushButton(QStringLiteral("Auditoria"), this);
    btnAuditoria->setToolTip(QStringLiteral("Auditoria - F12"));
    barra->addWidget(btnAuditoria);
    connect(btnAuditoria, &QPushButton::clicked, this, [this] { btnAuditoriaClick(); });
    if (modo_ == Modo::Empresa) {
        auto* f12 = new QShortcut(QKeySequence(Qt::Key_F12), this);
        // F12 works only while the focus is in this editor or one of its children, which leaves
        // the key free elsewhere in the window.
        f12->setContext(Qt::WidgetWithChildrenShortcut);
        connect(f12, &QShortcut::activated, this, [this] { btnAuditoriaClick(); });
    } else {
        btnAuditoria->setVisible(false);
        btnAuditoria->setEnabled(false);
    }

    DBGrid1 = new ui::DBGrid(xConfig, this);
    DBGrid1->addColumn(QStringLiteral("PARAMETRO"), QStringLiteral("Parametro"), 200);
    DBGrid1->addColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 320);
    DBGrid1->addColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"), 160);
    ui::GridColumn& grupo = DBGrid1->addColumn(QStringLiteral("GRUPO"), QStringLiteral("Tipo"), 140);
    // In Empresa mode the group cannot be typed over in the grid.
    grupo.readOnly = modo_ == Modo::Empresa;
    DBGrid1->confirmDelete = true;
    if (Dados)
        DBGrid1->horizontalHeader()->setStyleSheet(
            QStringLiteral("QHeaderView::section { background-color: %1; }").arg(Dados->CorDBGridTit.name()));
    if (modo_ == Modo::Empresa) {
        PintaLinhaGrid(*DBGrid1);
        connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [this](int coluna) { OrdenaPorColuna(coluna); });
    }
    direita->addWidget(DBGrid1, 1);

    GroupBox2 = new QGroupBox(QStringLiteral(" Observação "), this);
    auto* obs = new QVBoxLayout(GroupBox2);
    DBMemo1 = new ui::DBMemo(xConfig, QStringLiteral("TEXTO"), GroupBox2);
    obs->addWidget(DBMemo1);
    GroupBox2->setFixedHeight(120);
    direita->addWidget(GroupBox2);
}

// Does not return: the Abort it throws is what cancels the edit, insert or delete in progress.
void TEditorParametros::recusa(const QString& mensagem) const
{
    ExibeMensagem(mensagem, 2);
    throw db::Abort();
}

void TEditorParametros::novaLinha(db::DataSet& ds)
{
    // A host may supply the code for new rows through sistemaDeNovaLinha. It has to equal the
    // loaded code apart from case, or the new row drops out of the list at the next reopen.
    ds.field(QStringLiteral("SISTEMA")).setValue(sistemaDeNovaLinha ? sistemaDeNovaLinha() : codigo_);
    if (modo_ != Modo::Empresa)
        return;
    carimbo(ds, "USER1", "DATAUSER1", "IP", "VERSAO");
}

void TEditorParametros::carimba(db::DataSet& ds)
{
    // An inserted row already got its stamp in novaLinha, so only a change to an existing row
    // fills the second set of fields.
    if (modo_ != Modo::Empresa || ds.state() != db::State::Edit)
        return;
    carimbo(ds, "USER2", "DATAUSER2", "IP1", "VERSAO1");
}

// Makes a post or delete permanent, then reopens the list under the same filter and order and
// returns to the row. The key is read first because the reopen closes the data set.
void TEditorParametros::aposGravar(db::DataSet& ds)
{
    // The row just written (its key drawn at post), or after a delete the one that followed.
    const QVariant indice = ds.isEmpty() ? QVariant() : ds.field(QStringLiteral("INDICE")).value();
    // The transaction is the one the data module hands out, so other work pending on it is
    // committed too.
    ds.transaction()->commitWork();
    reabre();
    if (indice.isValid() && !indice.isNull())
        ds.locate(QStringLiteral("INDICE"), indice);
}

// Keeps the filter as state rather than passing it on, so that later reopens after a post or a
// title click repeat it. One filter applies at a time: a search replaces the chosen group, and a
// group replaces the search.
void TEditorParametros::aplica(Filtro filtro, const QString& valor)
{
    filtro_ = filtro;
    valorFiltro_ = valor;
    reabre();
}

void TEditorParametros::reabre()
{
    // The destructor of reativa turns the controls on again on every way out, including an
    // exception from the query; otherwise the grid would stay frozen.
    Config->disableControls();
    struct Reativa {
        db::DataSet* ds;
        ~Reativa() { ds->enableControls(); }
    } reativa{Config};
    Config->close();
    // Stays empty for Filtro::Codigo, which wipes the condition left by an earlier group or
    // search.
    QString linhaFiltro;
    switch (filtro_) {
    case Filtro::Codigo:
        break;
    case Filtro::Grupo:
        linhaFiltro = QStringLiteral("AND UPPER(GRUPO) = :GRUPO");
        break;
    case Filtro::Busca:
        // ESCAPE makes the backslash the escape character in the pattern that PadraoLikeContem
        // builds.
        linhaFiltro = (modo_ == Modo::Empresa && rbDescricao->isChecked())
                          ? QStringLiteral("AND UPPER(DESCRICAO) LIKE :BUSCA ESCAPE '\\'")
                          : QStringLiteral("AND UPPER(PARAMETRO) LIKE :BUSCA ESCAPE '\\'");
        break;
    }
    // The text has to be complete before the parameters are set, because GRUPO and BUSCA exist
    // only while the filter line names them.
    Config->sql().setLine(LinhaFiltro, linhaFiltro);
    Config->sql().setLine(LinhaOrdem, QStringLiteral("ORDER BY %1 %2")
                                          .arg(colunaOrdem_, ordemAscendente_ ? QStringLiteral("ASC")
                                                                              : QStringLiteral("DESC")));
    // Both sides are compared in capitals: a code passed as "Convenio12" finds rows stored as
    // "CONVENIO12".
    Config->param(QStringLiteral("SISTEMA")).setValue(codigo_.toUpper());
    if (filtro_ == Filtro::Grupo)
        Config->param(QStringLiteral("GRUPO")).setValue(valorFiltro_.toUpper());
    else if (filtro_ == Filtro::Busca)
        Config->param(QStringLiteral("BUSCA")).setValue(PadraoLikeContem(valorFiltro_.toUpper()));
    Config->open();
    // Applies each column's own visible flag again after the open, so a group column hidden by
    // SelecionaGrupo stays hidden.
    for (int i = 0; i < int(DBGrid1->columns().size()); ++i)
        DBGrid1->setColumnHidden(i, !DBGrid1->columns()[size_t(i)]->visible);
}

// Starts again with all rows of the code, dropping any group or search filter but keeping the sort
// order.
void TEditorParametros::AbreLista()
{
    filtro_ = Filtro::Codigo;
    valorFiltro_.clear();
    reabre();
    ReconstroiArvore();
}

void TEditorParametros::FechaLista()
{
    // A tick still pending would call aplica and open the list again after the close.
    Timer1->para();
    Config->close();
}

// Lists the distinct groups of the current code under the entry for all. Rows without a group get
// no entry and are reached through that first one. The tree owns the items, so clear also frees
// them.
void TEditorParametros::ReconstroiArvore()
{
    TreeView1->clear();
    auto* todos = new QTreeWidgetItem(TreeView1, QStringList{kTodos});
    db::Statement q(*Config->database(), Config->transaction());
    q.setSql(QStringLiteral("SELECT DISTINCT GRUPO FROM EMPRESACONFIG WHERE UPPER(SISTEMA) = :SISTEMA "
                            "AND GRUPO IS NOT NULL ORDER BY GRUPO"));
    q.param(QStringLiteral("SISTEMA")).setValue(codigo_.toUpper());
    q.execute();
    while (q.next())
        new QTreeWidgetItem(TreeView1, QStringList{q.value(0).toString()});
    if (modo_ == Modo::Empresa)
        TreeView1->setCurrentItem(todos);
    else
        TreeView1->setCurrentItem(nullptr);
}

void TEditorParametros::TreeView1Click(QTreeWidgetItem* item)
{
    if (item)
        SelecionaGrupo(item->text(0));
}

void TEditorParametros::SelecionaGrupo(const QString& no)
{
    // Position of GRUPO in the order criaTela adds the grid columns; it must change with that
    // order. The column is hidden inside a group, where its rows would all show the same group.
    const int colunaGrupo = 3;
    // The column keeps its state when the list reopens.
    const bool todos = no == kTodos;
    DBGrid1->columns()[colunaGrupo]->visible = todos;
    if (todos) {
        DBGrid1->setColumnHidden(colunaGrupo, false);
        Panel1->setText(QStringLiteral("Parametros"));
        aplica(Filtro::Codigo);
    } else {
        DBGrid1->setColumnHidden(colunaGrupo, true);
        Panel1->setText(QStringLiteral("Parametros ( ") + no + QStringLiteral(")"));
        aplica(Filtro::Grupo, no);
    }
}

void TEditorParametros::w_BuscaChange()
{
    // Each keystroke restarts the count, so the query waits for a pause in typing instead of
    // running for every letter.
    w_Tempo = 0;
    Timer1->inicia(IntervaloBusca);
}

void TEditorParametros::Timer1Timer()
{
    ++w_Tempo;
    const QString busca = w_Busca->text();
    // An emptied box needs no pause: the first tick brings back all rows of the code.
    if (busca.isEmpty()) {
        Timer1->para();
        aplica(Filtro::Codigo);
        return;
    }
    // The comparison is strict: with TicksBusca at 3, ticks 1 to 3 only count and the fourth runs
    // the search. Stopping the timer first makes it run once per pause.
    if (w_Tempo > TicksBusca) {
        Timer1->para();
        aplica(Filtro::Busca, busca);
    }
}

void TEditorParametros::OrdenaPorColuna(int coluna)
{
    const auto& colunas = DBGrid1->columns();
    if (coluna < 0 || coluna >= int(colunas.size()))
        return;
    const QString nome = colunas[size_t(coluna)]->fieldName.toUpper();
    // The name is pasted into the ORDER BY text, so only the listed columns are let through.
    if (!kColunasOrdem.contains(nome))
        return;
    // The direction flips with each accepted click, also when the column changes: from PARAMETRO
    // ascending, a click on VALOR gives VALOR descending.
    ordemAscendente_ = !ordemAscendente_;
    colunaOrdem_ = nome;
    // With the list closed the choice is only remembered, and the next open uses it.
    if (Config->active())
        reabre();
}

void TEditorParametros::btnAuditoriaClick()
{
    if (modo_ != Modo::Empresa || !Config->active() || Config->isEmpty())
        return;
    auto f = [this](const char* nome) { return texto(Config->field(QString::fromLatin1(nome))); };
    // An Abort ends here quietly, since Qt does not support exceptions leaving a slot.
    try {
        MostraAuditoria(f("USER1"), f("USER2"), f("DATAUSER1"), f("DATAUSER2"), f("IP"), f("VERSAO"), f("IP1"),
                        f("VERSAO1"));
    } catch (const db::Abort&) {
    }
}

void TEditorParametros::defineTemporizador(std::unique_ptr<TemporizadorBusca> temporizador)
{
    Timer1 = std::move(temporizador);
    // The new timer knows nothing of this editor, so the callback is set again. The old timer is
    // destroyed by the move, and a search waiting on it is dropped.
    Timer1->aoDisparar = [this] { Timer1Timer(); };
}

void TEditorParametros::keyPressEvent(QKeyEvent* event)
{
    // Enter moves on as Tab does, except in the memo where it starts a new line.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && focusWidget() != DBMemo1) {
        // The event stays accepted, so Enter does not travel on to a parent dialog and press its
        // default button.
        focusNextChild();
        return;
    }
    QWidget::keyPressEvent(event);
}
