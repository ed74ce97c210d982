/*
 * Assigns the print hooks that the account side calls for the wristbands and the large label. The
 * wristband hooks share one template and differ only in the form class; the forms come from the
 * record's FormasDoDono.
 */
#include "billing/conta/xLigaEtiquetasConta.h"

#include "billing/conta/xCadCPSConta.h"
#include "data/xDados.h"
#include "printing/labels/xEtiquetaPacPulseira.h"
#include "printing/labels/xEtiquetaPacPulseira3.h"
#include "printing/labels/xFicha_CPSAg.h"
#include "printing/labels/xFormaEtiqueta.h"
#include "printing/xFormasDoDono.h"
#include "reception/record/xRegistroAtendimento.h"

namespace {

// The record's wristband of kind F over its attendance's patient, previewed.
template <class F>
void mostraPulseiraDoRegistro(RegistroAtendimento& cadastro)
{
    // The patient is positioned before Prepara, which receives the same Dados.
    etiqueta::posicionaPaciente(*Dados);
    F& f = FormasDoDono::De(cadastro).forma<F>();
    f.Prepara(*Dados);
    f.preview();
}

}  // namespace

void LigaEtiquetasConta()
{
    GanchosConta& g = Ganchos_Conta();
    g.EtiquetaPacPulseira = [](RegistroAtendimento& cadastro) { mostraPulseiraDoRegistro<TEtiquetaPacPulseira>(cadastro); };
    g.EtiquetaPacPulseiraDascon = [](RegistroAtendimento& cadastro) { mostraPulseiraDoRegistro<TEtiquetaPacPulseiraDascon>(cadastro); };
    g.EtiquetaPacPulseira3 = [](RegistroAtendimento& cadastro) { mostraPulseiraDoRegistro<TEtiquetaPacPulseira3>(cadastro); };
    // This form takes Dados when it is requested and shows itself through Visualiza, so it does
    // not use the wristband template.
    g.Ficha_CPSAg = [](RegistroAtendimento& cadastro) { FormasDoDono::De(cadastro).forma<TFicha_CPSAg>(*Dados).Visualiza(); };
}
