// "Mostra Bula de Medicação": the leaflet of the drug of a prescription line, read from
// the first stock product of the line's kit. Read only; made once by its caller.
#pragma once

#include <QDialog>

class TDados;

namespace db {
class DataSet;
class DataSource;
}  // namespace db

namespace ui {
class DBEdit;
class DBRadioGroup;
class DBRichEdit;
}  // namespace ui

class TMostraBula : public QDialog {
    Q_OBJECT
public:
    TMostraBula(TDados& dados, QWidget* dono);

    // Pacote: the kit's first product (parameter PACOTE); Produtos: that product with its
    // group, on the stock database (parameter NUMERO).
    db::DataSet *Pacote, *Produtos;
    db::DataSource* xProdutos;
    ui::DBEdit *w_Nome, *w_Marca, *w_Codigo, *w_Grupo;
    ui::DBRadioGroup* Controlada;   // "Med. Controlada?"
    ui::DBRichEdit* Bula;

    // The kit of the line: the parameter of `Pacote`.
    void DefineKit(int pacote);
    // The product of the kit read again (the activation does it).
    void Carrega();

protected:
    void showEvent(QShowEvent* event) override;
};
