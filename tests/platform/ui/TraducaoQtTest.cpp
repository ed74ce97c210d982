// Qt's own texts and calendars in Portuguese once the program's translation is installed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QLocale>
#include <QTranslator>

#include "platform/ui/TraducaoQt.h"

namespace {

TEST(TraducaoQt, calendarsAndQtDialogsSpeakPortuguese)
{
    // A default-constructed QLocale copies the default in force at that moment, so it is taken
    // before the installation.
    const QLocale antes;
    QTranslator* traducao = ui::InstalaTraducaoQt(*QCoreApplication::instance());
    ASSERT_NE(traducao, nullptr) << "falta a tradução do Qt (qt6-translations-l10n): rode scripts/setup";
    // Built after the installation, because a parentless widget takes its locale from the default
    // when constructed.
    QCalendarWidget calendario;
    EXPECT_EQ(calendario.locale().monthName(12), "dezembro");
    EXPECT_EQ(calendario.locale().dayName(1, QLocale::ShortFormat), "seg.");
    EXPECT_EQ(calendario.firstDayOfWeek(), Qt::Sunday);
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), "Procurar em:");
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancelar");
    // Translators and the default locale belong to the whole process; both are put back for the
    // tests that follow.
    QCoreApplication::removeTranslator(traducao);
    delete traducao;
    QLocale::setDefault(antes);
}

}  // namespace
