/*
 * Keeps one replaceable output function for guides; the reference returned is to the static
 * itself, so assigning to it changes the output for later callers too.
 */
#include "billing/tiss_guides/xSaidaGuiaTiss.h"

#include "platform/report/PreviewWindow.h"
#include "platform/report/Report.h"
#include "platform/ui/Modal.h"

std::function<void(report::Report& guia, bool direto)>& SaidaGuiaTiss()
{
    static std::function<void(report::Report&, bool)> saida = [](report::Report& guia, bool direto) {
        if (direto) {
            guia.print();
            return;
        }
        report::PreviewWindow janela(guia.render());
        janela.setWindowFlag(Qt::WindowMinimizeButtonHint, false);
        ui::Modal::exec(janela);
    };
    return saida;
}
