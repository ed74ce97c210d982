// The physician's editor of the inpatient and emergency prescriptions of one attendance
// ("Prescrição"): one window inside the main window, created by its first opener and kept
// for the rest of the run. Its header panel shows the current prescription (NotaMed,
// newest first), the bottom bar holds the record commands, the tabs the items and the
// clinical context.
//
// This header is what the window's openers, prints and dialogs use; the helpers only the
// window's own files use are in xCad_NotaMed_p.h.
//
// One class over the files of this folder, by concern:
//   the window
//     xCad_NotaMed.cpp               the instance, the openers, activation, the current row and state
//     xCad_NotaMedTela.cpp           the components
//     xCad_NotaMedDados.cpp          the datasets
//     xCad_NotaMedConfig.cpp         the settings read at creation and activation
//     xCad_NotaMedAbas.cpp           the tabs, the list of prescriptions, the COVID-19 flag
//   the prescription's header
//     xCad_NotaMedNavegacao.cpp      moves, the go-to box, the stored numbers, the treatment boxes
//     xCad_NotaMedRegras.cpp         the header's checks, defaults and change guard
//     xCad_NotaMedComandos.cpp       new, save, cancel, edit, delete, CID, professional, audit
//     xCad_NotaMedAprazamento.cpp    the administration schedule
//   the items
//     xCad_NotaMedMedicacoes.cpp     the medication lines
//     xCad_NotaMedSuspensao.cpp      suspending medication lines
//     xCad_NotaMedSolucoes.cpp       the solutions for venoclysis
//     xCad_NotaMedCuidados.cpp       the care, therapy and diet groups
//     xCad_NotaMedCuidadosPaineis.cpp  their quick buttons and boxes
//     xCad_NotaMedCuidadosSuspensao.cpp  suspending their items
//     xCad_NotaMedExames.cpp         the exam, procedure and interconsultation orders
//     xCad_NotaMedExamesAtalhos.cpp  lookups, kits, packages and quick sets of exams
//   the clinical context
//     xCad_NotaMedResultados.cpp     the exam results and the vital-signs chart
//     xCad_NotaMedAntibioticos.cpp   the infection-control tab
//     xCad_NotaMedDocumentos.cpp     the drug leaflet, the non-standard drug request, the standing note
//     xCad_NotaMedImpressos.cpp      "Impressos": the attendance's documents
//
// The form's attendance is the one its opener gave (atendimento), never whatever the
// main window's list stands on later.
#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"

class QCheckBox;
class QButtonGroup;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QAction;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class TDados;
class TRel_Uso_Antibiotico;
class TJustificativa;
class TListaDiluentes;
class TMostraBula;
class TProdNPadrao;
class TAviso;
class TInsMedPrescricao;
class LaudosQuadro;

namespace ui {
class DBCheckBox;
class DBComboBox;
class DBEdit;
class DBGrid;
class DBMemo;
class SeriesChart;
}  // namespace ui

class TCad_NotaMed : public QWidget {
    Q_OBJECT
public:
    explicit TCad_NotaMed(TDados& dados, QWidget* parent = nullptr);
    ~TCad_NotaMed() override;

    TDados& dados() const { return dados_; }

    // ------------------------------------------------------------ the one instance
    static TCad_NotaMed* Instancia();
    // Created inside `area` on first use, else the existing one; shown maximised.
    static TCad_NotaMed& Cria(QMdiArea& area, TDados& dados);
    static void Destroi();
    QMdiSubWindow* janela() const;

    // ------------------------------------------------------------ openers
    // The main window's "Prescrição": the prescriptions of the attendance, the shared
    // attendance and patient reloaded for it, the item datasets and the allergies open.
    void AbrePeloPrincipal(int codigocps);
    // The bed board's "Ir para Prescrição do Paciente": false after its refusal.
    bool AbrePeloMapaLeitos(int codigocps, int prescricao);
    // The surgery bulletin's "Gerar": a new prescription for the attendance when it has
    // none, else its first; then the medications tab.
    void AbrePeloBoletim(int codigocps);

    // ------------------------------------------------------------ life of the window
    void FormActivate();
    void FormDeactivate();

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

