// "Exames de Intercorrência": the exam, interconsultation and follow-up requests of one
// attendance (EXAMES1) with their items (EXAMES2). A request that was sent to the
// laboratory (IMPRESSO) asks before it changes; one that went into the account
// (IMPORTADO) can neither be deleted nor get items; an item collected by the nursing
// chart cannot be deleted. The main window keeps one window for the run and reopens it
// for each attendance.
//
// One class in several files by concern: xCadNotaExame.cpp (creation, opening and the
// request's life cycle), xCadNotaExameTela.cpp (layout, keys and the inner tab strip),
// xCadNotaExameCabecalho.cpp (header fields, sending, search, audit, list, help),
// xCadNotaExameItens.cpp (the item grid and its checks), xCadNotaExameBotoes.cpp
// (shortcut buttons, packages, hourly quantity), xCadNotaExameLaudos.cpp (the issued
// reports tab), xCadNotaExameImpressao.cpp (the request and specialist prints) and
// xCadNotaExameXml.cpp (the file for the laboratory system).
#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "printing/requests/xFicha_ExamesInt1.h"
#include "support/exams/xPedidoLaboratorioXml.h"
#include "support/exams/xValidaCodigoExame.h"

class BancoImagensQuadro;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMdiArea;
class QPushButton;
class QTabBar;
class QTabWidget;
class QStackedWidget;
class TIncluirPacote2;
class TInsGaso;

namespace db {
class DataSet;
class DataSource;
class Field;
}  // namespace db

namespace ui {
class DBEdit;
class DBGrid;
class DBMemo;
class DBCheckBox;
class DBRadioGroup;
class DBLookupComboBox;
}  // namespace ui

class TCad_NotaExame : public QWidget {
    Q_OBJECT
public:
    explicit TCad_NotaExame(QWidget* parent = nullptr);
    ~TCad_NotaExame() override;

    // The kept window: created and shown on first use, afterwards maximised; loaded for
    // the attendance `codigocps`. True when created now.
    static bool Abre(QMdiArea& area, int codigocps);
    // The menu's way: on the attendance the main data module stands on.
    static void Mostra(QMdiArea& area);
    static TCad_NotaExame* Instancia();
    // The header is being inserted or edited.
    bool EmEdicao() const;
    // Loads the requests of attendance `codigocps`, newest first.
    void Carrega(int codigocps);
    int CodigoCPS() const { return codigocps_; }

    // ------------------------------------------------------------ the request's life cycle
    void IncluirClick();       // Ctrl+N
    void AlterarClick();       // Ctrl+E
    void ConfirmarClick();     // Ctrl+G: posts the header
    void NaoConfirmarClick();  // Esc
    void ExcluirClick();       // the request with its items
    void BitBtn4Click();       // "Enviar para o Laboratório"
    void BuscaCodigoClick();   // F6, "Ir Para"
    void AuditoriaClick();     // "Auditória - F12"
    void AjudaClick();
    void ListaShow();          // re-queries the list tab
    void ListaDblClick();      // the list's row on the request tab

    // ------------------------------------------------------------ items
    // Appends one item with the code (and SUS group) and posts it. A refused or failed
    // item shows "Codigo ... não incluido", is cancelled and false is returned.
    bool AdicionaItem(const QString& grupoSus, const QString& codigo, const QVariant& quantidade = {});
    bool AdicionaItem(const QString& grupoSus, const QString& codigo, const QVariant& quantidade, const QString& falha);
    void ExameRapidoClick(int tag);   // "E.C.G." 40101010, "Torax P.A." 40805018
    void DeletarItemClick();          // "Deletar um exames"
    // Sorts the items by a grid column: the same column again toggles the direction.
    void OrdenaItens(int coluna);
    // A lookup of the item grid by column ("Cod. AMB", "Prof.", "Material", "MNM");
    // `tecla` is a letter typed in the cell (empty: F1 or the ellipsis).
    void ConsultaColuna(const QString& campo, const QString& tecla = {});
    // The plan, patient and type of the desk's attendance.
    AtendimentoExame Atendimento() const;

