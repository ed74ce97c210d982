// The patient registry "Cadastro de Pacientes": one patient at a time, the row the shared
// patient dataset (Dados->Paciente) stands on, edited in a child window of the main
// window's multiple-document area.
//
// One class over several files by concern: Pacientes.cpp (creation in its order, the
// window's life, the opening protocol of the callers, keys), PacientesTela.cpp (the
// components), PacientesEstado.cpp (buttons by state and rights, the lock of identifying
// data, the display rules, the focus and mandatory colours), PacientesAcoes.cpp (include,
// change, delete, cancel, save, navigation, searches, audit and help), PacientesCampos.cpp
// (what leaving a box does, and the address helpers). The save steps themselves are in
// PacientesGravar.cpp, the address steps in PacientesEndereco.cpp, the return to the
// caller in PacientesRetorno.cpp.
//
//   PedidoCadastroPaciente p{.incluir = false, .voltar = "RegMarcacao", .codigopac = 12};
//   AbreCad_Pacientes(p);      // maximised inside the main window, editing patient 12
#pragma once

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

class BancoImagensQuadro;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QMdiArea;
class QMenu;
class QMdiSubWindow;
class QPushButton;
class QTabWidget;
class QVBoxLayout;
class QToolButton;
class TEnvelope;
class TFormFinger;
class TGuiche;
class TMostraCartao;
class TMostraCartao1;
class TMostraCartaoPaciente;
class TRel_Cartao;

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
class DBLookupComboBox;
class DBMemo;
class DBRichEdit;
class DBText;
}  // namespace ui

class TCad_Pacientes : public QWidget {
    Q_OBJECT
public:
    explicit TCad_Pacientes(QWidget* parent = nullptr);
    ~TCad_Pacientes() override;

    // ------------------------------------------------------------ pages
    QTabWidget* PageControl1;
    QWidget* Tela1;        // "Dados - F7"
    QWidget* Tela2;        // "Serviços - F8"
    QWidget* Imagens;      // "Documentos - F9"
    QWidget* TabSheet7;    // "Alertas"
    QTabWidget* PageControl4;   // the services sub-pages
    QWidget* TabProcedimentos;  // "Procedimentos"
    QWidget* TabFichaClinica;   // "Ficha Clinica" (null once removed by parameter)
    QWidget* TabAutorizacoes;   // "Autorizações"
    QWidget* TabFamilia;        // "Unidade da Familia"
    QWidget* TabAlergias;       // "Alergias"
    QWidget* TabCCIH;           // "CCIH"
    QWidget* TabContaCorrente;  // "Conta-Corrente"

    // ------------------------------------------------------------ top bar
    QFrame* PanelTopo;
    ui::DBEdit* w_CodigoPac;
    ui::DBCheckBox* w_Paciente;   // "Paciente Ativo ?"
    QLabel* Estado;
    QLabel* w_Voltar;             // hidden: the child window to give the screen back to

    // ------------------------------------------------------------ " Dados Gerais "
    QGroupBox* Grupo1;
    QLabel *LabelNome, *LabelTitular, *LabelMatricula, *LabelConvenio, *LabelApelido, *LabelNasc, *LabelSexo,
        *LabelNacionalidade;
    ui::DBEdit* w_Nome;
    ui::DBEdit* w_Segurado;
    ui::DBEdit* w_Matricula;
    ui::DBLookupComboBox* w_Convenio;
    ui::DBEdit* DBEdit8;   // the plan's code
    ui::DBLookupComboBox* w_Plano;
    ui::DBEdit* w_Apelido;
    ui::DBEdit* w_NASC;
    ui::DBComboBox* w_Sexo;
    ui::DBLookupComboBox* w_Nascionalidade;

    // ------------------------------------------------------------ "     Documentação "
    QGroupBox* Grupo2;
    QLabel *LabelIdentidade, *LabelRGOrgao, *LabelRGUF;
    ui::DBEdit* w_IDENTIDADE;
    ui::DBEdit* w_RGOrgao;
    ui::DBComboBox* DBComboBox25;   // RGUF
    ui::DBEdit* DBEdit47;           // DATAEXPEDICAO
    ui::DBEdit* w_CPF;
    ui::DBEdit *w_PAI, *w_MAE, *w_Conjuge, *w_NATURALIDADE, *w_TRABALHO, *w_Trabalho1;
    ui::DBComboBox* w_EstadoCivil;
    ui::DBComboBox* w_Cor;
    QPushButton* BotaoEtnia;        // "Etnia"
    ui::DBComboBox* w_Escolaridade;
    ui::DBEdit* w_Certidao;
    ui::DBEdit* DBEdit6;            // SISPRENATAL
    ui::DBCheckBox* DBCheckBox1;    // "Vacina?"
    ui::DBCheckBox* DBCheckBox2;    // "Freq. Escolar?"
    ui::DBEdit* DBEdit3;            // DNV

