/*
 * Edits and prints the referral of one attendance in a two-tab dialog: the main tab works on its
 * CPSOBS row, the complementary tab on its FICHA_REFERENCIA rows. Mostra stores CODIGOCPS, which
 * the queries, the inserts and the prints all read, so it has to run before the other actions.
 * Most fields save through bound controls, but the two memos of the main tab are plain text that
 * Mostra fills and TelaClick writes with its own statement. Both print buttons end in Imprime,
 * where id 0 stands for the main referral and a positive id for a complementary one.
 */
#include "inpatient/nursing/xTipoTransporteREG.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/xPrograma.h"
#include "data/xDados.h"
#include "inpatient/nursing/prints/xFicha_Referencia.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Modal.h"

namespace {
namespace WS_UNIDADE {

// Pairs of column name and caption. The list is bound to CPSOBS on one tab and to FICHA_REFERENCIA
// on the other, so a column added here has to exist in both tables.
constexpr std::pair<const char*, const char*> kCamposReferencia[] = {
    {"FTEMP", "Temp"}, {"FPAS", "PAS"}, {"FPAD", "PAD"}, {"FPAM", "PAM"}, {"FFC", "FC"}, {"FFR", "FR"},
    {"FSATURACAO", "Saturação"}, {"FO2", "O2"}, {"FHGT", "HGT"}, {"FGLASGOW", "Escala de Glasgow"},
    {"FRESPVERBAL", "Resposta Verbal"}, {"FRESPMOTORA", "Resposta Motora"}, {"FPESO", "Peso"},
    {"FDESTINOREGULACAO", "Solicitação de Regulação para 01:"}, {"FSOLICITADOREGULACAO", "Solicitação de Regulação para 02"},
};

// The fields of a referral, vital signs to transport, bound to `fonte`.
void camposReferencia(QWidget* pai, QGridLayout* g, db::DataSource* fonte, const QString& sufixo)
{
    int i = 0;
    for (const auto& [campo, legenda] : kCamposReferencia) {
        // Three fields to a row, each taking a label column and an edit column: i = 4 lands in row
        // 1, columns 2 and 3.
        g->addWidget(new QLabel(QString::fromUtf8(legenda), pai), i / 3, (i % 3) * 2);
        auto* e = new ui::DBEdit(fonte, QString::fromLatin1(campo), pai);
        // The suffix keeps the object names of the two tabs apart: "w_FTEMP" on the main one,
        // "w_FTEMP_C" on the complementary one.
        e->setObjectName(QStringLiteral("w_") + QString::fromLatin1(campo) + sufixo);
        g->addWidget(e, i / 3, (i % 3) * 2 + 1);
        ++i;
    }
    // Rounds up to the first free row: the 15 fields fill rows 0 to 4 and (15 + 2) / 3 gives 5; a
    // sixteenth would move the transport line to row 6.
    const int linha = (i + 2) / 3;
    g->addWidget(new QLabel(QStringLiteral("Tipo de Transporte"), pai), linha, 0);
    auto* transporte = new ui::DBComboBox(fonte, QStringLiteral("FTRANSPORTE"), pai);
    transporte->setObjectName(QStringLiteral("w_FTRANSPORTE") + sufixo);
    transporte->setItems({QStringLiteral("1- Suporte Avançado"), QStringLiteral("2- Suporte Basico")});
    g->addWidget(transporte, linha, 1, 1, 3);
}

// True while the row holds input not yet posted. It guards post and cancel and decides which
// buttons are enabled.
bool editandoReferencia(db::DataSet& ds)
{
    return ds.state() == db::State::Insert || ds.state() == db::State::Edit;
}

}  // namespace WS_UNIDADE
}  // namespace

