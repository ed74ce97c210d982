/*
 * Edits budgets and their items on two tabs, the items of the current budget and the list of
 * budgets. Load opens the data; after that each move in the budget list reopens the items for the
 * new number, since the two datasets have no master link. A budget must be stored before its
 * items, so entering the item tab posts a pending one. The list can be narrowed to one budget or
 * one patient by replacing a reserved line of its query. Both datasets share one transaction,
 * committed when a budget is confirmed and after each item is posted or deleted.
 */
#include "billing/catalogue/prices/xOrcamento.h"

#include <QDate>
#include <QDateTime>
#include <QGridLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "billing/catalogue/prices/xFicha_Orcamento2.h"
#include "core/xRotinasChaves.h"
#include "data/consulta/pickers/xConsultaConvenio.h"
#include "data/xDados.h"
#include "data/xDadosCampos.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FlowLayout.h"
#include "platform/ui/Modal.h"
#include "registry/xConsultaListaPac.h"

TOrcamento::TOrcamento(QWidget* parent) : QWidget(parent)
{
    // The widgets bind to the data sources, so the data comes first. Nothing is opened here; that
    // is left to Load.
    criaDados();
    criaTela();
}

TOrcamento::~TOrcamento() = default;

void TOrcamento::criaDados()
{
    db::Database* banco = Dados->conexoes().Fatura;
    db::Transaction* tr = Dados->conexoes().TransFatura;
    using enum db::FieldType;
    Orcamento = new db::DataSet(banco, tr, this);
    Orcamento->setObjectName(QStringLiteral("Orcamento"));
    // Lines count from 0, and the blank one at index 2 is reserved for the where clause that a
    // double click or a patient search puts in with setLine. Adding or removing a line before it
    // would make those calls overwrite another part of the query.
    Orcamento->sql().setLines({QStringLiteral("select O.*, P.ENDERECO from ORCAMENTO O"),
                               QStringLiteral("left join PACIENTE P on (P.CODIGOPAC = O.CODIGOPAC)"), QString(),
                               QStringLiteral("order by O.ORCAMENTO desc")});
    dados::declaraCampos(*Orcamento, {{"ORCAMENTO", Integer}, {"CONVENIO", Integer, 0, dados::Obrigatorio},
                                      {"CODIGOPAC", Integer}, {"PACIENTE", String, 50, dados::Obrigatorio},
                                      {"DATA", DateTime, 0, dados::Obrigatorio}, {"DATAVALIDADE", DateTime},
                                      {"TELEFONE", String, 11}, {"ENDERECO", String, 50, dados::Juntado}});
    Orcamento->setUpdateTable(QStringLiteral("ORCAMENTO"), QStringLiteral("ORCAMENTO"));
    Orcamento->setGeneratorField(QStringLiteral("ORCAMENTO"), QStringLiteral("GEN_ORCAMENTO"));
    Orcamento->field(QStringLiteral("DATA")).displayFormat = QStringLiteral("dd/mm/yyyy");
    Orcamento->field(QStringLiteral("DATAVALIDADE")).displayFormat = QStringLiteral("dd/mm/yyyy");
    // Both dates are stored at midnight. The validity ends seven days later across month ends too:
    // a budget of 28 January is valid until 4 February.
    Orcamento->afterInsert = [](db::DataSet& d) {
        const QDate hoje = QDate::currentDate();
        d.field(QStringLiteral("DATA")).setValue(QDateTime(hoje, QTime(0, 0)));
        d.field(QStringLiteral("DATAVALIDADE")).setValue(QDateTime(hoje.addDays(7), QTime(0, 0)));
    };
    Orcamento->field(QStringLiteral("CODIGOPAC")).onValidate = [this](db::Field& f) { CODIGOPACValidate(f); };
    Orcamento->afterScroll = [this](db::DataSet&) {
        // Until the first abreItens has given the item query a number, scrolling leaves it closed;
        // opening the budgets in Load therefore does not load the items too early. The lambda
        // reads Orcamentoitem when it runs, so it may be set up before that dataset exists, but
        // not fire before.
        if (Orcamentoitem->active() || Orcamentoitem->param(QStringLiteral("ORCAMENTO")).value().isValid())
            abreItens();
        estadoBotoes();
    };
    DSOrcamento = new db::DataSource(Orcamento, this);
    DSOrcamento->onStateChange = [this](db::DataSource&) { estadoBotoes(); };

    Orcamentoitem = new db::DataSet(banco, tr, this);
    Orcamentoitem->setObjectName(QStringLiteral("Orcamentoitem"));
    Orcamentoitem->sql().setLines(
        {QStringLiteral("select * from ORCAMENTOITEM where ORCAMENTO = :ORCAMENTO order by INDICE")});
    dados::declaraCampos(*Orcamentoitem, {{"INDICE", Integer}, {"ORCAMENTO", Integer},
                                          {"DATAHORA", DateTime, 0, dados::Obrigatorio},
                                          {"TIPO", String, 1, dados::Obrigatorio},
                                          {"CODIGOAMB", String, 8, dados::Obrigatorio}, {"CODIGOSERV", Integer},
                                          {"DESCRICAO", String, 70}, {"QTDE", Integer}, {"VALOR", Float}});
    Orcamentoitem->setUpdateTable(QStringLiteral("ORCAMENTOITEM"), QStringLiteral("INDICE"));
    Orcamentoitem->setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_ORCAMENTOITEM"));
    Orcamentoitem->field(QStringLiteral("VALOR")).displayFormat = QStringLiteral("#,##0.00");
    Orcamentoitem->onNewRecord = [this](db::DataSet& d) {
        // With no master link, each new item copies the number of the current budget. That number
        // must already be final, which EntraItens sees to by posting the budget first.
        d.field(QStringLiteral("ORCAMENTO")).setValue(Orcamento->field(QStringLiteral("ORCAMENTO")).value());
        d.field(QStringLiteral("DATAHORA")).setValue(QDateTime::currentDateTime());
        d.field(QStringLiteral("QTDE")).setValue(1);
        d.field(QStringLiteral("TIPO")).setValue(QStringLiteral("P"));
    };
    // The field holds one letter, but the pick list offers whole phrases. "P- (Procedimento)"
    // becomes "P" and a typed "m" becomes "M".
    Orcamentoitem->field(QStringLiteral("TIPO")).onSetText = [](db::Field& f, const QString& texto) {
        f.setValue(texto.trimmed().left(1).toUpper());
    };
    Orcamentoitem->field(QStringLiteral("CODIGOAMB")).onChange = [this](db::Field& f) { CODIGOAMBChange(f); };
    Orcamentoitem->field(QStringLiteral("CODIGOSERV")).onChange = [this](db::Field& f) { CODIGOSERVChange(f); };
    // A new quantity takes the same path as a new service code.
    Orcamentoitem->field(QStringLiteral("QTDE")).onChange = [this](db::Field& f) { CODIGOSERVChange(f); };
    // Each posted or deleted item is committed at once. The transaction is shared with the
    // budgets, so the commit covers whatever else is pending on it.
    Orcamentoitem->afterPost = [](db::DataSet& d) { d.transaction()->commitWork(); };
    Orcamentoitem->afterDelete = Orcamentoitem->afterPost;
    DSOrcamentoitem = new db::DataSource(Orcamentoitem, this);
}

