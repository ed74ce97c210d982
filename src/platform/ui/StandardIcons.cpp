#include "platform/ui/StandardIcons.h"

#include <QCoreApplication>
#include <QHash>
#include <QPair>

namespace ui {

namespace {

using Chave = QPair<const QStyle*, int>;

QHash<Chave, QIcon>& icones()
{
    static QHash<Chave, QIcon> guardados;
    return guardados;
}

// Pictures may not outlive the application: the cache goes with it.
void esquece()
{
    icones().clear();
}

}  // namespace

QIcon standardIcon(const QStyle* style, QStyle::StandardPixmap icon)
{
    // Keyed by the style as well: an icon of another style is not this style's icon.
    QHash<Chave, QIcon>& guardados = icones();
    const Chave chave(style, int(icon));
    auto it = guardados.find(chave);
    if (it == guardados.end()) {
        if (guardados.isEmpty())
            qAddPostRoutine(esquece);
        it = guardados.insert(chave, style->standardIcon(icon));
    }
    return *it;
}

}  // namespace ui
