// The lookups: the requesting professional, the CID, the health plan and the procedure.
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "billing/autorizacao/xConvenioDaSolicitacao.h"
#include "billing/autorizacao/xSolicitaInter.h"
#include "data/agenda/xAgendaComum.h"
#include "data/consulta/pickers/xConsultaConvenio.h"
#include "data/consulta/xConsulta.h"
#include "data/consulta/xConsultaProc.h"
#include "platform/ui/DBGrid.h"
#include "platform/db/Field.h"
#include "data/xDados.h"
#include "data/xGanchoListaPacientes.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBEdit.h"

// Fills the request's professional, CID, plan and patient, and its items' procedure codes, from
// lookup windows. The keys typed in the fields and grids arrive through the event filter, which
// picks the lookup by the control and key; the professional and CID lookups are also click
// handlers. A header field is written only after a choice was made, so a cancelled lookup leaves
// the header as it was. The items grid also has the pending header stored as soon as it takes the
// focus.
bool TSolicitaInter::EmEdicao() const
{
    return Solicitacao->state() == db::State::Edit || Solicitacao->state() == db::State::Insert;
}

// Acts only from Browse: a request already in Edit or Insert keeps its state and its unsaved
// values.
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
    // Edit begins only here, after the choice. When the query gives no number, the council
    // registration itself goes into MEDRESP.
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
    // Unlike the other header lookups, this one never starts an edit: the request must already be
    // in Edit or Insert.
    if (!EmEdicao())
        return;
    TConsultaConvenio* c = ConsultaConvenio ? ConsultaConvenio : CriaConsultaConvenio();
    if (c->Show() == 1)
        Solicitacao->field(QStringLiteral("CONVENIO")).setValue(c->CodigoConv());
}

void TSolicitaInter::PacienteF1()
{
    // The patient list is a hook that may not be set; it is tested before being called, and
    // without it F1 does nothing.
    if (!Solicitacao->active() || !EscolhePacienteDaLista())
        return;
    const int paciente = EscolhePacienteDaLista()(this);
    // Zero or a negative number means no patient was chosen.
    if (paciente <= 0)
        return;
    PoeEmEdicao();
    Solicitacao->field(QStringLiteral("CODIGOPAC")).setValue(paciente);
}

bool TSolicitaInter::eventFilter(QObject* alvo, QEvent* evento)
{
    // An item needs its request stored first.
    if (alvo == GridProcedimento && evento->type() == QEvent::FocusIn && EmEdicao())
        ConfirmarClick();
    // Leaves before the cast below, which is valid only for key events; the grid's focus event
    // still goes on to its normal handling.
    if (evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(alvo, evento);
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    if (alvo == DBEdit1 && tecla == Qt::Key_F1) {
        PacienteF1();
        return true;
    }
    if (alvo == edConvenio && tecla == Qt::Key_F1) {
        ConvenioF1();
        return true;
    }
    // The edit test matters because the lookup would itself open an edit: outside Edit and Insert,
    // a space here goes on to the field.
    if ((alvo == DBEdit2 || alvo == DBEdit15) && (tecla == Qt::Key_F1 || tecla == Qt::Key_Space) && EmEdicao()) {
        SpeedButton2Click();
        return true;
    }
    if (alvo == GridMatMed && (tecla == Qt::Key_F1 || tecla == Qt::Key_Space)) {
        GridMatMedBusca();
        return true;
    }
    if (alvo == GridProcedimento) {
        // A typed "c" becomes "C" and starts the lookup; digits fall outside A to Z and stay
        // ordinary typing in the column.
        const QString letra = static_cast<QKeyEvent*>(evento)->text().toUpper();
        const bool eLetra = letra.size() == 1 && letra.at(0) >= QLatin1Char('A') && letra.at(0) <= QLatin1Char('Z');
        const bool colunaCodigo = GridProcedimento->selectedField() &&
                                  GridProcedimento->selectedField()->fieldName() == QLatin1String("CODIGOAMB");
        if (colunaCodigo && (tecla == Qt::Key_F1 || eLetra)) {
            GridProcedimentoBusca(eLetra ? letra : QString(), true);
            return true;
        }
    }
    return QDialog::eventFilter(alvo, evento);
}

void TSolicitaInter::GridProcedimentoBusca(const QString& tecla, bool porTecla)
{
    if (!Solicitacao2->active())
        return;
    db::DataSet& item = *Solicitacao2;
    // An empty grid gets a new item, a browsed one is edited, and an item already in Edit or
    // Insert is left alone.
    const auto poeItemEmEdicao = [&item] {
        if (item.state() == db::State::Browse)
            item.isEmpty() ? item.append() : item.edit();
    };
    // From the keyboard the item is opened before the lookup, so it stays open even if nothing is
    // chosen; from the button it waits for the choice.
    if (porTecla)
        poeItemEmEdicao();
    TConsultaProc* c = ConsultaProc ? ConsultaProc : CriaConsultaProc();
    c->TeclaInicial = tecla;
    int escolha = 0;
    {
        // The lookup prices for the request's plan.
        const ConvenioDaSolicitacao plano(d, Solicitacao->field(QStringLiteral("CONVENIO")).value());
        escolha = c->ShowModalParts();
    }
    if (escolha != 1)
        return;
    const QString codigo = c->CodigoAMB().trimmed();
    const int servico = c->CodigoServ();
    poeItemEmEdicao();
    item.field(QStringLiteral("CODIGOAMB")).setValue(codigo);
    if (!porTecla)
        item.field(QStringLiteral("CODIGOSERV")).setValue(servico);
    // The range is compared as text, after the code is set: "25010018" falls inside and gets
    // quantity 10, "26000000" does not.
    if (codigo >= QLatin1String("25000000") && codigo <= QLatin1String("25999999"))
        item.field(QStringLiteral("QUANTIDADE")).setValue(10);
}
