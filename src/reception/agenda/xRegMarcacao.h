// The appointment book: one professional's day of the shared appointment dataset, the
// professional and calendar that choose it, and the configuration read when it opens.
// One class over several files: creation and datasets (xRegMarcacao.cpp), loading the
// agenda (xRegMarcacaoAgenda.cpp), activation and timers (xRegMarcacaoAtivacao.cpp), the
// small commands (xRegMarcacaoComandos.cpp), the edit panel (xRegMarcacaoPainel.cpp), the
// menus, actions and rights (xRegMarcacaoMenus.cpp), the other pages' lists
// (xRegMarcacaoPaginas.cpp) and typing a booking (xRegMarcacaoEntrada.cpp).
#pragma once

#include <QDate>
#include <QIcon>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>
#include <QHash>
#include <memory>

#include "platform/db/DataSet.h"

class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QPlainTextEdit;
class QTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMdiArea;
class QMdiSubWindow;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimer;
class QToolButton;
class TEscRevisao;
class TRegMarcacaoProcedimentos;
class TPacMarcacao;
class TAuditoriaMarcacao;
class TAuditMarcacao;
class TFicha_ECG;
class TFicha_AutorizaProcedimento;
class TConsultaAPac;
class TMostraProntuario;
class TFichaATDBRUQ;
class TRelMarcacao;
class TRelMarcacao2;
class TRelMarcacaoRetrato;
class TRelMarcacaoLaudo;
class TRelMarcacaoInterno;
class TRelMarcacaoRetrato2;
class TRelConfigAGENDA;

namespace db {
class DataSource;
}
namespace ui {
class DBCheckBox;
class DBEdit;
class DBGrid;
class DBLookupComboBox;
class DBMemo;
class DBRadioGroup;
class DBText;
}
class QMenu;
class QKeyEvent;
class QModelIndex;
class QPainter;
class QStyleOptionViewItem;

class TRegMarcacao : public QWidget {
    Q_OBJECT
public:
    // The book of the run: created in the area when missing, else maximised and brought
    // to the front.
    static TRegMarcacao& Abre(QMdiArea& area);
    static TRegMarcacao* Instancia();
    static void Destroi();

    explicit TRegMarcacao(QWidget* parent = nullptr);
    ~TRegMarcacao() override;

    // ------------------------------------------------------------ life cycle
    void FormCreate();
    void FormShow();
    bool FormCloseQuery();

    // ------------------------------------------------------------ loading the agenda
    // The professional path: the professional chosen in `w_Medicos` (or the unit in
    // `w_Unidade` when `deUnidade`).
    void w_MedicosExit(bool deUnidade = false);
    // The date path: the calendar's day for the chosen professional.
    void w_DataClick();
    void DBGrid1Enter();
    void w_CodigoExit();
    void w_CodUnidadeExit();
    // True for the days of the shown month drawn in bold.
    bool DiaEmNegrito(int dia) const;

    // ------------------------------------------------------------ minor commands
    // Whether a user linked to the professional is logged in: shown in the professional
    // box's caption and the calendar title.
    void IndicaProfissionalNaCasa(const QString& codigo);
    void MostraPainelMarcacao();
    void Button1Click();
    void ExibirTelefone1Click();
    void ExibirSolicitaoAutorizao1Click();
    void ExibirProcedimento1Click();
    void ExibirMatrcula1Click();
    void SpeedButton15Click();
    void r_TelefoneExit();
    void DBEdit1Exit();
    void SpeedButton14Click();
    void AjudaClick();
    // "Auditória - F12": the audit stamps of the appointment, then its change history.
    void BotaoAuditoriaClick();
    // "Ficha de EGC": the electroencephalogram sheet of the appointment's patient, previewed.
    void FichadeEGC1Click();
    // "Imprimir Agenda por Convênio": the attended list, the patient identification sheet
    // or the agenda by plan, by the installation's parameters; printed directly when
    // "Direto p/ Impressora" is on.
    void SpeedButton17Click();
    // "Imprimir Configuração da Agenda ": the professionals of the list with their hours.
    void BtConfigAgendaClick();
    // "Informações s/ o &Convênio": the plan summary of the appointment's plan.
    void InformaessoConvnio1Click();
    // "Exibir Pr&ontuário": the attendance history of the appointment's patient.
    void ExibirPronturio1Click();
    // Registers the attendance of the appointment after its identification sheet; tests
    // put a stand-in.
    std::function<void()> RegistraAtendimentoAposFicha = [this] { RegistraroAtendimento1Click(); };
    QToolButton* SpeedButton17 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    // "Imprimir Agenda por Profissional": the loaded agenda of the chosen professional, in
    // the portrait list for a transport professional, else the appointment report in the
    // consultation book or the exam list in the exam book; printed directly when its
    // "Direto p/ Impressora" (CheckBox1) is on (xRegMarcacaoAgendaImpressao.cpp).
    void SpeedButton6Click();
    QToolButton* SpeedButton6 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    // Made at first use and kept, as RelMarcacao2 (the portrait list is made for each print).
    std::shared_ptr<TRelMarcacao> RelMarcacao;
    std::shared_ptr<TRelMarcacaoLaudo> RelMarcacaoLaudo;
    std::shared_ptr<TRelMarcacaoInterno> RelMarcacaoInterno;
    QPushButton* BtConfigAgenda = nullptr;
    // Made at first use, kept (shared: the book's destructor needs not know them).
    std::shared_ptr<TFichaATDBRUQ> FichaATDBRUQ;
    std::shared_ptr<TRelMarcacao2> RelMarcacao2;
    std::shared_ptr<TRelMarcacaoRetrato2> RelMarcacaoRetrato2;
    std::shared_ptr<TRelConfigAGENDA> RelConfigAGENDA;
    // "Autorização de Procedimento": the authorization form of the appointment, previewed.
    void AutorizaodeProcedimento1Click();
    QString TIPOEXAMEREL;   // the book's exam-type filter of the authorization form (empty: none)
    // "&Alterar Ficha do Paciente": the registry on the appointment's patient, for editing;
    // the book closes.
    void AlterarFichadoPaciente1Click();
    // "Ir para o cadastro do Paciente": the registry shown on the patient; the book stays.
    void IrparaocadastrodoPaciente1Click();
    // "&Incluir Ficha de Paciente": a row being inserted is posted, then "Novo Paciente".
    void IncluirFichadePaciente1Click();
    // The attendance made from the current appointment (inpatient ones aside), with the
    // shared attendance dataset left on it; 0 when none.
    int BuscaCPSMarcacao();

