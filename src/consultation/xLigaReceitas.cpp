// The print forms of the "Receitas" tab, handed to the hooks the desk's pages print
// through. The glasses prescription and the dental consent term are other prints' and
// stay unassigned here.
#include "consultation/xLigaReceitas.h"

#include "consultation/documents/xFormaImpressa.h"
#include "consultation/documents/xLaudoFoto.h"
#include "printing/prescriptions/xReceita.h"
#include "consultation/documents/xReceita1.h"
#include "printing/documents/xSaidaImpresso.h"
#include "consultation/xGanchosReceitas.h"
#include "data/xDados.h"
#include "platform/report/Units.h"

void LigaReceitas()
{
    GanchosReceitas& g = Ganchos_Receitas();
    g.ImprimeReceita = [](const std::optional<MedidasReceita>& medidas, bool direto) {
        TReceita& r = FormaImpressa<TReceita>(*Dados);
        if (medidas) {
            r.mostraPaciente = !medidas->blocoPacienteRecolhido;
            r.alturaCarimbo = medidas->rodapeVisivel ? report::px(medidas->w_RodapexAltura) : 0;
        }
        SaidaImpresso()(r, direto);
    };
    g.ImprimeReceitaA4 = [](bool direto) { SaidaImpresso()(FormaImpressa<TReceita1>(*Dados), direto); };
    g.ImprimeLaudoFoto = [](const FotosLaudo& laudo) {
        TLaudoFoto& r = laudo.seisFotos ? static_cast<TLaudoFoto&>(FormaImpressa<TImpLaudoFoto1>(*Dados))
                                        : static_cast<TLaudoFoto&>(FormaImpressa<TImpLaudoFoto>(*Dados));
        r.prepara(laudo.indice, laudo.fotos);
        SaidaImpresso()(r, false);
    };
}
