// "Pedido de Produtos": a ward's or cost centre's request of products to a stock room (PV1)
// with its product lines (PV2) and kit lines (PV3), kept in the stock database. A printed
// request is confirmed, one with ASS_GERENTE authorized, one with NOTASAIDA dispensed; the
// edit guard keeps each of them (and another user's request) from changing.
//
// One class in several files by concern: xPV.cpp (creation, the configuration, the record
// window and the header's life: include, change, save, cancel, delete, guard, audit),
// xPVTela.cpp (layout, keys and the buttons by state), xPVCabecalho.cpp (the header's field
// rules and the attendance panel), xPVItens.cpp (product lines and their stock and plan
// checks), xPVKits.cpp (kit lines, a kit's contents as items), xPVReposicao.cpp (the
// stock room's replenishment), xPVLista.cpp (the list of earlier requests),
// xPVConfirma.cpp (confirming by print and the manager's authorization) and
// xPVEstoqueMinimo.cpp (the minimum-stock filter's opening).
#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QLabel;
class QMdiArea;
class QPushButton;
class QTabWidget;

namespace db {
class DataSet;
class DataSource;
class Field;
}  // namespace db

namespace ui {
class DBEdit;
class DBGrid;
class DBMemo;
}  // namespace ui

namespace farmacia {
struct DestinoDaLinha;
struct ResultadoPedido;
struct PedidoPrescricao;
}

class TRelPV;
class TMostraPedido;
class TGeraPedido1;

class TCad_PV : public QWidget {
    Q_OBJECT
public:
    explicit TCad_PV(QWidget* parent = nullptr);
    ~TCad_PV() override;

    // The one window of the run: created (maximised, shown) on the first call, afterwards
    // brought forward. True when created now.
    static bool Abre(QMdiArea& area);
    static TCad_PV* Instancia();

    // ------------------------------------------------------------ the header's life
    void IncluirClick();     // Ctrl+N
    void AlterarClick();     // Ctrl+E
    void ExcluirClick();
    void GravarClick();      // Ctrl+G
    void CancelarClick();
    void Button1Click(int tag);   // 1 first, 2 previous, 3 next, 4 last
    void BuscaCodigoClick();      // F6, "Ir Para"
    void BuscaPrescricaoClick();  // "Busca pela Prescrição"
    void AuditoriaClick();        // "Auditória - F12"
    void AjudaClick();
    // Selects the header numbered `numero` (0: none) and opens its lines.
    void MostraPedido(qint64 numero);
    qint64 NumeroAtual() const;
    bool EmEdicao() const;

    // The edit guard: refuses (after its message) a change, a deletion or a new line.
    void GuardaEdicao();
    // The dispensed mark as stored, under the request row's lock in the request's
    // transaction: a stock exit made meanwhile by another workstation refuses the write.
    void GuardaDispensadoGravado();
    // Leaving the date and the attendance fields: false when the focus was sent back.
    bool SaiDaData();
    bool SaiDoAtendimento();
    // "Ambulatório", "Emergência", "Internamento"; empty without an attendance.
    QString TipoAtendimento() const;

    // The shared cost-centre list by name while the form is active, back in code order after.
    void Ativa();
    void Desativa();

