// A kit posted into an outpatient account: every row the number of times asked (the
// reference-code rows once), the plan's extras, the charge flags, and a refused row
// that leaves the others posted.
#include "ItensContaFixture.h"
#include "billing/pricing/xDialogoKitConta.h"
#include "billing/pricing/xLancaKitConta.h"
#include "data/consulta/xConsulta.h"
#include "fixtures/Rows.h"
#include "platform/ui/testing/ScriptedModal.h"

namespace contatest {
namespace {

// Some conditions below spell these codes out as 40, 6001 and 6002, so changing a constant means
// changing those SQL texts too.
constexpr int kKit = 40;
constexpr int kSoro = 6001;

// Seeds the catalogue, the plan prices and a kit header without rows. Each test then adds its own
// kit rows with linha, creates the attendance and posts the kit, in that order, because the
// posting reads whatever rows the tables hold when it runs.
class KitConta : public ItensContaTest {
protected:
    void preparaBanco() override
    {
        ItensContaTest::preparaBanco();
        servico("10101012", {{"CH", 40.0}});
        servico("20202020", {{"CH", 10.0}});
        servico("30303030", {{"CH", 20.0}});
        support::insertRow(db(), "MATMED", {{"CODIGOMM", kSoro}, {"A_CODAMB", "72140011"}, {"A_NOME", "SORO"}, {"CODIGO", 1},
                                            {"A_ATIVO", "S"}});
        support::insertRow(db(), "MATMEDCONV", {{"CONVENIO", kConvenio}, {"CODIGOMM", kSoro}, {"VALOR", 3.5}});
        // This row turns a reference code into a billable one: a PACOTE5 row holding 40101010
        // matches CBHPM04 here and is posted as the AMB99 code, 30303030. The code in CBHPM03 has
        // no service in this fixture, so a lookup that took that column would find nothing to
        // price.
        support::insertRow(db(), "TABHONREL", {{"CODIGO", 1}, {"CBHPM04", "40101010"}, {"AMB99", "30303030"},
                                               {"CBHPM03", "99999999"}});
        support::insertRow(db(), "PACOTE1", {{"PACOTE", kKit}, {"NOME", "CURATIVO"}});
    }
    // INDICE rises by one on each call whatever the table, so no two rows of the kit share an
    // index, even across sections.
    void linha(const char* tabela, const QVariantMap& colunas)
    {
        support::insertRow(db(), tabela, junta({{"PACOTE", kKit}, {"INDICE", ++indice_}}, colunas));
    }
    // Needs an attendance created beforehand, since the items go into the current account. CPS3 is
    // opened only when closed, so a second call in one test keeps the dataset as it is.
    void lancaKit(int vezes)
    {
        if (!Dados->CPS3->active())
            Dados->CPS3->open();
        conta::LancaKitConta(*Dados, {.pacote = kKit, .data = QDateTime(referencia(), QTime(0, 0)), .vezes = vezes});
    }
    int conta(const char* tabela, const char* onde, const QVariantMap& p)
    {
        return support::countRows(db(), QString::fromLatin1(tabela), QString::fromLatin1(onde), p);
    }
    // Starts again at 0 for each test, because GoogleTest builds a new fixture object for every
    // one.
    int indice_ = 0;
    ui::testing::ScriptedModal modal;
};

TEST_F(KitConta, everyRowThreeTimesAndReferenceRowsOnce)
{
    linha("PACOTE3", {{"CODIGOAMB", "10101012"}, {"QUANTIDADE", 1}, {"CONVENIO", kConvenio}});
    // The same procedure under another plan. If the posting ignored CONVENIO, the count of
    // 10101012 below would be 6 instead of 3.
    linha("PACOTE3", {{"CODIGOAMB", "10101012"}, {"QUANTIDADE", 1}, {"CONVENIO", kConvenio + 1}});
    linha("PACOTE4", {{"CODIGOAMB", "20202020"}, {"QUANTIDADE", 2}, {"COBRAR", "N"}});
    linha("PACOTE5", {{"A_CODAMB", "40101010"}, {"QUANTIDADE", 1}});
    linha("PACOTE2", {{"CODIGO", kSoro}, {"QUANTIDADE", 2}});
    const int atendimento = ItensContaTest::atendimento();
    // Each repetition after the first meets the product already in the account.
    const QString repetido = QStringLiteral("Material/Medicamento SORO já está na conta?(03)\rDeseja lançar novamente?");
    dialogs.expect(ui::Warning, repetido, ui::Button::Yes);
    dialogs.expect(ui::Warning, repetido, ui::Button::Yes);
    lancaKit(3);
    const QVariantMap a{{"A", atendimento}};
    EXPECT_EQ(conta("CPS2", "CODIGOCPS2 = :A AND CODIGOAMB = '10101012'", a), 3);
    // Repeating the kit adds rows and leaves the quantity alone: three rows of 2, not one row of
    // 6. The N of the kit row must reach each of them.
    EXPECT_EQ(conta("CPS2", "CODIGOCPS2 = :A AND CODIGOAMB = '20202020' AND COBRAR = 'N' AND QUANTIDADE = 2", a), 3);
    EXPECT_EQ(conta("CPS2", "CODIGOCPS2 = :A AND CODIGOAMB = '30303030'", a), 1);
    EXPECT_EQ(conta("CPS3", "CODIGOCPS = :A AND CODIGOMM = 6001 AND QUANTIDADE = 2 AND PACOTE = 40", a), 3);
}

// Zero repetitions skip the procedure and material sections, but the reference section runs
// outside the repetition. The single item counted is therefore the PACOTE5 row, and CPS3 stays
// empty.
TEST_F(KitConta, noRepetitionPostsOnlyTheReferenceRows)
{
    linha("PACOTE4", {{"CODIGOAMB", "20202020"}, {"QUANTIDADE", 1}});
    linha("PACOTE5", {{"A_CODAMB", "40101010"}, {"QUANTIDADE", 1}});
    linha("PACOTE2", {{"CODIGO", kSoro}, {"QUANTIDADE", 1}});
    const int atendimento = ItensContaTest::atendimento();
    lancaKit(0);
    EXPECT_EQ(contaItens(atendimento), 1);
    EXPECT_EQ(conta("CPS3", "CODIGOCPS = :A", {{"A", atendimento}}), 0);
}

TEST_F(KitConta, extraThatTakesAwayTheWholeQuantityRemovesTheProduct)
{
    linha("PACOTE2", {{"CODIGO", kSoro}, {"QUANTIDADE", 2}});
    // TIPO "-" subtracts the extra from the kit's own quantity: 2 - 2 = 0, and a product left with
    // nothing is not posted at all, rather than posted with quantity 0.
    linha("PACOTEEXTRA", {{"CONVENIO", kConvenio}, {"CODIGOMM", kSoro}, {"QUANTIDADE", 2}, {"TIPO", "-"}});
    const int atendimento = ItensContaTest::atendimento();
    lancaKit(1);
    EXPECT_EQ(conta("CPS3", "CODIGOCPS = :A", {{"A", atendimento}}), 0);
}

// COBRAR "O" makes the row depend on an answer, and the answer holds for one repetition only. Two
// repetitions answered Yes and then No leave one item.
TEST_F(KitConta, optionalRowIsAskedEachTime)
{
    linha("PACOTE4", {{"CODIGOAMB", "20202020"}, {"QUANTIDADE", 1}, {"COBRAR", "O"}});
    const int atendimento = ItensContaTest::atendimento();
    const QString pergunta = QStringLiteral("Deseja Lançar o item de código 20202020 na conta");
    dialogs.expect(ui::Information, pergunta, ui::Button::Yes);
    dialogs.expect(ui::Information, pergunta, ui::Button::No);
    lancaKit(2);
    EXPECT_EQ(contaItens(atendimento), 1);
}

// Product 7777 has no MATMED row, so the account rules refuse it with their own warning. The
// posting absorbs that refusal, goes on to the next row and shows its list at the end; nothing is
// thrown to the caller.
TEST_F(KitConta, refusedRowIsReportedAndTheNextOnePosted)
{
    linha("PACOTE2", {{"CODIGO", 7777}, {"QUANTIDADE", 1}});
    linha("PACOTE2", {{"CODIGO", kSoro}, {"QUANTIDADE", 1}});
    const int atendimento = ItensContaTest::atendimento();
    dialogs.expect(ui::Warning, "Item de Mat/Med. não Cadastrado!");
    // Only the refused code is listed; 6001, which went in, is not mentioned.
    dialogs.expect(ui::Error, "Codigo Mat/Med: 7777 não incluido\rFavor Verificar");
    lancaKit(1);
    EXPECT_EQ(conta("CPS3", "CODIGOCPS = :A AND CODIGOMM = 6001", {{"A", atendimento}}), 1);
    dialogs.verify();
}

TEST_F(KitConta, dialogGivesTheKitAndItsCountAndHidesThePanelAgain)
{
    linha("PACOTE4", {{"CODIGOAMB", "20202020"}, {"QUANTIDADE", 1}});
    const int atendimento = ItensContaTest::atendimento();
    QFrame* painel = nullptr;
    // The answer must be scripted before the call, which shows the dialog and returns only once it
    // is closed. The panel's pointer is kept so that its state can be read afterwards, which
    // relies on the dialog object outliving its modal run.
    modal.answer<TConsulta>([&painel](TConsulta& c) {
        painel = c.pnLanca;
        EXPECT_FALSE(c.pnLanca->isHidden());
        EXPECT_EQ(c.meLanca->text(), "12/03/2025");
        // This field carries the number of repetitions, hence the two CPS2 rows expected below.
        // The kit itself is never picked here; kKit is the only one the fixture seeds.
        c.edKit->setValue(2);
        c.edMedico->setText(QString::number(kMedico));
        c.BitBtn1->click();
    });
    conta::LancaKitContaComDialogo(*Dados, false, false);
    EXPECT_EQ(conta("CPS2", "CODIGOCPS2 = :A AND A_MEDICOS = :M", {{"A", atendimento}, {"M", kMedico}}), 2);
    // Stops the test if the dialog never ran, as the next line would otherwise dereference null.
    ASSERT_NE(painel, nullptr);
    EXPECT_TRUE(painel->isHidden());
}

// With an item still being inserted in CPS3, the call warns and returns before showing its dialog,
// so no modal answer is scripted. The pending row is cancelled by the test itself.
TEST_F(KitConta, itemBeingEditedStopsTheKit)
{
    const int atendimento = ItensContaTest::atendimento();
    Dados->CPS3->open();
    Dados->CPS3->append();
    dialogs.expect(ui::Warning, "Não é possivel Incluir Pacote. Item da Conta em Edição");
    conta::LancaKitContaComDialogo(*Dados, false, false);
    Dados->CPS3->cancel();
    EXPECT_EQ(contaItens(atendimento), 0);
}

TEST_F(KitConta, eachMaterialRowTakesItsOwnProfessionalAndTheAskedUnit)
{
    support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 21}, {"A_NOME", "DRA. ANA"}, {"ATIVO", "S"}});
    support::insertRow(db(), "UNIDADENEGOCIO", {{"CODIGO", 5}, {"NOME", "AMBULATORIO"}});
    support::insertRow(db(), "MATMED", {{"CODIGOMM", kSoro + 1}, {"A_CODAMB", "72140011"}, {"A_NOME", "GAZE"}, {"CODIGO", 1},
                                        {"A_ATIVO", "S"}});
    support::insertRow(db(), "MATMEDCONV", {{"CONVENIO", kConvenio}, {"CODIGOMM", kSoro + 1}, {"VALOR", 1.5}});
    linha("PACOTE2", {{"CODIGO", kSoro}, {"QUANTIDADE", 1}, {"A_MEDICOS", 21}});
    linha("PACOTE2", {{"CODIGO", kSoro + 1}, {"QUANTIDADE", 1}});
    const int atendimento = ItensContaTest::atendimento();
    if (!Dados->CPS3->active())
        Dados->CPS3->open();
    conta::LancaKitConta(*Dados, {.pacote = kKit, .data = QDateTime(referencia(), QTime(0, 0)), .vezes = 1,
                                  .unidadeNegocio = 5});
    const QVariantMap a{{"A", atendimento}};
    EXPECT_EQ(conta("CPS3", "CODIGOCPS = :A AND CODIGOMM = 6001 AND A_MEDICOS = 21 AND UNIDADENEGOCIO = 5", a), 1);
    // The second row names no professional and must not inherit 21 from the row before it.
    // COALESCE is needed because NULL <> 21 is not true in SQL, so an empty column would never be
    // counted.
    EXPECT_EQ(conta("CPS3", "CODIGOCPS = :A AND CODIGOMM = 6002 AND COALESCE(A_MEDICOS, 0) <> 21 AND UNIDADENEGOCIO = 5", a),
              1);
}

