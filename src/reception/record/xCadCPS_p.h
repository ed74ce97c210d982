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
};
