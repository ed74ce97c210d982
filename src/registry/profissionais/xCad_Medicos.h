// "Cadastro Profissional": the registry of the care professionals (MEDICOS), one
// professional at a time, moved by its code with the navigation buttons and the
// searches; the tabs edit his dependent tables (specialties, health cards, attendance
// units) beside the record. A new user account for the professional is made from here,
// and typing a postal code fills his address.
//
// One class over several files by concern: xCad_Medicos.cpp (creation and layout),
// xCad_MedicosDados.cpp (datasets), xCad_MedicosRegras.cpp (field rules),
// xCad_MedicosGravar.cpp (save, cancel, delete), xCad_MedicosBusca.cpp (navigation and
// searches), xCad_MedicosEstado.cpp (activation, state, tabs), xCad_MedicosEspecialidades.cpp
// (specialties, cards, units), xCad_MedicosUsuario.cpp (user account), xCad_MedicosCEP.cpp
// (postal codes), xCad_MedicosImpressos.cpp (prints), xCad_MedicosSeletores.cpp (pickers
// of the fee grids).
#pragma once

#include <QColor>
#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>

class QAction;
class QKeyEvent;
class QMdiArea;
class TEnvelope;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace db {
class DataSet;
class DataSource;
class Field;
}  // namespace db

namespace ui {
class DBCheckBox;
class DBComboBox;
class DBEdit;
class DBGrid;
class DBImage;
class DBLookupComboBox;
class DBMemo;
class DBRadioGroup;
class DBRichEdit;
}  // namespace ui

class BancoImagensQuadro;

class TCad_Medicos : public QWidget {
    Q_OBJECT
public:
    explicit TCad_Medicos(QWidget* parent = nullptr);
    ~TCad_Medicos() override;

    // ------------------------------------------------------------ datasets
    db::DataSet* Medicos;            // one professional: line 1 is the WHERE line
    db::DataSource* xMedicos;
    db::DataSet* Especialidade;      // the specialties, by name
    db::DataSource* xEspecialidade;
    db::DataSet* TipodeConselho;     // TISS12
    db::DataSource* xTipodeConselho;
    db::DataSet* Posto;              // military ranks
    db::DataSource* xPosto;
    db::DataSet* EspecialMed;        // DEFPROF1 of the professional
    db::DataSource* xEspecialMed;
    db::DataSet* MedicoCNS;          // PROFISSIONAL_CNS of the professional
    db::DataSource* xMedicoCNS;
    db::DataSet* Acesso_Unidade;     // ACESSO_UNIDADE of the professional ("M")
    db::DataSource* xAcesso_Unidade;
    db::DataSet* DefProf;            // DEFPROF: procedure and service fee rules
    db::DataSource* xDefProf;
    db::DataSet* DefProfMM;          // DEFPROFMM: material and drug rules
    db::DataSource* xDefProfMM;
    db::DataSet* DefprofDesconto;    // DEFPROFDESCONTO: discounts and credits
    db::DataSource* xDefprofDesconto;
    db::DataSet* DefprofRateio;      // DEFPROFRATEIO: splits to other professionals
    db::DataSource* xDefprofRateio;
    db::DataSet* DefProfSol;         // DEFPROFSOL: rules as requester
    db::DataSource* xDefProfSol;
    db::DataSet* DefProfMed;         // DEFPROFMED: archives of the definition
    db::DataSource* xDefProfMed;
    db::DataSet* MedicoResp;         // MEDICOREST: plans he may not attend, by attendance type
    db::DataSource* xMedicoResp;
    db::DataSet* ConvLiberado;       // plans without any restriction of his (read-only)
    db::DataSource* xConvLiberado;
    db::DataSet* DefProf4;           // DEFPROF4: plans he is accredited with and bills himself
    db::DataSource* xDefProf4;
    db::DataSet* MedicoCobranca;     // MEDICOCOBRANCA: billing identity per plan
    db::DataSource* xMedicoCobranca;

