// The tab bar and what each tab loads, the two lists of surgeries, the record frames of
// other desks, and the shortcuts: go to, audit, AIH and the prescription ("Gerar").
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "consultation/xCtrlPaciente.h"
#include "consultation/xListaProntuario.h"
#include "core/xMostraAuditoria.h"
#include "core/xRotinasGrade.h"
#include "data/xBancoImagensQuadro.h"
#include "data/xDados.h"
#include "data/xLaudosQuadro.h"
#include "inpatient/prescription/sheet/xCad_NotaMed.h"
#include "inpatient/surgery/bulletin/xBoletimCirurgico.h"
#include "inpatient/surgery/bulletin/xItensBoletim.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScrollBody.h"

namespace {
namespace WS_UNIDADE {

// Builds the tabs added after the bulletin's own pages and loads their content when they are
// shown. PageBoletimChange is the centre: it repaints the bar, closes down the tab being left and
// hands the attendance or patient code to the frame, list or image page that needs it. The bar's
// colours take two steps, since PintaAbas stores them as tab data and DesenhaAbas draws from that
// data. The remaining methods act on NotaSala1's current row or move it to another bulletin.
QWidget* Pagina(QTabWidget* abas, const QString& titulo)
{
    auto* p = new QWidget(abas);
    abas->addTab(p, titulo);
    return p;
}

using itensboletim::Texto;

}  // namespace WS_UNIDADE
}  // namespace

void TBoletimCirurgico::CriaAbas()
{
    namespace x = WS_UNIDADE;
    TabConsumo = x::Pagina(PageBoletim, QStringLiteral("Consumo"));
    TabLaudos = x::Pagina(PageBoletim, QStringLiteral("Laudos"));
    TabImagens = x::Pagina(PageBoletim, QStringLiteral("Imagens"));
    TabUltimas = x::Pagina(PageBoletim, QString::fromUtf8("Últimas Cirurgias"));
    TabProntuario = x::Pagina(PageBoletim, QString::fromUtf8("Prontuário"));
    TabImagensCirurgicas = x::Pagina(PageBoletim, QStringLiteral("Imagens Cirurgicas"));
    TabControles = x::Pagina(PageBoletim, QStringLiteral("Controles"));
    TabCirurgiasAtuais = x::Pagina(PageBoletim, QStringLiteral("Cirurgias Atuais"));
    TabConsumoSUS = x::Pagina(PageBoletim, QStringLiteral("Consumo SUS"));
    // Each page as tall as it needs: the images' commands at their page's foot stay in sight.
    ui::sizeToCurrentPage(PageBoletim);

    // These three fill pages created above, so the pages must exist first. The frames and lists
    // are also built once here and only reloaded later, when their tab is shown.
    CriaConsumo();
    CriaConsumoSUS();
    CriaImagens();
    Tframe1 = LaudosQuadro::Cria(TabLaudos);
    (new QVBoxLayout(TabLaudos))->addWidget(Tframe1);
    frProntuario1 = new TfrProntuario(*Dados, TabProntuario);
    (new QVBoxLayout(TabProntuario))->addWidget(frProntuario1);
    frCtrlPaciente1 = new TfrCtrlPaciente(*Dados, TabControles);
    (new QVBoxLayout(TabControles))->addWidget(frCtrlPaciente1);

    GridBoletim = new ui::DBGrid(xBoletim, TabUltimas);
    GridBoletim->setGridReadOnly(true);
    (new QVBoxLayout(TabUltimas))->addWidget(GridBoletim);
    GridLista = new ui::DBGrid(xCirurgias, TabCirurgiasAtuais);
    GridLista->setGridReadOnly(true);
    GridLista->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto* v = new QVBoxLayout(TabCirurgiasAtuais);
    v->addWidget(new QLabel(QStringLiteral("Lista de Cirurgias em Andamento"), TabCirurgiasAtuais));
    v->addWidget(GridLista);
    PintaLinhaGrid(*GridBoletim);
    PintaLinhaGrid(*GridLista);
    connect(GridLista, &QAbstractItemView::doubleClicked, this, [this] { GridListaDblClick(); });

    // Without mouse tracking Qt reports moves only while a button is held down, and the hover
    // colour would not follow the pointer.
    PageBoletim->tabBar()->setMouseTracking(true);
    PageBoletim->tabBar()->installEventFilter(this);
    // Connected after the pages and frames are in place, so that no tab change during construction
    // runs PageBoletimChange against frames that do not exist yet.
    connect(PageBoletim, &QTabWidget::currentChanged, this, [this] { PageBoletimChange(); });
    PintaAbas();
}

