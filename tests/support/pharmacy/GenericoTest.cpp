/*
 * Opens the modal list of products that share a substance with a given one and checks its rows,
 * header name and price column. Each test queues a scripted answer before calling Mostra; the
 * answer reads the dialog while it is open and rejects it, which lets Mostra return. The dialog is
 * the shared Generico object, which outlives the call and is deleted after each test.
 */
#include <QLabel>

#include "FarmaciaFixture.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBText.h"
#include "support/pharmacy/xGenerico.h"

namespace farmaciatest {
namespace {

class GenericoTest : public FarmaciaTest {
protected:
    void SetUp() override
    {
        FarmaciaTest::SetUp();
        estoque("SUBSTANCIAS", {{"SUB_CODIX", 1}, {"SUB_DESC", "DIPIRONA SODICA"}});
        estoque("PRODUTOS", {{"NUMERO", 10}, {"A_NOME", "NOVALGINA 500MG"}, {"MARCA", "SANOFI"}, {"SUB_CODI", 1}, {"ATIVO", "S"}});
        estoque("PRODUTOS", {{"NUMERO", 11}, {"A_NOME", "DIPIRONA 500MG"}, {"SUB_CODI", 1}, {"ATIVO", "S"}, {"PRECOULTCOMPRA", 1.5}});
        // Same substance but inactive, so it must stay off the list.
        estoque("PRODUTOS", {{"NUMERO", 12}, {"A_NOME", "DIPIRONA GOTAS"}, {"SUB_CODI", 1}, {"ATIVO", "N"}});
        // Has no substance, so its own list must be empty.
        estoque("PRODUTOS", {{"NUMERO", 13}, {"A_NOME", "SORO FISIOLOGICO"}, {"ATIVO", "S"}});
    }
    void TearDown() override
    {
        // Deleted here so that a Tipo set by one test does not carry over to the next.
        delete Generico;
        FarmaciaTest::TearDown();
    }
    // The products listed for `produto`, and the header's name.
    std::pair<QStringList, QString> mostra(int produto)
    {
        std::pair<QStringList, QString> visto;
        // Queued before Mostra, which blocks until the dialog closes; visto is filled from inside
        // that call.
        modal.answer<TGenerico>([&](TGenerico& f) {
            visto = {dadostest::coluna(*f.ListaGenerico, "A_NOME"), f.w_Nome->text()};
            EXPECT_TRUE(f.DBGrid1->isColumnHidden(2));
            f.reject();
        });
        TGenerico::Mostra(produto, nullptr);
        return visto;
    }
};

TEST_F(GenericoTest, ativosDaMesmaSubstanciaComOProprio)
{
    const auto [lista, nome] = mostra(10);
    EXPECT_EQ(lista, (QStringList{"DIPIRONA 500MG", "NOVALGINA 500MG"}));
    EXPECT_EQ(nome, QStringLiteral("NOVALGINA 500MG"));
    // Closing closes both lists.
    EXPECT_FALSE(Generico->ListaGenerico->active());
    EXPECT_FALSE(Generico->MatMed->active());
}

TEST_F(GenericoTest, semSubstanciaOuProdutoInexistenteNadaLista)
{
    EXPECT_EQ(mostra(13).first, QStringList());
    // An unknown product also leaves the header name empty.
    const auto [lista, nome] = mostra(999);
    EXPECT_EQ(lista, QStringList());
    EXPECT_EQ(nome, QString());
}

TEST_F(GenericoTest, ultimaCompraSoParaOAlmoxarifado)
{
    // Tipo is set on the shared dialog before it is shown; with "ALMOXA" column 2 is visible,
    // while the other tests find it hidden.
    CriaGenerico()->Tipo->setText("ALMOXA");
    modal.answer<TGenerico>([](TGenerico& f) {
        EXPECT_FALSE(f.DBGrid1->isColumnHidden(2));
        f.reject();
    });
    TGenerico::Mostra(11, nullptr);
}

}  // namespace
}  // namespace farmaciatest
