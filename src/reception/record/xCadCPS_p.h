// The attendance record's private part: the controls, datasets and state only its own
// handlers reach. Included by the record's own source files alone; the forms above the
// record go through RegistroAtendimento, its hooks and, in their tests,
// RegistroAtendimentoTeste.
#pragma once

#include <QColor>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <memory>

#include "reception/record/xCadCPS.h"

struct TCad_CPS::Private {
    // ------------------------------------------------------------ header handlers
    std::unique_ptr<TEscRevisao> EscRevisao;   // made at its first use

    // ------------------------------------------------------------ account prints
    QAction *N3ContaMdicaII1 = nullptr;

    // ------------------------------------------------------------ receipts and the financial tab
    QAction *N7Recibo1 = nullptr;   // "&7 - Recibo" of the print menu

    // ------------------------------------------------------------ data sources (Dados)
    db::DataSource *xCPS5 = nullptr, *DataSource2 = nullptr, *xCPSNUT = nullptr, *xCPSProntuario = nullptr,
        *DataSource1 = nullptr, *xConvPlano = nullptr, *xCPSPesquisa = nullptr;

    // ------------------------------------------------------------ the form's own datasets
    db::DataSet *Prontuario = nullptr, *EspMed = nullptr, *OrigemPac = nullptr, *Medicos = nullptr,
        *ConsultaPacInternado = nullptr, *TissTipoSaida = nullptr, *PacienteLeito = nullptr, *Bancada = nullptr,
        *BancadaExame = nullptr, *Markting = nullptr, *CEPBloqueado = nullptr, *CepSUS = nullptr, *Imagp = nullptr,
        *vw_prontuario = nullptr;
    db::DataSource *xCPSOBS = nullptr, *xEscalaMedica = nullptr, *xExames = nullptr, *xEspMed = nullptr,
        *xProcedimentos = nullptr, *xListaPaciente = nullptr, *xDeletados = nullptr, *xTissTipoSaida = nullptr,
        *xMarkting = nullptr, *xAlas = nullptr, *xLeitos = nullptr, *xMotivoAltaTiss = nullptr,
        *xTipoAtendimentoTISS = nullptr;
    db::Statement *ExecSQL = nullptr;

    // ------------------------------------------------------------ panels and header
    QWidget *PanelTotais = nullptr, *PanelBottom = nullptr, *Panel12 = nullptr;
    QPushButton *SpeedButton18 = nullptr, *SpeedButton52 = nullptr;
    QLabel *w_Consultorio = nullptr, *Label36 = nullptr, *w_NumFatura = nullptr, *ImagemEnviado = nullptr;
    ui::DBText *DBText4 = nullptr;
    ui::DBEdit *w_UfCremebSol = nullptr;
    ui::DBText *DBText1 = nullptr;
    QPushButton *SB1 = nullptr, *SB3 = nullptr, *SB5 = nullptr, *SB6 = nullptr, *BotaoCID10 = nullptr,
        *SB_PesqCidProc = nullptr, *BotaoObstetrica = nullptr;
    QComboBox *w_TipodeGuia = nullptr, *w_Status = nullptr, *w_Pendencias = nullptr, *w_TipoDoenca = nullptr,
        *w_UndTempo = nullptr, *w_IndicaAcidente = nullptr, *w_UF = nullptr, *w_Maquineta = nullptr;
    QGroupBox *GrupoIntOutros = nullptr, *GBAuditoria = nullptr;
    QLabel *Label16 = nullptr, *Label76 = nullptr, *Label79 = nullptr, *Label84 = nullptr, *Label85 = nullptr,
        *Label30 = nullptr, *Label87 = nullptr, *w_Ds1 = nullptr, *Foto1 = nullptr;
    ui::DBEdit *DBEdit4 = nullptr, *DBEdit26 = nullptr, *DBEdit21 = nullptr;
    ui::DBLookupComboBox *w_TipoSaida = nullptr, *DBLookupComboBox4 = nullptr;
    QWidget *w_Rat = nullptr, *x_Rat1 = nullptr, *w_Rat1 = nullptr, *w_DataRat = nullptr, *x_DataRat = nullptr;
    QLabel *LabelEquipamento = nullptr;   // "Equip. de Monitorização"
    ui::DBEdit *w_EquipMonitor = nullptr, *w_UnidadeNegocio = nullptr;
    ui::DBCheckBox *w_ForaDoLeito = nullptr;
    ui::DBEdit *w_LocalGuia = nullptr, *DBEdit27 = nullptr;
    QPushButton *SpeedButton48 = nullptr, *SpeedButton49 = nullptr;