// The active tab in the title colour, the one under the mouse in the grid-title colour,
// the others grey; white captions.
void TBoletimCirurgico::PintaAbas()
{
    // The current tab wins over the hovered one: with tab 2 both active and under the mouse, it
    // keeps the title colour. A FHoverIndex of -1 matches no tab. The tab data is taken up by the
    // colour, so storing anything else there would break DesenhaAbas.
    QTabBar* barra = PageBoletim->tabBar();
    for (int i = 0; i < barra->count(); ++i) {
        QColor fundo = Qt::gray;
        if (i == barra->currentIndex())
            fundo = Dados->CorTitulo;
        else if (i == FHoverIndex)
            fundo = Dados->CorDBGridTit;
        barra->setTabData(i, fundo);
        barra->setTabTextColor(i, Qt::white);
    }
    barra->update();
}

void TBoletimCirurgico::DesenhaAbas()
{
    // Must run while the tab bar handles its paint event, because Qt allows a QPainter on a widget
    // only then. It relies on PintaAbas having stored a colour for each tab.
    QTabBar* barra = PageBoletim->tabBar();
    QPainter p(barra);
    for (int i = 0; i < barra->count(); ++i) {
        const QRect r = barra->tabRect(i);
        p.fillRect(r, barra->tabData(i).value<QColor>());
        p.setPen(Qt::white);
        p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, barra->tabText(i));
    }
}

void TBoletimCirurgico::PageBoletimMouseMove(const QPoint& ponto)
{
    // tabAt gives -1 beside the tabs, the same value that means no hover. The early return limits
    // repaints to moves that change tab, instead of one for each mouse movement.
    const int aba = PageBoletim->tabBar()->tabAt(ponto);
    if (aba == FHoverIndex)
        return;
    FHoverIndex = aba;
    ++repinturasAbas;
    PintaAbas();
}

void TBoletimCirurgico::PageBoletimMouseLeave()
{
    if (FHoverIndex == -1)
        return;
    FHoverIndex = -1;
    ++repinturasAbas;
    PintaAbas();
}

void TBoletimCirurgico::PageBoletimChange()
{
    // Painting comes first because the method can return early below, and the bar must show the
    // new tab in that case too.
    PintaAbas();
    QWidget* aba = PageBoletim->currentWidget();
    QWidget* anterior = abaAnterior_;
    abaAnterior_ = aba;
    // Runs before the attendance check, so leaving the consumption tab puts the shared datasets'
    // order back even when the new tab has nothing to load. abaAnterior_ is updated ahead of it
    // for the same reason.
    if (anterior == TabConsumo && aba != TabConsumo)
        ConsumoEscondido();
    if (aba == TabCirurgiasAtuais) {
        Cirurgias->close();
        Cirurgias->param(QStringLiteral("CODIGOINT")).setValue(NotaSala1->field(QStringLiteral("CODIGOINT")).value());
        Cirurgias->open();
    }
    // From here on the tabs need an attendance. Without one the user gets the message and neither
    // the loads nor the closing of the images below take place.
    if (!NotaSala1->active() || NotaSala1->field(QStringLiteral("CODIGOINT")).asInteger() == 0) {
        ui::Dialogs::information(QString::fromUtf8("Favor selecionar Primeiro um Prountuário"));
        return;
    }
    if (aba == TabAnestesista) {
        if (Dados->Pacotes1 && !Dados->Pacotes1->active())
            Dados->Pacotes1->open();
        // Opened at the first visit only; after that the entries follow the current bulletin
        // through their master source.
        if (!NotaSalaMM->active())
            NotaSalaMM->open();
    }
    const QString codigopac = WS_UNIDADE::Texto(Paciente->field(QStringLiteral("CODIGOPAC")));
    if (aba == TabProntuario)
        frProntuario1->LoadProntuario(codigopac);
    else if (aba == TabLaudos)
        Tframe1->LoadLaudo(codigopac);
    else if (aba == TabUltimas)
        TabSheet13Show();
    else if (aba == TabControles)
        frCtrlPaciente1->LoadCPS(NotaSala1->field(QStringLiteral("CODIGOINT")).asInteger());
    else if (aba == TabConsumo)
        ConsumoMostrado();
    else if (aba == TabConsumoSUS)
        ConsumoSUSMostrado();
    // Kept apart from the chain above because its last branch must also run for tabs handled
    // there: going from the images to "Laudos" loads the reports and closes the image dataset as
    // well.
    if (aba == TabImagens)
        MostraImagens();
    else if (aba == TabImagensCirurgicas)
        MostraImagensCirurgicas();
    else if (BancoImagens1)
        BancoImagens1->Imag->close();
}

