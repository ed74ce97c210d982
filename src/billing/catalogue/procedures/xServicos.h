// "Cadastro de Serviços": the procedure catalogue of the billing desks. Every SERVICOS row
// belongs to one fee table (TABELAHON); the form lists and edits the rows of the chosen
// table and keeps the diagnoses, package shares, parts and SUS data of the current row.
// One class over several files: creation and layout (xServicos.cpp), the list, rights and
// table choice (xServicosLista.cpp), the row rules (xServicosRegras.cpp) and the detail
// pages (xServicosDetalhes.cpp).
#pragma once

#include <QHash>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <QString>
#include <QWidget>

#include "data/xAcessos.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMdiArea;
class QPushButton;
class QPlainTextEdit;
class QProgressBar;
class QMenu;
class QTableWidget;
class QTabWidget;
class QAction;
class TDestinoTab1;
class TFrImportExcel;
class TPaginaPactuacao;
class TPaginaPacientes;
class TRelServicosCODBAR;
class TCaixaCor;

namespace db {
class DataSet;
class DataSource;
class Field;
enum class State;
}  // namespace db

namespace sigtap {
enum class Tabela;
struct ResultadoCarga;
}  // namespace sigtap

namespace ui {
class DBGrid;
class DBEdit;
class DBComboBox;
class DBLookupComboBox;
class DBMemo;
class DBCheckBox;
}  // namespace ui

class TCad_Servicos : public QWidget {
    Q_OBJECT
public:
    explicit TCad_Servicos(QWidget* parent = nullptr);
    ~TCad_Servicos() override;

    // The one catalogue window of the run in `area`: created on first use, else maximised.
    static TCad_Servicos& Abre(QMdiArea& area);

    // Unit state, shared by every instance for the whole run.
    static inline int ColunaOrdem = 0;
    static inline QString SentidoOrdem;
    static inline bool CopiandoTabela = false;
    static inline db::State EstadoGravacao{};   // the state seen when the last post began
    static inline double CHAnterior = 0;

    // Fields of the class.
    QString PerguntaDel;
    bool PrimeiraVez = true;
    int TabelaServIns = 0;

    // Events.
    void FormActivate();
    void w_TabelaClick();
    void w_TabelaExit();
    void CheckBox8Click();
    void SpeedButton1Click();
    void SpeedButton4Click();
    void DBGrid1TitleClick(int coluna);
    // A title click on any of the form's grids: the same remembered column switches the
    // direction, another one sorts ascending. One memory for every grid of the form.
    static void MudaOrdem(int coluna);
    void EstadoMudou();
    void DadosMudaram(db::Field* campo);
    void BotaoAuditoriaClick();
    void ExcluirClick();
    void PageControl1Change();
    void PageControl2Change();
    void ActImprimirExecute();
    // Esc, or a double click on the help button: the focused detail grid's row, else the
    // catalogue row, is cancelled.
    void ActCancelarExecute();
    // The current fee table changed (chosen, located or the list reopened).
    void xTabelasDataChange();
    // F1 on the diagnosis list: the ICD-10 lookup fills the diagnosis being typed.
    void ProcuraCid();

    // Page "Manutenção" (the copy and adjustment; the bulk edits of the selection).
    void TelaManutencaoEnter();
    void TelaManutencaoExit();
    void xTabDestinoDataChange();
    void w_TipoProcedimentoSelect();
    void BotaoAbrirClick();
    void BotaoCopiaClick();
    void DesativaFXClick();
    void BitBtn12Click();
    void BitBtn4Click();
    void BitBtn5Click();
    void BB_ProcessarMudancaClick();
    void TextoExit();
    void cbIncluirClick(bool marcado);
    void cbRemoverClick(bool marcado);
    void cbClassTipoExit();
    // Reclassification, print order and duplicate clean-up.
    void BitBtn11Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();
    void BitBtn13Click();
    // The TUSS conversion and the SUS compatibilities.
    void Button5Click();
    void BitBtn10Click();
    void SpeedButton10Click();

    // The statement of the index adjustment of the selection, its values in `parametros`.
    QString SqlReajuste(double indice, QVariantMap& parametros) const;

    // Picks a fee table of the list (as choosing it in w_Tabela and leaving the control).
    void EscolheTabela(int numero);
    // The row total of the list: CH + CO + SP, or porte and UCO values for rows priced by porte.
    double TotalGeral(db::DataSet& ds);
    // Reads the porte values TotalGeral prices by (done at every opening of the list).
    void LePortes();
    // The rights the last activation found (all three for the master user).
    const DireitosPrograma& Direitos() const { return direitos_; }
    bool SuperUsuario() const;

