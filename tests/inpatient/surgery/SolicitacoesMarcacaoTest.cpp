// The authorization request items of a surgery booking follow the state it is saved in, and
// the request the booking was made for takes its day.
#include <QAction>

#include "CirurgiaFixture.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/GridColumn.h"

namespace cirurgiatest {
namespace {

// Saves surgery bookings through the schedule form and checks how the authorization requests
// behind them react. A request is a SOLICITAGUIA row; its items in SOLICITAGUIA2 point to it by
// CODIGOCPS2 and, where they belong to a booking, to that booking by MARCACAO. The cases store
// these rows first, open the day with abre, edit, and end with GravarClick or CancelarClick before
// reading the tables back. Further fixtures add an ini setting that brings the request number into
// the grid, and requests with materials that a save copies into the booking's OPME list.
class Solicitacoes : public Cirurgia {
protected:
    QVariant pedido(int tipo = 1)
    {
        return support::insertRow(db(), "SOLICITAGUIA", {{"TIPOGUIA", tipo}, {"CODIGOPAC", 1}}, "NUMERO");
    }
    // A null numero makes an item that hangs on the request alone, without a booking.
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
        // The item starts at 1 in each round, and the save sets it by FEITO: "0" gives 3, "1"
        // gives 5, "2" gives 2 and "8" gives 1.
        int status;
    } casos[] = {{"0", 3}, {"1", 5}, {"2", 2}, {"8", 1}};
    for (const auto& c : casos) {
        const qint64 n = marcacao(Dia, QTime(8, 0), {{"MOTIVOCANCELA", 3}});
        const qint64 i = item(pedido(), n, 1);
        TMarcacCirurgica& f = abre(Dia);
        // The bookings of earlier rounds stay on the same day and hour, so the new one has to be
        // found by its number.
        ASSERT_TRUE(f.MarcaCirurgia->locate("NUMERO", n));
        f.MarcaCirurgia->edit();
        f.MarcaCirurgia->field("FEITO").setValue(c.feito);
        f.GravarClick();
        EXPECT_EQ(status(i), c.status) << c.feito;
        // The next round inserts its booking before calling abre, and a form opened anew reads it.
        TMarcacCirurgica::Destroi();
    }
}

TEST_F(Solicitacoes, aStateCancelledBeforeSavingLeavesTheItemsAsTheyWere)
{
    const qint64 n = marcacao(Dia, QTime(8, 0));
    // Starting at 3 makes a stray update visible: saving FEITO "1" would have turned it into 5.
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
    // Two items of one request are treated differently by the same save. This one has no booking
    // and is reached through the booking's SOLICITAGUIA: it goes to 3 and takes the day. The other
    // names the booking itself and follows FEITO "1" to 5.
    const qint64 ligado = item(p, QVariant(), 1);
    const qint64 n = marcacao(Dia, QTime(8, 0), {{"SOLICITAGUIA", p}, {"FEITO", "1"}});
    const qint64 daMarcacao = item(p, n, 1);
    TMarcacCirurgica& f = abre(Dia);
    // No field is changed between edit and save; the save alone has to bring the items up to date.
    f.MarcaCirurgia->edit();
    f.GravarClick();
    EXPECT_EQ(status(ligado), 3);
    EXPECT_EQ(coluna("SOLICITAGUIA2", "DATAMARCACAO", "INDICE", ligado).toDateTime().date(), Dia);
    EXPECT_EQ(status(daMarcacao), 5);
}

}  // namespace
}  // namespace cirurgiatest

