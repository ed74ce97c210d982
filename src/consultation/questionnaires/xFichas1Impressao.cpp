// The print of the current sheet, in the questionnaire print.
#include <QCheckBox>
#include <QPushButton>

#include "consultation/questionnaires/xFichaProntuario.h"
#include "consultation/questionnaires/xFichas1.h"
#include "core/xRotinasTexto.h"

void TFichas1::ImprimirClick()
{
    // The group the sheet was built for: two groups may share a description.
    ImprimeFichaProntuario(*TabelaBanco_, TiraAtalho(windowTitle()), Grupo, windowTitle(), DiretoImpressora->isChecked(),
                           Imprimir);
}
