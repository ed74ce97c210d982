// The record's individual fee command on a stand-in record: the checks, the guide's
// number (the attendance's key without a range), the contracted party of the company found
// before the plan's switch, the professional typed, and the refusal of an empty guide.
#include <gtest/gtest.h>

#include "GuiasFixture.h"
#include "billing/pricing/xRegrasItensConta.h"
#include "billing/tiss_guides/xCadCPSGuiaHonorario.h"
#include "billing/tiss_guides/xProntuarioGuias.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "reception/xGanchosCadCPS.h"

namespace {

// Answers both questions with false and ignores each form action, so the command can run on a
// record that has no window behind it.
class ProntuarioHonorario : public ProntuarioGuias {
public:
    bool enviaImpressora() const override { return false; }
    bool prontuarioTotal() const override { return false; }
    void mostraSegundaPagina() override {}
    void focaDataSaida() override {}
    void focaGuia() override {}
    void habilitaContaMedica() override {}
    void perguntaDarAlta() override {}
};

// Runs the command against the fixture's database and puts a recorder in place of the printing
// step. Tests set temItens to choose what that step answers, then look at pedidos and at the CPS1
// row.
class GuiaHonorario : public guiastest::GuiasTest {
protected:
    void preparaBanco() override
    {
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 100}, {"A_NOME", "JOANA SILVA"}});
        support::insertRow(db(), "EMPRESAS", {{"CODIGO", 2}, {"RAZAOSOCIAL", "CLINICA DOIS"}, {"CNPJ", "22"}});
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 12}, {"A_NOME", "DR DOZE"}});
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 13}, {"A_NOME", "DRA TREZE"}});
    }
    void ligaRegras() override { LigaRegrasItensConta(*Dados); }
    void SetUp() override
    {
        GuiasTest::SetUp();
        // The company is read inside the callback because the command moves Empresas for the
        // printing and puts it back afterwards; read after the call, it would show only the
        // restored one.
        imprime = [this](const PedidoHonoIndividual& p) {
            pedidos.push_back(p);
            empresaNaImpressao = Dados->Empresas->field(QStringLiteral("CODIGO")).asInteger();
            return temItens;
        };
    }
    // Gives a chargeable attendance on a plan tied to company 2 and returns its key. Values in
    // colunas take the place of the defaults, which is how a test blanks ESPECIALIDADE.
    int atendimentoComItens(const QVariantMap& colunas = {})
    {
        plano(9, {}, {{"EMPRESA", 2}});
        const int cps = atendimento(junta({{"PRINCIPAL", "10101012"}, {"ESPECIALIDADE", "1"}, {"MATRICULA", "99"},
                                           {"IMPRESSO", "N"}, {"MEDRESP", 12}},
                                          colunas));
        // One item for each professional, both with COBRAR at N, the kind of item this guide is
        // made of.
        for (int medico : {12, 13})
            support::insertRow(db(), "CPS2", {{"CODIGOCPS2", cps}, {"CODIGOAMB", "10101012"}, {"VALOR", 10},
                                              {"QUANTIDADE", 1}, {"A_MEDICOS", medico}, {"COBRAR", "N"}});
        db().defaultTransaction().commitRetaining();
        // An open dataset keeps the rows it had before the inserts, so CPS2 is opened again to
        // bring in the two items.
        Dados->CPS2->close();
        Dados->CPS2->open();
        // Starting from company 1 while the plan names company 2 makes the switch visible.
        Dados->MudaEmpresa(1);
        return cps;
    }
    // The column name goes into the SQL text because an identifier can't be bound as a parameter;
    // the key is bound. A null column comes back as an empty string.
    QString coluna(int cps, const char* nome)
    {
        return db::scalar(db(), QStringLiteral("SELECT %1 FROM CPS1 WHERE CODIGOCPS = :C").arg(QString::fromLatin1(nome)),
                          {{"C", cps}})
            .toString();
    }
    std::function<bool(const PedidoHonoIndividual&)> imprime;

    ProntuarioHonorario prontuario;
    std::vector<PedidoHonoIndividual> pedidos;
    int empresaNaImpressao = 0;
    bool temItens = true;
};

TEST_F(GuiaHonorario, TheGuideCarriesTheAttendanceKeyTheFirstCompanyAndTheTypedProfessional)
{
    const int cps = atendimentoComItens();
    // The answer has to be queued before the command runs, since the command asks for the code
    // while it works.
    dialogs.expectInput(QStringLiteral("Código"), QStringLiteral("13"));
    GuiaHonorarioIndividualCadCPS(*Dados, prontuario, imprime);
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(coluna(cps, "A_GUIA"), QString::number(cps));
    // Company 2 is called CLINICA DOIS, so this name shows that the request was filled before the
    // switch. Printing then sees company 2, and company 1 is current again at the end.
    EXPECT_EQ(pedidos[0].razaoSocial, "HOSPITAL TESTE");
    EXPECT_EQ(pedidos[0].medico.toInt(), 13);
    EXPECT_EQ(empresaNaImpressao, 2);
    EXPECT_EQ(Dados->Empresas->field(QStringLiteral("CODIGO")).asInteger(), 1);
    EXPECT_EQ(coluna(cps, "IMPRESSO"), QString::number(kUsuario));
}

TEST_F(GuiaHonorario, AnAnswerThatIsNoCodePrintsTheNotChargedItemsAndAnEmptyGuideIsRefused)
{
    atendimentoComItens();
    temItens = false;
    dialogs.expectInput(QStringLiteral("Código"), QStringLiteral("Todos"));
    dialogs.expect(ui::Error, QString::fromUtf8("A conta deve conter itens com a opção cobra igual a N"));
    GuiaHonorarioIndividualCadCPS(*Dados, prontuario, imprime);
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_TRUE(pedidos[0].medico.isNull());
}

TEST_F(GuiaHonorario, AFailedCheckWritesNothing)
{
    // No input is queued here: the check on the speciality ends the command before it asks for a
    // professional, numbers the guide or prints.
    const int cps = atendimentoComItens({{"ESPECIALIDADE", QVariant()}});
    dialogs.expect(ui::Error, QString::fromUtf8("Não é possivel a Impressão sem a Especialidade\rFavor Preencher o Campo Especialidade"));
    GuiaHonorarioIndividualCadCPS(*Dados, prontuario, imprime);
    EXPECT_TRUE(pedidos.empty());
    EXPECT_EQ(coluna(cps, "A_GUIA"), QString());
}

}  // namespace