    // ------------------------------------------------------------ bottom
    QPushButton *BitBtn6 = nullptr, *BitBtn8 = nullptr, *BotaoBoletimInterna = nullptr, *SpeedButton62 = nullptr,
        *webServiceAutorizacao = nullptr, *SpeedButton64 = nullptr;
    QCheckBox *CheckBox7 = nullptr;

    // ------------------------------------------------------------ pages
    QWidget *tsCPSAutSol = nullptr, *TabSheet10 = nullptr, *TabSheet11 = nullptr;
    QWidget *PaginasInter = nullptr;   // what the account side built into "Conta-F10", else null
    QWidget *QuadroAuditoria = nullptr;
    ui::DBGrid *GridTodosCPS = nullptr, *DBGrid4 = nullptr, *GridDeletados = nullptr;

    // ------------------------------------------------------------ actions and menus
    QAction *ActImprimir = nullptr, *Action2 = nullptr, *Action3 = nullptr;
    QMenu *PopRotina = nullptr;

    // ------------------------------------------------------------ composite reports (xCadCPSCompostos.cpp)
    QPointer<CompostoCPS> QRPrescricao, QRCompositeReport2;
    // The pages those composites keep: the prescription part's two, made by its entry, and
    // the assessment's front and back.
    std::shared_ptr<TFicha_DRAZ_UPA_Prescricao_V1> FichaPrescricaoUPA1, FichaPrescricaoUPA2;
    std::shared_ptr<TFicha_AvaliacaoEnf> AvaliacaoEnf;
    std::shared_ptr<TFicha_AvaliacaoEnf1> AvaliacaoEnf1;

    // ------------------------------------------------------------ public fields
    QString xenfermariaparahospitaldia, xValidarAutorizacao;
    QString CodUNIMED;
    QString letras, DecimalSeparator, Coluna17, Coluna24, xquerdaralta, xReCalcContaInt, xOrigemGinec,
        xMudarCorCPSCancelado;
    QColor xColor;
    QPixmap Image2;   // the photo a new attendance starts with
    bool w_pediatriaparaneonatal = false, xPrimeiraVez = true, Ctrl_PodeDeletar = false;
    // "Verificar a Elegibilidade do Paciente" and the waiting panel of the TISS operations.
    QPushButton *SB4 = nullptr;

    // ------------------------------------------------------------ the raw labels (xCadCPSEtiquetas.cpp)
    std::shared_ptr<TFicha_CPSMD> FichaCPSMD;      // made at its first use

    // ------------------------------------------------------------ the internment page (xCadCPSInternamento.cpp)
    ui::DBEdit *w_UFCorrespondencia = nullptr;
    ui::DBCheckBox *w_DayHospital = nullptr;
    QCheckBox *CheckBox9 = nullptr;   // "Direto p/ Impressora" of the paediatric rules
    QPushButton *AlteraNut = nullptr, *GravaNut = nullptr, *CancelaNut = nullptr, *BotaoAuditoriaNutricao = nullptr;
    ui::DBGrid *GridMedAcompanhante = nullptr, *DBGrid3 = nullptr;
    ui::DBMemo *DBMemo11 = nullptr;

