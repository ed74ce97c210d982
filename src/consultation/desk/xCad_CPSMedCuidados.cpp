// The care frames the desk embeds: the patient control sheet on the hidden exam page
// "Controle" and the dental chart on "Odontologia", each loaded when its page is shown.
#include <QTabWidget>

#include "consultation/desk/xCad_CPSMed_p.h"
#include "consultation/xCtrlPaciente.h"
#include "consultation/xOdontograma.h"
#include "data/xDados.h"
#include "platform/ui/ExceptionGuard.h"

// Places the patient control sheet and the dental chart in their pages and loads each from the
// current CPS1 row when its page becomes the current tab. The tab handlers do nothing while
// criando_ is set, so building the desk triggers no load. Both loaders read one key through
// colunaAtendimento and skip the load when it is null or the frame is gone.
void TCad_CPSMed::ligaCuidados()
{
    d_->frCtrlPaciente1 = new TfrCtrlPaciente(dados_, d_->TabSheet15);
    d_->frCtrlPaciente1->setObjectName(QStringLiteral("frCtrlPaciente1"));
    d_->TabSheet15->layout()->addWidget(d_->frCtrlPaciente1);
    // The page can destroy the frame before the desk goes; clearing the pointer is what keeps the
    // null test in TabSheet15Show valid.
    connect(d_->frCtrlPaciente1, &QObject::destroyed, this, [this] { d_->frCtrlPaciente1 = nullptr; });
    ui::connect(d_->PageControl4, &QTabWidget::currentChanged, this, [this] {
        if (!d_->criando_ && d_->PageControl4->currentWidget() == d_->TabSheet15)
            TabSheet15Show();
    });

    d_->Odontograma1 = new TOdontograma(dados_, d_->TabOdonto);
    d_->Odontograma1->setObjectName(QStringLiteral("Odontograma1"));
    d_->TabOdonto->layout()->addWidget(d_->Odontograma1);
    connect(d_->Odontograma1, &QObject::destroyed, this, [this] { d_->Odontograma1 = nullptr; });
    // currentChanged tells only the new page, so the mutable lambda keeps the one being left in
    // anterior. It starts null and is not updated while criando_ is set, so the first change after
    // creation runs no tsFisioHide.
    ui::connect(d_->PageControl1, &QTabWidget::currentChanged, this, [this, anterior = static_cast<QWidget*>(nullptr)]() mutable {
        QWidget* atual = d_->PageControl1->currentWidget();
        if (d_->criando_)
            return;
        if (anterior && anterior == d_->tsFisio && atual != d_->tsFisio)
            tsFisioHide();
        if (atual && atual == d_->tsFisio)
            tsFisioShow();
        if (atual && atual == d_->TabOdonto)
            TabOdontoShow();
        anterior = atual;
    });
    ligaFisio();
    ligaProgramas();
    ligaObstetra();
    ligaAlergias();
}

namespace {
namespace WS_UNIDADE {

// A column of the attendance the desk stands on; null without one.
QVariant colunaAtendimento(TDados& dados, const char* coluna)
{
    db::DataSet& cps1 = *dados.CPS1;
    return cps1.active() && !cps1.isEmpty() ? cps1.field(QLatin1String(coluna)).value() : QVariant();
}

}  // namespace WS_UNIDADE
}  // namespace

void TCad_CPSMed::TabSheet15Show()
{
    const QVariant cps = WS_UNIDADE::colunaAtendimento(dados_, "CODIGOCPS");
    if (d_->frCtrlPaciente1 && !cps.isNull())
        d_->frCtrlPaciente1->LoadCPS(cps.toDouble());
}

void TCad_CPSMed::Odontograma1Panel2Click()
{
    if (d_->Odontograma1)
        d_->Odontograma1->PanelClick(d_->Odontograma1->Panel2);
}

void TCad_CPSMed::TabOdontoShow()
{
    const QVariant pac = WS_UNIDADE::colunaAtendimento(dados_, "CODIGOPAC");
    if (d_->Odontograma1 && !pac.isNull())
        d_->Odontograma1->CarregaPaciente(pac.toInt());
}
