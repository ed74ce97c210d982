// A tab bar whose tabs are filled by position with fixed colours, the caption drawn 5
// pixels from the left and 3 from the top; only the current tab is drawn highlighted.
#pragma once

#include <QColor>
#include <QList>
#include <QTabBar>
#include <QTabWidget>

class TAbasColoridas : public QTabBar {
    Q_OBJECT
public:
    explicit TAbasColoridas(QList<QColor> fundos, QList<QColor> textos, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<QColor> fundos_;
    QList<QColor> textos_;
};

// A page control whose tabs are drawn by TAbasColoridas.
class TPaginasColoridas : public QTabWidget {
    Q_OBJECT
public:
    TPaginasColoridas(QList<QColor> fundos, QList<QColor> textos, QWidget* parent = nullptr);
};
