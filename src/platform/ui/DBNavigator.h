// Data-aware navigator: first, prior, next, last, insert, delete (after confirmation),
// edit, post, cancel and refresh over a data source, enabled by the dataset's state.
#pragma once

#include <QToolButton>
#include <QWidget>
#include <array>
#include <functional>

#include "platform/db/DataSource.h"

#include <QPointer>

namespace ui {

enum class NavigateButton { First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel, Refresh };

class DBNavigator : public QWidget {
    Q_OBJECT
public:
    explicit DBNavigator(QWidget* parent = nullptr);
    explicit DBNavigator(db::DataSource* source, QWidget* parent = nullptr);

    void setDataSource(db::DataSource* source);
    db::DataSource* dataSource() const { return source_; }

    QToolButton* button(NavigateButton which) const { return buttons_[size_t(which)]; }
    void setVisibleButtons(std::initializer_list<NavigateButton> visible);

    bool confirmDelete = true;
    QString deleteQuestion = QStringLiteral("Excluir Registro?");

    // Runs a button's action (what a click does). Before it: beforeAction, which may
    // throw db::Abort to stop; after it: onClick.
    void click(NavigateButton which);
    std::function<void(NavigateButton)> beforeAction;
    std::function<void(NavigateButton)> onClick;

    // Re-reads the dataset's state into the buttons.
    void updateButtons();

    static QString hint(NavigateButton which);

private:
    void act(NavigateButton which);

    QPointer<db::DataSource> source_;
    std::array<QToolButton*, 10> buttons_{};
    std::vector<QMetaObject::Connection> connections_;
};

}  // namespace ui