    // ------------------------------------------------------------ " Foto "
    QGroupBox* GroupBox9;
    QLabel* Foto;
    QPushButton* Fotografar;

    // ------------------------------------------------------------ address
    QGroupBox* Grupo3;
    ui::DBEdit *w_ENDERECO, *w_Numero, *w_Complemento;
    ui::DBComboBox* w_Bairro;
    ui::DBEdit* w_CEP;
    ui::DBComboBox* w_UF;
    ui::DBComboBox* w_Cidade;
    ui::DBEdit *w_TELEFONE, *w_CELULAR, *w_TelefoneTrab, *w_mail;
    QPushButton* BotaoEmail;          // "Enviar e-mail"
    QPushButton* BotaoCEPLocal;       // "Pesquisar CEP na Base Local"
    QPushButton* BotaoCEPInternet;    // "Pesquisar CEP na Internet"
    QPushButton* BotaoCEPCadastro;    // "+"
    QPushButton* BotaoCopiaEndereco;  // "Cópia o Endereço Anterior"

    // ------------------------------------------------------------ "     Outras Informações "
    QGroupBox* GrupoOutros;
    ui::DBText* w_Data1;
    ui::DBEdit *w_FatorSangue, *w_GrupoSangue, *w_GAVETA, *w_GAVETA2, *w_CONSULTA;
    QPushButton *BuscaGaveta, *BuscaGaveta2;
    ui::DBComboBox* DBComboBox1;   // PREVIDENCIA
    QLabel *LabelPlano, *LabelValidade, *LabelProduto;
    ui::DBEdit *DBEdit1, *DBEdit9, *DBEdit10;   // PLANO, VALIDADE, PRODUTO
    QLabel *LabelBolsa, *LabelArea, *LabelMicroArea;
    ui::DBComboBox* w_bolsafamilia;
    ui::DBEdit *w_Area, *w_MicroArea;
    QLabel* LabelProntuario;
    ui::DBEdit* DBEdit7;           // PRONTUARIO
    QPushButton* BuscaProntuario;
    QLabel* LabelCartao;
    ui::DBEdit* DBEdit50;          // CARTAO
    ui::DBLookupComboBox* DBLookupComboBox1;   // PARENTE
    ui::DBEdit* w_MedResp;
    QLabel* LabelEmissaoCartao;
    ui::DBText* w_EmissaoCartao;

    // ------------------------------------------------------------ military "     Outras Informações"
    QGroupBox* GrupoMilitar;
    ui::DBEdit *w_Validade2, *w_IniFusma;
    ui::DBEdit *w_mat_fin, *w_Corpo, *w_Espec, *w_Numbol, *w_Anobol, *w_AP, *w_SIAPE, *w_Quadro;
    ui::DBLookupComboBox *w_Posto, *w_OML, *w_Situacao, *w_Parentesco;
    ui::DBEdit* w_NIPTITULAR;
    ui::DBText *w_NomeTitular, *w_IMH;

    // ------------------------------------------------------------ "     Observações "
    QGroupBox* GroupBox1;
    ui::DBMemo* DBMemo1;
    QFrame* PanelCadastradoEm;   // "Cadastrado em:"
    QFrame* PanelCaucao;
    ui::DBEdit* DBEdit2;         // VALORCAUCAO
    ui::DBComboBox* DBComboBox2;   // FORMAPAGAMENTO

