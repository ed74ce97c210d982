// The controls of page "Manutenção": the origin and destination fee tables, the selection,
// the copy options and the bulk edits, the selection grid and the TUSS pages; and the
// datasets and events the page's operations work on.
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "billing/catalogue/xComponentes.h"
#include "billing/catalogue/procedures/xServicos.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExceptionGuard.h"

namespace {

using servicos::botao;
using servicos::nomeado;
using servicos::pagina;

// Serves as an item of w_TipoProcedimento and as the mark by which w_TipoProcedimentoSelect
// recognises it, so no real item may have this text.
const QString kSeparador = QStringLiteral("----------------------------------------");

// The fee-table lists of the page: "Codigo", the description and the row count, striped
// grey-blue on odd record numbers.
ui::DBGrid* gradeTabelas(db::DataSource* fonte, const char* nome, const QString& quantidade, QWidget* parent)
{
    auto* g = nomeado(new ui::DBGrid(fonte, parent), nome);
    g->addColumn(QStringLiteral("NUMERO")).title = QStringLiteral("Codigo");
    g->addColumn(QStringLiteral("DESCRICAO"));
    g->addColumn(QStringLiteral("QTDETOTAL")).title = quantidade;
    g->setCellStyle([](int linha, int, ui::CellStyle& estilo) {
        // Rows count from 0 and records from 1: row 0 is record 1, which is odd and shaded, and
        // row 1 is left plain. The text colour is set along with the background so that the two
        // always fit together.
        if ((linha + 1) % 2 == 1) {
            estilo.background = QColor(223, 225, 230);
            estilo.foreground = Qt::black;
        }
    });
    return g;
}

}  // namespace

