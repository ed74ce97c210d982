/*
 * Builds and runs the page where agreed quantities per procedure are kept for one fee table. Abre
 * takes the table from the current row of the catalogue list and opens Pactuacao for it; the grid
 * and the buttons then work on that dataset. Hooks set in ligaRegras stamp new rows with the
 * table, commit after a post or a delete, and look up the service when the code changes. State
 * changes come back through EstadoMudou, which sets the buttons and the state label shared with
 * the list page.
 */
#include "billing/catalogue/xBotoesRegistro.h"
#include "billing/catalogue/xComponentes.h"
#include "billing/catalogue/procedures/xPactuacao.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QKeyEvent>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "billing/catalogue/lists/xRelPactuacao.h"
#include "data/consulta/xConsulta.h"
#include "inpatient/beds/xDataSimples.h"
#include "platform/ui/Modal.h"
#include "data/consulta/xConsultaProc.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

// The list, the label and the rights are kept as references and used long after construction, so
// they have to outlive the page.
TPaginaPactuacao::TPaginaPactuacao(db::DataSet& servicos, QLabel& estado, const DireitosPrograma& direitos,
                                   QWidget* parent)
    : QWidget(parent), servicos_(servicos), estado_(estado), direitos_(direitos)
{
    setObjectName(QStringLiteral("PaginaPactuacao"));
    Pactuacao = new db::DataSet(Dados->conexoes().Fatura, Dados->conexoes().TransFatura, this);
    Pactuacao->setObjectName(QStringLiteral("Pactuacao"));
    Pactuacao->sql().setText(QStringLiteral("select * from PACTUACAO where COD_TABELA = :TABELA order by CODIGOAMB"));
    // INDICE is both the key that updates go by and the field fed from the generator; afterPost
    // relies on it to find the saved row again.
    Pactuacao->setUpdateTable(QStringLiteral("PACTUACAO"), QStringLiteral("INDICE"));
    Pactuacao->setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_PACTUACAO"));
    // The grid below is built on this source, so it has to exist first.
    xPactuacao = new db::DataSource(Pactuacao, this);

    auto* raiz = new QVBoxLayout(this);
    auto* painel = new QHBoxLayout;
    Btincluir = servicos::botao(QStringLiteral("Incluir"), "Btincluir", this);
    BtAlterar = servicos::botao(QStringLiteral("Alterar"), "BtAlterar", this);
    BtConfirmar = servicos::botao(QStringLiteral("Confirmar"), "BtConfirmar", this);
    BtNaoConfirmar = servicos::botao(QStringLiteral("Cancelar"), "BtNaoConfirmar", this);
    BtExcluir = servicos::botao(QStringLiteral("Excluir"), "BtExcluir", this);
    BtImprimir1 = servicos::botao(QStringLiteral("Imprimir"), "BtImprimir1", this);
    BtImprimir1->setToolTip(QStringLiteral("Impressão dos Relatórios de Pactuação."));
    PopupRelPactuacao = new QMenu(this);
    PopupRelPactuacao->setObjectName(QStringLiteral("PopupRelPactuacao"));
    connect(PopupRelPactuacao->addAction(QStringLiteral("Pactuação Anual")), &QAction::triggered, this,
            [this] { PactuacaoAnual(); });
    connect(PopupRelPactuacao->addAction(QStringLiteral("Pactuação Semanal")), &QAction::triggered, this,
            [this] { PactuacaoSemanal(); });
    connect(BtImprimir1, &QPushButton::clicked, this, [this] { PopupRelPactuacao->popup(QPoint(397, 580)); });
    ListaAno = new QComboBox(this);
    ListaAno->setObjectName(QStringLiteral("ListaAno"));
    ListaAno->setEditable(true);   // a year outside the list is used as typed
    ListaAno->addItems(Anos());
    // The list starts on its first year, 2008, not on the current one.
    ListaAno->setCurrentIndex(0);
    for (QWidget* w : std::initializer_list<QWidget*>{Btincluir, BtAlterar, BtConfirmar, BtNaoConfirmar, BtExcluir,
                                                      BtImprimir1, ListaAno})
        painel->addWidget(w);
    painel->addStretch();
    raiz->addLayout(painel);
    DBGrid9 = new ui::DBGrid(xPactuacao, this);
    DBGrid9->setObjectName(QStringLiteral("DBGrid9"));
    // Sends the grid's key events through eventFilter, where F1 on the code column is caught.
    DBGrid9->installEventFilter(this);
    DBGrid9->addColumn(QStringLiteral("CODIGOAMB"), QStringLiteral("Procedimento"));
    DBGrid9->addColumn(QStringLiteral("ANO"), QStringLiteral("Ano"));
    DBGrid9->addColumn(QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"));
    DBGrid9->addColumn(QStringLiteral("ESPECIALIDADE"), QStringLiteral("Especialidade")).ellipsis = true;
    DBGrid9->onEllipsis = [this](ui::DBGrid&, const QString&) { ProcuraEspecialidade(); };
    raiz->addWidget(DBGrid9);

    ui::connect(Btincluir, &QPushButton::clicked, this, [this] { Pactuacao->append(); });
    ui::connect(BtAlterar, &QPushButton::clicked, this, [this] { Pactuacao->edit(); });
    ui::connect(BtConfirmar, &QPushButton::clicked, this, [this] { Pactuacao->post(); });
    ui::connect(BtNaoConfirmar, &QPushButton::clicked, this, [this] { Pactuacao->cancel(); });
    ui::connect(BtExcluir, &QPushButton::clicked, this, [this] { ExcluirClick(); });
    connect(Pactuacao, &db::DataSet::stateChanged, this, ui::guard([this] { EstadoMudou(); }));
    // The hooks go in while the dataset is still closed, so the first open in Abre already runs
    // with them.
    ligaRegras();
    // No state change has been signalled yet; this first call gives the buttons and the label the
    // state of a closed dataset.
    EstadoMudou();
}

// Defined here, where TRelPactuacao and TDataSimples are complete types, because the unique_ptr
// members need that to delete them. The members go before the QWidget base does, so the base no
// longer finds the dialog among its children.
TPaginaPactuacao::~TPaginaPactuacao() = default;

void TPaginaPactuacao::PactuacaoAnual()
{
    if (!RelPactuacao)
        RelPactuacao = std::make_unique<TRelPactuacao>();
    // The box accepts typed text, and toInt turns anything that is not a number into 0, which is
    // then the year handed to the report.
    RelPactuacao->Prepara(ListaAno->currentText().trimmed().toInt());
    RelPactuacao->Relatorio.preview();
}

void TPaginaPactuacao::PactuacaoSemanal()
{
    if (!DataSimples)
        DataSimples = std::make_unique<TDataSimples>(this);
    DataSimples->setWindowTitle(QStringLiteral("Pactuação"));
    ui::Modal::exec(*DataSimples);
}

QStringList TPaginaPactuacao::Anos()
{
    QStringList anos;
    // The upper bound follows the clock: in 2010 the list would be 2008, 2009, 2010 and 2011.
    for (int ano = 2008; ano <= QDate::currentDate().year() + 1; ++ano)
        anos << QString::number(ano);
    return anos;
}

void TPaginaPactuacao::Abre()
{
    // The glyphs that are present; a missing one leaves its button with the caption alone.
    const QDir figuras(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("figuras")));
    const std::pair<QPushButton*, const char*> glifos[] = {
        {Btincluir, "Incluir.bmp"}, {BtAlterar, "Alterar.bmp"},      {BtExcluir, "Excluir.bmp"},
        {BtConfirmar, "Gravar.bmp"}, {BtNaoConfirmar, "Cancelar.bmp"}, {BtImprimir1, "print1.bmp"}};
    for (const auto& [comGlifo, arquivo] : glifos)
        if (const QString caminho = figuras.filePath(QString::fromLatin1(arquivo)); QFileInfo::exists(caminho))
            comGlifo->setIcon(QIcon(caminho));
    // A closed list and a row without a table both end up as a null value, so the one test below
    // covers the two cases.
    const QVariant tabela = servicos_.active() ? servicos_.field(QStringLiteral("TABELA")).value() : QVariant();
    if (tabela.isNull()) {
        ui::Dialogs::error(QStringLiteral("Favor selecionar tabela de Serviços!"));
        return;
    }
    // Closed before the parameter changes, so that the open below runs the query for the new table
    // and the afterOpen hook attaches the lookup again.
    Pactuacao->close();
    Pactuacao->param(QStringLiteral("TABELA")).setValue(tabela);
    Pactuacao->open();
}

