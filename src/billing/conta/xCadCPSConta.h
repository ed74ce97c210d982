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
// xCadCPSContaAIH.cpp: the AIH frame of the SUS tab.
// xCadCPSContaCabecalho.cpp: the header handlers of the account side and the history.
// xCadCPSContaInter.cpp: keys, lookups, Insert, discount and pages of "Conta-F10".
// xCadCPSContaChecagem.cpp: the account check and the automatic daily items of a period.
// xCadCPSContaOrdem.cpp: title-click sorting of the five account grids.
// xCadCPSContaPintura.cpp: the row colours of the account grids.
// xCadCPSContaTransfere.cpp: moving items between periods, the complementary period and
//   the performed procedures copied to the requested list.
// xCadCPSContaRecalculo.cpp: pricing the account again, the cost sheet, the inpatient
//   totals and dates, one inpatient mat/med item re-priced.
// xCadCPSContaLista.cpp: the commands of the attendance list panel.
// xCadCPSContaConversao.cpp: codes converted between fee-table editions; the plan-category
//   code at save.
// xCadCPSContaLancadores.cpp: the print and form launchers of the record's menus.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

#include "platform/util/Currency.h"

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
class RegistroAtendimento;
class TFDeletados_CPSINT;
class TFrLancaAIH;
class TGradeConta;
class TFichaGasto;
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

// What the inpatient account print dialog (TFormConta) is opened with.
struct PedidoContaInternamento {
    QString caption;
    bool padraoVisivel = false;    // its check box ckb_cpadrao: disabled and hidden
    QString LimparTratamento;
    QString TipoAtendConta;        // empty: the dialog keeps its own
};

// Forms above the account pages' reach, assigned by their owners' installers; an
// unassigned member leaves its command disabled.
struct GanchosConta {
    // "Auditoria do Registro" on its second page, for the patient the record stands on.
    std::function<void(RegistroAtendimento& cadastro)> AbreAuditoria;
    // "Lançamento por Horário" over the inpatient item being inserted or edited.
    std::function<void(RegistroAtendimento& cadastro)> AbreLancamentoPorHorario;
    // "Seleção de Lançamentos" of the inpatient account.
    std::function<void(RegistroAtendimento& cadastro)> AbreFiltroLancamentos;
    // The record's focus colouring of its data controls (RegistroAtendimento::DestacaCampoFocado).
    std::function<void(RegistroAtendimento& cadastro)> DestacaCampoFocado;
    // The record's composite report "Relatorios", prepared and previewed.
    std::function<void(RegistroAtendimento& cadastro)> Relatorios;
    // "Transferência de Mat/Med entre Tratamentos" for the attendance, modally.
    std::function<void(RegistroAtendimento& cadastro, int codigocps)> AbreTransfTrat;
    // The record's "Enviar para Impressora" (CheckBox1): print at once rather than preview.
    std::function<bool(RegistroAtendimento& cadastro)> EnviarParaImpressora;
    // The print forms of the record's print menus, each previewed over the shared
    // attendance by its owner: the wristbands (standard, "DASCON", model 3), the large
    // label, the TISS SADT and other-expenses guides, the dental account (printed at once
    // when `direto`), the inpatient account dialog, and the nursing-history front and back
    // added to a composite report. (The health-secretariat receipt is the record's
    // Ganchos_CadCPS().ReciboSecretariaSaude.)
    std::function<void(RegistroAtendimento& cadastro)> EtiquetaPacPulseira, EtiquetaPacPulseiraDascon, EtiquetaPacPulseira3,
        Ficha_CPSAg, GuiaSADT, GuiaOutrasDespesas;
    std::function<void(int codigocps, bool direto)> ContaOdonto;
    std::function<void(const PedidoContaInternamento& pedido)> ContaInternamento;
    std::function<void(report::CompositeReport& composto)> HistoriaEnfermagem;
    // The supplier lookup of the inpatient materials' supplier column: the chosen
    // supplier's code, 0 when none was chosen.
    std::function<int(QWidget* dono)> ConsultaFornecedor;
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
    explicit TCad_CPSConta(RegistroAtendimento& cadastro);
    ~TCad_CPSConta() override;

    // The account side built into a record, null when it has none.
    static TCad_CPSConta* De(const RegistroAtendimento& cadastro);

    RegistroAtendimento& Cad;

