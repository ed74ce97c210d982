// The chart's components: the bottom bar, both tab levels and the pages of the evolution
// notes. The pages of later concerns are laid out empty here and filled by them.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "data/xBancoImagensQuadro.h"
#include "inpatient/nursing/chart/xCadEnfermagem_p.h"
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

// Builds the chart's widgets and connects them to the methods that do the work. CriaTela sets the
// order: first the bar with its actions, then the pages, whose own buttons trigger those actions.
// CriaAbas lays out two levels of tabs and calls CriaPaginaEvolucao for the pages that hold notes.
// The grids and editors of those pages share one DataSource, so they show the same current note,
// and a change of tab at either level goes to PageControl1Change. The keyboard moves between tabs
// through passaAba, with abasDoFoco choosing which set of tabs to step.
QWidget* pagina(QTabWidget* abas, const char* nome, const QString& legenda)
{
    auto* p = new QWidget(abas);
    p->setObjectName(QString::fromLatin1(nome));
    auto* l = new QVBoxLayout(p);
    l->setContentsMargins(2, 2, 2, 2);
    abas->addTab(p, legenda);
    return p;
}

// The parent must already have a layout, as the widgets made by pagina do. The new tabs become its
// direct child, which is what abasDoFoco searches for.
QTabWidget* abasInternas(QWidget* pai, const char* nome)
{
    auto* t = new QTabWidget(pai);
    t->setObjectName(QString::fromLatin1(nome));
    pai->layout()->addWidget(t);
    return t;
}

// Takes the base layout type, so it serves both the wrapping bar and the plain row inside
// PanelBTUCI. With no hint given, the tooltip is left unset.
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

// Connects nothing: a caller that needs the box to act has to attach its own handler.
QCheckBox* caixa(QLayout* linha, QWidget* pai, const char* nome, const QString& legenda)
{
    auto* c = new QCheckBox(legenda, pai);
    c->setObjectName(QString::fromLatin1(nome));
    linha->addWidget(c);
    return c;
}

