// The authorization control panel: the items of the authorization requests of a period
// with their follow-up, where the authorization staff set statuses, type the plan's
// answers, deactivate items and open the request form; a page of the authorization flags
// of exam orders. One kept child window of the main window's area.
//
// Files by concern:
//   xControleAutoriza.cpp         creation, the screen, activation, row change, pages
//   xControleAutorizaFiltro.cpp   the list's select, the filter, look-ups, sorting, utilization
//   xControleAutorizaStatus.cpp   status menu, typed values and their stamps, deactivation, audit
//   xControleAutorizaMarcacao.cpp booking and the booking check
//   xControleAutorizaDocumentos.cpp the request's guides and the e-mail to the plan
//   xControleAutorizaLaudos.cpp   the page "Laudos": the patient's reports and their print
//   xControleAutorizaExames.cpp   the page "Exames Externos"
#pragma once

#include <QDate>
#include <QImage>
#include <QString>
#include <QWidget>

#include "billing/autorizacao/xGradeStatusAutorizacao.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMdiArea;
class QMenu;
class QAction;
class QPushButton;
class QTabWidget;
class QTimer;
class QVBoxLayout;
struct PedidoGuiaTiss;
class TDados;
class TRelatorioOPME;
class GrupoOpcoes;
class TCheckDBGrid;
class BancoImagensQuadro;

namespace db {
class DataSet;
class DataSource;
class Field;
}  // namespace db

namespace ui {
class DBGrid;
class DBLookupComboBox;
class DBRichEdit;
}  // namespace ui

class TControleAutoriza : public QWidget {
    Q_OBJECT
public:
    explicit TControleAutoriza(TDados& dados, QWidget* parent = nullptr);
    ~TControleAutoriza() override;

    // The panel kept in the main window's area, created on first use and maximised.
    static TControleAutoriza& Abre(TDados& dados, QMdiArea& area);

    // What the window does each time it becomes active.
    void FormActivate();
    // The filter of the request page, from the choices shown.
    void FiltroClick();
    void w_IntervaloChange();
    void cbConvenioClick();
    void Edit1Exit();
    void Edit1F1();
    // Look-ups: F3 the registry's patient list, F6 a patient's code, F7 a request's number.
    void SBLPacienteClick();
    void SBLCodigoPacClick();
    void SBLCodigoClick();
    void SB_PercentualClick();
    void SB_ContarRegistroClick();
    // A click on a column's title sorts by it.
    void DBGrid1TitleClick(int coluna);
    void IncluirClick();
    void AlterarClick();
    void ExcluirClick();
    void BotaoAuditoriaClick();
    void SB6Click();
    // The exam-report listing's filter.
    void FiltroImprimirClick();
    // The status menu (the entry's code), the clearing of the authorization date and the
    // XML batch.
    void ColocarComo(int status);
    void LimparDataAutorizacaoClick();
    void MarcarTodosXMLClick();
    // Booking an item in the appointment book or the surgery schedule, the two watches
    // that take the booking over, the evaluation appointment and the other items of the
    // request booked alike.
    void BitBtn1Click();
    void Timer1Timer();
    void Timer2Timer();
    void MarcacaoAvaliacaoClick();
    void AssociarItensClick();
    // The menu's entries that follow the item.
    void PopupMenu1Popup();
    QTimer *Timer1, *Timer2;
    QAction *MarcarConsulta1, *RegistrarInternamento1, *MarcacaoAvaliacao1, *AssociarItens1;

    // The request's documents: the plain guide, the TISS admission and elective guides,
    // and the e-mail of one of them to the plan's authorization contact (the menu's choice).
    void Button1Click();
    void BitBtn2Click();
    void BitBtn4Click();
    void BotaoFaxClick();
    void EnviaSolicitacaoEmail(int escolha);
    // The OPME report on the printer (true) or the screen; the external OPME request form.
    void ImprimeOPME(bool impressora);
    void BitBtn6Click();
    QMenu *PopupMenu2, *PopupMenuOPME;
    // Set only while an e-mail is prepared: the prints write their PDF there.
    static QString& AnexoPendente();

