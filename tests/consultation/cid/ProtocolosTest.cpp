// The treatment protocols of the CID registry: the picker's 18 titles, the editor's
// reversed navigation, the drugs' required columns, the bindings and their pickers.
#include <QMdiArea>
#include <QTabWidget>
#include <QTest>

#include "consultation/cid/Cid10.h"
#include "consultation/cid/xConsultaPROTOCOLOS.h"
#include "consultation/cid/xEditorProtocolo.h"
#include "data/consulta/pickers/xConsultaCID.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/testing/ScriptedModal.h"

namespace protocolostest {
namespace {

// Each test starts with 25 protocols, the code C50 and the registry window already open in `area`.
// The tests drive that window through `f`, while `modal` keeps the handlers that answer the
// pickers it opens; a handler has to be registered before the step that opens its picker.
class Protocolos : public dadostest::ProgramaTest {
protected:
    Protocolos() : ProgramaTest(1) {}
    void SetUp() override
    {
        ProgramaTest::SetUp();
        // The number is padded to two digits, 3 giving "PROTOCOLO 03", so that text order and
        // insertion order agree. INDICE is left out, and the tests count on it running from 1 to
        // 25 in this order.
        for (int i = 1; i <= 25; ++i)
            support::insertRow(db(), "CIDPROT1", {{"TITULO", QString("PROTOCOLO %1").arg(i, 2, 10, QChar('0'))}});
        support::insertRow(db(), "CID", {{"CID10", "C50"}, {"DESCR", "NEOPLASIA DA MAMA"}});
        entraMestre();
        TCad_Cid10::Mostra(area);
        f = TCad_Cid10::Instancia();
    }
    void TearDown() override
    {
        // The window goes first, while the database of the base fixture and `area` still exist.
        delete f;
        ProgramaTest::TearDown();
    }
    QMdiArea area;
    TCad_Cid10* f = nullptr;
    ui::testing::ScriptedModal modal;
};

TEST_F(Protocolos, seletorNuncaMostraMaisDe18)
{
    TConsultaProtocolos p;
    // No record count can be -1, so the final comparison with 18 also proves that the handler ran.
    int linhas = -1;
    modal.answer<TConsultaProtocolos>([&](TConsultaProtocolos& d) {
        linhas = d.Query1->recordCount();
        d.w_Busca->setText("PROTOCOLO 03");
        d.Pesquisa();
        EXPECT_EQ(d.Query1->field("TITULO").asString(), "PROTOCOLO 03");
        // The count stays at 18 after a search for one exact title: the search moves the list to
        // that title without narrowing it to the matching row.
        EXPECT_EQ(d.Query1->recordCount(), 18);
        d.w_Busca->setText("%2%");
        d.Pesquisa();
        EXPECT_EQ(d.Query1->recordCount(), 8);   // 02, 12, 20 to 25
        return 1;
    });
    // The handler's return value is the result of the picker's dialog, and ShowCid10 hands it on.
    EXPECT_EQ(p.ShowCid10(), 1);
    EXPECT_EQ(linhas, 18);
    // The last search left the picker on its first match, PROTOCOLO 02, whose INDICE is 2.
    EXPECT_EQ(p.CID10(), "2");
}

TEST_F(Protocolos, primeiroEUltimoDoEditor)
{
    TEditorProtocolo& e = *f->Editor;
    // The buttons are judged by INDICE and not by row position: Primeiro must reach 1 and Proximo
    // climb to 2, Ultimo must reach 25 and Anterior step down to 24.
    e.Primeiro->click();
    EXPECT_EQ(e.Protocolo->field("INDICE").asInteger(), 1);
    e.Proximo->click();
    EXPECT_EQ(e.Protocolo->field("INDICE").asInteger(), 2);
    e.Ultimo->click();
    EXPECT_EQ(e.Protocolo->field("INDICE").asInteger(), 25);
    e.Anterior->click();
    EXPECT_EQ(e.Protocolo->field("INDICE").asInteger(), 24);
}

TEST_F(Protocolos, novoProtocoloComDrogaSemCicloRecusada)
{
    TEditorProtocolo& e = *f->Editor;
    e.Incluir->click();
    e.Protocolo->field("TITULO").setValue("FOLFOX");
    e.Confirmar->click();
    ASSERT_EQ(e.Protocolo->state(), db::State::Browse);
    // The key is read after posting because the test never sets it.
    const int indice = e.Protocolo->field("INDICE").asInteger();
    EXPECT_GT(indice, 0);
    EXPECT_EQ(coluna("CIDPROT1", "USER1", "INDICE", indice).toInt(), 1);
    db::DataSet& d = *e.Drogas;
    d.append();
    d.field("DROGA").setValue(101);
    // The display text goes in through setText; the count below finds the row by the stored letter
    // Q.
    d.field("TIPODROGA").setText("Q - QUIMITERAPIA");
    d.field("DOSEPROTOCOLO").setValue("85");
    EXPECT_THROW(d.post(), db::DataError);
    // The refused post leaves the row in insertion with its values, so filling in CICLO is enough
    // to post it.
    EXPECT_EQ(d.state(), db::State::Insert);
    d.field("CICLO").setValue("14 dias");
    d.post();
    // CODCIDPROT1 was never set here: the new drug takes it from the protocol on show.
    EXPECT_EQ(support::countRows(db(), "CIDPROT2", "CODCIDPROT1 = :I AND TIPODROGA = 'Q'", {{"I", indice}}), 1);

    // Bound to a code, then listed with its title.
    f->Amarra->append();
    f->Amarra->field("CID").setValue("C50");
    f->Amarra->field("PROTOCOLO").setValue(indice);
    f->Amarra->post();
    f->AbreProtocolos();
    EXPECT_EQ(f->Amarra->field("DESCR").asString(), "FOLFOX");
}

TEST_F(Protocolos, amarraDeProtocoloApagadoSemDescricao)
{
    // No protocol has INDICE 99, as the seeded ones end at 25. The binding must still be listed,
    // with an empty title, and not drop out of the list.
    support::insertRow(db(), "CIDPROTAMARRA", {{"INDICE", 1}, {"CID", "C50"}, {"PROTOCOLO", 99}});
    f->AbreProtocolos();
    ASSERT_EQ(f->Amarra->recordCount(), 1);
    EXPECT_TRUE(f->Amarra->field("DESCR").asString().isEmpty());
}

TEST_F(Protocolos, f1NaAmarraNavegandoDeixaEmEdicaoComOCodigo)
{
    support::insertRow(db(), "CIDPROTAMARRA", {{"INDICE", 1}, {"CID", "A00"}, {"PROTOCOLO", 3}});
    f->AbreProtocolos();
    modal.answer<TConsultaCID>([](TConsultaCID& c) {
        EXPECT_TRUE(c.CID->locate("CID10", "C50"));
        return 1;
    });
    f->PageControl1->setCurrentWidget(f->TabProtocolos);
    f->PageProtocolos->setCurrentIndex(2);
    // F1 works on the grid's current cell, here the first column of the only binding.
    f->GradeAmarra->setCurrentIndex(f->GradeAmarra->model()->index(0, 0));
    QTest::keyClick(f->GradeAmarra, Qt::Key_F1);
    // The data set was only browsing, so the pick itself opened the edit. It stays unposted until
    // the post at the end.
    EXPECT_EQ(f->Amarra->state(), db::State::Edit);
    EXPECT_EQ(f->Amarra->field("CID").asString(), "C50");
    modal.answer<TConsultaProtocolos>([](TConsultaProtocolos& d) {
        d.Query1->first();
        d.Query1->next();
        return 1;
    });
    f->BuscaNaAmarra("PROTOCOLO");
    // The second row of the picker is INDICE 2, which replaces the 3 the binding was stored with.
    EXPECT_EQ(f->Amarra->field("PROTOCOLO").asInteger(), 2);
    f->Amarra->post();
    EXPECT_EQ(coluna("CIDPROTAMARRA", "CID", "INDICE", 1).toString(), "C50");
}

}  // namespace
}  // namespace protocolostest