    // ------------------------------------------------------------ the exam shortcuts (xCadCPSExamesAtalhos.cpp)
    TDrenarExames *DrenarExames = nullptr;

    // ------------------------------------------------------------ the smaller prints (xCadCPSImpressosOutros.cpp)
    QAction *EAvisodeAlta1 = nullptr, *SolicitaodeDiria1 = nullptr, *SolicitaodeDiriadeAcompanhante1 = nullptr;

    // ------------------------------------------------------------ view and print handlers (xCadCPSVisao.cpp)
    QAction *AtestadodeCompra1 = nullptr;

    // ------------------------------------------------------------ the account print menu (xCadCPSMenuConta.cpp)
    QAction *N6ContaGEAP1 = nullptr, *N3 = nullptr, *Pronturio1 = nullptr;

    // ------------------------------------------------------------ internment prints (xCadCPSImpressos.cpp)
    QAction *Folhade1 = nullptr, *FolhadeInternaoeAltaemObstetriciaVerso1 = nullptr,
        *N5TermodeResponsabilidade1 = nullptr;

    // ------------------------------------------------------------ the state of the form's own handlers
    // Read at creation or kept by the handlers named after them.
    bool SelecionaPrioridade = false, WorkList = false, NaoTAB = false;
    QString NaoMostrarBiom, TipoEvolucao, xunidadenegocioamb, xunidadenegocioeme, xunidadenegocioint, xOrigemPAI,
        NumeroTransfere;
    QColor w_Colorido;
    qint16 Transfere = 0;
    int atendimentoMostrado_ = -1;   // the attendance of the last full refresh
    bool lendoDados_ = false;
    bool parametrosSolicitanteLidos_ = false;
    bool naoMostrarBiomLido_ = false;
    QString fotoCarregadaDe_;   // the image-bank owner of the photo shown

    // The sub-window of the main window's area the form stands in, null until its opener
    // made it; the parameter "FichaPostoSaude" read at creation.
    QMdiSubWindow* janela_ = nullptr;
    QString xFichaPostoSaude;

