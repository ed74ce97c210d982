// The attendance record inside the main window's area of a 1366x768 screen (1151x634 once
// the side column, the bars and the menu are drawn): its body scrolls up and down only,
// every control of its bars, header and pages lies within that width, and its tabs,
// totals and commands stay in sight below the body.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <functional>

#include "CadCPSRegistroFixture.h"
#include "reception/record/xGanchosCadCPS.h"
#include "data/xBancoImagensQuadro.h"
#include "platform/ui/CheckDBGrid.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/testing/ConfereJanela.h"
#include "platform/ui/testing/Contraste.h"

namespace cadcpstelatest {
namespace {

using registrocpstest::CadCPSRegistro;

constexpr int kLargura = 1151;
constexpr int kAltura = 634;

// The widgets that ask for more width than `limite` while none of their children does:
// the rows that do not wrap, named in the failure.
void largos(QWidget* w, int limite, QStringList& saida)
{
    bool filho = false;
    for (QWidget* c : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!c->isWindow() && c->minimumSizeHint().width() > limite) {
            filho = true;
            largos(c, limite, saida);
        }
    if (!filho)
        saida << QStringLiteral("%1: %2").arg(w->objectName()).arg(w->minimumSizeHint().width());
}

class CadCPSTela : public CadCPSRegistro {
protected:
    // The record maximized in the area of that screen, the area the active window.
    void mostraMaximizada()
    {
        area->resize(kLargura, kAltura);
        area->show();
        for (QMdiSubWindow* j : area->subWindowList())
            j->showMaximized();
        QApplication::setActiveWindow(area);
        QApplication::processEvents();
    }
};

TEST_F(CadCPSTela, cabeNaLarguraDaAreaDeUmaTelaPequenaEmCadaPagina)
{
    TCad_CPS& f = abreEm(atendimento({{"CODIGOPLA", 3}}));
    auto* rolagem = f.findChild<QScrollArea*>(QStringLiteral("scrollBody"));
    ASSERT_NE(rolagem, nullptr);
    area->resize(kLargura, kAltura);
    area->show();
    for (QMdiSubWindow* j : area->subWindowList())
        j->showMaximized();
    // Every page of the record, the internment page's "Leito" among them.
    for (QTabWidget* abas : {f.PageControl1, f.PageControl5})
        for (int i = 0; i < abas->count(); ++i) {
            abas->setCurrentIndex(i);
            QApplication::processEvents();
            SCOPED_TRACE(abas->tabText(i).toStdString());
            QStringList linhas;
            largos(rolagem->widget(), rolagem->viewport()->width(), linhas);
            EXPECT_EQ(rolagem->horizontalScrollBar()->maximum(), 0) << linhas.join(QLatin1Char('\n')).toStdString();
        }
    f.PageControl1->setCurrentWidget(f.TelaInternamento);
    f.PageControl5->setCurrentWidget(f.tsAcompanhante());
    QApplication::processEvents();
    // Each control whole and within the width: the plan and the patient where they are
    // typed, the commands of both bars, the ward and the bed of the internment page.
    for (QWidget* w : {static_cast<QWidget*>(f.w_Convenio()), static_cast<QWidget*>(f.w_Paciente()),
                       static_cast<QWidget*>(f.w_Matricula()), static_cast<QWidget*>(f.BotaoNome()),
                       static_cast<QWidget*>(f.SpeedButton65()), static_cast<QWidget*>(f.SpeedButton10()),
                       static_cast<QWidget*>(f.Incluir()), static_cast<QWidget*>(f.Confirmar),
                       static_cast<QWidget*>(f.webserviceCancela()), static_cast<QWidget*>(f.w_Ala),
                       static_cast<QWidget*>(f.w_Leito), static_cast<QWidget*>(f.BotaoInterna())}) {
        // The commands' bar stays below the scrolled body.
        QWidget* quadro = rolagem->viewport()->isAncestorOf(w) ? rolagem->viewport() : static_cast<QWidget*>(&f);
        const QRect onde(w->mapTo(quadro, QPoint(0, 0)), w->size());
        EXPECT_TRUE(onde.left() >= 0 && onde.right() < quadro->width()) << w->objectName().toStdString();
        EXPECT_GE(w->width(), w->minimumSizeHint().width()) << w->objectName().toStdString();
    }
}

// At that size the record's tabs, totals and commands stay in sight below its scrolled
// body on every page: a click on a tab where it is seen selects that tab (never a command
// lying over it), shows its page from the top and takes the focus, which so never stays
// on a box of the page just hidden.
TEST_F(CadCPSTela, asAbasEOsComandosFicamAVistaEmCadaPagina)
{
    TCad_CPS& f = abreEm(atendimento({{"CODIGOPLA", 3}, {"TIPOATEND1", "1"}}));
    auto* rolagem = f.findChild<QScrollArea*>(QStringLiteral("scrollBody"));
    auto* abas = f.findChild<QTabBar*>(QStringLiteral("PageControl1Abas"));
    ASSERT_NE(rolagem, nullptr);
    ASSERT_NE(abas, nullptr);
    mostraMaximizada();
    int vistas = 0;
    for (int i = 0; i < f.PageControl1->count(); ++i) {
        if (!f.PageControl1->isTabVisible(i))
            continue;
        ++vistas;
        SCOPED_TRACE(f.PageControl1->tabText(i).toStdString());
        EXPECT_EQ(abas->tabText(i), f.PageControl1->tabText(i));
        // The focus on a box of the page shown until now, as the user left it.
        if (QWidget* caixa = f.PageControl1->currentWidget()->findChild<QLineEdit*>())
            caixa->setFocus(Qt::TabFocusReason);
        rolagem->verticalScrollBar()->setValue(rolagem->verticalScrollBar()->maximum());
        const QPoint centro = abas->tabRect(i).center();
        EXPECT_EQ(abas->childAt(centro), nullptr);
        EXPECT_EQ(f.childAt(abas->mapTo(&f, centro)), abas);
        QTest::mouseClick(abas, Qt::LeftButton, {}, centro);
        QApplication::processEvents();
        EXPECT_EQ(f.PageControl1->currentIndex(), i);
        EXPECT_EQ(abas->tabTextColor(i), f.PageControl1->tabBar()->tabTextColor(i));
        EXPECT_EQ(rolagem->verticalScrollBar()->value(),
                  std::min(rolagem->verticalScrollBar()->maximum(), f.PageControl1->mapTo(rolagem->widget(), QPoint()).y()));
        EXPECT_EQ(QApplication::focusWidget(), abas);
        EXPECT_EQ(uitest::confereJanela(f, {abas, f.DBEdit2(), f.Incluir(), f.Alterar, f.Excluir(), f.Confirmar,
                                            f.NaoConfirmar(), f.BitBtn1(), f.BitBtn3}),
                  QStringList());
    }
    EXPECT_GT(vistas, 3);
    // The pages the attendance's kind hides when the record opens leave the bar as well.
    EXPECT_LT(vistas, f.PageControl1->count());
    for (int i = 0; i < f.PageControl1->count(); ++i)
        EXPECT_EQ(abas->isTabVisible(i), f.PageControl1->isTabVisible(i)) << f.PageControl1->tabText(i).toStdString();
}

// A page key shows the page its tab names from its top, as a click on the tab does, the
// focus on the tab: from the header's boxes the page would otherwise change out of sight.
TEST_F(CadCPSTela, aTeclaDaPaginaMostraAPaginaDoTopo)
{
    TCad_CPS& f = abreEm(atendimento({{"CODIGOPLA", 3}, {"TIPOATEND1", "1"}}));
    auto* rolagem = f.findChild<QScrollArea*>(QStringLiteral("scrollBody"));
    auto* abas = f.findChild<QTabBar*>(QStringLiteral("PageControl1Abas"));
    ASSERT_NE(rolagem, nullptr);
    ASSERT_NE(abas, nullptr);
    mostraMaximizada();
    for (const auto& [tecla, pagina] : {std::pair<Qt::Key, QWidget*>{Qt::Key_F9, f.TelaInternamento},
                                        std::pair<Qt::Key, QWidget*>{Qt::Key_F8, f.Tela2()}}) {
        SCOPED_TRACE(tecla - Qt::Key_F1 + 1);
        f.w_Hora()->setFocus(Qt::TabFocusReason);
        rolagem->verticalScrollBar()->setValue(0);
        QTest::keyClick(f.w_Hora(), tecla);
        QApplication::processEvents();
        ASSERT_EQ(f.PageControl1->currentWidget(), pagina);
        EXPECT_EQ(abas->currentIndex(), f.PageControl1->currentIndex());
        EXPECT_EQ(QApplication::focusWidget(), abas);
        EXPECT_EQ(rolagem->verticalScrollBar()->value(),
                  std::min(rolagem->verticalScrollBar()->maximum(), f.PageControl1->mapTo(rolagem->widget(), QPoint()).y()));
    }
}

// While alive, the record embeds an image bank as tall as the program's, its print command
// at its foot.
class BancoDeImagensComImpressao {
public:
    BancoDeImagensComImpressao()
    {
        FabricaBancoImagensQuadro() = [](QWidget* pai) {
            auto* banco = new BancoImagensQuadro(pai);
            banco->setMinimumSize(704, 226);
            auto* l = new QVBoxLayout(banco);
            l->addWidget(banco->DBGrid4, 1);
            auto* imprimir = new QPushButton(QStringLiteral("Imprimir"), banco);
            imprimir->setObjectName(QStringLiteral("Impressora"));
            l->addWidget(imprimir);
            return banco;
        };
    }
    ~BancoDeImagensComImpressao() { FabricaBancoImagensQuadro() = nullptr; }
    BancoDeImagensComImpressao(const BancoDeImagensComImpressao&) = delete;
    BancoDeImagensComImpressao& operator=(const BancoDeImagensComImpressao&) = delete;
};

// The image bank's page lies below the header's first screen, the bank's commands at its
// foot: chosen by its key, by its tab or by the program, the page comes wholly into sight.
TEST_F(CadCPSTela, osComandosDoBancoDeImagensFicamAVistaComoQuerQueSuaPaginaSejaEscolhida)
{
    BancoDeImagensComImpressao banco;
    TCad_CPS& f = abreEm(atendimento({{"CODIGOPLA", 3}, {"TIPOATEND1", "1"}}));
    auto* rolagem = f.findChild<QScrollArea*>(QStringLiteral("scrollBody"));
    auto* abas = f.findChild<QTabBar*>(QStringLiteral("PageControl1Abas"));
    auto* imprimir = f.Imagens()->findChild<QPushButton*>(QStringLiteral("Impressora"));
    ASSERT_NE(rolagem, nullptr);
    ASSERT_NE(abas, nullptr);
    ASSERT_NE(imprimir, nullptr);
    mostraMaximizada();
    const struct {
        const char* como;
        std::function<void()> escolhe;
    } casos[] = {
        {"tecla F11", [&] { QTest::keyClick(f.w_Hora(), Qt::Key_F11); }},
        {"aba", [&] {
             const int i = f.PageControl1->indexOf(f.Imagens());
             QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(i).center());
         }},
        {"programa", [&] { f.PageControl1->setCurrentWidget(f.Imagens()); }},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.como);
        f.PageControl1->setCurrentWidget(f.Tela2());
        QApplication::processEvents();
        f.w_Hora()->setFocus(Qt::TabFocusReason);
        rolagem->verticalScrollBar()->setValue(0);
        caso.escolhe();
        QApplication::processEvents();
        ASSERT_EQ(f.PageControl1->currentWidget(), f.Imagens());
        EXPECT_EQ(uitest::confereJanela(f, {imprimir, abas, f.Incluir(), f.Confirmar}), QStringList());
    }
}

