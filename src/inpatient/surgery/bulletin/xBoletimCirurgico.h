// "Boletim de Cirurgia e Anestesia": the operating-room record of an attendance
// (NOTASALA1, "Nota de Sala"), one bulletin per surgery, with the owner rules of its two
// summaries, the templates it can be generated from, and its tabs and shortcuts. The main
// window keeps one window for the run and reloads it for each attendance.
//
// One class in several files by concern: xBoletimCirurgico.cpp (creation, opening and the
// bulletin's life cycle), xBoletimCirurgicoRegras.cpp (the field and edit rules and the
// summaries' owners), xBoletimCirurgicoTela.cpp (layout and the controls that follow the
// state), xBoletimCirurgicoModelos.cpp (template menu and generation) and
// xBoletimCirurgicoAbas.cpp (tab bar, lists, go to, audit, AIH and prescription),
// xBoletimCirurgicoConsumo.cpp and xBoletimCirurgicoKit.cpp (the consumption on the
// inpatient account), xBoletimCirurgicoConsumoSUS.cpp and xBoletimCirurgicoKitConta.cpp
// (the consumption on the attendance's own account), xBoletimCirurgicoImagens.cpp (the
// two image frames and the DICOM import) and xBoletimCirurgicoImpressos.cpp (the prints).
#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class BancoImagensQuadro;
class QCheckBox;
class QKeyEvent;
class QLabel;
class QMdiArea;
class QMenu;
class QPushButton;
class QTabBar;
class QTabWidget;
class QWidget;
class LaudosQuadro;
class TfrCtrlPaciente;
class TfrProntuario;
class TIncNotaMed;
class TInforme;
class TNotaModelo;

namespace db {
class DataSet;
class DataSource;
class Field;
}  // namespace db

namespace lancakit {
struct PedidoKit;
}

namespace ui {
class DBEdit;
class DBGrid;
class DBLookupComboBox;
class DBRadioGroup;
class DBRichEdit;
}  // namespace ui

// The AIH procedure and CID editor of the billing side, opened by "AIH" on the bulletin's
// attendance with its origin "C"; unassigned, the button stays disabled.
std::function<void(QWidget* dono)>& AbreAihProcBoletim();

class TBoletimCirurgico : public QWidget {
    Q_OBJECT
public:
    explicit TBoletimCirurgico(QWidget* parent = nullptr);
    ~TBoletimCirurgico() override;

    // The kept window: created and shown on first use, afterwards maximised, reloaded for
    // `codigocps` and on the first tab. True when created now.
    static bool Abre(QMdiArea& area, int codigocps);
    static TBoletimCirurgico* Instancia();
    bool EmEdicao() const;
    // Posts (true) or cancels (false) a pending insert or edit.
    void Conclui(bool gravar);

    // Loads the bulletins of the attendance, newest first, and its header.
    void Carrega(int codigocps);
    int pacienteatual() const { return pacienteatual_; }
    // The current time; tests fix it.
    std::function<QDateTime()> Agora;

    // ------------------------------------------------------------ life cycle
    void FormActivate();
    void IncluirClick(int tag);   // 0 Incluir, 1 Alterar, 2 Excluir, 3 Confirmar, 4 NaoConfirmar
    void este1Click();            // a new, empty bulletin
    void DBEdit9DblClick();       // start of surgery := now
    void Bt2Click();              // clears the start
    void DBEdit11DblClick();      // end of surgery := now
    void Bt4Click();              // clears the end
    void BotaoLimpaTratamentoClick();
    void SpeedButton55Click();    // "Busca CID"
    void SpeedButton56Click();    // "Busca CID do Paciente"
    void ExcluiEntradasAnestesia();   // the deleted bulletin's NOTASALAMM rows
    void DBEdit1KeyDown();        // F1 on the treatment description
    void FonteClick(ui::DBRichEdit& editor);

    // ------------------------------------------------------------ templates
    void w_NovoModeloClick();     // "Colocar  Modelo"
    // The template menu of "Incluir": null when there is no template (an empty bulletin
    // was appended at once).
    QMenu* MenuModelos();
    void Modelo1Click(int notaModelo, const QString& titulo);
    // The generation of TIncNotaMed: the template copied for the attendance in one
    // transaction; false after its error message.
    bool GeraDoModelo(int notaModelo, int codigocps);

    // ------------------------------------------------------------ tabs and shortcuts
    void PageBoletimChange();
    void PageBoletimMouseMove(const QPoint& ponto);
    void PageBoletimMouseLeave();
    void TabSheet13Show();        // "Últimas Cirurgias"
    void GridListaDblClick();     // "Cirurgias Atuais": to the clicked bulletin
    void BotaoCodigoClick();      // F6, "Ir Para"
    void BotaoAuditoriaClick();   // F12
    void BotaoAIHClick();
    void Button5Click();          // "Gerar": the attendance's prescription
    int FHoverIndex = -1;
    int repinturasAbas = 0;       // repaints of the tab bar asked by the hover

