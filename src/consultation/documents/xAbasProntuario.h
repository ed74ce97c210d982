// A tab bar whose tabs are drawn by the form that owns it, which also follows the tab under
// the mouse pointer: the desk's record pages, the prescription's and the discharge
// report's inner pages.
#pragma once

#include <QTabBar>
#include <functional>

class TAbasProntuario : public QTabBar {
    Q_OBJECT
public:
    explicit TAbasProntuario(QWidget* parent = nullptr);

    std::function<void(QPainter&, int indice, const QRect& area, bool ativa)> desenhaAba;
    std::function<void(int indice)> mouseSobre;   // -1: off every tab
    std::function<void()> mouseSaiu;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

#include <QTabWidget>

// A page control with that tab bar.
class TPaginasProntuario : public QTabWidget {
    Q_OBJECT
public:
    explicit TPaginasProntuario(QWidget* parent = nullptr) : QTabWidget(parent), abas_(new TAbasProntuario(this))
    {
        setTabBar(abas_);
    }
    TAbasProntuario* abas() const { return abas_; }

private:
    TAbasProntuario* abas_;
};