    // ------------------------------------------------------------ bottom bar
    QToolButton *Primeiro, *Anterior, *Proximo, *Ultimo;   // tags 1-4
    QPushButton *Incluir, *Alterar, *Excluir, *Confirmar, *NaoConfirmar;
    QPushButton* BuscaCodigo;      // "Busca pelo Codigo"
    QPushButton* BuscaNome;        // "Busca pelo Nome - F3"
    QPushButton* BuscaMae;         // "Busca pelo Nome da Mãe"
    QMenu* MenuBarra = nullptr;    // the bottom bar's pop-up: "Topo", "Abaixo", "A Esquerda", "A Direita"
    QPushButton *BuscaIdentidade, *BuscaCPF, *BuscaMatricula;
    QPushButton* Auditoria;        // "Auditoria - F12"
    QPushButton* Ajuda;

    // ------------------------------------------------------------ prints of the bottom bar (PacientesImpressos.cpp)
    QPushButton* BotaoSenha;          // the ticket button, hint "Gerar Senha"
    QPushButton* w_Cartao;            // the card (ActImprimir), Ctrl+I
    QPushButton* w_Etiqueta;          // "Etiqueta 2"
    QPushButton* BitBtn5;             // "Etiqueta "
    QPushButton* w_Etiqueta2;         // "Etiqueta SUS"
    QPushButton* w_Envelope;          // "Imprimir Envelope"
    QCheckBox* CheckBox1;             // "Direto p/ Impressora"
    QPushButton* BitBtn7;             // the member card, in the card-issuing installation
    QMenu* MenuCartao;                // "Titular" / "Dependente"
    QPushButton* BitBtn18;            // "Enviar Senha WhatsApp"
    QPushButton* BotaoElegibilidade;  // "Verificar a Elegibilidade do Paciente"
    void ActImprimir();
    void w_EtiquetaClick();
    void BitBtn5Click();
    void w_Etiqueta2Click();
    void w_EnvelopeClick();
    void BotaoSenhaClick();
    void CartaoOperadora(bool titular);
    // The results-site login by WhatsApp; the button first makes sure there is a password.
    void EnviaSenhaWhatsapp(bool garanteSenha);
    void ElegibilidadeClick();
    // The results-site password, drawn and stored when the patient has none.
    void GaranteSenha();
    // The printed documents, made on first use and kept.
    std::shared_ptr<TMostraCartao> MostraCartao;
    std::shared_ptr<TMostraCartao1> MostraCartao1;
    std::shared_ptr<TMostraCartaoPaciente> MostraCartaoPaciente;
    std::shared_ptr<TRel_Cartao> Rel_Cartao;
    std::shared_ptr<TEnvelope> Envelope;
    TGuiche* Guiche = nullptr;

    // ------------------------------------------------------------ photo, documents, fingerprint (PacientesFoto.cpp)
    BancoImagensQuadro* BancoImagensPac;
    QPushButton* sbDigital;           // "Impressão Digital"
    TFormFinger* FormFinger = nullptr;
    // The photo box follows the patient; `forca` reads it again even when the frame's
    // list already stands on this patient.
    void CarregaFoto(bool forca);
    void FotografarClick();
    void FotoDblClick();
    void ImagensEnter();
    void AtualizaImagens();
    void sbDigitalClick();
    // Scroll Lock: the patient whose enrolled finger the outside program recognises.
    void IdentificaPorDigital();
    QString fotoDe_;                  // the patient key the photo box shows

    // ------------------------------------------------------------ headers of the other pages
    QList<QPushButton*> BuscasCodigo;   // every copy of the code search, the bottom bar's first
    QList<QPushButton*> BuscasNome;

    // ------------------------------------------------------------ "Alertas"
    ui::DBRichEdit* EditAviso;
    QPushButton* BitBtn8;              // "Alterar"
    QPushButton* BotaoAlerta;          // "Gravar"
    QPushButton* BotaoAtertaCancela;   // "Cancelar"

    // ------------------------------------------------------------ "Serviços - F8" (PacientesServicos.cpp)
    QPushButton* BotaoImpressao;    // "Impressão"
    QCheckBox* DiretoImpressora;    // "Direto p/ Impressora"
    QPushButton* BotaoUnificar;     // "Unificar Pacientes"
    QPushButton* BotaoRelatorio;    // "Relatório"
    QCheckBox* DiretoImpressoraFin;
    ui::DBGrid* GradeProcedimentos;
    ui::DBGrid* GradeInternamentos;   // "Internamentos"
    ui::DBGrid* GradePosse;           // " Lista de Movimentação do Prontuário"
    QGroupBox* GrupoExtrato;          // " Extrato do Paciente "
    ui::DBGrid* GradeExtrato;
    QLabel* TetoContribuicao;         // "Teto para Contribuição"
    ui::DBRichEdit* FichaEvolucao;
    ui::DBRichEdit* FichaAnamnese;
    ui::DBText* FichaProfissional;
    QToolButton *FichaPrimeiro, *FichaAnterior, *FichaProximo, *FichaUltimo;
    db::DataSet *Procedimentos, *Internamentos, *Posse, *PacienteCPR, *Posto2, *CPSAMEV;
    db::DataSource *xProcedimentos, *xInternamentos, *xPosse, *xPacienteCPR, *xCPSAMEV;

