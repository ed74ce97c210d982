// The record's individual fee and back-page commands on a stand-in record: what the fee
// command hands the statements' guide (the company's boxes, one professional, the output),
// its number and printed flag, the empty guide's message, the company as found.
#include <gtest/gtest.h>

#include "GuiasFixture.h"
#include "billing/pricing/xRegrasItensConta.h"
#include "billing/tiss_guides/xCadCPSGuias.h"
#include "billing/tiss_guides/xProntuarioGuias.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "reception/record/xGanchosCadCPS.h"

namespace {

// Plays the record for the fee command: direto, total and imprime are the answers a test sets
// beforehand, while pedidos, empresaNaImpressao and versos keep what the command did.
class ProntuarioDoHonorario : public ProntuarioGuias {
public:
    bool enviaImpressora() const override { return direto; }
    bool prontuarioTotal() const override { return total; }
    void mostraSegundaPagina() override {}
    void focaDataSaida() override {}
    void focaGuia() override {}
    void habilitaContaMedica() override {}
    void perguntaDarAlta() override {}
    // Returning false stands for a guide that found nothing to print, which makes the command show
    // its error message.
    bool abreHonoIndividual(const PedidoHonoIndividual& p) override
    {
        pedidos.push_back(p);
        // The company must be read during the call: the command puts the earlier one back before
        // it returns, so a later look would miss the switch.
        empresaNaImpressao = Dados->Empresas->field(QStringLiteral("CODIGO")).asInteger();
        return imprime;
    }
    void abreSADTVerso() override { ++versos; }
    bool direto = false, total = false, imprime = true;
    std::vector<PedidoHonoIndividual> pedidos;
    int empresaNaImpressao = 0, versos = 0;
};

class CadCPSGuiasHonorario : public guiastest::GuiasTest {
protected:
    void preparaBanco() override
    {
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 100}, {"A_NOME", "JOANA SILVA"}});
        support::insertRow(db(), "EMPRESAS", {{"CODIGO", 2}, {"RAZAOSOCIAL", "CLINICA DOIS"}});
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 12}, {"A_NOME", "DR DOZE"}});
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 13}, {"A_NOME", "DRA TREZE"}});
    }
    void ligaRegras() override { LigaRegrasItensConta(*Dados); }
    // Stores an attendance whose plan belongs to company 2 and leaves company 1 current, so that a
    // test can see the switch and the return. Each item gets its own professional: with two items
    // they are 12 and 13, the doctors inserted by preparaBanco().
    int atendimentoComFees(int itens, const QVariantMap& colunas = {})
    {
        plano(9, {}, {{"EMPRESA", 2}, {"VERSAO_SCHEMA", "3.00.01"}});
        const int cps = atendimento(junta({{"PRINCIPAL", "10101012"}, {"ESPECIALIDADE", "1"}, {"MATRICULA", "99"},
                                           {"IMPRESSO", "N"}, {"MEDRESP", 12}}, colunas));
        for (int i = 0; i < itens; ++i)
            support::insertRow(db(), "CPS2", {{"CODIGOCPS2", cps}, {"CODIGOAMB", "10101012"}, {"VALOR", 10},
                                              {"QUANTIDADE", 1}, {"A_MEDICOS", 12 + i}, {"COBRAR", "H"}});
        // CPS2 is closed and opened after the commit so that the dataset holds the rows just
        // inserted by SQL.
        db().defaultTransaction().commitRetaining();
        Dados->CPS2->close();
        Dados->CPS2->open();
        Dados->MudaEmpresa(1);
        return cps;
    }
    QString coluna(int cps, const char* nome)
    {
        // The column name is placed in the SQL text because an identifier cannot be bound; the key
        // is bound. A null column comes back as an empty string.
        return db::scalar(db(), QStringLiteral("SELECT %1 FROM CPS1 WHERE CODIGOCPS = :C").arg(QString::fromLatin1(nome)),
                          {{"C", cps}}).toString();
    }
    ProntuarioDoHonorario prontuario;
};

