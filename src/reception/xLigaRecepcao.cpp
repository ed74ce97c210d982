#include "reception/xLigaRecepcao.h"

#include "data/agenda/xConsultorioAtendimento.h"
#include "platform/ui/Modal.h"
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
}
