// The attendance record: one window of the run over the shared attendance header
// Dados.CPS1, with the account, internment, image, record and list pages of the attendance
// it stands on. It never owns the header: it binds the shared datasets and adds its own
// for lists and look-ups.
//
// xCadCPS.cpp: the window, its datasets, pages, actions, menus, the opener step and the close.
// xCadCPSAbertura.cpp: what creation reads and prepares, and each activation.
// xCadCPSAcompanha.cpp: following the current attendance, its state and the page change.
// xCadCPSInclusao.cpp: a new attendance and the requester copy.
// xCadCPSCabecalho.cpp: the keys of the form and leaving the attendance type.
// xCadCPSCampos.cpp: handlers of the header's fields.
// xCadCPSNavegacao.cpp: moving between attendances.
// xCadCPSBusca.cpp: going to an attendance by its key, patient name, guide or exam row, the
//   appointment book and the worklist.
// xCadCPSPaciente.cpp: finding, registering and showing the attendance's patient.
// xCadCPSPlano.cpp: the header adapted to the attendance's health plan.
// xCadCPSSolicitante.cpp: the requester's CNPJ key and hint.
// xCadCPSTotais.cpp: the totals, the exam menu and the free-text row.
// xCadCPSSMS.cpp: the SMS to the patient.
// xCadCPSItensSUS.cpp: the automatic SUS daily items of a discharged SUS internment.
// xCadCPSControles.cpp: the header, discharge, guide, bed and responsible-person fields the
//   highlighting, look-ups and shortcuts below work on, and the events that reach them.
// xCadCPSDestaque.cpp: the mandatory fields of the plan and the focus colouring.
// xCadCPSLeiaute.cpp: the header laid out for the plan, the PLANSERV attendance type, the
//   guide number's generators and biometrics placeholders, the eligibility page.
// xCadCPSConsultas.cpp: the header look-ups, the quick-fill keys and the hints.
// xCadCPSDireitos.cpp: the rights at show, the function keys and the record actions.
// xCadCPSAtalhos.cpp: the plan picker, the bed list, the responsible-person boxes, the
//   discharge date and the observation shortcut.
// xCadCPSTriagem.cpp: sending an emergency attendance to the triage queue.
// xCadCPSTaxaEmergencia.cpp: the automatic emergency fee and the priority preselection.
// xCadCPSAlta.cpp: the discharge filled, asked before prints, its TISS reasons and buttons.
// xCadCPSSaidas.cpp: the header's exit checks and the reason of a pending, lost or
//   cancelled account.
// xCadCPSReacoes.cpp: what follows the shown attendance: notes, periods, photo, deleted items.
// xCadCPSListas.cpp: opening from the lists, the guide search, the filter, toggles and folds.
// xCadCPSRecibos.cpp: the receipt button and entry, the print menu's financial check, the
//   financial tab, the new treatment period button, the plan look-up and the patient button.
// xCadCPSGravar.cpp, xCadCPSGravarApos.cpp, xCadCPSGravarLeitos.cpp: the save.
// xCadCPSExclusao.cpp, xCadCPSCancelamento.cpp: deleting and cancelling.
// xCadCPSEtiquetas.cpp: the raw labels and their menu entries.
// xCadCPSComplementar.cpp: the complementary attendance in another plan, the ANS data copy.
// xCadCPSProntuario.cpp: the record summary and the attendance's images.
// xCadCPSInternamento.cpp: the internment page, its prints, nutrition and physicians.
// xCadCPSPequenos.cpp: small field and help handlers.
// xCadCPSMenuAtendimento.cpp: the attendance print menu and the print conventions.
// xCadCPSCompostos.cpp: the composite reports of two-sided prints and their entries.
// xCadCPSComponentes.cpp: the accessors of the components and state the tests press, set and read.
//
// The headers around the form: xRegistroAtendimento.h is what the forms above the record
// include (the attendance's datasets, the pages and menus the account side mounts on, the
// operations it calls); xGanchosCadCPS.h the hooks their installers assign; xCadCPS_p.h
// the form's private part, included by the record's own files alone;
// xRegistroAtendimentoTeste.h the controls the tests above the record press. This header
// is for the record's own files and for the tests of its own behaviour.
#pragma once

#include <QColor>
#include <QDateTime>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "reception/record/xRegistroAtendimento.h"

class QAction;
class CompostoCPS;
class TFicha_AvaliacaoEnf;
class TFicha_AvaliacaoEnf1;
class TFicha_DRAZ_UPA_Prescricao_V1;
namespace report {
class CompositeReport;
}
class RelatorioCombinadoProntuario;
struct SaidaProntuario;
class QCheckBox;
class QKeyEvent;
class QComboBox;
class QGroupBox;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QShowEvent;
class BancoImagensQuadro;
struct PedidoImpressaoCPS;
class TDrenarExames;
class TEscRevisao;
class TFicha_CPS;
class TFicha_CPSMD;
class TRelatorioOPME;
class QImage;
enum class Direcao;

namespace db {
class DataSet;
class DataSource;
class Field;
class Statement;
}  // namespace db
namespace ui {
class DBCheckBox;
class DBComboBox;
class DBRichEdit;
class DBEdit;
class DBGrid;
class DBLookupComboBox;
class DBMemo;
class DBRadioGroup;
class DBText;
}  // namespace ui
namespace report {
class Picture;
}

// Rights and state that every handler of the record shares for the run (the ones the
// account side reads too are in xRegistroAtendimento.h).
extern bool PodeLancarContaInternamento;
extern bool BloqueiaClassificacaoFatura;
extern bool PrimeiraAtivacao;
// True from the include until the revision-period warning was offered for that attendance.
extern bool AvisoRevisaoPendente;

// The stored code of a list entry: the text before its hyphen, trimmed ("3" for
// "3-Fat. Online", "1" for "1 - Alta"); the whole text when it has no hyphen.
QString CodigoDaLista(const QString& entrada);

class TCad_CPS : public RegistroAtendimento {
    Q_OBJECT
public:
    // The first step every opener takes (see RegistroAtendimento::Abre).
    static TCad_CPS& Abre(QMdiArea& area, Abridor abridor);
    // The window of the run destroyed (the program's end, tests).
    static void Destroi();

    explicit TCad_CPS(QWidget* parent = nullptr);
    ~TCad_CPS() override;

    QMdiSubWindow* janela() const override;
    bool UsaFichaPostoSaude() const override;

    // ------------------------------------------------------------ life cycle
    void FormCreate();
    void FormActivate();
    void FormClose();   // a close request: the composite reports go, the window stays

    // ------------------------------------------------------------ following the attendance
    void DataSourceDataChange(db::Field* campo);
    void MostraAtendimentoNaJanela();   // the main window's banner follows the record
    void DataSourceStateChange();
    void PageControl1Change();
    void AtualizarPageControl();

