// The private part of the prescription window: its components and the state of its rules,
// which only the window's own files use, with the helpers shared between its concerns.
// The public header names the window's face (openers, commands, datasets, the accessors
// of the components others reach); everything the window builds and keeps for itself is
// here, so a change of layout or of an internal cache rebuilds only this folder.
#pragma once

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>
#include <QString>
#include <QTabWidget>
#include <QTableWidget>

#include "inpatient/prescription/sheet/xCad_NotaMed.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBMemo.h"

class TfrImpresso;
class TEvolucoesNotaMed;

struct TCad_NotaMed::Private {
    // ------------------------------------------------------------ header panel
    QFrame* PanelCabecalho;
    ui::DBEdit* DBEdit1;           // "Número", A_NOTAMED
    ui::DBEdit* w_DataHora;        // "Data", DATAHORA
    ui::DBEdit* w_Medico;          // "Profissional", A_MEDICOS
    ui::DBEdit* DBEditNomeMedico;  // A_NOME
    QPushButton* BotaoBuscaMedico; // hint "Busca Profissional"
    QLabel* LabelInicioApraz;      // "Início Apraz."
    ui::DBEdit* DBEdit3;           // HORAINICIO
    QLabel* LabelTratamento;       // "Tratamento"
    QLineEdit* w_Tratamento;       // code box
    QComboBox* dbTratamento;       // list box (CPSTRATAMENTO)
    QLineEdit* w_CID10;            // the attendance's A_CID
    QPushButton* BotaoCID;         // "CID-10"
    ui::DBCheckBox* CheckIntercorrencia;  // "Intercorrência"
    QFrame* PanelValidade;
    QLabel *LabelValidade, *LabelInicio;
    ui::DBEdit* w_Validade;        // DATAHORAVALIDADE
    ui::DBEdit* w_ValidadeIni;     // DATAHORAVALIDADEINI
    ui::DBCheckBox* CheckParaCasa; // "Para casa"
    QLabel* w_Alta;                // "Data de Alta:"
    QLabel* Image1;                // the lock picture
    QFrame* PanelCovid;
    QLabel *ImagemVirus, *ImagemPulmao, *LabelCovid;
    QPushButton* BotaoCodigo;      // "Busca pelo Codigo   F6"
    QPushButton* BotaoAuditoria;   // "Auditória - F12"
    QPushButton* BotoesNumero[3];  // hint "Guarda Número de Prescrição"
    QPushButton* BotaoAjuda;
    QPushButton* BotaoModelo;      // "Gostou? Coloca c/ Modelo"
    // ------------------------------------------------------------ bottom bar
    QFrame* PanelRodape;
    QLabel* LabelEstado;           // "Incluindo...", "Editando...", "Navegando..."
    QPushButton *Incluir, *Confirmar, *NaoConfirmar, *Alterar, *Excluir;
    QPushButton *Primeiro, *Anterior, *Proximo, *Ultimo;
    QPushButton* BotaoImprimir;    // "Prescrição"
    QCheckBox* DiretoImpressora;   // "Direto p/ Impressora"
    QPushButton* BotaoExames;      // "Exames"
    QCheckBox* DiretoImpressoraExames;
    QCheckBox *CheckRetratoUTI, *CheckTirarTopicos;
    QPushButton *BotaoCopiar, *BotaoTravar, *BotaoParcial, *BotaoAssinar, *BotaoApache, *BotaoFNP,
        *BotaoFichaCCIH, *BotaoRelAntibiotico, *BotaoOPME, *BotaoSinaisVitais, *BotaoCovid, *BotaoSuspeitoCovid,
        *BotaoPacienteNormal, *BotaoFichaHemo;
    QMenu* PopupNovaPrescricao;    // built at each new prescription when templates fit
    // ------------------------------------------------------------ tabs
    QTabWidget* PageControl1;
    QWidget *TabAtendimento, *TabRepouso, *TabFisio, *TabMedicacao, *TabExames, *TabIMG, *TabHistorico,
        *TabEvolucoes, *TabResultados, *TabImpressos, *TabCCIH, *TabSinaisVitais, *TabGrafico, *TabPrescricoes;
    QGroupBox* PanelObservacoes;   // "Observações"
    ui::DBMemo* DBMemoEvolucao;    // EVOLUCAO
    ui::DBGrid* DBGrid3;           // allergies
    // Item grids of the prescription's lists; shown only while browsing.
    ui::DBGrid *DBGrid1, *DBGrid2, *DBGrid4, *DBGrid5, *DBGrid6, *DBGrid7, *DBGrid8, *DBGrid9, *DBGrid10,
        *DBGrid12, *GridExames;
    QFrame* PanelSolucoes;         // "Soluções p/ Venoclise"
    ui::DBGrid* GridListaPrescricao;
    QTabWidget* PageControlResultados;   // "Resultados", "Resultados Tabulados", "Desktop"
    QWidget *PaginaResultados, *PaginaTabulados;
    ui::DBGrid* DBGrid14;          // the results of "Resultado Exames"
    QTableWidget* GridTabulado;    // "Exame", "Variavel", then one column per date
    QButtonGroup* TipodeGrafico;   // " Resultados dos Exames": "Linha Fina", "Pontos", "Linha", "Barras"
    ui::SeriesChart* GraficoSV;
    QPushButton* BotaoLaudoResultado;   // "Exibir laudo" of the results
    QTableWidget* GridResumoAntibioticos;   // "Antibiotico", "Inicio", "Fim"
    ui::DBGrid *DBGrid17, *DBGrid18;    // antibiotic items, cultures
    QPushButton* BotaoLaudoCultura;     // "Exibir laudo" of the cultures
    QCheckBox* CheckTodasPrescricoes;  // "Exibir todas prescrições do paciente, inclusive atendimentos anteriores"
    TRel_Uso_Antibiotico* Rel_Uso_Antibiotico = nullptr;
    // The exam-report frames of the "Desktop" pages of "Proced./Exames" and "Resultado Exames".
    LaudosQuadro *FrameLaudosExames, *FrameLaudosResultados;
    QTabWidget* PageControlExames;   // "Solicitação", "Resultados", "Resultados Tabulados", "Desktop"
    QWidget *PaginaSolicitacao, *PaginaResultadosExames, *PaginaTabuladosExames, *PaginaDesktopExames,
        *PaginaDesktopResultados;
    ui::DBGrid* DBGrid13;          // the results of "Proced./Exames"
    QTableWidget* GridTabuladoExames;
    QPushButton* BotaoLaudoExames;   // "Exibir laudo" of the results of "Proced./Exames"
    // ------------------------------------------------------------ medication lines
    QGroupBox* GroupBox8;          // "Via de Administração"
    QGroupBox* GroupBox9;          // " Opções  "
    QList<QPushButton*> BotoesVia, BotoesPosologia;
    QPushButton *BotaoSuspenderTudo, *BotaoMostraBula;
    QMenu* PopupMedicacao;
    QAction *ActApagarItem, *ActLimparItem, *ActLimparDescricao, *ActLimparDiluente, *ActLimparQuantidade,
        *ActLimparPosologia, *ActLimparVia, *ActSuspender, *ActSeNecessarioS, *ActSeNecessarioN;
    QGroupBox* PanelJustificativa;   // "Justificativa"
    ui::DBMemo* DBMemoJustificativa;
    TJustificativa* Justificativa = nullptr;
    TListaDiluentes* ListaDiluentes = nullptr;
    TMostraBula* MostraBula = nullptr;
    TProdNPadrao* ProdNPadrao = nullptr;
    TAviso* Aviso = nullptr;
    // " INCLUIR UMA NOVA MEDICAÇÃO": the line dialog, only over a saved header being browsed.
    QPushButton* BotaoIncluirMedicacao;
    TInsMedPrescricao* InsMedPrescricao = nullptr;

