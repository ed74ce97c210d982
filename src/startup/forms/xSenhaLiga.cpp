// The login dialog's two side forms. Both are children of the dialog: the recovery form
// stays usable beside the modal login, and neither outlives the dialog that made it.
#include <QVariant>

#include "platform/ui/Modal.h"
#include "startup/forms/xFotografar3.h"
#include "startup/forms/xRecuperarSenha.h"
#include "startup/forms/xSenha.h"

namespace {
namespace WS_UNIDADE {

template <typename Form>
Form& formDoDono(QWidget* dono)
{
    Form* form = dono->findChild<Form*>(QString(), Qt::FindDirectChildrenOnly);
    if (!form) {
        form = new Form(dono);
        form->setWindowFlag(Qt::Window);
    }
    return *form;
}

}  // namespace WS_UNIDADE
}  // namespace

void LigaSenha()
{
    TSenha::MostraRecuperarSenha = [](QWidget* dono) {
        auto& recupera = WS_UNIDADE::formDoDono<TRecuperarSenha>(dono);
        // The message names the program as the main window calls itself.
        if (QWidget* principal = dono->parentWidget()) {
            const QVariant nome = principal->property("NomeAplicativo");
            if (nome.isValid() && !nome.toString().isEmpty())
                recupera.NomeAplicativo = nome.toString();
        }
        recupera.show();
        recupera.raise();
        recupera.activateWindow();
    };
    TSenha::MostraFotografar = [](QWidget* dono) {
        ui::Modal::exec(WS_UNIDADE::formDoDono<TFotografar3>(dono));
    };
}