    // ------------------------------------------------------------ header handlers
    void ActIncluirExecute();
    // Copies the executing professional into the requester; only while the header is edited.
    void SpeedButton32Click() override;
    // What every key typed in the record goes through first; true when it was consumed.
    bool FormKeyPress(const QKeyEvent& tecla);
    void w_TipoAtendeExit();
    // The question about another attendance of the patient that day, while including: false
    // when the include was cancelled. Shared by leaving the type and leaving the date.
    bool AtendimentoNoMesmoDia();

    // Leaving the date of a new attendance: the same-day question, then the earlier
    // attendances inside the plan's revisit period, once per include.
    void w_DataExit();
    // Space in the principal procedure: the specialty's SUS code, the type's SUS visit or the
    // plan's default consultation. True when the key was used.
    bool w_CodAtendKeyDown(int tecla);
    // "Limpar a Alta": the discharge cleared in the header, within the days the installation
    // allows and after the warning about the bed's new occupant; the save stores it.
    void SpeedButton2Click();

    // Choosing an inpatient kind: which of the internment, inpatient account and AIH tabs show.
    void w_TipoAtend1Click();
    // The SUS group moves the focus on by itself once its two characters are typed.
    void w_grupoSUSEnter();
    void w_grupoSUSExit();
    void w_grupoSUSKeyUp(int tecla);
    // F1 in the principal procedure or SUS group: the procedure look-up.
    void ProcuraProcedimento();
    // "Busca CID": the CID look-up into the header.
    void BotaoCID10Click();
    // Space in the requester CNPJ: the hospital's own; Enter moves on. True when consumed.
    bool w_SolCNPJKeyPress(int tecla);
    // The outside requester's name and CPF as the hint of the council number.
    void w_RCMMouseDown();

    // ------------------------------------------------------------ the health plan
    void w_Convenio2Exit();
    void w_TipoAtendeClick();
    void w_TipoFiltroClick();

    // ------------------------------------------------------------ the patient
    // Space: the patient this workstation registered last; Enter moves on. True when consumed.
    bool w_PacienteKeyPress(int tecla);
    // F1: the patient list; Scroll Lock: the fingerprint reader. True when consumed.
    bool w_PacienteKeyDown(int tecla);
    void SB3Click();   // "Paciente Novo!"
    void SB2Click();   // "Busca Paciente"
    void SB6Click();   // "Informações Básicas do Paciente - F5"

    // ------------------------------------------------------------ moving the record
    // The four navigation buttons and their actions: whole table, or the active filter's list.
    void Button1Click(Direcao direcao);
    void BotaoCodigoClick();    // F6, "Ir Para" a key
    void BotaoNomeClick();      // F3, the attendances of a patient by name
    void DBGrid4DblClick();     // the attendance of the exam row
    void SpeedButton13Click();  // by guide number
    void SpeedButton18Click();  // the appointment book
    void Button5Click();        // "WorkList"

    // Ctrl+N and Ctrl+E on "Conta-F10": a new or the current treatment period in its dialog.
    void NovoTratamento();
    void EditaTratamento();

    // ------------------------------------------------------------ totals and small buttons
    void DBEdit2DblClick() override;
    void DBEdit5DblClick() override;
    // The inpatient item grid in focus: its fixed cells and its neighbour's emphasised, the
    // period grid shrunk; leaving puts them back.
    void DBGrid32Enter() override;
    void DBGrid32Exit() override;
    void w_FichaExameClick();
    void CPSOBSAfterInsert();
    void CPSOBSAfterPost();
    // "SMS para Paciente": the warning against payment scams to the attendance's mobile phone.
    void SpeedButton19Click();

    // ------------------------------------------------------------ exam requests by procedure type
    // The exam request of the attendance for the type letter that begins the entry's caption
    // ("@": every type), in the installation's layout, and the bench hand-over of "E".
    void AAparelhosEspeciais1Click(QAction* entrada);
    // The professional filter of the account and exam prints: "Todos" unless the user typed
    // a code (asked only outside the complete record and with more than one procedure item).
    QString PerguntaFiltroProfissional();
    // The professional's code of a filter that counts (digits only, not "Todos"), else null.
    static std::optional<int> ProfissionalDoFiltro(const QString& filtro);

    // ------------------------------------------------------------ account prints
    // "&1 - Conta Padrão" and "&2 - Somente Cobrança Própria" (data 7) of PopConta2 (their
    // actions are declared with the account print menu below).
    // The standard account: the record's checks, the individual fee reminder, the
    // professional filter, the statement, then the print stamps and the discharge question.
    void N1ContaPadro1Click(QAction* entrada);
    // "&4 - Conta Médica RX" and "&3 - Conta Médica II" of PopupMenu2; "&9 - Laudo de Autor.  p/
    // Diagnose" of PopConta2 is `N10ContaMedicaII1`.
    void N3ContaMdicaRX1Click();
    void N10ContaMedicaII1Click();

    // ------------------------------------------------------------ custom documents and terms
    // A template of "&6 - Personalizado" in the layout of the first template named like its
    // caption (letter case aside); portrait when none is.
    void ImprimeModeloPersonalizado(const QString& caption, int indice);
    // A term of PopTermo, landscape or portrait by its own template.
    void ImprimeModeloTermo(const QString& caption, int indice);
    void w_TermoBirvoClick();

    // ------------------------------------------------------------ receipts and the financial tab
    void w_ReciboClick();
    // Before the print menu opens: false when the private attendance lacks its instalments.
    bool PopupMenu2Popup();
    // "Financeiro": the attendance's receivable loaded into the payment frame.
    void TabSheet10Show() override;
    void IncluirTratClick();
    // F1 in the plan while the header is edited: the plan look-up. True when consumed.
    bool w_ConvenioKeyDown(int tecla);
    void w_PacienteChange();

    // ------------------------------------------------------------ handlers other parts fill
    void tipoPlanserv();
    void Convmotivoaltatiss();
    void LoadProntuario();
    void MudaCorObrigatorio();
    void MostraFotoPaciente();
    void AbreImagensCPS() override;
    void SpeedButton65Click();   // "Prioridade"
    void SpeedButton10Click();   // "Destino do Usuário"

    // ------------------------------------------------------------ mandatory fields and focus colours
    // Every data edit, rich edit, combo and lookup combo of the form coloured by focus and
    // by its "Tag" property (1 = mandatory); `sender` is the control whose event fired.
    void DestacaCampoFocado(QObject* sender = nullptr) override;
    void w_ProdutoEnter() { DestacaCampoFocado(); }
    void w_DataSolEnter() { DestacaCampoFocado(); }
    void w_MatriculaExit();

    // ------------------------------------------------------------ the header laid out for the plan
    void w_ConvenioExit();
    void w_GuiaEnter();
    void w_GuiaDblClick();
    void SemBiometria1Click();   // "Sem Biometria"
    void Reviso1Click();         // "Revisão"
    void SpeedButton59Click();   // "Verificar a Elegibilidade do Paciente"
    // The display label of CPS1.A_GUIA by the guide label the plan gave.
    void RotuloColunaGuia();

