// "Ocupação de Leitos": today's inpatients nine at a time by name (with the count of the
// whole filtered list), the partial discharges of the current admission, the moves to
// another bed, and the picker of an inpatient attendance for the desks (Codigocps > 0
// after it closes: the attendance chosen by a double click or Enter on a row). One
// instance for the run (Instancia()).
#pragma once

#include <QDialog>
#include <QHash>
#include <QPixmap>
#include <functional>
#include <memory>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QTimer;
class QKeyEvent;
class QModelIndex;
class QPainter;
class QStyleOptionViewItem;
class TGradeLista;
struct DadosEtiquetaInternado;

namespace db {
class DataSet;
class DataSource;
}  // namespace db

namespace ui {
class DBGrid;
class DBEdit;
}  // namespace ui

// Forms of other subsystems the board opens; assigned in their installers. Unassigned,
// their actions do nothing.
struct GanchosOcupLeito {
    // The prescription desk on an attendance and its prescription of today.
    std::function<void(int codigocps, int prescricao)> AbrePrescricao;
    // The bed label of the shared patient with the bed's name, previewed.
    std::function<void(const QString& leito)> EtiquetaLeito;
    // The inpatient list, the vacant-bed map; printed (true) or previewed.
    std::function<void(const QString& ordem, const QString& grupo, bool exibirProfissional, bool imprimir)> ListaInternados;
    std::function<void()> MapaLeitosVagos;
    // The label forms: identification (six copies, with the long age) and intensive care;
    // previewed.
    std::function<void(const DadosEtiquetaInternado& dados, const QString& idade)> EtiquetaIdentificacao;
    std::function<void(const DadosEtiquetaInternado& dados)> EtiquetaUTI;
    std::function<void(int topico)> Ajuda;
    // The consultation record on an attendance, as the main window opens it.
    std::function<void(int codigocps)> AbreAtendimento;
};
GanchosOcupLeito& Ganchos_OcupLeito();

class TOcupLeito : public QDialog {
    Q_OBJECT
public:
    explicit TOcupLeito(QWidget* parent = nullptr);
    ~TOcupLeito() override;

    static TOcupLeito& Instancia();
    static void Destroi();

    // ------------------------------------------------------------ picker results
    double Codigocps = 0;
    double Pac = 0;
    QString VemdeOnde;
    QString altasparciais, xleitoemergencia, xMostrarSomenteLeitoAtivo;

    // ------------------------------------------------------------ widgets
    QTabWidget* PageControl1;
    QWidget* TabInternados;
    QLineEdit* w_Busca;
    QCheckBox* w_BuscaParcial;
    QPushButton* SpeedButton10;      // "Limpar Consulta"
    QLabel* w_TotalPac;
    QLabel* w_Temperatura;
    QPushButton *BotaoFechar, *BotaoPacientesInternados, *BotaoTransferencia;
    QPushButton *BotaoEtiqueta, *BotaoTLP2844, *BotaoBematech;
    QCheckBox *w_Direto, *w_OrdenarAla, *w_OrdenarProfissional, *w_ExibirProfissional, *w_MapaVagos;
    TGradeLista* DBGridPacientes;
    QFrame* PanelAltas;
    ui::DBGrid* DBGridAltas;
    ui::DBEdit *w_AltaMedico, *w_AltaFarmacia, *w_AltaAuditor;
    QPushButton *BotaoAlterar, *BotaoGravar, *BotaoCancelar;
    QTimer* Timer1;

    std::unique_ptr<db::DataSet> LeitoPac, TabQ, Inter2;
    std::unique_ptr<db::DataSource> xLeitoPac, xInter2;

    // ------------------------------------------------------------ handlers
    void FormActivate();
    void AbreLista();                 // line 7 as it stands, nine rows
    int ContaInternados();            // every row of the filtered list
    void w_BuscaChange();
    bool w_BuscaKeyPress(QKeyEvent* tecla);   // true: consumed
    void Timer1Timer();
    void LimparConsultaClick();
    bool DBGridPacientesKeyDown(QKeyEvent* tecla);
    void xLeitoPacDataChange();
    void LeitoPacCalcFields(db::DataSet& d);
    // The picker's choice: the current row's attendance, then the board closes.
    void EscolheLinha();
    void BotaoFecharClick();
    // "Mudar Paciente de Leito" / "Transferência".
    void TransferenciaClick();
    void FichaBeiraLeitoClick();
    void IrParaPrescricaoClick();
    // The refusals and the way to the prescription desk of an attendance's prescription.
    void AbrePrescricaoDaLinha(int codigocps, const QVariant& prescricao);
    void PacientesInternadosClick();
    void AbreAltasParciais();
    void AtualizaBotoesAltas();
    void BotaoAlterarClick();
    void BotaoGravarClick();
    void BotaoCancelarClick();
    // The label buttons (xOcupLeitoEtiquetas.cpp).
    void EtiquetaClick();
    void TLP2844Click();
    void BematechClick();