// Makes the datasets, then the controls bound to them, then the connections. Nothing here opens
// Referencias: its state handler calls AtualizaBotoes, which touches buttons that are created
// further down.
TForm3::TForm3(QWidget* parent) : QDialog(parent)
{
    namespace d = WS_UNIDADE;
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Ficha de Encaminhamento Referência"));
    // The form works on the database and transaction of CPS1, so Dados->CPS1 must exist before the
    // form is made, and a commit here also commits whatever else is pending in that transaction.
    db::Database* banco = Dados->CPS1->database();
    db::Transaction* tr = Dados->CPS1->transaction();

    CpsObs = new db::DataSet(banco, tr, this);
    CpsObs->setObjectName(QStringLiteral("CpsObs"));
    CpsObs->sql().setLines({"SELECT * FROM CPSOBS", "WHERE CODIGOCPS = :CODIGOCPS"});
    CpsObs->setUpdateTable(QStringLiteral("CPSOBS"), QStringLiteral("CODIGOCPS"));
    CpsObs->afterPost = [](db::DataSet& r) {
        r.transaction()->commitWork();
        r.refresh();
    };
    xCpsObs = new db::DataSource(CpsObs, this);

    Referencias = new db::DataSet(banco, tr, this);
    Referencias->setObjectName(QStringLiteral("Referencias"));
    // The order by ID is what makes last() in AbreComplementares land on the referral with the
    // highest number.
    Referencias->sql().setLines({"SELECT * FROM FICHA_REFERENCIA", "WHERE CODIGOCPS = :CODIGOCPS", "ORDER BY ID"});
    Referencias->setUpdateTable(QStringLiteral("FICHA_REFERENCIA"), QStringLiteral("ID"));
    Referencias->setGeneratorField(QStringLiteral("ID"), QStringLiteral("GEN_FICHA_REFERENCIA"));
    Referencias->addField(QStringLiteral("ID"), db::FieldType::Integer).readOnly = true;
    // Ties the new row to the attendance, without which the query above would not find it again,
    // and stamps user, time, machine and program version. The texts are cut to 16 and 20
    // characters.
    Referencias->afterInsert = [this](db::DataSet& r) {
        r.field(QStringLiteral("CODIGOCPS")).setValue(CODIGOCPS);
        r.field(QStringLiteral("USER1")).setValue(Dados->UsuarioLogado());
        r.field(QStringLiteral("DATAUSER1")).setValue(QDateTime::currentDateTime());
        r.field(QStringLiteral("IP")).setValue(IPMaquina.left(16));
        r.field(QStringLiteral("VERSAO")).setValue(VersaoSistema.left(20));
    };
    // An edit stamps its own set of columns, so the stamps of the creation stay as they were.
    Referencias->afterEdit = [](db::DataSet& r) {
        r.field(QStringLiteral("USER2")).setValue(Dados->UsuarioLogado());
        r.field(QStringLiteral("DATAUSER2")).setValue(QDateTime::currentDateTime());
        r.field(QStringLiteral("IP1")).setValue(IPMaquina.left(16));
        r.field(QStringLiteral("VERSAO1")).setValue(VersaoSistema.left(20));
    };
    // Runs after a post and after a delete. Reopening the list moves to its last row, so the key
    // is taken first and located again at the end: with rows 5, 7 and 9, saving 7 reopens on 9 and
    // then returns to 7.
    auto depois = [this](db::DataSet& r) {
        // The ID returned by the statement is preferred; otherwise the current row's ID is used.
        // An empty dataset gives a null key, and the locate is skipped.
        const QVariant chave = r.returnedValues().value(QStringLiteral("ID"),
                                                        r.isEmpty() ? QVariant() : r.field(QStringLiteral("ID")).value());
        r.transaction()->commitWork();
        AbreComplementares();
        if (!chave.isNull())
            r.locate(QStringLiteral("ID"), chave);
    };
    Referencias->afterPost = depois;
    Referencias->afterDelete = depois;
    xReferencias = new db::DataSource(Referencias, this);
    // Each change of state, whether from a button or from a bound control, passes here, so the
    // button handlers don't update the buttons themselves.
    xReferencias->onStateChange = [this](db::DataSource&) { AtualizaBotoes(); };

    auto* raiz = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    raiz->addWidget(PageControl1);

    TabPrincipal = new QWidget(PageControl1);
    TabPrincipal->setObjectName(QStringLiteral("TabPrincipal"));
    PageControl1->addTab(TabPrincipal, QStringLiteral("Referência Principal"));
    auto* lp = new QVBoxLayout(TabPrincipal);
    lp->addWidget(new QLabel(QStringLiteral(" Dados Vitais"), TabPrincipal));
    auto* gp = new QGridLayout;
    d::camposReferencia(TabPrincipal, gp, xCpsObs, {});
    lp->addLayout(gp);
    lp->addWidget(new QLabel(QStringLiteral("Antibioticos em uso"), TabPrincipal));
    MemoAntibioticos = new QPlainTextEdit(TabPrincipal);
    MemoAntibioticos->setObjectName(QStringLiteral("MemoAntibioticos"));
    lp->addWidget(MemoAntibioticos);
    lp->addWidget(new QLabel(QStringLiteral("Medicamentos em uso"), TabPrincipal));
    MemoMedicamentos = new QPlainTextEdit(TabPrincipal);
    MemoMedicamentos->setObjectName(QStringLiteral("MemoMedicamentos"));
    lp->addWidget(MemoMedicamentos);
    auto* bp = new QHBoxLayout;
    Tela = new QPushButton(QStringLiteral("Tela"), TabPrincipal);
    Tela->setObjectName(QStringLiteral("Tela"));
    Fechar = new QPushButton(QStringLiteral("Fechar"), TabPrincipal);
    Fechar->setObjectName(QStringLiteral("Fechar"));
    bp->addStretch(1);
    bp->addWidget(Tela);
    bp->addWidget(Fechar);
    lp->addLayout(bp);

    TabComplementar = new QWidget(PageControl1);
    TabComplementar->setObjectName(QStringLiteral("TabComplementar"));
    PageControl1->addTab(TabComplementar, QStringLiteral("Referência Complementar"));
    auto* lc = new QVBoxLayout(TabComplementar);
    auto* barra = new QHBoxLayout;
    // Appends to the bar in call order, so the order of the calls below is the order on screen;
    // ImprimirReferencia is made after the stretch and so sits at the right end. Without its own
    // hint a button repeats its caption.
    auto botao = [&](const char* nome, const QString& legenda, const QString& dica = {}) {
        auto* b = new QPushButton(legenda, TabComplementar);
        b->setObjectName(QString::fromLatin1(nome));
        b->setToolTip(dica.isEmpty() ? legenda : dica);
        barra->addWidget(b);
        return b;
    };
    Incluir = botao("Incluir", QStringLiteral("Incluir"));
    Alterar = botao("Alterar", QStringLiteral("Alterar"));
    Excluir = botao("Excluir", QStringLiteral("Excluir"), QStringLiteral("Excluir"));
    Confirmar = botao("Confirmar", QStringLiteral("Confirmar"));
    Cancelar = botao("Cancelar", QStringLiteral("Cancelar"));
    Primeiro = botao("Primeiro", QStringLiteral("|<"), QStringLiteral("Primeiro Registro"));
    Anterior = botao("Anterior", QStringLiteral("<"), QStringLiteral("Registro Anterior"));
    Proximo = botao("Proximo", QStringLiteral(">"), QStringLiteral("Proximo Registro"));
    Ultimo = botao("Ultimo", QStringLiteral(">|"), QStringLiteral("Ultimo Registro"));
    Estado = new QLabel(TabComplementar);
    Estado->setObjectName(QStringLiteral("Estado"));
    barra->addWidget(Estado);
    barra->addStretch(1);
    ImprimirReferencia = botao("ImprimirReferencia", QStringLiteral("Imprimir Referência"));
    lc->addLayout(barra);
    auto* gc = new QGridLayout;
    gc->addWidget(new QLabel(QStringLiteral("Código"), TabComplementar), 0, 0);
    auto* id = new ui::DBEdit(xReferencias, QStringLiteral("ID"), TabComplementar);
    id->setDataReadOnly(true);
    gc->addWidget(id, 0, 1);
    auto* gv = new QGridLayout;
    d::camposReferencia(TabComplementar, gv, xReferencias, QStringLiteral("_C"));
    lc->addLayout(gc);
    lc->addLayout(gv);
    auto* memos = new QGridLayout;
    const std::pair<const char*, const char*> textos[] = {
        {"ATENDIMENTO", "HMA "}, {"EVOLUCAO", "Evolução"}, {"EXAME", "Exames Fisico"},
        {"DIAGNOSTICO", "Suspeita Diagóostica"}, {"TRATAMENTO", "Conduta Terapêutico"}, {"EXAMES_RESULTADO", "Exames"},
        {"MEDICAMENTOEMUSO", "Medicamentos em uso"}, {"ANTIBIOTICOEMUSO", "Antibioticos em uso"}};
    int i = 0;
    for (const auto& [campo, legenda] : textos) {
        // Two memos side by side, each with its caption in the row above it: i = 5 puts the
        // caption in row 4 and the memo in row 5, both in column 1.
        memos->addWidget(new QLabel(QString::fromUtf8(legenda), TabComplementar), (i / 2) * 2, i % 2);
        auto* m = new ui::DBMemo(xReferencias, QString::fromLatin1(campo), TabComplementar);
        m->setObjectName(QStringLiteral("w_") + QString::fromLatin1(campo) + QStringLiteral("_C"));
        memos->addWidget(m, (i / 2) * 2 + 1, i % 2);
        ++i;
    }
    lc->addLayout(memos, 1);

    ui::connect(Tela, &QPushButton::clicked, this, [this] { TelaClick(); });
    ui::connect(Fechar, &QPushButton::clicked, this, [this] { FecharClick(); });
    ui::connect(ImprimirReferencia, &QPushButton::clicked, this, [this] { ImprimirReferenciaClick(); });
    // The complementary referrals are read when their tab is entered, and read again on each later
    // visit.
    ui::connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        if (PageControl1->currentWidget() == TabComplementar)
            AbreComplementares();
    });
    ui::connect(Incluir, &QPushButton::clicked, this, [this] {
        if (!Referencias->active())
            AbreComplementares();
        Referencias->append();
    });
    ui::connect(Alterar, &QPushButton::clicked, this, [this] {
        if (Referencias->active() && !Referencias->isEmpty())
            Referencias->edit();
    });
    // The row is checked before the question, so the user is not asked to confirm when there is
    // nothing to delete.
    ui::connect(Excluir, &QPushButton::clicked, this, [this] {
        if (Referencias->active() && !Referencias->isEmpty() &&
            ui::Dialogs::ask(QStringLiteral("Excluir AIH Complementar?")))
            Referencias->remove();
    });
    ui::connect(Confirmar, &QPushButton::clicked, this, [this] {
        if (WS_UNIDADE::editandoReferencia(*Referencias))
            Referencias->post();
    });
    ui::connect(Cancelar, &QPushButton::clicked, this, [this] {
        if (WS_UNIDADE::editandoReferencia(*Referencias))
            Referencias->cancel();
    });
    // The four moves don't check the state themselves; they rely on AtualizaBotoes disabling their
    // buttons during an insert or edit.
    ui::connect(Primeiro, &QPushButton::clicked, this, [this] { Referencias->first(); });
    ui::connect(Anterior, &QPushButton::clicked, this, [this] { Referencias->prior(); });
    ui::connect(Proximo, &QPushButton::clicked, this, [this] { Referencias->next(); });
    ui::connect(Ultimo, &QPushButton::clicked, this, [this] { Referencias->last(); });
    AtualizaBotoes();
}

