// The desks of the current attendance opened from the side panel and the menu, the
// shortcut colours of the records an attendance has, the settling of the other desks'
// edits before one opens, and the small tools of the menu. The desks belong to libraries
// above this one: each is reached through its hook, assigned by its installer.
#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/xParametros.h"
#include "core/xRotinasTexto.h"
#include "data/xAcessos.h"
#include "data/xDados.h"
#include "platform/ui/Background.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "data/xFichaQuestionario.h"
#include "data/xMapaOcupacao.h"
#include "workstation/xPrincipal.h"

namespace {
namespace WS_UNIDADE {

// Shown by abreAtalho when no attendance can be loaded, and by abreMenu when the header has no
// patient name.
const QString SemPaciente = QStringLiteral("Favor Selecionar algum paciente primeiro");
const QString SemAcesso = QStringLiteral("Usuário sem acesso a este programa.");

// A click on the caption of a shortcut does what its button does.
class CliqueAtalho : public QObject {
public:
    // The panel is the parent of the filter, so the filter dies with it and painel_ does not
    // dangle while the filter is in use.
    CliqueAtalho(QFrame* painel, std::function<void()> acao) : QObject(painel), painel_(painel), acao_(std::move(acao)) {}

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override
    {
        // Labels have no click signal, so the release of the left button stands for it. The panel
        // is tested because a filter sees the event before the widget does. Returning true
        // consumes the release, and the parent of the label does not get it as well.
        if (evento->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton && painel_->isEnabled()) {
            // An exception must not travel from an event filter into Qt's event loop, so the
            // action runs through the guard.
            ui::guarded(acao_);
            return true;
        }
        return QObject::eventFilter(alvo, evento);
    }

private:
    QFrame* painel_;
    std::function<void()> acao_;
};

// The colour is more than decoration: it is the only record of which desk is open. abreAtalho and
// SpeedButton4Click read it back with CorAtalho, so a colour painted for another purpose would
// change what a click does.
void pintaAtalho(QFrame* painel, const QColor& cor)
{
    ui::paintBackground(painel, cor);
}

// The text is UTF-8, and without a key the shortcut stays empty. For many items the text, less its
// mnemonic, is also the program name given to VerificaAcesso, so rewording a caption changes the
// right that is asked for.
QAction* item(QMenu* menu, const char* texto, const char* nome, const QKeySequence& tecla = {})
{
    QAction* a = menu->addAction(QString::fromUtf8(texto));
    a->setObjectName(QString::fromLatin1(nome));
    a->setShortcut(tecla);
    return a;
}

}  // namespace WS_UNIDADE
}  // namespace

// A panel that was never painted does not fill its background, and its palette would give the
// colour of the theme. It counts as white, so that comparisons with the open colour come out
// false.
QColor TPrincipal::CorAtalho(const QFrame* painel)
{
    return painel->autoFillBackground() ? painel->palette().color(QPalette::Window) : QColor(Qt::white);
}

// The search for buttons and labels goes through the whole panel at the moment of the call. A
// child added to the panel later is not wired, so the panels must be complete before criaMenuMesas
// runs.
void TPrincipal::ligaAtalho(QFrame* painel, void (TPrincipal::*handler)())
{
    auto acao = [this, handler] { (this->*handler)(); };
    for (QToolButton* b : painel->findChildren<QToolButton*>())
        ui::connect(b, &QToolButton::clicked, this, acao);
    // One filter serves the labels of the panel. On the AIH panel it is installed on the frame
    // too, and a click on a label there still runs the handler once, because the label's release
    // is consumed.
    auto* clique = new WS_UNIDADE::CliqueAtalho(painel, acao);
    for (QLabel* l : painel->findChildren<QLabel*>())
        l->installEventFilter(clique);
    // The AIH panel answers on its whole surface.
    if (painel == PanelAIH)
        painel->installEventFilter(clique);
}

