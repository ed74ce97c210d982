// The main window: the multiple-document frame in which every desk opens, with the
// run-wide state the desks read (the current attendance, the logged-in user, the
// parameter cache), the work-list tabs, the side panel of desk shortcuts and the
// status bar. Its creation sets the Brazilian formats, the workstation's address, the
// version of the audit stamps and loads the parameters of this program.
//
// This folder is the main window's own. The desks below it reach the window only through
// the data module's GanchosJanelaPrincipal, which its installer (xLigaPrincipal.cpp)
// assigns, and the window opens them only through the MesaPrincipal hooks they assign.
// One class over the files of this folder, by concern:
//   the window
//     xPrincipal.cpp                 creation, the run-wide state
//     xPrincipalTela.cpp             the components
//     xPrincipalIcones.cpp           the button images (icones/)
//     xAbasPrincipal.cpp             the owner-drawn tabs of the work lists
//     xPrincipalSaida.cpp            the timers, the inactivity watch, closing
//     xPrincipalLogin.cpp            the login on the first paint and the start of work
//     xPrincipalFichas.cpp           the rest of the start of work, the "Fichas" menu
//     xPrincipalEstrutura.cpp        the schema additions started with "UPDATE"
//   the current attendance and the desks
//     xPrincipalAtendimento.cpp      the current attendance and the patient panel
//     xPrincipalAtalhos.cpp          the desks opened from the side panel and the menu
//     xPrincipalProntuario.cpp       the record opened on an attendance chosen elsewhere
//     xPrincipalChamada.cpp          the calls of the chosen patient
//     xPrincipalAlerta.cpp           "Alerta" and "Imagens do Profissional"
//     xPrincipalQuestionario.cpp     the sheet of a record group built at run time
//   the work lists
//     xPrincipalListas.cpp           their tabs, their reload, the shared search box
//     xPrincipalConsultorio.cpp      "Consultório"
//     xPrincipalEmergencia.cpp       "Emergência"
//     xPrincipalInternados.cpp       "Internados"
//     xPrincipalAlas.cpp             "Busca por Ala"
//     xPrincipalAntigos.cpp          "Pacientes Antigos"
//     xPrincipalExames.cpp           "Resultados de Exames"
//     xPrincipalInterconsulta.cpp    "Interconsulta (Geral)"
//     xPrincipalInterconsultaExcel.cpp  its list as a workbook
//   the menu's other entries
//     xPrincipalCadastros.cpp        the registries of "Outros"
//     xPrincipalEmpresa.cpp          the company record
//     xPrincipalFerramentas.cpp      services that belong to no desk
//     xPrincipalSobre.cpp, Sobre.cpp the about box
#pragma once

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QPixmap>
#include <QMainWindow>
#include <QStringList>
#include <functional>

#include "data/xGanchosPrincipal.h"

class QAction;
class QDateEdit;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QKeyEvent;
class QModelIndex;
class QRadioButton;
class QStyleOptionViewItem;
class QLabel;
class QLineEdit;
class QMdiArea;
class QMenu;
class QPainter;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QTabWidget;
class QTimer;
class QUrl;
class QToolButton;
class TAbasPrincipal;
struct MesaPrincipal;
class TGradeLista;
class BancoImagensQuadro;
namespace db {
class DataSet;
class DataSource;
}  // namespace db
namespace ui {
class DBEdit;
class DBMemo;
class DBRichEdit;
}  // namespace ui

class TPrincipal : public QMainWindow {
    Q_OBJECT
    // Read by the login dialog, which sits below this window and cannot include it.
    Q_PROPERTY(QString NomeAplicativo MEMBER NomeAplicativo)
    Q_PROPERTY(QColor corsecundaria MEMBER corsecundaria)
public:
    explicit TPrincipal(QWidget* parent = nullptr);
    ~TPrincipal() override;

