// The payment-form frame: the instalments of one receivable of the financial database.
#include "InternacaoFixture.h"

#include <QDateTime>

#include "billing/internacao/xFrCPR.h"
#include "fixtures/Rows.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"

namespace auditoriatest {
namespace {

// Runs the frame against one receivable in the financial database, which is separate from the
// billing one used by the other fixtures.
class Pagamento : public contatest::InternacaoTest {
protected:
    void SetUp() override
    {
        InternacaoTest::SetUp();
        // The receivable has to exist before LoadCPR, because the frame's instalments hang on its
        // key; it starts with none.
        cpr = support::insertRow(financeDb(), "CPR1", {{"TIPO", "R"}, {"DOCUMENTO", "CPS1"}}, "NUMEROCPR").toInt();
        quadro = std::make_unique<TFrCPR>(*Dados);
        quadro->LoadCPR(cpr);
    }
    void TearDown() override
    {
        // The frame was built on Dados, so it is destroyed before the base fixture takes its
        // environment down.
        quadro.reset();
        InternacaoTest::TearDown();
    }
    QVariant gravado(const char* coluna)
    {
        // A column name cannot be bound as a parameter, so it is put into the text, while the key
        // is bound. FIRST 1 keeps the result to a single row.
        return db::scalar(financeDb(), QStringLiteral("SELECT FIRST 1 %1 FROM CPR2 WHERE NUMEROCPR = :C").arg(QString::fromLatin1(coluna)),
                          {{"C", cpr}});
    }
    int cpr = 0;
    std::unique_ptr<TFrCPR> quadro;
};

TEST_F(Pagamento, novaParcelaComDataDeHoje)
{
    EXPECT_TRUE(quadro->CPR2->isEmpty());
    quadro->CPR2->append();
    const QDate hoje = QDate::currentDate();
    // The defaults are filled by append, before anything is typed or posted: both dates, the link
    // to the receivable and the creating user. USER2 is checked only after the post.
    EXPECT_EQ(quadro->CPR2->field("VENCIMENTO").asDate(), hoje);
    EXPECT_EQ(quadro->CPR2->field("PREVISAO").asDate(), hoje);
    EXPECT_EQ(quadro->CPR2->field("NUMEROCPR").asInteger(), cpr);
    EXPECT_EQ(quadro->CPR2->field("USER1").asInteger(), kUsuario);
    quadro->CPR2->field("PARCELA").setValue(50.0);
    quadro->CPR2->post();
    EXPECT_EQ(gravado("VENCIMENTO").toDateTime().date(), hoje);
    EXPECT_EQ(gravado("USER2").toInt(), kUsuario);
}

TEST_F(Pagamento, formaObrigatoriaPeloParametro)
{
    for (const char* valor : {"N", "S"}) {
        SCOPED_TRACE(valor);
        trocaParametro(QStringLiteral("ObrigPreencherFormPag"), QString::fromLatin1(valor));
        quadro->CPR2->append();
        quadro->CPR2->field("PARCELA").setValue(10.0);
        if (QLatin1String(valor) == QLatin1String("S")) {
            dialogs.expect(ui::Error, QStringLiteral("Favor preencher a forma de pagamento."));
            // The post is aborted after the box, and the record stays in Insert so that the form
            // of payment can still be filled in; the test drops it instead.
            EXPECT_THROW(quadro->CPR2->post(), db::Abort);
            EXPECT_EQ(quadro->CPR2->state(), db::State::Insert);
            quadro->CPR2->cancel();
        } else {
            quadro->CPR2->post();
        }
    }
    // Only the pass with "N" stored its instalment.
    EXPECT_EQ(support::countRows(financeDb(), "CPR2"), 1);
}

TEST_F(Pagamento, formaGravadaPorInteiro)
{
    quadro->CPR2->append();
    quadro->CPR2->field("PARCELA").setValue(10.0);
    // The whole text is kept, number prefix included, and it has to be one of the forms the frame
    // offers.
    quadro->CPR2->field("FORMAPAG").setText(QStringLiteral("6-Credito MasterCard"));
    quadro->CPR2->post();
    EXPECT_EQ(gravado("FORMAPAG").toString(), QStringLiteral("6-Credito MasterCard"));
    EXPECT_EQ(quadro->CPR2->field("FORMAPAG").asString(), QStringLiteral("6-Credito MasterCard"));
    EXPECT_TRUE(TFrCPR::FormasPagamento().contains(QStringLiteral("6-Credito MasterCard")));
}

}  // namespace
}  // namespace auditoriatest
