// "Consulta de Preços": what a health plan pays. The plans on the left with their currency
// values; tabs for the procedures of the plan's two tables with their computed price, the
// materials at the plan's price, the packages with their items, a budget and the plan's
// authorized specialties. Only the budget tab writes. The search boxes wait for a pause in
// typing (xConsultaPrecosBusca.cpp).
#pragma once

#include <QDialog>
#include <memory>

#include "billing/catalogue/prices/xFiltroPrecos.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QButtonGroup;
class QTabWidget;
class TBuscaAtrasada;
class TOrcamento;
class TDestinoTab2;
class TFiltroComparaTab;

namespace db {
class DataSet;
class DataSource;
}
namespace ui {
class DBGrid;
}

class TConsultaPrecos : public QDialog {
    Q_OBJECT
public:
    explicit TConsultaPrecos(QWidget* parent = nullptr);
    ~TConsultaPrecos() override;

    // The window is made once and shown modally each time.
    static void Mostra(QWidget* dono);

    void FormActivate();
    void FormClose();
    void PageControl2Change(int aba);
    void PlanoMudou();
    void DBLookupListBox1Click();
    void TituloClick(int coluna);

    // The procedure search of the box's text (xConsultaPrecosBusca.cpp).
    void BuscaProcedimentos();
    void BuscaMateriais();
    void BuscaPacotes();
    void Teclas(QLineEdit* caixa, int tecla);

    FiltroPrecos FiltroAtual() const { return filtro_; }
    FiltroPrecos FiltroPadrao() const;
    // Opens the procedures under `filtro`.
    void AbreProcedimentos(const FiltroPrecos& filtro);

    db::DataSet *Convenio = nullptr, *Query1 = nullptr, *Query2 = nullptr, *Query3 = nullptr, *PacoteItens = nullptr,
                *Especialidade = nullptr;
    db::DataSource *DSConvenio = nullptr, *DSQuery1 = nullptr, *DSQuery2 = nullptr, *DSQuery3 = nullptr,
                   *DSPacoteItens = nullptr, *DSEspecialidade = nullptr;
    ui::DBGrid *DBLookupListBox1 = nullptr, *DBGrid1 = nullptr, *DBGrid2 = nullptr, *DBGrid3 = nullptr,
               *DBGrid4 = nullptr, *DBGrid5 = nullptr;
    QTabWidget* PageControl2 = nullptr;
    QLineEdit *w_Busca = nullptr, *w_Busca1 = nullptr, *w_Busca2 = nullptr;
    QLabel* w_TextoBusca = nullptr;
    QButtonGroup* w_Tipo = nullptr;
    QPushButton *InformacoesConvenio = nullptr, *ImprimirTabela = nullptr, *Comparativo = nullptr;
    TOrcamento* Orcamento1 = nullptr;
    // The panel's captions and values by name ("Honorários", "Exames" ...).
    QList<QPair<QLabel*, QLabel*>> Painel;
    std::unique_ptr<TBuscaAtrasada> Timer1, Timer2, Timer3;

    enum Aba { Procedimentos, MaterialMedicamento, Pacote, OrcamentoAba, EspecialidadeAba };

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void criaPainel(QWidget* pai);
    void mostraPainel();
    void abreMateriais(const QString& texto);
    void abrePacotes(const QString& texto);
    void ImprimirTabelaClick();
    void ComparativoClick();
    void calculaPreco(db::DataSet& d);
    void calculaMaterial(db::DataSet& d);
    FiltroPrecos filtro_;
    int colunaMaterial_ = 1, colunaPacote_ = 1, colunaItens_ = 0;   // by name until a title is clicked
    bool pacoteDesc_ = false, itensDesc_ = false;
    int pacoteAoEntrar_ = 0;
    std::unique_ptr<TDestinoTab2> destino_;
    std::unique_ptr<TFiltroComparaTab> compara_;
};

TConsultaPrecos* CriaConsultaPrecos(QWidget* parent = nullptr);
extern TConsultaPrecos* ConsultaPrecos;
