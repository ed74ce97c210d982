// The tab bar of the main window's lists: 40 pixels high, every tab drawn by the
// window that owns it.
#pragma once

#include <QTabBar>
#include <functional>

class TAbasPrincipal : public QTabBar {
    Q_OBJECT
public:
    explicit TAbasPrincipal(QWidget* parent = nullptr);

    std::function<void(QPainter&, int indice, const QRect& area, bool ativa)> desenhaAba;

protected:
    QSize tabSizeHint(int index) const override;
    void paintEvent(QPaintEvent* event) override;
};

#include <QTabWidget>

// The page control of the lists, with the tab bar above.
class TPaginasPrincipal : public QTabWidget {
    Q_OBJECT
public:
    explicit TPaginasPrincipal(QWidget* parent = nullptr) : QTabWidget(parent), abas_(new TAbasPrincipal(this))
    {
        setTabBar(abas_);
    }
    TAbasPrincipal* abas() const { return abas_; }

private:
    TAbasPrincipal* abas_;
};
