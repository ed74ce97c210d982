// "Receitas" / "Prod. Manipulados": the compounded products prescribed in the attendance,
// each taken from the stock's catalogue with its standard text, and their prescription;
// and, on "Sinais vitais", the drugs given in each vital-signs entry.
#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>

#include "consultation/documents/xFormaImpressa.h"
#include "consultation/documents/xManipulados.h"
#include "printing/documents/xPapelImpresso.h"
#include "consultation/documents/xReceitaManipulado.h"
#include "printing/documents/xSaidaImpresso.h"
#include "consultation/desk/xCad_CPSMed_p.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Units.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBRichEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

namespace {
namespace WS_UNIDADE {

// The datasets of the page live with the desk.
struct DonoManipulados : QObject {
    // The holder keeps TManipulados by value, so when Qt deletes the desk's children the datasets
    // go with it. Nobody else may delete them.
    DonoManipulados(TDados& dados, QObject* pai) : QObject(pai), m(dados) {}
    TManipulados m;
};

// Returns the pointer it was given, so a control is created, named and stored in one expression.
// The name is read as Latin-1.
template <class W>
W* nomeDoControle(W* w, const char* nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

// A row being appended counts as being edited. The button states and the save, cancel and print
// handlers all rest on this one test.
bool emEdicao(const db::DataSet& ds)
{
    return ds.state() == db::State::Insert || ds.state() == db::State::Edit;
}

}  // namespace WS_UNIDADE
}  // namespace

// Builds the page and wires it without opening any dataset; tsManipuladoShow and the click
// handlers do that on demand. The second half, for the vital-signs drugs, is skipped when that tab
// does not exist, so anything every desk needs must go above that return.
void TCad_CPSMed::ligaManipulados()
{
    namespace d = WS_UNIDADE;
    // d_ only borrows this pointer: it points inside the holder, whose parent is the desk.
    d_->Manipulados = &(new d::DonoManipulados(dados_, this))->m;
    db::DataSet& cps = *d_->Manipulados->CPSManipulado;
    db::Field& descricao = cps.addField(QStringLiteral("DESCRICAO"), db::FieldType::String, 50);
    descricao.displayLabel = QStringLiteral("Descrição");
    descricao.required = true;
    db::Field& data = cps.addField(QStringLiteral("DATA"), db::FieldType::DateTime);
    data.displayLabel = QStringLiteral("Data");
    data.required = true;
    data.displayFormat = QStringLiteral("dd/mm/yyyy");
    data.editMask = QStringLiteral("!99/99/0000;1;_");
    d_->xManipulado = new db::DataSource(d_->Manipulados->Manipulados.get(), this);

    QWidget* p = d_->tsManipulado;
    auto* divisor = new QSplitter(p);
    p->layout()->addWidget(divisor);
    d_->DBGrid10 = d::nomeDoControle(new ui::DBGrid(d_->xManipulado, divisor), "DBGrid10");
    d_->DBGrid10->setGridReadOnly(true);
    d_->DBGrid10->setRowSelect(true);
    // The catalogue grid is a picker: read-only, whole rows, no appended row. It reaches the
    // prescription only through the double-click handler.
    d_->DBGrid10->allowAppend = false;
    d_->DBGrid10->addColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Prod. Manipulado"), 220);
    auto* direita = new QWidget(divisor);
    auto* l = new QVBoxLayout(direita);
    l->setContentsMargins(0, 0, 0, 0);
    d_->GridManipulado = d::nomeDoControle(new ui::DBGrid(d_->Manipulados->xCPSManipulado.get(), direita), "GridManipulado");
    // New rows come from IncCadManip or from a double-click on the catalogue, not from moving past
    // the last line of this grid.
    d_->GridManipulado->allowAppend = false;
    d_->GridManipulado->addColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 200);
    d_->GridManipulado->addColumn(QStringLiteral("DATA"), QStringLiteral("Data"), 80);
    d_->GridManipulado->addColumn(QStringLiteral("QTDE"), QStringLiteral("Qtde"), 40);
    d_->GridManipulado->addColumn(QStringLiteral("OBS"), QStringLiteral("Observação"), 200);
    l->addWidget(d_->GridManipulado);
    // Bound to the same source as the grid above, so it shows and edits the TEXTO of the grid's
    // current row, the same field ImpCadManipClick prints.
    d_->DBRichEdit4 = d::nomeDoControle(
        new ui::DBRichEdit(d_->Manipulados->xCPSManipulado.get(), QStringLiteral("TEXTO"), direita), "DBRichEdit4");
    l->addWidget(d_->DBRichEdit4, 1);
    auto* botoes = new QHBoxLayout;
    d_->IncCadManip = d::nomeDoControle(new QPushButton(QStringLiteral("Incluir novo Impresso"), direita), "IncCadManip");
    d_->DelCadManip = d::nomeDoControle(new QPushButton(QStringLiteral("Excluir Impresso"), direita), "DelCadManip");
    d_->GravCadManip = d::nomeDoControle(new QPushButton(QStringLiteral("Gravar Impresso"), direita), "GravCadManip");
    d_->CanCadManip = d::nomeDoControle(new QPushButton(QStringLiteral("Cancelar"), direita), "CanCadManip");
    d_->ImpCadManip = d::nomeDoControle(new QPushButton(QStringLiteral("Receita Médica"), direita), "ImpCadManip");
    d_->CheckBox8 = d::nomeDoControle(new QCheckBox(QStringLiteral("Direto p/ Impressora"), direita), "CheckBox8");
    // Starts ticked; ImpCadManipClick reads the box at each click and hands its value to the
    // output step.
    d_->CheckBox8->setChecked(true);
    for (QWidget* w : std::initializer_list<QWidget*>{d_->IncCadManip, d_->DelCadManip, d_->GravCadManip, d_->CanCadManip, d_->ImpCadManip,
                                                      d_->CheckBox8})
        botoes->addWidget(w);
    botoes->addStretch();
    l->addLayout(botoes);

