// The budget frame: a priced quote for a patient under a health plan, with items that are
// procedures, materials or drugs, or kits, each priced for the plan when entered. The
// header's life cycle is here, the items' pricing in xOrcamentoItens.cpp.
#pragma once

#include <QWidget>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TFicha_Orcamento2;

namespace db {
class DataSet;
class DataSource;
class Field;
}
namespace ui {
class DBGrid;
class DBEdit;
}

class TOrcamento : public QWidget {
    Q_OBJECT
public:
    explicit TOrcamento(QWidget* parent = nullptr);
    ~TOrcamento() override;

    // Called by the host when it shows the frame: opens the budgets and the current items.
    void Load();

    void IncluirClick();
    void AlterarClick();
    void ConfirmarClick();
    void CancelarClick();
    void PrimeiroClick();
    void AnteriorClick();
    void ProximoClick();
    void UltimoClick();
    void BuscaPacienteClick();
    void IrParaClick();
    void ImprimirClick();
    // Entering the items: a header being edited is confirmed first.
    void EntraItens();
    // The ellipsis of "Código AMB": the picker of the item's kind.
    void EscolheCodigo();
    // F1 in the plan field: the plan lookup.
    void EscolheConvenio();

    // The number the header shows: the generator's preview while including.
    QString NumeroMostrado() const;
    // The current plan moves to the budget's plan.
    void MudaConvenioAtual();
    // Pricing of the current item (xOrcamentoItens.cpp).
    void CODIGOAMBChange(db::Field& f);
    void CODIGOSERVChange(db::Field& f);
    double ValorPacote(int pacote, int convenio);

    db::DataSet *Orcamento = nullptr, *Orcamentoitem = nullptr;
    db::DataSource *DSOrcamento = nullptr, *DSOrcamentoitem = nullptr;
    QLabel* w_Numero = nullptr;
    ui::DBEdit *w_Convenio = nullptr, *w_Paciente = nullptr, *w_NomePaciente = nullptr, *w_Data = nullptr,
               *w_Validade = nullptr, *w_Telefone = nullptr;
    QPushButton *Primeiro = nullptr, *Anterior = nullptr, *Proximo = nullptr, *Ultimo = nullptr, *Incluir = nullptr,
                *Alterar = nullptr, *Excluir = nullptr, *Confirmar = nullptr, *Cancelar = nullptr, *w_Imprimir = nullptr,
                *BuscaPaciente = nullptr, *IrPara = nullptr;
    QTabWidget* Abas = nullptr;
    ui::DBGrid *GridItens = nullptr, *GridOrcamentos = nullptr;
    TFicha_Orcamento2* Ficha() const { return ficha_.get(); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void criaDados();
    void criaTela();
    void abreItens();
    void reabreEm(const QVariant& chave);
    void estadoBotoes();
    void CODIGOPACValidate(db::Field& f);
    void precificaServico();
    double valorProcedimento(const QString& codigo, int convenio, const QDate& data);
    double valorMaterial(int codigoMM, const QDate& data);
    int convenioDoOrcamento() const;
    bool precificando_ = false;
    std::unique_ptr<TFicha_Orcamento2> ficha_;
};