    // ------------------------------------------------------------ widgets
    QLabel* Estado;                  // "Navegando..." / "Editando..." / "Incluindo..."
    QLabel* LabelNome;               // "Nome" ("N. Guerra" in military installations)
    QLabel* LabelApelido;            // "Apelido" ("Nome" in military installations)
    QLabel* LabelSUS;                // "CNS-Carteira Nacional de Saúde" ("NIP")
    QTabWidget* PageControl1;
    QWidget *Tela1, *TelaComplementar, *Tela2, *TelaAnam, *Tela3, *Tela4, *TabSheet1, *TabSheetUnidade;
    QToolButton *Button1, *Button2, *Button3, *Button4;   // first, prior, next, last
    QPushButton *Incluir, *Alterar, *Excluir, *Confirmar, *NaoConfirmar;
    QPushButton* IncluirProfissional;   // "Gerar Cadastro de Usuário do Sistema"
    QPushButton *BotaoCodigo, *BotaoNome, *BotaoCremeb, *SpeedButton1, *SpeedButton9;
    QPushButton *BotaoAuditoria, *BotaoImagem, *SpeedButton6, *SpeedButton7, *HTML, *SpeedButton3;
    QAction *ActIncluir, *ActEditar, *ActGravar, *ActCancelar;
    ui::DBEdit *DBEditCodigo, *DBEditNome, *DBEditApelido, *DBEditCNPJ, *DBEditCPF, *DBEditCremeb, *DBEditSUS;
    ui::DBEdit *DBEditCEP, *DBEditCEP1, *DBEditRG, *DBEditSenhaDicom, *DBEditEmail, *DBEditSite;
    ui::DBEdit *DBEditCNES, *DBEditCNES2, *DBEditCNES3, *DBEditEmpresa;
    ui::DBCheckBox *DBCheckBoxAtivo, *DBCheckBoxHonorario, *DBCheckBoxBranco;
    ui::DBComboBox *ComboUF, *ComboCidade, *ComboSexoMarc, *ComboRestricao;
    ui::DBLookupComboBox *LookupGrupo, *LookupEspecial, *LookupConselho, *LookupPosto;
    ui::DBRadioGroup* RadioTipoEmpresa;   // " Tipo de Empresa "
    ui::DBRadioGroup* RadioCO;            // " Custo Operacional "
    ui::DBRichEdit* DBRichAnamnese;
    ui::DBMemo *DBMemoTitulo, *DBMemoObservacao, *DBMemoObservacao2;
    ui::DBImage* DBImageFoto;
    QWidget *PainelPosto;                 // "Posto", "Corpo", "Quadro"
    ui::DBGrid *DBGridEspecialidades, *DBGridCNS, *DBGridUnidades;
    ui::DBGrid *GridProcedimento, *GridMatMed, *GridDesconto, *GridRateio, *GridSolicitante, *GridArquivo;
    QTabWidget* PageControlHonorario;     // "Mat/Med", "Descontos/Créditos", "Rateios", "Solicitante"
    QCheckBox* TodosNaoVencidos;          // "Todos não vencidos   "
    QComboBox* CopiarPara;                // "Copiar p/": the destination professional
    QPushButton *CopiaItemTodos, *Processa, *Arquivar, *Restaurar, *ApagaArquivo;
    QTabWidget* PageControlConvenio;      // "Liberados", "Restritos"
    QWidget *TabLiberados, *TabRestritos;
    ui::DBGrid *DBGridLiberados, *DBGridRestritos, *DBGridDefProf4, *DBGridCobranca;
    QPushButton *BloquearTodos, *LimpaMoeda;
    BancoImagensQuadro* BancoImagens1;    // "Documentos": kind "medicos" + code

    // ------------------------------------------------------------ creation and state
    // Each activation: the rights of the include, change and delete buttons and of the
    // tabs "Honorário", "Especialidades" and "Convênio" (all for the master user).
    void FormActivate();
    void DataSourceStateChange();
    void DataSourceDataChange();
    void PageControl1Change();
    // Installation type of the company record ("0" ... "5").
    QString TipoInstalacao() const;
    // Paints the focused data control with the focus colour, the others with the rest colour.
    void DestacaCampoFocado(QWidget* focado);
    static const QColor CorFoco;      // $F7EEDF
    static const QColor CorRepouso;   // $C5E2E2
    // The tab headers: the current one highlighted.
    void DestacaAbaAtiva();
    // Reopens the image bank on the professional; enables "Tem Imagem Vinculada" when it
    // holds at least one item.
    void VerificaImagemVinculada();
    QString TipoImagens() const;   // "medicos" + code

