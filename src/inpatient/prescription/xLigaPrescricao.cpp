#include "inpatient/prescription/xLigaPrescricao.h"

#include <QMdiArea>

#include "data/xDados.h"
#include "inpatient/prescription/xCad_NotaMed.h"
#include "workstation/xPrincipal.h"

void LigaPrescricao()
{
    // The side panel's shortcut and the menu open the form for the attendance the main
    // window loaded; the form keeps that attendance as its own.
    MesaNotaMed().Abre = [](QMdiArea& area, int codigocps) {
        const bool nova = !TCad_NotaMed::Instancia();
        TCad_NotaMed& form = TCad_NotaMed::Cria(area, *Dados);
        form.AbrePeloPrincipal(codigocps);
        return nova;
    };
}
