// The general record of the attendance: one print job of the record tab's documents whose
// "Adicionar no Prontuário Geral" box is ticked, always in the record's own order.
#include "reception/record/xCadCPS.h"
#include "reception/record/xCadCPS_p.h"

#include <QCheckBox>
#include <QPushButton>
#include <QScopeGuard>

#include "data/atendimento/xGanchosProntuarioAtendimento.h"
#include "data/xDados.h"
#include "inpatient/admission/xConvencoesImpressao.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/CompositeReport.h"
#include "reception/record/xCadCPSComponentes.h"

namespace {

// The boxes sit right after their document's button.
QCheckBox* pgCaixa(QPushButton* botao, const char* nome)
{
    if (!botao || !botao->parentWidget())
        return nullptr;
    auto* caixa = new QCheckBox(botao->parentWidget());
    caixa->setObjectName(QString::fromLatin1(nome));
    caixa->setToolTip(QStringLiteral("Adicionar no Prontuário Geral"));
    cadcps::poeAoLado(botao, caixa, true);
    return caixa;
}

}  // namespace

void TCad_CPS::criaProntuarioGeral()
{
    priv->CheckBox4 = pgCaixa(priv->BitBtn14, "CheckBox4");
    priv->CheckBox28 = pgCaixa(priv->BitBtn2, "CheckBox28");
    priv->CheckBox22 = pgCaixa(priv->BitBtnPresc, "CheckBox22");
    priv->CheckBox21 = pgCaixa(priv->BitBtn26, "CheckBox21");
    priv->CheckBox8 = pgCaixa(priv->BitBtn27, "CheckBox8");
    priv->CheckBox27 = pgCaixa(priv->BitBtn17, "CheckBox27");
    priv->CheckBox12 = pgCaixa(priv->BitBtn18, "CheckBox12");
    priv->CheckBox13 = pgCaixa(priv->BitBtn19, "CheckBox13");
    priv->CheckBox14 = pgCaixa(priv->BitBtn20, "CheckBox14");
    priv->CheckBox18 = pgCaixa(priv->BitBtn21, "CheckBox18");
    priv->CheckBox17 = pgCaixa(priv->BitBtn22, "CheckBox17");
    priv->CheckBox15 = pgCaixa(priv->BitBtn23, "CheckBox15");
    priv->CheckBox16 = pgCaixa(priv->BitBtn24, "CheckBox16");
    priv->CheckBox19 = pgCaixa(priv->BitBtnCtrl, "CheckBox19");
    priv->CheckBox20 = pgCaixa(priv->BitBtn25, "CheckBox20");
    if (Relatorios)
        Relatorios->composto.onAddReports = [this](report::CompositeReport&) { RelatoriosAddReports(); };
}

void TCad_CPS::RelatoriosAddReports()
{
    // The record's order of documents, whatever the order of ticking.
    const std::pair<QCheckBox*, void (TCad_CPS::*)()> documentos[] = {
        {priv->CheckBox4, &TCad_CPS::BitBtn14Click},     // "Conta Médica"
        {priv->CheckBox28, &TCad_CPS::BitBtn2Click},     // "Admissão"
        {priv->CheckBox22, &TCad_CPS::BitBtnPrescClick}, // "Presc. Médica"
        {priv->CheckBox21, &TCad_CPS::BitBtn26Click},    // "Evoluções"
        {priv->CheckBox8, &TCad_CPS::BitBtn27Click},     // "SV"
        {priv->CheckBox27, &TCad_CPS::BitBtn17Click},    // "Pré-Enferm"
        {priv->CheckBox12, &TCad_CPS::BitBtn18Click},    // "Capa Inter."
        {priv->CheckBox13, &TCad_CPS::BitBtn19Click},    // "Autorização"
        {priv->CheckBox14, &TCad_CPS::BitBtn20Click},    // "Prorrogação"
        {priv->CheckBox18, &TCad_CPS::BitBtn21Click},    // "Laudo"
        {priv->CheckBox17, &TCad_CPS::BitBtn22Click},    // "OPME"
        {priv->CheckBox15, &TCad_CPS::BitBtn23Click},    // "Rel. Médico"
        {priv->CheckBox16, &TCad_CPS::BitBtn24Click},    // "Rel. Anestesia"
        {priv->CheckBox19, &TCad_CPS::BitBtnCtrlClick},  // "Controle"
        {priv->CheckBox20, &TCad_CPS::BitBtn25Click},    // "Rel. Alta"
    };
    // The buttons add to the general record while this is set; down again on every way out.
    UnirRelatorio = true;
    const auto desune = qScopeGuard([this] { UnirRelatorio = false; });
    if (Relatorios)
        Relatorios->Recomeca();
    for (const auto& [caixa, botao] : documentos)
        if (caixa && caixa->isChecked())
            (this->*botao)();
}

void TCad_CPS::ImprimeProntuarioGeral()
{
    if (Relatorios)
        Relatorios->composto.preview();
}
