/*
 * Builds and runs the dialog that lists, adds, changes and prints the receipts of one attendance.
 * AbreControleRecibos loads the receipts and the payer's details before showing the form; on show,
 * FormActivate creates a first receipt if there is none, then fills the amount in words and the
 * heading. An entry panel supplies the edit buttons but passes their actions to the form, and
 * atualizaBotoes decides last which are enabled. Recibo holds the receipts being worked on, while
 * RecibosTotais is a second list that keeps the deleted ones. Both use the same transaction, and
 * CPS1 must stand on the attendance throughout.
 */
#include "billing/recibos/xControleRecibos.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

#include "billing/recibos/xExtensoRecibo.h"
#include "billing/recibos/xFormasPagamento.h"
#include "billing/recibos/xIncFormaPagto.h"
#include "billing/recibos/xNotaPromissoria.h"
#include "billing/recibos/xRelReciboC.h"
#include "core/xParametros.h"
#include "core/xRotinasExtenso.h"
#include "core/xRotinasGrade.h"
#include "data/xAcessos.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/LockWait.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/EntryForm.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridColumn.h"
#include "platform/ui/Modal.h"

namespace {
namespace WS_UNIDADE {

// The edit buttons of the list, with the steps the form does its own way.
class PainelRecibos : public ui::EntryForm {
public:
    PainelRecibos(TControleRecibos& form, QWidget* parent) : ui::EntryForm(parent), form_(form) {}
    // These four overrides replace the panel's own handling, so a button click runs the form's
    // rules instead of a plain dataset operation.
    void include() override { form_.IncluirClick(); }
    void change() override { form_.AlterarClick(); }
    void remove() override { form_.ExcluirClick(); }
    void confirm() override { form_.ConfirmarClick(); }
    // Makes the protected update callable from the form.
    void refreshButtons() { updateButtons(); }
    // Run after the panel has set its buttons. It is empty until montaTela ends, so updates made
    // while the screen is being built skip it.
    std::function<void()> aposBotoes;

protected:
    // The base class goes first so that the form's rules have the last word; in the other order it
    // could enable a button the form had just disabled.
    void updateButtons() override
    {
        ui::EntryForm::updateButtons();
        if (aposBotoes)
            aposBotoes();
    }

private:
    TControleRecibos& form_;
};

// Event filter for the grid that turns Ctrl+Del into the form's deletion and passes other events
// on. Only the Ctrl bit is tested, so Ctrl with a further modifier counts too.
class ExclusaoPelaGrade : public QObject {
public:
    ExclusaoPelaGrade(TControleRecibos& form, QObject* parent) : QObject(parent), form_(form) {}

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override
    {
        if (evento->type() != QEvent::KeyPress)
            return QObject::eventFilter(alvo, evento);
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->key() != Qt::Key_Delete || !(tecla->modifiers() & Qt::ControlModifier))
            return QObject::eventFilter(alvo, evento);
        ui::guarded([this] { form_.ExcluirClick(); });
        // Reported as handled, so the grid does not go on to delete the row itself.
        return true;
    }

private:
    TControleRecibos& form_;
};

QLabel* rotulo(const QString& texto, QWidget* pai)
{
    auto* l = new QLabel(texto, pai);
    return l;
}

}  // namespace WS_UNIDADE
}  // namespace

