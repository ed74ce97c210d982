#include "inpatient/admission/xLigaAdmissao.h"

#include <QMdiArea>

#include "inpatient/admission/xregulacao.h"
#include "workstation/xPrincipal.h"

void LigaAdmissao()
{
    MesaRegulacao().Abre = [](QMdiArea& area, int codigocps) { return Tregulacao::Abre(area, codigocps); };
    MesaRegulacao().EmEdicao = [] {
        Tregulacao* j = Tregulacao::Instancia();
        return j && j->Regulacao->active() &&
               (j->Regulacao->state() == db::State::Edit || j->Regulacao->state() == db::State::Insert);
    };
    MesaRegulacao().Conclui = [](bool gravar) {
        if (Tregulacao* j = Tregulacao::Instancia()) {
            if (gravar)
                j->confirm();
            else
                j->cancel();
        }
    };
}