// Defaulted here and not in the header because the unique_ptr members need the complete page types
// to delete them, and the header only declares those types.
TForm3::~TForm3() = default;

// Finds the form by the object name given in the constructor, looking only at direct children so
// that a form kept by a nested widget is not taken. A new one belongs to `dono` and is destroyed
// with it.
TForm3& TForm3::Da(QWidget& dono)
{
    if (auto* f = dono.findChild<TForm3*>(QStringLiteral("Form3"), Qt::FindDirectChildrenOnly))
        return *f;
    return *new TForm3(&dono);
}

// The same form serves one attendance after another, so everything left from the previous one is
// replaced before it is shown. The result is that of the modal run.
int TForm3::Mostra(int codigocps)
{
    CODIGOCPS = codigocps;
    // Going back to the main tab also makes the next visit to the complementary tab a real tab
    // change, which is what reloads its list for the new attendance.
    PageControl1->setCurrentWidget(TabPrincipal);
    CpsObs->close();
    CpsObs->param(QStringLiteral("CODIGOCPS")).setValue(codigocps);
    CpsObs->open();
    // An attendance without a CPSOBS row gets empty memos; otherwise the texts of the one shown
    // before would remain.
    const bool linha = !CpsObs->isEmpty();
    MemoAntibioticos->setPlainText(linha ? CpsObs->field(QStringLiteral("ANTIBIOTICOEMUSO")).asString() : QString());
    MemoMedicamentos->setPlainText(linha ? CpsObs->field(QStringLiteral("MEDICAMENTOEMUSO")).asString() : QString());
    return ui::Modal::exec(*this);
}

