#include <QTextEdit>

#include "billing/autorizacao/xSolicitaInter.h"
#include "data/xDados.h"
#include "data/xGanchosSolicitaInter.h"
#include "platform/ui/Modal.h"

void LigaSolicitaInter()
{
    SolicitaInter() = [](QWidget*, const QString& parte1, const QString& parte2, int solicitacao) {
        TSolicitaInter& form = TSolicitaInter::Instancia(*Dados);
        form.w_Copiar->setPlainText(parte1);
        form.w_Copiar2->setPlainText(parte2);
        form.Solicita = unsigned(solicitacao);
        form.FormActivate();
        ui::Modal::exec(form);
    };
}