    // ------------------------------------------------------------ shortcut buttons
    void BotaoConfiguravelClick(int tag);   // the package of a configurable button
    void PacotesSelecionaveisClick();       // "Inserir procedimentos de pacotes selecionáveis."
    void KitClick();                        // "Kit de Procedimento (Ctrl + Ins)"
    void HorarioClick();                    // "Inserir Procedimento por Horário"
    void CarregaBotoes();                   // from BOTAOEXAME

    // ------------------------------------------------------------ prints
    // The request print: every item's catalogue row and justification checked, the
    // request flagged as sent once its document is built, then printed or previewed.
    void BitBtn1Click();             // "Imprimir", Ctrl+I
    void BotaoAvaliacaoEspClick();   // "Avaliação de Especialista"
    // The copies of NumCopiaSolExames (2 when empty or not above 0); none, after the
    // conversion error, when it is not a whole number.
    std::optional<int> CopiasSolicitacao() const;
    AgrupamentoExames AgrupamentoImpressao() const;

    // ------------------------------------------------------------ issued reports
    void TabLaudosShow();        // the request's attendance and patient, then the list
    void AbreLaudos();
    // The attendance whose patient the reports are listed for: the request shown, else
    // the desk's own.
    int AtendimentoDosLaudos() const;
    void PesquisaLaudosChange();
    void ExibirLaudoClick();     // "Exibir laudo"

    // ------------------------------------------------------------ laboratory file
    // "Exportação XML": the stored request with its items into the laboratory's folder.
    void ExportacaoXMLClick();
    PedidoLaboratorio PedidoParaLaboratorio();

    // ------------------------------------------------------------ components
    db::DataSet* Exames1;   // headers of the attendance
    db::DataSet* Exames2;   // items of the current header
    db::DataSet* Lista;     // the list tab
    db::DataSet* Tratamentos;
    db::DataSet* Especialidades;
    db::DataSet* Laudos;    // "Laudos Emitidos"
    db::DataSource* xExames1;
    db::DataSource* xExames2;
    db::DataSource* xLista;
    db::DataSource* xTratamentos;
    db::DataSource* xEspecialidades;
    db::DataSource* xLaudos;

    QTabWidget* PageControl1;    // "Ficha do Exame", "Lista de Solicitações do Paciente"
    QWidget* TabFicha;
    QWidget* TabLista;
    QTabBar* PageControl2;       // the inner tabs, drawn by the form
    QStackedWidget* Paginas2;
    QWidget* TabExames;
    QWidget* TabLaudos;
    QWidget* TabMatMed;
    QWidget* TabImagens;
    BancoImagensQuadro* BancoImagens1 = nullptr;
    QLineEdit* PesquisaLaudos;      // "Pesquisa", upper case
    ui::DBGrid* GradeLaudos;
    QPushButton* BotaoExibirLaudo;  // "Exibir laudo"
    QPushButton* BotaoDicom;        // "Imagens DICOM"
    QPushButton* BotaoDicom2007;    // "Imagens DICOM 2007"

    ui::DBEdit* EditNumero;
    QPushButton* BotaoBusca;     // "Busca pelo Codigo   F6"
    QPushButton* BotaoAuditoria; // "Auditória - F12"
    QPushButton* BotaoAjuda;
    ui::DBEdit* EditData;
    ui::DBEdit* EditMedico;
    QLabel* NomeMedico;
    QPushButton* BotaoMedico;    // "Busca Profissional"
    ui::DBEdit* EditCid;
    QPushButton* BotaoCid;       // "Pesquisar Cid"
    QLabel* DescricaoCid;
    ui::DBEdit* EditTratamento;
    ui::DBLookupComboBox* ComboTratamento;
    ui::DBCheckBox* CheckUrgente;
    ui::DBRadioGroup* TipoVisita;
    QLabel* LabelEspecialidade;
    ui::DBLookupComboBox* ComboEspecialidade;
    QLabel* LabelEnviado;        // "ENVIADO"
    QWidget* PainelEstoque;      // "Estoque:", "Solicitação:", hidden at first