    // ------------------------------------------------------------ blocking slots
    // "Bloquear Horário" and "Desbloquear Horário" of the current slot.
    void SpeedButton9Click();
    void SpeedButton10Click();
    // "Bloquear Toda agenda" and "Desbloquear Toda agenda" of the loaded day.
    void SpeedButton19Click();
    void SpeedButton20Click();
    void NoCompareceu1Click();                 // "&Não Compareceu"
    void Registrarsomentenamarcao1Click();     // "Registrar somente na &Marcação"
    QToolButton *SpeedButton19 = nullptr, *SpeedButton20 = nullptr;
    QString xPodeRetirarConcluidoMarcacao;     // read at the first block, kept
    bool PodeRetirarLido = false;

    // ------------------------------------------------------------ state changes
    // The state group's click with the chosen item (STATUS still holds the stored value).
    void dbrgEstadoClick(int item);
    // Any item of the state menu: the state set directly, with the change stamp.
    void NoCompareceu2Click(int status);
    void ConfirmadopeloPaciente1Click();
    void PacienteChegou1Click();
    void Dilatando1Click();
    void MarcarEntradanaSala1Click();
    void Desbloquearunicohorrio1Click();
    // The row colour chosen in the edit panel's colour grid.
    void ColorGrid1Click(const QColor& cor);
    // The name of a state in the counts-per-state query (codes 0 to 11; others empty).
    static QString NomeGrafico(int tipo);
    QWidget* ColorGrid1 = nullptr;
    // The counts per state between two dates (opened by nobody in the book).
    std::unique_ptr<db::DataSet> Grafico;

    // ------------------------------------------------------------ the row refresh
    // What the edit panel and grid show for the current appointment.
    void DataSourceDataChange(bool outraLinha = true);
    // The thirteen destination abbreviations of the transport layout.
    static QStringList HospitaisTransporte();
    QLineEdit* w_Utilizado = nullptr;
    QLabel *Label47 = nullptr, *LabelObs = nullptr;

    // ------------------------------------------------------------ an appointment by its number
    // "Buscar Marcação por Código" (the banner button's reader prompt when `doBotao`).
    void BuscarMarcaoporCdigo1Click(bool doBotao = false);
    void SpeedButton23Click();
    // "Associar Marcação a CPS": the current appointment linked to a chosen attendance.
    void SpeedButton2Click();
    QToolButton* SpeedButton2 = nullptr;
    std::unique_ptr<TConsultaAPac> ConsultaAPac;   // made at first use, kept

    // ------------------------------------------------------------ the therapy sessions
    void MarcaSessoesAfterInsert(db::DataSet& d);
    void MarcaSessoesCODIGOCPSValidate(db::Field& campo);
    void MarcaSessoesCODIGOPACValidate(db::Field& campo);
    // The attendance's authorised sessions: refused once its other attended sessions
    // reach them (the attendance row locked until the post is committed).
    void MarcaSessoesBeforePost(db::DataSet& d);
    void DBFisioterapiaEditButtonClick(const QString& campo);
    // F1 or a letter in the attendance or name column; false: the key is the grid's.
    bool DBFisioterapiaKeyDown(QKeyEvent* tecla);
    // The history of the session's patient, ready to charge the session's visit.
    void DBFisioterapiaDblClick();
    std::unique_ptr<TMostraProntuario> MostraProntuario;   // made at first use, kept