    // ------------------------------------------------------------ datasets
    db::DataSet *NotaMed, *NotaMed2, *NotaMed3, *NotaMed4, *NotaMed5, *NotaMed6, *NotaMed8, *NotaMed9, *NotaMed10,
        *NotaMed12, *NotaMed13, *NotaMedDieta, *Alergias, *ListaPrescricao, *ListaPrescricaoItem, *CPSTRATAMENTO,
        *Respiradores, *BotaoExame, *LAUDOSLAB, *TabAntibioticos, *TabAntibioticos1, *MapaCultura;
    db::DataSource* DataSource;    // NotaMed, the master of the items
    db::DataSource *xNotaMed2, *xNotaMed3, *xNotaMed4, *xNotaMed5, *xNotaMed6, *xNotaMed8, *xNotaMed9, *xNotaMed10,
        *xNotaMed12, *xNotaMed13, *xNotaMedDieta, *xAlergias, *xListaPrescricao, *xListaPrescricaoItem, *xLAUDOSLAB,
        *xTabAntibioticos, *xMapaCultura;
    // The item datasets, in the order they are opened and closed together.
    QList<db::DataSet*> itens() const;

    // ------------------------------------------------------------ form state
    int numeroprontuario = 0;
    bool primeiraprescricao = false;
    bool deixa = false;
    QString xinicioprescricao;
    QString habTratamentoPresc, PrescricaoHoraAprazamento;
    QString PRESCRICAOINTERNAMENTO, PRESCRICAOEMERGENCIA;
    QString Nome_Paciente;
    int FHoverIndex = -1;
    QString CopiaPrescricaoInter, TravarGridPrescricao, xsemSaldo, xvalidarccihvencida, TravaEvolucao24h,
        EvolucaoEletro, BtConsultaMedicPrescricao, ModeloUCI, validadepresc, AjustePrescricao, OCULTARVENOCLISES;
    // The attendance the opener gave: the current attendance of every rule of the form.
    int atendimento = 0;
    // The workstation's clock; tests set their own.
    std::function<QDateTime()> Agora = [] { return QDateTime::currentDateTime(); };

    // ------------------------------------------------------------ commands
    void IncluirClick();               // new prescription (templates pop-up when any fit)
    void ActIncluirExecute();          // Ctrl+N: for the opener's attendance
    void NovaParaAtendimento();        // its plain prescription, saved at once
    void NovaPrescricaoLimpa();        // "Nova Prescrição Limpa"
    void NovaPrescricaoIntercorrencia();   // "Nova Prescrição de Intercorrência"
    void ActEditarExecute();
    void ActGravarExecute();
    void ActCancelarExecute();
    void ExcluirClick();
    void BuscaPeloCodigo();            // "Busca pelo Codigo   F6"
    void BotaoNumeroClick(int i);      // the stored numbers
    void AuditoriaClick();
    void BuscaProfissional();          // F1 in the professional or start-hour field
    void w_CID10KeyDown();             // F1 in the CID field
    void w_CID10MouseDown();           // the hint with the code's description
    void BotaoCIDClick();              // the lookup, for consultation only
    void dbTratamentoChange();
    void w_TratamentoExit();

    // ------------------------------------------------------------ tabs and side commands
    // The work of a tab the user picked (a tab the form shows itself runs none of it).
    void PageControl1Change();
    void GridListaPrescricaoDblClick();
    void CheckTodasPrescricoesClick();
    // "Covid-19" ("C"), "Suspeito Covid-19" ("S"), "Paciente Normal" ("N").
    void CovidClick(const QString& valor);
    // The vital-signs chart of the header's attendance, in the chosen type.
    void MontaGraficoSinais();
    // The course summary, the antibiotic items and the cultures of the header's attendance.
    void AtualizaAntibioticos();
    void DBGrid17DblClick();
    // The two checks on the drug line just posted (NotaMed2's current row): the committee's
    // authorization of its first product that needs one, and the antibiotic-use report of
    // its first reserved product. They never undo the line; they warn and open the form
    // where the missing document is filled in.
    void VerificaAutorizacaoCCIH();
    void VerificaRelatorioAntibiotico();
    // "Rel. Antibiotico": the reports of the header's attendance, as an ordinary window.
    void RelAntibioticoClick();
    // "Controle de Antibiotico", made on first use and kept with the window.
    TRel_Uso_Antibiotico& RelatorioAntibiotico();
    TRel_Uso_Antibiotico* Rel_Uso_Antibiotico = nullptr;
    void ExibeLaudoResultado();
    void PageControlResultadosChange();
    // One row per exam and variable, one column per date, for the header's attendance.
    void MontaResultadosTabulados();
    void MontaResultadosTabulados(QTableWidget& grade, int codigocps);
    void ExibeLaudoCultura();
    QString enderecoweblaudos;
    // The exam-report frames of the "Desktop" pages of "Proced./Exames" and "Resultado Exames".
    LaudosQuadro *FrameLaudosExames, *FrameLaudosResultados;
    QTabWidget* PageControlExames;   // "Solicitação", "Resultados", "Resultados Tabulados", "Desktop"
    QWidget *PaginaSolicitacao, *PaginaResultadosExames, *PaginaTabuladosExames, *PaginaDesktopExames,
        *PaginaDesktopResultados;
    ui::DBGrid* DBGrid13;          // the results of "Proced./Exames"
    QTableWidget* GridTabuladoExames;
    QPushButton* BotaoLaudoExames;   // "Exibir laudo" of the results of "Proced./Exames"
    void PageControlExamesChange();
    // The attendance of the header's prescription (the opener's while there is none).
    int AtendimentoDoCabecalho() const { return atendimentoDoCabecalho(); }

