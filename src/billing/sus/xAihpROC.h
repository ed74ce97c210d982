// "Procedimento/Cid Solicitado": the SUS admission request (AIH laudo) of one attendance.
// The main request lives in the attendance header (Dados.CPS1, tab "AIH Principal"), the
// complementary requests in AIH_EDITAVEL (tab "AIH Complementares", listed on "Lista").
// From here the requests and the procedure changes print on the AIH report forms.
//
// The editor is bound to the attendance its opener gave it (`Carrega`): on activation and
// before each command it puts Dados.CPS1 back on that attendance when another form moved
// it, so that it never writes into someone else's attendance.
//
// xAihpROC.cpp: the components, the datasets and their wiring.
// xAihpROCEdicao.cpp: activation, combo displays, confirmation, change handlers, lookups.
// xAihpROCImpressoes.cpp: the print paths.
#pragma once

#include <QString>
#include <QWidget>
#include <optional>

#include "inpatient/admission/xGanchosAdmissao.h"

class TDados;
class TCIDPROC;
class QMdiArea;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace db {
class DataSet;
class DataSource;
class Field;
}  // namespace db

namespace ui {
class DBEdit;
class DBGrid;
class DBLookupComboBox;
class DBMemo;
}  // namespace ui

class TAihpROC : public QWidget {
    Q_OBJECT
public:
    TAihpROC(TDados& dados, QWidget* dono = nullptr);
    ~TAihpROC() override;

    // "A" admission record or main window, "M" consultation desk, "C" surgery bulletin.
    QString veiodeonde;
    // Binds the editor to the attendance and puts Dados.CPS1 on it (posting a pending edit
    // of another attendance first). `admissao`: the admission record's texts (origin "A").
    void Carrega(int codigocps, std::optional<AberturaAIHAdmissao> admissao = std::nullopt);
    int CodigoCPS() const { return codigocps_; }

    // ------------------------------------------------------------ data
    db::DataSet* AIH;           // AIH_EDITAVEL of the attendance
    db::DataSet* ListaAPAC;     // the list tab
    db::DataSource *xAIHPrincipal, *xAIH, *xListaAPAC;

    // ------------------------------------------------------------ tabs
    QTabWidget* PageControl1;
    QWidget *TabPrincipal, *TabComplementar, *TabLista;

    // "AIH Principal"
    ui::DBEdit *DBEdit109, *DBCD1, *DBCD2, *DBEdit1, *DBEdit6, *DBEdit7;
    ui::DBMemo *DBMemo1, *DBMemo2, *DBMemo3, *DBMemo7;
    QComboBox *w_TipoAtend1, *w_Riscos;
    QLabel* LabelRiscos;
    QPushButton *Confirmar1, *NaoConfirmar1, *BotaoAIH, *BitBtn1;
    QCheckBox *Imprimir, *CheckBox5;
    QPushButton *SBPrincipal, *SpeedButton13, *SpeedButton55, *SpeedButton7, *SpeedButton14, *SpeedButton56,
        *SpeedButton8, *SpeedButton15, *SB_PesqCidProc, *SpeedButton9, *SpeedButton16, *SpeedButton5;

    // "AIH Complementares"
    ui::DBEdit *DBEdit2, *DBEdit3, *DBEdit4, *DBEdit8, *DBEdit10, *w_CidSecundario;
    ui::DBLookupComboBox* DBLookupComboBox1;
    ui::DBMemo *DBMemo4, *DBMemo5, *DBMemo6, *DBMemo8;
    QComboBox *w_TipoAtend2, *w_Riscos2;
    QLabel *LabelRiscos2, *Estado;
    QPushButton *Primeiro, *Anterior, *Proximo, *Ultimo, *Incluir, *Alterar, *Excluir, *Confirmar, *NaoConfirmar,
        *BitBtn3, *BitBtn2;
    QCheckBox *CheckBox1, *CheckBox2;
    QPushButton *SpeedButton1, *SpeedButton17, *SpeedButton2, *SpeedButton10, *SpeedButton18, *SpeedButton3,
        *SpeedButton11, *SpeedButton19, *SpeedButton4, *SpeedButton12, *SpeedButton20, *SpeedButton6;

    // "Lista"
    ui::DBGrid* DBGrid2;

    // ------------------------------------------------------------ handlers
    void FormActivate();
    void PageControl1Change();
    void DBGrid2DblClick();
    void Confirmar1Click();
    void NaoConfirmar1Click();
    void IncluirClick();
    void AlterarClick();
    void ExcluirClick();
    void ConfirmarClick();
    void NaoConfirmarClick();
    void DBEdit109Change();
    void DBEdit2Change();
    void AtualizaCombosPrincipal();
    void AtualizaCombosComplementar();
    void AtualizaBotoes();

    // Prints.
    void BotaoAIHClick();
    void BitBtn3Click();
    void BitBtn1Click();
    void BitBtn2Click();

    // Puts Dados.CPS1 back on the editor's attendance when another form moved it.
    void VoltaAoAtendimento();

    // Installation switches (parameter rows).
    static bool SwitchRisco();
    static bool SwitchCID();
    static bool SwitchCIDPaciente();

    // Double click on a request date: today, when its dataset is not browsing.
    void DataSolicitacaoDblClick(db::DataSet& ds, const char* coluna);

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void criaDados();
    void criaPrincipal();
    void criaComplementar();
    void criaLista();
    void ligaEventos();
    void ligaBuscas();

    // Lookup steps: each writes one column of `alvo` when the dialog returns a choice.
    void buscaProcedimento(db::DataSet& alvo, const char* coluna);
    void buscaCID(db::DataSet& alvo, const char* coluna, bool editaAntes);
    void buscaCIDPaciente(db::DataSet& alvo, const char* coluna, bool importaANS);
    void buscaCIDProcedimento(db::DataSet& alvo, const char* coluna, const QString& procedimento);
    void buscaProcedimentoDoCID(bool principal);
    void importaANS(const char* coluna);
    void comboTipoEscolhido(QComboBox* combo, db::DataSet& alvo, const char* coluna);
    void comboRiscoEscolhido(QComboBox* combo, db::DataSet& alvo);
    static void edita(db::DataSet& ds);
    // The CID-procedure links of a requested procedure (characters 3 to 10), up to `maximo`.
    int linksCID(const QString& procedimento, int maximo) const;

    void imprimeComplementar();
    void imprimeMudanca(bool complementar);

    TDados& dados_;
    int codigocps_ = 0;
    std::optional<AberturaAIHAdmissao> admissao_;
    TCIDPROC* cidproc_ = nullptr;
    bool carregando_ = false;
};

// The editor of the run (created on first use), shown as a maximised child of `area`
// for attendance `codigocps` from origin `origem`.
TAihpROC& AbreAihpROC(QMdiArea* area, int codigocps, const QString& origem,
                      std::optional<AberturaAIHAdmissao> admissao = std::nullopt);
// The editor of the run, null before the first opening.
TAihpROC* AihpROCAtual();
// Ends the editor of the run (the program's close and the tests).
void FechaAihpROC();