    // ------------------------------------------------------------ header look-ups, quick fills and hints
    // F1 in the main or the death diagnosis: the CID picker into that field's column.
    bool w_Cid10KeyDown(QWidget* campo, int tecla);
    void SB_PesqCidProcClick();
    void SpeedButton48Click();   // "Busca CID" of the death diagnosis
    void SpeedButton49Click();   // "Buscar Cid por Procedimento" of the death diagnosis
    void SB5Click();             // "Busca Profissional"
    bool w_MedicoKeyDown(int tecla);
    bool w_RCMKeyDown(int tecla);
    bool w_SolCNPJKeyDown(int tecla);
    bool DBGrid1KeyDown(int tecla);   // the secondary diagnoses (XEDBGrid1)
    void DBGrid1EditButtonClick();
    void w_EspecialidadeEnter();
    // Space and Enter in the guide place, validity and authorization fields; true when consumed.
    bool teclaDePreenchimento(QWidget* campo, int tecla);
    void w_Cid10MouseDown();
    void w_EspecialidadeMouseDown();
    void w_MatriculaMouseDown();
    void w_SolCNPJMouseDown();

    // ------------------------------------------------------------ rights, keys and record actions
    void FormShow();
    // The function keys of the form; true when the key was one of them.
    bool FormKeyDown(int tecla);
    void ActEditarExecute();
    void ActCancelarExecute();
    // "Cancelar-ESC": the logged user and the record's rights read again, the header's
    // changes abandoned after the question unless an inpatient-account grid has the focus.
    void NaoConfirmarClick();
    // The question "Cancelar Atualizações no Registro?" and, unless No, the header's
    // changes cancelled; an include goes back to the last attendance (its photo reloaded
    // when asked).
    void CancelaAtualizacoes(bool recarregaFoto);
    void ActImprimirExecute();
    // "Excluir": the attendance deleted after its refusals, with the reason asked for.
    void ExcluirClick();
    // The materials grid's menu: the selected material and drug items deleted.
    void ExcluirRegistrosSelecionados1Click();
    // "Gravar" (Ctrl+G, "Confirmar"): the header checked, posted and its rows written.
    void ActGravarExecute() override;
    // The checks of the save, in its order (xCadCPSGravar.cpp). confereMotivoDaAlta is
    // false when the save stops for a missing death certificate or CID.
    void confereAntesDeGravar(bool inclui, bool altera, const QString& tipo, int kind);
    bool confereMotivoDaAlta(bool editando, const QString& tipoEmpresa, bool& desativaPaciente);
    void exigeCamposDoPlano(const QString& tipo, int kind, const QString& tipoEmpresa, const QString& principal);
    void confereAlta(bool altera, const QString& tipo, int kind);
    // Ctrl+arrows and the navigation buttons' actions, only while browsing.
    void NavegaPorAcao(Direcao direcao);

    // ------------------------------------------------------------ field and shortcut handlers
    bool w_PlanoKeyDown(int tecla);   // F1 in the sub-plan or product: the plan picker
    void w_LeitoEnter();
    void AcompanhanteShow();
    void AcompanhanteHide();
    void SpeedButton35Click();   // "Preencher Alta"
    void sbAtalhoObservacaoClick();
    // "Triagem": offered for a saved emergency attendance of a patient of 14 or more.
    void ValidaLancMarcEmg();
    void bbLanMarcaEmergClick();
    // The plan's emergency fee posted once when the patient waited longer than the plan
    // allows; true when it was posted now.
    bool LancaTaxaEmergencia(const QDateTime& agora);

    // ------------------------------------------------------------ discharge group
    void wDa_AltaClick();        // "Data da Alta": the discharge date and time filled
    void w_MotivoClick();        // the discharge reason chosen: its code stored in MOTIVO
    void PerguntaDarAlta() override;      // before printing the account and the guides
    void w_DS2Click();           // "Cancelar Desistência"
    void SpeedButton3Click();    // "Limpar" beside the guide validity
    void SpeedButton17Click();   // beside "Início Atendimento Médico"
    void SpeedButton64Click();   // "Limpar Validade Carteira."
    void BitBtn12Click();        // "Auditoria" of the discharge

    // ------------------------------------------------------------ header exit checks and status
    void w_PacienteExit();
    void w_EspecialidadeExit();
    void w_GuiaExit();
    void w_MotivoExit();
    // False when the answer was refused (the group back on "Sim").
    bool DBRadioGroup1Click();
    // False when the status was refused (the combo back on the attendance's status).
    bool w_SituacaoClick();

    // ------------------------------------------------------------ following the shown attendance
    void DBEdit1Change();
    // Treatment periods of an inpatient account left open longer than `TravaTratDias` closed.
    void FechaTratamentosVencidos(const QDate& hoje);
    void CarregaFotoPaciente(QLabel* foto);
    void PageControl3Change();
    void DeletadosCalcFields();
    void ListaPacienteCalcFields();

    // ------------------------------------------------------------ lists, navigation, display aids
    void DBGrid1DblClick();
    void GridTodosCPSDblClick();
    void SpeedButtonGuiaClick();   // "Busca pela Guia Internamento"
    void DestacaAbaAtiva();
    void Label137Click();
    void Label91Click();
    void Label92Click();
    void Label96Click();
    void SpeedButton14Click();   // "Filtrar Atendimento"
    // The optional columns of the procedure and material grids, by their menu entries' ticks.
    void PreSenha1Click();
    void erminal1Click();
    void GlosaDesconto1Click();
    void UnidadedeNegocio1Click();
    void ExibirColunaUnidadedeNgocio1Click();
    // The cells of the day's list and of the requested exams: odd rows striped, risk classes
    // in their colours.
    void DBGrid1DrawColumnCell(ui::DBGrid& grade);

    // ------------------------------------------------------------ the account pages' controls
    // Entering the period and material grids saves the header first; their titles show
    // which grid has the focus.
    void DBGridInter2Enter();
    void DBGridInter2Exit();
    void GridMatMedEnter();
    void GridProcedimentoExit();
    void IrparaCadastrodeProcedimento1Click();    // "Dados do Procedimento" of the procedures
    void irparaCadastrodeProcedimentos1Click();   // the same of the inpatient fees
    void SpeedButton45Click();   // "Transfeir Procedimentos/Taxas Entre Tratamentos"
    // The enabled state of the inpatient account's and the nutrition's buttons.
    void xInter31StateChange();
    void xInter32StateChange();   // the same buttons, by the period's materials
    void xCPSNUTStateChange();
    void w_Cid10Exit();
    void w_DataSolExit();

