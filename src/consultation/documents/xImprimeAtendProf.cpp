// The dialog's construction, its datasets, the documents' life cycle and the models.
#include "consultation/documents/xImprimeAtendProf.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "printing/xFiguraBotao.h"
#include "printing/prescriptions/xReceita2.h"
#include "printing/prescriptions/xReceitaA4.h"
#include "core/xRotinasGrade.h"
#include "data/consulta/xConsulta.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/EngineError.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/report/Report.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBRichEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Modal.h"

namespace {
namespace WS_UNIDADE {

const QStringList& tiposDeModelo()
{
    static const QStringList t{QStringLiteral("TODOS"),     QStringLiteral("RECEITA"), QStringLiteral("ATESTADO"),
                               QStringLiteral("RELATORIO"), QStringLiteral("LAUDOS"),  QStringLiteral("OUTROS")};
    return t;
}

// True while a record has changes that can still be posted or cancelled, be it a new or an
// existing one.
bool editando(const db::DataSet& ds)
{
    return ds.state() == db::State::Edit || ds.state() == db::State::Insert;
}

}  // namespace WS_UNIDADE
}  // namespace

// The order matters: the datasets come first because the grids and edits bind to their sources,
// then the two tabs, then the pictures and colours of the widgets they created. The signals are
// connected last, so adding the tabs does not run the handlers on a half-built dialog.
TImprimeAtendProf::TImprimeAtendProf(TDados& dados, QWidget* parent) : QDialog(parent), dados_(dados)
{
    setObjectName(QStringLiteral("ImprimeAtendProf"));
    setWindowTitle(QStringLiteral("Impressos do Atendimento Profissional"));
    ligaDatasets();
    auto* l = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    SpeedButton1 = new QPushButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setToolTip(QStringLiteral("Receita Médica"));
    SpeedButton1->setText(QStringLiteral("Imprimir"));
    CheckBox1 = new QCheckBox(QStringLiteral("Enviar Direto para Impressora"), this);
    CheckBox1->setChecked(true);
    CheckBox2 = new QCheckBox(QStringLiteral("Formato A4"), this);
    CheckBox2->setChecked(true);
    topo->addWidget(SpeedButton1);
    topo->addWidget(CheckBox1);
    topo->addWidget(CheckBox2);
    topo->addStretch();
    l->addLayout(topo);
    PageControl1 = new QTabWidget(this);
    TabLista = new QWidget;
    TabInserir = new QWidget;
    PageControl1->addTab(TabLista, QStringLiteral("Lista de Impressos"));
    PageControl1->addTab(TabInserir, QStringLiteral("Inserir Novos Impressos"));
    l->addWidget(PageControl1);
    criaLista();
    criaInserir();
    resize(900, 640);

    FiguraDoBotao(BtnIncluir, QStringLiteral("incluir.bmp"));
    FiguraDoBotao(BtnGravar, QStringLiteral("gravar.bmp"));
    FiguraDoBotao(BtnCancelar, QStringLiteral("cancelar.bmp"));
    FiguraDoBotao(SpeedButton1, QStringLiteral("print1.bmp"));
    for (ui::DBGrid* g : {DBGrid1, DBGrid2}) {
        g->horizontalHeader()->setStyleSheet(
            QStringLiteral("QHeaderView::section { background: %1; }").arg(dados_.CorDBGridTit.name()));
        PintaLinhaGrid(*g);
    }
    PageControl1->setCurrentWidget(TabLista);

    // The way a finished report leaves the dialog, held in a member so that it can be exchanged
    // without touching the callers: true prints at once, false opens the preview.
    saida = [](report::Report& r, bool direto) {
        if (direto)
            r.print();
        else
            r.preview();
    };
    ui::connect(SpeedButton1, &QPushButton::clicked, this, [this] { ImprimirClick(); });
    ui::connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
    ui::connect(BtnIncluir, &QPushButton::clicked, this, [this] { IncluirClick(); });
    ui::connect(BtnGravar, &QPushButton::clicked, this, [this] { GravarClick(); });
    ui::connect(BtnCancelar, &QPushButton::clicked, this, [this] { CancelarClick(); });
    ui::connect(RadioGroup1, &QButtonGroup::idClicked, this, [this] { FiltroTipoClick(); });
    DBGrid2->onDblClick = [this](ui::DBGrid&) { ModeloDblClick(); };
    // The grid's keys pass through eventFilter first, which turns F1 and letters into a search in
    // the professional's column.
    DBGrid1->installEventFilter(this);
    for (db::DataSet* ds : {CPSImpresso.get(), ReceitaPadrao.get()})
        connect(ds, &db::DataSet::stateChanged, this, [this] { botoesSeguemEstado(); });
    // No state has changed yet, so the buttons are set once by hand.
    botoesSeguemEstado();
}

