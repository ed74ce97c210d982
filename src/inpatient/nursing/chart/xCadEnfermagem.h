// "Evolução de Enfermagem": the multiprofessional chart of one inpatient or emergency
// attendance, the current one of the main window (Dados->CPS1). Nursing, physicians,
// nutrition, physiotherapy, social service, psychology, speech therapy, pharmacy and
// dentistry write their dated notes in one table (EVOLUCAOENF) through one dataset,
// `Evolucao`, filtered by the tab shown; a physician's note charges the visit.
//
// One class over the files of this folder, by concern:
//   the window
//     xCadEnfermagem.cpp             life of the window, opening, activation, the shared keys
//     xCadEnfermagemTela.cpp         the components: bottom bar, both tab levels, note pages
//     xCadEnfermagemConfig.cpp       the settings read at creation
//     xCadEnfermagemAbas.cpp         the tab change and the evolution filter
//     xCadEnfermagemAcoes.cpp        the bottom bar on every tab
//   the notes
//     xCadEnfermagemEvolucao.cpp     the notes' dataset and rules
//     xCadEnfermagemCopia.cpp        "Copiar Registro"
//     xCadEnfermagemCobranca.cpp     the visit and consultation charge of a note
//     xCadEnfermagemAssinatura.cpp   "Assinatura Avançada"
//     xCadEnfermagemImpressao.cpp    the evolution prints and the printed mark
//     xCadEnfermagemRegistros.cpp    risk events and run-time questionnaire rows
//     xCadEnfermagemEventos.cpp      "Eventos" and the printed flag of the lists
//   nursing
//     xCadEnfermagemAvaliacao.cpp    "Avaliação/Evolução": the nursing assessment
//     xCadEnfermagemDiagnostico.cpp  "Diagnóstico": the nursing diagnoses
//     xCadEnfermagemHistorico.cpp    "Histórico": the nursing history
//     xCadEnfermagemEscalas.cpp      the clinical scales and "Riscos"
//     xCadEnfermagemGraficos.cpp     "Escalas": one chart per scale
//     xCadEnfermagemControle.cpp     "Controle": vital signs, drains and fluid balance
//     xCadEnfermagemDispositivos.cpp "Ctrl de Dispositivos/Hemodiálise"
//     xCadEnfermagemPlantao.cpp      "Passagem Plantão"
//   the physician tab and the other professions
//     xCadEnfermagemMedica.cpp       the physician pages' own commands
//     xCadEnfermagemExames.cpp       "Exames" and "Resultado Exames"
//     xCadEnfermagemInterconsulta.cpp  "Interconsultas"
//     xCadEnfermagemUTI.cpp          the intensive-care registers
//     xCadEnfermagemCCIH.cpp         "CCIH/Infecto"
//     xCadEnfermagemFisio.cpp        what the physician, vital-signs and physiotherapy pages load
//     xCadEnfermagemNutricao.cpp     "Nutrição" > "Prescrição"
// Its prints (../prints) and its installer (../xLigaEnfermagem.cpp) reach the components by
// their member names; a tab the settings removed is null.
#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "inpatient/nursing/xCondicoesDiagnostico.h"
#include "inpatient/prescription/xResumoAntibioticos.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QScrollArea;
class QTableWidget;
class QFrame;
class QPlainTextEdit;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QPushButton;
class QTabWidget;
class TConsultaFrases2;
class TRotaSepse;
class TEscalaDor;
class TFiltroSinaisVitaes;
class TRelControleDispositivo;
class TRelPassaPlantao;
class TRelPrescNutri;
class QDateEdit;
class QMenu;
class TDados;
class QuadroCurativo;
class QToolButton;
class TEscala;
class TEscalaTEV;
class QuadroHistorico;
class QuadroProntuarios;
class BancoImagensQuadro;

namespace devices {
class Speech;
}
namespace db {
class DataSet;
class DataSource;
class Field;
}  // namespace db

namespace ui {
class DBGrid;
class DBMemo;
class DBRichEdit;
class SeriesChart;
class DBText;
}  // namespace ui

// One chart of the "Escalas" tab: the scale's results over the stay.
struct GraficoEscala {
    db::DataSet* consulta = nullptr;   // fMaddox, fFlebite ... ftevcirurgico
    QString campo;                      // the value charted
    QFrame* painel = nullptr;           // shown only when the scale has results
    ui::SeriesChart* grafico = nullptr;
    QPlainTextEdit* legenda = nullptr;
    std::function<void()> abre;         // the scale's form; empty while it has none
};

