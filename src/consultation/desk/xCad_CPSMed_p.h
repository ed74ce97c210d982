// The private part of the physician's desk: what only the desk's own files (and the tests
// that drive it) use. It holds the desk's components and state (TCad_CPSMed::Private,
// reached as d_), the components' classes, whose accessors the public header only
// declares, and the helpers shared between the desk's concerns. A change of layout or of
// a cached setting rebuilds only this folder and its tests.
#pragma once

#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>
#include <QTabWidget>
#include <QTimer>
#include <QVariant>

#include "consultation/desk/xCad_CPSMed.h"
#include "data/xServicoAssinatura.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBRichEdit.h"
#include "platform/ui/DBText.h"

// A cell of the prescription items: background, text colour and, for the flag columns,
// the icon of ImagensPrescricao (-1: an empty picture).
struct CelulaPrescricao {
    QColor fundo, fonte;
    bool comIcone = false;
    int icone = -1;
};

// The text of an evolution kind (EVOLUCAOENF.TIPO); empty for an unknown one.
QString TextoTipoEvolucao(const QString& tipo);
// Stools are typed as nothing or one to four "+".
bool DejecaoValida(const QString& valor);
// The gestational age of `dias` days since the last menstruation.
QString TempoGravidez(int dias);

// The consultation procedure the desk posts by itself: CodigoConsultaMed, ten digits of
// SUS group and procedure, or the installation's default.
QString CodigoConsultaAutomatica();

// The desk's professional for the agenda: set at creation and at every conclusion.
extern int MedicoDaMesa;

// The icon of an appointment's status in the agenda: 1 without a status, 7 (preferential)
// for a patient of 65 or more ready or late, else the status itself.
int IconeStatusAgenda(const QVariant& status, int idade);

