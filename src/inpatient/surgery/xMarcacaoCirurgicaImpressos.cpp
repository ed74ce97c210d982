// The professional's day printed from the booking form, grouped by professional or by
// procedure.
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>

#include "inpatient/surgery/xMarcacaoCirurgica.h"
#include "inpatient/surgery/xRelMarcacaoCir.h"
#include "inpatient/surgery/xRelMarcacaoCir2.h"
#include "platform/ui/Dialogs.h"

void TMarcacCirurgica::ImprimeAgendaClick()
{
    const int medico = MedicoEscolhido();
    // The professional is required here, since the condition below is built from the code and the
    // selected day.
    if (medico <= 0) {
        ui::Dialogs::information(QStringLiteral("Para Imprimir o relatório é necessário\r"
                                                "primeiro selecionar um Profissional"));
        cbMedico->setFocus();
        return;
    }
    // The report is built on the first print and kept by the form. Prepara runs on every call, so
    // a kept report does not show an earlier day.
    if (!RelMarcacaoCir)
        RelMarcacaoCir = std::make_unique<TRelMarcacaoCir>();
    const QDate dia = Calendario->selectedDate();
    // The same date is passed as start and end, which limits the report to one day. Prepara has to
    // come before Mostra.
    RelMarcacaoCir->Prepara(CondicaoProfissionalDia(medico, dia), dia, dia);
    RelMarcacaoCir->Mostra(DiretoImpressora1->isChecked(), somentePreparar);
    ImprimiuAgenda = true;
}

void TMarcacCirurgica::ImprimeProcedimentoClick()
{
    // Kept between prints like the other report, in a member of its own, so each grouping has its
    // own object.
    if (!RelMarcacaoCir2)
        RelMarcacaoCir2 = std::make_unique<TRelMarcacaoCir2>();
    const QDate dia = Calendario->selectedDate();
    RelMarcacaoCir2->Prepara(CondicaoProfissionalDia(MedicoEscolhido(), dia), dia, dia);
    RelMarcacaoCir2->Mostra(DiretoImpressora2->isChecked(), somentePreparar);
}