// Made at the first print and then kept by the form, so the references handed to Composto stay
// valid between prints.
TFichaReferencia& TForm3::Pagina1()
{
    if (!pagina1_)
        pagina1_ = std::make_unique<TFichaReferencia>();
    return *pagina1_;
}

TFichaReferencia2& TForm3::Pagina2()
{
    if (!pagina2_)
        pagina2_ = std::make_unique<TFichaReferencia2>();
    return *pagina2_;
}

// Reads the list again for the current CODIGOCPS and stands on its last row. The dataset is closed
// first so that opening it runs the query with the new parameter.
void TForm3::AbreComplementares()
{
    Referencias->close();
    Referencias->param(QStringLiteral("CODIGOCPS")).setValue(CODIGOCPS);
    Referencias->open();
    Referencias->last();
    AtualizaBotoes();
}

// The two groups of buttons exclude each other: while a row is being edited only Confirmar and
// Cancelar work, otherwise only the others do.
void TForm3::AtualizaBotoes()
{
    const bool editando = WS_UNIDADE::editandoReferencia(*Referencias);
    for (QPushButton* b : {Incluir, Alterar, Excluir, Primeiro, Anterior, Proximo, Ultimo, ImprimirReferencia})
        b->setEnabled(!editando);
    Confirmar->setEnabled(editando);
    Cancelar->setEnabled(editando);
    // Any state other than insert or edit, a closed dataset included, reads "Navegando...".
    const db::State s = Referencias->state();
    Estado->setText(s == db::State::Insert ? QStringLiteral("Incluindo...")
                    : s == db::State::Edit ? QStringLiteral("Editando...")
                                           : QStringLiteral("Navegando..."));
}

