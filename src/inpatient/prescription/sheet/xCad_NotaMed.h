// The physician's editor of the inpatient and emergency prescriptions of one attendance
// ("Prescrição"): one window inside the main window, created by its first opener and kept
// for the rest of the run. Its header panel shows the current prescription (NotaMed,
// newest first), the bottom bar holds the record commands, the tabs the items and the
// clinical context.
//
// This header is what the window's openers, prints, dialogs and tests use; the components
// and the state only the window's own files use are in its private part, xCad_NotaMed_p.h.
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
class TEvolucoesNotaMed;
class TfrImpresso;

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

    // ------------------------------------------------------------ components
    // The window's components and the state of its rules (xCad_NotaMed_p.h).
    struct Private;
    // The widgets the openers, the prints and the tests reach; the window keeps all of
    // its components in its private part.
    QFrame* PanelCabecalho() const;
    ui::DBEdit* DBEdit3() const;
    QFrame* PanelValidade() const;
    ui::DBEdit* w_Validade() const;
    QLabel* w_Alta() const;
    QLabel* Image1() const;
    QFrame* PanelCovid() const;
    QLabel* LabelCovid() const;
    QPushButton* BotaoCodigo() const;
    QPushButton* BotaoAuditoria() const;
    QPushButton* BotoesNumero(int i) const;
    QLabel* LabelEstado() const;
    QPushButton* Incluir() const;
    QPushButton* Confirmar() const;
    QPushButton* NaoConfirmar() const;
    QPushButton* Alterar() const;
    QPushButton* Excluir() const;
    QPushButton* Primeiro() const;
    QPushButton* Anterior() const;
    QPushButton* Proximo() const;
    QPushButton* Ultimo() const;
    QPushButton* BotaoImprimir() const;
    QCheckBox* DiretoImpressora() const;
    QPushButton* BotaoExames() const;
    QCheckBox* DiretoImpressoraExames() const;
    QCheckBox* CheckRetratoUTI() const;
    QCheckBox* CheckTirarTopicos() const;
    QPushButton* BotaoCopiar() const;
    QPushButton* BotaoApache() const;
    QPushButton* BotaoFichaCCIH() const;
    QPushButton* BotaoCovid() const;
    QPushButton* BotaoPacienteNormal() const;
    QPushButton* BotaoFichaHemo() const;
    QTabWidget* PageControl1() const;
    QWidget* TabAtendimento() const;
    QWidget* TabFisio() const;
    QWidget* TabMedicacao() const;
    QWidget* TabExames() const;
    QWidget* TabIMG() const;
    QWidget* TabHistorico() const;
    QWidget* TabEvolucoes() const;
    QWidget* TabResultados() const;
    QWidget* TabImpressos() const;
    QWidget* TabCCIH() const;
    QWidget* TabSinaisVitais() const;
    QWidget* TabGrafico() const;
    QWidget* TabPrescricoes() const;
    ui::DBGrid* DBGrid3() const;
    ui::DBGrid* DBGrid1() const;
    ui::DBGrid* DBGrid2() const;
    ui::DBGrid* DBGrid4() const;
    ui::DBGrid* DBGrid5() const;
    ui::DBGrid* DBGrid6() const;
    ui::DBGrid* DBGrid7() const;
    ui::DBGrid* DBGrid8() const;
    ui::DBGrid* DBGrid9() const;
    ui::DBGrid* DBGrid10() const;
    ui::DBGrid* GridExames() const;
    ui::DBGrid* GridListaPrescricao() const;
    QTabWidget* PageControlResultados() const;
    QWidget* PaginaTabulados() const;
    ui::DBGrid* DBGrid14() const;
    QTableWidget* GridTabulado() const;
    QButtonGroup* TipodeGrafico() const;
    ui::SeriesChart* GraficoSV() const;
    QTableWidget* GridResumoAntibioticos() const;
    QPushButton* BotaoLaudoCultura() const;
    QCheckBox* CheckTodasPrescricoes() const;
    TRel_Uso_Antibiotico* Rel_Uso_Antibiotico() const;
    LaudosQuadro* FrameLaudosExames() const;
    QTabWidget* PageControlExames() const;
    QWidget* PaginaSolicitacao() const;
    QWidget* PaginaResultadosExames() const;
    QWidget* PaginaTabuladosExames() const;
    QWidget* PaginaDesktopExames() const;
    QWidget* PaginaDesktopResultados() const;
    QTableWidget* GridTabuladoExames() const;
    QGroupBox* GroupBox8() const;
    QGroupBox* GroupBox9() const;
    const QList<QPushButton*>& BotoesVia() const;
    const QList<QPushButton*>& BotoesPosologia() const;
    QAction* ActLimparDescricao() const;
    QAction* ActLimparVia() const;
    TJustificativa*& Justificativa() const;
    QPushButton* BotaoIncluirMedicacao() const;
    const QList<QPushButton*>& BotoesControle() const;
    QPushButton* BotaoMotoraRespiratoria() const;
    QPushButton* BotaoNebSimples() const;
    QMenu* PopupFluxoOxigenio() const;
    ui::DBGrid* DBGrid21() const;
    QGroupBox* GroupBox10() const;
    QLineEdit* Edit1() const;
    TfrImpresso* frImpresso1() const;
    TEvolucoesNotaMed* EvolucoesNotaMed() const;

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
    bool PodeIncluir();                // the AIH block of a new prescription; false after its warning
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
    void ExibeLaudoResultado();
    void PageControlResultadosChange();
    // One row per exam and variable, one column per date, for the header's attendance.
    void MontaResultadosTabulados();
    void MontaResultadosTabulados(QTableWidget& grade, int codigocps);
    void ExibeLaudoCultura();
    QString enderecoweblaudos;
    void PageControlExamesChange();
    // The attendance of the header's prescription (the opener's while there is none).
    int AtendimentoDoCabecalho() const { return atendimentoDoCabecalho(); }

    // ------------------------------------------------------------ medication lines
    // Set by every kit validation, cleared once the non-standard request was offered.
    static bool KitValidado;
    QString perguntarepetida = QStringLiteral("S");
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
    const GrupoCuidado* GrupoDe(const db::DataSet* ds) const;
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
    // Up: +2 below 22, else 0; down: -2 above 1, else unchanged.
    void SpinHoraInicioClick(bool sobe);
    // The next part number of the prescription's medication lines, as text ("1" with none).
    QString ProximaParcela(int prescricao);
    bool ExisteItemSemParcela(int prescricao);
    // ------------------------------------------------------------ exam orders (xCad_NotaMedExames*.cpp)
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
    void MudaAbaImpressos(QWidget* aba);   // the tab shown or left
    void TabImpressosShow();
    void TabImpressosHide();
    void CanCadImpClick();                 // the frame's "Cancelar", after the question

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
    void RegrasMedicacoes();
    void CriaGradeMedicacoes();
    void CriaPainelMedicacoes();
    void CriaMenuMedicacoes();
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
    int atendimentoDoCabecalho() const;
    // What the header reads of its attendance, from the database.
    struct DadosDoAtendimento {
        int codigocps = 0, codigopla = 0, convenio = 0;
        QString cid, aih20;
        QDate dataFat;
    };
    DadosDoAtendimento LeAtendimentoDoCabecalho() const;
    void MostraCidDoAtendimento();
    // Writes the header's attendance's CID through the record's CID check; db::Abort after
    // its refusal, the attendance as it was.
    void GravaCidDoAtendimento(const QString& digitado);
    // The CID typed in the header, written when it differs from the attendance's.
    void GravaCidDigitado();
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
    // Owned by the window; let go after its children, whose deletion still reaches the
    // window's event filters (see the destructor).
    Private* const d_;
};

// The code of the chest X-ray ("Torax P.A.", torax) or ECG quick button for the plan.
QString CodigoExameRapido(bool torax, const QString& nomeConvenio, int fromConvenio, bool temTabCbhpm,
                          bool toraxSUSAlternativo);

// The start hour after one step of its spin buttons.
int ProximoHorarioInicio(int hora, bool sobe);

// The code a selectable-package entry orders: the last 8 of a 10-character entry (its
// first 2 are the SUS group), any other entry whole.
QString CodigoDoPacoteSelecionavel(const QString& entrada);

// The form's window title.
inline const char* const TituloNotaMed = "Prescrição";