    // ------------------------------------------------------------ registering the attendance
    // "&Registrar o Atendimento": the attendance record on the attendance made from the
    // appointment, or a new one with its items and the appointment ready to be attended.
    void RegistraroAtendimento1Click();
    // A booked procedure as an item takes it: ten characters are the SUS group and the
    // code, any other text is the code.
    struct ItemProcedimento {
        QString grupoSUS, codigo;
    };
    static ItemProcedimento ItemDoProcedimento(const QString& procedimento);
    // The outside system told of the booking (IntegracaoMarcacao "S"): a GET of its https
    // address with the patient and the appointment; a failure is shown, never stops the
    // registration.
    void NotificaIntegracaoMarcacao(qint64 codigopac);
    void BotaoNovoClick();
    void CheckBoxProcClick();
    void CheckBoxUnidadeClick();
    QColor CorTituloCalendario;   // the calendar title's colour the indicator chose

    // ------------------------------------------------------------ activation and timers
    void FormActivate();
    void AutomaticoClick();
    void AtualizaTempoTimer();
    void Timer1Timer();
    void FormResize();
    void PageControl1Change();
    // The book's time of day (the half-day view at activation); tests set another.
    std::function<QTime()> Relogio = [] { return QTime::currentTime(); };
    // The opener's caption: "Marcação de Exames" turns the book to the exam desks.
    static bool EMarcacaoDeExames(const QString& titulo);

    // ------------------------------------------------------------ the appointment record
    static QString TextoStatus(int status);   // the radio group's text of a state
    void NaoConfirmarClick();

    // ------------------------------------------------------------ typing a booking
    void r_DataEnter();
    void r_CodigoPacExit();
    void r_NomeExit();
    // Leaving the grid column of that index (the patient name's checks).
    void DBGrid1ColExit(int coluna);
    void ActGravarExecute();
    void ActCancelarExecute();
    // The focused data-bound edit in the focus colour, the others in the window's.
    void PintaEdits();

    // ------------------------------------------------------------ return visits and procedures
    // Whether the current appointment is a free return (earlier consultations inside the
    // plan's period); asked once per appointment while the dataset stays open.
    bool ExisteRevisao();
    // The same question for the row the appointment dataset's fields read now (a grid's
    // display row), whatever the state.
    bool RevisaoDaMarcacao(db::DataSet& m);
    // While an appointment is typed: the earlier consultations, the plan's return code
    // and the note "Revisão", then the procedure lookup.
    void VerificaRevisao();
    // "Busca Procedimento" of the edit panel: the procedure lookup.
    void SpeedButton12Click();
    // "Busca Procedimento" of the agenda: the procedures booked with the appointment.
    void SpeedButton22Click();
    // ------------------------------------------------------------ lookups and new patient
    // The lookups of the grid's columns on F1 or a letter; false: the key is the grid's.
    bool DBGrid1KeyDown(QKeyEvent* tecla);
    void DBGrid1EditButtonClick(const QString& campo);
    // F1 or a letter in the panel's patient, plan, procedure, professional and requester
    // boxes; false: the key types.
    bool TeclaDeBusca(QWidget* caixa, QKeyEvent* tecla);
    void SpeedButton11Click();
    void SpeedButton13Click();
    void SpeedButton5Click();   // "Novo Paciente"
    void BuscaPaciente(const QString& tecla, bool daGrade);
    void BuscaConvenio(const QString& tecla);
    void BuscaProcedimento(const QString& tecla);
    void BuscaSolicitante(const QString& tecla);
    void BuscaUnidade(const QString& tecla);
    void BuscaProfissional(const QString& tecla);
    QToolButton* SpeedButton5 = nullptr;

    // ------------------------------------------------------------ the receipt
    // "Imprimir Etiqueta de Comprovação de Marcação".
    void SpeedButton16Click();
    QString HorarioChegadaTurno();
    QStringList ComprovantePadrao(const QString& chegada, bool comChegada);
    // The business unit's receipt; `relatorio`: the lines of the receipt report (the
    // booked procedures found in the catalogue, the requesting unit only when known).
    QStringList ComprovanteUnidade(bool relatorio = false);
    // The lines to the label port (false) or to a file of the installation (true), in the
    // printers' code page with CR LF; a file that cannot be written raises DeviceError.
    bool EscreveComprovante(const QStringList& linhas, const QString& porta);

