// "Cadastro de Convênios": the health-plan registry. One plan (CONVENIO) at a time, edited
// through the plan dataset of the health-plan data module, with every per-plan TISS
// setting the attendance record's TISS operations read.
//
// One class over several files by concern: xConvenios.cpp (the one window, creation,
// bottom panel and shortcuts), xConveniosPaginas.cpp (the tab pages and their controls),
// xConveniosGravar.cpp (include, change, save, cancel, delete, the plan-type and
// private-payer choices), xConveniosBusca.cpp (navigation, go to code and name),
// xConveniosEstado.cpp (activation, rights, state), xConveniosExibicao.cpp (what each
// plan and page shows), xConveniosImpostos.cpp (invoice tax recalculation and the
// per-plan parameters), xConveniosImpressos.cpp (envelope, summary, audit, help, site and
// mail). The rules without a form: xConveniosTiss.h (TISS table by version),
// xConveniosPadroes.h (defaults by plan type), xConveniosLimite.h (the money of LIMITE),
// xConveniosImpostos.h (the invoice list and the per-plan parameters).
#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <optional>
#include <memory>

#include "data/xAcessos.h"
#include "platform/util/Currency.h"

class QAction;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QMdiArea;
class QPushButton;
class QTabWidget;
class QUrl;
class BancoImagensQuadro;
class TBuscaConfiguracao;
class TConsulta;
class TEnvelope;
class TListaConvVisita;
class TListaMatMedEspecial;
class TListaMatMedRestricao;
class TListaPlanosAut;
class QComboBox;
class QMenu;

namespace db {
class DataSet;
class DataSource;
class Field;
}  // namespace db

namespace ui {
class DBCheckBox;
class DBEdit;
class DBGrid;
class DBRadioGroup;
}  // namespace ui

class TCad_Convenios : public QWidget {
    Q_OBJECT
public:
    explicit TCad_Convenios(QWidget* parent = nullptr);
    ~TCad_Convenios() override;

    // The one registry window of the run in `area`: created on first use, else maximised.
    static TCad_Convenios& Abre(QMdiArea& area);
    // The program name of the rights (the main window's menu caption).
    static QString Programa() { return QStringLiteral("Cadastro de Convênios"); }

    // ------------------------------------------------------------ datasets
    db::DataSet* Convenio = nullptr;          // the data module's plan
    db::DataSource* xConvenio = nullptr;
    db::DataSet* TissTabelas = nullptr;       // TISS15 by DESCRICAO, with the computed MOSTRA
    db::DataSource* xTissTabelas = nullptr;
    db::DataSet* log_alteracao = nullptr;     // LOG_CONVENIOS of the plan, newest first
    db::DataSource* xlog_alteracao = nullptr;
    db::DataSet* Utilizado = nullptr;         // the month's appointments of the plan

    // ------------------------------------------------------------ header and bottom panel
    QLabel* Estado = nullptr;                 // "Navegando..." / "Editando..." / "Incluindo..."
    QLabel* UtilizadoNoMes = nullptr;         // "Utilizado no Mês": the value
    QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr, *Button4 = nullptr;
    QPushButton *Incluir = nullptr, *Alterar = nullptr, *Excluir = nullptr, *Confirmar = nullptr,
                *NaoConfirmar = nullptr;
    QPushButton *BotaoCodigo = nullptr, *BotaoNome = nullptr, *BotaoAuditoria = nullptr, *BotaoImagem = nullptr,
                *BotaoEnvelope = nullptr, *BotaoResumo = nullptr, *BotaoAjuda = nullptr;
    QPushButton *LimparCBHPM = nullptr, *LimparLogo = nullptr, *LimparNormal = nullptr, *LimparSabado = nullptr;
    QPushButton *BotaoEmail = nullptr, *BotaoSite = nullptr, *BotaoEmail2 = nullptr, *BotaoSite2 = nullptr;
    QCheckBox* CheckBox1 = nullptr;           // "Direto p/ Impressora" of the envelope
    QCheckBox* cbEnvp = nullptr;              // the small envelope
    QWidget* PanelBotoes = nullptr;           // the bottom panel
    QAction *ActIncluir = nullptr, *ActAlterar = nullptr, *ActGravar = nullptr, *ActCancelar = nullptr,
            *ActImprimir = nullptr;
    ui::DBRadioGroup* RadioTipo = nullptr;    // " Tipo de Convênio " (FROMCONVENIO)
    ui::DBRadioGroup* RadioFonte = nullptr;   // " Fonte de Remuneração " (FONTEREMUNERA)

