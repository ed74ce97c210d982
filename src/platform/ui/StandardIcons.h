// The style's standard icons, made once per style and icon for the whole run. A style
// makes a new icon on each request, reading and decoding its pictures again, and a form
// asks for one per date box, navigator button and grid state while it builds.
#pragma once

#include <QIcon>
#include <QStyle>

namespace ui {

// The icon `style` draws for `icon`, shared by every caller.
QIcon standardIcon(const QStyle* style, QStyle::StandardPixmap icon);

}  // namespace ui
