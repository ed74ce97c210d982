// The attendance record's SUS forms: "&8 - Formulários do SUS" ("Laudo AIH", the default,
// and "Laudo Sol./Aut. Mudança Procedimento.") and "&L - Capa de Prontuário" in the
// record's print menu, printed straight away when "Direto p/ Impressora" is ticked.
#include <QAction>
#include <QCheckBox>
#include <QMenu>

#include "billing/conta/xCadCPSConta.h"
#include "billing/sus/xLaudosAtendimento.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/ui/ExceptionGuard.h"
#include "reception/record/xRegistroAtendimento.h"

namespace {
namespace WS_UNIDADE {

// Puts the SUS forms and the record cover in the record's print menu and prints them for the
// current attendance. CriaFormulariosSUS builds the entries once and connects them to the click
// methods. Those methods and RelatoriosSUSAddReports first ask temAtendimento, which needs CPS1 to
// exist, be open and hold a row; otherwise they do nothing.
bool temAtendimento()
{
    return Dados && Dados->CPS1 && Dados->CPS1->active() && !Dados->CPS1->isEmpty();
}

}  // namespace WS_UNIDADE
}  // namespace

void TCad_CPSConta::CriaFormulariosSUS()
{
    // FormulriosdoSUS1 doubles as the "already built" mark, so a repeated call adds no second set
    // of entries.
    if (FormulriosdoSUS1 || !Cad.PopupMenu2)
        return;
    FormulriosdoSUS1 = Cad.PopupMenu2->addMenu(QStringLiteral("&8 - Formulários do SUS"));
    FormulriosdoSUS1->setObjectName(QStringLiteral("FormulriosdoSUS1"));
    LaudoAIH1 = FormulriosdoSUS1->addAction(QStringLiteral("Laudo AIH"));
    LaudoAIH1->setObjectName(QStringLiteral("LaudoAIH1"));
    FormulriosdoSUS1->setDefaultAction(LaudoAIH1);
    LaudoSolAutMudanaProcedimento1 = FormulriosdoSUS1->addAction(QStringLiteral("Laudo Sol./Aut. Mudança Procedimento."));
    LaudoSolAutMudanaProcedimento1->setObjectName(QStringLiteral("LaudoSolAutMudanaProcedimento1"));
    LCapadePronturio1 = Cad.PopupMenu2->addAction(QStringLiteral("&L - Capa de Prontuário"));
    LCapadePronturio1->setObjectName(QStringLiteral("LCapadePronturio1"));
    ui::connect(LaudoAIH1, &QAction::triggered, this, [this] { LaudoAIH1Click(); });
    ui::connect(LaudoSolAutMudanaProcedimento1, &QAction::triggered, this,
                [this] { LaudoSolAutMudanaProcedimento1Click(); });
    ui::connect(LCapadePronturio1, &QAction::triggered, this, [this] { LCapadePronturio1Click(); });
}

void TCad_CPSConta::LaudoAIH1Click()
{
    // Without the checkbox the flag is false, the same as an unticked box.
    if (WS_UNIDADE::temAtendimento())
        ImprimeLaudoAIHAtendimento(Cad.CheckBox6 && Cad.CheckBox6->isChecked());
}

void TCad_CPSConta::LaudoSolAutMudanaProcedimento1Click()
{
    if (WS_UNIDADE::temAtendimento())
        ImprimeMudancaProcedimentoAtendimento(Cad.CheckBox6 && Cad.CheckBox6->isChecked());
}

// Adds the SUS reports to the caller's composite, which stays untouched when no attendance is
// loaded.
void TCad_CPSConta::RelatoriosSUSAddReports(report::CompositeReport& composto)
{
    if (WS_UNIDADE::temAtendimento())
        AdicionaRelatoriosSUS(composto);
}

void TCad_CPSConta::LCapadePronturio1Click()
{
    // The cover takes no printer flag, so CheckBox6 is not consulted here.
    if (WS_UNIDADE::temAtendimento())
        ImprimeCapaProntuarioAtendimento();
}