    // ------------------------------------------------------------ run-wide state
    int pacienteatual = 0;          // CODIGOCPS of the current attendance
    QString UsuarioEmUso;           // code of the logged-in user; "1" is the master user
    QStringList& VetorConfig;       // the parameter cache (process-wide, see xPrograma.h)
    QStringList& VetorConfigVal;
    QString xClassificacaoRisco;
    QString MedicoCRisco;
    bool entrouprontuario = false;
    double xxLogUsuario = 0;
    bool SuperServer = false;
    bool Login = false;             // a login is due at the next paint
    bool Loginx = false;            // cancelling that login ends the program
    int valorTimer = 0;
    bool AuditoriaCodigo = false;
    QString NomeAplicativo;
    QColor corprincipal;
    QColor corsecundaria;
    // The maker's contact data of the about box.
    QString NomeEmpresa, telefone, endereco, emailcoorporativo, sitecoorporativo;

    // ------------------------------------------------------------ top bar
    QFrame* PanelTopo;
    QLabel* ImageFoto;
    QLabel* Imagem;
    QFrame* PanelAtalho;
    QLabel* LabelTopo;
    QFrame* PanelIcones;
    QToolButton* Ciclico;
    QToolButton* BotaoMensagens;
    QLabel* Label3;
    QFrame* PanelPaciente;
    QLabel* NomePaciente;
    QLabel *w_Temperatura, *w_FC, *w_FR, *w_pressao;

    // ------------------------------------------------------------ status bar
    QFrame* w_URL;
    QLabel* w_Usuario;
    QLabel* w_UsuarioNome;
    QLabel* w_Arquivos;
    QLabel* lblStatusSaida;
    QLabel* w_Aviso;                // the maker's notice and the version

    // ------------------------------------------------------------ side panel
    QFrame* Panel1;
    QToolButton* SpeedButton7;
    QScrollArea* ScrollBox1;
    QFrame *Panel17, *PanelAdmissao, *PanelPrescricao, *PanelEvolucao, *PanelExames, *PanelBoletim, *PanelAlta,
        *PanelAPAC, *PanelAIH, *PanelHemo, *PanelResultadoExame, *PanelRegulacao, *PanelEscolhePaciente;
    QLabel* Label19;                // caption of Panel17
    QList<QFrame*> Atalhos() const;   // the shortcut panels, in order

    // ------------------------------------------------------------ main panel
    QStackedWidget* AreaCentral;    // the lists, or the desks' child windows
    QMdiArea* AreaMDI;
    QFrame* PanelPrincipal;
    QFrame *Panel4, *Panel5, *Panel13, *Panel14, *Panel15, *Panel18, *Panel133;
    QLineEdit* w_Busca;
    QCheckBox* w_BuscaParcial;
    QPushButton* LimparConsultaNome;
    QPushButton* OpcaoTabx;
    QTabWidget* PageCtlPrincipal;
    QWidget *TabListaInternados, *TabPorAla, *TabEmergencia, *PaginaAmbulatorio, *TabSheetImag, *TabAntigos, *Exames,
        *interconsultageral, *TabAlerta;
    QDateEdit *data1, *data2;                  // interconsultation filter
    QDateEdit *Atendimento1, *Atendimento2;    // appointment list
    QPushButton *BitBtn8, *BotaoAlerta, *BotaoAtertaCancela;

    // ------------------------------------------------------------ menu, actions, timers
    QMenu* MenuProfissionais;
    QMenu* MenuOutros;
    QMenu* Opcao130;                // "Fichas", filled at run time
    QAction* Opcao36;               // "Dados da Empresa"
    QAction* OpcaoSobre;
    QList<QAction*> AcaoPadrao;
    QAction* Action1;
    QTimer *ChecaMensagem, *Timer2, *TimerInatividade, *Timer1;

    // ------------------------------------------------------------ handlers
    void FormCreate();
    void FormShow();
    void FormActivate();
    void FormPaint();
    bool FormCloseQuery();
    void SpeedButton7Click();
    void PageCtlPrincipalDrawTab(QPainter& painter, int indice, const QRect& area, bool ativa);
    void PageCtlPrincipalMouseMove(int indice);
    void PageCtlPrincipalMouseLeave();
    int HoverIndex() const { return FHoverIndex; }
    void MostraSobre();
    void Opcao36Click();   // the company record