// The account side's pages as tall as its own: the SUS AIH frame asks for more than a
// screen, the item commands lie under the grids.
class ContaComAIH {
public:
    ContaComAIH()
    {
        Ganchos_CadCPS().CriaPaginasConta = [this](RegistroAtendimento& cadastro, QWidget*, QWidget*) {
            auto* aih = new QWidget(cadastro.tsAIH);
            aih->setMinimumSize(900, 1200);
            cadastro.tsAIH->layout()->addWidget(aih);
            incluir = new QPushButton(QStringLiteral("Incluir Item (INS)"), cadastro.PanelAtalhos);
            cadastro.PanelAtalhos->layout()->addWidget(incluir);
        };
    }
    ~ContaComAIH() { Ganchos_CadCPS().CriaPaginasConta = nullptr; }
    ContaComAIH(const ContaComAIH&) = delete;
    ContaComAIH& operator=(const ContaComAIH&) = delete;
    QPushButton* incluir = nullptr;
};

// The account's page of procedures shows its item commands without scrolling: it takes
// the height of the inner page shown, not that of the tallest one (the AIH frame).
TEST_F(CadCPSTela, osComandosDosItensDaContaFicamAVistaSobAPaginaDeProcedimentos)
{
    ContaComAIH conta;
    TCad_CPS& f = abreEm(atendimento({{"CODIGOPLA", 3}, {"TIPOATEND1", "1"}}));
    auto* abas = f.findChild<QTabBar*>(QStringLiteral("PageControl1Abas"));
    ASSERT_NE(abas, nullptr);
    ASSERT_NE(conta.incluir, nullptr);
    mostraMaximizada();
    const int i = f.PageControl1->indexOf(f.Tela1());
    QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(i).center());
    f.PageControl2->setCurrentWidget(f.TabSheet1);
    QApplication::processEvents();
    ASSERT_EQ(f.PageControl1->currentWidget(), f.Tela1());
    EXPECT_EQ(uitest::confereJanela(f, {conta.incluir, abas, f.Incluir(), f.Confirmar}), QStringList());
    // Every tab of the account's pages is whole in its bar, the last one too.
    const QTabBar* paginas = f.PageControl2->tabBar();
    for (int p = 0; p < paginas->count(); ++p) {
        if (paginas->isTabVisible(p)) {
            EXPECT_TRUE(paginas->rect().contains(paginas->tabRect(p))) << paginas->tabText(p).toStdString();
        }
    }
}

