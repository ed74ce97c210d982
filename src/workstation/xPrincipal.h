// The main window: the multiple-document frame in which every desk opens, with the
// run-wide state the desks read (the current attendance, the logged-in user, the
// parameter cache), the work-list tabs, the side panel of desk shortcuts and the
// status bar. Its creation sets the Brazilian formats, the workstation's address, the
// version of the audit stamps and loads the parameters of this program.
#pragma once

#include <QColor>
#include <QDateTime>
#include <QMainWindow>
#include <QStringList>
#include <functional>

class QAction;
class QDateEdit;
class QCheckBox;
class QFrame;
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
class QToolButton;
class TAbasPrincipal;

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
    void RegistraSaida();                           // SAIDA of this run's LOGUSUARIO row
    void LigaTimers();                              // called once the timers exist
    void LembreteAniversariantes();
    void LembreteFisioterapia();
    void MensagemAoUsuario();
    void RestringeAbasDoPerfil();
    void LembreteProrrogacao();
    std::function<QDateTime()> Relogio;             // the inactivity watch's clock (tests replace it)
    bool Encerrando = false;                        // the exit is under way: no further question
    // Forms and steps of other libraries, registered at start-up; the main window calls
    // them when set.
    static inline std::function<void(QWidget* dono)> MostraAlteraSenha, MostraAtualizarDados, MostraAvisoCCIH,
        IniciaTarefaPerfil, AtualizaEmergencia;
    static inline std::function<void()> FechaPainelChamada;
    // Rules of open desks run before the inactivity shutdown cancels what is pending.
    static inline QList<std::function<void()>> AntesDeEncerrarPorInatividade;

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
    QFrame* atalho(const QString& nome, const QString& legenda, QLabel** rotulo = nullptr);
    void carregaParametros();
    void aplicaSomenteEletivo();
    QString parametro(const QString& nome) const;

    QDateTime FUltimaAtividade;
    int FHoverIndex = -1;
    QString VemdeOnde;
    QString xMostrarSomenteLeitoAtivo;
    TAbasPrincipal* abas_ = nullptr;
    bool mostrou_ = false;
};

// The process-wide main window.
extern TPrincipal* Principal;