    // ------------------------------------------------------------ the record
    // Rules of the record (xCad_MedicosRegras.cpp, xCad_MedicosGravar.cpp, xCad_MedicosCEP.cpp).
    void MedicosAfterInsert(db::DataSet& m);
    void MedicosBeforeDelete(db::DataSet& m);
    void MedicosCEPValidate(db::Field& f);
    void MedicosCEP1Validate(db::Field& f);
    // Leaving "Nome", "Título" or "Apelido": the name cleaned and checked.
    void ChecaNome();
    // Leaving the council number while inserting: the second number from it.
    void SaidaCremeb();
    void ActIncluirExecute();
    void ActEditarExecute();
    void ActGravarExecute();
    void ActCancelarExecute();
    void ExcluirClick();
    // Record navigation (1 first, 2 prior, 3 next, 4 last), as the four buttons.
    void Navega(int direcao);
    // The form on one professional's code (0: none), reading him again.
    void PosicionaNoCodigo(const QVariant& codigo);
    // The code shown, null when none.
    QVariant CodigoAtual() const;

    // ------------------------------------------------------------ searches
    void BotaoCodigoClick();     // F6
    void BotaoNomeClick();       // F3, the professional picker
    void BotaoCremebClick();
    void SpeedButton1Click();    // CPF
    void SpeedButton9Click();    // CNS
    void BotaoAuditoriaClick();
    void SpeedButton6Click();    // e-mail
    void SpeedButton7Click();    // map
    void HTMLClick();            // personal site
    void SpeedButton3Click();    // the postal service's search page
    void FotoDblClick();         // a picture file into FOTO
    void LimparTipoEmpresa();

    // ------------------------------------------------------------ specialties, cards, units
    // The specialty picker for the specialty grid's code column: `tecla` the typed letter
    // handed over as the first search key (empty for F1 or the ellipsis).
    void EspecialidadePicker(const QString& tecla = {});
    void UnidadePicker();
    // The main specialty as the first specialty row when the professional has none.
    void IncluiEspecialidadePrincipal();

    // ------------------------------------------------------------ fee rules
    void AbreHonorarios();
    // Space in "Inicial" / "Final" of the procedure grid: the catalogue's lowest / highest code.
    void EspacoNoCodigo(bool inicial);
    void TodosNaoVencidosClick();
    void ExcluirDuplicados();
    void CopiaItemParaTodos();
    // "Processa": the procedure and material rules copied to the professional `destino`.
    void ProcessaClick(int destino);
    void ArquivarClick();
    // The archive of DEFPROFMED key `arquivo` restored / deleted.
    void RestaurarClick(int arquivo);
    void ApagaArquivoClick(int arquivo);
    // The owner code under which an archive's rule rows are kept: never a professional's.
    static int DonoDoArquivo(int arquivo) { return -arquivo; }

    // ------------------------------------------------------------ prints
    QPushButton *BotaoAniversariantes, *BotaoObservacoes, *BotaoImprimirHonorario, *BotaoMala, *BotaoFicha;
    QCheckBox *DiretoAniversariantes, *DiretoObservacoes, *TodosOsMedicos, *DiretoFicha, *FichaVazia;
    QComboBox* ImprimirMala;                  // "Especialidade", "Médico", "Todos"
    QLineEdit *MargemTopo, *AlturaEtiqueta;   // "M. Topo", "Altura Etiq."
    QWidget* PainelMala;                      // shown when parameter ImprimeMala is "S"
    void ImprimeAniversariantes();
    void ImprimeObservacoes();
    void ImprimeHonorarios();
    void ImprimeMala();
    void ImprimeFicha();   // "Ficha de Cadastro Profissional": filled, or blank with "Ficha Vazia"
    // The envelope (ActImprimir, Ctrl+I) and "Ficha de Cadastro Profissional SUS", each
    // with its own "Direto p/ Impressora"; the SUS sheet's "Ficha Vazia" changes nothing,
    // the sheet never carries the professional's data.
    QPushButton *BotaoEnvelope, *BotaoFichaSUS;
    QCheckBox *DiretoEnvelope, *DiretoFichaSUS, *FichaVaziaSUS;
    QWidget* PainelFichaSUS;
    std::shared_ptr<TEnvelope> Envelope;
    void ActImprimir();
    void ImprimeFichaSUS();