    // ------------------------------------------------------------ pages
    QTabWidget* PageControl1 = nullptr;
    QWidget *TabFaturamento = nullptr, *TabEndereco = nullptr, *TabAtendimento = nullptr,
            *TabObservacoes = nullptr, *TabCobrancas = nullptr, *TabContatos = nullptr,
            *TabDocumentos = nullptr;
    QTabWidget* PageControlMoedas = nullptr;  // "Moedas", "Moedas/Tabelas"
    QWidget *TabMoedas = nullptr, *TabMoedasTabelas = nullptr;
    QTabWidget* PageControl2 = nullptr;       // the sub-pages of "Atendimento"
    QWidget *TabEspecialidades = nullptr, *TabServicos = nullptr, *TabPlanos = nullptr, *TabRestricao = nullptr,
            *TabPrecoProf = nullptr, *TabParametros = nullptr, *TabFisioterapia = nullptr,
            *TabHemodialise = nullptr;
    QTabWidget* PageControl3 = nullptr;       // the sub-pages of "Cobranças Especiais"
    QWidget *TabMatMed = nullptr, *TabTaxas = nullptr, *TabRestricaoMM = nullptr, *TabCodCred = nullptr,
            *TabBloqueio = nullptr, *TabFaixa = nullptr, *TabFPO = nullptr, *TabAumentos = nullptr;
    QTabWidget* PageControlObs = nullptr;     // "Mat/Med", "Registro de Alterações"
    QWidget *TabObsMatMed = nullptr, *TabLog = nullptr;
    ui::DBGrid* GridLog = nullptr;
    QWidget* PainelLogValores = nullptr;      // the old and new value of the change log
    QWidget* PainelCobrancas = nullptr;       // the special-charges panel of "Cobranças Especiais"
    QGroupBox *GrupoConsultas = nullptr, *GrupoAcrescimo = nullptr, *GrupoHorarioEspecial = nullptr,
              *GrupoNumeracao = nullptr, *GrupoEntrega = nullptr, *GrupoDatas = nullptr, *GrupoVisitas = nullptr,
              *GrupoGuias = nullptr, *GrupoImpostos = nullptr, *GrupoInternamento = nullptr;
    QWidget* PainelMoedasFaixa = nullptr;     // the currency-range grid and its generation panel
    QWidget* PainelPortes = nullptr;          // the porte grid with its two buttons
    QLabel* TituloPortes = nullptr;
    // Invoice tax recalculation (group " % de Desconto de Imposto s/ Honorários ").
    QLabel *LabelDataInicial = nullptr, *LabelDataFinal = nullptr;
    QDateEdit *DataInicial = nullptr, *DataFinal = nullptr;
    QPushButton* AtualizarImpostos = nullptr;  // "Atualizar Impostos das Faturas"
    TBuscaConfiguracao* BuscaConfiguracao1 = nullptr;
    BancoImagensQuadro* BancoImagens1 = nullptr;

    // The container of a column's control with its caption ("A_NOME", "KCA_ULTPAGTO" ...),
    // the bound control itself, and the caption label when it has one.
    QWidget* campo(const QString& coluna) const { return campos_.value(coluna.toUpper()); }
    QWidget* controle(const QString& coluna) const { return controles_.value(coluna.toUpper()); }
    QLabel* legenda(const QString& coluna) const { return legendas_.value(coluna.toUpper()); }
    // A named group, panel or page of the display rules ("GrupoConsultas" ...).
    QWidget* componente(const QString& nome) const;

    // ------------------------------------------------------------ life cycle and state
    void FormActivate();
    void DataSourceStateChange();
    // The plan shown changed (also after a reopen): what follows the record on screen.
    void RegistroMostrado();
    const DireitosPrograma& Direitos() const { return direitos_; }
    bool SuperUsuario() const;
    bool PodeIncluirOuAlterar() const;

    // ------------------------------------------------------------ record actions
    void ActIncluirExecute();
    void ActAlterarExecute();
    void ActGravarExecute();
    void ActCancelarExecute();
    void ExcluirClick();
    // Radio group " Tipo de Convênio ": option `tipo` chosen; its rules run only when the
    // plan was being edited before the click (a click while browsing only starts the edit).
    void RadioTipoClick(int tipo);
    // Leaving "Particular?" during an insert.
    void ParticularExit();
    void LimparCBHPMClick();
    void LimparLogoClick();
    void LimparHorarioClick(bool sabado);
    // A picture file into LOGOMARCA (the double click on the logo).
    void LogoDblClick();
    // The picture file the logo's double click loads; empty when cancelled (a file dialog by default).
    std::function<QString()> AbreFiguraLogo;

