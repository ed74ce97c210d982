// The controls of the audit, percentage, charge-flag and package commands on the account
// pages and their wiring. The four disallowance entries stay hidden as the form is
// designed; they are bound and work when shown.
#include <QComboBox>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QPushButton>

#include "billing/conta/xCadCPSConta.h"
#include "billing/conta/xGradeConta.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/ExceptionGuard.h"
#include "reception/record/xRegistroAtendimento.h"

namespace {
namespace WS_UNIDADE {

// Gives the account form its audit, charge-flag and package commands. Two small helpers make named
// menu entries and buttons, and one set-up method places them on the form's menus and panels. It
// then binds them through two tables that pair a widget or action with a member function. The
// status combo and the main-procedure field don't fit those tables, so they are connected
// separately, the field through an event filter. The set-up expects the form's menus, grid and
// panels to exist already.
QPushButton* novoBotao(QWidget* pai, const char* nome, const QString& dica)
{
    auto* b = new QPushButton(dica, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setToolTip(dica);
    // Without a layout the button is still a child of the panel, but nothing positions it.
    if (pai->layout())
        pai->layout()->addWidget(b);
    return b;
}

// The menu owns the new action and appends it, so the order of the calls is the order of the
// entries.
QAction* novaEntrada(QMenu* menu, const char* nome, const QString& legenda)
{
    QAction* a = menu->addAction(legenda);
    a->setObjectName(QString::fromLatin1(nome));
    return a;
}

// Insert released in the main-procedure field.
class SoltaInsert : public QObject {
public:
    // The owner becomes the QObject parent and so deletes the filter. It should be the object the
    // action captures, so that the action can't outlive it.
    SoltaInsert(QObject* dono, std::function<void(QKeyEvent&)> acao) : QObject(dono), acao_(std::move(acao)) {}

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override
    {
        // No key is tested here: each release is handed over, auto-repeated ones included, and the
        // action has to pick the key it wants. The call runs inside ui::guarded because Qt doesn't
        // support exceptions leaving an event handler.
        if (evento->type() == QEvent::KeyRelease)
            ui::guarded([&] { acao_(static_cast<QKeyEvent&>(*evento)); });
        // The base class returns false, so the field still receives the key after the action has
        // run.
        return QObject::eventFilter(alvo, evento);
    }

private:
    std::function<void(QKeyEvent&)> acao_;
};

}  // namespace WS_UNIDADE
}  // namespace

// Meant to run once per form: a second call would add the entries and buttons again and connect
// the existing widgets twice, running their handlers twice per click.
void TCad_CPSConta::criaAuditoriaECobranca()
{
    namespace u = WS_UNIDADE;
    // Extended selection lets the user mark several rows with Ctrl or Shift.
    GridProcedimento->setSelectionMode(QAbstractItemView::ExtendedSelection);

    Audittipos = u::novaEntrada(Menu1, "Audittipos", QStringLiteral("Incluir Tipo de Auditoria"));
    GlosaTipo = u::novaEntrada(PopMatMedAmb, "GlosaTipo", QStringLiteral("Incluir Tipo de Glosa"));
    Tipoaudit = u::novaEntrada(Menu3, "Tipoaudit", QStringLiteral("Incluir Tipo de Auditoria"));
    InluirAuditoria1 = u::novaEntrada(MenuMatMedInt, "InluirAuditoria1", QStringLiteral("Incluir tipo de Auditoria"));
    for (QAction* a : {Audittipos, GlosaTipo, Tipoaudit, InluirAuditoria1})
        a->setVisible(false);
    d1 = u::novaEntrada(MenuMatMedInt, "d1", QStringLiteral("Colocar itens de mat/med para cobrar = N"));
    ColocaritensdematmedparacobrarS1 = u::novaEntrada(MenuMatMedInt, "ColocaritensdematmedparacobrarS1",
                                                      QStringLiteral("Colocar itens de mat/med para cobrar = S"));
    ColocartodosositensparacobrarN1 = u::novaEntrada(PopMatMedAmb, "ColocartodosositensparacobrarN1",
                                                     QStringLiteral("Colocar todos os itens para cobrar = N"));
    ColocartodosositensparacobrarS1 = u::novaEntrada(PopMatMedAmb, "ColocartodosositensparacobrarS1",
                                                     QStringLiteral("Colocar todos os itens para cobrar = S"));
    criaPercentuais();

    // The panels are looked up by object name, and novoBotao dereferences its parent. Renaming a
    // panel therefore means changing the name here too, as findChild returns null for an unknown
    // one.
    auto* honTaxas = Cad.TabSheet4->findChild<QWidget*>(QStringLiteral("PanelHonTaxas"));
    auto* topo = Cad.Tela3->findChild<QWidget*>(QStringLiteral("PanelTopoInter"));
    auto* matMedInt = Cad.TabSheet5->findChild<QWidget*>(QStringLiteral("PanelMatMedInt"));
    SpeedButton50 = u::novoBotao(honTaxas, "SpeedButton50", QStringLiteral("Retirar os procedimentos fora do pacote de cobrança"));
    BitBtn10 = u::novoBotao(honTaxas, "BitBtn10", QStringLiteral("Auditoria"));
    BitBtn9 = u::novoBotao(topo, "BitBtn9", QStringLiteral("Auditoria"));
    BitBtn11 = u::novoBotao(matMedInt, "BitBtn11", QStringLiteral("Auditoria"));
    SpeedButton44 = u::novoBotao(matMedInt, "SpeedButton44", QStringLiteral("Transfeir Mat/Med Entre Tratamentos"));
    // The hook is read once, at this point. It has to be set before the form is built for the
    // button to be enabled; setting it later changes nothing here.
    SpeedButton44->setEnabled(bool(Ganchos_Conta().AbreTransfTrat));
    BitBtn15 = u::novoBotao(Cad.tsGeral, "BitBtn15", QStringLiteral("Auditoria"));
    BitBtnRel = u::novoBotao(Cad.tsProntuario, "BitBtnRel", QStringLiteral("Prontuário Geral"));
    SpeedButton11 = u::novoBotao(PanelAtalhos, "SpeedButton11", QStringLiteral("Inserir procedimentos de pacotes selecionáveis."));
    SpeedButton20 = u::novoBotao(PanelAtalhos, "SpeedButton20", QStringLiteral("Auditoria de Procedimento Conta"));

    // The array copies the pointers, so each action must already exist when it is built.
    // Cad.Action5 isn't made in this method and has to be there beforehand.
    const std::pair<QAction*, void (TCad_CPSConta::*)()> entradas[] = {
        {Audittipos, &TCad_CPSConta::AudittiposClick},
        {GlosaTipo, &TCad_CPSConta::GlosaTipoClick},
        {Tipoaudit, &TCad_CPSConta::TipoauditClick},
        {InluirAuditoria1, &TCad_CPSConta::InluirAuditoria1Click},
        {d1, &TCad_CPSConta::d1Click},
        {ColocaritensdematmedparacobrarS1, &TCad_CPSConta::ColocaritensdematmedparacobrarS1Click},
        {ColocartodosositensparacobrarN1, &TCad_CPSConta::ColocartodosositensparacobrarN1Click},
        {ColocartodosositensparacobrarS1, &TCad_CPSConta::ColocartodosositensparacobrarS1Click},
        {Cad.Action5, &TCad_CPSConta::Action5Execute},
    };
    for (const auto& [acao, metodo] : entradas) {
        // The lambda keeps its own copy of the member pointer: the array is local and gone once
        // this method returns, while the connection lives on.
        auto m = metodo;
        ui::connect(acao, &QAction::triggered, this, [this, m] { (this->*m)(); });
    }
    // SpeedButton47 and SpeedButton28 are not assigned in this method's own lines, yet must be
    // valid by now, because their pointers are copied here.
    const std::pair<QPushButton*, void (TCad_CPSConta::*)()> botoes[] = {
        {SpeedButton47, &TCad_CPSConta::SpeedButton47Click},
        {SpeedButton50, &TCad_CPSConta::SpeedButton50Click},
        {SpeedButton28, &TCad_CPSConta::SpeedButton28Click},
        {SpeedButton11, &TCad_CPSConta::SpeedButton11Click},
        {SpeedButton20, &TCad_CPSConta::SpeedButton20Click},
        {SpeedButton44, &TCad_CPSConta::SpeedButton44Click},
        {BitBtn9, &TCad_CPSConta::BitBtn9Click},
        {BitBtn10, &TCad_CPSConta::BitBtn10Click},
        {BitBtn11, &TCad_CPSConta::BitBtn11Click},
        {BitBtn15, &TCad_CPSConta::BitBtn15Click},
        {BitBtnRel, &TCad_CPSConta::BitBtnRelClick},
    };
    for (const auto& [botao, metodo] : botoes) {
        auto m = metodo;
        ui::connect(botao, &QPushButton::clicked, this, [this, m] { (this->*m)(); });
    }
    // The signal also fires when code changes the index, not just on a user's choice. The index is
    // dropped, so the handler must read the combo itself if it needs it.
    ui::connect(Cad.w_Situacao, &QComboBox::currentIndexChanged, this, [this](int) { w_SituacaoChange(); });
    Cad.w_CodAtend->installEventFilter(new u::SoltaInsert(this, [this](QKeyEvent& t) { w_CodAtendKeyUp(t); }));
}
