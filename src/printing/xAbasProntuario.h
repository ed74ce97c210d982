// A tab bar whose tabs are drawn by the form that owns it, which also follows the tab under
// the mouse pointer: the desk's record pages, the prescription's and the discharge
// report's inner pages.
#pragma once

#include <QColor>
#include <QTabBar>
#include <functional>

class QPainter;

// One tab as these forms draw it: the active one in `corAtiva` (the title colour), the one
// under the mouse pointer in `corSobMouse` (the grid-title colour), the others grey; the
// caption white, centred on one line.
void DesenhaAbaColorida(QPainter& painter, const QRect& area, const QString& texto, bool ativa, bool sobMouse,
                        const QColor& corAtiva, const QColor& corSobMouse);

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
