/*
 * Adds a date mask and a popup calendar to the text box it derives from. A clicked day goes
 * through pickDate, which sets the text as typing would and then commits it.
 */
#include "platform/ui/DBDateEdit.h"

#include <QAction>
#include <QCalendarWidget>
#include <QStyle>

#include "platform/db/Field.h"
#include "platform/ui/StandardIcons.h"
#include "platform/util/BrFormat.h"

namespace ui {

DBDateEdit::DBDateEdit(QWidget* parent) : DBEdit(parent)
{
    // A mask set here takes precedence over the field's own editMask.
    setEditMask(QStringLiteral("!99/99/9999;1;_"));
    QAction* open = addAction(standardIcon(style(), QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    open->setToolTip(QStringLiteral("Calendário"));
    connect(open, &QAction::triggered, this, [this] { showCalendar(); });
}

DBDateEdit::DBDateEdit(db::DataSource* source, const QString& fieldName, QWidget* parent) : DBDateEdit(parent)
{
    bind(source, fieldName);
}

void DBDateEdit::showCalendar()
{
    if (isReadOnly())
        return;
    // Built on first use, then reused; the box owns it as parent.
    if (!calendar_) {
        calendar_ = new QCalendarWidget(this);
        calendar_->setWindowFlags(Qt::Popup);
        connect(calendar_, &QCalendarWidget::clicked, this, [this](const QDate& d) {
            calendar_->hide();
            pickDate(d);
        });
    }
    // Text that gives no date opens the calendar on today.
    const std::optional<QDate> current = util::parseDate(fieldText());
    calendar_->setSelectedDate(current.value_or(QDate::currentDate()));
    calendar_->move(mapToGlobal(QPoint(0, height())));
    calendar_->show();
}

bool DBDateEdit::pickDate(const QDate& date)
{
    setText(util::formatDate(date));
    // Picking the date already shown changes no text, so an unmodified box returns false without
    // committing.
    return modified() && commit();
}

}  // namespace ui