// The next (or previous) tab of `abas` that is shown and enabled, and the focus on the
// first control of its page that takes the keyboard: a page with tabs of its own gets
// them, so that Ctrl+Tab goes on through them.
void passaAba(QTabWidget* abas, int passo)
{
    const int n = abas->count();
    // Starting at 1 and stopping before n tries each other tab once and never the current one. If
    // none is both visible and enabled, the current tab stays.
    for (int i = 1; i < n; ++i) {
        // The remainder of a negative number is negative in C++, hence the second step. With 5
        // tabs, going back from tab 0 gives -1 % 5 = -1, then (-1 + 5) % 5 = 4; going forward from
        // tab 4 gives 5 % 5 = 0.
        const int k = ((abas->currentIndex() + passo * i) % n + n) % n;
        if (abas->isTabVisible(k) && abas->isTabEnabled(k)) {
            abas->setCurrentIndex(k);
            break;
        }
    }
    QWidget* pagina = abas->currentWidget();
    // Without any tab there is no page, and so nothing to focus.
    if (!pagina)
        return;
    // The focus chain is a ring through the whole window, so the walk ends when it comes back to
    // the page, and widgets outside the page are passed over. A widget with a focus proxy is
    // skipped as well: an inner QTabWidget hands its focus to its tab bar, which is met on its own
    // in the chain.
    for (QWidget* w = pagina->nextInFocusChain(); w && w != pagina; w = w->nextInFocusChain())
        if (pagina->isAncestorOf(w) && !w->focusProxy() && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() &&
            w->isEnabled()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    // A page with no control for the keyboard, such as one still empty, leaves the focus on the
    // tab bar. The focus is then still inside these tabs, and the next Ctrl+Tab finds them again.
    abas->tabBar()->setFocus(Qt::TabFocusReason);
}

// The tabs Ctrl+Tab goes through: those around the focus, or, from the bottom bar, the
// sub-tabs of the page shown (the chart's own tabs when it has none).
QTabWidget* abasDoFoco(const QWidget* carta, QTabWidget* topo)
{
    // Climbing from the focused widget meets the innermost tabs first. From a note on a page
    // without sub-tabs, such as TabSSocial, the first ones met are the chart's own. With no
    // focused widget the loop does not run.
    for (QWidget* w = QApplication::focusWidget(); w && w != carta; w = w->parentWidget())
        if (auto* abas = qobject_cast<QTabWidget*>(w))
            return abas;
    QWidget* pagina = topo->currentWidget();
    // Only direct children are searched, so tabs buried deeper in a page's contents are not taken
    // for its sub-tabs.
    auto* sub = pagina ? pagina->findChild<QTabWidget*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    return sub ? sub : topo;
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
    d_->PageControl1 = new QTabWidget(this);
    d_->PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The stretch gives the spare height to the tabs; the bar below takes only what it needs.
    raiz->addWidget(d_->PageControl1, 1);
    // The bar comes before the pages because CriaPaginaEvolucao reads the actions made here. In
    // its table a null action means deletion, so with the order reversed every button would be
    // connected to ExcluirClick.
    CriaBarra();
    raiz->addWidget(d_->PanelBottom);
    CriaAbas();
}

void TCad_Enfermagem::CriaBarra()
{
    namespace d = WS_UNIDADE;
    // These four actions carry the shortcuts, and the notes' own buttons trigger them too.
    // Deletion has no action and no shortcut, so it is reached by buttons alone.
    d_->ActIncluir = new QAction(QStringLiteral("Incluir"), this);
    d_->ActIncluir->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    d_->ActEditar = new QAction(QStringLiteral("Alterar"), this);
    d_->ActEditar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    d_->ActGravar = new QAction(QStringLiteral("Confirmar"), this);
    d_->ActGravar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    d_->ActCancelar = new QAction(QStringLiteral("Cancelar"), this);
    d_->ActCancelar->setShortcut(QKeySequence(Qt::Key_Escape));
    for (QAction* a : {d_->ActIncluir, d_->ActEditar, d_->ActGravar, d_->ActCancelar}) {
        // The shortcuts answer only while the focus is in the chart or a widget inside it, so Esc
        // or Ctrl+N elsewhere in the window is left alone. This context also needs the action
        // added to the chart, as the next line does.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
    }
    ui::connect(d_->ActIncluir, &QAction::triggered, this, [this] { IncluirClick(); });
    ui::connect(d_->ActEditar, &QAction::triggered, this, [this] { AlterarClick(); });
    ui::connect(d_->ActGravar, &QAction::triggered, this, [this] { ConfirmarClick(); });
    ui::connect(d_->ActCancelar, &QAction::triggered, this, [this] { NaoConfirmarClick(); });

    auto* barra = new ui::FlowBar(this);
    d_->PanelBottom = barra;
    d_->PanelBottom->setObjectName(QStringLiteral("PanelBottom"));
    ui::FlowLayout* l = barra->flow();
    // The bar's layout places the widgets in the order they are added, so the order of these calls
    // is the order on the screen.
    d_->Incluir = d::botaoBarra(l, d_->PanelBottom, "Incluir", QStringLiteral("Incluir"), QStringLiteral("Incluir (Ctrl+N)"));
    d_->Alterar = d::botaoBarra(l, d_->PanelBottom, "Alterar", QStringLiteral("Alterar"), QStringLiteral("Alterar (Ctrl+E)"));
    d_->Excluir = d::botaoBarra(l, d_->PanelBottom, "Excluir", QStringLiteral("Excluir"), QStringLiteral("Excluir Registro"));
    d_->Confirmar =
        d::botaoBarra(l, d_->PanelBottom, "Confirmar", QStringLiteral("Confirmar"), QStringLiteral("Confirmar (Ctrl+G)"));
    d_->NaoConfirmar =
        d::botaoBarra(l, d_->PanelBottom, "NaoConfirmar", QStringLiteral("Cancelar"), QStringLiteral("Cancelar (Esc)"));
    d_->Copiar = d::botaoBarra(l, d_->PanelBottom, "Copiar", QStringLiteral("Copiar"), QStringLiteral("Copiar Registro"));
    d_->BtnControleDispositivos = d::botaoBarra(l, d_->PanelBottom, "BtnControleDispositivos", QStringLiteral("Ctrl. Dispositivos"));
    d_->BitBtn1 = d::botaoBarra(l, d_->PanelBottom, "BitBtn1", QStringLiteral("Impressão"));
    d_->CheckBox1 = d::caixa(l, d_->PanelBottom, "CheckBox1", QStringLiteral("Direto p/ Impressora"));
    d_->CheckBox6 = d::caixa(l, d_->PanelBottom, "CheckBox6", QStringLiteral("Modelo Retrato"));
    // This option starts on; the other boxes of the bar start unchecked.
    d_->CheckBox6->setChecked(true);
    d_->cbModelo2 = d::caixa(l, d_->PanelBottom, "cbModelo2", QStringLiteral("Modelo 2"));
    d_->cbAssinar = d::caixa(l, d_->PanelBottom, "cbAssinar", QStringLiteral("Assinar"));
    d_->TodosdoServico = d::botaoBarra(l, d_->PanelBottom, "TodosdoServico", QStringLiteral("Todas do\nServiço"));
    d_->BitBtn3 = d::botaoBarra(l, d_->PanelBottom, "BitBtn3", QStringLiteral("Todas\nJuntas"));
    // The button sits in a frame of its own, so hiding or showing the frame does the same to all
    // it holds.
    d_->PanelBTUCI = new QFrame(d_->PanelBottom);
    d_->PanelBTUCI->setObjectName(QStringLiteral("PanelBTUCI"));
    auto* uci = new QHBoxLayout(d_->PanelBTUCI);
    uci->setContentsMargins(0, 0, 0, 0);
    d_->btUci = d::botaoBarra(uci, d_->PanelBTUCI, "btUci", QStringLiteral("Ev. Médica - Uci"));
    l->addWidget(d_->PanelBTUCI);
    d_->PanelBTUCI->hide();
    d_->BtnSinais = d::botaoBarra(l, d_->PanelBottom, "BtnSinais", QStringLiteral("Sinais Vitais"),
                                  QStringLiteral("Imprimir ficha de sinais vitais"));
    d_->BotaoAssinaturaAvancada = d::botaoBarra(l, d_->PanelBottom, "BotaoAssinaturaAvancada", QStringLiteral("Assinatura Avançada"));
    d_->Evolucao_uti = d::botaoBarra(l, d_->PanelBottom, "Evolucao_uti", QStringLiteral("Evolução Médica UTI"));
    d_->Evolucao_uti->hide();
    d_->BotaoAuditoria = d::botaoBarra(l, d_->PanelBottom, "BotaoAuditoria", QStringLiteral("Auditoria - F12"));
    // Created without text, so it shows nothing until a text is set.
    d_->w_interconsulta = new QLabel(d_->PanelBottom);
    d_->w_interconsulta->setObjectName(QStringLiteral("w_interconsulta"));
    d_->w_interconsulta->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    l->addWidget(d_->w_interconsulta);
    d_->ImageCovid = new QLabel(QStringLiteral("COVID"), d_->PanelBottom);
    d_->ImageCovid->setObjectName(QStringLiteral("ImageCovid"));
    // Hidden from the start, like ImagePulmao below, so neither notice appears unless it is
    // explicitly shown.
    d_->ImageCovid->hide();
    l->addWidget(d_->ImageCovid);
    d_->ImagePulmao = new QLabel(QStringLiteral("Isolamento"), d_->PanelBottom);
    d_->ImagePulmao->setObjectName(QStringLiteral("ImagePulmao"));
    d_->ImagePulmao->hide();
    l->addWidget(d_->ImagePulmao);

    // The print, copy, device and signature commands belong to later concerns: without
    // them the buttons stay disabled.
    for (QPushButton* b : {d_->Copiar, d_->BtnControleDispositivos, d_->BitBtn1, d_->TodosdoServico, d_->BitBtn3, d_->btUci, d_->BtnSinais,
                           d_->BotaoAssinaturaAvancada, d_->Evolucao_uti})
        b->setEnabled(false);
    // The buttons call the same methods as the actions, so a click and its shortcut follow one
    // path.
    ui::connect(d_->Incluir, &QPushButton::clicked, this, [this] { IncluirClick(); });
    ui::connect(d_->Alterar, &QPushButton::clicked, this, [this] { AlterarClick(); });
    ui::connect(d_->Excluir, &QPushButton::clicked, this, [this] { ExcluirClick(); });
    ui::connect(d_->Confirmar, &QPushButton::clicked, this, [this] { ConfirmarClick(); });
    ui::connect(d_->NaoConfirmar, &QPushButton::clicked, this, [this] { NaoConfirmarClick(); });
    ui::connect(d_->BotaoAuditoria, &QPushButton::clicked, this, [this] { AuditoriaClick(); });
}

// Builds one page of notes: an upper row of options, the list, the editor and, if asked for, the
// panel of observations. The editor and the check boxes are returned through the parameters. A
// null `tudo` or `observacao` leaves that box out, and its name is then not used.
void TCad_Enfermagem::CriaPaginaEvolucao(QWidget* pagina, ui::DBRichEdit*& editor, const char* nomeEditor,
                                         QCheckBox** tudo, const char* nomeTudo, const QString& legendaTudo,
                                         QCheckBox** observacao, const char* nomeObs, bool barraPropria)
{
    namespace d = WS_UNIDADE;
    // The cast is valid only for pages made by pagina, which gives each one a QVBoxLayout.
    auto* layout = static_cast<QVBoxLayout*>(pagina->layout());
    auto* topo = new QHBoxLayout;
    if (tudo) {
        QCheckBox* caixaTudo = d::caixa(topo, pagina, nomeTudo, legendaTudo);
        *tudo = caixaTudo;
        // The box is captured by value and passed on, so that one method can serve several pages
        // and still know which box was changed.
        ui::connect(caixaTudo, &QCheckBox::toggled, this, [this, caixaTudo] { TudoDoPacienteClick(caixaTudo); });
    }
    if (observacao)
        *observacao = d::caixa(topo, pagina, nomeObs, QStringLiteral("Exibir Observação"));
    // The stretch comes before the buttons, so the boxes stay at the left and the page's own
    // buttons go to the right.
    topo->addStretch(1);
    // The tabs whose notes the bottom bar does not serve carry the same actions above
    // their list, so that every profession writes its notes on its own tab.
    if (barraPropria) {
        // The null action marks the entry for deletion, which is connected straight to
        // ExcluirClick below.
        const std::pair<const char*, QAction*> acoes[] = {
            {"Incluir", d_->ActIncluir}, {"Alterar", d_->ActEditar}, {"Excluir", nullptr},
            {"Confirmar", d_->ActGravar}, {"Cancelar", d_->ActCancelar}};
        for (const auto& [legenda, acao] : acoes) {
            auto* b = new QPushButton(QString::fromLatin1(legenda), pagina);
            // The editor's name comes first because the same five captions repeat on several
            // pages: w_TextoEnf_Incluir and w_TextoRN_Incluir stay distinct.
            b->setObjectName(QString::fromLatin1(nomeEditor) + QLatin1Char('_') + QString::fromLatin1(legenda));
            topo->addWidget(b);
            if (acao)
                ui::connect(b, &QPushButton::clicked, this, [acao] { acao->trigger(); });
            else
                ui::connect(b, &QPushButton::clicked, this, [this] { ExcluirClick(); });
            // All the pages add to one list, through which their buttons can be handled together.
            d_->BotoesProprios.append(b);
        }
    }
    layout->addLayout(topo);

    // Each page has a grid of its own, but over the shared DataSource, so moving in one list moves
    // the current note for all of them.
    auto* grade = new ui::DBGrid(DataSource, pagina);
    grade->setObjectName(QStringLiteral("Grade_") + QString::fromLatin1(nomeEditor));
    grade->allowAppend = false;
    // The list is for choosing a note; its text is written in the editor below.
    grade->setGridReadOnly(true);
    grade->setEditingEnabled(false);
    for (const auto& [campo, titulo] : {std::pair{"DATAHORA", "Data/Hora"}, std::pair{"Texto", "Texto"},
                                        std::pair{"A_NOME", "Profissional"}, std::pair{"FUNCAO", "Função"},
                                        std::pair{"IMPRESSO1", "Impresso"}})
        grade->addColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo));
    layout->addWidget(grade, 1);
    d_->GradesEvolucao.append(grade);

    editor = new ui::DBRichEdit(DataSource, QStringLiteral("CONTEUDO"), pagina);
    editor->setObjectName(QString::fromLatin1(nomeEditor));
    // The editor's events pass through the chart's event filter before the editor handles them.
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
        // The panel starts hidden to agree with its box, which starts unchecked. From then on the
        // box alone shows and hides it through the connection below.
        painel->hide();
        layout->addWidget(painel);
        d_->PaineisObservacao.append(painel);
        // The pointer was set when the box was made at the top of the page, under this same
        // condition, so it is not null here.
        QCheckBox* caixaObs = *observacao;
        connect(caixaObs, &QCheckBox::toggled, painel, &QWidget::setVisible);
    }
}

