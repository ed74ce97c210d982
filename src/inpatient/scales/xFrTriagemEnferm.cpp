/*
 * Edits the nursing triages of one attendance through data-bound controls that are built in code.
 * AbrirTriagem sets the attendance and runs the query; after that the dataset's state drives the
 * screen, because state changes reach EstadoMudou through the data source, and it switches the
 * buttons and repaints the risk colour. The button handlers test the state again before they touch
 * the dataset. Gravar posts, which runs the checks of AntesDeGravar, and then commits. auxCodCPS
 * carries the attendance from AbrirTriagem to the rows that Incluir appends.
 */
#include "inpatient/scales/xFrTriagemEnferm.h"
#include "inpatient/scales/xProtocoloEscala.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/xDados.h"
#include "inpatient/scales/prints/xFicha_AdmissaPacAcol.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/EngineError.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

namespace {
namespace WS_UNIDADE {

// One entry per check box, with its caption and its CPSTRIAGEM column. MontaTela lays the boxes
// out in this order, so moving an entry moves its box. The column is also the key in Situacoes and
// the object name, so it must stay unique.
const struct {
    const char* legenda;
    const char* coluna;
} situacoes[] = {
    {"Abdome Distendido", "ABD_DISTENDIDO"},
    {"Abdome Dolorido", "ABD_DOLORIDO"},
    {"Alcoolismo", "ALCOOLISMO"},
    {"Anorexia", "ANOREXIA"},
    {"Ancioso", "ANCIOSO"},
    {"Coma", "COMA"},
    {"Crise Hipertensiva", "CRISE_HIPERT"},
    {"Diabetes", "DIABETES"},
    {"HAS", "HAS"},
    {"Náuseas/Vomito", "NAUSEAS"},
    {"Confuso", "CONFUSO"},
    {"Consciênte", "CONSCIENTE"},
    {"Convulsões", "CONVULSOES"},
    {"Deprimido", "DEPRIMIDO"},
    {"Dispnéia", "DISPNEIA"},
    {"Tosse Produtiva", "TOSSE_PRODUT"},
    {"Doença Renal", "DOENCA_RENAL"},
    {"Dor Torácica", "DOR_TORACICA"},
    {"Inapetência", "INAPETENCIA"},
    {"Mialgia", "MIALGIA"},
    {"Mobilidade Física Mantida", "MOB_FISICA_MANT"},
    {"Mobilidade Física Prejudicada", "MOB_FISICA_PREJ"},
    {"Sonolento", "SONOLENTO"},
    {"Tabagismo", "TABAGISMO"},
    {"Tontura", "TONTURA"},
    {"Tosse", "TOSSE"},
};

// Blanks count as empty too, so a description made only of spaces does not satisfy AntesDeGravar.
bool vazioTriagem(const db::Field& f)
{
    return f.isNull() || f.asString().trimmed().isEmpty();
}

}  // namespace WS_UNIDADE
}  // namespace

