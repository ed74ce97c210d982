// The private part of the nursing chart: its components and the state of its rules, which
// only the chart's own files use. The public header names the chart's face (its openers,
// commands, datasets, and the accessors of the components others reach).
#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include "inpatient/nursing/chart/xCadEnfermagem.h"

struct TCad_Enfermagem::Private {
    // ------------------------------------------------------------ bottom bar
    QFrame* PanelBottom;
    QAction *ActIncluir, *ActEditar, *ActGravar, *ActCancelar;
    QPushButton *Incluir, *Alterar, *Excluir, *Confirmar, *NaoConfirmar, *Copiar, *BtnControleDispositivos, *BitBtn1,
        *TodosdoServico, *BitBtn3, *btUci, *BtnSinais, *BotaoAssinaturaAvancada, *Evolucao_uti, *BotaoAuditoria;
    QCheckBox *CheckBox1, *CheckBox6, *cbModelo2, *cbAssinar;
    QFrame* PanelBTUCI;
    QLabel* w_interconsulta;
    QLabel *ImageCovid, *ImagePulmao;

    // ------------------------------------------------------------ tabs
    QTabWidget* PageControl1;
    QWidget *TabEnfermagem, *TabMedica, *TabNutricao, *TabFisio, *TabSSocial, *TabPsicologia, *TabFonoaudiologia,
        *TabFarmacia, *TabOdontologia, *Controle, *TabSv, *TabSheet22, *TabSheet1, *PlanoTerapeutico, *TabAlergias,
        *TabImagens;
    QTabWidget* TabEnfermagem2;
    QWidget *Fichas, *Avaliacoes, *TabDiagnostico, *TabEvolucaoEnf, *CtrlDispositivo, *TabAnotacaoEnf, *TabSheet3,
        *TabEvolucaoRN, *TabCurativo, *Escalas;
    QTabWidget* PageControl2;
    QWidget *TabMedico, *TabDiarista, *TabMedEspecialista, *TabSheet5, *TabDrogasContinuas, *TabAntibiotico,
        *TabVentilacao, *TabOutrasInformacoes, *TabCCIH, *TabExames, *tsLaudo, *TabInterconsultas;
    QTabWidget* PageControl3;
    QWidget *TabSheet10, *TabSheet11;
    QTabWidget* PageControl5;
    QWidget *TabSheet17, *TabSheet18, *TabSheet24;
    // Evolution editors, bound to CONTEUDO (to Texto for notes of the web editor).
    ui::DBRichEdit *w_TextoEnf, *w_TextoAnotacao, *w_TextoRN, *w_Texto2, *w_Texto3, *w_Texto4, *w_TextoNutricao,
        *w_TextoFisio, *w_TextoSS, *w_TextoPsicologia, *w_TextoFono, *w_TextoFarmacia, *w_TextoOdonto;
    // The lists of the evolution tabs, all on DataSource, and the action buttons of the
    // tabs the bottom bar does not serve.
    QList<ui::DBGrid*> GradesEvolucao;
    QList<QPushButton*> BotoesProprios;
    // Patient-wide boxes and observation boxes.
    QCheckBox *TudodoPaciente, *CheckBox17, *CheckBox18, *CheckBox19, *Tudodopaciente_anotacao;
    QCheckBox *CheckBox12, *CheckBox13, *CheckBox14, *CheckBox15, *MostraOBSRN;
    QList<QFrame*> PaineisObservacao;
    // "Proj. Ter."
    ui::DBMemo *w_PlanoDiag, *w_PlanoTerap;
    // Frames of other subsystems.
    QuadroCurativo* QuadroCurativo1 = nullptr;
    QuadroHistorico* frProntuario1 = nullptr;
    BancoImagensQuadro* BancoImagens1 = nullptr;