    // First show and first activation act while this is true (until the start-up task ends).
    static bool PrimeiraExecucao;

    // ------------------------------------------------------------ login, timers and exit
    void GuardaLoginUser(const QString& usuario);   // this run's LOGUSUARIO row -> xxLogUsuario
    void BuscaMensagem();                           // shows "Novo" when unread mail exists
    void ChecaMensagemTimer();
    void Timer2Timer();
    void TimerInatividadeTimer();
    void RegistraAtividade();                       // keyboard or mouse input: the countdown restarts
    int SegundosParaEncerrar() const;               // of the inactivity countdown
    void EncerraPorInatividade();                   // cancels pending edits, records the logout, ends
    // The logout: SAIDA of this run's LOGUSUARIO row and the user's exit date and time.
    // Once per run, whichever way the program ends (see LigaTimers).
    void RegistraSaida();
    bool TrocaSenhaObrigatoria();                   // modal; false: cancelled, back to the login
    // The steps of the first paint's login (xPrincipalLogin.cpp).
    bool EntraUsuario();                            // false: the run stops (cancel or no professional)
    bool VinculaProfissional();                     // the run's professional and specialties
    void AvisaExpiracaoSenha(const QDateTime& expira);
    void GravaEntradaUsuario(int usuario);          // the user row's workstation and entry stamp
    void AjustaBarraDoUsuario(bool comStatus);      // BARRAPROG "N" hides the shortcut bar
    void CarregaAcessosDoUsuario(int usuario);
    void LembretesDoInicio();
    void LigaTimers();                              // called once the timers exist
    void LembreteAniversariantes();
    void LembreteFisioterapia();
    void MensagemAoUsuario();
    void RestringeAbasDoPerfil();
    void LembreteProrrogacao();
    std::function<QDateTime()> Relogio;             // the inactivity watch's clock (tests replace it)
    bool Encerrando = false;                        // the exit is under way: no further question

    // ------------------------------------------------------------ work lists (xPrincipalListas*.cpp)
    db::DataSet *LeitoPac = nullptr, *Alas = nullptr, *Leitos = nullptr, *TabQ = nullptr,
                *PacientesEmergencia = nullptr;
    db::DataSource *xLeitoPac = nullptr, *xAlas = nullptr, *xLeitos = nullptr, *DataSource1 = nullptr;
    TGradeLista *DBGridPacientes = nullptr, *DBGridAlas = nullptr, *DBGrid2 = nullptr, *DBGrid7 = nullptr;
    ui::DBEdit *w_LeitoAtendimento = nullptr, *w_LeitoConvenio = nullptr, *w_LeitoAndar = nullptr,
               *w_LeitoInternado = nullptr;
    QCheckBox *cbfinalizado = nullptr, *cbClassificados = nullptr;
    QGroupBox* GrupoTipoAtendimento = nullptr;
    QRadioButton *OpcaoTodosProfissional = nullptr, *OpcaoTodasEspecialidades = nullptr,
                 *OpcaoMinhaEspecialidade = nullptr;
    ui::DBMemo* MotivoEncaminhamento = nullptr;
    ui::DBRichEdit* EditAviso = nullptr;
    QLabel* Panel19 = nullptr;               // "Observação Importante - Alerta no Prontuário"
    BancoImagensQuadro* BancoImagens1 = nullptr;
    QPixmap Image3;                          // a patient without photo
    int ContaBusca = 0;                      // ticks since the last key in w_Busca
    bool BuscaPendente = false;

