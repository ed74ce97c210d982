// "Marcação de Cirúrgias": the surgery schedule. The user picks a professional and a day on
// the month calendar and books, changes and cancels that professional's surgeries of the
// day in the grid and the booking panel; the room map shows every booking of the day.
//
// One class, several files by concern:
//     xMarcacaoCirurgica.cpp          creation, layout, activation and show
//     xMarcacaoCirurgicaDia.cpp       the professional, the calendar's bold days, the day's load
//     xMarcacaoCirurgicaGravacao.cpp  include, edit, save, cancel, delete, the manual flag
//     xMarcacaoCirurgicaCampos.cpp    the booking's field rules and the SUS layout
//     xMarcacaoCirurgicaConsultas.cpp the lookup lists of the booking panel
//     xMarcacaoCirurgicaGrade.cpp     the day grid's pictures and colours
//     xMarcacaoCirurgicaImpressos.cpp the two schedule prints
//     xMarcacaoCirurgicaAcoes.cpp     the day grid's row actions: start, no-show, clearing,
//                                     moving and copying a booking
//     xMarcacaoCirurgicaSolicitacoes.cpp  the authorization request items the booking holds
//     xMarcacaoCirurgicaAgendaConsultas.cpp the consultation slots the surgery occupies
//     xMarcacaoCirurgicaLigacoes.cpp  the patient registry, the requested booking, the
//                                     admission request
//     xMarcacaoCirurgicaOpme.cpp      the page "Opme" and its two lists
//     xMarcacaoCirurgicaSMS.cpp       the SMS reminder
#pragma once

#include <QDate>
#include <QPixmap>
#include <QString>
#include <QVariantMap>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "inpatient/surgery/xDiasCirurgia.h"

class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QAction;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableView;
class QGroupBox;
class TRelMarcacaoCir;
class TRelMarcacaoCir2;
class TListaOpmeAutorizados;

namespace db {
class DataSet;
class DataSource;
class Field;
class Transaction;
}  // namespace db
namespace ui {
class DBCheckBox;
class DBComboBox;
class DBEdit;
class DBGrid;
class DBMemo;
class DBRadioGroup;
}  // namespace ui

class TMarcacCirurgica : public QWidget {
    Q_OBJECT
public:
    explicit TMarcacCirurgica(QWidget* parent = nullptr);
    ~TMarcacCirurgica() override;

    // The one instance of the run (null until first opened).
    static TMarcacCirurgica* Instancia();
    static TMarcacCirurgica& Cria(QWidget* parent = nullptr);
    static void Destroi();

    // Read and set by the authorization control panel and the row actions.
    double Autorizacao = -1;
    int xy_CodigoPac = 0;
    int xy_Convenio = 0;
    QString xy_CID;
    QString x_Codamb1, x_Codamb2, x_Codamb3, x_Codamb4, x_CodAmb5;
    int xy_Status = 0;

    // Datasets: the day's bookings, the room map, the rooms, the reasons, the professionals.
    std::unique_ptr<db::Transaction> TransMarcacao;   // waits on a room another save holds
    std::unique_ptr<db::DataSet> MarcaCirurgia, MapaSalas, Salas, MotivoCancela, ListaMedicos, SelecaoMedicos;
    std::unique_ptr<db::DataSource> xMarcaCirurgia, xMapaSalas, xSalas, xMotivoCancela, xSelecaoMedicos;

