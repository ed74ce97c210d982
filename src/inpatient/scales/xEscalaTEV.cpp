/*
 * Runs one assessment form over a table chosen by the derived class, which also supplies the risk
 * factors, the scoring and the conduct texts. Construction sets up the dataset and then the
 * widgets bound to it; Abre picks the rows by attendance or patient, reads the birth date and only
 * then opens the query. Each calculated row passes through Calcula, which works out the age at the
 * assessment and asks Pontua and Descricao for the score and its text. Dataset events drive the
 * rest: an insert fills the new row, a data change refreshes the contraindication warning, and a
 * return to Browse brings the list back.
 */
#include "inpatient/scales/xEscalaTEV.h"

#include <QCheckBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/xRotinasDatas.h"
#include "core/xRotinasGrade.h"
#include "data/xDados.h"
#include "inpatient/scales/xClassesEscalas.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryForm.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Modal.h"

namespace {
namespace WS_UNIDADE {

// Zero-based position of the filter in the four lines of SQL that ConfiguraDados sets: 0 SELECT, 1
// WHERE, 2 this condition, 3 ORDER BY. Abre replaces that line, so adding a line above it means
// changing this number too.
constexpr int kLinhaCondicao = 2;

// The contraindications in screen order. An entry with a grupo starts a heading that also covers
// the entries after it with nullptr, so moving a row can put it under the wrong heading. The
// coluna is the field name, the object name and the key in Itens at once.
const struct {
    const char* grupo;   // the heading of the group the item opens, or nullptr
    const char* legenda;
    const char* coluna;
} contraIndicacoes[] = {
    {"Profilaxia farmacológica (considerar profilaxia mecânica)",
     "Hemorragia ativa (úlcera péptica, trauma, tumor, etc.)", "HEMORAGIA"},
    {nullptr, "Contagem de Plaquetas <70.000/mm3", "PLAQUETAS"},
    {nullptr, "Paciente em uso de anticoagulante oral (cumarínico) e/ou INR> 1,5", "ANTICOAGULANTECI"},
    {nullptr, "Trombocitopenia induzida por heparina (alternativa:fondaparinux)", "TROMPOCITOPENIA"},
    {nullptr, "Coleta de LCR < 2 horas", "LCR"},
    {nullptr, "Insuficiência renal crônica (ClCr < 30 ml/min)", "INSUFICIENCIARENAL"},
    {nullptr, "Uso de trombolítico pós AVC nas últimas 24 horas", "TROMBOLITICO"},
    {"Profilaxia mecânica", "Doença arterial periférica grave", "DOENCAARTERIAL"},
    {nullptr, "ICC grave", "ICCCI"},
    {nullptr, "Trombose venosa agurda superficial ou profunda nos membros inferiores", "TROMBOSE"},
    {nullptr, "Infecção ativa em membros inferiores", "INFECCAOCI"},
    {nullptr, "Fratura exposta", "FRATURA"},
};

// Declares the column as a one-character string unless the dataset already has it, then binds a
// box to it. The field comes first so that the box has something to bind to, and a second call for
// the same column does not declare it twice.
ui::DBCheckBox* caixaTEV(const QString& legenda, const QString& coluna, db::DataSet& ds, db::DataSource& fonte,
                         QWidget* pai)
{
    if (!ds.findField(coluna))
        ds.addField(coluna, db::FieldType::String, 1);
    auto* caixa = new ui::DBCheckBox(legenda, &fonte, coluna, pai);
    caixa->setObjectName(coluna);
    return caixa;
}

QString tituloPontos(int pontos)
{
    return pontos == 1 ? QStringLiteral("1 ponto") : QStringLiteral("%1 pontos").arg(pontos);
}

}  // namespace WS_UNIDADE
}  // namespace

// The dataset must exist before the screen, because MontaTela binds its widgets to XTev and adds
// the item fields to Tev. The query is not opened here: calculating a row calls Pontua and
// Descricao, which are pure virtual in this class and can be reached only once the derived object
// is complete.
TEscalaTEV::TEscalaTEV(const QString& tabela, const QString& caption, const QString& titulo, int tamanhoDescricao,
                       const QList<FatorTEV>& fatores, QWidget* parent, db::Database* banco,
                       db::Transaction* transacao)
    : QDialog(parent)
{
    setWindowTitle(caption);
    ConexaoDaEscala(banco, transacao);
    ConfiguraDados(tabela, tamanhoDescricao, banco, transacao);
    MontaTela(titulo, fatores);
}

// Tev and XTev are children of the dialog, so QObject deletes them after this destructor has
// finished. Their handlers capture this and touch members and pages; clearing them first keeps a
// late notification from reaching a form that is already partly destroyed.
TEscalaTEV::~TEscalaTEV()
{
    XTev->onStateChange = nullptr;
    XTev->onDataChange = nullptr;
}