    ui::DBGrid* GradeItens;
    QPushButton* BotaoDeletar;   // "Deletar um exames"
    ui::DBMemo* MemoJustificativa;
    ui::DBMemo* MemoRelatorio;
    QPushButton* BotaoECG;       // "E.C.G."
    QPushButton* BotaoTorax;     // "Torax P.A."
    QList<QPushButton*> BotoesConfiguraveis;   // rows 1 to 10 of BOTAOEXAME
    QPushButton* BotaoPacotes;
    QPushButton* BotaoKit;
    QPushButton* BotaoHorario;

    QPushButton* Incluir;
    QPushButton* Confirmar;
    QPushButton* NaoConfirmar;
    // The request and specialist prints: off while their property "semAcao" is true (until
    // the prints' unit connects them).
    QPushButton* BitBtn1;        // the request print
    QCheckBox* DiretoImpressora;
    QPushButton* Alterar;
    QPushButton* Excluir;
    QPushButton* BotaoExporta;   // never shown: the account is charged by the exam drain
    QPushButton* BitBtn4;        // "Enviar para o Laboratório"
    QLabel* LabelAvaliacaoEsp;
    QPushButton* BotaoAvaliacaoEsp;
    QCheckBox* DiretoAvaliacaoEsp;
    ui::DBGrid* GradeLista;

    QString xNumCopiaSolExames;
    QString enderecoweblaudos;

    std::unique_ptr<TIncluirPacote2> IncluirPacote2;
    std::unique_ptr<TInsGaso> InsGaso;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // xCadNotaExameTela.cpp
    void CriaTela();
    QWidget* CriaCabecalho();
    QWidget* CriaPaginaExames();
    void CriaLista();
    void PintaAbas();
    void AtualizaBotoes();
    void MostraCabecalho();   // display rules of the current header
    void MostraItem();        // display rules of the current item
    // xCadNotaExame.cpp
    void CriaDados();
    void GuardaImpresso(const QString& acao);
    void GuardaColetado();
    void DepoisDeGravarCabecalho();
    void DepoisDeGravarItem();
    void VoltaAoCabecalho(const QVariant& chave);
    // xCadNotaExameCabecalho.cpp
    void LigaCamposCabecalho();
    void ValidaData(db::Field& campo);
    void ValidaMedico(db::Field& campo);
    void ValidaCid(db::Field& campo);
    void MostraCid();
    void ConsultaMedicoCabecalho();
    void ConsultaCidCabecalho();
    void AbreTratamentos();
    // xCadNotaExameImpressao.cpp
    struct ItemImpressao {
        QString nome;
        bool precisaJustificativa = false;
    };
    void LigaImpressoes();
    bool PreparaImpressao();
    // The request's stored items with a catalogue row; `faltaCatalogo` when one has none.
    std::vector<ItemImpressao> ItensParaImprimir(bool& faltaCatalogo);
    void MarcaEnviado();
    // xCadNotaExameLaudos.cpp
    void CriaPaginaLaudos();
    // xCadNotaExameXml.cpp
    void LigaExportacaoXml();
    // xCadNotaExameItens.cpp
    void CriaItens();
    void ValidaMedicoItem(db::Field& campo);
    void ValidaMaterial(db::Field& campo);
    void ValidaCodigo(db::Field& campo);
    void GravaItemPendente();

    int codigocps_ = 0;
    int FHoverIndex = -1;
    bool posGravacao_ = false;    // the after-post steps are running
    int colunaOrdem_ = 0;
    QString direcaoOrdem_;
};

// The process-wide desk, kept for the run (null until the first opening).
extern TCad_NotaExame* Cad_NotaExame;