void TOrcamento::criaTela()
{
    auto* raiz = new QVBoxLayout(this);
    auto* cab = new QGridLayout;
    w_Numero = new QLabel(this);
    w_Numero->setObjectName(QStringLiteral("w_Numero"));
    w_Convenio = new ui::DBEdit(DSOrcamento, QStringLiteral("CONVENIO"), this);
    w_Convenio->setObjectName(QStringLiteral("w_Convenio"));
    w_Convenio->setToolTip(QStringLiteral("Espaço p/ Ultimo Cadastro"));
    w_Paciente = new ui::DBEdit(DSOrcamento, QStringLiteral("CODIGOPAC"), this);
    w_Paciente->setObjectName(QStringLiteral("w_Paciente"));
    w_NomePaciente = new ui::DBEdit(DSOrcamento, QStringLiteral("PACIENTE"), this);
    w_Data = new ui::DBEdit(DSOrcamento, QStringLiteral("DATA"), this);
    w_Validade = new ui::DBEdit(DSOrcamento, QStringLiteral("DATAVALIDADE"), this);
    w_Telefone = new ui::DBEdit(DSOrcamento, QStringLiteral("TELEFONE"), this);
    BuscaPaciente = new QPushButton(QStringLiteral("Busca Paciente"), this);
    const QList<QPair<const char*, QWidget*>> linhas = {{"Orçamento", w_Numero}, {"Convênio", w_Convenio},
                                                        {"Paciente", w_Paciente}, {"", w_NomePaciente},
                                                        {"Data", w_Data},         {"Validade", w_Validade},
                                                        {"Telefone", w_Telefone}, {"", BuscaPaciente}};
    // Four pairs of label and control fit in a row, labels in the even columns and controls in the
    // odd ones. Validade is entry 5, so it lands in row 1 with its label in column 2 and its edit
    // in column 3.
    for (int i = 0; i < linhas.size(); ++i) {
        cab->addWidget(new QLabel(QString::fromUtf8(linhas[i].first), this), i / 4, (i % 4) * 2);
        cab->addWidget(linhas[i].second, i / 4, (i % 4) * 2 + 1);
    }
    raiz->addLayout(cab);
    // The commands wrap onto a second row where the page is narrower than they are: beside
    // the price list's plans they would widen the window past a 1366-wide screen.
    auto* barra = new ui::FlowLayout;
    // Takes the member pointer by reference so that the new button is stored in it, and uses one
    // text as caption and object name. The buttons appear in the order of the calls. The slot
    // holds its own copy of the action, since the parameter is gone when the click comes.
    auto botao = [&](QPushButton*& b, const char* nome, const char* dica, void (TOrcamento::*acao)()) {
        b = new QPushButton(QString::fromUtf8(nome), this);
        b->setObjectName(QString::fromUtf8(nome));
        b->setToolTip(QString::fromUtf8(dica));
        barra->addWidget(b);
        if (acao)
            ui::connect(b, &QPushButton::clicked, this, [this, acao] { (this->*acao)(); });
    };
    botao(Primeiro, "Primeiro", "Primeiro Registro", &TOrcamento::PrimeiroClick);
    botao(Anterior, "Anterior", "Registro Anterior", &TOrcamento::AnteriorClick);
    botao(Proximo, "Proximo", "Proximo Registro", &TOrcamento::ProximoClick);
    botao(Ultimo, "Ultimo", "Ultimo Registro", &TOrcamento::UltimoClick);
    botao(Incluir, "Incluir", "Incluir", &TOrcamento::IncluirClick);
    botao(Alterar, "Alterar", "Alterar", &TOrcamento::AlterarClick);
    botao(Excluir, "Excluir", "Excluir", nullptr);
    botao(Confirmar, "Confirmar", "Confirmar", &TOrcamento::ConfirmarClick);
    botao(Cancelar, "Cancelar", "Cancelar", &TOrcamento::CancelarClick);
    botao(w_Imprimir, "Imprimir", "Imprimir", &TOrcamento::ImprimirClick);
    raiz->addLayout(barra);
    ui::connect(BuscaPaciente, &QPushButton::clicked, this, [this] { BuscaPacienteClick(); });
    IrPara = new QPushButton(QStringLiteral("Busca pelo Codigo do Atendimento (CPS) - F6"), this);
    IrPara->setShortcut(QKeySequence(Qt::Key_F6));
    barra->addWidget(IrPara);
    ui::connect(IrPara, &QPushButton::clicked, this, [this] { IrParaClick(); });
    // The F1 lookup of the plan is handled in eventFilter.
    w_Convenio->installEventFilter(this);

    Abas = new QTabWidget(this);
    GridItens = new ui::DBGrid(DSOrcamentoitem, this);
    GridItens->setObjectName(QStringLiteral("GridItens"));
    ui::GridColumn& tipo = GridItens->addColumn(QStringLiteral("TIPO"), QStringLiteral("Tipo"));
    tipo.pickList = {QStringLiteral("P- (Procedimento)"), QStringLiteral("M - (MatMed)"), QStringLiteral("K - (Kit)")};
    // Has to stay the second column: eventFilter recognises the code column by index 1.
    GridItens->addColumn(QStringLiteral("CODIGOAMB"), QStringLiteral("Código AMB")).ellipsis = true;
    GridItens->addColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"));
    GridItens->addColumn(QStringLiteral("QTDE"), QStringLiteral("Qtde"));
    GridItens->addColumn(QStringLiteral("VALOR"), QStringLiteral("Valor")).readOnly = true;
    GridItens->onEllipsis = [this](ui::DBGrid&, const QString&) { EscolheCodigo(); };
    GridItens->installEventFilter(this);
    GridOrcamentos = new ui::DBGrid(DSOrcamento, this);
    GridOrcamentos->setEditingEnabled(false);
    GridOrcamentos->addColumn(QStringLiteral("ORCAMENTO"), QStringLiteral("Orçamento"));
    GridOrcamentos->addColumn(QStringLiteral("CODIGOPAC"), QStringLiteral("Código Pac."));
    GridOrcamentos->addColumn(QStringLiteral("PACIENTE"), QStringLiteral("Paciente"));
    GridOrcamentos->addColumn(QStringLiteral("DATA"), QStringLiteral("Data"));
    GridOrcamentos->addColumn(QStringLiteral("DATAVALIDADE"), QStringLiteral("Validade"));
    GridOrcamentos->onDblClick = [this](ui::DBGrid&) {
        // The key is read before closing, while the clicked row is still there. The list is then
        // reduced to that budget, and the change to the first tab loads its items through
        // EntraItens.
        const QVariant chave = Orcamento->field(QStringLiteral("ORCAMENTO")).value();
        Orcamento->close();
        Orcamento->sql().setLine(2, QStringLiteral("where O.ORCAMENTO = :NUMERO"));
        Orcamento->param(QStringLiteral("NUMERO")).setValue(chave);
        Orcamento->open();
        Abas->setCurrentIndex(0);
    };
    Abas->addTab(GridItens, QStringLiteral("Itens"));
    Abas->addTab(GridOrcamentos, QStringLiteral("Orçamentos"));
    raiz->addWidget(Abas, 1);
    // Connected after the tabs were added, because QTabWidget already reports a change of tab when
    // it receives its first page, and EntraItens would then run during construction.
    ui::connect(Abas, &QTabWidget::currentChanged, this, [this](int aba) {
        if (aba == 0)
            EntraItens();
    });
}