// The order matters: the datasets come first, then the data sources that point at them, then
// montaTela, which binds its controls to those sources, and last ligaRegras.
TControleRecibos::TControleRecibos(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ControleRecibos"));
    setWindowTitle(QStringLiteral("Controle de Recibos"));
    Recibo = std::make_unique<db::DataSet>(Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    Recibo->sql().setLines({QStringLiteral("SELECT * FROM RECIBO"),
                            QStringLiteral("WHERE CPS = :CPS AND (EXCLUIDO <> 'S' OR EXCLUIDO IS NULL)"),
                            QStringLiteral("ORDER BY FORMAP, INDICE DESC")});
    Recibo->setUpdateTable(QStringLiteral("RECIBO"), QStringLiteral("INDICE"));
    Dados->RegistraChave(*Recibo, QStringLiteral("INDICE"));
    RecibosTotais = std::make_unique<db::DataSet>(Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    // Has no EXCLUIDO condition, so deleted receipts appear with their mark. It is opened when its
    // tab is chosen.
    RecibosTotais->sql().setLines({QStringLiteral("SELECT INDICE, DATA, FORMAP, REFERENTE, VALOR, EXCLUIDO FROM RECIBO"),
                                   QStringLiteral("WHERE CPS = :CPS"), QStringLiteral("ORDER BY INDICE DESC")});
    xRecibo = std::make_unique<db::DataSource>(Recibo.get());
    xRecibosTotais = std::make_unique<db::DataSource>(RecibosTotais.get());
    montaTela();
    ligaRegras();
}

TControleRecibos::~TControleRecibos() = default;

// Called once from the constructor. It creates the panel, moves the panel's grid into this form's
// layout, adds the command buttons and the second tab, and connects the signals at the end.
void TControleRecibos::montaTela()
{
    using WS_UNIDADE::rotulo;
    auto* layout = new QVBoxLayout(this);
    auto* titulo = new QHBoxLayout;
    auto* tituloRotulo = rotulo(QStringLiteral("RECIBO"), this);
    QFont f = tituloRotulo->font();
    f.setBold(true);
    f.setPointSize(14);
    tituloRotulo->setFont(f);
    titulo->addWidget(tituloRotulo);
    titulo->addStretch();
    BotaoAuditoria = new QPushButton(QStringLiteral("Auditoria"), this);
    BotaoAuditoria->setObjectName(QStringLiteral("BotaoAuditoria"));
    BotaoAuditoria->setToolTip(QStringLiteral("Auditoria - F12"));
    cb2Via = new QCheckBox(QStringLiteral("2ª via"), this);
    titulo->addWidget(cb2Via);
    titulo->addWidget(BotaoAuditoria);
    layout->addLayout(titulo);

    PageControl1 = new QTabWidget(this);
    layout->addWidget(PageControl1, 1);
    auto* painel = new WS_UNIDADE::PainelRecibos(*this, this);
    Cadastro = painel;
    Cadastro->setDataSource(xRecibo.get());
    Cadastro->setKeyFields(QStringLiteral("INDICE"));
    // One page: the receipt and its list; the list of every receipt is the form's own tab.
    Cadastro->PageControl->tabBar()->hide();
    Cadastro->PageControl->removeTab(Cadastro->PageControl->indexOf(Cadastro->TabCadastro));
    // The same button objects as the panel's, under the form's names, so enabling one here changes
    // the panel's button.
    Incluir = Cadastro->Incluir;
    Alterar = Cadastro->Alterar;
    Excluir = Cadastro->Excluir;
    Confirmar = Cadastro->Confirmar;
    NaoConfirmar = Cadastro->NaoConfirmar;
    PageControl1->addTab(Cadastro, QStringLiteral("Recibo"));

    auto* corpo = new QWidget;
    auto* corpoLayout = new QFormLayout(corpo);
    w_Indice = new QLabel(corpo);
    corpoLayout->addRow(QStringLiteral("Nº"), w_Indice);
    // The DBEdit controls follow the current row of Recibo. The plain line edits for payer, holder
    // and CPF/CNPJ are bound to no field and show what AbreControleRecibos and FormActivate put in
    // them.
    w_Valor = new ui::DBEdit(xRecibo.get(), QStringLiteral("VALOR"), corpo);
    w_Valor->setObjectName(QStringLiteral("w_Valor"));
    corpoLayout->addRow(QStringLiteral("Valor da parcela"), w_Valor);
    w_NomePaciente = new QLineEdit(corpo);
    w_NomePaciente->setMaxLength(50);
    corpoLayout->addRow(QStringLiteral("Recebi de"), w_NomePaciente);
    Extenso = new QLabel(corpo);
    Extenso->setWordWrap(true);
    corpoLayout->addRow(QStringLiteral("a importância de"), Extenso);
    w_Referente = new ui::DBEdit(xRecibo.get(), QStringLiteral("REFERENTE"), corpo);
    corpoLayout->addRow(QStringLiteral("referente a"), w_Referente);
    w_titular = new QLineEdit(corpo);
    w_titular->setMaxLength(50);
    corpoLayout->addRow(QStringLiteral("Titular"), w_titular);
    w_Data = new ui::DBEdit(xRecibo.get(), QStringLiteral("DATA"), corpo);
    corpoLayout->addRow(QStringLiteral("Data"), w_Data);
    w_CpfCnpj = new QLineEdit(corpo);
    // Digits only: 11 for a CPF, 14 for a CNPJ.
    w_CpfCnpj->setMaxLength(14);
    // The pattern also accepts an empty text and the lengths in between, so it limits typing but
    // does not prove that a number is complete.
    w_CpfCnpj->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,14}")), w_CpfCnpj));
    corpoLayout->addRow(QStringLiteral("Cpf/CNPJ"), w_CpfCnpj);
    cbTitular = new QCheckBox(QStringLiteral("Remover nome do Paciente do Recibo"), corpo);
    corpoLayout->addRow(cbTitular);
    Cabecalho1 = new QLabel(corpo);
    Cabecalho2 = new QLabel(corpo);
    corpoLayout->addRow(Cabecalho1);
    corpoLayout->addRow(Cabecalho2);
    auto* listaLayout = qobject_cast<QVBoxLayout*>(Cadastro->TabLista->layout());
    // Position 0 puts the receipt's fields above the payment grid on the panel's list page.
    listaLayout->insertWidget(0, corpo);

    auto* grupo = new QGroupBox(QStringLiteral(" Forma(s) de Pagemento (s)"), Cadastro->TabLista);
    auto* grupoLayout = new QVBoxLayout(grupo);
    // The panel's own grid is taken out of its layout and placed in the group box. It remains the
    // same object, so the panel goes on working with it.
    Grade = Cadastro->Grid;
    listaLayout->removeWidget(Grade);
    grupoLayout->addWidget(Grade);
    listaLayout->addWidget(grupo, 1);
    Grade->setEditingEnabled(true);
    // Ctrl+Del on a payment line is the deletion of that receipt, with its reason, not the
    // grid's own delete of the row.
    Grade->installEventFilter(new WS_UNIDADE::ExclusaoPelaGrade(*this, Grade));
    // Row selection is off so that single cells can be reached and edited.
    Grade->setRowSelect(false);
    Grade->addColumn(QStringLiteral("DATA"), QStringLiteral("Data"));
    Grade->addColumn(QStringLiteral("VENCIMENTO"), QStringLiteral("Vencimento"));
    ui::GridColumn& forma = Grade->addColumn(QStringLiteral("FORMAP"), QStringLiteral("Forma de Pagamento"), 200);
    // Only the forms the validation accepts (the advance-credit form is not offered).
    forma.pickList = recibos::FormasPagamento();
    Grade->addColumn(QStringLiteral("REFERENTE"), QStringLiteral("Referente"), 200);
    Grade->addColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"));
    Grade->addColumn(QStringLiteral("CODIGOVERIFICACAO"), QStringLiteral("C.V."));
    ui::GridColumn& excluido = Grade->addColumn(QStringLiteral("EXCLUIDO"), QStringLiteral("Exc./Baixado"));
    // A receipt marked "S" drops out of this list the next time Recibo is opened, because its
    // query leaves that value out.
    excluido.pickList = {QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("L")};
    Grade->addColumn(QStringLiteral("CPFCNPJ"), QStringLiteral("CPF/CNPJ"));
    Grade->addColumn(QStringLiteral("RECEBIDOEM"), QStringLiteral("Recebido em"));
    PintaLinhaGrid(*Grade);

    auto* comandos = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral(" + Forma de Pagamento"), this);
    BitBtn7 = new QPushButton(QStringLiteral("Desconto a vista"), this);
    BitBtn7->setToolTip(QStringLiteral("10% de desconto"));
    BitBtn9 = new QPushButton(QStringLiteral("Desconto funcionário"), this);
    BitBtn9->setToolTip(QStringLiteral("20% de desconto"));
    BitBtn10 = new QPushButton(QStringLiteral("Recebimento Promissória"), this);
    BotaoNome = new QPushButton(QStringLiteral("Código"), this);
    BotaoNome->setObjectName(QStringLiteral("BotaoNome"));
    for (QPushButton* b : {BitBtn1, BitBtn7, BitBtn9, BitBtn10, BotaoNome})
        comandos->addWidget(b);
    comandos->addStretch();
    Imprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    cbDireto = new QCheckBox(QStringLiteral("Direto p/ Impressora"), this);
    BitBtn11 = new QPushButton(QStringLiteral("Imprimir Todos os Recibos"), this);
    cbDiretoTodos = new QCheckBox(QStringLiteral("Direto p/ Impressora"), this);
    for (QWidget* w : std::initializer_list<QWidget*>{Imprimir, cbDireto, BitBtn11, cbDiretoTodos})
        comandos->addWidget(w);
    layout->addLayout(comandos);

    auto* lista = new QWidget;
    auto* listaTotais = new QVBoxLayout(lista);
    // For reading only: whole rows are selected and editing is off.
    GradeTotais = new ui::DBGrid(xRecibosTotais.get(), lista);
    GradeTotais->setEditingEnabled(false);
    GradeTotais->setRowSelect(true);
    GradeTotais->addColumn(QStringLiteral("DATA"), QStringLiteral("Data"));
    GradeTotais->addColumn(QStringLiteral("FORMAP"), QStringLiteral("Forma de Pagamento"), 200);
    GradeTotais->addColumn(QStringLiteral("REFERENTE"), QStringLiteral("Referente"), 200);
    GradeTotais->addColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"));
    GradeTotais->addColumn(QStringLiteral("EXCLUIDO"), QStringLiteral("Excluído"));
    PintaLinhaGrid(*GradeTotais);
    listaTotais->addWidget(GradeTotais);
    PageControl1->addTab(lista, QStringLiteral("Lista de Recibo"));
    PageControl1->setStyleSheet(QStringLiteral("QTabBar::tab { background: navy; color: white; padding: 4px 12px; }"
                                               "QTabBar::tab:selected { background: blue; }"));

    ui::connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    // The argument tells the two discounts apart: 0 for the cash one, 1 for the staff one.
    ui::connect(BitBtn7, &QPushButton::clicked, this, [this] { Desconto(0); });
    ui::connect(BitBtn9, &QPushButton::clicked, this, [this] { Desconto(1); });
    ui::connect(BitBtn10, &QPushButton::clicked, this, [this] { BitBtn10Click(); });
    ui::connect(BotaoNome, &QPushButton::clicked, this, [this] { BotaoNomeClick(); });
    ui::connect(BotaoAuditoria, &QPushButton::clicked, this, [this] { BotaoAuditoriaClick(); });
    ui::connect(cbTitular, &QCheckBox::clicked, this, [this] { cbTitularClick(); });
    ui::connect(Imprimir, &QPushButton::clicked, this, [this] { ImprimirClick(); });
    ui::connect(BitBtn11, &QPushButton::clicked, this, [this] { BitBtn11Click(); });
    auto* f12 = new QShortcut(QKeySequence(Qt::Key_F12), this);
    ui::connect(f12, &QShortcut::activated, this, [this] { BotaoAuditoriaClick(); });
    // The list of every receipt is read again for the current receipt's attendance.
    ui::connect(PageControl1, &QTabWidget::currentChanged, this, [this](int indice) {
        // The signal also fires for the receipt tab. The page is recognised by being the grid's
        // parent, so the test does not depend on the order of the tabs.
        if (PageControl1->widget(indice) != GradeTotais->parentWidget())
            return;
        RecibosTotais->close();
        // Falls back to NumeroCPS when no receipt is open, so the list can still show an
        // attendance whose receipts are all deleted.
        const int cps = Recibo->active() && !Recibo->isEmpty() ? Recibo->field(QStringLiteral("CPS")).asInteger()
                                                                : NumeroCPS;
        RecibosTotais->param(QStringLiteral("CPS")).setValue(cps);
        RecibosTotais->open();
    });
    // Set last because atualizaBotoes uses Imprimir and BitBtn10, which the panel does not have
    // and which are created only further up in this method. The cast holds because Cadastro was
    // assigned a PainelRecibos above.
    static_cast<WS_UNIDADE::PainelRecibos*>(Cadastro)->aposBotoes = [this] { atualizaBotoes(); };
}

