// The header's lookups: the requesting professional, the CID and the health plan.
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "billing/autorizacao/xSolicitaInter.h"
#include "data/agenda/xAgendaComum.h"
#include "data/consulta/pickers/xConsultaConvenio.h"
#include "data/consulta/xConsulta.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBEdit.h"

bool TSolicitaInter::EmEdicao() const
{
    return Solicitacao->state() == db::State::Edit || Solicitacao->state() == db::State::Insert;
}

void TSolicitaInter::PoeEmEdicao()
{
    if (Solicitacao->state() == db::State::Browse)
        Solicitacao->edit();
}

void TSolicitaInter::SpeedButton2Click()
{
    if (!Solicitacao->active())
        return;
    TConsulta* c = Consulta ? Consulta : CriaConsulta();
    c->Label3->setText(QStringLiteral("MEDICOSOL"));
    if (c->ShowMedicoSol() != 1)
        return;
    const QString crm = c->MedicoSol().trimmed();
    // The list shows the council registration; the request keeps that professional's number.
    const QVariant numero = agenda::Valor(
        d, QStringLiteral("SELECT FIRST 1 CREMEB FROM MEDICOSOLICITANTE WHERE CRM = :CRM"), {{QStringLiteral("CRM"), crm}});
    PoeEmEdicao();
    Solicitacao->field(QStringLiteral("MEDRESP")).setValue(numero.isNull() ? QVariant(crm) : numero);
}

void TSolicitaInter::SpeedButton4Click()
{
    if (!Solicitacao->active())
        return;
    TConsulta* c = Consulta ? Consulta : CriaConsulta();
    c->Label3->setText(QStringLiteral("CID10"));
    if (c->ShowCid10() != 1)
        return;
    const QString cid = c->CID10().trimmed();
    PoeEmEdicao();
    Solicitacao->field(QStringLiteral("A_CID")).setValue(cid);
}

void TSolicitaInter::ConvenioF1()
{
    if (!EmEdicao())
        return;
    TConsultaConvenio* c = ConsultaConvenio ? ConsultaConvenio : CriaConsultaConvenio();
    if (c->Show() == 1)
        Solicitacao->field(QStringLiteral("CONVENIO")).setValue(c->CodigoConv());
}

bool TSolicitaInter::eventFilter(QObject* alvo, QEvent* evento)
{
    if (evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(alvo, evento);
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    if (alvo == edConvenio && tecla == Qt::Key_F1) {
        ConvenioF1();
        return true;
    }
    if ((alvo == DBEdit2 || alvo == DBEdit15) && (tecla == Qt::Key_F1 || tecla == Qt::Key_Space) && EmEdicao()) {
        SpeedButton2Click();
        return true;
    }
    return QDialog::eventFilter(alvo, evento);
}
