/*
 * Fills the hook objects through which the main window, the prescription and the consultation desk
 * reach the nursing chart, so those callers need no chart headers. Each hook is a lambda that runs
 * later, when its caller fires it, and looks up the chart instance or the data module at that
 * moment. Installing again simply overwrites the same hooks.
 */
#include "inpatient/nursing/xLigaEnfermagem.h"

#include <QCheckBox>
#include <QMdiArea>
#include <QPointer>

#include "consultation/xGanchosFrases.h"

#include "data/xDados.h"
#include "data/xGanchosPrincipal.h"
#include "inpatient/nursing/prints/xFiltroSinaisVitaes.h"
#include "inpatient/nursing/prints/xImpressaoEvolucao.h"
#include "inpatient/nursing/prints/xImpressosEnfermagem.h"
#include "inpatient/nursing/chart/xCadEnfermagem.h"
#include "inpatient/nursing/xConsultaFrases2.h"
#include "inpatient/nursing/xQuadroProntuariosEnf.h"
#include "inpatient/nursing/XxHemo_Prescc.h"
#include "inpatient/prescription/sheet/xCad_NotaMed.h"
#include "inpatient/prescription/xGanchosNotaMed.h"
#include "platform/ui/Modal.h"

void LigaEnfermagem()
{
    // The chart works on the attendance the main window loaded into Dados->CPS1.
    MesaEnfermagem().Abre = [](QMdiArea& area, int) {
        // Has to be read before Abre, which may create the instance; the returned value tells the
        // caller whether no chart existed until now.
        const bool nova = !TCad_Enfermagem::Instancia();
        TCad_Enfermagem::Abre(area, *Dados);
        return nova;
    };
    MesaEnfermagem().EmEdicao = [] {
        TCad_Enfermagem* carta = TCad_Enfermagem::Instancia();
        return carta && carta->EmEdicao();
    };
    // Without an open chart there is nothing to conclude, so the call does nothing.
    MesaEnfermagem().Conclui = [](bool gravar) {
        if (TCad_Enfermagem* carta = TCad_Enfermagem::Instancia())
            carta->ConcluiEdicao(gravar);
    };
    FabricaQuadroProntuarios() = [](QWidget* parent) -> QuadroProntuarios* { return new QuadroProntuariosEnf(parent); };
    LigaImpressosEnfermagem();
    LigaImpressaoEvolucao();
    // The prescription's "Sinais Vitais": the period dialog for its attendance.
    Ganchos_NotaMed().FichaSinaisVitais = [](TCad_NotaMed& nota) {
        TFiltroSinaisVitaes::Abre(nota, nota.AtendimentoDoCabecalho());
    };
    // "Ficha Hemo": the haemodialysis prescriptions of the prescription's attendance.
    Ganchos_NotaMed().FichaHemo = [](TCad_NotaMed& nota) { TPRESCR_HEMOD::Abre(&nota, nota.AtendimentoDoCabecalho()); };
    // The consultation desk's complaint takes its phrases from the chart's list.
    ListagemFrases() = [](QWidget* dono) {
        // The phrase list is kept between calls, and later callers reuse it whatever their `dono`.
        // QPointer turns null when the dialog is destroyed, so the next call builds a new one
        // instead of using a dangling pointer.
        static QPointer<TConsultaFrases2> lista;
        if (!lista)
            lista = new TConsultaFrases2(dono, Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
        // Reapplied on each opening, since the reused dialog keeps its "MeusModelos" tick from the
        // previous time.
        lista->DefineFiltro(lista->MeusModelos->isChecked(), lista->MeusModelos->isChecked());
        return ui::Modal::exec(*lista) == QDialog::Accepted;
    };
}

void DestroiEnfermagem()
{
    TCad_Enfermagem::Destroi();
}