    // ------------------------------------------------------------ care, therapy and diet items
    QList<GrupoCuidado> gruposCuidado;
    // " Opções " of physiotherapy, monitoring, controls, ventilation, oxygen and nebulization.
    QGroupBox *GroupBox1, *GroupBox2, *GroupBox3, *GroupBox4, *GroupBox5, *GroupBox6;
    // The pages whose quick buttons show in a column beside their groups, each with the
    // layout of its groups and that column.
    struct GruposComOpcoes {
        QBoxLayout* grupos = nullptr;
        QBoxLayout* opcoes = nullptr;
    };
    QHash<const QWidget*, GruposComOpcoes> PaginasComOpcoes;
    // A panel of quick buttons put in its page's column, at the column's middle.
    void PoeNaColuna(const QWidget* pagina, QWidget* painel)
    {
        QBoxLayout* coluna = PaginasComOpcoes.value(pagina).opcoes;
        coluna->insertWidget(coluna->count() - 1, painel);
    }
    QList<QPushButton*> BotoesControle, BotoesMonitorizacao, BotoesFisioterapia, BotoesVentilacao, BotoesFormaOxigenio;
    QPushButton *BotaoMotoraRespiratoria, *BotaoOxigenioLMin, *BotaoNebSimples, *BotaoNebComposta, *BotaoNebOxigenio,
        *BotaoNebArComprimido;
    QMenu* PopupFluxoOxigenio;     // "Oxigênio em L/min"
    QMenu* PopupSolucoes;          // "Suspenso = S", "Suspenso= N"
    QGroupBox* GroupBoxRepouso;    // " Repouso ... Isolamento"
    ui::DBComboBox *DBComboRepouso, *DBComboIsolamento;