// The components and state only the desk's own files use.
struct TCad_CPSMed::Private {
    // ------------------------------------------------------------ top pages
    QWidget* BancoImagensPront = nullptr;
    QWidget* BancoImagensPac = nullptr;
    // ------------------------------------------------------------ header of the record
    QLabel* w_Profissao;
    QLabel* LabelTempoChegada;  // time since the arrival
    QLabel* x_Tempo;
    // ------------------------------------------------------------ record pages
    TAbasProntuario* AbasProntuario;  // the owner-drawn tab bar of PageControl1
    QWidget* TabAtendimentoCPS;
    QLabel *LabelQueixa, *LabelOftalmologia;
    QGroupBox* GroupBoxSV;
    ui::DBEdit *DBEditPeso, *DBEdit77, *DBEditPA, *DBEditAbdomen, *DBEditIMC;
    ui::DBCheckBox* DBCheckNutri;  // "Encaminha Nutricionista?"
    ui::DBGrid* DBGridObs;
    ui::DBMemo* DBMemoObs;
    QWidget *TabSheet15, *tsControle;
    QWidget* BancoImagensExame = nullptr;
    QLabel* Label46;  // "Formulários de Convênios"
    ui::DBGrid* DbGrid100;  // prescription list
    QWidget *tsMatMed, *tsControleConsumo;
    QAction *DatadoInicio1, *HoradoInicio1, *ermino1, *HoradoTermino1;
    QLabel* LabelHistorico;
    ui::DBGrid *GridPrescricao, *GridPrescricaoItem;
    QWidget* TabImagensPaciente;
    // ------------------------------------------------------------ patients page
    QFrame* PanelCalendario;
    ui::DBMemo* DBMemo9;  // the professional's observation
    QLabel *LabelQuantidade, *LabelVagas;
    QPushButton *w_Cadeado1, *w_Cadeado2;
    ui::DBEdit* DBEdit20;  // the appointment's patient code
    QPushButton* SpeedButton16;
    QMenu* PopupAgenda;
    QAction *Idade1, *Profissao1, *Observacao1;
    // ------------------------------------------------------------ list (xCad_CPSMedLista.cpp)
    QCheckBox* SomenteSintomatico;
    // ------------------------------------------------------------ status actions (xCad_CPSMedStatus.cpp)
    QAction* CancelaroAgendimento1;
    QMenu* PopupMenu8;  // the attendance list's menu
    // ------------------------------------------------------------ conclusion (xCad_CPSMedConclusao.cpp)
    QAction *ColocarPronturioemAtendimentoNovamente1, *ColocaroAtendimentoemPausa1;
    // ------------------------------------------------------------ evolutions and anamnesis (xCad_CPSMedEvolucao.cpp)
    ui::DBRichEdit* w_Texto1;
    QPushButton* BitBtnAnamnese;
    QCheckBox* ImprimeAnamneseDireto;  // "Direto p/ Impressora" of the anamnesis page
    // The field editors of the sheet and the copy buttons.
    QPushButton* SpeedButton63;
    QPushButton *SpeedButton76, *SpeedButton77, *SpeedButton78, *SpeedButton79;
    // ------------------------------------------------------------ attendance history (xCad_CPSMedHistorico.cpp)
    QPushButton* Btn_Todos = nullptr;  // "Todos"
    QPushButton* BTResultadoExame1 = nullptr;  // "Resultados"
    QFrame* PainelResultado = nullptr;
    ui::DBRichEdit* ResultadoSeguimento = nullptr;  // CPSOFTALMO.SEGUIMENTOATD
    QAction* VisualizarPronturios1 = nullptr;  // "Visualizar Prontuários" of the agenda's menu
    QPushButton* SpeedButton50 = nullptr;  // the evolution sheet's arrows
    QAction* CopiaatendimentoMdico1 = nullptr;  // "Copia atendimento Médico" of the document editor
    ui::DBGrid* GridBalanco = nullptr;
    // ------------------------------------------------------------ account items (xCad_CPSMedConsumo.cpp)
    QWidget* paginaConsumoAnterior_ = nullptr;  // the record page before the current one
    // ------------------------------------------------------------ kits and packages (xCad_CPSMedKits.cpp)
    QPushButton* SpeedButton15;  // "Kit de Procedimento (Ctrl + Ins)" of the account pages
    QPushButton* SpeedButton68;  // the same for requests; "Inserir procedimentos de pacotes selecionáveis."
    QMenu* PopupImprimir = nullptr;  // the Ctrl+I menu
    QAction *ImprimirFicha1, *ImprimirReceita1, *ImprimirAtestado1, *ImprimirDeclaracao1, *ImprimirExames1;
    QMenu* PopupDICOM = nullptr;  // the request grid's menu
    QAction *AssociarImagemDICOM1 = nullptr, *N2RemoverAssociaoDICOM1 = nullptr;
    // Exam request prints (xCad_CPSMedExames.cpp). `Exames` carries tag 7 in signature mode.
    QPushButton *BotaoCodPrincipal = nullptr, *BotaoOrientacao = nullptr;
    QMenu* PopupExames = nullptr;
    QAction *SolicitExtcRel1 = nullptr, *SolicitExtsRel1 = nullptr, *SolicitacaoSUS1 = nullptr;
    QLineEdit* PosologiaOutros = nullptr;
    QWidget *paginaRegistroReceitas_ = nullptr, *paginaInternaReceitas_ = nullptr;
    ui::DBGrid* GridModelosRec = nullptr;  // the templates of the "Modelo" page
    ui::DBComboBox* DBComboTipo = nullptr;  // "Tipo de Formulário"
    ui::DBEdit *DBEditPapel = nullptr, *DBEditCabecalho = nullptr;
    QFrame* PainelEdicaoModelo = nullptr;  // the formatting toolbar's panel
    QPushButton* SpeedButton74 = nullptr;
    QMenu* PopupModelos = nullptr;
    QLabel* PainelReceita = nullptr;  // the document's title
    QFrame* PainelBarraModelo = nullptr;
    ui::DBGrid* GridManipulado = nullptr;
    ui::DBGrid* GridDrogasBalanco = nullptr;
    QWidget* tsCadMedicacao = nullptr;
    QMenu *PopupMenuEndocrin = nullptr, *PopupMenuNutri = nullptr;
    QPushButton* SpeedButton38 = nullptr;
    ui::DBRichEdit* DBRichEdit37 = nullptr;  // "Principais Sinais e Sintomas Clinicos"
    QWidget* PainelReceitaOftalmo = nullptr;
    QCheckBox* CheckBoxEvolucaoDireto = nullptr;  // its "Direto p/ Impressora"
    QPushButton* SpeedButtonFonteResultado = nullptr;  // "A": the results' font
    // ------------------------------------------------------------ top pages
    QWidget* TabSheet12;  // "Atendimento"
    QWidget* TabSheet13;  // "Pacientes"
    QWidget* TabSheetImag;  // "Ilustrações"
    QWidget* TabMarcaCirurgia;  // "Marc. Cirurgia"
    QWidget* TabProntDigitalizado;  // "Prontuário Digitalizado"
    QWidget* AgendaCirurgica1 = nullptr;
    QWidget* FrTriagemEnferm1 = nullptr;  // on "Triagem Emerg"
    // ------------------------------------------------------------ header of the record
    QFrame* PanelTopo;
    QLabel* w_Sexo;
    QLabel* w_EstadoCivil;
    QLabel* w_Convenio;  // the health plan's name
    QGroupBox* GrupoAns;
    QLabel* LabelAtendimento;  // "Atendimento"
    QLabel* LabelChegada;  // "Chegada"
    QPushButton* SpeedButton45;
    // ------------------------------------------------------------ record buttons
    QMenu* PopTermo;
    QMenu* MenuImprimeRel;
    QAction* FichaAPAC1 = nullptr;  // "Ficha APAC"
    // ------------------------------------------------------------ record pages
    // Record sheet and its sub-pages.
    QTabWidget* AbasAtendimento;
    QWidget *TabQueixa, *TabSheet27, *TabSheet28, *TabSheet29, *TabSheet30, *TabSheet31;
    QWidget* tsSolicitacao;
    QPushButton* BotoesExameComum[10];
    QWidget *tsRecManual, *tsCadReceita, *tsManipulado;
    QCheckBox* Modelo_A4;  // "Papel A4"
    QWidget* tsHonorarios;
    ui::DBGrid* GridMatMed;
    QPushButton *SpeedButton21, *BotaoIncluirItem;
    QCheckBox* CheckBox11;  // "Exibir atendimentos anteriores"
    QPushButton *ExcluirEvolucao, *BitBtnGravar, *BitBtnCancelar;
    QWidget *TabDadosPaciente, *TabUndFamilia;
    // ------------------------------------------------------------ patients page
    QComboBox* w_Medicos;  // its picker (PesquisaMed)
    QLabel* NomeProfissionalAtual;
    QTabWidget* PageControl11;
    QWidget *TabPacientesMarcados, *pagListapaciente;
    QCheckBox *SoEspecialidade, *cbSoEspecialidade, *SomenteFinalizados;
    QCheckBox* VerTudo;
    QPushButton *BotaoTransferir, *SpeedButton2, *r_Gravar;
    QPushButton* SpeedButton13;
    QAction *Cidade1, *AlterarFichadoPaciente1;
    // ------------------------------------------------------------ timers
    QTimer* TimerTempoAtend;  // the allotted-minutes countdown, 60 s, off
    // ------------------------------------------------------------ state fields
    QWidget* FrProntuariosMED = nullptr;  // TFrProntuarios on "Triagem Emerg" in risk-classification mode
    QLabel* Label1 = nullptr;  // the patient's name above it
    // ------------------------------------------------------------ agenda (xCad_CPSMedAgenda.cpp)
    QLabel *w_dias, *w_D1, *w_D2, *w_horario;
    QAction *OpcaoM1, *OpcaoM2, *OpcaoM3;
    // ------------------------------------------------------------ risk (xCad_CPSMedRisco.cpp)
    QPushButton* SpeedButton32;  // "Visualizar Ficha de Classificação de Risco"
    // ------------------------------------------------------------ patient call (xCad_CPSMedChamada.cpp)
    QPushButton* ChamarPaciente;  // "Chamar Paciente": the office call of the list's patient
    QTimer* FimChamada;  // the two seconds the button rests after a call
    QAction* ChamarPaciente1;  // the agenda menu's call of the appointment
    // ------------------------------------------------------------ status actions (xCad_CPSMedStatus.cpp)
    QAction *Registrarsomentenamarcao1, *NoCompareceu1;
    QAction* PacientenoCompareceu1;
    // ------------------------------------------------------------ moves (xCad_CPSMedMarcacao.cpp)
    QPushButton* SpeedButton6;  // "Retorno", " --> Imprimir"
    QCheckBox* CheckBox5;  // "Direto p/ Impressora"
    // ------------------------------------------------------------ CID lookup (xCad_CPSMedCID.cpp)
    QPushButton* SpeedButton1;  // "Buscar ": the CID lookup of the header
    QPushButton* SpeedButton31;  // "Buscar Cid por Procedimento"
    // ------------------------------------------------------------ evolutions and anamnesis (xCad_CPSMedEvolucao.cpp)
    ui::DBRichEdit *DBMemo1, *DBMemo2;
    ui::DBGrid* GridSinaisVitais;
    QPushButton *Botao2A, *Botao3A, *bbVoltaAnam, *Botao1Incluir, *Botao1Cancelar, *bbAnamnese;
    // The field editors of the sheet and the copy buttons.
    QPushButton* SpeedButton25;
    QPushButton* SpeedButton75;
    // ------------------------------------------------------------ attendance history (xCad_CPSMedHistorico.cpp)
    QCheckBox* CheckBox2;  // "Somente Meus Atendimentos"
    QPushButton* SpeedButton4 = nullptr;  // "Limpar Queixa"
    QPushButton *SpeedButton57 = nullptr, *SpeedButton59 = nullptr;  // "Exames Complem.", "Hipótese Definitiva"
    // ------------------------------------------------------------ account items (xCad_CPSMedConsumo.cpp)
    QPushButton* SpeedButton23;
    QPushButton *SpeedButton20, *SpeedButton22;  // "Auditoria de Mat/Med da Conta" of both pages
    QPushButton* SpeedButton24;  // "Lista de Genericos"
    // ------------------------------------------------------------ kits and packages (xCad_CPSMedKits.cpp)
    QPushButton* assinaturaexames = nullptr;
    // Images and reports (xCad_CPSMedImagens.cpp).
    QPushButton* SpeedButton14 = nullptr;  // "Imagens DICOM", "DICOM"
    QPushButton* BMI = nullptr;  // "Busca Medicamento BrasIndice"
    QLineEdit* ViaOutros = nullptr;
    QPushButton *IncluirMedicacao = nullptr, *ExcluirMedicacao = nullptr, *ColocarComoPadrao = nullptr;
    QPushButton* BotaoReceitaMedica = nullptr;  // hint "Receita Médica": the print by the installation's layout
    QCheckBox* DiretoReceita = nullptr;  // its "Direto p/ Impressora"
    ui::DBGrid* GridReceita = nullptr;  // the items
    ui::DBEdit* DBEdit29 = nullptr;  // TITULO
    ui::DBRichEdit* EditorModelo = nullptr;  // DESCRICAO
    QPushButton *GravarModelo = nullptr, *CancelarModelo = nullptr;
    QPushButton *ImportaImpresso = nullptr, *ImportaDisco = nullptr;
    QLineEdit* BuscaModelo = nullptr;  // "Busca"
    QComboBox *w_MedicoImporta = nullptr, *w_ReceitaImporta = nullptr;
    QPushButton* BotaoFonteEvolucao = nullptr;
    QLineEdit* BuscaReceita = nullptr;
    ui::DBGrid* dbgCadReceita = nullptr;
    ui::DBRichEdit* EditorCadReceita = nullptr;
    QFrame* PainelEdicaoImpresso = nullptr;  // the document's toolbar and ruler
    ui::DBRichEdit* DBRichEdit4 = nullptr;
    QCheckBox* CheckBox8 = nullptr;  // "Direto p/ Impressora", ticked
    // The paper and the prints of a document or template (xCad_CPSMedReceitasImpressao.cpp).
    QPushButton* BitBtn5 = nullptr;  // "Receita Médica" of the "Modelo" page
    QCheckBox* CheckBox3 = nullptr;  // its "Direto p/ Impressora"
    QPushButton* BotaoTermoOdonto = nullptr;  // "Termo de Consentimento"
    QAction* Copiaragendaparadia1 = nullptr;  // "Copiar agenda para dia..."
    QComboBox *w_Modalidade = nullptr, *DBLookupComboBox3 = nullptr;
    QLineEdit* QtdeMaxFisio = nullptr;
    QCheckBox* CheckBoxFisioDireto = nullptr;  // the page's "Direto p/ Impressora"
    ui::DBCheckBox* DBCheckBoxPreNatal = nullptr;  // "Pré natal"
    // The obstetric tab.
    QPushButton* SpeedButton3 = nullptr;  // "Busca CID do Paciente" of the health-agency box
    QPushButton *SpeedButton56 = nullptr, *SpeedButton53 = nullptr, *SpeedButton54 = nullptr;
    ui::DBEdit* DBEdit108 = nullptr;  // the tab's CID field
    QLineEdit *w_BuscaPac = nullptr, *Edit5 = nullptr;  // "Buscar Paciente", "Buscar Atendimento"
    QAction* ColocarcomoemAtraso1 = nullptr;  // "Paciente em Atraso"
    QAction* MenuItem11 = nullptr;  // the attendance list's pause and reopen
    QPushButton* BitBtnImpressaoEvolucao = nullptr;  // "Impressão"
    ui::DBGrid* GridLaudos = nullptr;
    QPushButton *SpeedButtonTorax = nullptr, *SpeedButtonECG = nullptr;  // "Torax P.A.", "E.C.G."
    QAction* AssociarNovoDICOM1 = nullptr;  // "&3 - Associar Imagem a um novo DICOM"
    QPushButton* SpeedButton58 = nullptr;  // "Exibir laudo"
    QPushButton* BotaoCapturaExame = nullptr;  // hint "Capturar Imagem Médica"
    QTimer* Captura = nullptr;  // the capture folder's pick-up, 6 s
    // The patient page (the fees page's leaving is TelaConsumoHide, its "Honorários" PageControl2Change).
    QFrame* PanelProcedimentos = nullptr;  // the earlier procedures and their totals
    ui::DBGrid* GridProcedimentos = nullptr;
    QPushButton *ConfirmarMoradia = nullptr, *CancelarMoradia = nullptr, *SpeedButton10 = nullptr;
    // ------------------------------------------------------------ top pages
    QTabWidget* PageControl5;
    // ------------------------------------------------------------ header of the record
    QFrame* PanelCPS1;
    QFrame* Panel13;
    QLabel* w_DataHora;  // date and hour of the attendance
    QLabel* w_NomePaciente;
    QLabel* w_Idade;
    QLabel* w_Cidade;
    QLineEdit* w_CID10;
    QLabel* w_CID;
    QFrame* PanelTop;  // coloured by the risk class
    ui::DBText* w_CodigoCPS;
    QPushButton* BotaoCodigo;  // "Busca pelo Codigo   F6"
    QPushButton* BotaoAuditoria;  // "Auditória - F12"
    QPushButton* SpeedButton7;
    QLineEdit* w_TempoAtend;
    // ------------------------------------------------------------ record buttons
    QMenu* Personalizado1;  // "&6 - Personalizado"
    // ------------------------------------------------------------ record pages
    QTabWidget* PageControl1;
    QLabel* LabelTratamento;
    // Exams page.
    QTabWidget* PageControl4;
    QWidget *TabSheet24, *tsLaudo, *TabSheet8;
    QCheckBox* ImprimeTudo;  // "Direto p/ Impressora"
    // Prescriptions and documents.
    QTabWidget* PageControl6;
    QWidget *TabSheet5, *TabSheetReceitaV2;
    QCheckBox* CheckBox10;  // "Imprimir Retorno de Consulta"
    // Consumption.
    QTabWidget* PageControl2;
    QWidget* tsAIH;
    ui::DBGrid* GridProcedimento;
    QFrame* PanelTotais;
    ui::DBEdit* DBEdit2;  // VALORTOTAL
    QPushButton* SpeedButton11;
    QMenu* PopupMenu1;
    // History, prescriptions, evolutions, patient, antecedents.
    QFrame* PanelHistorico;
    QPlainTextEdit* w_ObsTotal;
    ui::DBGrid* GridEvolucao;
    QPushButton *Incluir, *Alterar;
    QTabWidget* PageControl7;
    QWidget* BancoImagens1 = nullptr;
    // ------------------------------------------------------------ patients page
    QCalendarWidget* w_Data;
    QCheckBox* CheckBox6;  // "Ocultar Calendário"
    QLineEdit* w_Codigo;  // the desk's professional
    ui::DBGrid *DBGrid1, *DBGrid14;  // DBGrid1: the agenda, a TGradeAgenda
    QCheckBox *SomenteEletivo, *Emergencia;
    QLabel* LabelInicio;
    QPushButton *w_CPS, *PanelRemarcar;
    QPushButton* SpeedButton17;
    // ------------------------------------------------------------ timers
    QTimer* AtualizaTempo;  // the periodic refresh of the lists, 35 s
    QTimer* TimerChamada = nullptr;  // the patient call's timer, when the call panel is in use
    // ------------------------------------------------------------ own datasets
    TCPSOftalmo* Oftalmo;
    // ------------------------------------------------------------ agenda (xCad_CPSMedAgenda.cpp)
    QLabel* Label6;
    QMenu* PopupMenu2;
    // ------------------------------------------------------------ moves (xCad_CPSMedMarcacao.cpp)
    ui::DBEdit* DBEdit21;  // the appointment's patient name
    QPushButton* BitBtn13;  // "Retorno", " --> Imprimir"
    // ------------------------------------------------------------ CID lookup (xCad_CPSMedCID.cpp)
    QComboBox *w_TipoDoenca = nullptr, *w_IndicaAcidente = nullptr, *w_UndTempo = nullptr;
    ui::DBEdit* w_TempoDoenca = nullptr;  // TEMPODOENCA, "Tempo da Doença"
    // ------------------------------------------------------------ evolutions and anamnesis (xCad_CPSMedEvolucao.cpp)
    // The field editors of the sheet and the copy buttons.
    QPushButton *SpeedButton60, *SpeedButton62;
    // ------------------------------------------------------------ attendance history (xCad_CPSMedHistorico.cpp)
    ui::DBGrid* DBGrid13 = nullptr;  // AtendAnterior: "Tipo", "Data", "Médico"
    QPushButton* SpeedButton52 = nullptr;  // the evolution sheet's arrows
    // ------------------------------------------------------------ account items (xCad_CPSMedConsumo.cpp)
    ui::DBEdit* DBEdit5;  // TOTALMATMED, "Mat/Med"
    ui::DBGrid* DBGrid3;  // the requests of "Solicitação"
    QPushButton *IncluirExame, *ExcluirExame;
    // ------------------------------------------------------------ kits and packages (xCad_CPSMedKits.cpp)
    QPushButton* SpeedButton9;  // "Kit de Procedimento (Ctrl + Ins)" of the account pages
    QPushButton* PacoteExame;  // the same for requests; "Inserir procedimentos de pacotes selecionáveis."
    // Images and reports (xCad_CPSMedImagens.cpp).
    QPushButton* SpeedButton12 = nullptr;  // "Imagens DICOM", "DICOM"
    // Exam request prints (xCad_CPSMedExames.cpp). `Exames` carries tag 7 in signature mode.
    QPushButton* Exames = nullptr;
    QCheckBox* ImprimeTodosExames = nullptr;  // hidden: print every request
    QLineEdit* w_Medicamento = nullptr;  // the drug; F1: the drug price list
    QLineEdit* ApresOutros = nullptr;
    QLineEdit* w_Quantidade = nullptr;  // starts with "1"
    QAction* ReceitaMedica1 = nullptr;  // "&2 - Receita Médica": the simple print
    QPushButton* BitBtn6 = nullptr;
    QPushButton* BotaoPegaImagem = nullptr;  // "Imgs"
    QPushButton* BotaoFonteAnamnese = nullptr;
    QComboBox* cbTipoReceita = nullptr;
    ui::DBGrid* DBGrid4 = nullptr;  // "Modelos de Impressos" of this page
    QCheckBox* CheckBox13 = nullptr;  // "Todos"
    QCheckBox* CheckBox7 = nullptr;  // "Direto p/ Impressora"
    ui::DBGrid* DBGrid10 = nullptr;
    // The glasses prescription and the dental plans, opened from the specialty sections.
    QPushButton* BotaoReceitaOculos = nullptr;  // "Imprimir" of the ophthalmology section
    QCheckBox* CheckBox9 = nullptr;  // "Modadlidade": the report of one modality
    ui::DBGrid *DBGrid6 = nullptr, *DBGrid8 = nullptr;
    // The allergies of the patient page.
    ui::DBGrid* DBGridAlergia = nullptr;
    QAction* MenuItem8 = nullptr;  // the attendance list's pause and reopen
    QLineEdit* wPesqExame = nullptr;  // "Pesquisa"
    QCheckBox* CheckBox14 = nullptr;  // "Mostrar Todas as Imagens"
    // The patient page (the fees page's leaving is TelaConsumoHide, its "Honorários" PageControl2Change).
    QCheckBox* w_Adicional = nullptr;  // "Adicionar 30% aos Honorários Medicos"
    // ------------------------------------------------------------ record buttons
    QPushButton *Confirmar, *NaoConfirmar, *BotaoConcluirAtendimento, *BotaoPausa, *BotaoDesproteger, *BitBtn2,
        *BotaoFichaUPA, *BtClassificacaoRisco, *BotaoAIH, *BotaoSUS, *btTermo, *BotaoEncaminhamento,
        *BotaoAssinaturaAvancada, *BotaoCapaInternacao, *BotaoHemoba, *BitBtn17, *BotaoPrescricaoQuimio,
        *BotaoImprimir;
    QAction *FichadoAtendimento0, *FichadoAtendimento1, *FichadeTodososAtendimento1, *FichadeConsumo1,
        *FichaAtendimentoA5, *FichaEncaminhamento1, *FichaInternacao1, *LaudoAIH1, *LaudoAIHPreenchido1;
    // ------------------------------------------------------------ record pages
    QWidget *TabAnamnese, *TabEvolucao, *Tela3, *AbaExames, *AbaImpressos, *TelaConsumo, *telaultimosatend,
        *TabListaPrescricao, *TabEvoluc, *TabPacientes, *tsFisio, *TabOdonto, *TabProntuario, *TabOnco,
        *tsEndocrinologia, *tsNutricao, *tsGinecologista, *tsObstetra, *tsTriagemCPS, *ToLife, *TabSinaisVitais,
        *TabAntecedente;
    // Record sheet and its sub-pages.
    ui::DBRichEdit *QueixadoPaciente, *QueixaK, *w_ExameFisico, *ExameFisicoK, *CampoConclusaoDiagnostico, *ConclusaoK,
        *DBRichEdit5b, *DBRichEdit3, *DBRichEdit9b, *DBRichEdit2, *DBRichEdit5, *DBRichEditAntecedente;
    QFrame *PanelQueixa, *PanelExameFisico, *PanelCabecalhoConcDiag, *Panel73b, *PainelAltaMedica, *PanelResultado,
        *PanelResumo, *PanelEsquerdo, *PanelOftalmologia, *panelObstetricia, *Panel64, *Panel70b, *Panel6b,
        *PanelDireito;
    // ------------------------------------------------------------ evolutions and anamnesis (xCad_CPSMedEvolucao.cpp)
    QPushButton *Botao2E, *Botao3E, *bbVoltaEvol, *Botao1EIncluir, *Botao1ECancelar, *BotaoAdicionarAMEV,
        *ImprimeEvolucao;
    // ------------------------------------------------------------ attendance history (xCad_CPSMedHistorico.cpp)
    QPushButton *SpeedButton35 = nullptr, *SpeedButton36 = nullptr, *SpeedButton37 = nullptr,
        *SpeedButton49 = nullptr;  // "A": font of the examination, conclusion, treatment, complaint
    // ------------------------------------------------------------ kits and packages (xCad_CPSMedKits.cpp)
    QAction *NovoImopresso1 = nullptr, *AdicionaraoImpressoemEdio1 = nullptr, *SubstituirReceita1 = nullptr,
        *ExibirMinhasReceitas1 = nullptr, *AdicionaritemaReceita1 = nullptr;
    QPushButton *IncCadImp = nullptr, *DelCadImp = nullptr, *GravCadImp = nullptr, *CanCadImp = nullptr,
        *ImpCadImp = nullptr;
    QPushButton *IncCadManip = nullptr, *DelCadManip = nullptr, *GravCadManip = nullptr, *CanCadManip = nullptr,
        *ImpCadManip = nullptr;
    QPushButton *BitBtn15 = nullptr, *BitBtn16 = nullptr, *SpeedButton39 = nullptr, *SpeedButton40 = nullptr,
        *SpeedButton42 = nullptr;
    QPushButton *BitBtnIncluir = nullptr, *bbAlterarEndo = nullptr, *bbSalvarEndo = nullptr, *bbCancelarEndo = nullptr,
        *BitBtnImpEndo = nullptr, *BitBtCopiarEndoAnterior = nullptr;
    QPushButton *bbIncluirNutri = nullptr, *bbAlterarNutri = nullptr, *bbSalvarNutri = nullptr,
        *bbCancelarNutri = nullptr, *bbImpNutri = nullptr, *bbCopiaNutri = nullptr;
    QPushButton *bbIncluirGinecologia = nullptr, *bbAlterarGinecologia = nullptr, *bbSalvarGinecologia = nullptr,
        *bbCancelarGinecologia = nullptr, *bbImprimirGinecologia = nullptr;
    QAction *ConsultaInicialEndo = nullptr, *ConsultaSubEndo = nullptr, *ConsultaInicialNutri = nullptr,
        *ConsultaSubNutri = nullptr;
    // The desk's print menu: commands 7 to 12.
    QAction *SolicitacaoMudanca7 = nullptr, *FichaNutriInicial8 = nullptr, *FichaNutriSub9 = nullptr,
        *FichaEndoInicial10 = nullptr, *FichaEndoSub11 = nullptr, *FichaPreNatal12 = nullptr;
    // ------------------------------------------------------------ state fields
    bool wMostraTodasEvolucoes = false;
    int MedicoCRisco = 0;
    QString xtelaemergencia, xClassificacaoRisco, CodigoProtocoloClassifRisco, RespostaClassificacao,
        Mostrasinaisvitais, xMostrarAlta, xansobrigatorio, ImprimeExameInterno, ImprimeFichacomClasseR,
        SoExibirAtendimentosClassif, NaoExibirAtendimentosDesistiu, MostraAvisoMarcacao, AtualizaTimer, xToLife,
        xSalus, xMostraTodasEvolucoes;
    QColor CorLinhaDestaque;  // the desk's row-highlight colour
    QString ResultSeguimentoConsulta, BtResultExames, enderecoweblaudos;
    bool Assinatura2 = false;
    QString BuscarPacProntOcupLeito, TituloImpresso, xPrescricaoAmb;
    // Conditions an appointment can be put in from the agenda: caption and status code.
    QList<QPair<QString, QString>> CondicoesAgenda;
    // The call panel's address, checked once at creation; empty when not in use.
    QString EnderecoPainel;
    quint16 PortaPainel = 0;
    class TBarraTexto* BarraEvolucao = nullptr;  // DBMemo2's toolbar
    // Set by "Não" to the save question: the page change leaves the sheet's edit pending.
    bool MantemEdicaoAMEV = false;
    // The attendance's row as entering a text editor put it into edit (its stamps set):
    // while the row still reads so, the user has changed nothing the cancel could drop.
    QVariantList LinhaAoEntrar;
    int TagEvolucao = 0;  // 7 while the evolution prints its PDF copy
    // The patient's free-text exam results (the history page's "Resultados"), modal.
    class TxResultados* xResultados = nullptr;  // made at first use, kept
    class TFormVariaveisRec* FormVariaveisRec = nullptr;  // made at first use, kept
    QString tituloAntesDoPost_;
    class TReguaTexto* Ruler = nullptr;
    class TfrMedicacaoModelo* frMedicacaoModelo1 = nullptr;
    int atendimentoDasPaginas_ = 0;
    class TfrCtrlPaciente* frCtrlPaciente1 = nullptr;
    class TBuscaAtdAnteriorEndo* BuscaAtdAnteriorEndo = nullptr;  // made at first use, kept
    int MarcacaoChamada = 0;
    QString xExigeCIDAtendimentoProf, TipoPapel, medicomarcacao;
    int FHoverIndex = -1;
    QString xExibirIdadeCompletaMarc;
    bool UnirRelatorio = false;
    // The pictures of the desk's lists, by index (replaced from "figuras" at creation).
    QList<QIcon> IconesLista;
    // The period filter of the agenda: 0 all, 1 until 13:00, 2 after 13:00.
    int Periodo = 0;
    class LaudosQuadro* Frame1 = nullptr;  // "Laudos Antigos"
    bool validaTituloImpresso = true;
    QList<QIcon> IconesListaPaciente;  // the attendance list's pictures 0 to 20
    // ------------------------------------------------------------ shared datasets' sources
    db::DataSource* xCPS1;          // Dados->CPS1
    db::DataSource* DataSource;     // Dados->Marcacao