// The removal ends in the afterDelete hook of ligaRegras, which commits it and reads the rows
// again; nothing more is to be done here.
void TPaginaPactuacao::ExcluirClick()
{
    if (ui::Dialogs::message(ui::Confirmation, QStringLiteral("Excluir Registro?"), {ui::Button::Yes, ui::Button::No}) !=
        ui::Button::No)
        Pactuacao->remove();
}

// Runs on each state change of Pactuacao. Rights limit only the start of an action; once a row is
// being edited or inserted, confirming and cancelling are open whatever the rights. A closed
// dataset is in neither group, so the five record buttons are disabled.
void TPaginaPactuacao::EstadoMudou()
{
    const db::State s = Pactuacao->state();
    const bool navegando = s == db::State::Browse;
    const bool editando = s == db::State::Edit || s == db::State::Insert;
    Btincluir->setEnabled(navegando && direitos_.incluir);
    BtAlterar->setEnabled(navegando && direitos_.alterar);
    BtExcluir->setEnabled(navegando && direitos_.excluir);
    BtConfirmar->setEnabled(editando);
    BtNaoConfirmar->setEnabled(editando);
    estado_.setText(TextoEstadoRegistro(s));
}

void TPaginaPactuacao::ligaRegras()
{
    // Fills the column the query filters by; without it a new row would not come back when the
    // dataset is read again after the post.
    Pactuacao->onNewRecord = [this](db::DataSet& ds) {
        ds.field(QStringLiteral("COD_TABELA")).setValue(servicos_.field(QStringLiteral("TABELA")).value());
    };
    // The key is read before the reopen, which loses the position. The saved row can then stand
    // elsewhere, since the query orders by CODIGOAMB, and locate moves back to it.
    Pactuacao->afterPost = [](db::DataSet& ds) {
        const QVariant indice = ds.field(QStringLiteral("INDICE")).value();
        ds.transaction()->commitWork();
        ds.reopen();
        ds.locate(QStringLiteral("INDICE"), indice);
    };
    Pactuacao->afterDelete = [](db::DataSet& ds) {
        ds.transaction()->commitWork();
        ds.reopen();
    };
    // Attached after each open rather than once in the constructor, where the dataset is still
    // closed. From then on any change of the code, typed or set by ProcuraProcedimento, runs
    // procuraServico.
    Pactuacao->afterOpen = [this](db::DataSet& ds) {
        ds.field(QStringLiteral("CODIGOAMB")).onChange = [this](db::Field&) { procuraServico(); };
    };
}

