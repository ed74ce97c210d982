// A line of a drop-down list picked as the user picks it: the list opened and the line
// clicked, so that the list's "activated" handlers run with its "changed" ones, in the
// order the program meets them (setting the index from code runs the second kind alone).
// A disabled list or a line it does not have cannot be picked by the user: asking for one
// is a failure of the test, not a silent pick.
#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace ui::testing {

inline void escolheNaLista(QComboBox& lista, int linha)
{
    if (!lista.isEnabled()) {
        ADD_FAILURE() << qPrintable(lista.objectName()) << " is disabled: the user cannot pick in it";
        return;
    }
    if (linha < 0 || linha >= lista.count()) {
        ADD_FAILURE() << qPrintable(lista.objectName()) << " has no line " << linha << " (it has " << lista.count()
                      << ")";
        return;
    }
    // The list's window is active once its line is clicked, as on the user's screen (the
    // headless platform leaves no window active after a popup closes).
    const QPointer<QWidget> janela = lista.window();
    const QString nome = lista.objectName();
    bool escolhida = false;
    const QMetaObject::Connection escuta =
        QObject::connect(&lista, &QComboBox::activated, &lista, [&escolhida] { escolhida = true; });
    lista.showPopup();
    QAbstractItemView& linhas = *lista.view();
    const QModelIndex indice = linhas.model()->index(linha, lista.modelColumn());
    linhas.scrollTo(indice);
    QTest::mouseClick(linhas.viewport(), Qt::LeftButton, {}, linhas.visualRect(indice).center());
    QObject::disconnect(escuta);
    EXPECT_TRUE(escolhida) << qPrintable(nome) << " did not take the click on its line " << linha;
    if (janela && janela->isVisible() && QApplication::activeWindow() != janela) {
        janela->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(janela));
    }
}

// The line that shows this text, as the user finds it by reading the list.
inline void escolheNaLista(QComboBox& lista, const QString& texto)
{
    const int linha = lista.findText(texto);
    if (linha < 0) {
        ADD_FAILURE() << qPrintable(lista.objectName()) << " has no line \"" << qPrintable(texto) << "\"";
        return;
    }
    escolheNaLista(lista, linha);
}

}  // namespace ui::testing
