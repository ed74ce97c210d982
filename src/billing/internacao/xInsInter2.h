// "Informações sobre os Dados": the treatment period of an inpatient account, edited
// directly on the shared dataset Dados.Inter2 as the caller left it (appended, put into
// edit, or only browsed). Borderless and on top of the record; created once and kept.
//
// xInsInter2.cpp: the components, creation, activation and the layout by the plan.
// xInsInter2Salvar.cpp: Confirm, Cancel and the closing rule.
// xInsInter2Diarias.cpp: the automatic daily-rate and assistance-fee codes.
// xInsInter2Desconto.cpp: the discount calculation over the period's items.
// xInsInter2Posse.cpp: the custody list and the follow-up protocol.
// xInsInter2Impressos.cpp: the authorization guide, the record cover and the interval dialog.
#pragma once

#include <QDateTime>
#include <QDialog>
#include <QList>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QWidget;

namespace db {
class DataSet;
class DataSource;
}  // namespace db
namespace ui {
class DBComboBox;
class DBDateEdit;
class DBEdit;
class DBGrid;
class DBLookupComboBox;
class DBMemo;
class DBRadioGroup;
}  // namespace ui

class TInsInter2 : public QDialog {
    Q_OBJECT
public:
    explicit TInsInter2(QWidget* parent = nullptr);
    ~TInsInter2() override;

    // The one form of the run, made by its first caller.
    static TInsInter2& Instancia();
    // Every caller's entry: Dados.Inter2 prepared by the caller; the general-discount field
    // only when `particular`; modally through ui::Modal, or left open on top of `dono`.
    static void Mostra(QWidget* dono, bool modal, bool particular = false);

    // ------------------------------------------------------------ components
    QTabWidget* PageControl1;
    QWidget *TabSheet1, *TabSheet2, *TabSheet3, *tsDescontos, *tsAcompanhamento, *tsPosicao;
    QWidget* PanelBotoes;
    QPushButton *Confirmar, *NaoConfirmar, *btCapaPront, *BitBtn4, *Fechar;
    // "Dados - F7"
    ui::DBEdit *DBEditTratamento, *DBEditConvenio, *DBEditMedico, *DBEditParcela, *DBEditGuia, *DBEditAutoriza,
        *DBEditGuiaSol, *DBEditRemessa, *DBEditTratamento2, *DBEditRat;
    ui::DBDateEdit *DBEditData, *DBEditDataFim, *DBEditEnvio, *DBEditDataDia, *DBEditTravaDia, *DBEditAuditExterna,
        *DBEditDataRat;
    ui::DBEdit *DBEditHora, *DBEditHoraFim;
    QLabel *LabelTravaDia, *LabelGuiaSol;
    QPushButton *BuscarTratamento, *BuscarConvenio, *BuscarMedico, *BuscarTratamento2, *LimpaDataFinal,
        *LimpaDataFatura, *LimpaDataEnvio, *LimpaTravaDia, *LimpaAuditExterna, *SpeedButton12, *BotaoAuditoria;
    ui::DBRadioGroup *DBRadioFatura, *DBRadioTipoGuia, *DBRadioVia, *DBRadioMotivoAlta, *DBRadioEnfermaria;
    ui::DBComboBox *DBComboTipoTrat, *DBComboTipoFaturamento;
    ui::DBLookupComboBox *DBLookupAcomodacao, *DBLookupAltaTiss, *DBLookupAuditoria;
    QWidget *GrupoEnfermaria, *GrupoPendencias;
    // "Observações - F8"
    ui::DBMemo* DBMemoObservacao;
    ui::DBEdit *DBEditDiariaAuto, *DBEditAssistAuto, *DBEditDiariaHora;
    QPushButton *BotaoDiaria, *BotaoAssistencia, *LimpaAutomaticos;
    // "Prorrogação - F9"
    ui::DBEdit *DBEditMedicoSol, *DBEditCodServ1, *DBEditCodServ2, *DBEditCodServ3, *DBEditDiaria;
    ui::DBMemo* DBMemoHistorico;
    QLineEdit *w_DataInicio, *w_DataFim;
    QCheckBox* w_Direto;   // "Direto p/ Impressora"
    QPushButton* BitBtn1;  // "Relatório"
    // "Descontos"
    QListWidget* ListaTipos;
    QLineEdit* w_Percentual;
    ui::DBEdit* DBEdit8;
    QLabel* Label19;
    QPushButton* BotaoCalcular;
    // "Acompanhamento"
    ui::DBGrid* GridAcompanhamento;
    QPushButton *BotaoIndicarResponsavel, *BotaoConfirmarProtocolo;
    // "Posição"
    ui::DBGrid* GridPosse;
    QPushButton* BotaoAssumir;

    db::DataSet *Posse, *Acompanhamento, *TISS113, *TISS114, *EmpAuditoria;
    db::DataSource *xPosse, *xAcompanhamento, *xTISS113, *xTISS114, *xEmpAuditoria;

    // ------------------------------------------------------------ behaviour
    void FormActivate();
    // Dados.Convenio on the period's plan, and the height and captions its origin asks for.
    void AdaptaAoPlano();
    // The window inside the screen's free area, centred on it.
    void cabeNaTela();
    void EstadoMudou();
    // After a new period is stored: a box says what was stored.
    void informaGravado(const QVariant& chave);
    void ConfirmarClick();
    void NaoConfirmarClick();
    // The checks and the post of Confirm; false when a start check refused the period.
    bool Salva();
    // The daily-rate and assistance-fee choices ("Lançamento de Diária", "... de Assistencia").
    void EscolheDiaria();
    void EscolheAssistencia();
    void CalcularClick();
    void AssumirClick();
    void IndicarResponsavelClick();
    void ConfirmarProtocoloClick();
    void MostraPosse();
    void EscondePosse();
    void MostraAcompanhamento();
    void RelatorioClick();
    void CapaProntuarioClick();
    void AlterarParcelaClick();
    void AuditoriaClick();
    // Closes unless the installation requires a period and the attendance has none.
    bool Fecha(int resultado);

    // The start checks of the save against the periods of the attendance stored before this
    // one: an empty text when the moment is accepted, else the refusal. `anteriores` are the
    // start moments (date and hour together) of those periods.
    static QString ConfereInicio(const QDateTime& inicio, const QList<QDateTime>& anteriores);
    // The item kinds of the discount page ("A-Aparelhos Especiais" ...).
    static const QStringList& TiposDesconto();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void criaPaginaDados();
    void criaPaginaObservacoes();
    void criaPaginaProrrogacao();
    void criaPaginaDescontos();
    void criaPaginaAcompanhamento();
    void criaPaginaPosicao();
    void criaListas();
    void aplicaVarianteEndoscopia();
    void editaSeNavegando();
    bool posicionaConvenio();
    void reabrePosse();
    void reabreAcompanhamento();

    // The data page's boxes of its right-hand half stand beside those of the left while
    // the screen's width holds both, below them when it does not: no caption is cut.
    void arrumaDados(int larguraLivre);
    struct CelulaDados {
        QWidget* rotulo;
        QWidget* caixa;
        QWidget* extra;
        int linha;
        bool direita;
    };
    QList<CelulaDados> celulasDados_;
    class QGridLayout* gradeDados_ = nullptr;
    int linhasDados_ = 0;

    bool endoscopia_ = false;
    bool fechando_ = false;
};
