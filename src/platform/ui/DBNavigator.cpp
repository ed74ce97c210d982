/*
 * Builds a row of ten tool buttons that move through and edit the dataset behind a data source. A
 * click passes through click, which runs beforeAction, act and onClick in that order under one
 * guard and then refreshes the buttons. The source's signals lead to the same updateButtons, so
 * the enabled state also follows changes made elsewhere. Each button sits in buttons_ at its enum
 * value, which button() relies on.
 */
#include "platform/ui/DBNavigator.h"

#include <QHBoxLayout>
#include <QStyle>

#include "platform/db/DataSet.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/LostConnectionSave.h"
#include "platform/ui/StandardIcons.h"

namespace ui {

namespace {

// Left-to-right order of the buttons. The constructor creates one per entry and updateButtons
// dereferences all ten, so a value left out here would leave a null pointer in buttons_.
constexpr NavigateButton all[] = {NavigateButton::First,  NavigateButton::Prior, NavigateButton::Next,
                                  NavigateButton::Last,   NavigateButton::Insert, NavigateButton::Delete,
                                  NavigateButton::Edit,   NavigateButton::Post,  NavigateButton::Cancel,
                                  NavigateButton::Refresh};

QStyle::StandardPixmap navigatorIcon(NavigateButton b)
{
    switch (b) {
    case NavigateButton::First: return QStyle::SP_MediaSkipBackward;
    case NavigateButton::Prior: return QStyle::SP_MediaSeekBackward;
    case NavigateButton::Next: return QStyle::SP_MediaSeekForward;
    case NavigateButton::Last: return QStyle::SP_MediaSkipForward;
    case NavigateButton::Insert: return QStyle::SP_FileIcon;
    case NavigateButton::Delete: return QStyle::SP_TrashIcon;
    case NavigateButton::Edit: return QStyle::SP_FileDialogContentsView;
    case NavigateButton::Post: return QStyle::SP_DialogApplyButton;
    case NavigateButton::Cancel: return QStyle::SP_DialogCancelButton;
    case NavigateButton::Refresh: return QStyle::SP_BrowserReload;
    }
    return QStyle::SP_CustomBase;
}

}  // namespace

QString DBNavigator::hint(NavigateButton which)
{
    switch (which) {
    case NavigateButton::First: return QStringLiteral("Primeiro Registro");
    case NavigateButton::Prior: return QStringLiteral("Registro Anterior");
    case NavigateButton::Next: return QStringLiteral("Proximo Registro");
    case NavigateButton::Last: return QStringLiteral("Ultimo Registro");
    case NavigateButton::Insert: return QStringLiteral("Incluir Registro");
    case NavigateButton::Delete: return QStringLiteral("Excluir Registro");
    case NavigateButton::Edit: return QStringLiteral("Alterar Registro");
    case NavigateButton::Post: return QStringLiteral("Gravar Alterações");
    case NavigateButton::Cancel: return QStringLiteral("Cancelar Alterações");
    case NavigateButton::Refresh: return QStringLiteral("Atualizar Dados");
    }
    return {};
}

DBNavigator::DBNavigator(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    for (NavigateButton b : all) {
        auto* button = new QToolButton(this);
        button->setIcon(standardIcon(style(), navigatorIcon(b)));
        button->setToolTip(hint(b));
        button->setAutoRaise(false);
        layout->addWidget(button);
        buttons_[size_t(b)] = button;
        connect(button, &QToolButton::clicked, this, [this, b] { click(b); });
    }
    layout->addStretch();
    // With no source yet, this disables every button.
    updateButtons();
}

DBNavigator::DBNavigator(db::DataSource* source, QWidget* parent) : DBNavigator(parent)
{
    setDataSource(source);
}

void DBNavigator::setDataSource(db::DataSource* source)
{
    // Links to the former source go first, or its signals would keep refreshing the buttons.
    for (auto& c : connections_)
        disconnect(c);
    connections_.clear();
    source_ = source;
    if (source) {
        for (auto signal : {&db::DataSource::stateChanged, &db::DataSource::recordChanged, &db::DataSource::layoutChanged})
            connections_.push_back(connect(source, signal, this, [this] { updateButtons(); }));
        // dataChanged carries a field, so its type differs from the three above and it cannot
        // share their list.
        connections_.push_back(connect(source, &db::DataSource::dataChanged, this, [this] { updateButtons(); }));
    }
    updateButtons();
}

void DBNavigator::setVisibleButtons(std::initializer_list<NavigateButton> visible)
{
    // A button not listed is hidden, so an empty list hides them all.
    for (NavigateButton b : all)
        button(b)->setVisible(std::find(visible.begin(), visible.end(), b) != visible.end());
}

void DBNavigator::updateButtons()
{
    db::DataSet* ds = source_ ? source_->dataSet() : nullptr;
    const bool active = ds && ds->active();
    const bool editing = active && (ds->state() == db::State::Edit || ds->state() == db::State::Insert);
    // Any active state other than Edit and Insert counts as browsing. On an open dataset without
    // rows this leaves just Insert and Refresh enabled: empty turns off the four moves, Delete and
    // Edit, and editing is false for Post and Cancel.
    const bool browsing = active && !editing;
    const bool empty = !active || ds->isEmpty();
    const bool atStart = active && ds->bof();
    const bool atEnd = active && ds->eof();
    button(NavigateButton::First)->setEnabled(active && !atStart && !empty);
    button(NavigateButton::Prior)->setEnabled(active && !atStart && !empty);
    button(NavigateButton::Next)->setEnabled(active && !atEnd && !empty);
    button(NavigateButton::Last)->setEnabled(active && !atEnd && !empty);
    button(NavigateButton::Insert)->setEnabled(browsing);
    button(NavigateButton::Delete)->setEnabled(browsing && !empty);
    button(NavigateButton::Edit)->setEnabled(browsing && !empty);
    button(NavigateButton::Post)->setEnabled(editing);
    button(NavigateButton::Cancel)->setEnabled(editing);
    button(NavigateButton::Refresh)->setEnabled(browsing);
}

void DBNavigator::click(NavigateButton which)
{
    // An exception from beforeAction skips both act and onClick. The refresh below stands outside
    // the guard, so the buttons match the dataset after a failed action too.
    guarded([&] {
        if (beforeAction)
            beforeAction(which);
        act(which);
        if (onClick)
            onClick(which);
    });
    updateButtons();
}

void DBNavigator::act(NavigateButton which)
{
    db::DataSet* ds = source_ ? source_->dataSet() : nullptr;
    // click can be called from code whatever the buttons show, so the dataset is checked again;
    // onClick still runs after this return.
    if (!ds || !ds->active())
        return;
    switch (which) {
    case NavigateButton::First: ds->first(); break;
    case NavigateButton::Prior: ds->prior(); break;
    case NavigateButton::Next: ds->next(); break;
    case NavigateButton::Last: ds->last(); break;
    case NavigateButton::Insert: ds->insert(); break;
    case NavigateButton::Delete:
        // Tested in this order so that an empty dataset raises no question and confirmDelete set
        // to false removes the row without asking.
        if (!ds->isEmpty() && (!confirmDelete || Dialogs::confirm(deleteQuestion)))
            ds->remove();
        break;
    case NavigateButton::Edit: ds->edit(); break;
    case NavigateButton::Post: postCheckingLostConnection(*ds); break;
    case NavigateButton::Cancel: ds->cancel(); break;
    case NavigateButton::Refresh: ds->refresh(); break;
    }
}

}  // namespace ui