    // ------------------------------------------------------------ consumption, inpatient account
    void SpeedButton36Click();    // "Orientação do Procedimento"
    void SpeedButton37Click();    // "Excluir Item" (procedures)
    void SpeedButton38Click();    // "Kit de Procedimento (Ctrl + Ins)"
    void SpeedButton39Click();    // "Incluir Item (INS)" (procedures)
    void SpeedButton40Click();    // "Lista de Genericos"
    void SpeedButton41Click();    // "Excluir Item ( CTRL + DEL)" (materials)
    void SpeedButton43Click();    // "Incluir Item (INS)" (materials)
    void SpeedButton45Click();    // the transfer between treatment periods
    void BitBtn10Click();         // "Auditoria" (procedures)
    void BitBtn11Click();         // "Auditoria" (materials)
    void DBGridInter3EditButtonClick(const QString& campo, bool peloBotao);
    void DBGrid32EditButtonClick(const QString& campo);
    void DBGridInter3TitleClick(int coluna);
    void DBGrid32TitleClick(int coluna);
    // The kit posted into the bulletin's treatment period as the dialog asked it.
    void LancaKitInternacao(const lancakit::PedidoKit& pedido);
    // Enter on one of the item grids: the next column that can be typed into; landing on
    // the last one posts the item and goes to the last item's first column.
    static void EnterNaGrade(ui::DBGrid& grade);

    // ------------------------------------------------------------ consumption, attendance account
    void SpeedButton29Click();    // "Incluir Item (INS)"
    void SpeedButton28Click();    // "Kit de Procedimento (Ctrl + Ins)"
    void SpeedButton27Click();    // "Excluir Item"
    void SpeedButton20Click();    // "Auditoria de Procedimento Conta"
    void GridProcedimentoEditButtonClick(const QString& campo, const QString& tecla = {});
    void GridMatMedEditButtonClick(const QString& campo, const QString& tecla = {});
    void GridProcedimentoColEnter();
    void GridProcedimentoColExit(const QString& coluna);
    // A key released in the SUS group column.
    void GridProcedimentoKeyUp(QKeyEvent* tecla);
    // Insert released on a grid of the tab: the kit inclusion.
    void InsereKitConta(bool pelaGradeProcedimentos);
    void IncluiKitConta();
    void IncluiKitConta(const lancakit::PedidoKit& pedido);
    // Items whose code is blank take their service's code.
    void CorrigeCodigos();
    QString letras;               // what was typed in the SUS group column

    // ------------------------------------------------------------ images
    void MostraImagens();         // "Imagens" shown
    void MostraImagensCirurgicas();
    void BitBtn2Click();          // "Importar Imagens DICOM"
    // The open dialog of the import, from the start folder: the picked file, empty when
    // cancelled. Tests answer it.
    std::function<QString(const QString& pasta)> EscolheDicom;

    // ------------------------------------------------------------ prints
    void w_CartaoClick();         // "Relatório Médico"
    void BitBtn1Click();          // "Relatório do Anestesista"
    void BitBtn3Click();          // "Boletim de Anestesia"

    // ------------------------------------------------------------ components
    db::DataSet* NotaSala1;
    db::DataSet* NotaSalaMM;
    db::DataSet* Inter2;
    db::DataSet* Sala;
    db::DataSet* PesquisaMedicos;
    db::DataSet* Paciente;
    db::DataSet* Cirurgias;
    db::DataSet* Boletim;
    db::DataSource* DataSource;
    db::DataSource* xNotaSalaMM;
    db::DataSource* xInter2;
    db::DataSource* xSala;
    db::DataSource* xPesquisaMedicos;
    db::DataSource* xCirurgias;
    db::DataSource* xBoletim;

    QTabWidget* PageBoletim = nullptr;
    QWidget *TabBoletim, *TabAnestesista, *TabConsumo, *TabLaudos, *TabImagens, *TabUltimas, *TabProntuario,
        *TabImagensCirurgicas, *TabControles, *TabCirurgiasAtuais, *TabConsumoSUS;
    QTabWidget* PageControl1;   // "Relatório", "Grafico"
    QWidget *TabRelatorio, *TabGrafico;