    // Datasets.
    db::DataSet* Servicos = nullptr;
    db::DataSet* TabelaHon = nullptr;
    db::DataSet* MoedasTab = nullptr;
    db::DataSet* Contabil = nullptr;
    db::DataSet* MatColeta = nullptr;
    db::DataSet* TissTabelas = nullptr;
    db::DataSet* Convenio = nullptr;
    db::DataSet* CIDProc = nullptr;
    db::DataSet* ServPacote = nullptr;
    db::DataSet* ServicosParte = nullptr;
    db::DataSet* Procedimentos = nullptr;
    db::DataSet* ProcedimentoRegistro = nullptr;
    db::DataSet *TabOrigem = nullptr, *TabDestino = nullptr, *ServicoOrigem = nullptr, *ServicoTotal = nullptr;
    db::DataSource *xTabOrigem = nullptr, *xTabDestino = nullptr, *xServicoOrigem = nullptr, *xServicoTotal = nullptr;
    db::DataSource* DataSource1 = nullptr;
    db::DataSource* xTabelas = nullptr;
    db::DataSource* DataSource4 = nullptr;
    db::DataSource* xServPacote = nullptr;
    db::DataSource* xServicosParte = nullptr;
    db::DataSource* xProcedimento = nullptr;
    db::DataSource* xProcedimentoRegistro = nullptr;
    db::DataSource* xConvenio = nullptr;
    db::DataSource *xContabil = nullptr, *xMatColeta = nullptr, *xTissTabelas = nullptr;

