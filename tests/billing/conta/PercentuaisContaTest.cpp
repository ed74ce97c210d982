// The fixed-percentage commands of the procedure grids and the commands on the current
// procedure item.
#include <QAction>

#include "PaginasInterFixture.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "reception/record/xRegistroAtendimento.h"

namespace paginascontatest {
namespace {

using P = TCad_CPSConta::Percentual;

// Tests run against a stored item: a service is registered, the record is opened, itemCom writes
// the item and makes it current, AplicaPercentual works on that current item, and doItem reads the
// result back from the table. The inpatient case uses itemInter and INTER3 in place of itemCom and
// CPS2.
class PercentuaisConta : public PaginasInter {
protected:
    // An outpatient item of the code with the value, film and SUS group written as told.
    int itemCom(double valor, double filme, const QString& grupo = {})
    {
        lanca(QStringLiteral("40301010"));
        // The item just posted is found as the highest INDICE of the account, so nothing else may
        // post to the account between the two statements.
        const int indice =
            db::scalar(db(), "SELECT MAX(INDICE) FROM CPS2 WHERE CODIGOCPS2 = :C", {{"C", codigocps}}).toInt();
        // Plain SQL puts the exact amounts in the row, whatever price the posting gave it. An
        // empty group is stored as NULL, not as an empty string.
        db::exec(db(), "UPDATE CPS2 SET VALOR = :V, A_FILME = :F, GRUPOSUS = :G WHERE INDICE = :I",
                 {{"V", valor}, {"F", filme}, {"G", grupo.isEmpty() ? QVariant() : QVariant(grupo)}, {"I", indice}});
        // The open dataset still holds the row as it was before the UPDATE, so it is fetched
        // again. The locate matters as much: the command under test takes no index and works on
        // the current row.
        cps2().close();
        cps2().open();
        cps2().locate(QStringLiteral("INDICE"), indice);
        return indice;
    }
    QVariant doItem(const char* campo, int indice) { return coluna("CPS2", campo, "INDICE", indice); }
};

TEST_F(PercentuaisConta, aTabelaDosPercentuaisAmbulatoriais)
{
    servico(QStringLiteral("40301010"), {{"CH", 10.0}});
    // The 999 CH are far from any expected value, so a price taken from the new code's own service
    // instead of the percentage would fail the test.
    servico(QStringLiteral("33019991"), {{"CH", 999.0}});
    abreRegistro();
    // v and f are the value and film before the command, novo and filme those after it. The
    // Doppler commands start from value less film and clear the film: 150 - 30 = 120, of which 20%
    // is 24 and 40% is 48. CirurgiaMultipla takes its percentage from tag, applies it to the whole
    // value (75% of 333.33 is 249.9975) and keeps the film. It changes the item of group 04 and
    // leaves that of group 03 alone.
    const struct {
        P comando;
        int tag;
        double v, f;
        const char* grupo;
        double novo, filme;
        const char* codigo;
    } casos[] = {
        {P::DopplerColorido100, 0, 150.0, 30.0, "", 120.0, 0.0, "33019991"},
        {P::Doppler20, 0, 150.0, 30.0, "", 24.0, 0.0, "40301010"},
        {P::Doppler40, 0, 150.0, 30.0, "", 48.0, 0.0, "40301010"},
        // 249.9975 is stored to the cent, as every amount of the account.
        {P::CirurgiaMultipla, 75, 333.33, 5.0, "04", 250.0, 5.0, "40301010"},
        // Value less film of 1.015 and 2.675 exactly: the even cents 1.02 and 2.68, never the
        // 1.01 and 2.67 their binary doubles round to.
        {P::DopplerColorido100, 0, 1.015, 0.0, "", 1.02, 0.0, "33019991"},
        {P::DopplerColorido100, 0, 3.675, 1.0, "", 2.68, 0.0, "33019991"},
        {P::Doppler20, 0, 5.075, 0.0, "", 1.02, 0.0, "40301010"},
        {P::CirurgiaMultipla, 75, 333.33, 5.0, "03", 333.33, 5.0, "40301010"},
    };
    for (const auto& c : casos) {
        // A fresh item per case keeps the amounts and the code changed by one command out of the
        // next.
        const int indice = itemCom(c.v, c.f, QString::fromLatin1(c.grupo));
        conta->AplicaPercentual(c.comando, c.tag);
        EXPECT_DOUBLE_EQ(doItem("VALOR", indice).toDouble(), c.novo) << int(c.comando);
        EXPECT_DOUBLE_EQ(doItem("A_FILME", indice).toDouble(), c.filme) << int(c.comando);
        EXPECT_EQ(doItem("CODIGOAMB", indice).toString(), QString::fromLatin1(c.codigo)) << int(c.comando);
    }
}

TEST_F(PercentuaisConta, incluirNovoCom70PorCentoMantemOItemAtual)
{
    servico(QStringLiteral("40301010"), {{"CH", 10.0}});
    abreRegistro();
    const int atual = itemCom(100.0, 0.0);
    conta->AplicaPercentual(P::Novo70);
    EXPECT_DOUBLE_EQ(doItem("VALOR", atual).toDouble(), 100.0);
    const QVariant novo = db::scalar(db(), "SELECT MAX(INDICE) FROM CPS2 WHERE CODIGOCPS2 = :C", {{"C", codigocps}});
    // Without a new row the highest INDICE would still be the old item, and the checks below would
    // read the wrong one, so the test stops here.
    ASSERT_NE(novo.toInt(), atual);
    EXPECT_DOUBLE_EQ(doItem("VALOR", novo.toInt()).toDouble(), 70.0);
    EXPECT_EQ(doItem("VIA", novo.toInt()).toString(), "1");
    EXPECT_EQ(doItem("CODIGOAMB", novo.toInt()).toString(), "40301010");
}

TEST_F(PercentuaisConta, umCodigoForaDaTabelaAvisaEFica)
{
    // Unlike the first test, 33019991 is not registered here. The command warns about it but still
    // writes the code and the value, 150 - 30 = 120.
    servico(QStringLiteral("40301010"), {{"CH", 10.0}});
    abreRegistro();
    const int indice = itemCom(150.0, 30.0);
    dialogs.expect(ui::Warning, QStringLiteral("Não foi encontrado código para Acrescimo de 20% na Tabela do convênio"));
    conta->AplicaPercentual(P::DopplerColorido100);
    EXPECT_EQ(doItem("CODIGOAMB", indice).toString(), "33019991");
    EXPECT_DOUBLE_EQ(doItem("VALOR", indice).toDouble(), 120.0);
}

TEST_F(PercentuaisConta, depoisDeUmErroAValidacaoPropriaVolta)
{
    servico(QStringLiteral("40301010"), {{"CH", 10.0}});
    abreRegistro();
    itemCom(150.0, 30.0);
    // The account is sent before the command: an item left in edit would meet the stored
    // account when the header is read again, so the command itself starts the edit.
    db::exec(db(), "UPDATE CPS1 SET FATURA = 1 WHERE CODIGOCPS = :C", {{"C", codigocps}});
    // The loaded header has to show the account as sent, since the UPDATE went past the dataset.
    cps1().refresh();
    dialogs.expect(ui::Information, QStringLiteral("Conta já enviada!\rContacte com o Faturamento"));
    EXPECT_THROW(conta->AplicaPercentual(P::DopplerColorido100), db::Abort);
    // The abort can leave the item in edit, and it has to be given up before the header is
    // restored and another item is posted.
    if (cps2().state() != db::State::Browse)
        cps2().cancel();
    db::exec(db(), "UPDATE CPS1 SET FATURA = 0 WHERE CODIGOCPS = :C", {{"C", codigocps}});
    cps1().refresh();
    moeda(contatest::kMoeda, 1.0);
    // An ordinary posting after the failed command shows which validation is in force.
    lanca(QStringLiteral("40301010"));
    const QVariant novo = db::scalar(db(), "SELECT MAX(INDICE) FROM CPS2 WHERE CODIGOCPS2 = :C", {{"C", codigocps}});
    // Priced by the data module's own validation, not left with the earlier value.
    EXPECT_GT(doItem("VALOR", novo.toInt()).toDouble(), 0.0);
    EXPECT_NE(doItem("VALOR", novo.toInt()).toDouble(), 150.0);
}

TEST_F(PercentuaisConta, cinquentaPorCentoSemFilmeNaoMudaNada)
{
    servico(QStringLiteral("40301010"), {{"CH", 10.0}});
    tratamento(1, QStringLiteral("N"));
    abreInternacao();
    periodo(1);
    // With no film the item keeps its 80.00; a plain half would have made it 40.00.
    const int sem = itemInter(1, {{"VALOR", 80.0}, {"A_FILME", 0.0}});
    reabre();
    conta->AplicaPercentual(P::Inter50);
    EXPECT_DOUBLE_EQ(coluna("INTER3", "VALOR", "INTER3NO", sem).toDouble(), 80.0);
}

TEST_F(PercentuaisConta, ofilmeMostraEEscondeSuasColunas)
{
    abreRegistro();
    conta->VldoFilme1->setChecked(true);
    // In Qt setChecked sends no click or trigger signal, so the handler is called by hand after
    // each change of the mark.
    conta->VldoFilme1Click();
    EXPECT_TRUE(conta->GridProcedimento->colunaVisivel(colproc::A_FILME));
    EXPECT_TRUE(conta->GridProcedimento->colunaVisivel(colproc::INCIDENCIA));
    conta->VldoFilme1->setChecked(false);
    conta->VldoFilme1Click();
    EXPECT_FALSE(conta->GridProcedimento->colunaVisivel(colproc::A_FILME));
}

}  // namespace
}  // namespace paginascontatest
