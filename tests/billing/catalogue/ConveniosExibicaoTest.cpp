// What the registry shows for each plan: the display table, the month's usage and the
// couplings of the attendance record's flags.
#include <QAbstractButton>
#include <QDate>
#include <QLabel>
#include <QTabWidget>

#include "ConveniosFormFixture.h"
#include "fixtures/Rows.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace conveniosformtest {
namespace {

// Display tests run as the master user, so what is shown or hidden depends on the plan, the
// company and the parameters and not on missing rights.
class ConveniosExibicao : public ConveniosMestreTest {
protected:

    // Shown: a page as its tab, any other component as itself.
    bool mostrado(const char* nome)
    {
        QWidget* w = form->componente(QString::fromLatin1(nome));
        EXPECT_NE(w, nullptr) << nome;
        if (!w)
            return false;
        // Climbs to the nearest tab widget, because a page's direct parent is the tab widget's
        // inner stack. If the component is a page there, its tab decides; if it only lies inside a
        // page, indexOf gives -1 and the search stops.
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            if (auto* abas = qobject_cast<QTabWidget*>(p)) {
                if (abas->indexOf(w) >= 0)
                    return abas->isTabVisible(abas->indexOf(w));
                break;
            }
        // isHidden tells whether the widget itself was hidden. isVisible would also depend on its
        // ancestors, and a control on a page that is not in front would count as hidden.
        return !w->isHidden();
    }
    // The cast is unchecked, so the column must belong to a button-like control such as a check
    // box.
    QString texto(const char* coluna)
    {
        return static_cast<QAbstractButton*>(form->controle(QString::fromLatin1(coluna)))->text();
    }
};

// A plan, a company type and the components to check. A component in neither list is simply not
// checked for that case, so the lists need not be complete.
struct CasoExibicao {
    const char* descricao;
    QVariantMap plano;
    const char* tipoEmpresa;
    std::initializer_list<const char*> mostrados;
    std::initializer_list<const char*> escondidos;
};

// Opens the form afresh for each row of the table and checks both lists. The plan's type and the
// company's work together: with plan type 10, KCINDACIDENTE is hidden for company type 0 and shown
// for company type 3.
TEST_F(ConveniosExibicao, theDisplayTableFollowsThePlanAndTheCompany)
{
    const CasoExibicao casos[] = {
        {"particular sem definição", {{"FROMCONVENIO", 0}}, "0",
         {"FILME", "GrupoConsultas", "PainelCobrancas", "TABPROCTISS", "VERSAO_SCHEMA", "PARTICULAR", "TabPrecoProf",
          "TabPlanos", "LIMITEPROCGUIA", "REMESSA", "GrupoNumeracao", "KCTPDOENCA", "TabContatos"},
         {"PainelMoedasFaixa", "PainelPortes", "IMPCODTISS"}},
        {"SUS", {{"FROMCONVENIO", 10}}, "0",
         {"REMESSA", "KCA_ULTPAGTO"},
         {"FILME", "FILMETOM", "GrupoConsultas", "GrupoAcrescimo", "GrupoHorarioEspecial", "MOSTRAULTPAGTO",
          "TabPrecoProf", "PainelLogValores", "PainelCobrancas", "TABPROCTISS", "VERSAO_SCHEMA", "PARTICULAR",
          "GrupoNumeracao", "KCTPDOENCA", "KCINDACIDENTE"}},
        {"tabela mista", {{"TABELAMISTA", "S"}}, "0", {"PainelMoedasFaixa", "PainelPortes"}, {}},
        {"sem planos", {{"MOSTRAPLANO", "1"}}, "0", {}, {"TabPlanos"}},
        {"com planos", {{"MOSTRAPLANO", "0"}}, "0", {"TabPlanos"}, {}},
        {"só consultas", {{"CONSULTAUNICA", "S"}}, "0", {"MOETABHON"},
         {"FILME", "FILMETOM", "MOETABFISIO", "MOETABEXAME", "MOETABRX", "MOEDATABTOM", "MOEDACORX", "MOEDACOTO",
          "GrupoConsultas"}},
        {"particular", {{"PARTICULAR", "S"}, {"FROMCONVENIO", 13}}, "0", {"IMPCODTISS"},
         {"CODCRED", "VERSAO_SCHEMA", "NAODUPLICAGUIA", "GrupoEntrega", "GrupoDatas", "GrupoVisitas", "TabContatos",
          "GrupoGuias", "LIMITEPROCGUIA", "REMESSA", "GrupoNumeracao"}},
        {"instalação SUS", {{"FROMCONVENIO", 10}}, "3", {"KCINDACIDENTE"},
         {"TabCobrancas", "PACOTEAMB", "GrupoNumeracao", "KCTPATENDTISS", "KCTPDOENCA", "VERSAO_SCHEMA", "IMPCODTISS",
          "MOSTRAULTPAGTO", "LIMITEPROCGUIA"}},
        {"instalação militar", {{"FROMCONVENIO", 0}}, "4", {"PACOTEAMB", "TabCobrancas"}, {"LIMITEPROCGUIA"}},
        {"hierarquizada", {{"TABCBHPM", 4}}, "1", {"PainelPortes", "LIMITEPROCGUIA"}, {}},
    };
    for (const CasoExibicao& c : casos) {
        empresa({{"TIPOEMPRESA", c.tipoEmpresa}});
        // Clears the six columns the cases set, so that no case inherits the plan of the one
        // before. A case that sets another column needs that column added here.
        db::exec(db(), QStringLiteral("UPDATE CONVENIO SET FROMCONVENIO = NULL, TABELAMISTA = NULL, MOSTRAPLANO = NULL, "
                                      "CONSULTAUNICA = NULL, PARTICULAR = NULL, TABCBHPM = NULL"));
        convenio(c.plano);
        abre(kPlano);
        for (const char* n : c.mostrados)
            EXPECT_TRUE(mostrado(n)) << c.descricao << ": " << n;
        for (const char* n : c.escondidos)
            EXPECT_FALSE(mostrado(n)) << c.descricao << ": " << n;
        // The next case changes company and plan, so its form must be built after those writes and
        // without this one alive.
        form.reset();
    }
}

// Moves the same form from a type 10 plan to a type 7 one, so the captions have to be put back as
// well as changed.
TEST_F(ConveniosExibicao, susPlansNameTheirFlagsAfterTheAdmission)
{
    convenio({{"FROMCONVENIO", 10}});
    abre(kPlano);
    EXPECT_EQ(texto("MOSTRAULTPAGTO"), "Não mostrar data internação");
    EXPECT_EQ(texto("KCA_ULTPAGTO"), "Data internação");
    EXPECT_EQ(form->legenda("REMESSA")->text(), "Teto Atend. Mês");
    convenio({{"FROMCONVENIO", 7}}, 20);
    // Positioning and showing are separate steps, in the order abre uses: the captions are checked
    // only after RegistroMostrado has run for the new record.
    form->PosicionaNoCodigo(20);
    form->RegistroMostrado();
    EXPECT_EQ(texto("MOSTRAULTPAGTO"), "Não mostrar ult. pagto.");
    EXPECT_EQ(texto("KCA_ULTPAGTO"), "Ultimo pagamento");
    EXPECT_EQ(form->legenda("REMESSA")->text(), "Remessa XML");
    EXPECT_EQ(form->TituloPortes->text(), "Indices de Desconto/Acrescimo");
}

// Each caption is its control's buddy: a box is known by the caption over it.
TEST_F(ConveniosExibicao, eachCaptionNamesItsControl)
{
    convenio({{"FROMCONVENIO", 0}});
    abre(kPlano);
    for (const char* coluna : {"A_NOME", "TABHON", "ANS", "VERSAO_SCHEMA", "LIMITE", "DATACONTRATOINI"}) {
        // Asserted rather than expected, because the next line dereferences the caption.
        ASSERT_NE(form->legenda(coluna), nullptr) << coluna;
        EXPECT_EQ(form->legenda(coluna)->buddy(), form->controle(coluna)) << coluna;
    }
}

// The figure is the month's total of the service's two amounts. Each appointment is worth 10.25 +
// 2.25 = 12.50, and the two dated today give 25,00. The last part turns the same plan into type 7,
// and the figure goes back to 0,00.
TEST_F(ConveniosExibicao, theMonthsUsageCountsTheAppointmentsOfACappedPlan)
{
    convenio({{"FROMCONVENIO", 0}});
    abre(kPlano);
    EXPECT_EQ(form->UtilizadoNoMes->text(), "0,00");
    EXPECT_EQ(form->legenda("REMESSA")->text(), "Teto Atend. Mês");
    form.reset();
    const int servico = support::insertRow(db(), "SERVICOS", {{"A_CODAMB", "10101012"}, {"CH", 10.25}, {"CO", 2.25}},
                                           "CODIGOSERV")
                            .toInt();
    const QDate hoje = QDate::currentDate();
    support::insertRow(db(), "MARCACAO", {{"NUMERO", 1}, {"CONVENIO", kPlano}, {"DATA", hoje}, {"CODIGOPROC", servico}});
    support::insertRow(db(), "MARCACAO", {{"NUMERO", 2}, {"CONVENIO", kPlano}, {"DATA", hoje}, {"CODIGOPROC", servico}});
    // Must stay out of the total. addMonths goes to the last valid day when the month is shorter,
    // so the date falls in the previous month even on the 31st.
    support::insertRow(db(), "MARCACAO",
                       {{"NUMERO", 3}, {"CONVENIO", kPlano}, {"DATA", hoje.addMonths(-1)}, {"CODIGOPROC", servico}});
    // Sets the cap that the usage is shown against; the first part of the test ran without cap or
    // appointments and read 0,00.
    convenio({{"REMESSA", 50}});
    abre(kPlano);
    EXPECT_EQ(form->UtilizadoNoMes->text(), "25,00");
    form.reset();
    convenio({{"FROMCONVENIO", 7}});
    abre(kPlano);
    EXPECT_EQ(form->UtilizadoNoMes->text(), "0,00");
}

// The coupling works in one direction. The first click hides the requester and sets its five flags
// to 0; the second shows it again and must leave the flags as they are.
TEST_F(ConveniosExibicao, hidingTheRequesterClearsItsFiveFlagsAndShowingItChangesNothing)
{
    const char* const solicitante[] = {"KCSOLTIPO", "KCSOLCREMEB", "KCESPECIALIDADE", "KCSOLDATA", "KCSOLCNPJ"};
    QVariantMap marcados{{"MOSTRAMEDSOL", "0"}};
    for (const char* c : solicitante)
        marcados.insert(c, "1");
    convenio(marcados);
    abre(kPlano);
    form->ActAlterarExecute();
    auto* caixa = static_cast<QAbstractButton*>(form->controle("MOSTRAMEDSOL"));
    caixa->click();
    for (const char* c : solicitante)
        EXPECT_EQ(plano(c).asString(), "0") << c;
    // Sets the flags back to 1 by hand, so that a second click which cleared them again would be
    // noticed.
    for (const char* c : solicitante)
        plano(c).setValue(QStringLiteral("1"));
    caixa->click();
    for (const char* c : solicitante)
        EXPECT_EQ(plano(c).asString(), "1") << c;
}

// Shows that the couplings are separate: hiding the validity clears the last payment flag and
// leaves the guide's flag at 1, which goes to 0 only when the guide itself is hidden.
TEST_F(ConveniosExibicao, theLastPaymentFollowsItsTwoHidingFlags)
{
    convenio({{"MOSTRAULTPAGTO", "0"}, {"MOSTRAVALIDADE", "0"}, {"KCA_ULTPAGTO", "1"}, {"MOSTRAGUIA", "0"},
              {"KCA_GUIA", "1"}});
    abre(kPlano);
    form->ActAlterarExecute();
    static_cast<QAbstractButton*>(form->controle("MOSTRAVALIDADE"))->click();
    EXPECT_EQ(plano("KCA_ULTPAGTO").asString(), "0");
    EXPECT_EQ(plano("KCA_GUIA").asString(), "1");
    static_cast<QAbstractButton*>(form->controle("MOSTRAGUIA"))->click();
    EXPECT_EQ(plano("KCA_GUIA").asString(), "0");
}

TEST_F(ConveniosExibicao, theWardChoicesShowOnlyWithAdmissions)
{
    convenio({{"INTERNAMENTO", "X"}});
    abre(kPlano);
    EXPECT_FALSE(form->GrupoInternamento->isHidden());
    form->ActAlterarExecute();
    static_cast<QAbstractButton*>(form->controle("INTERNAMENTO"))->click();
    // Unticked, the column holds a single blank, neither null nor an empty string; ticked, it
    // holds X.
    EXPECT_EQ(plano("INTERNAMENTO").asString(), " ");
    EXPECT_TRUE(form->GrupoInternamento->isHidden());
}

// Runs twice, first without the parameters, when the button and the three pages must be hidden,
// then with them set, when all four must show.
TEST_F(ConveniosExibicao, theTaxControlsFollowTheirParameterOnTheSpecialChargesPage)
{
    abre(kPlano);
    form->PageControl1->setCurrentWidget(form->TabCobrancas);
    EXPECT_TRUE(form->AtualizarImpostos->isHidden());
    EXPECT_FALSE(mostrado("TabCodCred"));
    EXPECT_FALSE(mostrado("TabBloqueio"));
    EXPECT_FALSE(mostrado("TabFPO"));
    form.reset();
    // Stored while no form exists, so the form opened below starts with them. The plan also
    // becomes type 10 for this second half.
    parametro("RecalImpostosFat", "S");
    parametro("ConvenioCodCredenciado", "S");
    parametroSistema("CONVENIO10", "HAB_FPOSUS", "S");
    convenio({{"FROMCONVENIO", 10}});
    abre(kPlano);
    form->PageControl1->setCurrentWidget(form->TabCobrancas);
    EXPECT_FALSE(form->AtualizarImpostos->isHidden());
    EXPECT_EQ(form->DataInicial->date(), QDate::currentDate());
    EXPECT_TRUE(mostrado("TabCodCred"));
    EXPECT_TRUE(mostrado("TabBloqueio"));
    EXPECT_TRUE(mostrado("TabFPO"));
    // Making the extra pages visible must not take the front place from the materials page.
    EXPECT_EQ(form->PageControl3->currentWidget(), form->TabMatMed);
}

// The panel must come back on leaving the page, so the test goes on to a second page instead of
// stopping at the hidden state.
TEST_F(ConveniosExibicao, theDocumentsPageHidesTheBottomPanel)
{
    abre(kPlano);
    form->PageControl1->setCurrentWidget(form->TabDocumentos);
    EXPECT_TRUE(form->PanelBotoes->isHidden());
    form->PageControl1->setCurrentWidget(form->TabEndereco);
    EXPECT_FALSE(form->PanelBotoes->isHidden());
}

}  // namespace
}  // namespace conveniosformtest