    // ------------------------------------------------------------ "Conta-F7"
    QTabWidget* PageControl2;
    QWidget *TabSheet1, *TabSheet2, *tsAIH;
    // The AIH frame of the SUS billing on the tab "SUS - AIH".
    TFrLancaAIH* FrLancaAIH1 = nullptr;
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
    TGradeConta* DBGridInter2;
    TGradeConta *DBGridInter3, *DBGrid32;
    QLabel* LDiasInt;
    QPushButton *SpeedButton39, *SpeedButton37, *SpeedButton36, *SpeedButton43, *SpeedButton41, *SpeedButton40,
        *SpeedButton33, *SpeedButton34, *SpeedButton8, *w_RetiraDataEnvio;
    QMenu *Menu3, *Menu4, *MenuMatMedInt;
    QAction *MostarColunadoCodAMBdoMeioMagnetico1, *ExibirCdigoTissInt;
    QPushButton *SpeedButton38, *SpeedButton63, *IncluirTrat;
    QAction *Calcular20Doppler1, *TratOrigem, *TratOrigem2, *TransfereProcedimentos, *CopiarMatMedSelecionados1,
        *Recalcular1, *TransfereProcedTrata, *IncluirTratamentocomplementaraFatura1;

    // F4 of the record: the SUS procedure insertion.
    QAction* ActInsProcedimentoSUS;

    // ------------------------------------------------------------ keys and lookups
    bool GridProcedimentoKeyDown(QKeyEvent& tecla);
    bool GridMatMedKeyDown(QKeyEvent& tecla);
    void GridProcedimentoKeyUp(QKeyEvent& tecla);
    void GridMatMedKeyUp(QKeyEvent& tecla);
    // Enter in one of the four item grids walks the row; the key ends there.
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

    // ------------------------------------------------------------ SUS tab and header
    void tsAIHShow();
    // The search list's attendance: the frame's performed procedures follow its AIH.
    void RecarregaProcedimentosAIH();
    void ProcedimentosCalcFields(db::DataSet& procedimentos);
    // Leaving the TISS attendance type; false refuses the exit.
    bool DBEdit18Exit();
    void SpeedButton55Click();
    void SpeedButton4Click();
    void cbApropriarEnter();

    // ------------------------------------------------------------ "Conta-F10"
    bool DBGridInter2KeyDown(QKeyEvent& tecla);
    bool DBGridInter3KeyDown(QKeyEvent& tecla);
    bool DBGrid32KeyDown(QKeyEvent& tecla);
    void DBGridInter3KeyUp(QKeyEvent& tecla);
    void DBGridInter2EditButtonClick(const QString& campo);
    void DBGridInter3EditButtonClick(const QString& campo);
    void DBGrid32EditButtonClick(const QString& campo);
    void DBGridInter2DblClick();
    void DBGridInter2CellClick();
    void DBGridInter3DblClick();
    void DBGridInter3Enter();
    void DBGridInter3Exit();
    void PageControl4Change();
    void Tela3Enter();
    void TabSheet4Show();
    void Menu3Popup();
    void xInter2DataChange();
    void xInter31DataChange();
    void xInter32DataChange();
    void SpeedButton38Click();
    void SpeedButton63Click();
    // The current time; tests set it.
    std::function<QDateTime()> Agora = [] { return QDateTime::currentDateTime(); };

    // ------------------------------------------------------------ sorting
    void GridProcedimentoTitleClick(int coluna);
    void GridMatMedTitleClick(int coluna);
    void DBGridInter2TitleClick(int coluna);
    void DBGridInter3TitleClick(int coluna);
    void DBGrid32TitleClick(int coluna);

    // ------------------------------------------------------------ moving items
    void TransfereProcedimentosClick();
    void TransfereProcedTrataClick();
    void TratOrigemClick();
    void TratOrigem2Click();
    void IncluirTratamentocomplementaraFatura1Click();
    void sp_TransferProcedimentoClick();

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
    QString Coluna17;     // the same for the inpatient grid's paid-at-the-act column
    bool WorkList = false;
    quint16 Transfere = 0;      // 3 while copied items wait for their period
    QString NumeroTransfere;    // their keys, ", " between them
    QString TratamentoOrigem;   // the period they were copied from
    bool TransfereMatMed = false;