    // Page "Marcação".
    QTabWidget *PageControl1 = nullptr, *PageControl2 = nullptr;
    QWidget *TabMarcacao = nullptr, *TabSelecao = nullptr, *TabTodas = nullptr;
    QWidget *TabDados = nullptr, *TabOutras = nullptr, *TabOpme = nullptr;
    QCalendarWidget* Calendario = nullptr;
    QCheckBox *Manha = nullptr, *Tarde = nullptr;
    QLineEdit* edMedico = nullptr;
    QComboBox* cbMedico = nullptr;
    QLineEdit *edGrupo = nullptr, *edDescrGrupo = nullptr;
    std::array<QLineEdit*, 7> HorasManha{}, HorasTarde{};
    QPushButton *BtAuditoria = nullptr, *BtImprimeAgenda = nullptr, *BtImprimeProcedimento = nullptr;
    QCheckBox *DiretoImpressora1 = nullptr, *DiretoImpressora2 = nullptr;
    QPushButton *BtTrava = nullptr, *BtDestrava = nullptr;
    QPushButton *BtRegistrarAtendimento = nullptr, *BtCriarSolicitacao = nullptr, *BtSMS = nullptr;
    QPushButton *BtMapa = nullptr, *BtAjuda = nullptr;
    QGroupBox* PainelMapa = nullptr;
    ui::DBGrid *GradeMapa = nullptr, *GradeDia = nullptr, *GradeMedicos = nullptr;
    QWidget* AgendaCirurgica = nullptr;   // the surgery agenda frame, when its owner made one

    // The booking panel.
    QWidget* PainelMarcacao = nullptr;
    QPushButton *BtIncluir = nullptr, *BtGravar = nullptr, *BtCancelar = nullptr, *BtOculta = nullptr;
    ui::DBEdit *edData = nullptr, *edHora = nullptr, *edCodigoPac = nullptr, *edPaciente = nullptr, *edTelefone = nullptr,
               *edConvenio = nullptr, *edNomeConvenio = nullptr, *edObservacao = nullptr, *edInicio = nullptr,
               *edFim = nullptr, *edAnestesia = nullptr, *edEspecialidade = nullptr, *edNomeEspecialidade = nullptr,
               *edSala = nullptr, *edOpe = nullptr, *edCid = nullptr, *edCps = nullptr, *edLeito = nullptr, *edAla = nullptr,
               *edAutorizacao = nullptr;
    std::array<ui::DBEdit*, 5> edGrupoSus{}, edCodAmb{}, edNomeProc{};
    QComboBox* cbSala = nullptr;
    QLineEdit* edDescrCid = nullptr;
    QComboBox *cbEstadoCir = nullptr, *cbMotivo = nullptr;
    ui::DBCheckBox *ckSangue = nullptr, *ckUti = nullptr, *ckBiopsia = nullptr, *ckOrtese = nullptr, *ckProtese = nullptr,
                   *ckArco = nullptr;
    ui::DBRadioGroup *rgAcomodacao = nullptr, *rgTipoCirurgia = nullptr, *rgFeito = nullptr;
    ui::DBMemo* memoAnotacoes = nullptr;
    QPushButton *BtListaPacientes = nullptr, *BtListaConvenios = nullptr, *BtListaEspecialidades = nullptr,
                *BtListaCid = nullptr;
    std::array<QPushButton*, 5> BtListaProc{};

    // What the grid holds and the calendar shows in bold.
    QDate DiaCarregado;
    int MedicoCarregado = 0;
    DiasDoMes DiasMarcados{}, DiasCirurgia{};
    bool ImprimiuAgenda = false;   // the next activation and show skip their reloading
    QString cirurgiasemobito;      // "1": eight states, "Reagendado" for the deaths
    std::array<QPixmap, 9> FigurasEstado;

    std::unique_ptr<TRelMarcacaoCir> RelMarcacaoCir;
    std::unique_ptr<TRelMarcacaoCir2> RelMarcacaoCir2;
    bool somentePreparar = false;   // tests: the prints are laid out, neither shown nor printed

