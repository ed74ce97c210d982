/*
 * Fills two hooks that lead to the request form. One loads two texts and a request number into the
 * kept form, activates it and shows it modally; the other adds an OPME row for a given patient
 * through the OPME form's dataset.
 */
#include <QTextEdit>

#include "billing/autorizacao/xGanchosGuiasSolicitacao.h"
#include "billing/autorizacao/xSolicitaInter.h"
#include "data/xDados.h"
#include "data/xGanchosSolicitaInter.h"
#include "inpatient/surgery/x_opmeplans.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Modal.h"

void LigaSolicitaInter()
{
    SolicitaInter() = [](QWidget*, const QString& parte1, const QString& parte2, int solicitacao) {
        TSolicitaInter& form = TSolicitaInter::Instancia(*Dados);
        // The form is kept between calls, so both texts and the number are replaced each time
        // before it is activated.
        form.w_Copiar->setPlainText(parte1);
        form.w_Copiar2->setPlainText(parte2);
        form.Solicita = unsigned(solicitacao);
        form.FormActivate();
        ui::Modal::exec(form);
    };
    // A new OPME request of the request's patient: the form's current request, which may
    // be another patient's, is left as it is.
    GanchosGuiasSolicitacao().OPMEPlanserv = [](int codigopac, const QString& matricula, const QString& convenio) {
        TOPMEPLANSERV& form = TOPMEPLANSERV::Abre(&TSolicitaInter::Instancia(*Dados), codigopac);
        db::DataSet& opme = *form.OPME;
        opme.checkBrowseMode();
        opme.append();
        opme.field(QStringLiteral("MATRICULA")).setValue(matricula);
        opme.field(QStringLiteral("CONVENIO")).setValue(convenio);
        opme.post();
        // The post leaves the row inside the transaction; this commit makes it permanent.
        opme.transaction()->commitWork();
    };
}
