/*
 * Puts a professional's stored initials into a report picture, emptying the picture first so that
 * each early return leaves it blank and disabled.
 */
#include "reception/xRubricaMedico.h"

#include <QImage>

#include "core/xSGBD.h"
#include "data/xRubricaProfissional.h"
#include "platform/report/Picture.h"
#include "platform/ui/Dialogs.h"

void CarregaRubricaProfissional(report::Picture& assinatura, int medico, bool semPergunta)
{
    assinatura.enabled = false;
    assinatura.clear();
    assinatura.stretch = false;
    const QImage rubrica = SGBD && medico > 0
                               ? ImagemAssinaturaDigitalizada(SGBD->Imagens, SGBD->TransImagens, medico, kRubricaDigitalizada)
                               : QImage();
    // Tested before the question, so the user is not asked about an image that does not exist.
    if (rubrica.isNull())
        return;
    if (!semPergunta && !ui::Dialogs::ask(kPerguntaAssinaturaProntuario, ui::Information))
        return;
    assinatura.image = rubrica;
    assinatura.enabled = true;
}