    // ------------------------------------------------------------ product lines
    void IncluirItemClick();          // "Incluir Item (INS)"
    // The product lookup of the item grid; `tecla` is the letter typed (empty: F1).
    // F1 or a letter in the item grid (`tecla`), or the product column's button, which alone
    // opens the products by cost centre where config.ini [main] tipof1estoque is "CCUSTO".
    void ConsultaProduto(const QString& tecla = {}, bool peloBotao = false);
    void CodigoPublicoClick();        // F4: "Cód Público"
    void ConsultaCCusto();            // F1 in the cost-centre code
    void BuscaPacienteClick();        // "Busca pelo nome do Paciente", F1 in the attendance
    void BuscaMapaClick();            // "Busca pelo Mapa de Ocupação"
    void AuditoriaItemClick();        // who added and last changed the item
    void AuditoriaKitClick();
    void ListaGenericosClick();       // "Lista de Genericos/Similar"
    // Insert on the items: the chosen kit's contents as items.
    void InsereConteudoKit();
    // Adds a kit's contents `vezes` times as items; returns how many items were added.
    int AdicionaConteudoKit(int pacote, int vezes);
    // Appends one item and posts it; false when a check refused it (the line is dropped).
    bool AdicionaItem(int produto, double quantidade);
    // A click on a column title of the item grid or of the kit grid.
    void OrdenaItens(int coluna);
    void OrdenaKits(int coluna);
    // Posts a complete line of a grid that loses the focus.
    void SaiDaGradeItens();
    void SaiDaGradeKits();
    // The maximum-balance check: the quantity allowed; `avisa` refuses an excess instead.
    double ChecaQuantSaldoMax(int ccusto, int produto, bool avisa, double quantidade);

    // ------------------------------------------------------------ kit lines
    void IncluirKitClick();
    void ConsultaKit(const QString& tecla = {});
    void AbreConteudoKit();           // the contents of the current kit line

    // ------------------------------------------------------------ replenishment
    // "Incluir itens para reposição do estoque"; returns how many items were added.
    int ReposicaoClick();

    // ------------------------------------------------------------ the list of requests
    void AtualizarClick();            // "Atualizar": loads the list with the filters
    void OrdenaLista(int coluna);     // a click on a column title
    void AbreDaLista();               // double click: the row's request in the editor
    void EscolheIntervalo(int indice);

    // "Gerar Pedido": the minimum-stock filter fills the current request.
    void GerarPedidoClick();

    // ------------------------------------------------------------ confirm and authorize
    // The print button: confirms (IMPRESSO "S") and prints the current request. `ordem`
    // is the print's item order (0 unit and name, 1 name, 2 code, 3 entry).
    void ImprimirClick(int ordem = 0);
    // "Autorizar Solicitação" on request `numero` (the list's row, else the current one).
    void AutorizarClick(qint64 numero = -1);
    // Stand-in for the print's output in tests: receives the built print instead of the
    // preview or the printer.
    std::function<void(TRelPV& relatorio, bool diretoImpressora)> SaidaImpressao;
    // ------------------------------------------------------------ from a prescription
    // Builds the request of a finished prescription's part for cost centre `ccusto` and
    // shows it on its kit page; 0 (after its message) when refused.
    qint64 PedidoDaPrescricao(int prescricao, int parcela, int ccusto);
    // The refusals a part meets before its review ("Já dispensado" ...), with their message.
    bool ParteDaPrescricaoDisponivel(int prescricao, int parcela);
    // The stock room, the user and the line checks of the requests made from prescriptions
    // and the administration schedule.
    farmacia::PedidoPrescricao ConfiguracaoDosPedidosGerados() const;

    // ------------------------------------------------------------ components
    db::DataSet* PV1;
    db::DataSet* PV2;
    db::DataSet* PV3;
    db::DataSet* ConteudoKit;    // PACOTE2 of the current kit line
    db::DataSet* Atendimento;    // CPS1 of the header's attendance
    db::DataSet* Tratamentos;    // INTER2 of the attendance
    db::DataSet* Estoques;       // the active stock rooms
    db::DataSet* CentrosCusto;   // the active cost centres (new headers)
    db::DataSource* xPV1;
    db::DataSource* xPV2;
    db::DataSource* xPV3;
    db::DataSource* xConteudoKit;
    db::DataSource* xAtendimento;
    db::DataSource* xTratamentos;

    QTabWidget* PageControl1;    // "Pedido", "Pedidos Anteriores", "Prescrição Médica", "Aprazamento"
    QWidget* TabPedido;
    QWidget* TabAnteriores;
    QWidget* TabPrescricao;
    QWidget* TabAprazamento;
    QTabWidget* PageControl2;    // "Itens Individuais", "Kits", "Observação"
    QWidget* TabItens;
    QWidget* TabKits;
    QWidget* TabObservacao;