    // ------------------------------------------------------------ "Busca por Unidades" (xOcupLeitoUnidades.cpp)
    QWidget* TabUnidades;
    ui::DBGrid* DBGridAlas;
    TGradeLista* DBGridLeitos;
    QCheckBox* w_SoOcupados;             // "Só os Ocupados"
    QLabel *w_TotalLeitos, *w_TaxaOcupacao, *w_InternadosAla, *w_TotalLeitosAla, *w_TaxaOcupacaoAla;
    std::unique_ptr<db::DataSet> Alas, Leitos, TaxaOcupacao, Tx_Ocupacao_Ala;
    std::unique_ptr<db::DataSource> xAlas, xLeitos;
    enum class SoOcupados { Inicial, Marcado, Desmarcado };
    SoOcupados estadoSoOcupados = SoOcupados::Inicial;
    void criaAbaUnidades();
    void EntraUnidades();
    void xAlasDataChange();
    void w_SoOcupadosClick();
    void AbreOcupacao();
    // The bed grid's rows tinted by the sepsis level and its mark column's icons.
    bool desenhaLeito(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice);
    // ------------------------------------------------------------ "Distribuição" and "Pré-Internados" (xOcupLeitoMapa.cpp)
    QWidget *TabDistribuicao, *TabPreInternados;
    QScrollArea* ScrollMapa;
    ui::DBGrid* DBGridPreInternados;
    std::unique_ptr<db::DataSet> preinternados;
    std::unique_ptr<db::DataSource> xpreinternados;
    void criaAbasMapa();
    // Builds the ward bands and bed buttons missing so far and sets every button's glyph.
    void MontaMapa();
    void AbrePreInternados();

    // ------------------------------------------------------------ "Emergência" and "Ambulatorio" (xOcupLeitoEmergencia.cpp)
    QWidget *TabEmergencia, *TabAmbulatorio;
    QLineEdit *w_BuscaEmergencia, *w_BuscaAmbulatorio;
    QPushButton* BotaoReavaliacao;
    TGradeLista *DBGridEmergencia, *DBGridAmbulatorio;
    std::unique_ptr<db::DataSet> PacientesEmergencia, PacientesAmbulatorio;
    std::unique_ptr<db::DataSource> xPacientesEmergencia, xPacientesAmbulatorio;
    void criaAbasEmergencia();
    // The emergency list from PACIENTE_EMERGENCIA, or PACIENTE_EMERGENCIA2 with PACEMERGTODOS "S".
    void AbreEmergencia();
    void AbreAmbulatorio();
    void ReavaliacaoClick();
    // "Ir para o Atendimento do Paciente" on a list's row.
    void IrParaAtendimentoClick(db::DataSet& lista);
    void IrParaPrescricaoEmergenciaClick();
    // The image of an emergency row's state: the state's own; without one the fever
    // image when a temperature is recorded, else the first.
    static int IconeEstadoEmergencia(const QVariant& estado, const QVariant& temperatura);
    bool desenhaEmergencia(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice);

    // "Reavaliação": the emergency attendance ready for the professional's re-evaluation.
    // True when the attendance was put into re-evaluation.
    bool Reavaliacao(int codigocps);
    // "Distribuição": the glyph of a bed on the map ("Livre" ... "Ocupado").
    static QString SituacaoNoMapa(const QString& estado, const QVariant& codigoint);

    // The ward restriction of user.ini [ala] codala: its whole numbers only.
    static QList<int> AlasPermitidas(const QString& codala);

    bool contaBusca_ = false;
    int ContaBusca = 0;
    bool BuscaPendente = false;
    bool recarregar_ = true;
    bool exibirfoto = false;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void criaTela();
    bool desenhaCelula(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice);
    QPixmap fotoDaGrade(qint64 codigopac);
    QHash<qint64, QPixmap> fotos_;
    QString condicao_;
    QVariant busca_;
    QList<int> alas_;
};
