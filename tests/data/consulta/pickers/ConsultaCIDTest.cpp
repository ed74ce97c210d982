// The CID-10 picker: the table searched by code and description, the favourites of one
// user and the protocols linked to a code.
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "PickersFixture.h"
#include "data/consulta/pickers/xConsultaCID.h"
#include "platform/db/EngineError.h"

namespace pickerstest {
namespace {

// Drives the diagnosis picker over a handful of codes, favourites and protocols. CID is the
// searched table, CIDProf the favourites of the user in `usuario`, and ProtocolosCid the protocols
// tied to the current code. The open tab decides what BitBtn1 confirms, and the tests read it back
// through CID10() and `protocolo` once ShowCid10 has returned. The user is set after the picker is
// created and before it is opened. A favourite of user 8 is there to show that user 7 neither sees
// nor changes it.
class ConsultaCIDTest : public PickersTest {
protected:
    void SetUp() override
    {
        PickersTest::SetUp();
        cid("I10", "HIPERTENSAO ESSENCIAL (PRIMARIA)", "", "DIETA HIPOSSODICA");
        cid("I110", "DOENCA CARDIACA HIPERTENSIVA COM INSUFICIENCIA", "");
        cid("N40", "HIPERPLASIA DA PROSTATA", "1");
        cid("O800", "PARTO ESPONTANEO CEFALICO", "3");
        // The description contains I10 although the code does not, so a search for that code has
        // to find this row through its text.
        cid("J00", "NASOFARINGITE AGUDA I10 SEM RELACAO", "5");
        linha("CIDPROT1", {{"INDICE", 1}, {"TITULO", "PROTOCOLO DE HIPERTENSAO"}});
        linha("CIDPROT1", {{"INDICE", 2}, {"TITULO", "CRISE HIPERTENSIVA"}});
        // Linked to I10 below but given no rows in CIDPROT2, so it must not show up among the
        // protocols of that code.
        linha("CIDPROT1", {{"INDICE", 3}, {"TITULO", "SEM ITENS"}});
        linha("CIDPROT2", {{"INDICE", 1}, {"CODCIDPROT1", 1}});
        linha("CIDPROT2", {{"INDICE", 2}, {"CODCIDPROT1", 1}});
        linha("CIDPROT2", {{"INDICE", 3}, {"CODCIDPROT1", 2}});
        linha("CIDPROTAMARRA", {{"CID", "I10"}, {"PROTOCOLO", 1}});
        linha("CIDPROTAMARRA", {{"CID", "I10"}, {"PROTOCOLO", 2}});
        linha("CIDPROTAMARRA", {{"CID", "I10"}, {"PROTOCOLO", 3}});
        linha("CIDPROTAMARRA", {{"CID", "N40"}, {"PROTOCOLO", 2}});
        linha("CIDPROF", {{"A_MEDICOS", 8}, {"CID10", "N40"}});
        CriaConsultaCID();
        ConsultaCID->usuario = "7";
    }
    void TearDown() override
    {
        DestroiConsultaCID();
        PickersTest::TearDown();
    }
    void cid(const char* codigo, const char* descr, const char* sexo, const char* tratamento = "")
    {
        linha("CID", {{"CID10", codigo}, {"DESCR", descr}, {"RESTRSEXO", sexo}, {"TRATAMENTO", tratamento}});
    }
    // Counts in the table itself and not in the picker's data set, so it proves what was really
    // stored.
    int favoritos(int dono) { return support::countRows(db(), "CIDPROF", "A_MEDICOS = :D", {{"D", dono}}); }
};

TEST_F(ConsultaCIDTest, buscaPeloCodigoEPelaDescricaoQueOContem)
{
    modal.answer<TConsultaCID>([](TConsultaCID& f) {
        EXPECT_EQ(f.CID->recordCount(), 5);
        // I10 matches by code and J00 by description. I110 does not match, because the characters
        // I10 never stand together in it.
        digita(f, "i10");
        EXPECT_EQ(coluna(*f.CID, "CID10"), (QStringList{"I10", "J00"}));
        // Rows come in order of description: DOENCA CARDIACA, code I110, precedes HIPERTENSAO,
        // code I10. HIPERPLASIA lacks the whole text and stays out.
        digita(f, "hiperten");
        EXPECT_EQ(coluna(*f.CID, "CID10"), (QStringList{"I110", "I10"}));
        // Esc does not close this picker.
        QTest::keyClick(f.w_Busca, Qt::Key_Escape);
        EXPECT_TRUE(f.isVisible());
        // Confirms the current row, which is the first of the last search, hence I110 below.
        f.BitBtn1->click();
    });
    ASSERT_EQ(ConsultaCID->ShowCid10(), 1);
    EXPECT_EQ(ConsultaCID->CID10(), QStringLiteral("I110"));
}

TEST_F(ConsultaCIDTest, sexoPelaRestricao)
{
    // Only "1" and "3" restrict a code to one sex; "5" and an empty restriction both mean no
    // limit.
    const std::pair<const char*, const char*> casos[] = {
        {"1", "Masculino"}, {"3", "Feminino"}, {"5", "Ambos"}, {"", "Ambos"}};
    for (const auto& [restricao, texto] : casos) {
        EXPECT_EQ(TConsultaCID::SexoDe(QString::fromLatin1(restricao)), QString::fromLatin1(texto)) << restricao;
    }
    modal.answer<TConsultaCID>([](TConsultaCID& f) {
        digita(f, "N40");
        // Sexo is worked out from RESTRSEXO, which is "1" for N40.
        EXPECT_EQ(f.CID->field("Sexo").asString(), QStringLiteral("Masculino"));
        f.BitBtn2->click();
    });
    EXPECT_EQ(ConsultaCID->ShowCid10(), 2);
}

TEST_F(ConsultaCIDTest, favoritoAdicionadoPeloBotaoERemovido)
{
    modal.answer<TConsultaCID>([&](TConsultaCID& f) {
        // The button adds the code of the current row, so the search must first make I10 current.
        digita(f, "I10");
        ASSERT_EQ(f.CID->field("CID10").asString(), QStringLiteral("I10"));
        f.BotaoFavorito->click();
        // The favourite is stored at the click, without waiting for the dialog to be confirmed.
        EXPECT_EQ(favoritos(7), 1);
        f.PageControl1->setCurrentIndex(TConsultaCID::Prediletos);
        EXPECT_FALSE(f.BotaoFavorito->isVisibleTo(&f));
        // The box still holds I10 from the first tab. It is emptied and the tab handler run again
        // so that the favourites are listed without that text; only I10 appears, as N40 belongs to
        // user 8.
        f.w_Busca->clear();
        f.PageControl1Change();
        EXPECT_EQ(coluna(*f.CIDProf, "CID10"), (QStringList{"I10"}));
        // A favourite row is inserted with just its owner and code; the description comes from the
        // CID table.
        EXPECT_EQ(f.CIDProf->field("DESCR").asString(), QStringLiteral("HIPERTENSAO ESSENCIAL (PRIMARIA)"));
        f.BitBtn1->click();
    });
    ASSERT_EQ(ConsultaCID->ShowCid10(), 1);
    EXPECT_EQ(ConsultaCID->CID10(), QStringLiteral("I10"));

    // The favourites remain open after the dialog closes, so the current one can be removed here.
    // The row of user 8 must survive.
    ConsultaCID->CIDProf->remove();
    EXPECT_EQ(favoritos(7), 0);
    EXPECT_EQ(favoritos(8), 1);
    EXPECT_TRUE(ConsultaCID->CIDProf->isEmpty());
}

TEST_F(ConsultaCIDTest, favoritoComCidDesconhecidoERecusado)
{
    modal.answer<TConsultaCID>([&](TConsultaCID& f) {
        f.PageControl1->setCurrentIndex(TConsultaCID::Prediletos);
        f.CIDProf->append();
        // The expected message is registered first, because the error is shown during setValue,
        // before the exception leaves it.
        dialogs.expect(ui::Error, "Cid-10 não cadastrado.");
        EXPECT_THROW(f.CIDProf->field("CID10").setValue("Z999"), db::Abort);
        // The refused value leaves the new row unfinished; cancelling drops it before the tab
        // changes.
        f.CIDProf->cancel();
        // On another tab the button has no code to add: nothing is left behind.
        f.PageControl1->setCurrentIndex(TConsultaCID::Protocolos);
        f.BotaoFavorito->click();
        // A data set still in insert state would hold an empty favourite that a later action could
        // store.
        EXPECT_NE(f.CIDProf->state(), db::State::Insert);
        f.BitBtn2->click();
    });
    EXPECT_EQ(ConsultaCID->ShowCid10(), 2);
    EXPECT_EQ(favoritos(7), 0);
}

TEST_F(ConsultaCIDTest, protocolosDoCidEscolhidoDevolvemCidEProtocolo)
{
    modal.answer<TConsultaCID>([](TConsultaCID& f) {
        digita(f, "I10");
        f.PageControl1->setCurrentIndex(TConsultaCID::Protocolos);
        // Titles are in alphabetical order, so protocol 2 comes before protocol 1. Protocol 1 has
        // two items but is listed once, and the one without items is left out.
        EXPECT_EQ(coluna(*f.ProtocolosCid, "TITULO"), (QStringList{"CRISE HIPERTENSIVA", "PROTOCOLO DE HIPERTENSAO"}));
        // Moves from protocol 2 to protocol 1, the number expected in `protocolo` afterwards.
        f.ProtocolosCid->next();
        f.BitBtn1->click();
    });
    ASSERT_EQ(ConsultaCID->ShowCid10(), 1);
    EXPECT_EQ(ConsultaCID->CID10(), QStringLiteral("I10"));
    EXPECT_EQ(ConsultaCID->protocolo, 1);

    // On the favourites tab the protocol stays as it was.
    linha("CIDPROF", {{"A_MEDICOS", 7}, {"CID10", "N40"}});
    modal.answer<TConsultaCID>([](TConsultaCID& f) {
        f.w_Busca->clear();
        f.PageControl1->setCurrentIndex(TConsultaCID::Prediletos);
        f.BitBtn1->click();
    });
    ASSERT_EQ(ConsultaCID->ShowCid10(), 1);
    EXPECT_EQ(ConsultaCID->CID10(), QStringLiteral("N40"));
    // N40 is linked to protocol 2 only, so the 1 is left from the first opening and says nothing
    // about the code just chosen.
    EXPECT_EQ(ConsultaCID->protocolo, 1);
}

}  // namespace
}  // namespace pickerstest
