// The stock product lookup "Consulta a Produtos": the products of the stock catalogue with
// their unit and their balance in every stock room ("Nome Cadastrado"), by active substance
// ("Principio Ativo"), and the drug compendium with its package insert ("Mini Def"). Where
// the workstation's stock room tracks batches, the batches of the current product are
// shown and chosen from. The movement panel prints the product's ledger.
//
//   TConsultaMatMed* c = CriaConsultaMatMed(this);
//   c->TeclaInicial = letra;
//   if (c->ShowModalParts() == 1)
//       produto = c->CodigoMM();
#pragma once

#include <QList>

#include "data/consulta/pickers/xConsultaEspecializada.h"
#include "support/pharmacy/xSalasEstoque.h"

class QCheckBox;
class QDateEdit;
class QTabWidget;

namespace ui {
class DBRichEdit;
}

class TConsultaMatMed : public TConsultaEspecializada {
    Q_OBJECT
public:
    explicit TConsultaMatMed(QWidget* parent = nullptr);
    ~TConsultaMatMed() override;

    QCheckBox* CB_Ativo;        // "Somente Ativos"
    QCheckBox* w_BuscaParcial;  // "Busca Parcial"
    QLabel* w_TextoBusca;
    QTabWidget* PageControl1;
    db::DataSet* Query1;        // "Nome Cadastrado"
    db::DataSet* Query2;        // "Principio Ativo"
    db::DataSet* Query3;        // "Mini Def"
    db::DataSet* LoteValidade;
    ui::DBGrid* DBGrid2;
    ui::DBGrid* DBGrid3;
    ui::DBGrid* GridProdutos;   // the batches
    ui::DBRichEdit* BULA;
    QPushButton* Copiar;
    QFrame* PanelRazao;
    QDateEdit* w_Data1;
    QDateEdit* w_Data2;
    QPushButton* w_Print;

    QString TeclaInicial;
    int CodigoMMInicial = 0;    // the product the lists stand on when shown (0: none); used once
    QString xSaldoCasaDecimal;

    int ShowModalParts();
    // The chosen product: of the first page's list when it is the active page, else of
    // the second page's; 0 on an empty list.
    int CodigoMM() const;

    void Timer1Timer() override;
    void Pesquisa() override;
    // A click on a column title of the active page's grid.
    void OrdenaPorColuna(int coluna);
    void PageControl1Change(int pagina);
    void CopiarClick();
    void w_PrintClick();

    // Whether the first page chooses through its batches (the current room tracks them).
    bool PorLote() const { return porLote_; }

protected:
    void FormActivate() override;
    bool teclaBusca(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Condicoes {
        QString nome;        // the name (or substance, or description) condition, :BUSCA bound
        QString termo;
        bool somenteAtivos = true;
        bool comTipo = true;
        QString trecho;      // page 1's candidates are the products holding it (empty: every product)
    };
    void abrePagina1(const Condicoes& c);
    void abrePagina2(const Condicoes& c);
    void abrePagina3(const Condicoes& c);
    void colunasPagina1();
    void colunasPagina2();
    void leLotes();
    QStringList condicoesComuns(const Condicoes& c, QVariantMap& parametros) const;
    db::DataSet& listaAtiva() const;
    ui::DBGrid& gradeAtiva() const;
    bool semSaldos() const;
    QList<int> salasPagina1() const;
    void ordena(db::DataSet& lista, ui::DBGrid& grade, int coluna);

    QList<SalaEstoque> salas_;
    QList<int> tipos_;
    int numTotal_ = 1;
    int estoqueLinhaComando_ = 0;
    bool porLote_ = false;
    bool empresaNEB_ = false;
    // The sort of each page: the column and its direction.
    QString ordem_[3];
    bool descendente_[3] = {false, false, false};
    Condicoes ultima_[3];
};

TConsultaMatMed* CriaConsultaMatMed(QWidget* parent = nullptr);
extern TConsultaMatMed* ConsultaMatMed;

