// The invoice tax recalculation of a plan and its per-plan parameters.
#include <QDateEdit>
#include <QPushButton>

#include "ConveniosFormFixture.h"
#include "billing/catalogue/plans/xConveniosImpostos.h"
#include "billing/catalogue/plans/xConveniosLimite.h"
#include "core/xParametros.h"
#include "fixtures/Rows.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace conveniosformtest {
namespace {

// Runs the recalculation against a stored procedure whose body each test supplies, so a test
// decides which invoice numbers come back and then checks the message built from them.
class ConveniosImpostos : public ConveniosFormTest {
protected:
    void SetUp() override
    {
        ConveniosFormTest::SetUp();
        entraMestre();
        parametro("RecalImpostosFat", "S");
    }

    // An installation's own procedure: `corpo` gives its rows.
    void procedimento(const QString& corpo)
    {
        db::exec(db(), QStringLiteral("CREATE OR ALTER PROCEDURE ATUALIZAIMPCONVENIO (CONVENIO INTEGER, USUARIO INTEGER, "
                                      "DATAINI TIMESTAMP, DATAFIM TIMESTAMP, MOTIVO VARCHAR(200)) "
                                      "RETURNS (NUMEROFATURA INTEGER) AS DECLARE I INTEGER = 0; BEGIN ") +
                           corpo + QStringLiteral(" END"));
        // Firebird puts a changed procedure into effect at commit; the retaining form keeps the
        // transaction open for the rest of the test.
        db().defaultTransaction().commitRetaining();
    }
    // Queues the question and the request for a reason. Both ends of the period are today, as the
    // form proposes when a test leaves its dates alone.
    void pede(const QString& motivo)
    {
        const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        dialogs.expect(ui::Confirmation,
                       QStringLiteral("Deseja realmente atualizar os impostos das faturas emitidas entre: ") + hoje +
                           QStringLiteral(" e ") + hoje + QStringLiteral("?"),
                       ui::Button::Yes);
        dialogs.expectInput("Digite o motivo do recalculo", motivo);
    }
};

TEST(ConveniosFaturas, everyLineAfterTheFirstElevenHoldsTenNumbersAndBeginsWithTheSeparator)
{
    const auto numeros = [](int n) {
        QStringList l;
        for (int i = 1; i <= n; ++i)
            l << QString::number(i);
        return l;
    };
    EXPECT_EQ(ListaFaturas({}), "");
    EXPECT_EQ(ListaFaturas({"7"}), "7");
    EXPECT_EQ(ListaFaturas(numeros(11)), "1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11");
    // The break comes before the separator, so the twelfth number's line begins with ", ". With 22
    // numbers the lines hold 11, 10 and 1.
    EXPECT_EQ(ListaFaturas(numeros(12)), "1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11\r, 12");
    EXPECT_EQ(ListaFaturas(numeros(22)),
              "1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11\r, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21\r, 22");
}

TEST_F(ConveniosImpostos, noInvoiceFoundIsAnEmptySearch)
{
    abre(kPlano);
    pede(QStringLiteral("reajuste"));
    // An empty result is reported in an error dialog, but the click returns normally instead of
    // throwing.
    dialogs.expect(ui::Error, "Nenhuma fatura foi encontrada para o periodo solicitado");
    form->AtualizarImpostosClick();
}

TEST_F(ConveniosImpostos, anEmptyReasonRunsNothing)
{
    // The procedure would return an invoice if it were called, and that would bring up a message
    // the test does not expect.
    procedimento(QStringLiteral("NUMEROFATURA = 1; SUSPEND;"));
    abre(kPlano);
    pede(QString());
    form->AtualizarImpostosClick();
}

TEST_F(ConveniosImpostos, twelveInvoicesAreListedOnTwoLines)
{
    // The loop returns 101 to 112, one more than the first line holds, so the message needs a
    // second line.
    procedimento(QStringLiteral("WHILE (I < 12) DO BEGIN I = I + 1; NUMEROFATURA = 100 + I; SUSPEND; END"));
    abre(kPlano);
    pede(QStringLiteral("reajuste"));
    dialogs.expect(ui::Information, "Todas as faturas abaixo tiveram seus impostos atualizados \r"
                                    "101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111\r, 112");
    form->AtualizarImpostosClick();
}

TEST_F(ConveniosImpostos, thePeriodRunsFromTheFirstToTheLastSecondOfItsDays)
{
    // The procedure answers with the second of the day of each end of the period.
    procedimento(QStringLiteral(
        "NUMEROFATURA = DATEDIFF(SECOND FROM CAST(CAST(DATAINI AS DATE) AS TIMESTAMP) TO DATAINI); SUSPEND; "
        "NUMEROFATURA = DATEDIFF(SECOND FROM CAST(CAST(DATAFIM AS DATE) AS TIMESTAMP) TO DATAFIM); SUSPEND;"));
    abre(kPlano);
    pede(QStringLiteral("reajuste"));
    // The start is second 0 of its day and the end is second 86399, that is 23:59:59 (24 * 3600 -
    // 1).
    dialogs.expect(ui::Information, "Todas as faturas abaixo tiveram seus impostos atualizados \r0, 86399");
    form->AtualizarImpostosClick();
}

TEST_F(ConveniosImpostos, parametersGeneratedTwiceKeepTheValuesTypedInBetween)
{
    abre(kPlano);
    dialogs.expect(ui::Information, "Parametros Gerados com sucesso!");
    form->GeraParametros();
    const QString sistema = QStringLiteral("CONVENIO10");
    // The same count is checked after the second run, so generating again must neither duplicate
    // nor drop a parameter.
    EXPECT_EQ(support::countRows(db(), "EMPRESACONFIG", "SISTEMA = :S", {{"S", sistema}}), 44);
    EXPECT_EQ(BuscaParametroSistema(sistema, "ValidaPacKalDorin"), "S");
    EXPECT_EQ(BuscaParametroSistema(sistema, "DiariaUTI"), "");
    // One parameter changed here starts empty and the other starts as "S", so both kinds of
    // default are shown not to overwrite a typed value. UPPER makes the match independent of how
    // the name was stored.
    db::exec(db(), QStringLiteral("UPDATE EMPRESACONFIG SET VALOR = :V WHERE SISTEMA = :S AND UPPER(PARAMETRO) = :P"),
             {{"V", "12345678"}, {"S", sistema}, {"P", "DIARIAUTI"}});
    db::exec(db(), QStringLiteral("UPDATE EMPRESACONFIG SET VALOR = :V WHERE SISTEMA = :S AND UPPER(PARAMETRO) = :P"),
             {{"V", "N"}, {"S", sistema}, {"P", "VALIDAPACKALDORIN"}});
    db().defaultTransaction().commitRetaining();
    dialogs.expect(ui::Information, "Parametros Gerados com sucesso!");
    form->GeraParametros();
    EXPECT_EQ(support::countRows(db(), "EMPRESACONFIG", "SISTEMA = :S", {{"S", sistema}}), 44);
    EXPECT_EQ(BuscaParametroSistema(sistema, "DiariaUTI"), "12345678");
    EXPECT_EQ(BuscaParametroSistema(sistema, "ValidaPacKalDorin"), "N");
}

TEST(ConveniosLimite, theAmountIsKeptAsDaysAfterTheOrigin)
{
    const struct {
        const char* valor;
        QDateTime momento;
    } casos[] = {
        {"0", QDateTime(QDate(1899, 12, 30), QTime(0, 0))},
        {"123.45", QDateTime(QDate(1900, 5, 2), QTime(10, 48))},
        {"1500.01", QDateTime(QDate(1904, 2, 8), QTime(0, 14, 24))},
    };
    // Whole units are days after 30 December 1899 and the fraction is the time of day. For 123.45,
    // 123 days lead to 2 May 1900 and 0.45 * 24 h is 10:48; for 1500.01, 0.01 of a day is 864
    // seconds, or 00:14:24. Each case is also converted back, so the cents must survive the round
    // trip.
    for (const auto& c : casos) {
        const util::Currency v = util::Currency::parse(QString::fromLatin1(c.valor));
        EXPECT_EQ(LimiteParaData(v), c.momento) << c.valor;
        EXPECT_EQ(LimiteDeData(c.momento), v) << c.valor;
    }
    // A null date reads as an amount of zero.
    EXPECT_EQ(LimiteDeData(QVariant()), util::Currency());
}

}  // namespace
}  // namespace conveniosformtest
