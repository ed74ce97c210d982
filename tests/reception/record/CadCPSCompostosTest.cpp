// The record's two-sided prints as its composite reports: the evolution entries by kind and
// installation, the pages each composite lists, the composites the close released made
// again, the outpatient treatment guide's pages from its owner and the nursing assessment.
#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "inpatient/nursing/prints/xFicha_AvaliacaoEnf.h"
#include "inpatient/nursing/prints/xFicha_AvaliacaoEnf1.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/report/CompositeReport.h"
#include "platform/report/Report.h"
#include "printing/sheets/xFichasEvolucaoAtendimento.h"
#include "printing/sheets/xImprimeFichaAtendimento.h"
#include "printing/sheets/xImprimeImpressosAtendimento.h"
#include "printing/requests/xRequisicoesSUS.h"
#include "reception/record/xCadCPS.h"
#include "reception/record/xCompostoCPS.h"
#include "reception/record/xGanchosCadCPS.h"
#include "reception/xLigaRecepcao.h"
#include "CadCPSSaidaFixture.h"

namespace cadcpscompostostest {
namespace {

constexpr int kConvenio = 5;
constexpr int kMedico = 42;

class CadCPSCompostos : public cadcpssaidatest::CadCPSSaida {
protected:
    CadCPSCompostos() : CadCPSSaida(kConvenio) {}
    void SetUp() override
    {
        CadCPSSaida::SetUp();
        SaidaFichaAtendimento().ficha = [this](report::Report& r, bool) { saidas << r.title; };
        // What each job lists: its title, whether two-sided, and every page's own title.
        SaidaFichaAtendimento().composto = [this](report::CompositeReport& c) {
            QStringList paginas;
            for (report::Report* r : c.reports()) {
                QString nome = r->title;
                if (auto* evolucao = dynamic_cast<TFicha_CPSDRAZ3*>(r))
                    nome += QStringLiteral(" [") + evolucao->Tipo + QLatin1Char(']');
                paginas << nome;
            }
            saidas << c.title + (c.duplex ? QStringLiteral(" (frente e verso): ") : QStringLiteral(": ")) +
                          paginas.join(QStringLiteral(" | "));
            listados.push_back(c.reports());
        };
    }
    TCad_CPS& abre()
    {
        const int paciente = support::insertRow(db(), "PACIENTE", {{"A_NOME", "ANA"}, {"SEXO", "F"}}, "CODIGOPAC").toInt();
        codigocps = insereAtendimento(paciente, kMedico, QDate::currentDate(), {{"ESPECIALIDADE", "CLI"}});
        Dados->PosicionaNaChave(*Dados->CPS1, codigocps);
        return TCad_CPS::Abre(*area, TCad_CPS::Abridor::Cirurgia);
    }
    static QAction* entrada(TCad_CPS& f, const char* nome) { return f.findChild<QAction*>(QString::fromLatin1(nome)); }

    std::vector<std::vector<report::Report*>> listados;
    int codigocps = 0;
};

// "Evolução de Enfermagem" prints the nursing kind of the evolution sheet, the physician's
// entry the physician's kind; the installation of the emergency sheet prints that instead.
TEST_F(CadCPSCompostos, EvolutionEntriesPrintTheirKindOrTheEmergencySheet)
{
    TCad_CPS& f = abre();
    const struct {
        const char* zunta;
        const char* entrada;
        const char* saida;
    } casos[] = {
        {"N", "FichaAcompanhamentoNova1",
         "Ficha de Evolução (frente e verso): Ficha de Evolução da Enfermagem [E] | Ficha de Evolução da Enfermagem [E]"},
        {"N", "I1", "Ficha de Evolução (frente e verso): Ficha de Evolução Médica [M] | Ficha de Evolução Médica [M]"},
        {"S", "FichaAcompanhamentoNova1", "Ficha de Emergência (frente e verso): %1 | %2"},
        {"S", "I1", "Ficha de Emergência (frente e verso): %1 | %2"},
    };
    const QString emergencia = TFicha_EmergZUNTA().title, verso = TFicha_EmergZUNTA2().title;
    bool ligado = false;
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.zunta) + " " + c.entrada);
        // The installation's switch is set once, before its cases.
        if (QByteArray(c.zunta) == "S" && !ligado) {
            parametro(QStringLiteral("FichaEmergZUNTA"), QStringLiteral("S"));
            ligado = true;
        }
        saidas.clear();
        entrada(f, c.entrada)->trigger();
        QString esperado = QString::fromUtf8(c.saida);
        if (esperado.contains(QLatin1String("%1")))
            esperado = esperado.arg(emergencia, verso);
        EXPECT_EQ(saidas, QStringList{esperado});
    }
}

// Each entry previews its own composite with its front and back, in that order.
TEST_F(CadCPSCompostos, EachCompositeListsItsFrontAndBack)
{
    TCad_CPS& f = abre();
    entrada(f, "Citopatologico1")->trigger();
    entrada(f, "SolicitaoTransfusodeSangue1")->trigger();
    ASSERT_EQ(listados.size(), 2u);
    ASSERT_EQ(listados[0].size(), 2u);
    EXPECT_NE(dynamic_cast<TRequiscaoexameCitopatologico*>(listados[0][0]), nullptr);
    EXPECT_NE(dynamic_cast<TRequiscaoexameCitopatologico2*>(listados[0][1]), nullptr);
    ASSERT_EQ(listados[1].size(), 2u);
    EXPECT_TRUE(saidas.at(1).startsWith(QString::fromUtf8("Solicitação de Transfusão de Sangue (frente e verso): ")));
    ASSERT_NE(f.Relatorios2(), nullptr);
    EXPECT_EQ(f.Relatorios2()->objectName(), "Relatorios2");
    // The list is read for each print: nothing stays listed between prints.
    EXPECT_TRUE(f.Relatorios2()->composto.reports().empty());
    EXPECT_TRUE(static_cast<bool>(f.Relatorios2()->composto.onAddReports));
}

