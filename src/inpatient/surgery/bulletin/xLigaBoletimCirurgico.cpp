/*
 * Fills two sets of callbacks: the desk through which the bulletin is opened, queried and
 * concluded, and the report hooks the bulletin prints through. The open form is looked up at each
 * call, so a stored callback never holds on to a closed window.
 */
#include "inpatient/surgery/bulletin/xLigaBoletimCirurgico.h"

#include <QMdiArea>

#include "data/xGanchosPrincipal.h"
#include "inpatient/surgery/bulletin/xBoletimCirurgico.h"
#include "inpatient/surgery/bulletin/xGanchosBoletim.h"
#include "printing/sheets/xFicha_RelatorioMedico.h"

void LigaBoletimCirurgico()
{
    MesaBoletimCirurgico().Abre = [](QMdiArea& area, int codigocps) { return TBoletimCirurgico::Abre(area, codigocps); };
    // Without an open bulletin the answer is false.
    MesaBoletimCirurgico().EmEdicao = [] {
        TBoletimCirurgico* j = TBoletimCirurgico::Instancia();
        return j && j->EmEdicao();
    };
    // The surgery reports of the bulletin's note.
    GanchosBoletim().RelCirurgiaPe = [](int numero, bool direto) { ImprimeRelCirurgiaPe(numero, 0, false, direto); };
    // The image is left unnamed because ImprimeRelatorioMedico takes only the signature text.
    GanchosBoletim().RelatorioMedico = [](int numero, const QString& assinaturaDig, const QImage&, bool direto) {
        ImprimeRelatorioMedico(numero, 0, assinaturaDig, direto);
    };
    GanchosBoletim().RelatorioAnestesico = [](int numero, const QImage& assinatura, bool direto) {
        ImprimeRelatorioAnestesico(numero, 0, assinatura, direto);
    };
    MesaBoletimCirurgico().Conclui = [](bool gravar) {
        if (TBoletimCirurgico* j = TBoletimCirurgico::Instancia())
            j->Conclui(gravar);
    };
}
