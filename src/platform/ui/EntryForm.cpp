/*
 * Runs a record-keeping form with a list tab, an entry tab and a bar of buttons over one dataset.
 * Each click goes through run, which guards the step and then refreshes the buttons; signals of
 * the data source refresh them too. The enabled state set by updateButtons is more than display,
 * since include, change and remove test it before acting. Confirming and deleting both end in
 * commitAndReposition, which commits, reopens the dataset and looks for the row again by
 * keyFields_.
 */
#include "platform/ui/EntryForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/db/Transaction.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/LostConnectionSave.h"
#include "platform/ui/StandardIcons.h"

namespace ui {

namespace {

QToolButton* navigationButton(QWidget* parent, QStyle::StandardPixmap icon, const QString& hint)
{
    auto* b = new QToolButton(parent);
    b->setIcon(ui::standardIcon(parent->style(), icon));
    b->setToolTip(hint);
    return b;
}

}  // namespace

EntryForm::EntryForm(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    TabLista = new QWidget;
    TabCadastro = new QWidget;
    PageControl->addTab(TabLista, QStringLiteral("Lista"));
    PageControl->addTab(TabCadastro, QStringLiteral("Cadastro"));
    auto* listLayout = new QVBoxLayout(TabLista);
    Grid = new DBGrid(TabLista);
    Grid->setEditingEnabled(false);
    Grid->setRowSelect(true);
    listLayout->addWidget(Grid);
    layout->addWidget(PageControl, 1);

    buttonBar_ = new QHBoxLayout;
    Estado = new QLabel(this);
    // The label is still empty here, so its width is reserved to limit how far the buttons shift
    // once a state text appears.
    Estado->setMinimumWidth(Estado->fontMetrics().horizontalAdvance(QStringLiteral("Incluindo...")) + 8);
    buttonBar_->addWidget(Estado);
    Primeiro = navigationButton(this, QStyle::SP_MediaSkipBackward, QStringLiteral("Primeiro Registro"));
    Anterior = navigationButton(this, QStyle::SP_MediaSeekBackward, QStringLiteral("Registro Anterior"));
    Proximo = navigationButton(this, QStyle::SP_MediaSeekForward, QStringLiteral("Proximo Registro"));
    Ultimo = navigationButton(this, QStyle::SP_MediaSkipForward, QStringLiteral("Ultimo Registro"));
    for (QToolButton* b : {Primeiro, Anterior, Proximo, Ultimo})
        buttonBar_->addWidget(b);
    buttonBar_->addStretch();
    Incluir = new QPushButton(QStringLiteral("Incluir"), this);
    Alterar = new QPushButton(QStringLiteral("Alterar"), this);
    Excluir = new QPushButton(QStringLiteral("Excluir"), this);
    Confirmar = new QPushButton(QStringLiteral("Confirmar"), this);
    NaoConfirmar = new QPushButton(QStringLiteral("Cancelar"), this);
    for (QPushButton* b : {Incluir, Alterar, Excluir, Confirmar, NaoConfirmar})
        buttonBar_->addWidget(b);
    layout->addLayout(buttonBar_);

    connect(Primeiro, &QToolButton::clicked, this, [this] { run(&EntryForm::first); });
    connect(Anterior, &QToolButton::clicked, this, [this] { run(&EntryForm::prior); });
    connect(Proximo, &QToolButton::clicked, this, [this] { run(&EntryForm::next); });
    connect(Ultimo, &QToolButton::clicked, this, [this] { run(&EntryForm::last); });
    connect(Incluir, &QPushButton::clicked, this, [this] { run(&EntryForm::include); });
    connect(Alterar, &QPushButton::clicked, this, [this] { run(&EntryForm::change); });
    connect(Excluir, &QPushButton::clicked, this, [this] { run(&EntryForm::remove); });
    connect(Confirmar, &QPushButton::clicked, this, [this] { run(&EntryForm::confirm); });
    connect(NaoConfirmar, &QPushButton::clicked, this, [this] { run(&EntryForm::cancel); });
    Grid->onDblClick = [this](DBGrid&) { PageControl->setCurrentWidget(TabCadastro); };
    // No source is set yet, so this starts the form with every button disabled.
    updateButtons();
}

EntryForm::~EntryForm()
{
    // Cut while the buttons still exist: QWidget's destructor deletes them before QObject's would
    // drop the connections, and a late signal would reach updateButtons.
    for (auto& c : connections_)
        disconnect(c);
}

void EntryForm::run(void (EntryForm::*step)())
{
    // The refresh stands outside the guard, so the buttons follow the dataset's state even after a
    // step that failed.
    guarded([&] { (this->*step)(); });
    updateButtons();
}

void EntryForm::setDataSource(db::DataSource* source)
{
    for (auto& c : connections_)
        disconnect(c);
    connections_.clear();
    source_ = source;
    Grid->setDataSource(source);
    if (source) {
        // The buttons depend on the state and on whether there are rows, not on field values, so
        // dataChanged is left out.
        auto update = [this] { updateButtons(); };
        connections_.push_back(connect(source, &db::DataSource::stateChanged, this, update));
        connections_.push_back(connect(source, &db::DataSource::recordChanged, this, update));
        connections_.push_back(connect(source, &db::DataSource::layoutChanged, this, update));
    }
    updateButtons();
}

db::DataSet* EntryForm::dataSet() const
{
    return source_ ? source_->dataSet() : nullptr;
}

void EntryForm::setRights(bool include, bool change, bool remove)
{
    canInclude_ = include;
    canChange_ = change;
    canRemove_ = remove;
    // The rights only take part in the enabling of buttons, so they have no effect until it is
    // worked out again.
    updateButtons();
}

QString EntryForm::stateText(db::State state)
{
    switch (state) {
    case db::State::Insert: return QStringLiteral("Incluindo...");
    case db::State::Edit: return QStringLiteral("Editando...");
    case db::State::Browse: return QStringLiteral("Navegando...");
    default: return {};
    }
}

void EntryForm::updateButtons()
{
    db::DataSet* ds = dataSet();
    const db::State state = ds ? ds->state() : db::State::Inactive;
    const bool browsing = state == db::State::Browse;
    const bool editing = state == db::State::Edit || state == db::State::Insert;
    // Browse implies a dataset, so ds isn't null when isEmpty is asked. While a row is being
    // edited this is false, which blocks moving, changing and deleting until it is confirmed or
    // cancelled.
    const bool hasRow = browsing && !ds->isEmpty();
    for (QToolButton* b : {Primeiro, Anterior, Proximo, Ultimo})
        b->setEnabled(hasRow);
    Incluir->setEnabled(browsing && canInclude_);
    Alterar->setEnabled(hasRow && canChange_);
    Excluir->setEnabled(hasRow && canRemove_);
    Confirmar->setEnabled(editing);
    NaoConfirmar->setEnabled(editing);
    const QString text = stateText(state);
    // States without a text, such as Inactive, leave the label as it was.
    if (!text.isEmpty())
        Estado->setText(text);
}

void EntryForm::include()
{
    db::DataSet* ds = dataSet();
    // The button stands for both state and right, which also covers a direct call to this method.
    // A disabled parent widget refuses it too, as isEnabled takes parents into account.
    if (!ds || !Incluir->isEnabled())
        return;
    ds->append();
    PageControl->setCurrentWidget(TabCadastro);
}

void EntryForm::change()
{
    db::DataSet* ds = dataSet();
    if (!ds || !Alterar->isEnabled())
        return;
    ds->edit();
    PageControl->setCurrentWidget(TabCadastro);
}

void EntryForm::remove()
{
    db::DataSet* ds = dataSet();
    if (!ds || !Excluir->isEnabled() || ds->isEmpty())
        return;
    if (!Dialogs::confirm(deleteQuestion))
        return;
    ds->remove();
    // The key is read after the removal, so it names the row the cursor landed on, and the
    // reopened list stays there. With no rows left it is invalid and nothing is looked for.
    commitAndReposition(currentKey());
    emit removed();
}

void EntryForm::confirm()
{
    db::DataSet* ds = dataSet();
    if (!ds || (ds->state() != db::State::Edit && ds->state() != db::State::Insert))
        return;
    // The key the post produced, before the reopen (which may not show that row again).
    QVariant key;
    const SaveResult result = saveCheckingLostConnection(*ds, keyFields_, [&] {
        ds->post();
        // Has to come between the post and the commit step: before the post a generated key may
        // not be there, and the reopen can move the cursor to another row.
        key = currentKey();
        commitAndReposition(key);
        return true;
    });
    // The row is back for another try, so the tab where it is typed is brought forward.
    if (result.outcome == SaveOutcome::OfferedAgain)
        PageControl->setCurrentWidget(TabCadastro);
    // An ordinary save reports the key read above; one stored by another outcome may not have
    // reached that line, so the result's own key is used.
    if (result.stored())
        emit saved(result.outcome == SaveOutcome::Saved ? key : result.key);
}

void EntryForm::cancel()
{
    db::DataSet* ds = dataSet();
    if (!ds || (ds->state() != db::State::Edit && ds->state() != db::State::Insert))
        return;
    // An empty question means cancelling without asking.
    if (!cancelQuestion.isEmpty() && !Dialogs::confirm(cancelQuestion))
        return;
    ds->cancel();
}

void EntryForm::first()
{
    if (db::DataSet* ds = dataSet())
        newestFirst ? ds->last() : ds->first();
}

void EntryForm::prior()
{
    if (db::DataSet* ds = dataSet())
        newestFirst ? ds->next() : ds->prior();
}

void EntryForm::next()
{
    if (db::DataSet* ds = dataSet())
        newestFirst ? ds->prior() : ds->next();
}

void EntryForm::last()
{
    if (db::DataSet* ds = dataSet())
        newestFirst ? ds->first() : ds->last();
}

QVariant EntryForm::currentKey() const
{
    db::DataSet* ds = dataSet();
    // An invalid value tells commitAndReposition to go by row number instead.
    if (!ds || keyFields_.isEmpty() || ds->isEmpty())
        return {};
    return ds->fieldValues(keyFields_);
}

void EntryForm::commitAndReposition(const QVariant& key)
{
    db::DataSet* ds = dataSet();
    if (!ds)
        return;
    // Read before the close, since it is the fallback when the key isn't found.
    const int recNo = ds->recNo();
    // The commit precedes the reopen, so a failure while reading the list again can't undo the
    // stored change.
    ds->transaction()->commitWork();
    // Keeps the bound controls from following the close, the open and the search one by one.
    ds->disableControls();
    try {
        ds->close();
        ds->open();
        const bool found = key.isValid() && !keyFields_.isEmpty() && ds->locate(keyFields_, key);
        if (!found && recNo > 0 && !ds->isEmpty())
            ds->setRecNo(std::min(recNo, ds->recordCount()));
    } catch (...) {
        // Each disableControls needs its enableControls, or the controls would stay frozen after a
        // failed reopen.
        ds->enableControls();
        throw;
    }
    ds->enableControls();
}

}  // namespace ui
