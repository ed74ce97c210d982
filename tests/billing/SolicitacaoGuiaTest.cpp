// The prescription lock's authorization request of an exam: one header with the
// attendance's and prescriber's data, one item.
#include "billing/autorizacao/xSolicitacaoGuia.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "inpatient/prescription/xTravaPrescricao.h"
#include "platform/db/Statement.h"

namespace {

// The request is made by the function LigaSolicitacaoGuia installs, with no form involved, and
// checked only through what reaches the database.
class SolicitacaoGuia : public dadostest::ProgramaTest {
protected:
    SolicitacaoGuia() : ProgramaTest(1) {}
    QVariant valor(const char* sql, const QVariantMap& p = {}) { return db::scalar(db(), QString::fromLatin1(sql), p); }
};

TEST_F(SolicitacaoGuia, anExamRequestHasOneHeaderAndOneItem)
{
    // The doctor supplies two values of the header: A_CREMEB becomes MEDRESP and ESPECIAL becomes
    // COD_ESP.
    support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 5}, {"A_NOME", "DR CARLOS"}, {"A_CREMEB", "12345"},
                                         {"ESPECIAL", "225"}});
    support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 100}, {"A_NOME", "JOSE"}});
    // The card number is given here and not on the patient, so finding 778899 in the request shows
    // it came from the attendance.
    const int cps = insereAtendimento(100, 5, QDate::currentDate(),
                                      {{"CODIGOPLA", 3}, {"MATRICULA", "778899"}, {"A_CID", "J18"}});
    LigaSolicitacaoGuia();
    // The order names the attendance, the prescriber and the exam. The patient is not among the
    // fields set here and has to be found through the attendance.
    PedidoAutorizacaoExame p;
    p.codigocps = cps;
    p.medico = 5;
    p.codigoServ = 2;
    p.codigoAMB = QStringLiteral("40301630");
    p.quantidade = 2;
    p.justificativa = QStringLiteral("Controle de anemia");
    const int numero = SolicitaAutorizacaoExame()(*Dados, p);
    // Cleared before the first check, because a failing ASSERT_GT leaves the test at once and
    // would keep the function installed for later tests.
    SolicitaAutorizacaoExame() = nullptr;
    ASSERT_GT(numero, 0);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM SOLICITAGUIA").toInt(), 1);
    const QVariantMap n = {{"N", numero}};
    EXPECT_EQ(valor("SELECT CODIGOCPS FROM SOLICITAGUIA WHERE NUMERO = :N", n).toInt(), cps);
    EXPECT_EQ(valor("SELECT CODIGOPAC FROM SOLICITAGUIA WHERE NUMERO = :N", n).toInt(), 100);
    EXPECT_EQ(valor("SELECT MATRICULA FROM SOLICITAGUIA WHERE NUMERO = :N", n).toString(), "778899");
    EXPECT_EQ(valor("SELECT MEDRESP FROM SOLICITAGUIA WHERE NUMERO = :N", n).toString(), "12345");
    EXPECT_EQ(valor("SELECT COD_ESP FROM SOLICITAGUIA WHERE NUMERO = :N", n).toString(), "225");
    EXPECT_EQ(valor("SELECT TIPOGUIA FROM SOLICITAGUIA WHERE NUMERO = :N", n).toInt(), 3);
    EXPECT_EQ(valor("SELECT TIPOINTERNACAO FROM SOLICITAGUIA WHERE NUMERO = :N", n).toInt(), 1);
    EXPECT_EQ(valor("SELECT SUBTIPO FROM SOLICITAGUIA WHERE NUMERO = :N", n).toString(), "E");
    EXPECT_EQ(valor("SELECT PROVADIAG FROM SOLICITAGUIA WHERE NUMERO = :N", n).toString(), "Controle de anemia");
    // The justification goes to PROVADIAG, and the history gets a single blank, not an empty or
    // null value.
    EXPECT_EQ(valor("SELECT HISTORICO FROM SOLICITAGUIA WHERE NUMERO = :N", n).toString(), " ");
    // CODIGOCPS2 holds the request's number, so the item is searched by numero and not by the
    // attendance.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM SOLICITAGUIA2 WHERE CODIGOCPS2 = :N", n).toInt(), 1);
    EXPECT_EQ(valor("SELECT CODIGOAMB FROM SOLICITAGUIA2 WHERE CODIGOCPS2 = :N", n).toString(), "40301630");
    EXPECT_EQ(valor("SELECT QUANTIDADE FROM SOLICITAGUIA2 WHERE CODIGOCPS2 = :N", n).toInt(), 2);
    EXPECT_EQ(valor("SELECT STATUS FROM SOLICITAGUIA2 WHERE CODIGOCPS2 = :N", n).toInt(), 0);
}

}  // namespace