    std::unique_ptr<TEscRevisao> EscRevisao;                    // made at first use, kept
    std::unique_ptr<TRegMarcacaoProcedimentos> RegMarcacaoProcedimentos;   // made at first use, kept
    std::unique_ptr<TPacMarcacao> PacMarcacao;                  // the appointment card, made at first use, kept
    std::unique_ptr<TAuditoriaMarcacao> AuditoriaMarcacao;      // made at first use, kept
    std::unique_ptr<TAuditMarcacao> AuditMarcacao;              // made at first use, kept
    std::unique_ptr<TFicha_ECG> Ficha_ECG;                      // made at first use, kept
    std::unique_ptr<TFicha_AutorizaProcedimento> Ficha_AutorizaProcedimento;   // made at first use, kept
    std::unique_ptr<db::DataSet> ArqRevisao;                    // CONSULTAREVISAORESUMO
    int ConsultasDeRevisao = 0;   // how many times the return-visit query ran (tests, benchmark)
    void EsqueceRevisoes();       // the day's rows changed: ExisteRevisao asks again

    // ------------------------------------------------------------ drawing the grid
    // One cell of the agenda grid in the colours of its layers (false: the grid's own).
    bool DBGrid1DrawColumnCell(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& celula);
    QString xNaoCompareceuAuto;

    // ------------------------------------------------------------ moving patients
    // "Marcar" (and "Marcar Rápido"): toggles the booking of the search page's patient.
    // Other desks call it after filling w_Codigo, edBuscaPac and x_Codamb; with
    // `Autorizacao` set to 0 they then read the booked appointment's number from it.
    void PanelMarcarClick();
    // "Copiar/Retorno": holds the current appointment, or copies the held one here.
    void PanelRemarcarClick();
    // "Remarcar": holds the current appointment, or moves the held one here with a reason.
    void PanelTransferirClick();
    // Completes the armed mode on the current row, then disarms all three.
    void DBGrid1DblClick();
    void MarcaBeforePost(db::DataSet& d);
    void MarcaAfterPost(db::DataSet& d);
    // Whether the mode of that panel is armed (its red look).
    bool PainelArmado(const QPushButton* painel) const;
    QPushButton* Panel13 = nullptr;   // "Marcar Rápido"
    // The appointment held between the two clicks of copy and transfer.
    struct MarcacaoSegura {
        int numero = 0;
        QVariant hora;
        qint64 codigopac = 0;
        int convenio = 0;
        QString paciente, tipo, observacao, telefoneaux, telefone, codigoamb;
        QVariant codigoproc;
    } Segura;

    // ------------------------------------------------------------ clearing and changing the patient
    // "&Limpar Dados da Marcação": the slot emptied with a reason, logged, its items released.
    void LimparDadosdaMarcao1Click();
    // "Mudar de Paciente": the slot given a patient chosen from the list, with a reason.
    void MudardePaciente1Click();

    // ------------------------------------------------------------ grid menus, day halves, sorting
    void PopupMenu2Popup();
    void PopupMenu1Popup();
    void OpcaoM1Click();   // "Todas as Marcações"
    void OpcaoM2Click();   // "Marcadas até as 13 horas"
    void OpcaoM3Click();   // "Marcadas após as 13 horas"
    void ProcurarprimeiroHorrioVago1Click();
    void PanelDataClick();
    void DBGrid1CellClick();
    // A click on the title of the grid's column of that index.
    void DBGrid1TitleClick(int coluna);
    // The state's name the grid's hint shows (empty: the hint stays).
    static QString DicaDoStatus(int status);

    // ------------------------------------------------------------ the search page
    void edBuscaPacChange(QLineEdit* origem);
    // F1 or a letter in a patient box (the search page's, the cleared page's): the patient
    // list, the choice written into `destino`; false: the key types.
    bool TeclaDaBuscaPaciente(QKeyEvent* tecla, QLineEdit* destino);
    void SB2Click();
    void SpeedButton1Click();   // the search by a part of the name
    void DBGrid3DblClick();
    void TabSheet1Show();
    void TabSheet1Hide();
    void DBGrid4TitleClick(int coluna);
    void DBGrid4CellClick();
    void DBLookupComboBoxProcExit();
    // The odd rows of the page's grids on the light colour and the state's picture.
    bool DBGrid3DrawColumnCell(ui::DBGrid& grade, QPainter* p, const QStyleOptionViewItem& opcao,
                               const QModelIndex& celula);
    std::unique_ptr<db::DataSet> BuscaMarcacao;
    db::DataSource* DSBuscaMarcacao = nullptr;
    ui::DBGrid* DBGrid3 = nullptr;
    QLineEdit* edBuscaPacNome = nullptr;
    QToolButton *SB2 = nullptr, *SpeedButton1 = nullptr;
    QLabel* DBText1 = nullptr;

