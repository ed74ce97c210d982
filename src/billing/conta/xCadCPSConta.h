// The account side of the attendance record: what it builds into the record's pages
// "Conta-F7" (procedure and mat/med grids, the shortcut panel, the SUS tab) and
// "Conta-F10" (treatment periods and their items), with the handlers of those controls.
// The record keeps its own page controls and popup menus; the account side fills them.
//
// xCadCPSConta.cpp: the components and their wiring.
// xCadCPSContaTeclas.cpp: keys, lookups and edit buttons of the item grids.
// xCadCPSContaEventos.cpp: double click, page switch, state and data changes, menus.
// xCadCPSContaComandos.cpp: the buttons and menu switches of the account pages.
// xCadCPSContaSUS.cpp: the record's SUS handlers.
#pragma once

#include <QObject>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

class QAction;
class QCheckBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QMouseEvent;
class QPushButton;
class QTabWidget;
class QWidget;
class TCad_CPS;
class TGradeConta;
class TFormBarraCodigoAmb;
class TInsProcedimentoSUS;

namespace db {
class DataSet;
class Field;
}  // namespace db
namespace ui {
class DBGrid;
}
namespace report {
class CompositeReport;
}

// Forms above the account pages' reach, assigned by their owners' installers; an
// unassigned member leaves its command disabled.
struct GanchosConta {
    // "Auditoria do Registro" on its second page, for the patient the record stands on.
    std::function<void(TCad_CPS& cadastro)> AbreAuditoria;
    // "Lançamento por Horário" over the inpatient item being inserted or edited.
    std::function<void(TCad_CPS& cadastro)> AbreLancamentoPorHorario;
    // "Seleção de Lançamentos" of the inpatient account.
    std::function<void(TCad_CPS& cadastro)> AbreFiltroLancamentos;
};
GanchosConta& Ganchos_Conta();

// Positions of the procedure grid's columns.
namespace colproc {
enum : int {
    DATA, HORA, DATASAIDA, HORASAIDA, SENHA, VIA, GRUPOSUS, CODIGOAMB, NOMEPROCEDIMENTO, A_MEDICOS, A_NOME, QUANTIDADE,
    VALOR, COBRAR, ESPECIALIDADE, PRESENHA, TERMINAL, UNIDADENEGOCIO, GLOSA, A_FILME, SUSTIPOATO, GRAUPARTICIPACAO,
    TECNICA, Autorizacao, A_SITUACAO, CREMEBSOL, MNM, MATERIAL, GLOSATIPO, GLOSATIPO2, CODIGOAMB1, CID, AIH_APRES,
    SERVICO, CLASSIFICACAO, SUSCNPJ, SUSNOTA, ORDEM, SOLICITANTE, DATAENTREGA, CO, INCIDENCIA, APRESENTACAO, TRATAMENTO,
    Quantas
};
}
// Positions of the mat/med grid's columns.
namespace colmat {
enum : int {
    CODIGOMM, A_NOME, DATA, HORA, QUANTIDADE, UNITARIO, TOTAL, A_MEDICOS, NOMEMEDICO, COBRAR, UNIDADENEGOCIO, TISSBRAS,
    SIMPRO, TUSS, CUSTO, GLOSATIPO, GLOSATIPO2, A_CODAMB, PACOTE, Quantas
};
}

class TCad_CPSConta : public QObject {
    Q_OBJECT
public:
    explicit TCad_CPSConta(TCad_CPS& cadastro);
    ~TCad_CPSConta() override;

    // The account side built into a record, null when it has none.
    static TCad_CPSConta* De(const TCad_CPS& cadastro);

    TCad_CPS& Cad;

    // ------------------------------------------------------------ "Conta-F7"
    QTabWidget* PageControl2;
    QWidget *TabSheet1, *TabSheet2, *tsAIH;
    // Where the AIH frame goes; it holds the frame when the SUS billing provides it.
    QWidget* FrLancaAIH1 = nullptr;
    TGradeConta *GridProcedimento, *GridMatMed;
    QWidget* PanelAtalhos;
    QPushButton *SpeedButton29, *SpeedButton28, *SpeedButton27, *SpeedButton21, *sp_TransferProcedimento,
        *SpeedButton47, *SpeedButton57, *SpeedButton23, *sbCodTiss;
    QGroupBox* RadioGroup1;   // " Parte do Corpo que o Exame será Realizado "
    QLineEdit* w_Apresentacao;
    QCheckBox* w_TipoFiltro;
    QMenu *Menu1, *PopMatMedAmb;
    QAction *N20Doppler1, *ExibirAutorizao1, *MudarCompetncia1, *FornecedorNotaFiscal1, *DatadoInicio1, *HoradoInicio1,
        *ermino1, *HoradoTermino1, *Senha1, *Via1, *CodigoImpressoemConta1, *ExibirCO1;

