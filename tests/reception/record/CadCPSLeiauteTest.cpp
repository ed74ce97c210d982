// The header laid out for the attendance's plan when the plan field is left, the PLANSERV
// attendance type, the guide numbered by a plan's generator, the biometrics placeholders
// and the plan's eligibility page.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QUrl>

#include "CadCPSRegistroFixture.h"
#include "data/xGanchosPrincipal.h"
#include "platform/db/Field.h"
#include "platform/ui/DBEdit.h"

namespace cadcpsleiautetest {
namespace {

using registrocpstest::CadCPSRegistro;

// Opens an attendance form on seeded rows and drives its plan-exit, guide-field and eligibility
// handlers, then reads the outcome from widget state and from the field of the shared Dados->CPS1
// dataset. Rows for the plan, company and attendance go in through the fixture helpers, and the
// handler is then called directly or reached through its action or button. Several tests rewrite
// the plan while the form stays open, so the handlers have to work from the plan as it stands at
// the call. The web opener is a global function, saved and put back around each test.
class CadCPSLeiaute : public CadCPSRegistro {
protected:
    void TearDown() override
    {
        // The eligibility test installs a lambda that holds a reference to a local list. Left in
        // place, it would outlive that list and be reached by whatever opens an address next.
        AbreEnderecoWeb() = abridorAnterior_;
        CadCPSRegistro::TearDown();
    }
    // Initialised when the fixture object is built, before a test body can replace the opener, so
    // it holds the one to return to.
    std::function<void(const QUrl&)> abridorAnterior_ = AbreEnderecoWeb();
};

TEST_F(CadCPSLeiaute, guiaPorTipoDePlanoEInstituicao)
{
    // For a type 1 plan with MOSTRAGUIA 0 and company type 0, attendance types 3 and 9 show both
    // search buttons while type 1 shows just the first. MOSTRAGUIA 1 or company type 3 hides both,
    // yet a type 13 plan keeps the first button with both of those values set.
    const struct {
        const char* nome;
        int tipoConvenio;
        const char* mostraGuia;
        const char* tipoEmpresa;
        int tipoAtendimento;
        const char* rotulo;
        bool busca, buscaInternacao;
    } casos[] = {
        {"NF mostra a busca sempre", 13, "1", "3", 3, "NF", true, false},
        {"guia de internação", 1, "0", "0", 3, "Guia", true, true},
        {"guia de tipo 9", 1, "0", "0", 9, "Guia", true, true},
        {"guia ambulatorial", 1, "0", "0", 1, "Guia", true, false},
        {"plano que esconde a busca", 1, "1", "0", 9, "Guia", false, false},
        {"instituição só SUS", 1, "0", "3", 3, "Guia", false, false},
        {"SUS", 10, "0", "0", 9, "Guia", true, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        convenio({{"FROMCONVENIO", c.tipoConvenio}, {"MOSTRAGUIA", c.mostraGuia}});
        empresa({{"TIPOEMPRESA", c.tipoEmpresa}});
        TCad_CPS& f = abreEm(atendimento({{"CODIGOPLA", c.tipoAtendimento}}));
        // Shown first, so that finding it hidden afterwards proves the plan exit did it.
        f.x_Rat()->show();
        f.w_ConvenioExit();
        EXPECT_EQ(f.Label7()->text(), QString::fromLatin1(c.rotulo));
        EXPECT_EQ(!f.SpeedButton13()->isHidden(), c.busca);
        EXPECT_EQ(!f.SpeedButtonGuia()->isHidden(), c.buscaInternacao);
        EXPECT_TRUE(f.x_Rat()->isHidden());
        EXPECT_EQ(f.Panel25()->maximumHeight(), 38);
        EXPECT_EQ(!f.w_grupoSUS()->isHidden(), c.tipoConvenio == 10);
        // The dataset column has its own caption, set apart from the form label: where Label7
        // reads "Guia", the column reads "Número Guia Operadora".
        f.RotuloColunaGuia();
        EXPECT_EQ(Dados->CPS1->field("A_GUIA").displayLabel,
                  c.tipoConvenio == 13 ? QStringLiteral("Nota Fiscal") : QStringLiteral("Número Guia Operadora"));
    }
}

TEST_F(CadCPSLeiaute, medicinaDoTrabalhoSoTrocaORotulo)
{
    convenio({{"FROMCONVENIO", 99}});
    TCad_CPS& f = abreEm(atendimento({{"CODIGOPLA", 3}}));
    // These four widgets are put in a chosen state, with a height of 76 instead of the usual 38,
    // so that a type 99 plan running the general layout would show up as a change. Just the two
    // captions may differ afterwards.
    f.x_Rat()->show();
    f.SpeedButton13()->hide();
    f.SpeedButtonGuia()->show();
    f.Panel25()->setFixedHeight(76);
    f.w_ConvenioExit();
    EXPECT_EQ(f.Label7()->text(), "ASO");
    EXPECT_FALSE(f.x_Rat()->isHidden());
    EXPECT_TRUE(f.SpeedButton13()->isHidden());
    EXPECT_FALSE(f.SpeedButtonGuia()->isHidden());
    EXPECT_EQ(f.Panel25()->maximumHeight(), 76);
    f.RotuloColunaGuia();
    EXPECT_EQ(Dados->CPS1->field("A_GUIA").displayLabel, "ASO");
}

TEST_F(CadCPSLeiaute, planoChamadoSUSDeOutroTipoLigaAsColunasSemOGrupo)
{
    // The name SUS on a type 1 plan separates two conditions: the GrupoSUS1Click hook follows the
    // name, while the w_grupoSUS panel follows type 10 and stays hidden.
    convenio({{"FROMCONVENIO", 1}, {"A_NOME", "SUS"}, {"MOSTRAVALIDADE", "1"}});
    int chamadas = 0;
    Ganchos_CadCPS().GrupoSUS1Click = [&](RegistroAtendimento&) { ++chamadas; };
    TCad_CPS& f = abreEm(atendimento());
    // Opening the form may already have run the hook, so the count restarts to cover the plan exit
    // alone.
    chamadas = 0;
    f.w_ConvenioExit();
    EXPECT_EQ(chamadas, 1);
    EXPECT_TRUE(f.w_grupoSUS()->isHidden());
    EXPECT_TRUE(f.w_Validade()->isHidden());
    EXPECT_TRUE(f.Label10()->isHidden());
}

TEST_F(CadCPSLeiaute, tipoPlanservMostraOTextoDoCodigo)
{
    // Codes 5 and P share one text, as do A and 1, and R gives an empty one. The text expected for
    // A, "1-(A) Domiciliar", is worded differently from list entry 1, "1-Domiciliar (A)", so
    // picking the entry by index would not satisfy this table.
    const struct {
        const char* codigo;
        const char* texto;
    } casos[] = {{"5", "P-Consulta"}, {"P", "P-Consulta"}, {"A", "1-(A) Domiciliar"}, {"1", "1-(A) Domiciliar"},
                 {"T", "T-Suporte Medicamentoso"}, {"R", ""}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        TCad_CPS& f = abreEm(atendimento({{"TIPOATEND", c.codigo}}));
        f.tipoPlanserv();
        EXPECT_EQ(f.w_TPAtend->count(), 21);
        EXPECT_EQ(f.w_TPAtend->itemText(1), "1-Domiciliar (A)");
        EXPECT_EQ(f.w_TPAtend->currentText(), QString::fromUtf8(c.texto));
    }
}

TEST_F(CadCPSLeiaute, guiaNumeradaPeloGeradorEmUsoNaoSeDigita)
{
    convenio({{"FROMCONVENIO", 4}});
    TCad_CPS& f = abreEm(atendimento());
    f.w_GuiaEnter();
    EXPECT_FALSE(f.w_Guia->dataReadOnly()) << "generator not used yet";
    // A step of 1 advances the generator. The next entry into the field must notice this and lock
    // the guide of a type 4 plan.
    db::scalar(db(), "SELECT GEN_ID(GEAPGUIA, 1) FROM RDB$DATABASE");
    f.w_GuiaEnter();
    EXPECT_TRUE(f.w_Guia->dataReadOnly());
    // The lock has to be lifted as well as set: the same form now meets a plan without a
    // generator.
    convenio({{"FROMCONVENIO", 1}});
    f.w_GuiaEnter();
    EXPECT_FALSE(f.w_Guia->dataReadOnly()) << "a plan without a generator";
}

TEST_F(CadCPSLeiaute, guiaSemBiometriaSoNumaGuiaVaziaEmEdicao)
{
    convenio({{"FROMCONVENIO", 1}});
    TCad_CPS& f = abreEm(atendimento({{"A_GUIA", "123"}}));
    db::DataSet& cps = *Dados->CPS1;
    f.SemBiometria1()->trigger();
    EXPECT_EQ(cps.field("A_GUIA").asString(), "123") << "browsing";
    cps.edit();
    f.SemBiometria1()->trigger();
    EXPECT_EQ(cps.field("A_GUIA").asString(), "123") << "a filled guide";
    // The field is emptied while the dataset is still in edit, which meets both conditions for the
    // placeholder: Reviso1 then writes ten nines and SemBiometria1 ten eights.
    cps.field("A_GUIA").clear();
    f.Reviso1()->trigger();
    EXPECT_EQ(cps.field("A_GUIA").asString(), "9999999999");
    cps.field("A_GUIA").clear();
    f.SemBiometria1()->trigger();
    EXPECT_EQ(cps.field("A_GUIA").asString(), "8888888888");
    // Drops the placeholder and takes the shared dataset out of edit before teardown.
    cps.cancel();
}

TEST_F(CadCPSLeiaute, duploCliqueNaGuiaSoParaPlanserv)
{
    convenio({{"FROMCONVENIO", 4}});
    TCad_CPS& f = abreEm(atendimento());
    f.w_GuiaDblClick();
    EXPECT_FALSE(f.PopupMenuBiometria()->isVisible());
    // A type 4 plan gets no popup on the double click, and a type 1 plan does, on the same open
    // form.
    convenio({{"FROMCONVENIO", 1}});
    f.w_GuiaDblClick();
    EXPECT_TRUE(f.PopupMenuBiometria()->isVisible());
    EXPECT_EQ(f.PopupMenuBiometria()->actions(), (QList<QAction*>{f.SemBiometria1(), f.Reviso1()}));
    f.PopupMenuBiometria()->hide();
}

TEST_F(CadCPSLeiaute, elegibilidadeSoAbrePaginasDaWeb)
{
    QList<QUrl> abertas;
    AbreEnderecoWeb() = [&](const QUrl& u) { abertas << u; };
    TCad_CPS& f = abreEm(atendimento());
    // The list is not emptied between cases, so one address reaching the opener fails the cases
    // after it too. The drive letter of a Windows path can parse as a URL scheme, so checking that
    // a scheme is present would not be enough.
    for (const char* endereco : {"", "file:/x", "C:\\Programas\\elegivel.exe", "javascript:alert(1)"}) {
        SCOPED_TRACE(endereco);
        convenio({{"HTMLAUT", endereco}});
        f.SpeedButton59Click();
        EXPECT_TRUE(abertas.isEmpty());
    }
    convenio({{"HTMLAUT", "https://elegibilidade.exemplo/aut?plano=5"}});
    // Clicks the real button instead of calling the handler, which also covers the signal
    // connection. The query string has to arrive unchanged.
    f.SpeedButton59()->click();
    ASSERT_EQ(abertas.size(), 1);
    EXPECT_EQ(abertas[0], QUrl("https://elegibilidade.exemplo/aut?plano=5"));
}

}  // namespace
}  // namespace cadcpsleiautetest