    // ------------------------------------------------------------ actions and menus
    // "&1 - Ficha de Atendimento" and "&6 - Personalizado" (the installation's templates).
    void N1FichadeAtendimento2Click();
    // The record tab's clinical prints: surgeon's and anaesthesia reports, the printed
    // prescriptions, the pre-anaesthetic records and the nursing history.
    void BitBtn23Click();
    void BitBtn24Click();
    void BitBtnPrescClick();
    void BitBtn160Click();
    void BitBtn17Click();
    // The attendance's document folder: the root of pasta_prontuario when "Gerar PDF" is
    // ticked and no general record gathers (its prontuario_<attendance> subfolder made),
    // else empty. A root that does not exist stops the click after its message.
    QString pastaprontuario();
    // Where a document of the record tab goes: the general record while it gathers, the
    // attendance's folder, else the preview.
    SaidaProntuario saidaProntuario();
    void BitBtn14Click();   // "Conta Médica" of the record tab
    void BitBtn21Click();   // "Laudo"
    void BitBtn2Click();    // "Admissão"
    void BitBtn20Click();   // "Prorrogação"
    void BitBtn25Click();   // "Rel. Alta"
    // The folder's other documents (xCadCPSPastaDocumentos.cpp): the vital-signs chart, the
    // patient control sheet, the admission cover, the admission request guide, the OPME
    // request, the evolutions and the read-only risk classification.
    void BitBtn27Click();     // "SV"
    void BitBtnCtrlClick();   // "Controle"
    void BitBtn18Click();     // "Capa Inter."
    void BitBtn19Click();     // "Autorização"
    void BitBtn22Click();     // "OPME"
    void BitBtn29Click();     // "Classe Risco"
    void EvolucoesDaPasta();  // what "Evoluções" makes of the folder rule
    // The file of the attendance's folder for `arquivo`, when the output goes to the folder
    // (the folder made); else empty. A missing root stops the click after its message.
    QString arquivoDaPasta(const QString& arquivo);
    // The record tab's signature rule: put without asking while the general record gathers,
    // with "Ass. Digitali." ticked, off the record tab or, `tambemTotal`, while the whole
    // record runs; else asked. Null when the professional has no such image or the user
    // declined.
    QImage assinaturaDoDocumento(int medico, const QString& nome, bool tambemTotal);
    // The responsible professional's initials on a guide printed by the record: put when
    // the whole record runs, else offered when stored; otherwise the picture stays empty.
    void CarregaRubricaMedico(report::Picture& assinatura);
    // "Adicionar no Prontuário Geral" beside each document button of the record tab.
    // The general record's pages: the ticked documents in the record's fixed order, each
    // button adding its reports while UnirRelatorio is set (cleared again on every way out).
    void RelatoriosAddReports();
    // "Prontuário Geral": the general record, previewed.
    void ImprimeProntuarioGeral() override;
    // "F - Outros Formulários" > "Cirurgia": the boxed surgery form for handwriting.
    void Cirurgica1Click();

    // ------------------------------------------------------------ composite reports (xCadCPSCompostos.cpp)
    // Each made by its first use and kept while the record lives; its handler lists its pages
    // anew each time it prepares.
    void Relatorios2AddReports(CompostoCPS& composto);            // the cervical programme
    void Relatorios3AddReports(CompostoCPS& composto);            // the emergency sheet
    void Relatorios4AddReports(CompostoCPS& composto);            // the evolution sheet, TipoEvolucao
    void Relatorios_transfusaoAddReports(CompostoCPS& composto);  // the transfusion request
    void FichaGTACompAddReports(CompostoCPS& composto);           // the outpatient treatment guide
    void QRPrescricaoAddReports(CompostoCPS& composto);           // the emergency prescription
    void QRCompositeReport2AddReports(CompostoCPS& composto);     // the nursing assessment codavalpublic
    // The composite, made when missing (also after the close released it).
    CompostoCPS& Composto(QPointer<CompostoCPS>& composto);
    // Previews it through the attendance sheets' output.
    void MostraComposto(QPointer<CompostoCPS>& composto);
    // The evolution sheet of TipoEvolucao, or the emergency sheet where FichaEmergZUNTA is "S".
    void ImprimeEvolucaoOuEmergencia();
    // "&I - Ficha de Pronto Atendimento (Parte 2)".
    void FichaPerscrio1Click();
    // "Guia de Tratamento Ambulatorial (GTA)".
    void GuiadeTratamentoAmbulatorialGTA1Click();
    // The nursing assessment `avaliacao` of the record print run, both pages in one job.
    void ImprimeAvaliacaoEnfermagem(int avaliacao) override;

    // ------------------------------------------------------------ the raw labels (xCadCPSEtiquetas.cpp)
    void N4Etiqueta1Click();                       // "&8 - Etiqueta"
    void ImprimeEtiquetaAtendimento();
    void ImprimeEtiquetaPaciente();                // "10 - &Etiqueta Simples"
    void CImpressodeEtiquetas1Click();
    void MEtiquetaBematech1Click();
    void FFormulrioContinuodeFichadeAtendimento1Click();
    void HEtiquetaCdigodeBarraLaboratrio1Click();
    void IEtiquetadeAtendimentoPadroTREVANO1Click();
    void OEtiquetaGT420tIdentificaodoPaciente100mmcomprimentopor40dealtura1Click();
    void LEtiquetaGrandeModeloII1Click();          // the large label of model II, previewed
    void SpeedButton62Click();                     // "Imprimir": the laboratory labels and receipt

    // ------------------------------------------------------------ the label print forms (xCadCPSEtiquetasFormas.cpp)
    void SBEtiquetaClick();                               // "#": the identification label
    void DImpressodeEtiquetasAMB1Click();                 // "&G - Impressão de Etiquetas AMB"
    void N14EtiquetaCodigoBarraInternamento1Click();      // the bar-code identification label
    void NEtiquetaPulseiraGC420t1Click();                 // "N - Etiqueta GC420t (Pulseira)"
    void IEtiquetaGrandeModeloIII1Click();                // "&J - Etiqueta Grande Modelo III"
    void ImpressodeEtiqueta1Click();                      // "&1 - Impressão de Etiqueta" (exams)
    void ExamesparaTubodeColeta1Click();                  // "Exames para Tubo de Coleta"
    void bbEtiqueDietaEnteralClick();                     // "Etiqueta" of the nutrition tab
    void ImprimeEtiquetaPacienteFormulario();             // the simple label through the driver
    void CImpressodeEtiquetasCodigoBarra();               // the inpatient label through the driver
    void criaEntradasEtiquetasFormas();

    // ------------------------------------------------------------ another plan and the ANS data (xCadCPSComplementar.cpp)
    // "Criar CPS complementar em outro convênio": a new attendance of the patient for the
    // plan typed, with the first procedure item and the materials flagged "B" moved to it.
    void SpeedButton52Click();
    // "Copiar Dados da ANS do último atendimento".
    void sbCopiaDadosANSClick();

    // ------------------------------------------------------------ record summary and images (xCadCPSProntuario.cpp)
    // The summary LoadProntuario shows, of attendance `codigocps`.
    QString TextoProntuario(int codigocps);
    void BancoImagensConfirmarClick();   // "Gravar Imagem"
    void BancoImagensScannerClick();     // "Scannear"

