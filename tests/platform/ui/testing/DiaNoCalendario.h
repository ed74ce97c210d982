// A day of a calendar reached as the user reaches it: clicked (the calendar turned to the
// day's month, as its arrows turn it, and the day's cell clicked, so that the calendar's
// "clicked" handlers run), or moved to with the keys, which select without that click.
#pragma once

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QDate>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace ui::testing {

inline void clicaNoDia(QCalendarWidget& calendario, const QDate& dia)
{
    if (!calendario.isEnabled()) {
        ADD_FAILURE() << qPrintable(calendario.objectName()) << " is disabled: the user cannot click a day";
        return;
    }
    calendario.setCurrentPage(dia.year(), dia.month());
    auto* dias = calendario.findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    if (!dias) {
        ADD_FAILURE() << "the calendar shows no days";
        return;
    }
    // The page shows a few days of the months beside it: a day number up to 14 is met first
    // in its own month, a later one last in it. The names of the weekdays and the numbers of
    // the weeks take the first row and column when shown.
    QAbstractItemModel& modelo = *dias->model();
    QModelIndex celula;
    const QString numero = QString::number(dia.day());
    const int primeiraLinha = calendario.horizontalHeaderFormat() == QCalendarWidget::NoHorizontalHeader ? 0 : 1;
    const int primeiraColuna = calendario.verticalHeaderFormat() == QCalendarWidget::NoVerticalHeader ? 0 : 1;
    for (int linha = primeiraLinha; linha < modelo.rowCount(); ++linha)
        for (int coluna = primeiraColuna; coluna < modelo.columnCount(); ++coluna) {
            const QModelIndex i = modelo.index(linha, coluna);
            if (i.data().toString() != numero || (celula.isValid() && dia.day() <= 14))
                continue;
            if (!celula.isValid() || dia.day() > 14)
                celula = i;
        }
    if (!celula.isValid()) {
        ADD_FAILURE() << "the calendar's page has no day " << dia.day();
        return;
    }
    // The day the click gave, not the one shown afterwards: a handler may refuse the day and
    // turn the calendar back.
    QDate clicado;
    const QMetaObject::Connection escuta = QObject::connect(
        &calendario, &QCalendarWidget::clicked, &calendario, [&clicado](QDate d) { clicado = d; });
    QTest::mouseClick(dias->viewport(), Qt::LeftButton, {}, dias->visualRect(celula).center());
    QObject::disconnect(escuta);
    EXPECT_EQ(clicado, dia) << qPrintable(calendario.objectName()) << " did not take the click on "
                            << qPrintable(dia.toString(Qt::ISODate));
}

// The keys move month by month (Page Up/Down) and then day by day (left/right arrows).
inline void vaiAoDia(QCalendarWidget& calendario, const QDate& dia)
{
    auto* dias = calendario.findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    if (!dias || !calendario.isEnabled()) {
        ADD_FAILURE() << qPrintable(calendario.objectName()) << " takes no keys";
        return;
    }
    const auto meses = [](const QDate& d) { return d.year() * 12 + d.month(); };
    for (int passos = 0; calendario.selectedDate() != dia && passos < 2000; ++passos) {
        const QDate agora = calendario.selectedDate();
        const int faltam = meses(dia) - meses(agora);
        const Qt::Key tecla = faltam > 0   ? Qt::Key_PageDown
                              : faltam < 0 ? Qt::Key_PageUp
                              : agora < dia ? Qt::Key_Right
                                            : Qt::Key_Left;
        QTest::keyClick(dias, tecla);
        if (calendario.selectedDate() == agora)
            break;   // the calendar's limits
    }
    EXPECT_EQ(calendario.selectedDate(), dia) << qPrintable(calendario.objectName()) << " did not reach the day";
}

}  // namespace ui::testing