    // ------------------------------------------------------------ the controls, actions and menus
    QAction *N3ContaMdicaRX1 = nullptr;
    QAction *ExcluirRegistrosSelecionados1 = nullptr;
    QLabel *Label137 = nullptr, *Label91 = nullptr, *Label92 = nullptr;   // the fold marks, "-" or "+"
    QAction *PreSenha1 = nullptr, *erminal1 = nullptr, *GlosaDesconto1 = nullptr, *UnidadedeNegocio1 = nullptr,
        *ExibirColunaUnidadedeNgocio1 = nullptr;
    QPushButton *SpeedButton45 = nullptr;
    QLabel *LBLaudo = nullptr;   // the exam-report status of a military institution
    db::DataSet *CPSOBS = nullptr, *EscalaMedica = nullptr, *Inter4K = nullptr, *AtendAnterior = nullptr,
        *CPS6 = nullptr, *Deletados = nullptr, *MotivoAltaTiss = nullptr, *CPSOftalmo = nullptr,
        *NotaCirurgica = nullptr, *ListaPaciente = nullptr, *Alas = nullptr, *Leitos = nullptr;
    QWidget *Panel25 = nullptr;
    QPushButton *BotaoCodigo = nullptr, *BotaoNome = nullptr, *SpeedButton14 = nullptr, *w_Exames = nullptr,
        *SpeedButton65 = nullptr, *SpeedButton10 = nullptr;
    QLabel *lbFiltro = nullptr;
    ui::DBCheckBox *DBCheckBox1 = nullptr;
    QLabel *Label63 = nullptr, *Label34 = nullptr;   // "Plano", "Produto"
    QComboBox *w_ProdutoPSF = nullptr;
    QCheckBox *w_TipoFiltro = nullptr;
    ui::DBEdit *w_Produto = nullptr, *w_UltPagto = nullptr, *w_RCM = nullptr, *w_SolCNPJ = nullptr;
    ui::DBEdit *w_Convenio = nullptr, *w_Plano = nullptr, *w_Hora = nullptr, *w_Matricula = nullptr,
        *w_grupoSUS = nullptr, *w_Cid10 = nullptr;
    QPushButton *SB2 = nullptr, *SpeedButton13 = nullptr, *SpeedButtonGuia = nullptr, *SpeedButton32 = nullptr,
        *SpeedButton19 = nullptr, *SBEtiqueta = nullptr, *SpeedButton2 = nullptr, *SpeedButton3 = nullptr,
        *sbAtalhoObservacao = nullptr, *BotaoInterna = nullptr, *w_DS2 = nullptr;
    QComboBox *w_TipoAtende = nullptr, *w_Especialidade = nullptr, *w_TipoAtend1 = nullptr, *w_Origem = nullptr,
        *w_Motivo = nullptr;
    QGroupBox *GroupBox1 = nullptr, *GrupoGravidade = nullptr, *GrupoAlta = nullptr, *GrupoAns = nullptr,
        *GrupoOutros = nullptr;
    ui::DBRadioGroup *DBRadioGroup1 = nullptr;   // "Sintomático Covid"
    QLabel *Label7 = nullptr, *Label8 = nullptr, *Label83 = nullptr;
    ui::DBEdit *w_ValidadeGuia = nullptr;
    // The TISS discharge reason (TIPOALTATISS) from the reasons of the plan's TISS version.
    ui::DBLookupComboBox *w_MotivoAltaTiss = nullptr;
    QWidget *x_Rat = nullptr;
    // Header and "Outras Informações-F8" fields the plan may require or the keys fill.
    ui::DBEdit *w_HoraSaida = nullptr, *w_DataFatura = nullptr, *w_SolTipo = nullptr, *w_DataSol = nullptr,
        *w_Validade = nullptr, *w_CidObito = nullptr, *DBEdit22 = nullptr, *w_Autorizacao = nullptr;
    QLabel *Label10 = nullptr;   // "Validade"
    QPushButton *SpeedButton59 = nullptr, *SpeedButton35 = nullptr, *bbLanMarcaEmerg = nullptr;
    ui::DBGrid *XEDBGrid1 = nullptr;   // the secondary diagnoses
    QWidget *PanelAcompanhante = nullptr, *TabSheet6 = nullptr;
    QGroupBox *GroupBox3 = nullptr, *GroupBox2 = nullptr;
    ui::DBRichEdit *DBRichEdit3 = nullptr;
    QAction *SemBiometria1 = nullptr, *Reviso1 = nullptr;
    QLabel *Estado = nullptr;
    QPushButton *Button1 = nullptr, *Button4 = nullptr, *Incluir = nullptr, *Excluir = nullptr,
        *NaoConfirmar = nullptr, *BitBtn1 = nullptr, *BitBtn4 = nullptr, *BitBtn5 = nullptr, *BitBtn28 = nullptr,
        *w_TermoBirvo = nullptr, *w_FichaExame = nullptr, *webserviceCancela = nullptr, *wDa_Alta = nullptr,
        *SpeedButton53 = nullptr, *SpeedButton54 = nullptr;
    QCheckBox *CheckBox2 = nullptr, *CheckBox3 = nullptr, *CheckBox11 = nullptr;
    QWidget *Tela1 = nullptr, *Imagens = nullptr, *TabProntuario = nullptr, *TabSheet12 = nullptr,
        *TabSheet13 = nullptr;
    QWidget *TabSheet7 = nullptr, *TabSheet9 = nullptr, *tsAcompanhante = nullptr;
    QWidget *PaginasConta = nullptr;   // what the account side built into "Conta-F7", else null
    ui::DBGrid *DBGrid1 = nullptr;
    QPlainTextEdit *w_ObsTotal = nullptr;   // the record summary, plain text
    QAction *ActIncluir = nullptr, *ActCancelar = nullptr, *ActEditar = nullptr, *Action1 = nullptr,
        *Action4 = nullptr;
    QMenu *TipoProcedimento = nullptr, *PopExames = nullptr, *PopupMenuBiometria = nullptr, *PopTermo = nullptr;
    QAction *N3PronturioMdico1 = nullptr, *FichadeProntoAtendimentoParte11 = nullptr, *FichaPerscrio1 = nullptr;
    QAction *N1FichadeAtendimento2 = nullptr;
    QMenu *N6Personalizado1 = nullptr;
    QPushButton *BitBtn23 = nullptr, *BitBtn24 = nullptr, *BitBtnPresc = nullptr, *BitBtn160 = nullptr,
        *BitBtn17 = nullptr;
    QCheckBox *chkPDF = nullptr, *CheckBox25 = nullptr;   // "Gerar PDF", "Ass. Digitali."
    QPushButton *BitBtn14 = nullptr, *BitBtn2 = nullptr, *BitBtn20 = nullptr, *BitBtn21 = nullptr,
        *BitBtn25 = nullptr;
    QPushButton *BitBtn27 = nullptr, *BitBtnCtrl = nullptr, *BitBtn19 = nullptr, *BitBtn22 = nullptr,
        *BitBtn29 = nullptr;
    QCheckBox *CheckBox4 = nullptr, *CheckBox28 = nullptr, *CheckBox22 = nullptr, *CheckBox21 = nullptr,
        *CheckBox8 = nullptr, *CheckBox27 = nullptr, *CheckBox12 = nullptr, *CheckBox13 = nullptr,
        *CheckBox14 = nullptr, *CheckBox18 = nullptr, *CheckBox17 = nullptr, *CheckBox15 = nullptr,
        *CheckBox16 = nullptr, *CheckBox19 = nullptr, *CheckBox20 = nullptr;
    QAction *Cirurgica1 = nullptr;
    QMenu *EEtiquetas1 = nullptr;   // "&E - Etiquetas" of the attendance print menu
    QAction *N4Etiqueta1 = nullptr, *N10Etiqueta2 = nullptr, *IEtiquetadeAtendimentoPadroTREVANO1 = nullptr,
        *HEtiquetaCdigodeBarraLaboratrio1 = nullptr, *CImpressodeEtiquetas1 = nullptr,
        *MEtiquetaBematech1 = nullptr, *OEtiquetaGT420t1 = nullptr, *LEtiquetaGrandeModeloII1 = nullptr;
    QAction *DImpressodeEtiquetasAMB1 = nullptr, *N14EtiquetaCodigoBarraInternamento1 = nullptr,
        *NEtiquetaPulseiraGC420t1 = nullptr, *IEtiquetaGrandeModeloIII1 = nullptr, *ImpressodeEtiqueta1 = nullptr,
        *ExamesparaTubodeColeta1 = nullptr;
    QPushButton *SBEtiquetaExame = nullptr, *bbEtiqueDietaEnteral = nullptr;
    QPushButton *sbCopiaDadosANS = nullptr;
    ui::DBComboBox *w_Cidade = nullptr;
    QPushButton *SpeedButton31 = nullptr;
    ui::DBMemo *DBMemo7 = nullptr;
    QMenu *N8FormulariosSUS1 = nullptr;   // "&8 - Formulários do SUS"
    QMenu *N7RequisicaoExames1 = nullptr;   // "&7 - Requisição de Exames"
    QAction *FichaApac = nullptr;
    QAction *N9ImpressosMedicos1 = nullptr;
    // Entries whose print forms have no layout yet: shown in their menus, disabled.
    QAction *PrNatal1 = nullptr, *PrNatalVerso1 = nullptr, *FichaBerarioFrente1 = nullptr,
        *EvoluoMedicaInternao1 = nullptr;
    QPushButton *SpeedButton1 = nullptr;   // built on "Conta-F10" when its page has the period commands
    QAction *N2FichadeAcompanhamento1 = nullptr, *N4ControledaFisioterapia1 = nullptr;
    QAction *I1 = nullptr;   // "G - Evolução Médica"
    QAction *ExibirCustodoMatMed1 = nullptr, *AlteraoTipodeFatura1 = nullptr,
        *JGuiadeEncaminhamentoPlanserv = nullptr, *Parceiro1 = nullptr, *ExibirCampoCusto1 = nullptr,
        *ExameSelecionado1 = nullptr;
    QMenu *DFichasEnfermagem1 = nullptr;
    ui::DBEdit *w_DataAutoriza = nullptr;
    QPushButton *BotaoAjuda = nullptr;
    QAction *N1ContaPadro1 = nullptr, *N7ContaSomenteCobranaPrpria1 = nullptr, *GuiaConsulta1 = nullptr,
        *GuiaProcedimento1 = nullptr, *N7GuiaProcedimentoSADTVersoTISS1 = nullptr,
        *GuiadeOutrasDespesas1 = nullptr, *GuiadeHonorrioIndividual1 = nullptr, *N9GuiasTISSGeral1 = nullptr,
        *N10ContaMedicaII1 = nullptr, *N11ContaOdonto1 = nullptr, *N12RascunhoAIH1 = nullptr,
        *PronturioConfia1 = nullptr;
    QLabel *Label6 = nullptr;
    QCheckBox *CheckBox5 = nullptr;   // "Direto p/ Impressora" beside the cover
    QPushButton *BitBtn18 = nullptr;   // "Capa Inter."
    QPushButton *BitBtn26 = nullptr;
    QAction *IrparaCadastrodeProcedimento1 = nullptr, *irparaCadastrodeProcedimentos1 = nullptr;
    db::DataSet *Exames = nullptr;
    ui::DBEdit *DBEdit1 = nullptr;
    QPushButton *SpeedButton30 = nullptr;
    ui::DBEdit *w_Paciente = nullptr;
    ui::DBEdit *DBEdit2 = nullptr, *DBEdit3 = nullptr, *DBEdit5 = nullptr;
    QPushButton *Button2 = nullptr, *Button3 = nullptr;
    QTabWidget *PageControl3 = nullptr;
    QWidget *Tela2 = nullptr, *TodosCPS = nullptr;
    QWidget *Acompanhante = nullptr;
    // ------------------------------------------------------------ exam requests by procedure type
    // The type entries of TipoProcedimento ("A-Aparelhos Especiais" ... "@ -Todos"), in menu order.
    QList<QAction*> EntradasTipoProcedimento;
    // ------------------------------------------------------------ mandatory fields and focus colours
    // The colour of a field the plan requires (set at creation, never changed).
    QColor CorObrigatorio{226, 226, 197};
    // ------------------------------------------------------------ the attendance header's source (Dados->CPS1)
    db::DataSource* xCPS1 = nullptr;
    // ------------------------------------------------------------ prints of the record
    // The OPME request's form, made on first use and kept with the record (the general
    // record prints it after the click).
    std::shared_ptr<TRelatorioOPME> RelatorioOPME;
    // Composite reports joined into one print job; the close releases the last two.
    QPointer<CompostoCPS> Relatorios3, Relatorios4;
    // The composite reports made by their first use and kept while the record lives.
    QPointer<CompostoCPS> Relatorios2, Relatorios_transfusao, FichaGTAComp;
    // ------------------------------------------------------------ the requester, the assessment and the signature
    QString cpfsolicita;
    QString codavalpublic, xLeitoEmergencia;
    bool Assinatura = false, BloqueaMatMedAMBEMG = false, BloqueaMatMedINT = false;
    std::shared_ptr<TFicha_CPS> FichaCPS;   // made at its first use
};