TImprimeAtendProf::~TImprimeAtendProf() = default;

// Sets up the two datasets and their sources. The documents get their full set of statements,
// fields and handlers here; the models get just their fields, because abreModelos writes their
// query each time.
void TImprimeAtendProf::ligaDatasets()
{
    using db::FieldType;
    const TDados::Conexoes& c = dados_.conexoes();
    CPSImpresso = std::make_unique<db::DataSet>(c.Fatura, c.TransFatura);
    // The stored column TEXTO is read under the name DESCRICAO, and the insert and update below
    // write :DESCRICAO back to TEXTO. The newest document comes first, and INDICE breaks the tie
    // between documents of one day. The left join keeps documents whose professional is no longer
    // registered.
    CPSImpresso->sql().setLines({
        QStringLiteral("SELECT I.CODIGOCPS, I.DATA, I.INDICE, I.TITULO, I.TEXTO AS DESCRICAO, I.A_MEDICOS, "
                       "M.A_NOME AS NOMEMEDICO"),
        QStringLiteral("FROM CPSIMPRESSO I LEFT JOIN MEDICOS M ON (M.A_MEDICOS = I.A_MEDICOS)"),
        QStringLiteral("WHERE I.CODIGOCPS = :CODIGOCPS"),
        QStringLiteral("ORDER BY I.DATA DESC, I.INDICE DESC"),
    });
    // The paper and header columns belong to the documents frame; they are left as they are.
    CPSImpresso->insertSql().setText(QStringLiteral(
        "INSERT INTO CPSIMPRESSO (CODIGOCPS, DATA, INDICE, TEXTO, TITULO, A_MEDICOS) "
        "VALUES (:CODIGOCPS, :DATA, :INDICE, :DESCRICAO, :TITULO, :A_MEDICOS)"));
    // The row is found by the key it had when it was read, and INDICE itself is not among the
    // columns written.
    CPSImpresso->modifySql().setText(QStringLiteral(
        "UPDATE CPSIMPRESSO SET CODIGOCPS = :CODIGOCPS, DATA = :DATA, TEXTO = :DESCRICAO, TITULO = :TITULO, "
        "A_MEDICOS = :A_MEDICOS WHERE INDICE = :OLD_INDICE"));
    CPSImpresso->deleteSql().setText(QStringLiteral("DELETE FROM CPSIMPRESSO WHERE INDICE = :OLD_INDICE"));
    // The key of a new document comes from the database's generator, so novoDocumento does not set
    // it.
    CPSImpresso->setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_CPSIMPRESSO"));
    CPSImpresso->addField(QStringLiteral("CODIGOCPS"), FieldType::Integer).displayLabel = QStringLiteral("CPS");
    db::Field& data = CPSImpresso->addField(QStringLiteral("DATA"), FieldType::DateTime);
    data.displayLabel = QStringLiteral("Data");
    data.displayFormat = QStringLiteral("dd/mm/yyyy");
    CPSImpresso->addField(QStringLiteral("INDICE"), FieldType::Integer);
    CPSImpresso->addField(QStringLiteral("TITULO"), FieldType::String, 50).displayLabel = QStringLiteral("Título");
    CPSImpresso->addField(QStringLiteral("DESCRICAO"), FieldType::Memo);
    db::Field& medico = CPSImpresso->addField(QStringLiteral("A_MEDICOS"), FieldType::Integer);
    medico.displayLabel = QStringLiteral("Redoda");
    // Runs when a code is assigned, whether it was typed, picked in the search or set by
    // novoDocumento, so the name follows the code in all three cases.
    medico.onValidate = [this](db::Field& f) { validaProfissional(f.dataSet()); };
    db::Field& nome = CPSImpresso->addField(QStringLiteral("NOMEMEDICO"), FieldType::String, 40);
    nome.displayLabel = QStringLiteral("Profissional");
    nome.required = true;
    // The name comes from the join with MEDICOS and is no column of CPSIMPRESSO, so it is kept out
    // of the written fields.
    nome.providerInUpdate = false;
    CPSImpresso->onNewRecord = [this](db::DataSet& ds) { novoDocumento(ds); };
    // Posting and deleting both end in a commit and a fresh read, so a change is permanent as soon
    // as the handler is through.
    CPSImpresso->afterPost = [this](db::DataSet& ds) { gravaEReabre(ds); };
    CPSImpresso->afterDelete = [this](db::DataSet& ds) { gravaEReabre(ds); };
    xCPSImpresso = std::make_unique<db::DataSource>(CPSImpresso.get());

    ReceitaPadrao = std::make_unique<db::DataSet>(c.Fatura, c.TransFatura);
    ReceitaPadrao->addField(QStringLiteral("TITULO"), FieldType::String, 50).displayLabel = QStringLiteral("Título");
    ReceitaPadrao->addField(QStringLiteral("TIPO"), FieldType::String, 20).displayLabel = QStringLiteral("Tipo");
    xReceitaPadrao = std::make_unique<db::DataSource>(ReceitaPadrao.get());
}

