// The procedure and fee lookup: one service of the catalogue with its price for the plan
// on which Dados->Convenio stands, listed from the plan's two fee tables (or its own mixed
// list), searched by name, alias, mnemonic or code while the user types.
//
//   ConsultaProc->TeclaInicial = "H";
//   Dados->Convenio->locate("CONVENIO", plano);
//   if (ConsultaProc->ShowModalParts() == 1)
//       codigo = ConsultaProc->CodigoAMB();   // or CodigoServ()
#pragma once

#include <QDateTime>
#include <QDialog>
#include <QString>
#include <QVariantMap>
#include <functional>

#include "data/consulta/xBuscaIncremental.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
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

class TConsultaProc : public QDialog {
    Q_OBJECT
public:
    explicit TConsultaProc(QWidget* parent = nullptr);
    ~TConsultaProc() override;

    enum Tabela { Ambas = 0, Honorarios = 1, Taxas = 2 };
    enum Ordem { PorNome = 0, PorApelido = 1, PorMinemonico = 2 };

    // ------------------------------------------------------------ widgets
    QLabel* PanelConsulta;       // names of the fee tables in use
    QLineEdit* w_Busca;
    QLabel* w_TextoBusca;
    QGroupBox* w_Tabela;
    QButtonGroup* w_TabelaItens;
    QCheckBox* CheckBox1;        // "Mostrar Valores"
    QGroupBox* w_Ordem;
    QButtonGroup* w_OrdemItens;
    QComboBox* w_Tipo;
    ui::DBGrid* DBGrid1;
    db::DataSource* DataSource;
    QPushButton* BitBtn1;        // "&Ok"
    QPushButton* BitBtn2;        // "&Cancela"
    QLabel* Label1;
    db::DataSet* Query1;
    db::DataSet* IBQuery1;       // the price of one service
    db::DataSet* DefProf4Tab;    // the professional's own fee table
    QTimer* Timer1;

    // ------------------------------------------------------------ caller's fields
    // Reference date of the mixed list; empty: the current date, taken at every call.
    QDateTime DataProc;
    QString TeclaInicial;
    QString w_CampoGrupo = QStringLiteral("GRUPO");
    int TabelaProc = 0;


    // ------------------------------------------------------------ entries and results
    int ShowModalParts();
    double ShowProcedimento();   // shows the current list without preparing one
    int CodigoServ() const;
    QString CodigoAMB() const;
    // The service the list opens on for the next showing (the caller's current item, by
    // its service key when not 0, else by its procedure code); a code not among the first
    // rows is searched for. Forgotten when the dialog closes.
    void PreparaCodigoInicial(const QString& codigoAMB, int codigoServ = 0);
    void BuscaMedico();

    // ------------------------------------------------------------ what the user does (tests drive it)
    TBuscaIncremental Busca;
    void Timer1Timer();
    void Pesquisa();
    void w_TabelaClick(int item);
    void w_OrdemClick(int item);
    void CheckBox1Click();
    void TituloClick(int coluna);
    void DBGrid1CellClick();
    void BitBtn1Click();

    // The statement parts now in force (for tests and the benchmark).
    int tabelaEscolhida() const;
    int ordemEscolhida() const;
    bool tabelaMista() const { return tabelaMista_; }
    QString direcao() const;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montaTela();
    void montaQuery1();
    void FormActivate();
    void buscarTabela();
    bool tipoTabelaSus(int convenio);
    QString descricaoTabelas(int tabela);
    void montaSelecao(bool distintos, int convenio);
    QString filtroTabela(int tabela) const;
    QString campoOrdem() const;
    void abre();
    void mostraColunaGrupo(bool mostra);
    void colunaNome(bool apelido);
    void teclaBusca(QKeyEvent* event, bool& consumida);
    void calculaPreco(db::DataSet& ds);

    void posicionaCodigoInicial();
    QString codigoInicialAMB_;
    int codigoInicialServ_ = 0;
    bool tabelaMista_ = false;
    bool enterConfirma_ = false;
    QString filtroTipoAtendimento_;
    QDateTime dataReferencia_;
    int convenioLista_ = 0;
    int codigoPla_ = 1;
    QVariantMap parametrosBusca_;   // :BUSCA and :TIPO of the last search
};

// The process-wide instance, created by its first caller; cleared when destroyed.
extern TConsultaProc* ConsultaProc;
TConsultaProc* CriaConsultaProc(QWidget* parent = nullptr);
void DestroiConsultaProc();

// The main window's top label, read by the professional's fee-table rule; assigned by
// the main window's library (the rule stays off while it is unassigned).
std::function<QString()>& TituloTelaPrincipal();