    // ------------------------------------------------------------ cleared appointments
    void BitBtnx1Click();   // "Consulta"
    void SpeedButton18Click();
    void w_Medico1Click();
    void w_Medico2Click();
    void w_Med1Exit();
    void w_Med2Exit();
    bool w_Med1KeyDown(QKeyEvent* tecla);
    bool w_Med2KeyDown(QKeyEvent* tecla);
    std::unique_ptr<db::DataSet> ConsultaLimpo, ConsultasAtuais, ConsultasPassadas;
    db::DataSource *DSConsultaLimpo = nullptr, *DSConsultasAtuais = nullptr, *DSConsultasPassadas = nullptr;
    ui::DBGrid *DBGridLimpos = nullptr, *DBGridAtuais = nullptr, *DBGridPassadas = nullptr;
    QDateEdit *w_data1 = nullptr, *w_data2 = nullptr;
    QComboBox *w_TipoData = nullptr, *w_Medico1 = nullptr, *w_Medico2 = nullptr;
    QLineEdit *w_Med1 = nullptr, *w_Med2 = nullptr, *Edit3 = nullptr;
    QToolButton* SpeedButton18 = nullptr;
    QPushButton* BitBtnx1 = nullptr;

    // ------------------------------------------------------------ calling to the waiting-room panel
    // "Chamar Paciente Painel Eletrônico": the earlier call of the professional today back to
    // "Pronto p/ Atender" and this appointment called to the user's room, as one unit with
    // the professional's agenda held, then the panel told.
    void ChamarPaciente1Click();
    // The current appointment's patient and room to the panel (nothing without a room or an
    // address).
    void ChamaPainelConnect();
    int NumeroSala = 0;   // the consulting room chosen in this run; 0 until then

    // ------------------------------------------------------------ the free-slot finder
    void TabSheet4Show();      // "Ocupação": the calendar's month of the professional
    void OcupacaoDoMes();      // DataOcupClick, cbOcupLivreClick
    void DBCtrlGrid2Click();   // that day's agenda
    void TabSheet2Show();
    void w_IntervaloChange();
    void w_Intervalo1Change();
    void SpeedButton4Click();    // search by specialty
    void SpeedButton24Click();   // search by procedure
    void DBCtrlGrid3DblClick();
    void DBCtrlGrid1DblClick();
    // A specialty code as the searches pass it: two digits up to 99, three up to 999, else four.
    static QString EspecialidadeFormatada(int codigo);
    // The weekday colours of a result: text and panel.
    struct CoresDoDia {
        QColor texto, painel;
    };
    static CoresDoDia CoresDoDiaDaSemana(const QDate& dia);
    std::unique_ptr<db::DataSet> MarcacaoLivre, Esp_S, Esp_X;
    QTabWidget* PageControl2 = nullptr;
    QWidget* TabSheet4 = nullptr;
    QCalendarWidget* DataOcup = nullptr;
    QCheckBox *cbOcupLivre = nullptr, *cbLivre = nullptr, *CheckBox3 = nullptr;
    ui::DBGrid *DBCtrlGrid2 = nullptr, *DBCtrlGrid3 = nullptr, *DBCtrlGrid1 = nullptr;
    QComboBox *x_Especialidade = nullptr, *x_Especialidade1 = nullptr, *w_Intervalo = nullptr, *w_Intervalo1 = nullptr;
    QDateEdit *Data1Edit = nullptr, *Data2Edit = nullptr, *Data11Edit = nullptr, *Data21Edit = nullptr;
    QTimeEdit *HoraInicio = nullptr, *HoraFim = nullptr, *HoraInicio1 = nullptr, *HoraFim1 = nullptr;
    QLineEdit* w_CodigoAMB = nullptr;
    QToolButton *SpeedButton4 = nullptr, *SpeedButton24 = nullptr;

    // ------------------------------------------------------------ the PACS studies
    // "Consulta": the archive's studies of the dates (and modality), their series and images.
    void BotaoDICOMClick();
    // After a post or a delete in one of the three lists: committed, read again, same row.
    void PacientesDICOMAfterPost(db::DataSet& d);
    // The master user and holders of "Modifica Estudos do PACS" edit and delete; others read.
    bool PodeModificarPACS = false;
    std::unique_ptr<db::DataSet> PacientesDICOM, PacientesDICOM1, PacientesDICOM3;
    ui::DBGrid *DBGrid7 = nullptr, *DBGrid9 = nullptr, *DBGrid8 = nullptr;
    QDateEdit *w_DataDICOM1 = nullptr, *w_DataDICOM2 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QPushButton* BotaoDICOM = nullptr;

    // ------------------------------------------------------------ SMS reminders
    // "Enviar SMS somente para este paciente": the reminder of the current appointment.
    void EnviarSMSsomenteparaestepaciente1Click();
    // "SMS": a reminder for every appointment of the loaded agenda.
    void SpeedButton21Click();
    // The phone the current appointment's reminder goes to; "00" when none is usable.
    QString TelefoneSMS();
    QPlainTextEdit* Memo1 = nullptr;   // the run's log lines

    // ------------------------------------------------------------ e-mail notices
    // "Enviar Email para lista de Pacientes": the scheduling desk's notice to the agenda.
    void mandaremailClick();
    void bt_EnviaEmailClick();
    // Mode 1 confirms the current appointment; mode 2 sends nothing after the date check.
    void EnviaEmailConfirmacao(int modo);

