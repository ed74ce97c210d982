// "Assinatura de Documentos": the window in which the professional signs on the
// service's page. One instance per run, created by the first desk that signs (owned by
// that desk's form) and reused by the others; shown modally.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>

#include "tools/xNavegadorWeb.h"

class QLineEdit;

// The page view of the window.
using NavegadorAssinatura = NavegadorWeb;

class TBrowseAssinatura : public QDialog {
    Q_OBJECT
public:
    explicit TBrowseAssinatura(QWidget* dono = nullptr);

    QString link;   // the address to show, as the service sent it

    QLineEdit* w_endereco = nullptr;
    NavegadorAssinatura* WebBrowser1 = nullptr;

    // Shows `link` without its escaped slashes in the address line and opens it.
    void FormActivate();

    // The one instance: created owned by `dono` when there is none yet.
    static TBrowseAssinatura* instancia(QWidget* dono);
    static TBrowseAssinatura* existente();

    // Makes the page view; the Qt WebEngine view unless a test puts a stand-in.
    using Fabrica = std::function<NavegadorAssinatura*(QWidget* pai)>;
    static Fabrica& FabricaNavegador();

protected:
    void showEvent(QShowEvent* event) override;
};
