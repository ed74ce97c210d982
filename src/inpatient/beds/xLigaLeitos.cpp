/*
 * Installs the callbacks through which other parts of the program open an attendance's chart, the
 * transfer history and the bed board. History and board are reused single instances shown modally,
 * which DestroiLeitos frees at the end.
 */
#include "inpatient/beds/xLigaLeitos.h"

#include "data/xJanelaPrincipal.h"
#include "data/xGanchosPrincipal.h"
#include "data/xMapaOcupacao.h"
#include "inpatient/beds/xInsTransLeito.h"
#include "inpatient/beds/xOcupLeito.h"
#include "inpatient/beds/xSinteseTransf.h"
#include "platform/ui/Modal.h"

void LigaLeitos()
{
    Ganchos_OcupLeito().AbreAtendimento = [](int codigocps) {
        JanelaPrincipal().AbreProntuarioDoAtendimento(codigocps);
    };
    MostraSinteseTransf() = [](QWidget*) {
        TSinteseTransf& s = TSinteseTransf::Instancia();
        const int codigocps = JanelaPrincipal().PacienteAtual();
        s.w_Paciente->setText(codigocps > 0 ? QString::number(codigocps) : QString());
        // With no current patient the dialog opens with an empty field and nothing loaded.
        if (codigocps > 0)
            s.CarregaInternamento();
        ui::Modal::exec(s);
    };
    MostraMapaOcupacao() = [](QWidget*) {
        TOcupLeito& board = TOcupLeito::Instancia();
        ui::Modal::exec(board);
        EscolhaMapaOcupacao e;
        // Without a positive Codigocps, e is returned as constructed.
        if (board.Codigocps > 0) {
            e.codigocps = int(board.Codigocps);
            e.codigopac = int(board.Pac);
        }
        return e;
    };
}

void DestroiLeitos()
{
    TInsTransLeito::Destroi();
    TSinteseTransf::Destroi();
    TOcupLeito::Destroi();
}
