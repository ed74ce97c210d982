/*
 * Checks the main window against a database filled by each test: the configuration cache, the
 * texts and dates set on creation, the layout chosen from the active types, the captions of the
 * first showing, the tab bar and closing. Each test inserts its rows and settings before
 * criaPrincipal, because the window reads them while it is made. The checks then look at the
 * window's public members and at program-wide values such as VersaoSistema,
 * ProducaoPorUnidadeAtiva and the data module Dados.
 */
#include <QDateEdit>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <gtest/gtest.h>

#include "PrincipalFixture.h"
#include "data/xDados.h"
#include "data/xGanchosPrincipal.h"
#include "platform/db/DataSet.h"
#include "platform/util/BrFormat.h"
#include "core/xPrograma.h"
#include "core/xRecursoVersao.h"
#include "core/xSGBD.h"
#include "workstation/xPrincipal.h"

namespace principaltest {
namespace {

// Tab captions in the order shown, so that one comparison covers both which tabs exist and their
// order.
QStringList abas(const TPrincipal& p)
{
    QStringList nomes;
    for (int i = 0; i < p.PageCtlPrincipal->count(); ++i)
        nomes << p.PageCtlPrincipal->tabText(i);
    return nomes;
}

using Cache = PrincipalTest;

// A key exists once whatever its letter case (the table's unique index), so the case
// duplicates of the cache are tested with the readers.
TEST_F(Cache, holdsTheRowsOfThisProgramWithAValueInTheOrderGiven)
{
    // Five rows, of which three are kept: SemValor drops out for its null value and OutroSistema
    // for its other system. Minusculo stays, so the system name is matched whatever its letter
    // case.
    parametro("EmpresaFixa", "2");
    parametro("SemValor", QVariant());
    parametro("OutraChave", "3");
    parametro("OutroSistema", "X", "CONVENIO12");
    parametro("Minusculo", "S", "vorstal");
    criaPrincipal();
    // The two arrays run in parallel, a name and its value sharing an index. Index 0 holds the
    // NUMEROTOTALVETOR entry with "1", so the table's rows begin at index 1.
    EXPECT_EQ(Principal->VetorConfig, (QStringList{"NUMEROTOTALVETOR", "EmpresaFixa", "OutraChave", "Minusculo"}));
    EXPECT_EQ(Principal->VetorConfigVal, (QStringList{"1", "2", "3", "S"}));
    // The window's arrays are the program-wide cache.
    EXPECT_EQ(&Principal->VetorConfig, &VetorConfig);
}

TEST_F(Cache, isNotReloadedWhenARowChangesDuringTheRun)
{
    parametro("EmpresaFixa", "2");
    criaPrincipal();
    parametro("Novo", "S");
    // The entry at index 0 plus EmpresaFixa make 2; the row inserted after the window was made
    // would have made it 3.
    EXPECT_EQ(Principal->VetorConfig.size(), 2);
}

using Criacao = PrincipalTest;

TEST_F(Criacao, setsTheProgramWideTextsAndTheVersionFromTheProgramsVersionData)
{
    // Defined before the window is made, because the version texts are composed during its
    // creation.
    RecursoVersao::Define({{"FileVersion", "1.0.3.93"}});
    criaPrincipal();
    EXPECT_EQ(NomeSistema, "Vorstal");
    EXPECT_EQ(Principal->NomeAplicativo, "Redoda");
    EXPECT_EQ(VersaoSistema, "Redoda-1.0.3.93");
    EXPECT_EQ(VersaoPrograma, VersaoSistema);
    EXPECT_EQ(IPLocal, IPMaquina);
    EXPECT_TRUE(Principal->w_Aviso->text().endsWith(" - Versão: 1.0.3.93"));
    EXPECT_TRUE(Principal->Login);
    EXPECT_FALSE(Principal->Loginx);
    EXPECT_EQ(Principal->pacienteatual, 0);
    EXPECT_TRUE(TPrincipal::PrimeiraExecucao);
    EXPECT_EQ(Principal->data1->date(), QDate::currentDate());
    EXPECT_EQ(Principal->Atendimento2->date(), QDate::currentDate());
    // A default-constructed QLocale follows the program's default, so this shows that the
    // Brazilian separators are in force program-wide.
    EXPECT_EQ(QLocale().toString(1234.5, 'f', 2), "1.234,50");
    // Two-digit years: the hundred years that begin 90 years back.
    const int inicio = QDate::currentDate().year() - 90;
    // The two digits are padded with a zero, so year 5 is parsed as "05". Worked for a current
    // year of 2025: inicio is 1935, so "35" must give 1935, and the last year of the window, 1935
    // + 99 = 2034, means "34" must give 2034.
    const auto ano = [](int yy) { return util::parseDate(QStringLiteral("01/02/%1").arg(yy, 2, 10, QChar('0')))->year(); };
    EXPECT_EQ(ano(inicio % 100), inicio);
    EXPECT_EQ(ano((inicio + 99) % 100), inicio + 99);
    EXPECT_EQ(Principal->Label19->text(), "Eletivo\nEmergência");
}

TEST_F(Criacao, withoutVersionDataTheVersionTagIsTheNameAlone)
{
    criaPrincipal();
    EXPECT_EQ(VersaoSistema, "Redoda-");
    EXPECT_FALSE(Principal->w_Aviso->text().contains("Versão"));
}

TEST_F(Criacao, hidingTheShortcutBarLeavesATopBarOf40Pixels)
{
    parametro("EsconderBarradeAtalho", "S");
    criaPrincipal();
    EXPECT_EQ(Principal->PanelTopo->height(), 40);
    EXPECT_TRUE(Principal->PanelAtalho->isHidden());
    EXPECT_TRUE(Principal->w_URL->isHidden());
}

TEST_F(Criacao, theCatalogueOpenedFromAFormShowsTheWindowAreaUnderTheCataloguesCaption)
{
    criaPrincipal();
    // The hook must be set once the window exists; it is checked before being called. Calling it
    // returns the caption and also brings the window area to the front, as the next two checks
    // show.
    ASSERT_TRUE(bool(MostraAreaCadastroServicos()));
    EXPECT_EQ(MostraAreaCadastroServicos()(), "Cadastro de Serviços");
    EXPECT_EQ(Principal->LabelTopo->text(), "Cadastro de Serviços");
    EXPECT_EQ(Principal->AreaCentral->currentWidget(), Principal->AreaMDI);
}

// One row of the parameterised test: the types to insert and whether the outpatient-only layout
// must result.
struct LayoutCase {
    const char* nome;
    std::vector<std::pair<int, const char*>> tipos;   // TIPO, ATIVO ("" for null)
    bool somenteEletivo;
};

class Layout : public PrincipalTest, public ::testing::WithParamInterface<LayoutCase> {};

// The layout depends on which types are active when the window is made. Type 1 is the outpatient
// one, and it must be the single active type for the reduced layout.
TEST_P(Layout, oneActiveOutpatientTypeGivesTheOutpatientOnlyLayout)
{
    // An empty string stands for a null ATIVO, which is a different case from "N".
    for (const auto& [codigo, ativo] : GetParam().tipos)
        tipo(codigo, *ativo ? QVariant(QString::fromLatin1(ativo)) : QVariant());
    criaPrincipal();

    EXPECT_EQ(Dados->SomenteEletivo, GetParam().somenteEletivo);
    // Panels that disappear in the outpatient-only layout and stay in the full one. PanelAIH is
    // left out because it remains visible in both, depending on the company instead.
    const QList<QFrame*> ocultos = {Principal->PanelPrescricao, Principal->PanelEvolucao, Principal->PanelExames,
                                    Principal->PanelAdmissao,   Principal->PanelBoletim,  Principal->PanelAlta,
                                    Principal->PanelAPAC,       Principal->PanelRegulacao};
    if (GetParam().somenteEletivo) {
        EXPECT_EQ(abas(*Principal), (QStringList{"Consultório", "Imagens do Profissional", "Pacientes Antigos",
                                                 "Resultados de Exames", "Alerta"}));
        // In the reduced layout the emergency page is gone altogether and its pointer is null, so
        // code that uses TabEmergencia has to check it first.
        EXPECT_EQ(Principal->TabEmergencia, nullptr);
        EXPECT_EQ(Principal->PageCtlPrincipal->currentWidget(), Principal->PaginaAmbulatorio);
        EXPECT_EQ(Principal->Label19->text(), "Eletivo");
        for (QFrame* p : ocultos) {
            EXPECT_TRUE(p->isHidden()) << p->objectName().toStdString();
        }
        EXPECT_FALSE(Principal->PanelAIH->isHidden());
    } else {
        EXPECT_EQ(abas(*Principal).size(), 9);
        for (QFrame* p : ocultos) {
            EXPECT_FALSE(p->isHidden()) << p->objectName().toStdString();
        }
    }
}

// The second case fixes the meaning of a null flag: type 1 with null counts as active and type 2
// with "N" does not, which leaves one active type, the outpatient one. A single active type 2, or
// no type at all, keeps the full layout.
INSTANTIATE_TEST_SUITE_P(
    Tipos, Layout,
    ::testing::Values(LayoutCase{"onlyOutpatient", {{1, "S"}}, true},
                      LayoutCase{"outpatientWithNullFlag", {{1, ""}, {2, "N"}}, true},
                      LayoutCase{"twoActive", {{1, "S"}, {2, "S"}}, false},
                      LayoutCase{"oneOtherThanOutpatient", {{2, "S"}}, false},
                      LayoutCase{"none", {}, false}),
    [](const auto& i) { return std::string(i.param.nome); });

using PrimeiraExibicao = PrincipalTest;

// Company 2 is chosen by the CNPJ in config.ini although company 1 comes first. The spaces around
// the APELIDO values show that the name is trimmed before it joins the captions.
TEST_F(PrimeiraExibicao, theCaptionsComeFromTheCompanyNamedByConfigIni)
{
    empresa({{"CODIGO", 1}, {"CNPJ", "11111111000111"}, {"APELIDO", "HOSPITAL UM  "}, {"TIPOEMPRESA", "0"}});
    empresa({{"CODIGO", 2}, {"CNPJ", "22222222000122"}, {"APELIDO", " CLINICA DOIS"}, {"TIPOEMPRESA", "2"}});
    // Replaces the file from SetUp, so the database path has to be written again along with the
    // CNPJ.
    escreveIni("config.ini", "[sgbd]\nfatura=" + db().databaseName() + "\n[main]\ncnpj=22222222000122\n");
    parametro("ProducaoPorUnidade", "S");
    criaPrincipal();
    // The captions are checked after show, as they belong to the first showing and not to the
    // creation.
    Principal->show();

    EXPECT_EQ(Principal->windowTitle(), "Sistema de Controle Hospitalar CLINICA DOIS");
    EXPECT_EQ(Principal->LabelTopo->text(), "KALDORIN - Sistema de Atendimento CLINICA DOIS");
    EXPECT_TRUE(Principal->PanelAIH->isHidden());   // private-only company
    EXPECT_TRUE(ProducaoPorUnidadeAtiva);
    EXPECT_TRUE(Dados->Programa->active());
}

TEST_F(PrimeiraExibicao, withoutACnpjTheFirstCompanyHeadsTheWindow)
{
    empresa({{"CODIGO", 1}, {"CNPJ", "11111111000111"}, {"APELIDO", "HOSPITAL UM"}, {"TIPOEMPRESA", "0"}});
    criaPrincipal();
    Principal->show();
    EXPECT_EQ(Principal->windowTitle(), "Sistema de Controle Hospitalar HOSPITAL UM");
    EXPECT_FALSE(Principal->PanelAIH->isHidden());
    EXPECT_FALSE(ProducaoPorUnidadeAtiva);
}

TEST_F(PrimeiraExibicao, theFirstActivationArmsTheLoginThatEndsTheProgramWhenCancelled)
{
    criaPrincipal();
    // Login and valorTimer are moved away from the expected results first, so the checks prove
    // that FormActivate itself sets them.
    Principal->Login = false;
    Principal->valorTimer = 5;
    Principal->FormActivate();
    EXPECT_TRUE(Principal->Login);
    EXPECT_TRUE(Principal->Loginx);
    EXPECT_EQ(Principal->valorTimer, 0);
}

using Abas = PrincipalTest;

TEST_F(Abas, theActiveTabTakesTheTitleColourAndTheHoveredOneTheGridTitleColour)
{
    criaPrincipal();
    Principal->resize(1200, 800);
    Principal->show();
    QTabBar* barra = Principal->PageCtlPrincipal->tabBar();
    EXPECT_EQ(barra->tabRect(0).height(), 40);
    EXPECT_EQ(Principal->HoverIndex(), -1);

    Principal->PageCtlPrincipal->setCurrentIndex(0);
    // The mouse event is sent straight to the tab bar, so the hover does not depend on where the
    // real pointer is.
    QMouseEvent move(QEvent::MouseMove, barra->tabRect(2).center(), barra->mapToGlobal(barra->tabRect(2).center()),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(barra, &move);
    EXPECT_EQ(Principal->HoverIndex(), 2);

    const QImage imagem = barra->grab().toImage();
    // Samples the tab's background two pixels in from its corner, away from the caption. Tab 0 is
    // the active one, tab 2 the hovered one, and tab 1 shows the plain grey of the others.
    auto corEm = [&](int aba) { return imagem.pixelColor(barra->tabRect(aba).topLeft() + QPoint(2, 2)); };
    EXPECT_EQ(corEm(0), Dados->CorTitulo);
    EXPECT_EQ(corEm(2), Dados->CorDBGridTit);
    EXPECT_EQ(corEm(1), QColor(Qt::gray));

    QEvent sai(QEvent::Leave);
    QCoreApplication::sendEvent(barra, &sai);
    // Leaving the bar must bring the index back to -1, or the last tab would stay painted as
    // hovered.
    EXPECT_EQ(Principal->HoverIndex(), -1);
}

TEST_F(Abas, theSidePanelToggles)
{
    criaPrincipal();
    // The panel has two widths, 215 open and 90 narrowed; the second click proves that the first
    // one is undone.
    EXPECT_EQ(Principal->Panel1->width(), 215);
    Principal->SpeedButton7Click();
    EXPECT_EQ(Principal->Panel1->width(), 90);
    Principal->SpeedButton7Click();
    EXPECT_EQ(Principal->Panel1->width(), 215);
}

using Fechamento = PrincipalTest;

TEST_F(Fechamento, afterAFatalDatabaseErrorTheWindowClosesWithoutQuestions)
{
    criaPrincipal();
    // With ErroFinal set, the close query must agree at once; no dialog answer is scripted for it.
    SGBD->ErroFinal = true;
    EXPECT_TRUE(Principal->FormCloseQuery());
}

}  // namespace
}  // namespace principaltest