    // ------------------------------------------------------------ assessments and scales
    ui::DBGrid* DBGrid3;
    QPushButton *b_GLASGOW, *b_RASS, *b_RAMSAY, *b_Nix, *b_Maddox, *b_Braden, *b_morse, *b_FUGULIN, *b_FLEBITE,
        *b_INFECCAO, *b_tevClinico, *b_tevCirurgico, *b_NEWS, *b_BARTHEL;
    // The scale forms, created on their first opening and kept with the chart.
    TEscala *EscalaGlasgow = nullptr, *EscalaRass = nullptr, *EscalaRamsay = nullptr, *EscalaNix = nullptr,
            *EscalaMaddox = nullptr, *EscalaBraden = nullptr, *EscalaMorse = nullptr, *EscalaFugulin = nullptr,
            *EscalaFlebite = nullptr, *EscalaNews = nullptr, *EscalaBarthel = nullptr, *EscalaInfeccao = nullptr,
            *EscalaBronco = nullptr;
    TEscalaTEV *EscalaTevClinico = nullptr, *EscalaTevCirurgico = nullptr;
    // The assessment's controls by column, the content of each section (1 to 9 at 0 to 8).
    QHash<QString, QWidget*> ControlesAvaliacao;
    QList<QWidget*> SecoesAvaliacao;
    QFrame* Panel87 = nullptr;   // section 9, the free evolution text
    QList<QToolButton*> NavegacaoAvaliacao;
    QPushButton *BotaoImprimirAvaliacao, *BotaoAuditoriaAvaliacao;
    QCheckBox* ImprimeAvaliacaoDireto;

    // ------------------------------------------------------------ "Diagnóstico"
    ui::DBGrid* DBGrid17;
    ui::DBText* w_NomeDiagnostico;
    QuadroProntuarios* FrProntuarios1 = nullptr;
    QPushButton* BotaoImprimirDiagnostico;
    QCheckBox* Todos;

    // ------------------------------------------------------------ "Escalas"
    QList<GraficoEscala> Graficos;
    QCheckBox* CheckBox20;   // "Exibir Legenda"

    // ------------------------------------------------------------ "Riscos"
    ui::DBGrid* GridAlergias;
    QLabel *w_MorsePriValue, *w_MorseUltValue, *w_BradenPriValue, *w_BradenUltValeu, *w_NewsPriValue,
        *w_NewsUltValue, *w_BroncoPriValue, *w_BroncoUltValeu, *w_FlebitePriValue, *w_FlebiteUltValue,
        *w_InfPriValue, *w_InfUltValue, *w_TEV_Ini, *w_TEV_Fim, *w_TEV1_INI, *w_TEV1_FIM;
    QPlainTextEdit *Memo1, *MensagemTEV1, *MensagemTEV2;
    QPushButton *BtnNewsRisco, *BtnQuedaRisco, *BtnLPPRisco, *BtnBroncoRisco, *BtnInfeccaoRisco, *BtnFlebiteRisco,
        *BtnTevClinicoRisco, *BtnTevCirurgicoRisco;

    // ------------------------------------------------------------ intensive-care registers
    ui::DBGrid *DBGridCulturas, *DBGridDrogas, *DBGridAntibioticos, *DBGridVentilacao, *DBGridAcentral,
        *DBGridVentilacaoFisio;
    QList<RegistroUTI> RegistrosUTI;

    // ------------------------------------------------------------ "CCIH/Infecto"
    QTableWidget* GridResumoAntibioticos;   // "Antibiotico", "Inicio", "Fim"
    ui::DBGrid *DBGridTabAntibioticos, *DBGridMapaCultura;
    QPushButton* SpeedButton19;   // "Exibir laudo" of the cultures
    QList<QPushButton*> BotoesTabelaAntibiotico;

    // ------------------------------------------------------------ "Exames"
    ui::DBGrid* DBGridExames;
    ui::SeriesChart* GraficoExames;
    QRadioButton *RadioTodos, *RadioForaIntervalo;   // "Resultados dos Exames"
    QComboBox* TipodeGrafico1;   // "Pontos", "Linha Fina", "Linha", "Barras"
    QScrollArea* ScrollExames;
    QList<QCheckBox*> CaixasExames;
    QPushButton *BotaoDesmarcartudo, *BotaoMarcartudo;

    // ------------------------------------------------------------ "Resultado Exames"
    QTabWidget* PageControlLaudos;
    QWidget *TabResultados, *TabTabulados, *TabDesktop;
    ui::DBGrid* DBGridExamesSolicitados;
    QTableWidget* GridTabulados;
    QLineEdit* wPesqExame;
    QPushButton* SpeedButton12;   // "Exibir laudo"

    // ------------------------------------------------------------ "Interconsultas"
    ui::DBGrid* DBGridInterconsulta;
    ui::DBRichEdit *w_ResultadoInterconsulta, *w_Justificativa;
    QRadioButton *InterPendentes, *InterAvaliados, *InterTodos;
    QPushButton* Button1;   // "Concluir Interconsulta"

    // ------------------------------------------------------------ "TabSv"
    ui::SeriesChart* GraficoSV;
    QComboBox* TipodeGrafico;   // "Linha Fina", "Pontos", "Linha", "Barras"

