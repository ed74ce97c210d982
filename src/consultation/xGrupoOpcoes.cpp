/*
 * Lays out radio buttons whose group ids equal their positions in opcoes, so the chosen id serves
 * directly as the item index.
 */
#include "consultation/xGrupoOpcoes.h"

#include <QGridLayout>
#include <QRadioButton>

TGrupoOpcoes::TGrupoOpcoes(const QString& legenda, const QStringList& opcoes, int colunas, QWidget* parent)
    : QGroupBox(legenda, parent)
{
    auto* grade = new QGridLayout(this);
    grade->setContentsMargins(4, 2, 4, 2);
    grade->setSpacing(2);
    // Rounds up and fills column by column: five options in two columns take three rows, and
    // option 3 starts the second column.
    const int linhas = colunas > 0 ? (int(opcoes.size()) + colunas - 1) / colunas : int(opcoes.size());
    for (int i = 0; i < opcoes.size(); ++i) {
        auto* b = new QRadioButton(opcoes[i], this);
        grupo_.addButton(b, i);
        grade->addWidget(b, linhas > 0 ? i % linhas : i, linhas > 0 ? i / linhas : 0);
    }
    connect(&grupo_, &QButtonGroup::idClicked, this, [this](int) {
        if (onClick)
            onClick();
    });
}

void TGrupoOpcoes::setItemIndex(int indice)
{
    if (indice < 0 || indice >= count()) {
        // An exclusive group refuses to uncheck its current button, so exclusivity is lifted while
        // clearing.
        grupo_.setExclusive(false);
        for (QAbstractButton* b : grupo_.buttons())
            b->setChecked(false);
        grupo_.setExclusive(true);
    } else {
        grupo_.button(indice)->setChecked(true);
    }
    if (onClick)
        onClick();
}

QRadioButton* TGrupoOpcoes::opcao(int indice) const
{
    return qobject_cast<QRadioButton*>(grupo_.button(indice));
}