// Every inner group of pages ("Outras Informações-F8", "Internamento-F9", "Conta-F10", the
// record's history) asks for the room of the page shown: a page behind its tab that grows
// taller than a screen leaves the group's height as it was.
TEST_F(CadCPSTela, cadaGrupoDePaginasInternasTemAAlturaDaPaginaMostrada)
{
    TCad_CPS& f = abreEm(atendimento({{"CODIGOPLA", 3}, {"TIPOATEND1", "3"}}));
    mostraMaximizada();
    for (QTabWidget* abas : {f.PageControl3(), f.PageControl4, f.PageControl5, f.PageControl7}) {
        ASSERT_NE(abas, nullptr);
        SCOPED_TRACE(abas->objectName().toStdString());
        ASSERT_GE(abas->count(), 2);
        abas->setCurrentIndex(0);
        QApplication::processEvents();
        const int antes = abas->minimumSizeHint().height();
        auto* alta = new QWidget(abas->widget(abas->count() - 1));
        alta->setMinimumHeight(1500);
        abas->widget(abas->count() - 1)->layout()->addWidget(alta);
        QApplication::processEvents();
        EXPECT_EQ(abas->minimumSizeHint().height(), antes);
        abas->setCurrentIndex(abas->count() - 1);
        EXPECT_GE(abas->minimumSizeHint().height(), 1500);
    }
}