    void PageCtlPrincipalChange();
    void w_BuscaChange();
    void w_BuscaKeyPress(QKeyEvent* tecla);
    void w_BuscaEnter();
    void w_BuscaExit();
    void LimparConsultaNomeClick();
    void Timer1Timer();
    // The inpatient list with no search (the first 15 by name), or with the text of w_Busca.
    void AbreLeitoPac(const QString& busca = {});
    void ReabreLeitoPac();   // with the condition of the last search or clearing
    void LeitoPacCalcFields(db::DataSet& d);
    bool DBGridPacientesKeyDown(QKeyEvent* tecla);
    void DBGridPacientesDblClick();
    void xAlasDataChange();
    void LeitosCalcFields(db::DataSet& d);
    void DBGrid2DblClick();
    void BitBtn8Click();
    void BotaoAlertaClick();
    void BotaoAtertaCancelaClick();
    void xPacienteStateChange();
    // The start-of-work steps of the lists, after the login.
    void IniciaListas();

    // ------------------------------------------------------------ emergency queue (xPrincipalEmergencia.cpp)
    void cbfinalizadoClick();
    void CondicoesEmergencia();   // the condition lines from the filters and the user
    void PacientesEmergenciaBeforeOpen(db::DataSet& d);
    void PacientesEmergenciaCalcFields(db::DataSet& d);
    void DBGrid7DblClick();
    void DataSource1DataChange();
    void DBGrid7Exit();
    // Reopens the queue keeping the cursor's row number (the last row when the list shrank).
    void RecarregaEmergencia();
    static QString NomePrioridadeEmergencia(const QString& codigo);

    // ------------------------------------------------------------ patient call (xPrincipalChamada.cpp)
    QPushButton *ChamarPaciente = nullptr, *SpeedButton1 = nullptr;   // emergency tab, office tab
    QTimer* FimChamada = nullptr;   // the two seconds the pressed button rests after a panel call
    void ChamarPacienteClick();
    void SpeedButton1Click();
    void FimChamadaTimer();
    // What a call takes from the tab's list when its button is pressed.
    struct ChamadaEscolhida {
        bool emergencia = false;
        int codigocps = 0;
        int codigopac = 0;
        QString nomeLista;     // the name the row shows
        QString nomeCadastro;  // PACIENTE.A_NOME of the row's patient
        QString apelido;       // the row's patient's social name, trimmed
    };
    ChamadaEscolhida chamadaDaLista(bool emergencia) const;

    // ------------------------------------------------------------ office lists (xPrincipalConsultorio.cpp)
    db::DataSet* PacientesAmbulatorio = nullptr;
    db::DataSource* xPacientesAmbulatorio = nullptr;
    TGradeLista *DBGrid8 = nullptr, *DBGrid4 = nullptr;
    QCheckBox *CheckBox1 = nullptr, *w_SoHoje = nullptr;
    QPushButton *SpeedButton64 = nullptr, *SpeedButton65 = nullptr, *SpeedButton66 = nullptr;
    enum class GatilhoAgenda { Entrada, Todos, Manha, Tarde };
    void CheckBox1Click();
    void CondicoesAmbulatorio();
    void AbrePacientesAmbulatorio();
    void PacientesAmbulatorioCalcFields(db::DataSet& d);
    static QString NomePrioridadeAmbulatorio(const QString& codigo);
    // The agenda of the user's professional for a trigger of the tab (its filters read).
    void AbreAgenda(GatilhoAgenda gatilho);
    void SpeedButton64Click();
    void SpeedButton65Click();
    void SpeedButton66Click();
    void Atendimento1Exit();
    // Both lists as on entering the tab.
    void RecarregaConsultorio();
    void DBGrid8CellClick();
    void DBGrid8DblClick();
    void DBGrid4DblClick();
    // The state icon of an appointment: its state, or 7 for a patient of 65 or more waiting (2 or 5).
    static int IconeStatusAgenda(const QVariant& status, const QString& idade);

    // ------------------------------------------------------------ former patients (xPrincipalAntigos.cpp)
    db::DataSet *Query1 = nullptr, *Consulta = nullptr;
    db::DataSource *xQuery1 = nullptr, *xConsulta = nullptr;
    TGradeLista *DBGrid1 = nullptr, *DBGrid3 = nullptr;
    // At most 50 patients by name for a text of the search box.
    void PesquisaAntigos(const QString& texto);
    void DBGrid3DblClick();

