/*
 * Builds a column of radio buttons whose ids are their positions in the option list, so the
 * checked id serves as the item index.
 */
#include "billing/autorizacao/xGrupoOpcoes.h"

#include <QRadioButton>
#include <QVBoxLayout>

GrupoOpcoes::GrupoOpcoes(const QString& titulo, const QStringList& opcoes, int inicial, QWidget* parent)
    : QGroupBox(titulo, parent)
{
    auto* layout = new QVBoxLayout(this);
    grupo_.setExclusive(true);
    for (int i = 0; i < opcoes.size(); ++i) {
        auto* b = new QRadioButton(opcoes.at(i), this);
        grupo_.addButton(b, i);
        layout->addWidget(b);
    }
    if (QAbstractButton* b = grupo_.button(inicial))
        b->setChecked(true);
    connect(&grupo_, &QButtonGroup::idClicked, this, [this](int) {
        if (onClick)
            onClick();
    });
}

QRadioButton* GrupoOpcoes::button(int indice) const { return static_cast<QRadioButton*>(grupo_.button(indice)); }

void GrupoOpcoes::setItemIndex(int indice)
{
    if (QRadioButton* b = button(indice)) {
        b->setChecked(true);
        // The group's idClicked signal comes from user clicks, not from setChecked, so the
        // callback is run here by hand. An index without a button changes nothing.
        if (onClick)
            onClick();
    }
}
