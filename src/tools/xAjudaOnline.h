// "Ajuda On-line": the program's help window, one page of the installation's help site in
// a browser. One window per run, created by the first form that asks for help (inside the
// main window's area when there is one) and kept: closing only hides it. Every request
// shows it maximized on the topic asked for.
#pragma once

#include <QUrl>
#include <QWidget>
#include <functional>

#include "tools/xNavegadorWeb.h"

class QMdiArea;

class TAjudaOnline : public QWidget {
    Q_OBJECT
public:
    explicit TAjudaOnline(QWidget* dono = nullptr);
    ~TAjudaOnline() override;

    NavegadorWeb* WebBrowser1 = nullptr;

    // The one window, created on first use, shown maximized on `endereco`.
    static TAjudaOnline& Mostra(const QUrl& endereco);
    static TAjudaOnline* Instancia();

    // Makes the page view; the Qt WebEngine view (http and https pages) unless a test puts
    // a stand-in.
    using Fabrica = std::function<NavegadorWeb*(QWidget* pai)>;
    static Fabrica& FabricaNavegador();
};

// The main window's area the help window lives in; unassigned or none: a window of its own.
std::function<QMdiArea*()>& AreaAjudaOnline();

// The online help opens in this window instead of the system's browser.
void LigaAjudaOnline();