    // ------------------------------------------------------------ medication lines
    // Set by every kit validation, cleared once the non-standard request was offered.
    static bool KitValidado;
    QString perguntarepetida = QStringLiteral("S");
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
    // The route buttons offered for the current line's kit.
    void MostraViasDoKit();
    // F1 in the grid or the ellipsis of "Itens": the kit picker.
    void BuscaKit();
    void ViaClick(QPushButton* botao);
    void PosologiaClick(QPushButton* botao);
    void DiluenteClick();
    // Suspends the current line through the menu, past the lock; false when it was not
    // suspended (refused, cancelled or already suspended).
    bool SuspenderClick();
    void SuspenderTudoClick();
    void LimpaCampos(const QStringList& campos);
    void SeNecessario(const QString& valor);
    // "Mostra Bula": the leaflet of the current line's kit.
    void MostraBulaClick();
    // "FNP": the non-standard drug requests of the prescription.
    void FNPClick();
    // The request of a non-standard line's drug, filled with its posology, then the form.
    void PedidoNaoPadrao(const QString& nomegen, const QString& posologia);
    // The patient's standing note, once per patient.
    void AvisaPaciente();
    TMostraBula* MostraBula = nullptr;
    TProdNPadrao* ProdNPadrao = nullptr;
    TAviso* Aviso = nullptr;
    // " INCLUIR UMA NOVA MEDICAÇÃO": the line dialog, only over a saved header being browsed.
    QPushButton* BotaoIncluirMedicacao;
    TInsMedPrescricao* InsMedPrescricao = nullptr;
    void IncluirMedicacaoClick();
    // F1 in the allergy grid: the substance picker; the chosen substance into PRINCIPIO.
    void SubstanciaAlergia();
    // The user's confirmation of a suspension: the confirming user's code, 0 when cancelled.
    int ConfirmaUsuario();

    // ------------------------------------------------------------ care, therapy and diet items (xCad_NotaMedCuidados*.cpp)
    // One group per item table: its grid, the field naming the order, its quick-button
    // panel (none for solutions, other items and diet), its "Suspender" button and menu.
    struct GrupoCuidado {
        db::DataSet* dados = nullptr;
        ui::DBGrid* grade = nullptr;
        QString campoItem;
        QGroupBox* opcoes = nullptr;
        QPushButton* suspender = nullptr;
        QMenu* menu = nullptr;
    };
    QList<GrupoCuidado> gruposCuidado;
    const GrupoCuidado* GrupoDe(const db::DataSet* ds) const;
    // " Opções " of physiotherapy, monitoring, controls, ventilation, oxygen and nebulization.
    QGroupBox *GroupBox1, *GroupBox2, *GroupBox3, *GroupBox4, *GroupBox5, *GroupBox6;
    QList<QPushButton*> BotoesControle, BotoesMonitorizacao, BotoesFisioterapia, BotoesVentilacao, BotoesFormaOxigenio;
    QPushButton *BotaoMotoraRespiratoria, *BotaoOxigenioLMin, *BotaoNebSimples, *BotaoNebComposta, *BotaoNebOxigenio,
        *BotaoNebArComprimido;
    QMenu* PopupFluxoOxigenio;     // "Oxigênio em L/min"
    QMenu* PopupSolucoes;          // "Suspenso = S", "Suspenso= N"
    QGroupBox* GroupBoxRepouso;    // " Repouso ... Isolamento"
    ui::DBComboBox *DBComboRepouso, *DBComboIsolamento;
    // A quick button's row: a new row of the group with the item field set, posted at once;
    // the group's buttons are disabled meanwhile and come back, with the focus on the grid,
    // whatever happened.
    void NovoItemCuidado(db::DataSet& ds, const QString& campo, const QString& valor);
    void MotoraRespiratoriaClick();
    // The flow menu's choice into the pending oxygen row (a new one when browsing).
    void FluxoOxigenioClick(const QString& texto);
    void FormaOxigenioClick(const QString& texto);
    // The nebulization buttons: `campo` TIPO or GAS of the pending row (a new one when browsing).
    void NebulizacaoClick(const QString& campo, const QString& valor);
    // The group's "Suspender" button: after the question, the current row suspended past
    // the lock as the menu does; false when nothing was suspended.
    bool SuspenderCuidadoClick(db::DataSet& ds);
    // The menu's "Suspender": the current row, not yet suspended, suspended past the edit
    // guard (guard and `deixa` put back on every way out), its moment stamped.
    bool SuspendeCuidado(db::DataSet& ds);
    // "Suspenso = S" / "Suspenso= N" of the solutions.
    void SuspensoSolucaoClick(const QString& valor);
    // Entering an item grid (or its group) while the header is being inserted saves it.
    void EntraGradeCuidado();
    // Leaving an item grid: a pending row without its item is dropped, otherwise posted.
    void SaiDaGradeCuidado(db::DataSet& ds);
    // After a ventilation row is written: the compressed air of a ventilated patient.
    void ArComprimidoDaVentilacao();