    // "Alergias", "CCIH", "Conta-Corrente" (PacientesAlergias.cpp)
    ui::DBGrid *GradeAlergias, *GradeGermes, *GradeContaCorrente;
    db::DataSet *Alergias, *Germes, *ContaCorrente;
    db::DataSource *xAlergias, *xGermes, *xContaCorrente;

    // "Unidade da Familia" (PacientesFamilia.cpp)
    QTabWidget* PageControlFamilia;
    QWidget *TabFamiliaDados, *TabMoradia, *TabProgramas;
    ui::DBGrid* GradeFamilia;
    ui::DBGrid* GradeProgramas;
    QList<ui::DBComboBox*> CaixasMoradia;
    QPushButton* BotaoMoradiaGravar;     // "Gravar" under "Confirmação"
    QPushButton* BotaoMoradiaCancelar;   // "Cancelar"
    db::DataSet *UndFamilia, *SMORADIA, *PACIENTEPROGGOV;
    db::DataSource *xUndFamilia, *xSMORADIA, *xPACIENTEPROGGOV;
    void AbreUnidadeFamilia();
    void FechaUnidadeFamilia();
    void GradeFamiliaDblClick();
    void MoradiaGravarClick();
    void MoradiaCancelarClick();

    // "Autorizações" (PacientesAutorizacao.cpp)
    ui::DBGrid* GradeAutorizacao;
    ui::DBMemo* MemoAutorizacao;
    QTabWidget* PageControlAutorizacao;   // the list and its "Documentos"
    QWidget* TabDocumentosAutorizacao;
    BancoImagensQuadro* BancoImagensAutorizacao;
    void AbreDocumentosAutorizacao();
    db::DataSet* Autorizacao;
    db::DataSource* xAutorizacao;

    // The pickers of the services grids (the code column's lookup: F1 or Space).
    bool SeletorGradeServicos(ui::DBGrid* grade);

    void Tela2Enter();
    void Tela2Exit();
    void PageControl4Change();
    void UnificarPacientesClick();
    // The attendance of a row of the services lists, through the main window's surgical
    // map dialog; then the shared attendance is read again on it.
    void AbreAtendimentoDaLista(ui::DBGrid* grade);

    // ------------------------------------------------------------ datasets
    db::DataSource* DataSource;   // the form's own source on Dados->Paciente
    db::DataSet* ConvPlano;
    db::DataSet* Nacionalidade;
    db::DataSet* Posto;
    db::DataSet* OML;
    db::DataSet* Situacao;
    db::DataSet* Parentesco;
    db::DataSource *xConvPlano, *xNacionalidade, *xPosto, *xOML, *xSituacao, *xParentesco;

    // ------------------------------------------------------------ state
    // The user's rights on the program "Pacientes", read when the form is made; they set
    // the buttons. The patient dataset's own before-insert, before-edit and before-delete
    // ask them again for every change the registry makes (AcaoDoCadastro), whichever
    // button, key or command leads to it. The other desks change their own columns of the
    // shared patient without this right.
    bool PacPodeIncluir = false, PacPodeAlterar = false, PacPodeExcluir = false;
    struct AcaoDoCadastro {
        AcaoDoCadastro() { ++emCurso; }
        ~AcaoDoCadastro() { --emCurso; }
        AcaoDoCadastro(const AcaoDoCadastro&) = delete;
        AcaoDoCadastro& operator=(const AcaoDoCadastro&) = delete;
        static inline int emCurso = 0;
    };
    bool xblq = false;
    QString EnderecoCEP;
    bool OcultaFichaClinicaCadPac = false;
    QString xLeitor = QStringLiteral("N");
    QString xMudaCorPacDesat;
    QColor xColor;
    QString xBuscaRG, xBuscaCPF, xMaeTitular;
    bool buscaRGLido = false, buscaCPFLido = false, maeTitularLido = false;
    QString AtitudeTomada;