    // ------------------------------------------------------------ charge flags and packages
    // (xCadCPSContaCobranca.cpp)
    QAction *d1 = nullptr, *ColocaritensdematmedparacobrarS1 = nullptr, *ColocartodosositensparacobrarN1 = nullptr,
            *ColocartodosositensparacobrarS1 = nullptr;
    QPushButton *SpeedButton50 = nullptr, *SpeedButton11 = nullptr;
    void d1Click();
    void ColocaritensdematmedparacobrarS1Click();
    void ColocartodosositensparacobrarN1Click();
    void ColocartodosositensparacobrarS1Click();
    void SpeedButton47Click();
    void SpeedButton50Click();
    void SpeedButton28Click();
    void w_CodAtendKeyUp(QKeyEvent& tecla);
    void SpeedButton11Click();
    // A package key: ten characters are the SUS group and the code, any other only the code.
    struct ChavePacote {
        QString grupo, codigo;
    };
    static ChavePacote PartesDaChave(const QString& chave);

    // ------------------------------------------------------------ percentages and item commands
    // (xCadCPSContaPercentuais.cpp)
    enum class Percentual {
        Doppler20, Doppler40, DopplerColorido100, Inter20Doppler, Inter50, Inter70, Inter80Ressonancia, Novo70,
        Novo80Ressonancia, CirurgiaMultipla
    };
    QAction *Cacularosx40 = nullptr, *Calcular100doDopplerColorido1 = nullptr,
            *Calcularos70doDopplereIncluirnovoProcedimento1 = nullptr,
            *IncluirnovoProcedimentoecalcular80sobresonncia1 = nullptr, *RecalcularCirurgiaMultiplas75 = nullptr,
            *RecalcularCirurgiaMultiplas60 = nullptr, *RecalcularCirurgiaMultiplas50 = nullptr,
            *Calcular50somentesobreProcedimento1 = nullptr, *Calcular70somentesobreProcedimento1 = nullptr,
            *Calcular80paraRessonncia1 = nullptr, *VldoFilme1 = nullptr, *N1 = nullptr;
    QPushButton *SpeedButton20 = nullptr, *SpeedButton44 = nullptr;
    // One command of the family; `tag` is the multiple-surgery percentage.
    void AplicaPercentual(Percentual comando, int tag = 0);
    void CPS2CODIGOAMBValidaAcrescimo(db::Field& campo);
    void Inter3CODIGOAMBValidate(db::Field& campo);
    void VldoFilme1Click();
    void N1Click();
    void RadioGroup1Click(const QString& parte);
    void SpeedButton20Click();
    void SpeedButton44Click();

    // ------------------------------------------------------------ audit and disallowances
    // (xCadCPSContaGlosas.cpp)
    QAction *Audittipos = nullptr, *GlosaTipo = nullptr, *Tipoaudit = nullptr, *InluirAuditoria1 = nullptr;
    QPushButton *BitBtn9 = nullptr, *BitBtn10 = nullptr, *BitBtn11 = nullptr, *BitBtn15 = nullptr, *BitBtnRel = nullptr;
    void AudittiposClick();
    void GlosaTipoClick();
    void TipoauditClick();
    void InluirAuditoria1Click();
    void BitBtn9Click();
    QString TextoAuditoriaPeriodo();
    void BitBtn10Click();
    void BitBtn11Click();
    void BitBtn15Click();
    void w_SituacaoChange();
    void Action5Execute();
    void BitBtnRelClick();

    // ------------------------------------------------------------ recalculation
    // (xCadCPSContaRecalculo.cpp)
    QAction *RecalcularInternamento1 = nullptr, *ReorganizarDatapeloFechamentodaParcela1 = nullptr;
    // "Recalcular valores do CPS": each item's own code assigned again, quantities kept.
    void SpeedButton30Click();
    void SpeedButton60Click();   // "Lançar Ficha de Gasto", then a quiet recalculation
    void RecalcularInternamento1Click();
    void ReorganizarDatapeloFechamentodaParcela1Click();
    void Recalcular1Click();
    TFichaGasto* FichaGasto = nullptr;   // made at its first use

    // ------------------------------------------------------------ the list panel's commands
    // (xCadCPSContaLista.cpp) over Dados.CPSPesquisa; the conversion and the plan category
    // (xCadCPSContaConversao.cpp).
    QPushButton *SpeedButton22 = nullptr, *SpeedButton46 = nullptr, *SpeedButton6 = nullptr, *SpeedButton25 = nullptr,
                *SpeedButton51 = nullptr, *BotaoCOp = nullptr, *SpeedButton61 = nullptr, *SpeedButton58 = nullptr;
    QWidget* Panel18 = nullptr;   // the list panel's posting of one procedure (hidden)
    QLineEdit *EdCodProc = nullptr, *Edit1 = nullptr;
    // Which listed attendances each command takes: the recalculation, the totals (the
    // row's FATURA as text) and the new save of private attendances.
    static bool FiltroRecalculo(bool particular);
    static bool FiltroTotais(const QString& fatura, bool particular);
    static bool FiltroConfirmaParticular(bool particular, int fatura, int usuario);
    void SpeedButton22Click();
    void SpeedButton46Click();
    void SpeedButton6Click();
    void SpeedButton25Click();
    void SpeedButton51Click();
    void BotaoCOpClick();
    void SpeedButton61Click();
    void SpeedButton58Click();
    // The plan-category code CPS1.MAQUINETA at save, from the first rule that applies.
    void DefineCategoriaGuiaPlano();