// Posts the same kit twice into one account: first with no unit asked, so the row's own 6 is kept,
// then with 5 asked, which replaces it. Filtering by unit tells the two items apart, one for each
// run.
TEST_F(KitConta, aProcedureTakesItsRowsUnitAndTheAskedUnitOverIt)
{
    for (int unidade : {5, 6})
        support::insertRow(db(), "UNIDADENEGOCIO", {{"CODIGO", unidade}, {"NOME", QStringLiteral("UNIDADE %1").arg(unidade)}});
    linha("PACOTE3", {{"CODIGOAMB", "10101012"}, {"QUANTIDADE", 1}, {"CONVENIO", kConvenio}, {"UNIDADENEGOCIO", 6}});
    const int atendimento = ItensContaTest::atendimento();
    lancaKit(1);
    const QVariantMap a{{"A", atendimento}};
    EXPECT_EQ(conta("CPS2", "CODIGOCPS2 = :A AND CODIGOAMB = '10101012' AND UNIDADENEGOCIO = 6", a), 1);
    // Called directly because lancaKit has no parameter for the unit.
    conta::LancaKitConta(*Dados, {.pacote = kKit, .data = QDateTime(referencia(), QTime(0, 0)), .vezes = 1,
                                  .unidadeNegocio = 5});
    EXPECT_EQ(conta("CPS2", "CODIGOCPS2 = :A AND CODIGOAMB = '10101012' AND UNIDADENEGOCIO = 5", a), 1);
}