// What the bottom bar does on a tab whose records are not evolutions. A tab's concern
// registers its own with DefineAcoesAba; an empty action falls back to the evolution's.
struct AcoesBarraEnfermagem {
    std::function<void()> Incluir, Alterar, Excluir, Confirmar, Cancelar;
};

class TCad_Enfermagem;
// The assessment print (the front and back forms as one report), with its title and
// whether it goes straight to the printer; unassigned, "Imprimir" stays disabled.
std::function<void(TCad_Enfermagem& carta, int indice, const QString& titulo, bool direto)>& ImpressaoAvaliacaoEnf();

// The nursing-diagnosis print for the records chosen, the current record's group and
// moment; unassigned, its "Imprimir" stays disabled.
std::function<void(TCad_Enfermagem& carta, const CondicoesDiagnostico& condicoes, int grupo, const QDateTime& momento)>&
ImpressaoDiagnosticoEnf();

// The chart's print in its signing mode: the current note's PDF written to the
// attendance's record folder for the cloud signing page; false when nothing was written.
// Unassigned, the cloud signing route has nothing to sign and its button stays disabled.
std::function<bool(TCad_Enfermagem& carta)>& ImpressaoAssinaturaEnf();

// The intensive-care physician print of one note ("Ev. Médica - Uci"): the attendance,
// the note, whether the admission part prints, and straight to the printer or not.
// Unassigned, its button stays disabled.
std::function<void(TCad_Enfermagem& carta, int codigocps, int evolucao, bool admissao, bool direto)>&
ImpressaoEvolucaoUCI();

class HistoricoEnfermagemCarta;

// The program whose include, change and delete rights the notes ask: the chart's menu
// entry, "Evolução do Paciente".
inline QString ProgramaEnfermagem()
{
    return QStringLiteral("Evolução do Paciente");
}

class TCad_Enfermagem : public QWidget {
    Q_OBJECT
public:
    // Creation (FormCreate): the components, the settings and the first filter.
    explicit TCad_Enfermagem(TDados& dados, QWidget* parent = nullptr);
    ~TCad_Enfermagem() override;

    // The chart of the run: created on the first opening inside the main window's area,
    // then maximised and re-aimed at the attendance, as the main window's shortcut does.
    static TCad_Enfermagem* Abre(QMdiArea& area, TDados& dados);
    static TCad_Enfermagem* Instancia();
    static void Destroi();
    QMdiSubWindow* janela() const;
    // The opener's steps after showing: the patient-wide boxes of the physician tabs
    // unchecked, "Médica" selected and the diarist notes of the attendance listed.
    void AposAbrir();

    // Activation and deactivation of the window.
    void FormActivate();
    void FormDeactivate();
    // The tab change of both levels: the active tab marked, the list refiltered.
    void PageControl1Change();
    // The attendance looked up for the isolation pictures; false when it is not found.
    bool BuscaPaciente(const QString& codigocps);
    // The current attendance of the chart (Dados->CPS1).
    int CodigoCPS() const;
    // A note is being written; the main window asks it to be posted (or dropped) before
    // it moves to another attendance.
    bool EmEdicao() const;
    void ConcluiEdicao(bool gravar);

    // The bottom bar's actions on the tab shown.
    void IncluirClick();
    void AlterarClick();
    void ExcluirClick();
    void ConfirmarClick();
    void NaoConfirmarClick();
    void AuditoriaClick();
    // The actions of a tab of a later concern.
    void DefineAcoesAba(QWidget* aba, AcoesBarraEnfermagem acoes);

    // F1 in an evolution editor: the phrase picker, and on OK its phrase pasted there.
    void AbreFrases(ui::DBRichEdit* editor);

    // The pending-interconsultation label.
    void VerificaInterconsulta();
    // A patient-wide box ticked or cleared.
    void TudoDoPacienteClick(QCheckBox* caixa);
    // The buttons follow the evolution list's state.
    void AtualizaBotoes();

    // ------------------------------------------------------------ bottom bar
    QFrame* PanelBottom;
    QAction *ActIncluir, *ActEditar, *ActGravar, *ActCancelar;
    QPushButton *Incluir, *Alterar, *Excluir, *Confirmar, *NaoConfirmar, *Copiar, *BtnControleDispositivos, *BitBtn1,
        *TodosdoServico, *BitBtn3, *btUci, *BtnSinais, *BotaoAssinaturaAvancada, *Evolucao_uti, *BotaoAuditoria;
    QCheckBox *CheckBox1, *CheckBox6, *cbModelo2, *cbAssinar;
    QFrame* PanelBTUCI;
    QLabel* w_interconsulta;
    QLabel *ImageCovid, *ImagePulmao;