// Writes the WHERE line again on each call, so the list returns to the receipts not deleted even
// if that line was changed in between. Closing comes first and the parameter is set after the text
// that contains it.
void TControleRecibos::AbreRecibos(int codigocps)
{
    Recibo->close();
    Recibo->sql().setLine(1, QStringLiteral("WHERE CPS = :CPS AND (EXCLUIDO <> 'S' OR EXCLUIDO IS NULL)"));
    Recibo->param(QStringLiteral("CPS")).setValue(codigocps);
    Recibo->open();
}

void TControleRecibos::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // While the flag is set, showing the form again skips the activation, which could otherwise
    // add a receipt or overwrite the document box.
    if (!ativacaoSuspensa_)
        ui::guarded([this] { FormActivate(); });
}

// Normally finds Recibo already opened by AbreControleRecibos and opens it itself only when it is
// closed. Its last two steps go together: atualizaBotoes reads the access right stored just before
// it.
void TControleRecibos::FormActivate()
{
    if (!Recibo->active())
        AbreRecibos(NumeroCPS);
    if (Recibo->isEmpty()) {
        // Liquido reads the current row of CPS1, so that dataset is placed on its key before the
        // amount is taken.
        Dados->PosicionaNaChave(*Dados->CPS1, Dados->CPS1->field(QStringLiteral("CODIGOCPS")).value());
        // The first receipt is the form's own: it is made whatever the user may change.
        ++passoDoSistema_;
        // The guard lowers the counter even when append or post throws; otherwise later changes by
        // the user would still count as the form's own.
        const auto fimDoPasso = qScopeGuard([this] { --passoDoSistema_; });
        Recibo->append();
        // The first receipt covers the whole net amount in cash: a LIQUIDO of 150.00 gives one
        // receipt of 150.00, to be divided afterwards if other payment forms are used.
        Recibo->field(QStringLiteral("VALOR")).setAsCurrency(Liquido().roundedToCents());
        Recibo->field(QStringLiteral("FORMAP")).setValue(recibos::kDinheiro);
        Recibo->post();
    } else if (!Recibo->field(QStringLiteral("CPFCNPJ")).asString().isEmpty()) {
        // A document stored on the receipt replaces the text in the box. When it is empty, the
        // patient's CPF placed there by AbreControleRecibos stays.
        w_CpfCnpj->setText(Recibo->field(QStringLiteral("CPFCNPJ")).asString());
    }
    mostraExtenso(true);
    mostraCabecalho();
    // Looked up once per activation and kept, since atualizaBotoes runs again at each button
    // update.
    direitoControlado_ = VerificaAcesso(QStringLiteral("Alterar e Excluir Recibo Controlado"), 0, 0, 0, QStringLiteral("P"));
    atualizaBotoes();
}