    d_->DBGrid10->onDblClick = [this](ui::DBGrid&) { DBGrid10DblClick(); };
    ui::connect(d_->IncCadManip, &QPushButton::clicked, this, [this] { IncCadManipClick(); });
    ui::connect(d_->DelCadManip, &QPushButton::clicked, this, [this] { DelCadManipClick(); });
    ui::connect(d_->GravCadManip, &QPushButton::clicked, this, [this] { GravCadManipClick(); });
    ui::connect(d_->CanCadManip, &QPushButton::clicked, this, [this] { CanCadManipClick(); });
    ui::connect(d_->ImpCadManip, &QPushButton::clicked, this, [this] { ImpCadManipClick(); });
    d_->Manipulados->xCPSManipulado->onStateChange = [this](db::DataSource&) { xCPSManipuladoStateChange(); };
    // The signal comes only when the tab changes, so a page that is already current at start-up is
    // not opened by it. Another handler in ligaModelos listens to the same signal, and both run.
    ui::connect(d_->PageControl6, &QTabWidget::currentChanged, this, [this] {
        if (d_->PageControl6->currentWidget() == d_->tsManipulado)
            tsManipuladoShow();
    });
    // Called once by hand because no state change has happened yet and new Qt buttons start
    // enabled. With the dataset closed, this leaves Include on and Save and Cancel off.
    xCPSManipuladoStateChange();