    // ------------------------------------------------------------ "Conta-F10"
    QTabWidget* PageControl4;
    ui::DBGrid* DBGridInter2;
    TGradeConta *DBGridInter3, *DBGrid32;
    QLabel* LDiasInt;
    QPushButton *SpeedButton39, *SpeedButton37, *SpeedButton36, *SpeedButton43, *SpeedButton41, *SpeedButton40,
        *SpeedButton33, *SpeedButton34, *SpeedButton8, *w_RetiraDataEnvio;
    QMenu *Menu3, *Menu4, *MenuMatMedInt;
    QAction *MostarColunadoCodAMBdoMeioMagnetico1, *ExibirCdigoTissInt;

    // F4 of the record: the SUS procedure insertion.
    QAction* ActInsProcedimentoSUS;

    // ------------------------------------------------------------ keys and lookups
    bool GridProcedimentoKeyDown(QKeyEvent& tecla);
    bool GridMatMedKeyDown(QKeyEvent& tecla);
    void GridProcedimentoKeyUp(QKeyEvent& tecla);
    void GridMatMedKeyUp(QKeyEvent& tecla);
    // Enter in one of the four item grids walks the row.
    static void AndaComEnter(TGradeConta& grade, db::DataSet& itens);
    void GridProcedimentoEditButtonClick(const QString& campo);
    void GridMatMedEditButtonClick(const QString& campo);
    void GridProcedimentoColEnter();
    void GridProcedimentoColExit();
    void GridProcedimentoMouseMove();
    // Scroll Lock: the procedures read by the bar-code reader become items.
    void LancaCodigoBarras();

    // ------------------------------------------------------------ events
    void GridProcedimentoDblClick();
    void PageControl2Change();
    void TabSheet1Show();
    void xCPS2StateChange();
    void xCPS2DataChange();
    void Menu1Popup();

    // ------------------------------------------------------------ commands
    void SpeedButton29Click();
    void SpeedButton27Click();
    void SpeedButton39Click();
    void SpeedButton37Click();
    void SpeedButton43Click();
    void SpeedButton41Click();
    void SpeedButton33Click();
    void SpeedButton34Click();
    void SpeedButton21Click();
    void SpeedButton36Click();
    void SpeedButton23Click();
    void SpeedButton40Click();
    void SpeedButton8Click();
    void sbCodTissClick();
    void CodigoImpressoemConta1Click();
    void ExibirCO1Click();
    void MostraInfoProcedimento(int codigoServ);
    // The days of stay of the header, into LDiasInt.
    void w_ConvenioChange();
    static int DiasDeInternacao(const QDateTime& entrada, const QDateTime& saida, const QDateTime& agora);
    void w_RetiraDataEnvioClick();
    void SpeedButtonCodigoCompativelClick();
    void SpeedButton7Click();
    void PanelAtalhosDblClick();
    void tsEntregaProntHide();

    // ------------------------------------------------------------ SUS
    void SpeedButton5Click();
    void MudarCompetncia1Click();
    void w_ApresentacaoExit();
    void GrupoSUS1Click();
    void DbAltGrid1DblClick();
    void PageControl7Change();
    void BotaoAuditoriaClick();

    // ------------------------------------------------------------ SUS forms of the print menu
    // (xCadCPSContaLaudos.cpp): "&8 - Formulários do SUS" and "&L - Capa de Prontuário".
    QMenu* FormulriosdoSUS1 = nullptr;
    QAction *LaudoAIH1 = nullptr, *LaudoSolAutMudanaProcedimento1 = nullptr, *LCapadePronturio1 = nullptr;
    void CriaFormulariosSUS();
    void LaudoAIH1Click();
    void LaudoSolAutMudanaProcedimento1Click();
    void RelatoriosSUSAddReports(report::CompositeReport& composto);
    void LCapadePronturio1Click();
    // (xCadCPSContaEspelhoAIH.cpp): "11 - Espelho AIH" and "Autorização de Procedimento Ambulatorial".
    QAction *N12RascunhoAIH1 = nullptr, *AutorizacaoAmbulatorial1 = nullptr;
    void CriaEspelhoAIH();
    void N12RascunhoAIH1Click();

    // ------------------------------------------------------------ form state
    QString letras;       // digits typed so far in the SUS group column
    QString Coluna24;     // "S" or "N" once decided
    bool WorkList = false;

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void criaConta();
    void criaGridProcedimento();
    void criaGridMatMed();
    void criaAtalhos();
    void criaMenus();
    void criaInternacao();
    void ligaEventos();

    void posicionaPlano();
    int tipoPlano() const;    // FROMCONVENIO of the attendance's plan
    static void edita(db::DataSet& itens);
    static QList<QVariant> chavesDosItens(db::DataSet& itens);
    void buscaProcedimento(const QString& letra);
    void escreveGrauParticipacao(const QString& letra, bool editaAntes);
    void consultaPorPalavra(const QString& palavra, const QString& letra, const QString& campo);
    void teclaInsert(bool procedimentos);
    void mostraPartes();
    void abreMotivoAIH();
    void descontoParticular();
    void alternaColuna(QAction* entrada, int coluna);

    TFormBarraCodigoAmb* barras_ = nullptr;
    TInsProcedimentoSUS* insProcedimentoSUS_ = nullptr;
    bool preenchendoPartes_ = false;
};

// Builds the account pages into the record (the hook the record calls at creation).
void CriaPaginasConta(TCad_CPS& cadastro);