// A closed CPS1 counts as not locked.
bool TControleRecibos::atendimentoTravado() const
{
    return Dados->CPS1->active() && Dados->CPS1->field(QStringLiteral("CONFERIDO")).asString() == QLatin1String("1");
}

// Three conditions are combined: the attendance must not be locked, Recibo must be browsing, and
// the user must hold the right. User 1 needs no right but is still stopped by the lock. For
// example, a user without ALTERAR but with direitoControlado_ can change and delete existing
// receipts, yet can add one only with INCLUIR.
void TControleRecibos::atualizaBotoes()
{
    const db::State estado = Recibo->state();
    const bool navegando = estado == db::State::Browse;
    const bool temLinha = navegando && !Recibo->isEmpty();
    const bool mestre = Dados->UsuarioLogado() == 1;
    // With the access dataset missing, closed or empty the answer is no, so rights are refused
    // when they cannot be read.
    const auto direito = [](const char* campo) {
        return Dados->Acesso && Dados->Acesso->active() && !Dados->Acesso->isEmpty()
               && Dados->Acesso->field(QString::fromLatin1(campo)).asString() == QLatin1String("S");
    };
    const bool travado = atendimentoTravado();
    Incluir->setEnabled(!travado && navegando && (mestre || direito("INCLUIR")));
    Alterar->setEnabled(!travado && temLinha && (mestre || direito("ALTERAR") || direitoControlado_));
    Excluir->setEnabled(!travado && temLinha && (mestre || direito("EXCLUIR") || direitoControlado_));
    // Printing depends neither on the lock nor on the rights, just on having no edit under way.
    Imprimir->setEnabled(navegando);
    // Offered only while the current line is a promissory note; temLinha also hides it during an
    // edit.
    BitBtn10->setVisible(temLinha && Recibo->field(QStringLiteral("FORMAP")).asString() == recibos::kNotaPromissoria);
}