// Creates the datasets first, because the grids need their sources, then the controls from top to
// bottom. TelaManutencao, Tela5 and TabSheet1 must already exist. No signal is connected here;
// ligaManutencao does that and has to run afterwards.
void TCad_Servicos::criaManutencao()
{
    db::Database* banco = Dados ? Dados->conexoes().Fatura : nullptr;
    db::Transaction* transacao = Dados ? Dados->conexoes().TransFatura : nullptr;
    auto tabelas = [&](const char* nome) {
        auto* ds = nomeado(new db::DataSet(banco, transacao, this), nome);
        ds->sql().setLines({QStringLiteral("select T.NUMERO, T.DESCRICAO, T.PADRAO,"),
                            QStringLiteral("(select count(*) from SERVICOS S where S.TABELA = T.NUMERO) as QTDETOTAL"),
                            QStringLiteral("from TABELAHON T where coalesce(T.DESATIVATAB, '') <> 'N'"),
                            QStringLiteral("order by T.DESCRICAO")});
        return ds;
    };
    TabOrigem = tabelas("TabOrigem");
    TabDestino = tabelas("TabDestino");
    xTabOrigem = new db::DataSource(TabOrigem, this);
    xTabDestino = new db::DataSource(TabDestino, this);
    ServicoOrigem = nomeado(new db::DataSet(banco, transacao, this), "ServicoOrigem");
    // The two empty lines keep places for further clauses. No update table is set, in contrast to
    // ServicoTotal: the bulk edits only read this selection and write through Servicos.
    ServicoOrigem->sql().setLines({QStringLiteral("select S.* from SERVICOS S"), QString(), QString()});
    xServicoOrigem = new db::DataSource(ServicoOrigem, this);
    ServicoTotal = nomeado(new db::DataSet(banco, transacao, this), "ServicoTotal");
    // Takes the rows of each fee table together, in key order. The key is among the selected
    // columns because the update table set below identifies a row by it.
    ServicoTotal->sql().setLines({QStringLiteral("select CODIGOSERV, A_NOME, A_CODAMB, TABELA, A_TIPO, ORDEM"),
                                  QStringLiteral("from SERVICOS where CODIGOSERV > 0 order by CODIGOSERV")});
    ServicoTotal->setUpdateTable(QStringLiteral("SERVICOS"), QStringLiteral("CODIGOSERV"));
    xServicoTotal = new db::DataSource(ServicoTotal, this);

    QWidget* tela = TelaManutencao;
    auto* raiz = new QVBoxLayout(tela);
    auto* topo = new QHBoxLayout;
    raiz->addLayout(topo, 2);

    auto* origem = new QGroupBox(QStringLiteral("Tabela de Origem"), tela);
    auto* lo = new QGridLayout(origem);
    DBGrid2 = gradeTabelas(xTabOrigem, "DBGrid2", QStringLiteral("Quant."), origem);
    lo->addWidget(DBGrid2, 0, 0, 1, 4);
    w_TipoProcedimento = nomeado(new QComboBox(origem), "w_TipoProcedimento");
    // Item 0 stands for no restriction by type and item 1 is the separator. The remaining items
    // start with the letter of the type, so a new one should follow that pattern and come after
    // the separator.
    w_TipoProcedimento->addItems({QStringLiteral("Todos os Procedimentos"), kSeparador,
                                  QStringLiteral("A - Aparelhos Especiais"), QStringLiteral("C- Procedimentos Especiais"),
                                  QStringLiteral("D- Diarias"), QStringLiteral("E- Exame Laboratório"),
                                  QStringLiteral("G- Gasoterapia"), QStringLiteral("H- Honorário Médico"),
                                  QStringLiteral("N- Nebulização"), QStringLiteral("O- Hemoterapia"),
                                  QStringLiteral("P- Exames Especiais"), QStringLiteral("Q-Tomografia/Resonância"),
                                  QStringLiteral("R- RaioX / Utrasom"), QStringLiteral("T- Taxas"),
                                  QStringLiteral("S- Fisioterapia"), QStringLiteral("V- Avaliações Assistenciais")});
    lo->addWidget(w_TipoProcedimento, 1, 0, 1, 4);
    // The mask has eight digit places, so "00000000" is shown as 00.00.000-0. text() returns the
    // value with the dots and the dash, which have to be taken out before comparing with a stored
    // code. The mask is set first so that the digits fall into its places.
    auto codigo = [origem](const char* nome, const char* padrao) {
        auto* e = nomeado(new QLineEdit(origem), nome);
        e->setInputMask(QStringLiteral("00.00.000-0"));
        e->setText(QString::fromLatin1(padrao));
        return e;
    };
    // Together with groups 00 and 99 the default range runs from the lowest to the highest code,
    // so a selection is narrowed only by what the user changes.
    w_CodAmb1 = codigo("w_CodAmb1", "00000000");
    w_CodAmb2 = codigo("w_CodAmb2", "99999999");
    w_Grupo1 = nomeado(new QLineEdit(QStringLiteral("00"), origem), "w_Grupo1");
    w_Grupo2 = nomeado(new QLineEdit(QStringLiteral("99"), origem), "w_Grupo2");
    for (QLineEdit* g : {w_Grupo1, w_Grupo2})
        g->setInputMask(QStringLiteral("00"));
    lo->addWidget(w_Grupo1, 2, 0);
    lo->addWidget(w_CodAmb1, 2, 1);
    lo->addWidget(w_Grupo2, 2, 2);
    lo->addWidget(w_CodAmb2, 2, 3);
    w_ConverteTabela = nomeado(new QCheckBox(QStringLiteral("Converte Tabela CBHPM p/ Tabela em Real"), origem),
                               "w_ConverteTabela");
    lo->addWidget(w_ConverteTabela, 3, 0, 1, 4);
    topo->addWidget(origem, 1);

    auto* destino = new QGroupBox(QStringLiteral("Tabela Destino"), tela);
    auto* ld = new QGridLayout(destino);
    DBGrid3 = gradeTabelas(xTabDestino, "DBGrid3", QStringLiteral("Qtde."), destino);
    ld->addWidget(DBGrid3, 0, 0, 1, 4);
    ld->addWidget(new QLabel(QStringLiteral("Indice de Aumento"), destino), 1, 0);
    Spin1 = nomeado(new QLineEdit(QStringLiteral("0"), destino), "Spin1");
    ld->addWidget(Spin1, 1, 1);
    ld->addWidget(new QLabel(QStringLiteral("%"), destino), 1, 2);

    auto* mudanca = new QGroupBox(QStringLiteral("Modificar inicio da Desc. do Procedimento"), destino);
    // The box stands under the destination table, yet BB_ProcessarMudancaClick edits the rows
    // selected from the origin. The tooltip is what tells the user so.
    mudanca->setToolTip(QStringLiteral("A mudança será realizada na tabela de origem."));
    auto* lm = new QGridLayout(mudanca);
    lm->addWidget(new QLabel(QStringLiteral("Descrição"), mudanca), 0, 0);
    Texto = nomeado(new QLineEdit(mudanca), "Texto");
    lm->addWidget(Texto, 0, 1, 1, 3);
    // Both boxes start unchecked, and in that state processing changes no description. The first
    // click on either sets the pair through cbIncluirClick or cbRemoverClick.
    cbIncluir = nomeado(new QCheckBox(QStringLiteral("Incluir"), mudanca), "cbIncluir");
    cbRemover = nomeado(new QCheckBox(QStringLiteral("Remover"), mudanca), "cbRemover");
    BB_ProcessarMudanca = botao(QStringLiteral("Processar"), "BB_ProcessarMudanca", mudanca);
    lm->addWidget(cbIncluir, 1, 1);
    lm->addWidget(cbRemover, 1, 2);
    lm->addWidget(BB_ProcessarMudanca, 1, 3);
    ld->addWidget(mudanca, 2, 0, 1, 4);

    auto* classifica = new QGroupBox(QStringLiteral("Classificar o Tipo"), destino);
    auto* lc = new QGridLayout(classifica);
    cbClassTipo = nomeado(new QComboBox(classifica), "cbClassTipo");
    // defineNaSelecao stores the first character of the item in A_TIPO, so the letter must stay in
    // front; the wording after it and the order of the items are free.
    cbClassTipo->addItems({QStringLiteral("A-Aparelhos Especiais"), QStringLiteral("B-Consultas"),
                           QStringLiteral("C-Procedimentos Especiais"), QStringLiteral("D-Diarias"),
                           QStringLiteral("E-Exame Laboratório"), QStringLiteral("G-Gasoterapia"),
                           QStringLiteral("H-Honorário Médico"), QStringLiteral("M-Mamografia"),
                           QStringLiteral("N-Nebulização"), QStringLiteral("O-Hemoterapia"),
                           QStringLiteral("P-Exames Especiais"), QStringLiteral("Q-Tomografia/Resonância"),
                           QStringLiteral("R-Raio-X"), QStringLiteral("T-Taxas"), QStringLiteral("S-Fisioterapia"),
                           QStringLiteral("U-Ultrasom"), QStringLiteral("V-Avaliações Assistenciais"),
                           QStringLiteral("X-Pacotes")});
    // Adding items to an empty combo selects the first one. Set back to -1, the button asks for a
    // choice instead of classifying the selection as "A". The DHE combo below needs the same step.
    cbClassTipo->setCurrentIndex(-1);
    cbDHE = nomeado(new QComboBox(classifica), "cbDHE");
    cbDHE->addItems({QStringLiteral("S"), QStringLiteral("N")});
    cbDHE->setCurrentIndex(-1);
    BitBtn4 = botao(QStringLiteral("Processar"), "BitBtn4", classifica);
    BitBtn5 = botao(QStringLiteral("Processar DHE"), "BitBtn5", classifica);
    lc->addWidget(cbClassTipo, 0, 0);
    lc->addWidget(BitBtn4, 0, 1);
    lc->addWidget(cbDHE, 1, 0);
    lc->addWidget(BitBtn5, 1, 1);
    ld->addWidget(classifica, 3, 0, 1, 4);
    CheckBox5 = nomeado(new QCheckBox(QStringLiteral("Não Filtrar por Nome. Somente por Códigos."), destino),
                        "CheckBox5");
    ld->addWidget(CheckBox5, 4, 0, 1, 4);
    topo->addWidget(destino, 1);

    auto* barra = nomeado(new QWidget(tela), "Panel10");
    auto* lb = new QHBoxLayout(barra);
    BotaoAbrir = botao(QStringLiteral("Abrir\nSeleção"), "BotaoAbrir", barra);
    BotaoCopia = botao(QStringLiteral("Processar\nAtualizações"), "BotaoCopia", barra);
    DesativaFX = botao(QStringLiteral("Desativar Faixa de Codigos(Tabela Origem)"), "DesativaFX", barra);
    CheckBox6 = nomeado(new QCheckBox(QStringLiteral("Não Copia Valor."), barra), "CheckBox6");
    BitBtn12 = botao(QStringLiteral("Copiar CO"), "BitBtn12", barra);
    // The casts give the list a single element type; with pointers to buttons and a check box
    // mixed, the loop would not compile.
    for (QWidget* w : {static_cast<QWidget*>(BotaoAbrir), static_cast<QWidget*>(BotaoCopia),
                       static_cast<QWidget*>(DesativaFX), static_cast<QWidget*>(CheckBox6),
                       static_cast<QWidget*>(BitBtn12)})
        lb->addWidget(w);
    lb->addStretch(1);
    raiz->addWidget(barra);

    PageControl4 = nomeado(new QTabWidget(tela), "PageControl4");
    // Must stay the first page, since TelaManutencaoEnter goes to index 0 to show the selection
    // grid.
    TabSheet7 = pagina(PageControl4, QStringLiteral("Tabela"), "TabSheet7");
    TabSheet8 = pagina(PageControl4, QStringLiteral("TUSS"), "TabSheet8");
    TabSheet9 = pagina(PageControl4, QStringLiteral("TUSS Conversão"), "TabSheet9");
    TabSheet2 = pagina(PageControl4, QStringLiteral("TUSS (Diárias e Taxas)"), "TabSheet2");
    TabSheet10 = pagina(PageControl4, QStringLiteral("Log TUSS"), "TabSheet10");
    raiz->addWidget(PageControl4, 3);
    // Shows ServicoOrigem, the very rows the bulk edits go through, so the user can check the
    // selection before processing it.
    DBGrid4 = nomeado(new ui::DBGrid(xServicoOrigem, TabSheet7), "DBGrid4");
    for (const char* c : {"GRUPOSUS", "A_CODAMB", "A_CODINSS", "A_NOME", "A_TIPO", "ATIVO", "CH", "CO", "CHB", "DHE"})
        DBGrid4->addColumn(QString::fromLatin1(c));
    (new QVBoxLayout(TabSheet7))->addWidget(DBGrid4);
    criaTUSS();
    criaAtualizaTUSS();
    criaOperacoes();
    criaCompatibilidade();

    // The list page's reclassification and clean-up join its search bar.
    QWidget* busca = Tela5->findChild<QWidget*>(QStringLiteral("Panel2"));
    // Tela5 must already hold a widget named "Panel2" that has a layout, because both are used
    // directly. Renaming that panel would break this page as well.
    BitBtn11 = botao(QStringLiteral("Reclassificar"), "BitBtn11", busca);
    BitBtn13 = botao(QStringLiteral("Eliminar Procedimentos Duplicados"), "BitBtn13", busca);
    busca->layout()->addWidget(BitBtn11);
    busca->layout()->addWidget(BitBtn13);
    criaNormalizacao();
    auto* convenios = new QHBoxLayout(TabSheet1);
    Button6 = botao(QStringLiteral("Reclassificação de Todos os Procedimento e Taxas"), "Button6", TabSheet1);
    Button7 = botao(QStringLiteral("Abrir Arquivo"), "Button7", TabSheet1);
    Button8 = botao(QStringLiteral("Fechar Arquivo"), "Button8", TabSheet1);
    // This order sets the places on screen: open, reclassify, close.
    for (QPushButton* b : {Button7, Button6, Button8})
        convenios->addWidget(b);
    convenios->addStretch(1);
}