void TOrcamento::Load()
{
    if (!Orcamento->active())
        Orcamento->open();
    // Needed explicitly, since the scroll handler opens no items before the query has had its
    // first number.
    abreItens();
    estadoBotoes();
}

void TOrcamento::abreItens()
{
    // Closed first because the new number counts only when the query is opened. A null number
    // matches no item, so the grid is then empty.
    Orcamentoitem->close();
    Orcamentoitem->param(QStringLiteral("ORCAMENTO")).setValue(Orcamento->field(QStringLiteral("ORCAMENTO")).value());
    Orcamentoitem->open();
}

QString TOrcamento::NumeroMostrado() const
{
    // A new budget gets its key at post, so until then the number comes from the generator and
    // serves for display only. Another workstation may store a budget in between, which is why
    // ConfirmarClick reads the key again from the record.
    if (Orcamento->state() == db::State::Insert)
        return QString::number(ProximoCodigo(QStringLiteral("GEN_ORCAMENTO"), Dados->conexoes().Fatura));
    return Orcamento->field(QStringLiteral("ORCAMENTO")).asString();
}

void TOrcamento::estadoBotoes()
{
    // A closed dataset counts as navigating, so Incluir is available before the list was opened;
    // IncluirClick opens it. During an insertion or a change the user can only confirm or cancel.
    const bool navegando = Orcamento->state() == db::State::Browse || Orcamento->state() == db::State::Inactive;
    for (QPushButton* b : {Primeiro, Anterior, Proximo, Ultimo, Incluir})
        b->setEnabled(navegando);
    // There must be a current budget to change, so an empty or closed list disables the button.
    Alterar->setEnabled(navegando && Orcamento->active() && !Orcamento->isEmpty());
    Excluir->setEnabled(Alterar->isEnabled());
    Confirmar->setEnabled(!navegando);
    Cancelar->setEnabled(!navegando);
    w_Numero->setText(Orcamento->active() ? NumeroMostrado() : QString());
}

