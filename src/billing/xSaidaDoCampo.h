// Whether a field's focus-out is the user leaving it for another control of the form, the
// moment the form checks what was typed, and not the form losing the focus to a message
// box, a lookup or another window.
#pragma once

#include <QFocusEvent>

inline bool SaiuDoCampo(const QFocusEvent& e)
{
    return e.reason() != Qt::ActiveWindowFocusReason && e.reason() != Qt::PopupFocusReason;
}
