// The account audit frame of the internment page ("Auditoria"): the account of one stay
// reviewed period by period (procedure, material and kit lines filtered by type, charge
// state and date), the audit locks per procedure code, the adjustments of the page
// "Ajuste" and the stored versions of the account. Embedded once in the attendance
// record, which calls CarregaCPS with its attendance.
#pragma once

#include <QFrame>
#include <QHash>
#include <QStringList>
#include <functional>

class TDados;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QTabWidget;
class QToolButton;
class QAction;
class QWidget;

namespace db {
class DataSet;
class DataSource;
}  // namespace db

namespace ui {
class DBGrid;
class DBEdit;
class DBDateEdit;
class DBComboBox;
class DBMemo;
class DBLookupComboBox;
}  // namespace ui

class TfrAuditoria : public QFrame {
    Q_OBJECT
public:
    explicit TfrAuditoria(TDados& dados, QWidget* parent = nullptr);
    ~TfrAuditoria() override;

    // Loads the frame for one attendance.
    void CarregaCPS(int Codigocps);

    // The entries of the type lists: shown text; the key is the first letter (procedure
    // types) or the first 8 characters (material groups).
    static const QStringList& TiposProcedimento();
    static const QStringList& GruposMatMed();

    // Datasets (main database).
    db::DataSet* Inter2 = nullptr;
    db::DataSet* Inter3 = nullptr;
    db::DataSet* Inter32 = nullptr;
    db::DataSet* KitMatMed = nullptr;
    db::DataSet* CPSAUDTRAVA = nullptr;
    db::DataSet* CPSAuditoria = nullptr;
    db::DataSet* CPSAuditoriaItem = nullptr;
    db::DataSet* CPSAuditoriaTipo = nullptr;
    db::DataSet* AjustaCPS = nullptr;
    db::DataSet* AjustaCPSItem = nullptr;
    db::DataSource* xCPSAuditoriaTipo = nullptr;
    db::DataSource *xInter2 = nullptr, *xInter3 = nullptr, *xInter32 = nullptr, *xKitMatMed = nullptr,
                   *xCPSAUDTRAVA = nullptr, *xCPSAuditoria = nullptr, *xCPSAuditoriaItem = nullptr,
                   *xAjustaCPS = nullptr, *xAjustaCPSItem = nullptr;

    // The filter bar and the pages.
    QComboBox* ComboBox1 = nullptr;              // "Cobrar"
    QDateEdit* DateTimePicker1 = nullptr;        // "De"
    QDateEdit* DateTimePicker2 = nullptr;        // "Até"
    QPushButton* btMarcarTodos = nullptr;
    QPushButton* btDesmarcarTodos = nullptr;
    QPushButton* btMarcarExistentes = nullptr;   // "Marcar Todos Existentes na Conta"
    QPushButton* btLimparAlta = nullptr;         // "Limpar Data de Alta"
    QCheckBox* CheckBox1 = nullptr;              // periods not sent only
    QCheckBox* CheckBox2 = nullptr;              // "Clínico"
    QCheckBox* CheckBox3 = nullptr;              // "Cirúrgico"
    QCheckBox* CheckBox4 = nullptr;              // "UTI"
    QWidget* PanelFiltro = nullptr;
    QListWidget* CheckListBoxTipo = nullptr;
    QListWidget* CheckListBoxMM = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget *TabProcedimento = nullptr, *TabMatMed = nullptr, *TabKit = nullptr, *TabTrava = nullptr,
            *TabAjuste = nullptr, *TabContas = nullptr;
    ui::DBGrid *GridPeriodos = nullptr, *GridInter3 = nullptr, *GridInter32 = nullptr, *GridKit = nullptr,
               *GridTrava = nullptr, *GridContas = nullptr, *GridContasItens = nullptr;
    ui::DBLookupComboBox* cbTipoConta = nullptr;   // the version's kind
    ui::DBMemo* memoConta = nullptr;              // the version's note
    QToolButton* btFerramentaContas = nullptr;
    QMenu* MenuContas = nullptr;
    QAction *ArmazenarConta = nullptr, *ExcluirConta = nullptr, *ImprimirConta = nullptr,
            *ImprimirHistorico = nullptr;

