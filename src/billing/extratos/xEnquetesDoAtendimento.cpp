/*
 * Finds or creates the owner's questionnaire dialog, loads it with one question and runs it
 * modally, returning whether it was accepted.
 */
#include "billing/extratos/xEnquetesDoAtendimento.h"

#include <QLabel>

#include "billing/extratos/xFormQuestao.h"
#include "platform/ui/Modal.h"

bool PerguntaQuestionario(QWidget& dono, int enquete, int codigopac, const QString& pergunta,
                          const QStringList& respostas, const QDate& dataAtendimento)
{
    auto* form = dono.findChild<TFormQuestao*>(QStringLiteral("FormQuestao"), Qt::FindDirectChildrenOnly);
    if (!form)
        form = new TFormQuestao(&dono);
    // The dialog may be reused from an earlier question, so each of these values is set again on
    // every call.
    form->Enquete = enquete;
    form->Usuario = codigopac;
    form->DataOpi = dataAtendimento.toString(QStringLiteral("dd/MM/yyyy"));
    form->Pergunta->setText(pergunta);
    form->PoeRespostas(respostas);
    return ui::Modal::exec(*form) == QDialog::Accepted;
}