    // ------------------------------------------------------------ exam results (xPrincipalExames.cpp)
    db::DataSet* LAUDOSLAB = nullptr;
    db::DataSource* xLAUDOSLAB = nullptr;
    TGradeLista* DBGridExamesSolicitados = nullptr;
    QLineEdit* wPesqExame = nullptr;
    QPushButton *Button1 = nullptr, *SpeedButton12 = nullptr;
    // The exam items of the current attendance, with the "Pesquisa" condition when typed.
    void AbreExames();
    void Button1Click();
    void LAUDOSLABCalcFields(db::DataSet& d);
    void SpeedButton12Click();
    static QString NomeStatusExame(bool temLaudo, const QString& assinatura, const QString& statusLab);

    // ------------------------------------------------------------ interconsultations (xPrincipalInterconsulta.cpp)
    db::DataSet* Interconsulta = nullptr;
    db::DataSource* xInterconsulta = nullptr;
    TGradeLista* DBGrid21 = nullptr;
    QGroupBox* OpcaoInterconsulta = nullptr;
    QRadioButton *OpcaoPendentes = nullptr, *OpcaoAvaliados = nullptr, *OpcaoTodasInterconsultas = nullptr;
    QComboBox *w_Especialidade = nullptr, *w_setor = nullptr;
    QCheckBox* w_IncluirAltas = nullptr;
    QCheckBox* cbexcel = nullptr;
    QPushButton *Button2 = nullptr, *Button3 = nullptr;
    // The specialty and ward drop-downs, reloaded on entering the tab.
    void CarregaListasInterconsulta();
    void OpcaoInterconsultaClick();
    void Button2Click();
    void InterconsultaCalcFields(db::DataSet& d);
    void InterconsultaAfterPost(db::DataSet& d);
    // The list as a workbook, opened in the desktop's spreadsheet program (xPrincipalInterconsultaExcel.cpp).
    void ExportaInterconsultaExcel();
    QString TextoWhatsappInterconsulta() const;
    void Button3Click();
    void DBGrid21DblClick();

    // ------------------------------------------------------------ current attendance (xPrincipalAtendimento.cpp)
    enum class ListaAtendimento { Internados, Leitos, Emergencia, Consultorio, Antigos, Interconsulta };
    struct EscolhaAtendimento {
        ListaAtendimento lista = ListaAtendimento::Internados;
        QString nome;              // the patient's name as the list shows it
        qint64 codigocps = 0;
        qint64 codigopac = 0;
        QString dica;              // the patient panel's hint
    };
    // Makes a row of a list the current attendance: panel, shared patient, photo,
    // pacienteatual, then what the list adds (vital signs, shortcut indicators).
    void EscolheAtendimento(const EscolhaAtendimento& escolha);
    // The choice a list's row makes: its name column, CODIGOCPS, CODIGOPAC and the birth
    // date ("Nasc:" + dd/MM/yyyy, or "Nasc:" alone) as the panel's hint.
    static EscolhaAtendimento EscolhaDaLinha(db::DataSet& d, ListaAtendimento lista, const QString& campoNome);
    void MostraUltimoSinaisVitais();
    void ObtemImagemPac(QLabel* destino);
    bool CarregaAtendimentoAtual(bool questionario);
    void ImageFotoClick();
    void CasaClick();
    // Refreshes the shortcut indicators after a pick and on the way back to the lists.
    std::function<void()> MarcaAtalhos;
    // Asks the open desks to save what they left in edit (on the way back to the lists).
    std::function<void()> PostaDesks;

