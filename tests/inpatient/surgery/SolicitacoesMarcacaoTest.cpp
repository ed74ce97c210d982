// The authorization request items of a surgery booking follow the state it is saved in, and
// the request the booking was made for takes its day.
#include "CirurgiaFixture.h"

namespace cirurgiatest {
namespace {

class Solicitacoes : public Cirurgia {
protected:
    QVariant pedido(int tipo = 1)
    {
        return support::insertRow(db(), "SOLICITAGUIA", {{"TIPOGUIA", tipo}, {"CODIGOPAC", 1}}, "NUMERO");
    }
    qint64 item(const QVariant& doPedido, const QVariant& numero, int status)
    {
        return support::insertRow(db(), "SOLICITAGUIA2",
                                  {{"CODIGOCPS2", doPedido}, {"MARCACAO", numero}, {"STATUS", status}, {"CODIGOAMB", "31000000"}},
                                  "INDICE")
            .toLongLong();
    }
    int status(qint64 indice) { return coluna("SOLICITAGUIA2", "STATUS", "INDICE", indice).toInt(); }
};

TEST_F(Solicitacoes, theItemsTakeTheStatusOfTheSavedState)
{
    const struct {
        const char* feito;
        int status;
    } casos[] = {{"0", 3}, {"1", 5}, {"2", 2}, {"8", 1}};
    for (const auto& c : casos) {
        const qint64 n = marcacao(Dia, QTime(8, 0), {{"MOTIVOCANCELA", 3}});
        const qint64 i = item(pedido(), n, 1);
        TMarcacCirurgica& f = abre(Dia);
        ASSERT_TRUE(f.MarcaCirurgia->locate("NUMERO", n));
        f.MarcaCirurgia->edit();
        f.MarcaCirurgia->field("FEITO").setValue(c.feito);
        f.GravarClick();
        EXPECT_EQ(status(i), c.status) << c.feito;
        TMarcacCirurgica::Destroi();
    }
}

TEST_F(Solicitacoes, aStateCancelledBeforeSavingLeavesTheItemsAsTheyWere)
{
    const qint64 n = marcacao(Dia, QTime(8, 0));
    const qint64 i = item(pedido(), n, 3);
    TMarcacCirurgica& f = abre(Dia);
    f.MarcaCirurgia->edit();
    f.MarcaCirurgia->field("FEITO").setValue("1");
    f.CancelarClick();
    EXPECT_EQ(status(i), 3);
    EXPECT_EQ(col(n, "FEITO").toString(), "0");
}

TEST_F(Solicitacoes, theRequestOfTheBookingTakesItsDayAndADoneBookingKeepsItsItemsDone)
{
    const QVariant p = pedido();
    const qint64 ligado = item(p, QVariant(), 1);
    const qint64 n = marcacao(Dia, QTime(8, 0), {{"SOLICITAGUIA", p}, {"FEITO", "1"}});
    const qint64 daMarcacao = item(p, n, 1);
    TMarcacCirurgica& f = abre(Dia);
    f.MarcaCirurgia->edit();
    f.GravarClick();
    EXPECT_EQ(status(ligado), 3);
    EXPECT_EQ(coluna("SOLICITAGUIA2", "DATAMARCACAO", "INDICE", ligado).toDateTime().date(), Dia);
    EXPECT_EQ(status(daMarcacao), 5);
}

}  // namespace
}  // namespace cirurgiatest
