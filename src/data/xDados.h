// The main data module: the shared datasets of the main database that every form binds
// to, the process-wide ini objects, the grid colours and the working fields that the
// rules of several subsystems read and write.
//
// The rules of the shared datasets live in their own files (one per concern) and attach
// to the dataset events with `Encadeia`, so that the audit stamps and the
// commit-and-refresh step of this module stay in place whatever a rule adds.
#pragma once

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <span>

#include "platform/util/Exact.h"

#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Statement.h"

namespace db {
class Database;
class Transaction;
}  // namespace db

namespace util {
class IniFile;
}

class TDados : public QObject {
    Q_OBJECT
public:
    // The connections the module binds its datasets to (those of the connections data
    // module). Only the main database is required; an absent one leaves the datasets
    // bound to it without a database, so opening them fails with a clear message.
    struct Conexoes {
        db::Database* Fatura = nullptr;
        db::Transaction* TransFatura = nullptr;
        db::Database* Almoxa = nullptr;
        db::Transaction* TransAlmoxa = nullptr;
        db::Database* Patrim = nullptr;
        db::Transaction* TransPatrim = nullptr;
        db::Database* CEP = nullptr;
        db::Transaction* TransCEP = nullptr;
        db::Database* Financeiro = nullptr;
        db::Transaction* TransFinanceiro = nullptr;
        db::Database* Contabil = nullptr;
        db::Transaction* TransContabil = nullptr;
    };

    // `pastaPrograma`: where config.ini, user.ini and med.ini lie (the program's folder
    // when empty). Opens `Empresas`: a database failure there reaches the caller.
    explicit TDados(const Conexoes& conexoes, const QString& pastaPrograma = {}, QObject* parent = nullptr);
    ~TDados() override;

    const Conexoes& conexoes() const { return conexoes_; }

    // ---------------------------------------------------------------- logged user, rights, institution
    db::DataSet* Empresas = nullptr;
    db::DataSet* Vendedor = nullptr;
    db::DataSet* Usuarios = nullptr;
    db::DataSet* Acesso = nullptr;
    db::DataSet* Acesso_Operador = nullptr;
    db::DataSet* Programa = nullptr;
    db::DataSet* Parametros = nullptr;
    db::DataSet* LogEntrada = nullptr;
    db::DataSet* HoraServer = nullptr;
    db::DataSet* UltimoRegistro = nullptr;
    db::DataSet* ServidorEmail = nullptr;
    db::DataSet* GUICHE = nullptr;
    db::DataSet* Assinaturas = nullptr;
    db::DataSet* HorariosPresc = nullptr;

    // ---------------------------------------------------------------- current attendance and scheduling
    db::DataSet* CPS1 = nullptr;
    db::DataSet* Paciente = nullptr;
    db::DataSet* CPS2 = nullptr;
    db::DataSet* CPS3 = nullptr;
    db::DataSet* CPS5 = nullptr;
    db::DataSet* CPS6 = nullptr;
    db::DataSet* CPS7 = nullptr;
    db::DataSet* CPSOBS = nullptr;
    db::DataSet* CPSControle = nullptr;
    db::DataSet* CPSAutSol = nullptr;
    db::DataSet* CPSNUT = nullptr;
    db::DataSet* CPSProntuario = nullptr;
    db::DataSet* CPSTOTAL = nullptr;
    db::DataSet* ATENDIMENTOOBS = nullptr;
    db::DataSet* ExamPaciente = nullptr;
    db::DataSet* LCPS1 = nullptr;
    db::DataSet* LCPS2 = nullptr;
    db::DataSet* Maquineta = nullptr;
    db::DataSet* Inter2 = nullptr;
    db::DataSet* Inter3 = nullptr;
    db::DataSet* Inter32 = nullptr;
    db::DataSet* Inter4 = nullptr;
    db::DataSet* Consulta = nullptr;
    db::DataSet* xInter32p = nullptr;
    db::DataSet* Marcacao = nullptr;
    db::DataSet* MarcaCir = nullptr;
    db::DataSet* Limpos = nullptr;
    db::DataSet* Frases = nullptr;