    // ------------------------------------------------------------ components
    QTabWidget* PageControl1 = nullptr;
    QWidget *Tela1 = nullptr, *Tela2 = nullptr, *TabSheet1 = nullptr, *TabSheet2 = nullptr,
            *TabMarcExclido = nullptr, *TabSheet7 = nullptr, *DICOM = nullptr;
    QGroupBox *GroupBox01 = nullptr, *GroupBoxUnidade = nullptr, *GroupBoxProcedimento = nullptr,
              *GroupBox03 = nullptr;
    QLineEdit *w_Codigo = nullptr, *Edit1 = nullptr, *w_CodUnidade = nullptr;
    QComboBox *w_Medicos = nullptr, *w_Unidade = nullptr, *DBLookupComboBoxProc = nullptr;
    QCheckBox *Automatico = nullptr, *CheckBoxUnidade = nullptr, *CheckBoxProc = nullptr;
    QCalendarWidget* w_Data = nullptr;
    QLabel *w_dias = nullptr, *w_D2 = nullptr, *w_D1 = nullptr, *w_horario = nullptr, *DBText6 = nullptr,
           *PanelData = nullptr, *Panel4 = nullptr;
    QToolButton *SpeedButton9 = nullptr, *SpeedButton10 = nullptr, *SpeedButton11 = nullptr,
                *SpeedButton22 = nullptr, *SpeedButton23 = nullptr, *BoxTelefone = nullptr;
    QPushButton *w_Post = nullptr, *w_Cancel = nullptr, *w_CPS = nullptr, *BotaoNovo = nullptr;
    QWidget* pnMarcacao = nullptr;
    QLabel* PacienteMarcado = nullptr;
    QPushButton *PanelRemarcar = nullptr, *PanelTransferir = nullptr, *PanelMarcar = nullptr;
    QPushButton* Button1 = nullptr;
    QLineEdit *Edit2 = nullptr, *edBuscaPac = nullptr;
    QToolButton *SpeedButton14 = nullptr, *SpeedButton15 = nullptr, *Ajuda = nullptr, *BotaoAuditoria = nullptr;
    QAction *ExibirTelefone1 = nullptr, *ExibirSolicitaoAutorizao1 = nullptr, *ExibirProcedimento1 = nullptr,
            *ExibirMatrcula1 = nullptr;
    QTimer *AtualizaTempo = nullptr, *Timer1 = nullptr;

    // The edit panel: tab "Dados" and tab "Observações".
    QTabWidget* PanelComplemento = nullptr;
    QWidget *TabSheet5 = nullptr, *TabSheet6 = nullptr;
    ui::DBEdit *r_Hora = nullptr, *r_CodConv = nullptr, *r_NomeConvenio = nullptr, *r_CodigoPac = nullptr,
               *r_Nome = nullptr, *r_Obs = nullptr, *r_Telefone = nullptr, *DBEdit1 = nullptr, *r_Chegada = nullptr,
               *r_Saida = nullptr, *r_hora3 = nullptr, *DBEdit2 = nullptr, *r_CodigoProc = nullptr,
               *w_grupoSUS = nullptr, *r_NomeCP = nullptr, *DBMedicoSolx = nullptr, *DBEdit3 = nullptr;
    ui::DBLookupComboBox* DBMedicoSol = nullptr;
    ui::DBRadioGroup *dbrgEstado = nullptr, *DBRadioGroup1 = nullptr;   // the fifteen states; contact kind
    ui::DBCheckBox *DBCheckBox1 = nullptr, *DBCheckBox2 = nullptr, *DBCheckBox3 = nullptr, *DBCheckBox4 = nullptr,
                   *DBCheckBox5 = nullptr, *DBCheckBox6 = nullptr, *DBCheckBox7 = nullptr, *DBCheckBox8 = nullptr;
    QCheckBox *cbObsNaEtiqueta = nullptr, *cbEmailTodos = nullptr, *cbRemetente = nullptr;
    QToolButton *SpeedButton12 = nullptr, *SpeedButton13 = nullptr, *SpeedButton16 = nullptr,
                *SpeedButton21 = nullptr, *bt_EnviaEmail = nullptr;
    QLabel *Label18 = nullptr, *Label33 = nullptr;
    ui::DBMemo *DBMemo1 = nullptr, *DBMemo2 = nullptr;   // the professional's note; the appointment's
    ui::DBText* DBText2 = nullptr;                        // the professional's council number

