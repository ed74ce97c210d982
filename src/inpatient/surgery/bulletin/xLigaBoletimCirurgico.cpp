#include "inpatient/surgery/bulletin/xLigaBoletimCirurgico.h"

#include <QMdiArea>

#include "data/xGanchosPrincipal.h"
#include "inpatient/surgery/bulletin/xBoletimCirurgico.h"

void LigaBoletimCirurgico()
{
    MesaBoletimCirurgico().Abre = [](QMdiArea& area, int codigocps) { return TBoletimCirurgico::Abre(area, codigocps); };
    MesaBoletimCirurgico().EmEdicao = [] {
        TBoletimCirurgico* j = TBoletimCirurgico::Instancia();
        return j && j->EmEdicao();
    };
    MesaBoletimCirurgico().Conclui = [](bool gravar) {
        if (TBoletimCirurgico* j = TBoletimCirurgico::Instancia())
            j->Conclui(gravar);
    };
}