    // ------------------------------------------------------------ own datasets
    db::DataSet *CPSOBS, *EspMed, *Marca, *Marcacao, *PesquisaMed, *RegistroPaciente, *AtendAnterior, *CPSAMEV,
        *Procedimentos, *CPSImpresso, *LCPS1, *LCPS2, *LAUDOSLAB, *SMORADIA, *UndFamilia, *NotaCirurgica,
        *ListaPaciente, *Alergias, *IBQuery1, *Evolucao1, *Evolucao, *ListaPrescricao, *ListaPrescricaoItem;
    db::DataSet* CPSOFTALMO;        // the ophthalmology record's
    std::unique_ptr<db::Statement> GravaEvolucao, GravaAnamnese;
    db::DataSource *xCPSOBS, *xEspMed, *xMarca, *xMarcacao, *xPesquisaMed, *xRegistroPaciente, *xAtendAnterior,
        *xCPSAMEV, *xProcedimentos, *xCPSImpresso, *xlCPS1, *XlCPS2, *xLAUDOSLAB, *xSMORADIA, *xUndFamilia,
        *xNotaCirurgica, *xListaPaciente, *xAlergias, *xIBQuery1, *DataSource1, *xEvolucao, *xListaPrescricao,
        *xListaPrescricaoItem;
    // ------------------------------------------------------------ state of the attendance being worked on
    bool vemimpressao = false;
    bool Atualizar = false;
    int medicoantigo = 0;
    bool assinando = false;
    QString medicoplantonista = QStringLiteral("0");
    QColor w_Colorido;
    QString token;
    bool vemClassificacao = false;
    QString tipo;
    QDate UltimaDataCarregada;      // the last date whose agenda the desk loaded