    // ------------------------------------------------------------ administration schedule
    QWidget* SpinHoraInicio;       // the start hour's up and down buttons
    ui::DBGrid* DBGrid21;          // "Itens da Prescrição" of the listed prescription
    // ------------------------------------------------------------ exam orders
    QPushButton *BotaoIncluirExame, *BotaoExcluirExame, *BotaoGravaExame, *BotaoApagarTudoExames;
    QPushButton *IncluirExame, *PacoteExame, *ExcluirExame, *SpeedButton18, *SpeedButton17;
    QPushButton *BitBtn42, *BitBtn41;          // "E.C.G.", "Torax P.A."
    QList<QPushButton*> BotoesConjuntoExame;   // "Proc./Exames Comuns", kit number as the tag
    QGroupBox* GroupBox10;                     // " Opções  " of the exam interval
    QList<QPushButton*> BotoesPosologiaExame;
    ui::DBMemo* DBMemoJustificativaExame;      // "Justificar Exames (Quando  se fizer necessário)"
    QLineEdit* wPesqExame;                     // "Pesquisa" of the results of "Proced./Exames"
    QLineEdit* Edit1;                          // "Pesquisa" of "Resultado Exames"
    // Whether the exam row being posted is a new one (read after the post).
    bool veminccps6 = false;

    // ------------------------------------------------------------ "Impressos"
    // The attendance's documents frame, made when the tab is first shown.
    TfrImpresso* frImpresso1 = nullptr;
    QWidget* abaImpressosAnterior_ = nullptr;

    // ------------------------------------------------------------ evolution notes and vital signs
    // The tabs "Evoluções" and "Sinais Vitais" (xEvolucoesNotaMed.cpp).
    TEvolucoesNotaMed* EvolucoesNotaMed = nullptr;

    // ------------------------------------------------------------ state of the rules
    QString ordemExames_;
    bool ordemExamesDesc_ = true;
    // attendance -> lab code -> values; an attendance's values are read with its first result row
    QHash<qint64, QHash<QString, QStringList>> valoresLaudo_;
    QHash<int, int> diasDoKit_;
    QHash<int, QString> alertaAprazamento_;
    QSet<int> alergiasAprazamento_;          // kit -> distinct prescription days of the attendance
    QHash<int, QString> alertaDoKit_;    // kit -> "A", "V" or ""
    QSet<int> alergias_;
    int pacienteAlergias_ = -1;
    bool suspendendo_ = false;
    bool postandoLinha_ = false;
    bool vemDosPadroes_ = false;   // the attendance check runs from a new header's defaults
    bool perguntouHora_ = false;   // the check asked for the schedule start hour
    bool ativo_ = false;
    bool escolhaDoUsuario_ = false;   // the tab bar was clicked: the next page change is the user's
    QWidget* abaAnterior_ = nullptr;
};

// The columns of the grid whose values are pictures (slots, signs, printed, for home)
// drawn as pictures.
void ComIconesPrescricao(ui::DBGrid& grade);