    // ------------------------------------------------------------ navigation
    void Navega(int direcao);                 // 1 first, 2 previous, 3 next, 4 last
    void BotaoCodigoClick();                  // F6
    void BotaoNomeClick();                    // F3
    // The form on plan `codigo`; false when it does not exist.
    bool PosicionaNoCodigo(int codigo);
    int CodigoAtual() const;

    // ------------------------------------------------------------ display rules
    void PageControl1Change();
    void PageControl2Change();
    // Ward, private room and ICU follow "Internamento".
    void InternamentoClick();
    // The check-box couplings of the attendance record's flags.
    void AcoplaMarcacao(const QString& coluna);
    void MostraPlanoClick();
    void CodEspecialidadeClick();
    // "Utilizado no Mês" of the plan shown, as the label shows it.
    QString ValorUtilizadoNoMes();

    // ------------------------------------------------------------ taxes and parameters
    void AtualizarImpostosClick();
    void GeraParametros();

    // ------------------------------------------------------------ prints and outside
    void ActImprimirExecute();
    void BotaoResumoClick();
    void BotaoAuditoriaClick();
    void BotaoAjudaClick();
    void BotaoImagemClick();
    // The site or mail buttons: the address opened through the system, scheme checked.
    void AbreEndereco(const QString& coluna, bool email);
    // What opens those addresses (the system's handler when unset; tests replace it).
    static std::function<void(const QUrl&)>& AbridorEnderecos();
    std::shared_ptr<TEnvelope> Envelope;

    // ------------------------------------------------------------ the plan's lists (xConveniosSatelites.cpp)
    // The form's own lists of the plan (each opened only while its page shows).
    db::DataSet *MedicoResp = nullptr, *PrecoMed = nullptr, *FisioterapiaConv = nullptr, *Hemodialiseconv = nullptr,
                *ConvVisita = nullptr, *CONVCODCRED = nullptr, *ConvServSUS = nullptr, *FPO_Proc = nullptr;
    // The plan's guide-number row: edited with the plan, appended with a new plan, stored by
    // the plan's save and cancelled with it.
    db::DataSet* NumeraGuia = nullptr;
    db::DataSource* xNumeraGuia = nullptr;
    ui::DBGrid *GridEspecialidades = nullptr, *GridServicos = nullptr, *GridPlanos = nullptr, *GridRestricao = nullptr,
               *GridPrecoMed = nullptr, *GridFisioterapia = nullptr, *GridHemodialise = nullptr,
               *GridContatos = nullptr, *GridVisitas = nullptr, *GridCodCred = nullptr, *GridBloqueio = nullptr,
               *GridFPO = nullptr;
    QPushButton *LiberarEspecialidades = nullptr, *CopiarServicos = nullptr, *LimparObservacao = nullptr;
    // "Liberar Todas as Especialidades Médicas".
    void LiberarEspecialidadesClick();
    // "Copiar do convênio número...": the services of another plan.
    void CopiarServicosClick();
    // "Limpar dados da Observação" of the current service.
    void LimparObservacaoClick();
    // A title click on the specialties grid (column `coluna`) or on the services grid.
    void EspecialidadesTitleClick(int coluna);
    void ServicosTitleClick(int coluna);
    void PlanosTitleClick(int coluna);   // always ascending, by the clicked column
    // The remembered column and direction, shared by the two grids.
    static inline QString ColunaOrdem;
    static inline bool OrdemAscendente = true;
    // " ASC" or " DESC" for a title sort on `expressao`: a second click on the same
    // expression turns the direction around.
    static QString DirecaoOrdem(const QString& expressao);
    // Line `linha` of a list's select replaced, the list opened again when it was open.
    static void TrocaLinhaLista(db::DataSet& lista, int linha, const QString& texto);
    // Opens the lists whose page shows and closes the others.
    void AbreListasDaPagina();