// Connects the controls to their handlers and runs once the controls exist. That includes Button5,
// BitBtn10 and SpeedButton10, which criaManutencao does not create in its own body.
void TCad_Servicos::ligaManutencao()
{
    ui::connect(BotaoAbrir, &QPushButton::clicked, this, [this] { BotaoAbrirClick(); });
    ui::connect(BotaoCopia, &QPushButton::clicked, this, [this] { BotaoCopiaClick(); });
    ui::connect(DesativaFX, &QPushButton::clicked, this, [this] { DesativaFXClick(); });
    ui::connect(BitBtn12, &QPushButton::clicked, this, [this] { BitBtn12Click(); });
    ui::connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    ui::connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
    ui::connect(BB_ProcessarMudanca, &QPushButton::clicked, this, [this] { BB_ProcessarMudancaClick(); });
    // An upper-case edit: what is typed is kept in capitals.
    connect(Texto, &QLineEdit::textEdited, this, [this](const QString& t) {
        // setText moves the cursor to the end, so its place is saved and put back; otherwise
        // typing in the middle of the text would jump. textEdited is not emitted by setText, so
        // the handler does not call itself.
        const int cursor = Texto->cursorPosition();
        Texto->setText(t.toUpper());
        Texto->setCursorPosition(cursor);
    });
    ui::connect(Texto, &QLineEdit::editingFinished, this, [this] { TextoExit(); });
    ui::connect(Spin1, &QLineEdit::editingFinished, this, [this] { TextoExit(); });
    // clicked comes from the user alone and not from setChecked, so the two handlers can set each
    // other's box without calling one another in a circle.
    ui::connect(cbIncluir, &QCheckBox::clicked, this, [this](bool m) { cbIncluirClick(m); });
    ui::connect(cbRemover, &QCheckBox::clicked, this, [this](bool m) { cbRemoverClick(m); });
    // activated reports a choice by the user. Setting the index to -1 from the check box handlers
    // therefore does not come back here.
    ui::connect(cbClassTipo, &QComboBox::activated, this, [this](int) { cbClassTipoExit(); });
    ui::connect(w_TipoProcedimento, &QComboBox::activated, this, [this](int) { w_TipoProcedimentoSelect(); });
    ui::connect(BitBtn11, &QPushButton::clicked, this, [this] { BitBtn11Click(); });
    ui::connect(BitBtn13, &QPushButton::clicked, this, [this] { BitBtn13Click(); });
    ui::connect(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
    ui::connect(Button7, &QPushButton::clicked, this, [this] { Button7Click(); });
    ui::connect(Button8, &QPushButton::clicked, this, [this] { Button8Click(); });
    ui::connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    ui::connect(BitBtn10, &QPushButton::clicked, this, [this] { BitBtn10Click(); });
    ui::connect(SpeedButton10, &QPushButton::clicked, this, [this] { SpeedButton10Click(); });
    // Keeps the form's TabelaHon on the table chosen in the destination grid.
    xTabDestino->onDataChange = [this](db::DataSource&, db::Field*) { xTabDestinoDataChange(); };
    // Sorts one of the two fee-table grids by the clicked column. On DESCRICAO the line becomes
    // "order by T.DESCRICAO", and on the next click of the same column " DESC" is added. Column
    // and direction are the fields that the procedure list uses too, so there is one sort state
    // for the three grids.
    auto ordena = [this](db::DataSet* ds, ui::DBGrid* grade, int coluna) {
        const QString campo = grade->columns().at(std::size_t(coluna))->fieldName;
        // QTDETOTAL is an alias of the subselect and not a column of T, so "T.QTDETOTAL" would
        // fail. Returning before MudaOrdem also leaves the sort state as it was.
        if (campo == QLatin1String("QTDETOTAL"))
            return;   // the count has no order of its own
        MudaOrdem(coluna);
        // The dataset is closed while its text changes and the new order takes effect with the
        // open.
        ds->close();
        ds->sql().setLine(3, QStringLiteral("order by T.") + campo +
                                 (SentidoOrdem.isEmpty() ? QString() : QStringLiteral(" ") + SentidoOrdem));
        ds->open();
    };
    ui::connect(DBGrid2->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [this, ordena](int c) { ordena(TabOrigem, DBGrid2, c); });
    ui::connect(DBGrid3->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [this, ordena](int c) { ordena(TabDestino, DBGrid3, c); });
    // A function assigned beforehand is kept, so the file can be chosen in another way than by
    // this dialog. The default returns an empty name when the user cancels.
    if (!OpenDialog)
        OpenDialog = [this] {
            return QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("Excel (*.XLS *.xls)"));
        };
}

