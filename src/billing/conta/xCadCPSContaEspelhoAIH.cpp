// The record's print-menu entries of the SUS drafts and requests: "11 - Espelho AIH" (the
// AIH draft of one presentation competence, typed as MM/YYYY) and, under "&8 - Formulários
// do SUS", "Autorização de Procedimento Ambulatorial".
#include <QAction>
#include <QCheckBox>
#include <QMenu>

#include "billing/conta/xCadCPSConta.h"
#include "billing/sus/xFicha_AtendAmbulatorial.h"
#include "billing/sus/xRascunho_AIH.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/ExceptionGuard.h"
#include "reception/record/xRegistroAtendimento.h"

namespace {
namespace WS_UNIDADE {

// The tests run from the outside in: the Dados pointer, its CPS1 pointer, then the dataset's
// state. Each one guards the next, so neither a null pointer nor a closed dataset is asked for its
// rows.
bool temAtendimento()
{
    return Dados && Dados->CPS1 && Dados->CPS1->active() && !Dados->CPS1->isEmpty();
}

// A combo that does not exist gives an empty text, so callers can pass the pointer unchecked.
QString mostrado(const ui::DBLookupComboBox* caixa)
{
    return caixa ? caixa->currentText().trimmed() : QString();
}

}  // namespace WS_UNIDADE
}  // namespace

void TCad_CPSConta::CriaEspelhoAIH()
{
    // A second call finds the action already set and adds nothing twice. Without the popup menu
    // the ambulatory entry is not made either.
    if (N12RascunhoAIH1 || !Cad.PopupMenu2)
        return;
    N12RascunhoAIH1 = Cad.PopupMenu2->addAction(QStringLiteral("11 - Espelho AIH"));
    N12RascunhoAIH1->setObjectName(QStringLiteral("N12RascunhoAIH1"));
    ui::connect(N12RascunhoAIH1, &QAction::triggered, this, [this] { N12RascunhoAIH1Click(); });
    if (FormulriosdoSUS1) {
        AutorizacaoAmbulatorial1 =
            FormulriosdoSUS1->addAction(QStringLiteral("Autorização de Procedimento Ambulatorial"));
        AutorizacaoAmbulatorial1->setObjectName(QStringLiteral("AutorizacaoAmbulatorial1"));
        ui::connect(AutorizacaoAmbulatorial1, &QAction::triggered, this, [] {
            // Tested at the click, not when the menu is built, because the attendance on screen
            // changes while the entry stays.
            if (WS_UNIDADE::temAtendimento())
                ImprimeAtendAmbulatorial();
        });
    }
}

void TCad_CPSConta::N12RascunhoAIH1Click()
{
    // Ward and bed go as the texts on display at the click; a missing check box counts as
    // unchecked.
    if (WS_UNIDADE::temAtendimento())
        RascunhoAIHDoAtendimento(WS_UNIDADE::mostrado(Cad.w_Ala), WS_UNIDADE::mostrado(Cad.w_Leito),
                                 Cad.CheckBox6 && Cad.CheckBox6->isChecked());
}
