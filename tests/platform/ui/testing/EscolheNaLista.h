// A line of a drop-down list picked as the user picks it: the list opened and the line
// clicked, so that the list's "activated" handlers run with its "changed" ones, in the
// order the program meets them (setting the index from code runs the second kind alone).
#pragma once

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>

namespace ui::testing {

inline void escolheNaLista(QComboBox& lista, int linha)
{
    lista.showPopup();
    QAbstractItemView& linhas = *lista.view();
    const QModelIndex indice = linhas.model()->index(linha, 0);
    linhas.scrollTo(indice);
    QTest::mouseClick(linhas.viewport(), Qt::LeftButton, {}, linhas.visualRect(indice).center());
}

}  // namespace ui::testing
