// A catalogue registry stands in one window of the main area: the first opening makes
// it, every opening brings it forward maximised and active.
#pragma once

#include <QMdiArea>
#include <QMdiSubWindow>

template <class Form>
Form& AbreJanelaUnica(QMdiArea& area, Form*& unica, Qt::WindowFlags moldura = {})
{
    if (!unica) {
        unica = new Form;
        QMdiSubWindow* janela = area.addSubWindow(unica, moldura);
        janela->setObjectName(unica->objectName());
        janela->setWindowTitle(unica->windowTitle());
        janela->setAttribute(Qt::WA_DeleteOnClose);
    }
    if (auto* janela = qobject_cast<QMdiSubWindow*>(unica->parentWidget())) {
        janela->showMaximized();
        if (janela->mdiArea())
            janela->mdiArea()->setActiveSubWindow(janela);
    } else {
        unica->showMaximized();
    }
    return *unica;
}