    // The page "Ajuste".
    ui::DBEdit* edAjuste = nullptr;
    ui::DBDateEdit* edInicio = nullptr;
    ui::DBDateEdit* edFim = nullptr;
    ui::DBComboBox* cbTipo = nullptr;
    ui::DBEdit* edMotivo = nullptr;
    ui::DBEdit* edStatus = nullptr;
    QToolButton* btFerramentaAjuste = nullptr;
    QMenu* MenuAjuste = nullptr;
    QAction *CriarAjuste = nullptr, *InserirItens = nullptr, *CancelarAjuste = nullptr, *MarcarTodosAjuste = nullptr,
            *DesmarcarTodosAjuste = nullptr, *LimparNaoAjustados = nullptr, *ProcessarAjuste = nullptr,
            *ListaAjuste = nullptr, *ExibirTipos = nullptr, *ClassificarNegativos = nullptr,
            *ClassificarPositivos = nullptr;
    QMenu* MenuListaAjuste = nullptr;
    ui::DBGrid* GridAjuste = nullptr;
    QMenu* MenuLinhas = nullptr;
    QAction *NegativarCobranca = nullptr, *SubstituirItens = nullptr, *AdicionarQtde = nullptr,
            *LimparAjuste = nullptr, *NaoClassificar = nullptr;
    QListWidget* CheckListBox1 = nullptr;

    // Commands of the frame, as its buttons and menus run them.
    void MarcarTodosClick(bool marcado);
    void MarcarExistentesClick();
    void LimparAltaClick();
    void FiltraPeriodos();
    void FiltraLista();
    void OrdenaPorTitulo(db::DataSet& ds, const QString& campo);
    void ExcluirContaClick();
    // Entering the version's kind or note edits a stored version; leaving stores it.
    void EditaVersao(bool entrando);
    // The period's audit lock date stored at once (the adjustment's last question).
    void TravaPeriodo(const QDate& dia);

    // The page "Ajuste" (account adjustments).
    void CriarAjusteClick();
    void InserirItensClick();
    void CancelarAjusteClick();
    void MarcaTiposAjuste(bool marcado);
    void LimparNaoAjustadosClick();
    void ProcessarAjusteClick();
    void AbreAjuste(int indice);
    void ClassificarTodos(bool negativos);
    enum class AcaoLinha { Negativar, Substituir, Adicionar, Limpar };
    void ExecutaAcaoLinhas(AcaoLinha acao);
    void SomaAjuste(int passo);   // the plus and minus keys of the lines grid
    // Chooses the reason ("Glosas") and gives its TISS code; 0 when none was chosen.
    // Assigned by tests; unassigned, the lookup dialog of reasons.
    std::function<int()> EscolheGlosa;
    // Chooses a substitute for a line: procedure (service key) or product; 0 when none.
    std::function<int(bool material, int atual)> EscolheSubstituto;

protected:
    // The keys of the lines grid and leaving "Motivo".
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void criaDataSets();
    void criaAjusteDataSets();
    void criaTela();
    void criaPaginaAjuste();
    void criaPaginaContas();
    void ligaAjuste();
    void marcaExistentes();
    void reabreLista(db::DataSet& ds);
    QString condicaoCobrar(const QString& prefixo) const;
    void aplicaCondicoes(db::DataSet& ds, const QString& tipoColuna, QListWidget* lista, int tamanhoChave,
                         const QString& prefixo);
    bool paginaAjuste() const;
    void reconstroiTiposAjuste();
    void filtraLinhasAjuste();
    void montaListaAjuste();
    void confirmaAjuste();
    int glosa();
    void lancaNaConta(bool material, const QVariant& data, int servico, const QString& codigo, int medico, int quantidade);
    static void marcaTodos(QListWidget* lista, bool marcado);
    static QStringList chavesMarcadas(QListWidget* lista, int tamanho, bool marcadas);

    TDados& dados_;
    int codigocps_ = 0;
    bool carregando_ = false;
    QHash<db::DataSet*, QString> ordem_;   // the title sort of each list, as "COLUMN DESC"
    bool gradeAjusteSoLeitura_ = true;
};
