#include "consultation/desk/xLigaConsultorio.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "consultation/xCPSOftalmo.h"
#include "consultation/xCad_Aparelhos.h"
#include "consultation/desk/xCad_CPSMed.h"
#include "consultation/xGanchosCPSMed.h"
#include "data/agenda/xConsultorioAtendimento.h"
#include "data/atendimento/xRegrasAtendimento.h"
#include "data/xDados.h"
#include "data/xGanchosPrincipal.h"
#include "registry/Pacientes.h"

void LigaConsultorio()
{
    // The scheduling's room dialog (installed before this), for the panel calls: the
    // desk asks it when no room was chosen in the run, the main window before the desk.
    if (PerguntaConsultorio()) {
        Ganchos_CPSMed().InformeConsultorio = [] { return PerguntaConsultorio()(TCad_CPSMed::Instancia()); };
        MostraInformeConsultorio() = [](QWidget* dono) {
            if (const std::optional<int> sala = PerguntaConsultorio()(dono))
                TCad_CPSMed::NumeroSala() = *sala;
        };
    }
    // The side panel and the menu open the desk on the attendance the main window loaded
    // into Dados->CPS1, which the desk always works on.
    MesaCPSMed().Abre = [](QMdiArea& area, int) {
        const bool nova = !TCad_CPSMed::Instancia();
        TCad_CPSMed::Abre(area, *Dados);
        return nova;
    };
    // The record desk counts as open while its window is the active one of the main
    // window and not minimised.
    ServicosDoAtendimento().ProntuarioMedicoAberto = [] {
        TCad_CPSMed* mesa = TCad_CPSMed::Instancia();
        QMdiSubWindow* janela = mesa ? mesa->janela() : nullptr;
        return janela && !janela->isMinimized() && janela->mdiArea() && janela->mdiArea()->activeSubWindow() == janela;
    };
    Ganchos_CPSMed().AbreCadastroPaciente = [](const GanchosCPSMed::PedidoCadastro& p) {
        AbreCad_Pacientes({.incluir = p.incluir, .voltar = p.voltar, .codigopac = p.codigopac, .nome = p.nome,
                           .convenio = p.convenio});
    };
    ServicosDoAtendimento().CPSOFTALMODaConsulta = []() -> db::DataSet* {
        TCad_CPSMed* mesa = TCad_CPSMed::Instancia();
        return mesa ? mesa->CPSOFTALMO() : nullptr;
    };
    // At the program's exit no call of the desk is left running.
    FechaPainelChamada() = [] {
        if (TCad_CPSMed* mesa = TCad_CPSMed::Instancia())
            mesa->FechaChamadas();
    };
    MostraAparelhosFisio() = [](QMdiArea& area) { TCad_Aparelhos::Abre(area, *Dados); };
    Ganchos_CPSMed().GravaGinecologia = [](TCad_CPSMed& mesa, int codigocps) { mesa.GravaGinecologiaPendente(codigocps); };
}