    // ------------------------------------------------------------ tabs
    QTabWidget* PageControl1;
    QWidget *TabEnfermagem, *TabMedica, *TabNutricao, *TabFisio, *TabSSocial, *TabPsicologia, *TabFonoaudiologia,
        *TabFarmacia, *TabOdontologia, *Controle, *TabSv, *TabSheet22, *TabSheet1, *PlanoTerapeutico, *TabAlergias,
        *TabImagens;
    QTabWidget* TabEnfermagem2;
    QWidget *Fichas, *Avaliacoes, *TabDiagnostico, *TabEvolucaoEnf, *CtrlDispositivo, *TabAnotacaoEnf, *TabSheet3,
        *TabEvolucaoRN, *TabCurativo, *Escalas;
    QTabWidget* PageControl2;
    QWidget *TabMedico, *TabDiarista, *TabMedEspecialista, *TabSheet5, *TabDrogasContinuas, *TabAntibiotico,
        *TabVentilacao, *TabOutrasInformacoes, *TabCCIH, *TabExames, *tsLaudo, *TabInterconsultas;
    QTabWidget* PageControl3;
    QWidget *TabSheet10, *TabSheet11;
    QTabWidget* PageControl5;
    QWidget *TabSheet17, *TabSheet18, *TabSheet24;

    // Evolution editors, bound to CONTEUDO (to Texto for notes of the web editor).
    ui::DBRichEdit *w_TextoEnf, *w_TextoAnotacao, *w_TextoRN, *w_Texto2, *w_Texto3, *w_Texto4, *w_TextoNutricao,
        *w_TextoFisio, *w_TextoSS, *w_TextoPsicologia, *w_TextoFono, *w_TextoFarmacia, *w_TextoOdonto;
    // The lists of the evolution tabs, all on DataSource, and the action buttons of the
    // tabs the bottom bar does not serve.
    QList<ui::DBGrid*> GradesEvolucao;
    QList<QPushButton*> BotoesProprios;
    // Patient-wide boxes and observation boxes.
    QCheckBox *TudodoPaciente, *CheckBox17, *CheckBox18, *CheckBox19, *Tudodopaciente_anotacao;
    QCheckBox *CheckBox12, *CheckBox13, *CheckBox14, *CheckBox15, *MostraOBSRN;
    QList<QFrame*> PaineisObservacao;
    // "Proj. Ter."
    ui::DBMemo *w_PlanoDiag, *w_PlanoTerap;

    // Frames of other subsystems.
    QuadroCurativo* QuadroCurativo1 = nullptr;
    QuadroHistorico* frProntuario1 = nullptr;
    BancoImagensQuadro* BancoImagens1 = nullptr;

    // ------------------------------------------------------------ datasets
    db::DataSet* Evolucao;
    db::DataSource* DataSource;
    db::DataSet* Admissao;
    db::DataSource* xAdmissao;
    db::DataSet* EventosProntuario;
    db::DataSource* xEventosProntuario;