TFrTriagemEnferm::TFrTriagemEnferm(QWidget* parent, db::Database* banco, db::Transaction* transacao) : QWidget(parent)
{
    // LigaEscalas creates this frame without a database or transaction, so both may arrive null;
    // this call comes before the dataset takes them.
    ConexaoDaEscala(banco, transacao);
    CPSTriagem = new db::DataSet(banco, transacao, this);
    CPSTriagem->setObjectName(QStringLiteral("CPSTriagem"));
    // The inner join leaves out a triage whose attendance has no row in CPS1, though no column of
    // CPS1 is selected.
    CPSTriagem->sql().setLines({QStringLiteral("SELECT CPSTRIAGEM.* FROM CPSTRIAGEM"),
                                QStringLiteral("INNER JOIN CPS1 ON CPS1.CODIGOCPS = CPSTRIAGEM.CODIGOCPS"),
                                QStringLiteral("WHERE CPSTRIAGEM.CODIGOCPS =:CODIGOCPS")});
    // The query joins two tables, so the one to write and its key are named here.
    CPSTriagem->setUpdateTable(QStringLiteral("CPSTRIAGEM"), QStringLiteral("INDICE"));
    CPSTriagem->setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_CPSTRIAGEM"));
    CPSTriagem->addField(QStringLiteral("RISCO"), db::FieldType::SmallInt);
    CPSTriagem->addField(QStringLiteral("PRINC_QUEIXAS"), db::FieldType::Memo);
    // Ties a new row to the open attendance; without it the WHERE clause would not find the row
    // again. auxCodCPS is a double, hence the rounding to a whole key.
    CPSTriagem->afterInsert = [this](db::DataSet& ds) {
        ds.field(QStringLiteral("CODIGOCPS")).setValue(qRound64(auxCodCPS));
    };
    // AntesDeGravar throws to refuse a record, which stops the post before anything is written.
    CPSTriagem->beforePost = [this](db::DataSet& ds) { AntesDeGravar(ds); };
    xCPSTriagem = new db::DataSource(CPSTriagem, this);
    xCPSTriagem->onStateChange = [this](db::DataSource&) { EstadoMudou(); };
    // Repaints when the data changes as well as on a state change, so the colour follows the class
    // while it is being chosen.
    xCPSTriagem->onDataChange = [this](db::DataSource&, db::Field*) { PintaRisco(); };
    MontaTela();
}

TFrTriagemEnferm::~TFrTriagemEnferm()
{
    // The data source is a child of this widget and is destroyed only after this body has run.
    // Clearing the handlers keeps a late notification from calling into a frame that is already
    // half destroyed.
    xCPSTriagem->onStateChange = nullptr;
    xCPSTriagem->onDataChange = nullptr;
    // The sheet is created without a parent, so nothing else in this class frees it; if nothing
    // was printed the pointer is null and the delete does nothing.
    delete Ficha;
}