void TPaginaPactuacao::procuraServico()
{
    // Ten digits: the SUS group, then the code. The first catalogue row of any table.
    const QString codigo = Pactuacao->field(QStringLiteral("CODIGOAMB")).asString();
    // For "0301010010" the query gets GRUPO "03" and CODIGO "01010010". When several rows match,
    // the order makes the lowest CODIGOSERV win.
    const QVariant servico =
        Dados->ValorSQL(QStringLiteral("select first 1 CODIGOSERV from SERVICOS where GRUPOSUS = :GRUPO "
                                       "and A_CODAMB = :CODIGO order by CODIGOSERV"),
                        {{QStringLiteral("GRUPO"), codigo.left(2)}, {QStringLiteral("CODIGO"), codigo.mid(2, 8)}});
    if (servico.isNull()) {
        ui::Dialogs::warning(QStringLiteral("Codigo de Servicos não Encontrado!\rPor favor Cadastrar Novamente "
                                            "Utilizando a Tela de Pesquisa pressionando a tecla F1."));
        // CODIGOSERV keeps the value it had; only a code that is found replaces it.
        return;
    }
    Pactuacao->field(QStringLiteral("CODIGOSERV")).setValue(servico);
}

bool TPaginaPactuacao::eventFilter(QObject* objeto, QEvent* evento)
{
    // The order of the tests matters: the event type makes the cast to QKeyEvent valid, and the
    // null test comes before the field's name is read.
    if (objeto == DBGrid9 && evento->type() == QEvent::KeyRelease &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F1 && DBGrid9->selectedField() &&
        DBGrid9->selectedField()->fieldName() == u"CODIGOAMB") {
        // Guarded, because an exception must not travel out of an event filter into Qt's event
        // loop.
        ui::guarded([this] { ProcuraProcedimento(); });
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

void TPaginaPactuacao::ProcuraProcedimento()
{
    if (!Pactuacao->active())
        return;
    const int tabela = servicos_.field(QStringLiteral("TABELA")).asInteger();
    // The host may leave this pointer null; the lookup then opens with the plan that is already
    // current.
    if (ConveniosDaTabela) {
        ConveniosDaTabela->close();
        ConveniosDaTabela->param(QStringLiteral("TABELA")).setValue(tabela);
        ConveniosDaTabela->open();
        const QVariant primeiro = ConveniosDaTabela->isEmpty()
                                      ? QVariant()
                                      : ConveniosDaTabela->field(QStringLiteral("CONVENIO")).value();
        // Moves the shared plan dataset only when it stands on another plan, and not at all when
        // the table has none.
        if (!primeiro.isNull() && Dados->Convenio &&
            Dados->Convenio->field(QStringLiteral("CONVENIO")).value() != primeiro)
            Dados->Convenio->locate(QStringLiteral("CONVENIO"), primeiro);
    }
    // Only a browsing row has to be switched; one already being edited or inserted keeps its
    // state.
    if (Pactuacao->state() == db::State::Browse)
        Pactuacao->edit();
    if (!consultaProc_)
        consultaProc_ = new TConsultaProc(this);
    // The dialog is kept between calls, so the table and the initial key are set afresh each time
    // and nothing carries over from the previous lookup.
    consultaProc_->TabelaProc = tabela;
    consultaProc_->TeclaInicial.clear();
    if (consultaProc_->ShowModalParts() != 1)
        return;
    const int servico = consultaProc_->CodigoServ();
    // A service without a SUS group gives an empty text here, and the code is then written without
    // a prefix.
    const QString grupo = Dados->ValorSQL(QStringLiteral("select GRUPOSUS from SERVICOS where CODIGOSERV = :S"),
                                          {{QStringLiteral("S"), servico}})
                              .toString();
    // The code first: its own lookup must not replace the service the user chose.
    Pactuacao->field(QStringLiteral("CODIGOAMB")).setValue(grupo + consultaProc_->CodigoAMB());
    Pactuacao->field(QStringLiteral("CODIGOSERV")).setValue(servico);
}

void TPaginaPactuacao::ProcuraEspecialidade()
{
    if (!Pactuacao->active() || !Consulta)
        return;
    Consulta->Label3->setText(QStringLiteral("Especialidade"));
    if (Consulta->ShowEspecialidade() != 1)
        return;
    // Editing starts only after a specialty was chosen, so a cancelled lookup leaves a browsing
    // row untouched.
    if (Pactuacao->state() == db::State::Browse)
        Pactuacao->edit();
    Pactuacao->field(QStringLiteral("ESPECIALIDADE")).setValue(Consulta->Especialidade());
}