// The header's captions ("Verifica Marcação", "Competência", "Conferido") are read on the
// colour of the attendance's kind, whichever it is.
TEST_F(CadCPSTela, osTextosDoCabecalhoSeLeemSobreACorDoTipo)
{
    for (int tipo : {1, 2, 3}) {
        SCOPED_TRACE(tipo);
        TCad_CPS& f = abreEm(atendimento({{"CODIGOPLA", tipo}}));
        area->resize(kLargura, kAltura);
        area->show();
        QApplication::processEvents();
        EXPECT_EQ(uitest::contrasteBaixo(f), QStringList());
    }
}

}  // namespace
}  // namespace cadcpstelatest

namespace cadcpstelatest {
namespace {

// The header's boxes without a caption of their own are named for a screen reader: the
// plan's card and the guide number among them, which the billing office types.
TEST_F(CadCPSTela, asCaixasDoCabecalhoTemNome)
{
    TCad_CPS& f = abreEm(atendimento({}));
    QStringList nomes;
    for (const char* nome : {"w_Convenio", "w_Matricula", "w_Guia", "w_Paciente", "w_CodAtend"}) {
        auto* caixa = f.findChild<QLineEdit*>(QString::fromLatin1(nome));
        ASSERT_NE(caixa, nullptr) << nome;
        nomes << caixa->accessibleName();
    }
    EXPECT_EQ(nomes, QStringList({"Convênio", "Matrícula", "Guia", "Paciente", "Cod. Principal"}));
}

}  // namespace
}  // namespace cadcpstelatest

namespace cadcpstelatest {
namespace {

// The stay's "Leito" page opens on two lists that stand before their caption in the row:
// each is named for a screen reader.
TEST_F(CadCPSTela, asListasDaPaginaDoLeitoTemNome)
{
    TCad_CPS& f = abreEm(atendimento({{"CODIGOPLA", 3}}));
    QStringList nomes;
    for (const char* nome : {"w_Status", "w_Pendencias"}) {
        auto* lista = f.findChild<QComboBox*>(QString::fromLatin1(nome));
        ASSERT_NE(lista, nullptr) << nome;
        nomes << lista->accessibleName();
    }
    EXPECT_EQ(nomes, QStringList({"Status da Autorização", "Pendências"}));
}

}  // namespace
}  // namespace cadcpstelatest