    // ------------------------------------------------------------ installation profiles
    struct Perfis {
        bool FichaA4 = false, SemFichaUPA = false, HistoricoPaciente = false, TituloObservacao = false,
             SemClassificacaoRisco = false, MarcadosPrimeiro = false, ListaSomenteLeitura = false,
             ExamesSUS = false, PainelObstetricia = false, SemFiltroEletivo = false;
    } perfil;
    // ------------------------------------------------------------ agenda (xCad_CPSMedAgenda.cpp)
    // The month's working days of the desk's professional (entry i holds i), bold on the calendar.
    int DiasAtendimento[31] = {};
    // Once an appointment with a triage category was painted in this run, the desk's
    // agenda loads by triage call order.
    static inline bool OrdemTriagem = false;
    // ------------------------------------------------------------ list (xCad_CPSMedLista.cpp)
    // The per-row lookups of the list's calculated fields, prepared once.
    std::unique_ptr<db::Statement> temperaturaLista_, laudosLista_;
    // ------------------------------------------------------------ moves (xCad_CPSMedMarcacao.cpp)
    // Process-wide: a move armed on one day is completed on another.
    static inline std::optional<OrigemMarcacao> MarcacaoOrigem;
    // ------------------------------------------------------------ evolutions and anamnesis (xCad_CPSMedEvolucao.cpp)
    // The floating editor of one field of the record.
    class TAtendMedCampo* AtendMedCampo = nullptr;   // made at first use, kept
    // ------------------------------------------------------------ the record's text editors (xCad_CPSMedEditores.cpp)
    db::DataSet* Balanco = nullptr;                // the fluid-balance sums of the vital-sign row's attendance
    db::DataSource* xBalanco = nullptr;
    // ------------------------------------------------------------ prescriptions and patient tab (xCad_CPSMedPrescricoes.cpp)
    QList<QIcon> ImagensPrescricao;
    // ------------------------------------------------------------ kits and packages (xCad_CPSMedKits.cpp)
    class TIncluirPacote* IncluirPacote = nullptr;   // made at first use, kept
    // ------------------------------------------------------------ signing the record (xCad_CPSMedAssinatura.cpp)
    QPushButton* BotaoAssinaturaNuvem = nullptr;
    QString ArquivoPDFEvolucao;     // that copy's file, read by the evolution print
    // Exam request prints (xCad_CPSMedExames.cpp). `Exames` carries tag 7 in signature mode.
    QString TipoExameEscolhido = QStringLiteral("T");
    int TagExames = 0;
    // ------------------------------------------------------------ prescriptions and printed-form templates
    // "Manual": the attendance's composed prescription items (Dados->CPS7).
    class TGrupoOpcoes *x_Apres = nullptr, *x_Via = nullptr, *x_Pos = nullptr;
    db::DataSource* xCPS7 = nullptr;
    // "Modelo": the professional's templates (RECEITA) and the imports.
    db::DataSet *TabReceita = nullptr, *MedicosImporta = nullptr, *ReceitasImporta = nullptr;
    db::DataSource *xTabReceita = nullptr, *xMedicosImporta = nullptr, *xReceitasImporta = nullptr;
    // The titles of the templates the professional sees, for the issued forms' title column.
    QStringList TitulosModelos;
    class TImagensLaudo* ImagensLaudo = nullptr;   // made at first use, kept
    // The formatting toolbars and rulers of the document and template editors, and F1 in
    // either: the chosen drug's name at the caret (xCad_CPSMedBarras.cpp).
    class TBarraTexto *ToolBar = nullptr, *ToolBar1 = nullptr;
    class TReguaTexto* Panel119 = nullptr;