void TBoletimCirurgico::TabSheet13Show()
{
    // Reads the patient code from the header already loaded in Paciente, so CarregaPaciente must
    // have run for the attendance.
    Boletim->close();
    Boletim->param(QStringLiteral("CODIGOPAC")).setValue(Paciente->field(QStringLiteral("CODIGOPAC")).value());
    Boletim->open();
}

void TBoletimCirurgico::GridListaDblClick()
{
    // Only moves NotaSala1 to the chosen number; the tab in front stays the same.
    if (Cirurgias->active() && !Cirurgias->isEmpty())
        NotaSala1->locate(QStringLiteral("NUMERO"), Cirurgias->field(QStringLiteral("NUMERO")).value());
}

void TBoletimCirurgico::BotaoCodigoClick()
{
    const std::optional<QString> resposta = ui::Dialogs::inputQuery(QStringLiteral("Ir Para"), QStringLiteral("Codigo..."));
    if (!resposta)
        return;
    // Accepts whole positive numbers only: " 57 " searches for 57, while "57a", "0" and "-3" are
    // ignored without a message. The search covers the bulletins loaded for this attendance, not
    // the whole table.
    bool numero = false;
    const int codigo = resposta->trimmed().toInt(&numero);
    if (numero && codigo > 0)
        NotaSala1->locate(QStringLiteral("NUMERO"), codigo);
}

void TBoletimCirurgico::BotaoAuditoriaClick()
{
    if (!NotaSala1->active() || NotaSala1->isEmpty())
        return;
    db::DataSet& n = *NotaSala1;
    MostraAuditoria(WS_UNIDADE::Texto(n.field(QStringLiteral("USER1"))), WS_UNIDADE::Texto(n.field(QStringLiteral("USER2"))),
                    WS_UNIDADE::Texto(n.field(QStringLiteral("DATA1"))), WS_UNIDADE::Texto(n.field(QStringLiteral("DATA2"))),
                    {}, {}, {}, {});
}

void TBoletimCirurgico::BotaoAIHClick()
{
    // The first pair of parentheses fetches the hook and the second calls it. The test matters
    // because calling an empty std::function throws.
    if (AbreAihProcBoletim())
        AbreAihProcBoletim()(this);
}

void TBoletimCirurgico::Button5Click()
{
    // The prescription opens in the same MDI area as this window, so the form must sit in a
    // subwindow. Shown on its own, or without an attendance, the button does nothing.
    auto* janela = qobject_cast<QMdiSubWindow*>(parentWidget());
    QMdiArea* area = janela ? janela->mdiArea() : nullptr;
    const int codigo = NotaSala1->field(QStringLiteral("CODIGOINT")).asInteger();
    if (!area || codigo == 0)
        return;
    TCad_NotaMed& prescricao = TCad_NotaMed::Cria(*area, *Dados);
    prescricao.AbrePeloBoletim(codigo);
}