    // ------------------------------------------------------------ menus and actions
    QMenu *PopupMenu2 = nullptr, *PopupMenu1 = nullptr, *PopupMenuStatus = nullptr, *OutrasOpes1 = nullptr;
    QAction *RegistraroAtendimento1 = nullptr, *Registrarsomentenamarcao1 = nullptr, *NoCompareceu1 = nullptr,
            *ProcurarprimeiroHorrioVago1 = nullptr, *LimparDadosdaMarcao1 = nullptr,
            *AlterarFichadoPaciente1 = nullptr, *IncluirFichadePaciente1 = nullptr, *MarcarEntradanaSala1 = nullptr,
            *ImprimirEtiqueta1 = nullptr, *ChamarPaciente1 = nullptr, *EnviarSMSsomenteparaestepaciente1 = nullptr,
            *mandaremail = nullptr, *InformaessoConvnio1 = nullptr, *ExibirPronturio1 = nullptr,
            *ConfirmadopeloPaciente1 = nullptr, *PacienteChegou1 = nullptr, *Dilatando1 = nullptr,
            *AutorizaodeProcedimento1 = nullptr, *FichadeEGC1 = nullptr, *BuscarMarcaoporCdigo1 = nullptr,
            *Desbloquearunicohorrio1 = nullptr;
    QAction *MudardePaciente1 = nullptr, *IrparaocadastrodoPaciente1 = nullptr, *IrparaaContadoPaciente1 = nullptr;
    QAction *ActIncluir = nullptr, *ActCancelar = nullptr, *ActEditar = nullptr, *ActGravar = nullptr,
            *ActImprimir = nullptr;
    // Right click on the state group: the state menu, for the users the right allows.
    void dbrgEstadoMenu(const QPoint& onde);
    // ------------------------------------------------------------ the other pages' lists
    void AcompMedicoBeforeOpen(db::DataSet& d);
    void AcompDataClick();
    void Tela2Enter();
    void Db_Grid1DblClick();
    void PorEspecialidade1Click();
    void Label18DblClick();
    std::unique_ptr<db::DataSet> IBQuery1, AcompMedico;
    db::DataSource *DSIBQuery1 = nullptr, *DSAcompMedico = nullptr, *DSMarcaSessoes = nullptr;
    ui::DBGrid *Db_Grid1 = nullptr, *DBGrid4 = nullptr, *DBFisioterapia = nullptr;
    QDateEdit* AcompData = nullptr;
    QLabel* Panel15 = nullptr;
    QLineEdit* w_Endereco = nullptr;
    QMenu* PopupMenu3 = nullptr;
    QAction* PorEspecialidade1 = nullptr;

    // Where the waiting-room panel listens (the call sends through the devices' panel);
    // the call's repeat timer (45 s) that nothing runs yet.
    struct {
        QString Address;
        quint16 Port = 2411;
    } ChamaPainel;
    QTimer* TimerChamada = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;
    db::DataSource* DataSource = nullptr;
    // "Todas as Marcações", "Marcadas até as 13 horas", "Marcadas após as 13 horas".
    QAction *Todas = nullptr, *Ate13 = nullptr, *Apos13 = nullptr;
    QList<QIcon> Imagens;   // one picture per state, index = code

    // The form's own datasets.
    std::unique_ptr<db::DataSet> PesquisaMed, QtdeMarcada, UnidadeNegocio, ProcMarcacao, MarcaSessoes, Marca,
        LimposLocal;

    // ------------------------------------------------------------ configuration
    QString MudarCorExtra, PrioridadeExtra, wDevoCobrarMarc, xmarcacaosemconvenio, x_procedimento,
        xExibirMarcacaoTurno, xMarcacaoFeriado, xMarcacaoSMS, x_Codamb;
    bool HabMudarPacGlobal = true, HabMudarPacUser = true, xMudarPaciente = false, InserePaciente = false,
         ChecaConvenio = false, ChecaTelefone = false, ProducaoPorUnidadeAtiva = false;
    bool StatusComMenu = false;      // right click on the state opens its menu
    bool ExibeProntuario = false;    // "Exibir Pr&ontuário" enabled
    bool MostraExcluidas = true;     // the page "Marc. Excluídas" offered
    double Autorizacao = -1;
    QColor CorClara;                 // the grid's light row colour
    QDate Data1, Data11, Data2, Data21;