    ui::DBEdit* EditNumero;
    QCheckBox* CheckImpresso;     // "Pedido já Impresso"
    QWidget* PainelDados;         // " DADOS DO PEDIDO"
    ui::DBEdit* EditData;
    ui::DBEdit* EditHora;
    ui::DBEdit* EditCCusto;
    QComboBox* ComboCCusto;
    QComboBox* ComboEstoque;
    QComboBox* ComboTipo;         // "1-Solicitado", "2-Cancelado", "4-Transferência"
    QWidget* PainelAtendimento;   // " ATENDIMENTO"
    ui::DBEdit* EditAtendimento;
    ui::DBEdit* EditPrescricao;
    ui::DBEdit* EditTratamento;
    QComboBox* ComboTratamento;
    QCheckBox* CheckDispensado;   // "Pedido Dispensado"
    QCheckBox* CheckUrgencia;     // "Urgência"
    QLabel* LabelTipoAtendimento;
    QLabel* LabelAdmissao;
    QLabel* LabelConvenio;
    QLabel* LabelProfissional;
    QLabel* LabelPrincipal;
    QLabel* LabelCid;
    QLabel* LabelPaciente;
    ui::DBGrid* GradeItens;
    ui::DBGrid* GradeKits;
    ui::DBGrid* GradeConteudo;    // "Itens contidos no KIT"
    ui::DBMemo* MemoObservacao;
    QPushButton* BotaoIncluirItem;
    QPushButton* BotaoGenericos;
    QPushButton* BotaoReposicao;  // "Incluir itens para reposição do estoque"
    QPushButton* BotaoIncluirKit;
    QPushButton* BotaoGerarPedido;   // "Gerar Pedido"

    QPushButton* Primeiro;
    QPushButton* Anterior;
    QPushButton* Proximo;
    QPushButton* Ultimo;
    QPushButton* BotaoBusca;      // "Busca por Codigo - F6"
    QPushButton* BotaoBuscaPrescricao;
    QPushButton* BotaoAuditoria;
    QPushButton* BotaoBuscaPaciente;  // "Busca pelo nome do Paciente"
    QPushButton* BotaoBuscaMapa;      // "Busca pelo Mapa de Ocupação"
    QPushButton* BotaoAuditoriaItem;
    QPushButton* BotaoAuditoriaKit;
    QPushButton* BotaoAjuda;
    QPushButton* Incluir;
    QPushButton* Alterar;
    QPushButton* Excluir;
    QPushButton* Gravar;
    QPushButton* Cancelar;
    QPushButton* BotaoImprimir;   // "Confirmar" in installations of company type 4
    QPushButton* BotaoAutorizar;  // "Autorizar Solicitação"
    QCheckBox* DiretoImpressora;  // "Direto p/ Impressora"
    QCheckBox* CondensarItens;    // "Condensar Itens"
    QLabel* LabelEstado;

    // "Pedidos Anteriores"
    db::DataSet* ListaPedidos;        // "Lista de Pedidos"
    db::DataSource* xListaPedidos;
    QComboBox* ComboIntervalo;
    QDateEdit* DataDe;
    QDateEdit* DataAte;
    QLineEdit* EditAtendimentoLista;
    QComboBox* ComboStatus;           // "Autorizado", "Não Autorizado", "Todos"
    QComboBox* ComboConfirmado;       // "Confirmado", "Não Confirmado", "Todos"
    QCheckBox* CheckCentroCusto;      // "Centro Custo"
    QLineEdit* EditCCustoLista;
    QComboBox* ComboCCustoLista;
    ui::DBGrid* GradeLista;
    QPushButton* BotaoAtualizar;
    QPushButton* BotaoAutorizarLista;

