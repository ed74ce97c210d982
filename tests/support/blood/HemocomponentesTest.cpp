// The blood-component requests: only the author changes or deletes one, the programmed
// modality needs its date and time, and the prints offered follow the company's state.
#include <QMdiArea>
#include <QPushButton>

#include "consultation/fichas/FichasFixture.h"
#include "consultation/fichas/xFicha_hemoba2.h"
#include "fixtures/Rows.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "support/blood/xCad_Hemocomponentes.h"
#include "support/images/xLigaBancoImagens.h"
#include "data/xBancoImagensQuadro.h"

namespace hemocomponentestest {
namespace {

// The form is a single instance reached through Abre() and Instancia(), so no test builds one
// itself. The MDI area it opens in is a member of the fixture and is created anew for each test.
class Hemocomponentes : public fichastest::FichasTest {
protected:
    // The form is deleted while the base fixture and the MDI area are still there, because members
    // are destroyed after TearDown. Deleting a null pointer does nothing, so a test that opened no
    // form ends normally too.
    void TearDown() override
    {
        delete TCad_Hemocomponentes::Instancia();
        fichastest::FichasTest::TearDown();
    }
    // Stores a request of the fixture's attendance dated 2026-03-02 08:00, with the given user in
    // USER1, and returns the CODIGO it was stored under. USER1 is the column the ownership rule is
    // tested with, so pass kUsuario for a request the logged user may change.
    int pedido(int autor, const QVariantMap& colunas = {})
    {
        const int codigo = support::insertRow(db(), "HEMOCOMPONENTE",
                                              junta({{"CODIGOCPS", kAtendimento}, {"DATA", QDate(2026, 3, 2)},
                                                     {"HORA", QTime(8, 0)}, {"USER1", autor}},
                                                    colunas),
                                              "CODIGO")
                               .toInt();
        // The row is committed while the transaction context stays open, so the fixture can go on
        // using the same default transaction.
        db().defaultTransaction().commitRetaining();
        return codigo;
    }
    // Calling it again does not replace the form: cadaAberturaVoltaAoAtendimento goes on using its
    // first reference after a second call, so it depends on the same instance being kept.
    TCad_Hemocomponentes& abre()
    {
        TCad_Hemocomponentes::Abre(area, kAtendimento);
        return *TCad_Hemocomponentes::Instancia();
    }
    QMdiArea area;
};

// Both sides of the ownership rule: a request by user 20 can be read and printed but not changed
// or deleted, and one by kUsuario can be edited and saved.
TEST_F(Hemocomponentes, pedidoDeOutroUsuarioSoSeVeEImprime)
{
    atendimento({});
    const int codigo = pedido(20, {{"HT", "30"}});
    TCad_Hemocomponentes& f = abre();
    ASSERT_EQ(f.Hemo->field("CODIGO").asInteger(), codigo);
    EXPECT_TRUE(f.Rev4->isEnabled());
    FichasHemoba fichas;
    EXPECT_TRUE(fichas.PreparaRev4(codigo));

    // Expected dialogs are scripted before the call that raises them. The refusal of a change and
    // that of a deletion differ by one word ("registro" and "o registro"), so the two texts can't
    // be shared.
    dialogs.expect(ui::Warning, QString::fromUtf8("Só é possivel alterar/excluir registro que você mesmo criou"));
    EXPECT_THROW(f.change(), db::Abort);
    EXPECT_EQ(f.Hemo->state(), db::State::Browse);
    // Deleting takes two dialogs in this order: the question, answered Yes here, and then the
    // refusal. With a No the test would not show that authorship is what stops the deletion.
    dialogs.expect(ui::Confirmation, "Excluir Registro?", ui::Button::Yes);
    dialogs.expect(ui::Warning, QString::fromUtf8("Só é possivel alterar/excluir o registro que você mesmo criou"));
    EXPECT_THROW(f.remove(), db::Abort);
    EXPECT_EQ(support::countRows(db(), "HEMOCOMPONENTE"), 1);

    // The author changes it, and the change is stamped.
    const int meu = pedido(kUsuario);
    // The second request was stored after the form had loaded, so the data is loaded again before
    // last() can reach it. The ASSERT below guards the assumption that the newest request sorts
    // last.
    f.Carrega(kAtendimento);
    f.Hemo->last();
    ASSERT_EQ(f.Hemo->field("CODIGO").asInteger(), meu);
    f.change();
    ASSERT_EQ(f.Hemo->state(), db::State::Edit);
    f.Hemo->field("HB").setValue("9");
    f.confirm();
    // USER2 receives the user who made the change. Both values are read from the table and not
    // from the form, so they prove that confirm() stored them.
    EXPECT_EQ(coluna("HEMOCOMPONENTE", "USER2", "CODIGO", meu).toInt(), kUsuario);
    EXPECT_EQ(coluna("HEMOCOMPONENTE", "HB", "CODIGO", meu).toString(), "9");
}

// Modality "1" needs both the date and the time. The messages come one per confirm(), date first,
// and confirm() returns without throwing, so the record stays in Insert and can be completed.
TEST_F(Hemocomponentes, programadaExigeDataEHora)
{
    atendimento({});
    TCad_Hemocomponentes& f = abre();
    f.include();
    ASSERT_EQ(f.Hemo->state(), db::State::Insert);
    EXPECT_EQ(f.Hemo->field("CODIGOCPS").asInteger(), kAtendimento);
    EXPECT_EQ(f.Hemo->field("USER1").asInteger(), kUsuario);
    EXPECT_EQ(f.Hemo->field("DATA").asDate(), QDate::currentDate());
    f.Hemo->field("MODALIDADE_TRANFU").setValue("1");
    dialogs.expect(ui::Information, "informe a Data Programada");
    f.confirm();
    // With the date filled in, the next confirm() gets past the first check and stops at the time.
    // The time is never filled in this test.
    f.Hemo->field("DATAPROGRAMADO").setValue(QDate(2026, 3, 5));
    dialogs.expect(ui::Information, "informe a Hora Programada");
    f.confirm();
    EXPECT_EQ(f.Hemo->state(), db::State::Insert);
    EXPECT_EQ(support::countRows(db(), "HEMOCOMPONENTE"), 0);
    // The same unsaved record goes through once the modality is "2", although its programmed time
    // is still empty. This shows that the requirement hangs on the modality and not on the two
    // fields alone.
    f.Hemo->field("MODALIDADE_TRANFU").setValue("2");
    f.confirm();
    EXPECT_EQ(f.Hemo->state(), db::State::Browse);
    EXPECT_EQ(support::countRows(db(), "HEMOCOMPONENTE", "MODALIDADE_TRANFU = '2'"), 1);
}

// The diagnosis is checked when the field is set, not when the record is posted: setValue() itself
// throws. An unknown code (Z99) and a known one with ATIVO = 'N' (B01) give different messages.
TEST_F(Hemocomponentes, cidDesconhecidoOuInativoRecusado)
{
    atendimento({});
    support::insertRow(db(), "CID", {{"CID10", "A09"}, {"DESCR", "DIARREIA"}, {"ATIVO", "S"}});
    support::insertRow(db(), "CID", {{"CID10", "B01"}, {"DESCR", "VARICELA"}, {"ATIVO", "N"}});
    db().defaultTransaction().commitRetaining();
    TCad_Hemocomponentes& f = abre();
    f.include();
    dialogs.expect(ui::Error, QString::fromUtf8("Cid-10 não cadastrado."));
    EXPECT_THROW(f.Hemo->field("CID_HEMO").setValue("Z99"), db::Abort);
    dialogs.expect(ui::Error, QString::fromUtf8("Definido como ATIVO=N no cadatro de C.I.D."));
    EXPECT_THROW(f.Hemo->field("CID_HEMO").setValue("B01"), db::Abort);
    // After two refusals the record is still being inserted, and the field takes an active code.
    f.Hemo->field("CID_HEMO").setValue("A09");
    EXPECT_EQ(f.Hemo->field("CID_HEMO").asString(), "A09");
}

// AplicaEstado() is called repeatedly on one open form, so each state must also undo what the
// previous one showed or hid.
TEST_F(Hemocomponentes, botoesPeloEstadoDaEmpresa)
{
    atendimento({});
    TCad_Hemocomponentes& f = abre();
    // BA shows Rev3 alone of the three, RJ shows FichaHemoRio and DataHoraHemoterapia, and SP
    // shows none of them. After RJ, the SP case proves that the RJ controls are hidden again.
    const struct {
        const char* uf;
        bool rev3, hemorio, hemoterapia;
    } casos[] = {{"BA", true, false, false}, {"RJ", false, true, true}, {"SP", false, false, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.uf);
        f.AplicaEstado(QString::fromLatin1(c.uf));
        // isHidden() is used because isVisible() is also false for a child whose window or tab is
        // not on screen, which would say nothing about AplicaEstado().
        EXPECT_EQ(!f.Rev3->isHidden(), c.rev3);
        EXPECT_EQ(!f.FichaHemoRio->isHidden(), c.hemorio);
        EXPECT_EQ(!f.DataHoraHemoterapia->isHidden(), c.hemoterapia);
        // The two date and time groups exclude each other: where DataHoraHemoterapia shows (RJ),
        // DataHoraProgramacao is hidden, and the other way round in BA and SP.
        EXPECT_EQ(!f.DataHoraProgramacao->isHidden(), !c.hemoterapia);
        EXPECT_FALSE(f.Rev4->isHidden());
        EXPECT_FALSE(f.Rev4Unica->isHidden());
        EXPECT_FALSE(f.Termo->isHidden());
    }
}

// The search by number finds the requests of the attendance shown only: another
// patient's request is neither shown nor printed under this one.
TEST_F(Hemocomponentes, cadaAberturaVoltaAoAtendimento)
{
    atendimento({});
    atendimento({}, kAtendimento + 1);
    // The request of the other attendance has the logged user as its author, so a refusal to find
    // it can't come from the ownership rule.
    const int outro = support::insertRow(db(), "HEMOCOMPONENTE",
                                         {{"CODIGOCPS", kAtendimento + 1}, {"USER1", kUsuario}}, "CODIGO")
                          .toInt();
    const int deste = pedido(kUsuario);
    TCad_Hemocomponentes& f = abre();
    dialogs.expectInput("Codigo...", QString::number(deste));
    f.BuscaNumero();
    EXPECT_EQ(f.Hemo->recordCount(), 1);
    EXPECT_EQ(f.Hemo->field("CODIGO").asInteger(), deste);
    // One number exists under another attendance and the other, 999, stands for no request. Both
    // must give the same warning and an empty data set, not the record shown before.
    for (const int numero : {outro, 999}) {
        SCOPED_TRACE(numero);
        dialogs.expectInput("Codigo...", QString::number(numero));
        dialogs.expect(ui::Warning, QString::fromUtf8("Ficha de Hemoderivados não encontrado!"));
        f.BuscaNumero();
        // Checking the script inside the loop ties a dialog that did not appear to the number
        // being searched.
        dialogs.verify();
        EXPECT_TRUE(f.Hemo->isEmpty());
    }
    // The failed search left the data set empty. Opening again must drop the number filter and
    // bring back the attendance's one request.
    abre();
    EXPECT_EQ(f.Hemo->recordCount(), 1);
    EXPECT_EQ(f.Hemo->field("CODIGO").asInteger(), deste);
}

// The images of a request are filed under "hemocomp" followed by its CODIGO, so request 12 would
// use "hemocomp12". Changing that prefix would cut the form off from images already stored under
// it.
TEST_F(Hemocomponentes, imagensArquivadasPeloNumeroDoPedido)
{
    LigaBancoImagens();
    atendimento({});
    const int codigo = pedido(kUsuario);
    TCad_Hemocomponentes& f = abre();
    f.PageControl->setCurrentWidget(f.TabImagens);
    EXPECT_EQ(f.BancoImagens1->tipoAberto(), QStringLiteral("hemocomp") + QString::number(codigo));
}

}  // namespace
}  // namespace hemocomponentestest