void TFrTriagemEnferm::MontaTela()
{
    namespace d = WS_UNIDADE;
    // Declares the column as a text field unless the dataset already has it, then binds an edit to
    // it. The edit starts as a child of the frame and moves to the group box once it enters that
    // box's layout.
    const auto texto = [this](const char* coluna, int tamanho) {
        if (!CPSTriagem->findField(QString::fromLatin1(coluna)))
            CPSTriagem->addField(QString::fromLatin1(coluna), db::FieldType::String, tamanho);
        auto* e = new ui::DBEdit(xCPSTriagem, QString::fromLatin1(coluna), this);
        e->setObjectName(QString::fromLatin1(coluna));
        return e;
    };
    // The box is kept in a one-character column; AntesDeGravar reads "S" as ticked.
    const auto caixa = [this](const QString& legenda, const char* coluna, QWidget* pai) {
        CPSTriagem->addField(QString::fromLatin1(coluna), db::FieldType::String, 1);
        auto* c = new ui::DBCheckBox(legenda, xCPSTriagem, QString::fromLatin1(coluna), pai);
        c->setObjectName(QString::fromLatin1(coluna));
        return c;
    };
    auto* layout = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    Risco = new ui::DBRadioGroup(QStringLiteral(" Classificação de Risco "), this);
    Risco->setObjectName(QStringLiteral("Risco"));
    // The second list holds the values stored in RISCO, matched to the captions by position.
    // CorRisco uses the same numbers, so a change here needs one there.
    Risco->setItems({QStringLiteral("Vermelho"), QStringLiteral("Amarelo"), QStringLiteral("Verde"),
                     QStringLiteral("Azul")},
                    {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    Risco->setColumns(2);
    // Makes Qt fill the group with the Window colour that PintaRisco sets.
    Risco->setAutoFillBackground(true);
    Risco->bind(xCPSTriagem, QStringLiteral("RISCO"));
    topo->addWidget(Risco);
    auto* queixas = new QGroupBox(QStringLiteral(" Principais Queixas "), this);
    auto* lq = new QVBoxLayout(queixas);
    PrincQueixas = new ui::DBMemo(xCPSTriagem, QStringLiteral("PRINC_QUEIXAS"), queixas);
    PrincQueixas->setObjectName(QStringLiteral("PRINC_QUEIXAS"));
    lq->addWidget(PrincQueixas);
    topo->addWidget(queixas, 1);
    layout->addLayout(topo);

    auto* situacao = new QGroupBox(QStringLiteral(" Doença Prévia / Situação Clínica "), this);
    auto* grade = new QGridLayout(situacao);
    int n = 0;
    for (const auto& s : d::situacoes) {
        ui::DBCheckBox* c = caixa(QString::fromUtf8(s.legenda), s.coluna, situacao);
        Situacoes.insert(QString::fromLatin1(s.coluna), c);
        // Four boxes to a row: the sixth entry has n = 5 and lands in row 1, column 1.
        grade->addWidget(c, n / 4, n % 4);
        ++n;
    }
    // Rounds up to the first free row. With 26 boxes, (26 + 3) / 4 gives 7, and the last box sits
    // in row 6. The controls below count their rows from here, so a longer table pushes them down
    // by itself.
    const int linha = (n + 3) / 4;
    Cancer = caixa(QStringLiteral("Câncer, Especifique:"), "CANCER", situacao);
    CarcerDesc = texto("CARCER_DESC", 100);
    Cardiaca = caixa(QStringLiteral("Doença Cardíaca, Especifique:"), "CARDIACA", situacao);
    CardiacaDesc = texto("CARDIACA_DESC", 100);
    grade->addWidget(Cancer, linha, 0);
    grade->addWidget(CarcerDesc, linha, 1, 1, 3);
    grade->addWidget(Cardiaca, linha + 1, 0);
    grade->addWidget(CardiacaDesc, linha + 1, 1, 1, 3);
    DadosVitais = texto("DADOS_VITAIS", 100);
    grade->addWidget(new QLabel(QStringLiteral("Dados Vitais:"), situacao), linha + 2, 0);
    grade->addWidget(DadosVitais, linha + 2, 1, 1, 3);
    auto* sinais = new QHBoxLayout;
    // Each entry holds the address of a member pointer, so the loop below fills the members
    // themselves. The columns are text of up to 15 characters, so no numeric check applies to them
    // here.
    const struct {
        const char* rotulo;
        const char* coluna;
        const char* unidade;
        ui::DBEdit** edit;
    } vitais[] = {{"PA:", "PA", "mmHg", &PA},   {"P:", "P", "bpm", &P},       {"FR:", "FR", "inc/min", &FR},
                  {"T:", "T", "ºC", &T},       {"HGT:", "HGT", "mg/dl", &HGT}};
    for (const auto& v : vitais) {
        *v.edit = texto(v.coluna, 15);
        sinais->addWidget(new QLabel(QString::fromUtf8(v.rotulo), situacao));
        sinais->addWidget(*v.edit);
        sinais->addWidget(new QLabel(QString::fromUtf8(v.unidade), situacao));
    }
    grade->addLayout(sinais, linha + 3, 0, 1, 4);
    MedicacaoUsual = texto("MEDICACAO_USUAL", 100);
    grade->addWidget(new QLabel(QStringLiteral("Medicação Usual:"), situacao), linha + 4, 0);
    grade->addWidget(MedicacaoUsual, linha + 4, 1, 1, 3);
    layout->addWidget(situacao);

    auto* baixo = new QHBoxLayout;
    // These memos write to text columns of limited length, 300 and 500 characters, unlike
    // PRINC_QUEIXAS, which is declared as a Memo field.
    const auto memo = [&](const QString& titulo, const char* coluna, int tamanho) {
        CPSTriagem->addField(QString::fromLatin1(coluna), db::FieldType::String, tamanho);
        auto* g = new QGroupBox(titulo, this);
        auto* l = new QVBoxLayout(g);
        auto* m = new ui::DBMemo(xCPSTriagem, QString::fromLatin1(coluna), g);
        m->setObjectName(QString::fromLatin1(coluna));
        l->addWidget(m);
        baixo->addWidget(g);
        return m;
    };
    Alergia = memo(QStringLiteral(" Alergia: "), "ALERGIA", 300);
    Encaminhamento = memo(QStringLiteral(" Encaminhamento: "), "ENCAMINHAMENTO", 500);
    layout->addLayout(baixo);

    auto* barra = new QHBoxLayout;
    const auto botao = [&](const char* nome, const char* dica) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setToolTip(QString::fromUtf8(dica));
        b->setText(QString::fromUtf8(dica));
        barra->addWidget(b);
        return b;
    };
    btIncluir = botao("btIncluir", "Incluir");
    btAlterar = botao("btAlterar", "Alterar");
    btExcluir = botao("btExcluir", "Excluir");
    btGravar = botao("btGravar", "Gravar");
    btCancelar = botao("btCancelar", "Cancelar");
    btImprimir = botao("btImprimir", "Imprimir");
    btImprimir2 = botao("btImprimir2", "Imprimir");
    barra->addStretch(1);
    layout->addLayout(barra);
    ui::connect(btIncluir, &QPushButton::clicked, this, [this] { Incluir(); });
    ui::connect(btAlterar, &QPushButton::clicked, this, [this] { Alterar(); });
    ui::connect(btGravar, &QPushButton::clicked, this, [this] { Gravar(); });
    ui::connect(btCancelar, &QPushButton::clicked, this, [this] { Cancelar(); });
    ui::connect(btImprimir, &QPushButton::clicked, this, [this] { Imprimir(); });
    // Until the first state change only the prints stand enabled.
    for (QPushButton* b : {btIncluir, btAlterar, btExcluir, btGravar, btCancelar})
        b->setEnabled(false);
    // The dataset is still closed at this point, so the group starts white.
    PintaRisco();
}

// Loads the triages of one attendance and makes it the target of new ones. It closes the dataset
// first so that the query runs again with the new parameter.
void TFrTriagemEnferm::AbrirTriagem(double CPS)
{
    CPSTriagem->close();
    CPSTriagem->param(QStringLiteral("CODIGOCPS")).setValue(qRound64(CPS));
    CPSTriagem->open();
    // Zero or a negative number leaves 0 here, which keeps Incluir from appending a row without an
    // attendance.
    auxCodCPS = 0;
    if (CPS > 0)
        auxCodCPS = CPS;
    // A state change raised while opening still saw the previous auxCodCPS, so the buttons are
    // worked out again with the new one.
    EstadoMudou();
}

// Maps the stored class to its colour: 2 gives yellow, while null or a number outside 1 to 4 gives
// white.
QColor TFrTriagemEnferm::CorRisco(const QVariant& risco)
{
    if (risco.isNull() || !risco.isValid())
        return Qt::white;
    switch (risco.toInt()) {
    case 1: return Qt::red;
    case 2: return Qt::yellow;
    case 3: return Qt::green;
    case 4: return Qt::blue;
    default: return Qt::white;
    }
}

void TFrTriagemEnferm::PintaRisco()
{
    QVariant risco;
    // The field is read only when there is a record. The Insert test covers the first triage of an
    // attendance, where the dataset may still count as empty while the row is being typed.
    if (CPSTriagem->active() && (!CPSTriagem->isEmpty() || CPSTriagem->state() == db::State::Insert)) {
        const db::Field& f = CPSTriagem->field(QStringLiteral("RISCO"));
        if (!f.isNull())
            risco = f.asInteger();
    }
    QPalette p = Risco->palette();
    p.setColor(QPalette::Window, CorRisco(risco));
    Risco->setPalette(p);
}

// Single place where the buttons are enabled. Browse allows a new action and Insert or Edit allows
// only saving or cancelling, so the two groups are never enabled together; on a closed dataset all
// of them are off.
void TFrTriagemEnferm::EstadoMudou()
{
    const db::State s = CPSTriagem->state();
    const bool navegando = s == db::State::Browse;
    const bool editando = s == db::State::Insert || s == db::State::Edit;
    // No triage is made for attendance 0.
    btIncluir->setEnabled(navegando && auxCodCPS > 0);
    // Editing needs a current row, which an attendance without triages does not have.
    btAlterar->setEnabled(navegando && !CPSTriagem->isEmpty());
    btExcluir->setEnabled(navegando);
    btImprimir->setEnabled(navegando);
    btImprimir2->setEnabled(navegando);
    btGravar->setEnabled(editando);
    btCancelar->setEnabled(editando);
    PintaRisco();
}

// Checks the record before it is posted and stops at the first failure, so the user sees one
// message at a time. A ticked CANCER or CARDIACA needs its description: "S" with a description of
// two spaces is refused, while an unticked box is not checked at all.
void TFrTriagemEnferm::AntesDeGravar(db::DataSet& ds)
{
    namespace d = WS_UNIDADE;
    // The throw ends the post, so the checks below it and the commit in Gravar do not run.
    const auto recusa = [](const QString& mensagem, QWidget* foco) {
        ui::Dialogs::error(mensagem);
        foco->setFocus();
        throw db::Abort();
    };
    if (d::vazioTriagem(ds.field(QStringLiteral("RISCO"))))
        recusa(QStringLiteral("Favor informar a Classificação de Risco."), Risco);
    if (ds.field(QStringLiteral("CANCER")).asString() == QLatin1String("S") &&
        d::vazioTriagem(ds.field(QStringLiteral("CARCER_DESC"))))
        recusa(QStringLiteral("Favor especificar o tipo de Câncer."), CarcerDesc);
    if (ds.field(QStringLiteral("CARDIACA")).asString() == QLatin1String("S") &&
        d::vazioTriagem(ds.field(QStringLiteral("CARDIACA_DESC"))))
        recusa(QStringLiteral("Favor especificar o tipo de doença cardíaca."), CardiacaDesc);
}

// Repeats the conditions of the button, because the method is public and can be called without it.
void TFrTriagemEnferm::Incluir()
{
    if (CPSTriagem->state() == db::State::Browse && auxCodCPS > 0)
        CPSTriagem->append();
}

void TFrTriagemEnferm::Alterar()
{
    if (CPSTriagem->state() == db::State::Browse && !CPSTriagem->isEmpty())
        CPSTriagem->edit();
}

void TFrTriagemEnferm::Gravar()
{
    const db::State s = CPSTriagem->state();
    if (s != db::State::Insert && s != db::State::Edit)
        return;
    // The post must come before the commit. If AntesDeGravar refuses the record, the exception
    // leaves this method here and nothing is committed.
    CPSTriagem->post();
    CPSTriagem->transaction()->commitWork();
}

// Drops the edit in progress; it was not posted, so no transaction step follows.
void TFrTriagemEnferm::Cancelar()
{
    const db::State s = CPSTriagem->state();
    if (s == db::State::Insert || s == db::State::Edit)
        CPSTriagem->cancel();
}

void TFrTriagemEnferm::Imprimir()
{
    if (!CPSTriagem->active() || CPSTriagem->isEmpty())
        return;
    if (!Ficha)
        Ficha = new TFicha_AdmissaPacAcol;
    // The sheet object is kept between prints, so the attendance has to be set again each time
    // before it is shown.
    Ficha->CPS = CPSTriagem->field(QStringLiteral("CODIGOCPS")).asString();
    Ficha->Visualiza();
}