    // ------------------------------------------------------------ the internment page (xCadCPSInternamento.cpp)
    void w_CidadeEnter();
    void SpeedButton31Click() override;           // "Copiar Endereço do Paciente"
    void BotaoBoletimInternaClick();     // "Boletim de Internação"
    void BotaoInternaClick();            // "Termo de Responsabilidade Internação"
    void BitBtn4Click();                 // "Aos visitantes"
    void BitBtn8Click();                 // "Normas para acompanhamento em pediatria"
    void BitBtn28Click();                // "Folha de identificação de Leito"
    void BotaoObstetricaClick();         // "Informações s/ Internação Obstétrica"
    void PageControl5Change();
    void AlteraNutClick();
    void GravaNutClick();
    void CancelaNutClick();
    void BotaoAuditoriaNutricaoClick();
    void EscalaMedicaAfterInsert();
    void EscalaMedicaBeforePost();
    void EscalaMedicaA_MEDICOSValidate(db::Field& campo);
    void GridMedAcompanhanteEditButtonClick();
    void DBMemo7Exit();
    void TabSheet8Show();
    void SpeedButton53Click();           // "Preencher Data" of "Trava da CPS"
    void SpeedButton54Click();           // "Limpar"
    void Inter4KAfterInsert();
    void Inter4KAfterPost();
    // The attendance's nutrition row, made on first need (MAPA "S"); a row another
    // workstation made meanwhile is reopened rather than refused.
    void GaranteNutricao();
    // The request of a print of the record: the attendance, the output, the ward, bed and
    // principal procedure as the record shows them.
    PedidoImpressaoCPS PedidoImpressao(bool direto) const;
    // A print run on the plan's company, the company found put back on every way out.
    void ImprimeNaEmpresaDoPlano(const std::function<void(const PedidoImpressaoCPS&)>& impressao, bool direto);

    // ------------------------------------------------------------ the attendance print menu (xCadCPSMenuAtendimento.cpp)
    // "Ficha de Atendimento": items being typed offered for saving, the financial check,
    // the SUS forms by the plan's kind, the menu over the button.
    void BitBtn1Click();
    // Each time the menu opens: its entries by the plan's kind and the patient's sex.
    void PopAtendimentoPopup();
    // What a print entry of the record's menus asks for.
    struct ConvencaoImpressao {
        bool soPrevia = false;   // previewed even with "Enviar para Impressora"
        bool empresa = false;    // on the company that bills the plan
        bool branco = false;     // "Imprimir Formulário em Branco?"
        bool paciente = false;   // the shared patient on the attendance's
        bool feminino = false;   // women only
    };
    // Runs the print with the conventions applied; false when it was refused (its box shown).
    bool ImprimeComConvencoes(const ConvencaoImpressao& convencao,
                              const std::function<void(const PedidoImpressaoCPS&)>& impressao);
    // "Ficha da Apac SUS": the APAC request report, printed or previewed.
    void FichaApacClick();
    // "&9 - Impressos do Atendimento Profissional": the professional's documents of the
    // attendance, modally, on the plan's company.
    void N9ImpressosMdicos1Click();
    // ------------------------------------------------------------ the exam shortcuts (xCadCPSExamesAtalhos.cpp)
    // "Drena Exames" of "Conta-F7" and of "Conta-F10": the exam drain of the attendance,
    // modally, made at its first use and kept.
    void SpeedButton57Click();
    void SpeedButton1Click();
    // "Lista de Exames Solicitados": the exams requested for the attendance, previewed.
    void w_ExamesClick();
    void ligaExamesAtalhos();
    // ------------------------------------------------------------ the attendance sheets (xCadCPSFichasAtendimento.cpp)
    // "&4 - Controle de Terapia": the count (1 to 999), the professional, the times and the
    // professional's scanned signature, on the plan's company.
    void N4ControledaFisioterapia1Click();
    // "&2 - Ficha de Acompanhamento": the specialty required; the SUS admission sheet where
    // the installation prints it there, else the attendance sheet titled as a follow-up;
    // the attendance stamped as printed once the sheet was produced.
    void N2FichadeAcompanhamento1Click();
    // The first print's user written on the attendance (only while it was never printed).
    void GravaCarimboImpresso();

    // ------------------------------------------------------------ the smaller prints (xCadCPSImpressosOutros.cpp)
    void AtestadodeCompra1Click();               // "&J - Atestado de Comparecimento", previewed
    void FichadeSultura1Click();                 // the suture sheet, a new one for each preview
    void BoletimAIH1Click();
    void FichaPrAtendimento1Click();             // on the plan's company, the patient positioned
    void FichadeAtendimentoAmbulatrial1Click();  // blank question; printed by "Enviar para Impressora"
    void SolicicExameProcedimento1Click();       // the diagnosis authorization in its city, else the request
    void FichaAnestesia1Click();
    void FichaObsttrica1Click();                 // front and back previewed
    void RelatrioPrescrioMdica1Click();          // blank question; the ward and bed shown
    void FormulriodeAudiometria1Click();         // blank question
    void RequisiodeMamografia1Click();           // the requisitions: blank question, front then back
    void ResultadoMamografia1Click();
    void RequisioExameCitopatolgico1Click();
    void RequisioHistopatolgico1Click();
    void Citopatologico1Click();                 // women only: the programme's requisition
    void SolicitaoTransfusodeSangue1Click();
    void FichaAcompanhamentoNova1Click();        // the nursing evolution
    void EAvisodeAlta1Click();                   // "&B - Aviso de Alta"
    void N3PronturioMdico1Click();               // the professional's record, on the plan's company
    void FichaAdminissoFrente1Click();           // the admission checklist, front and back
    void FichaAdmissoVerso1Click();
    void FichadeInfecoHospitalar1Click();
    void FichadeInternao1Click();
    void NFichaAtendimentoSUS1Click();           // the SUS bulletin; the specialty required
    void SolicitaodeDiria1Click();               // the daily-rate requests, previewed
    void SolicitaodeDiriadeAcompanhante1Click();
    // ------------------------------------------------------------ view and print handlers (xCadCPSVisao.cpp)
    void ExibirCustodoMatMed1Click();
    void ExibirAutorizao1Click();
    void Parceiro1Click();           // the procedures' partner column while ticked
    void ExibirCampoCusto1Click();   // the materials' cost column while ticked
    void ExameSelecionado1Click();   // the exam request of the procedure item the grid stands on
    void TabSheet11Show();
    void CheckBox25Click();
    void CheckBox3Click();
    void AlteraoTipodeFatura1Click();
    void I1Click();
    void JGuiadeEncaminhamentoPlanservClick();