    // ------------------------------------------------------------ administration schedule
    QWidget* SpinHoraInicio;       // the start hour's up and down buttons
    ui::DBGrid* DBGrid21;          // "Itens da Prescrição" of the listed prescription
    // Up: +2 below 22, else 0; down: -2 above 1, else unchanged.
    void SpinHoraInicioClick(bool sobe);
    // The next part number of the prescription's medication lines, as text ("1" with none).
    QString ProximaParcela(int prescricao);
    bool ExisteItemSemParcela(int prescricao);

    // ------------------------------------------------------------ exam orders (xCad_NotaMedExames*.cpp)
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
    // One exam row with that code appended and posted; false when a rule refused it (the
    // row is cancelled). `mensagemPropria`: the refusing rule's message is all the user
    // reads; otherwise "Codigo ... não incluido" follows.
    bool PedeExame(const QString& codigo, const QVariant& material = {}, const QString& justificativa = {},
                   bool mensagemPropria = false);
    void BotaoIncluirExameClick();
    void BotaoExcluirExameClick();
    void BotaoGravaExameClick();
    void IncluirExameClick();          // "Descrição do Procedimento"
    void PacoteExameClick();           // "Kit de Procedimento (Ctrl + Ins)"
    void SpeedButton18Click();         // "Orientação do Procedimento"
    void SpeedButton17Click();         // the selectable packages
    void ExameRapidoClick(bool torax); // "Torax P.A." or "E.C.G."
    void ConjuntoExameClick(int kit);  // a quick set of BOTAOEXAME
    void ApagarTudoExamesClick();
    void PosologiaExameClick(const QString& intervalo);
    // The ellipsis or F1 of the current cell: the procedure or the material lookup.
    void BuscaNaGradeExames(bool teclaF1);
    void SaiDaGradeExames();
    void OrdenaExames(const QString& coluna);
    void PesquisaExames(const QString& texto);
    // The kit's exams: its reference lines once, its plan and general lines `quantidade` times.
    void LancaKitExames(int kit, int quantidade);
    void CarregaConjuntosExame();
    // The SUS posting of the exam row just inserted (charged once).
    void LancaExameSUS();

    // ------------------------------------------------------------ "Impressos" (xCad_NotaMedImpressos.cpp)
    // The attendance's documents frame, made when the tab is first shown.
    class TfrImpresso* frImpresso1 = nullptr;
    void MudaAbaImpressos(QWidget* aba);   // the tab shown or left
    void TabImpressosShow();
    void TabImpressosHide();
    void CanCadImpClick();                 // the frame's "Cancelar", after the question
    QWidget* abaImpressosAnterior_ = nullptr;

    // ------------------------------------------------------------ navigation
    void PrimeiroClick();   // "Primeiro Registro": the oldest
    void AnteriorClick();   // "Registro Anterior": one older
    void ProximoClick();    // "Proximo Registro": one newer
    void UltimoClick();     // "Ultimo Registro": the newest

    // ------------------------------------------------------------ rules
    // The change guard of the header and of the guarded item tables; throws db::Abort
    // after its refusal. `antesDaTrava` runs a check of the item's own before the last
    // lock refusal.
    void VerificaAlteracao();
    void VerificaAlteracao(const std::function<void()>& antesDaTrava);
    // The header list of the attendance, or narrowed to one prescription.
    void ListaDoAtendimento(int codigocps);
    void EstreitaNaPrescricao(int prescricao);
    // The prescriptions of the attendance's open, unbilled account periods that allow
    // prescriptions (the treatment list).
    void CarregaTratamentos();
    // Whether the medication grid stands on its SUSPENSO column (the guard's exception).
    std::function<bool()> ColunaSuspensoSelecionada;

