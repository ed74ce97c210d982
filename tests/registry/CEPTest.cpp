// The postal-code registry and the postal-code search on the postal-code database.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "RegistroFixture.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/Modal.h"
#include "platform/ui/testing/EscolheNaLista.h"
#include "registry/xCEP.h"
#include "registry/xDadosCEP.h"
#include "registry/xPesquisaCEP.h"

namespace registrotest {
namespace {

// Fixture for the postal-code registry. Rows of the main database go in through linha() and rows
// of the postal-code database through linhaCEP(); the registry runs modally, so a test hands its
// steps to noCadastro() and checks the stored result after that returns.
class CEPTest : public RegistroTest {
protected:
    void preparaBanco() override
    {
        linha("CADUF", {{"UFCOD", "29"}, {"UFSIGLA", "BA"}, {"UFNOME", "BAHIA"}});
        linha("CADUF", {{"UFCOD", "35"}, {"UFSIGLA", "SP"}, {"UFNOME", "SAO PAULO"}});
    }
    void TearDown() override
    {
        // Both forms live in globals that outlast a test object, so they are destroyed here,
        // before the base fixture takes down what it set up.
        DestroiCEP();
        DestroiPesquisaCEP();
        RegistroTest::TearDown();
    }

    void cep(const char* uf, const char* cidade, const char* bairro, const char* rua, const char* codigo)
    {
        linhaCEP("CEP", {{"UFE_SG", uf}, {"LOC_NO", cidade}, {"BAI_NO", bairro}, {"LOG_NO", rua}, {"CEP", codigo}});
    }
    int linhasCEP(const QString& codigo)
    {
        // Another attachment sees only what was committed.
        db::Database outra(QStringLiteral("outra"));
        outra.setDatabaseName(cepDb().databaseName());
        return support::countRows(outra, "CEP", "CEP = :C", {{"C", codigo}});
    }
    // Shows the registry and runs the steps inside it.
    void noCadastro(const std::function<void(TCEP&)>& passos)
    {
        // The steps are registered before exec(), since they run inside it. An ASSERT that fails
        // in a test's void lambda leaves only that lambda: the 2 is still returned, the form
        // closes and the test goes on after noCadastro().
        modal.answer<TCEP>([&](TCEP& f) {
            passos(f);
            return 2;
        });
        ui::Modal::exec(*CriaCEP());
    }
    static db::DataSet& tabela() { return *DadosCEP->CEP; }
};

TEST_F(CEPTest, itemDoEstadoGravaASigla)
{
    noCadastro([&](TCEP& f) {
        EXPECT_EQ(f.windowTitle(), "Cadastro de C.E.P.");
        ASSERT_EQ(f.w_UF->count(), 2);
        EXPECT_EQ(f.w_UF->itemText(0), "BA - BAHIA");
        EXPECT_TRUE(tabela().active());
        EXPECT_TRUE(tabela().isEmpty());
        // An open but empty table leaves inclusion as the way forward: there is no row to change
        // yet, so Alterar stays off until the first Confirmar.
        EXPECT_TRUE(f.Incluir->isEnabled());
        EXPECT_FALSE(f.Alterar->isEnabled());
        f.Incluir->click();
        EXPECT_FALSE(f.Incluir->isEnabled());
        EXPECT_TRUE(f.Confirmar->isEnabled());
        const int item = f.w_UF->findText("BA - BAHIA");
        // The item is picked in the list as a user does it, because the point is the write to the
        // dataset: the item reads "BA - BAHIA" and the field receives only "BA".
        ui::testing::escolheNaLista(*f.w_UF, item);
        EXPECT_EQ(tabela().field("UFE_SG").asString(), "BA");
        tabela().field("CEP").setValue(QStringLiteral("44001000"));
        tabela().field("LOC_NO").setValue(QStringLiteral("FEIRA DE SANTANA"));
        f.Confirmar->click();
        EXPECT_EQ(tabela().state(), db::State::Browse);
        EXPECT_TRUE(f.Alterar->isEnabled());
        EXPECT_FALSE(f.Confirmar->isEnabled());
    });
    EXPECT_EQ(linhasCEP("44001000"), 1);
}

TEST_F(CEPTest, alterarFicaEmEdicaoAteConfirmarOuCancelar)
{
    cep("BA", "SALVADOR", "CENTRO", "RUA CHILE", "40020000");
    dialogs.expectInput("Digite o CEP que deseja buscar", QStringLiteral("40020000"));
    noCadastro([&](TCEP& f) {
        f.BuscaCEP->click();
        ASSERT_EQ(tabela().field("LOG_NO").asString(), "RUA CHILE");
        f.Alterar->click();
        // Alterar only opens the edit. The row stays in Edit, with Excluir off, until one of the
        // two closing buttons is pressed.
        EXPECT_EQ(tabela().state(), db::State::Edit);
        EXPECT_TRUE(f.Confirmar->isEnabled());
        EXPECT_TRUE(f.NaoConfirmar->isEnabled());
        EXPECT_FALSE(f.Excluir->isEnabled());
        f.NaoConfirmar->click();
        EXPECT_EQ(tabela().state(), db::State::Browse);
    });
}

TEST_F(CEPTest, codigoComPontoETracoNaoAchaESimComecaUmaLinhaComEle)
{
    cep("BA", "SALVADOR", "CENTRO", "RUA CHILE", "40020000");
    // The stored code is 40020000 and the typed text is looked up with its punctuation, so it
    // misses. The three dialogs are queued in the order the two searches raise them.
    dialogs.expectInput("Digite o CEP que deseja buscar", QStringLiteral("40.020-000"));
    dialogs.expect(ui::Confirmation, "CEP não encontrado!\rGostaria de cadastrá-lo?", ui::Button::Yes);
    dialogs.expectInput("Digite o CEP que deseja buscar", QStringLiteral("   "));
    noCadastro([&](TCEP& f) {
        f.BuscaCEP->click();
        EXPECT_EQ(tabela().state(), db::State::Insert);
        // The new row starts with the text exactly as typed, dot and dash included.
        EXPECT_EQ(tabela().field("CEP").asString(), "40.020-000");
        f.NaoConfirmar->click();
        // A blank answer does nothing.
        f.BuscaCEP->click();
        EXPECT_EQ(tabela().state(), db::State::Browse);
    });
}

TEST_F(CEPTest, excluirPerguntaEApagaDeVez)
{
    cep("BA", "SALVADOR", "CENTRO", "RUA CHILE", "40020000");
    dialogs.expectInput("Digite o CEP que deseja buscar", QStringLiteral("40020000"));
    // Two answers for two clicks: the No must leave the row in place, the Yes empties the table.
    // The count after the form closes comes from another connection, so it also shows that the
    // deletion was committed.
    dialogs.expect(ui::Confirmation, "Excluir Registro?", ui::Button::No);
    dialogs.expect(ui::Confirmation, "Excluir Registro?", ui::Button::Yes);
    noCadastro([&](TCEP& f) {
        f.BuscaCEP->click();
        f.Excluir->click();
        EXPECT_FALSE(tabela().isEmpty());
        f.Excluir->click();
        EXPECT_TRUE(tabela().isEmpty());
        EXPECT_FALSE(f.Excluir->isEnabled());
    });
    EXPECT_EQ(linhasCEP("40020000"), 0);
}

// Adds the search form to the fixture, over two states, three cities and four postal codes.
// "Centro" of FEIRA DE SANTANA is in mixed case so that the tests can tell whether the district
// search minds case.
class PesquisaCEPTest : public CEPTest {
protected:
    void SetUp() override
    {
        CEPTest::SetUp();
        linhaCEP("LOG_FAIXA_UF", {{"UFE_SG", "BA"}, {"UFE_NO", "BAHIA"}});
        linhaCEP("LOG_FAIXA_UF", {{"UFE_SG", "SP"}, {"UFE_NO", "SAO PAULO"}});
        linhaCEP("LOG_LOCALIDADE", {{"LOC_NO", "FEIRA DE SANTANA"}, {"UFE_SG", "BA"}});
        linhaCEP("LOG_LOCALIDADE", {{"LOC_NO", "SALVADOR"}, {"UFE_SG", "BA"}});
        linhaCEP("LOG_LOCALIDADE", {{"LOC_NO", "SAO PAULO"}, {"UFE_SG", "SP"}});
        cep("BA", "SALVADOR", "CENTRO", "RUA CHILE", "40020000");
        cep("BA", "SALVADOR", "BARRA", "AVENIDA OCEANICA", "40140000");
        cep("BA", "FEIRA DE SANTANA", "Centro", "RUA SALES BARBOSA", "44001000");
        cep("SP", "SAO PAULO", "CENTRO", "PRACA DA SE", "01001000");
        // Created last, so the rows are already there whenever the form reads its lists.
        CriaPesquisaCEP();
    }
    static TPesquisaCEP& f() { return *PesquisaCEP; }
    // The postal codes listed, in order of code (the search itself has no order).
    static QStringList codigos()
    {
        QStringList c = dadostest::coluna(*PesquisaCEP->qPesquisa, "CEP");
        c.sort();
        return c;
    }
    // Calls the timer's handler eleven times instead of waiting for real time to pass. That is
    // enough ticks for typed text to be searched; after Return a single tick does it.
    static void espera()
    {
        for (int i = 0; i < 11; ++i)
            f().TempoTimer();
    }
};

TEST_F(PesquisaCEPTest, bairroDigitadoListaOsDoEstadoEDaCidadeEscolhida)
{
    modal.answer<TPesquisaCEP>([](TPesquisaCEP& p) {
        EXPECT_EQ(p.ComboBox1->currentText(), "BA");
        EXPECT_EQ(p.ComboBox2->currentText(), "SALVADOR");
        EXPECT_EQ(p.ComboBox2->count(), 2);
        QTest::keyClicks(p.w_Bairro, "centro");
        EXPECT_EQ(p.w_Bairro->text(), "CENTRO");
        espera();
        // Of the three BA rows, 40140000 is in BARRA and 44001000 belongs to another city, which
        // leaves one.
        EXPECT_EQ(codigos(), QStringList{"40020000"});

        // No city chosen: every district of the state containing the text.
        p.ComboBox2->setCurrentIndex(-1);
        QTest::keyClick(p.w_Bairro, Qt::Key_Return);
        p.TempoTimer();
        // 44001000 joins because "Centro" matches CENTRO without regard to case; 01001000 stays
        // out because the state is still BA.
        EXPECT_EQ(codigos(), (QStringList{"40020000", "44001000"}));
        p.BitBtn1->click();
    });
    EXPECT_EQ(ui::Modal::exec(f()), 1);
    // The chosen row is read from the query after the form has closed, which is how a caller gets
    // the address.
    EXPECT_EQ(f().qPesquisaCEP->asString(), "40020000");
    EXPECT_EQ(f().qPesquisaCidade->asString(), "SALVADOR");
    EXPECT_EQ(f().qPesquisaUF->asString(), "BA");
}

TEST_F(PesquisaCEPTest, outroEstadoTrocaAsCidadesEEscFechaSemEscolha)
{
    modal.answer<TPesquisaCEP>([](TPesquisaCEP& p) {
        p.ComboBox1->setCurrentIndex(p.ComboBox1->findText("SP"));
        EXPECT_EQ(p.ComboBox2->count(), 1);
        EXPECT_EQ(p.ComboBox2->itemText(0), "SAO PAULO");
        // A change of state leaves no city chosen, so the search below covers the whole of SP.
        EXPECT_EQ(p.ComboBox2->currentIndex(), -1);
        p.Buscar->click();
        EXPECT_EQ(codigos(), QStringList{"01001000"});
        QTest::keyClick(p.w_Endereco, Qt::Key_Escape);
    });
    EXPECT_EQ(ui::Modal::exec(f()), 2);
    modal.answer<TPesquisaCEP>([](TPesquisaCEP& p) {
        // The last results stay; "&Fechar" closes with 3.
        EXPECT_EQ(codigos(), QStringList{"01001000"});
        p.BitBtn2->click();
    });
    EXPECT_EQ(ui::Modal::exec(f()), 3);
}

TEST_F(PesquisaCEPTest, semTextoOTempoNaoBusca)
{
    modal.answer<TPesquisaCEP>([](TPesquisaCEP& p) {
        QTest::keyClick(p.w_Endereco, Qt::Key_Return);
        p.TempoTimer();
        // Return with an empty box must not open the query, even when the timer ticks afterwards.
        EXPECT_FALSE(p.qPesquisa->active());
        QTest::keyClicks(p.w_Endereco, "chile");
        espera();
        EXPECT_EQ(codigos(), QStringList{"40020000"});
        return 2;
    });
    ui::Modal::exec(f());
}

}  // namespace
}  // namespace registrotest
