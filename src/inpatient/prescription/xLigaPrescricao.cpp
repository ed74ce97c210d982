#include "inpatient/prescription/xLigaPrescricao.h"

#include <QMdiArea>

#include "core/xAjudaOnline.h"
#include "data/xDados.h"
#include "inpatient/prescription/xCad_NotaMed.h"
#include "inpatient/prescription/xGanchosNotaMed.h"
#include "inpatient/prescription/xImpressaoNotaMed.h"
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
    // The leaflet and the non-standard drug requests are the outpatient documents' forms.
    GanchosNotaMed& g = Ganchos_NotaMed();
    g.MostraBula = [](TCad_NotaMed& form) { form.MostraBulaClick(); };
    g.FNP = [](TCad_NotaMed& form) { form.FNPClick(); };
    g.Ajuda = [](TCad_NotaMed&) { AbreAjudaOnline(553); };
    g.Imprime = ImprimePrescricaoNotaMed;
    g.ImprimeParcial = ImprimeParcialNotaMed;
    g.Assina = AssinaPrescricaoNotaMed;
    g.ImprimeExames = ImprimeExamesNotaMed;
    AbreProdNPadrao() = [](TCad_NotaMed& form, const QString& nomegen, const QString& posologia) {
        form.PedidoNaoPadrao(nomegen, posologia);
    };
}
