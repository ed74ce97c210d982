// The patient's reports that go to the plan with a request.
#include "billing/autorizacao/xSolicitaInter.h"
#include "platform/db/DataSet.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"

// LCPS1 is open only while this page is shown: it is closed to take the new patient, opened here
// and closed again on hide. DBGrid1DblClick then ties its reports to the request.
void TSolicitaInter::tsLaudo1Show()
{
    LCPS1->close();
    // The reports of the request's own patient, whichever attendance is current elsewhere.
    LCPS1->param(QStringLiteral("CODIGOPAC"))
        .setValue(Solicitacao->active() ? Solicitacao->field(QStringLiteral("CODIGOPAC")).value() : QVariant(0));
    LCPS1->open();
}

void TSolicitaInter::tsLaudo1Hide() { LCPS1->close(); }

// Toggles the link. For request 120, a report with 0 gets 120, one with 120 goes back to 0, and
// one with 95 is left alone with a warning.
void TSolicitaInter::DBGrid1DblClick()
{
    if (!LCPS1->active() || LCPS1->isEmpty() || !Solicitacao->active() || Solicitacao->isEmpty())
        return;
    const int ligada = LCPS1->field(QStringLiteral("SOLICITAINTER")).asInteger();
    const int numero = Solicitacao->field(QStringLiteral("NUMERO")).asInteger();
    if (ligada != 0 && ligada != numero) {
        ui::Dialogs::warning(QStringLiteral("Não é possivel a eliminação da relação do laudo com a Solicitação\r"
                                            "pois o mesmo esta relacionada a solicitação ") +
                             QString::number(ligada));
        return;
    }
    LCPS1->edit();
    LCPS1->field(QStringLiteral("SOLICITAINTER")).setValue(ligada == numero ? 0 : numero);
    LCPS1->post();
    // Committed at once, so the link does not wait for the request to be confirmed.
    LCPS1->transaction()->commitWork();
    LCPS1->refresh();
}