    // "Prod. Manipulados": the attendance's compounded products and their prescription;
    // the drugs of each vital-signs entry (xCad_CPSMedManipulados.cpp).
    class TManipulados* Manipulados = nullptr;   // CPSManipulado and the stock's catalogue
    db::DataSource* xManipulado = nullptr;       // the catalogue's
    db::DataSet* DrogasBalanco = nullptr;
    db::DataSource* xDrogasBalanco = nullptr;

    // "Receitas" and "Cadastro de Medicações": the prescription frame over the attendance's
    // items and the medication models (xCad_CPSMedReceitaV2.cpp).
    class TfrImpressoV2* frImpressoV21 = nullptr;
    // ------------------------------------------------------------ care tabs (xCad_CPSMedCuidados.cpp, xCad_CPSMedFisio.cpp)
    class TOdontograma* Odontograma1 = nullptr;
    db::DataSet *CPSFisio = nullptr, *Modalidade = nullptr, *AgendaFisio = nullptr;
    db::DataSource *xCPSFisio = nullptr, *xModalidade = nullptr, *xAgendaFisio = nullptr;
    class QDateEdit *w_DataFisio = nullptr, *InicioFisio = nullptr, *FimFisio = nullptr;
    std::shared_ptr<class TRelMarcacaoFisio> RelMarcacaoFisio;   // made at first use, kept
    // ------------------------------------------------------------ programme records (xCad_CPSMedProgramas.cpp)
    db::DataSet *Rel_Med_Endo = nullptr, *Rel_Med_Nutri = nullptr, *Rel_Med_Ginecologia = nullptr;
    db::DataSource *dsRel_Med_Endo = nullptr, *dsRel_Med_Nutri = nullptr, *dsRel_Med_Ginecologia = nullptr;
    // The desk's print menu: commands 7 to 12.
    std::shared_ptr<class FichasProgramas> ImpressosProgramas;     // the print forms, made at first use
    // ------------------------------------------------------------ patient call (xCad_CPSMedChamada.cpp)
    // The room of this workstation chosen in this run (0: none yet), and the appointment called.
    static inline int NumeroSala = 0;
    // ------------------------------------------------------------ oncology tab (xCad_CPSMedOnco.cpp)
    class TPainelOncologia* PainelOnco = nullptr;
    // ------------------------------------------------------------ digital exam images (xCad_CPSMedExDigitais.cpp)
    // The files a tick could not rename, stored once already in this run.
    QStringList CapturasGuardadas;
    // ------------------------------------------------------------ the window's own course
    bool criando_ = false;
    bool marcacaoIncluindo_ = false;
    bool temperaturaLida_ = false, temTemperatura_ = false;
    int UltimoMedicoAgenda = 0;
    bool mudandoPagina_ = false;
    QWidget* paginaSuperiorAnterior_ = nullptr;
};