    // ------------------------------------------------------------ small handlers (xCadCPSPequenos.cpp)
    void w_DataEnter();               // without an attendance type the type box takes the focus
    void w_DataAutorizaDblClick();    // "Data Autorização" takes the attendance date while edited
    // Refuses (message and abort) while the attendance has no responsible professional.
    void w_EspecialidadeClick();
    void AjudaClick();                // the record's help topic

    // ------------------------------------------------------------ the account print menu (xCadCPSMenuConta.cpp)
    // "Conta Médica": the TISS attendance type first; then the account menu, once its opening
    // checks passed, or on a military installation "Conta Médica II" at once (also "&3 -
    // Conta Médica II" of PopupMenu2).
    void BitBtn3Click();
    // Each opening of the menu: the checks of the attendance (a failed one raises db::Abort
    // after its message) and the entries that suit it and its plan.
    void PopConta2Popup();
    // The opening's menus from the text models: the custom forms' captions and entries by
    // installation, and the terms of "Termo".
    void MenusDaAbertura();
    // The account grids' columns, captions and entries the installation and the rights
    // decide: at creation, and at each activation (price and charge columns, by attendance).
    void ColunasDaCriacao();
    void ColunasDaAtivacao();

    // ------------------------------------------------------------ internment prints (xCadCPSImpressos.cpp)
    void BitBtn6Click();   // "Capa de Internamento" (also "Capa Inter." of the record page)
    void BitBtn5Click();   // "Termo" and "&5 - Termo de Responsabilidade"
    void Folhade1Click();  // "Folha de Internação e Alta em Obstetricia"

    // ------------------------------------------------------------ the record print run (xCadCPSProntuarioTotal.cpp)
    void Pronturio1Click();   // "Prontuário": every document of the attendance, one after the other
    void BitBtn26Click();     // "Evoluções"
    // "Prontuário Formato RO Vadara": the whole record shown, exported, encoded and posted
    // with its signatures to the custody service (xCadCPSCustodia.cpp).
    void PronturioConfia1Click();

