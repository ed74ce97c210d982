// The header adapted to the attendance's health plan: leaving the plan field, choosing the
// attendance type, and what a move shows of the new attendance's plan.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/DBEdit.h"
#include "reception/record/xCadCPS.h"
#include "reception/record/xCadCPS_p.h"
#include "reception/record/xGanchosCadCPS.h"

using agenda::Parametro;

namespace {

// A display flag of the plan the shared plan list stands on: "1" hides its item.
bool mostra(const char* coluna)
{
    db::DataSet& conv = *Dados->Convenio;
    // Without a plan to consult everything is shown.
    if (!conv.active() || conv.isEmpty())
        return true;
    // Only the exact text "1" hides. A missing column, a null or "0" leaves the item visible.
    const db::Field* f = conv.findField(QLatin1String(coluna));
    return !f || f->asString() != QLatin1String("1");
}

}  // namespace

// Reads the row the shared plan list stands on, so both callers run posicionaConvenioDoAtendimento
// first. The flag is false when leaving the plan field and true when moving to another attendance.
void TCad_CPS::itensDoConvenio(bool ultimoPagamentoSUSSoInternacao)
{
    const bool plano = mostra("MOSTRAPLANO");
    priv->w_Plano->setVisible(plano);
    priv->Label63->setVisible(plano);
    const bool produto = mostra("MOSTRAPRODUTO");
    priv->w_Produto->setVisible(produto);
    // The label serves two fields and stays while either is shown. isVisibleTo gives the field's
    // own state even when the form is not on screen yet.
    priv->Label34->setVisible(produto || priv->w_ProdutoPSF->isVisibleTo(this));
    bool ultimoPagamento = mostra("MOSTRAULTPAGTO");
    // For a SUS attendance of type 1 the last payment is hidden even if the plan shows it; types
    // 3, 7 and 9 keep the plan's choice. With the flag false the type is not considered.
    if (ultimoPagamentoSUSSoInternacao && planoSUS()) {
        const int c = tipoAtendimento();
        ultimoPagamento = ultimoPagamento && (c == 3 || c == 7 || c == 9);
    }
    priv->w_UltPagto->setVisible(ultimoPagamento);
    priv->Label8->setVisible(ultimoPagamento);
    priv->GroupBox1->setVisible(mostra("MOSTRAMEDSOL"));
}

void TCad_CPS::w_Convenio2Exit()
{
    db::DataSet& cps = *Dados->CPS1;
    if (!cps.active() || cps.isEmpty())
        return;
    posicionaConvenioDoAtendimento();
    itensDoConvenio(false);
    rotulosDaGuia();
    MudaCorObrigatorio();
    const int medico = Dados->Convenio->isEmpty()
                           ? 0
                           : Dados->Convenio->field(QStringLiteral("MEDICOPADRAO")).asInteger();
    // The plan's default professional goes only into a record being inserted, replacing what
    // MEDRESP held. Passing through the field while editing a stored attendance leaves its
    // professional alone.
    if (medico > 0 && cps.state() == db::State::Insert)
        cps.field(QStringLiteral("MEDRESP")).setValue(medico);
    const bool sus = planoSUS();
    if (sus && Ganchos_CadCPS().GrupoSUS1Click)
        Ganchos_CadCPS().GrupoSUS1Click(*this);
    priv->w_grupoSUS->setVisible(sus);
}

// Text order is decided from the first character: 1, 2 and also 10 switch the page, while 3 and 9
// do not. A numeric comparison would change that result.
void TCad_CPS::w_TipoAtendeClick()
{
    // The codes as text: "1" and "2" are the visits charged on the account page.
    if (QString::number(tipoAtendimento()) < QLatin1String("3"))
        PageControl1->setCurrentWidget(priv->Tela1);
}

void TCad_CPS::w_TipoFiltroClick()
{
    priv->w_TipoFiltro->setText(priv->w_TipoFiltro->isChecked() ? QStringLiteral("Apresentação") : QStringLiteral("Competência"));
}

void TCad_CPS::adaptaAoConvenio()
{
    TDados& d = *Dados;
    db::DataSet& cps = *d.CPS1;
    if (!cps.active() || cps.isEmpty())
        return;
    posicionaConvenioDoAtendimento();
    itensDoConvenio(true);
    // The parameter is read once for the form. A separate flag marks it as read because an empty
    // value is a valid answer too.
    if (!priv->naoMostrarBiomLido_) {
        priv->NaoMostrarBiom = Parametro(QStringLiteral("NaoMostrarBiom."));
        priv->naoMostrarBiomLido_ = true;
    }
    const int k = tipoConvenio();
    // With "S" the label, the audit fields and the guide buttons are left untouched; only the
    // colours of the required fields are refreshed.
    if (priv->NaoMostrarBiom != QLatin1String("S")) {
        priv->Label7->setText(k == 99 ? QStringLiteral("ASO") : k == 13 ? QStringLiteral("NF") : QStringLiteral("Guia"));
        if (k != 99) {
            // "Guia" and "NF" carry no audit report.
            for (QWidget* w : {priv->x_Rat, priv->w_Rat, priv->x_Rat1, priv->w_Rat1, priv->w_DataRat, priv->x_DataRat})
                w->hide();
            priv->Panel25->setFixedHeight(38);
            const int c = tipoAtendimento();
            const db::Field* empresa = d.Empresas->active() && !d.Empresas->isEmpty()
                                           ? d.Empresas->findField(QStringLiteral("TIPOEMPRESA"))
                                           : nullptr;
            const bool tipo3 = empresa && empresa->asString() == QLatin1String("3");
            // Plan type 13 ignores the company type; for other plans a company of type 3 hides the
            // guide. With MOSTRAGUIA allowing it, plan type 5, company type 1 and attendance type
            // 3 show both buttons, while plan type 13 shows only SpeedButton13.
            const bool guia = mostra("MOSTRAGUIA") && (k == 13 || !tipo3);
            priv->SpeedButton13->setVisible(guia);
            priv->SpeedButtonGuia->setVisible(guia && (c == 3 || c == 9) && k != 13);
        }
    }
    MudaCorObrigatorio();
}