    // ------------------------------------------------------------ assessments and scales
    db::DataSet* AvaliacaoEnf;   // AVALIACAOENF of the attendance, newest first
    db::DataSource* xAvaliacao;
    ui::DBGrid* DBGrid3;
    QPushButton *b_GLASGOW, *b_RASS, *b_RAMSAY, *b_Nix, *b_Maddox, *b_Braden, *b_morse, *b_FUGULIN, *b_FLEBITE,
        *b_INFECCAO, *b_tevClinico, *b_tevCirurgico, *b_NEWS, *b_BARTHEL;
    // The scale forms, created on their first opening and kept with the chart.
    TEscala *EscalaGlasgow = nullptr, *EscalaRass = nullptr, *EscalaRamsay = nullptr, *EscalaNix = nullptr,
            *EscalaMaddox = nullptr, *EscalaBraden = nullptr, *EscalaMorse = nullptr, *EscalaFugulin = nullptr,
            *EscalaFlebite = nullptr, *EscalaNews = nullptr, *EscalaBarthel = nullptr, *EscalaInfeccao = nullptr,
            *EscalaBronco = nullptr;
    TEscalaTEV *EscalaTevClinico = nullptr, *EscalaTevCirurgico = nullptr;
    // The thromboembolism forms: the patient's age today, the attendance and the
    // assessment (0 without one, when none is needed).
    void AbreTEV(bool clinico, bool precisaAvaliacao);
    void AbreAvaliacoes();
    // A scale needs an assessment and none is current: the warning, then the assessment
    // list that creates one shown and focused.
    void PedeAvaliacao();
    // The assessment's controls by column, the content of each section (1 to 9 at 0 to 8).
    QHash<QString, QWidget*> ControlesAvaliacao;
    QList<QWidget*> SecoesAvaliacao;
    QFrame* Panel87 = nullptr;   // section 9, the free evolution text
    QList<QToolButton*> NavegacaoAvaliacao;
    QPushButton *BotaoImprimirAvaliacao, *BotaoAuditoriaAvaliacao;
    QCheckBox* ImprimeAvaliacaoDireto;
    // Double click on the list: the author moves the assessment's moment.
    void MudaDataHoraAvaliacao();
    // "Imprimir": the required scales of the day, then the print of the assessment.
    void ImprimirAvaliacaoClick();
    void LimpaEscolhaAvaliacao(const QString& coluna);
    void EliminacaoIntestinalMudou();
    void AtualizaBotoesAvaliacao();

    // ------------------------------------------------------------ "Diagnóstico"
    db::DataSet* DiagnosticoEnf;   // PRESC_ENF_NOVA of the attendance, newest first
    db::DataSource* xDiagnosticoEnf;
    ui::DBGrid* DBGrid17;
    ui::DBText* w_NomeDiagnostico;
    QuadroProntuarios* FrProntuarios1 = nullptr;
    QPushButton* BotaoImprimirDiagnostico;
    QCheckBox* Todos;
    void AbreDiagnosticos();
    // F1 in the list: the diagnosis lookup, its choice into the record.
    void EscolheDiagnostico();
    // Double click: the frame shows the record's group with the answers under its key.
    void CarregaDiagnostico();
    // Every record with "Todos", else the selected rows, else the current one.
    QList<RegistroDiagnostico> DiagnosticosEscolhidos();
    void ImprimirDiagnosticoClick();

    // ------------------------------------------------------------ "Escalas"
    QList<GraficoEscala> Graficos;
    QCheckBox* CheckBox20;   // "Exibir Legenda"
    // Reopens every scale's results for the attendance and redraws the charts.
    void AtualizaGraficos();

    // ------------------------------------------------------------ "Riscos"
    db::DataSet* Alergias;   // PACIENTEALERGIA of the patient
    db::DataSource* xAlergias;
    ui::DBGrid* GridAlergias;
    QLabel *w_MorsePriValue, *w_MorseUltValue, *w_BradenPriValue, *w_BradenUltValeu, *w_NewsPriValue,
        *w_NewsUltValue, *w_BroncoPriValue, *w_BroncoUltValeu, *w_FlebitePriValue, *w_FlebiteUltValue,
        *w_InfPriValue, *w_InfUltValue, *w_TEV_Ini, *w_TEV_Fim, *w_TEV1_INI, *w_TEV1_FIM;
    QPlainTextEdit *Memo1, *MensagemTEV1, *MensagemTEV2;
    QPushButton *BtnNewsRisco, *BtnQuedaRisco, *BtnLPPRisco, *BtnBroncoRisco, *BtnInfeccaoRisco, *BtnFlebiteRisco,
        *BtnTevClinicoRisco, *BtnTevCirurgicoRisco;
    void AbreAlergias();
    void MostraResumoRiscos();
    // The substance lookup of the allergy being written (F1 or the space bar on its code).
    void SubstanciaAlergia();

    // ------------------------------------------------------------ intensive-care registers
    // One register typed in its grid: the leading column a row cannot be kept without,
    // and whether leaving the grid decides the row (the physician tab's grids).
    struct RegistroUTI {
        db::DataSet* dados = nullptr;
        ui::DBGrid* grade = nullptr;
        QString colunaChave;
        bool decideAoSair = true;
    };
    db::DataSet *Culturas, *Drogas, *Antibioticos, *Ventilacao, *Acentral;
    db::DataSource *xCulturas, *xDrogas, *xAntibioticos, *xVentilacao, *xAcentral;
    ui::DBGrid *DBGridCulturas, *DBGridDrogas, *DBGridAntibioticos, *DBGridVentilacao, *DBGridAcentral,
        *DBGridVentilacaoFisio;
    QList<RegistroUTI> RegistrosUTI;
    // Reopens a register for the current attendance.
    void AbreRegistro(db::DataSet& registro);
    // Leaving a register's grid: a row without its leading column is discarded after
    // "Cancelar Atualizações no Registro?" (No keeps it, the focus back in the grid);
    // any other row is stored.
    void SaiDoRegistro(const RegistroUTI& registro);
    void EntraNoRegistro(const RegistroUTI& registro);

