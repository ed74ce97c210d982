// The chart's components: the bottom bar, both tab levels and the pages of the evolution
// notes. The pages of later concerns are laid out empty here and filled by them.
#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "data/xBancoImagensQuadro.h"
#include "inpatient/nursing/chart/xCadEnfermagem.h"
#include "inpatient/nursing/xQuadrosEnfermagem.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBRichEdit.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FlowBar.h"
#include "platform/ui/FlowLayout.h"

namespace {
namespace WS_UNIDADE {

QWidget* pagina(QTabWidget* abas, const char* nome, const QString& legenda)
{
    auto* p = new QWidget(abas);
    p->setObjectName(QString::fromLatin1(nome));
    auto* l = new QVBoxLayout(p);
    l->setContentsMargins(2, 2, 2, 2);
    abas->addTab(p, legenda);
    return p;
}

QTabWidget* abasInternas(QWidget* pai, const char* nome)
{
    auto* t = new QTabWidget(pai);
    t->setObjectName(QString::fromLatin1(nome));
    pai->layout()->addWidget(t);
    return t;
}

QPushButton* botaoBarra(QLayout* linha, QWidget* pai, const char* nome, const QString& legenda,
                        const QString& dica = {})
{
    auto* b = new QPushButton(legenda, pai);
    b->setObjectName(QString::fromLatin1(nome));
    if (!dica.isEmpty())
        b->setToolTip(dica);
    linha->addWidget(b);
    return b;
}

QCheckBox* caixa(QLayout* linha, QWidget* pai, const char* nome, const QString& legenda)
{
    auto* c = new QCheckBox(legenda, pai);
    c->setObjectName(QString::fromLatin1(nome));
    linha->addWidget(c);
    return c;
}

}  // namespace WS_UNIDADE
}  // namespace

void TCad_Enfermagem::CriaTela()
{
    setObjectName(QStringLiteral("Cad_Enfermagem"));
    setWindowTitle(QStringLiteral("Evolução de Enfermagem"));
    // The chart fits the main window's area: the pages whose contents need more room
    // scroll inside themselves, and the bottom bar wraps its commands onto a second row
    // rather than widening the chart.
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    raiz->addWidget(PageControl1, 1);
    CriaBarra();
    raiz->addWidget(PanelBottom);
    CriaAbas();
}

