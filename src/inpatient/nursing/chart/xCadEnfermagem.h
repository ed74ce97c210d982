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
// Its prints (../prints) and its installer (../xLigaEnfermagem.cpp) reach the components
// through the accessors below; the components themselves and the state of the chart's
// rules are in its private part, xCadEnfermagem_p.h, which only this folder's files
// include. A tab the settings removed is null.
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

    // ------------------------------------------------------------ components
    // The chart's components and the state of its rules (xCadEnfermagem_p.h).
    struct Private;
    // The widgets the prints, the installer and the tests reach; the chart keeps all of
    // its components in its private part.
    QFrame* PanelBottom() const;
    QAction* ActIncluir() const;
    QAction* ActEditar() const;
    QAction* ActGravar() const;
    QPushButton* Incluir() const;
    QPushButton* Alterar() const;
    QPushButton* Excluir() const;
    QPushButton* Confirmar() const;
    QPushButton* NaoConfirmar() const;
    QPushButton* Copiar() const;
    QPushButton* BitBtn1() const;
    QPushButton* btUci() const;
    QPushButton* BtnSinais() const;
    QPushButton* BotaoAssinaturaAvancada() const;
    QCheckBox* CheckBox1() const;
    QCheckBox* CheckBox6() const;
    QCheckBox* cbAssinar() const;
    QLabel* w_interconsulta() const;
    QLabel* ImageCovid() const;
    QLabel* ImagePulmao() const;
    QTabWidget* PageControl1() const;
    QWidget* TabEnfermagem() const;
    QWidget* TabMedica() const;
    QWidget* TabNutricao() const;
    QWidget* TabFisio() const;
    QWidget* TabSSocial() const;
    QWidget* TabPsicologia() const;
    QWidget* TabFonoaudiologia() const;
    QWidget* TabFarmacia() const;
    QWidget* TabOdontologia() const;
    QWidget* Controle() const;
    QWidget* TabSv() const;
    QWidget* TabSheet22() const;
    QWidget* TabAlergias() const;
    QTabWidget* TabEnfermagem2() const;
    QWidget* Fichas() const;
    QWidget* Avaliacoes() const;
    QWidget* TabDiagnostico() const;
    QWidget* TabEvolucaoEnf() const;
    QWidget* CtrlDispositivo() const;
    QWidget* TabAnotacaoEnf() const;
    QWidget* TabSheet3() const;
    QWidget* TabEvolucaoRN() const;
    QWidget* Escalas() const;
    QTabWidget* PageControl2() const;
    QWidget* TabMedico() const;
    QWidget* TabDiarista() const;
    QWidget* TabMedEspecialista() const;
    QWidget* TabVentilacao() const;
    QWidget* TabCCIH() const;
    QWidget* TabExames() const;
    QWidget* tsLaudo() const;
    QWidget* TabInterconsultas() const;
    QTabWidget* PageControl3() const;
    QWidget* TabSheet10() const;
    QWidget* TabSheet11() const;
    QTabWidget* PageControl5() const;
    QWidget* TabSheet17() const;
    ui::DBRichEdit* w_TextoRN() const;
    ui::DBRichEdit* w_Texto2() const;
    ui::DBRichEdit* w_Texto3() const;
    ui::DBRichEdit* w_TextoPsicologia() const;
    QCheckBox* CheckBox17() const;
    ui::DBGrid* DBGrid3() const;
    QPushButton* b_GLASGOW() const;
    QPushButton* b_Braden() const;
    QPushButton* b_tevClinico() const;
    const QHash<QString, QWidget*>& ControlesAvaliacao() const;
    const QList<QWidget*>& SecoesAvaliacao() const;
    QFrame* Panel87() const;
    QPushButton* BotaoImprimirAvaliacao() const;
    ui::DBGrid* DBGrid17() const;
    QuadroProntuarios* FrProntuarios1() const;
    QPushButton* BotaoImprimirDiagnostico() const;
    QCheckBox* Todos() const;
    const QList<GraficoEscala>& Graficos() const;
    QCheckBox* CheckBox20() const;
    QLabel* w_MorsePriValue() const;
    QLabel* w_MorseUltValue() const;
    QLabel* w_BradenPriValue() const;
    QLabel* w_BradenUltValeu() const;
    QLabel* w_NewsPriValue() const;
    QLabel* w_NewsUltValue() const;
    QPlainTextEdit* Memo1() const;
    QPushButton* BtnLPPRisco() const;
    QPushButton* BtnTevClinicoRisco() const;
    QTableWidget* GridResumoAntibioticos() const;
    const QList<QPushButton*>& BotoesTabelaAntibiotico() const;
    ui::SeriesChart* GraficoExames() const;
    QRadioButton* RadioTodos() const;
    QRadioButton* RadioForaIntervalo() const;
    const QList<QCheckBox*>& CaixasExames() const;
    QLineEdit* wPesqExame() const;
    QPushButton* SpeedButton12() const;
    ui::DBRichEdit* w_ResultadoInterconsulta() const;
    QRadioButton* InterTodos() const;
    QPushButton* Button1() const;
    ui::SeriesChart* GraficoSV() const;
    QComboBox* TipodeGrafico() const;
    const QList<QPushButton*>& BotoesCobrancaFisio() const;
    QPushButton* SpeedButton11() const;
    const QList<QPushButton*>& BotoesLerTexto() const;
    ui::DBGrid* DBGrid14() const;
    ui::DBGrid* DBGrid13() const;
    QLabel* w_Balanco() const;
    QPushButton* BtnTodos() const;
    QPushButton* BtnSoSinaisVitais() const;
    QAction* DataTrocaDispositivo() const;
    QAction* LimparDataHora() const;
    QPushButton* Incluir2() const;
    QPushButton* Alterar2() const;
    QPushButton* Excluir2() const;
    QPushButton* Gravar2() const;
    QPushButton* IncluirNutri() const;
    QPushButton* GravarNutri() const;
    QPushButton* spCalcFormulaPaciente() const;
    QMenu* PopupMenu1() const;
    QPushButton* EscolherModelo3() const;
    QPushButton* IncluirFavoritos3() const;
    QPushButton* IncluirFavoritos4() const;
    QPushButton* BotaoFonte3() const;
    QPushButton* BotaoFonte4() const;
    QCheckBox* DiretoUCI() const;
    QTabWidget* PageControlHistorico() const;
    QWidget* TabDadosHistorico() const;
    QWidget* TabListagemHistorico() const;
    QScrollArea* ScrollDados() const;
    QLabel* EstadoHistorico() const;
    QToolButton* BitBtn7() const;
    QToolButton* BitBtn8() const;
    QToolButton* BitBtn10() const;
    QToolButton* BitBtn11() const;
    QPushButton* ImprimirHistorico() const;
    QPushButton* ColapsarGrupos() const;
    QPushButton* AuditoriaHistorico() const;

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
    // The thromboembolism forms: the patient's age today, the attendance and the
    // assessment (0 without one, when none is needed).
    void AbreTEV(bool clinico, bool precisaAvaliacao);
    void AbreAvaliacoes();
    // A scale needs an assessment and none is current: the warning, then the assessment
    // list that creates one shown and focused.
    void PedeAvaliacao();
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
    void AbreDiagnosticos();
    // F1 in the list: the diagnosis lookup, its choice into the record.
    void EscolheDiagnostico();
    // Double click: the frame shows the record's group with the answers under its key.
    void CarregaDiagnostico();
    // Every record with "Todos", else the selected rows, else the current one.
    QList<RegistroDiagnostico> DiagnosticosEscolhidos();
    void ImprimirDiagnosticoClick();
    // ------------------------------------------------------------ "Escalas"
    // Reopens every scale's results for the attendance and redraws the charts.
    void AtualizaGraficos();

    // ------------------------------------------------------------ "Riscos"
    db::DataSet* Alergias;   // PACIENTEALERGIA of the patient
    db::DataSource* xAlergias;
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
    // The chart's registers, for its prints and tests.
    const QList<RegistroUTI>& RegistrosUTI() const;
    db::DataSet *Culturas, *Drogas, *Antibioticos, *Ventilacao, *Acentral;
    db::DataSource *xCulturas, *xDrogas, *xAntibioticos, *xVentilacao, *xAcentral;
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
    // The courses of the attendance's antibiotic prescriptions, shown in the grid.
    QList<CursoAntibiotico> AtualizaAntibioticos();
    // The courses as a text table pasted at the cursor of the physician's note.
    void InsereTabelaAntibiotico();
    void ExibeLaudoCultura();

    // ------------------------------------------------------------ "Exames"
    db::DataSet* Exames;   // RESULTADOEXAMES of the attendance
    db::DataSource* xExames;
    bool marcandoExames = false;   // "Marcar Todos" or "Desmarcar Todos" changing the boxes
    void AbreExames();
    void MontaGraficoExames();
    void MarcarTodosExames();
    void DesmarcarTodosExames();

    // ------------------------------------------------------------ "Resultado Exames"
    db::DataSet* LAUDOSLAB;   // the patient's requested exams and reports
    db::DataSource* xLAUDOSLAB;
    void AbreLaudos();
    void MontaResultadosTabulados();
    void ExibeLaudoExame();

    // ------------------------------------------------------------ "Interconsultas"
    db::DataSet* Interconsulta;
    db::DataSource* xInterconsulta;
    void AbreInterconsultas();
    // "Concluir Interconsulta": the answer, the collected mark, the SUS charge and the
    // specialist's note are written together, or none of them.
    void ConcluirInterconsulta();
    // ------------------------------------------------------------ "TabSv"
    void MontaGraficoSinais();
    // ------------------------------------------------------------ "Fisio"
    db::DataSet* Fisioterapia;   // the patient's web physiotherapy evolutions
    db::DataSource* xFisioterapia;
    void PageControl5Change();
    void CobraFisioterapia(int botao);
    void ExibeAdmissaoFisio();
    // ------------------------------------------------------------ reading aloud
    std::shared_ptr<devices::Speech> Fala;   // made with the chart
    void LerTexto();

    // ------------------------------------------------------------ "Controle"
    // The vital-sign records of the stay with their drains and drugs, and the balance.
    db::DataSet* DrogasBalanco;   // MEDICAMENTOBALANCO of the current vital-sign record
    db::DataSource* xDrogasBalanco;
    db::DataSet* Balanco = nullptr;   // the accumulated balance of the stay (one row)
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
    void CriaDispositivos();
    void AbreDispositivos();
    void DataTrocaDispositivoClick();
    void LimparDataHoraClick();
    void EscolheDispositivo();
    void BtnControleDispositivosClick();

    // ------------------------------------------------------------ "Passagem Plantão"
    db::DataSet* PassaPlantao = nullptr;
    db::DataSource* xPassaPlantao;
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
    void CriaNutricao();
    void AbreNutricao();
    void IncluirNutriClick();
    void ExcluirNutriClick();
    void GravarNutriClick();
    void CalculaFormulaNutricao();
    void AtualizaBotoesNutricao();
    void ImprimirNutriClick();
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
    void EscolherModeloClick(ui::DBRichEdit* editor);
    void IncluirFavoritosClick();
    void FonteClick(ui::DBRichEdit* editor);
    void btUciClick();
    // The plain text of a stored content: empty when blank, else the rich text's text.
    static QString TextoPlanoConteudo(const QString& conteudo);

    // ------------------------------------------------------------ "Eventos" and "Histórico"
    db::DataSet* Eventos;   // the catalogue EVENTOS by INDICE
    db::DataSource* xEventos;
    // Double click on the catalogue: the event added to the attendance's list.
    void DBGridEventosDblClick();
    // The nursing history's sheet rows (TAB_ of the history model) and its page.
    db::DataSet* TabelaBanco;
    db::DataSource* hDataSource;
    db::DataSet* RespostasHistorico;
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

    // ------------------------------------------------------------ state
    int diasT = 1;                       // DiasTravaEvolucao
    QString ModeloEvolucaoOrientacao;    // ImpressoEvoluçãoOrientação
    QString EvolucaoEletro;              // the user's EvolucaoEletro
    enum class Estatus { Nenhum, Inclusao, Edicao };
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
    // The devices tab's steps: its three lists, its pages and grids, and their commands.
    void CriaControleDispositivos();
    void CriaFolhaHemodialise();
    void CriaCatalogoDispositivos();
    void CriaAbaDispositivos();
    void LigaGradeControleDispositivos();
    void LigaComandosDispositivos();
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
    QString tipoFiltro_ = QStringLiteral("2");
    QString condicaoFiltro_;
    // Owned by the chart; let go after its children, whose deletion still reaches the
    // chart's event filters (see the destructor).
    Private* const d_;
};