    // ------------------------------------------------------------ "CCIH/Infecto"
    db::DataSet *TabAntibioticos, *TabAntibioticos1, *MapaCultura;
    db::DataSource *xTabAntibioticos, *xMapaCultura;
    QTableWidget* GridResumoAntibioticos;   // "Antibiotico", "Inicio", "Fim"
    ui::DBGrid *DBGridTabAntibioticos, *DBGridMapaCultura;
    QPushButton* SpeedButton19;   // "Exibir laudo" of the cultures
    QList<QPushButton*> BotoesTabelaAntibiotico;
    // The courses of the attendance's antibiotic prescriptions, shown in the grid.
    QList<CursoAntibiotico> AtualizaAntibioticos();
    // The courses as a text table pasted at the cursor of the physician's note.
    void InsereTabelaAntibiotico();
    void ExibeLaudoCultura();

    // ------------------------------------------------------------ "Exames"
    db::DataSet* Exames;   // RESULTADOEXAMES of the attendance
    db::DataSource* xExames;
    ui::DBGrid* DBGridExames;
    ui::SeriesChart* GraficoExames;
    QRadioButton *RadioTodos, *RadioForaIntervalo;   // "Resultados dos Exames"
    QComboBox* TipodeGrafico1;   // "Pontos", "Linha Fina", "Linha", "Barras"
    QScrollArea* ScrollExames;
    QList<QCheckBox*> CaixasExames;
    QPushButton *BotaoDesmarcartudo, *BotaoMarcartudo;
    bool marcandoExames = false;   // "Marcar Todos" or "Desmarcar Todos" changing the boxes
    void AbreExames();
    void MontaGraficoExames();
    void MarcarTodosExames();
    void DesmarcarTodosExames();

    // ------------------------------------------------------------ "Resultado Exames"
    db::DataSet* LAUDOSLAB;   // the patient's requested exams and reports
    db::DataSource* xLAUDOSLAB;
    QTabWidget* PageControlLaudos;
    QWidget *TabResultados, *TabTabulados, *TabDesktop;
    ui::DBGrid* DBGridExamesSolicitados;
    QTableWidget* GridTabulados;
    QLineEdit* wPesqExame;
    QPushButton* SpeedButton12;   // "Exibir laudo"
    void AbreLaudos();
    void MontaResultadosTabulados();
    void ExibeLaudoExame();

    // ------------------------------------------------------------ "Interconsultas"
    db::DataSet* Interconsulta;
    db::DataSource* xInterconsulta;
    ui::DBGrid* DBGridInterconsulta;
    ui::DBRichEdit *w_ResultadoInterconsulta, *w_Justificativa;
    QRadioButton *InterPendentes, *InterAvaliados, *InterTodos;
    QPushButton* Button1;   // "Concluir Interconsulta"
    void AbreInterconsultas();
    // "Concluir Interconsulta": the answer, the collected mark, the SUS charge and the
    // specialist's note are written together, or none of them.
    void ConcluirInterconsulta();

    // ------------------------------------------------------------ "TabSv"
    ui::SeriesChart* GraficoSV;
    QComboBox* TipodeGrafico;   // "Linha Fina", "Pontos", "Linha", "Barras"
    void MontaGraficoSinais();

    // ------------------------------------------------------------ "Fisio"
    QList<QPushButton*> BotoesCobrancaFisio;   // CobrancaFisio1 ... CobrancaFisio5
    db::DataSet* Fisioterapia;   // the patient's web physiotherapy evolutions
    db::DataSource* xFisioterapia;
    ui::DBGrid* DBGridFisioterapia;
    QPushButton* SpeedButton11;   // "Exibir Admissão"
    void PageControl5Change();
    void CobraFisioterapia(int botao);
    void ExibeAdmissaoFisio();

    // ------------------------------------------------------------ reading aloud
    QList<QPushButton*> BotoesLerTexto;
    std::shared_ptr<devices::Speech> Fala;   // made with the chart
    void LerTexto();