namespace cirurgiatest {
namespace {

// Same schedule with the ini key Autorizacao set to 1, which makes the NumAutorizacao field carry
// a value. The Solicitacoes fixture runs without the key and finds the field null.
class NumAutorizacao : public Cirurgia {
protected:
    QString configIni() const override { return QStringLiteral("[Marcacao]\nAutorizacao=1\n"); }
};

TEST_F(NumAutorizacao, theColumnShowsTheAdmissionRequestAndThePopupEntryTogglesIt)
{
    const qint64 n = marcacao(Dia, QTime(8, 0));
    // Both requests have an item on the booking, and the consultation, type 2, is stored first.
    // The field must pick the type 1 request and not simply the first one found.
    const QVariant consulta = support::insertRow(db(), "SOLICITAGUIA", {{"TIPOGUIA", 2}}, "NUMERO");
    const QVariant internacao = support::insertRow(db(), "SOLICITAGUIA", {{"TIPOGUIA", 1}}, "NUMERO");
    support::insertRow(db(), "SOLICITAGUIA2", {{"CODIGOCPS2", consulta}, {"MARCACAO", n}}, "INDICE");
    support::insertRow(db(), "SOLICITAGUIA2", {{"CODIGOCPS2", internacao}, {"MARCACAO", n}}, "INDICE");
    TMarcacCirurgica& f = abre(Dia);
    EXPECT_EQ(f.MarcaCirurgia->field("NumAutorizacao").asLargeInt(), internacao.toLongLong());
    // The columns are looked up by field name, so the test does not depend on their order in the
    // grid. The local coluna hides the fixture's helper of that name.
    int coluna = -1, nome = -1;
    const auto& colunas = f.GradeDia->columns();
    for (int i = 0; i < int(colunas.size()); ++i) {
        if (colunas[std::size_t(i)]->fieldName == QLatin1String("NumAutorizacao"))
            coluna = i;
        if (colunas[std::size_t(i)]->fieldName == QLatin1String("PACIENTE"))
            nome = i;
    }
    // Guards the calls below against the -1 of a column that was not found.
    ASSERT_GE(coluna, 0);
    EXPECT_TRUE(f.GradeDia->isColumnHidden(coluna));
    f.AcExibirSolicitacao->trigger();
    EXPECT_FALSE(f.GradeDia->isColumnHidden(coluna));
    EXPECT_FALSE(f.GradeDia->isColumnHidden(nome)) << "the patient name stays";
    f.AcExibirSolicitacao->trigger();
    EXPECT_TRUE(f.GradeDia->isColumnHidden(coluna));
}

TEST_F(Solicitacoes, withoutTheIniKeyTheRequestIsNotRead)
{
    const qint64 n = marcacao(Dia, QTime(8, 0));
    // The item would supply a number if the form looked for one, so the null below comes from the
    // absent ini key and not from absent data.
    item(pedido(), n, 3);
    TMarcacCirurgica& f = abre(Dia);
    EXPECT_TRUE(f.MarcaCirurgia->field("NumAutorizacao").isNull());
}

}  // namespace
}  // namespace cirurgiatest

namespace cirurgiatest {
namespace {

TEST_F(Solicitacoes, aRequestNumberOnANewBookingBringsItsPlanPatientAndCid)
{
    const int pac = paciente("JOANA");
    support::insertRow(db(), "CID", {{"CID10", "K80"}, {"DESCR", "COLELITIASE"}});
    const QVariant p = support::insertRow(db(), "SOLICITAGUIA",
                                          {{"TIPOGUIA", 1}, {"CODIGOPAC", pac}, {"CONVENIO", Plano}, {"A_CID", "K80"}}, "NUMERO");
    TMarcacCirurgica& f = abre(Dia);
    f.IncluirClick();
    db::DataSet& m = *f.MarcaCirurgia;
    dialogs.expect(ui::Information, "Solicitação não Encontrada");
    // No request has the number p + 100. Setting the field is enough to start the lookup, which
    // reports the failure and leaves the patient empty.
    clica([&] { m.field("SOLICITAGUIA").setValue(p.toInt() + 100); });
    EXPECT_TRUE(m.field("CODIGOPAC").isNull());
    // The valid number fills the plan, patient, name and CID at once, before any save.
    m.field("SOLICITAGUIA").setValue(p);
    EXPECT_EQ(m.field("CONVENIO").asInteger(), Plano);
    EXPECT_EQ(m.field("CODIGOPAC").asInteger(), pac);
    EXPECT_EQ(m.field("PACIENTE").asString(), "JOANA");
    EXPECT_EQ(m.field("CID").asString(), "K80");
    f.CancelarClick();

    // A stored booking takes the number without looking it up.
    const qint64 n = marcacao(Dia, QTime(9, 0));
    // The booking was inserted behind the open form, so the list is read again before it can be
    // located. The reference m still names the same dataset.
    f.ReabreMarcacoes();
    ASSERT_TRUE(m.locate("NUMERO", n));
    m.edit();
    // The same unknown number as above, but no dialog is announced this time: in an existing
    // booking the field is stored without a search.
    m.field("SOLICITAGUIA").setValue(p.toInt() + 100);
    EXPECT_TRUE(m.field("CODIGOPAC").isNull());
}

}  // namespace
}  // namespace cirurgiatest

