// "Imprimindo Conta de Internamento...": the periods of the current inpatient attendance
// to tick and the options of the account and guide prints, made once and kept. The ticks
// live in the dialog's own list and are never written. At each print the controls are
// read into one EscolhasContaInternacao, which goes to the print's member of
// Ganchos_ContaInternamento().
//
// xFormConta.cpp: the components, creation, closing and the choices read from them.
// xFormContaAtivacao.cpp: activation, the option interplay, the period lock and the ticks.
// xFormContaTISS.cpp: the "&TISS" button and its guide entries.
// xFormContaPadrao.cpp: "Conta Padrão", the audit account and the complete record.
// xFormContaHonorarios.cpp: "7 - Exportar Honorários".
#pragma once

#include <QDate>
#include <QDialog>
#include <QString>
#include <memory>
#include <optional>

#include "billing/internacao/xEscolhasContaInternacao.h"
#include "billing/internacao/xGanchosContaInternamento.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QListWidget;
class QMenu;
class QPushButton;
class QTabWidget;
class QTimeEdit;
class TCheckDBGrid;

namespace db {
class DataSet;
class DataSource;
}  // namespace db
namespace ui {
class DBLookupComboBox;
}

// The layout of each guide by the plan's TISS version.
LayoutResumoInternacao LayoutResumoContaPorVersao(const QString& versao, bool guiaResumoIntNova);
LayoutOutrasDespesas LayoutOutrasDespesasPorVersao(const QString& versao);

class TFormConta : public QDialog {
    Q_OBJECT
public:
    explicit TFormConta(QWidget* parent = nullptr);
    ~TFormConta() override;

    // The dialog kept for the program's run.
    static TFormConta& Instancia();

    // Public state the openers set.
    QString LimparTratamento;
    QString TipoAtendConta;
    QString SalvarArquivo;
    // The standard account prepared by the output "prepare", for the caller to take.
    std::unique_ptr<report::Report> FichaPreparada;

    // The period list (INTER2 of the attendance, ticks only in memory).
    db::DataSet* Tratamentos;
    db::DataSource* xTratamentos;
    TCheckDBGrid* CheckDBGrid1;

    QTabWidget* PageControl1;
    QListWidget* CheckListBoxTipo;
    QGroupBox* GroupBoxDatas;
    QCheckBox* CheckBox3;   // "Imprimir Tudo"
    QDateEdit *w_Data1, *w_Data2;
    QTimeEdit *w_hora1, *w_hora2;
    QComboBox *w_TipodeConta, *w_Condens, *w_Condens1, *w_Pacote, *w_Transf, *w_Cobranca, *w_ImprimeData,
        *w_NomeMedico;
    QCheckBox* CheckBox4;   // "a Preço de Custo"
    QCheckBox* CheckBox6;   // one business unit
    ui::DBLookupComboBox* DBLookupComboBox1;
    QCheckBox *CheckBox1, *CheckBox2, *Auditoria, *ckb_cpadrao;
    QPushButton *MarcarTodos, *DesmarcarTodos, *MarcarNaoEnviadas, *MarcarMesmoPeriodo;
    QPushButton* w_Preview;   // "Conta Padrão"
    QPushButton* BitBtn1;     // "&TISS"
    QPushButton* Fechar;
    QMenu* PopupMenu1;
    QAction *ResumoInternacao1, *ResumoVerso1, *OutrasDespesas1, *HonorarioIndividual1, *ContaAuditoria1,
        *ResumoOutrasDespesas1, *ExportarHonorarios1, *ProntuarioCompleto1;

    // ------------------------------------------------------------ xFormContaAtivacao.cpp
    void FormActivate();
    void w_PacoteChange();
    void w_CondensChange();
    void CheckBox4Click();
    void CheckBox3Click();
    void CheckBox6Click();
    void w_Data1Change();
    void MarcarTodosClick();
    void DesmarcarTodosClick();
    void MarcarNaoEnviadasClick();
    void MarcarMesmoPeriodoClick();
    // A click in the tick column: the window from the ticked periods.
    void JanelaDasMarcas();
    // Whether the period lock of N days applies to this user (0: none).
    int DiasTrava() const;

    // ------------------------------------------------------------ xFormConta.cpp
    // What the prints receive, read from the controls now.
    EscolhasContaInternacao Escolhas() const;
    // Makes the company found at activation that of the print headers again.
    void FormClose();

    // ------------------------------------------------------------ xFormContaTISS.cpp
    void BitBtn1Click();
    // Each returns false when it stopped before printing.
    bool ResumoInternacaoClick();
    void ResumoVersoClick();
    bool OutrasDespesasClick();
    void HonorarioIndividualClick();
    void ResumoOutrasDespesasClick();

    // ------------------------------------------------------------ xFormContaPadrao.cpp
    void w_PreviewClick();
    void ContaAuditoriaClick();
    void ProntuarioCompletoClick();
    // The record's run without showing the dialog: activation, every period ticked, the
    // output `arquivo` (a PDF file, "prepare" or empty) and "Conta Padrão". After
    // "prepare" the prepared form is returned.
    std::unique_ptr<report::Report> ContaDoRegistro(const QString& arquivo);

    // ------------------------------------------------------------ xFormContaHonorarios.cpp
    void ExportarHonorariosClick();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int resultado) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void criaGeral(QWidget* pagina);
    void criaOutros(QWidget* pagina);
    void criaMenu();
    void carregaTratamentos(int codigocps);
    void marcaTodos(const QString& valor);
    void janelaDaTrava();
    bool temMarcado() const;
    // The menu's writes (surgery done, request item billed), once per opening of the
    // menu, when one of its prints runs.
    void gravaMenuTISS();
    // The automatic condensing of the summary guide's procedures.
    void condensacaoAutomatica(const EscolhasContaInternacao& escolhas);
    void checagemHonorarioIndividual();

    int codigocps_ = 0;
    QDate faturamento_;               // CPS1.A_DATAFAT
    std::optional<QDateTime> saida_;  // CPS1.DATASAIDA with HORASAIDA
    int convenio_ = 0;                // the plan of the first period
    std::optional<int> empresaAnterior_;
    bool menuPendente_ = false;
    bool ativando_ = false;
};
