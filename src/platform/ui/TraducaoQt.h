// Qt's own texts (file dialogs, standard buttons, context menus) and the locale of its
// calendars and dates in the program's language, Brazilian Portuguese: set before the first
// window, since a widget takes the default locale when it is made.
#pragma once

class QCoreApplication;
class QTranslator;

namespace ui {

// The installed translator (owned by the application), or null when the system has no
// Portuguese translation of Qt: the locale is set either way.
QTranslator* InstalaTraducaoQt(QCoreApplication& app);

}  // namespace ui