void TOrcamento::IncluirClick()
{
    if (!Orcamento->active())
        Orcamento->open();
    Orcamento->append();
    w_Convenio->setFocus();
    estadoBotoes();
}

void TOrcamento::AlterarClick()
{
    Orcamento->edit();
    estadoBotoes();
}

void TOrcamento::ConfirmarClick()
{
    // The order is fixed: the post gives the record its key, the key is read while the record is
    // still current, the commit makes it permanent, and only then is the list reopened, which
    // loses the position.
    Orcamento->post();
    // The key this post drew: another workstation may have stored a newer budget meanwhile.
    const QVariant chave = Orcamento->field(QStringLiteral("ORCAMENTO")).value();
    Orcamento->transaction()->commitWork();
    reabreEm(chave);
}

void TOrcamento::CancelarClick()
{
    Orcamento->cancel();
    estadoBotoes();
}

void TOrcamento::reabreEm(const QVariant& chave)
{
    Orcamento->reopen();
    // Reopening starts at the top of a list sorted by descending number, so the wanted budget has
    // to be found again. The items are then loaded for the row the search ended on.
    Orcamento->locate(QStringLiteral("ORCAMENTO"), chave);
    abreItens();
    estadoBotoes();
}

namespace {

// The budget with the number nearest to `numero` in the direction asked.
QVariant vizinho(db::Database& banco, db::Transaction* tr, const QString& sql, const QVariant& numero)
{
    // The query passed must have the one parameter :N and return one value. With min or max it
    // still returns a row when no budget matches, holding null, which the callers take as the end
    // of the list.
    return db::scalar(banco, sql, {{QStringLiteral("N"), numero}}, tr);
}

}  // namespace

