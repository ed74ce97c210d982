/*
 * Connects the surgery agenda to the hooks of Ganchos_CPSMed(), so code that knows only a QWidget
 * can create it, load it, filter it and hear about a chosen row. LigaAgendaCirurgica has to run
 * before those hooks are used. Each hook casts the widget back to TAgendaCirurgica and does
 * nothing when it is something else.
 */
#include "reception/xLigaAgendaCirurgica.h"

#include "consultation/xGanchosCPSMed.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBGrid.h"
#include "reception/marcacaocirurgica.h"

void LigaAgendaCirurgica()
{
    GanchosCPSMed& g = Ganchos_CPSMed();
    g.CriaAgendaCirurgica = [](QWidget* pai) -> QWidget* { return new TAgendaCirurgica(*Dados, pai); };
    // The one doctor is passed as both ends of the range.
    g.AbreAgendaCirurgica = [](QWidget* quadro, const QDate& inicio, const QDate& fim, int medico) {
        if (auto* agenda = qobject_cast<TAgendaCirurgica*>(quadro))
            agenda->ReabreLista(inicio, fim, medico, medico);
    };
    g.AoEscolherAgendaCirurgica = [](QWidget* quadro, std::function<void(int medico, const QDate& dia)> escolha) {
        auto* agenda = qobject_cast<TAgendaCirurgica*>(quadro);
        if (!agenda)
            return;
        // The callback is copied into the handler because it runs long after this hook returns. A
        // second call replaces the earlier handler.
        agenda->DbGrid1->onDblClick = [agenda, escolha](ui::DBGrid&) {
            db::DataSet& linhas = *agenda->TodasCirurgias;
            // A double click on an empty list has no row to report, so escolha is not called.
            if (!linhas.active() || linhas.isEmpty())
                return;
            escolha(linhas.field(QStringLiteral("A_MEDICOS")).asInteger(), linhas.field(QStringLiteral("DATA")).asDate());
        };
    };
    g.FiltraAgendaCirurgica = [](QWidget* quadro, const QString& data1, const QString& data2, const QString& medico1,
                                 const QString& medico2) {
        if (auto* agenda = qobject_cast<TAgendaCirurgica*>(quadro))
            agenda->ReabreLista(data1, data2, medico1, medico2);
    };
}