    // ------------------------------------------------------------ the components the tests reach
    // (xCadCPSComponentes.cpp; the components themselves are in the private part)
    QAction* N3ContaMdicaRX1() const;
    QAction* ExcluirRegistrosSelecionados1() const;
    QLabel* Label137() const;
    QLabel* Label91() const;
    QLabel* Label92() const;
    QAction* PreSenha1() const;
    QAction* erminal1() const;
    QAction* GlosaDesconto1() const;
    QAction* UnidadedeNegocio1() const;
    QAction* ExibirColunaUnidadedeNgocio1() const;
    QPushButton* SpeedButton45() const;
    QLabel* LBLaudo() const;
    db::DataSet* CPSOBS() const;
    db::DataSet* EscalaMedica() const;
    db::DataSet* Inter4K() const;
    db::DataSet* AtendAnterior() const;
    db::DataSet* CPS6() const;
    db::DataSet* Deletados() const;
    db::DataSet* MotivoAltaTiss() const;
    db::DataSet* CPSOftalmo() const;
    db::DataSet* NotaCirurgica() const;
    db::DataSet* ListaPaciente() const;
    db::DataSet* Alas() const;
    db::DataSet* Leitos() const;
    QWidget* Panel25() const;
    QPushButton* BotaoCodigo() const;
    QPushButton* BotaoNome() const;
    QPushButton* SpeedButton14() const;
    QPushButton* w_Exames() const;
    QPushButton* SpeedButton65() const;
    QPushButton* SpeedButton10() const;
    QLabel* lbFiltro() const;
    ui::DBCheckBox* DBCheckBox1() const;
    QLabel* Label63() const;
    QLabel* Label34() const;
    QComboBox* w_ProdutoPSF() const;
    QCheckBox* w_TipoFiltro() const;
    ui::DBEdit* w_Produto() const;
    ui::DBEdit* w_UltPagto() const;
    ui::DBEdit* w_RCM() const;
    ui::DBEdit* w_SolCNPJ() const;
    ui::DBEdit* w_Convenio() const;
    ui::DBEdit* w_Plano() const;
    ui::DBEdit* w_Hora() const;
    ui::DBEdit* w_Matricula() const;
    ui::DBEdit* w_grupoSUS() const;
    ui::DBEdit* w_Cid10() const;
    QPushButton* SB2() const;
    QPushButton* SpeedButton13() const;
    QPushButton* SpeedButtonGuia() const;
    QPushButton* SpeedButton32() const;
    QPushButton* SpeedButton19() const;
    QPushButton* SBEtiqueta() const;
    QPushButton* SpeedButton2() const;
    QPushButton* SpeedButton3() const;
    QPushButton* sbAtalhoObservacao() const;
    QPushButton* BotaoInterna() const;
    QPushButton* w_DS2() const;
    QComboBox* w_TipoAtende() const;
    QComboBox* w_Especialidade() const;
    QComboBox* w_TipoAtend1() const;
    QComboBox* w_Origem() const;
    QComboBox* w_Motivo() const;
    QGroupBox* GroupBox1() const;
    QGroupBox* GrupoGravidade() const;
    QGroupBox* GrupoAlta() const;
    QGroupBox* GrupoAns() const;
    QGroupBox* GrupoOutros() const;
    ui::DBRadioGroup* DBRadioGroup1() const;
    QLabel* Label7() const;
    QLabel* Label8() const;
    QLabel* Label83() const;
    ui::DBEdit* w_ValidadeGuia() const;
    ui::DBLookupComboBox* w_MotivoAltaTiss() const;
    QWidget* x_Rat() const;
    ui::DBEdit* w_HoraSaida() const;
    ui::DBEdit* w_DataFatura() const;
    ui::DBEdit* w_SolTipo() const;
    ui::DBEdit* w_DataSol() const;
    ui::DBEdit* w_Validade() const;
    ui::DBEdit* w_CidObito() const;
    ui::DBEdit* DBEdit22() const;
    ui::DBEdit* w_Autorizacao() const;
    QLabel* Label10() const;
    QPushButton* SpeedButton59() const;
    QPushButton* SpeedButton35() const;
    QPushButton* bbLanMarcaEmerg() const;
    ui::DBGrid* XEDBGrid1() const;
    QWidget* PanelAcompanhante() const;
    QWidget* TabSheet6() const;
    QGroupBox* GroupBox3() const;
    QGroupBox* GroupBox2() const;
    ui::DBRichEdit* DBRichEdit3() const;
    QAction* SemBiometria1() const;
    QAction* Reviso1() const;
    QLabel* Estado() const;
    QPushButton* Button1() const;
    QPushButton* Button4() const;
    QPushButton* Incluir() const;
    QPushButton* Excluir() const;
    QPushButton* NaoConfirmar() const;
    QPushButton* BitBtn1() const;
    QPushButton* BitBtn4() const;
    QPushButton* BitBtn5() const;
    QPushButton* BitBtn28() const;
    QPushButton* w_TermoBirvo() const;
    QPushButton* w_FichaExame() const;
    QPushButton* webserviceCancela() const;
    QPushButton* wDa_Alta() const;
    QPushButton* SpeedButton53() const;
    QPushButton* SpeedButton54() const;
    QCheckBox* CheckBox2() const;
    QCheckBox* CheckBox3() const;
    QCheckBox* CheckBox11() const;
    QWidget* Tela1() const;
    QWidget* Imagens() const;
    QWidget* TabProntuario() const;
    QWidget* TabSheet12() const;
    QWidget* TabSheet13() const;
    QWidget* TabSheet7() const;
    QWidget* TabSheet9() const;
    QWidget* tsAcompanhante() const;
    QWidget* PaginasConta() const;
    ui::DBGrid* DBGrid1() const;
    QPlainTextEdit* w_ObsTotal() const;
    QAction* ActIncluir() const;
    QAction* ActCancelar() const;
    QAction* ActEditar() const;
    QAction* Action1() const;
    QAction* Action4() const;
    QMenu* TipoProcedimento() const;
    QMenu* PopExames() const;
    QMenu* PopupMenuBiometria() const;
    QMenu* PopTermo() const;
    QAction* N3PronturioMdico1() const;
    QAction* FichadeProntoAtendimentoParte11() const;
    QAction* FichaPerscrio1() const;
    QAction* N1FichadeAtendimento2() const;
    QMenu* N6Personalizado1() const;
    QPushButton* BitBtn23() const;
    QPushButton* BitBtn24() const;
    QPushButton* BitBtnPresc() const;
    QPushButton* BitBtn160() const;
    QPushButton* BitBtn17() const;
    QCheckBox* chkPDF() const;
    QCheckBox* CheckBox25() const;
    QPushButton* BitBtn14() const;
    QPushButton* BitBtn2() const;
    QPushButton* BitBtn20() const;
    QPushButton* BitBtn21() const;
    QPushButton* BitBtn25() const;
    QPushButton* BitBtn27() const;
    QPushButton* BitBtnCtrl() const;
    QPushButton* BitBtn19() const;
    QPushButton* BitBtn22() const;
    QPushButton* BitBtn29() const;
    QCheckBox* CheckBox4() const;
    QCheckBox* CheckBox28() const;
    QCheckBox* CheckBox22() const;
    QCheckBox* CheckBox21() const;
    QCheckBox* CheckBox8() const;
    QCheckBox* CheckBox27() const;
    QCheckBox* CheckBox12() const;
    QCheckBox* CheckBox13() const;
    QCheckBox* CheckBox14() const;
    QCheckBox* CheckBox18() const;
    QCheckBox* CheckBox17() const;
    QCheckBox* CheckBox15() const;
    QCheckBox* CheckBox16() const;
    QCheckBox* CheckBox19() const;
    QCheckBox* CheckBox20() const;
    QAction* Cirurgica1() const;
    QMenu* EEtiquetas1() const;
    QAction* N4Etiqueta1() const;
    QAction* N10Etiqueta2() const;
    QAction* IEtiquetadeAtendimentoPadroTREVANO1() const;
    QAction* HEtiquetaCdigodeBarraLaboratrio1() const;
    QAction* CImpressodeEtiquetas1() const;
    QAction* MEtiquetaBematech1() const;
    QAction* OEtiquetaGT420t1() const;
    QAction* LEtiquetaGrandeModeloII1() const;
    QAction* DImpressodeEtiquetasAMB1() const;
    QAction* N14EtiquetaCodigoBarraInternamento1() const;
    QAction* NEtiquetaPulseiraGC420t1() const;
    QAction* IEtiquetaGrandeModeloIII1() const;
    QAction* ImpressodeEtiqueta1() const;
    QAction* ExamesparaTubodeColeta1() const;
    QPushButton* SBEtiquetaExame() const;
    QPushButton* bbEtiqueDietaEnteral() const;
    QPushButton* sbCopiaDadosANS() const;
    ui::DBComboBox* w_Cidade() const;
    QPushButton* SpeedButton31() const;
    ui::DBMemo* DBMemo7() const;
    QMenu* N8FormulariosSUS1() const;
    QMenu* N7RequisicaoExames1() const;
    QAction* FichaApac() const;
    QAction* N9ImpressosMedicos1() const;
    QAction* PrNatal1() const;
    QAction* PrNatalVerso1() const;
    QAction* FichaBerarioFrente1() const;
    QAction* EvoluoMedicaInternao1() const;
    QPushButton* SpeedButton1() const;
    QAction* N2FichadeAcompanhamento1() const;
    QAction* N4ControledaFisioterapia1() const;
    QAction* I1() const;
    QAction* ExibirCustodoMatMed1() const;
    QAction* AlteraoTipodeFatura1() const;
    QAction* JGuiadeEncaminhamentoPlanserv() const;
    QAction* Parceiro1() const;
    QAction* ExibirCampoCusto1() const;
    QAction* ExameSelecionado1() const;
    QMenu* DFichasEnfermagem1() const;
    ui::DBEdit* w_DataAutoriza() const;
    QPushButton* BotaoAjuda() const;
    QAction* N1ContaPadro1() const;
    QAction* N7ContaSomenteCobranaPrpria1() const;
    QAction* GuiaConsulta1() const;
    QAction* GuiaProcedimento1() const;
    QAction* N7GuiaProcedimentoSADTVersoTISS1() const;
    QAction* GuiadeOutrasDespesas1() const;
    QAction* GuiadeHonorrioIndividual1() const;
    QAction* N9GuiasTISSGeral1() const;
    QAction* N10ContaMedicaII1() const;
    QAction* N11ContaOdonto1() const;
    QAction* N12RascunhoAIH1() const;
    QAction* PronturioConfia1() const;
    QLabel* Label6() const;
    QCheckBox* CheckBox5() const;
    QPushButton* BitBtn18() const;
    QPushButton* BitBtn26() const;
    QAction* IrparaCadastrodeProcedimento1() const;
    QAction* irparaCadastrodeProcedimentos1() const;
    db::DataSet* Exames() const;
    ui::DBEdit* DBEdit1() const;
    QPushButton* SpeedButton30() const;
    ui::DBEdit* w_Paciente() const;
    ui::DBEdit* DBEdit2() const;
    ui::DBEdit* DBEdit3() const;
    ui::DBEdit* DBEdit5() const;
    QPushButton* Button2() const;
    QPushButton* Button3() const;
    QTabWidget* PageControl3() const;
    QWidget* Tela2() const;
    QWidget* Acompanhante() const;
    // The header's source, the composite reports and prints made at their first use, and the
    // state the tests set or read (a state a test sets is returned by reference).
    db::DataSource* xCPS1() const;
    TRelatorioOPME* RelatorioOPME() const;
    TFicha_CPS* FichaCPS() const;
    QPointer<CompostoCPS>& Relatorios2();
    QPointer<CompostoCPS>& Relatorios3();
    QPointer<CompostoCPS>& Relatorios4();
    QPointer<CompostoCPS>& Relatorios_transfusao();
    QPointer<CompostoCPS>& FichaGTAComp();
    const QList<QAction*>& EntradasTipoProcedimento() const;
    const QColor& CorObrigatorio() const;
    QString& xLeitoEmergencia();
    QString& codavalpublic();
    bool& Assinatura();