// Sets the query, the key and its generator, the fixed fields and the event handlers. The item
// columns are not declared here but by caixaTEV, as each box is built.
void TEscalaTEV::ConfiguraDados(const QString& tabela, int tamanhoDescricao, db::Database* banco,
                                db::Transaction* transacao)
{
    using db::FieldKind;
    using db::FieldType;
    Tev = new db::DataSet(banco, transacao, this);
    Tev->setObjectName(QStringLiteral("Tev"));
    Tev->sql().setLines({QStringLiteral("SELECT * FROM ") + tabela, QStringLiteral("WHERE (1=1) "),
                         QStringLiteral("AND (CODIGOCPS = :CODIGOCPS)"), QStringLiteral("ORDER BY DATAHORA DESC")});
    Tev->setUpdateTable(tabela, QStringLiteral("INDICE"));
    // Both tables draw their keys from the one generator.
    Tev->setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_TEV_CLINICO"));
    db::Field& data = Tev->addField(QStringLiteral("DATAHORA"), FieldType::DateTime);
    data.displayLabel = QStringLiteral("Data/Hora");
    data.displayFormat = QStringLiteral("dd/mm/yyyy hh:nn");
    // Calculated fields have no column in the table: Calcula fills them in, so a change to the
    // scoring rules also shows on old assessments.
    Tev->addField(QStringLiteral("RESULTADO"), FieldType::Integer, 0, FieldKind::Calculated).displayLabel =
        QStringLiteral("Resultado");
    Tev->addField(QStringLiteral("DESCRICAO"), FieldType::String, tamanhoDescricao, FieldKind::Calculated)
        .displayLabel = QStringLiteral("Descrição");
    Tev->afterInsert = [this](db::DataSet& ds) { NovoRegistro(ds); };
    Tev->afterEdit = [](db::DataSet& ds) {
        // Dados may be null, in which case the change goes ahead without a stamp; NovoRegistro
        // treats the inclusion in the same way.
        if (Dados)
            Dados->CarimbaAlteracao(ds, TDados::Geracao::Antiga);
    };
    Tev->onCalcFields = [this](db::DataSet& ds) { Calcula(ds); };
    XTev = new db::DataSource(Tev, this);
    XTev->onStateChange = [this](db::DataSource&) { EstadoMudou(); };
    // The field argument is ignored because any change may set or clear a contraindication, so the
    // whole row is evaluated again.
    XTev->onDataChange = [this](db::DataSource&, db::Field*) { AvaliaContraIndicacao(); };
}