    // ------------------------------------------------------------ actions (PacientesAcoes.cpp)
    void ActIncluir();
    void ActEditar();
    void ExcluirClick();
    void ActCancelar();
    void ActGravar();
    void Navega(int tag);
    void BuscaPorCodigo();
    void BuscaPeloNome();
    void BuscaPor(int tipo);   // a BuscaPaciente value
    void AuditoriaClick();
    void AjudaClick();
    void AlertaAlterarClick();
    void AlertaGravarClick();
    void AlertaCancelarClick();
    // The services page's lists follow the patient shown (navigation, searches, saves).
    void RecarregaServicos();
    // The newest existing patient up to the generator's current value (creation and a
    // cancelled inclusion).
    void MostraUltimoPaciente();

    // ------------------------------------------------------------ display (PacientesEstado.cpp)
    void DataSourceStateChange();
    void DataSourceDataChange();
    void DestacaCampoFocado();
    void MudaCorObrigatorio();
    // The lock of the identifying data for users holding "Bloquear Dados Fixo do Paciente".
    void TravaDadosFixos();

    // ------------------------------------------------------------ leaving boxes (PacientesCampos.cpp)
    void w_NomeExit();
    void w_SeguradoExit();
    void w_NASCExit();
    void w_NASCClick();
    void w_MAEExit();
    void TelefoneExit(ui::DBEdit* caixa);
    void w_MatriculaExit();
    void w_IDENTIDADEExit();
    void w_CPFExit();
    void w_CEPKeyF1();
    void w_CEPExit();
    void BotaoCEPLocalClick();
    void BotaoCEPInternetClick();
    void BotaoCEPCadastroClick();
    void w_UFEnter();
    void w_CidadeEnter();
    void w_CidadeExit();
    void w_BairroEnter();
    void w_BairroExit();
    void BotaoCopiaEnderecoClick();
    void BotaoEmailClick();
    void BotaoEtniaClick();
    void w_CorExit();
    void DBEdit8KeyF1();

    // The installation that issues its health plan's member cards (parameter
    // EmiteCartaoOperadora "S"), and the SUS unit that keeps the national health card box
    // (config.ini [paciente] cnpjunidadesuscartao holds the company's CNPJ).
    static bool OperadoraDeCartao();
    static bool CNPJConfigurado(const QString& chave);
    QMdiSubWindow* janela() const;

    bool editando() const;
    bool incluindo() const;
    bool militar() const;
    QString tipoEmpresa() const;
    // The box that stands for a column of the patient (its first one), null when none.
    QWidget* caixaDe(const QString& coluna) const;
    // The focus went back to the box a rule stopped the user in.
    QWidget* focoDevolvido() const { return focoDevolvido_; }

