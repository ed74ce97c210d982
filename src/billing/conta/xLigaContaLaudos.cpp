/*
 * Wraps the page-building hook already installed, so that a record gets its account pages first
 * and its SUS forms after them.
 */
#include "billing/conta/xLigaContaLaudos.h"

#include "billing/conta/xCadCPSConta.h"
#include "reception/record/xGanchosCadCPS.h"

void LigaContaLaudos()
{
    GanchosCadCPS& g = Ganchos_CadCPS();
    // Copied before the assignment below replaces it.
    auto paginas = g.CriaPaginasConta;
    g.CriaPaginasConta = [paginas](RegistroAtendimento& cadastro, QWidget* tela1, QWidget* tela3) {
        if (paginas)
            paginas(cadastro, tela1, tela3);
        if (TCad_CPSConta* conta = TCad_CPSConta::De(cadastro)) {
            conta->CriaFormulariosSUS();
            conta->CriaEspelhoAIH();
        }
    };
}
