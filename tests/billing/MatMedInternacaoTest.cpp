// Material and medicine items of an inpatient account: the plan's price, the charge
// restrictions by sector of the stay, the repeat question, the sent account and the
// period's total.
#include "InternacaoFixture.h"
#include "fixtures/Rows.h"
#include "platform/db/Statement.h"

namespace contatest {
namespace {

// Adds one product to an inpatient stay and checks the row, the warnings and the period's TOTAL
// that follow. The product and its plan price are stored first, then restrictions and parameters,
// and only then does internacao() open the stay. novoProduto() appends an INTER32 row and sets the
// code. Pricing, restrictions, refusals and the repeat question show up during that call, so the
// expected dialog is queued before it.
constexpr int kProduto = 5001;

class MatMedInternacao : public InternacaoTest {
protected:
    void preparaBanco() override
    {
        InternacaoTest::preparaBanco();
        support::insertRow(db(), "MATMED", {{"CODIGOMM", kProduto}, {"A_CODAMB", "72000001"}, {"A_NOME", "CONTRASTE IODADO"},
                                            {"A_RESUMO", "CONTRASTE"}, {"APRESENTA", "FR"}, {"CODIGO", 1}, {"A_ATIVO", "S"}});
        // The price belongs to the pair of plan and product, and the total test builds on it: 3 x
        // 12.5 = 37.5.
        support::insertRow(db(), "MATMEDCONV", {{"CONVENIO", kConvenio}, {"CODIGOMM", kProduto}, {"VALOR", 12.5}});
    }
    // The caller gives only the sector columns. The note SO EM PACOTE is fixed here because
    // texto() expects it as the last line of the warning.
    void restricao(const QVariantMap& colunas)
    {
        support::insertRow(db(), "MATMEDCONVREST",
                           junta({{"CODIGOMM", kProduto}, {"CONVENIO", kConvenio}, {"OBSERVACAO", "SO EM PACOTE"}}, colunas));
    }
    // Leaves the new row unposted, so a case that needs it stored has to call post() itself. A
    // refusal comes out of here as db::Abort.
    void novoProduto()
    {
        inter32().append();
        inter32().field(QStringLiteral("CODIGOMM")).setAsInteger(kProduto);
    }
    QString cobrar() { return inter32().field(QStringLiteral("COBRAR")).asString(); }
    // The code 5001 is written out in the text, so a change of kProduto has to be repeated here.
    static QString texto(const char* meio) { return QStringLiteral("Produto:5001\r") + QString::fromUtf8(meio) + QStringLiteral("\rSO EM PACOTE"); }
};

TEST_F(MatMedInternacao, productIsPricedForThePeriodsPlanAndCountsInItsTotal)
{
    const int atendimento = internacao();
    novoProduto();
    EXPECT_DOUBLE_EQ(inter32().field(QStringLiteral("VALOR")).asFloat(), 12.5);
    EXPECT_EQ(inter32().field(QStringLiteral("QUANTIDADE")).asInteger(), 1);
    inter32().field(QStringLiteral("QUANTIDADE")).setAsInteger(3);
    inter32().post();
    EXPECT_EQ(support::countRows(db(), "INTER32", "CODIGOINT = :C", {{"C", atendimento}}), 1);
    EXPECT_DOUBLE_EQ(periodoCampo("TOTAL").asFloat(), 37.5);
    EXPECT_EQ(inter32().field(QStringLiteral("CODIGOMM")).asInteger(), kProduto);
}

// One restriction row, the stay it meets and the outcome. nome becomes the test's name, so it must
// be unique and hold only letters, digits or underscores.
struct CasoRestricao {
    const char* nome;
    QVariantMap restricao;
    QVariantMap periodo;
    const char* mensagem;   // the middle line of the warning
    const char* cobrar;
    const char* pacoteComoN;
};

class RestricaoMatMed : public MatMedInternacao, public ::testing::WithParamInterface<CasoRestricao> {};

TEST_P(RestricaoMatMed, firstColumnThatAppliesDecides)
{
    const CasoRestricao& c = GetParam();
    restricao(c.restricao);
    parametro(QStringLiteral("MatmedPacoteComoCobrarN"), QString::fromLatin1(c.pacoteComoN));
    internacao(c.periodo);
    // The warning is due in all four cases, even where COBRAR stays S: a restriction can warn
    // without stopping the charge.
    dialogs.expect(ui::Warning, texto(c.mensagem));
    novoProduto();
    EXPECT_EQ(cobrar(), QString::fromLatin1(c.cobrar));
    dialogs.verify();
}

const char* const kRestrito = "Item de Mat/Med. com restrição para o Convênio!";
const char* const kNaoCobrar = "Item de Mat/Med. não deve ser cobrado para o Convênio!";

// In the first row both INTER and APART fit the apartment stay, and INTER wins: the charge stays S
// although APART says N. The last two rows differ only in the parameter, which turns the package's
// B into N.
const CasoRestricao kRestricoes[] = {
    {"restrictedStayStaysChargeableInAnApartment", {{"INTER", "M"}, {"APART", "N"}}, {{"TIPOGUIA", "2"}}, kRestrito,
     "S", "N"},
    {"intensiveCareNoChargesEveryWard", {{"UTI", "S"}}, {{"TIPOGUIA", "1"}}, kNaoCobrar, "N", "N"},
    {"packageInSurgeryIsBlocked", {{"CCIRURG", "X"}}, {{"FATURA", "5"}}, kRestrito, "B", "N"},
    {"packageInSurgeryIsNotChargedWhenAsked", {{"CCIRURG", "X"}}, {{"FATURA", "5"}}, kRestrito, "N", "S"},
};

INSTANTIATE_TEST_SUITE_P(Setores, RestricaoMatMed, ::testing::ValuesIn(kRestricoes),
                         [](const ::testing::TestParamInfo<CasoRestricao>& i) { return std::string(i.param.nome); });

TEST_F(MatMedInternacao, sectorColumnOutsideTheStayImposesNothing)
{
    // APART is N but the stay is not in an apartment, and UTI holds N, not the S that stops the
    // charge in the table above.
    restricao({{"APART", "N"}, {"UTI", "N"}});
    internacao({{"TIPOGUIA", "1"}});
    novoProduto();
    EXPECT_EQ(cobrar(), QStringLiteral("S"));
    dialogs.verify();
}

TEST_F(MatMedInternacao, declinedRepeatLeavesNoRowAndTheCursorOnTheExistingItem)
{
    const int atendimento = internacao();
    novoProduto();
    inter32().post();
    // The first item must already be posted for the question to come up. Answering No aborts the
    // new row and puts the cursor back on the stored one.
    dialogs.expect(ui::Confirmation, QStringLiteral("O item já Existe na Conta. Lançar Novamente?"), ui::Button::No);
    EXPECT_THROW(novoProduto(), db::Abort);
    EXPECT_EQ(inter32().state(), db::State::Browse);
    EXPECT_EQ(inter32().field(QStringLiteral("CODIGOMM")).asInteger(), kProduto);
    EXPECT_EQ(support::countRows(db(), "INTER32", "CODIGOINT = :C", {{"C", atendimento}}), 1);
    EXPECT_EQ(Dados->w_TemItem, 0);
}

TEST_F(MatMedInternacao, sentAccountRefusesTheDeleteEvenForTheMasterUser)
{
    const int atendimento = internacao();
    novoProduto();
    inter32().post();
    // This update goes around the open datasets, so the stay is opened again below to let them see
    // the sending date.
    db::exec(db(), "UPDATE INTER2 SET A_ENVIO = :D WHERE CODIGOINT = :C", {{"D", dia(referencia())}, {"C", atendimento}});
    abreInternacao(atendimento);
    entraMestre();
    dialogs.expect(ui::Error, QStringLiteral("Conta com data de Envio\rImpossivel Modificar Item"));
    EXPECT_THROW(inter32().remove(), db::Abort);
    EXPECT_EQ(support::countRows(db(), "INTER32", "CODIGOINT = :C", {{"C", atendimento}}), 1);
}

TEST_F(MatMedInternacao, productNotToBeChargedIsRefused)
{
    // The refusal comes from the catalogue code, not from a plan restriction, so the warning
    // carries no product or note lines.
    db::exec(db(), "UPDATE MATMED SET A_CODAMB = '99999999' WHERE CODIGOMM = :C", {{"C", kProduto}});
    internacao();
    dialogs.expect(ui::Warning, QStringLiteral("Item de Mat/Med. não deve ser cobrando!"));
    EXPECT_THROW(novoProduto(), db::Abort);
}

}  // namespace
}  // namespace contatest