void TEscalaTEV::MontaTela(const QString& titulo, const QList<FatorTEV>& fatores)
{
    namespace d = WS_UNIDADE;
    auto* layout = new QVBoxLayout(this);
    auto* faixa = new QLabel(titulo, this);
    faixa->setObjectName(QStringLiteral("Titulo"));
    faixa->setAlignment(Qt::AlignCenter);
    layout->addWidget(faixa);
    MontaProtocolo(this, layout, XTev, QStringLiteral("INDICE"), QStringLiteral("DATAHORA"));
    DBGrid1->addColumn(QStringLiteral("RESULTADO"), QStringLiteral("Resultado"), 70);
    DBGrid1->addColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 400);
    if (auto* lista = qobject_cast<QVBoxLayout*>(TabSheet2->layout())) {
        ContraIndicacao = new QLabel(QStringLiteral("Verificar contra-indicação na avaliação de risco"), TabSheet2);
        ContraIndicacao->setObjectName(QStringLiteral("ContraIndicacao"));
        ContraIndicacao->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
        ContraIndicacao->setVisible(false);
        lista->addWidget(ContraIndicacao);
        lista->addWidget(new QLabel(QStringLiteral("Conduta após a classificação"), TabSheet2));
        Conduta = new ui::DBMemo(XTev, QStringLiteral("DESCRICAO"), TabSheet2);
        Conduta->setObjectName(QStringLiteral("Conduta"));
        // The text comes from the calculated DESCRICAO, so there is nothing here for the user to
        // edit.
        Conduta->setDataReadOnly(true);
        lista->addWidget(Conduta);
    }

    Protocolo->buttonBar()->addWidget(new QLabel(QStringLiteral("Resultado: "), this));
    Resultado = new ui::DBText(XTev, QStringLiteral("RESULTADO"), this);
    Resultado->setObjectName(QStringLiteral("Resultado"));
    Protocolo->buttonBar()->addWidget(Resultado);

    auto* cadastro = new QVBoxLayout(TabSheet1);
    auto* paineis = new QHBoxLayout;
    auto* itens = new QVBoxLayout;
    QGroupBox* banda = nullptr;
    QGridLayout* grade = nullptr;
    int pontos = 0, n = 0;
    for (const FatorTEV& f : fatores) {
        // A new band opens whenever the points differ from those of the previous factor, so the
        // list must arrive grouped by points. Points of 1, 1, 2, 1 would give three bands, two of
        // them titled "1 ponto". Restarting n puts the first box of each band at the top left.
        if (!banda || f.pontos != pontos) {
            pontos = f.pontos;
            n = 0;
            banda = new QGroupBox(d::tituloPontos(pontos), TabSheet1);
            grade = new QGridLayout(banda);
            itens->addWidget(banda);
        }
        QCheckBox* caixa;
        // A null coluna marks an age box: a plain check box with no field behind it, kept in
        // Idades in the order of fatores and left out of Itens, so it is never saved with the row.
        if (f.coluna) {
            ui::DBCheckBox* item = d::caixaTEV(QString::fromUtf8(f.legenda), QString::fromLatin1(f.coluna), *Tev,
                                               *XTev, banda);
            Itens.insert(QString::fromLatin1(f.coluna), item);
            caixa = item;
        } else {
            // The age is the patient's, never a click.
            caixa = new QCheckBox(QString::fromUtf8(f.legenda), banda);
            caixa->setEnabled(false);
            Idades << caixa;
        }
        // Two boxes per row: n of 0, 1 and 2 land at (0,0), (0,1) and (1,0).
        grade->addWidget(caixa, n / 2, n % 2);
        ++n;
    }
    itens->addStretch(1);
    paineis->addLayout(itens, 3);
    paineis->addWidget(PainelContraIndicacoes(TabSheet1), 2);
    cadastro->addLayout(paineis, 1);
    Aviso = new QLabel(QStringLiteral("Caso exista contra-indicação à profilaxia farmacológica e CPI, considerar filtro "
                                      "de veia cava (principalmente os temporários)"),
                       TabSheet1);
    Aviso->setObjectName(QStringLiteral("Aviso"));
    Aviso->setWordWrap(true);
    Aviso->setStyleSheet(QStringLiteral("color: red"));
    cadastro->addWidget(Aviso);
    cadastro->addWidget(new QLabel(QStringLiteral("Conduta após a classificação"), TabSheet1));
    CondutaCadastro = new ui::DBMemo(XTev, QStringLiteral("DESCRICAO"), TabSheet1);
    CondutaCadastro->setDataReadOnly(true);
    cadastro->addWidget(CondutaCadastro);

    MostraCadastro(false);
    PageControl1->setCurrentWidget(TabSheet2);
    Estado->setText(QStringLiteral("Navegando..."));
    ui::connect(Protocolo, &ui::EntryForm::saved, this, [this] {
        PageControl1->setCurrentWidget(TabSheet2);
        MostraCadastro(false);
    });
    // Include and change bring the entry page forward.
    for (QPushButton* b : {Incluir, Alterar})
        ui::connect(b, &QPushButton::clicked, this, [this] {
            // This handler does not start the edit itself; it looks at the state the dataset has
            // reached. If the inclusion or change did not take place, the entry page stays hidden.
            // The tab is made visible before it is selected.
            const db::State s = Tev->state();
            if (s == db::State::Insert || s == db::State::Edit) {
                MostraCadastro(true);
                PageControl1->setCurrentWidget(TabSheet1);
            }
        });
}

// These boxes go into the same Itens map as the risk factors, so NovoRegistro starts them at "N"
// as well. Column names must not repeat between the two groups, since a second insert under the
// same key replaces the first box.
QWidget* TEscalaTEV::PainelContraIndicacoes(QWidget* pai)
{
    namespace d = WS_UNIDADE;
    auto* painel = new QGroupBox(QStringLiteral("Contra-indicação"), pai);
    auto* l = new QVBoxLayout(painel);
    for (const auto& c : d::contraIndicacoes) {
        if (c.grupo) {
            auto* grupo = new QLabel(QString::fromUtf8(c.grupo), painel);
            grupo->setStyleSheet(QStringLiteral("font-weight: bold"));
            l->addWidget(grupo);
        }
        ui::DBCheckBox* caixa =
            d::caixaTEV(QString::fromUtf8(c.legenda), QString::fromLatin1(c.coluna), *Tev, *XTev, painel);
        Itens.insert(QString::fromLatin1(c.coluna), caixa);
        l->addWidget(caixa);
    }
    l->addStretch(1);
    return painel;
}

// ---------------------------------------------------------------- opening