    // ------------------------------------------------------------ evolution notes and vital signs
    // The tabs "Evoluções" and "Sinais Vitais" (xEvolucoesNotaMed.cpp).
    class TEvolucoesNotaMed* EvolucoesNotaMed = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Creation, in the order it runs.
    void CriaDados();
    void CriaTela();
    void CriaCabecalho(QWidget* pai);
    void CriaRodape(QWidget* pai);
    void CriaAbas(QWidget* pai);
    void CriaGrades();
    void LeConfiguracao();
    void AplicaConfiguracao();
    void LigaEventos();
    void CriaResultados();
    const QHash<QString, QStringList>& ValoresLaudoDoAtendimento(qint64 codigocps);
    void CriaAntibioticos();
    void CriaMedicacoes();
    void CriaCuidados();
    void CriaPaineisCuidados();
    void CriaSuspensaoCuidados();
    void RegrasCuidados();
    void RegrasSolucoes();
    void CriaAprazamento();
    void CriaExames();
    void LigaAtalhosExames();
    void NotaMed3NewRecord(db::DataSet& ds);
    void NotaMed3BeforeInsert();
    void NotaMed3BeforeEdit();
    void NotaMed3BeforeDelete();
    void NotaMed3BeforePost(db::DataSet& ds);
    void NotaMed3AfterPost(db::DataSet& ds);
    void CODIGOAMBExameValidate(db::Field& campo);
    void MATERIALExameValidate(db::Field& campo);
    QString ordemExames_;
    bool ordemExamesDesc_ = true;
    // Medication-line rules.
    void A_KITSValidate(db::Field& campo);
    void A_KITSChange(db::Field& campo);
    void NotaMed2AfterInsert();
    void NotaMed2BeforePost();
    void NotaMed2AfterPost();
    void NotaMed2CalcFields(db::DataSet& ds);
    void NotaMed2BeforeOpen();
    void SUSPENSOChange(db::Field& campo);
    void ColunaMedicacaoMudou(int atual, int anterior);
    // The current medication line put into edit for a panel or menu command; false when
    // there is none to change.
    bool LinhaEmEdicao();
    void SaiDaGradeMedicacao();
    bool SuspendeLinhaAtual();
    // Saves a header still being inserted before an item is added to it; db::Abort when it
    // could not be saved.
    void SalvaCabecalhoAntesDoItem();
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
    int atendimentoDoCabecalho() const;
    // The products of the current drug line's kit whose stock flag `coluna` is "S", in the order read.
    QList<int> produtosComMarca(const char* coluna);
    void AbreListaPrescricao();

    // Reactions.
    void NotaMedDataChange();
    void NotaMedStateChange();
    void AposMover();
    void AtualizaEstadoBotoes();
    void MostraAlta(const QVariant& saida);
    void MostraCovid(const QString& valor);
    void CarregaBotoesExame();

    // Header rules.
    void A_MEDICOSValidate(db::Field& campo);
    void DATAHORAValidate(db::Field& campo);
    void CODIGOCPSValidate(db::Field& campo);
    void NotaMedNewRecord();
    void NotaMedBeforePost();
    void NotaMedAfterPost();
    void NotaMedAfterEdit();
    void AvisoProrrogacao();
    void NotaMedBeforeDelete();
    // The templates pop-up of the button (true) or of Ctrl+N (false); false when no
    // template fits and nothing was shown.
    bool MenuModelos(bool doBotao);
    void ReabreMantendo(db::DataSet& ds);

    TDados& dados_;
    bool vemDosPadroes_ = false;   // the attendance check runs from a new header's defaults
    bool perguntouHora_ = false;   // the check asked for the schedule start hour
    bool ativo_ = false;
    bool escolhaDoUsuario_ = false;   // the tab bar was clicked: the next page change is the user's
    QWidget* abaAnterior_ = nullptr;
};

// The code of the chest X-ray ("Torax P.A.", torax) or ECG quick button for the plan.
QString CodigoExameRapido(bool torax, const QString& nomeConvenio, int fromConvenio, bool temTabCbhpm,
                          bool toraxSUSAlternativo);

// The form's window title.
inline const char* const TituloNotaMed = "Prescrição";