void TImprimeAtendProf::criaLista()
{
    auto* l = new QVBoxLayout(TabLista);
    DBGrid1 = new ui::DBGrid(xCPSImpresso.get(), TabLista);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // Moving past the last row must not start a document; new ones begin with the button or a
    // model in the other tab.
    DBGrid1->allowAppend = false;
    DBGrid1->addColumn(QStringLiteral("DATA"), QStringLiteral("Data"), 80);
    DBGrid1->addColumn(QStringLiteral("TITULO"), QStringLiteral("Título"), 300);
    DBGrid1->addColumn(QStringLiteral("A_MEDICOS"), QStringLiteral("Redoda"), 60);
    // Written by validaProfissional from the code, so typing here would let name and code
    // disagree.
    DBGrid1->addColumn(QStringLiteral("NOMEMEDICO"), QStringLiteral("Profissional"), 260).readOnly = true;
    l->addWidget(DBGrid1);
}

void TImprimeAtendProf::criaInserir()
{
    namespace d = WS_UNIDADE;
    auto* l = new QGridLayout(TabInserir);
    l->addWidget(new QLabel(QStringLiteral("Título")), 0, 0);
    DBEdit1 = new ui::DBEdit(xCPSImpresso.get(), QStringLiteral("TITULO"), TabInserir);
    // In this tab the title comes from the model that is double-clicked and is not typed.
    DBEdit1->setReadOnly(true);
    l->addWidget(DBEdit1, 0, 1, 1, 2);
    DBGrid2 = new ui::DBGrid(xReceitaPadrao.get(), TabInserir);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    // The models are there to be picked: the grid takes no edits and selects whole rows, and a
    // double click copies the row into the document.
    DBGrid2->setGridReadOnly(true);
    DBGrid2->setEditingEnabled(false);
    DBGrid2->setRowSelect(true);
    DBGrid2->addColumn(QStringLiteral("TITULO"), QStringLiteral("Título"), 220);
    DBGrid2->addColumn(QStringLiteral("TIPO"), QStringLiteral("Tipo"), 90);
    l->addWidget(DBGrid2, 1, 0, 3, 1);
    auto* filtro = new QGroupBox(QStringLiteral(" Filtrar por Tipo "), TabInserir);
    auto* lf = new QVBoxLayout(filtro);
    RadioGroup1 = new QButtonGroup(this);
    // The index is passed on as the button's id, which FiltroTipoClick uses to find the type
    // again.
    for (int i = 0; i < d::tiposDeModelo().size(); ++i) {
        auto* r = new QRadioButton(d::tiposDeModelo()[i], filtro);
        RadioGroup1->addButton(r, i);
        lf->addWidget(r);
    }
    // Matches the empty tipo_ the dialog starts with, so the first list of models is unfiltered.
    RadioGroup1->button(0)->setChecked(true);
    l->addWidget(filtro, 1, 1);
    auto* acao = new QGroupBox(QStringLiteral(" Ação "), TabInserir);
    auto* la = new QVBoxLayout(acao);
    BtnIncluir = new QPushButton(QStringLiteral("Incluir novo Impresso"), acao);
    BtnGravar = new QPushButton(QStringLiteral("Gravar Impresso"), acao);
    BtnCancelar = new QPushButton(QStringLiteral("Cancelar"), acao);
    for (QPushButton* b : {BtnIncluir, BtnGravar, BtnCancelar})
        la->addWidget(b);
    l->addWidget(acao, 1, 2);
    auto* editor = new QWidget(TabInserir);
    criaEditor(editor);
    l->addWidget(editor, 2, 1, 2, 2);
    l->setColumnStretch(1, 1);
    l->setColumnStretch(2, 1);
    l->setRowStretch(2, 1);
}

