// The request form's "Aprazamento" page: the scheduled doses of one day in the chosen
// two-hour slots and wards that were not yet requested, the prescription items print of the
// focused dose's prescription, and the requests made from the selected doses.
#pragma once

#include <QWidget>
#include <array>
#include <map>
#include <tuple>

class QCalendarWidget;
class QCheckBox;
class QPushButton;
class TCad_PV;
class TSelecaoAlas;

namespace db {
class DataSet;
class DataSource;
}  // namespace db

namespace ui {
class DBGrid;
}

class TPaginaAprazamento : public QWidget {
    Q_OBJECT
public:
    TPaginaAprazamento(TCad_PV& pedido, QWidget* pagina);

    void ConsultarClick();          // "&Consultar"; a click on the calendar too
    void TodosClick();              // "Todos": checks, then unchecks, every slot
    void ItensPrescricaoClick();    // "&Itens da Prescrição"
    void GerarPedidoClick();        // "&Gerar Pedido": the focused and the selected doses

    QCalendarWidget* Calendario;
    std::array<QCheckBox*, 12> Faixas;   // " 00 ", " 02" ... " 22"
    QPushButton* BotaoTodos;
    TSelecaoAlas* Alas;
    QPushButton* BotaoConsultar;
    QPushButton* BotaoItens;
    QPushButton* BotaoGerar;
    db::DataSet* Lista;
    db::DataSource* xLista;
    ui::DBGrid* Grade;

private:
    void CarregaPedidosFeitos();
    void CalculaLinha(db::DataSet& ds);

    TCad_PV& pedido_;
    bool marcarTodos_ = true;
    // The requests already made for a dose: (prescription, kit, hour "hh") -> number, printed.
    std::map<std::tuple<int, int, QString>, std::pair<qint64, QString>> feitos_;
};