    // ------------------------------------------------------------ "Controle"
    // The vital-sign records of the stay with their drains and drugs, and the balance.
    db::DataSet* DrogasBalanco;   // MEDICAMENTOBALANCO of the current vital-sign record
    db::DataSource* xDrogasBalanco;
    db::DataSet* Balanco = nullptr;   // the accumulated balance of the stay (one row)
    ui::DBGrid *DBGrid14, *DBGrid13;
    QLabel* w_Balanco;
    QFrame *PanelDrogas, *PanelDrenos;
    QPushButton *BtnTodos, *BtnSoSinaisVitais, *BtnOutros, *BtnBalancoHidrico;
    TEscalaDor* EscalaDor = nullptr;   // the pain picker, made on first use
    void CriaControle();
    void ReabreBalanco();
    // The pain column's picker; on OK the level into DOR.
    void EscolheDor();
    // The solution lookup of the drug row (F1 or a double click on its code).
    void EscolheSolucao();
    // Entering the drug grid: a vital-sign record being typed is stored first.
    void EntraNasDrogas();
    // A new vital-sign record is typed in its row of the control grid, from the temperature.
    void FocaSinaisVitais();
    // "Sinais Vitais" (false) hides the balance block, "Todos" (true) shows it.
    void MostraBalanco(bool todos);
    void DicaColunaControle();

    // ------------------------------------------------------------ devices and haemodialysis
    db::DataSet *Ctrl_Dispositivo = nullptr, *Ctrl_Hemodialise = nullptr, *Dispositivos = nullptr;
    db::DataSource *xCtrl_Dispositivo, *xCtrl_Hemodialise, *xDispositivos;
    QTabWidget* PageControlDispositivos;
    QWidget *TabCtrlControle, *TabFolhaHemodialise, *TabCatalogoDispositivos;
    ui::DBGrid *DBGridCtrlDispositivo, *DBGridHemodialise, *DBGridDispositivos;
    QMenu* PopupDispositivo;
    QAction *DataTrocaDispositivo, *LimparDataHora;
    TRelControleDispositivo* RelControleDispositivo = nullptr;   // made on first use
    void CriaDispositivos();
    void AbreDispositivos();
    void DataTrocaDispositivoClick();
    void LimparDataHoraClick();
    void EscolheDispositivo();
    void BtnControleDispositivosClick();

    // ------------------------------------------------------------ "Passagem Plantão"
    db::DataSet* PassaPlantao = nullptr;
    db::DataSource* xPassaPlantao;
    ui::DBGrid* DBGridPlantao;
    QPushButton *Incluir2, *Alterar2, *Excluir2, *Gravar2, *Cancelar2, *BtnImprimirPlantao;
    QCheckBox *DiretoPlantao, *TodasPassagens, *PorAla;
    QDateEdit* DataReferencia;
    QComboBox* ComboAla;   // ALAS.A_ALA as item data
    TRelPassaPlantao* RelPassaPlantao = nullptr;
    void CriaPlantao();
    void AbrePlantao();
    void AtualizaBotoesPlantao();
    void EscolheConsultor();
    void EscolheEspecialidade();
    void PorAlaClick();
    void ImprimirPlantaoClick();

    // ------------------------------------------------------------ "Nutrição" > "Prescrição"
    db::DataSet* Pnutricao = nullptr;
    db::DataSource* xNutricao;
    QPushButton *IncluirNutri, *AlterarNutri, *ExcluirNutri, *GravarNutri, *CancelarNutri, *spCalcFormulaPaciente,
        *RegistroAnterior, *ProximoRegistro, *ImprimirNutri;
    ui::DBRichEdit* w_EvolucaoNutri;   // the nutrition note, read only
    QLineEdit* w_KH;
    TRelPrescNutri* RelPrescNutri = nullptr;
    void CriaNutricao();
    void AbreNutricao();
    void IncluirNutriClick();
    void ExcluirNutriClick();
    void GravarNutriClick();
    void CalculaFormulaNutricao();
    void AtualizaBotoesNutricao();
    void ImprimirNutriClick();

