/*
 * Runs the report builder screen, where report definitions are kept as a master table of reports
 * and a detail table of their columns, beside tabs for a result grid, a statement text and a
 * chart. The constructor builds the datasets, then the widgets bound to them, and only then opens
 * the tables. State changes of either table's source lead to xRelatorioStateChange, which turns
 * the edit buttons on or off by the report's state and the user's rights. The buttons call the
 * edit methods, and each successful post or delete commits the transaction both tables share. The
 * result dataset stands apart, on its own connection and a read-only transaction.
 */
#include "tools/xFormSQL.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <utility>

#include "core/xConexaoRelatorios.h"
#include "core/xPrograma.h"
#include "core/xSGBD.h"
#include "core/xRotinasGrade.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridColumn.h"
#include "platform/ui/KeptSubWindow.h"
#include "platform/ui/SeriesChart.h"
#include "tools/xFiltroDinamico.h"
#include "tools/xRelSQL.h"
#include "tools/xRoteiroSQL.h"

namespace {
namespace WS_UNIDADE {

// The button is made without a parent; it gets one when criaTela's button bar joins the window's
// layout.
QPushButton* botao(const QString& texto, const char* nome)
{
    auto* b = new QPushButton(texto);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

// A pick stored as its first character; nothing is stored while the row is browsed.
void guardaPrimeiroCaractere(db::Field& f)
{
    // The text is cut before it is stored: picking "2 - Segundo Grupo" for GRUPO leaves "2" in the
    // field.
    f.onSetText = [](db::Field& campo, const QString& texto) {
        const db::State s = campo.dataSet().state();
        if (s == db::State::Edit || s == db::State::Insert)
            campo.setValue(roteirosql::PrimeiroCaractere(texto));
    };
}

// Tells whether the logged user holds the right in `coluna`, read from the current row of Acesso.
// When that dataset is null, closed or empty the answer is no, so a failure to load the rights
// leaves the buttons off.
bool direito(const char* coluna)
{
    // User 1 has every right and needs no row in Acesso.
    if (Dados->UsuarioLogado() == 1)
        return true;
    db::DataSet* acesso = Dados->Acesso;
    // The order of the tests matters: the column is read only once the dataset is known to exist,
    // to be open and to have a row. Padding is trimmed, so "S " still counts as "S".
    return acesso && acesso->active() && !acesso->isEmpty() &&
           acesso->field(QLatin1String(coluna)).asString().trimmed() == QLatin1String("S");
}

}  // namespace WS_UNIDADE
}  // namespace

TFormSQL::TFormSQL(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FormSQL"));
    setWindowTitle(QStringLiteral("SQL Builder"));
    // criaDados must come first, because criaTela hands its data sources to the grids and edits.
    // It must also leave the tables closed, since its signal handlers reach xRelatorioStateChange,
    // which uses buttons that criaTela has yet to make.
    criaDados();
    criaTela();
    // The master opens before the detail, whose :INDICE depends on the master's current row.
    Relatorios->open();
    Relatorios1->open();
    xRelatorioStateChange();
}

// Takes the form out of the keeper, then tears down the result by hand. Left to the parent's
// cleanup of its children, Consulta and leitura_ would go only in the base class destructor, after
// the member relatorios_ they work through.
TFormSQL::~TFormSQL()
{
    ui::KeptSubWindow<TFormSQL>::of().forget(this);
    // The result and its transaction go before their connection.
    delete std::exchange(Consulta, nullptr);
    // Consulta was built on this transaction, so it has to be gone by now. The exchange nulls each
    // member before its object is destroyed, so code running during the delete finds null and not
    // a dying object.
    delete std::exchange(leitura_, nullptr);
}

// Only looks up the form the keeper holds; having one built is left to Mostra.
TFormSQL* TFormSQL::Instancia()
{
    return ui::KeptSubWindow<TFormSQL>::of().form;
}

// Hands the keeper a way to build the form and lets it decide whether one is needed. The title is
// copied to the subwindow only when ensure answers true, while maximizing happens at every call.
void TFormSQL::Mostra(QMdiArea& area)
{
    auto& kept = ui::KeptSubWindow<TFormSQL>::of();
    if (kept.ensure(area, [] { return new TFormSQL; }))
        kept.window->setWindowTitle(kept.form->windowTitle());
    kept.showMaximized();
}

// Creates the datasets with their defaults, checks and commit rules, and opens none of them. The
// handlers are in place before the constructor's first open because afterOpen is where the fields
// get their rules.
void TFormSQL::criaDados()
{
    namespace x = WS_UNIDADE;
    const auto& c = Dados->conexoes();
    Relatorios = new db::DataSet(c.Fatura, c.TransFatura, this);
    Relatorios->setObjectName(QStringLiteral("Relatorios"));
    // The statement is kept as two lines, the select at 0 and the order at 1, so that OrdenaLista
    // can replace the order alone. The alias Relatorios is the prefix its ORDER BY uses.
    Relatorios->sql().setLines({QStringLiteral("SELECT * FROM RELATORIOS Relatorios"), ordem_ + QLatin1Char(' ') + direcao_});
    Relatorios->setUpdateTable(QStringLiteral("RELATORIOS"), QStringLiteral("INDICE"));
    // The key is drawn when the row is started and not when it is posted, so column rows can copy
    // it from the master at once.
    Relatorios->onNewRecord = [](db::DataSet& ds) {
        ds.field(QStringLiteral("INDICE")).setValue(db::nextGeneratorValue(*ds.database(), QStringLiteral("GEN_RELATORIO"), 1, ds.transaction()));
        ds.field(QStringLiteral("COLUNAS")).setValue(1);
        // "0" is what the CheckPaisagem box stores when unticked, so a new report starts with
        // landscape off.
        ds.field(QStringLiteral("ORIENTACAO")).setValue(QStringLiteral("0"));
    };
    // Runs at every open, including the reopen that OrdenaLista does to change the order.
    Relatorios->afterOpen = [](db::DataSet& ds) {
        // Shown in the list, never written by its update.
        for (const char* nome : {"CAPTIONFORM", "LEFTFORM", "TOPFORM"}) {
            db::Field& f = ds.field(QLatin1String(nome));
            f.readOnly = true;
            f.providerInUpdate = false;
        }
        ds.field(QStringLiteral("RELATORIO")).required = true;
    };
    xRelatorios = new db::DataSource(Relatorios, this);

    Relatorios1 = new db::DataSet(c.Fatura, c.TransFatura, this);
    Relatorios1->setObjectName(QStringLiteral("Relatorios1"));
    // No code here sets :INDICE by hand; the master source set below supplies it from the current
    // report, which limits the rows to that report's columns.
    Relatorios1->sql().setLines({QStringLiteral("SELECT * FROM RELATORIOS1 WHERE INDICE = :INDICE ORDER BY ORDEM")});
    Relatorios1->setUpdateTable(QStringLiteral("RELATORIOS1"), QStringLiteral("SEQUENCIA"));
    Relatorios1->setMasterSource(xRelatorios);
    Relatorios1->onNewRecord = [this](db::DataSet& ds) {
        ds.field(QStringLiteral("SEQUENCIA")).setValue(db::nextGeneratorValue(*ds.database(), QStringLiteral("GEN_RELATORIO1"), 1, ds.transaction()));
        // Ties the new column to the report the master is on at this moment.
        ds.field(QStringLiteral("INDICE")).setValue(Relatorios->field(QStringLiteral("INDICE")).value());
        ds.field(QStringLiteral("TAMANHO")).setValue(0);
        ds.field(QStringLiteral("ALINHAMENTO")).setValue(QStringLiteral("E"));
        ds.field(QStringLiteral("TOTALIZA")).setValue(QStringLiteral("N"));
    };
    Relatorios1->afterOpen = [](db::DataSet& ds) {
        ds.field(QStringLiteral("INDICE")).required = true;
        db::Field& alinhamento = ds.field(QStringLiteral("ALINHAMENTO"));
        // Trims and capitalizes before the check below, which compares exact capitals: " d" is
        // stored as "D" and passes.
        alinhamento.onSetText = [](db::Field& f, const QString& t) { f.setValue(t.trimmed().toUpper()); };
        // An empty value matches none of the three letters, so it is refused too.
        alinhamento.onValidate = [](db::Field& f) {
            const QString v = f.value().toString();
            if (v != QLatin1String("E") && v != QLatin1String("D") && v != QLatin1String("C"))
                ui::Dialogs::refuse(ui::Warning,
                                    QStringLiteral("Campo Alinhamento permite somente valores = \"C\", \"D\" ou \"E\""));
        };
        db::Field& totaliza = ds.field(QStringLiteral("TOTALIZA"));
        // The grid offers "SIM" and "NÃO" but the field holds one letter; the cut turns them into
        // the "S" or "N" that the check accepts.
        totaliza.onSetText = [](db::Field& f, const QString& t) { f.setValue(roteirosql::PrimeiroCaractere(t)); };
        totaliza.onValidate = [](db::Field& f) {
            const QString v = f.value().toString();
            if (v != QLatin1String("S") && v != QLatin1String("N"))
                ui::Dialogs::refuse(ui::Warning,
                                    QStringLiteral("Campo Totaliza permite somente valores = \"S\" ou \"N\""));
        };
        // These two fields get the cut to one character but no check of the values.
        x::guardaPrimeiroCaractere(ds.field(QStringLiteral("GRUPO")));
        x::guardaPrimeiroCaractere(ds.field(QStringLiteral("TOTALGRUPO")));
    };
    xRelatorios1 = new db::DataSource(Relatorios1, this);

    // Every post or delete of either table is committed at once, as the edit forms do.
    for (db::DataSet* ds : {Relatorios, Relatorios1}) {
        // The tables share TransFatura, so this commit also covers any other work pending in that
        // transaction. Once a row is posted, Cancelar can no longer take it back.
        ds->afterPost = [](db::DataSet& d) { d.transaction()->commitWork(); };
        ds->afterDelete = [](db::DataSet& d) { d.transaction()->commitWork(); };
    }
    for (db::DataSource* s : {xRelatorios, xRelatorios1})
        connect(s, &db::DataSource::stateChanged, this, [this] { xRelatorioStateChange(); });
    connect(xRelatorios, &db::DataSource::recordChanged, this, [this] { xRelatorioStateChange(); });

    // The users' scripts only read: through a connection of the reports' user and role,
    // in a transaction of their own that cannot write.
    relatorios_ = ConexaoRelatorios(bancoDoResultado(), SGBD ? SGBD->SenhaRelatorios() : QString());
    // The transaction is built on the reports' connection and gets its read-only setting before
    // Consulta is created on it.
    leitura_ = new db::Transaction(*relatorios_, this);
    db::Transaction::Params p;
    p.readOnly = true;
    leitura_->setParams(p);
    // Consulta gets a connection and a transaction here but no statement, so the constructor
    // doesn't open it with the other two.
    Consulta = new db::DataSet(relatorios_.get(), leitura_, this);
    Consulta->setObjectName(QStringLiteral("Consulta"));
    xConsulta = new db::DataSource(Consulta, this);
}

// Picks the database the users' scripts read; the report definitions themselves come from Fatura
// in either case. With NomeSistema "PATRIMONIO" and an assets connection present the answer is
// Patrim; with the same name and no such connection it is Fatura. Fatura is dereferenced without a
// test, so it must exist by then.
db::Database& TFormSQL::bancoDoResultado() const
{
    const auto& c = Dados->conexoes();
    // The assets program reports on the assets database.
    if (c.Patrim && NomeSistema.compare(QLatin1String("patrimonio"), Qt::CaseInsensitive) == 0)
        return *c.Patrim;
    return *c.Fatura;
}

// Builds the tabs and the button bar. It needs the three data sources from criaDados, and widgets
// created without a parent are adopted by the tab or layout that takes them.
void TFormSQL::criaTela()
{
    namespace x = WS_UNIDADE;
    auto* corpo = new QVBoxLayout(this);
    pclGuia = new QTabWidget;
    pclGuia->setObjectName(QStringLiteral("pclGuia"));
    pclGuia->setTabPosition(QTabWidget::South);
    corpo->addWidget(pclGuia, 1);

    TabRelatorios = new QWidget;
    pclGuia->addTab(TabRelatorios, QStringLiteral("Relatórios"));
    auto* rel = new QGridLayout(TabRelatorios);
    DBGrid4 = new ui::DBGrid;
    DBGrid4->setObjectName(QStringLiteral("DBGrid4"));
    DBGrid4->setDataSource(xRelatorios);
    // The code comes from the generator, so it can't be typed in the grid.
    DBGrid4->addColumn(QStringLiteral("INDICE"), QStringLiteral("Código"), 50).readOnly = true;
    DBGrid4->addColumn(QStringLiteral("RELATORIO"), QStringLiteral("Descrição do Relatório"), 260);
    DBGrid4->addColumn(QStringLiteral("ATIVO"), QStringLiteral("Ativo"), 40);
    DBGrid4->addColumn(QStringLiteral("CAPTIONFORM"), QStringLiteral("Título da Tela"), 140).readOnly = true;
    DBGrid4->addColumn(QStringLiteral("COMPONENTEFORM"), QStringLiteral("Componente"), 140);
    DBGrid4->addColumn(QStringLiteral("LEFTFORM"), QStringLiteral("Esquerda"), 60).readOnly = true;
    DBGrid4->addColumn(QStringLiteral("TOPFORM"), QStringLiteral("Topo"), 60).readOnly = true;
    // The clicked section is used as an index into the grid's columns, hence the range test before
    // at(). The name handed to OrdenaLista is the column's own field name, not text from the user,
    // which matters because it is pasted into the statement.
    connect(DBGrid4->horizontalHeader(), &QHeaderView::sectionClicked, this, ui::guard([this](int secao) {
                const auto& colunas = DBGrid4->columns();
                if (secao >= 0 && secao < int(colunas.size()))
                    OrdenaLista(colunas.at(size_t(secao))->fieldName);
            }));
    rel->addWidget(DBGrid4, 0, 0, 1, 2);

    DbGrid1 = new ui::DBGrid;
    DbGrid1->setObjectName(QStringLiteral("DbGrid1"));
    DbGrid1->setDataSource(xRelatorios1);
    DbGrid1->addColumn(QStringLiteral("ORDEM"), QStringLiteral("Ordem"), 45);
    DbGrid1->addColumn(QStringLiteral("CAMPO"), QStringLiteral("Campo"), 110);
    DbGrid1->addColumn(QStringLiteral("TITULO"), QStringLiteral("Título"), 110);
    DbGrid1->addColumn(QStringLiteral("TAMANHO"), QStringLiteral("Tamanho"), 60);
    DbGrid1->addColumn(QStringLiteral("ALINHAMENTO"), QStringLiteral("Alinhamento"), 75).pickList = {
        QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("E")};
    // MASCARA has no text handler in criaDados, so unlike the picks below its word isn't cut to
    // one character.
    DbGrid1->addColumn(QStringLiteral("MASCARA"), QStringLiteral("Máscara"), 90).pickList = {
        QStringLiteral("INTEIRO"), QStringLiteral("MOEDA"),  QStringLiteral("DATA"),   QStringLiteral("HORA"),
        QStringLiteral("DATAHORA"), QStringLiteral("NUMERO"), QStringLiteral("BOLEANO")};
    DbGrid1->addColumn(QStringLiteral("TOTALIZA"), QStringLiteral("Totaliza"), 60).pickList = {
        QStringLiteral("SIM"), QStringLiteral("NÃO")};
    // Only the first character of a pick is stored, so each must begin with a different one; a "10
    // - ..." would be stored as "1", the same as the first group.
    DbGrid1->addColumn(QStringLiteral("GRUPO"), QStringLiteral("Grupo"), 110).pickList = {
        QStringLiteral("0 - Sem Grupo"), QStringLiteral("1 - Primeiro Grupo"), QStringLiteral("2 - Segundo Grupo"),
        QStringLiteral("3 - Terceiro Grupo"), QStringLiteral("4 - Quarto Grupo")};
    DbGrid1->addColumn(QStringLiteral("TOTALGRUPO"), QStringLiteral("Total Grupo"), 70).pickList = {
        QStringLiteral("Sim"), QStringLiteral("Não")};
    DbGrid1->addColumn(QStringLiteral("GRAFICO"), QStringLiteral("Tp Grafico"), 70);
    rel->addWidget(DbGrid1, 1, 0);

    auto* lado = new QVBoxLayout;
    lado->addWidget(new QLabel(QStringLiteral("Instrução SQL")));
    MemoScript = new ui::DBMemo(xRelatorios, QStringLiteral("SCRIPT"));
    MemoScript->setObjectName(QStringLiteral("MemoScript"));
    lado->addWidget(MemoScript, 1);
    auto* opcoes = new QGroupBox(QStringLiteral(" Opções "));
    auto* op = new QGridLayout(opcoes);
    // This ORDEM is an on/off value of the report, distinct from the ORDEM in RELATORIOS1 that
    // sorts the columns.
    CheckOrdem = new ui::DBCheckBox(QStringLiteral("Campo de Ordenação"), xRelatorios, QStringLiteral("ORDEM"));
    CheckLinha = new ui::DBCheckBox(QStringLiteral("Linha Horizontal"), xRelatorios, QStringLiteral("LINHA"));
    CheckPaisagem = new ui::DBCheckBox(QStringLiteral("Paisagem"), xRelatorios, QStringLiteral("ORIENTACAO"));
    CheckZebra = new ui::DBCheckBox(QStringLiteral("Zebrado"), xRelatorios, QStringLiteral("ZEBRA"));
    // The fields hold the text "1" or "0", so the boxes are told which text means ticked.
    for (ui::DBCheckBox* c : {CheckOrdem, CheckLinha, CheckPaisagem, CheckZebra}) {
        c->valueChecked = QStringLiteral("1");
        c->valueUnchecked = QStringLiteral("0");
    }
    op->addWidget(CheckOrdem, 0, 0);
    op->addWidget(CheckLinha, 0, 1);
    op->addWidget(CheckPaisagem, 1, 0);
    op->addWidget(CheckZebra, 1, 1);
    op->addWidget(new QLabel(QStringLiteral("Colunas")), 2, 0);
    EditColunas = new ui::DBEdit(xRelatorios, QStringLiteral("COLUNAS"));
    op->addWidget(EditColunas, 2, 1);
    op->addWidget(new QLabel(QStringLiteral("Tipo de Letra")), 3, 0);
    ComboFonte = new ui::DBComboBox(xRelatorios, QStringLiteral("FONTEDETALHE"));
    ComboFonte->setItems({QStringLiteral("Arial"), QStringLiteral("Courier"), QStringLiteral("Courier New"),
                          QStringLiteral("System"), QStringLiteral("Times New Roman")});
    op->addWidget(ComboFonte, 3, 1);
    op->addWidget(new QLabel(QStringLiteral("Tamanho da Fonte")), 4, 0);
    EditTamanhoFonte = new ui::DBEdit(xRelatorios, QStringLiteral("FONTEDETALHETAM"));
    op->addWidget(EditTamanhoFonte, 4, 1);
    lado->addWidget(opcoes);
    rel->addLayout(lado, 1, 1);
    // The lower row gets twice the stretch of the list: of 600 spare pixels, about 200 go to the
    // list and 400 to the columns and script.
    rel->setRowStretch(0, 1);
    rel->setRowStretch(1, 2);

    TabResultado = new QWidget;
    pclGuia->addTab(TabResultado, QStringLiteral("Resultado"));
    DBGrid5 = new ui::DBGrid;
    DBGrid5->setObjectName(QStringLiteral("DBGrid5"));
    DBGrid5->setDataSource(xConsulta);
    // Rows here come through a read-only transaction, so an edit could not be stored.
    DBGrid5->setGridReadOnly(true);
    (new QVBoxLayout(TabResultado))->addWidget(DBGrid5);

    TabSQL = new QWidget;
    pclGuia->addTab(TabSQL, QStringLiteral("SQL"));
    auto* sql = new QHBoxLayout(TabSQL);
    MemoSQL = new QPlainTextEdit;
    MemoSQL->setObjectName(QStringLiteral("MemoSQL"));
    MemoSQL->setReadOnly(true);
    // The page's two texts side by side: the report's statement and the parameters it may use.
    MemoSQL->setAccessibleName(QStringLiteral("SQL"));
    sql->addWidget(MemoSQL, 2);
    auto* ajuda = new QPlainTextEdit;
    ajuda->setObjectName(QStringLiteral("MemoParametros"));
    ajuda->setReadOnly(true);
    ajuda->setAccessibleName(QStringLiteral("Parametros"));
    QStringList linhas{QStringLiteral("PARAMETROS QUE PODEM SER UTILIZADOS NO CONSTRUTOR DE RELATORIOS"), QString(),
                       QStringLiteral(":medico1 <- Profissional Inicial"), QStringLiteral(":medico2 <- Profissional Final")};
    // The MEDICO pair is skipped because its two lines, with descriptions, are written above;
    // names starting with ALAS are skipped and get no line. The comparison is case-sensitive, so
    // it relies on Parametros giving these names in capitals. Any other name is listed in lower
    // case after a colon, the way a script would write it.
    for (const QString& nome : TFiltroDinamico::Parametros())
        if (!nome.startsWith(QLatin1String("MEDICO")) && !nome.startsWith(QLatin1String("ALAS")))
            linhas << QLatin1Char(':') + nome.toLower();
    ajuda->setPlainText(linhas.join(QLatin1Char('\n')));
    sql->addWidget(ajuda, 1);

    TabGrafico = new QWidget;
    pclGuia->addTab(TabGrafico, QStringLiteral("Grafico"));
    Grafico = new ui::SeriesChart;
    Grafico->setObjectName(QStringLiteral("Grafico"));
    (new QVBoxLayout(TabGrafico))->addWidget(Grafico);
    // GraficoClick runs each time the chart tab comes to the front. The test compares the page and
    // not its index, so tabs can be reordered without touching it.
    connect(pclGuia, &QTabWidget::currentChanged, this, ui::guard([this](int) {
                if (pclGuia->currentWidget() == TabGrafico)
                    GraficoClick();
            }));

    auto* barra = new QHBoxLayout;
    Estado = new QLabel;
    Estado->setObjectName(QStringLiteral("Estado"));
    barra->addWidget(Estado);
    barra->addStretch();
    BotaoIncluir = x::botao(QStringLiteral("Incluir"), "BotaoIncluir");
    BotaoAlterar = x::botao(QStringLiteral("Alterar"), "BotaoAlterar");
    BotaoExcluir = x::botao(QStringLiteral("Excluir"), "BotaoExcluir");
    BotaoConfirmar = x::botao(QStringLiteral("Confirmar"), "BotaoConfirmar");
    BotaoCancelar = x::botao(QStringLiteral("Cancelar"), "BotaoCancelar");
    CarregaBotoesEdicao(BotaoIncluir, BotaoAlterar, BotaoExcluir, BotaoConfirmar, BotaoCancelar);
    Atualizar = x::botao(QStringLiteral("&Atualizar"), "Atualizar");
    BitBtn3 = x::botao(QStringLiteral("&Imprimir"), "BitBtn3");
    Excel = x::botao(QStringLiteral("Excel"), "Excel");
    // This order is the order of the buttons on the bar, from left to right.
    for (QPushButton* b : {BotaoIncluir, BotaoAlterar, BotaoExcluir, BotaoConfirmar, BotaoCancelar, Atualizar, BitBtn3, Excel})
        barra->addWidget(b);
    corpo->addLayout(barra);
    // Each handler is wrapped in ui::guard because Qt does not support exceptions that escape a
    // slot into its event loop.
    connect(BotaoIncluir, &QPushButton::clicked, this, ui::guard([this] { Incluir(); }));
    connect(BotaoAlterar, &QPushButton::clicked, this, ui::guard([this] { Alterar(); }));
    connect(BotaoExcluir, &QPushButton::clicked, this, ui::guard([this] { Excluir(); }));
    connect(BotaoConfirmar, &QPushButton::clicked, this, ui::guard([this] { Confirmar(); }));
    connect(BotaoCancelar, &QPushButton::clicked, this, ui::guard([this] { Cancelar(); }));
    connect(Atualizar, &QPushButton::clicked, this, ui::guard([this] { AtualizarClick(); }));
    connect(BitBtn3, &QPushButton::clicked, this, ui::guard([this] { BitBtn3Click(); }));
    connect(Excel, &QPushButton::clicked, this, ui::guard([this] { ExcelClick(); }));

    for (ui::DBGrid* g : {DBGrid4, DbGrid1, DBGrid5}) {
        PintaLinhaGrid(*g);
        g->setTitleColor(Dados->CorDBGridTit);
    }
}

// Derives the buttons and the state label from Relatorios alone. Starting an edit needs browsing
// plus the matching right; confirming and cancelling need only an edit or insert under way. A
// closed dataset is in neither group, so all five buttons are off during a close and reopen.
void TFormSQL::xRelatorioStateChange()
{
    namespace x = WS_UNIDADE;
    const db::State s = Relatorios->state();
    const bool navegando = s == db::State::Browse;
    const bool editando = s == db::State::Edit || s == db::State::Insert;
    BotaoIncluir->setEnabled(navegando && x::direito("INCLUIR"));
    BotaoAlterar->setEnabled(navegando && x::direito("ALTERAR"));
    BotaoExcluir->setEnabled(navegando && x::direito("EXCLUIR"));
    BotaoConfirmar->setEnabled(editando);
    BotaoCancelar->setEnabled(editando);
    Estado->setText(s == db::State::Insert ? QStringLiteral("Incluindo...")
                    : s == db::State::Edit ? QStringLiteral("Editando...")
                                           : QStringLiteral("Navegando..."));
}

void TFormSQL::Incluir()
{
    // The enabled button stands for both tests, state and right, so a call that doesn't come from
    // a click obeys them as well.
    if (!BotaoIncluir->isEnabled())
        return;
    // This starts the row, and the dataset's onNewRecord fills in its key and defaults.
    Relatorios->append();
    DBGrid4->setFocus();
}

void TFormSQL::Alterar()
{
    // The emptiness test is needed because the button's state doesn't depend on whether the list
    // has rows.
    if (!BotaoAlterar->isEnabled() || Relatorios->isEmpty())
        return;
    Relatorios->edit();
}

// Deletes the current report after a confirmation; the dataset's afterDelete commits it, so there
// is no way back once the user agrees.
void TFormSQL::Excluir()
{
    if (!BotaoExcluir->isEnabled() || Relatorios->isEmpty())
        return;
    if (!ui::Dialogs::confirm(QStringLiteral("Excluir Registro?")))
        return;
    // The definitions go with their report (the table's cascade).
    Relatorios->remove();
    // The cascade removes rows inside the database, where Relatorios1 doesn't notice. Reopening
    // drops them from the grid and reads the columns of the report that is now current.
    Relatorios1->close();
    Relatorios1->open();
}

void TFormSQL::Confirmar()
{
    // Text still being typed in a grid cell has to reach its field first, or the posts below would
    // miss it.
    ui::DBGrid::commitPendingEdits(*Relatorios);
    ui::DBGrid::commitPendingEdits(*Relatorios1);
    // The two tables enter editing independently, so each is posted only if it has something under
    // way. Each post commits by itself, so a failure in the second leaves the first one stored.
    if (Relatorios1->state() == db::State::Edit || Relatorios1->state() == db::State::Insert)
        Relatorios1->post();
    if (Relatorios->state() == db::State::Edit || Relatorios->state() == db::State::Insert)
        Relatorios->post();
}

// Discards what hasn't been posted yet in either table; with nothing under way it does nothing.
void TFormSQL::Cancelar()
{
    // The detail is cancelled first, while the master is still on the report the row belongs to;
    // cancelling a master insert takes that report away.
    if (Relatorios1->state() == db::State::Edit || Relatorios1->state() == db::State::Insert)
        Relatorios1->cancel();
    if (Relatorios->state() == db::State::Edit || Relatorios->state() == db::State::Insert)
        Relatorios->cancel();
}

// Reorders the list by `campo`, which must be a column of RELATORIOS because it goes into the
// statement as text.
void TFormSQL::OrdenaLista(const QString& campo)
{
    // The direction flips at every call, even when the column changes: from "ASC", a click on
    // RELATORIO sorts by it "DESC", and a following click on ATIVO sorts by that "ASC".
    direcao_ = direcao_ == QLatin1String("ASC") ? QStringLiteral("DESC") : QStringLiteral("ASC");
    ordem_ = QStringLiteral("ORDER BY Relatorios.") + campo;
    Relatorios->close();
    // Replaces only the order line that criaDados put at index 1, with the dataset closed, so the
    // reopen runs the new statement.
    Relatorios->sql().setLine(1, ordem_ + QLatin1Char(' ') + direcao_);
    Relatorios->open();
}