// Fills the two menus, ties items and panels to their handlers, and ends by enabling those whose
// hook is assigned. The menus, the panels and the emergency tab must exist already.
void TPrincipal::criaMenuMesas()
{
    using namespace WS_UNIDADE;
    // The order of the items matters beyond looks. Opcao24Click and abreCadastroOutros pass the
    // index of an item in its menu to VerificaAcesso, so an item inserted in the middle shifts the
    // position asked for those after it. New items belong at the end.
    QMenu* p = MenuProfissionais;
    Opcao10 = item(p, "&Prontuário Médico", "Opcao10", QKeySequence(QStringLiteral("Ctrl+A")));
    // The hook can outlive the window. The QPointer turns null when the action is destroyed, and
    // the hook then answers false instead of reading a dead object.
    MenuOpcao10Liberado() = [entrada = QPointer<QAction>(Opcao10)] { return entrada && entrada->isEnabled(); };
    Opcao11 = item(p, "Prescrição", "Opcao11", QKeySequence(QStringLiteral("Ctrl+R")));
    Opcao114 = item(p, "Evolução do Paciente", "Opcao114", QKeySequence(QStringLiteral("Ctrl+J")));
    Opcao12 = item(p, "&Exames de Intercorrência", "Opcao12", QKeySequence(QStringLiteral("Ctrl+H")));
    Opcao24 = item(p, "Seleção de Exames de Intercorrência", "Opcao24");
    Opcao13 = item(p, "S&olicitação de Internamento/Prorrogação", "Opcao13");
    BoletimdeCirurgia1 = item(p, "Boletim de Cirurgia e Anestesia", "BoletimdeCirurgia1");
    Opcao14 = item(p, "Relatório de Alta", "Opcao14");
    Opcao112 = item(p, "&Boletim Médico", "Opcao112");
    Opcao131 = item(p, "Visita Intensivista não Platonista", "Opcao131");
    Opcao132 = item(p, "Ficha de Notificação Corona Vírus", "Opcao132");
    Opcao120 = item(p, "Consulta Anestesista", "Opcao120");
    LaudodeAutorizacao1 = item(p, "Laudo de Autorização de Procedimento", "LaudodeAutorizacao1");
    LaudodeAutorizacao1->setVisible(false);
    QMenu* o = MenuOutros;
    Opcao310 = item(o, "Mudar Dados/Correio Eletrônico", "Opcao310");
    vvExibirEsconderBarradeAtalho1 = item(o, "&Exibir/Esconder Barra de Atalho", "vvExibirEsconderBarradeAtalho1");
    vvExibirEsconderBarradeAtalho1->setCheckable(true);
    // setChecked emits toggled, not triggered, so neither this line nor the setChecked inside the
    // handler sets the handler off.
    vvExibirEsconderBarradeAtalho1->setChecked(true);
    OpcaoProntuarioPadrao = item(o, "Cadastro de Questionários", "OpcaoProntuarioPadrao");
    OpcaoAparelhosFisio = item(o, "Recursos Fisioterápicos", "OpcaoAparelhosFisio");
    Opcao15 = item(o, "Marcação de Cirúrgias", "Opcao15");
    OpcaoCid10 = item(o, "Cadastro de CID-10", "OpcaoCid10");
    OpcaoPrescricaoPadrao = item(o, "Prescrição Modelo", "OpcaoPrescricaoPadrao");
    OpcaoHorariosPrescricao = item(o, "Horários Padrões da Prescrição", "OpcaoHorariosPrescricao");
    OpcaoDispositivos = item(o, "Dispositivos", "OpcaoDispositivos");
    Opcao16 = item(o, "Agência Transfusional", "Opcao16");
    OpcaoCadPacientes = item(o, "Cadastro de Pacientes", "OpcaoCadPacientes");
    OpcaoCadProfissionais = item(o, "Cadastro Profissional", "OpcaoCadProfissionais");
    Opcao270 = item(o, "Filtro de Data", "Opcao270");
    Opcao271 = item(o, "AvisoCCIH", "Opcao271");
    Opcao272 = item(o, "Relatório Rota sepse", "Opcao272");
    Opcao124 = item(o, "Curativos", "Opcao124");
    Opcao125 = item(o, "Prevenção Lesão de Pele", "Opcao125");
    Opcao262 = item(o, "Consumo por Paciente", "Opcao262");
    OpcaoCadCPS = item(o, "Comprovante de Prestação de Serviço  (CPS)", "OpcaoCadCPS");
    Opcao313 = item(o, "SQL Builder", "Opcao313");
    OpcaoRegMarcacao = item(o, "Agendamento de Consulta/Exames", "OpcaoRegMarcacao");
    Opcao133 = item(o, "Relatório de Ocorrência", "Opcao133");
    OpcaoCadServicos = item(o, "Cadastro de Serviços", "OpcaoCadServicos");
    // Lets code outside the window bring the area of the desks to the front under the title of the
    // services registry. The title is returned for the caller's use; once the window is gone the
    // answer is an empty string and nothing is touched.
    MostraAreaCadastroServicos() = [janela = QPointer<TPrincipal>(this)] {
        if (!janela)
            return QString();
        const QString titulo = TiraAtalho(janela->OpcaoCadServicos->text());
        janela->LabelTopo->setText(titulo);
        janela->AreaCentral->setCurrentWidget(janela->AreaMDI);
        return titulo;
    };
    Opcao03 = item(o, "Cadastro de Convênios", "Opcao03");
    Opcao38 = item(o, "Consulta ao BrasIndice", "Opcao38");
    Opcao134 = item(o, "Nota de Debito", "Opcao134");
    Opcao115 = item(o, "Controle de Autorizações/Solicitações Médicas", "Opcao115");
    Opcao311 = item(o, "Impressão de Formulário de Convênio", "Opcao311");
    OpcaoOcupLeitos = item(o, "Ocupação de Leitos", "OpcaoOcupLeitos");
    OpcaoSinteseTransf = item(o, "Síntese de Transferência", "OpcaoSinteseTransf");
    OpcaoPedidoProdutos = item(o, "Pedido de Produtos", "OpcaoPedidoProdutos");

    // An item without a row here does nothing when chosen. A new one usually needs three things:
    // its creation above, its row here and its line in HabilitaMesas.
    const struct {
        QAction* acao;
        void (TPrincipal::*handler)();
    } itens[] = {
        {Opcao10, &TPrincipal::SpeedButton4Click}, {Opcao11, &TPrincipal::Opcao11Click},
        {Opcao114, &TPrincipal::Opcao114Click},    {Opcao12, &TPrincipal::Opcao12Click},
        {Opcao24, &TPrincipal::Opcao24Click},
        {Opcao13, &TPrincipal::Opcao13Click},      {BoletimdeCirurgia1, &TPrincipal::SpeedButton3Click},
        {Opcao14, &TPrincipal::Opcao14Click},      {Opcao112, &TPrincipal::Opcao112Click},
        {Opcao131, &TPrincipal::Opcao131Click},    {Opcao132, &TPrincipal::Opcao132Click},
        {Opcao120, &TPrincipal::Opcao120Click},    {Opcao310, &TPrincipal::Opcao310Click},
        {OpcaoProntuarioPadrao, &TPrincipal::OpcaoProntuarioPadraoClick},
        {OpcaoAparelhosFisio, &TPrincipal::OpcaoAparelhosFisioClick},
        {Opcao15, &TPrincipal::Opcao15Click},
        {OpcaoCid10, &TPrincipal::OpcaoCid10Click},
        {OpcaoPrescricaoPadrao, &TPrincipal::OpcaoPrescricaoPadraoClick},
        {OpcaoHorariosPrescricao, &TPrincipal::OpcaoHorariosPrescricaoClick},
        {OpcaoDispositivos, &TPrincipal::OpcaoDispositivosClick},
        {Opcao16, &TPrincipal::Opcao16Click},
        {OpcaoCadPacientes, &TPrincipal::OpcaoCadPacientesClick},
        {OpcaoCadProfissionais, &TPrincipal::OpcaoCadProfissionaisClick},
        {Opcao270, &TPrincipal::Opcao270Click},
        {Opcao271, &TPrincipal::Opcao271Click},
        {Opcao272, &TPrincipal::Opcao272Click},
        {Opcao124, &TPrincipal::Opcao124Click},
        {Opcao125, &TPrincipal::Opcao125Click},
        {Opcao313, &TPrincipal::Opcao313Click},
        {Opcao133, &TPrincipal::Opcao133Click},
        {Opcao262, &TPrincipal::Opcao262Click},
        {OpcaoCadCPS, &TPrincipal::OpcaoCadCPSClick},
        {OpcaoRegMarcacao, &TPrincipal::OpcaoRegMarcacaoClick},
        {OpcaoCadServicos, &TPrincipal::OpcaoCadServicosClick},
        {Opcao03, &TPrincipal::Opcao03Click},
        {Opcao38, &TPrincipal::Opcao38Click},
        {Opcao134, &TPrincipal::Opcao134Click},
        {Opcao115, &TPrincipal::Opcao115Click},
        {Opcao311, &TPrincipal::Opcao311Click},
        {OpcaoOcupLeitos, &TPrincipal::OpcaoOcupLeitosClick},
        {OpcaoSinteseTransf, &TPrincipal::OpcaoSinteseTransfClick},
        {OpcaoPedidoProdutos, &TPrincipal::OpcaoPedidoProdutosClick},
        {vvExibirEsconderBarradeAtalho1, &TPrincipal::vvExibirEsconderBarradeAtalho1Click},
    };
    for (const auto& i : itens) {
        // The pointer is copied to a local so that the lambda holds its own copy; the table ends
        // with this method, long before the item is triggered.
        auto handler = i.handler;
        ui::connect(i.acao, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    }

    // Prescription, evolution, surgery bulletin, discharge and medical record share their handler
    // with the menu, so both ways obey the same rules. Exams differ: the panel opens the desk on
    // the current attendance, while Opcao12 uses the desk's other hook.
    const struct {
        QFrame* painel;
        void (TPrincipal::*handler)();
    } atalhos[] = {
        {Panel17, &TPrincipal::SpeedButton4Click},     {PanelAdmissao, &TPrincipal::Opcao119Click},
        {PanelPrescricao, &TPrincipal::Opcao11Click},  {PanelEvolucao, &TPrincipal::Opcao114Click},
        {PanelExames, &TPrincipal::BotaoExamesClick},  {PanelBoletim, &TPrincipal::SpeedButton3Click},
        {PanelAlta, &TPrincipal::Opcao14Click},        {PanelAPAC, &TPrincipal::SpeedButton5Click},
        {PanelAIH, &TPrincipal::PanelAIHClick},        {PanelHemo, &TPrincipal::Label29Click},
        {PanelRegulacao, &TPrincipal::Label34Click},   {PanelResultadoExame, &TPrincipal::Label31Click},
    };
    for (const auto& a : atalhos)
        ligaAtalho(a.painel, a.handler);

    ui::connect(Action1, &QAction::triggered, this, [this] { Action1Execute(); });
    ui::connect(OpcaoTabx, &QPushButton::clicked, this, [this] { OpcaoTabxClick(); });
    ui::connect(Ciclico, &QToolButton::clicked, this, [this] { CiclicoClick(); });

    // The button goes just before the last element of the first row of the tab: with four elements
    // there, it takes index 3. If the tab is not laid out as a column with a row on top, the
    // button is created all the same but joins no layout.
    SpeedButton32 = new QPushButton(QStringLiteral("Visualizar Ficha de Classificação de Risco"), TabEmergencia);
    SpeedButton32->setObjectName(QStringLiteral("SpeedButton32"));
    if (auto* layout = qobject_cast<QVBoxLayout*>(TabEmergencia->layout()))
        if (auto* filtros = qobject_cast<QHBoxLayout*>(layout->itemAt(0)->layout()))
            filtros->insertWidget(filtros->count() - 1, SpeedButton32);
    ui::connect(SpeedButton32, &QPushButton::clicked, this, [this] { SpeedButton32Click(); });
    ui::connect(BotaoMensagens, &QToolButton::clicked, this, [this] { BotaoMensagensClick(); });

    // The attendance is read when the hook is called, not now, so the marks follow later changes
    // of pacienteatual.
    MarcaAtalhos = [this] { MarcaAtalhosExistentes(pacienteatual); };
    // An empty option matches no desk, so none of those being edited is spared the question.
    PostaDesks = [this] { PostarDados(QString()); };
    // Comes last because it dereferences the items created above and SpeedButton32.
    HabilitaMesas();
}

// What is enabled is a picture of the hooks at the moment of the call. A hook assigned afterwards
// has no effect on the panels and items until this runs again.
void TPrincipal::HabilitaMesas()
{
    const struct {
        QFrame* painel;
        bool ligado;
    } atalhos[] = {
        {Panel17, bool(MesaCPSMed().Abre)},
        {PanelAdmissao, bool(MesaAdmissao().Abre)},
        {PanelPrescricao, bool(MesaNotaMed().Abre)},
        {PanelEvolucao, bool(MesaEnfermagem().Abre)},
        {PanelExames, bool(MesaNotaExame().Abre)},
        {PanelBoletim, bool(MesaBoletimCirurgico().Abre)},
        {PanelAlta, bool(MesaAlta().Abre)},
        {PanelAPAC, bool(MesaAPAC().Abre)},
        {PanelAIH, bool(MesaAihpROC().Abre)},
        {PanelHemo, bool(MesaHemocomponentes().Abre)},
        {PanelRegulacao, bool(MesaRegulacao().Abre)},
        {PanelResultadoExame, bool(MostraResultadoExames())},
    };
    // Disabling a panel disables its buttons too, and CliqueAtalho tests the panel itself, so the
    // captions stop answering along with them.
    for (const auto& a : atalhos)
        a.painel->setEnabled(a.ligado);
    // Opcao120 has no line here on purpose of its handler, which answers an unassigned hook with a
    // message and so needs the item enabled.
    Opcao10->setEnabled(bool(MesaCPSMed().Abre));
    Opcao11->setEnabled(bool(MesaNotaMed().Abre));
    Opcao114->setEnabled(bool(MesaEnfermagem().Abre));
    BoletimdeCirurgia1->setEnabled(bool(MesaBoletimCirurgico().Abre));
    Opcao14->setEnabled(bool(MesaAlta().Abre));
    // The exam desk has two hooks. The item depends on Mostra and PanelExames on Abre, so one can
    // be enabled while the other is not.
    Opcao12->setEnabled(bool(MesaNotaExame().Mostra));
    Opcao24->setEnabled(bool(MostraFiltroExames()));
    Opcao13->setEnabled(bool(MesaProrrogacao().Mostra));
    Opcao112->setEnabled(bool(MesaBoletim().Abre));
    Opcao131->setEnabled(bool(MesaVisita().Abre));
    Opcao132->setEnabled(bool(MesaCoronaVirus().Mostra));
    Opcao310->setEnabled(bool(MostraMudarDados()));
    OpcaoProntuarioPadrao->setEnabled(bool(MostraProntuarioPadrao()));
    OpcaoAparelhosFisio->setEnabled(bool(MostraAparelhosFisio()));
    Opcao15->setEnabled(bool(MostraMarcacaoCirurgica()));
    OpcaoCid10->setEnabled(bool(MostraCadastroCid10()));
    OpcaoPrescricaoPadrao->setEnabled(bool(MostraPrescricaoPadrao()));
    OpcaoHorariosPrescricao->setEnabled(bool(MostraHorariosPrescricao()));
    OpcaoDispositivos->setEnabled(bool(MostraDispositivos()));
    Opcao16->setEnabled(bool(MostraAgenciaTransfusional()));
    OpcaoCadPacientes->setEnabled(bool(MostraCadastroPacientes()));
    OpcaoCadProfissionais->setEnabled(bool(MostraCadastroProfissionais()));
    Opcao270->setEnabled(bool(MostraFiltroData()));
    Opcao271->setEnabled(bool(MostraAvisoCCIH()));
    Opcao272->setEnabled(bool(MostraFiltroRotaSepse()));
    Opcao124->setEnabled(bool(MostraCurativos()));
    Opcao125->setEnabled(bool(MostraPrevencaoLesaoPele()));
    Opcao313->setEnabled(bool(MostraFormSQL()));
    Opcao133->setEnabled(bool(MostraOcorrencias()));
    Opcao262->setEnabled(bool(MostraConsumoPaciente()));
    OpcaoCadCPS->setEnabled(bool(MostraCadCPS()));
    OpcaoRegMarcacao->setEnabled(bool(MostraRegMarcacao()));
    OpcaoCadServicos->setEnabled(bool(MostraCadastroServicos()));
    Opcao03->setEnabled(bool(MostraCadastroConvenios()));
    Opcao38->setEnabled(bool(MostraConsultaBrasIndice()));
    Opcao134->setEnabled(bool(MostraNotaDebito()));
    Opcao115->setEnabled(bool(MostraControleAutoriza()));
    Opcao311->setEnabled(bool(MostraImpFormulario()));
    OpcaoOcupLeitos->setEnabled(bool(MostraMapaOcupacao()));
    OpcaoSinteseTransf->setEnabled(bool(MostraSinteseTransf()));
    OpcaoPedidoProdutos->setEnabled(bool(MostraPedidoProdutos()));
    OpcaoTabx->setEnabled(bool(MostraConsultaPrecos()));
    SpeedButton32->setEnabled(bool(MostraClasseRisco()));
    BotaoMensagens->setEnabled(bool(MostraMensagensRecebidas()));
    // The items of the questionnaire forms hang on a single hook and change together.
    for (QAction* a : itensFichas_)
        a->setEnabled(bool(FichaProntuario().Cria));
}

// ---------------------------------------------------------------- the shortcut pattern

bool TPrincipal::LiberaMesa(const MesaPrincipal& mesa)
{
    using namespace WS_UNIDADE;
    // The desks whose program right one of their ways already asked: the others keep
    // opening for every user, as they always did.
    const struct {
        const MesaPrincipal* mesa;
        const char* programa;
        int menu, item, subitem;
    } programas[] = {
        {&MesaCPSMed(), "Prontuário Médico", 1, 0, 0},
        {&MesaNotaExame(), "Exames de Intercorrência", 0, 2, -1},
    };
    for (const auto& p : programas) {
        // Desks are told apart by address, not by content: the caller must pass the very object
        // that the accessor returns. A copy would match no row and open without the question.
        if (p.mesa != &mesa)
            continue;
        // For the exams the name and the numbers 0, 2, -1 are those Opcao12 sends through
        // abreMenu, so the panel and the menu ask for the same right. Change one and the other has
        // to follow.
        if (VerificaAcesso(QString::fromUtf8(p.programa), p.menu, p.item, p.subitem, QStringLiteral("F")))
            return true;
        ui::Dialogs::information(SemAcesso);
        return false;
    }
    return true;
}

// Common path of the coloured shortcuts: load the attendance, check the right, settle the other
// desks, paint, open. The result is what Abre returned, and false also covers every refusal on the
// way, so a caller that must know whether the desk opened has to look at the colour.
bool TPrincipal::abreAtalho(QFrame* painel, const MesaPrincipal& mesa, const QString& opcao, bool alerta)
{
    using namespace WS_UNIDADE;
    if (!mesa.Abre)
        return false;
    const QColor aberto = painel == PanelAPAC ? CorAtalhoAbertoAPAC() : CorAtalhoAberto();
    // A shortcut with the open colour is already on screen, and a second click does nothing. APAC
    // has an open colour of its own, so it is compared with that one.
    if (CorAtalho(painel) == aberto)
        return false;
    Timer1->stop();
    if (!CarregaAtendimentoAtual(false)) {
        ui::Dialogs::information(SemPaciente);
        return false;
    }
    if (!LiberaMesa(mesa))
        return false;
    Ciclico->show();
    // Must come before the painting: PostarDados ends by repainting the shortcuts, which would
    // wipe the open colour set on the next line. The same repainting clears the mark of the desk
    // opened before. The option spares the desk being opened from the question about unsaved
    // edits.
    PostarDados(opcao);
    pintaAtalho(painel, aberto);
    const bool criada = mesa.Abre(*AreaMDI, pacienteatual);
    // The header names the desk now on screen, not the one opened before it.
    if (QMdiSubWindow* ativa = AreaMDI->activeSubWindow(); ativa && ativa->widget())
        LabelTopo->setText(ativa->widget()->windowTitle());
    if (alerta)
        avisoPaciente();
    return criada;
}

// Shows the notice of a patient when the patient changes, not at each desk. For patients with a
// note opened in the order A, A, B, A, it appears the first, third and fourth time.
void TPrincipal::avisoPaciente()
{
    db::DataSet& paciente = *Dados->Paciente;
    if (!paciente.active() || paciente.isEmpty())
        return;
    const QString codigo = paciente.field(QStringLiteral("CODIGOPAC")).asString();
    const db::Field* alerta = paciente.findField(QStringLiteral("OBSERVACAOMED"));
    // findField gives a pointer, tested because the column may not be in the dataset. The code is
    // compared before the next line overwrites it.
    const bool mostra = alerta && !alerta->isNull() && codigo != avisoUltimoPaciente_;
    // Remembered even when there is no note to show, so a patient without one still separates two
    // visits to the same patient.
    avisoUltimoPaciente_ = codigo;
    if (mostra && MostraAviso())
        MostraAviso()(this);
}

void TPrincipal::SpeedButton4Click()
{
    const MesaPrincipal& mesa = MesaCPSMed();
    // Taken before the call, because abreAtalho repaints the panel and its result does not tell a
    // refusal from a desk that already existed.
    const QColor antes = CorAtalho(Panel17);
    const bool criada = abreAtalho(Panel17, mesa, QString(), false);
    // Goes on only if the panel passed from another colour to the open one in this click. A desk
    // already open leaves by the second test, a refusal by the third.
    if (!mesa.Abre || antes == CorAtalhoAberto() || CorAtalho(Panel17) != CorAtalhoAberto())
        return;   // nothing was opened
    // The question about the consulting room is armed only when the desk was created, not when an
    // existing one came back to the front.
    if (criada) {
        entrouprontuario = true;
        perguntaConsultorio_ = true;
    }
    // A triaged attendance waiting under the risk-classification professional passes to
    // the physician who opens its record; a concluded one stays as it is.
    db::DataSet& cps1 = *Dados->CPS1;
    // An empty code or "0" counts as no physician; without this test the attendance could lose its
    // professional and receive 0 in MEDRESP.
    const QString medico = Dados->medicoatualsistema.trimmed();
    if (cps1.active() && !cps1.isEmpty() && cps1.field(QStringLiteral("ESTADO")).asString().trimmed() != "4" &&
        xClassificacaoRisco == QLatin1String("S") && !medico.isEmpty() && medico != QLatin1String("0") &&
        cps1.field(QStringLiteral("MEDRESP")).asString().trimmed() == MedicoCRisco.trimmed()) {
        // The desk just opened may have CPS1 in edit already, so edit is called only from Browse;
        // the post below saves in both cases.
        if (cps1.state() == db::State::Browse)
            cps1.edit();
        cps1.field(QStringLiteral("MEDRESP")).setValue(medico.toInt());
        cps1.post();
    }
    // The flag falls only after the question was shown. With the user's parameter at another value
    // than "S", or the hook unassigned, it stays raised and the next opening tries again.
    if (perguntaConsultorio_ &&
        BuscaParametroUsuario(QStringLiteral("paineldechamada"), QStringLiteral("S")).trimmed() == QLatin1String("S") &&
        MostraInformeConsultorio()) {
        MostraInformeConsultorio()(this);
        perguntaConsultorio_ = false;
    }
}

void TPrincipal::Opcao119Click()
{
    // The tag must be spelled as in the table of PostarDados; that is how an admission being
    // edited is not asked about when its own shortcut opens it.
    abreAtalho(PanelAdmissao, MesaAdmissao(), QStringLiteral("-admissao"), true);
}

void TPrincipal::Opcao11Click()
{
    // The prescription is not among the desks PostarDados asks about, so it has no tag, and the
    // four of that table are checked.
    abreAtalho(PanelPrescricao, MesaNotaMed(), QString(), true);
}

void TPrincipal::Opcao114Click()
{
    abreAtalho(PanelEvolucao, MesaEnfermagem(), QString(), true);
}

void TPrincipal::BotaoExamesClick()
{
    abreAtalho(PanelExames, MesaNotaExame(), QStringLiteral("-exames"), true);
}

void TPrincipal::SpeedButton3Click()
{
    abreAtalho(PanelBoletim, MesaBoletimCirurgico(), QStringLiteral("-boletim"), true);
}

void TPrincipal::Opcao14Click()
{
    abreAtalho(PanelAlta, MesaAlta(), QStringLiteral("-alta"), true);
}

void TPrincipal::SpeedButton5Click()
{
    // False leaves out the patient's notice, as for AIH, blood components and regulation; the
    // clinical desks pass true, except the medical record.
    abreAtalho(PanelAPAC, MesaAPAC(), QString(), false);
}

void TPrincipal::PanelAIHClick()
{
    abreAtalho(PanelAIH, MesaAihpROC(), QString(), false);
}

void TPrincipal::Label29Click()
{
    abreAtalho(PanelHemo, MesaHemocomponentes(), QString(), false);
}

void TPrincipal::Label34Click()
{
    abreAtalho(PanelRegulacao, MesaRegulacao(), QString(), false);
}

void TPrincipal::Label31Click()
{
    // The results open over the window and not as a desk: no attendance is loaded, no edit is
    // settled and the panel is not coloured, which is why MarcaAtalhosExistentes does not list it.
    if (MostraResultadoExames())
        MostraResultadoExames()(this);
}

// ---------------------------------------------------------------- the other desks' edits

void TPrincipal::PostarDados(const QString& opcao)
{
    // Each row joins a desk to the tag its own shortcut passes and to the question asked. A desk
    // that can hold unsaved edits and is to be settled here needs a row and, in its shortcut, the
    // same tag.
    const struct {
        MesaPrincipal& mesa;
        const char* etiqueta;
        const char* pergunta;
    } mesas[] = {
        {MesaBoletimCirurgico(), "-boletim", "Boletim Cirurgico em modo de edição, deseja salvar?"},
        {MesaAdmissao(), "-admissao", "Admissão em edição, deseja salvar?"},
        {MesaAlta(), "-alta", "Alta em modo de edição, deseja salvar?"},
        {MesaNotaExame(), "-exames", "Intercorrencia em modo de edição, deseja salvar?"},
    };
    for (const auto& m : mesas) {
        // The hook is tested before it is called, as calling an empty std::function throws. With
        // "-alta", a discharge being edited is skipped while the other three are still asked
        // about.
        if (opcao == QLatin1String(m.etiqueta) || !m.mesa.EmEdicao || !m.mesa.EmEdicao())
            continue;
        const bool grava = ui::Dialogs::ask(QString::fromUtf8(m.pergunta));
        // Called for a "no" as well as for a "yes": the desk receives the answer and has to end
        // its edit in either case.
        if (m.mesa.Conclui)
            m.mesa.Conclui(grava);
    }
    db::DataSet& cps1 = *Dados->CPS1;
    // Only an edit of an existing attendance is saved; a record being inserted is left as it is.
    // It is done after the desks have concluded, since they may have touched CPS1.
    if (cps1.state() == db::State::Edit)
        cps1.post();
    // The marks follow the row CPS1 stands on, and fall back on pacienteatual when the dataset is
    // closed or empty.
    const bool temLinha = cps1.active() && !cps1.isEmpty();
    MarcaAtalhosExistentes(temLinha ? cps1.field(QStringLiteral("CODIGOCPS")).asInteger() : pacienteatual);
}

// Rebuilds the colours from the database: each panel turns white and then takes the "exists"
// colour if its table has a row for the attendance. The open colour does not survive this, so
// whoever opens a desk must paint its panel afterwards.
void TPrincipal::MarcaAtalhosExistentes(int codigocps)
{
    using namespace WS_UNIDADE;
    // PanelEscolhePaciente and Panel17 have no query below, so this pass is what clears them and
    // they end white.
    for (QFrame* p : {PanelEscolhePaciente, Panel17, PanelAdmissao, PanelPrescricao, PanelEvolucao, PanelExames,
                      PanelBoletim, PanelAlta, PanelAIH, PanelAPAC, PanelHemo, PanelRegulacao})
        pintaAtalho(p, Qt::white);
    // The queries ask only whether a row exists: FIRST 1 stops at the first one and the constant 1
    // avoids reading columns. The key parameter must be called CHAVE in each, whatever the column
    // is, because the loop binds it by that name.
    const struct {
        QFrame* painel;
        const char* sql;
    } registros[] = {
        {PanelAdmissao, "SELECT FIRST 1 1 FROM ADMISSAOMEDICA WHERE CODIGOCPS = :CHAVE"},
        {PanelPrescricao, "SELECT FIRST 1 1 FROM NOTAMED WHERE CODIGOCPS = :CHAVE"},
        {PanelEvolucao, "SELECT FIRST 1 1 FROM EVOLUCAOENF WHERE TIPO = '2' AND CODIGOCPS = :CHAVE"},
        {PanelExames, "SELECT FIRST 1 1 FROM EXAMES1 WHERE CODIGOCPS = :CHAVE"},
        // The surgery bulletin keeps the attendance key in CODIGOINT.
        {PanelBoletim, "SELECT FIRST 1 1 FROM NOTASALA1 WHERE CODIGOINT = :CHAVE"},
        {PanelAlta, "SELECT FIRST 1 1 FROM ALTA WHERE CODIGOCPS = :CHAVE"},
        {PanelAIH, "SELECT FIRST 1 1 FROM AIH_EDITAVEL WHERE CODIGOCPS = :CHAVE"},
        {PanelAPAC, "SELECT FIRST 1 1 FROM APAC WHERE CODIGOCPS = :CHAVE"},
        {PanelHemo, "SELECT FIRST 1 1 FROM HEMOCOMPONENTE WHERE CODIGOCPS = :CHAVE"},
        {PanelRegulacao, "SELECT FIRST 1 1 FROM REGULACAO WHERE CODIGOCPS = :CHAVE"},
    };
    // The connection is dereferenced, so the data module must be connected before the shortcuts
    // are marked. One statement serves the ten queries, closed before each change of text.
    db::Statement q(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    for (const auto& r : registros) {
        q.close();
        q.setSql(QString::fromLatin1(r.sql));
        q.param(QStringLiteral("CHAVE")).setValue(codigocps);
        q.execute();
        // An attendance with a prescription and no discharge gets PanelPrescricao in the "exists"
        // colour and PanelAlta white.
        pintaAtalho(r.painel, q.next() ? CorAtalhoExiste() : QColor(Qt::white));
    }
}

// ---------------------------------------------------------------- desks of the menu

bool TPrincipal::abreMenu(QAction* item, bool registraPrograma, bool exigePaciente)
{
    using namespace WS_UNIDADE;
    // The patient name in the header stands for a current attendance here; unlike abreAtalho,
    // nothing is loaded.
    if (exigePaciente && NomePaciente->text().isEmpty()) {
        ui::Dialogs::information(SemPaciente);
        return false;
    }
    AreaCentral->setCurrentWidget(AreaMDI);
    if (registraPrograma) {
        const QString titulo = TiraAtalho(item->text());
        LabelTopo->setText(titulo);
        // These are fixed numbers and not the place in the menu: Opcao12 is added fourth by
        // criaMenuMesas, yet asks with 2. Any other item that registers its program asks with 3.
        const int posicao = item == Opcao12 ? 2 : 3;
        // The check registers the program when it is new; a refusal stops here.
        if (!VerificaAcesso(titulo, 0, posicao, -1, QStringLiteral("F"))) {
            ui::Dialogs::information(SemAcesso);
            return false;
        }
    }
    return true;
}

void TPrincipal::Opcao12Click()
{
    // The hook is tested first, so without it the screen is left as it was and no message appears.
    if (MesaNotaExame().Mostra && abreMenu(Opcao12, true))
        MesaNotaExame().Mostra(*AreaMDI);
}

void TPrincipal::Opcao24Click()
{
    using namespace WS_UNIDADE;
    if (!MostraFiltroExames())
        return;
    const QString titulo = TiraAtalho(Opcao24->text());
    LabelTopo->setText(titulo);
    // The position is the current index of the item, so it moves if items are inserted above
    // Opcao24. The area in the centre is not changed, as the filter opens over the window.
    if (!VerificaAcesso(titulo, 0, int(MenuProfissionais->actions().indexOf(Opcao24)), -1, QStringLiteral("F"))) {
        ui::Dialogs::information(SemAcesso);
        return;
    }
    MostraFiltroExames()(this);
}

void TPrincipal::Opcao13Click()
{
    if (MesaProrrogacao().Mostra && abreMenu(Opcao13, true))
        MesaProrrogacao().Mostra(*AreaMDI);
}

void TPrincipal::Opcao112Click()
{
    if (!MesaBoletim().Abre || !abreMenu(Opcao112, false))
        return;
    // CPS1 is moved to the current attendance first, because the next line reads the patient from
    // the row it stands on. If the attendance is not found, the patient is fixed to an empty code
    // instead of the one of an earlier row.
    Dados->PosicionaNaChave(*Dados->CPS1, pacienteatual);
    Dados->FixaPaciente(Dados->CPS1->isEmpty() ? QString() : Dados->CPS1->field(QStringLiteral("CODIGOPAC")).asString());
    MesaBoletim().Abre(*AreaMDI, pacienteatual);
}

void TPrincipal::Opcao131Click()
{
    if (!MesaVisita().Abre || !abreMenu(Opcao131, false))
        return;
    // Same order as in Opcao112Click: position, fix the patient, then open the desk on both.
    Dados->PosicionaNaChave(*Dados->CPS1, pacienteatual);
    Dados->FixaPaciente(Dados->CPS1->isEmpty() ? QString() : Dados->CPS1->field(QStringLiteral("CODIGOPAC")).asString());
    MesaVisita().Abre(*AreaMDI, pacienteatual);
}

void TPrincipal::Opcao132Click()
{
    if (MesaCoronaVirus().Mostra && abreMenu(Opcao132, false))
        MesaCoronaVirus().Mostra(*AreaMDI);
}

void TPrincipal::Opcao120Click()
{
    // The item stays enabled without its hook, so the answer to the click is given here.
    if (!MostraConsultaAnestesista()) {
        ui::Dialogs::information(QStringLiteral("Em Construção"));
        return;
    }
    // The evaluation chooses its own patient: the access check without the patient's.
    if (abreMenu(Opcao120, true, false))
        MostraConsultaAnestesista()(*AreaMDI);
}

// ---------------------------------------------------------------- tools

void TPrincipal::OpcaoTabxClick()
{
    if (MostraConsultaPrecos())
        MostraConsultaPrecos()(this);
}

void TPrincipal::SpeedButton32Click()
{
    db::DataSet& lista = *PacientesEmergencia;
    // The row may exist without an attendance key, as for someone not yet attended; there would be
    // nothing to position on.
    if (!lista.active() || lista.isEmpty() || lista.field(QStringLiteral("CODIGOCPS")).isNull()) {
        ui::Dialogs::information(QStringLiteral("Primeiro Selecione um Paciente na lista"));
        return;
    }
    if (!MostraClasseRisco())
        return;
    // The key comes from the row selected in the emergency list and not from pacienteatual, so the
    // sheet can be seen without making that attendance current.
    const int codigocps = lista.field(QStringLiteral("CODIGOCPS")).asInteger();
    Dados->PosicionaNaChave(*Dados->CPS1, codigocps);
    db::DataSet& obs = *Dados->CPSOBS;
    // Closed and opened again so that the new parameter takes effect; the notes then belong to the
    // attendance CPS1 stands on.
    obs.close();
    obs.param(QStringLiteral("CODIGOCPS")).setValue(codigocps);
    obs.open();
    MostraClasseRisco()(this);
}

void TPrincipal::BotaoMensagensClick()
{
    if (!MostraMensagensRecebidas())
        return;
    MostraMensagensRecebidas()(this);
    // What was read there no longer calls for the "Novo" mark.
    Label3->hide();
    BuscaMensagem();
}

void TPrincipal::Opcao310Click()
{
    if (MostraMudarDados())
        MostraMudarDados()(this);
}

void TPrincipal::OpcaoProntuarioPadraoClick()
{
    // The hook goes as an argument even when unassigned: abreCadastroOutros tests it before
    // touching the screen.
    abreCadastroOutros(OpcaoProntuarioPadrao, MostraProntuarioPadrao());
}

void TPrincipal::OpcaoAparelhosFisioClick()
{
    abreCadastroOutros(OpcaoAparelhosFisio, MostraAparelhosFisio());
}

void TPrincipal::Opcao15Click()
{
    abreCadastroOutros(Opcao15, MostraMarcacaoCirurgica());
}

void TPrincipal::OpcaoCadCPSClick()
{
    abreCadastroOutros(OpcaoCadCPS, MostraCadCPS());
}

void TPrincipal::OpcaoRegMarcacaoClick()
{
    abreCadastroOutros(OpcaoRegMarcacao, MostraRegMarcacao());
}

void TPrincipal::OpcaoCadServicosClick()
{
    abreCadastroOutros(OpcaoCadServicos, MostraCadastroServicos());
}

// The health-plan registry: the entry the main window had no menu item for.
void TPrincipal::Opcao03Click()
{
    abreCadastroOutros(Opcao03, MostraCadastroConvenios());
}

// The drug price guide and the debit notes: handlers the main window had no menu item for.
void TPrincipal::Opcao38Click()
{
    abreCadastroOutros(Opcao38, MostraConsultaBrasIndice());
}

void TPrincipal::Opcao134Click()
{
    abreCadastroOutros(Opcao134, MostraNotaDebito());
}

// The product request had no menu item: without one the pharmacy could not reach the
// requests it builds from the locked prescriptions.
void TPrincipal::OpcaoPedidoProdutosClick()
{
    abreCadastroOutros(OpcaoPedidoProdutos, MostraPedidoProdutos());
}

// The right is asked under programa, or under the caption when that is empty, at the item's
// current index in MenuOutros. If the menu was empty before criaMenuMesas, OpcaoProntuarioPadrao
// asks with 2, being the third item. The item must belong to that menu, or indexOf gives -1.
void TPrincipal::abreCadastroOutros(QAction* item, const std::function<void(QMdiArea& area)>& abre,
                                    const QString& programa)
{
    using namespace WS_UNIDADE;
    if (!abre)
        return;
    const QString titulo = TiraAtalho(item->text());
    LabelTopo->setText(titulo);
    // The registries need no attendance; the check registers the program when it is new.
    if (!VerificaAcesso(programa.isEmpty() ? titulo : programa, 1, int(MenuOutros->actions().indexOf(item)), -1, QStringLiteral("F"))) {
        ui::Dialogs::information(SemAcesso);
        return;
    }
    // The area comes to the front only after the right was granted, so a refusal leaves the user
    // on the page where the click was made.
    AreaCentral->setCurrentWidget(AreaMDI);
    abre(*AreaMDI);
}

// Differs from abreCadastroOutros in where the position comes from: the caller gives menu and
// posicao, and reordering the menu does not change the right that is asked for.
void TPrincipal::abrePelaPosicao(QAction* item, int menu, int posicao, const std::function<void(QMdiArea& area)>& abre)
{
    using namespace WS_UNIDADE;
    if (!abre)
        return;
    AreaCentral->setCurrentWidget(AreaMDI);
    const QString titulo = TiraAtalho(item->text());
    LabelTopo->setText(titulo);
    // Forms that need no current attendance, whose program right is registered at a
    // fixed place of the menus.
    if (!VerificaAcesso(titulo, menu, posicao, -1, QStringLiteral("F"))) {
        ui::Dialogs::information(SemAcesso);
        return;
    }
    abre(*AreaMDI);
}

void TPrincipal::Opcao115Click()
{
    abrePelaPosicao(Opcao115, 1, 15, MostraControleAutoriza());
}

void TPrincipal::Opcao311Click()
{
    if (MostraImpFormulario())
        MostraImpFormulario()(this);
}

void TPrincipal::Opcao124Click()
{
    // Asks for menu 1, position 24, wherever the item now stands in MenuOutros.
    abrePelaPosicao(Opcao124, 1, 24, MostraCurativos());
}

void TPrincipal::Opcao125Click()
{
    abrePelaPosicao(Opcao125, 1, 25, MostraPrevencaoLesaoPele());
}

void TPrincipal::Opcao313Click()
{
    abrePelaPosicao(Opcao313, 3, 13, MostraFormSQL());
}

void TPrincipal::Opcao133Click()
{
    abrePelaPosicao(Opcao133, 1, 33, MostraOcorrencias());
}

void TPrincipal::vvExibirEsconderBarradeAtalho1Click()
{
    db::DataSet& v = *Dados->Vendedor;
    // A record already being edited is used as it stands; the post at the end saves those pending
    // changes together with the bar's.
    if (v.state() == db::State::Browse)
        v.edit();
    // Decided by what is on screen and not by the tick, which Qt has already flipped when the
    // handler runs. The tick is then set from the same value, so the two cannot drift apart. With
    // the bar visible, "N" is stored, the bar goes and the top panel shrinks from 78 to 40.
    const bool esconde = PanelAtalho->isVisible();
    v.field(QStringLiteral("BARRAPROG")).setValue(esconde ? QStringLiteral("N") : QStringLiteral("S"));
    PanelAtalho->setVisible(!esconde);
    vvExibirEsconderBarradeAtalho1->setChecked(!esconde);
    PanelTopo->setFixedHeight(esconde ? 40 : 78);
    v.post();
}

void TPrincipal::CiclicoClick()
{
    // Cycles only while the desks are in front; on the main page the button has no effect.
    if (AreaCentral->currentWidget() == PanelPrincipal)
        return;
    // Creation order, not order of use: the last of the list is the newest window, whichever was
    // active before the click.
    const QList<QMdiSubWindow*> janelas = AreaMDI->subWindowList(QMdiArea::CreationOrder);
    if (janelas.isEmpty()) {
        ui::Dialogs::warning(QStringLiteral("Não existe tela anterior a essa"));
        return;
    }
    QMdiSubWindow* ultima = janelas.last();
    ultima->showMaximized();
    AreaMDI->setActiveSubWindow(ultima);
    LabelTopo->setText(ultima->windowTitle());
    // Looks at the window created just before the newest. With A, Cad_CPSMed and B created in that
    // order, B is shown and Cad_CPSMed is refreshed behind it.
    if (janelas.size() >= 2 && janelas.at(janelas.size() - 2)->objectName() == QLatin1String("Cad_CPSMed")) {
        if (auto* paginas = janelas.at(janelas.size() - 2)->findChild<QTabWidget*>(QStringLiteral("PageControl5"))) {
            // Going to page 1 and back makes the tab widget signal a change of page; setting 0
            // alone would signal nothing when page 0 is already current.
            paginas->setCurrentIndex(1);
            paginas->setCurrentIndex(0);
        }
        // Reopens the attendance only for the sake of the medical record behind; other windows
        // leave CPS1 as it is.
        if (!Dados->CPS1->active())
            Dados->CPS1->open();
    }
}

void TPrincipal::Opcao20Click()
{
    using namespace WS_UNIDADE;
    const QString titulo = QStringLiteral("Mapa do Centro Cirurgico");
    LabelTopo->setText(titulo);
    // Asks with "T", where the other checks in these menus pass "F", at menu 2, position 0. After
    // a refusal the page in the centre stays the same.
    if (!VerificaAcesso(titulo, 2, 0, -1, QStringLiteral("T"))) {
        ui::Dialogs::information(SemAcesso);
        return;
    }
    // The map's filter opens over the main page, so this one comes to the front rather than the
    // area of the desks, even if the hook is unassigned.
    AreaCentral->setCurrentWidget(PanelPrincipal);
    if (MostraFiltroMarcacaoCir())
        MostraFiltroMarcacaoCir()(this);
}