// The close lets the emergency and evolution composites go; the next print makes them again.
TEST_F(CadCPSCompostos, CompositesTheCloseReleasedAreMadeAgain)
{
    TCad_CPS& f = abre();
    f.janela()->close();
    EXPECT_FALSE(f.Relatorios4());
    f.I1()->trigger();
    ASSERT_TRUE(f.Relatorios4());
    EXPECT_EQ(saidas.size(), 1);
    EXPECT_TRUE(saidas.at(0).startsWith(QString::fromUtf8("Ficha de Evolução (frente e verso)")));
}

// Without an attendance no page can be listed, and nothing is shown.
TEST_F(CadCPSCompostos, NothingIsShownWithoutPages)
{
    TCad_CPS& f = abre();
    Dados->CPS1->close();
    f.MostraComposto(f.Relatorios_transfusao());
    f.MostraComposto(f.Relatorios4());
    EXPECT_TRUE(saidas.isEmpty());
}

// The outpatient treatment guide's pages come from the guides' side, made for each print.
TEST_F(CadCPSCompostos, TreatmentGuidePagesComeFromTheGuidesOwner)
{
    {
        TCad_CPS& sem = abre();
        EXPECT_FALSE(entrada(sem, "GuiadeTratamentoAmbulatorialGTA1")->isEnabled());
        TCad_CPS::Destroi();
    }
    int feitas = 0;
    Ganchos_CadCPS().FichaGTACompAddReports = [&](RegistroAtendimento&, CompostoCPS& c) {
        for (const char* titulo : {"GTA", "Procedimentos Especiais"}) {
            auto pagina = std::make_unique<report::Report>();
            pagina->title = QString::fromLatin1(titulo);
            c.Guarda(std::move(pagina));
            ++feitas;
        }
    };
    TCad_CPS& f = abre();
    QAction* gta = entrada(f, "GuiadeTratamentoAmbulatorialGTA1");
    ASSERT_TRUE(gta->isEnabled());
    gta->trigger();
    gta->trigger();
    EXPECT_EQ(feitas, 4);
    EXPECT_EQ(saidas, QStringList(2, "Guia de Tratamento Ambulatorial (GTA) (frente e verso): GTA | Procedimentos Especiais"));
}

// The record print run's nursing assessment: both pages on the assessment it names.
TEST_F(CadCPSCompostos, NursingAssessmentPrintsBothPagesOfItsAssessment)
{
    LigaRecepcao();
    ASSERT_TRUE(Ganchos_CadCPS().AvaliacaoEnfermagem);
    TCad_CPS& f = abre();
    Ganchos_CadCPS().AvaliacaoEnfermagem(f, 77);
    EXPECT_EQ(f.codavalpublic(), "77");
    ASSERT_EQ(listados.size(), 1u);
    ASSERT_EQ(listados[0].size(), 2u);
    auto* frente = dynamic_cast<TFicha_AvaliacaoEnf*>(listados[0][0]);
    auto* verso = dynamic_cast<TFicha_AvaliacaoEnf1*>(listados[0][1]);
    ASSERT_NE(frente, nullptr);
    ASSERT_NE(verso, nullptr);
    EXPECT_EQ(frente->Evol->param(QStringLiteral("INDICE")).value().toInt(), 77);
    EXPECT_EQ(verso->Evol->param(QStringLiteral("INDICE")).value().toInt(), 77);
}

}  // namespace
}  // namespace cadcpscompostostest

namespace cadcpscompostostest {
namespace {

// The evolution sheet keeps quiet about a page it cannot make (nothing is shown); the
// emergency sheet's error goes on to the central handler.
TEST_F(CadCPSCompostos, EvolutionSheetIgnoresItsErrorsTheEmergencySheetDoesNot)
{
    TCad_CPS& f = abre();
    // Every sheet reads the company's record; a column it reads is gone (the reports'
    // view of the table goes first: it names every column).
    db::exec(db(), QStringLiteral("DROP VIEW VW_EMPRESAS"));
    db::exec(db(), QStringLiteral("ALTER TABLE EMPRESAS DROP FAX"));
    EXPECT_NO_THROW(f.ImprimeEvolucaoOuEmergencia());
    EXPECT_TRUE(saidas.isEmpty());
    parametro(QStringLiteral("FichaEmergZUNTA"), QStringLiteral("S"));
    EXPECT_ANY_THROW(f.ImprimeEvolucaoOuEmergencia());
    EXPECT_TRUE(saidas.isEmpty());
}

}  // namespace
}  // namespace cadcpscompostostest

namespace cadcpscompostostest {
namespace {

// A composite whose pages failed keeps its handler for the next print.
TEST_F(CadCPSCompostos, FailedListingKeepsTheHandler)
{
    bool falha = true;
    Ganchos_CadCPS().FichaGTACompAddReports = [&](RegistroAtendimento&, CompostoCPS& c) {
        if (falha)
            throw db::DataError(QStringLiteral("guia indisponível"));
        c.Guarda(std::make_unique<report::Report>());
    };
    TCad_CPS& f = abre();
    EXPECT_THROW(f.GuiadeTratamentoAmbulatorialGTA1Click(), db::DataError);
    ASSERT_TRUE(f.FichaGTAComp());
    EXPECT_TRUE(static_cast<bool>(f.FichaGTAComp()->composto.onAddReports));
    falha = false;
    f.GuiadeTratamentoAmbulatorialGTA1Click();
    EXPECT_EQ(saidas.size(), 1);
}

}  // namespace
}  // namespace cadcpscompostostest