// Clears both labels when there is no receipt, so the number and amount of the previous one do not
// linger. The flag chooses between two wording routines for the same value.
void TControleRecibos::mostraExtenso(bool doSistema)
{
    if (!Recibo->active() || Recibo->isEmpty()) {
        Extenso->clear();
        w_Indice->clear();
        return;
    }
    const util::Currency valor = Recibo->field(QStringLiteral("VALOR")).asCurrency();
    Extenso->setText(doSistema ? ValorExtenso(QStringLiteral("REAL "), QStringLiteral("REAIS "), valor)
                               : ValorExtensoRecibo(QStringLiteral("REAL "), QStringLiteral("REAIS "), valor));
    w_Indice->setText(Recibo->field(QStringLiteral("INDICE")).asString());
}

void TControleRecibos::mostraCabecalho()
{
    db::DataSet& empresas = *Dados->Empresas;
    if (!empresas.active())
        empresas.open();
    Cabecalho1->setText(empresas.field(QStringLiteral("RAZAOSOCIAL")).asString());
    // Starts empty, so if the lookup writes nothing the CNPJ line is shown; only "S" blanks it.
    QString semCnpj;
    BuscaParametro(QStringLiteral("ImpressoSemCPNJ"), semCnpj);
    Cabecalho2->setText(semCnpj == QLatin1String("S")
                            ? QString()
                            : QStringLiteral("CNPJ ") + empresas.field(QStringLiteral("CNPJ")).displayText());
}