    // The agenda the shared dataset holds.
    QDate AgendaData;
    int AgendaMedico = 0;
    std::array<int, 31> DiasAtendimentoMes{};
    int ContaDigitacao = 0;
    bool CodigoDigitado = false;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    // A component named as the form names it.
    template <class W>
    static W* nomeia(W* w, const char* nome)
    {
        w->setObjectName(QString::fromLatin1(nome));
        return w;
    }
    // One of the book's own datasets on the main database, with its select lines.
    static std::unique_ptr<db::DataSet> novoDataSet(const char* nome, const QStringList& linhas);
    // A company parameter; empty when missing.
    static QString parametro(const char* chave);
    void montaAtalhos();
    void montaImpressoes();
    void montaImpressaoAgenda();
    // The exam book's rows without a patient posted again, so that the dataset's posting
    // rules run for them (a worklist entry, the stamps).
    void regravaHorariosSemPaciente();
    void montaTela();
    void montaAtivacao();
    void montaComandos();
    void montaPainel();
    void montaMenus();
    void montaPaginas();
    void montaEntrada();
    void montaRevisao();
    void montaPintura();
    void montaBuscas();
    void montaBloqueio();
    void montaEstados();
    void montaLinha();
    void montaNumero();
    // Business-unit mode: the found appointment's patient and procedures, and its
    // registration when the user agrees.
    void perguntaRegistroDaUnidade();
    void montaSessoes();
    void montaRegistro();
    // The attendance picker for the session being typed.
    void escolheAtendimentoDaSessao();
    // The agenda of the calendar's day and the chosen professional loaded again.
    void recarregaAgenda();
    // The current user's code as the audit columns take it.
    static int UsuarioEmUso();
    // Frees the blocked slot of the loaded day at that time of day (TRAVAMARC), then
    // records the user on the row while the dataset browses.
    void liberaHorario(const QVariant& hora, int numero);
    // The state column set to `status`, the arrival stamp when asked, the return tag
    // cleared and the row posted, as the grid menu's commands do.
    void mudaEstadoPelaLinha(int status, const char* stampa);
    // Reads the appointment's patient with its plan name and shows the basic-data window.
    void mostraDadosBasicos();
    QVariant planoDaCota_;          // the plan the quota and products were read for
    QString cotaDoPlano_;
    QStringList produtosDoPlano_;
    // Opens the return-visit window for the appointment; with rows, sets the plan's
    // return code and the note (unless a typed note stays) and shows it. False: none.
    bool mostraRevisao();
    void perguntaHomonimos(bool doPainel);
    void limpaRetornoDoCadastro();
    void aplicaDireitos();
    void voltaDoCadastro();
    // The appointment's phones written into its patient by one statement; false without a
    // patient key.
    bool gravaTelefonesNoPaciente(bool telefone, bool celular);
    bool frenteDaArea() const;
    void montaGrade();
    void mostraColuna(int indice, bool visivel);
    void escreveBanner();
    int medicoSelecionado() const;
    void selecionaMedico(int codigo);
    void preencheMedicos();
    void posicionaMedicos(int codigo);
    // The condition line of the appointment dataset with its values bound.
    void escreveCondicao(bool comProcedimento);
    void aplicaFiltros(QString& condicao);
    void recalculaDiasEmNegrito();
    void atualizaDiasTrabalho();
    void atualizaFigurasDoDia();
    void reabreQtdeMarcada();
    bool feriado();
    void ligaEventosMarcacao();
    void desligaEventosMarcacao();

    // The modes' panels and the moves.
    void montaMovimento();
    void armaPainel(QPushButton* painel, bool armado, const QString& dica = {});
    void seguraMarcacao(bool paraCopia);
    void marcaNoHorario();
    void copiaParaOHorario();
    void transfereParaOHorario(const QString& motivo);
    // Inside the caller's unit of work: the slot's row read again with a lock. False, after
    // `recusa` was shown, when it has a patient or another desk holds it.
    bool horarioLivre(int numero, const QString& recusa, bool comoAviso);
    // The log row of the current appointment as clearing and changing write it.
    void registraLimpeza(const QString& motivo);
    // The authorization items booked on the appointment released.
    void liberaItensDaMarcacao(int numero);
    // The reason asked; empty after the refusal was shown.
    QString perguntaMotivo();
    void montaMenusGrade();
    void escreveMetadeDoDia(int opcao);
    void montaBuscaPaciente();
    // The agenda of that professional and day shown, standing on the appointment (by its
    // number when given, else by the patient's name).
    void mostraAgendaDe(int medico, const QDate& dia, const QVariant& numero, const QString& paciente);
    void abreBuscaMarcacao(const QString& condicao, const QString& parametro, const QVariant& valor);
    void escolhePacienteDaBusca(const QString& tecla, bool comTecla, QLineEdit* destino);
    void montaExcluidas();
    void montaLivres();
    void montaPacs();
    void montaSMS();
    void montaEmail();
    // The checks both reminder commands make first; false: nothing is sent.
    bool confereEnvioSMS();
    void enviaLembretes(bool todaAgenda);
    void preencheEspecialidades();
    // The agenda of a result row's professional and day.
    void abreAgendaDoResultado(db::DataSet& resultado);
    void escolheProfissionalDaFaixa(QLineEdit* codigo, QComboBox* lista);
    QMdiSubWindow* janela_ = nullptr;
    QHash<int, bool> revisoes_;   // ExisteRevisao by NUMERO, dropped when the rows change
    db::DataSet::Event antesInserir_, depoisInserir_;
    bool eventosLigados_ = false;
};

// The main window's footer texts of the book's sheets: the institution's name and its web
// address. The program's entry assigns it; unassigned, the footers stay empty.
struct RodapeFichasMarcacao {
    QString nomeEmpresa, site;
};
std::function<RodapeFichasMarcacao()>& TextoRodapeFichasMarcacao();