    // The drugs of the current vital-signs entry.
    if (!d_->TabSinaisVitais)
        return;
    const TDados::Conexoes& c = dados_.conexoes();
    d_->DrogasBalanco = d::nomeDoControle(new db::DataSet(c.Fatura, c.TransFatura, this), "DrogasBalanco");
    d_->DrogasBalanco->sql().setText(
        QStringLiteral("SELECT INDICE, NUMERO, CODIGOMM, NOME, QUANTIDADE, USER1, USER2, DATAUSER1, DATAUSER2, VERSAO1, "
                       "VERSAO2, IP1, IP2 FROM MEDICAMENTOBALANCO WHERE NUMERO = :EVOLUCAO ORDER BY INDICE"));
    d_->DrogasBalanco->setUpdateTable(QStringLiteral("MEDICAMENTOBALANCO"), QStringLiteral("INDICE"));
    d_->DrogasBalanco->setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_MEDICAMENTOBALANCO"));
    // The :EVOLUCAO parameter bears the name of the master's key field, and this link makes the
    // drugs follow the current entry. The refresh in depois relies on it.
    d_->DrogasBalanco->setMasterSource(d_->xEvolucao);
    dados_.RegistraChave(*d_->DrogasBalanco, QStringLiteral("INDICE"));
    // NUMERO must carry the entry's key: a drug saved without it would not match the WHERE and
    // would be gone from the grid at the next open.
    d_->DrogasBalanco->onNewRecord = [this](db::DataSet& ds) {
        ds.field(QStringLiteral("NUMERO")).setValue(d_->Evolucao->field(QStringLiteral("EVOLUCAO")).value());
        dados_.CarimbaInclusao(ds, TDados::Geracao::Nova);
    };
    d_->DrogasBalanco->afterEdit = [this](db::DataSet& ds) { dados_.CarimbaAlteracao(ds, TDados::Geracao::Nova); };
    // Shared by post and delete, since both change the totals shown in the entries' list.
    auto depois = [this](db::DataSet& ds) {
        dados_.PacienteAfterPost(ds);
        // The entries' list shows what the drugs add up to; the drugs follow it back.
        if (d_->Evolucao->active()) {
            // Both keys are read before the close, which loses the positions. With entry 12
            // current and drug 40 just posted, the list is reopened, moved back to 12, and the
            // drugs are then moved back to 40. After the last drug is deleted there is no key to
            // keep, and droga stays invalid.
            const QVariant atual = d_->Evolucao->field(QStringLiteral("EVOLUCAO")).value();
            const QVariant droga = ds.isEmpty() ? QVariant() : ds.field(QStringLiteral("INDICE")).value();
            d_->Evolucao->close();
            d_->Evolucao->open();
            // Without this step the drugs would follow whichever entry the reopened list starts
            // on.
            d_->Evolucao->locate(QStringLiteral("EVOLUCAO"), atual);
            if (!ds.active())
                ds.open();
            if (droga.isValid())
                ds.locate(QStringLiteral("INDICE"), droga);
        }
    };
    d_->DrogasBalanco->afterPost = depois;
    d_->DrogasBalanco->afterDelete = depois;
    d_->xDrogasBalanco = new db::DataSource(d_->DrogasBalanco, this);
    d_->GridDrogasBalanco = d::nomeDoControle(new ui::DBGrid(d_->xDrogasBalanco, d_->TabSinaisVitais), "GridDrogasBalanco");
    d_->GridDrogasBalanco->addColumn(QStringLiteral("CODIGOMM"), QStringLiteral("Codigo"), 60);
    d_->GridDrogasBalanco->addColumn(QStringLiteral("NOME"), QStringLiteral("Descrição da Droga"), 240);
    d_->GridDrogasBalanco->addColumn(QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade (ml)"), 90);
    d_->GridDrogasBalanco->addColumn(QStringLiteral("USER1"), QStringLiteral("Usuário"), 60);
    d_->TabSinaisVitais->layout()->addWidget(d_->GridDrogasBalanco);
    // The drugs are opened only once the entries are open, because their parameter and the NUMERO
    // of new rows come from there. An already open dataset is left alone and keeps its position.
    ui::connect(d_->PageControl1, &QTabWidget::currentChanged, this, [this] {
        if (d_->PageControl1->currentWidget() == d_->TabSinaisVitais && d_->Evolucao->active() && !d_->DrogasBalanco->active())
            d_->DrogasBalanco->open();
    });
}

// A closed dataset counts as not editing, so Include stays available then; IncCadManipClick opens
// the dataset itself.
void TCad_CPSMed::xCPSManipuladoStateChange()
{
    const bool editando = WS_UNIDADE::emEdicao(*d_->Manipulados->CPSManipulado);
    d_->GravCadManip->setEnabled(editando);
    d_->CanCadManip->setEnabled(editando);
    d_->IncCadManip->setEnabled(!editando);
}

// Opens only what is still closed, so coming back to the tab keeps the current row and any row
// being typed.
void TCad_CPSMed::tsManipuladoShow()
{
    if (!d_->Manipulados->Manipulados->active())
        d_->Manipulados->Manipulados->open();
    if (!d_->Manipulados->CPSManipulado->active())
        d_->Manipulados->CPSManipulado->open();
}

// Needs a current catalogue row; an empty or closed catalogue makes the double-click do nothing.
// The prescription is put in an editing state first, because EscolheProduto is called for the row
// that will receive the product.
void TCad_CPSMed::DBGrid10DblClick()
{
    db::DataSet& catalogo = *d_->Manipulados->Manipulados;
    if (!catalogo.active() || catalogo.isEmpty())
        return;
    db::DataSet& cps = *d_->Manipulados->CPSManipulado;
    if (!cps.active())
        cps.open();
    // A row being typed takes the product; otherwise a new row.
    if (cps.state() == db::State::Browse)
        cps.append();
    d_->Manipulados->EscolheProduto(catalogo.field(QStringLiteral("INDICE")).asInteger());
}

void TCad_CPSMed::IncCadManipClick()
{
    // No test for a pending row here: xCPSManipuladoStateChange keeps the button disabled while
    // one is being edited.
    db::DataSet& cps = *d_->Manipulados->CPSManipulado;
    if (!cps.active())
        cps.open();
    cps.append();
}

void TCad_CPSMed::DelCadManipClick()
{
    d_->Manipulados->Exclui();
}

void TCad_CPSMed::GravCadManipClick()
{
    if (WS_UNIDADE::emEdicao(*d_->Manipulados->CPSManipulado))
        d_->Manipulados->CPSManipulado->post();
}

// The question comes only when something is pending; otherwise the click is ignored.
void TCad_CPSMed::CanCadManipClick()
{
    db::DataSet& cps = *d_->Manipulados->CPSManipulado;
    if (!WS_UNIDADE::emEdicao(cps))
        return;
    if (ui::Dialogs::ask(QStringLiteral("Tem certeza que deseja cancelar as mudanças no registro?"), ui::Warning,
                         ui::Button::No))
        cps.cancel();
}

// Prints the current row only. A pending row with a description is posted first, so the
// prescription handed out matches what is stored.
void TCad_CPSMed::ImpCadManipClick()
{
    using report::px;
    db::DataSet& cps = *d_->Manipulados->CPSManipulado;
    if (!cps.active())
        cps.open();
    if (WS_UNIDADE::emEdicao(cps) && !cps.field(QStringLiteral("DESCRICAO")).asString().isEmpty())
        cps.post();
    // Tested after the post, so a first row saved by this very click counts.
    if (cps.isEmpty())
        return;
    TReceitaManipulado& r = FormaImpressa<TReceitaManipulado>(dados_);
    // The settings are fetched at each click and written over whatever an earlier print left in
    // the form, which is held by reference.
    const impresso::AjustesRelatorio a = impresso::lerAjustesRelatorio();
    // The setting is an offset on a base of 163: a value of 20 gives px(183). The left margin
    // works the same way on a base of 25, so 10 gives 35, but it is not passed through px.
    r.QRBandCabecalho->height = px(a.mgsupreceita + 163);
    r.page.margins.left = a.mgesqreceita + 25;
    r.QRBandCarimbo->alignToBottom = impresso::ehSim(a.assinaturaembaixo);
    // Passed as bytes rather than as a string, so the formatting stored with the text reaches the
    // report.
    r.formula = cps.field(QStringLiteral("TEXTO")).asBytes();
    SaidaImpresso()(r, d_->CheckBox8->isChecked());
}
