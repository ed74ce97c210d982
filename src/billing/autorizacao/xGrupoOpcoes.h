// A group of exclusive options that is not bound to a field: the panels' filter choices.
// A click, or setting the index from the code, runs onClick, as the filter expects.
#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QStringList>
#include <functional>

class QRadioButton;

class GrupoOpcoes : public QGroupBox {
public:
    GrupoOpcoes(const QString& titulo, const QStringList& opcoes, int inicial, QWidget* parent = nullptr);

    int itemIndex() const { return grupo_.checkedId(); }
    void setItemIndex(int indice);
    QRadioButton* button(int indice) const;
    std::function<void()> onClick;

private:
    QButtonGroup grupo_;
};
