// The product lookup "Consulta de Produtos por Centro de Custos": 15 active products at a
// time from the typed name on, each with its balance in every cost centre that holds stock,
// so that the requester sees where a product is.
//
//   TConsultaMatMedCC* c = CriaConsultaMatMedCC(this);
//   if (c->ShowModal() == 1)
//       pv2.field("CODIGO").setValue(c->Numero());
#pragma once

#include <memory>

#include "data/consulta/pickers/xConsultaEspecializada.h"

class QTableWidget;

namespace db {
class Statement;
}

class TConsultaMatMedCC : public TConsultaEspecializada {
    Q_OBJECT
public:
    explicit TConsultaMatMedCC(QWidget* parent = nullptr);
    ~TConsultaMatMedCC() override;

    QTableWidget* Grid;
    db::DataSet* Produtos;
    db::DataSet* Custos;
    QString TeclaInicial;
    int NumeroInicial = 0;   // the product the grid stands on when shown (0: none); used once

    int ShowModal();
    // The product number of the grid's current row; 0 on an empty list.
    int Numero() const;

    void Pesquisa() override;
    // Writes the current product list into the grid with every balance.
    void PreencheGrade();

protected:
    void FormActivate() override;
    bool teclaBusca(QKeyEvent* event) override;

private:
    std::unique_ptr<db::Statement> saldo_;
    QList<int> custos_;
};

TConsultaMatMedCC* CriaConsultaMatMedCC(QWidget* parent = nullptr);
extern TConsultaMatMedCC* ConsultaMatMedCC;