    // The page "Laudos": the patient's report headers and the typed exam reports of the
    // selected one, their navigation and print.
    void AbreLaudos();
    void FechaLaudos();
    void NavegaLaudo(int passo);   // first (-2), prior (-1), next (1), last (2)
    void BitBtn18Click();
    // Whether the page's editor shows each exam's report, and whether the print does.
    static bool EditorPorExame();
    static bool ImpressaoPorExame();
    db::DataSet *LCPS1, *LCPS2;
    ui::DBGrid* DBGrid2;
    ui::DBRichEdit* DBRichEdit6;
    QLabel* NomePacienteLaudo;
    QCheckBox* CheckBox5;
    QPushButton *BitBtn7, *BitBtn8, *BitBtn9, *BitBtn10, *BitBtn18;

    // The exam page's filter.
    void BitBtn5Click();
    void ComboBox1Change();

    QTabWidget* PageControl1;
    QWidget *Tela1, *Tela2, *tsLaudo, *TabSheet1;
    db::DataSet* Solicitacao;
    TGradeStatusAutorizacao* DBGrid1;   // the status cell drawn as its picture
    GrupoOpcoes *Filtro, *RadioGroup1;
    QComboBox *cbTipo, *w_Intervalo;
    QCheckBox *cbOposto, *cbNotAutorizado, *cbConvenio, *CheckBox1, *CheckBox2, *CheckBox4;
    QLineEdit* Edit1;
    ui::DBLookupComboBox* w_Convenio1;
    QDateEdit *data1, *data2;
    QLabel *w_totalRegistro, *Label7, *LabelAproveitamento;
    QPushButton *Incluir, *Alterar, *Excluir, *Button1, *BitBtn2, *BitBtn4, *BitBtn3, *BitBtn6, *BotaoFax, *BitBtn1,
        *FiltroImprimir, *SB6, *SBLPaciente, *SBLCodigoPac, *SBLCodigo, *BotaoAuditoria, *SpeedButton1, *SB_Percentual,
        *SB_ContarRegistro;
    QWidget* Panel3;
    ui::DBRichEdit* DBRichEdit1;
    QMenu* PopupMenu1;
    QAction *Solicitado1, *EnviadoFax1, *XML1, *Negado1, *Autorizado1, *Marcado1, *Faturado1, *Cancelado1,
        *LimparDataAutorizacao1, *MarcarTodosXML1;
    BancoImagensQuadro* BancoImagens1;

    // The exam page.
    db::DataSet *Exames2, *NotaMed3, *CPS6;
    TCheckDBGrid *CheckDBGrid2, *CheckDBGrid1, *CheckDBGrid3;
    GrupoOpcoes* w_TipoExame;
    QDateEdit *w_Data1, *w_Data2;
    QComboBox* ComboBox1;
    QPushButton* BitBtn5;

    // The sort direction, kept for the run.
    static QString& Ordem();

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    void FormCreate();
    void montaTela();
    void montaFiltros(QVBoxLayout& pagina);
    void montaGrade(QVBoxLayout& pagina);
    void montaBarra(QVBoxLayout& pagina);
    void ligaTela();
    void montaLista();
    void montaExames();
    void montaMenu();
    void SolicitacaoAfterScroll();
    void SolicitacaoBeforePost();
    // Before every post: a linked booking that no longer belongs to the patient is dropped.
    void ChecaMarcacao();
    void montaMarcacao();
    void montaDocumentos();
    void montaLaudos();
    QImage AssinaturaPedida(const QString& conselho, const QString& nome);
    // What both TISS guides are told of the item's request.
    PedidoGuiaTiss PedidoTiss();
    void SolicitacaoAfterPost();
    void ValidacoesDosCampos();
    void Carimbo(const char* usuario, const char* data);
    // Replaces the condition line, binds its values and opens and counts the list.
    void AbreComCondicao(const QString& condicao, const QVariantMap& valores);
    void Conta();
    QString OrigemDaColuna(const QString& campo) const;
    void ReabreNoMesmo(db::DataSet& ds);
    void AbreSolicitaInter(unsigned numero);
    void ExecutaStatus(int status, const QVariant& indice);
    void MostraImagens();

    TDados& d;
    TRelatorioOPME* RelatorioOPME = nullptr;
    db::DataSource *DataSource1, *xExames2, *xNotaMed3, *xCPS6, *xLCPS1, *xLCPS2;
};

// The main window's entry to the panel.
void LigaControleAutoriza();
