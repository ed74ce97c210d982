// The record's receipt commands and the small fields around them: the receipt button and
// print-menu entry (the forms belong to the receipts side, reached through the hooks), the
// financial check before the print menu opens, the financial tab, the new-period button of
// the inpatient account, F1 in the plan and the patient information button.
#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>

#include "data/consulta/pickers/xConsultaConvenio.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/ExceptionGuard.h"
#include "reception/record/xCadCPS.h"
#include "reception/record/xCadCPS_p.h"
#include "reception/record/xGanchosCadCPS.h"

namespace {
namespace WS_UNIDADE {

// Runs `passo` when the watched widget is shown or gets a key; installed last, so it sees
// the events before the record's own filter.
class Vigia : public QObject {
public:
    Vigia(QObject* pai, std::function<bool(QEvent*)> passo) : QObject(pai), passo_(std::move(passo)) {}
    bool eventFilter(QObject*, QEvent* evento) override
    {
        bool consumido = false;
        ui::guarded([&] { consumido = passo_(evento); });
        return consumido;
    }

private:
    std::function<bool(QEvent*)> passo_;
};

}  // namespace WS_UNIDADE
}  // namespace

void TCad_CPS::ligaRecibos()
{
    const GanchosCadCPS& g = Ganchos_CadCPS();
    priv->N7Recibo1 = PopupMenu2->addAction(QStringLiteral("&7 - Recibo"));
    priv->N7Recibo1->setObjectName(QStringLiteral("N7Recibo1"));
    priv->N7Recibo1->setEnabled(bool(g.AbreRecibos));
    w_Recibo->setEnabled(bool(g.AbreRecibos));
    ui::connect(w_Recibo, &QPushButton::clicked, this, [this] { w_ReciboClick(); });
    ui::connect(priv->N7Recibo1, &QAction::triggered, this, [this] { w_ReciboClick(); });
    // A refused check closes the menu as soon as it has opened.
    ui::connect(PopupMenu2, &QMenu::aboutToShow, this, [this] {
        if (!PopupMenu2Popup())
            QMetaObject::invokeMethod(PopupMenu2, &QMenu::close, Qt::QueuedConnection);
    });
    priv->TabSheet10->installEventFilter(new WS_UNIDADE::Vigia(this, [this](QEvent* e) {
        if (e->type() == QEvent::Show)
            TabSheet10Show();
        return false;
    }));
    priv->w_Convenio->installEventFilter(new WS_UNIDADE::Vigia(this, [this](QEvent* e) {
        return e->type() == QEvent::KeyPress && w_ConvenioKeyDown(static_cast<QKeyEvent*>(e)->key());
    }));
    ui::connect(priv->w_Paciente, &QLineEdit::textChanged, this, [this] { w_PacienteChange(); });
    w_PacienteChange();
    // The new-period button is built with the inpatient account's pages.
    if (auto* incluir = priv->PaginasInter ? priv->PaginasInter->findChild<QPushButton*>(QStringLiteral("IncluirTrat")) : nullptr)
        ui::connect(incluir, &QPushButton::clicked, this, [this] { IncluirTratClick(); });
}

void TCad_CPS::w_ReciboClick()
{
    if (Ganchos_CadCPS().AbreRecibos)
        Ganchos_CadCPS().AbreRecibos(*this);
}

bool TCad_CPS::PopupMenu2Popup()
{
    const auto& valida = Ganchos_CadCPS().ValidaFinanceiroParticular;
    return !valida || valida(*this);
}

void TCad_CPS::TabSheet10Show()
{
    TDados& d = *Dados;
    if (d.xExportarFinanceiro != QLatin1String("S") || !d.conexoes().Financeiro || !QuadroCPR
        || !Ganchos_CadCPS().CarregaCPR || !d.CPS1->active() || d.CPS1->isEmpty())
        return;
    // The receipts' export files the receivable under the attendance's code, the treatment
    // periods' export under "CPS" and the code: either is the attendance's.
    const QString codigo = d.CPS1->field(QStringLiteral("CODIGOCPS")).asString();
    const QVariant numero = db::scalar(*d.conexoes().Financeiro,
                                       QStringLiteral("SELECT FIRST 1 NUMEROCPR FROM CPR1 WHERE DOCUMENTO IN (:D1, :D2) "
                                                      "ORDER BY NUMEROCPR DESC"),
                                       {{QStringLiteral("D1"), codigo}, {QStringLiteral("D2"), QStringLiteral("CPS") + codigo}},
                                       d.conexoes().TransFinanceiro);
    if (!numero.isNull())
        Ganchos_CadCPS().CarregaCPR(QuadroCPR, numero.toInt());
}

void TCad_CPS::IncluirTratClick()
{
    NovoTratamento();
}

bool TCad_CPS::w_ConvenioKeyDown(int tecla)
{
    if (tecla != Qt::Key_F1)
        return false;
    db::DataSet& cps = *Dados->CPS1;
    if (!editando(cps))
        return false;
    if (!ConsultaConvenio)
        CriaConsultaConvenio();
    if (ConsultaConvenio->Show() == 1)
        cps.field(QStringLiteral("CONVENIO")).setValue(ConsultaConvenio->CodigoConv());
    return true;
}

void TCad_CPS::w_PacienteChange()
{
    priv->SB6->setEnabled(!priv->w_Paciente->text().isEmpty());
}
