// The desk's components, with the names and captions the record's other files and the
// specialty records use. Layout is plain: what matters is which component is where.
#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "printing/xAbasProntuario.h"
#include "consultation/desk/xCad_CPSMed_p.h"
#include "consultation/desk/xFaixaMesa.h"
#include "consultation/xGanchosCPSMed.h"
#include "consultation/xGradeAgenda.h"
#include "consultation/xGradeListaPaciente.h"
#include "data/xDados.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBRichEdit.h"
#include "platform/ui/DBText.h"
#include "platform/ui/ScrollBody.h"

namespace {
namespace WS_UNIDADE {

// Returns the pointer it was given, with its own type, so that a component can be created, named
// and stored in one expression. The name is what findChild and style sheets look for.
template <class W>
W* nomeia(W* w, const char* nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

// Builds a frame with its layout already installed, a column unless horizontal is true. The frame
// is only a child of pai: the caller must still add it to pai's layout, or it is not placed. The
// same holds for faixa, while bloco, botao, rotulo, caixa, editor and edicao add themselves.
QFrame* painel(QWidget* pai, const char* nome, bool horizontal = false)
{
    auto* f = nomeia(new QFrame(pai), nome);
    if (horizontal)
        new QHBoxLayout(f);
    else
        new QVBoxLayout(f);
    f->layout()->setContentsMargins(2, 2, 2, 2);
    return f;
}

// A row of buttons, boxes and labels that goes on over further rows where the desk is
// narrower than the row: the desk must fit the main window of a 1366-wide screen.
QFrame* faixa(QWidget* pai, const char* nome)
{
    auto* f = nomeia(new QFrame(pai), nome);
    // The layout is given the frame as parent, which installs it on the frame and hands over its
    // ownership; that is why the pointer is not kept.
    new TFaixaMesa(f);
    f->layout()->setContentsMargins(2, 2, 2, 2);
    return f;
}

// A page starts without a parent and gets one when addTab takes it, so each page made here has to
// be added to a tab control. Its column layout is there from the start, since the helpers below
// place a child only where the parent has a layout.
QWidget* pagina(const char* nome)
{
    auto* w = nomeia(new QWidget, nome);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(2, 2, 2, 2);
    return w;
}

QPushButton* botao(QWidget* pai, const char* nome, const QString& legenda)
{
    auto* b = nomeia(new QPushButton(legenda, pai), nome);
    // A null parent, or one without a layout, is accepted: the button is then created but not
    // placed, and the caller has to do it. The other small helpers follow the same rule.
    if (pai && pai->layout())
        pai->layout()->addWidget(b);
    return b;
}

QLabel* rotulo(QWidget* pai, const char* nome, const QString& texto = {})
{
    auto* l = nomeia(new QLabel(texto, pai), nome);
    if (pai && pai->layout())
        pai->layout()->addWidget(l);
    return l;
}

QCheckBox* caixa(QWidget* pai, const char* nome, const QString& legenda)
{
    auto* c = nomeia(new QCheckBox(legenda, pai), nome);
    if (pai && pai->layout())
        pai->layout()->addWidget(c);
    return c;
}

// Binds the editor to one field of the data source at construction. Field and object names go
// through fromLatin1, so they must stay within Latin-1; captions arrive as QString because they
// carry accents.
ui::DBRichEdit* editor(QWidget* pai, const char* nome, db::DataSource* fonte, const char* campo)
{
    auto* e = nomeia(new ui::DBRichEdit(fonte, QString::fromLatin1(campo), pai), nome);
    if (pai && pai->layout())
        pai->layout()->addWidget(e);
    return e;
}

ui::DBEdit* edicao(QWidget* pai, const char* nome, db::DataSource* fonte, const char* campo)
{
    auto* e = nomeia(new ui::DBEdit(fonte, QString::fromLatin1(campo), pai), nome);
    if (pai && pai->layout())
        pai->layout()->addWidget(e);
    return e;
}

// One titled block of the record sheet holding one editor.
QFrame* bloco(QWidget* pai, const char* nome, const QString& titulo, QLabel** rotuloTitulo = nullptr)
{
    // The title label is named after the block, so PanelQueixa gets a label called
    // PanelQueixaTitulo. The joined text is a temporary that lasts until the end of the statement,
    // which is enough because nomeia turns it into a QString.
    QFrame* f = painel(pai, nome);
    QLabel* l = rotulo(f, (QByteArray(nome) + "Titulo").constData(), titulo);
    // Only callers that need to change the title later pass an address; the others leave it null
    // and reach the label by its name.
    if (rotuloTitulo)
        *rotuloTitulo = l;
    pai->layout()->addWidget(f);
    return f;
}

}  // namespace WS_UNIDADE
}  // namespace

// Builds the whole desk from the outside in: the scrolling body, the main tabs with their pages,
// then the frames supplied by other subsystems, and at the end the timers. The order matters,
// because the later steps use pages that the earlier ones created.
void TCad_CPSMed::criaTela()
{
    using namespace WS_UNIDADE;
    setObjectName(QStringLiteral("Cad_CPSMed"));
    setWindowTitle(QStringLiteral("Prontuário Médico"));
    // The record's pages need more height than a laptop's screen leaves the desk: they
    // scroll inside it.
    auto* raiz = new QVBoxLayout(ui::scrollBody(this));
    raiz->setContentsMargins(0, 0, 0, 0);

    d_->PageControl5 = nomeia(new QTabWidget(this), "PageControl5");
    raiz->addWidget(d_->PageControl5);
    // Must come before the signal connections and the frames below: this call also creates
    // PageControl1, AbasAtendimento, TabSheet8, TabImagensPaciente and tsTriagemCPS, which they
    // use.
    d_->TabSheet12 = criaPaginaAtendimento();
    d_->TabSheet13 = criaPaginaPacientes();
    // These three pages are left empty here and are filled further down with the image banks and
    // the surgery agenda.
    d_->TabSheetImag = pagina("TabSheetImag");
    d_->TabMarcaCirurgia = pagina("TabMarcaCirurgia");
    d_->TabProntDigitalizado = pagina("TabProntDigitalizado");
    d_->PageControl5->addTab(d_->TabSheet12, QStringLiteral("Atendimento"));
    d_->PageControl5->addTab(d_->TabSheet13, QStringLiteral("Pacientes"));
    d_->PageControl5->addTab(d_->TabSheetImag, QStringLiteral("Ilustrações"));
    d_->PageControl5->addTab(d_->TabMarcaCirurgia, QStringLiteral("Marc. Cirurgia"));
    d_->PageControl5->addTab(d_->TabProntDigitalizado, QStringLiteral("Prontuário Digitalizado"));
    // The record's page is much taller than the agenda and the image pages: each page asks
    // for its own room, so that the shorter ones show their commands without scrolling.
    ui::sizeToCurrentPage(d_->PageControl5);

    // A page asks for its room once it is laid out, after the focus went into it: the control
    // that took the focus is brought into sight then.
    for (QTabWidget* abas : {d_->PageControl5, d_->PageControl1, d_->AbasAtendimento})
        connect(abas, &QTabWidget::currentChanged, this, [this] {
            // A zero timer runs once control is back in the event loop, after the page change has
            // been dealt with. Having this as its context, it is dropped if the desk is destroyed
            // in the meantime.
            QTimer::singleShot(0, this, [this] {
                auto* corpo = findChild<QScrollArea*>(QStringLiteral("scrollBody"));
                // The focused control is looked up when the timer runs, not when the page changed,
                // so it is the one that finally holds the focus. It may be missing or lie outside
                // the scrolled body, hence the ancestor test before scrolling. The 8s are the
                // margins in pixels left around it.
                QWidget* foco = focusWidget();
                if (corpo && foco && corpo->widget()->isAncestorOf(foco))
                    corpo->ensureWidgetVisible(foco, 8, 8);
            });
        });

    // Frames of other subsystems: an empty panel stands where none is registered.
    const GanchosCPSMed& g = Ganchos_CPSMed();
    // Calls the registered factory when there is one, and puts a disabled frame in place both when
    // none is registered and when the factory returns null. The result is therefore never null and
    // always carries the name. The parent must already have a layout, as those made by pagina do.
    auto quadro = [&](QWidget* pai, const std::function<QWidget*(QWidget*)>& cria, const char* nome) {
        QWidget* q = cria ? cria(pai) : nullptr;
        if (!q) {
            q = new QFrame(pai);
            q->setEnabled(false);
        }
        q->setObjectName(QString::fromLatin1(nome));
        pai->layout()->addWidget(q);
        return q;
    };
    // The image bank factory is called four times, once for each page that shows images, so the
    // four frames are separate instances with their own names.
    d_->BancoImagensPront = quadro(d_->TabSheetImag, g.CriaBancoImagens, "BancoImagensPront");
    d_->AgendaCirurgica1 = quadro(d_->TabMarcaCirurgia, g.CriaAgendaCirurgica, "AgendaCirurgica1");
    // Called only now because AgendaCirurgica1 has just been created; before that there would be
    // no frame to connect.
    ligaAgendaCirurgica();
    d_->BancoImagensPac = quadro(d_->TabProntDigitalizado, g.CriaBancoImagens, "BancoImagensPac");
    d_->BancoImagensExame = quadro(d_->TabSheet8, g.CriaBancoImagens, "BancoImagensExame");
    d_->BancoImagens1 = quadro(d_->TabImagensPaciente, g.CriaBancoImagens, "BancoImagens1");
    d_->FrTriagemEnferm1 = quadro(d_->tsTriagemCPS, g.CriaTriagemEnferm, "FrTriagemEnferm1");

    d_->AtualizaTempo = nomeia(new QTimer(this), "AtualizaTempo");
    // The interval is in milliseconds, so 35 seconds. The timer is configured here but not
    // started; PausaAtendimento stops it during its question and starts it again with this same
    // interval.
    d_->AtualizaTempo->setInterval(35000);
    d_->TimerTempoAtend = nomeia(new QTimer(this), "TimerTempoAtend");
    // One minute, also set without starting the timer.
    d_->TimerTempoAtend->setInterval(60000);
}

// Builds the record page from top to bottom: the patient's header, the row of commands and the
// record's tabs. It also creates the menus that belong to those commands, and returns the page for
// criaTela to add to PageControl5.
QWidget* TCad_CPSMed::criaPaginaAtendimento()
{
    using namespace WS_UNIDADE;
    QWidget* p = pagina("TabSheet12");

    d_->PanelTopo = faixa(p, "PanelTopo");
    p->layout()->addWidget(d_->PanelTopo);
    // The header is nested: PanelTopo holds PanelTop, PanelCPS1 and Panel13, so the three can be
    // moved or hidden together through the outer panel, or one at a time.
    d_->PanelTop = faixa(d_->PanelTopo, "PanelTop");
    d_->PanelTop->setAutoFillBackground(true);
    d_->PanelTopo->layout()->addWidget(d_->PanelTop);
    d_->LabelAtendimento = rotulo(d_->PanelTop, "LabelAtendimento", QStringLiteral("Atendimento"));
    d_->w_CodigoCPS = nomeia(new ui::DBText(d_->PanelTop), "w_CodigoCPS");
    // The number is bound to the attendance's data source, so it follows the current record
    // without being set by hand. The labels next to it are plain and show what code puts in them.
    d_->w_CodigoCPS->bind(d_->xCPS1, QStringLiteral("CODIGOCPS"));
    d_->PanelTop->layout()->addWidget(d_->w_CodigoCPS);
    d_->LabelChegada = rotulo(d_->PanelTop, "LabelChegada", QStringLiteral("Chegada"));
    d_->LabelTempoChegada = rotulo(d_->PanelTop, "LabelTempoChegada");
    d_->BotaoCodigo = botao(d_->PanelTop, "BotaoCodigo", QStringLiteral("Busca pelo Codigo   F6"));
    d_->SpeedButton45 = botao(d_->PanelTop, "SpeedButton45", QString());
    d_->BotaoAuditoria = botao(d_->PanelTop, "BotaoAuditoria", QStringLiteral("Auditória - F12"));
    // Two members for one button: a change made through either shows in both, and findChild knows
    // it only as BotaoAuditoria.
    d_->SpeedButton7 = d_->BotaoAuditoria;
    d_->x_Tempo = rotulo(d_->PanelTop, "x_Tempo", QStringLiteral("Tempo"));
    d_->w_TempoAtend = nomeia(new QLineEdit(d_->PanelTop), "w_TempoAtend");
    d_->PanelTop->layout()->addWidget(d_->w_TempoAtend);

    d_->PanelCPS1 = faixa(d_->PanelTopo, "PanelCPS1");
    // Makes the panel paint its own background from its palette, so that a colour set in the
    // palette is seen.
    d_->PanelCPS1->setAutoFillBackground(true);
    d_->PanelTopo->layout()->addWidget(d_->PanelCPS1);
    d_->w_DataHora = rotulo(d_->PanelCPS1, "w_DataHora");
    d_->w_NomePaciente = rotulo(d_->PanelCPS1, "w_NomePaciente");
    d_->w_Idade = rotulo(d_->PanelCPS1, "w_Idade");
    d_->w_Sexo = rotulo(d_->PanelCPS1, "w_Sexo");
    d_->w_Cidade = rotulo(d_->PanelCPS1, "w_Cidade");
    d_->w_Profissao = rotulo(d_->PanelCPS1, "w_Profissao");
    d_->w_EstadoCivil = rotulo(d_->PanelCPS1, "w_EstadoCivil");
    d_->w_Convenio = rotulo(d_->PanelCPS1, "w_Convenio");
    QLabel* legendaCID = rotulo(d_->PanelCPS1, "LabelCID", QStringLiteral("CID"));
    d_->w_CID10 = nomeia(new QLineEdit(d_->PanelCPS1), "w_CID10");
    // Ties the caption to the edit box, which lets assistive technology announce the box by the
    // label's text.
    legendaCID->setBuddy(d_->w_CID10);
    d_->PanelCPS1->layout()->addWidget(d_->w_CID10);
    d_->w_CID = rotulo(d_->PanelCPS1, "w_CID");
    // The group is created without a layout or contents; whoever fills it has to place the
    // children.
    d_->GrupoAns = nomeia(new QGroupBox(QStringLiteral(" Informações para a A.N.S."), d_->PanelCPS1), "GrupoAns");
    d_->PanelCPS1->layout()->addWidget(d_->GrupoAns);
    d_->Panel13 = painel(d_->PanelTopo, "Panel13", true);
    d_->Panel13->setAutoFillBackground(true);
    d_->PanelTopo->layout()->addWidget(d_->Panel13);

    QFrame* botoes = faixa(p, "PanelBotoes");
    p->layout()->addWidget(botoes);
    d_->Confirmar = botao(botoes, "Confirmar", QStringLiteral("Confirmar"));
    d_->NaoConfirmar = botao(botoes, "NaoConfirmar", QStringLiteral("Cancelar"));
    d_->BotaoConcluirAtendimento = botao(botoes, "BotaoConcluirAtendimento", QStringLiteral("Concluir"));
    d_->BotaoPausa = botao(botoes, "BotaoPausa", QStringLiteral("Pausa"));
    d_->BotaoDesproteger = botao(botoes, "BotaoDesproteger", QStringLiteral("Desproteger"));
    d_->BitBtn2 = botao(botoes, "BitBtn2", QStringLiteral("Ficha de Atendimento"));
    d_->BotaoFichaUPA = botao(botoes, "BotaoFichaUPA", QStringLiteral("Ficha UPA"));
    d_->BtClassificacaoRisco = botao(botoes, "BtClassificacaoRisco", QStringLiteral("Classificação de Risco"));
    d_->BotaoAIH = botao(botoes, "BotaoAIH", QStringLiteral("AIH"));
    d_->BotaoSUS = botao(botoes, "BotaoSUS", QStringLiteral("SUS"));
    d_->btTermo = botao(botoes, "btTermo", QStringLiteral("Termo"));
    d_->BotaoEncaminhamento = botao(botoes, "BotaoEncaminhamento", QStringLiteral("Encaminhamento"));
    d_->BotaoAssinaturaAvancada = botao(botoes, "BotaoAssinaturaAvancada", QStringLiteral("Assinatura Avançada"));
    d_->BotaoCapaInternacao = botao(botoes, "BotaoCapaInternacao", QStringLiteral("Capa Internação"));
    d_->BotaoHemoba = botao(botoes, "BotaoHemoba", QStringLiteral("Hemoba"));
    d_->BitBtn17 = botao(botoes, "BitBtn17", QStringLiteral("Outras\nSolicitações"));
    d_->BotaoPrescricaoQuimio = botao(botoes, "BotaoPrescricaoQuimio", QStringLiteral("Prescrição Quimioterapia"));
    d_->BotaoImprimir = botao(botoes, "BotaoImprimir", QStringLiteral("Imprimir"));
    // The menus belong to the desk and not to a button, so they live as long as the window.
    // PopTermo is left without entries here.
    d_->PopTermo = nomeia(new QMenu(this), "PopTermo");
    d_->MenuImprimeRel = nomeia(new QMenu(this), "MenuImprimeRel");
    // Adds an entry and names it, so that it can be found by name as the widgets can. The
    // ampersand in a caption marks its shortcut key: &0 to &6 let the print menu be used from the
    // keyboard.
    auto item = [this](QMenu* menu, const char* nome, const QString& legenda) {
        QAction* a = menu->addAction(legenda);
        a->setObjectName(QString::fromLatin1(nome));
        return a;
    };
    d_->FichadoAtendimento0 = item(d_->MenuImprimeRel, "FichadoAtendimento0", QStringLiteral("&0 - Ficha do Atendimento (Impressora)"));
    d_->FichadoAtendimento1 = item(d_->MenuImprimeRel, "FichadoAtendimento1", QStringLiteral("&1 - Ficha do Atendimento (Tela)"));
    d_->FichadeTodososAtendimento1 =
        item(d_->MenuImprimeRel, "FichadeTodososAtendimento1", QStringLiteral("&2 - Ficha de Todos os Atendimento"));
    d_->FichadeConsumo1 = item(d_->MenuImprimeRel, "FichadeConsumo1", QStringLiteral("&3 - Ficha de Consumo"));
    d_->FichaAtendimentoA5 = item(d_->MenuImprimeRel, "FichaAtendimentoA5", QStringLiteral("&5 - Ficha do Atendimento (A5)"));
    // A submenu, unlike its neighbours: addMenu returns a QMenu, so it is named by hand and not
    // through item. It has no entries at this point.
    d_->Personalizado1 = d_->MenuImprimeRel->addMenu(QStringLiteral("&6 - Personalizado"));
    d_->Personalizado1->setObjectName(QStringLiteral("Personalizado1"));
    d_->FichaEncaminhamento1 =
        item(d_->MenuImprimeRel, "FichaEncaminhamento1", QStringLiteral("Ficha de Encaminhamento Referência"));
    d_->FichaAPAC1 = item(d_->MenuImprimeRel, "FichaAPAC1", QStringLiteral("Ficha APAC"));
    d_->FichaInternacao1 = item(d_->MenuImprimeRel, "FichaInternacao1", QStringLiteral("Ficha de Internação"));
    d_->LaudoAIH1 = item(d_->MenuImprimeRel, "LaudoAIH1", QStringLiteral("Laudo AIH"));
    d_->LaudoAIHPreenchido1 = item(d_->MenuImprimeRel, "LaudoAIHPreenchido1", QStringLiteral("Laudo AIH Preenchido"));
    // From here on a click on the button opens the menu instead of acting by itself; each printout
    // hangs on the triggered signal of its own action.
    d_->BotaoImprimir->setMenu(d_->MenuImprimeRel);

    // Record pages.
    auto* paginas = nomeia(new TPaginasProntuario(p), "PageControl1");
    // The same tab control is kept as PageControl1, while AbasProntuario holds what its abas()
    // returns, which must be taken while the pointer still has its own type.
    d_->PageControl1 = paginas;
    d_->AbasProntuario = paginas->abas();
    p->layout()->addWidget(d_->PageControl1);
    // Holds the address of a member, so that the loop below can create a page and store it in the
    // right place from a table row.
    struct Def {
        QWidget** membro;
        const char* nome;
        const char* legenda;
    };
    d_->TabAnamnese = pagina("TabAnamnese");
    d_->TabEvolucao = pagina("TabEvolucao");
    // The pages with contents are built by methods of their own, which return them ready; the
    // plain ones come from pagina and are filled later, here or elsewhere.
    d_->Tela3 = criaFolhaAtendimento();
    d_->AbaExames = criaPaginaExames();
    d_->AbaImpressos = criaPaginaImpressos();
    d_->TelaConsumo = criaPaginaConsumo();
    d_->telaultimosatend = pagina("telaultimosatend");
    d_->TabListaPrescricao = pagina("TabListaPrescricao");
    d_->TabEvoluc = pagina("TabEvoluc");
    d_->TabPacientes = criaPaginaPaciente();
    const Def restantes[] = {
        {&d_->tsFisio, "tsFisio", ""},
        {&d_->TabOdonto, "TabOdonto", ""},
        {&d_->TabProntuario, "TabProntuario", ""},
        {&d_->TabOnco, "TabOnco", ""},
        {&d_->tsEndocrinologia, "tsEndocrinologia", ""},
        {&d_->tsNutricao, "tsNutricao", ""},
        {&d_->tsGinecologista, "tsGinecologista", ""},
        {&d_->tsObstetra, "tsObstetra", ""},
        {&d_->tsTriagemCPS, "tsTriagemCPS", ""},
        {&d_->ToLife, "ToLife", ""},
        {&d_->TabSinaisVitais, "TabSinaisVitais", ""},
        {&d_->TabAntecedente, "TabAntecedente", ""},
    };
    // Writes through the stored address: for the first row this sets d_->tsFisio to a new page
    // named tsFisio.
    for (const Def& d : restantes)
        *d.membro = pagina(d.nome);
    // Gives the order of the tabs from left to right. The table copies the page pointers, so it
    // must stand after the loop that fills them; placed before it, the last twelve entries would
    // carry pointers not yet set.
    const std::pair<QWidget*, const char*> ordem[] = {
        {d_->TabAnamnese, "Anamnese-F5"},
        {d_->TabEvolucao, "Evolução/Reavaliação-F7"},
        {d_->Tela3, "Emergência-F7"},
        {d_->AbaExames, "Exames-F8"},
        {d_->AbaImpressos, "Receitas"},
        {d_->TelaConsumo, "Consumo"},
        {d_->telaultimosatend, "Ultimos Atend."},
        {d_->TabListaPrescricao, "Prescrições"},
        {d_->TabEvoluc, "Evolução"},
        {d_->TabPacientes, "Paciente"},
        {d_->tsFisio, "Fisioterapia"},
        {d_->TabOdonto, "Odontologia"},
        {d_->TabProntuario, "Prontuário"},
        {d_->TabOnco, "Oncologia"},
        {d_->tsEndocrinologia, "Endocrinologia"},
        {d_->tsNutricao, "Nutrição"},
        {d_->tsGinecologista, "Ginecologista"},
        {d_->tsObstetra, "Aval. Obstetrica"},
        {d_->tsTriagemCPS, "Triagem Emerg"},
        {d_->ToLife, "Classificação de Risco"},
        {d_->TabSinaisVitais, "Sinais vitais"},
        {d_->TabAntecedente, "Antecedente"},
    };
    // Captions are read as UTF-8 because many of them have accents, unlike the object names.
    // addTab also makes the tab control the owner of the page.
    for (const auto& [w, legenda] : ordem)
        d_->PageControl1->addTab(w, QString::fromUtf8(legenda));
    // Below the record's header, a page whose commands sit at its foot would be pushed out
    // of sight by the tallest of the others.
    ui::sizeToCurrentPage(d_->PageControl1);

    // History, prescriptions, evolutions, antecedents.
    d_->PanelHistorico = painel(d_->telaultimosatend, "PanelHistorico");
    d_->telaultimosatend->layout()->addWidget(d_->PanelHistorico);
    d_->LabelHistorico = rotulo(d_->PanelHistorico, "LabelHistorico", QStringLiteral("Histórico dos Atendimentos"));
    d_->w_ObsTotal = nomeia(new QPlainTextEdit(d_->PanelHistorico), "w_ObsTotal");
    d_->w_ObsTotal->setAccessibleName(QStringLiteral("Últimos Atendimentos"));
    // The history is assembled as text and only read here; the field is plain text and has no data
    // source, so nothing typed could reach the database.
    d_->w_ObsTotal->setReadOnly(true);
    d_->PanelHistorico->layout()->addWidget(d_->w_ObsTotal);
    // Two grids on two data sources, one above the other: the prescriptions and, below, the items.
    d_->GridPrescricao = nomeia(new ui::DBGrid(d_->xListaPrescricao, d_->TabListaPrescricao), "GridPrescricao");
    d_->GridPrescricaoItem = nomeia(new ui::DBGrid(d_->xListaPrescricaoItem, d_->TabListaPrescricao), "GridPrescricaoItem");
    d_->TabListaPrescricao->layout()->addWidget(d_->GridPrescricao);
    d_->TabListaPrescricao->layout()->addWidget(d_->GridPrescricaoItem);
    // The grid shows the evolutions through xIBQuery1, and the commands for them are laid out in
    // one row beneath it.
    d_->GridEvolucao = nomeia(new ui::DBGrid(d_->xIBQuery1, d_->TabEvoluc), "GridEvolucao");
    d_->TabEvoluc->layout()->addWidget(d_->GridEvolucao);
    QFrame* botoesEvol = painel(d_->TabEvoluc, "PanelBotoesEvolucao", true);
    d_->TabEvoluc->layout()->addWidget(botoesEvol);
    d_->Incluir = botao(botoesEvol, "Incluir", QStringLiteral("Incluir"));
    d_->Alterar = botao(botoesEvol, "Alterar", QStringLiteral("Alterar"));
    d_->ExcluirEvolucao = botao(botoesEvol, "ExcluirEvolucao", QStringLiteral("Excluir"));
    d_->BitBtnGravar = botao(botoesEvol, "BitBtnGravar", QStringLiteral("Gravar"));
    d_->BitBtnCancelar = botao(botoesEvol, "BitBtnCancelar", QStringLiteral("Cancelar"));
    // Bound to the attendance record itself, field ANTECEDENTE, and so saved together with the
    // other fields of xCPS1.
    d_->DBRichEditAntecedente = editor(d_->TabAntecedente, "DBRichEditAntecedente", d_->xCPS1, "ANTECEDENTE");
    return p;
}

// Builds the sheet twice over the same record: the first tab has every part one below the other,
// the next ones have a part each. Both sets of editors are bound to xCPS1, so there is no copying
// between them. The order of the calls on the first tab is the order seen on the screen.
QWidget* TCad_CPSMed::criaFolhaAtendimento()
{
    using namespace WS_UNIDADE;
    QWidget* p = pagina("Tela3");
    d_->AbasAtendimento = nomeia(new QTabWidget(p), "AbasAtendimento");
    p->layout()->addWidget(d_->AbasAtendimento);
    d_->TabAtendimentoCPS = pagina("TabAtendimentoCPS");
    d_->TabQueixa = pagina("TabQueixa");
    d_->TabSheet27 = pagina("TabSheet27");
    d_->TabSheet28 = pagina("TabSheet28");
    d_->TabSheet29 = pagina("TabSheet29");
    d_->TabSheet30 = pagina("TabSheet30");
    d_->TabSheet31 = pagina("TabSheet31");
    d_->AbasAtendimento->addTab(d_->TabAtendimentoCPS, QStringLiteral("Todos"));
    d_->AbasAtendimento->addTab(d_->TabQueixa, QStringLiteral("Queixa"));
    d_->AbasAtendimento->addTab(d_->TabSheet27, QStringLiteral("Ex. Físico"));
    d_->AbasAtendimento->addTab(d_->TabSheet28, QStringLiteral("Conclusão"));
    d_->AbasAtendimento->addTab(d_->TabSheet29, QStringLiteral("Tratamento"));
    d_->AbasAtendimento->addTab(d_->TabSheet30, QStringLiteral("Diagnostico"));
    d_->AbasAtendimento->addTab(d_->TabSheet31, QStringLiteral("Observações"));
    // The sheet of every part scrolls; a page of one part fits under the header.
    ui::sizeToCurrentPage(d_->AbasAtendimento);

    // "Todos": every part of the sheet.
    QWidget* todos = d_->TabAtendimentoCPS;
    d_->PanelEsquerdo = painel(todos, "PanelEsquerdo");
    todos->layout()->addWidget(d_->PanelEsquerdo);
    for (const char* atalho : {"Medicação em Uso", "Exames Complem.", "Hipótese Definitiva", "Observações", "HPP", "HFAN"})
        botao(d_->PanelEsquerdo, "", QString::fromUtf8(atalho));
    // bloco adds the frame to the page and also returns the title label, kept in LabelQueixa so
    // that the title can be changed. The editor that follows goes under that title because the
    // block's layout is a column.
    d_->PanelQueixa = bloco(todos, "PanelQueixa", QStringLiteral("Queixas do Paciente"), &d_->LabelQueixa);
    d_->QueixadoPaciente = editor(d_->PanelQueixa, "QueixadoPaciente", d_->xCPS1, "ATENDIMENTO");
    d_->PanelExameFisico = bloco(todos, "PanelExameFisico", QStringLiteral("Exame Físico"));
    d_->w_ExameFisico = editor(d_->PanelExameFisico, "w_ExameFisico", d_->xCPS1, "EXAME");
    // A wrapping row inside the physical exam block, under its editor. As faixa does not place the
    // frame, it is added to the block's layout in the next statement.
    d_->PanelResumo = faixa(d_->PanelExameFisico, "PanelResumo");
    d_->PanelExameFisico->layout()->addWidget(d_->PanelResumo);
    rotulo(d_->PanelResumo, "LabelPeso", QStringLiteral("Peso (kg)"));
    d_->DBEditPeso = edicao(d_->PanelResumo, "DBEditPeso", d_->xCPS1, "PESO");
    rotulo(d_->PanelResumo, "LabelAltura", QStringLiteral("Altura (cm)"));
    d_->DBEdit77 = edicao(d_->PanelResumo, "DBEdit77", d_->xCPS1, "ALTURA");
    rotulo(d_->PanelResumo, "LabelPA", QStringLiteral("PA"));
    d_->DBEditPA = edicao(d_->PanelResumo, "DBEditPA", d_->xCPS1, "PA");
    rotulo(d_->PanelResumo, "LabelAbdomen", QStringLiteral("Abdomen"));
    d_->DBEditAbdomen = edicao(d_->PanelResumo, "DBEditAbdomen", d_->xCPS1, "ABDOMEN");
    // This control is created without a source and bound afterwards, unlike the edits around it,
    // and it is added to the row by hand because no helper covers it.
    d_->DBCheckNutri = nomeia(new ui::DBCheckBox(d_->PanelResumo), "DBCheckNutri");
    d_->DBCheckNutri->setText(QStringLiteral("Encaminha Nutricionista?"));
    d_->DBCheckNutri->bind(d_->xCPS1, QStringLiteral("NUTRI"));
    d_->PanelResumo->layout()->addWidget(d_->DBCheckNutri);
    rotulo(d_->PanelResumo, "LabelIMC", QStringLiteral("IMC"));
    d_->DBEditIMC = edicao(d_->PanelResumo, "DBEditIMC", d_->xCPS1, "IMC");
    // Read-only for the user; the value shown is whatever the IMC field of the record holds.
    d_->DBEditIMC->setDataReadOnly(true);
    d_->GroupBoxSV = nomeia(new QGroupBox(QStringLiteral(" Sinais Vitais Classifição de Risco "), todos), "GroupBoxSV");
    // The group box needs its layout before the loop below runs: edicao places a field only if the
    // parent already has one.
    new QHBoxLayout(d_->GroupBoxSV);
    todos->layout()->addWidget(d_->GroupBoxSV);
    // Each string serves as field name and, with SV in front, as object name: TA2 gives SVTA2. PA
    // and PESO also appear in PanelResumo, where they can be edited; here they are read-only views
    // of the same fields.
    for (const char* c : {"TA2", "PA", "FC", "FR", "SPO2", "PESO", "HGT"}) {
        ui::DBEdit* e = edicao(d_->GroupBoxSV, (QByteArray("SV") + c).constData(), d_->xCPS1, c);
        e->setDataReadOnly(true);
    }
    // This panel and the ophthalmology one are created for every desk, whatever the specialty; the
    // code that uses them decides what they contain and whether they show.
    d_->panelObstetricia = painel(todos, "panelObstetricia", true);
    todos->layout()->addWidget(d_->panelObstetricia);
    d_->PanelOftalmologia = painel(todos, "PanelOftalmologia");
    todos->layout()->addWidget(d_->PanelOftalmologia);
    d_->LabelOftalmologia = rotulo(d_->PanelOftalmologia, "LabelOftalmologia", QStringLiteral("Oftalmologia"));
    d_->PanelCabecalhoConcDiag = painel(todos, "PanelCabecalhoConcDiag");
    todos->layout()->addWidget(d_->PanelCabecalhoConcDiag);
    rotulo(d_->PanelCabecalhoConcDiag, "LabelConclusao", QStringLiteral("Conclusão/Suspeita Diagnóstica"));
    // The title stands in a panel of its own above, not in a bloco, so the editor gets an
    // accessible name to be announced by.
    d_->CampoConclusaoDiagnostico = editor(todos, "CampoConclusaoDiagnostico", d_->xCPS1, "DIAGNOSTICO");
    d_->CampoConclusaoDiagnostico->setAccessibleName(QStringLiteral("Conclusão/Suspeita Diagnóstica"));
    // A horizontal panel, so the two blocks added to it, treatment and medical discharge, stand
    // side by side while the rest of the sheet goes downwards.
    d_->PanelDireito = painel(todos, "PanelDireito", true);
    todos->layout()->addWidget(d_->PanelDireito);
    d_->Panel73b = bloco(d_->PanelDireito, "Panel73b", QStringLiteral("Tratamento / Conduta Terapeutica"), &d_->LabelTratamento);
    d_->DBRichEdit5b = editor(d_->Panel73b, "DBRichEdit5b", d_->xCPS1, "TRATAMENTO");
    d_->PainelAltaMedica = bloco(d_->PanelDireito, "PainelAltaMedica", QStringLiteral("Alta Médica"));
    d_->DBRichEdit9b = editor(d_->PainelAltaMedica, "DBRichEdit9b", d_->xCPS1, "REALTORIOALTA");
    d_->PanelResultado = bloco(todos, "PanelResultado", QStringLiteral("Principais Resultados de Provas Diagnosticadas"));
    d_->DBRichEdit2 = editor(d_->PanelResultado, "DBRichEdit2", d_->xCPS1, "RESULTADO");
    // Three empty frames that keep their place at the end of the sheet for contents added by other
    // code.
    d_->Panel64 = painel(todos, "Panel64");
    d_->Panel70b = painel(todos, "Panel70b");
    d_->Panel6b = painel(todos, "Panel6b");
    for (QFrame* f : {d_->Panel64, d_->Panel70b, d_->Panel6b})
        todos->layout()->addWidget(f);

    // One part per sub-page.
    d_->QueixaK = editor(d_->TabQueixa, "QueixaK", d_->xCPS1, "ATENDIMENTO");
    d_->ExameFisicoK = editor(d_->TabSheet27, "ExameFisicoK", d_->xCPS1, "EXAME");
    d_->ConclusaoK = editor(d_->TabSheet28, "ConclusaoK", d_->xCPS1, "DIAGNOSTICO");
    d_->DBRichEdit3 = editor(d_->TabSheet29, "DBRichEdit3", d_->xCPS1, "TRATAMENTO");
    d_->DBRichEdit5 = editor(d_->TabSheet30, "DBRichEdit5", d_->xCPS1, "RESULTADO");
    d_->DBGridObs = nomeia(new ui::DBGrid(dados_.xATENDIMENTOOBS, d_->TabSheet31), "DBGridObs");
    d_->TabSheet31->layout()->addWidget(d_->DBGridObs);
    d_->DBMemoObs = nomeia(new ui::DBMemo(d_->TabSheet31), "DBMemoObs");
    // Grid and memo share one data source, so the memo shows the full DESCRICAO of the row
    // selected in the grid above it.
    d_->DBMemoObs->bind(dados_.xATENDIMENTOOBS, QStringLiteral("DESCRICAO"));
    d_->TabSheet31->layout()->addWidget(d_->DBMemoObs);
    return p;
}

// Builds the exam page with its inner tabs. Of these only the request page gets contents here;
// TabSheet8 receives its image bank later, in criaTela.
QWidget* TCad_CPSMed::criaPaginaExames()
{
    using namespace WS_UNIDADE;
    QWidget* p = pagina("AbaExames");
    d_->ImprimeTudo = caixa(p, "ImprimeTudo", QStringLiteral("Direto p/ Impressora"));
    d_->PageControl4 = nomeia(new QTabWidget(p), "PageControl4");
    p->layout()->addWidget(d_->PageControl4);
    d_->tsSolicitacao = pagina("tsSolicitacao");
    d_->TabSheet24 = pagina("TabSheet24");
    d_->tsLaudo = pagina("tsLaudo");
    d_->TabSheet8 = pagina("TabSheet8");
    d_->TabSheet15 = pagina("TabSheet15");
    d_->tsControle = pagina("tsControle");
    d_->PageControl4->addTab(d_->tsSolicitacao, QStringLiteral("Solicitação"));
    d_->PageControl4->addTab(d_->TabSheet24, QStringLiteral("Laudos"));
    d_->PageControl4->addTab(d_->tsLaudo, QStringLiteral("Laudos Antigos"));
    d_->PageControl4->addTab(d_->TabSheet8, QStringLiteral("Exames Digitais"));
    d_->PageControl4->addTab(d_->TabSheet15, QStringLiteral("Controle"));
    d_->PageControl4->addTab(d_->tsControle, QStringLiteral("ControleVelho"));
    // Hides the tab but keeps the page and its index, so code that reaches these pages through
    // their members goes on working. The index is looked up from the page, which keeps this right
    // if the tabs are reordered.
    d_->PageControl4->setTabVisible(d_->PageControl4->indexOf(d_->TabSheet15), false);
    d_->PageControl4->setTabVisible(d_->PageControl4->indexOf(d_->tsControle), false);
    // Each exam page as tall as it needs itself: the digital exams' bank keeps its commands
    // in sight below the desk's header, whatever the other pages ask.
    ui::sizeToCurrentPage(d_->PageControl4);
    QGroupBox* comuns = nomeia(new QGroupBox(QStringLiteral("Proc./Exames Comuns"), d_->tsSolicitacao), "GrupoExamesComuns");
    // The ten buttons wrap over further rows like the desk's command bars, since the group uses
    // the same kind of layout.
    new TFaixaMesa(comuns);
    d_->tsSolicitacao->layout()->addWidget(comuns);
    // The array counts from 0 and the names from 1: element 0 is BotaoExame1 and element 9 is
    // BotaoExame10. The buttons are created without a caption, which has to be set before they
    // mean anything to the user.
    for (int i = 0; i < 10; ++i) {
        d_->BotoesExameComum[i] = new QPushButton(comuns);
        d_->BotoesExameComum[i]->setObjectName(QStringLiteral("BotaoExame%1").arg(i + 1));
        comuns->layout()->addWidget(d_->BotoesExameComum[i]);
    }
    return p;
}

// Builds the prescriptions and printed forms page. The captions do not follow the member names:
// tsRecManual is shown as Modelo, while Manual is TabSheet5, so go by the member when looking for
// a page.
QWidget* TCad_CPSMed::criaPaginaImpressos()
{
    using namespace WS_UNIDADE;
    QWidget* p = pagina("AbaImpressos");
    d_->PageControl6 = nomeia(new QTabWidget(p), "PageControl6");
    p->layout()->addWidget(d_->PageControl6);
    d_->TabSheet5 = pagina("TabSheet5");
    d_->tsRecManual = pagina("tsRecManual");
    d_->tsCadReceita = pagina("tsCadReceita");
    d_->tsManipulado = pagina("tsManipulado");
    d_->TabSheetReceitaV2 = pagina("TabSheetReceitaV2");
    d_->PageControl6->addTab(d_->TabSheet5, QStringLiteral("Manual"));
    d_->PageControl6->addTab(d_->tsRecManual, QStringLiteral("Modelo"));
    d_->PageControl6->addTab(d_->tsCadReceita, QStringLiteral("Cadastro"));
    d_->PageControl6->addTab(d_->tsManipulado, QStringLiteral("Prod. Manipulados"));
    d_->PageControl6->addTab(d_->TabSheetReceitaV2, QStringLiteral("Receitas"));
    d_->CheckBox10 = caixa(d_->TabSheet5, "CheckBox10", QStringLiteral("Imprimir Retorno de Consulta"));
    d_->Modelo_A4 = caixa(d_->tsCadReceita, "Modelo_A4", QStringLiteral("Papel A4"));
    // Created and placed but not shown; the member stays valid, so its state can still be read and
    // set.
    d_->Modelo_A4->setVisible(false);
    d_->Label46 = rotulo(d_->tsCadReceita, "Label46", QStringLiteral("Formulários de Convênios"));
    // This grid gets no data source here, unlike those of the consumption page; one must be
    // attached before it can list anything.
    d_->DbGrid100 = nomeia(new ui::DBGrid(d_->tsCadReceita), "DbGrid100");
    d_->tsCadReceita->layout()->addWidget(d_->DbGrid100);
    return p;
}

// Builds the consumption page: a tab for each kind of item, the commands under the tabs and the
// total at the foot. The buttons and the total belong to the page and not to a tab, so they stay
// in sight whichever tab is chosen.
QWidget* TCad_CPSMed::criaPaginaConsumo()
{
    using namespace WS_UNIDADE;
    QWidget* p = pagina("TelaConsumo");
    d_->CheckBox11 = caixa(p, "CheckBox11", QStringLiteral("Exibir atendimentos anteriores"));
    d_->PageControl2 = nomeia(new QTabWidget(p), "PageControl2");
    p->layout()->addWidget(d_->PageControl2);
    d_->tsHonorarios = pagina("tsHonorarios");
    d_->tsMatMed = pagina("tsMatMed");
    d_->tsAIH = pagina("tsAIH");
    d_->tsControleConsumo = pagina("tsControleConsumo");
    d_->PageControl2->addTab(d_->tsHonorarios, QStringLiteral("Honorários"));
    d_->PageControl2->addTab(d_->tsMatMed, QStringLiteral("Mat/Med"));
    d_->PageControl2->addTab(d_->tsAIH, QStringLiteral("SUS - AIH"));
    d_->PageControl2->addTab(d_->tsControleConsumo, QStringLiteral("Controle"));
    // Fees and materials come from the data sources of the shared data module, not from the desk's
    // own, so other screens using that module can see the same current row.
    d_->GridProcedimento = nomeia(new ui::DBGrid(dados_.xCPS2, d_->tsHonorarios), "GridProcedimento");
    d_->tsHonorarios->layout()->addWidget(d_->GridProcedimento);
    d_->GridMatMed = nomeia(new ui::DBGrid(dados_.xCPS3, d_->tsMatMed), "GridMatMed");
    d_->tsMatMed->layout()->addWidget(d_->GridMatMed);
    QFrame* botoes = faixa(p, "PanelBotoesConsumo");
    p->layout()->addWidget(botoes);
    d_->SpeedButton11 = botao(botoes, "SpeedButton11", QStringLiteral("Excluir Item"));
    d_->SpeedButton21 = botao(botoes, "SpeedButton21", QStringLiteral("Excluir Item"));
    d_->BotaoIncluirItem = botao(botoes, "BotaoIncluirItem", QStringLiteral("Incluir Item (INS)"));
    d_->PanelTotais = painel(p, "PanelTotais", true);
    p->layout()->addWidget(d_->PanelTotais);
    rotulo(d_->PanelTotais, "LabelTotal", QStringLiteral("Total"));
    d_->DBEdit2 = edicao(d_->PanelTotais, "DBEdit2", d_->xCPS1, "VALORTOTAL");
    // The total is displayed from the record's VALORTOTAL and cannot be typed over.
    d_->DBEdit2->setDataReadOnly(true);
    d_->PopupMenu1 = nomeia(new QMenu(this), "PopupMenu1");
    // All four entries can be ticked and start ticked. The menu must exist before the first call,
    // since the lambda adds straight to PopupMenu1.
    auto item = [this](const char* nome, const QString& legenda) {
        QAction* a = d_->PopupMenu1->addAction(legenda);
        a->setObjectName(QString::fromLatin1(nome));
        a->setCheckable(true);
        a->setChecked(true);
        return a;
    };
    d_->DatadoInicio1 = item("DatadoInicio1", QStringLiteral("Data do Inicio"));
    d_->HoradoInicio1 = item("HoradoInicio1", QStringLiteral("Hora do Inicio"));
    d_->ermino1 = item("ermino1", QStringLiteral("Data do Termino"));
    d_->HoradoTermino1 = item("HoradoTermino1", QStringLiteral("Hora do Termino"));
    // The grid will only emit customContextMenuRequested; a menu appears when a handler connected
    // to that signal opens one.
    d_->GridProcedimento->setContextMenuPolicy(Qt::CustomContextMenu);
    return p;
}

// The page about the one patient of the open record, a tab of PageControl1. criaPaginaPacientes,
// with a name almost the same, builds the agenda and the lists of the main tab.
QWidget* TCad_CPSMed::criaPaginaPaciente()
{
    using namespace WS_UNIDADE;
    QWidget* p = pagina("TabPacientes");
    d_->PageControl7 = nomeia(new QTabWidget(p), "PageControl7");
    p->layout()->addWidget(d_->PageControl7);
    d_->TabDadosPaciente = pagina("TabDadosPaciente");
    d_->TabUndFamilia = pagina("TabUndFamilia");
    // Left empty: criaTela puts the image bank BancoImagens1 in it once this page exists.
    d_->TabImagensPaciente = pagina("TabImagensPaciente");
    d_->PageControl7->addTab(d_->TabDadosPaciente, QStringLiteral("Dados"));
    d_->PageControl7->addTab(d_->TabUndFamilia, QStringLiteral("Unidade da Familia"));
    d_->PageControl7->addTab(d_->TabImagensPaciente, QStringLiteral("Imagens"));
    // The two grids have no member in d_; other code can reach them only by object name, so
    // GridAlergias and GridUndFamilia should not be renamed lightly.
    auto* alergias = nomeia(new ui::DBGrid(d_->xAlergias, d_->TabDadosPaciente), "GridAlergias");
    d_->TabDadosPaciente->layout()->addWidget(alergias);
    auto* familia = nomeia(new ui::DBGrid(d_->xUndFamilia, d_->TabUndFamilia), "GridUndFamilia");
    d_->TabUndFamilia->layout()->addWidget(familia);
    return p;
}

// Builds the page from which a patient is chosen: the calendar with the day's figures on the left,
// and on the right the filters, the two lists and the commands for the appointment. It also
// creates the menus that criaStatus later extends, so it has to run before that method.
QWidget* TCad_CPSMed::criaPaginaPacientes()
{
    using namespace WS_UNIDADE;
    QWidget* p = pagina("TabSheet13");
    QFrame* linha = painel(p, "PanelPacientes", true);
    p->layout()->addWidget(linha);
    // The calendar side has a panel of its own, so the whole column, figures included, can be
    // hidden in one step.
    d_->PanelCalendario = painel(linha, "PanelCalendario");
    linha->layout()->addWidget(d_->PanelCalendario);
    d_->w_Data = nomeia(new QCalendarWidget(d_->PanelCalendario), "w_Data");
    d_->PanelCalendario->layout()->addWidget(d_->w_Data);
    d_->LabelQuantidade = rotulo(d_->PanelCalendario, "LabelQuantidade");
    d_->LabelVagas = rotulo(d_->PanelCalendario, "LabelVagas");
    d_->LabelInicio = rotulo(d_->PanelCalendario, "LabelInicio");
    d_->w_dias = rotulo(d_->PanelCalendario, "w_dias", QStringLiteral("Dias Atendimento:"));
    rotulo(d_->PanelCalendario, "Label5", QStringLiteral("Quant. Marcada:"));
    // The figures are pairs of labels: a fixed caption that is not kept, then an empty label that
    // is. Label6 goes with the booked quantity, w_D2 with the maximum of patients and w_D1 with
    // the interval.
    d_->Label6 = rotulo(d_->PanelCalendario, "Label6");
    rotulo(d_->PanelCalendario, "Label7", QStringLiteral("Máx. de Pacientes:"));
    d_->w_D2 = rotulo(d_->PanelCalendario, "w_D2");
    rotulo(d_->PanelCalendario, "Label8", QStringLiteral("Intervalo:"));
    d_->w_D1 = rotulo(d_->PanelCalendario, "w_D1");
    d_->w_horario = rotulo(d_->PanelCalendario, "w_horario");
    d_->DBMemo9 = nomeia(new ui::DBMemo(d_->PanelCalendario), "DBMemo9");
    // Stays bound while hidden and disabled, so OBSERVACAO follows the professional's record and
    // the memo is ready when it is made visible.
    d_->DBMemo9->bind(dados_.xPesquisaMed, QStringLiteral("OBSERVACAO"));
    d_->DBMemo9->setVisible(false);
    d_->DBMemo9->setEnabled(false);
    d_->PanelCalendario->layout()->addWidget(d_->DBMemo9);

    QFrame* direita = painel(linha, "PanelAgenda");
    linha->layout()->addWidget(direita);
    QFrame* prof = faixa(direita, "PanelProfissional");
    direita->layout()->addWidget(prof);
    d_->CheckBox6 = caixa(prof, "CheckBox6", QStringLiteral("Ocultar Calendário"));
    d_->w_Codigo = nomeia(new QLineEdit(prof), "w_Codigo");
    prof->layout()->addWidget(d_->w_Codigo);
    d_->w_Codigo->setAccessibleName(QStringLiteral("Código do Profissional"));
    d_->w_Medicos = nomeia(new QComboBox(prof), "w_Medicos");
    prof->layout()->addWidget(d_->w_Medicos);
    d_->w_Medicos->setAccessibleName(QStringLiteral("Profissional"));
    d_->NomeProfissionalAtual = rotulo(prof, "NomeProfissionalAtual");
    d_->SomenteEletivo = caixa(prof, "SomenteEletivo", QStringLiteral("Eletivo"));
    d_->Emergencia = caixa(prof, "Emergencia", QStringLiteral("Emergência"));
    d_->SoEspecialidade = caixa(prof, "SoEspecialidade", QStringLiteral("Visualizar somente atendimentos de minha especialidade"));
    d_->cbSoEspecialidade = caixa(prof, "cbSoEspecialidade", QStringLiteral("Somente da Especialidade"));
    // Here member and object name differ: SomenteFinalizados is called cbfinalizado, and VerTudo
    // below is called VerTodos. A search by name must use the latter.
    d_->SomenteFinalizados = caixa(prof, "cbfinalizado", QStringLiteral("Somente atend. finalizados"));
    d_->SomenteSintomatico = caixa(prof, "SomenteSintomatico", QStringLiteral("Somente Sintomatico"));
    d_->VerTudo = caixa(prof, "VerTodos", QStringLiteral("Ver Tudo"));
    // Emergency and own specialty start ticked and the other filters start clear, so the first
    // listing is made with these two on.
    d_->Emergencia->setChecked(true);
    d_->SoEspecialidade->setChecked(true);

    d_->PageControl11 = nomeia(new QTabWidget(direita), "PageControl11");
    direita->layout()->addWidget(d_->PageControl11);
    d_->TabPacientesMarcados = pagina("TabPacientesMarcados");
    d_->pagListapaciente = pagina("pagListapaciente");
    d_->PageControl11->addTab(d_->TabPacientesMarcados, QStringLiteral("Pacientes Marcados"));
    d_->PageControl11->addTab(d_->pagListapaciente, QStringLiteral("Pacientes Atendidos"));
    auto* agenda = new TGradeAgenda(d_->TabPacientesMarcados);
    // Set while the pointer still has the type TGradeAgenda, because DBGrid1 is kept as a plain
    // ui::DBGrid. The grid asks the desk for the icon through this call, and the captured this
    // ties it to the desk's lifetime.
    agenda->iconeDaLinha = [this] { return IconeAgenda(); };
    d_->DBGrid1 = nomeia(static_cast<ui::DBGrid*>(agenda), "DBGrid1");
    d_->TabPacientesMarcados->layout()->addWidget(d_->DBGrid1);
    // The list of attended patients has its own data source from the start, while the agenda grid
    // above is created without one. criaStatus attaches a context menu to this grid.
    d_->DBGrid14 = nomeia(static_cast<ui::DBGrid*>(new TGradeListaPaciente(d_->xListaPaciente, d_->pagListapaciente)), "DBGrid14");
    d_->pagListapaciente->layout()->addWidget(d_->DBGrid14);

    QFrame* marcacao = faixa(direita, "PanelMarcacao");
    direita->layout()->addWidget(marcacao);
    rotulo(marcacao, "LabelCodigoPac", QStringLiteral("Paciente"));
    // Bound to the desk's DataSource and not to xCPS1: this is the patient of the appointment, not
    // of the open attendance.
    d_->DBEdit20 = edicao(marcacao, "DBEdit20", d_->DataSource, "CODIGOPAC");
    d_->SpeedButton13 = botao(marcacao, "SpeedButton13", QStringLiteral("..."));
    d_->SpeedButton17 = botao(marcacao, "SpeedButton17", QStringLiteral("Convênio"));
    d_->SpeedButton16 = botao(marcacao, "SpeedButton16", QStringLiteral("Procedimento"));
    d_->w_CPS = botao(marcacao, "w_CPS", QStringLiteral("Atendimento"));
    d_->PanelRemarcar = botao(marcacao, "PanelRemarcar", QStringLiteral("Remarcar"));
    d_->BotaoTransferir = botao(marcacao, "BotaoTransferir", QStringLiteral("Transferir"));
    d_->SpeedButton2 = botao(marcacao, "SpeedButton2", QStringLiteral("Novo Paciente"));
    // The two lock buttons are only created here; criaStatus connects them to w_Cadeado1Click and
    // w_Cadeado2Click.
    d_->w_Cadeado1 = botao(marcacao, "w_Cadeado1", QStringLiteral("Travar agendamento"));
    d_->w_Cadeado2 = botao(marcacao, "w_Cadeado2", QStringLiteral("Destravar agendamento"));
    d_->r_Gravar = botao(marcacao, "r_Gravar", QStringLiteral("Gravar"));
    // These three are kept as locals because they do nothing themselves: further down each one
    // triggers the matching menu action.
    QPushButton* todos = botao(marcacao, "BotaoTodos", QStringLiteral("Todos"));
    QPushButton* manha = botao(marcacao, "BotaoManha", QStringLiteral("Manhã"));
    QPushButton* tarde = botao(marcacao, "BotaoTarde", QStringLiteral("Tarde"));
    d_->SpeedButton32 = botao(marcacao, "SpeedButton32", QStringLiteral("Visualizar Ficha de Classificação de Risco"));
    d_->PopupMenu2 = nomeia(new QMenu(this), "PopupMenu2");
    d_->OpcaoM1 = d_->PopupMenu2->addAction(QStringLiteral("Todas as Marcações"));
    d_->OpcaoM2 = d_->PopupMenu2->addAction(QStringLiteral("Marcadas até as 13:00"));
    d_->OpcaoM3 = d_->PopupMenu2->addAction(QStringLiteral("Marcadas após as 13:00"));
    for (QAction* a : {d_->OpcaoM1, d_->OpcaoM2, d_->OpcaoM3})
        a->setCheckable(true);
    d_->OpcaoM1->setObjectName(QStringLiteral("OpcaoM1"));
    d_->OpcaoM2->setObjectName(QStringLiteral("OpcaoM2"));
    d_->OpcaoM3->setObjectName(QStringLiteral("OpcaoM3"));
    d_->OpcaoM1->setChecked(true);
    // Button and menu entry share one path: the click triggers the action, so whatever is
    // connected to the action's triggered signal runs in both cases, and the tick changes with it.
    connect(todos, &QPushButton::clicked, d_->OpcaoM1, &QAction::trigger);
    connect(manha, &QPushButton::clicked, d_->OpcaoM2, &QAction::trigger);
    connect(tarde, &QPushButton::clicked, d_->OpcaoM3, &QAction::trigger);

    // Starts with the entries below; criaStatus adds a separator and the status entries after
    // them, so the order on the screen depends on this method running first.
    d_->PopupAgenda = nomeia(new QMenu(this), "PopupAgenda");
    // The last argument tells entries that keep a tick, such as Idade, from plain commands such as
    // AlterarFichadoPaciente1.
    auto item = [this](const char* nome, const QString& legenda, bool marcavel) {
        QAction* a = d_->PopupAgenda->addAction(legenda);
        a->setObjectName(QString::fromLatin1(nome));
        a->setCheckable(marcavel);
        return a;
    };
    d_->Idade1 = item("Idade1", QStringLiteral("Idade"), true);
    d_->Cidade1 = item("Cidade1", QStringLiteral("Cidade"), true);
    d_->Profissao1 = item("Profissao1", QStringLiteral("Profissão"), true);
    d_->Observacao1 = item("Observacao1", QStringLiteral("Observação"), true);
    d_->AlterarFichadoPaciente1 = item("AlterarFichadoPaciente1", QStringLiteral("&Alterar Ficha do Paciente"), false);
    // The agenda opens no menu by itself: PopupAgenda has to be shown by a handler of the grid's
    // signal.
    d_->DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    return p;
}
