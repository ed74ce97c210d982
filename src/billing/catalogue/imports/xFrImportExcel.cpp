/*
 * Builds the import frame and carries the user's choices up to the two maps that the import reads.
 * Reading a workbook fills TabExcel, colunasPlanilha_ and linhaTipos_; opening a destination table
 * fills campos_, tabela_ and TabelaF. Showing the export page joins them in MontaMapas, which
 * writes Tab1 from the first group and Tab2 from the second, so both reads have to come before it.
 * The pairing numbers in the two grids are spreadsheet columns counted from 1, and celulaExcel
 * turns them back into grid columns.
 */
#include "billing/catalogue/xComponentes.h"
#include "billing/catalogue/imports/xFrImportExcel.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "billing/catalogue/imports/xImportTipos.h"
#include "billing/catalogue/imports/xMapaColunas.h"
#include "core/xParametros.h"
#include "data/xDados.h"
#include "data/xJanelaPrincipal.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Identifier.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/xlsx/XlsReader.h"

namespace frimportexcel {

// Labels and patterns alternate between the bars. AbreArquivo joins them two by two, so a label
// added here needs its pattern right after it.
const QString kFiltroMapas = QStringLiteral("Modelos de Importação|*.CXL|Arquivo Texto|*.TXT|Todos|*.*");
// How many spreadsheet columns are searched for a title. A column further right than the 100th is
// not seen, so its data is not read either.
constexpr int kColunasLidas = 100;

// The procedure table's columns the import offers, in this order.
const QStringList& colunasServicos()
{
    // The order matters: leCamposDestino keeps it and MontaMapas proposes each place as a
    // spreadsheet column. With all names present in the table, A_CODAMB is offered column 2 and CH
    // column 8, and a name inserted in the middle shifts the proposals after it. CODIGOSERV, being
    // first, is also what gets proposed as the key.
    static const QStringList colunas{
        "CODIGOSERV", "A_CODAMB", "A_NOME",   "A_RESUMO", "A_TIPO",   "TABELA",   "ATIVO",    "CH",
        "CO",         "CHB",      "INCIDENCIA", "A_FILME", "A_AUXILIO", "A_PORTE", "CONTABIL", "GRUPO",
        "A_SEXO",     "A_MINIMO", "A_MAXIMO", "A_VEZES",  "AUTORIZACAO", "EMPRESA"};
    return colunas;
}

// A grid whose row 0 holds the titles, as the map files store them.
QTableWidget* gradeComTitulos(const QStringList& titulos, const char* nome)
{
    // Created without a parent; the layout of the export page takes it over when the grid is added
    // there.
    auto* grade = new QTableWidget(1, int(titulos.size()));
    grade->setObjectName(QString::fromLatin1(nome));
    grade->horizontalHeader()->hide();
    grade->verticalHeader()->hide();
    for (int c = 0; c < titulos.size(); ++c)
        importexcel::poeNaGrade(*grade, 0, c, titulos[c]);
    return grade;
}

// The "Ordem" and "Valor Padrão" a destination column starts with.
std::pair<QString, QString> pareamentoInicial(const QString& coluna, int posicao, const QString& tabela)
{
    static const QHash<QString, QString> padroes{{"A_RESUMO", "A"}, {"A_TIPO", "H"},   {"ATIVO", "S"},
                                                 {"CONTABIL", "1"}, {"A_SEXO", "A"},   {"A_MINIMO", "0"},
                                                 {"A_MAXIMO", "125"}, {"A_VEZES", "999"}};
    // "0" keeps the column out of the insert: preparaComando skips such rows.
    if (coluna == u"CODIGOSERV" || coluna == u"EMPRESA")
        return {QStringLiteral("0"), QString()};
    // "+" means that the value comes from the default beside it and not from a cell. Here the
    // default is the fee table current when the maps are built.
    if (coluna == u"TABELA")
        return {QStringLiteral("+"), tabela};
    if (padroes.contains(coluna))
        return {QStringLiteral("+"), padroes.value(coluna)};
    // The other columns are paired by place, counting also those that got "0" or "+": the third
    // column is offered spreadsheet column 3, even though the first one is left out.
    return {QString::number(posicao), QString()};
}

}  // namespace frimportexcel

