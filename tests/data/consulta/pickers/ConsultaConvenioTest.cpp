// The health-plan picker: cards by contract situation, active-only and partial search,
// and the code read once after a choice.
#include <QCheckBox>
#include <QTest>

#include "PickersFixture.h"
#include "data/consulta/pickers/xConsultaConvenio.h"
#include "platform/ui/testing/MarcaCaixa.h"

namespace pickerstest {
namespace {

// Checks the health-plan picker against four plans whose LIBERADO is N, B, C or not given. The
// w_Ativos box limits the list to active plans, and w_BuscaParcial changes how the typed text is
// matched and how Up behaves in the grid. Some tests play a script through the modal runner;
// others call methods on the shared ConsultaConvenio without opening it. Plans are inserted before
// the picker is created, and the picker is destroyed before the base fixture.
class ConsultaConvenioTest : public PickersTest {
protected:
    void SetUp() override
    {
        PickersTest::SetUp();
        linha("CONVENIO", {{"CONVENIO", 1}, {"A_NOME", "AMIL SAUDE"}, {"LIBERADO", "N"}, {"ANS", "326305"}});
        linha("CONVENIO", {{"CONVENIO", 2}, {"A_NOME", "BRADESCO SAUDE"}, {"LIBERADO", "B"}});
        linha("CONVENIO", {{"CONVENIO", 3}, {"A_NOME", "CASSI"}, {"LIBERADO", "C"}});
        // Without LIBERADO the plan counts as active, just like N, and its card reads NORMAL.
        linha("CONVENIO", {{"CONVENIO", 4}, {"A_NOME", "UNIMED SALVADOR SAUDE"}});
        CriaConsultaConvenio();
    }
    void TearDown() override
    {
        DestroiConsultaConvenio();
        PickersTest::TearDown();
    }
    // Being static and reading the shared picker, it can be called from scripts that capture
    // nothing.
    static QStringList nomes() { return coluna(*ConsultaConvenio->Query1, "A_NOME"); }
};

TEST_F(ConsultaConvenioTest, soAtivoEBuscaParcialComDuasPalavras)
{
    modal.answer<TConsultaConvenio>([](TConsultaConvenio& f) {
        EXPECT_EQ(nomes(), (QStringList{"AMIL SAUDE", "UNIMED SALVADOR SAUDE"}));
        // The box starts ticked, so this click unticks it and brings in the blocked and cancelled
        // plans.
        f.w_Ativos->click();
        EXPECT_EQ(nomes(), (QStringList{"AMIL SAUDE", "BRADESCO SAUDE", "CASSI", "UNIMED SALVADOR SAUDE"}));
        f.w_BuscaParcial->setChecked(true);
        digita(f, "SALVADOR SAUDE");
        EXPECT_EQ(nomes(), (QStringList{"UNIMED SALVADOR SAUDE"}));
        // The words need not be adjacent: SALVADOR stands between them in the name. Both are
        // required, though, so AMIL SAUDE does not match on SAUDE alone.
        digita(f, "UNIMED SAUDE");
        EXPECT_EQ(nomes(), (QStringList{"UNIMED SALVADOR SAUDE"}));
        f.BitBtn1->click();
    });
    ASSERT_EQ(ConsultaConvenio->Show(), 1);
    EXPECT_EQ(ConsultaConvenio->CodigoConv(), 4);
    // The list closed at the first read.
    EXPECT_EQ(ConsultaConvenio->CodigoConv(), 0);
}

TEST_F(ConsultaConvenioTest, cartaoPelaSituacao)
{
    struct Caso {
        const char* nome;
        QColor cor;
        const char* situacao;
    };
    const Caso casos[] = {
        {"AMIL SAUDE", Qt::black, "Situação: NORMAL"},
        {"BRADESCO SAUDE", Qt::red, "Situação: BLOQUEADO TEMPORARIAMENTE"},
        {"CASSI", QColor(0x80, 0x00, 0x80), "Situação: NÃO TEM MAIS VINCULO (CANCELADO)"},
        {"UNIMED SALVADOR SAUDE", Qt::black, "Situação: NORMAL"},
    };
    auto& f = *ConsultaConvenio;
    // All four plans must be listed, in name order, for row i to match entry i of the table.
    ui::testing::marcaCaixa(*f.w_Ativos, false);
    for (int i = 0; i < 4; ++i) {
        const auto cartao = f.Cartao(i, "A_NOME", false);
        // Fatal because the checks below read entries 0 to 2 of the card.
        ASSERT_EQ(cartao.size(), 3);
        EXPECT_EQ(cartao[0].texto, QString::fromUtf8(casos[i].nome));
        EXPECT_TRUE(cartao[0].negrito);
        EXPECT_EQ(cartao[0].cor, casos[i].cor) << casos[i].nome;
        EXPECT_EQ(cartao[2].texto, QString::fromUtf8(casos[i].situacao));
    }
    EXPECT_EQ(f.Cartao(0, "A_NOME", false)[1].texto, QStringLiteral("Codigo:1  / Codigo ANS:326305"));
    // With the last argument true the name turns white, where the same row had black above.
    EXPECT_EQ(f.Cartao(0, "A_NOME", true)[0].cor, QColor(Qt::white));
}

TEST_F(ConsultaConvenioTest, acimaNaGradeContaSoOsAtivos)
{
    auto& f = *ConsultaConvenio;
    // With an empty box there is no earlier name to go to, so the text stays empty.
    f.NomeAnterior();
    EXPECT_EQ(f.w_Busca->text(), QString());
    f.w_Busca->setText("CASSI");
    // BRADESCO SAUDE is the name right before CASSI, but it is blocked and w_Ativos is on, so the
    // step goes on to AMIL SAUDE.
    f.NomeAnterior();
    EXPECT_EQ(f.w_Busca->text(), QStringLiteral("AMIL SAUDE"));
}

TEST_F(ConsultaConvenioTest, comBuscaParcialAcimaEmQualquerLinhaLevaAoNomeAnterior)
{
    auto& f = *ConsultaConvenio;
    ui::testing::marcaCaixa(*f.w_Ativos, false);
    f.w_BuscaParcial->setChecked(true);
    ASSERT_TRUE(f.Query1->locate("A_NOME", "CASSI"));
    const int linha = f.Query1->recNo();
    // The row must not be the first, or an unmoved row after Up would prove nothing.
    ASSERT_GT(linha, 1);
    f.w_Busca->setText("CASSI");
    // With partial search on, Up changes the box and not the grid: the text goes from CASSI to
    // BRADESCO SAUDE, which counts now that inactive plans are shown, and the row number stays.
    QTest::keyClick(f.DBGrid1, Qt::Key_Up);
    EXPECT_EQ(f.w_Busca->text(), QStringLiteral("BRADESCO SAUDE"));
    EXPECT_EQ(f.Query1->recNo(), linha);
}

TEST_F(ConsultaConvenioTest, textoInicialEsperaPelaPrimeiraTecla)
{
    ConsultaConvenio->TeclaInicial = "UNI";
    modal.answer<TConsultaConvenio>([](TConsultaConvenio& f) {
        // Twenty ticks pass without a search, so the list still begins with AMIL SAUDE despite the
        // initial text.
        for (int i = 0; i < 20; ++i)
            f.Timer1Timer();
        EXPECT_EQ(nomes().value(0), QStringLiteral("AMIL SAUDE"));
        // Keys pressed in the box release the search; eleven ticks later only UNIMED SALVADOR
        // SAUDE is listed.
        QTest::keyClick(f.w_Busca, Qt::Key_Return);
        QTest::keyClick(f.w_Busca, Qt::Key_M);
        for (int i = 0; i < 11; ++i)
            f.Timer1Timer();
        EXPECT_EQ(nomes(), (QStringList{"UNIMED SALVADOR SAUDE"}));
        f.BitBtn2->click();
    });
    EXPECT_EQ(ConsultaConvenio->Show(), 2);
    // The initial text is used up by one opening, so a caller has to set it again for the next.
    EXPECT_EQ(ConsultaConvenio->TeclaInicial, QString());
}

}  // namespace
}  // namespace pickerstest