// Returned as stored, without rounding; the caller rounds to cents before putting it on a receipt.
util::Currency TControleRecibos::Liquido()
{
    return Dados->CPS1->field(QStringLiteral("LIQUIDO")).asCurrency();
}

// Adds up the receipts that count towards an attendance. Pass trava as true when the sum decides
// whether a receipt may be added, and keep the same transaction open until that receipt is
// committed.
util::Currency TControleRecibos::TotalRecibos(db::Database& banco, db::Transaction* tr, int codigocps,
                                              int codigopac, bool trava)
{
    // Locking must come before the sum. With a net amount of 100.00 and 60.00 already receipted,
    // two workstations could otherwise both read 60.00, both add 40.00 and reach 140.00.
    if (trava) {
        // The attendance row is the lock every workstation takes before it adds or changes
        // a receipt; it is released by the commit after the post.
        db::lockRows(banco, tr, QStringLiteral("SELECT CODIGOCPS FROM CPS1 WHERE CODIGOCPS = :CPS WITH LOCK"),
                     {{QStringLiteral("CPS"), codigocps}});
    }
    db::Statement q(banco, tr);
    // Receipts marked 'S' or 'B' are left out, while null and other marks count. Rows of 50.00
    // (null), 30.00 ('N'), 20.00 ('S') and 10.00 ('B') give 80.00.
    q.setSql(QStringLiteral("SELECT VALOR FROM RECIBO WHERE CPS = :CPS AND CODIGOPAC = :PAC "
                            "AND (EXCLUIDO IS NULL OR (EXCLUIDO <> 'S' AND EXCLUIDO <> 'B'))"));
    q.param(QStringLiteral("CPS")).setValue(codigocps);
    q.param(QStringLiteral("PAC")).setValue(codigopac);
    q.execute();
    // Each value becomes Currency before it is added, so binary fractions do not build up over
    // many rows.
    util::Currency total;
    while (q.next())
        total += util::Currency::fromDouble(q.value(0).toDouble());
    q.close();
    return total;
}