    // ---------------------------------------------------------------- registries and catalogues
    db::DataSet* Medicos = nullptr;
    db::DataSet* PesquisaMed = nullptr;
    db::DataSet* PesquisaMed2 = nullptr;
    db::DataSet* EspMed = nullptr;
    db::DataSet* DefProf4 = nullptr;
    db::DataSet* DefProf4Tab = nullptr;
    db::DataSet* GrupoMed = nullptr;
    db::DataSet* Especialidade = nullptr;
    db::DataSet* MedSolicitante = nullptr;
    db::DataSet* Clinicas = nullptr;
    db::DataSet* Paciente2 = nullptr;
    db::DataSet* Pesquisa = nullptr;
    db::DataSet* Convenio = nullptr;
    db::DataSet* ConvPlano = nullptr;
    db::DataSet* Precos = nullptr;
    db::DataSet* Moedas = nullptr;
    db::DataSet* PrecoM = nullptr;
    db::DataSet* DiscoConvRemessa = nullptr;
    db::DataSet* ServicosConvenio = nullptr;
    db::DataSet* SP_TUSSCODNOME = nullptr;
    db::DataSet* Servicos = nullptr;
    db::DataSet* Serv1 = nullptr;
    db::DataSet* TabelaHon = nullptr;
    db::DataSet* IBQuery1 = nullptr;
    db::DataSet* MoedasTab = nullptr;
    db::DataSet* MoedasTab2 = nullptr;
    db::DataSet* TabHonRel = nullptr;
    db::DataSet* TabSus = nullptr;
    db::DataSet* MatMed = nullptr;
    db::DataSet* MMPreco = nullptr;
    db::DataSet* BrasIndice = nullptr;
    db::DataSet* Pacotes1 = nullptr;
    db::DataSet* Pacotes2 = nullptr;
    db::DataSet* Pacotes3 = nullptr;
    db::DataSet* Pacotes4 = nullptr;
    db::DataSet* Pacotes5 = nullptr;
    db::DataSet* Cid10 = nullptr;
    db::DataSet* Feriados = nullptr;
    db::DataSet* Depto = nullptr;
    db::DataSet* TipoAtend = nullptr;
    db::DataSet* IBQuery2 = nullptr;
    db::DataSet* Tratamento = nullptr;
    db::DataSet* Alas = nullptr;
    db::DataSet* Leitos = nullptr;
    db::DataSet* Leitosx = nullptr;
    db::DataSet* Salas = nullptr;
    db::DataSet* Dieta = nullptr;
    db::DataSet* EquipMed = nullptr;
    db::DataSet* Grafico = nullptr;
    db::DataSet* UnidadeNegocio = nullptr;
    db::DataSet* OrigemPac = nullptr;
    db::DataSet* Triagem = nullptr;
    db::DataSet* TISS16 = nullptr;
    db::DataSet* Municipio = nullptr;
    db::DataSet* CEPSUS = nullptr;   // postal-code database

    // ---------------------------------------------------------------- stock database
    db::DataSet* Custo = nullptr;
    db::DataSet* Fornec = nullptr;
    db::DataSet* MotivoDevolucao = nullptr;
    db::DataSet* Estoque = nullptr;
    db::DataSet* Grupo1 = nullptr;
    db::DataSet* ProdutoCMU = nullptr;

    // ---------------------------------------------------------------- scratch objects
    // No statement of their own: a user closes one, replaces its statement, opens or runs
    // it and closes it again.
    db::DataSet* PesquisaGeral = nullptr;
    db::DataSet* PesquisaGeral2 = nullptr;
    db::DataSet* PesquisaGeral3 = nullptr;
    db::DataSet* PesquisaGeral5 = nullptr;
    db::DataSet* PesquisaGeral6 = nullptr;
    db::DataSet* PesquisaGeralFatura = nullptr;
    db::DataSet* PesquisaGeralAlmoxa = nullptr;
    db::DataSet* PesquisaPatrim = nullptr;
    db::DataSet* PesquisaGeralFin = nullptr;
    db::DataSet* PesquisaGeralContabil = nullptr;
    db::DataSet* CPSPesquisa = nullptr;
    std::unique_ptr<db::Statement> ExecSQL;        // main database
    std::unique_ptr<db::Statement> AtualizaLeito;  // bed updates, main database

    // ---------------------------------------------------------------- telephone-exchange contacts
    // Path and password are set at run time by the patient export.
    db::Database* Leucotron = nullptr;
    db::Transaction* TransLeucotron = nullptr;
    db::DataSet* Contatos = nullptr;
    db::DataSet* Contatos_Fone = nullptr;

