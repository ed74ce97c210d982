/*
 * Shows a field as a set of radio buttons whose group ids are the option indexes. showField checks
 * the button whose value equals the field's text, ignoring case; a click starts the edit and
 * commits at once, and writeField stores the option's value or, without values, its caption.
 */
#include "platform/ui/DBRadioGroup.h"

#include <QGridLayout>
#include <QRadioButton>

#include "platform/db/Field.h"

namespace ui {

DBRadioGroup::DBRadioGroup(const QString& caption, QWidget* parent) : QGroupBox(caption, parent), DataControl(this)
{
    group_.setExclusive(true);
    new QGridLayout(this);
    connect(&group_, &QButtonGroup::idClicked, this, [this](int id) {
        if (readOnly_) {
            reset();
            return;
        }
        // changedByUser may refuse and reload the field's value; the click is committed only if it
        // is accepted and its option is still checked.
        if (changedByUser() && itemIndex() == id)
            commit();
    });
}

void DBRadioGroup::setItems(const QStringList& captions, const QStringList& values)
{
    captions_ = captions;
    values_ = values;
    layoutButtons();
    // Fresh buttons come unchecked, so the field's value has to be shown again.
    reset();
}

void DBRadioGroup::setColumns(int columns)
{
    columns_ = std::max(1, columns);
    layoutButtons();
}

void DBRadioGroup::layoutButtons()
{
    for (QAbstractButton* b : group_.buttons()) {
        group_.removeButton(b);
        delete b;
    }
    auto* grid = static_cast<QGridLayout*>(layout());
    // Rounds up: five captions in two columns give three rows, filled downwards, so option 3 lands
    // in row 0 of column 1.
    const int rows = (int(captions_.size()) + columns_ - 1) / columns_;
    for (int i = 0; i < captions_.size(); ++i) {
        auto* b = new QRadioButton(captions_[i], this);
        group_.addButton(b, i);
        grid->addWidget(b, rows ? i % rows : 0, rows ? i / rows : 0);
    }
}

QRadioButton* DBRadioGroup::button(int index) const
{
    return static_cast<QRadioButton*>(group_.button(index));
}

int DBRadioGroup::itemIndex() const
{
    return group_.checkedId();
}

void DBRadioGroup::setItemIndex(int index)
{
    if (QRadioButton* b = button(index))
        b->click();
}

QString DBRadioGroup::valueOf(int index) const
{
    return values_.isEmpty() ? captions_.value(index) : values_.value(index);
}

void DBRadioGroup::showField(db::Field* field)
{
    const QString text = field ? field->text() : QString();
    const QStringList& list = values_.isEmpty() ? captions_ : values_;
    int index = -1;
    for (int i = 0; i < list.size() && !text.isEmpty(); ++i)
        if (list[i].compare(text, Qt::CaseInsensitive) == 0) {
            index = i;
            break;
        }
    // An exclusive group refuses to uncheck its checked button, which an unmatched value needs.
    group_.setExclusive(false);
    for (QAbstractButton* b : group_.buttons())
        b->setChecked(group_.id(b) == index);
    group_.setExclusive(true);
}

void DBRadioGroup::writeField(db::Field& field)
{
    field.setText(itemIndex() < 0 ? QString() : valueOf(itemIndex()));
}

void DBRadioGroup::applyReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
}

}  // namespace ui