    QPushButton *Incluir, *Alterar, *Excluir, *Confirmar, *NaoConfirmar, *BotaoCodigo, *BotaoAuditoria, *BotaoAIH,
        *Button5, *w_NovoModelo;
    QPushButton *Bt1, *Bt2, *Bt3, *Bt4, *BotaoLimpaTratamento, *SpeedButton1, *SpeedButton3, *SpeedButton55,
        *SpeedButton56;
    QWidget *Panel3, *PanelTratamentoDescricao;
    ui::DBEdit *EditNumero, *EditData, *DBEdit9, *DBEdit11, *EditCid, *DBEdit1, *EditInicioAnest, *EditFinalAnest,
        *EditDiagPre, *EditDiagPos;
    ui::DBLookupComboBox *w_Tratamento, *ComboSala, *ComboCirurgiao, *ComboAux1, *ComboAux2, *ComboAux3,
        *ComboInstrumentador, *ComboAnestesista, *ComboKit;
    ui::DBRichEdit *EditResumoMedico, *EditOPME, *EditResumoAnest;
    ui::DBRadioGroup *GrupoTipo, *GrupoEstado, *GrupoRisco, *GrupoCobranca, *GrupoAnestesia;
    ui::DBGrid *GridLista, *GridBoletim;
    // Consumption on the inpatient account: "Honor. e Taxas" and "Mat/Med.".
    QTabWidget* PageConsumo = nullptr;
    QWidget *TabHonorarios = nullptr, *TabMatMed = nullptr;
    ui::DBGrid *DBGridInter3 = nullptr, *DBGrid32 = nullptr;
    QPushButton *SpeedButton36, *SpeedButton37, *SpeedButton38, *SpeedButton39, *SpeedButton40, *SpeedButton41,
        *SpeedButton42, *SpeedButton43, *SpeedButton44, *SpeedButton45, *BitBtn10, *BitBtn11;
    // Consumption on the attendance account.
    QTabWidget* PageConsumoSUS = nullptr;
    QWidget *TabProcedimentoSUS = nullptr, *TabMatMedSUS = nullptr;
    ui::DBGrid *GridProcedimento = nullptr, *GridMatMed = nullptr;
    QPushButton *SpeedButton27, *SpeedButton28, *SpeedButton29, *SpeedButton20;
    // Images.
    BancoImagensQuadro* BancoImagens1 = nullptr;
    BancoImagensQuadro* BancoImagens2 = nullptr;
    QPushButton* BitBtn2 = nullptr;    // "Importar Imagens DICOM"
    // Prints.
    QPushButton *w_Cartao, *BitBtn1, *BitBtn3;
    QCheckBox *CheckBox1, *CheckBox3;  // "Imprime Direto"
    LaudosQuadro* Tframe1 = nullptr;
    TfrProntuario* frProntuario1 = nullptr;
    TfrCtrlPaciente* frCtrlPaciente1 = nullptr;
    QMenu* PopupModelos = nullptr;

    std::unique_ptr<TInforme> Informe;
    std::unique_ptr<TNotaModelo> NotaModelo;
    std::unique_ptr<TIncNotaMed> IncNotaMed;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // xBoletimCirurgico.cpp
    void CriaDados();
    void AbreNotaSala1(int codigocps);
    void DepoisDeGravar();
    // xBoletimCirurgicoRegras.cpp
    void LigaRegras();
    void NotaSala1AfterInsert();
    void NotaSala1BeforeEdit();
    void NotaSala1BeforePost();
    void NotaSala1BeforeDelete();
    void NotaSala1CODIGOINTValidate(db::Field& campo);
    void NotaSala1DATAValidate(db::Field& campo);
    void NotaSala1RESUMOMEDICOChange();
    void NotaSala1RESUMOANESTChange();
    void DataSourceDataChange();
    void CarregaInter2(const QString& condicao, int codigocps);
    void CarregaPaciente(int codigocps);
    int PerguntaInforme(const QString& legenda, const QStringList& linhas);
    bool Alta() const;
    int ProfissionalDoUsuario() const;
    bool ExigeInicioCirurgia() const;
    // xBoletimCirurgicoTela.cpp
    void CriaTela();
    QWidget* CriaCabecalho();
    QWidget* CriaPaginaBoletim();
    QWidget* CriaPaginaAnestesista();
    QWidget* CriaBarraBotoes();
    void DataSourceStateChange();
    void AplicaDescricaoTratamento();
    // xBoletimCirurgicoAbas.cpp
    void CriaAbas();
    void PintaAbas();
    void DesenhaAbas();
    // xBoletimCirurgicoConsumo.cpp
    void CriaConsumo();
    void ConsumoMostrado();
    void ConsumoEscondido();
    bool ConsumoTecla(ui::DBGrid& grade, QKeyEvent* tecla);
    // xBoletimCirurgicoConsumoSUS.cpp
    void CriaConsumoSUS();
    void ConsumoSUSMostrado();
    bool ConsumoSUSTecla(ui::DBGrid& grade, QKeyEvent* tecla, bool solta);
    // Puts the shared attendance header, whose items and periods the consumption grids
    // show and the kits post into, on this bulletin's own attendance; false (with a
    // warning) while the header is being edited on another attendance.
    bool ContaNoProprioAtendimento();
    // xBoletimCirurgicoImagens.cpp
    void CriaImagens();
    // xBoletimCirurgicoImpressos.cpp
    void CriaImpressos(QWidget* barra);
    QImage AssinaturaPerguntada(int medico, const QString& nome);

    int pacienteatual_ = 0;
    bool checaEdicao_ = true;       // off while a generation edits its new bulletin
    bool validaAtendimento_ = true; // off while a generation moves the copy
    bool cancelandoPorDono_ = false;
    bool emRegraResumo_ = false;
    bool descricaoSomenteLeitura_ = true;
    QWidget* abaAnterior_ = nullptr;
    // The order lines of the shared item datasets when "Consumo" was shown, put back when
    // it is left: the bulletin's sort is its own.
    QStringList ordemInter3_, ordemInter32_;
};

extern TBoletimCirurgico* BoletimCirurgico;
