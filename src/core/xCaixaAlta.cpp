/*
 * Rewrites typed text in capitals; setText does not emit textEdited, so the handler cannot call
 * itself, and the cursor is restored because setText moves it.
 */
#include "core/xCaixaAlta.h"

#include <QLineEdit>

#include "platform/ui/ExceptionGuard.h"

void MaiusculasAoDigitar(QLineEdit* caixa, std::function<bool()> ligado)
{
    ui::connect(caixa, &QLineEdit::textEdited, caixa, [caixa, ligado = std::move(ligado)](const QString& texto) {
        if ((!ligado || ligado()) && texto != texto.toUpper()) {
            const int cursor = caixa->cursorPosition();
            caixa->setText(texto.toUpper());
            caixa->setCursorPosition(cursor);
        }
    });
}
