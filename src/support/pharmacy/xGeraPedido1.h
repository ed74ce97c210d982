// "Filtro de Estoque Minimo": fills the product request with the products of the
// workstation's stock room that reached their reorder point, or with quantities suggested
// by the consumption of a period. The ticks and quantities live in PRODSTOK (MARCAPED,
// QUANTOCOMPRAR), shared between uses and users.
#pragma once

#include <QDialog>
#include <functional>

class QDateEdit;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TCad_PV;

namespace db {
class DataSet;
class DataSource;
}  // namespace db

namespace ui {
class DBGrid;
}

class TGeraPedido1 : public QDialog {
    Q_OBJECT
public:
    explicit TGeraPedido1(TCad_PV& pedido, QWidget* parent = nullptr);
    ~TGeraPedido1() override;

    // Opens the class and group lists (and the reorder list of the first class).
    void Ativa();
    // A class chosen in the class list: the reorder list, and the suggestion when shown.
    void EscolheClasse();
    void EscolheGrupo();     // double click on a group
    void LimpaGrupo();       // the button beside "Grupo"
    void FiltrarClick();     // "&Filtrar"
    void MarcarTodosClick();
    void DesmarcarTodosClick();
    void GerarPedidoClick();

    db::DataSet* Classes;
    db::DataSet* Grupos;
    db::DataSet* Reposicao;          // "P. Pedido"
    db::DataSet* Consumo;            // "Consumo"
    db::DataSet* TodasClasses;       // "PP de Todas as Classes"
    db::DataSource *xClasses, *xGrupos, *xReposicao, *xConsumo, *xTodasClasses;
    ui::DBGrid *GradeClasses, *GradeGrupos, *GradeReposicao, *GradeConsumo, *GradeTodas;
    QTabWidget* PageControl1;
    QWidget *TabReposicao, *TabConsumo, *TabTodas;
    QDateEdit* DataInicio;           // "Ínicio"
    QDateEdit* DataFinal;            // "Final"
    QLineEdit* EditMargem;           // "Margem Segurança"
    QPushButton *BotaoFiltrar, *BotaoGerar, *BotaoFechar, *BotaoMarcar, *BotaoDesmarcar, *BotaoLimpaGrupo;

    int Estoque() const { return estoque_; }

private:
    db::DataSet* ListaDaAba() const;
    void CarregaReposicao();
    void DefineMarca(db::DataSet& lista, const std::function<QString(db::DataSet&)>& marca);

    TCad_PV& pedido_;
    int estoque_ = 0;
    int grupo_ = 0;
};

// The whole number nearest to `valor`, halves to the even neighbour.
double ArredondaPar(double valor);
// Days of stock at the daily consumption: 0 without consumption, halves away from zero.
int EstoqueDia(double saldo, double consumoDia);