    // ------------------------------------------------------------ print and form launchers
    // (xCadCPSContaLancadores.cpp)
    QMenu* Etiquetas1 = nullptr;   // "&E - Etiquetas" of PopAtendimento
    QAction *HZebraHC100Pulseira1 = nullptr, *KBioVorstalPulseira1 = nullptr, *KEtiquetaGrande1 = nullptr,
            *N5GuiadeAutorizacaoInternacao1 = nullptr, *N9GuiadeAutorizaoparaInternao1 = nullptr,
            *AGuiaProcedimentoSADTFrenteTISS1 = nullptr, *N11ContaOdonto1 = nullptr, *Paciente1 = nullptr,
            *Acompanhante1 = nullptr;
    QPushButton* BitBtn7 = nullptr;   // "Conta de Internamento"
    void HZebraHC100Pulseira1Click();
    void KBioVorstalPulseira1Click();
    void KEtiquetaGrande1Click();
    void KFichadeObito1Click();
    void N9GuiadeAutorizaoparaInternao1Click();
    void AGuiaProcedimentoSADTFrenteTISS1Click();
    void N11ContaOdonto1Click();
    void BitIntClick();
    void Paciente1Click(const QAction& entrada);
    void BitBtn13Click();
    void CompositeAddReports(report::CompositeReport& composto);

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

    // The lookups of the buttons the item grids share (mat/med, professional, business
    // unit, disallowances): false for another column.
    bool escolhePorBotao(db::DataSet& itens, const QString& campo);
    void criaAIH();
    void criaHistorico();
    void criaInternacaoEventos();
    void criaOrdemEPintura();
    void criaPintura();
    static bool unidadesNaInternacao();
    // The discount asked and written into the current item, which is posted.
    void gravaDescontoDoItem(db::DataSet& itens);
    void gravaGlosaDoAtendimento(const QVariant& atendimento, const QString& coluna);
    void posicionaPlanoDoPeriodo(bool sempre);
    void escreveProcedimentoInter(const QString& letra);
    void abreItensDaPagina();
    void ordena(db::DataSet& itens, int linhaOrdem, const QString& clausula);
    void lancaDiaria(const QString& codigo, const QDate& dia);
    // The sent-account guard of a period: its message; false refuses all but the master user.
    bool guardaPeriodo(const QVariant& envio, const QVariant& fatura);
    void carregaAtendimento(const QVariant& codigocps);
    void criaAuditoriaECobranca();
    void criaPercentuais();
    void flagsMatMedInter(const QString& alvo);
    void flagsMatMedAmb(const QString& alvo);
    void glosaSelecionados(TGradeConta& grade);
    // Each item of the dataset once, in its order, found by its key (the item's own rules
    // may move the cursor); an item that refuses leaves no pending edit and stops the walk.
    static void paraCadaItem(db::DataSet& itens, const QString& chave, const std::function<void()>& passo);
    void recalculaAmbulatorio();
    void recalculaInternacao();
    void criaLista();
    void criaRecalculo();
    void criaLancadores();
    // The list from its current (or first) row: the plan of each row positioned, the rows
    // that pass the filter loaded into the record before the action.
    void percorreLista(bool doPrimeiro, const std::function<bool(db::DataSet& linha)>& filtro,
                       const std::function<void()>& acao);
    void atualizaCO();
    void lancaItemCO(util::Currency co);

    TFormBarraCodigoAmb* barras_ = nullptr;
    TFDeletados_CPSINT* deletados_ = nullptr;
    TInsProcedimentoSUS* insProcedimentoSUS_ = nullptr;
    bool preenchendoPartes_ = false;
};

// The plain row colours of the account's list grids: odd rows pale blue, the selection in
// the system's highlight colours. The record registers its list grids with it.
void PintaGradeSimples(ui::DBGrid& grade);

// Builds the account pages into the record (the hook the record calls at creation).
void CriaPaginasConta(RegistroAtendimento& cadastro);