    // The controls, datasets and state only the record's own files reach (xCadCPS_p.h);
    // opaque to everyone else.
    struct Private;
    std::unique_ptr<Private> priv;

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void criaDataSets();
    void criaTela();
    QWidget* criaTopo();
    QWidget* criaCabecalho();
    QWidget* criaTotais();
    QWidget* criaRodape();
    void criaPaginas();
    void criaAcoes();
    void criaMenus();
    void criaMenusEtiquetas();
    void criaMenusFichas();
    void criaMenusExames();
    void criaMenusModelos();
    void criaMenusConta();
    void criaImpressosProntuario();
    void criaMenuConta();
    void criaImpressosInternamento();
    void criaPastaProntuario();
    void criaPastaDocumentos();
    // A document button of the record tab's bar, at `posicao` of its layout (-1: at the end),
    // its click running `h`.
    QPushButton* botaoDoProntuario(QWidget* barra, int posicao, const char* nome, const QString& texto,
                                   void (TCad_CPS::*h)());
    void criaProntuarioGeral();
    void criaPaginasConta();
    void ligaEventos();
    void ligaTeclas();
    void ligaExclusao();
    void ligaGravacao();
    static bool editando(const db::DataSet& d);   // in edit or insert   // the form sees every key of its controls first

    // Creation's page rule and the one that follows the attendance afterwards.
    void regraPaginasCriacao();
    bool condicaoAIH() const;
    bool planoSUS() const;
    int tipoAtendimento() const;   // C
    QString tipoInternamento() const;   // T
    int tipoConvenio() const;      // K
    void mostraPagina(QWidget* pagina, bool visivel);
    bool paginaVisivel(QWidget* pagina) const;
    void mostraCodigoLista(QComboBox* lista, const QString& campo);
    void preencheTipoInternamento();
    void preencheOrigens();
    void preencheAcomodacoes();
    void pintaCabecalho(const QColor& cor);
    void perguntaRecalculo();
    void lancaItensSUS();
    // Ensures one automatic SUS item on the attendance; false when it was already there.
    bool garanteItemSUS(const QString& codigo);
    void voltaDoCadastroPaciente();
    void abreInternamento();
    void fechaInternamento();
    void leFinanceiro();
    void posicionaPacienteNovo();
    void reabreMedicosPesquisa();
    void leParametrosSolicitante();   // cpfsolicita and CodUNIMED, once for the form's life
    // Data-change step 3, shared by leaving the plan: guide labels and searches by plan kind.
    void rotulosDaGuia();
    // The steps of the data change, in its order (c: the attendance's kind, k: its plan's).
    void mostraCabecalhoDoAtendimento(int c, int k, bool navegando);
    void ajustaSaidaAoTipo(int c, bool sus, bool navegando, const QString& versao);
    void ajustaPaginasDoInternamento(int c, bool sus);
    void mostraListasDoAtendimento(int c, const QString& versao);
    void reabreTiposTiss(const QString& versao);
    void ajustaCamposAoConvenio(int c, int k, bool sus);
    void mostraPaginasDaInternacao(bool internacao);
    void mostraSituacaoDoAtendimento(int c);
    void mostraPacienteDoAtendimento(bool internacao, bool sus);
    // The plan's display flags on the header's plan, product, last payment and requester.
    void itensDoConvenio(bool ultimoPagamentoSUSSoInternacao);
    // What a move does after the header stands on another attendance.
    void adaptaAoConvenio();
    // The open procedure and material items offered for saving before leaving the account;
    // `procedimento` is the question's first lines for a procedure item.
    void ofereceItensEmEdicao(const QString& procedimento);
    // A move of the header: its controls held still and its data-change handler detached
    // while `passo` runs; afterwards, on every path, both restored, the header refreshed and
    // the totals reopened.
    void moveCabecalho(const std::function<void()>& passo);
    void reabreCabecalho(const QString& condicao, const QVariantMap& valores);
    void destacaGradesInternamento(bool destaque);
    // Moves Dados.Convenio to the attendance's plan when it stands on another one.
    void posicionaConvenioDoAtendimento();
    void criaCamposDoRegistro();
    void criaInternamento();   // the internment page's fields, tabs and their events
    void criaCopiaANS();
    void criaPequenos();
    void criaMenuAtendimento();
    // The small handlers' events; true when a refused click was consumed.
    bool eventoDosPequenos(QObject* alvo, QEvent* evento);
    // The internment page's own events (city list, memo exits); never consumes.
    bool eventoDoInternamento(QObject* alvo, QEvent* evento);
    // The events of the fields above and of the header's data fields; true when consumed.
    bool eventoDosCampos(QWidget* controle, QEvent* evento);
    // The colouring of DestacaCampoFocado with the given focused and optional colours.
    void pintaCampos(const QColor& focado, const QColor& opcional);
    static bool campoDeDados(const QWidget* w);
    // A column of a dataset's current row, trimmed; empty on a closed or empty dataset.
    static QString textoDe(db::DataSet& ds, const char* coluna);
    // The CID picker into a column of the header, which enters edit mode first.
    void escolheCID(const QString& coluna);
    void guiaPorTipoDeConvenio(int tipoConvenio);
    // A period of "Conta-F10" edited in its dialog; `recusa` refuses a billed one.
    void editaPeriodo(const QString& recusa);
    // The revisit list with the given condition line for the attendance being included;
    // true when it had rows (and was shown).
    bool mostraRevisoes(const QString& condicao, int medresp);
    int pacienteJaInternado(int codigopac);   // the stay's attendance, 0 when none
    int guiaJaLancada(const QString& guia);   // another attendance of the plan with it, else 0
    void abreNaChave(int codigocps);          // a list's attendance opened in the header
    void ligaReacoes();   // the events of the handlers that follow the shown attendance
    void ligaRecibos();   // the receipt and financial-tab handlers above
    void criaDobras();            // the fold marks of "Outras Informações"
    void criaColunasOpcionais();  // the column entries of the grid menus
    void criaImpressosOutros();   // the smaller prints' entries
    void criaVisao();             // the view switches and their entries
    void ligaPaginasConta();      // the record's handlers on the account pages' controls
    void mostraLaudo();           // step 7 of the attendance shown: the exam-report status
};

// Is the emergency fee due: `agora` after the arrival plus the plan's hours (whole moments).
bool TaxaEmergenciaVencida(const QDateTime& chegada, int horas, const QDateTime& agora);
// The priority option an age preselects (index of "Determinação de Prioridade"), -1 for none.
int PrioridadePorIdade(int idade);

// The window of the run; null until the first opener creates it.
extern TCad_CPS* Cad_CPS;