    // ------------------------------------------------------------ fee rules (xConveniosTaxas.cpp)
    ui::DBGrid *GridPrecos = nullptr, *GridPortes = nullptr, *GridInflacao = nullptr, *GridTaxas = nullptr,
               *GridTabelas = nullptr;
    QPushButton *CopiarPrecos = nullptr, *CopiarTabelaNormal = nullptr, *ImportarTabelaPrecos = nullptr,
                *CopiarCobranca = nullptr;
    // "Copiar para Tabela Normal": a fee table in reais from the plan's code ranges.
    void CopiarTabelaNormalClick();
    // "copiar para outro convênio...": another plan's special prices into this plan.
    void CopiarPrecosClick();
    // The portes panel: the standard portes of a year copied as the plan's fee values or as
    // the SADT values of the portes it has, and every porte of the plan deleted.
    QPushButton *CopiarPortesHonorario = nullptr, *CopiarPortesSADT = nullptr, *ApagarPortes = nullptr;
    void CopiarPortesHonorarioClick();
    void CopiarPortesSADTClick();
    void ApagarPortesClick();
    // "Importar Tabela de Preços": the tax table's services linked to this plan.
    void ImportarTabelaPrecosClick();
    // "Copiar do convênio número..." of "Taxas/Honorários": this plan's charging to another plan.
    void CopiarCobrancaClick();

    // ------------------------------------------------------------ material and drug rules (xConveniosMatMed.cpp)
    db::DataSet* ConvMatMedFaixa = nullptr;   // percentages by group and price range
    db::DataSet* Aumentos = nullptr;          // the price increases, line 1 the date filter
    QPushButton* FiltroAumentos = nullptr;    // "Filtro"
    ui::DBGrid* GridAumentos = nullptr;
    // "Filtro": only the increases of the typed date; an empty answer lists them all.
    void FiltroAumentosClick();
    ui::DBGrid *GridMatMed = nullptr, *GridFaixa = nullptr;
    QPushButton *ImportarCadastroMatMed = nullptr, *CopiarMatMed = nullptr;
    // "Importar Cadastro Mat/Med " of the charging tab: the active items the plan does not
    // charge yet, priced for the plan at the typed date.
    void ImportarCadastroMatMedClick();
    // "Copiar para o convênio número...": the charging rows, from the current one to the last.
    void CopiarMatMedClick();
    // The grid popup: every TISS code of the list rewritten to `digitos` digits.
    void AlinhaCodigosTiss(int digitos);
    // The item's price for this plan at a date (the data module's pricing unless told).
    std::function<util::Currency(int codigoMM, const QDate& data)> PrecoDoItem;

    // ------------------------------------------------------------ material restrictions (xConveniosRestricaoMM.cpp)
    // The plan's restricted items joined to the catalogue: line 1 the group filter, line 2 the order.
    db::DataSet* MatMedConvRest = nullptr;
    ui::DBGrid* GridRestricaoMM = nullptr;
    QComboBox* FiltroRestricaoMM = nullptr;   // "Filtar por Tipo"
    QMenu* PopupRestricaoMM = nullptr;        // the seven regimes set to "X" on every listed row
    QPushButton *CopiarRestricaoMM = nullptr, *ImportarRestricaoMM = nullptr, *AuditoriaRestricaoMM = nullptr;
    QLabel* PainelRestricaoMM = nullptr;      // the import's progress caption
    void criaRestricaoMM();
    void FiltroRestricaoMMChange();
    void RestricaoMMTitleClick(int coluna);
    // The popup: `coluna` ("AMBUL", "EMERG", ...) made "X" on every row of the list.
    void MarcaRestricaoMM(const QString& coluna);
    // "Copiar do convênio número...": the typed plan's restrictions the plan lacks.
    void CopiarRestricaoMMClick();
    // "Importar Cadastro Mat/Med ": a row for every item of the groups the plan lacks.
    void ImportarRestricaoMMClick();
    void AuditoriaRestricaoMMClick();

    // ------------------------------------------------------------ lookups of the plan's lists (xConveniosBuscasListas.cpp)
    void criaBuscasListas();
    // The key column's lookup of the specialties, services, restrictions and professional
    // prices; `tecla` the lookup's first key. The row goes into edit before the value is written.
    void BuscaChaveLista(ui::DBGrid& grade, const QString& coluna, const QString& tecla = {});
    bool TeclaGradeListas(QWidget* grade, QKeyEvent* tecla);   // true when handled
    // The shared lookup list, captioned `rotulo`, with `tecla` as its first key.
    static TConsulta& ListaDeBusca(const QString& rotulo, const QString& tecla = {});
    // The row a lookup writes into: the current one put into edit, a new one on an empty list.
    static void LinhaEmEdicao(db::DataSet& lista);