    // Colours of the boxes.
    static QColor CorCampo();     // 12968674
    static QColor CorFocado();    // 16248543

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    // The commands' keys, before the focused box sees them (a line edit would take Ctrl+E
    // and Ctrl+arrows for itself): Ctrl+N, Ctrl+E, Esc, and Ctrl+Down/Left/Right/Up for the
    // first, previous, next and last patient while browsing. True when the key is theirs.
    bool teclaDeComando(const QKeyEvent* e);
    void closeEvent(QCloseEvent* e) override;

private:
    void criaTela();
    QWidget* criaPaginaDados();
    // The data page's groups, the registry's sections on the left, the picture and the
    // notes on the right.
    void criaDadosGerais(QWidget* miolo, QVBoxLayout& esquerda);
    void criaDocumentacao(QWidget* miolo, QVBoxLayout& esquerda);
    void criaCorrespondencia(QWidget* miolo, QVBoxLayout& esquerda);
    void criaOutrasInformacoes(QWidget* miolo, QVBoxLayout& esquerda);
    void criaDadosMilitares(QWidget* miolo, QVBoxLayout& esquerda);
    void criaFotoEObservacoes(QWidget* miolo, QVBoxLayout& direita);
    // A data-aware box of the patient's row, kept with the others in creation order.
    ui::DBEdit* caixaTexto(QWidget* pai, const char* nome, const char* coluna);
    ui::DBComboBox* caixaLista(QWidget* pai, const char* nome, const char* coluna, const QStringList& itens);
    ui::DBLookupComboBox* caixaPesquisa(QWidget* pai, const char* nome, const char* coluna);
    ui::DBCheckBox* caixaMarca(QWidget* pai, const char* nome, const QString& legenda, const char* coluna);
    QWidget* criaPaginaServicos();
    QWidget* criaPaginaDocumentos();
    QWidget* criaPaginaAlertas();
    QFrame* criaCabecalho(QWidget* pai, const char* nome);
    QWidget* criaBarraAcoes();
    void criaImpressos(QWidget* barra);
    void criaFoto();
    void criaDataSets();
    void criaServicos();
    void abreListasServicos();
    void criaAlergias();
    void criaFamilia();
    void criaAutorizacao();
    // The lists of a sub-page, reopened for the patient shown when it is entered and
    // closed when it is left.
    void abreSubPagina(QWidget* sub);
    void fechaSubPagina(QWidget* sub);
    void FormCreate();
    void FormActivate();
    void aplicaTipoEmpresa();
    void carregaEstados();
    void ligaEventos();
    void saiuDe(QWidget* caixa);
    void entrouEm(QWidget* caixa);
    void devolveFoco(QWidget* caixa);
    void reabreConvPlano();
    void rotulosPorEstado();
    void depoisDeNavegar();

    QList<QWidget*> caixas_;   // every data-aware box, in creation order
    QWidget* focoDevolvido_ = nullptr;
    QString ultimaEstado_;
    bool ativando_ = false;
    QWidget* paginaAnterior_ = nullptr;
    QWidget* subPaginaAnterior_ = nullptr;
    QHash<QWidget*, QList<db::DataSet*>> listasDaSubPagina_;
};

// The discharge reason of an attendance (CPS1.MOTIVO) in the services list and in the
// stays list.
QString MotivoAltaServicos(const QString& motivo);
QString MotivoAltaInternamentos(const QString& motivo);

// The main window's surgical-centre map dialog (its menu command), installed by the
// program's entry. Unassigned: a double click on an attendance does nothing.
std::function<void()>& MapaCentroCirurgico();

// The refusal of a procedure for an authorization of a patient (empty: accepted): the
// service's sex and its age limits against the patient's sex and whole years at the
// authorization's date. A limit left empty bounds nothing on its side.
QString RecusaProcedimentoAutorizacao(const QString& sexoServico, const QVariant& minimo, const QVariant& maximo,
                                      const QString& sexoPaciente, int idade);

// What the civil-state and race/colour boxes show for a stored character (empty: nothing).
QString TextoEstadoCivil(const QString& codigo);
QString TextoRacaCor(const QString& codigo);

// The process-wide instance: created by the first caller, freed when closed.
extern TCad_Pacientes* Cad_Pacientes;

// What a caller asks of the registry: include (with a name and plan proposed when
// given) or change a patient (0: the one the shared patient dataset stands on), and the
// name of its own child window to give the screen back to ("0": none; a null text leaves
// w_Voltar as it is).
struct PedidoCadastroPaciente {
    bool incluir = true;
    bool soMostra = false;   // neither Incluir nor Alterar: the registry browsing (the main menu)
    QString voltar;
    int codigopac = 0;
    QString nome;
    int convenio = 0;
};

// The opening protocol: brings the one instance up inside the main window's
// multiple-document area (maximised), writes the return window into w_Voltar and presses
// Incluir or Alterar. A command whose button is disabled (no right) does nothing.
TCad_Pacientes* AbreCad_Pacientes(const PedidoCadastroPaciente& pedido = {});
// Frees the registry and the services lists it prints (at exit).
void DestroiCad_Pacientes();
// The patient this workstation's registry included last in this run (0: none yet); the
// generator's current value may be another workstation's patient.
qint64& UltimoPacienteIncluido();

// The main window's multiple-document area the registry opens in; installed by the
// program's entry. Unassigned or null: the registry is a window of its own.
std::function<QMdiArea*()>& AreaCadastroPaciente();

// The results-site login message of a patient just included, when the parameter
// MandaWhatapp is "S". Installed by the patient-cards messages; unassigned: nothing sent.
std::function<void()>& MandaWhatsappPaciente();
