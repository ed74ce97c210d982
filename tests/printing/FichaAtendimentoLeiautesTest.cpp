// "&1 - Ficha de Atendimento": the layout the parameters choose for each attendance
// type, the standard sheet's request, the refusals, the billing company and the stamp.
#include <gtest/gtest.h>

#include "FichasAtendimentoFixture.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/db/EngineError.h"
#include "platform/ui/Dialogs.h"

namespace fichasatendimentotest {
namespace {

using LeiautesTest = FichasAtendimentoTest;

// Checks the choice of layout by the class names the fixture records for each output, for an
// attendance of type 1 and one of type 2.
TEST_F(LeiautesTest, EachParameterSetAndTypePrintsItsLayout)
{
    // The emergency plan gives the attendance of type 2; the fixture's own codigocps serves as
    // type 1.
    const int emergencia = atendimento({{"CODIGOPLA", 2}});
    // A plus sign joins the front and back sent as one output, while two list entries are two
    // separate outputs. FichaMedII changes only type 2. FichaQELD alone leaves the standard sheet,
    // but together with FichaPostoSaude2 it adds the back, as FichaPostoSaude2FV does.
    const struct {
        QStringList parametros;
        int tipo;
        QStringList esperado;
    } casos[] = {
        {{"FichaPostoSaude2"}, 1, {"TFichaAtdDorlemy"}},
        {{"FichaPostoSaude2", "FichaPostoSaude2FV"}, 1, {"TFichaAtdDorlemy+TFichaAtdDorlemyVerso"}},
        {{"FichaPostoSaude"}, 1, {"TFichaATDBRUQ1"}},
        {{"FichaPostoSaude"}, 2, {"TFicha_CPSMed_TUPAa"}},
        {{"FichaPostoSaude", "FichaPostoSaude2FV"}, 1, {"TFichaATDBRUQ1+TFichaATDBRUQ1Verso"}},
        {{"FichaPostoSaude3"}, 1, {"TFichaATDVUNQ"}},
        {{"FichaDRAZ"}, 1, {"TFicha_CPSDRAZ", "TVersoDRAZ"}},
        {{"FichaMedII"}, 2, {"TFicha_CPS_OSPRIL"}},
        {{"FichaMedII"}, 1, {"TFicha_CPS"}},
        {{"FichaQELD"}, 1, {"TFicha_CPS"}},
        {{"FichaQELD", "FichaPostoSaude2"}, 1, {"TFichaAtdDorlemy+TFichaAtdDorlemyVerso"}},
        {{}, 1, {"TFicha_CPS"}},
        {{}, 2, {"TFicha_CPS"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.parametros.join(QLatin1Char(',')).toStdString() + " tipo " + std::to_string(c.tipo));
        // Sets exactly this case's parameters; those of the case before must be off, or the empty
        // sets at the end would not give the standard sheet.
        leiautes(c.parametros);
        atual(c.tipo == 1 ? codigocps : emergencia);
        // The fixture appends to the list on each print, so it is emptied to leave only this
        // case's outputs.
        saidas.clear();
        ImprimeFichaAtendimento(false);
        EXPECT_EQ(saidas, c.esperado);
    }
}

TEST_F(LeiautesTest, TheStandardSheetGrowsWithTheItemsThatAreNotConsultationsOrFees)
{
    leiautes({});
    ImprimeFichaAtendimento(true);
    ASSERT_EQ(padroes.size(), 1u);
    // Without the parameter for the list of procedures the body keeps its lower height of 173 and
    // the list is empty.
    EXPECT_EQ(padroes[0].alturaCorpo, 173);
    EXPECT_TRUE(padroes[0].itens.isEmpty());
    EXPECT_TRUE(padroes[0].direto);
    EXPECT_EQ(padroes[0].codigocps, codigocps);

    // One service for each of eight types. Only E and R reach the list, as code and name; the
    // other six are left out.
    const struct {
        int servico;
        const char* tipo;
        const char* codigo;
    } itens[] = {{1, "B", "10101012"}, {2, "E", "40301630"}, {3, "X", "99000001"}, {4, "D", "60000775"},
                 {5, "T", "60000001"}, {6, "A", "41001001"}, {7, "N", "20201001"}, {8, "R", "40805026"}};
    int indice = 1;
    for (const auto& i : itens) {
        support::insertRow(db(), "SERVICOS",
                           {{"CODIGOSERV", i.servico}, {"A_NOME", QStringLiteral("ITEM %1").arg(i.tipo)}, {"A_TIPO", i.tipo}});
        support::insertRow(db(), "CPS2", {{"INDICE", indice++}, {"CODIGOCPS2", codigocps}, {"CODIGOSERV", i.servico},
                                          {"CODIGOAMB", i.codigo}});
    }
    support::insertRow(db(), "CONVPLANO", {{"CODIGO", 4}, {"CONVENIO", kConvenio}, {"DESCRICAO", "APARTAMENTO"}});
    db::exec(db(), QStringLiteral("UPDATE CPS1 SET PLANO = 4 WHERE CODIGOCPS = :C"), {{"C", codigocps}});
    // The plan was changed directly in the database, so the attendance is made current again
    // before the print reads it.
    atual(codigocps);
    trocaParametro(QStringLiteral("FichaAtendimentoRelProc"), QStringLiteral("S"));
    ImprimeFichaAtendimento(false);
    ASSERT_EQ(padroes.size(), 2u);
    // With the parameter on, the body is 25 higher. The next test gets the same 198 with nothing
    // listed, so the height does not follow the number of lines.
    EXPECT_EQ(padroes[1].alturaCorpo, 198);
    EXPECT_EQ(padroes[1].itens, QStringList({"40301630 ITEM E", "40805026 ITEM R"}));
    EXPECT_EQ(padroes[1].plano, "APARTAMENTO");
}

TEST_F(LeiautesTest, OnlyAConsultationGivesTheTallBodyWithAnEmptyList)
{
    leiautes({"FichaAtendimentoRelProc"});
    support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 1}, {"A_NOME", "CONSULTA"}, {"A_TIPO", "B"}});
    // The consultation is the attendance's only item and is filtered out of the list, yet the tall
    // body is still requested.
    support::insertRow(db(), "CPS2", {{"INDICE", 1}, {"CODIGOCPS2", codigocps}, {"CODIGOSERV", 1}, {"CODIGOAMB", "10101012"}});
    atual(codigocps);
    ImprimeFichaAtendimento(false);
    ASSERT_EQ(padroes.size(), 1u);
    EXPECT_EQ(padroes[0].alturaCorpo, 198);
    EXPECT_TRUE(padroes[0].itens.isEmpty());
    EXPECT_TRUE(padroes[0].plano.isEmpty());
}

