// The page view of the program's browser windows (the signing page, the online help):
// Qt WebEngine in the program, a stand-in in the tests.
#pragma once

#include <QUrl>
#include <QWidget>
#include <functional>

class NavegadorWeb : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    virtual void navega(const QUrl& endereco) = 0;
};

// A Qt WebEngine view that opens only the addresses `aceita` lets through.
NavegadorWeb* CriaNavegadorWebEngine(QWidget* pai, std::function<bool(const QUrl&)> aceita);
