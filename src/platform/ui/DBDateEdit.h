// Data-aware date box: the date typed as dd/mm/yyyy in a mask, or picked from a
// calendar; an empty box stores no date.
#pragma once

#include "platform/ui/DBEdit.h"

class QCalendarWidget;

namespace ui {

class DBDateEdit : public DBEdit {
    Q_OBJECT
public:
    explicit DBDateEdit(QWidget* parent = nullptr);
    DBDateEdit(db::DataSource* source, const QString& fieldName, QWidget* parent = nullptr);

    // As a pick in the calendar: auto-edit, written at once.
    bool pickDate(const QDate& date);
    void showCalendar();

private:
    QCalendarWidget* calendar_ = nullptr;
};

}  // namespace ui
