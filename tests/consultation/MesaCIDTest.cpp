// The diagnosis chosen in the CID lookup, and the protocol's drugs brought into the
// oncology record.
#include <QPushButton>
#include <QTabWidget>

#include "MesaFixture.h"
#include "data/consulta/pickers/xConsultaCID.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/Statement.h"

namespace {

using mesatest::MesaTest;

class MesaCID : public MesaTest {
protected:
    void SetUp() override
    {
        MesaTest::SetUp();
        support::insertRow(db(), "CID", {{"CID10", "C50"}, {"DESCR", "NEOPLASIA MALIGNA DA MAMA"}});
        support::insertRow(db(), "CIDPROT1", {{"INDICE", 1}, {"TITULO", "AC-T"}});
        const char* drogas[] = {"DOXORRUBICINA", "CICLOFOSFAMIDA", "PACLITAXEL"};
        for (int i = 0; i < 3; ++i)
            support::insertRow(db(), "CIDPROT2", {{"INDICE", i + 1}, {"CODCIDPROT1", 1}, {"DROGA", 100 + i},
                                                  {"VIA", "EV"}, {"OBSERVACAO", drogas[i]}, {"CICLO", "21 DIAS"}});
        support::insertRow(db(), "CIDPROTAMARRA", {{"CID", "C50"}, {"PROTOCOLO", 1}});
        codigocps = atendimento();
        posiciona(codigocps);
        Ganchos_CPSMed().RegistroOncologicoAtual = [this](TCad_CPSMed&) { return registro; };
        Ganchos_CPSMed().IncluiItemOncologico = [this](TCad_CPSMed&, const QVariantMap& item) { itens.append(item); };
    }
    void TearDown() override
    {
        DestroiConsultaCID();
        MesaTest::TearDown();
    }
    // The lookup answered on the protocols tab with the code's protocol.
    void escolheProtocolo()
    {
        modal.answer<TConsultaCID>([](TConsultaCID& f) {
            f.w_Busca->setText("C50");
            f.Pesquisa();
            f.PageControl1->setCurrentIndex(TConsultaCID::Protocolos);
            f.BitBtn1->click();
        });
    }
    QVariant cid() { return coluna("CPS1", "A_CID", "CODIGOCPS", codigocps); }
    int codigocps = 0;
    int registro = 44;
    QList<QVariantMap> itens;
};

TEST_F(MesaCID, aProtocolOfThreeDrugsAddsThreeItemsToTheOncologyRecordAndStoresTheCode)
{
    TCad_CPSMed& m = criaMesa();
    escolheProtocolo();
    dialogs.expect(ui::Confirmation, "O sistema lançará os itens do protocolo na prescrição, deseja continuar?",
                   ui::Button::Yes);
    dialogs.expect(ui::Warning, "Protocolo inserido com sucesso!");
    m.SpeedButton1Click();
    ASSERT_EQ(itens.size(), 3);
    EXPECT_EQ(itens[0].value("DROGA").toInt(), 100);
    EXPECT_EQ(itens[2].value("OBSERVACAO").toString(), "PACLITAXEL");
    EXPECT_EQ(itens[1].value("VIA").toString(), "EV");
    EXPECT_EQ(itens[1].value("CICLO").toString(), "21 DIAS");
    for (const QVariantMap& i : itens)
        EXPECT_EQ(i.value("CPSONCO").toInt(), 44);
    EXPECT_EQ(cid().toString(), "C50");
    EXPECT_EQ(Dados->CPS1->state(), db::State::Browse);
}

TEST_F(MesaCID, answeringNoAddsNothingAndLeavesTheCodeUnsaved)
{
    TCad_CPSMed& m = criaMesa();
    escolheProtocolo();
    dialogs.expect(ui::Confirmation, "O sistema lançará os itens do protocolo na prescrição, deseja continuar?",
                   ui::Button::No);
    m.SpeedButton1Click();
    EXPECT_TRUE(itens.isEmpty());
    EXPECT_EQ(Dados->CPS1->field("A_CID").asString(), "C50");
    EXPECT_EQ(Dados->CPS1->state(), db::State::Edit);
    EXPECT_TRUE(cid().toString().isEmpty());
    Dados->CPS1->cancel();
}

TEST_F(MesaCID, withoutAnOncologyRecordTheInsertionIsRefusedAndTheCodeStays)
{
    registro = 0;
    TCad_CPSMed& m = criaMesa();
    escolheProtocolo();
    dialogs.expect(ui::Confirmation, "O sistema lançará os itens do protocolo na prescrição, deseja continuar?",
                   ui::Button::Yes);
    dialogs.expect(ui::Information, "Não existe registro oncológico neste atendimento");
    m.SpeedButton1Click();
    EXPECT_TRUE(itens.isEmpty());
    EXPECT_EQ(Dados->CPS1->field("A_CID").asString(), "C50");
    Dados->CPS1->cancel();
}

TEST_F(MesaCID, aCodeFromTheWholeTableIsWrittenWithoutQuestion)
{
    TCad_CPSMed& m = criaMesa();
    modal.answer<TConsultaCID>([](TConsultaCID& f) {
        f.PageControl1->setCurrentIndex(TConsultaCID::Geral);
        f.w_Busca->setText("C50");
        f.Pesquisa();
        f.BitBtn1->click();
    });
    m.SpeedButton1Click();
    EXPECT_EQ(Dados->CPS1->field("A_CID").asString(), "C50");
    EXPECT_TRUE(itens.isEmpty());
    Dados->CPS1->cancel();
}

}  // namespace