namespace cirurgiatest {
namespace {

// Adds three catalogue products to the base data. Requests made here carry materials, and a save
// is expected to copy the product names into the DESCRICAO of the OPME rows.
class MateriaisDoPedido : public Cirurgia {
protected:
    void preparaBanco() override
    {
        Cirurgia::preparaBanco();
        support::insertRow(db(), "MATMED", {{"CODIGOMM", 501}, {"A_NOME", "PLACA DE TITANIO"}});
        support::insertRow(db(), "MATMED", {{"CODIGOMM", 502}, {"A_NOME", "PARAFUSO CORTICAL"}});
        support::insertRow(db(), "MATMED", {{"CODIGOMM", 503}, {"A_NOME", "TELA CIRURGICA"}});
    }
    QVariant pedido(const std::vector<std::pair<int, int>>& materiais)
    {
        const QVariant p = support::insertRow(db(), "SOLICITAGUIA", {{"TIPOGUIA", 1}, {"CODIGOPAC", 1}}, "NUMERO");
        // A product may be listed more than once; each pair becomes a row of its own.
        for (auto [produto, quantidade] : materiais)
            support::insertRow(db(), "SOLICITAGUIAMM",
                               {{"SOLICITAGUIA", p}, {"CODIGOMM", produto}, {"QUANTIDADE", quantidade}});
        return p;
    }
    // The booking's OPME rows as (product, quantity, description), in key order.
    QList<QStringList> opme(qint64 numero)
    {
        QList<QStringList> v;
        db::Statement q(db());
        // The order by key makes the result comparable as a whole list, row by row.
        q.setSql("SELECT CODIGOMM, QTDE, DESCRICAO FROM MARCACIROPME WHERE MARCACAO = :N ORDER BY INDICE");
        q.param("N").setValue(numero);
        q.execute();
        while (q.next())
            v << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
        return v;
    }
};

TEST_F(MateriaisDoPedido, savingTakesEachProductOfTheRequestOnceIntoTheOpmeList)
{
    // Product 501 is asked for twice, with 2 and then 7. The first row wins: the list gets
    // quantity 2, neither 7 nor the sum 9.
    const QVariant p = pedido({{501, 2}, {502, 10}, {501, 7}});
    const qint64 n = marcacao(Dia, QTime(8, 0), {{"SOLICITAGUIA", p}});
    TMarcacCirurgica& f = abre(Dia);
    ASSERT_TRUE(f.MarcaCirurgia->locate("NUMERO", n));
    f.MarcaCirurgia->edit();
    f.GravarClick();
    const QList<QStringList> esperado{{"501", "2", "PLACA DE TITANIO"}, {"502", "10", "PARAFUSO CORTICAL"}};
    EXPECT_EQ(opme(n), esperado);
    EXPECT_EQ(f.Opme->recordCount(), 2);   // the list shows them after the save
    // Saved again: the products the list holds are not taken twice.
    f.MarcaCirurgia->edit();
    f.GravarClick();
    EXPECT_EQ(opme(n), esperado);
}

TEST_F(MateriaisDoPedido, aProductAlreadyInTheListIsLeftAsItIs)
{
    const QVariant p = pedido({{501, 2}, {503, 1}});
    const qint64 n = marcacao(Dia, QTime(8, 0), {{"SOLICITAGUIA", p}});
    // The row is already in the list with quantity 9 and its own description. The request's
    // quantity 2 must not replace it, and only 503 is added, behind it.
    support::insertRow(db(), "MARCACIROPME", {{"MARCACAO", n}, {"CODIGOMM", 501}, {"QTDE", 9}, {"DESCRICAO", "JA NA LISTA"}});
    TMarcacCirurgica& f = abre(Dia);
    ASSERT_TRUE(f.MarcaCirurgia->locate("NUMERO", n));
    f.MarcaCirurgia->edit();
    f.GravarClick();
    EXPECT_EQ(opme(n), (QList<QStringList>{{"501", "9", "JA NA LISTA"}, {"503", "1", "TELA CIRURGICA"}}));
}

TEST_F(MateriaisDoPedido, aBookingWithoutRequestTakesNothing)
{
    // The request exists, but the booking does not name it in SOLICITAGUIA, so its material must
    // stay out.
    pedido({{501, 2}});
    const qint64 n = marcacao(Dia, QTime(8, 0));
    TMarcacCirurgica& f = abre(Dia);
    ASSERT_TRUE(f.MarcaCirurgia->locate("NUMERO", n));
    f.MarcaCirurgia->edit();
    f.GravarClick();
    EXPECT_TRUE(opme(n).isEmpty());
}

}  // namespace
}  // namespace cirurgiatest