    // ------------------------------------------------------------ row audits of the charging grids (xConveniosAuditorias.cpp)
    QPushButton *AuditoriaTaxas = nullptr, *AuditoriaMatMed = nullptr;
    void criaAuditorias();

    // ------------------------------------------------------------ service registry (xConveniosAbreServicos.cpp)
    // The popup of the header's fee-table fields and the currency ranges' double click.
    QMenu* MenuTabelasServicos = nullptr;   // "Tabela de Honorários", "Tabela de Taxas"
    void criaAbreServicos();
    // The service registry on fee table `tabela`, when the user may use it.
    void AbreServicosNaTabela(int tabela);
    // The current row's insert and edit stamps (user, date, address, version).
    void AuditoriaTaxasClick();
    void AuditoriaMatMedClick();

    // ------------------------------------------------------------ currency hints (xConveniosDicasMoeda.cpp)
    void criaDicasMoeda();
    // The mouse over one of the plan's eight currency fields: its hint names the currency,
    // its code and its value.
    void DicaMoeda(QWidget* controle);

    // ------------------------------------------------------------ fee-side lookups (xConveniosBuscasTaxas.cpp)
    void criaBuscasTaxas();
    // The procedure lookup over this plan's codes (the shared plan moved to it first),
    // `tecla` its first key; the chosen code into `coluna` of `lista`'s row, put in edit.
    void BuscaProcedimentoPlano(db::DataSet& lista, const char* coluna, const QString& tecla = {});
    // F1 on the currency ranges: the fee-table lookup into the range's TABHON.
    void BuscaTabelaFaixa();
    void PrecosTitleClick(int coluna);
    void TaxasTitleClick(int coluna);
    bool TeclaGradeTaxas(QWidget* grade, QKeyEvent* tecla);   // true when handled

    // ------------------------------------------------------------ material lookups and filters (xConveniosBuscasMatMed.cpp)
    QComboBox* FiltroMatMed = nullptr;   // "Filtar por " of the differentiated charging
    void criaBuscasMatMed();
    void FiltroMatMedChange();
    void MatMedTitleClick(int coluna);
    // The material lookup for the item of `lista`'s current row (`tecla` its first key);
    // a choice puts the row into edit and stores the item.
    void BuscaItemMatMed(db::DataSet& lista, const QString& tecla = {});
    // F1 or a letter in the item column of the two material grids; true when handled.
    bool TeclaGradeMatMed(QWidget* grade, QKeyEvent* tecla);
    // Leaving the charging grid's item column with a value while editing: the shared
    // catalogue stands on the item; a missing one is refused and the column kept.
    // False when refused.
    bool SaiItemMatMed();
    // F1 in the charging grid's TISS column: the plan's TISS item codes, the chosen one in
    // ten digits.
    void BuscaTissMatMed();
    // Ellipsis or F1 in the charging grid's unit column: the unit-of-measure lookup.
    void BuscaUnidadeMatMed();
    // "Busca por ...": by item code, by TISS/TUSS code, by the material lookup, or the
    // Planserv file read.
    QPushButton* BuscaPorMatMed = nullptr;
    QMenu* MenuBuscaMatMed = nullptr;
    enum class BuscaMatMed { Codigo, Tiss, Descricao, Planserv };
    void BuscaMatMedPor(BuscaMatMed tipo);
    // The Planserv file chosen; empty when cancelled (a file dialog unless a test sets it).
    std::function<QString()> ArquivoPlanserv;
    QByteArray PlanservLido;   // the last Planserv file read

    // ------------------------------------------------------------ spreadsheet imports (xConveniosImportacao.cpp)
    QPushButton* BitBtn11 = nullptr;          // "Importar Excel": the plan's products
    QWidget* Panel6 = nullptr;                // the import panel of "Cobrança diferenciada nos Mat/Med."
    QLabel* Panel6Legenda = nullptr;
    QPushButton *BitBtn3 = nullptr, *BitBtn10 = nullptr;   // "Importar Preços Mat", "Importar Preços Med"
    // The workbook an import reads; empty when cancelled (a file dialog unless a test sets it).
    std::function<QString()> OpenDialog;
    void BitBtn11Click();
    void BitBtn10Click();
    void BitBtn3Click();