void TImprimeAtendProf::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Opening the queries can fail, and the guard keeps an exception from travelling through Qt's
    // event handling.
    ui::guarded([this] { FormShow(); });
}

// The dialog is reused between showings, so the documents are read again for the attendance CPS1
// stands on now.
void TImprimeAtendProf::FormShow()
{
    CPSImpresso->close();
    CPSImpresso->param(QStringLiteral("CODIGOCPS")).setValue(dados_.CPS1->field(QStringLiteral("CODIGOCPS")).asInteger());
    CPSImpresso->open();
    // The tab may still be the one left open last time, in which case no tab change will come to
    // refresh the models for the new attendance.
    if (PageControl1->currentWidget() == TabInserir)
        abreModelos();
}

// The models' query is open only while their tab is in front; going back to the list closes it.
void TImprimeAtendProf::PageControl1Change()
{
    if (PageControl1->currentWidget() == TabInserir)
        abreModelos();
    else
        ReceitaPadrao->close();
}

// Writes the query anew from the current filter. It offers the models of the attendance's
// responsible professional together with those stored under code 0.
void TImprimeAtendProf::abreModelos()
{
    QStringList linhas{QStringLiteral("SELECT CODIGO, TITULO, DESCRICAO, A_MEDICOS, DATA2, DATASINC, TIPO FROM RECEITA")};
    QString onde = QStringLiteral("WHERE (A_MEDICOS = :MEDRESP OR A_MEDICOS = 0)");
    // The condition and its parameter go together: with "ATESTADO" chosen the text gains AND TIPO
    // = :TIPO and the value is set below, and without a filter neither is touched.
    if (!tipo_.isEmpty())
        onde += QStringLiteral(" AND TIPO = :TIPO");
    linhas << onde << QStringLiteral("ORDER BY TIPO, TITULO");
    // Closed before the text changes, as the new statement and its parameters are to take effect
    // at the next open.
    ReceitaPadrao->close();
    ReceitaPadrao->sql().setLines(linhas);
    ReceitaPadrao->param(QStringLiteral("MEDRESP")).setValue(dados_.CPS1->field(QStringLiteral("MEDRESP")).asInteger());
    if (!tipo_.isEmpty())
        ReceitaPadrao->param(QStringLiteral("TIPO")).setValue(tipo_);
    ReceitaPadrao->open();
}

void TImprimeAtendProf::FiltroTipoClick()
{
    const int escolha = RadioGroup1->checkedId();
    // Both 0, the entry for everything, and -1, which Qt gives when no button is checked, clear
    // the filter. Id 2 selects "ATESTADO".
    tipo_ = escolha <= 0 ? QString() : WS_UNIDADE::tiposDeModelo().value(escolha);
    ReceitaPadrao->close();
    abreModelos();
}

// Including needs an open dataset with nothing pending; saving and cancelling need a pending
// record. With the dataset closed the three buttons are off.
void TImprimeAtendProf::botoesSeguemEstado()
{
    const bool editando = WS_UNIDADE::editando(*CPSImpresso);
    BtnIncluir->setEnabled(CPSImpresso->state() == db::State::Browse);
    BtnGravar->setEnabled(editando);
    BtnCancelar->setEnabled(editando);
}

// Fills a new record before the user sees it; append in IncluirClick and ModeloDblClick leads
// here.
void TImprimeAtendProf::novoDocumento(db::DataSet& ds)
{
    db::DataSet& cps1 = *dados_.CPS1;
    // Taken from the parameter the list was opened with, so the new document belongs to the
    // attendance on display.
    ds.field(QStringLiteral("CODIGOCPS")).setAsInteger(CPSImpresso->param(QStringLiteral("CODIGOCPS")).value().toInt());
    // The date is the attendance's A_DATAFAT with the time at midnight, not the moment of typing.
    ds.field(QStringLiteral("DATA")).setAsDateTime(QDateTime(cps1.field(QStringLiteral("A_DATAFAT")).asDate(), QTime(0, 0)));
    // The professional's validation fills the name; a responsible professional no longer
    // registered or inactive leaves both empty, and the required name stops the post.
    try {
        ds.field(QStringLiteral("A_MEDICOS")).setAsInteger(cps1.field(QStringLiteral("MEDRESP")).asInteger());
    } catch (const db::Abort&) {
    }
}