    // ------------------------------------------------------------ pickers of the fee grids
    // The lookup of `coluna` of the procedure or material grid; `tecla` the typed letter
    // handed over (empty for F1). False when the column has no picker.
    bool SeletorHonorario(ui::DBGrid* grade, const QString& coluna, const QString& tecla = {});
    bool TeclaHonorario(ui::DBGrid* grade, QKeyEvent* tecla);
    QPushButton* AuditoriaHonorario;   // "Auditória - F12"
    void AuditoriaHonorarioClick();

    // ------------------------------------------------------------ health plans
    // "Bloquear todos os Convênio": the three attendance types of every plan he has no
    // restriction for, in one transaction.
    void BloquearTodosClick();
    void LimpaMoedaClick();        // "Limpa Campo Moeda"
    // The end of a new accreditation: 24 months on, the same day (29/02 falls to 28/02).
    static QDate FimCredenciamento(const QDate& inicio);
    // The plan picker for the "Convênio" column of a plan grid; `tecla` the typed letter.
    void ConvenioPicker(db::DataSet& lista, const QString& tecla = {});
    void AbreConvenios();          // the lists of tab "Convênio"
    void PageControlConvenioChange();

    // ------------------------------------------------------------ user account
    void IncluirProfissionalClick();
    // The password a new account starts with; empty: drawn at random (shown once).
    static inline std::function<QString()> SenhaInicial;
    // FUNCAO of a user from the council kind.
    static QString FuncaoDoConselho(const QString& tipoConselho);
    // The information box of a new account: its user code and first password, and for a
    // professional of a council other than CRM that the account does not open this workstation.
    static QString MensagemContaCriada(int codigo, const QString& tipoConselho, const QString& senha);

    // ------------------------------------------------------------ postal codes
    // The public postal-code web service: base address from config.ini [cep] servicoweb.
    static QString EnderecoServicoCEP();
    static inline int TempoLimiteCEPms = 15000;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void criaDados();
    void declaraCampos();
    void ligaRegras();
    void ligaRegrasListas();
    void criaDadosConvenios();
    void criaDadosHonorarios();
    void ligaRegrasHonorarios();
    QWidget* criaAbaHonorarios();
    void reabreRegras();
    void criaImpressos();
    void ligaRegrasConvenios();
    QWidget* criaAbaConvenios();
    void criaTela();
    QWidget* criaAbaGeral();
    QWidget* criaAbaJuridica();
    QWidget* criaAbaAtendimento();
    QWidget* criaAbaEspecialidades();
    QWidget* criaAbaUnidades();
    void criaAcoes();
    void aplicaInstalacao();
    void abreListas();
    ui::DBEdit* edita(const QString& coluna, QWidget* parent = nullptr);
    ui::DBCheckBox* marca(const QString& coluna, const QString& texto, QWidget* parent = nullptr);
    void registra(const QString& coluna, QWidget* controle);
    void busca(const QString& prompt, const QString& condicao, int tipo);
    void reabreNoFiltro(const QString& linha, const QVariantMap& valores);
    void aposGravarMedico(db::DataSet& ds);
    void copiaSolicitante(db::DataSet& ds);
    void aposGravarLista(db::DataSet& ds, const QString& chave);
    bool podeIncluir() const;
    bool podeAlterar() const;
    bool podeExcluir() const;
    QString direito(const QString& coluna) const;
    void habilitaDependentes();

public:
    // The controls by column ("A_NOME", "CEP" ...), for the focus colours and the tests.
    QWidget* controle(const QString& coluna) const { return controles_.value(coluna.toUpper()); }

private:
    QHash<QString, QWidget*> controles_;
    bool criado_ = false;
    bool padroes_ = false;   // the defaults of a new row are being assigned
};

// The open registry, null when none.
extern TCad_Medicos* Cad_Medicos;
// Creates the form (or raises the open one) and shows it maximized.
TCad_Medicos* MostraCad_Medicos(QWidget* parent = nullptr);
// The registry as a maximised child window of the main window's area (the one instance,
// created on first use and freed when closed).
TCad_Medicos* AbreCad_Medicos(QMdiArea& area);