using namespace frimportexcel;

// Keeps a reference to `banco`, so the database has to outlive the frame. The two function members
// get working defaults here and can be replaced afterwards.
TFrImportExcel::TFrImportExcel(db::Database& banco, const QString& pasta, QWidget* parent)
    : QWidget(parent), banco_(banco), pasta_(pasta)
{
    setObjectName(QStringLiteral("FrImportExcel"));
    auto* raiz = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    raiz->addWidget(PageControl1);
    tsExcel = criaPaginaExcel();
    PageControl1->addTab(tsExcel, QStringLiteral("EXCEL"));
    tsFirebird = criaPaginaFirebird();
    PageControl1->addTab(tsFirebird, QStringLiteral("Firebird"));
    tsExportar = criaPaginaExportar();
    PageControl1->addTab(tsExportar, QStringLiteral("Exportar Dados"));
    tsLog = new QWidget;
    LogImporta = new QPlainTextEdit(tsLog);
    LogImporta->setObjectName(QStringLiteral("LogImporta"));
    LogImporta->setReadOnly(true);
    (new QVBoxLayout(tsLog))->addWidget(LogImporta);
    PageControl1->addTab(tsLog, QStringLiteral("Log de Importação de Dados"));

    auto* rodape = new QHBoxLayout;
    w_Importando = new QLabel(this);
    w_Importando->setObjectName(QStringLiteral("w_Importando"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    rodape->addWidget(w_Importando);
    rodape->addWidget(ProgressBar1, 1);
    raiz->addLayout(rodape);

    AbreArquivo = [this](const QString& inicio, const QString& filtro, const QString& proposto) {
        // "Nome|*.a|Outro|*.b" in the dialog's own form.
        const QStringList partes = filtro.split(u'|');
        QStringList filtros;
        // Takes label and pattern together, so "Excel|*.xls" becomes "Excel (*.xls)". A last label
        // without a pattern is dropped.
        for (int i = 0; i + 1 < partes.size(); i += 2)
            filtros << partes[i] + QStringLiteral(" (") + partes[i + 1] + u')';
        return QFileDialog::getOpenFileName(this, QString(), QDir(inicio).filePath(proposto), filtros.join(";;"));
    };
    // Gives an empty text when the shared data is absent, closed or without rows. TABELA then gets
    // an empty default, which the import does not apply, so the column goes in as null.
    TabelaAtual = [] {
        return Dados && Dados->TabelaHon && Dados->TabelaHon->active() && !Dados->TabelaHon->isEmpty()
                   ? Dados->TabelaHon->field(QStringLiteral("NUMERO")).asString()
                   : QString();
    };

    // Connected after the pages are added, because adding the first tab already emits
    // currentChanged, and the handler would then run on a frame still being built.
    connect(PageControl1, &QTabWidget::currentChanged, this, ui::guard([this](int) { PageControl1Change(); }));
    FormCreate();
}

TFrImportExcel::~TFrImportExcel() = default;

// The list keeps `escolhido` by reference and writes to it on later selections, so it must be a
// member such as Arquivo or Arquivof, not a local of the caller. The double click handler is
// copied.
QTableWidget* TFrImportExcel::listaDeNomes(const char* nome, QWidget* pagina, QString& escolhido,
                                           const std::function<void()>& duploClique)
{
    auto* lista = new QTableWidget(1, 1, pagina);
    lista->setObjectName(QString::fromLatin1(nome));
    lista->horizontalHeader()->hide();
    lista->verticalHeader()->hide();
    lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui::connect(lista, &QTableWidget::cellDoubleClicked, this, [duploClique] { duploClique(); });
    // Follows moves of the current cell only. Code that writes a new name into the cell already
    // selected must set the variable itself, as SpeedButton3Click and SpeedButton4Click do.
    ui::connect(lista, &QTableWidget::currentCellChanged, this, [lista, &escolhido](int linha, int coluna) {
        escolhido = importexcel::celulaDaGrade(*lista, linha, coluna);
    });
    return lista;
}

QWidget* TFrImportExcel::criaPaginaExcel()
{
    auto* pagina = new QWidget;
    auto* grade = new QGridLayout(pagina);
    w_Path = new QLineEdit(QStringLiteral("C:\\"), pagina);
    w_Path->setObjectName(QStringLiteral("w_Path"));
    SpeedButton3 = servicos::botao(QStringLiteral("..."), "SpeedButton3", pagina);
    // The number of spreadsheet rows to read, the title row included. After a read it is replaced
    // by the number of rows found.
    x_Linhas = new QLineEdit(QStringLiteral("30"), pagina);
    x_Linhas->setObjectName(QStringLiteral("x_Linhas"));
    // Looked at while the columns are typed, so a change takes effect at the next read of the
    // workbook.
    cbBinario = new QCheckBox(QStringLiteral("Considerar Valor Binário"), pagina);
    cbBinario->setObjectName(QStringLiteral("cbBinario"));
    w_Tabelas = listaDeNomes("w_Tabelas", pagina, Arquivo, [this] { w_TabelasDblClick(); });
    TabExcel = new QTableWidget(pagina);
    TabExcel->setObjectName(QStringLiteral("TabExcel"));
    TabExcel->horizontalHeader()->hide();
    TabExcel->verticalHeader()->hide();
    grade->addWidget(w_Path, 0, 0);
    grade->addWidget(SpeedButton3, 0, 1);
    grade->addWidget(new QLabel(QStringLiteral("Linhas"), pagina), 0, 2);
    grade->addWidget(x_Linhas, 0, 3);
    grade->addWidget(cbBinario, 0, 4);
    SpeedButton9 = servicos::botao(QStringLiteral("?"), "SpeedButton9", pagina);
    SpeedButton9->setToolTip(QStringLiteral("Sobre"));
    // Only where a main window can show its about box.
    SpeedButton9->setEnabled(bool(JanelaPrincipal().MostraSobre));
    grade->addWidget(SpeedButton9, 0, 5);
    grade->addWidget(w_Tabelas, 1, 0, 1, 2);
    grade->addWidget(TabExcel, 1, 2, 1, 3);
    grade->setColumnStretch(4, 1);

    ui::connect(SpeedButton3, &QPushButton::clicked, this, [this] { SpeedButton3Click(); });
    ui::connect(SpeedButton9, &QPushButton::clicked, this, [this] { SpeedButton9Click(); });
    return pagina;
}

QWidget* TFrImportExcel::criaPaginaFirebird()
{
    auto* pagina = new QWidget;
    auto* grade = new QGridLayout(pagina);
    w_TabelasF = listaDeNomes("w_TabelasF", pagina, Arquivof, [this] { w_TabelasFDblClick(); });
    SpeedButton4 = servicos::botao(QStringLiteral("Tabelas"), "SpeedButton4", pagina);
    // Stays closed until a destination table is opened; MontaMapas takes its active state as the
    // sign that there are columns to map.
    TabelaF = new db::DataSet(&banco_, nullptr, this);
    TabelaF->setObjectName(QStringLiteral("TabelaF"));
    xTabelaF = new db::DataSource(TabelaF, this);
    GradeDestino = new ui::DBGrid(xTabelaF, pagina);
    GradeDestino->setObjectName(QStringLiteral("GradeDestino"));
    GradeDestino->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->addWidget(SpeedButton4, 0, 0);
    grade->addWidget(w_TabelasF, 1, 0);
    grade->addWidget(GradeDestino, 0, 1, 2, 1);
    grade->setColumnStretch(1, 1);

    ui::connect(SpeedButton4, &QPushButton::clicked, this, [this] { SpeedButton4Click(); });
    return pagina;
}

QWidget* TFrImportExcel::criaPaginaExportar()
{
    auto* pagina = new QWidget;
    auto* grade = new QGridLayout(pagina);
    // The two grids share the pairing number in column 0 and the column name in column 1. The
    // import relies on these positions, and on column 4 of Tab2 for the defaults.
    Tab1 = gradeComTitulos({"Ordem", "Campo", "Tipo", "Tamanho", "Destino"}, "Tab1");
    Tab2 = gradeComTitulos({"Ordem", "Campo", "Tipo", "Tamanho", "Valor Padrão"}, "Tab2");
    w_Destino = new QLineEdit(pagina);
    w_Destino->setObjectName(QStringLiteral("w_Destino"));
    // Read only, since the import works on tabela_, which changes when a table is opened and not
    // when this text does.
    w_Destino->setReadOnly(true);
    w_Chave = new QLineEdit(pagina);
    w_Chave->setObjectName(QStringLiteral("w_Chave"));
    w_Generator = new QLineEdit(pagina);
    w_Generator->setObjectName(QStringLiteral("w_Generator"));
    CheckBox1 = new QCheckBox(QStringLiteral("Usar Generator"), pagina);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    // While checked, the key comes from the generator and the key's own row in Tab2 is ignored.
    // Unchecked, the key enters the insert like any other column, and so only if its pairing is
    // not "0".
    CheckBox1->setChecked(true);
    SpeedButton1 = servicos::botao(QStringLiteral("+"), "SpeedButton1", pagina);
    SpeedButton2 = servicos::botao(QStringLiteral("-"), "SpeedButton2", pagina);
    SpeedButton5 = servicos::botao(QStringLiteral("Gravar"), "SpeedButton5", pagina);
    SpeedButton5->setToolTip(QStringLiteral("Gravar Esquema da Planilha"));
    SpeedButton7 = servicos::botao(QStringLiteral("Abrir"), "SpeedButton7", pagina);
    SpeedButton6 = servicos::botao(QStringLiteral("Gravar"), "SpeedButton6", pagina);
    SpeedButton6->setToolTip(QStringLiteral("Gravar Esquema do Banco"));
    SpeedButton8 = servicos::botao(QStringLiteral("Abrir"), "SpeedButton8", pagina);
    BitBtn2 = servicos::botao(QStringLiteral("Inserir dados para o Destino"), "BitBtn2", pagina);

    auto* origem = new QHBoxLayout;
    origem->addWidget(SpeedButton5);
    origem->addWidget(SpeedButton7);
    origem->addStretch();
    auto* destino = new QHBoxLayout;
    destino->addWidget(new QLabel(QStringLiteral("Tabela Destino"), pagina));
    destino->addWidget(w_Destino);
    destino->addWidget(SpeedButton6);
    destino->addWidget(SpeedButton8);
    destino->addWidget(w_Chave);
    destino->addWidget(new QLabel(QStringLiteral("Generator"), pagina));
    destino->addWidget(w_Generator);
    destino->addWidget(CheckBox1);
    destino->addWidget(SpeedButton1);
    destino->addWidget(SpeedButton2);
    grade->addLayout(origem, 0, 0);
    grade->addLayout(destino, 0, 1);
    grade->addWidget(Tab1, 1, 0);
    grade->addWidget(Tab2, 1, 1);
    grade->addWidget(BitBtn2, 2, 0, 1, 2);

    ui::connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    ui::connect(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
    ui::connect(SpeedButton5, &QPushButton::clicked, this, [this] { SpeedButton5Click(); });
    ui::connect(SpeedButton6, &QPushButton::clicked, this, [this] { SpeedButton6Click(); });
    ui::connect(SpeedButton7, &QPushButton::clicked, this, [this] { SpeedButton7Click(); });
    ui::connect(SpeedButton8, &QPushButton::clicked, this, [this] { SpeedButton8Click(); });
    ui::connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    return pagina;
}

// ---------------------------------------------------------------- the workbook

void TFrImportExcel::SpeedButton3Click()
{
    const QString arquivo = AbreArquivo(w_Path->text(), QStringLiteral("Excel|*.xls"), QString());
    // A cancelled dialog gives an empty name and leaves the folder and the workbook chosen before
    // as they were.
    if (!arquivo.isEmpty()) {
        const QFileInfo info(arquivo);
        w_Path->setText(QDir::toNativeSeparators(info.absolutePath()));
        importexcel::poeNaGrade(*w_Tabelas, 0, 0, info.fileName());
        // Set by hand, because writing the cell does not move the selection that would otherwise
        // update Arquivo.
        Arquivo = info.fileName();
    }
    PageControl1->setCurrentWidget(tsExcel);
}

// Reads the first rows of the workbook into TabExcel. Grid row 0 holds the column letters, row 1
// the titles, and from there a grid row has the number of its spreadsheet row; the last two rows
// receive the types and the sizes. Column 0 holds the row numbers, and untitled columns are left
// out, so grid and spreadsheet columns can differ.
void TFrImportExcel::w_TabelasDblClick()
{
    const int linhas = x_Linhas->text().trimmed().toInt();
    // At least 1, because a progress bar whose range is 0 to 0 shows a busy animation. Text that
    // is no number counts as 0 rows.
    ProgressBar1->setMaximum(std::max(linhas, 1));
    ProgressBar1->setValue(0);
    TabExcel->clear();
    TabExcel->setRowCount(3);
    TabExcel->setColumnCount(2);
    TabExcel->setColumnWidth(0, 50);
    colunasPlanilha_.clear();
    // Reset before the file is opened: if the read fails, the import finds no type row and so no
    // rows to insert, instead of working on those of the workbook read before.
    linhaTipos_ = -1;

    xlsx::XlsReader planilha(QDir(QDir::fromNativeSeparators(w_Path->text())).filePath(Arquivo));
    if (!planilha.error().isEmpty()) {
        // The read stops with the grid as it stands; the user is told why.
        ui::Dialogs::warning(QStringLiteral("Não foi possível ler a planilha %1: %2").arg(Arquivo, planilha.error()));
        return;
    }
    importexcel::poeNaGrade(*TabExcel, 1, 0, QStringLiteral("1"));
    // Titles: one grid column per spreadsheet column with a title; it holds that column.
    for (int c = 1; c <= kColunasLidas; ++c) {
        if (planilha.text(0, c - 1).isEmpty())
            continue;
        // The last grid column is always a free one; a title takes it and the next line but two
        // adds another. With titles in A and C, grid columns 1 and 2 are used and colunasPlanilha_
        // holds 1 and 3.
        const int coluna = TabExcel->columnCount() - 1;
        importexcel::poeNaGrade(*TabExcel, 0, coluna, QString(QChar(64 + c)));
        colunasPlanilha_ << c;
        TabExcel->setColumnCount(TabExcel->columnCount() + 1);
    }
    // Removes the free column left over after the last title, so the grid has the number column
    // plus one column per title.
    TabExcel->setColumnCount(TabExcel->columnCount() - 1);
    Colunas = TabExcel->columnCount();
    QString diminuir;
    BuscaParametro(QStringLiteral("DiminuirColunaExcelProc"), diminuir);
    // The parameter leaves out the data of the last titled columns. With 5 titles Colunas is 6; a
    // parameter of 2 makes it 4, and the first 3 columns are read. Zero, negative or unreadable
    // values change nothing.
    if (const int menos = diminuir.trimmed().toInt(); menos > 0)
        Colunas -= menos;
    // Data columns read: those titled, up to the one before `Colunas`.
    const int lidas = std::min(int(colunasPlanilha_.size()), Colunas - 1);

    const int ultima = std::min(linhas, planilha.rowCount());
    for (int r = 1; r <= ultima; ++r) {
        ProgressBar1->setValue(r);
        w_Importando->setText(QString::number(r));
        for (int k = 1; k <= lidas; ++k) {
            // The reader counts rows and columns from 0, the grid and colunasPlanilha_ from 1,
            // hence the subtractions.
            const QString valor = planilha.text(r - 1, colunasPlanilha_[k - 1] - 1);
            if (valor.isEmpty())
                continue;
            // Grows only for a cell with content, so blank rows at the end add nothing, while a
            // blank row between filled ones keeps its place. One row more than the data needs is
            // held ready for the types.
            while (TabExcel->rowCount() < r + 2)
                TabExcel->setRowCount(TabExcel->rowCount() + 1);
            importexcel::poeNaGrade(*TabExcel, r, 0, QString::number(r));
            importexcel::poeNaGrade(*TabExcel, r, k, valor);
        }
    }
    // Adds the row for the sizes. If the last filled row is 5, the grid had 7 rows and now has 8:
    // types go in row 6, sizes in row 7, and x_Linhas shows 8 - 3 = 5.
    TabExcel->setRowCount(TabExcel->rowCount() + 1);
    tipaColunas();
    x_Linhas->setText(QString::number(TabExcel->rowCount() - 3));
    w_Importando->clear();
}

// Infers a type and a size for each titled column from the data rows. It needs the two spare rows
// at the bottom that w_TabelasDblClick has just made, since it finds them by counting back from
// the end.
void TFrImportExcel::tipaColunas()
{
    linhaTipos_ = TabExcel->rowCount() - 2;
    const int linhaTamanho = TabExcel->rowCount() - 1;
    for (int c = 1; c < TabExcel->columnCount(); ++c) {
        QStringList valores;
        // The width starts from the title in row 1, which is not passed on as a value: a text
        // title would otherwise influence the type of a column of numbers.
        int largura = int(importexcel::celulaDaGrade(*TabExcel, 1, c).size());
        for (int r = 2; r < linhaTipos_; ++r) {
            valores << importexcel::celulaDaGrade(*TabExcel, r, c);
            largura = std::max(largura, int(valores.last().size()));
        }
        const importexcel::TipoColuna tipo = importexcel::tipoDaColuna(valores, cbBinario->isChecked());
        importexcel::poeNaGrade(*TabExcel, linhaTamanho, c, QString::number(tipo.tamanho));
        importexcel::poeNaGrade(*TabExcel, linhaTipos_, c, tipo.tipo);
        largura = std::max(largura, int(tipo.tipo.size()));
        // Nine pixels per character of the longest text, so 12 characters give 108. The last
        // column keeps the width it has.
        if (c < TabExcel->columnCount() - 1)
            TabExcel->setColumnWidth(c, 9 * largura);
    }
}

// Takes the spreadsheet column, not the grid column. With colunasPlanilha_ holding 1 and 3, column
// 3 is found at index 1 and read from grid column 2; column 2 has no title, is not found, and
// gives an empty text.
QString TFrImportExcel::celulaExcel(int linha, int colunaPlanilha) const
{
    const int k = int(colunasPlanilha_.indexOf(colunaPlanilha));
    return k < 0 ? QString() : importexcel::celulaDaGrade(*TabExcel, linha, k + 1);
}

// ---------------------------------------------------------------- the destination

void TFrImportExcel::SpeedButton4Click()
{
    w_TabelasF->setRowCount(1);
    importexcel::poeNaGrade(*w_TabelasF, 0, 0, QStringLiteral("servicos"));
    PageControl1->setCurrentWidget(tsFirebird);
    Arquivof = QStringLiteral("Servicos");
    w_TabelasFDblClick();
}

// Reads the table's columns from Firebird's system tables. These keep unquoted names in upper
// case, so `tabela` has to arrive in upper case; the caller converts it.
void TFrImportExcel::leCamposDestino(const QString& tabela)
{
    db::Statement q(banco_);
    // The name is trimmed because the system tables pad it with blanks. A missing scale counts as
    // 0, and the length is in characters where the column has one, otherwise in bytes.
    q.setSql(QStringLiteral(
        "select trim(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, coalesce(F.RDB$FIELD_SCALE, 0), "
        "coalesce(F.RDB$CHARACTER_LENGTH, F.RDB$FIELD_LENGTH) "
        "from RDB$RELATION_FIELDS RF join RDB$FIELDS F on F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
        "where RF.RDB$RELATION_NAME = :TABELA order by RF.RDB$FIELD_POSITION"));
    q.param(QStringLiteral("TABELA")).setValue(tabela);
    q.execute();
    QList<CampoDestino> todos;
    while (q.next())
        todos << CampoDestino{q.value(0).toString(), importexcel::tipoDoCampo(q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt()),
                              q.value(3).toInt()};
    // No rows means that there is no such table. Thrown before campos_ is touched, so the table
    // opened before stays usable.
    if (todos.isEmpty())
        throw db::DataError(QStringLiteral("A tabela %1 não existe no banco de dados").arg(tabela));
    campos_.clear();
    // Looked up in the full list, because GRUPOSUS is not among the columns offered for SERVICOS
    // and would be missed in campos_.
    temGrupoSus_ = std::any_of(todos.begin(), todos.end(), [](const CampoDestino& c) { return c.nome == u"GRUPOSUS"; });
    if (tabela == u"SERVICOS") {
        // The outer loop runs over the offered names, which gives their order and not the table's.
        // A name that the table lacks is passed over.
        for (const QString& nome : colunasServicos())
            for (const CampoDestino& c : todos)
                if (c.nome == nome)
                    campos_ << c;
    } else {
        campos_ = todos;
    }
}

void TFrImportExcel::w_TabelasFDblClick()
{
    // A table name cannot be a statement parameter and is joined into the SQL text below, so it is
    // checked as a plain identifier first.
    const QString tabela = db::plainIdentifier(Arquivof.trimmed().toUpper(), QStringLiteral("Nome de tabela inválido: %1"));
    leCamposDestino(tabela);
    // Assigned after the columns were read, so that a failed lookup leaves tabela_ and campos_
    // describing the same table.
    tabela_ = tabela;
    QStringList nomes;
    for (const CampoDestino& c : campos_)
        nomes << c.nome;
    TabelaF->close();
    TabelaF->clearFields();
    TabelaF->sql().setText(QStringLiteral("select ") + nomes.join(QStringLiteral(", ")) + QStringLiteral(" from ") + tabela);
    TabelaF->open();
    w_Destino->setText(Arquivof);
}

// ---------------------------------------------------------------- the maps

void TFrImportExcel::PageControl1Change()
{
    // The fee table must be open before the maps are built, or TabelaAtual would find no current
    // number for TABELA.
    if (Dados && Dados->TabelaHon && !Dados->TabelaHon->active())
        Dados->TabelaHon->open();
    // The maps are rebuilt each time this page comes up, so pairings edited or loaded from a file
    // last until the user leaves the page and returns.
    if (PageControl1->currentWidget() == tsExportar)
        MontaMapas();
}

void TFrImportExcel::MontaMapas()
{
    Tab1->setRowCount(std::max(1, TabExcel->columnCount()));
    // Cleared first, so that nothing from an earlier workbook or a loaded map remains in the
    // columns that are not filled below.
    for (int k = 1; k < Tab1->rowCount(); ++k)
        for (int c = 0; c < Tab1->columnCount(); ++c)
            importexcel::poeNaGrade(*Tab1, k, c, QString());
    for (int k = 1; k <= colunasPlanilha_.size() && k < Tab1->rowCount(); ++k) {
        // Row k describes grid column k, but its pairing number is the spreadsheet column: titles
        // in A and C give 1 and 3.
        importexcel::poeNaGrade(*Tab1, k, 0, QString::number(colunasPlanilha_[k - 1]));
        importexcel::poeNaGrade(*Tab1, k, 1, importexcel::celulaDaGrade(*TabExcel, 1, k));
        importexcel::poeNaGrade(*Tab1, k, 2, linhaTipos_ >= 0 ? importexcel::celulaDaGrade(*TabExcel, linhaTipos_, k) : QString());
    }
    Tab1->setColumnWidth(0, 40);
    Tab1->setColumnWidth(2, 130);
    Tab1->setColumnWidth(3, 90);
    Tab1->setColumnWidth(4, 30);
    // Without an open destination table Tab2, the key and the generator stay as they are.
    if (!TabelaF->active())
        return;
    const QString tabela = TabelaAtual ? TabelaAtual() : QString();
    Tab2->setRowCount(int(campos_.size()) + 1);
    for (int i = 0; i < campos_.size(); ++i) {
        const auto [ordem, padrao] = pareamentoInicial(campos_[i].nome, i + 1, tabela);
        importexcel::poeNaGrade(*Tab2, i + 1, 0, ordem);
        importexcel::poeNaGrade(*Tab2, i + 1, 1, campos_[i].nome);
        importexcel::poeNaGrade(*Tab2, i + 1, 2, campos_[i].tipo);
        importexcel::poeNaGrade(*Tab2, i + 1, 3, QString::number(campos_[i].tamanho));
        importexcel::poeNaGrade(*Tab2, i + 1, 4, padrao);
    }
    Tab2->setColumnWidth(0, 40);
    Tab2->setColumnWidth(2, 130);
    Tab2->setColumnWidth(3, 90);
    Tab2->setColumnWidth(4, 90);
    // Only a proposal: the first column is taken as the key, and preparaComando checks whatever
    // the box holds when the import starts.
    w_Chave->setText(campos_.isEmpty() ? QString() : campos_.first().nome);
    w_Generator->setText(QStringLiteral("GEN_") + w_Destino->text());
}

// Moves the numbered pairings of Tab2 by `passo`, so 2 and 3 become 3 and 4. "+" and blank entries
// are no numbers and stay, as does 0. A 1 moved back becomes 0, which leaves the column out, and
// later shifts pass over it.
void TFrImportExcel::deslocaOrdem(int passo)
{
    for (int r = 1; r < Tab2->rowCount(); ++r) {
        bool numero = false;
        const int ordem = importexcel::celulaDaGrade(*Tab2, r, 0).trimmed().toInt(&numero);
        if (numero && ordem != 0)
            importexcel::poeNaGrade(*Tab2, r, 0, QString::number(ordem + passo));
    }
}

void TFrImportExcel::SpeedButton1Click()
{
    deslocaOrdem(1);
}

void TFrImportExcel::SpeedButton2Click()
{
    deslocaOrdem(-1);
}

void TFrImportExcel::SpeedButton5Click()
{
    importexcel::gravaMapa(*Tab1, importexcel::larguraOrigem(),
                           QDir(pasta_).filePath(importexcel::nomeMapaOrigem(Arquivo)));
}

void TFrImportExcel::SpeedButton6Click()
{
    // Drops the four characters of the extension, so "precos.xls" gives "precos". The lower limit
    // matters because QString::left returns the whole text for a negative count.
    const QString base = Arquivo.left(std::max(0, int(Arquivo.size()) - 4));
    importexcel::gravaMapa(*Tab2, importexcel::larguraDestino(), QDir(pasta_).filePath(importexcel::nomeMapaDestino(base)));
}

void TFrImportExcel::SpeedButton7Click()
{
    const QString proposto = importexcel::nomeMapaOrigem(Arquivo);
    const QString arquivo =
        AbreArquivo(pasta_, kFiltroMapas, QFileInfo::exists(QDir(pasta_).filePath(proposto)) ? proposto : QString());
    if (!arquivo.isEmpty())
        importexcel::leMapa(*Tab1, importexcel::larguraOrigem(), arquivo);
}

void TFrImportExcel::SpeedButton8Click()
{
    const QString proposto = importexcel::nomeMapaDestino(Arquivof);
    const QString arquivo =
        AbreArquivo(pasta_, kFiltroMapas, QFileInfo::exists(QDir(pasta_).filePath(proposto)) ? proposto : QString());
    if (!arquivo.isEmpty())
        importexcel::leMapa(*Tab2, importexcel::larguraDestino(), arquivo);
}

void TFrImportExcel::FormCreate()
{
    const QString pasta = importexcel::leUltimaEntrada(pasta_);
    if (!pasta.isEmpty())
        w_Path->setText(pasta);
    PageControl1->setCurrentWidget(tsExcel);
}

// Has to be called while the frame still exists; the destructor does not store the folder.
void TFrImportExcel::FormClose()
{
    importexcel::gravaUltimaEntrada(pasta_, w_Path->text());
}

void TFrImportExcel::SpeedButton9Click()
{
    // The button was enabled or disabled at construction, so the handler asks again before it
    // calls.
    if (JanelaPrincipal().MostraSobre)
        JanelaPrincipal().MostraSobre();
}