TEST_F(CadCPSGuiasHonorario, guiaDoProfissionalEscolhidoNaEmpresaDoPlano)
{
    empresa({{"CNPJ", "11222333000144"}, {"RAZAOSOCIAL", "HOSPITAL CENTRAL"}, {"CNES", "1234567"}});
    const int cps = atendimentoComFees(2);
    prontuario.direto = true;
    // Two professionals have items and the record does not ask for the total, so the command asks
    // for a code. The answer 13 differs from the attendance's own doctor, 12, which shows that the
    // choice is what counts.
    dialogs.expectInput(QStringLiteral("Código"), QStringLiteral("13"));
    TCad_CPSGuias(*Dados, prontuario).GuiadeHonorrioIndividual1Click();
    ASSERT_EQ(prontuario.pedidos.size(), 1u);
    const PedidoHonoIndividual& p = prontuario.pedidos[0];
    EXPECT_EQ(p.medico.toInt(), 13);
    EXPECT_TRUE(p.direto);
    // The boxes of the company current before the switch.
    EXPECT_EQ(p.cnpj, QStringLiteral("11222333000144"));
    EXPECT_EQ(p.cnes, QStringLiteral("1234567"));
    // Company 2, the plan's, is current while the guide prints, and company 1 is current again
    // afterwards.
    EXPECT_EQ(prontuario.empresaNaImpressao, 2);
    EXPECT_EQ(Dados->Empresas->field(QStringLiteral("CODIGO")).asInteger(), 1);
    // No number from the plan: the attendance key.
    EXPECT_EQ(coluna(cps, "A_GUIA"), QString::number(cps));
    // IMPRESSO started as "N" and now holds the code of the logged-in user.
    EXPECT_EQ(coluna(cps, "IMPRESSO"), QString::number(Dados->UsuarioLogado()));
}

TEST_F(CadCPSGuiasHonorario, respostasEPropostaDoItemSelecionado)
{
    // Each case pairs the account and the answer with the professional the guide should receive.
    // One item, or the total option, brings no question and proposes 12. Answers that are not a
    // single code, such as "12,13", must arrive as an empty value, not as the typed text.
    struct Caso {
        int itens;
        bool total;
        const char* resposta;   // null: no question
        QVariant medico;
    };
    const Caso casos[] = {{1, false, nullptr, 12}, {2, true, nullptr, 12}, {2, false, "1 or 1=1", QVariant()},
                          {2, false, "12,13", QVariant()}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.resposta ? c.resposta : "sem pergunta");
        prontuario.pedidos.clear();
        prontuario.total = c.total;
        atendimentoComFees(c.itens);
        // The proposal is taken from the selected item, so the row is fixed before the command
        // runs.
        Dados->CPS2->first();
        if (c.resposta)
            dialogs.expectInput(QStringLiteral("Código"), QString::fromLatin1(c.resposta));
        TCad_CPSGuias(*Dados, prontuario).GuiadeHonorrioIndividual1Click();
        // Verified in each round, so a question that was expected but not asked is reported under
        // its own case.
        dialogs.verify();
        ASSERT_EQ(prontuario.pedidos.size(), 1u);
        EXPECT_EQ(prontuario.pedidos[0].medico, c.medico);
    }
}

TEST_F(CadCPSGuiasHonorario, semItensDoProfissionalAvisaEVoltaAEmpresa)
{
    atendimentoComFees(1);
    // The account does have an item; this answer alone takes the command down the empty-guide
    // path. The company must return to 1 there as well.
    prontuario.imprime = false;
    dialogs.expect(ui::Error, QStringLiteral("A conta deve conter itens com a opção cobra igual a N"));
    TCad_CPSGuias(*Dados, prontuario).GuiadeHonorrioIndividual1Click();
    EXPECT_EQ(Dados->Empresas->field(QStringLiteral("CODIGO")).asInteger(), 1);
}

TEST_F(CadCPSGuiasHonorario, versoSemChecagem)
{
    // No attendance or item is prepared, which shows that the back page opens without either.
    TCad_CPSGuias(*Dados, prontuario).N7GuiaProcedimentoSADTVersoTISS1Click();
    EXPECT_EQ(prontuario.versos, 1);
}

}  // namespace
