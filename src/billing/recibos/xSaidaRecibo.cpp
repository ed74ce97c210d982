/*
 * Holds the one replaceable function that receipts are printed through; until another is assigned,
 * it prints directly or opens a modal preview.
 */
#include "billing/recibos/xSaidaRecibo.h"

#include <QToolButton>

#include "platform/report/OutputError.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Printing.h"
#include "platform/report/Report.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Modal.h"

namespace {
namespace WS_UNIDADE {

bool saidaPadrao(report::Report& relatorio, bool direto)
{
    if (direto) {
        relatorio.print();
        return true;
    }
    // The preview's print button prints through the printer dialog; only a print the
    // user did not cancel counts.
    report::PreviewWindow janela(relatorio.render());
    janela.setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    bool impresso = false;
    // Must come before the connect below: it removes the window's own click handler, and run later
    // it would remove ours too.
    QObject::disconnect(janela.printButton, &QToolButton::clicked, &janela, nullptr);
    QObject::connect(janela.printButton, &QToolButton::clicked, &janela, [&] {
        try {
            // The print call stands left of the ||, so it runs on each click, and cancelling a
            // second print keeps an earlier true.
            impresso = report::printWithDialog(janela.document(), &janela) || impresso;
        } catch (const report::OutputError& e) {
            ui::Dialogs::error(e.message());
        }
    });
    ui::Modal::exec(janela);
    return impresso;
}

}  // namespace WS_UNIDADE
}  // namespace

std::function<bool(report::Report& relatorio, bool direto)>& SaidaRecibo()
{
    static std::function<bool(report::Report&, bool)> saida = WS_UNIDADE::saidaPadrao;
    return saida;
}