    // ---------------------------------------------------------------- data sources ("x" + dataset)
    db::DataSource *xEmpresas = nullptr, *xVendedor = nullptr, *xUsuario = nullptr, *xAcesso = nullptr,
                   *xAcesso_Operador = nullptr, *xPrograma = nullptr, *xParametros = nullptr,
                   *xLogEntrada = nullptr, *xHoraServer = nullptr, *xServidorEmail = nullptr,
                   *xGUICHE = nullptr, *xAssinaturas = nullptr, *xHorariosPresc = nullptr;
    db::DataSource *xCPS1 = nullptr, *xPaciente = nullptr, *xCPS2 = nullptr, *xCPS3 = nullptr, *xCPS5 = nullptr,
                   *xCPS6 = nullptr, *xCPS7 = nullptr, *xCPSOBS = nullptr, *xCPSControle = nullptr,
                   *xCPSAutSol = nullptr, *xCPSNUT = nullptr, *xCPSProntuario = nullptr, *xCPSTOTAL = nullptr,
                   *xATENDIMENTOOBS = nullptr, *xExamPaciente = nullptr, *xLCPS1 = nullptr, *xLCPS2 = nullptr,
                   *xMaquineta = nullptr, *xInter2 = nullptr, *DataSource1 = nullptr, *xInter3 = nullptr,
                   *xInter32 = nullptr, *xInter4 = nullptr, *xConsulta = nullptr, *xMarcacao = nullptr,
                   *xMarcaCir = nullptr, *xLimpos = nullptr, *xFrases = nullptr;
    db::DataSource *xMedicos = nullptr, *xPesquisaMed = nullptr, *xPesquisaMed2 = nullptr, *xEspMed = nullptr,
                   *xDefProf4 = nullptr, *xDefProf4Tab = nullptr, *xGrupoMed = nullptr, *xEspecialidade = nullptr,
                   *xxEspecialidade = nullptr, *xMedSolicitante = nullptr, *xClinicas = nullptr,
                   *xPaciente2 = nullptr, *xConvenio = nullptr, *xConvPlano = nullptr, *xPrecos = nullptr,
                   *xMoedas = nullptr, *xPrecoM = nullptr, *xDiscoConvRemessa = nullptr,
                   *xServicosConvenio = nullptr, *xSP_TUSSCODNOME = nullptr, *xServicos = nullptr, *xServ1 = nullptr,
                   *xTabelaHon = nullptr, *xIBQuery1 = nullptr, *xMoedasTab = nullptr, *xMoedasTab2 = nullptr,
                   *xTabHonRel = nullptr, *xTabSus = nullptr, *xMatMed = nullptr, *xMMPreco = nullptr,
                   *xBrasIndice = nullptr, *xPacotes1 = nullptr, *xPacotes2 = nullptr, *xPacotes3 = nullptr,
                   *xPacotes4 = nullptr, *xPacotes5 = nullptr, *xCid10 = nullptr, *xFeriados = nullptr,
                   *xDepto = nullptr, *xTipoAtend = nullptr, *xIBQuery2 = nullptr, *xTratamento = nullptr,
                   *xAlas = nullptr, *xLeitos = nullptr, *xLeitosx = nullptr, *xSalas = nullptr, *xDieta = nullptr,
                   *xEquipMed = nullptr, *xGrafico = nullptr, *xUnidadeNegocio = nullptr, *xOrigemPac = nullptr,
                   *xTriagem = nullptr, *xTISS16 = nullptr, *xMunicipio = nullptr, *xCEPSUS = nullptr;
    db::DataSource *xCCusto = nullptr, *xFornec = nullptr, *xMotivoDevolucao = nullptr, *xEstoque = nullptr,
                   *xGrupo1 = nullptr, *xProdutoCMU = nullptr, *xCPSPesquisa = nullptr, *xContatos = nullptr,
                   *xContatos_Fone = nullptr;

    // ---------------------------------------------------------------- public fields
    QColor CorDBGridTit;   // title cells of data grids
    QColor CorDBGrid;      // alternate grid rows
    QColor CorTitulo;      // form title panels
    QColor CorSelecao;     // the selected grid cell

    bool PodeIncluirCPS2 = true;
    bool PodeAlterarCPS2 = true;
    bool PodeExcluirCPS2 = true;
    bool BloqueaMatMedAMBEMG = false;
    bool BloqueaMatMedINT = false;
    bool dhe = false;
    // The specialty check of the attendance items (CPS2.ESPECIALIDADE); the surgery
    // bulletin turns it off while it posts a kit and back on on every path.
    bool especialidadeLigada = true;
    QString xcpf;          // the patient's CPF when editing began
    int StatusPac = 0;     // 0 after a patient insert, 1 after a patient edit
    QString medicoatualsistema;
    QString especialidademedico;