    // ------------------------------------------------------------ "Fisio"
    QList<QPushButton*> BotoesCobrancaFisio;   // CobrancaFisio1 ... CobrancaFisio5
    ui::DBGrid* DBGridFisioterapia;
    QPushButton* SpeedButton11;   // "Exibir Admissão"

    // ------------------------------------------------------------ reading aloud
    QList<QPushButton*> BotoesLerTexto;

    // ------------------------------------------------------------ "Controle"
    ui::DBGrid *DBGrid14, *DBGrid13;
    QLabel* w_Balanco;
    QFrame *PanelDrogas, *PanelDrenos;
    QPushButton *BtnTodos, *BtnSoSinaisVitais, *BtnOutros, *BtnBalancoHidrico;
    TEscalaDor* EscalaDor = nullptr;   // the pain picker, made on first use

    // ------------------------------------------------------------ devices and haemodialysis
    QTabWidget* PageControlDispositivos;
    QWidget *TabCtrlControle, *TabFolhaHemodialise, *TabCatalogoDispositivos;
    ui::DBGrid *DBGridCtrlDispositivo, *DBGridHemodialise, *DBGridDispositivos;
    QMenu* PopupDispositivo;
    QAction *DataTrocaDispositivo, *LimparDataHora;
    TRelControleDispositivo* RelControleDispositivo = nullptr;   // made on first use

    // ------------------------------------------------------------ "Passagem Plantão"
    ui::DBGrid* DBGridPlantao;
    QPushButton *Incluir2, *Alterar2, *Excluir2, *Gravar2, *Cancelar2, *BtnImprimirPlantao;
    QCheckBox *DiretoPlantao, *TodasPassagens, *PorAla;
    QDateEdit* DataReferencia;
    QComboBox* ComboAla;   // ALAS.A_ALA as item data
    TRelPassaPlantao* RelPassaPlantao = nullptr;

    // ------------------------------------------------------------ "Nutrição" > "Prescrição"
    QPushButton *IncluirNutri, *AlterarNutri, *ExcluirNutri, *GravarNutri, *CancelarNutri, *spCalcFormulaPaciente,
        *RegistroAnterior, *ProximoRegistro, *ImprimirNutri;
    ui::DBRichEdit* w_EvolucaoNutri;   // the nutrition note, read only
    QLineEdit* w_KH;
    TRelPrescNutri* RelPrescNutri = nullptr;
    // "Sinais Vitais" of the bottom bar and "Evolução Médica UTI".
    TFiltroSinaisVitaes* FiltroSinaisVitaes = nullptr;

    // ------------------------------------------------------------ evolution prints
    // The physician and dentistry lists' menu: "Todas", "Ficha de Referência",
    // "Ficha de Contra-Referência".
    QMenu* PopupMenu1 = nullptr;

    // ------------------------------------------------------------ physician tab
    // "Escolher um modelo", "Incluir a Favoritos" and the font button of the physician,
    // diarist and specialist pages (2, 3 and 4, after their editors).
    QPushButton *EscolherModelo2, *EscolherModelo3, *EscolherModelo4, *IncluirFavoritos2, *IncluirFavoritos3,
        *IncluirFavoritos4, *BotaoFonte3, *BotaoFonte4;
    QCheckBox* DiretoUCI;   // the UCI panel's "Direto p/ Impressora", hidden

    // ------------------------------------------------------------ "Eventos" and "Histórico"
    ui::DBGrid *DBGridEventosProntuario, *DBGridEventos;
    QTabWidget* PageControlHistorico;
    QWidget *TabDadosHistorico, *TabListagemHistorico;
    QScrollArea* ScrollDados;
    QLabel* EstadoHistorico;
    QToolButton *BitBtn7, *BitBtn8, *BitBtn10, *BitBtn11;   // first, previous, next, last
    QPushButton *ImprimirHistorico, *ColapsarGrupos, *AuditoriaHistorico;
    ui::DBGrid* DBGridHistorico;
    HistoricoEnfermagemCarta* HospedeHistorico = nullptr;   // owned by the chart
    TConsultaFrases2* ConsultaFrases2 = nullptr;   // created on the first F1
    TRotaSepse* RotaSepse = nullptr;               // created on the first notice

    // ------------------------------------------------------------ state
    Estatus estatus = Estatus::Nenhum;
    bool criando_ = false;
    int linhaExcluida_ = 0;
    bool filtroPaciente_ = false;
    QHash<QWidget*, AcoesBarraEnfermagem> acoesAbas_;
    ui::DBRichEdit* editorFrases_ = nullptr;
};