    // Row actions (xMarcacaoCirurgicaAcoes.cpp). The two panels share one held booking: a
    // panel in silver waits for its first click, in red it holds a booking for the second.
    QPushButton *PainelRemarcar = nullptr, *PainelCopiar = nullptr;
    QMenu* MenuGrade = nullptr;
    enum class Retencao { Nenhuma, Remarcar, Copiar };
    Retencao Retida = Retencao::Nenhuma;
    qint64 NumeroRetido = 0;       // the booking held by "Remarcar"
    QVariantMap ValoresRetidos;    // the values "Copiar/Retorno" places, its time included
    void RegistrarInicioClick();
    void NaoCompareceuClick();
    void LimparDadosClick();
    void RemarcarClick();
    void CopiarClick();
    // Inside the save's transaction, after the row is written: the linked request items take
    // the saved state's status, and the request the booking was made for its day.
    void AtualizaSolicitacoesAoGravar(db::DataSet& ds);
    // "Registrar o Atendimento": the booking's inpatient attendance made current, or a new
    // one opened in the attendance record (xMarcacaoCirurgicaAtendimento.cpp).
    void RegistrarAtendimentoClick();
    // Inside the same transaction: the materials of the booking's request that its OPME
    // list lacks, each product once, with the request's quantity (xMarcacaoCirurgicaMateriais.cpp).
    void ImportaMateriaisDoPedido(db::DataSet& ds);
    // Inside the save, before the row is written: reserves the professional's consultation
    // slots the surgery covers, or asks about an appointment there (No gives up the save).
    void VerificaAgendaConsultas(db::DataSet& ds);
    // The grid's "Nº Sol/Aut": the booking's admission or surgery request, read per row only
    // when config.ini [Marcacao] Autorizacao is "1"; the popup entry shows or hides it.
    bool LeNumAutorizacao = false;
    QAction* AcExibirSolicitacao = nullptr;
    QAction* AcRegistrarAtendimento = nullptr;   // "Registrar Atendimento"
    void CalculaNumAutorizacao(db::DataSet& ds);
    // A request number typed into a new booking brings the request's plan, patient and CID.
    void SOLICITAGUIAValidate(db::Field& campo);
    void ExibirSolicitacaoClick();

    // The patient registry on the booking's patient (this form closes) or on a new patient
    // (xMarcacaoCirurgicaLigacoes.cpp).
    void AlterarCadastroClick();
    void IncluirFichaClick();
    // Leaving the request number: the booking an authorization request asked for
    // (Autorizacao 0) is made, the patient rule of the outpatient record, the OPME list.
    void SOLICITAGUIAExit();
    // "Criar Solicitação de Internamento": the admission request of the booking, stored and
    // then shown in the request form for the user to complete.
    void CriarSolicitacaoClick();

    // The page "Opme" (xMarcacaoCirurgicaOpme.cpp): the current booking's products.
    std::unique_ptr<db::DataSet> Opme;
    std::unique_ptr<db::DataSource> xOpme;
    ui::DBGrid* GradeOpme = nullptr;
    QDateEdit *OpmeData1 = nullptr, *OpmeData2 = nullptr;
    QComboBox *OpmeConvenio1 = nullptr, *OpmeConvenio2 = nullptr;
    QPushButton *BtListaOpme = nullptr, *BtMarcacoesProcedimentos = nullptr;
    QCheckBox *DiretoOpme = nullptr, *DiretoProcedimentos = nullptr;
    std::unique_ptr<TListaOpmeAutorizados> ListaOpme;
    void ReabreOpme();   // empty while the booking has no number
    void AbreConveniosOpme();
    void OpmeCODIGOMMValidate(db::Field& campo);
    void OpmeConsulta(const QString& campo);
    void ListaOpmeClick();
    void MarcacoesProcedimentosClick();

    // The SMS reminder (xMarcacaoCirurgicaSMS.cpp).
    void SMSClick();

