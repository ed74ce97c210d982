// "Consulta de Clientes/Fornecedores": the modal picker of the customers and suppliers of
// the stock database's register (CADASTRO). The search waits one second after the last
// key (ten ticks of a 100 ms timer) and lists the first 25 rows by name: digits search the
// CNPJ and CPF, anything else the company and trade names.
//
//   ConsultaFor.Label3->setText("Fornecedor");
//   if (ConsultaFor.ShowFornecedor() == 1)
//       codigo = ConsultaFor.CodigoForNo();   // closes the list: read it once
#pragma once

#include <QDialog>
#include <QString>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace db {
class DataSet;
class DataSource;
}  // namespace db
namespace ui {
class DBGrid;
}

class TConsultaFor : public QDialog {
    Q_OBJECT
public:
    explicit TConsultaFor(QWidget* parent = nullptr);
    ~TConsultaFor() override;

    QString TeclaInicial;   // the first key the caller's user typed
    bool Incluir = false;   // cleared on activation
    QLabel* Label3;         // the mode word: "Fornecedor - Receber", "Fornecedor - Pagar", other
    QLineEdit* Edit1;       // the search box
    QCheckBox* w_Ativos;    // "Somente Ativos"
    QWidget* w_filtro;      // "Ambos", "Cliente", "Fornecedor"
    QButtonGroup* filtro;
    ui::DBGrid* DBGrid1;
    QPushButton *BitBtn1, *BitBtn2;   // "&Ok", "&Cancela"
    QTimer* Timer1;
    std::unique_ptr<db::DataSet> Query1;
    std::unique_ptr<db::DataSource> DataSource1;

    // The search box in upper case, then the dialog; the modal result (1 = chosen).
    int ShowFornecedor();
    int ShowModalParts();
    // The current row's FORNECEDOR (0 on a closed or empty list); closes the list.
    int CodigoForNo();

    void FormActivate();
    // A key typed or a filter changed: the search is due after the pause.
    void PesquisaPendente();
    // One tick of the timer.
    void Timer1Timer();
    // The list rebuilt from the search box and the filters.
    void Pesquisa();

    // The CNPJ and CPF column, and the customer kind column.
    static QString CNPJCPF(const QString& cgc, const QString& cpf);
    static QString TipoCliente(int tipo);

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void abrePadrao();
    int ticks_ = 0;
    bool pendente_ = false;
    bool imediata_ = false;
};