TEST_F(LeiautesTest, RefusalsPrintNothingAndLeaveTheAttendanceUnstamped)
{
    leiautes({"FichaPostoSaude3"});
    paciente({{"CEP", "48000000"}});
    // The dialog opens inside the print call, so the expected answer has to be registered
    // beforehand.
    dialogs.expect(ui::Information, "CEP Invalido. Favor entrar na ficha do paciente e substituir o CEP");
    ImprimeFichaAtendimento(false);
    EXPECT_TRUE(saidas.isEmpty());
    // N marks an attendance not yet printed; a refusal has to leave it so, or the first real print
    // would not be stamped.
    EXPECT_EQ(impresso(codigocps), "N");

    // A postal code that passes, so the second refusal can come only from the missing speciality.
    paciente({{"CEP", "40000000"}});
    const int semEspecialidade = atendimento({{"ESPECIALIDADE", QVariant()}});
    dialogs.expect(ui::Error, "Não é possivel a Impressão sem a Especialidade\rFavor Preencher o Campo Especialidade");
    ImprimeFichaAtendimento(false);
    EXPECT_TRUE(saidas.isEmpty());
    EXPECT_EQ(impresso(semEspecialidade), "N");
}

TEST_F(LeiautesTest, TheFirstPrintStampsItsUserOnce)
{
    leiautes({"FichaPostoSaude3"});
    ImprimeFichaAtendimento(false);
    EXPECT_EQ(saidas, QStringList{"TFichaATDVUNQ"});
    EXPECT_EQ(impresso(codigocps), QString::number(kUsuario));
    // Another user prints the same attendance again; the stamp must keep the user of the first
    // print.
    entraMestre();
    atual(codigocps);
    ImprimeFichaAtendimento(false);
    EXPECT_EQ(impresso(codigocps), QString::number(kUsuario));
}

TEST_F(LeiautesTest, TheSheetShowsTheBillingCompanyWhichIsBackAfterAFailingPrint)
{
    support::insertRow(db(), "EMPRESAS", {{"CODIGO", 2}, {"RAZAOSOCIAL", "CLINICA FATURAMENTO"}});
    // Every insurer is billed through company 2, whichever one the attendance has.
    db::exec(db(), QStringLiteral("UPDATE CONVENIO SET EMPRESA = 2"));
    // Data sets that are already open keep the rows they have read, so both are reopened to see
    // the new company and the changed insurer.
    Dados->Convenio->close();
    Dados->Convenio->open();
    Dados->Empresas->close();
    Dados->Empresas->open();
    // The company at work before the print, and the one that must be current again after it,
    // whether the print succeeds or fails.
    Dados->MudaEmpresa(1);
    leiautes({"FichaPostoSaude3"});
    const SaidasFichaAtendimento captura = SaidaFichaAtendimento();
    // The output fails in the middle of the print, when the company has already been switched. The
    // exception must reach the caller, the company must return to 1 and the attendance must stay
    // unstamped, so the stamp can come only after the output.
    SaidaFichaAtendimento().ficha = [](report::Report&, bool) { throw db::Abort(); };
    EXPECT_THROW(ImprimeFichaAtendimento(false), db::Abort);
    EXPECT_EQ(Dados->Empresas->field(QStringLiteral("CODIGO")).asInteger(), 1);
    EXPECT_EQ(impresso(codigocps), "N");

    SaidaFichaAtendimento() = captura;
    // Asks the fixture to keep the printed text too, which ultimoTexto is read from below.
    comTexto = true;
    ImprimeFichaAtendimento(false);
    // The company in force at the moment of output, recorded by the fixture: 2 during the print,
    // and 1 again afterwards.
    ASSERT_EQ(empresas, std::vector<int>{2});
    EXPECT_TRUE(ultimoTexto.contains(QStringLiteral("CLINICA FATURAMENTO")));
    EXPECT_EQ(Dados->Empresas->field(QStringLiteral("CODIGO")).asInteger(), 1);
    EXPECT_EQ(impresso(codigocps), QString::number(kUsuario));
}

}  // namespace
}  // namespace fichasatendimentotest
