// What the forms above the attendance record (the account pages, the TISS operations, the
// receipts, the statements and guides, the openers of the record) reach of it: the
// attendance's data sources and the record's own look-up datasets, the pages and menus
// where the account side mounts its pages and entries, the header controls it reads or
// steers, the installation's settings read at creation and the few operations it calls.
// The record's form (TCad_CPS) is this window; its other controls and helpers stay its own.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>

class BancoImagensQuadro;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QPushButton;
class QTabWidget;
class RelatorioCombinadoProntuario;
namespace db {
class DataSet;
class DataSource;
}  // namespace db
namespace ui {
class DBEdit;
class DBLookupComboBox;
}  // namespace ui

// Rights and state of the run the account side reads as well: closed accounts may be
// changed, a pending guide may go back to normal, the status the header had when its edit
// began and where the attendance being included came from.
extern bool PodeModificarContasFechadas;
extern bool PodeGuiaPendenteNormal;
extern QString SituacaoAoEditar;
extern QString OrigemAtendimento;

// One printed prescription of the record print run, previewed with its prescriber's
// initials when the image bank has them.
void ImprimePrescricaoDoProntuario(int notamed);

class RegistroAtendimento : public QWidget {
public:
    // Who opens the record: the appointment book only creates a missing window; the
    // surgery schedule and the authorization panel also select "Conta-F7" and restore it
    // maximised.
    enum class Abridor { Agenda, Cirurgia, Autorizacao };

    // The first step every opener takes: the window of the run, created in the area when
    // missing (it shows itself at once). The opener then appends or positions Dados.CPS1.
    static RegistroAtendimento& Abre(QMdiArea& area, Abridor abridor);
    // The window of the run, null until the first opener created it.
    static RegistroAtendimento* Aberto();
    // The window of the run destroyed (the program's end, tests).
    static void Destroi();

    virtual QMdiSubWindow* janela() const = 0;
    // The installation prints the health post's sheet (parameter "FichaPostoSaude" at creation).
    virtual bool UsaFichaPostoSaude() const = 0;

    // ------------------------------------------------------------ operations of the record
    // "Gravar" (Ctrl+G, "Confirmar"): the header checked, posted and its rows written.
    virtual void ActGravarExecute() = 0;
    // Every data control of the form coloured by focus and by the plan's mandatory fields;
    // `sender` is the control whose event fired.
    virtual void DestacaCampoFocado(QObject* sender = nullptr) = 0;
    // The discharge offered before the account and the guides print.
    virtual void PerguntaDarAlta() = 0;
    // The general record, previewed.
    virtual void ImprimeProntuarioGeral() = 0;
    // The nursing assessment `avaliacao` of the record print run, both pages in one job.
    virtual void ImprimeAvaliacaoEnfermagem(int avaliacao) = 0;
    virtual void AbreImagensCPS() = 0;
    // Copies the executing professional into the requester; only while the header is edited.
    virtual void SpeedButton32Click() = 0;
    virtual void SpeedButton31Click() = 0;   // "Copiar Endereço do Paciente"
    // "Financeiro": the attendance's receivable loaded into the payment frame.
    virtual void TabSheet10Show() = 0;
    virtual void DBEdit2DblClick() = 0;
    virtual void DBEdit5DblClick() = 0;
    // The inpatient item grid in focus: its fixed cells and its neighbour's emphasised, the
    // period grid shrunk; leaving puts them back.
    virtual void DBGrid32Enter() = 0;
    virtual void DBGrid32Exit() = 0;

    // ------------------------------------------------------------ data sources (Dados)
    db::DataSource *xCPS2 = nullptr, *xCPS3 = nullptr, *xInter2 = nullptr, *xInter31 = nullptr,
                   *xInter32 = nullptr, *xCPSControle = nullptr, *xCPSAutSol = nullptr;
    // ------------------------------------------------------------ the record's own datasets
    // The patient's earlier attendances, the TISS attendance types, the attendance's CID and
    // the internment's latest INTER4 row.
    db::DataSet *Procedimentos = nullptr, *TipoAtendimentoTISS = nullptr, *CPSProntuario = nullptr,
                *Inter4 = nullptr;