void TOrcamento::PrimeiroClick()
{
    reabreEm(Dados->ValorSQL(QStringLiteral("select min(ORCAMENTO) from ORCAMENTO")));
}

void TOrcamento::UltimoClick()
{
    reabreEm(Dados->ValorSQL(QStringLiteral("select max(ORCAMENTO) from ORCAMENTO")));
}

void TOrcamento::AnteriorClick()
{
    // The list runs from the highest number down, so the row below is the lower number. Asking by
    // number keeps "previous" meaning a smaller one: with budgets 10, 12 and 15, it goes from 12
    // to 10.
    const QVariant v = vizinho(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura,
                               QStringLiteral("select max(ORCAMENTO) from ORCAMENTO where ORCAMENTO < :N"),
                               Orcamento->field(QStringLiteral("ORCAMENTO")).value());
    if (!v.isNull())
        Orcamento->locate(QStringLiteral("ORCAMENTO"), v);
}

void TOrcamento::ProximoClick()
{
    const QVariant v = vizinho(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura,
                               QStringLiteral("select min(ORCAMENTO) from ORCAMENTO where ORCAMENTO > :N"),
                               Orcamento->field(QStringLiteral("ORCAMENTO")).value());
    // At the highest number there is no neighbour and the position stays. With budgets 10, 12 and
    // 15, the step goes from 12 to 15 and then no further.
    if (!v.isNull())
        Orcamento->locate(QStringLiteral("ORCAMENTO"), v);
}

