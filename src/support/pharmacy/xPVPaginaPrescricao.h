// The request form's "Prescrição Médica" page: the finished prescription parts that can still
// be requested, and a double click that turns the chosen part into a request.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QListWidget;
class QDateEdit;
class QPushButton;
class QTimer;
class TCad_PV;
class TMostraPrescricao;

namespace db {
class DataSet;
class DataSource;
}  // namespace db

namespace ui {
class DBGrid;
}

class TPaginaPrescricao : public QWidget {
    Q_OBJECT
public:
    TPaginaPrescricao(TCad_PV& pedido, QWidget* pagina);
    ~TPaginaPrescricao() override;

    // The review of a part before its request is made: the cost centre chosen, 0 when
    // cancelled. Unassigned, the dispensing view "Dados da Prescrição Médica" asks.
    static std::function<int(int prescricao, int parcela)> RevisaParte;

    void ProcessarClick();                // "&Processar Consulta"
    // "&Imprimir Prescrição": the current row's prescription, without its exams; printed
    // with the form's "Direto p/ Impressora", previewed otherwise.
    void ImprimirClick();
    void EscolheIntervalo(int indice);    // "Intervalo"
    // A double click on the list: builds the request of the current row's part.
    void GeraPedido();
    // Reads the list again every minute from now on.
    void IniciaAtualizacao();
    void ParaAtualizacao();

    QComboBox* ComboIntervalo;
    QDateEdit* EditDe;
    QDateEdit* EditAte;
    QComboBox* ComboEstado;   // "Não Dispensadas", "Todas"
    QComboBox* ComboTipo;     // "Todos", "Internamento", "Emergência"
    QPushButton* BotaoProcessar;
    QPushButton* BotaoImprimir;
    QGroupBox* GrupoAlas;      // " Selecione a Ala  ", shown for "Internamento"
    QCheckBox* CheckTodas;     // "Todos": every ward, the list disabled
    QListWidget* ListaAlas;    // the active wards, checkable
    db::DataSet* Lista;
    db::DataSource* xLista;
    ui::DBGrid* Grade;
    QTimer* Atualizacao;

    void EscolheTipo();
    // A double click on the wards inverts every ward's check.
    void InverteAlas();

private:

    TCad_PV& pedido_;
    std::unique_ptr<TMostraPrescricao> revisao_;
};