    // ------------------------------------------------------------ desks and menu (xPrincipalAtalhos.cpp)
    // Menu items of the desks and tools; Opcao10 is "&Prontuário Médico" (Ctrl+A).
    QAction *Opcao10 = nullptr, *Opcao11 = nullptr, *Opcao114 = nullptr, *BoletimdeCirurgia1 = nullptr,
            *Opcao14 = nullptr, *Opcao12 = nullptr, *Opcao13 = nullptr, *Opcao112 = nullptr, *Opcao131 = nullptr,
            *Opcao132 = nullptr, *Opcao120 = nullptr, *LaudodeAutorizacao1 = nullptr, *Opcao310 = nullptr,
            *vvExibirEsconderBarradeAtalho1 = nullptr;
    QAction* Opcao24 = nullptr;                 // "Seleção de Exames de Intercorrência"
    QAction* OpcaoProntuarioPadrao = nullptr;   // the questionnaire editor, "Cadastro de Questionários"
    QAction* OpcaoAparelhosFisio = nullptr;     // "Recursos Fisioterápicos"
    QAction* Opcao15 = nullptr;                 // the surgery schedule, "Marcação de Cirúrgias"
    // The registries of the clinical record: the CID-10 codes, the prescription models, the
    // default prescription hours and the devices (menu "Outros").
    QAction *OpcaoCid10 = nullptr, *OpcaoPrescricaoPadrao = nullptr, *OpcaoHorariosPrescricao = nullptr,
            *OpcaoDispositivos = nullptr;
    QAction* Opcao16 = nullptr;   // the transfusion agency, "Agência Transfusional" (menu "Outros")
    // The patient and the professional registries (menu "Outros", last).
    QAction *OpcaoCadPacientes = nullptr, *OpcaoCadProfissionais = nullptr;
    // Infection control (menu "Outros"): the antimicrobial-use reports, the notice, the
    // sepsis pathway filter (xPrincipalCCIH.cpp).
    QAction *Opcao270 = nullptr, *Opcao271 = nullptr, *Opcao272 = nullptr;
    // The wound records (menu "Outros"): the wound-dressing and the prevention record.
    QAction *Opcao124 = nullptr, *Opcao125 = nullptr;
    QAction* Opcao313 = nullptr;   // "SQL Builder"
    QAction* Opcao133 = nullptr;   // "Relatório de Ocorrência"
    QAction* Opcao262 = nullptr;   // "Consumo por Paciente"
    QAction* OpcaoCadCPS = nullptr;   // the attendance record, "Comprovante de Prestação de Serviço  (CPS)"
    QAction* OpcaoRegMarcacao = nullptr;   // the appointment book, "Agendamento de Consulta/Exames"
    QAction* OpcaoCadServicos = nullptr;   // the procedure catalogue, "Cadastro de Serviços"
    QAction* Opcao03 = nullptr;            // the health-plan registry, "Cadastro de Convênios"
    QAction* Opcao38 = nullptr;            // the drug price guide, "Consulta ao BrasIndice"
    QAction* Opcao134 = nullptr;           // the debit notes, "Nota de Debito"
    QAction* Opcao115 = nullptr;   // the authorization control panel
    QAction* Opcao311 = nullptr;   // the health-plan form print, "Impressão de Formulário de Convênio"
    QAction* OpcaoOcupLeitos = nullptr;   // the bed board on its own, "Ocupação de Leitos"
    QAction* OpcaoSinteseTransf = nullptr;   // "Síntese de Transferência", the transfer history
    QAction* OpcaoPedidoProdutos = nullptr;   // the ward's product request, "Pedido de Produtos"
    QPushButton* SpeedButton32 = nullptr;   // "Visualizar Ficha de Classificação de Risco" (emergency tab)
    // Shortcut colours: a record of the kind exists; the desk is open (the APAC desk's own).
    static QColor CorAtalhoExiste() { return QColor(0xC8, 0xFA, 0xC5); }
    static QColor CorAtalhoAberto() { return QColor(0xD6, 0xE6, 0xF8); }
    static QColor CorAtalhoAbertoAPAC() { return QColor(0xC9, 0xDE, 0xF5); }
    static QColor CorAtalho(const QFrame* painel);
    // Shortcuts, menu items and tools follow the hooks assigned; called at creation (tests
    // call it again after assigning stand-ins).
    void HabilitaMesas();
    void SpeedButton4Click();    // consultation record
    // The consultation record on an attendance chosen by another window; false when the
    // desk is not installed or the user has no access.
    bool AbreProntuarioDoAtendimento(int codigocps);
    void Opcao119Click();        // admission
    void Opcao11Click();         // prescription
    void Opcao114Click();        // evolution
    void BotaoExamesClick();     // intercurrence exams
    void SpeedButton3Click();    // surgery bulletin
    void Opcao14Click();         // discharge report
    void SpeedButton5Click();    // APAC
    void PanelAIHClick();
    void Label29Click();         // blood components
    void Label34Click();         // regulation
    void Label31Click();         // exam results, modal
    void Opcao12Click();         // menu desks
    void Opcao24Click();         // the exam list filter, after its access check
    void Opcao13Click();
    void Opcao112Click();
    void Opcao131Click();
    void Opcao132Click();
    void Opcao120Click();
    void OpcaoTabxClick();       // tools
    void SpeedButton32Click();
    void Opcao310Click();
    void BotaoMensagensClick();   // the received-messages board
    void OpcaoProntuarioPadraoClick();   // the questionnaire editor, after the access check
    void OpcaoAparelhosFisioClick();     // the physiotherapy resources, after the access check
    void Opcao15Click();                 // the surgery schedule, after the access check
    // A registry of the "Outros" menu: the top label, the access check (on the program named
    // as the item, or on `programa` when given), the child window.
    void abreCadastroOutros(QAction* item, const std::function<void(QMdiArea& area)>& abre,
                            const QString& programa = {});
    void OpcaoCid10Click();
    void OpcaoPrescricaoPadraoClick();
    void OpcaoHorariosPrescricaoClick();
    void OpcaoDispositivosClick();
    void Opcao16Click();         // the transfusion agency, after the access check
    void OpcaoCadPacientesClick();
    void OpcaoCadProfissionaisClick();
    void Opcao270Click();
    void Opcao262Click();
    void OpcaoCadCPSClick();
    void OpcaoRegMarcacaoClick();
    void OpcaoCadServicosClick();
    void Opcao03Click();
    void Opcao38Click();
    void Opcao134Click();
    void Opcao115Click();   // the authorization control panel, program 15 of the second menu
    void Opcao311Click();   // the health-plan form print dialog
    // The bed board for its own use (moves, labels, the inpatient list); the attendance
    // chosen on it becomes the current one.
    void OpcaoOcupLeitosClick();
    void OpcaoSinteseTransfClick();
    void OpcaoPedidoProdutosClick();
    void Opcao271Click();
    void Opcao272Click();
    // The wound records: the access check on the item's caption as program 24 or 25 of the
    // second menu, then the child window.
    void abrePelaPosicao(QAction* item, int menu, int posicao, const std::function<void(QMdiArea& area)>& abre);
    void Opcao124Click();
    void Opcao313Click();
    void Opcao133Click();
    void Opcao125Click();
    void vvExibirEsconderBarradeAtalho1Click();
    void CiclicoClick();
    void Opcao20Click();         // the surgical-centre map, from the patient registry
    // Saves or cancels what the other desks left in edit (all but the one of `opcao`), posts
    // the current attendance, then paints the shortcuts.
    void PostarDados(const QString& opcao);
    // The shortcut colours for the records the attendance has.
    void MarcaAtalhosExistentes(int codigocps);