    // Pages and components.
    QTabWidget* PageControl1 = nullptr;
    QWidget *Tela5 = nullptr, *TelaManutencao = nullptr, *TabSheet1 = nullptr, *TabSheet4 = nullptr,
            *TSPactuacao = nullptr, *tsImportExcel = nullptr, *tbAtualizaSUS = nullptr;
    QTabWidget* PageControl2 = nullptr;
    QWidget *tsGeral = nullptr, *tsOrientacao = nullptr, *TabSheet3 = nullptr, *TabPacote = nullptr,
            *tsOutrasInf = nullptr;
    QTabWidget* PageControl4 = nullptr;
    QWidget *TabSheet7 = nullptr, *TabSheet8 = nullptr, *TabSheet9 = nullptr, *TabSheet2 = nullptr,
            *TabSheet10 = nullptr;
    QComboBox* w_Tabela = nullptr;
    QLabel* w_Moeda = nullptr;
    QLabel* xTextoSADT = nullptr;
    QCheckBox* CheckBox8 = nullptr;
    QLineEdit *w_Busca1 = nullptr, *w_Busca2 = nullptr, *LabeledEdit1 = nullptr;
    QPushButton *SpeedButton1 = nullptr, *SpeedButton4 = nullptr, *BotaoAuditoria = nullptr, *BotaoAjuda = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr, *Button4 = nullptr;
    QPushButton *Incluir = nullptr, *Alterar = nullptr, *Excluir = nullptr, *Confirmar = nullptr,
                *NaoConfirmar = nullptr, *Imprimir = nullptr, *BitBtn6 = nullptr;
    QPushButton *BotaoAbrir = nullptr, *BotaoCopia = nullptr;
    QAction *ActIncluir = nullptr, *ActEditar = nullptr, *ActGravar = nullptr, *ActCancelar = nullptr,
            *ActImprimir = nullptr;
    QLabel* Estado = nullptr;
    // Page "Geral": the combos keep the first letter of the item picked.
    ui::DBComboBox *w_Tipo = nullptr, *w_pacote = nullptr, *w_PacoteInt = nullptr, *w_Classe = nullptr,
                   *w_Empresa = nullptr, *w_Sexo = nullptr;
    ui::DBLookupComboBox *w_Contabil = nullptr, *w_PadraoTiss = nullptr;
    ui::DBEdit *w_Apelido = nullptr, *w_Resumo = nullptr, *DBEdit5 = nullptr, *DBEdit1 = nullptr,
               *w_Cota = nullptr, *DBEdit2 = nullptr, *w_Diaria = nullptr, *w_Minino = nullptr,
               *w_Maximo = nullptr, *DBEdit3 = nullptr, *DBEdit4 = nullptr, *w_vezes = nullptr;
    // Page "Orientação".
    ui::DBMemo* DBMemo1 = nullptr;
    ui::DBLookupComboBox* w_MatColeta = nullptr;
    ui::DBEdit* w_CodEsp = nullptr;
    ui::DBCheckBox* w_MsgMaterial = nullptr;
    ui::DBComboBox *w_Resultado = nullptr, *w_Rotina = nullptr, *w_Temperatura = nullptr;
    // The row's colour in the charging screen; not bound: the rules move it to and from COR.
    TCaixaCor* ColorBox1 = nullptr;
    // Page "Manutenção": the origin and destination tables, the selection and its operations.
    QComboBox* w_TipoProcedimento = nullptr;
    QLineEdit *w_CodAmb1 = nullptr, *w_CodAmb2 = nullptr, *w_Grupo1 = nullptr, *w_Grupo2 = nullptr, *Spin1 = nullptr,
              *Texto = nullptr;
    QCheckBox *w_ConverteTabela = nullptr, *CheckBox5 = nullptr, *CheckBox6 = nullptr, *cbIncluir = nullptr,
              *cbRemover = nullptr;
    QComboBox *cbClassTipo = nullptr, *cbDHE = nullptr;
    QPushButton *DesativaFX = nullptr, *BitBtn12 = nullptr, *BitBtn4 = nullptr, *BitBtn5 = nullptr,
                *BB_ProcessarMudanca = nullptr;
    ui::DBGrid *DBGrid2 = nullptr, *DBGrid3 = nullptr, *DBGrid4 = nullptr;
    // Page "TUSS (Diárias e Taxas)" and its log.
    QPushButton *Button5 = nullptr, *BitBtn10 = nullptr;
    QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr, *CheckBox7 = nullptr;
    ui::DBLookupComboBox* DBLookupComboBox4 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    // Page "TUSS": "Importar TUSS" applies the published TUSS update, fetched from the
    // installation's address (parameter "EnderecoAtualizacaoTUSS") into tuss.txt of
    // PastaAtualizacaoTUSS (the installation's data folder unless told); once per opening.
    // Page "TUSS Conversão" lists the table (xServicosAtualizaTUSS.cpp).
    db::DataSet* TUSS = nullptr;
    db::DataSource* xTUSS = nullptr;
    QPushButton* Button9 = nullptr;
    ui::DBGrid* DBGrid5 = nullptr;
    QString PastaAtualizacaoTUSS;
    void Button9Click();
    void PageControl4Change();
    // The workbook "Importar TUSS" reads; empty when the user cancels (a file dialog by default).
    std::function<QString()> OpenDialog;
    // Page "Atualiza SUS": the SIGTAP files of one unpacked folder. "Procedimentos" previews
    // tb_procedimento.txt and builds a SUS fee table with the reference tables from it
    // (xServicosSIGTAP.cpp); "Compatibilidade" previews and stores the compatibilities.
    QTabWidget* PageControlArquivo = nullptr;
    QWidget *tabProcedimento = nullptr, *tabCompatibilidade = nullptr;
    QLineEdit *edArquivo = nullptr, *edArquivoCompatibilidade = nullptr, *edTabela = nullptr;
    QPushButton *SpeedButton5 = nullptr, *SpeedButton8 = nullptr, *btnImportar = nullptr, *btnProcessar = nullptr,
                *btnCriaTabela = nullptr;
    ui::DBLookupComboBox* DBLookupComboBox3 = nullptr;
    QMenu* MenuImportar = nullptr;   // the single loads of "Importar Arquivo"
    QLabel* lbStatusImport = nullptr;
    QProgressBar* Progresso = nullptr;
    // The grid the previews and loads fill, and the second step of the compatibilities.
    QTableWidget* sgTabela = nullptr;
    QPushButton* SpeedButton10 = nullptr;
    // The SIGTAP file the user points at; empty when cancelled (a file dialog by default).
    std::function<QString()> odArquivo;
    void SpeedButton5Click();
    void btnImportarClick();
    void btnCriaTabelaClick();
    // One reference load from the folder of edArquivo: the file shown in the grid, then
    // its new lines inserted. A missing file is a failure of that load.
    sigtap::ResultadoCarga ImportaTabelaSIGTAP(sigtap::Tabela tabela);
    // A load of the pop-up menu by itself; "Procedimento Registro" asks first.
    void ImportaDoMenu(sigtap::Tabela tabela);
    // Page "Manutenção": the bulk setters of the selected origin rows, the copies between
    // tables and the clearing buttons of the detail pages (xServicosOperacoes.cpp).
    QComboBox *cb_ativop = nullptr, *ComboBox1 = nullptr, *ComboBox2 = nullptr, *comboGrauPartTiss = nullptr;
    QPushButton *bt_pativo = nullptr, *BitBtn8 = nullptr, *BitBtn9 = nullptr, *bbGrauPartcTiss = nullptr,
                *ImportaPorte = nullptr, *BotaoCopiaApelido = nullptr, *SpeedButton6 = nullptr,
                *SpeedButton3 = nullptr, *spExcluiCodEsp = nullptr;
    void bt_pativoClick();
    void BitBtn8Click();
    void BitBtn9Click();
    void bbGrauPartcTissClick();
    void ImportaPorteClick();
    void BotaoCopiaApelidoClick();
    void SpeedButton6Click();
    void SpeedButton3Click();
    void spExcluiCodEspClick();
    // F1 on the kit or SADT-order edit: the kit lookup fills KIT.
    void DBEdit3KeyDown();
    void LabeledEdit1Exit();
    // The list page's normalisation pass ("Retirar acentuação e duplo espaço"), from the
    // current row to the last (xServicosNormaliza.cpp).
    QPushButton* BitBtn1 = nullptr;
    void BitBtn1Click();
    // The list page's reclassification and clean-up, the print order of "Convênios que Usam a Tabela".
    QPushButton *BitBtn11 = nullptr, *BitBtn13 = nullptr, *Button6 = nullptr, *Button7 = nullptr,
                *Button8 = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;
    ui::DBGrid *DBGrid6 = nullptr, *DBGrid10 = nullptr, *DBGrid12 = nullptr, *DBGrid13 = nullptr,
               *DBGrid14 = nullptr;
    // The print-destination dialog of the fee-table listing, made on first use and kept.
    TDestinoTab1* DestinoTab1 = nullptr;
    // Page "Importar Excel": the spreadsheet import frame, made when the page is first shown.
    TFrImportExcel* FrImportExcel = nullptr;
    // Page "Pactuação", made when it is first shown.
    TPaginaPactuacao* PaginaPactuacao = nullptr;
    // Page "Pacientes", made when it is first shown; shown, it lists the current row's code.
    TPaginaPacientes* PaginaPacientes = nullptr;
    void TabSheet4Show();
    // "Lista Cod. Barra" (shown when "RelServicosLabCodBarra" is "S"): the menu of the two
    // types, each previewing the bar-code list of the current table for its type.
    QMenu* PopupMenuATipo = nullptr;
    std::unique_ptr<TRelServicosCODBAR> RelServicosCODBAR;   // made on first use and kept
    void BitBtn6Click();
    void ListaCodigoBarra(const QString& legenda);
    // Where the frame keeps its column maps and remembered folder (the installation's data
    // folder unless told before the page is first shown).
    QString PastaImportacao;
    // Page "Importar Excel" shown: the shared fee tables on the current one, the frame made
    // (reading its remembered folder) and given the procedure table with up to 5000 rows.
    void tsImportExcelShow();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    void criaDataSets();
    void criaDataSetsDetalhes();
    void criaDetalhes();
    void criaGeral();
    void criaOrientacao();
    void criaManutencao();
    void criaTUSS();
    void criaCompatibilidade();
    void criaAtualizaTUSS();
    void criaNormalizacao();
    void criaOperacoes();
    void ligaOperacoes();
    // `valor` into `coluna` of the selected origin rows from the current one, by their keys.
    void defineDaOrigem(const char* coluna, const QString& valor);
    void criaProcedimentosSUS();
    QString pastaSIGTAP() const;
    // Refuses (db::Abort) a whole-table operation to a user without the change right.
    void exigeAlteracao() const;
    // False when the user declined or the name was refused; throws on a database error.
    bool CriaTabelaSIGTAP();
    void ligaManutencao();
    // The catalogue list on rows of `tabela` meeting `condicao` ("and ..."), by group and code.
    void abreServicosOnde(int tabela, const QString& condicao, const QVariantMap& parametros);
    // The condition of the selection ("Abrir\rSeleção") on SERVICOS S, with its parameters.
    QString condicaoSelecao(QVariantMap& parametros) const;
    bool origemSUS() const;
    void copiaTabela();
    void reajustaTabela();
    void copiaLinha(double indice);
    // The catalogue row `codigoserv` of `tabela` in edit; false when it is gone.
    bool editaServico(int tabela, int codigoserv);
    // Every selected origin row, from the first, edited by its key through the catalogue
    // list with the columns `muda` gives (false: the row is left alone).
    void editaSelecao(const std::function<bool(db::DataSet& selecionado, QVariantMap& novos)>& muda);
    // The letter chosen in `caixa` into `coluna` of the whole selection, "Atualização
    // Processada." shown as `avisoFinal` (a ui::MessageKind); `semEscolha` without a choice.
    void defineNaSelecao(const QComboBox* caixa, const QString& semEscolha, const char* coluna, int avisoFinal);
    void mostraCorDaLinha(db::DataSet& ds);   // ColorBox1 := COR, black when empty
    void criaPaginas();
    QWidget* criaTela5();
    void criaAcoes();
    void aplicaTipoEmpresa();
    void ligaRegras();
    void ligaRegrasDetalhes();
    void reabreServicos();
    int tabelaAtual() const;
    bool tabelaPadrao() const;
    void reabreProcedimentos();
    void commitWork();

    DireitosPrograma direitos_;
    QHash<QString, double> portes_;
    QString condicaoBusca_;
};

extern TCad_Servicos* Cad_Servicos;