    // What the form read when it was made.
    bool AssinaSolicitacao = false;
    bool xVemdoAprazamento = false;
    QString horaapraza = QStringLiteral("00:00");
    QString SaidaComTratamento, NaoModificaPedImpresso, xSaldoNegPed, cc19, cc10;
    QString ChecarTipoSolcitacaoTrans, TravaCCustoLeito, BloqueiaMedicacaoTecEnfermagem;
    bool SemProntuario = false;   // config.ini or user.ini [main] semprontuario
    bool SemProntuarioInstalacao = false;
    QString TipoF1Estoque;        // config.ini [main] tipof1estoque
    // Off while many lines are added at once without the product check.
    bool ChecaProduto = true;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void changeEvent(QEvent* evento) override;

private:
    // xPV.cpp
    void CriaDados();
    void LeConfiguracao();
    // Commits the stock's work once per save (the posts it triggers do not come back in),
    // then runs what follows the save.
    void ConfirmaGravacao(const std::function<void()>& depois);
    void DepoisDeGravarCabecalho();
    void DepoisDeGravarLinha(db::DataSet& linhas, const char* chave);
    // Runs `passo` with each item's post committing without reading the list again, then
    // reads it once (also when the step stops early).
    void EmLote(const std::function<void()>& passo);
    void Requery(qint64 numero);
    qint64 UltimoDaJanela();
    void NovoCabecalho();
    void EntraEmAlteracao();
    void AntesDeGravarCabecalho();
    // xPVTela.cpp
    void CriaTela();
    QWidget* CriaCabecalho();
    QWidget* CriaPaginaItens();
    QWidget* CriaPaginaKits();
    QWidget* CriaRodape();
    void AtualizaBotoes();
    void MostraCabecalho();
    bool TemDireito(const char* direito) const;
    // xPVCabecalho.cpp
    void LigaCamposCabecalho();
    void ValidaCCusto(db::Field& campo);
    void ValidaData(db::Field& campo);
    void ValidaAtendimento(db::Field& campo);
    void CarregaAtendimento(int codigocps);
    void CarregaTratamentos(int codigocps);
    void EscolheTipo(int indice);
    void EscolheEstoque(int indice);
    void EscolheCCusto(int indice);
    void EscolheTratamento(int indice);
    void CarregaListas();
    bool Transferencia() const;
    bool ComAtendimento() const;
    // xPVItens.cpp
    void CriaItens();
    void ValidaProduto(db::Field& campo);
    void ValidaQuantidade(db::Field& campo);
    int ConvenioDasRestricoes() const;
    farmacia::DestinoDaLinha DestinoDaLinha() const;
    void SaldoNegativo(int produto, const QString& nome, double quantidade);
    void AntesDeGravarItem();
    void CalculaSaldos(db::DataSet& ds);
    void CarimbaLinha(db::DataSet& ds, bool nova);
    void GuardaNovaLinha(bool item);
    // xPVTabPrescricao.cpp: true when `r` was a refusal (its message shown)
    bool MostraRecusaDaPrescricao(const farmacia::ResultadoPedido& r);
    // xPVLista.cpp
    void CriaPaginaAnteriores();
    void CarregaLista();
    // xPVConfirma.cpp
    bool GravaLinhaPendente();
    // xPVKits.cpp
    void CriaKits();
    void ValidaKit(db::Field& campo);

    bool posGravacao_ = false;
    bool emLote_ = false;
    bool calculando_ = false;
    bool carregando_ = false;
    int colunaItens_ = -1;
    bool descItens_ = false;
    int colunaKits_ = -1;
    bool descKits_ = false;
    int colunaLista_ = -1;
    bool descLista_ = false;
    std::shared_ptr<TRelPV> relPV_;
    std::shared_ptr<TMostraPedido> mostraPedido_;
    std::shared_ptr<TGeraPedido1> geraPedido_;
};

// The process-wide window, kept for the run (null until the first opening).
extern TCad_PV* Cad_PV;