    bool ProntuarioDigitalNS = false, SomenteEletivo = false, PrecoEspecial = false, Recalculo = false,
         RecalculoItem = false, cps3naogotobook = false, veminccps6 = false, VemPrescricao = false,
         nvalidar = false;
    // The electronic-signature pages' query is composed where a page is opened
    // (xAssinaturaEletronica.h): the signer's client secret is never kept here.
    QString CalcAutDiariaConvSUS, CustoMatMedSUS, xDataLancaProcDiaAmbEme,
        xDataLancaProcDiaAmbEme2, xExportarFinanceiro, wPerfilEmpresa, cadastrar_paciente, m_CodigoAmb,
        m_CodigoAmb1, m_CodigoAmb2, m_medicos, habilitaColunaAutoriz, xmms, xExibirIdadeCompletaMarc, Matricula,
        materiallab, StatusCPS1Enquete;
    quint16 TravaAgenda = 0;
    int LancaKitAuto = 0, w_NumFarmacia = 0, w_QuantAnt1 = 0, TabProc = 0, TabTaxa = 0;
    util::Exact w_ValorAnt1, w_FilmeAnt1, CustoOperacional;
    double codigopac_ant = 0;

    // ---------------------------------------------------------------- account pricing
    // Installed by the billing rules (xTabelaPrecoRegistro.h); they raise std::logic_error
    // until then. BuscarTabela: the fee tables of the plan Convenio stands on, into
    // TabProc and TabTaxa. checaTipoTabelaConv: the plan's fee table is of the SUS kind.
    void BuscarTabela();
    bool checaTipoTabelaConv(int convenio);
    // CalculaTotalCPS: the stored totals (VALORTOTAL, TOTALMATMED) of the attendance in
    // CPS1 from its charged items or its treatment periods. ApelidoProc: the code the
    // plan in Convenio prints or sends for a procedure code. ApelidoProcTUSS: the TUSS
    // code ("C") or name ("N") of a code for a plan. MascaraCodAmb: the code with its
    // dots and dash (core/xRotinasTexto.h).
    void CalculaTotalCPS();
    QString ApelidoProc(const QString& codigoamb, const QString& gespecialidade, const QString& gespecialidade2,
                        const QDate& Data);
    QString ApelidoProcTUSS(const QString& codigoamb, const QString& TipoCodNome, int Convenio, const QString& TabOrigem,
                            const QDateTime& Data, const QString& Descricao);
    QString MascaraCodAmb(const QString& CodigoAmb);
    // The quantity, value and film of the procedure item being priced or edited.
    int w_QuantAnt = 0;
    util::Exact w_ValorAnt, w_FilmeAnt, rw_Valor, rw_Filme;
    // The inpatient item being priced: its value and film at quantity 1 (ry_), the state
    // of the last post of an item (rw_State 1 after an insert), the quantity set when an
    // item is inserted, and the product whose repeated posting the user declined.
    util::Exact ry_Valor, ry_Filme;
    int x_QuantAnt1 = 0, rw_State = 0, w_TemItem = 0;

    // ---------------------------------------------------------------- outside clients (xDadosWorklist.cpp)
    // Announces the imaging item CPS2 stands on (of the attendance CPS1, patient Paciente)
    // to the worklist server of WorklistIP / WorklistPorta; DICOM is set to 1 only when the
    // server acknowledged with "AA". Failures and refusals raise net::NetError.
    void WorklistDCM4CHEE(int codigocps);
    // One message through the instant-message gateway; empty when the gateway accepted it,
    // else the failure already shown (senders that must know, such as the password
    // recovery, test it; the others ignore it).
    QString SendToWhatsapp(const QString& sSend, const QString& sContact, const QString& sID,
                           const QString& sType, const QString& sBody, const QString& alerta);

