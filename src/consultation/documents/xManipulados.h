// The compounded formulas of an attendance (CPSMANIPULADO): a new row is dated today,
// belongs to the attendance and has quantity 1; choosing a product of the stock copies
// its description and formula text; deleting asks first.
#pragma once

#include <memory>

class TDados;

namespace db {
class DataSet;
class DataSource;
}

class TManipulados {
public:
    explicit TManipulados(TDados& dados);
    ~TManipulados();

    std::unique_ptr<db::DataSet> CPSManipulado;   // detail of CPS1
    std::unique_ptr<db::DataSource> xCPSManipulado;
    std::unique_ptr<db::DataSet> Manipulados;     // the active products of the stock

    // Copies the product's description, formula text and index into the current row
    // (put in edit); false when the product is not an active one.
    bool EscolheProduto(int indice);
    // "Deseja apagar o item selecionado?" and the delete on Yes.
    void Exclui();

private:
    void gravaEReabre(db::DataSet& ds);
    TDados& dados_;
};