// Refuses a code by throwing db::Abort after telling the user why, and otherwise writes the name
// beside it. The caller has to expect the exception, as novoDocumento does.
void TImprimeAtendProf::validaProfissional(db::DataSet& ds)
{
    const int codigo = ds.field(QStringLiteral("A_MEDICOS")).value().toInt();
    db::Statement st(*dados_.conexoes().Fatura, dados_.conexoes().TransFatura);
    st.setSql(QStringLiteral("SELECT A_NOME, ATIVO FROM MEDICOS WHERE A_MEDICOS = :A_MEDICOS"));
    st.param(QStringLiteral("A_MEDICOS")).setValue(codigo);
    st.execute();
    if (!st.next()) {
        ui::Dialogs::message(ui::Error, QStringLiteral("Profissional não Cadastrado"), {ui::Button::Ok});
        throw db::Abort();
    }
    // Just an explicit "N" refuses; a null or any other mark is accepted.
    if (st.value(1).toString() == QLatin1String("N")) {
        ui::Dialogs::warning(QStringLiteral("Profissional Nº ") + QString::number(codigo) +
                             QStringLiteral(" encontra-se Inativo"));
        throw db::Abort();
    }
    ds.field(QStringLiteral("NOMEMEDICO")).setAsString(st.value(0).toString());
}

void TImprimeAtendProf::IncluirClick()
{
    // Opens with the attendance that FormShow left in the parameter.
    if (!CPSImpresso->active())
        CPSImpresso->open();
    CPSImpresso->append();
}

void TImprimeAtendProf::GravarClick()
{
    // Posting without a pending record is avoided; a successful post goes on to gravaEReabre.
    if (WS_UNIDADE::editando(*CPSImpresso))
        CPSImpresso->post();
}

void TImprimeAtendProf::CancelarClick()
{
    if (WS_UNIDADE::editando(*CPSImpresso))
        CPSImpresso->cancel();
}

// Turns the selected model into document text. With a document already being written, its title
// and text are replaced and its other fields stay; otherwise a new one is started first.
void TImprimeAtendProf::ModeloDblClick()
{
    if (!ReceitaPadrao->active() || ReceitaPadrao->isEmpty())
        return;
    if (!CPSImpresso->active())
        CPSImpresso->open();
    // Appending comes before the copy, because novoDocumento has to fill the attendance, date and
    // professional of the record that receives the text.
    if (CPSImpresso->state() == db::State::Browse)
        CPSImpresso->append();
    // Copied as they are: the variables stay for the professional to fill in the editor.
    CPSImpresso->field(QStringLiteral("TITULO")).setAsString(ReceitaPadrao->field(QStringLiteral("TITULO")).asString());
    // Copied as bytes, so the formatted text goes over without a character conversion.
    CPSImpresso->field(QStringLiteral("DESCRICAO")).setAsBytes(ReceitaPadrao->field(QStringLiteral("DESCRICAO")).asBytes());
}

// Commits first and then reopens, so the list shows what the database holds, with the join and the
// order applied again.
void TImprimeAtendProf::gravaEReabre(db::DataSet& ds)
{
    dados_.conexoes().TransFatura->commitWork();
    // Read before the close, while the record is still there. After the last document is deleted
    // there may be no key, and then the search is skipped.
    const QVariant chave = ds.field(QStringLiteral("INDICE")).value();
    ds.close();
    ds.open();
    if (chave.isValid() && !chave.isNull())
        ds.locate(QStringLiteral("INDICE"), chave);
}

