// A group of exclusive options that is not bound to a field: the composer's presentation,
// route and posology. ItemIndex() is -1 until an option is chosen.
#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QStringList>
#include <functional>

class QRadioButton;

class TGrupoOpcoes : public QGroupBox {
    Q_OBJECT
public:
    TGrupoOpcoes(const QString& legenda, const QStringList& opcoes, int colunas, QWidget* parent = nullptr);

    int ItemIndex() const { return grupo_.checkedId(); }
    // -1 clears the choice. Runs onClick as a click would.
    void setItemIndex(int indice);
    QRadioButton* opcao(int indice) const;
    int count() const { return int(grupo_.buttons().size()); }

    std::function<void()> onClick;

private:
    QButtonGroup grupo_;
};
