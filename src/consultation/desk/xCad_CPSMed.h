// The physician's desk ("Prontuário Médico"): the day's patients of the professional and
// the record of the attendance being worked on, in one window inside the main window.
// It works on the main data module's current attendance (Dados->CPS1) and appointments
// (Dados->Marcacao) and keeps its own datasets in step with them.
//
// This header is what the rest of the program needs of the desk: its commands by their
// member names, and the components, datasets and state others reach through accessors (a
// page the settings removed is null). The components, datasets and state only the desk's
// own files use are in its private part, xCad_CPSMed_p.h. A record that only reads the
// attendance being edited takes MesaDoRegistro instead.
//
// One class over the files of this folder, by concern:
//   the window and its life
//     xCad_CPSMed.cpp              creation, the reaction to the current attendance, page changes
//     xCad_CPSMedTela.cpp          the components, with the names the other files use
//     xCad_CPSMedComponentes.cpp   the accessors of the components reached from outside the class
//     xCad_CPSMedEstado.cpp        the accessors of the datasets and state reached from outside it
//     xCad_CPSMedDados.cpp         the desk's own datasets
//     xCad_CPSMedConfig.cpp        settings and layout switches of creation and first activation
//     xCad_CPSMedComandos.cpp      keys and the small commands
//     xCad_CPSMedSegueAtendimento.cpp  the pages' datasets following the attendance
//     xLigaConsultorio.cpp         the installer: what the main window and lower libraries ask of the desk
//   the patients' lists and the agenda
//     xCad_CPSMedLista.cpp         the attendance list's conditions
//     xCad_CPSMedListaGrade.cpp    both lists as the physician works them
//     xCad_CPSMedAgenda.cpp        the day's agenda of the desk's professional
//     xCad_CPSMedCopiaAgenda.cpp   the appointment list's menu: copying a day, its columns
//     xCad_CPSMedMarcacao.cpp      transfers and reschedules of appointments
//     xCad_CPSMedStatus.cpp        arrival, no-show, giving up, pause and the slot's lock
//     xCad_CPSMedChamada.cpp       the office call of the patient
//     xCad_CPSMedAgendaCirurgica.cpp  the surgery agenda on "Marc. Cirurgia"
//   the attendance from start to end
//     xCad_CPSMedInicio.cpp        starting an attendance from either list
//     xCad_CPSMedAbertura.cpp      the attendance of an appointment and the arrival
//     xCad_CPSMedGravacao.cpp      saving, the pauses, the reopening, the countdown
//     xCad_CPSMedConclusao.cpp     the checks and the conclusion, and the way back
//     xCad_CPSMedAssinatura.cpp    the record's cloud and advanced e-signatures
//     xCad_CPSMedRisco.cpp         the reception's risk classification and its import
//     xCad_CPSMedTriagem.cpp       the outside triage services' classifications
//     xCad_CPSMedQuadroRisco.cpp   the triage page in risk-classification mode
//   the record's pages
//     xCad_CPSMedEditores.cpp      the record's text editors
//     xCad_CPSMedEvolucao.cpp      evolutions, anamnesis and the gestational age
//     xCad_CPSMedCID.cpp           the attendance's diagnosis and its protocol
//     xCad_CPSMedObstetra.cpp      the obstetric evaluation and the patient CID search
//     xCad_CPSMedOftalmo.cpp       the ophthalmology examination's panel
//     xCad_CPSMedOnco.cpp          the oncology tab
//     xCad_CPSMedProgramas.cpp     the endocrinopathy programme and gynaecology records
//     xCad_CPSMedFisio.cpp         "Fisioterapia": sessions and their agenda
//     xCad_CPSMedCuidados.cpp      the patient control sheet and the dental chart
//     xCad_CPSMedPaciente.cpp      the patient's record, family unit and earlier procedures
//     xCad_CPSMedAlergias.cpp      the patient's allergies
//     xCad_CPSMedPrescricoes.cpp   "Prescrições" and their flags; "Paciente"
//     xCad_CPSMedHistorico.cpp     "Ultimos Atend.": the patient's past in one text
//     xCad_CPSMedUltimosAtend.cpp  "Ultimos Atend.": the list of earlier attendances
//     xCad_CPSMedResumoClinico.cpp "Outros": the clinical summary for a request form
//   exams and images
//     xCad_CPSMedExames.cpp        the exam requests' prints
//     xCad_CPSMedExamesComuns.cpp  the request side of "Exames-F8"
//     xCad_CPSMedLaudos.cpp        "Laudos": exams, reports and the laboratory's values
//     xCad_CPSMedImagens.cpp       the PACS viewer, the image location, the worklist number
//     xCad_CPSMedExDigitais.cpp    "Ex. Digitais": the digital exam images
//     xCad_CPSMedCapturaTela.cpp   an outside viewer's picture taken into them
//   the account
//     xCad_CPSMedConsumo.cpp       the account's items seen from the desk
//     xCad_CPSMedSeletores.cpp     the lookups behind the account and request grids
//     xCad_CPSMedKits.cpp          kits and packages
//   prescriptions and documents ("Receitas")
//     xCad_CPSMedReceita.cpp       "Manual": the prescription item by item
//     xCad_CPSMedReceitaV2.cpp     the prescription frame and the medication models
//     xCad_CPSMedManipulados.cpp   "Prod. Manipulados"
//     xCad_CPSMedImpressos.cpp     "Cadastro": the attendance's documents
//     xCad_CPSMedModelos.cpp       "Modelo": the professional's templates
//     xCad_CPSMedBarras.cpp        the formatting toolbars of both editors
//     xCad_CPSMedReceitasImpressao.cpp  how a document reaches paper
//   prints of the attendance
//     xCad_CPSMedImpressao.cpp     the attendance sheet and the print menus
//     xCad_CPSMedFichas.cpp        the attendance sheets of every layout
//     xCad_CPSMedMenuFichas.cpp    the print menu's items that depend on the attendance
//     xCad_CPSMedFichaConsumo.cpp  "&3 - Ficha de Consumo"
//     xCad_CPSMedImpressoesAtendimento.cpp  admission cover, AIH, chemotherapy, one evolution
#pragma once

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QIcon>
#include <QImage>
#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>
#include <span>
#include <QVariantMap>
#include <functional>

#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Statement.h"
#include "consultation/xGanchosCPSMed.h"

class QAction;
class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTimer;
class TAbasProntuario;
class TCPSOftalmo;
class TDados;
struct CelulaPrescricao;
struct MesaDoRegistro;
struct DocumentoAssinatura;

namespace ui {
struct CellStyle;
class DBCheckBox;
class DBComboBox;
class DBEdit;
class DBGrid;
class DBMemo;
class DBRichEdit;
class DBText;
}  // namespace ui

class TCad_CPSMed : public QWidget {
    Q_OBJECT
public:
    // Creation applies the settings (FormCreate); the first activation the rest.
    explicit TCad_CPSMed(TDados& dados, QWidget* parent = nullptr);
    ~TCad_CPSMed() override;

    TDados& dados() const { return dados_; }

    // ------------------------------------------------------------ top pages
    // The agenda's "Filtrar" (its button "BitBtn1"): the list reopened on its boxes
    // (xCad_CPSMedAgendaCirurgica.cpp).
    void AgendaCirurgica1BitBtn1Click();
    void ligaAgendaCirurgica();

