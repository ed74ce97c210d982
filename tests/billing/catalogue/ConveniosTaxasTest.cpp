// The fee side of a plan: the fee table generated from its code ranges, the tax-table
// import and the copies of special prices and charging between plans.
#include <QDateTime>

#include "ConveniosFormFixture.h"
#include "billing/catalogue/plans/xConveniosTabelaNormal.h"
#include "fixtures/Rows.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace conveniosformtest {
namespace {

// Generates a fee table from a plan's code ranges and copies or imports charges between plans,
// then checks the stored rows. The pricing tests call GeraTabelaNormal directly through gera,
// while the others go through the form's buttons with queued dialogs. They share three fee tables
// and two validity periods of one currency, prepared before each test. servico and faixa must run
// before gera, since it prices the services found in kOrigem by the ranges of kPlano, and gerado
// reads the result from kDestino.
constexpr int kOrigem = 3;     // the range's fee table
constexpr int kDestino = 8;    // the generated one
// Set as the plan's TABTAXA, so the tax-table import and the charging copy take their services
// from it.
constexpr int kTaxas = 5;

class ConveniosTaxas : public ConveniosMestreTest {
protected:
    QVariantMap colunasConvenio() const override { return {{"LIBERADO", "N"}, {"TABTAXA", kTaxas}}; }
    void preparaBanco() override
    {
        for (int t : {kOrigem, kDestino, kTaxas})
            support::insertRow(db(), "TABELAHON", {{"NUMERO", t}, {"DESCRICAO", "TABELA " + QString::number(t)}});
        // The currency: 0,50 until the end of 2025, 0,75 from 2026.
        support::insertRow(db(), "MOEDASTAB", {{"A_CODMOE", 1}, {"MOEDAS", 4}, {"A_NOME", "CH"}, {"A_VALOR", 0.5},
                                               {"A_INICIO", dia(QDate(2025, 1, 1))}, {"A_FIM", dia(QDate(2025, 12, 31))}});
        // Both rows share MOEDAS 4, the number a range names in MOEDAAMB, and differ in A_CODMOE
        // and in their dates. The date alone decides which value applies.
        support::insertRow(db(), "MOEDASTAB", {{"A_CODMOE", 2}, {"MOEDAS", 4}, {"A_NOME", "CH"}, {"A_VALOR", 0.75},
                                               {"A_INICIO", dia(QDate(2026, 1, 1))}, {"A_FIM", dia(QDate(2026, 12, 31))}});
    }
    // Inserts a service and returns the CODIGOSERV it received. The entries in mais are joined to
    // the basic columns, which lets a test add a CHB or an A_MAXIMO.
    int servico(int tabela, const QString& codigo, double ch, double co, const QVariantMap& mais = {})
    {
        return support::insertRow(db(), "SERVICOS",
                                  junta({{"TABELA", tabela}, {"A_CODAMB", codigo}, {"A_NOME", "PROC " + codigo},
                                         {"CH", ch}, {"CO", co}},
                                        mais),
                                  "CODIGOSERV")
            .toInt();
    }
    // The start is fixed in 2024 and the end is the parameter, because the end date is what
    // selects the currency. cbhpm switches between pricing by the currency and pricing by the
    // plan's portes.
    void faixa(const QDate& fim, bool cbhpm, const char* inicial = "10000000", const char* final_ = "19999999")
    {
        support::insertRow(db(), "TABELA", {{"CONVENIO", kPlano}, {"CODIGOAMB1", inicial}, {"CODIGOAMB2", final_},
                                            {"TABHON", kOrigem}, {"INICIO", dia(QDate(2024, 1, 1))}, {"FIM", dia(fim)},
                                            {"MOEDAAMB", 4}, {"CBHPM", cbhpm ? "S" : "N"}});
    }
    // A column name cannot be a bound parameter, so it is placed in the text, while the table and
    // the code are bound. A code that was not generated reads as null, just like an empty column,
    // so the tests also check the count returned by gera.
    QVariant gerado(const char* codigo, const char* coluna)
    {
        return db::scalar(db(), QStringLiteral("SELECT %1 FROM SERVICOS WHERE TABELA = :T AND A_CODAMB = :C")
                                    .arg(QString::fromLatin1(coluna)),
                          {{"T", kDestino}, {"C", codigo}});
    }
    int gera() { return GeraTabelaNormal(db(), &db().defaultTransaction(), kPlano, kDestino, kMestre); }
};

// The operands are parsed from text, so the decimals are exact and a tie such as 0,125 really is a
// tie. With binary doubles the rounding could fall to either side.
TEST(ConveniosCentavos, theProductIsRoundedToCentsWithTiesToEven)
{
    const struct {
        const char *valor, *fator, *esperado;
    } casos[] = {
        {"2.5", "0.05", "0.12"},    // 0,125: a tie goes to the even cent
        {"3.5", "0.05", "0.18"},    // 0,175 goes up to the even cent
        {"1.0001", "1.5", "1.50"},  // 1,50015
        {"10", "0.75", "7.50"},
        {"0", "0.75", "0.00"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(VezesEmCentavos(util::Currency::parse(QString::fromLatin1(c.valor)),
                                  util::Currency::parse(QString::fromLatin1(c.fator)))
                      .toPlainString(),
                  QString::fromLatin1(c.esperado))
            << c.valor << " x " << c.fator;
}

TEST_F(ConveniosTaxas, aRangeIsPricedByItsCurrencyOnItsEndDate)
{
    // The maximum of 200 comes out as 125 below, while the 100 of the next service is kept.
    servico(kOrigem, "10101012", 10, 3, {{"A_MAXIMO", 200}});
    servico(kOrigem, "10101020", 2.5, 0, {{"A_MAXIMO", 100}, {"CHB", "3A"}});
    servico(kOrigem, "20101010", 99, 0);   // outside the range
    // The range runs from 2024, across both currency periods. Ending in June 2026 it must use
    // 0,75: 10 becomes 7,50 and 3 becomes 2,25, where the 2025 value would give 5,00 and 1,50.
    faixa(QDate(2026, 6, 30), false);
    // The result is the number of services generated: the two inside the range, without 20101010.
    EXPECT_EQ(gera(), 2);
    EXPECT_DOUBLE_EQ(gerado("10101012", "CH").toDouble(), 7.5);
    EXPECT_DOUBLE_EQ(gerado("10101012", "CO").toDouble(), 2.25);
    EXPECT_EQ(gerado("10101012", "A_MAXIMO").toInt(), 125);
    EXPECT_EQ(gerado("10101020", "A_MAXIMO").toInt(), 100);
    // The porte of the source service is not carried over when the range is priced by the
    // currency.
    EXPECT_TRUE(gerado("10101020", "CHB").isNull());
    EXPECT_DOUBLE_EQ(gerado("10101020", "CH").toDouble(), 1.88);   // 1,875 to the even cent
    EXPECT_EQ(gerado("10101012", "EMPRESA").toString(), "1");   // the defaults of a new row
    EXPECT_EQ(gerado("10101012", "PACOTE").toString(), "N");
    EXPECT_TRUE(gerado("10101012", "A_VEZES").isNull());         // a copied column keeps even an empty source
    EXPECT_EQ(gerado("10101012", "CODIGO").toInt(), kMestre);
    EXPECT_TRUE(gerado("20101010", "CH").isNull());
}

TEST_F(ConveniosTaxas, withoutACurrencyOnTheEndDateThePricesAreZero)
{
    servico(kOrigem, "10101012", 10, 3);
    // The end date lies after both currency periods. The service is still generated and counted,
    // with zero prices, instead of being skipped.
    faixa(QDate(2027, 6, 30), false);
    EXPECT_EQ(gera(), 1);
    EXPECT_DOUBLE_EQ(gerado("10101012", "CH").toDouble(), 0);
    EXPECT_DOUBLE_EQ(gerado("10101012", "CO").toDouble(), 0);
}

TEST_F(ConveniosTaxas, aHierarchicalRangeIsPricedByThePlansPortes)
{
    servico(kOrigem, "10101012", 2, 1.5, {{"CHB", "3A"}});
    servico(kOrigem, "10101020", 2, 1.5, {{"CHB", "9Z"}});   // a porte the plan lacks
    // The three decimals show when rounding happens: 2 x 12,345 is 24,69, whereas a factor rounded
    // to cents first would give 24,68 or 24,70.
    support::insertRow(db(), "CONVPORTE", {{"CONVENIO", kPlano}, {"PORTE", "3A"}, {"VALOR", 12.345}});
    faixa(QDate(2026, 6, 30), true);
    EXPECT_EQ(gera(), 2);
    EXPECT_DOUBLE_EQ(gerado("10101012", "CH").toDouble(), 24.69);
    EXPECT_DOUBLE_EQ(gerado("10101012", "CO").toDouble(), 1.5);   // no porte "UCO": unchanged
    // The row is generated even though its porte has no value in the plan; CH falls to zero and
    // the currency is not used as a substitute.
    EXPECT_DOUBLE_EQ(gerado("10101020", "CH").toDouble(), 0);
    // Clears the first result, so that gerado finds one row for each code after the second
    // generation.
    db::exec(db(), QStringLiteral("DELETE FROM SERVICOS WHERE TABELA = :T"), {{"T", kDestino}});
    // Unlike the porte value above, the "UCO" factor is brought to cents before it multiplies:
    // 10,005 becomes 10,00 and 1,5 gives 15,00. Unrounded, it would give 15,01.
    support::insertRow(db(), "CONVPORTE", {{"CONVENIO", kPlano}, {"PORTE", "UCO"}, {"VALOR", 10.005}});
    EXPECT_EQ(gera(), 2);
    EXPECT_DOUBLE_EQ(gerado("10101020", "CO").toDouble(), 15);   // the factor 10,00 times 1,5
    EXPECT_DOUBLE_EQ(gerado("10101020", "CH").toDouble(), 0);
}

TEST_F(ConveniosTaxas, theButtonAsksForAnExistingTargetTable)
{
    servico(kOrigem, "10101012", 10, 3);
    faixa(QDate(2026, 6, 30), false);
    abre(kPlano);
    // The three attempts use the same open form, so a refused target must leave the button usable
    // for the next one.
    dialogs.expectInput("Gerar para", QStringLiteral("77"));
    dialogs.expect(ui::Warning, "Registro não Encontrado!");
    EXPECT_THROW(form->CopiarTabelaNormalClick(), db::Abort);
    dialogs.expectInput("Gerar para", QStringLiteral("oito"));
    dialogs.expect(ui::Warning, "'oito' não é um valor inteiro válido");
    EXPECT_THROW(form->CopiarTabelaNormalClick(), db::Abort);
    dialogs.expectInput("Gerar para", QStringLiteral("8"));
    dialogs.expect(ui::Information, "Tabela Gerada com Sucesso!\rTabela com preços em Reais");
    form->CopiarTabelaNormalClick();
    // One row for the one service in the range: the refused attempts added nothing, and the
    // accepted one generated it once.
    EXPECT_EQ(support::countRows(db(), "SERVICOS", "TABELA = 8"), 1);
}

TEST_F(ConveniosTaxas, importingTheTaxTableTwiceLinksEachServiceOnce)
{
    servico(kTaxas, "60000010", 1, 0);
    servico(kTaxas, "60000020", 1, 0);
    abre(kPlano);
    for (int vez = 0; vez < 2; ++vez) {
        dialogs.expect(ui::Confirmation, "Deseja Realmente fazer a importação da Tabela de Preços?", ui::Button::Yes);
        // The prompts are the table and then the first and last code of the range. The limits here
        // take in both services.
        dialogs.expectInput("Tabela", QString::number(kTaxas));
        dialogs.expectInput("Codigo", QStringLiteral("00000000"));
        dialogs.expectInput("Codigo", QStringLiteral("99999999"));
        dialogs.expect(ui::Information, "Termino de vinculação");
        form->ImportarTabelaPrecosClick();
        // Checked on each round: the first import links two services, and the second ends with the
        // same message but must leave the count at 2.
        EXPECT_EQ(support::countRows(db(), "CONVSERVICOS", "CONVENIO = 10"), 2);
    }
    EXPECT_EQ(support::countRows(db(), "CONVSERVICOS", "CONVENIO = 10 AND AMBUL = 'S' AND UTI = 'S'"), 2);
}

TEST_F(ConveniosTaxas, aPlanWithoutTaxTableCannotImport)
{
    // Removes the table that colunasConvenio set, before the form opens and reads the plan.
    convenio({{"TABTAXA", QVariant()}});
    abre(kPlano);
    // No confirmation or prompt is queued, because the missing table has to stop the import before
    // it asks anything.
    dialogs.expect(ui::Warning, "Não existe Tabela de Taxas Associada ao Convênio!\r"
                                "Por favor associe uma Tabela de Taxas ao Convênio!");
    EXPECT_THROW(form->ImportarTabelaPrecosClick(), db::Abort);
}

// One attempt, run against both copies in turn. digitado answers the prompt for the other plan's
// code, and situacao is written to plan 20 beforehand.
struct CasoCopiaEntrePlanos {
    const char* descricao;
    const char* digitado;
    const char* situacao;   // of the other plan
    ui::MessageKind tipo;
    const char* recusa;     // empty: copied
};

// The two copies run in opposite directions: special prices come from plan 20 into plan 10, and
// charging goes from plan 10 to plan 20. That is why the counts below look at different plans.
TEST_F(ConveniosTaxas, theCopiesBetweenPlansAreGuardedAndSkipWhatThePlanHas)
{
    convenio({{"A_NOME", "OUTRO"}}, 20);
    support::insertRow(db(), "PRECOS", {{"CONVENIO", 20}, {"A_CODIGOAMB", "10101012"}, {"A_QUANTIDA", 50.0}, {"CODIGO", 1}});
    support::insertRow(db(), "PRECOS", {{"CONVENIO", 20}, {"A_CODIGOAMB", "10101020"}, {"A_QUANTIDA", 70.0}, {"CODIGO", 1}});
    // Both plans price 10101012, at 50 and at 40. The copy may add 10101020 only, and the 40 must
    // survive.
    support::insertRow(db(), "PRECOS", {{"CONVENIO", kPlano}, {"A_CODIGOAMB", "10101012"}, {"A_QUANTIDA", 40.0}, {"CODIGO", 1}});
    const int taxa = servico(kTaxas, "60000010", 1, 0);
    const int taxa2 = servico(kTaxas, "60000020", 1, 0);
    support::insertRow(db(), "CONVSERVICOS", {{"CONVENIO", kPlano}, {"CODIGOSERV", taxa}, {"UTI", "N"}});
    support::insertRow(db(), "CONVSERVICOS", {{"CONVENIO", kPlano}, {"CODIGOSERV", taxa2}, {"UTI", "S"}});
    // The "X" marks the link plan 20 already has. If the copy overwrote it, the "N" of plan 10
    // would appear instead.
    support::insertRow(db(), "CONVSERVICOS", {{"CONVENIO", 20}, {"CODIGOSERV", taxa}, {"UTI", "X"}});
    const CasoCopiaEntrePlanos casos[] = {
        {"mesmo plano", "10", "N", ui::Warning, "Atenção! Não é possivel realizar copia para o mesmo Convênio"},
        {"inexistente", "77", "N", ui::Warning, "Registro não Encontrado!"},
        {"texto", "vinte", "N", ui::Warning, "'vinte' não é um valor inteiro válido"},
        {"cancelado", "20", "C", ui::Error, "Situação do Convênio não Permite modificações"},
        {"copia", "20", "N", ui::Information, ""},
        {"de novo", "20", "N", ui::Information, ""},
    };
    for (const CasoCopiaEntrePlanos& c : casos) {
        convenio({{"LIBERADO", c.situacao}}, 20);
        abre(kPlano);
        for (int copia = 0; copia < 2; ++copia) {
            dialogs.expectInput("Cód. Convênio", QString::fromLatin1(c.digitado));
            // Both copies refuse with the same message, so this runs once for each of them. An
            // accepted copy queues nothing, as it finishes without a dialog.
            if (*c.recusa)
                dialogs.expect(c.tipo, QString::fromUtf8(c.recusa));
            if (copia == 0) {
                if (*c.recusa)
                    EXPECT_THROW(form->CopiarPrecosClick(), db::Abort) << c.descricao;
                else
                    form->CopiarPrecosClick();
            } else {
                if (*c.recusa)
                    EXPECT_THROW(form->CopiarCobrancaClick(), db::Abort) << c.descricao;
                else
                    form->CopiarCobrancaClick();
            }
        }
        const bool copiou = !*c.recusa;
        // One row before the copy and two after it. The repeated case expects 2 again, since what
        // was copied the first time now counts as already present.
        EXPECT_EQ(support::countRows(db(), "PRECOS", "CONVENIO = 10"), copiou ? 2 : 1) << c.descricao;
        EXPECT_EQ(support::countRows(db(), "CONVSERVICOS", "CONVENIO = 20"), copiou ? 2 : 1) << c.descricao;
        form.reset();
    }
    // What each plan had stays as it was.
    EXPECT_DOUBLE_EQ(db::scalar(db(), "SELECT A_QUANTIDA FROM PRECOS WHERE CONVENIO = 10 AND A_CODIGOAMB = '10101012'")
                         .toDouble(),
                     40.0);
    EXPECT_EQ(db::scalar(db(), "SELECT UTI FROM CONVSERVICOS WHERE CONVENIO = 20 AND CODIGOSERV = :S", {{"S", taxa}})
                  .toString(),
              "X");
    // The row came from plan 20 with no USER1 set by the test, so the stamp is the user who ran
    // the copy.
    EXPECT_EQ(db::scalar(db(), "SELECT USER1 FROM PRECOS WHERE CONVENIO = 10 AND A_CODIGOAMB = '10101020'").toInt(),
              kMestre);
}

}  // namespace
}  // namespace conveniosformtest