    // Creation, activation, show (xMarcacaoCirurgica.cpp).
    void FormActivate();
    void FormDeactivate();
    void FormShow();
    void AplicaEstados();
    // The professional and the day (xMarcacaoCirurgicaDia.cpp).
    int MedicoEscolhido() const;   // the combo's professional, 0 when none
    void edMedicoExit();
    void cbMedicoChange();
    void CalculaDias();
    void CalendarioClick();
    void CarregaDia();
    void ReabreMarcacoes();
    void ReabreMapa();
    void GradeDiaEnter();
    void GradeMedicosDblClick();
    // A row of "Todas Cirurgias" chosen: its professional as if typed, its day loaded.
    void EscolheDaAgenda(int medico, const QDate& dia);
    bool DiaEmNegrito(const QDate& dia) const;
    void MostraHorasProfissional();
    // Include, edit, save, cancel, delete (xMarcacaoCirurgicaGravacao.cpp).
    void IncluirClick();
    void GravarClick();
    void CancelarClick();
    void TravaClick(bool travar);
    void OcultaClick();
    void AuditoriaClick();
    void AjudaClick();
    void MarcaCirurgiaNewRecord(db::DataSet& ds);
    void MarcaCirurgiaBeforeInsert(db::DataSet& ds);
    void MarcaCirurgiaBeforeEdit(db::DataSet& ds);
    void MarcaCirurgiaBeforePost(db::DataSet& ds);
    void MarcaCirurgiaBeforeDelete(db::DataSet& ds);
    void MarcaCirurgiaAfterDelete(db::DataSet& ds);
    void MarcaCirurgiaAfterScroll(db::DataSet& ds);
    void SeguirEstado();
    void rgFeitoClick();
    void cbEstadoCirChange();
    void cbMotivoChange();
    // Field rules (xMarcacaoCirurgicaCampos.cpp).
    void LigaRegrasCampos(db::DataSet& ds);
    void CODIGOPACValidate(db::Field& campo);
    void CONVENIOValidate(db::Field& campo);
    void ESPECIALIDADEValidate(db::Field& campo);
    void A_MEDICOSValidate(db::Field& campo);
    void CIDValidate(db::Field& campo);
    void CODIGOAMBValidate(db::Field& campo, int slot);
    void MarcaCirurgiaCalcFields(db::DataSet& ds);
    void AplicaLayoutSus(bool sus);
    bool EmpresaSus() const;
    // Lookup lists (xMarcacaoCirurgicaConsultas.cpp).
    void ListaPacientesClick();
    void ListaConveniosClick();
    void ListaEspecialidadesClick();
    void ListaCidClick();
    // The procedure list of slot 0 to 4: its button writes the code; F1 or Space in the
    // slot's code or SUS group edit (`pelaTecla`) puts the row into edit and writes the code
    // and, while the SUS group edits are shown, the chosen row's SUS group.
    void ListaProcedimentosClick(int slot, bool pelaTecla);
    // Prints (xMarcacaoCirurgicaImpressos.cpp).
    void ImprimeAgendaClick();
    void ImprimeProcedimentoClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void montaAcoes(QWidget* pai);
    void montaOpme();
    void soltaRetida();
    void montaCalendario(QWidget* pai);
    void montaPainelMarcacao(QWidget* pai);
    void montaBotoesMarcacao();
    void montaCamposMarcacao();
    void montaOutrasInformacoes();
    void montaGradeDia(QWidget* pai);
    void montaSelecao();
    void montaTodas();
    void criaConsultas();
    void carregaFiguras();
    void abreListaMedicos();
    void preencheComboSalas();
    void preencheComboMotivos();
};

// Runs the statements of `escrita` in `tr` and commits them; a failure rolls
// every one of them back and goes on to the caller.
void GravaJunto(db::Transaction* tr, const std::function<void()>& escrita);

// The day grid with its state pictures and faces.
ui::DBGrid* CriaGradeMarcacao(const TMarcacCirurgica& form, db::DataSource* fonte, QWidget* pai);
class QPainter;
class QRect;
void DesenhaFace(QPainter& p, const QRect& area, const QString& tipo);

// Texts of the booking's contamination class ("1 - Limpa" ...), empty for another value.
QString TextoEstadoCirurgia(const QString& estado);
// Captions of the state radio group: nine, or eight when `cirurgiasemobito` is "1".
QStringList CaptionsEstadoCirurgia(const QString& cirurgiasemobito);