bool TEscalaTEV::Abre()
{
    namespace d = WS_UNIDADE;
    Tev->close();
    // The attendance takes precedence: when it is given, CodigoPAC is overwritten with that
    // attendance's patient, whatever the opener had set. With only a patient, the list covers all
    // of that patient's assessments in this table.
    if (CodigoCPS > 0) {
        // Written even though it matches the initial SQL, because the form is reused and an
        // earlier opening by patient may have left the other condition in place.
        Tev->sql().setLine(d::kLinhaCondicao, QStringLiteral("AND (CODIGOCPS = :CODIGOCPS)"));
        Tev->param(QStringLiteral("CODIGOCPS")).setValue(CodigoCPS);
        CodigoPAC = PacienteDoAtendimento(*Tev, CodigoCPS);
    } else if (CodigoPAC > 0) {
        Tev->sql().setLine(d::kLinhaCondicao, QStringLiteral("AND (CODIGOPAC = :CODIGOPAC)"));
        Tev->param(QStringLiteral("CODIGOPAC")).setValue(CodigoPAC);
    }
    // An attendance without its header has no patient: its assessments would belong
    // to nobody.
    if (CodigoPAC <= 0) {
        ui::Dialogs::error(QStringLiteral("Escala não pode ser exibida pois o paciente não foi selecionado!"));
        return false;
    }
    // Must precede open(): Calcula needs the birth date to score the rows, and a date left from
    // the previous patient would give wrong ages.
    nascimento_ = NascimentoPaciente(*Tev, CodigoPAC);
    Tev->open();
    MarcaIdades();
    MostraCadastro(false);
    PageControl1->setCurrentWidget(TabSheet2);
    // Brings the warning in line with the current row, or hides it when the list is empty.
    AvaliaContraIndicacao();
    return true;
}

int TEscalaTEV::Mostra()
{
    if (!Abre())
        return QDialog::Rejected;
    return ui::Modal::exec(*this);
}

// ---------------------------------------------------------------- the row

void TEscalaTEV::NovoRegistro(db::DataSet& ds)
{
    ds.field(QStringLiteral("CODIGOCPS")).setValue(CodigoCPS);
    ds.field(QStringLiteral("CODIGOPAC")).setValue(CodigoPAC);
    ds.field(QStringLiteral("AVALIACAOENF_ID")).setValue(AvaliacaoEnf);
    // Besides ordering the list, this moment is the reference date for the patient's age in
    // Calcula.
    ds.field(QStringLiteral("DATAHORA")).setValue(QDateTime::currentDateTime());
    if (Dados)
        Dados->CarimbaInclusao(ds, TDados::Geracao::Antiga);
    // Starts each bound box at "N", so an item left alone is stored as an explicit no instead of
    // null.
    for (auto it = Itens.cbegin(); it != Itens.cend(); ++it)
        ds.field(it.key()).setValue(QStringLiteral("N"));
}

// Scores a row with the patient's age on the date of that row, so an assessment made two years ago
// keeps the age of that time when read today. A row without DATAHORA uses today's date.
void TEscalaTEV::Calcula(db::DataSet& ds)
{
    const db::Field& quando = ds.field(QStringLiteral("DATAHORA"));
    const QDate referencia = quando.isNull() ? QDate::currentDate() : quando.asDateTime().date();
    // Without a valid birth date the age counts as 0, and the row is still scored on its ticked
    // items.
    const int idade = nascimento_.isValid() ? IdadeAnos(referencia, nascimento_) : 0;
    const PontuacaoTEV p = Pontua(ds, idade);
    ds.field(QStringLiteral("RESULTADO")).setValue(p.resultado);
    ds.field(QStringLiteral("DESCRICAO")).setValue(Descricao(p.resultado));
}

// A column that is not declared, a null and any text other than "S" all count as not ticked.
// Trimming accepts a value padded with spaces, but the comparison is case-sensitive.
bool TEscalaTEV::Marcado(db::DataSet& ds, const char* coluna)
{
    const db::Field* f = ds.findField(QString::fromLatin1(coluna));
    return f && !f->isNull() && f->asString().trimmed() == QLatin1String("S");
}

// Shows the red warning when Pontua returns a message for the current row. Only the message is
// used and the score is discarded, which is why the age is passed as 0.
void TEscalaTEV::AvaliaContraIndicacao()
{
    bool marcada = false;
    // A closed dataset has no row to read. The Insert test lets the first assessment of an empty
    // list be evaluated while it is still being filled in.
    if (Tev->active() && (!Tev->isEmpty() || Tev->state() == db::State::Insert))
        marcada = !Pontua(*Tev, 0).mensagem.isEmpty();
    ContraIndicacao->setVisible(marcada);
}

// ---------------------------------------------------------------- states and pages

void TEscalaTEV::MostraCadastro(bool visivel)
{
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet1), visivel);
}

void TEscalaTEV::EstadoMudou()
{
    const db::State s = Tev->state();
    // Both a post and a cancel end in Browse, so either one leads back here. The list is selected
    // before the entry tab is hidden, so the tab widget never has to choose another page by
    // itself. Entering Insert or Edit is handled by the button handlers in MontaTela.
    if (s == db::State::Browse) {
        PageControl1->setCurrentWidget(TabSheet2);
        MostraCadastro(false);
    }
}
