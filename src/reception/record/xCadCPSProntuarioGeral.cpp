// The general record of the attendance: one print job of the record tab's documents whose
// "Adicionar no Prontuário Geral" box is ticked, always in the record's own order.
#include "reception/record/xCadCPS.h"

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
    CheckBox4 = pgCaixa(BitBtn14, "CheckBox4");
    CheckBox28 = pgCaixa(BitBtn2, "CheckBox28");
    CheckBox22 = pgCaixa(BitBtnPresc, "CheckBox22");
    CheckBox21 = pgCaixa(BitBtn26, "CheckBox21");
    CheckBox8 = pgCaixa(BitBtn27, "CheckBox8");
    CheckBox27 = pgCaixa(BitBtn17, "CheckBox27");
    CheckBox12 = pgCaixa(BitBtn18, "CheckBox12");
    CheckBox13 = pgCaixa(BitBtn19, "CheckBox13");
    CheckBox14 = pgCaixa(BitBtn20, "CheckBox14");
    CheckBox18 = pgCaixa(BitBtn21, "CheckBox18");
    CheckBox17 = pgCaixa(BitBtn22, "CheckBox17");
    CheckBox15 = pgCaixa(BitBtn23, "CheckBox15");
    CheckBox16 = pgCaixa(BitBtn24, "CheckBox16");
    CheckBox19 = pgCaixa(BitBtnCtrl, "CheckBox19");
    CheckBox20 = pgCaixa(BitBtn25, "CheckBox20");
    if (Relatorios)
        Relatorios->composto.onAddReports = [this](report::CompositeReport&) { RelatoriosAddReports(); };
}

void TCad_CPS::RelatoriosAddReports()
{
    // The record's order of documents, whatever the order of ticking.
    const std::pair<QCheckBox*, void (TCad_CPS::*)()> documentos[] = {
        {CheckBox4, &TCad_CPS::BitBtn14Click},     // "Conta Médica"
        {CheckBox28, &TCad_CPS::BitBtn2Click},     // "Admissão"
        {CheckBox22, &TCad_CPS::BitBtnPrescClick}, // "Presc. Médica"
        {CheckBox21, &TCad_CPS::BitBtn26Click},    // "Evoluções"
        {CheckBox8, &TCad_CPS::BitBtn27Click},     // "SV"
        {CheckBox27, &TCad_CPS::BitBtn17Click},    // "Pré-Enferm"
        {CheckBox12, &TCad_CPS::BitBtn18Click},    // "Capa Inter."
        {CheckBox13, &TCad_CPS::BitBtn19Click},    // "Autorização"
        {CheckBox14, &TCad_CPS::BitBtn20Click},    // "Prorrogação"
        {CheckBox18, &TCad_CPS::BitBtn21Click},    // "Laudo"
        {CheckBox17, &TCad_CPS::BitBtn22Click},    // "OPME"
        {CheckBox15, &TCad_CPS::BitBtn23Click},    // "Rel. Médico"
        {CheckBox16, &TCad_CPS::BitBtn24Click},    // "Rel. Anestesia"
        {CheckBox19, &TCad_CPS::BitBtnCtrlClick},  // "Controle"
        {CheckBox20, &TCad_CPS::BitBtn25Click},    // "Rel. Alta"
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
