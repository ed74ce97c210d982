#include "reception/xLigaRecepcao.h"

#include "consultation/xGanchosCPSMed.h"
#include "data/agenda/xConsultorioAtendimento.h"
#include "data/xGanchosPrincipal.h"
#include "platform/ui/Modal.h"
#include "reception/xCadCPS.h"
#include "reception/xClasseRisco.h"
#include "reception/xEncaminhamento.h"
#include "reception/xEscolhaPrioridade.h"
#include "reception/xInformeConsultorio.h"
#include "reception/xLigaAgendaCirurgica.h"

void LigaRecepcao()
{
    PerguntaConsultorio() = [](QWidget* dono) -> std::optional<int> {
        TInformeConsultorio& janela = TInformeConsultorio::Instancia(dono);
        ui::Modal::exec(janela);
        if (janela.NumeroSala > 0)
            return janela.NumeroSala;
        return std::nullopt;
    };
    LigaAgendaCirurgica();
    MostraClasseRisco() = [](QWidget* dono) { ui::Modal::exec(TClasseRisco::Instancia(dono)); };
    Ganchos_CPSMed().MostraClassificacaoRisco = [](TCad_CPSMed&) { ui::Modal::exec(TClasseRisco::Instancia()); };
    // Until the appointment book opens it, the main window's entry opens the record.
    MostraCadCPS() = [](QMdiArea& area) { TCad_CPS::Abre(area, TCad_CPS::Abridor::Cirurgia); };
}

void DestroiRecepcao()
{
    TEscolhaPrioridade::Destroi();
    TFormEncaminhamento::Destroi();
    TClasseRisco::Destroi();
    TCad_CPS::Destroi();
}