void TCad_Enfermagem::CriaBarra()
{
    namespace d = WS_UNIDADE;
    ActIncluir = new QAction(QStringLiteral("Incluir"), this);
    ActIncluir->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    ActEditar = new QAction(QStringLiteral("Alterar"), this);
    ActEditar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    ActGravar = new QAction(QStringLiteral("Confirmar"), this);
    ActGravar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    ActCancelar = new QAction(QStringLiteral("Cancelar"), this);
    ActCancelar->setShortcut(QKeySequence(Qt::Key_Escape));
    for (QAction* a : {ActIncluir, ActEditar, ActGravar, ActCancelar}) {
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
    }
    ui::connect(ActIncluir, &QAction::triggered, this, [this] { IncluirClick(); });
    ui::connect(ActEditar, &QAction::triggered, this, [this] { AlterarClick(); });
    ui::connect(ActGravar, &QAction::triggered, this, [this] { ConfirmarClick(); });
    ui::connect(ActCancelar, &QAction::triggered, this, [this] { NaoConfirmarClick(); });

    auto* barra = new ui::FlowBar(this);
    PanelBottom = barra;
    PanelBottom->setObjectName(QStringLiteral("PanelBottom"));
    ui::FlowLayout* l = barra->flow();
    Incluir = d::botaoBarra(l, PanelBottom, "Incluir", QStringLiteral("Incluir"), QStringLiteral("Incluir (Ctrl+N)"));
    Alterar = d::botaoBarra(l, PanelBottom, "Alterar", QStringLiteral("Alterar"), QStringLiteral("Alterar (Ctrl+E)"));
    Excluir = d::botaoBarra(l, PanelBottom, "Excluir", QStringLiteral("Excluir"), QStringLiteral("Excluir Registro"));
    Confirmar =
        d::botaoBarra(l, PanelBottom, "Confirmar", QStringLiteral("Confirmar"), QStringLiteral("Confirmar (Ctrl+G)"));
    NaoConfirmar =
        d::botaoBarra(l, PanelBottom, "NaoConfirmar", QStringLiteral("Cancelar"), QStringLiteral("Cancelar (Esc)"));
    Copiar = d::botaoBarra(l, PanelBottom, "Copiar", QStringLiteral("Copiar"), QStringLiteral("Copiar Registro"));
    BtnControleDispositivos = d::botaoBarra(l, PanelBottom, "BtnControleDispositivos", QStringLiteral("Ctrl. Dispositivos"));
    BitBtn1 = d::botaoBarra(l, PanelBottom, "BitBtn1", QStringLiteral("Impressão"));
    CheckBox1 = d::caixa(l, PanelBottom, "CheckBox1", QStringLiteral("Direto p/ Impressora"));
    CheckBox6 = d::caixa(l, PanelBottom, "CheckBox6", QStringLiteral("Modelo Retrato"));
    CheckBox6->setChecked(true);
    cbModelo2 = d::caixa(l, PanelBottom, "cbModelo2", QStringLiteral("Modelo 2"));
    cbAssinar = d::caixa(l, PanelBottom, "cbAssinar", QStringLiteral("Assinar"));
    TodosdoServico = d::botaoBarra(l, PanelBottom, "TodosdoServico", QStringLiteral("Todas do\nServiço"));
    BitBtn3 = d::botaoBarra(l, PanelBottom, "BitBtn3", QStringLiteral("Todas\nJuntas"));
    PanelBTUCI = new QFrame(PanelBottom);
    PanelBTUCI->setObjectName(QStringLiteral("PanelBTUCI"));
    auto* uci = new QHBoxLayout(PanelBTUCI);
    uci->setContentsMargins(0, 0, 0, 0);
    btUci = d::botaoBarra(uci, PanelBTUCI, "btUci", QStringLiteral("Ev. Médica - Uci"));
    l->addWidget(PanelBTUCI);
    PanelBTUCI->hide();
    BtnSinais = d::botaoBarra(l, PanelBottom, "BtnSinais", QStringLiteral("Sinais Vitais"));
    BotaoAssinaturaAvancada = d::botaoBarra(l, PanelBottom, "BotaoAssinaturaAvancada", QStringLiteral("Assinatura Avançada"));
    Evolucao_uti = d::botaoBarra(l, PanelBottom, "Evolucao_uti", QStringLiteral("Evolução Médica UTI"));
    Evolucao_uti->hide();
    BotaoAuditoria = d::botaoBarra(l, PanelBottom, "BotaoAuditoria", QStringLiteral("Auditoria - F12"));
    w_interconsulta = new QLabel(PanelBottom);
    w_interconsulta->setObjectName(QStringLiteral("w_interconsulta"));
    w_interconsulta->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    l->addWidget(w_interconsulta);
    ImageCovid = new QLabel(QStringLiteral("COVID"), PanelBottom);
    ImageCovid->setObjectName(QStringLiteral("ImageCovid"));
    ImageCovid->hide();
    l->addWidget(ImageCovid);
    ImagePulmao = new QLabel(QStringLiteral("Isolamento"), PanelBottom);
    ImagePulmao->setObjectName(QStringLiteral("ImagePulmao"));
    ImagePulmao->hide();
    l->addWidget(ImagePulmao);

    // The print, copy, device and signature commands belong to later concerns: without
    // them the buttons stay disabled.
    for (QPushButton* b : {Copiar, BtnControleDispositivos, BitBtn1, TodosdoServico, BitBtn3, btUci, BtnSinais,
                           BotaoAssinaturaAvancada, Evolucao_uti})
        b->setEnabled(false);
    ui::connect(Incluir, &QPushButton::clicked, this, [this] { IncluirClick(); });
    ui::connect(Alterar, &QPushButton::clicked, this, [this] { AlterarClick(); });
    ui::connect(Excluir, &QPushButton::clicked, this, [this] { ExcluirClick(); });
    ui::connect(Confirmar, &QPushButton::clicked, this, [this] { ConfirmarClick(); });
    ui::connect(NaoConfirmar, &QPushButton::clicked, this, [this] { NaoConfirmarClick(); });
    ui::connect(BotaoAuditoria, &QPushButton::clicked, this, [this] { AuditoriaClick(); });
}