    // ---------------------------------------------------------------- shared methods (xDadosMetodos*.cpp)
    // Paciente on one patient (its code as decimal text). The patient it already shows
    // keeps the dataset as it is, an edit in progress included; "" leaves it empty.
    void FixaPaciente(const QString& codigopac);
    // One statement with its values bound by name, on `BD` and its transaction (the main
    // database when null), then committed. A failing statement raises and
    // commits nothing; a failing commit rolls the transaction back whole and raises.
    void ExecutaSQL(const QString& sql, const QVariantMap& valores = {}, db::Database* BD = nullptr);
    // The first column of the first row of a query on the main database and its
    // transaction, its values bound by name; null when there is no row.
    QVariant ValorSQL(const QString& sql, const QVariantMap& valores = {});
    QString Data();   // the server's date, "dd/mm/yyyy"
    // Empresas on the company (the user's EmpresaFixa in its place when set); no move
    // when Empresas already stands on it or the code is unknown.
    void MudaEmpresa(int Empresa);
    // `campo` of the `Tabela` row whose `campochave` is `buscarpor` (names are the
    // program's identifiers, the value is bound); empty without a row or a key.
    QString retornapesqcampo(const QString& Tabela, const QString& campo, const QString& campochave,
                             const QString& buscarpor);
    double calProdMatMedCMU(int w_produto, const QDateTime& w_DataInicio, const QDateTime& w_Datafim, int Stok);
    double produtodados(int produto, int Stok, const QString& Tipo);   // one PRODSTOK column
    // The second login of institutions that ask for it (EMPRESAS.LOGINDINAMICO "S", every
    // user but 1): the re-authentication dialog confirms a user, the session stays with
    // the logged one. False when cancelled or when no dialog is registered.
    bool LoginDinamico();
    int UsuarioConfirmado = 0;   // who confirmed at the last LoginDinamico, 0 when nobody
    bool TudoCertoPaciente(const QString& w_CodigoPac, const QString& w_Convenio = {},
                           const QString& w_resposta = {}, const QDate& data = {});
    void MudaMatMed(int w_CodigoMM);
    void MostraModStatusCPS();
    // A reviewed account (CPS1.CONFERIDO "1"): the error box, then db::Abort for all but user 1.
    void BloqueaCPSConferido();
    // The same with the conferred mark read elsewhere (the stored attendance row).
    void BloqueaCPSConferido(bool conferido);
    QString IncluirMarcacaoEmerg(int codigocps, int medico);
    bool validaMatricaSUS(const QString& numero);
    void InserirPacoteAmb(int pacote);
    void AssinaProntuario(int prontuario, const QString& cpf, int pagina, const QString& relatorio);
    QString BuscaEspecialidade(const QString& codigo);
    void AAGrupoMed();

    // ---------------------------------------------------------------- shared steps
    // After a post or delete: the commit of the dataset's transaction, close and
    // reopen, back to the same row. After an insert the row is found by the key the
    // server assigned (RETURNING), never by a guess; a single-row dataset whose key line
    // no longer selects that row is re-aimed at it. After a delete the dataset stands
    // on the row that followed the deleted one (or the last).
    void PacienteAfterPost(db::DataSet& dataSet);
    void MarcacaoAfterPost(db::DataSet& dataSet) { PacienteAfterPost(dataSet); }

    // Typing rules of text fields: ignored in browse state, otherwise cut to the
    // field's size (or the given number of characters); longer input is never refused.
    void PacienteNACIONALIDADESetText(db::Field& field, const QString& text);
    void CPSOBSGRAVIDADE2SetText(db::Field& field, const QString& text);
    static void CortaTexto(db::Field& field, const QString& text, int limite);

    // Audit stamps. The older generation, written by this module's handlers, differs by
    // table (see xDadosAudit.cpp); the newer one belongs to tables written by the forms
    // of other subsystems: USER1, DATAUSER1, IP1, VERSAO1 at insert and USER2,
    // DATAUSER2, IP2, VERSAO2 at edit. Columns the dataset lacks are skipped.
    enum class Geracao { Antiga, Nova };
    void CarimbaInclusao(db::DataSet& dataSet, Geracao geracao);
    void CarimbaAlteracao(db::DataSet& dataSet, Geracao geracao);
    int UsuarioLogado() const;   // Vendedor.CODIGO, 0 before the login

    // The key column(s) of a shared dataset ("CODIGOCPS"), empty when it has none.
    QString ChaveDe(const db::DataSet& dataSet) const;
    // Datasets of other modules that use the commit-and-refresh step name their key here.
    void RegistraChave(db::DataSet& dataSet, const QString& chave);
    // Re-aims a single-row dataset (CPS1, Paciente, Medicos, Servicos ...) at one key by
    // its key line and reopens it; false when the dataset has no key line.
    bool PosicionaNaChave(db::DataSet& dataSet, const QVariant& chave);