    // ------------------------------------------------------------ start-up task and "Fichas" (xPrincipalFichas.cpp)
    // The task after the login, in queued steps on this thread; the first-run phase ends
    // when it ends, whichever way.
    void ConfiguraPerfil();
    void MontaMenuFichas();
    void FichaMenuClick(QAction* item);
    // Runs the menu command whose shortcut is Ctrl plus the key (the start screen of user.ini).
    bool ExecutaAtalhoMenu(QChar tecla);

    // ------------------------------------------------------------ questionnaire sheets (xPrincipalQuestionario.cpp)
    // Fills the sheet form with the sections and questions of the group.
    void MontaFichaProntuario(int grupo);
    void ColapsarClick(QWidget* cabecalho);

    // ------------------------------------------------------------ schema additions (xPrincipalEstrutura.cpp)
    // With the first argument "UPDATE" (any case), the main schema folder's additions; the
    // program's own arguments when none are given.
    void AtualizaEstruturaBanco();
    void AtualizaEstruturaBanco(const QStringList& argumentos);

    // ------------------------------------------------------------ small tools (xPrincipalFerramentas.cpp)
    void Action1Execute();
    void MostraAuditoriaCodigo(const QString& texto);
    void FreeComponentebyName(const QString& szName);
    static QPixmap JpegParaBitmap(const QByteArray& jpeg);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void criaTela();
    QWidget* criaBarraTopo();
    QWidget* criaPainelLateral();
    QWidget* criaPainelPrincipal();
    QWidget* criaBarraStatus();
    void criaMenu();
    void criaTimers();
    void poeIcones();
    QFrame* atalho(const QString& nome, const QString& legenda, QLabel** rotulo = nullptr);
    void carregaParametros();
    void aplicaSomenteEletivo();

