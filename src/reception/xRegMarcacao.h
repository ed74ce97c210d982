// The appointment book: one professional's day of the shared appointment dataset, the
// professional and calendar that choose it, and the configuration read when it opens.
// One class over several files: creation and datasets (xRegMarcacao.cpp), loading the
// agenda (xRegMarcacaoAgenda.cpp).
#pragma once

#include <QDate>
#include <QIcon>
#include <QList>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "platform/db/DataSet.h"

class QCalendarWidget;
class QCheckBox;
class QComboBox;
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

namespace db {
class DataSource;
}
namespace ui {
class DBGrid;
}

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

    // ------------------------------------------------------------ components
    QTabWidget* PageControl1 = nullptr;
    QWidget *Tela1 = nullptr, *Tela2 = nullptr, *TabSheet1 = nullptr, *TabSheet2 = nullptr,
            *TabMarcExclido = nullptr, *TabSheet7 = nullptr, *DICOM = nullptr;
    QGroupBox *GroupBox01 = nullptr, *GroupBoxUnidade = nullptr, *GroupBoxProcedimento = nullptr,
              *GroupBox03 = nullptr;
    QLineEdit *w_Codigo = nullptr, *Edit1 = nullptr, *w_CodUnidade = nullptr;
    QComboBox *w_Medicos = nullptr, *w_Unidade = nullptr, *DBLookupComboBoxProc = nullptr;
    QCheckBox *Automatico = nullptr, *CheckBoxUnidade = nullptr, *CheckBoxProc = nullptr,
              *DBCheckBox3 = nullptr;
    QCalendarWidget* w_Data = nullptr;
    QLabel *w_dias = nullptr, *w_D2 = nullptr, *w_D1 = nullptr, *w_horario = nullptr, *DBText6 = nullptr,
           *PanelData = nullptr, *Panel4 = nullptr;
    QToolButton *SpeedButton9 = nullptr, *SpeedButton10 = nullptr, *SpeedButton11 = nullptr,
                *SpeedButton22 = nullptr, *SpeedButton23 = nullptr, *BoxTelefone = nullptr;
    QPushButton *w_Post = nullptr, *w_Cancel = nullptr, *w_CPS = nullptr, *BotaoNovo = nullptr;
    QLineEdit* w_grupoSUS = nullptr;
    QWidget* pnMarcacao = nullptr;
    QLabel *PacienteMarcado = nullptr, *PanelRemarcar = nullptr, *PanelTransferir = nullptr, *PanelMarcar = nullptr;
    QPushButton* Button1 = nullptr;
    QLineEdit *Edit2 = nullptr, *edBuscaPac = nullptr;
    QToolButton *SpeedButton14 = nullptr, *SpeedButton15 = nullptr, *Ajuda = nullptr;
    QAction *ExibirTelefone1 = nullptr, *ExibirSolicitaoAutorizao1 = nullptr, *ExibirProcedimento1 = nullptr,
            *ExibirMatrcula1 = nullptr;
    QTimer *AtualizaTempo = nullptr, *Timer1 = nullptr;
    QList<QRadioButton*> dbrgEstado;   // the fifteen states, index = code
    ui::DBGrid* DBGrid1 = nullptr;
    db::DataSource* DataSource = nullptr;
    // "Todas as Marcações", "Marcadas até as 13 horas", "Marcadas após as 13 horas".
    QAction *Todas = nullptr, *Ate13 = nullptr, *Apos13 = nullptr;
    QList<QIcon> Imagens;   // one picture per state, index = code

    // The form's own datasets.
    std::unique_ptr<db::DataSet> PesquisaMed, QtdeMarcada, UnidadeNegocio, ProcMarcacao, MarcaSessoes;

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

private:
    // A company parameter; empty when missing.
    static QString parametro(const char* chave);
    void montaTela();
    void montaAtivacao();
    void montaComandos();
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

    QMdiSubWindow* janela_ = nullptr;
    db::DataSet::Event antesInserir_, depoisInserir_;
    bool eventosLigados_ = false;
};