void TCad_Enfermagem::CriaPaginaEvolucao(QWidget* pagina, ui::DBRichEdit*& editor, const char* nomeEditor,
                                         QCheckBox** tudo, const char* nomeTudo, const QString& legendaTudo,
                                         QCheckBox** observacao, const char* nomeObs, bool barraPropria)
{
    namespace d = WS_UNIDADE;
    auto* layout = static_cast<QVBoxLayout*>(pagina->layout());
    auto* topo = new QHBoxLayout;
    if (tudo) {
        QCheckBox* caixaTudo = d::caixa(topo, pagina, nomeTudo, legendaTudo);
        *tudo = caixaTudo;
        ui::connect(caixaTudo, &QCheckBox::toggled, this, [this, caixaTudo] { TudoDoPacienteClick(caixaTudo); });
    }
    if (observacao)
        *observacao = d::caixa(topo, pagina, nomeObs, QStringLiteral("Exibir Observação"));
    topo->addStretch(1);
    // The tabs whose notes the bottom bar does not serve carry the same actions above
    // their list, so that every profession writes its notes on its own tab.
    if (barraPropria) {
        const std::pair<const char*, QAction*> acoes[] = {
            {"Incluir", ActIncluir}, {"Alterar", ActEditar}, {"Excluir", nullptr},
            {"Confirmar", ActGravar}, {"Cancelar", ActCancelar}};
        for (const auto& [legenda, acao] : acoes) {
            auto* b = new QPushButton(QString::fromLatin1(legenda), pagina);
            b->setObjectName(QString::fromLatin1(nomeEditor) + QLatin1Char('_') + QString::fromLatin1(legenda));
            topo->addWidget(b);
            if (acao)
                ui::connect(b, &QPushButton::clicked, this, [acao] { acao->trigger(); });
            else
                ui::connect(b, &QPushButton::clicked, this, [this] { ExcluirClick(); });
            BotoesProprios.append(b);
        }
    }
    layout->addLayout(topo);

    auto* grade = new ui::DBGrid(DataSource, pagina);
    grade->setObjectName(QStringLiteral("Grade_") + QString::fromLatin1(nomeEditor));
    grade->allowAppend = false;
    grade->setGridReadOnly(true);
    grade->setEditingEnabled(false);
    for (const auto& [campo, titulo] : {std::pair{"DATAHORA", "Data/Hora"}, std::pair{"Texto", "Texto"},
                                        std::pair{"A_NOME", "Profissional"}, std::pair{"FUNCAO", "Função"},
                                        std::pair{"IMPRESSO1", "Impresso"}})
        grade->addColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo));
    layout->addWidget(grade, 1);
    GradesEvolucao.append(grade);

    editor = new ui::DBRichEdit(DataSource, QStringLiteral("CONTEUDO"), pagina);
    editor->setObjectName(QString::fromLatin1(nomeEditor));
    editor->installEventFilter(this);
    layout->addWidget(editor, 1);

    if (observacao) {
        auto* painel = new QFrame(pagina);
        painel->setObjectName(QStringLiteral("PanelObs_") + QString::fromLatin1(nomeEditor));
        auto* l = new QVBoxLayout(painel);
        l->addWidget(new QLabel(QStringLiteral("Observação (Dados de Sigilo do Profissional)"), painel));
        auto* memo = new ui::DBMemo(DataSource, QStringLiteral("OBSERVACAO"), painel);
        memo->setObjectName(QStringLiteral("Obs_") + QString::fromLatin1(nomeEditor));
        l->addWidget(memo);
        painel->hide();
        layout->addWidget(painel);
        PaineisObservacao.append(painel);
        QCheckBox* caixaObs = *observacao;
        connect(caixaObs, &QCheckBox::toggled, painel, &QWidget::setVisible);
    }
}