void TOrcamento::IrParaClick()
{
    const std::optional<QString> texto = ui::Dialogs::inputQuery(QStringLiteral("Ir Para"), QStringLiteral("Codigo..."));
    // No value means the question was cancelled, which is different from an empty answer; that one
    // fails the conversion below.
    if (!texto)
        return;
    bool ok = false;
    const int numero = texto->trimmed().toInt(&ok);
    // Ignores, without a message, text that is not a number, a number too large for an int, and
    // zero or less.
    if (!ok || numero <= 0)
        return;
    // Remembered so that a failed search can put the list back on the budget shown before. The
    // typed number is matched against the budget number.
    const QVariant anterior = Orcamento->field(QStringLiteral("ORCAMENTO")).value();
    if (!Orcamento->locate(QStringLiteral("ORCAMENTO"), numero)) {
        ui::Dialogs::warning(QStringLiteral("Registro não Encontrado!"));
        Orcamento->locate(QStringLiteral("ORCAMENTO"), anterior);
    }
}

void TOrcamento::CODIGOPACValidate(db::Field& f)
{
    // The patient code is optional: a budget can be made for someone without a record, with the
    // name typed into PACIENTE, which is required.
    if (f.isNull())
        return;
    db::Statement s(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    s.setSql(QStringLiteral("select A_NOME, CONVENIO, ATIVO, TELEFONE from PACIENTE where CODIGOPAC = :CODIGOPAC"));
    s.param(QStringLiteral("CODIGOPAC")).setValue(f.value());
    s.execute();
    if (!s.next())
        ui::Dialogs::refuse(ui::Warning, QStringLiteral("Paciente não Cadastrado!"));
    // The values are copied out so that the query can be closed before the writes below, which may
    // run other handlers.
    const QString nome = s.value(0).toString();
    const QVariant convenio = s.value(1);
    const QString ativo = s.value(2).toString();
    const QVariant telefone = s.value(3);
    s.close();
    // An inactive patient only blocks a new budget. An existing one can still be changed.
    if (ativo == QLatin1String("N") && Orcamento->state() == db::State::Insert)
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Paciente se encontra desativado\rImpossivel Cadastrar"));
    Orcamento->field(QStringLiteral("PACIENTE")).setValue(nome);
    Orcamento->field(QStringLiteral("TELEFONE")).setValue(telefone);
    // Name and telephone are always replaced by those of the patient, but the plan is filled only
    // when empty, so one already chosen for this budget is kept.
    if (Orcamento->field(QStringLiteral("CONVENIO")).isNull() && !convenio.isNull())
        Orcamento->field(QStringLiteral("CONVENIO")).setValue(convenio);
    MudaConvenioAtual();
}

void TOrcamento::BuscaPacienteClick()
{
    TConsultaListaPac& l = *CriaConsultaListaPac(this);
    // The search is used here only to pick a patient, so the buttons for registering one are
    // hidden.
    l.btnCadastrar->setVisible(false);
    l.btnIncluirNome->setVisible(false);
    if (l.ShowPaciente() != 1)
        return;
    const int codigo = int(l.CodigoPacNo());
    // The choice has two uses. While browsing, it narrows the list to the patient's budgets;
    // during an insertion or a change, it fills the patient code of the pending budget.
    if (Orcamento->state() == db::State::Browse) {
        const QVariant atual = Orcamento->field(QStringLiteral("ORCAMENTO")).value();
        Orcamento->close();
        Orcamento->sql().setLine(2, QStringLiteral("where O.CODIGOPAC = :CODIGOPAC"));
        Orcamento->param(QStringLiteral("CODIGOPAC")).setValue(codigo);
        Orcamento->open();
        // The patient has no budget, so the where line is blanked again, the whole list reopened
        // and the earlier budget found by the number saved before closing.
        if (Orcamento->isEmpty()) {
            ui::Dialogs::warning(QStringLiteral("Orçamento não encontrado."));
            Orcamento->close();
            Orcamento->sql().setLine(2, QString());
            Orcamento->open();
            Orcamento->locate(QStringLiteral("ORCAMENTO"), atual);
        }
    } else {
        // Goes through CODIGOPACValidate, which brings the name, the telephone and, if still
        // empty, the plan.
        Orcamento->field(QStringLiteral("CODIGOPAC")).setValue(codigo);
    }
}

void TOrcamento::EntraItens()
{
    // The items refer to the budget by its number, so a pending one is stored first. If the post
    // throws, for example over a missing required field, the items are not reopened.
    if (Orcamento->state() == db::State::Insert || Orcamento->state() == db::State::Edit)
        ConfirmarClick();
    abreItens();
}

int TOrcamento::convenioDoOrcamento() const { return Orcamento->field(QStringLiteral("CONVENIO")).asInteger(); }

void TOrcamento::MudaConvenioAtual()
{
    // Zero means that no plan was chosen, and the shared plan dataset is then left where it is. It
    // is also not moved when it already stands on the right plan, which spares its users a
    // needless scroll.
    const int plano = convenioDoOrcamento();
    if (plano && Dados->Convenio && Dados->Convenio->active() &&
        Dados->Convenio->field(QStringLiteral("CONVENIO")).asInteger() != plano)
        Dados->Convenio->locate(QStringLiteral("CONVENIO"), plano);
}

void TOrcamento::ImprimirClick()
{
    // Created at the first printing and kept for the following ones.
    if (!ficha_)
        ficha_ = std::make_unique<TFicha_Orcamento2>();
    ficha_->Prepara(Orcamento->field(QStringLiteral("ORCAMENTO")).asInteger());
    ficha_->preview();
}

bool TOrcamento::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return QWidget::eventFilter(o, e);
    const auto* k = static_cast<QKeyEvent*>(e);
    if (o == w_Convenio && k->key() == Qt::Key_F1) {
        ui::guarded([this] { EscolheConvenio(); });
        return true;
    }
    if (o == GridItens && GridItens->currentIndex().column() == 1) {
        const QString t = k->text();
        // A letter cannot be meant as the start of a code here, so it opens the lookup, as F1 and
        // Space do, while digits reach the grid and are typed in. Ctrl+C passes as well, because
        // its text is a control character and not a letter.
        const bool letra = t.size() == 1 && t.at(0).isLetter();
        if (k->key() == Qt::Key_F1 || k->key() == Qt::Key_Space || letra) {
            // The key is consumed whatever comes of the lookup, so the letter or blank that opened
            // it does not end up in the cell.
            ui::guarded([this] { EscolheCodigo(); });
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

void TOrcamento::EscolheConvenio()
{
    // Skipped while the shared attendance is being browsed: the lookup would move it.
    if (Dados->CPS1 && Dados->CPS1->active() && Dados->CPS1->state() == db::State::Browse)
        return;
    TConsultaConvenio& c = *CriaConsultaConvenio(this);
    if (c.ShowModalParts() != 1)
        return;
    const int plano = c.CodigoConv();
    // A confirmed lookup can still come back without a plan; the budget is then left unchanged.
    if (!plano)
        return;
    // A stored budget has to be put into edit before its field can be written. During an insertion
    // or an earlier change, the plan goes into the pending record. Nothing is posted here, so
    // Cancelar still undoes the choice.
    if (Orcamento->state() == db::State::Browse)
        Orcamento->edit();
    Orcamento->field(QStringLiteral("CONVENIO")).setValue(plano);
}