// Called by PageControl1Change when the page comes to the front. The reopen runs the row counts
// again, so they include procedures added or removed since the last visit.
void TCad_Servicos::TelaManutencaoEnter()
{
    PageControl4->setCurrentIndex(0);
    TabOrigem->reopen();
    update();
    TabDestino->reopen();
}

// With both datasets closed the active() test in PageControl1Change is false, so moving between
// the other pages does not come here again.
void TCad_Servicos::TelaManutencaoExit()
{
    TabOrigem->close();
    TabDestino->close();
}

// Moving in the destination grid also moves TabelaHon, so tabelaAtual() returns the destination
// table, and the reabreServicos that ends a bulk edit lists the rows of that table. The w_Tabela
// combo is not changed here.
void TCad_Servicos::xTabDestinoDataChange()
{
    // Without a destination record there is no number to look for, and TabelaHon stays where it
    // is.
    if (TabDestino->active() && !TabDestino->isEmpty())
        TabelaHon->locate(QStringLiteral("NUMERO"), TabDestino->field(QStringLiteral("NUMERO")).value());
}

void TCad_Servicos::w_TipoProcedimentoSelect()
{
    // The separator cannot be kept as a choice: selecting item 1 moves on to item 2. This relies
    // on a real item following the separator, and it does not call itself, as setCurrentIndex does
    // not emit activated.
    if (w_TipoProcedimento->currentText() == kSeparador)
        w_TipoProcedimento->setCurrentIndex(w_TipoProcedimento->currentIndex() + 1);
}