    // Work lists: creation of their tabs and the state of their drawing.
    void criaListas();
    void criaAbaInternados();
    void criaAbaAlas();
    void criaAbaEmergencia();
    void criaChamada();
    bool registraChamada(const ChamadaEscolhida& c, const QString* consultorio);
    void chamaPainelWeb(const ChamadaEscolhida& c);
    void chamaServicoTV(const ChamadaEscolhida& c);
    void chamaPainelConsultorio(const ChamadaEscolhida& c, QPushButton* botao);
    void criaAbaAlerta();
    void criaAbaImagens();
    bool desenhaInternado(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice);
    bool desenhaEmergencia(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice);
    bool desenhaLinhaListrada(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice);
    void criaAbaAntigos();
    void criaAbaExames();
    void criaAbaInterconsulta();
    void criaAbaConsultorio();
    bool desenhaAmbulatorio(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice);
    bool desenhaAgenda(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice);
    QPixmap fotoDaGrade(qint64 codigopac);
    QPixmap figuraAtalho(QFrame* atalho, int iconeReserva) const;
    bool abaAtiva(QWidget* aba) const;
    QHash<qint64, QPixmap> fotosGrade_;   // photos drawn in the inpatient grid, per patient
    QString tipoFotoPac_;                 // the image-bank tag ImageFoto shows
    bool listasIniciadas_ = false;
    QDateTime FUltimaAtividade;
    int FHoverIndex = -1;
    QString VemdeOnde;
    QString xMostrarSomenteLeitoAtivo;
    void armaLogin();

    bool abreAtalho(QFrame* painel, const MesaPrincipal& mesa, const QString& opcao, bool alerta);
    // The program right of a desk that has one, asked on every way the desk opens (menu,
    // shortcut key, side panel, another window's pick); a refusal is told here.
    bool LiberaMesa(const MesaPrincipal& mesa);
    bool abreMenu(QAction* item, bool registraPrograma, bool exigePaciente = true);
    void avisoPaciente();
    void criaMenuMesas();
    void ligaAtalho(QFrame* painel, void (TPrincipal::*handler)());
    QString avisoUltimoPaciente_;        // the notice's hint: the last patient looked at
    bool avisoCriado_ = false;
    bool perguntaConsultorio_ = false;   // the office question is due
    QList<QAction*> itensFichas_;

    TAbasPrincipal* abas_ = nullptr;
    bool mostrou_ = false;
    bool loginArmado_ = false;      // the login runs once per run
    bool saidaRegistrada_ = false;
};

// The process-wide main window.
extern TPrincipal* Principal;