void TCad_Enfermagem::CriaAbas()
{
    namespace d = WS_UNIDADE;
    const QString tudoPaciente = QStringLiteral("Exibir todas Evoluções do paciente, inclusive atendimentos anteriores");
    const QString tudo = QStringLiteral("Exibir Tudo do Paciente");

    TabEnfermagem = d::pagina(PageControl1, "TabEnfermagem", QStringLiteral("Enfermagem"));
    TabEnfermagem2 = d::abasInternas(TabEnfermagem, "TabEnfermagem2");
    Fichas = d::pagina(TabEnfermagem2, "Fichas", QStringLiteral("Histórico"));
    Avaliacoes = d::pagina(TabEnfermagem2, "Avaliacoes", QStringLiteral("Avaliação/Evolução"));
    TabDiagnostico = d::pagina(TabEnfermagem2, "TabDiagnostico", QStringLiteral("Diagnóstico"));
    TabEvolucaoEnf = d::pagina(TabEnfermagem2, "TabEvolucaoEnf", QStringLiteral("Evolução"));
    CriaPaginaEvolucao(TabEvolucaoEnf, w_TextoEnf, "w_TextoEnf", &CheckBox19, "CheckBox19", tudo, &CheckBox12,
                       "CheckBox12", true);
    CtrlDispositivo = d::pagina(TabEnfermagem2, "CtrlDispositivo", QStringLiteral("Ctrl de Dispositivos/Hemodiálise"));
    TabAnotacaoEnf = d::pagina(TabEnfermagem2, "TabAnotacaoEnf", QStringLiteral("Anotações"));
    CriaPaginaEvolucao(TabAnotacaoEnf, w_TextoAnotacao, "w_TextoAnotacao", &Tudodopaciente_anotacao,
                       "Tudodopaciente_anotacao", tudo, nullptr, nullptr, true);
    TabSheet3 = d::pagina(TabEnfermagem2, "TabSheet3", QStringLiteral("Passagem Plantão"));
    TabEvolucaoRN = d::pagina(TabEnfermagem2, "TabEvolucaoRN", QStringLiteral("Evol. RN"));
    CriaPaginaEvolucao(TabEvolucaoRN, w_TextoRN, "w_TextoRN", nullptr, nullptr, {}, &MostraOBSRN, "MostraOBSRN", true);
    TabCurativo = d::pagina(TabEnfermagem2, "TabCurativo", QStringLiteral("Curativo"));
    QuadroCurativo1 = CriaQuadroCurativo(TabCurativo);
    TabCurativo->layout()->addWidget(QuadroCurativo1);
    Escalas = d::pagina(TabEnfermagem2, "Escalas", QStringLiteral("Escalas"));

    TabMedica = d::pagina(PageControl1, "TabMedica", QStringLiteral("Médica"));
    PageControl2 = d::abasInternas(TabMedica, "PageControl2");
    TabMedico = d::pagina(PageControl2, "TabMedico", QStringLiteral("Evolução Médica"));
    CriaPaginaEvolucao(TabMedico, w_Texto2, "w_Texto2", &TudodoPaciente, "TudodoPaciente", tudoPaciente, &CheckBox13,
                       "CheckBox13", false);
    TabDiarista = d::pagina(PageControl2, "TabDiarista", QStringLiteral("Médico Diarista"));
    CriaPaginaEvolucao(TabDiarista, w_Texto3, "w_Texto3", &CheckBox17, "CheckBox17", tudoPaciente, &CheckBox14,
                       "CheckBox14", false);
    TabMedEspecialista = d::pagina(PageControl2, "TabMedEspecialista", QStringLiteral("Especialista"));
    CriaPaginaEvolucao(TabMedEspecialista, w_Texto4, "w_Texto4", &CheckBox18, "CheckBox18", tudoPaciente, &CheckBox15,
                       "CheckBox15", false);
    TabSheet5 = d::pagina(PageControl2, "TabSheet5", QStringLiteral("Culturas"));
    TabDrogasContinuas = d::pagina(PageControl2, "TabDrogasContinuas", QStringLiteral("Drogas Contínuas"));
    TabAntibiotico = d::pagina(PageControl2, "TabAntibiotico", QStringLiteral("Antibióticos"));
    TabVentilacao = d::pagina(PageControl2, "TabVentilacao", QStringLiteral("Ventilação"));
    TabOutrasInformacoes = d::pagina(PageControl2, "TabOutrasInformacoes", QStringLiteral("Outras Informações"));
    TabCCIH = d::pagina(PageControl2, "TabCCIH", QStringLiteral("CCIH/Infecto"));
    TabExames = d::pagina(PageControl2, "TabExames", QStringLiteral("Exames"));
    tsLaudo = d::pagina(PageControl2, "tsLaudo", QStringLiteral("Resultado Exames"));
    TabInterconsultas = d::pagina(PageControl2, "TabInterconsultas", QStringLiteral("Interconsultas"));

    TabNutricao = d::pagina(PageControl1, "TabNutricao", QStringLiteral("Nutrição"));
    PageControl3 = d::abasInternas(TabNutricao, "PageControl3");
    TabSheet10 = d::pagina(PageControl3, "TabSheet10", QStringLiteral("Evolução"));
    CriaPaginaEvolucao(TabSheet10, w_TextoNutricao, "w_TextoNutricao", nullptr, nullptr, {}, nullptr, nullptr, true);
    TabSheet11 = d::pagina(PageControl3, "TabSheet11", QStringLiteral("Prescrição"));

    TabFisio = d::pagina(PageControl1, "TabFisio", QStringLiteral("Fisio"));
    PageControl5 = d::abasInternas(TabFisio, "PageControl5");
    TabSheet17 = d::pagina(PageControl5, "TabSheet17", QStringLiteral("Evolução de Fisioterapia"));
    CriaPaginaEvolucao(TabSheet17, w_TextoFisio, "w_TextoFisio", nullptr, nullptr, {}, nullptr, nullptr, true);
    TabSheet18 = d::pagina(PageControl5, "TabSheet18", QStringLiteral("Ventilação"));
    TabSheet24 = d::pagina(PageControl5, "TabSheet24", QStringLiteral("Fisioterapia WEB"));

    TabSSocial = d::pagina(PageControl1, "TabSSocial", QStringLiteral("Serv. Social"));
    CriaPaginaEvolucao(TabSSocial, w_TextoSS, "w_TextoSS", nullptr, nullptr, {}, nullptr, nullptr, true);
    TabPsicologia = d::pagina(PageControl1, "TabPsicologia", QStringLiteral("Psicologia"));
    CriaPaginaEvolucao(TabPsicologia, w_TextoPsicologia, "w_TextoPsicologia", nullptr, nullptr, {}, nullptr, nullptr,
                       true);
    TabFonoaudiologia = d::pagina(PageControl1, "TabFonoaudiologia", QStringLiteral("Fono"));
    CriaPaginaEvolucao(TabFonoaudiologia, w_TextoFono, "w_TextoFono", nullptr, nullptr, {}, nullptr, nullptr, true);
    TabFarmacia = d::pagina(PageControl1, "TabFarmacia", QStringLiteral("Farmácia"));
    CriaPaginaEvolucao(TabFarmacia, w_TextoFarmacia, "w_TextoFarmacia", nullptr, nullptr, {}, nullptr, nullptr, true);
    TabOdontologia = d::pagina(PageControl1, "TabOdontologia", QStringLiteral("Odont."));
    CriaPaginaEvolucao(TabOdontologia, w_TextoOdonto, "w_TextoOdonto", nullptr, nullptr, {}, nullptr, nullptr, true);

    Controle = d::pagina(PageControl1, "Controle", QStringLiteral("Controle"));
    TabSv = d::pagina(PageControl1, "TabSv", QStringLiteral("TabSv"));
    TabSheet22 = d::pagina(PageControl1, "TabSheet22", QStringLiteral("Eventos"));
    TabSheet1 = d::pagina(PageControl1, "TabSheet1", QStringLiteral("Histórico"));
    frProntuario1 = CriaQuadroHistorico(TabSheet1);
    TabSheet1->layout()->addWidget(frProntuario1);
    PlanoTerapeutico = d::pagina(PageControl1, "PlanoTerapeutico", QStringLiteral("Proj. Ter."));
    for (const auto& [campo, titulo, membro] :
         {std::tuple{"PLANODIAG", "Plano Diagnóstico", &w_PlanoDiag}, std::tuple{"PLANOTERAP", "Plano Terapêutico", &w_PlanoTerap}}) {
        PlanoTerapeutico->layout()->addWidget(new QLabel(QString::fromUtf8(titulo), PlanoTerapeutico));
        auto* memo = new ui::DBMemo(xAdmissao, QString::fromLatin1(campo), PlanoTerapeutico);
        memo->setObjectName(QStringLiteral("w_") + QString::fromLatin1(campo));
        memo->setDataReadOnly(true);
        PlanoTerapeutico->layout()->addWidget(memo);
        *membro = memo;
    }
    TabAlergias = d::pagina(PageControl1, "TabAlergias", QStringLiteral("Riscos"));
    TabImagens = d::pagina(PageControl1, "TabImagens", QStringLiteral("DOC"));
    BancoImagens1 = BancoImagensQuadro::Cria(TabImagens);
    TabImagens->layout()->addWidget(BancoImagens1);

    for (QTabWidget* t : {PageControl1, TabEnfermagem2, PageControl2, PageControl3, PageControl5})
        ui::connect(t, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
}
