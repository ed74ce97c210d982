// The desk's settings at creation: pages, groups and the professional's right to choose
// another agenda.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include "MesaFixture.h"
#include "platform/ui/DBRichEdit.h"

namespace {

using mesatest::MesaTest;

// Checks which pages and controls of the desk exist, show or hide right after it is built. Tests
// that need settings write parameters or the professional's row first and call criaMesa
// afterwards, because the assertions look at the form as creation left it. The table-driven tests
// drop the desk with mesa.reset() at the end of each case, so the next one is built under its own
// settings. A page can be out in two ways, as a hidden tab or as a null accessor, and the
// assertions keep the two apart.
class MesaConfiguracao : public MesaTest {
protected:
    void SetUp() override
    {
        MesaTest::SetUp();
        posiciona(atendimento());
    }

    // indexOf gives -1 for a page that is not in the control, so a page taken out and a page whose
    // tab is hidden both count as not visible.
    static bool abaVisivel(QTabWidget* controle, QWidget* pagina)
    {
        const int i = controle->indexOf(pagina);
        return i >= 0 && controle->isTabVisible(i);
    }
};

TEST_F(MesaConfiguracao, withoutParametersEveryPageShowsButVitalSignsAndTheDischargeBlockHides)
{
    TCad_CPSMed& m = criaMesa();
    // Null rather than hidden: with its parameter empty this page is not there at all, unlike the
    // tabs checked below.
    EXPECT_EQ(m.TabSinaisVitais(), nullptr);
    EXPECT_TRUE(abaVisivel(m.PageControl5(), m.TabSheetImag()));
    EXPECT_TRUE(abaVisivel(m.PageControl5(), m.TabMarcaCirurgia()));
    EXPECT_TRUE(abaVisivel(m.PageControl5(), m.TabProntDigitalizado()));
    EXPECT_TRUE(abaVisivel(m.PageControl11(), m.TabPacientesMarcados()));
    EXPECT_TRUE(abaVisivel(m.PageControl1(), m.TabProntuario()));
    for (QWidget* p : {m.TabQueixa(), m.TabSheet27(), m.TabSheet28(), m.TabSheet29(), m.TabSheet30(), m.TabSheet31()})
        EXPECT_TRUE(abaVisivel(m.AbasAtendimento(), p)) << p->objectName().toStdString();
    // isHidden reports an explicit hide. isVisible would also be false merely because the parent
    // window was never shown.
    EXPECT_FALSE(m.GrupoAns()->isHidden());
    EXPECT_TRUE(m.PainelAltaMedica()->isHidden());
    EXPECT_EQ(m.PageControl1()->tabText(m.PageControl1()->indexOf(m.Tela3())), "Atendimento-F8");
}

TEST_F(MesaConfiguracao, pageParametersHideTheirPages)
{
    // Each predicate returns true when its page is out. Most look for a hidden tab, but the ANS
    // group is a hidden box and the consumption page a null accessor.
    const struct {
        const char* parametro;
        std::function<bool(TCad_CPSMed&)> escondida;
    } casos[] = {
        {"ExibeTabTabelaImagens", [](TCad_CPSMed& m) { return !abaVisivel(m.PageControl5(), m.TabSheetImag()); }},
        {"ExibeTabMarcaCirurgia", [](TCad_CPSMed& m) { return !abaVisivel(m.PageControl5(), m.TabMarcaCirurgia()); }},
        {"ExibeTabProntDigitalizado", [](TCad_CPSMed& m) { return !abaVisivel(m.PageControl5(), m.TabProntDigitalizado()); }},
        {"ExibeTabPacientesMarcados", [](TCad_CPSMed& m) { return !abaVisivel(m.PageControl11(), m.TabPacientesMarcados()); }},
        {"ExibeTabProntuario", [](TCad_CPSMed& m) { return !abaVisivel(m.PageControl1(), m.TabProntuario()); }},
        {"ExibeTabOutrasAbasAtend", [](TCad_CPSMed& m) { return !abaVisivel(m.AbasAtendimento(), m.TabQueixa()); }},
        {"ExibeGrupoANS", [](TCad_CPSMed& m) { return m.GrupoAns()->isHidden(); }},
        {"ExibeTabAtendConsumo", [](TCad_CPSMed& m) { return m.TelaConsumo() == nullptr; }},
    };
    for (const auto& c : casos) {
        // Starting from cleared parameters leaves one parameter at N per case, so a hidden page
        // can be put down to that one.
        limpaParametros();
        parametro(c.parametro, "N");
        EXPECT_TRUE(c.escondida(criaMesa())) << c.parametro;
        mesa.reset();
    }
}

TEST_F(MesaConfiguracao, vitalSignsPageStaysOnlyWithItsParameterAtN)
{
    // This switch works the other way round from the page parameters above: N keeps the page,
    // while S and an empty value both remove it.
    for (const auto& [valor, fica] : {std::pair{"N", true}, std::pair{"S", false}, std::pair{"", false}}) {
        limpaParametros();
        parametro("ExibeTabAtendSV", valor);
        EXPECT_EQ(criaMesa().TabSinaisVitais() != nullptr, fica) << valor;
        mesa.reset();
    }
}

TEST_F(MesaConfiguracao, triagePagesFollowTheOutsideTriageSystems)
{
    // An N in exibe removes both pages whatever the other two say. Otherwise an S in either
    // outside system swaps the triage page for the classification page: the first row expects
    // tsTriagemCPS null and ToLife present, the third the reverse.
    const struct {
        const char* exibe;
        const char* toLife;
        const char* salus;
        bool triagem;
        bool classificacao;
    } casos[] = {
        {"", "S", "", false, true},
        {"", "", "S", false, true},
        {"", "", "", true, false},
        {"N", "S", "", false, false},
        {"N", "", "", false, false},
    };
    for (const auto& c : casos) {
        limpaParametros();
        parametro("ExibeTabAtendTriagem", c.exibe);
        parametro("ToLife", c.toLife);
        parametro("SALUS", c.salus);
        TCad_CPSMed& m = criaMesa();
        EXPECT_EQ(m.tsTriagemCPS() != nullptr, c.triagem) << c.exibe << c.toLife << c.salus;
        EXPECT_EQ(m.ToLife() != nullptr, c.classificacao) << c.exibe << c.toLife << c.salus;
        mesa.reset();
    }
}

TEST_F(MesaConfiguracao, professionalWhoMayNotSeeOtherAgendasCannotChangeTheCode)
{
    // Only N locks the code. An empty flag counts as permission, just like S.
    for (const auto& [valor, somenteLeitura] : {std::pair{"N", true}, std::pair{"S", false}, std::pair{"", false}}) {
        db::exec(db(), "UPDATE MEDICOS SET PODEVERAGENDAS = :V WHERE A_MEDICOS = :M",
                 {{"V", QString::fromLatin1(valor)}, {"M", kMedico}});
        db().defaultTransaction().commitRetaining();
        // Closed so that the row is fetched again with the new flag; a dataset left open may still
        // hold the row as it was before the update.
        Dados->PesquisaMed->close();
        TCad_CPSMed& m = criaMesa();
        EXPECT_EQ(m.w_Codigo()->text(), QString::number(kMedico));
        EXPECT_EQ(m.w_Codigo()->isReadOnly(), somenteLeitura) << valor;
        EXPECT_EQ(m.w_Medicos()->isEnabled(), !somenteLeitura) << valor;
        if (somenteLeitura) {
            EXPECT_EQ(m.NomeProfissionalAtual()->text(), "MARIA OPERADORA");
        }
        mesa.reset();
    }
}

TEST_F(MesaConfiguracao, removedPagesAreFreedAndLaterOperationsSkipThem)
{
    // Without the specialty flags the specialty pages are gone; page changes still work.
    TCad_CPSMed& m = criaMesa();
    EXPECT_EQ(m.tsObstetra(), nullptr);
    EXPECT_EQ(m.TabOnco(), nullptr);
    EXPECT_EQ(m.tsFisio(), nullptr);
    // TabAnamnese comes first and last, so the loop also returns to a page it has already left.
    for (QWidget* p : {m.TabAnamnese(), m.Tela3(), m.AbaExames(), m.telaultimosatend(), m.TabAnamnese()})
        m.PageControl1()->setCurrentWidget(p);
    m.PageControl5()->setCurrentWidget(m.TabSheet13());
    m.PageControl5()->setCurrentWidget(m.TabSheet12());
    // Reaching this point is the result: a page-change handler that used a removed page would
    // crash or throw before it.
    SUCCEED();
}

}  // namespace