    // ------------------------------------------------------------ the plan's lists (xConveniosListas.cpp)
    QPushButton *BotaoListaMatMed = nullptr, *BotaoListaRestricao = nullptr, *BotaoListaPlanos = nullptr,
                *BotaoListaVisitas = nullptr;
    QComboBox* ComboTipoMatMed = nullptr;     // the kind code the differentiated list keeps to
    QCheckBox* CheckBox3 = nullptr;           // "Direto p/ Impressora" of the two material lists
    std::shared_ptr<TListaMatMedEspecial> ListaMatMedEspecial;
    std::shared_ptr<TListaMatMedRestricao> ListaMatMedRestricao;
    std::shared_ptr<TListaPlanosAut> ListaPlanosAut;
    std::shared_ptr<TListaConvVisita> ListaConvVisita;
    std::shared_ptr<TEnvelope> EnvelopePequeno;
    void ListaMatMedClick();
    void ListaRestricaoClick();
    void ListaPlanosClick();
    void ListaVisitasClick();
    // The installation's two footer texts of the lists (company name and corporate site).
    static std::function<std::pair<QString, QString>()>& TextosRodape();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void criaDados();
    void criaTela();
    QWidget* criaCabecalho();
    QWidget* criaPainelBotoes();
    void criaAcoes();
    QWidget* criaFaturamento();
    QWidget* criaEndereco();
    QWidget* criaAtendimento();
    QWidget* criaObservacoes();
    QWidget* criaCobrancas();
    QWidget* criaContatos();
    void aplicaTipoEmpresa();
    void ligaEventos();
    void aplicaVisibilidade();
    void reabreNaLinha(const QString& linha, const QVariantMap& valores);
    void reabreLog();
    bool editando() const;
    void criaSatelites();
    void criaGradesSatelites();
    void criaGradesTaxas();
    void criaBotoesPortes();
    void criaMatMed();
    void criaImportacoes();
    void criaListas();
    // The drug (true) or material price import, after its questions were answered.
    void ImportaPrecos(bool medicamento, QPushButton* botao);
    // The plan typed for a copy between plans, asked with `pergunta`: a whole number, not
    // this plan, an existing plan in situation "N", and the user's include right; anything
    // else is refused. Nothing when the answer is cancelled or empty.
    std::optional<int> ConvenioDaCopia(const QString& pergunta);
    // The values of a statement with the insert stamp's parameters added: USUARIO (the
    // logged user), AGORA (now), IP and VERSAO (the workstation's address and version).
    static QVariantMap ComCarimbo(QVariantMap valores);
    void reabreNumeraGuia();
    // The plan's guide-number row reopened and put in edit (appended when it has none).
    void editaNumeraGuia();
    // The plan's state changed: the guide-number row follows it.
    void NumeraGuiaSegue();
    // The guide-number values typed for the plan being saved, kept across its post.
    QVariantMap guiasPendentes_;
    bool guiasPendentesAtivas_ = false;

public:
    // Builders of the pages (xConveniosPaginas.cpp): a captioned control bound to a column,
    // registered by its column.
    ui::DBEdit* edita(QWidget* pai, const QString& legenda, const QString& coluna);
    ui::DBCheckBox* marca(QWidget* pai, const QString& legenda, const QString& coluna, const QString& sim = "S",
                          const QString& nao = "N");
    QWidget* combo(QWidget* pai, const QString& legenda, const QString& coluna, const QStringList& itens);
    // `nome` registers it under another name than its column (a second control of one column).
    QWidget* pesquisa(QWidget* pai, const QString& legenda, const QString& coluna, db::DataSource* lista,
                      const QString& chave, const QString& mostra, const QString& nome = {});
    void registra(const QString& coluna, QWidget* recipiente, QWidget* controle, QLabel* legenda);
    // A grid of the plan's lists on `pai`, with its columns and their titles.
    ui::DBGrid* grade(QWidget* pai, db::DataSet* lista, const char* nome,
                      std::initializer_list<std::pair<const char*, const char*>> colunas);

private:
    QHash<QString, QWidget*> campos_;
    QHash<QString, QWidget*> controles_;
    QHash<QString, QLabel*> legendas_;
    DireitosPrograma direitos_;
    int ultimoMostrado_ = -1;
    bool editandoAntesDoClique_ = false;
    bool criado_ = false;
};

extern TCad_Convenios* Cad_Convenios;