    // "Sinais Vitais" of the bottom bar and "Evolução Médica UTI".
    TFiltroSinaisVitaes* FiltroSinaisVitaes = nullptr;
    void BtnSinaisClick();
    // The control tabs' datasets follow the tab shown.
    void AbasControleMudaram();
    void EvolucaoUTIClick();
    // The author rule of the control registers: another user's row is refused with the
    // author's name.
    void RecusaSeNaoAutor(db::DataSet& ds);
    // After a post or delete of a row that hangs on the current record: committed, the
    // evolution list read again on that record; gives the row's key to return to.
    QVariant ConfirmaNoRegistro(db::DataSet& r, const QString& chave);

    // ------------------------------------------------------------ evolution prints
    // "Impressão": the note under the cursor on the portrait or landscape model; its
    // author's unsigned note is marked printed.
    void ImpressaoClick();
    // "Todas do Serviço" (true) and "Todas Juntas" (false): the period dialogs.
    void TodasEvolucoesClick(bool servico);
    // The physician and dentistry lists' menu: "Todas", "Ficha de Referência",
    // "Ficha de Contra-Referência".
    QMenu* PopupMenu1 = nullptr;
    void FichaReferenciaClick();
    void FichaContraReferenciaClick();
    void ReferenciasTodasClick();

    // ------------------------------------------------------------ copy and signature
    // "Copiar Registro": a new handover, or a new note, from the current one.
    void CopiarClick();
    // "Assinatura Avançada": the current note signed through the cloud page or the
    // record e-signature service.
    void AssinaturaAvancadaClick();
    // The document name of the tab shown; empty where no note is signed.
    QString NomeDocumentoDaAba() const;
    // The copy and signing buttons follow the tab and the list's state.
    void AtualizaComandosBarra();

    // ------------------------------------------------------------ physician tab
    // "Escolher um modelo", "Incluir a Favoritos" and the font button of the physician,
    // diarist and specialist pages (2, 3 and 4, after their editors).
    QPushButton *EscolherModelo2, *EscolherModelo3, *EscolherModelo4, *IncluirFavoritos2, *IncluirFavoritos3,
        *IncluirFavoritos4, *BotaoFonte3, *BotaoFonte4;
    QCheckBox* DiretoUCI;   // the UCI panel's "Direto p/ Impressora", hidden
    void EscolherModeloClick(ui::DBRichEdit* editor);
    void IncluirFavoritosClick();
    void FonteClick(ui::DBRichEdit* editor);
    void btUciClick();
    // The plain text of a stored content: empty when blank, else the rich text's text.
    static QString TextoPlanoConteudo(const QString& conteudo);

    // ------------------------------------------------------------ "Eventos" and "Histórico"
    db::DataSet* Eventos;   // the catalogue EVENTOS by INDICE
    db::DataSource* xEventos;
    ui::DBGrid *DBGridEventosProntuario, *DBGridEventos;
    // Double click on the catalogue: the event added to the attendance's list.
    void DBGridEventosDblClick();
    // The nursing history's sheet rows (TAB_ of the history model) and its page.
    db::DataSet* TabelaBanco;
    db::DataSource* hDataSource;
    db::DataSet* RespostasHistorico;
    QTabWidget* PageControlHistorico;
    QWidget *TabDadosHistorico, *TabListagemHistorico;
    QScrollArea* ScrollDados;
    QLabel* EstadoHistorico;
    QToolButton *BitBtn7, *BitBtn8, *BitBtn10, *BitBtn11;   // first, previous, next, last
    QPushButton *ImprimirHistorico, *ColapsarGrupos, *AuditoriaHistorico;
    ui::DBGrid* DBGridHistorico;
    HistoricoEnfermagemCarta* HospedeHistorico = nullptr;   // owned by the chart
    // Opens the sheet rows of the attendance given as text; false after its message.
    bool AbreTabelaFicha(const QString& codigocps);
    // The nursing history built again from its definitions on the chart's page.
    void MontaHistorico();
    void AtualizaEstadoHistorico();
    void ColapsarGruposClick();
    // "Imprimir": the history sheet shown, printed or previewed as "Direto p/ Impressora" says.
    void ImprimirHistoricoClick();
    // The printed flag of a note's row drawn as the image of `ImagensPrescricao`
    // (index 6 printed, 0 otherwise, -1 nothing) for the grid of the tab given.
    static int ImagemImpresso(const QString& impresso, bool brancoSeNao);

    TConsultaFrases2* ConsultaFrases2 = nullptr;   // created on the first F1
    TRotaSepse* RotaSepse = nullptr;               // created on the first notice

