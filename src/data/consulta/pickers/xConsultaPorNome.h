// The simple pickers' list: one table searched by its name column from (or containing)
// the typed term, the term bound as :BUSCA; Down and Up in the search box step the list
// and write the row's name into the box; a column title click sorts by that column.
#pragma once

#include "data/consulta/pickers/xConsultaEspecializada.h"

class TConsultaPorNome : public TConsultaEspecializada {
    Q_OBJECT
public:
    db::DataSet* Query1;

    // A click on the title of a grid column: the list ordered by that column, ascending.
    void OrdenaPorColuna(int coluna);

protected:
    // `selecao`: the select list and FROM; `nome`: the name column; `limite`: FIRST n (0: all).
    TConsultaPorNome(QWidget* parent, db::Database* banco, db::Transaction* transacao, const QString& selecao,
                     const QString& nome, int limite, int intervalo = 75);

    // The list from `termo` on (">=") or holding it ("LIKE"), reopened.
    void filtraNome(const QString& termo, bool contem);
    // Back to the order by the name column (takes effect at the next filter or reopen).
    void ordemPorNome();
    // The list reopened with its last filter and order.
    void reabre();
    // Down and Up: next or previous row, its name into the box unless `soMove`.
    void moveLinha(int passo, bool soMove);
    bool teclaBusca(QKeyEvent* event) override;
    // Whether Down and Up only move the row (without writing the name).
    virtual bool soMoveNasSetas() const { return false; }

    QString campoNome;

private:
    void monta(bool abre);

    QString selecao_;
    int limite_;
    QString condicao_;
    QString ordem_;
    QVariantMap parametros_;
};