// The kit's first procedure becomes the main procedure of an attendance without one: the
// record is saved first. Only a new attendance gets its main item from that save, so an
// attendance being changed keeps its items and gets the procedure as a row of its own.
TEST_F(KitConta, aChangedAttendanceWithoutMainProcedureKeepsItsItems)
{
    linha("PACOTE3", {{"CODIGOAMB", "10101012"}, {"QUANTIDADE", 1}, {"CONVENIO", kConvenio}});
    const int atendimento = ItensContaTest::atendimento();
    // Builds the case in steps: a stored attendance gets one item, is put in edit and then loses
    // its PRINCIPAL, so the kit finds a changed record, not a new one, without a main procedure.
    abre(atendimento);
    lanca("20202020");
    cps1().edit();
    cps1().field("PRINCIPAL").setValue(QVariant());
    // The save is a replaceable function shared by the program. The former one is kept and put
    // back after the posting, so that other tests don't run this test's version.
    const std::function<void()> antes = conta::SalvaAtendimentoKit();
    conta::SalvaAtendimentoKit() = [] { Dados->CPS1->post(); };
    lancaKit(1);
    conta::SalvaAtendimentoKit() = antes;
    const QVariantMap a{{"A", atendimento}};
    EXPECT_EQ(conta("CPS2", "CODIGOCPS2 = :A AND CODIGOAMB = '20202020'", a), 1);
    // The procedure must exist as an item as well as in PRINCIPAL; saving a changed attendance
    // does not create that row.
    EXPECT_EQ(conta("CPS2", "CODIGOCPS2 = :A AND CODIGOAMB = '10101012'", a), 1);
    EXPECT_EQ(cps1().field("PRINCIPAL").asString(), "10101012");
}

}  // namespace
}  // namespace contatest