    // ------------------------------------------------------------ state
    int diasT = 1;                       // DiasTravaEvolucao
    QString ModeloEvolucaoOrientacao;    // ImpressoEvoluçãoOrientação
    QString EvolucaoEletro;              // the user's EvolucaoEletro
    enum class Estatus { Nenhum, Inclusao, Edicao };
    Estatus estatus = Estatus::Nenhum;
    bool assinando = false;
    // The rules of a questionnaire row of a TAB_ table (stamps and author rule).
    void LigaRegrasTabelaBanco(db::DataSet& tabela);

    // The evolution filter: the attendance (or, with `paciente`, every attendance of the
    // patient), the kind and the extra condition of the tab.
    void FiltraEvolucao(const QString& tipo, const QString& condicao, bool paciente = false);
    const QString& TipoFiltro() const { return tipoFiltro_; }
    const QString& CondicaoFiltro() const { return condicaoFiltro_; }

    // The editors of the evolution tabs, for the Enter rule and the bindings.
    QList<ui::DBRichEdit*> EditoresEvolucao() const;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    friend class TCad_EnfermagemTeste;
    // Creation steps.
    void CriaTela();
    void CriaBarra();
    void CriaAbas();
    void CriaPaginaEvolucao(QWidget* pagina, ui::DBRichEdit*& editor, const char* nomeEditor, QCheckBox** tudo,
                            const char* nomeTudo, const QString& legendaTudo, QCheckBox** observacao,
                            const char* nomeObs, bool barraPropria);
    void CriaDados();
    void CriaEscalas();
    void CriaAvaliacao();
    void CriaGraficos();
    void CriaDiagnostico();
    bool GraficoDuploClique(QObject* alvo);
    void LigaRegrasAvaliacao();
    void CriaRiscos();
    void CriaRegistrosUTI();
    void CriaCCIH();
    void CriaExames();
    void CriaLaudos();
    void CriaInterconsultas();
    void CriaGraficoSinais();
    void CriaFisio();
    void CriaLerTexto();
    void CriaImpressaoEvolucao();
    void CriaComandosBarra();
    void CriaComandosMedicos();
    void CriaEventos();
    void CriaHistorico();
    void AbasMedicasMudaram(QWidget* topo, QWidget* medica);
    template <class Escala>
    void AbreEscala(TEscala*& forma, bool precisaAvaliacao);
    void LeConfiguracao();
    void RemoveAba(QWidget*& aba);
    void MarcaAbaAtiva();
    void aplicaFiltro();
    bool AbaSomenteLeitura() const;
    ui::DBRichEdit* EditorDaAba() const;

    // The evolution dataset's rules.
    void LigaRegrasEvolucao();
    void EvolucaoBeforeInsert(db::DataSet& ds);
    void EvolucaoAfterInsert(db::DataSet& ds);
    void EvolucaoBeforeEdit(db::DataSet& ds);
    void EvolucaoAfterEdit(db::DataSet& ds);
    void EvolucaoBeforePost(db::DataSet& ds);
    void EvolucaoAfterPost(db::DataSet& ds);
    void EvolucaoBeforeDelete(db::DataSet& ds);
    void EvolucaoAfterDelete(db::DataSet& ds);
    void EvolucaoCalcFields(db::DataSet& ds);
    void DATAHORAValidate(db::Field& f);
    void LigaEditores(const QString& campo);
    void ReabreAposGravar(int codigocps, int evolucao, const QString& tipo, const QString& tipomed, bool inclusao);
    bool ehAutor(db::DataSet& ds) const;
    void recusaAutor(db::DataSet& ds, int operacao);

    // The charges after a post.
    void CobraVisita(int codigocps, const QString& tipo, const QString& tipomed, const QDateTime& datahora);
    void CobraVisitaInternamento(int codigocps, int medico, const QDate& dia, const QDateTime& hora,
                                 const QString& codigo);

    // The stay check and the sepsis notice after "Confirmar".
    void VerificaDiarias();
    void VerificaSepse();

    // Tab change helpers.
    QWidget* AbaAtiva() const;
    bool BarraVisivelNaAba() const;

    // Events of the risk-event rows.
    void LigaRegrasEventos();

    TDados& dados_;
    bool criando_ = false;
    int linhaExcluida_ = 0;
    QString tipoFiltro_ = QStringLiteral("2");
    QString condicaoFiltro_;
    bool filtroPaciente_ = false;
    QHash<QWidget*, AcoesBarraEnfermagem> acoesAbas_;
    ui::DBRichEdit* editorFrases_ = nullptr;
};