// Saves the whole main referral, prints it and closes the dialog with Accepted. The steps have to
// stay in this order for the print to come after the data is stored.
void TForm3::TelaClick()
{
    // Pending input of the bound fields goes first; the statement below writes only the two memo
    // columns. Matching on CODIGOCPS, it updates the attendance's row or creates it when there is
    // none.
    if (WS_UNIDADE::editandoReferencia(*CpsObs))
        CpsObs->post();
    // The memo texts go in as bound values, whatever they hold.
    db::exec(*CpsObs->database(),
             QStringLiteral("UPDATE OR INSERT INTO CPSOBS (CODIGOCPS, ANTIBIOTICOEMUSO, MEDICAMENTOEMUSO) "
                            "VALUES (:CODIGOCPS, :ANTIBIOTICOEMUSO, :MEDICAMENTOEMUSO) MATCHING (CODIGOCPS)"),
             {{"CODIGOCPS", CODIGOCPS},
              {"ANTIBIOTICOEMUSO", MemoAntibioticos->toPlainText()},
              {"MEDICAMENTOEMUSO", MemoMedicamentos->toPlainText()}},
             CpsObs->transaction());
    // The commit in afterPost came before the memo statement, so that statement needs one of its
    // own; the refresh then brings the stored memo texts into CpsObs.
    CpsObs->transaction()->commitWork();
    CpsObs->refresh();
    Imprime(0);
    accept();
}

// Posts pending input of the bound fields but leaves the memo texts alone, which only TelaClick
// writes. Rejected therefore means that nothing was printed, not that nothing was saved.
void TForm3::FecharClick()
{
    if (WS_UNIDADE::editandoReferencia(*CpsObs))
        CpsObs->post();
    reject();
}

void TForm3::ImprimirReferenciaClick()
{
    // Before the list is opened, or when it has no rows, there is no ID to print.
    if (!Referencias->active() || Referencias->isEmpty())
        return;
    Imprime(Referencias->field(QStringLiteral("ID")).asInteger());
}

// Imprime(0) marks the print "N" for the main referral; Imprime(42) marks it "S" and hands 42 to
// both pages.
void TForm3::Imprime(int id)
{
    // Each print says which referral it is, so no print shows the previous one's.
    complementar = id > 0 ? QStringLiteral("S") : QStringLiteral("N");
    TFichaReferencia& p1 = Pagina1();
    TFichaReferencia2& p2 = Pagina2();
    // The pages are of different classes, and a braced list needs a single type, hence the casts
    // to their common base.
    for (auto* p : {static_cast<report::Report*>(&p1), static_cast<report::Report*>(&p2)})
        p->title = QStringLiteral("Ficha de Referência");
    p1.CODIGOCPS = p2.CODIGOCPS = CODIGOCPS;
    p1.IdComplementar = p2.IdComplementar = id;
    Composto.title = QStringLiteral("Ficha de Referência");
    Composto.duplex = true;
    // Assigned anew at each print, so the pages are not added twice. The captured references point
    // to pages the form owns, not to locals, and remain usable after this method returns.
    Composto.onAddReports = [&p1, &p2](report::CompositeReport& c) {
        c.add(p1);
        c.add(p2);
    };
    Composto.preview();
}
