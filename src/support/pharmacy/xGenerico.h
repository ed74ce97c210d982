// The generics viewer "Genericos": the active products of the stock that hold the same
// active substance as the product asked for, each with its package insert, and the photo
// of the product asked for. Read only; it returns nothing.
//
//   TGenerico* g = CriaGenerico(this);
//   g->MatMed->param("W_NUMERO").setValue(QString::number(produto));
//   ui::Modal::exec(*g);
#pragma once

#include <QDialog>

class QLabel;
class QTabWidget;

namespace db {
class DataSet;
class DataSource;
}  // namespace db
namespace ui {
class DBGrid;
class DBImage;
class DBRichEdit;
class DBText;
}  // namespace ui

class TGenerico : public QDialog {
    Q_OBJECT
public:
    explicit TGenerico(QWidget* parent = nullptr);
    ~TGenerico() override;

    db::DataSet* MatMed;
    db::DataSet* ListaGenerico;
    db::DataSource* xMatMed;
    db::DataSource* xListaGenerico;
    QLabel* Tipo;   // "ALMOXA" shows the last purchase price
    QTabWidget* PageControl1;
    ui::DBGrid* DBGrid1;
    ui::DBText* w_Numero;
    ui::DBText* w_Nome;
    ui::DBText* w_Marca;
    ui::DBText* w_Grupo;
    ui::DBText* w_Produto;
    ui::DBRichEdit* w_Bula;
    ui::DBImage* w_Foto;

    // The viewer for one product, shown modally.
    static void Mostra(int produto, QWidget* dono);

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void FormActivate();
};

TGenerico* CriaGenerico(QWidget* parent = nullptr);
extern TGenerico* Generico;
