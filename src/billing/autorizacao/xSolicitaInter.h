// The request to a health plan for the authorization of an admission, a stay extension,
// specialised exams, therapies or a specialist consultation: its header, written by the
// physician or the authorization desk, and kept between openings.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QTabWidget;
class QTextEdit;
class QVBoxLayout;
class QGroupBox;
class QCheckBox;
class TDados;
class BancoImagensQuadro;
class QImage;
class QMenu;
struct PedidoGuiaTiss;

namespace db {
class DataSet;
class DataSource;
}  // namespace db

namespace ui {
class DBEdit;
class DBRichEdit;
class DBRadioGroup;
class DBLookupComboBox;
class DBGrid;
}  // namespace ui

class TSolicitaInter : public QDialog {
    Q_OBJECT
public:
    explicit TSolicitaInter(TDados& dados, QWidget* parent = nullptr);

    // The one instance of the run, made on first use.
    static TSolicitaInter& Instancia(TDados& dados);

    // The request to show; 0: the requests of the current attendance.
    unsigned Solicita = 0;
    // "Prescricao" when the inpatient prescription opens the form.
    QString VemdOnde;
    // Texts that a new request copies into its history and its diagnostic results.
    QTextEdit* w_Copiar;
    QTextEdit* w_Copiar2;

    db::DataSet* Solicitacao;
    db::DataSet* Solicitacao2;

    // What the window does each time an opener shows it.
    void FormActivate();
    void w_TipoGuiaClick();
    void ConfirmarClick();
    void NaoConfirmarClick();
    void BitBtn1Click();
    void BotaoAuditoriaClick();
    void IncluirClick();
    void SpeedButton2Click();
    void SpeedButton4Click();
    void ConvenioF1();
    // The registry's patient list from the patient field.
    void PacienteF1();
    // The plan's rules that let a procedure code into a request for its patient.
    void Solicitacao2CODIGOAMBValidate();
    // The procedure lookup of the items grid: from its button (`tecla` empty, `porTecla`
    // false) or from F1 or a letter typed in the code column.
    void GridProcedimentoBusca(const QString& tecla, bool porTecla);
    // The page of the patient's reports: opened while shown; a double click links the
    // report to this request or removes its link.
    // The exam orders of the request's attendance become its items; the attendance's
    // earlier requested procedures are cleared. Both only on the request's own attendance.
    void PuxarExamesClick();
    // The plan's rules for a special material of the request, with its price for the plan.
    void SolicitaguiaMMCODIGOMMValidate();
    void SpeedButton10Click();
    // The kits: the procedure kit into the items, the material kit into the OPME materials.
    void SpeedButton6Click();
    void SpeedButton7Click();
    // The material lookup of the OPME grid.
    void GridMatMedBusca();
    // A template of the professional's printed forms copied into the OPME report.
    void DBGrid4DblClick();
    // The images of the current procedure item.
    void TabSheet3Show();
    // The history and results of an earlier attendance of the patient into the request.
    void SpeedButton3Click();
    // The bottom bar's prints and the e-mail to the plan.
    void Button1Click();
    void BitBtn3Click();
    void Pgina21Click(int tag);
    void BitBtn5Click();
    void BitBtn6Click();
    void BotaoFaxClick();
    // The guide buttons whose guides are assigned, for the request's type.
    void HabilitaImpressoes();
    void tsLaudo1Show();
    void tsLaudo1Hide();
    void DBGrid1DblClick();

    QTabWidget* PageControl1;
    QWidget *TabSheet1, *TabSheet2, *tsLaudo1, *TabSheet3;
    ui::DBEdit *DBEdit11, *DBEdit2, *DBEdit1, *w_NomePaciente, *DBEdit15, *edConvenio, *w_Matricula, *w_Cid,
        *w_Diarias;
    ui::DBLookupComboBox *w_MedicoSolicitante, *w_Especialidade, *w_Convenio, *DBLookupComboBox4;
    QGroupBox *GroupBox3, *GrupoDiarias;
    ui::DBRadioGroup *w_TipoGuia, *w_TipoInternacao, *w_TipoInt;
    QLabel *w_NomeCid, *Estado;
    ui::DBRichEdit *DBRichEdit1, *DBRichEdit2, *w_OPME;
    ui::DBGrid *GridProcedimento, *DBGrid1, *GridMatMed, *DBGrid4;
    db::DataSet *LCPS1, *SolicitaguiaMM, *TabReceita;
    BancoImagensQuadro* BancoImagens1;
    QPushButton *Incluir, *Confirmar, *NaoConfirmar, *MenosUm, *MaisUm, *BitBtn6, *Button1, *BitBtn3, *BitBtn4,
        *BitBtn5, *BotaoFax, *BitBtn1, *BitBtn2, *BotaoAuditoria, *SpeedButton2, *SpeedButton4, *SpeedButton33,
        *SpeedButton3, *PuxarExames, *SpeedButton10, *SpeedButton6, *SpeedButton7, *SpeedButton9;
    QCheckBox *CheckBox1, *CheckBox2, *CheckBox3, *CheckBox4;
    QMenu* PopupMenu1;

protected:
    void done(int result) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void FormCreate();
    void montaTela();
    void montaDadosPrincipais();
    void montaLaudos();
    void montaBarra(QVBoxLayout& raiz);
    void ligaTela();
    void SolicitacaoAfterInsert();
    void SolicitacaoCODIGOPACValidate();
    void SolicitacaoA_CIDValidate();
    void Solicitacao2AfterInsert();
    void DataSourceStateChange();
    void MostraOPMEConformeTipo();
    void HabilitaInternacao(bool habilita);
    void MostraNomeCid(const QString& descricao);
    void ReabreNoMesmo(db::DataSet& ds);
    void FechaSolicitacao();
    bool EmEdicao() const;
    bool DoAtendimentoAtual();
    void PoeEmEdicao();
    void montaOPME();
    void montaImagens();
    // One item appended with the code (the plan's rules run) and posted; a refusal is
    // reported and the item cancelled. True when it was stored.
    bool LancaItemKit(const QString& codigo, int quantidade);
    void PostaEdicoes();
    bool ChecaImpressao();
    QImage AssinaturaTiss();
    void RelatorioMedico(int numero);
    void ImportaSolicitados();
    void PedidoAtendimentoTiss2(PedidoGuiaTiss& pedido);
    void ReabreNumero(int numero);
    void MontaMenuPaginas();

    TDados& d;
    db::DataSource* DataSource1;
    db::DataSet *MedicoSolicitante, *Solicitante, *TipoAtendimentoTISS;
    db::DataSource *DataSource2, *xLCPS1, *xSolicitaguiaMM, *xTabReceita;
    db::DataSource *xMedicoSolicitante, *xSolicitante, *xTipoAtendimentoTISS;
};

// The consultation desk's, the discharge report's and the surgery booking's way to the form.
void LigaSolicitaInter();