    // ------------------------------------------------------------ risk board
    // (xCad_CPSMedQuadroRisco.cpp) made at creation when the lists are in risk mode;
    // showing the page loads and prints the attendance's protocol.
    void criaQuadroRisco();
    void tsTriagemCPSShowRisco(int codigocps);

    // ------------------------------------------------------------ handlers of the desk's own controls
    void FormCreate();
    void FormActivate();
    void xCPS1DataChange(db::Field* field);
    void xCPS1StateChange();
    void PageControl5Change();
    void PageControl1Change();
    void PageControl2Change();
    void AbasAtendimentoChange();
    void Tela3Show();
    void TabSheet12Show();
    void AbaExamesShow();
    void AbaExamesHide();
    void tsControleShow();
    void tsControleHide();
    void AtualizaAtend();
    void MostraCID();   // the label w_CID from the CID edit

    // Keys and commands.
    bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers);
    bool FormKeyPres(QWidget* foco, int key);
    void ActEditarExecute();
    void ActCancelarExecute();
    void BotaoCodigoClick();
    void BotaoAuditoriaClick();
    void AtualizaTempoTimer();
    void DBEdit77Exit();
    void DBEdit2DblClick();
    void k();   // "Excluir Item"
    void DatadoInicio1Click();
    void HoradoInicio1Click();
    void ermino1Click();
    void HoradoTermino1Click();
    void SpeedButton2Click();
    void AlterarFichadoPaciente1Click();
    void SpeedButton13Click();
    void SpeedButton17Click();
    void SpeedButton16Click();
    void DataSourceStateChange();
    void PageControl1DrawTab(class QPainter& painter, int indice, const QRect& area, bool ativa);
    void PageControl1MouseMove(int indice);
    void PageControl1MouseLeave();
    void CheckBox6Click();
    void ImprimeTermo(const QString& titulo, int indice);
    void BotaoFichaUPAClick();

    // ------------------------------------------------------------ agenda (xCad_CPSMedAgenda.cpp)
    // The agenda of a date, as a click on the calendar loads it.
    void w_DataClick();
    void w_MedicosClick();
    void escolhePeriodo(int periodo);
    void OpcaoM1Click();
    void OpcaoM2Click();
    void OpcaoM3Click();
    void DBGrid1Enter();
    void DataSourceDataChange();
    void w_CodigoKeyDown();   // F1: the professional picker
    // The picture of the appointment's condition on the agenda row being drawn.
    QIcon IconeAgenda() const;

    // ------------------------------------------------------------ opening (xCad_CPSMedAbertura.cpp)
    int LocalizaCPSMarcacao();
    void AbreAtendimentoMarcacao();
    void w_CPSClick();
    void DBGrid1DblClick();
    void Action1Execute();   // Ctrl+D
    void Action2Execute();   // Ctrl+F

    // ------------------------------------------------------------ list (xCad_CPSMedLista.cpp)
    void CarregaListaPacientes();
    void ListaPacienteCalcFields(db::DataSet& ds);

    // ------------------------------------------------------------ risk (xCad_CPSMedRisco.cpp)
    void SpeedButton32Click();
    void BtClassificacaoRiscoClick();
    void PanelTopDblClick();
    // The shared appointments of a professional and a date (the on-duty professional's too).
    void carregaAgenda(int medico, const QDate& data, bool plantonista, int periodo);
    void w_CodigoChange();
    void w_CodigoExit();
    void DBGrid1DrawColumnCell(int row, int column, ui::CellStyle& estilo);

    // ------------------------------------------------------------ patient call (xCad_CPSMedChamada.cpp)
    void ChamarPacienteClick();
    void FimChamadaTimer();
    // The calls' timers stopped (the program's exit).
    void FechaChamadas();
    // The agenda menu's call item as the menu opens.
    void disponibilidadeChamada();

    // ------------------------------------------------------------ status actions (xCad_CPSMedStatus.cpp)
    void PopupMenu2Popup();
    void Registrarsomentenamarcao1Click();
    void NoCompareceu1Click();
    void CancelaroAgendimento1Click();
    void PacientenoCompareceu1Click();
    void PausaAtendimento();
    void w_Cadeado1Click();
    void w_Cadeado2Click();

    // ------------------------------------------------------------ moves (xCad_CPSMedMarcacao.cpp)
    enum class Movimento { Transferir, Remarcar };
    // The appointment picked as the source of a move: its number, the booked values
    // (patient, plan, name, type, notes, phones, procedure) and, for a transfer, its status.
    struct OrigemMarcacao {
        Movimento movimento = Movimento::Transferir;
        int numero = 0;
        QVariantMap valores;
        QVariant status;
    };
    bool MovimentoArmado(Movimento m) const;
    void PanelTransferirClick();
    void PanelRemarcarClick();
    // Writes a move into slot `alvo` in one transaction: the slot is read with its row
    // locked and written only while it has no patient; a transfer empties the source in the
    // same transaction (status 1). False, with nothing written, when the slot is taken.
    static bool EscreveMovimento(db::Database& banco, const OrigemMarcacao& origem, int alvo);
    // Booking on the desk's panel: the patient's code and name checks, "Gravar", the return
    // visit, the prints and the editors' colour.
    void DBEdit20Exit();
    void DBEdit21Exit();
    void r_GravarClick();
    void BitBtn13Click();
    void SpeedButton6Click();
    void PintaEditores();

    // ------------------------------------------------------------ conclusion (xCad_CPSMedConclusao.cpp)
    void BotaoConcluirAtendimentoClick();
    void BotaoDesprotegerClick();
    void ColocarPronturioemAtendimentoNovamente1Click();
    void ColocaroAtendimentoemPausa1Click();
    // The one way back into attendance of a concluded attendance: state 3, no end time and,
    // with `retiraAlta`, its discharge removed within `limitediasalta` days. Only the
    // refusal of a concluded attendance is lifted; false when the attendance is missing.
    bool ReabreAtendimento(int codigocps, bool retiraAlta);
    // The signature document of the current attendance.
    DocumentoAssinatura DocumentoConclusao();

    // ------------------------------------------------------------ CID lookup (xCad_CPSMedCID.cpp)
    void SpeedButton1Click();
    void w_CID10KeyDown();          // F1: the CID lookup
    void w_CID10Exit();
    void SB_PesqCidProcClick();
    void LaudoAIHPreenchido1Click();
    // The health-agency combos show the texts of the attendance's codes.
    void MostraTextosANS();
    // "Informações da ANS" on the attendance; true when it leaves the four fields filled.
    bool PedeCamposANS();

    // The desk's professional (the code edit), 0 when none.
    int ProfissionalDaMesa() const;
    // The record page on screen, and whether a page still exists (a removed one is null).
    QWidget* PaginaRegistro() const;
    bool ExistePagina(const QWidget* pagina) const;
    void MostraPaginaRegistro(QWidget* pagina);
    // The record tab at `indice` among the visible ones; null when there is none.
    QWidget* PaginaVisivel(int indice) const;

    // ------------------------------------------------------------ evolutions and anamnesis (xCad_CPSMedEvolucao.cpp)
    // Page "Evolução": the editor of the entry Evolucao1 stands on. Page "Sinais vitais":
    // the grid of Evolucao. Pages "Anamnese-F5" and "Evolução/Reavaliação-F7": CPSAMEV.

    void Evolucao1BeforeInsert(db::DataSet& ds);
    void Evolucao1AfterInsert(db::DataSet& ds);
    void EvolucaoAfterInsert(db::DataSet& ds);
    void Evolucao1BeforePost(db::DataSet& ds);   // also Evolucao's
    void Evolucao1AfterEdit(db::DataSet& ds);    // also Evolucao's
    void Evolucao1BeforeEdit(db::DataSet& ds);   // also Evolucao's
    void Evolucao1BeforeDelete(db::DataSet& ds); // also Evolucao's
    void EvolucaoDATAHORAValidate(db::Field& campo);
    void EvolucaoDEJECAOValidate(db::Field& campo);
    void Evolucao1CalcFields(db::DataSet& ds);
    void EvolucaoCalcFields(db::DataSet& ds);
    void IncluirClick();
    void AlterarClick();
    void BitBtnGravarClick();
    void BitBtnCancelarClick();
    void ExcluirEvolucaoClick();
    void DataSource1StateChange();
    void BitBtnAnamneseClick();
    void TabAnamneseShow();
    // CPSAMEV reopened for the attendance's patient and the professional of the desk's list.
    void abreCPSAMEVDoProfissional();
    void CPSAMEVAfterInsert(db::DataSet& ds);
    void CPSAMEVAfterEdit(db::DataSet& ds);
    void bbAnamneseClick();
    void Botao2AClick();
    void Botao3AClick();
    void bbVoltaAnamClick();
    void BotaoAdicionarAMEVClick();
    void Botao1IncluirClick();
    void Botao1EIncluirClick();
    void Botao1CancelarClick();
    void XCPSAMEVStateChange();
    void SpeedButton60Click();
    void SpeedButton62Click();
    void SpeedButton63Click();
    void SpeedButton25Click();
    // Binds the one field editor to `campo` of `ds` under `titulo` and shows it, not modal.
    void EditaCampo(db::DataSet& ds, const QString& campo, const QString& titulo);
    // Copies an editor's whole text to the clipboard as rich text (nothing for an empty field).
    void CopiaTexto(ui::DBRichEdit* editor, const QString& campo);
    void DBEdit28Exit();
    void SpeedButton26Click();
    // Creation: the components and the events of this concern.
    void ligaEvolucoes();
    // The main data module's professionals on the logged professional.
    db::DataSet* medicoLogado();   // null when the logged professional is not found

    // ------------------------------------------------------------ attendance history (xCad_CPSMedHistorico.cpp)
    void MontaHistoricoAtendimentos();
    void telaultimosatendShow();
    void ligaHistorico();

    // The page's list of earlier attendances and its handlers (xCad_CPSMedUltimosAtend.cpp):
    // a click shows the record of one attendance and puts the list back on that row.
    void Btn_TodosClick();
    void cbSoEspecialidadeClick();
    void CheckBox2Click();
    void DBGrid13CellClick();
    void ResultadoSeguimentoExit();
    void BTResultadoExame1Click();
    void VisualizarPronturios1Click();
    // The record text of the attendance AtendAnterior stands on, with the patient's anamnesis.
    QStringList TextoAtendimentoClicado();
    // AtendAnterior's list as the check boxes choose it after a click on `codigocps`.
    void RestauraListaAnteriores(int codigocps);
    void ligaUltimosAtend();

    // The record's text editors (xCad_CPSMedEditores.cpp): entering puts the attendance in
    // edit unless it is concluded, leaving saves, font buttons, phrases, the floating field
    // editors, the CID hint, the evolution sheet's arrows and toolbar, the fluid balance.
    // Set by "Não" to the save question: the page change leaves the sheet's edit pending.
    void QueixadoPacienteEnter();
    bool QueixadoPacienteKeyDown(ui::DBRichEdit* editor, int key);   // true when it acted
    void SpeedButton35Click(ui::DBRichEdit* editor);   // also 36, 37, 49 with their editors
    void SpeedButton4Click();
    void CopiaatendimentoMdico1Click();
    void ObservacaoImportanteEnter();
    void ObservacaoImportanteExit();
    void DBMemo1Exit();
    void TabAnamneseHide();
    void SpeedButton50Click();
    void SpeedButton52Click();
    void CPSAMEVBeforeClose(db::DataSet& ds);
    void CPSAMEVBeforePost(db::DataSet& ds);
    void SpeedButton57Click();
    void SpeedButton59Click();
    void w_CID10MouseDown();
    void w_CID10Click();
    void DBMemo25Exit();
    void IBQuery1CalcFields(db::DataSet& ds);
    void xEvolucaoDataChange();
    // The chosen font on the editor's selection, or on its whole text when nothing is selected.
    void AplicaFonteEscolhida(ui::DBRichEdit* caixa);
    void ligaEditores();

    // "Outros": the clinical summary handed to the request form (xCad_CPSMedResumoClinico.cpp).
    void BitBtn17Click();
    // The two parts of the current attendance's summary: the record texts, then the
    // requests and the result.
    QStringList ResumoClinicoTextos();
    QStringList ResumoClinicoExames();
    void ligaResumoClinico();

    // ------------------------------------------------------------ prescriptions and patient tab (xCad_CPSMedPrescricoes.cpp)
    void ListaPrescricaoItemCalcFields(db::DataSet& ds);
    // How a cell of the item grid is drawn, for the row ListaPrescricaoItem stands on.
    CelulaPrescricao celulaItemPrescricao(const QString& coluna, bool selecionada, int linha);
    void TabPacientesShow();
    void ligaPrescricoes();

    // ------------------------------------------------------------ account items (xCad_CPSMedConsumo.cpp)
    void SpeedButton20Click();   // the current procedure item's audit
    void SpeedButton22Click();   // the current material item's audit
    void SpeedButton24Click();
    void TelaConsumoShow();
    void TelaConsumoHide();
    // A title click: the grid's items ordered by that column, the direction alternating.
    void OrdenaPorTitulo(db::DataSet& ds, const QString& campo);
    void DBEdit5DblClick();
    void GridProcedimentoxDblClick();
    void ExcluirExameClick();
    void SpeedButton23Click();
    void xCPS6StateChange();
    void ligaConsumo();

    // ------------------------------------------------------------ kits and packages (xCad_CPSMedKits.cpp)
    void GridProcedimentoKeyUp(int key);
    void SpeedButton9Click();
    void PacoteExameClick();
    void SpeedButton68Click();
    void LancamentoKitConta();
    // The package dialog for the current attendance, without date and professional.
    void AbreIncluirPacote();
    void ligaKits();

    // ============================================================ account pickers, prints and exam links
    // (one block for these concerns, so merges of this header stay simple)
    // Pickers and keys of the account and request grids (xCad_CPSMedSeletores.cpp). The
    // cell's picker button is the double click on it.
    void GridProcedimentoEditButtonClick();
    bool GridProcedimentoKeyDown(int key);   // F1 or a letter; true when it opened a lookup
    bool GridProcedimentoKeyPress(int key);  // Enter walks the columns; true when consumed
    void GridMatMedEditButtonClick();
    bool GridMatMedKeyDown(int key);         // F1 or Space while the item is edited
    void DBGrid3EditButtonClick();
    bool DBGrid3KeyDown(int key);            // F1 or a letter
    void IncluirCPSClick();                  // "Incluir Item (INS)"
    void IncluirExameClick();
    void ligaSeletores();

    // The attendance sheet and the print menus (xCad_CPSMedImpressao.cpp). `tag`: 0
    // preview, 7 the signature's print (direct, with the PDF copy), any other direct.
    void FichadoAtendimentoClick(int tag);
    // The responsible professional's scanned signature for the attendance sheets: only
    // where the workstation signs electronically (config.ini [main]
    // assinaturaeletronica "1"); otherwise, or without a stored one, no picture.
    QImage CarregaAssinaturaMedico();

    // Signing the record (xCad_CPSMedAssinatura.cpp): the cloud signing page over the
    // PDF copies of the evolution (`BotaoAssinaturaNuvem`), the external exams (`assinaturaexames`) and
    // the attendance sheet, or the advanced e-signature of the attendance.
    void BotaoAssinaturaNuvemClick();
    void assinaturaexamesClick();
    void BotaoAssinaturaAvancadaClick();
    // The attendance as the advanced e-signature signs it.
    DocumentoAssinatura DocumentoAtendimentoAssinatura();
    // The record folder's file for `nome` of the current attendance (the attendance and
    // signed-copy subfolders made); empty, after the folder's message, without one.
    QString ArquivoProntuario(const QString& nome);
    void ligaAssinatura();
    void FichadeTodososAtendimento1Click();
    void PersonalizadoClick(QAction* item);
    void FichaEncaminhamento1Click();
    void BotaoEncaminhamentoClick();
    void ActImprimirExecute();                   // Ctrl+I
    // The first layout rule that applies: the emergency sheet, the ophthalmology user, the
    // paired-sheet unit, the triage-driven unit, else the standard sheet.
    static LeiauteFicha EscolheLeiauteFicha(bool tupaa, bool oftalmo, bool pareada, bool upa);
    // The triage summary of a CPSOBS row (columns by name), as the sheet prints it.
    static QString ResumoTriagem(const QVariantMap& obs);
    // Whether the print rebuilds the summary: an empty one always; a filled one up to the
    // 59th day after the attendance, and never while an outside triage import fills it.
    static bool RefazResumoTriagem(const QString& atual, const QDate& atendimento, const QDate& hoje,
                                   bool importacaoExterna);
    void ligaImpressao();

    // Images and reports (xCad_CPSMedImagens.cpp).
    void SpeedButton12Click();
    void SpeedButton14Click();
    void AssociarImagemDICOM1Click();
    void N2RemoverAssociaoDICOM1Click();
    void LAUDOSLABCalcFields(db::DataSet& ds);
    static QString EnderecoPACS(const QString& servidor, const QString& codigocps);
    static QString NomeStatusLaudo(const QString& tipo, const QString& numLaudo, const QString& assinatura,
                                   const QString& statusLab, const QString& laudado);
    static QString DependenciaAtendimento(const QString& codigopla);
    // Hands the PACS viewer's descriptor file to the Web Start launcher; tests replace it.
    static std::function<bool(const QString& arquivo)>& AbreJNLP();
    void ligaImagens();
    // The patient's free-text exam results (the history page's "Resultados"), modal.
    void ResultadosClick();

    // Exam request prints (xCad_CPSMedExames.cpp). `Exames` carries tag 7 in signature mode.
    void ExamesClick();
    void SolicitExtcRel1Click();
    void SolicitExtsRel1Click();
    void SolicitacaoSUS1Click();
    void BotaoCodPrincipalClick();
    void BotaoOrientacaoClick();
    void BitBtn2Click();                        // "Ficha de Atendimento": the print menu
    void tsLaudoShow();
    void tsLaudoHide();
    void ligaExames();
    // ============================================================ prescriptions and printed-form templates
    // (xCad_CPSMedReceita.cpp: the "Manual" page and the prescription prints;
    //  xCad_CPSMedModelos.cpp: the "Modelo" page, the imports, the inner tab changes, the
    //  images of an issued form and the font buttons; the glasses and dental windows)
    // "Manual": the attendance's composed prescription items (Dados->CPS7).
    void IncluirMedicacaoClick();
    void ExcluirMedicacaoClick();
    void ColocarComoPadraoClick();
    void BMIClick();
    void w_MedicamentoKeyDown();   // F1
    void BotaoReceitaMedicaClick();
    // The receituário as it stands (the sizes of the last layout print of the run).
    void ReceitaMedica1Click(bool direto);
    void AbaImpressosShow();
    void AbaImpressosHide();
    void PaginaRegistroReceitas();   // a change of record page, seen from "Receitas"
    // The item grid: the text alone, or (RM_2LINAS_MED "S") drug, quantity and phrases.
    void colunasItensReceita();

    // "Modelo": the professional's templates (RECEITA) and the imports.
    void tsRecManualShow();
    void tsRecManualHide();
    void BitBtn6Click();         // "Incluir novo Impresso"
    void SpeedButton74Click();   // "Auditória - F12"
    void GravarModeloClick();
    void CancelarModeloClick();
    void BuscaModeloChange();
    void ImportaImpressoClick();
    void ImportaDiscoClick();
    void PageControl6Change();
    void BotaoPegaImagemClick();
    void BotaoFonteClick(ui::DBRichEdit* caixa);
    // The template list and the pick list by the owner filter of the user's setting.
    void abreModelos();
    void preencheImportacao();
    void xTabReceitaStateChange();

    // "Cadastro": the attendance's documents (CPSIMPRESSO) written from the templates, with
    // their variables asked (xCad_CPSMedImpressos.cpp).
    void tsCadReceitaShow();
    void BuscaReceitaChange();
    void cbTipoReceitaChange();
    void ExibirMinhasReceitasClick();
    void CheckBox13Click();
    void IncCadImpClick();
    void DelCadImpClick();
    void GravCadImpClick();
    void CanCadImpClick();
    void AdicionaritemaReceitaClick();
    // Applies the current template: tag 0 a new document, 1 appended to the current one,
    // -1 the grid's double click or Enter in the search box.
    void AplicaModelo(int tag);
    void CPSImpressoTITULOValidate(db::Field& campo);
    void xCPSImpressoStateChange();
    void ligaImpressos();
    void filtroDonoImpressos(bool soProprios, const QString& busca);

    // The formatting toolbars and rulers of the document and template editors, and F1 in
    // either: the chosen drug's name at the caret (xCad_CPSMedBarras.cpp).
    void ligaBarrasTexto();
    void InsereMedicamentoNoEditor(ui::DBRichEdit* editor);

    // "Prod. Manipulados": the attendance's compounded products and their prescription;
    // the drugs of each vital-signs entry (xCad_CPSMedManipulados.cpp).
    void DBGrid10DblClick();
    void IncCadManipClick();
    void DelCadManipClick();
    void GravCadManipClick();
    void CanCadManipClick();
    void ImpCadManipClick();
    void xCPSManipuladoStateChange();
    void tsManipuladoShow();
    void ligaManipulados();

    // "Receitas" and "Cadastro de Medicações": the prescription frame over the attendance's
    // items and the medication models (xCad_CPSMedReceitaV2.cpp).
    void ligaReceitaV2();
    void carregaReceitaV2();   // the frame on the attendance the desk stands on

    // The pages' own datasets on the attendance the desk stands on, whichever page is
    // current when it changes (xCad_CPSMedSegueAtendimento.cpp).
    void PaginasSeguemAtendimento();

    // The paper and the prints of a document or template (xCad_CPSMedReceitasImpressao.cpp).
    void ImpCadImpClick();                       // the print entry of both pages
    void imprimirA4();
    void imprimirA5();
    void SpeedButton18Click();                   // the ophthalmology panel's "Imprimir"
    void ligaImpressaoReceitas();

    // The glasses prescription and the dental plans, opened from the specialty sections.
    void BotaoReceitaOculosClick();
    void BotaoTermoOdontoClick();
    void ligaReceitas();
    void ligaModelos();

    // The appointment list's menu: copying the shown day to another one, and the column
    // switches "Idade", "Cidade", "Profissão", "Observação" (xCad_CPSMedCopiaAgenda.cpp).
    void Copiaragendaparadia1Click();
    void Idad1Click(QAction* item);
    // Shows or hides a column of the appointment grid for good (also after the list reloads).
    void mostraColunaAgenda(int coluna, bool mostra);
    void ligaCopiaAgenda();

    // ============================================================ care tabs
    // (xCad_CPSMedCuidados.cpp: the patient control sheet on "Controle" and the dental chart
    //  on "Odontologia"; xCad_CPSMedFisio.cpp: the "Fisioterapia" tab). A page the settings
    // removed takes its components with it: their members are then null.
    void TabSheet15Show();   // the control sheet loads the current attendance
    void TabOdontoShow();    // the dental chart loads the record's patient
    void Odontograma1Panel2Click();   // the chart's legend "Cárie": the chart's own handler
    void tsFisioShow();
    void tsFisioHide();
    void w_ModalidadeClick();
    void CPSFisioAfterInsert(db::DataSet& ds);
    void CPSFisioAfterPost(db::DataSet& ds);
    void SpeedButton39Click();   // the current session copied forward
    void SpeedButton42Click();   // every session of the attendance copied forward
    void SpeedButton40Click();
    void BitBtn15Click();        // the session control sheet
    void BitBtn16Click();        // the period report
    void copiaSessoesFisio(bool todas);
    void ligaCuidados();
    void ligaFisio();

    // ============================================================ programme records, obstetric tab, allergies
    // (xCad_CPSMedProgramas.cpp: endocrinology, nutrition and gynaecology records and
    //  their prints; xCad_CPSMedObstetra.cpp: the obstetric tab's handlers and the patient
    //  CID search; xCad_CPSMedAlergias.cpp: the patient's allergies)
    // Include, change, save, cancel of one record (`qual`: 0 endocrinology, 1 nutrition, 2 gynaecology).
    void NovoRegistroPrograma(int qual);
    void AlteraRegistroPrograma(int qual);
    void SalvaRegistroPrograma(int qual);
    void CancelaRegistroPrograma(int qual);
    void BitBtCopiarEndoAnteriorClick();
    void DBCheckBoxPreNatalClick();
    void BitBtnImpEndoClick();
    void bbImpNutriClick();
    void bbImprimirGinecologiaClick();
    // A print of the programme records for the current attendance (1 endocrinology first,
    // 2 subsequent, 3 nutrition first, 4 subsequent, 5 change of provider, 6 pre-natal form).
    void ImprimePrograma(int impresso);
    // Posts the gynaecology record when it is being edited, its attendance filled.
    void GravaGinecologiaPendente(int codigocps);
    void ligaProgramas();
    void criaRegistrosProgramas();
    void ligaEventosProgramas();
    void montaPaginaEndocrinologia();
    void montaPaginaNutricao();
    void montaPaginaGinecologia();
    void ligaBotoesProgramas();
    void ligaEstadosProgramas();
    void montaMenusProgramas();
    void ligaAbasProgramas();
    // The obstetric tab.
    void SpeedButton3Click();    // "Busca CID do Paciente" of the tab and of the top panel
    void SpeedButton38Click();
    void SpeedButton53Click();
    void SpeedButton54Click();
    bool DBRichEdit37KeyUp(int key);    // true when it acted
    bool DBEdit108KeyDown(int key);
    void DBEdit108MouseDown();
    void ligaObstetra();
    // The allergies of the patient page.
    void AlergiasAfterInsert(db::DataSet& ds);
    void AlergiasCalcFields(db::DataSet& ds);
    void AlergiasBeforePost(db::DataSet& ds);
    void BuscaSubstancia();   // the grid's ellipsis button and F1
    void ligaAlergias();
    // ============================================================ the two patient lists and the attendance's life
    // on the desk (xCad_CPSMedListaGrade.cpp: painting, searches, sort, late; xCad_CPSMedInicio.cpp:
    // the two starts; xCad_CPSMedChamada.cpp: the appointment's panel call; xCad_CPSMedGravacao.cpp:
    // save, pauses, reopen, countdown)
    void DBGrid14DrawColumnCell(int row, int column, ui::CellStyle& estilo);
    // The pictures drawn over a cell of the attendance list, in order, for the row it reads.
    QList<int> IconesCelulaLista(const QString& campo) const;
    void w_BuscaPacExit();
    void Edit5Exit();
    void PageControl11Change();
    void xListaPacienteDataChange();
    void DBGrid1TitleClick(int coluna);
    void ColocarcomoemAtraso1Click();
    void DBGrid14DblClick();
    void IniciaAtendimento();
    void Action4Execute();   // Ctrl+A: the start, then the conclusion
    // The start of the selected appointment that Ctrl+A, Ctrl+D and Ctrl+F share; false
    // when no registered patient is selected.
    bool iniciaDaAgenda();
    // The take-over of the current attendance for `medico`, written only while its stored
    // state is still `estadoLido` (the row held from the re-read to the commit); false,
    // with nothing written, when another workstation changed it or holds it.
    bool AssumeAtendimento(const QVariant& estadoLido, int medico, bool trocaPrincipal);
    // The consultation item of a SUS emergency attendance: at the start (`inicio`) the
    // on-duty placeholder's items of the group go to the logged professional and a group
    // "03" item of the procedure counts; at a save the consultation items do. Without one,
    // an item for `medicoItem` is appended; a failed append is reported.
    void LancaConsultaAutomatica(int medicoItem, bool inicio);
    // The outside triage imports of the installation (none runs unless its flag is "S").
    void pegatolife();
    void pegaSalus(const QString& MostraMensagem);
    // The appointment's call to the waiting-room panel and its repeat.
    void ChamarPaciente1Click();
    void ChamaPainelConnect();
    void TimerChamadaTimer();
    void ConfirmarClick();
    void BotaoPausaClick();
    void MenuItem8Click();
    void MenuItem11Click();
    void TimerTempoAtendTimer();
    void w_TempoAtendExit();
    // The physician's start stamped once on the current attendance (a failure stops nothing).
    void MarcaInicioMedico();
    // The professional's evolution sheet of the patient open, made when missing.
    void garanteFolhaEvolucao(int paciente, int medico);
    // The checks and the reopening of "Desproteger" for the current attendance.
    bool DesprotegeAtendimentoAtual();
    void ligaListas();
    // The ophthalmology examination's panel and the oncology tab (xCad_CPSMedOftalmo.cpp,
    // xCad_CPSMedOnco.cpp).
    void ligaOftalmologia();
    void ligaOncologia();
    // The print menu: the programme-record items shown by the attendance's plan and
    // patient, the report on A5 or A4 (xCad_CPSMedMenuFichas.cpp); the "Laudos" page's grid
    // (xCad_CPSMedLaudos.cpp).
    void ligaMenuFichas();
    void AjustaItensPrograma();
    void FichaAtendimentoA5Click();
    void FichadeConsumo1Click();   // xCad_CPSMedFichaConsumo.cpp
    // `tag` 7 (the signing print) lists only the chargeable services.
    void FichadeConsumoClick(int tag);
    // The attendance tab's admission cover, AIH report, chemotherapy prescription and the
    // evolution page's print of the selected entry (xCad_CPSMedImpressoesAtendimento.cpp).
    void ligaImpressoesAtendimento();
    void ButtonCapaIntClick();
    void N13LaudoAIH1Click();
    void BitBtn7Click();
    void BitBtn1EvolucaoClick();
    void ligaLaudos();

    // ============================================================ the exam tab's request buttons, results and
    // digital images, and the patient page (xCad_CPSMedExamesComuns.cpp: tab changes, "SUS", common exams,
    // packages, the new DICOM study, the results font; xCad_CPSMedLaudos.cpp: the report search and pages;
    // xCad_CPSMedExDigitais.cpp: the image selections, their print and the folder capture;
    // xCad_CPSMedCapturaTela.cpp: the screen capture; xCad_CPSMedPaciente.cpp: the patient page)
    void LancamentoPacotePadrao();
    void PageControl4Change(QWidget* anterior);
    void BotaoSUSClick();
    // A fixed common exam (its tag: 40805018 "Torax P.A.", 40101010 "E.C.G.").
    void ExameComumClick(int tag);
    // The code a fixed common exam posts for the attendance's plan.
    static QString CodigoExameComum(int tag, const QString& nomeConvenio, int fromconvenio, bool tabelaCBHPM);
    // A configurable button: the package of its tag posted as requests.
    void PacoteExameComumClick(int pacote);
    void AssociarNovoDICOM1Click();
    void SpeedButtonFonteResultadoClick();
    void ligaExamesComuns();

    void wPesqExameChange();
    void SpeedButton58Click();

    // The digital exam images' frame (BancoImagensExame as the image bank it is).
    class BancoImagensQuadro* QuadroExame() const;
    void TabSheet8Show();                 // the default selection
    void CheckBox14Click();
    void BotaoCapturaExameClick();
    void CapturaTimer();
    // The kinds of the images of every surgery record of the patient, each under a
    // parameter named by the prefix and its position.
    QList<QPair<QString, QString>> TiposCirurgiasDoPaciente(const QString& prefixoParametro);
    // A picture file stored as a new digital exam image of the attendance.
    void GuardaImagemExame(const QString& arquivo);
    // "Ficha de Atendimento" on "Ex. Digitais": the images printed two per row.
    void ImprimeImagensExame();
    class TImagemLaudo* ImagemLaudo() const;
    void ligaExDigitais();

    // The screen grab of "Ex. Digitais": a picture of the screen, null where the session
    // cannot give one. Tests replace it.
    static std::function<QImage()>& CapturaDeTela();
    bool FormKeyUp(int key);              // true when it acted
    void CapturaTelaExame();
    void ApplicationEvents1Restore();

    // The patient page (the fees page's leaving is TelaConsumoHide, its "Honorários" PageControl2Change).
    static QString EstadoCivilCurto(const QString& civil);
    void IBDataSet1CalcFields(db::DataSet& ds);
    void RegistroPacienteAfterInsert(db::DataSet& ds);
    void xRegistroPacienteStateChange();
    void PageControl7Change();
    void xPacienteStateChange();
    void ConfirmarMoradiaClick();
    void CancelarMoradiaClick();
    void w_AdicionalClick();
    void TabSheet10Show();   // "Controle" of the consumption pages
    void CheckBox11Click();
    void TabProntuarioShow();
    void SpeedButton10Click();
    void ligaPaginaPaciente();

    // ------------------------------------------------------------ the window inside the main window
    // The one instance of the run (null before its first opening).
    static TCad_CPSMed* Instancia();
    // Creates the instance as a maximised child window of `area` without border icons on
    // the first call, restores it maximised on the later ones, and shows the first top page.
    static TCad_CPSMed* Abre(QMdiArea& area, TDados& dados);
    static void Destroi();
    // The desk's "close": as a child window, minimised.
    void Fecha();
    QMdiSubWindow* janela() const;
    // What a record opened from the desk reads of it (the window and the attendance's datasets).
    MesaDoRegistro mesaDoRegistro();

    // The components reached from outside the class (the tests, the documents' installer,
    // the helpers of the desk's files), out of the private part (xCad_CPSMedComponentes.cpp).
    QPushButton* SpeedButton35() const;
    QAction* NovoImopresso1() const;
    QPushButton* IncCadImp() const;
    QPushButton* DelCadImp() const;
    QPushButton* GravCadImp() const;
    QPushButton* CanCadImp() const;
    QPushButton* ImpCadImp() const;
    QPushButton* ImpCadManip() const;
    QPushButton* BitBtn15() const;
    QPushButton* BitBtnIncluir() const;
    QPushButton* bbSalvarEndo() const;
    QPushButton* bbIncluirGinecologia() const;
    QPushButton* bbSalvarGinecologia() const;
    QAction* ConsultaSubNutri() const;
    QAction* FichaNutriSub9() const;
    QPushButton* Confirmar() const;
    QPushButton* NaoConfirmar() const;
    QPushButton* BitBtn2() const;
    QPushButton* BotaoSUS() const;
    QPushButton* BotaoEncaminhamento() const;
    QPushButton* BotaoAssinaturaAvancada() const;
    QPushButton* BotaoCapaInternacao() const;
    QPushButton* BitBtn17() const;
    QPushButton* BotaoImprimir() const;
    QAction* FichadoAtendimento0() const;
    QAction* FichadoAtendimento1() const;
    QAction* FichadeConsumo1() const;
    QAction* LaudoAIH1() const;
    QWidget* TabAnamnese() const;
    QWidget* TabEvolucao() const;
    QWidget* Tela3() const;
    QWidget* AbaExames() const;
    QWidget* AbaImpressos() const;
    QWidget* TelaConsumo() const;
    QWidget* telaultimosatend() const;
    QWidget* TabListaPrescricao() const;
    QWidget* TabEvoluc() const;
    QWidget* TabPacientes() const;
    QWidget* tsFisio() const;
    QWidget* TabProntuario() const;
    QWidget* TabOnco() const;
    QWidget* tsEndocrinologia() const;
    QWidget* tsGinecologista() const;
    QWidget* tsObstetra() const;
    QWidget* tsTriagemCPS() const;
    QWidget* ToLife() const;
    QWidget* TabSinaisVitais() const;
    ui::DBRichEdit* QueixadoPaciente() const;
    ui::DBRichEdit* QueixaK() const;
    ui::DBRichEdit* w_ExameFisico() const;
    ui::DBRichEdit* ExameFisicoK() const;
    ui::DBRichEdit* CampoConclusaoDiagnostico() const;
    ui::DBRichEdit* ConclusaoK() const;
    ui::DBRichEdit* DBRichEdit5b() const;
    ui::DBRichEdit* DBRichEdit3() const;
    ui::DBRichEdit* DBRichEdit9b() const;
    ui::DBRichEdit* DBRichEdit2() const;
    ui::DBRichEdit* DBRichEdit5() const;
    QFrame* PainelAltaMedica() const;
    QPushButton* Botao1EIncluir() const;
    QPushButton* BotaoAdicionarAMEV() const;
    QTabWidget* PageControl5() const;
    QFrame* PanelCPS1() const;
    QLineEdit* w_CID10() const;
    QFrame* PanelTop() const;
    QPushButton* BotaoCodigo() const;
    QPushButton* BotaoAuditoria() const;
    QLineEdit* w_TempoAtend() const;
    QTabWidget* PageControl1() const;
    QTabWidget* PageControl4() const;
    QWidget* TabSheet24() const;
    QWidget* tsLaudo() const;
    QWidget* TabSheet8() const;
    QCheckBox* ImprimeTudo() const;
    QTabWidget* PageControl6() const;
    QWidget* TabSheet5() const;
    QWidget* TabSheetReceitaV2() const;
    QTabWidget* PageControl2() const;
    ui::DBGrid* GridProcedimento() const;
    QPushButton* SpeedButton11() const;
    QMenu* PopupMenu1() const;
    QPlainTextEdit* w_ObsTotal() const;
    QPushButton* Incluir() const;
    QPushButton* Alterar() const;
    QTabWidget* PageControl7() const;
    QCalendarWidget* w_Data() const;
    QCheckBox* CheckBox6() const;
    QLineEdit* w_Codigo() const;
    ui::DBGrid* DBGrid1() const;
    ui::DBGrid* DBGrid14() const;
    QCheckBox* SomenteEletivo() const;
    QCheckBox* Emergencia() const;
    QPushButton* PanelRemarcar() const;
    QTimer* AtualizaTempo() const;
    QTimer* TimerChamada() const;
    QComboBox* w_TipoDoenca() const;
    QComboBox* w_IndicaAcidente() const;
    QComboBox* w_UndTempo() const;
    ui::DBEdit* w_TempoDoenca() const;
    QPushButton* SpeedButton62() const;
    ui::DBGrid* DBGrid13() const;
    ui::DBGrid* DBGrid3() const;
    QPushButton* IncluirExame() const;
    QPushButton* ExcluirExame() const;
    QPushButton* SpeedButton9() const;
    QPushButton* SpeedButton12() const;
    QCheckBox* ImprimeTodosExames() const;
    QLineEdit* w_Medicamento() const;
    QLineEdit* ApresOutros() const;
    QLineEdit* w_Quantidade() const;
    QAction* ReceitaMedica1() const;
    QPushButton* BitBtn6() const;
    QPushButton* BotaoPegaImagem() const;
    QPushButton* BotaoFonteAnamnese() const;
    QComboBox* cbTipoReceita() const;
    ui::DBGrid* DBGrid4() const;
    QCheckBox* CheckBox13() const;
    QCheckBox* CheckBox7() const;
    ui::DBGrid* DBGrid10() const;
    QPushButton* BotaoReceitaOculos() const;
    ui::DBGrid* DBGrid6() const;
    ui::DBGrid* DBGrid8() const;
    ui::DBGrid* DBGridAlergia() const;
    QAction* MenuItem8() const;
    QLineEdit* wPesqExame() const;
    QCheckBox* CheckBox14() const;
    QWidget* TabSheet12() const;
    QWidget* TabSheet13() const;
    QWidget* TabSheetImag() const;
    QWidget* TabMarcaCirurgia() const;
    QWidget* TabProntDigitalizado() const;
    QWidget* AgendaCirurgica1() const;
    QWidget* FrTriagemEnferm1() const;
    QGroupBox* GrupoAns() const;
    QLabel* LabelAtendimento() const;
    QLabel* LabelChegada() const;
    QMenu* MenuImprimeRel() const;
    QAction* FichaAPAC1() const;
    QTabWidget* AbasAtendimento() const;
    QWidget* TabQueixa() const;
    QWidget* TabSheet27() const;
    QWidget* TabSheet28() const;
    QWidget* TabSheet29() const;
    QWidget* TabSheet30() const;
    QWidget* TabSheet31() const;
    QWidget* tsSolicitacao() const;
    std::span<QPushButton* const> BotoesExameComum() const;
    QWidget* tsRecManual() const;
    QWidget* tsCadReceita() const;
    QWidget* tsManipulado() const;
    QCheckBox* Modelo_A4() const;
    QWidget* tsHonorarios() const;
    QPushButton* BotaoIncluirItem() const;
    QCheckBox* CheckBox11() const;
    QPushButton* ExcluirEvolucao() const;
    QPushButton* BitBtnGravar() const;
    QPushButton* BitBtnCancelar() const;
    QWidget* TabDadosPaciente() const;
    QWidget* TabUndFamilia() const;
    QComboBox* w_Medicos() const;
    QLabel* NomeProfissionalAtual() const;
    QTabWidget* PageControl11() const;
    QWidget* TabPacientesMarcados() const;
    QWidget* pagListapaciente() const;
    QCheckBox* SoEspecialidade() const;
    QCheckBox* cbSoEspecialidade() const;
    QCheckBox* SomenteFinalizados() const;
    QCheckBox* VerTudo() const;
    QPushButton* BotaoTransferir() const;
    QPushButton* SpeedButton2() const;
    QPushButton* r_Gravar() const;
    QAction* Cidade1() const;
    QTimer* TimerTempoAtend() const;
    QWidget* FrProntuariosMED() const;
    QLabel* Label1() const;
    QLabel* w_dias() const;
    QAction* OpcaoM1() const;
    QAction* OpcaoM2() const;
    QAction* OpcaoM3() const;
    QPushButton* ChamarPaciente() const;
    QTimer* FimChamada() const;
    QAction* ChamarPaciente1() const;
    QAction* Registrarsomentenamarcao1() const;
    QAction* NoCompareceu1() const;
    QAction* PacientenoCompareceu1() const;
    QPushButton* SpeedButton6() const;
    QCheckBox* CheckBox5() const;
    ui::DBRichEdit* DBMemo1() const;
    ui::DBRichEdit* DBMemo2() const;
    QPushButton* Botao2A() const;
    QPushButton* Botao3A() const;
    QPushButton* bbVoltaAnam() const;
    QPushButton* Botao1Incluir() const;
    QPushButton* Botao1Cancelar() const;
    QPushButton* bbAnamnese() const;
    QPushButton* SpeedButton25() const;
    QPushButton* SpeedButton75() const;
    QCheckBox* CheckBox2() const;
    QPushButton* SpeedButton4() const;
    QPushButton* SpeedButton57() const;
    QPushButton* SpeedButton59() const;
    QPushButton* SpeedButton23() const;
    QPushButton* SpeedButton22() const;
    QPushButton* SpeedButton24() const;
    QPushButton* assinaturaexames() const;
    QPushButton* BMI() const;
    QLineEdit* ViaOutros() const;
    QPushButton* IncluirMedicacao() const;
    QPushButton* ExcluirMedicacao() const;
    QPushButton* ColocarComoPadrao() const;
    QPushButton* BotaoReceitaMedica() const;
    QCheckBox* DiretoReceita() const;
    ui::DBGrid* GridReceita() const;
    ui::DBEdit* DBEdit29() const;
    ui::DBRichEdit* EditorModelo() const;
    QPushButton* GravarModelo() const;
    QPushButton* CancelarModelo() const;
    QPushButton* ImportaImpresso() const;
    QPushButton* ImportaDisco() const;
    QLineEdit* BuscaModelo() const;
    QComboBox* w_MedicoImporta() const;
    QComboBox* w_ReceitaImporta() const;
    QPushButton* BotaoFonteEvolucao() const;
    QLineEdit* BuscaReceita() const;
    ui::DBGrid* dbgCadReceita() const;
    ui::DBRichEdit* EditorCadReceita() const;
    QFrame* PainelEdicaoImpresso() const;
    QPushButton* BotaoTermoOdonto() const;
    QAction* Copiaragendaparadia1() const;
    QComboBox* w_Modalidade() const;
    QLineEdit* QtdeMaxFisio() const;
    QCheckBox* CheckBoxFisioDireto() const;
    ui::DBCheckBox* DBCheckBoxPreNatal() const;
    QPushButton* SpeedButton3() const;
    QPushButton* SpeedButton56() const;
    ui::DBEdit* DBEdit108() const;
    QLineEdit* w_BuscaPac() const;
    QLineEdit* Edit5() const;
    QAction* ColocarcomoemAtraso1() const;
    QAction* MenuItem11() const;
    QPushButton* BitBtnImpressaoEvolucao() const;
    ui::DBGrid* GridLaudos() const;
    QPushButton* SpeedButtonTorax() const;
    QPushButton* SpeedButtonECG() const;
    QAction* AssociarNovoDICOM1() const;
    QPushButton* SpeedButton58() const;
    QPushButton* BotaoCapturaExame() const;
    QTimer* Captura() const;
    QFrame* PanelProcedimentos() const;
    ui::DBGrid* GridProcedimentos() const;
    QPushButton* ConfirmarMoradia() const;
    QPushButton* CancelarMoradia() const;
    QPushButton* SpeedButton10() const;

    // The datasets and the state reached from outside the class (the tests, the installer,
    // the helpers of the desk's files that are no members), out of the private part
    // (xCad_CPSMedEstado.cpp). A state a test sets is returned by reference.
    db::DataSet* CPSAMEV() const;
    db::DataSet* CPSOFTALMO() const;
    db::DataSet* ListaPaciente() const;
    db::DataSet* Evolucao() const;
    db::DataSet* Evolucao1() const;
    db::DataSet* TabReceita() const;
    db::DataSet* LAUDOSLAB() const;
    db::DataSet* CPSImpresso() const;
    db::DataSet* AtendAnterior() const;
    db::DataSet* Alergias() const;
    db::DataSet* DrogasBalanco() const;
    db::DataSet* IBQuery1() const;
    db::DataSet* UndFamilia() const;
    db::DataSet* RegistroPaciente() const;
    db::DataSet* PesquisaMed() const;
    db::DataSet* ListaPrescricaoItem() const;
    db::DataSet* ListaPrescricao() const;
    db::DataSet* Balanco() const;
    db::DataSet* AgendaFisio() const;
    db::DataSet* CPSFisio() const;
    db::DataSet* Rel_Med_Ginecologia() const;
    db::DataSet* Rel_Med_Endo() const;
    db::DataSet* Procedimentos() const;
    db::DataSet* LCPS1() const;
    class TPainelOncologia* PainelOnco() const;
    class TBarraTexto* ToolBar() const;
    class TBarraTexto* ToolBar1() const;
    class TReguaTexto* Panel119() const;
    class TAtendMedCampo* AtendMedCampo() const;
    class TfrImpressoV2* frImpressoV21() const;
    class TManipulados* Manipulados() const;
    class TIncluirPacote* IncluirPacote() const;
    class TOdontograma* Odontograma1() const;
    class TImagensLaudo* ImagensLaudo() const;
    class TGrupoOpcoes* x_Apres() const;
    class TGrupoOpcoes* x_Via() const;
    class TGrupoOpcoes* x_Pos() const;
    QPushButton* BotaoAssinaturaNuvem() const;
    QString& ArquivoPDFEvolucao();
    bool& vemClassificacao();
    bool& vemimpressao();
    bool& assinando();
    bool& Atualizar();
    int& medicoantigo();
    int& TagExames();
    QDate& UltimaDataCarregada();
    const QStringList& TitulosModelos() const;
    const QList<QIcon>& ImagensPrescricao() const;
    static int& NumeroSala();
    static bool& OrdemTriagem();
    static std::optional<OrigemMarcacao>& MarcacaoOrigem();
    std::span<const int, 31> DiasAtendimento() const;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void criaTela();
    QWidget* criaPaginaAtendimento();
    QWidget* criaPaginaPacientes();
    QWidget* criaFolhaAtendimento();
    QWidget* criaPaginaExames();
    QWidget* criaPaginaImpressos();
    QWidget* criaPaginaConsumo();
    QWidget* criaPaginaPaciente();
    void criaDataSets();
    void montaListaPaciente();
    void itemConsulta();
    void iniciaPeloAtalho(bool exames);
    void mostraClassificacao(const QVariant& codigocps);
    void condicaoAgenda(db::DataSet& marc, int medico, const QDate& data, bool plantonista, int periodo);
    void diasDeAtendimento(bool soManha);
    void montaColunasAgenda();
    void ligaEventos();
    void criaChamada();
    void criaStatus();
    void criaMarcacao();
    void criaConclusao();
    void criaCID();
    void assinaConclusao();
    void armaMovimento(Movimento m, bool trimNomeEObservacao);
    void desarmaMovimento();
    void completaMovimento(Movimento m);

    // Creation steps (xCad_CPSMedConfig.cpp).
    void leiaPerfis();
    void aplicaParametrosPaginas();
    void aplicaFlagsProfissional();
    void ordenaPaginasFaturista(const QString& oftalmoUsuario);
    void aplicaLayoutProfissional(const QString& oftalmoUsuario);
    void aplicaListas();
    void removePaginasEspecialidade();
    // A flag of the desk's professional (MEDICOS), empty when none is chosen.
    QString flagProfissional(const char* nome) const;
    void configuraPainelChamada();
    void montaMenusModelos();
    void montaAtendAnterior();
    void aplicaMedIni();
    void aplicaTriagem();
    void removePagina(QWidget*& pagina);
    void escondePagina(QWidget* pagina, bool esconde = true);
    void escondeSubPagina(QTabWidget* controle, QWidget* pagina, bool esconde = true);

    // xCad_CPSMed.cpp
    void aplicaCorRisco();
    void aplicaDireitoEdicao();
    void devolveAtendimentoIntocado();
    void reabreCPSAMEV(int medico);

    // xCad_CPSMedComandos.cpp
    void carregaAtendimento(int codigocps);
    QString nomeUsuario(const QVariant& codigo);
    void colunaProcedimento(QAction* item, int coluna);
    bool mesaAtiva() const;

    TDados& dados_;
    // The components and state only the desk's own files use (xCad_CPSMed_p.h). A raw
    // pointer deleted on destroyed: QWidget deletes the children after this class's
    // destructor, and their last events still reach the desk's filters.
    struct Private;
    Private* const d_;
};