    // Appends a handler to an event, keeping the ones already attached.
    static void Encadeia(db::DataSet::Event& evento, db::DataSet::Event depois);

    // The dataset work of the start-up after the login, on the interface thread in
    // queued steps: opens Medicos, Convenio, Especialidade (15 rows forward and back to
    // the first), Feriados, TabelaHon and MatMed when closed, and aims Paciente's key
    // line at the newest patient without opening it. `concluido` runs after the last step.
    // `etapa` is told the label of each dataset as it opens; `terminado` runs when the work
    // ends, after `concluido` or after a failing step (whose error goes to the handler).
    void AbreDadosDoPerfil(std::function<void()> concluido = {}, std::function<void()> terminado = {},
                           std::function<void(const QString& rotulo)> etapa = {});

private:
    void DataModuleCreate();
    void CriaDataSets();
    void CriaDataSetsLogin();
    void CriaDataSetsAtendimento();
    void CriaDataSetsCadastros();
    void CriaDataSetsEstoque();
    void DeclaraCamposLogin();
    void DeclaraCamposAtendimento();
    void DeclaraCamposCadastros();
    void DeclaraCamposEstoque();
    void LigaRegras();
    void LigaCarimbos();
    void LeCores();

    // One shared dataset as the module makes it: its select lines, the table and key its
    // post writes through (the key drawn from `gerador` when given; a key without a table
    // goes with statements written out after), the data source whose current row fills its
    // parameters, the condition line that re-aims it at one key, and its own data source
    // ("x" + its name unless `nomeFonte` says otherwise).
    struct DeclaracaoDataSet {
        const char* nome;
        db::DataSet* TDados::*dataSet;
        QStringList linhas;
        db::Database* Conexoes::*banco = &Conexoes::Fatura;
        db::Transaction* Conexoes::*transacao = &Conexoes::TransFatura;
        const char* tabela = nullptr;
        const char* chave = nullptr;
        const char* gerador = nullptr;
        db::DataSource* TDados::*mestre = nullptr;
        int linhaChave = -1;
        const char* condicaoChave = nullptr;
        db::DataSource* TDados::*fonte = nullptr;
        const char* nomeFonte = nullptr;
    };
    // Makes the datasets of `tabela` in order, on their connection of the module's or, when
    // `banco` is given, on that one.
    void criaDataSets(std::span<const DeclaracaoDataSet> tabela, db::Database* banco = nullptr,
                      db::Transaction* transacao = nullptr);
    // The declarations of the attendance and scheduling datasets and of the registries'
    // ones, in the order they are made.
    static const DeclaracaoDataSet DataSetsAtendimento[];
    static const DeclaracaoDataSet DataSetsCadastros[];

    db::DataSet* cria(const char* nome, db::Database* banco, db::Transaction* transacao);
    db::DataSet* criaFatura(const char* nome);
    db::DataSource* fonte(db::DataSet* dataSet, const char* nome);
    // Updatable on `tabela` keyed by `chave`, the key filled from `gerador` when given.
    void atualizavel(db::DataSet* dataSet, const QString& tabela, const QString& chave, const QString& gerador = {});
    void linhaChave(db::DataSet* dataSet, int linha, const QString& condicao);

    struct LinhaChave {
        int linha = -1;
        QString condicao;   // "WHERE CODIGOPAC = :CODIGOPAC": the key is its one parameter, last
    };

    Conexoes conexoes_;
    QString pastaPrograma_;
    QHash<const db::DataSet*, QString> chaves_;
    QHash<const db::DataSet*, LinhaChave> linhasChave_;
};

// The process-wide instance and its life cycle: created in the start-up order right
// after the connections, destroyed in reverse (the ini objects with it).
extern TDados* Dados;
void CriaDados(const TDados::Conexoes& conexoes, const QString& pastaPrograma = {});
void DestroiDados();

// Shows the re-authentication dialog and returns the confirming user's code, 0 when
// cancelled. Assigned by the library of the dialog in its installer; unassigned,
// LoginDinamico confirms nobody.
std::function<int()>& ConfirmaUsuario();

// Process-wide ini objects, created by the module on config.ini, user.ini and med.ini
// in the program's folder (missing files read as empty); null before and after it.
extern util::IniFile* IniConfig;
extern util::IniFile* IniUser;
extern util::IniFile* IniMed;

// Set by the main window at its creation; written into the audit columns.
extern QString IPLocal;
extern QString VersaoPrograma;