    // ------------------------------------------------------------ pages and their hosts
    QTabWidget *PageControl1 = nullptr, *PageControl2 = nullptr, *PageControl4 = nullptr, *PageControl5 = nullptr,
               *PageControl7 = nullptr;
    // "Conta-F10" and the internment page.
    QWidget *Tela3 = nullptr, *TelaInternamento = nullptr;
    QWidget *TabSheet1 = nullptr, *TabSheet2 = nullptr, *TabSheet4 = nullptr, *TabSheet5 = nullptr,
            *TabSheet8 = nullptr, *tsAIH = nullptr, *tsGeral = nullptr, *tsMedAcomp = nullptr, *tsNutricao = nullptr,
            *tsProntuario = nullptr, *tsEntregaPront = nullptr;
    QWidget *PanelTop = nullptr, *PanelCPS1 = nullptr, *pnListaCPS = nullptr, *PanelFILTROAIH = nullptr,
            *PanelAtalhos = nullptr;
    // The payment frame of "Financeiro" and the image bank of the attendance.
    QWidget* QuadroCPR = nullptr;
    BancoImagensQuadro* BancoImagens = nullptr;
    // The waiting panel of the TISS operations.
    QLabel* PanelMensagem = nullptr;

    // ------------------------------------------------------------ menus and their entries
    QMenu *Menu1 = nullptr, *Menu3 = nullptr, *Menu4 = nullptr, *MenuMatMedInt = nullptr, *PopMatMedAmb = nullptr,
          *PopupMenu2 = nullptr, *PopConta2 = nullptr, *PopAtendimento = nullptr, *PopupRecibo = nullptr;
    QAction *ActGravar = nullptr, *Action5 = nullptr, *GrupoSUS1 = nullptr, *KFichadeObito1 = nullptr,
            *AGuiaProcedimentoSADTFrenteTISS1 = nullptr;

    // ------------------------------------------------------------ header and bottom controls
    ui::DBEdit *w_Data = nullptr, *w_Guia = nullptr, *w_CodAtend = nullptr, *w_Medico = nullptr,
               *w_DataSaida = nullptr;
    ui::DBLookupComboBox *w_Ala = nullptr, *w_Leito = nullptr;
    QComboBox *w_Situacao = nullptr, *w_TPAtend = nullptr;
    QPushButton *Alterar = nullptr, *Confirmar = nullptr, *BitBtn3 = nullptr, *BitBtn13 = nullptr,
                *BotaoAuditoria = nullptr, *Button5 = nullptr, *SpeedButton5 = nullptr, *SpeedButton7 = nullptr,
                *SpeedButton60 = nullptr, *SpeedButtonCodigoCompativel = nullptr, *w_Recibo = nullptr;
    // "Enviar para Impressora" and "Direto p/ Impressora" of the bottom bar.
    QCheckBox *CheckBox1 = nullptr, *CheckBox6 = nullptr;

    // ------------------------------------------------------------ settings and shared state
    QString EsconderFornecedorCPS, xmostrarpartes, colunatipoatend, CaminhoPDF;
    // The procedures and the professional of an attendance the surgery schedule opened.
    QString m_CodigoAmb, m_CodigoAmb1, m_CodigoAmb2, m_medicos;
    QStringList memRequisicaoNS;
    // The general record the buttons add to while UnirRelatorio is set; prontuariototal
    // while the whole record runs.
    std::shared_ptr<RelatorioCombinadoProntuario> Relatorios;
    bool UnirRelatorio = false, prontuariototal = false;

protected:
    explicit RegistroAtendimento(QWidget* parent) : QWidget(parent) {}
};