// Tabs appear in the order they are created, so moving a block here moves the tab on the screen.
// Pages that get nothing more than a call to pagina have only an empty vertical layout, ready to
// receive their contents.
void TCad_Enfermagem::CriaAbas()
{
    namespace d = WS_UNIDADE;
    const QString tudoPaciente = QStringLiteral("Exibir todas Evoluções do paciente, inclusive atendimentos anteriores");
    const QString tudo = QStringLiteral("Exibir Tudo do Paciente");

    d_->TabEnfermagem = d::pagina(d_->PageControl1, "TabEnfermagem", QStringLiteral("Enfermagem"));
    d_->TabEnfermagem2 = d::abasInternas(d_->TabEnfermagem, "TabEnfermagem2");
    d_->Fichas = d::pagina(d_->TabEnfermagem2, "Fichas", QStringLiteral("Histórico"));
    d_->Avaliacoes = d::pagina(d_->TabEnfermagem2, "Avaliacoes", QStringLiteral("Avaliação/Evolução"));
    d_->TabDiagnostico = d::pagina(d_->TabEnfermagem2, "TabDiagnostico", QStringLiteral("Diagnóstico"));
    d_->TabEvolucaoEnf = d::pagina(d_->TabEnfermagem2, "TabEvolucaoEnf", QStringLiteral("Evolução"));
    // The last argument gives this page its own row of buttons. The two boxes widen the list to
    // the whole patient and show the observations.
    CriaPaginaEvolucao(d_->TabEvolucaoEnf, d_->w_TextoEnf, "w_TextoEnf", &d_->CheckBox19, "CheckBox19", tudo, &d_->CheckBox12,
                       "CheckBox12", true);
    d_->CtrlDispositivo = d::pagina(d_->TabEnfermagem2, "CtrlDispositivo", QStringLiteral("Ctrl de Dispositivos/Hemodiálise"));
    d_->TabAnotacaoEnf = d::pagina(d_->TabEnfermagem2, "TabAnotacaoEnf", QStringLiteral("Anotações"));
    CriaPaginaEvolucao(d_->TabAnotacaoEnf, d_->w_TextoAnotacao, "w_TextoAnotacao", &d_->Tudodopaciente_anotacao,
                       "Tudodopaciente_anotacao", tudo, nullptr, nullptr, true);
    // Left empty here: CriaPlantao fills this page and relies on the layout it gets now.
    d_->TabSheet3 = d::pagina(d_->TabEnfermagem2, "TabSheet3", QStringLiteral("Passagem Plantão"));
    d_->TabEvolucaoRN = d::pagina(d_->TabEnfermagem2, "TabEvolucaoRN", QStringLiteral("Evol. RN"));
    // Only the observation box is wanted, so the other box is passed as null with an empty
    // caption.
    CriaPaginaEvolucao(d_->TabEvolucaoRN, d_->w_TextoRN, "w_TextoRN", nullptr, nullptr, {}, &d_->MostraOBSRN, "MostraOBSRN", true);
    d_->TabCurativo = d::pagina(d_->TabEnfermagem2, "TabCurativo", QStringLiteral("Curativo"));
    d_->QuadroCurativo1 = CriaQuadroCurativo(d_->TabCurativo);
    d_->TabCurativo->layout()->addWidget(d_->QuadroCurativo1);
    d_->Escalas = d::pagina(d_->TabEnfermagem2, "Escalas", QStringLiteral("Escalas"));

    d_->TabMedica = d::pagina(d_->PageControl1, "TabMedica", QStringLiteral("Médica"));
    d_->PageControl2 = d::abasInternas(d_->TabMedica, "PageControl2");
    d_->TabMedico = d::pagina(d_->PageControl2, "TabMedico", QStringLiteral("Evolução Médica"));
    // This page and the next two pass false and get no buttons of their own, because the bottom
    // bar serves the medical notes. Their caption also says that earlier attendances are included.
    CriaPaginaEvolucao(d_->TabMedico, d_->w_Texto2, "w_Texto2", &d_->TudodoPaciente, "TudodoPaciente", tudoPaciente, &d_->CheckBox13,
                       "CheckBox13", false);
    d_->TabDiarista = d::pagina(d_->PageControl2, "TabDiarista", QStringLiteral("Médico Diarista"));
    CriaPaginaEvolucao(d_->TabDiarista, d_->w_Texto3, "w_Texto3", &d_->CheckBox17, "CheckBox17", tudoPaciente, &d_->CheckBox14,
                       "CheckBox14", false);
    d_->TabMedEspecialista = d::pagina(d_->PageControl2, "TabMedEspecialista", QStringLiteral("Especialista"));
    CriaPaginaEvolucao(d_->TabMedEspecialista, d_->w_Texto4, "w_Texto4", &d_->CheckBox18, "CheckBox18", tudoPaciente, &d_->CheckBox15,
                       "CheckBox15", false);
    // Each note is named for a screen reader by its page's caption.
    d_->w_Texto2->setAccessibleName(QStringLiteral("Evolução Médica"));
    d_->w_Texto3->setAccessibleName(QStringLiteral("Médico Diarista"));
    d_->w_Texto4->setAccessibleName(QStringLiteral("Especialista"));
    d_->TabSheet5 = d::pagina(d_->PageControl2, "TabSheet5", QStringLiteral("Culturas"));
    d_->TabDrogasContinuas = d::pagina(d_->PageControl2, "TabDrogasContinuas", QStringLiteral("Drogas Contínuas"));
    d_->TabAntibiotico = d::pagina(d_->PageControl2, "TabAntibiotico", QStringLiteral("Antibióticos"));
    d_->TabVentilacao = d::pagina(d_->PageControl2, "TabVentilacao", QStringLiteral("Ventilação"));
    d_->TabOutrasInformacoes = d::pagina(d_->PageControl2, "TabOutrasInformacoes", QStringLiteral("Outras Informações"));
    d_->TabCCIH = d::pagina(d_->PageControl2, "TabCCIH", QStringLiteral("CCIH/Infecto"));
    d_->TabExames = d::pagina(d_->PageControl2, "TabExames", QStringLiteral("Exames"));
    d_->tsLaudo = d::pagina(d_->PageControl2, "tsLaudo", QStringLiteral("Resultado Exames"));
    d_->TabInterconsultas = d::pagina(d_->PageControl2, "TabInterconsultas", QStringLiteral("Interconsultas"));

    d_->TabNutricao = d::pagina(d_->PageControl1, "TabNutricao", QStringLiteral("Nutrição"));
    d_->PageControl3 = d::abasInternas(d_->TabNutricao, "PageControl3");
    d_->TabSheet10 = d::pagina(d_->PageControl3, "TabSheet10", QStringLiteral("Evolução"));
    // Neither box is asked for, so the upper row holds only the buttons. The pages of the
    // remaining professions follow the same pattern.
    CriaPaginaEvolucao(d_->TabSheet10, d_->w_TextoNutricao, "w_TextoNutricao", nullptr, nullptr, {}, nullptr, nullptr, true);
    d_->TabSheet11 = d::pagina(d_->PageControl3, "TabSheet11", QStringLiteral("Prescrição"));

    d_->TabFisio = d::pagina(d_->PageControl1, "TabFisio", QStringLiteral("Fisio"));
    d_->PageControl5 = d::abasInternas(d_->TabFisio, "PageControl5");
    d_->TabSheet17 = d::pagina(d_->PageControl5, "TabSheet17", QStringLiteral("Evolução de Fisioterapia"));
    CriaPaginaEvolucao(d_->TabSheet17, d_->w_TextoFisio, "w_TextoFisio", nullptr, nullptr, {}, nullptr, nullptr, true);
    d_->TabSheet18 = d::pagina(d_->PageControl5, "TabSheet18", QStringLiteral("Ventilação"));
    d_->TabSheet24 = d::pagina(d_->PageControl5, "TabSheet24", QStringLiteral("Fisioterapia WEB"));

    // This profession has no sub-tabs, so its notes sit directly on the upper page, as they do for
    // the three that follow.
    d_->TabSSocial = d::pagina(d_->PageControl1, "TabSSocial", QStringLiteral("Serv. Social"));
    CriaPaginaEvolucao(d_->TabSSocial, d_->w_TextoSS, "w_TextoSS", nullptr, nullptr, {}, nullptr, nullptr, true);
    d_->TabPsicologia = d::pagina(d_->PageControl1, "TabPsicologia", QStringLiteral("Psicologia"));
    CriaPaginaEvolucao(d_->TabPsicologia, d_->w_TextoPsicologia, "w_TextoPsicologia", nullptr, nullptr, {}, nullptr, nullptr,
                       true);
    d_->TabFonoaudiologia = d::pagina(d_->PageControl1, "TabFonoaudiologia", QStringLiteral("Fono"));
    CriaPaginaEvolucao(d_->TabFonoaudiologia, d_->w_TextoFono, "w_TextoFono", nullptr, nullptr, {}, nullptr, nullptr, true);
    d_->TabFarmacia = d::pagina(d_->PageControl1, "TabFarmacia", QStringLiteral("Farmácia"));
    CriaPaginaEvolucao(d_->TabFarmacia, d_->w_TextoFarmacia, "w_TextoFarmacia", nullptr, nullptr, {}, nullptr, nullptr, true);
    d_->TabOdontologia = d::pagina(d_->PageControl1, "TabOdontologia", QStringLiteral("Odont."));
    CriaPaginaEvolucao(d_->TabOdontologia, d_->w_TextoOdonto, "w_TextoOdonto", nullptr, nullptr, {}, nullptr, nullptr, true);

    d_->Controle = d::pagina(d_->PageControl1, "Controle", QStringLiteral("Controle"));
    d_->TabSv = d::pagina(d_->PageControl1, "TabSv", QStringLiteral("TabSv"));
    d_->TabSheet22 = d::pagina(d_->PageControl1, "TabSheet22", QStringLiteral("Eventos"));
    d_->TabSheet1 = d::pagina(d_->PageControl1, "TabSheet1", QStringLiteral("Histórico"));
    d_->frProntuario1 = CriaQuadroHistorico(d_->TabSheet1);
    d_->TabSheet1->layout()->addWidget(d_->frProntuario1);
    d_->PlanoTerapeutico = d::pagina(d_->PageControl1, "PlanoTerapeutico", QStringLiteral("Proj. Ter."));
    // Each tuple joins a field, its caption and the address of the member that is to receive the
    // memo, so the loop can store the pointer at its end.
    for (const auto& [campo, titulo, membro] :
         {std::tuple{"PLANODIAG", "Plano Diagnóstico", &d_->w_PlanoDiag}, std::tuple{"PLANOTERAP", "Plano Terapêutico", &d_->w_PlanoTerap}}) {
        d_->PlanoTerapeutico->layout()->addWidget(new QLabel(QString::fromUtf8(titulo), d_->PlanoTerapeutico));
        // These memos show the admission record through xAdmissao and not the notes' DataSource,
        // so xAdmissao must be ready by now. They are read-only, so the plans can be consulted but
        // not changed here.
        auto* memo = new ui::DBMemo(xAdmissao, QString::fromLatin1(campo), d_->PlanoTerapeutico);
        memo->setObjectName(QStringLiteral("w_") + QString::fromLatin1(campo));
        memo->setDataReadOnly(true);
        d_->PlanoTerapeutico->layout()->addWidget(memo);
        *membro = memo;
    }
    d_->TabAlergias = d::pagina(d_->PageControl1, "TabAlergias", QStringLiteral("Riscos"));
    d_->TabImagens = d::pagina(d_->PageControl1, "TabImagens", QStringLiteral("DOC"));
    d_->BancoImagens1 = BancoImagensQuadro::Cria(d_->TabImagens);
    d_->TabImagens->layout()->addWidget(d_->BancoImagens1);

    // Connected only after every tab is in place: adding the first tab to an empty QTabWidget
    // already emits currentChanged, which would call PageControl1Change with the pages half built.
    for (QTabWidget* t : {d_->PageControl1, d_->TabEnfermagem2, d_->PageControl2, d_->PageControl3, d_->PageControl5})
        ui::connect(t, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });

    // Ctrl+PgDn and Ctrl+PgUp go through the chart's tabs from anywhere in it, its bottom
    // bar included; Ctrl+Tab and Ctrl+Shift+Tab through the sub-tabs, from the bottom bar
    // too. Both pass over the tabs the installation hides (the toolkit's own Ctrl+Tab
    // stops before one of them, and reaches no tabs from the bar).
    const struct {
        // A list, since the backward step has two forms: Qt usually reports Shift+Tab as
        // Key_Backtab, and the plain Tab form is accepted as well.
        QList<QKeySequence> teclas;
        // True lets abasDoFoco pick the tabs from the focus; false goes straight to the chart's
        // own tabs.
        bool subAbas;
        // Either 1 or -1, the direction that passaAba multiplies by its counter.
        int passo;
    } passos[] = {{{QKeySequence(Qt::CTRL | Qt::Key_PageDown)}, false, 1},
                  {{QKeySequence(Qt::CTRL | Qt::Key_PageUp)}, false, -1},
                  {{QKeySequence(Qt::CTRL | Qt::Key_Tab)}, true, 1},
                  {{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab)},
                   true, -1}};
    for (const auto& p : passos) {
        auto* acao = new QAction(this);
        acao->setShortcuts(p.teclas);
        acao->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(acao);
        // The two values are copied into the lambda because the table is local and gone once this
        // method returns. The choice of tabs is made at each key press, as it depends on where the
        // focus is then.
        ui::connect(acao, &QAction::triggered, this, [this, subAbas = p.subAbas, passo = p.passo] {
            namespace d = WS_UNIDADE;
            d::passaAba(subAbas ? d::abasDoFoco(this, d_->PageControl1) : d_->PageControl1, passo);
        });
    }
}