// Returning true consumes the key, so a letter that opens the search is not typed into the cell as
// well. Digits fall through to the grid, which lets a known code be entered directly.
bool TImprimeAtendProf::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const db::Field* campo = DBGrid1->selectedField();
        // The search belongs to this column alone; in the others letters are ordinary input.
        if (campo && campo->fieldName() == QLatin1String("A_MEDICOS")) {
            if (k->key() == Qt::Key_F1) {
                ui::guarded([this] { BuscaProfissional(QString()); });
                return true;
            }
            // Combinations with Ctrl are left to the grid, so its shortcuts keep working.
            if (k->key() >= Qt::Key_A && k->key() <= Qt::Key_Z && !(k->modifiers() & Qt::ControlModifier)) {
                // Qt's codes for the letter keys equal the capital letters, so the search starts
                // with "M" whether or not Shift was held.
                const QString letra = QString(QChar(k->key()));
                ui::guarded([this, letra] { BuscaProfissional(letra); });
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Opens the shared search window on the professionals, starting with the given letter or with none
// after F1, and stores the choice in the current document.
void TImprimeAtendProf::BuscaProfissional(const QString& teclaInicial)
{
    // An empty list at rest has no record to receive the choice; an empty list with a new record
    // being typed does.
    if (!CPSImpresso->active() || (CPSImpresso->isEmpty() && CPSImpresso->state() == db::State::Browse))
        return;
    if (!Consulta)
        CriaConsulta();
    Consulta->TeclaInicial = teclaInicial;
    Consulta->Label3->setText(QStringLiteral("Medicos"));
    const int atual = CPSImpresso->field(QStringLiteral("A_MEDICOS")).asInteger();
    // A code already present is handed over as the starting point; 0 means that none is set.
    if (atual != 0)
        Consulta->PreparaCodigoInicial(QStringLiteral("A_MEDICOS"), atual);
    // Any result but 1 counts as no choice and leaves the record as it was.
    if (Consulta->ShowMedicos() != 1)
        return;
    const int escolhido = Consulta->A_Medicos();
    // Editing starts after the choice, so leaving the search without one does not put the record
    // into edit state.
    if (CPSImpresso->state() == db::State::Browse)
        CPSImpresso->edit();
    // The assignment runs validaProfissional, so a professional found here can still be refused as
    // inactive.
    CPSImpresso->field(QStringLiteral("A_MEDICOS")).setAsInteger(escolhido);
}

// Shows the dialog modally for the current attendance, with the company switched to the one of its
// health plan for as long as it is open.
void MostraImprimeAtendProf(TDados& dados)
{
    // Kept between showings, but bound to the data module it was made on: its datasets
    // use that module's databases.
    static std::unique_ptr<TImprimeAtendProf> dialogo;
    // Turns null when the module is destroyed, so a new module that happens to get the same
    // address is not taken for the old one.
    static QPointer<QObject> modulo;
    if (!dialogo || modulo.isNull() || modulo.data() != static_cast<QObject*>(&dados)) {
        // The old dialog goes before the new one is built, so the two do not exist side by side.
        dialogo.reset();
        dialogo = std::make_unique<TImprimeAtendProf>(dados);
        modulo = &dados;
        // Ties the dialog's end to the module's, because dados_ is a reference and would dangle.
        // The lambda needs no capture, as dialogo is static.
        QObject::connect(&dados, &QObject::destroyed, [] { dialogo.reset(); });
    }
    db::DataSet& conv = *dados.Convenio;
    if (!conv.active())
        conv.open();
    const int plano = dados.CPS1->field(QStringLiteral("CONVENIO")).asInteger();
    // EMPRESA is read from this row below, so the dataset has to stand on the attendance's plan;
    // the search is spared when it already does.
    if (conv.field(QStringLiteral("CONVENIO")).asInteger() != plano)
        conv.locate(QStringLiteral("CONVENIO"), plano);
    // Goes back to company 1 when the function is left, by return or by exception. It is set up
    // before the switch, so a switch that fails halfway is undone too.
    struct VoltaParaEmpresa1 {
        TDados& d;
        ~VoltaParaEmpresa1()
        {
            try {
                d.MudaEmpresa(1);
            } catch (...) {
                // Nothing escapes a destructor; the error that ended the showing is reported.
            }
        }
    } volta{dados};
    // A plan without a company keeps the one in force; a plan with EMPRESA 3 works in company 3
    // until the dialog closes.
    if (!conv.field(QStringLiteral("EMPRESA")).isNull())
        dados.MudaEmpresa(conv.field(QStringLiteral("EMPRESA")).asInteger());
    // Blocks until the dialog is closed, which is what keeps the company switched during its use.
    ui::Modal::exec(*dialogo);
}