// Works on the current row of CPS1, which the caller must have positioned. Everything the form
// shows at first is set before exec, because showing it runs FormActivate.
void AbreControleRecibos(QWidget* dono)
{
    // One form per owner window, kept between uses; without an owner, one for this use.
    std::unique_ptr<TControleRecibos> semDono;
    auto* form = dono ? dono->findChild<TControleRecibos*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!form && dono)
        form = new TControleRecibos(dono);
    if (!form) {
        semDono = std::make_unique<TControleRecibos>();
        form = semDono.get();
    }
    db::DataSet& cps1 = *Dados->CPS1;
    const int codigocps = cps1.field(QStringLiteral("CODIGOCPS")).asInteger();
    const bool travado = cps1.field(QStringLiteral("CONFERIDO")).asString() == QLatin1String("1");
    // Set on each call in both directions, since the kept form may have been left disabled by a
    // locked attendance.
    form->BitBtn7->setEnabled(!travado);
    form->BitBtn9->setEnabled(!travado);
    db::Statement paciente(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    paciente.setSql(QStringLiteral("SELECT SEGURADO, A_CPF FROM PACIENTE WHERE CODIGOPAC = :P"));
    paciente.param(QStringLiteral("P")).setValue(cps1.field(QStringLiteral("CODIGOPAC")).value());
    paciente.execute();
    // When the patient is not found both texts are empty, and the boxes below then depend on the
    // receipt alone.
    const bool achou = paciente.next();
    const QString segurado = achou ? paciente.value(0).toString() : QString();
    const QString cpf = achou ? paciente.value(1).toString() : QString();
    paciente.close();
    // Opened before the form is shown, so the defaults below can be read from it and FormActivate
    // does not need to open it again.
    form->AbreRecibos(codigocps);
    form->codigopac = cps1.field(QStringLiteral("CODIGOPAC")).asInteger();
    form->w_NomePaciente->setText(cps1.field(QStringLiteral("A_NOME")).asString());
    db::DataSet& recibo = *form->Recibo;
    // The first row by the query's order is the highest INDICE within the first payment form, not
    // necessarily the newest receipt of all.
    recibo.first();
    const QString titular = recibo.isEmpty() ? QString() : recibo.field(QStringLiteral("TITULAR")).asString();
    // What the receipt already stores wins over the patient's record. A receipt with an empty
    // TITULAR takes SEGURADO, and the CPF/CNPJ box below falls back to A_CPF in the same way.
    form->w_titular->setText(!titular.isEmpty() ? titular : segurado);
    const QString documento = recibo.isEmpty() ? QString() : recibo.field(QStringLiteral("CPFCNPJ")).asString();
    form->w_CpfCnpj->setText(!documento.isEmpty() ? documento : cpf);
    // Must be set before exec: FormActivate and the list tab use it when Recibo has no open row to
    // tell them the attendance.
    form->NumeroCPS = codigocps;
    ui::Modal::exec(*form);
}
