/*
 * Checks the product lookup dialog: its balance columns for the stock rooms, the batches, the
 * typed searches, the sorting and the limits set by the user's product types. Much of this is
 * decided outside the dialog, by the ini texts, the system parameters, the title of the window on
 * top and the name of the program, so the tests set these first and the fixture puts the title
 * back. Some are read when the dialog is created and others when it is shown or searched, which is
 * why the order of the calls matters.
 */
#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>

#include "FarmaciaFixture.h"
#include "core/xPrograma.h"
#include "data/xDados.h"
#include "data/xJanelaPrincipal.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/testing/MarcaCaixa.h"
#include "support/pharmacy/xConsultaMatMed.h"

namespace farmaciatest {
namespace {

class ConsultaMatMedTest : public FarmaciaTest {
protected:
    // Asks for three balance columns, while the fixture has just two active rooms.
    QString configIni() const override { return QStringLiteral("[main]\nnumtotal=3\n"); }
    // Empty unless a derived fixture fills tipos_, in which case the user is limited to those
    // product types.
    QString userIni() const override { return tipos_.isEmpty() ? QString() : QStringLiteral("[main]\ntipo=") + tipos_ + "\n"; }

    void SetUp() override
    {
        FarmaciaTest::SetUp();
        // The title hook is shared by the whole program and replaced by some tests, so it is kept
        // here and put back in TearDown.
        tituloAnterior_ = JanelaPrincipal().TituloTopo;
        estoque("MEDIDAS", {{"UNIDADE", 1}, {"NOME", "AMPOLA"}, {"FATOR", 1}});
        // The rooms differ on purpose: room 1 has a trailing space and CASADECIMAL 2, room 2 has
        // RASTROMANUAL S, and room 4 is inactive and must not take a column.
        estoque("ESTOQUE", {{"ESTOQUE", 1}, {"A_NOME", "FARMACIA CENTRAL "}, {"CASADECIMAL", 2}});
        estoque("ESTOQUE", {{"ESTOQUE", 2}, {"A_NOME", "SATELITE UTI"}, {"ATIVO", "S"}, {"RASTROMANUAL", "S"}});
        estoque("ESTOQUE", {{"ESTOQUE", 4}, {"A_NOME", "DESATIVADO"}, {"ATIVO", "N"}});
        produto(10, "TRAMADOL 50MG", 3);
        produto(11, "CONTRASTE IODADO", 5);
        produto(12, "ZINCO", 3);
        produto(13, "TRAMADOL INATIVO", 3, {{"ATIVO", "N"}});
        estoque("PRODSTOK", {{"PRODUTO", 10}, {"STOK", 1}, {"SALDO", 2.5}});
        estoque("PRODSTOK", {{"PRODUTO", 10}, {"STOK", 2}, {"SALDO", 7.0}});
    }
    void TearDown() override
    {
        delete ConsultaMatMed;
        JanelaPrincipal().TituloTopo = tituloAnterior_;
        FarmaciaTest::TearDown();
    }
    void produto(int numero, const QString& nome, int tipo, const QVariantMap& mais = {})
    {
        estoque("PRODUTOS", junta({{"NUMERO", numero}, {"A_NOME", nome}, {"TIPO", tipo}, {"ATIVO", "S"}, {"COD_EMBALAGEM", 1}}, mais));
    }
    // Sets the title the dialog sees for the window on top. The text is captured by value because
    // the function is called long after this one has returned.
    void topo(const QString& titulo)
    {
        JanelaPrincipal().TituloTopo = [titulo] { return titulo; };
    }
    // Lists the visible headers from left to right. Columns can be moved, so each visual position
    // is turned into the model's column before its header is read.
    static QStringList titulos(ui::DBGrid& g)
    {
        QStringList t;
        for (int v = 0; v < g.horizontalHeader()->count(); ++v) {
            const int logico = g.horizontalHeader()->logicalIndex(v);
            if (!g.isColumnHidden(logico))
                t << g.model()->headerData(logico, Qt::Horizontal).toString();
        }
        return t;
    }
    static QStringList nomes(TConsultaMatMed& f) { return dadostest::coluna(*f.Query1, "A_NOME"); }

    QString tipos_;
    std::function<QString()> tituloAnterior_;
};

// Two rooms fill two of the three columns asked for; the one left over gets a numbered title
// instead of a name.
TEST_F(ConsultaMatMedTest, numtotalTresComDuasSalasDaDoisNomesESaldo3)
{
    CriaConsultaMatMed();
    EXPECT_EQ(titulos(*ConsultaMatMed->DBGrid2),
              (QStringList{"Substâncias", "Descrição", "Codigo", "Unidade", "FARMACIA CENTRAL", "SATELITE UTI", "Saldo 3"}));
}

TEST_F(ConsultaMatMedTest, salaDaLinhaDeComandoPrimeiroComCasasDecimaisESeusLotes)
{
    // Set before the dialog is created, so that the columns are laid out with room 2 first.
    Dados->w_NumFarmacia = 2;
    estoque("ENTRA1", {{"NUMERO", 1}, {"ESTOQUE", 2}, {"DATA", dia(QDate(2026, 1, 5))}});
    estoque("ENTRA2", {{"INDICE", 1}, {"ENTRADA", 1}, {"NUMERO", 10}, {"QUANTIDADE", 5.0}, {"LOTE", "A1"}, {"VALIDADE", QDate(2027, 1, 1)}});
    // Three units come in and the exit below takes three of the same batch and expiry out, so B2
    // is left with 0 and is not listed.
    estoque("ENTRA2", {{"INDICE", 2}, {"ENTRADA", 1}, {"NUMERO", 10}, {"QUANTIDADE", 3.0}, {"LOTE", "B2"}, {"VALIDADE", QDate(2026, 6, 1)}});
    estoque("ENTRA2", {{"INDICE", 3}, {"ENTRADA", 1}, {"NUMERO", 10}, {"QUANTIDADE", 4.0}, {"LOTE", "C3"}, {"VALIDADE", QDate(2026, 12, 1)}});
    estoque("SAIDA1", {{"CODSAIDA", 1}, {"ESTOQUE", 2}, {"DATA", dia(QDate(2026, 2, 1))}});
    estoque("SAIDA2", {{"SEQUENCIA", 1}, {"CODSAIDA", 1}, {"CODIGOMM", 10}, {"QUANTIDADE", 3.0}, {"LOTE", "B2"}, {"VALIDADE", QDate(2026, 6, 1)}});
    // Another room's batch stays out.
    estoque("ENTRA1", {{"NUMERO", 2}, {"ESTOQUE", 1}, {"DATA", dia(QDate(2026, 1, 5))}});
    estoque("ENTRA2", {{"INDICE", 4}, {"ENTRADA", 2}, {"NUMERO", 10}, {"QUANTIDADE", 9.0}, {"LOTE", "X9"}, {"VALIDADE", QDate(2026, 2, 1)}});
    CriaConsultaMatMed();
    modal.answer<TConsultaMatMed>([](TConsultaMatMed& f) {
        EXPECT_EQ(titulos(*f.DBGrid1), (QStringList{"Codigo", "Descrição", "Unidade", "SATELITE UTI", "FARMACIA CENTRAL"}));
        ASSERT_TRUE(f.Query1->locate("NUMERO", 10));
        EXPECT_EQ(f.Query1->field("SALDO1").displayFormat, QStringLiteral("0.##"));
        // Moving room 2 to the front changes the place of the column, not its field: SALDO1 is
        // still room 1, with 2.5 and the format of its two decimals. Room 2 has no CASADECIMAL and
        // so no format.
        EXPECT_EQ(f.Query1->field("SALDO1").displayText(), QStringLiteral("2,5"));
        EXPECT_EQ(f.Query1->field("SALDO2").displayFormat, QString());
        EXPECT_TRUE(f.PorLote());
        EXPECT_TRUE(f.GridProdutos->isVisibleTo(&f));
        // The batches come in order of expiry, C3 of December 2026 before A1 of January 2027.
        EXPECT_EQ(dadostest::coluna(*f.LoteValidade, "LOTE"), (QStringList{"C3", "A1"}));
        EXPECT_EQ(dadostest::coluna(*f.LoteValidade, "QTDE"), (QStringList{"4", "5"}));
        // A double click on a batch accepts the dialog too; the code returned is that of the
        // product.
        f.GridProdutos->onDblClick(*f.GridProdutos);
    });
    ASSERT_EQ(ConsultaMatMed->ShowModalParts(), 1);
    EXPECT_EQ(ConsultaMatMed->CodigoMM(), 10);
}

TEST_F(ConsultaMatMedTest, pedidoDaFarmaciaSemSaldosQuandoOParametroPede)
{
    parametro("NaoExibirSaldoSolicitacao", "S");
    topo(QStringLiteral("Pedido da Farmácia"));
    CriaConsultaMatMed();
    modal.answer<TConsultaMatMed>([](TConsultaMatMed& f) {
        EXPECT_EQ(titulos(*f.DBGrid1), (QStringList{"Codigo", "Descrição", "Unidade"}));
        f.BitBtn2->click();
    });
    EXPECT_NE(ConsultaMatMed->ShowModalParts(), 1);
    // The same dialog is used again, so the title must be looked up at each opening. The parameter
    // is still set, but under this title the two balance columns return.
    topo(QStringLiteral("Consultório"));
    modal.answer<TConsultaMatMed>([](TConsultaMatMed& f) {
        EXPECT_EQ(titulos(*f.DBGrid1).size(), 5);
        f.BitBtn2->click();
    });
    EXPECT_NE(ConsultaMatMed->ShowModalParts(), 1);
}

TEST_F(ConsultaMatMedTest, porCentoBuscaPorContemMesmoSemBuscaParcial)
{
    CriaConsultaMatMed();
    modal.answer<TConsultaMatMed>([](TConsultaMatMed& f) {
        ui::testing::marcaCaixa(*f.w_BuscaParcial, false);
        digita(f, "%tra");
        EXPECT_EQ(nomes(f), (QStringList{"CONTRASTE IODADO", "TRAMADOL 50MG"}));
        digita(f, "tra");
        // Without % and with the partial search off, the list starts at the text instead of
        // filtering by it: ZINCO comes after "tra" and is listed, CONTRASTE comes before it and is
        // not.
        EXPECT_EQ(nomes(f), (QStringList{"TRAMADOL 50MG", "ZINCO"}));
        // Without "Somente Ativos" the inactive one comes in.
        f.CB_Ativo->click();
        // The box does not refill the list by itself here; the next tick does.
        tiques(f, 1);
        EXPECT_EQ(nomes(f), (QStringList{"TRAMADOL 50MG", "TRAMADOL INATIVO", "ZINCO"}));
        f.BitBtn1->click();
    });
    ASSERT_EQ(ConsultaMatMed->ShowModalParts(), 1);
    EXPECT_EQ(ConsultaMatMed->CodigoMM(), 10);
}

// The contains search reads its candidates through a piece of three letters of the text;
// what it lists is what a reading of the whole catalogue lists, also after a product's name
// changed or a product went away.
TEST_F(ConsultaMatMedTest, buscaParcialListaOQueOCatalogoInteiroLista)
{
    const auto acha = [](TConsultaMatMed& f, const char* texto) {
        digita(f, texto);
        return nomes(f);
    };
    // Changes the stock database while the dialog stays open. The commit makes the change final
    // before the next search, and the retaining form keeps the transaction usable.
    const auto alteraEstoque = [this](const QString& sql) {
        db::exec(stockDb(), sql);
        stockDb().defaultTransaction().commitRetaining();
    };
    CriaConsultaMatMed();
    modal.answer<TConsultaMatMed>([&](TConsultaMatMed& f) {
        const struct {
            const char* texto;
            QStringList nomes;
        } casos[] = {
            {"oda", {"CONTRASTE IODADO"}},
            {"50m", {"TRAMADOL 50MG"}},
            {"tram_dol", {"TRAMADOL 50MG"}},    // "_" stands for any one letter
            {"ra%do", {"CONTRASTE IODADO", "TRAMADOL 50MG"}},
            {"zi", {"ZINCO"}},                  // too short for a piece: the whole catalogue
            {"xyz", {}},
        };
        for (const auto& c : casos) {
            SCOPED_TRACE(c.texto);
            EXPECT_EQ(acha(f, c.texto), c.nomes);
        }
        // The new word was in no name when the dialog opened, so this search fails if the pieces
        // of the old names are still used.
        alteraEstoque("UPDATE PRODUTOS SET A_NOME = 'ZINCO QUELADO' WHERE NUMERO = 12");
        EXPECT_EQ(acha(f, "quel"), QStringList{"ZINCO QUELADO"});
        // Product 11 was found by the same text in the first case; now the list has to be empty.
        alteraEstoque("DELETE FROM PRODUTOS WHERE NUMERO = 11");
        EXPECT_EQ(acha(f, "oda"), QStringList{});
        f.BitBtn1->click();
    });
    ConsultaMatMed->ShowModalParts();
}

TEST_F(ConsultaMatMedTest, tituloOrdenaESegundoCliqueInverte)
{
    CriaConsultaMatMed();
    modal.answer<TConsultaMatMed>([](TConsultaMatMed& f) {
        f.OrdenaPorColuna(0);
        EXPECT_EQ(dadostest::coluna(*f.Query1, "NUMERO"), (QStringList{"10", "11", "12"}));
        EXPECT_EQ(f.w_TextoBusca->text(), QStringLiteral("Buscar por Codigo"));
        // A second click on the same column turns the order round.
        f.OrdenaPorColuna(0);
        EXPECT_EQ(dadostest::coluna(*f.Query1, "NUMERO"), (QStringList{"12", "11", "10"}));
        // A typed search keeps the column, ascending.
        digita(f, "a");
        // The search goes back to ascending order on the chosen column. ZINCO has no "a" and drops
        // out, which leaves 10 and 11.
        EXPECT_EQ(dadostest::coluna(*f.Query1, "NUMERO"), (QStringList{"10", "11"}));
        f.BitBtn2->click();
    });
    EXPECT_NE(ConsultaMatMed->ShowModalParts(), 1);
}

TEST_F(ConsultaMatMedTest, miniDefDesligaOkEIgnoraDuploClique)
{
    estoque("DEF", {{"INDICE", 1}, {"DESCRICAO", "TRAMAL"}, {"FABRICANTE", "GRUNENTHAL"}, {"BULA", "Uso adulto."}});
    CriaConsultaMatMed();
    modal.answer<TConsultaMatMed>([](TConsultaMatMed& f) {
        // The third tab lists medicine leaflets, not products, so there is nothing to return: OK
        // is disabled and a double click must leave the dialog open. Going back to the first tab
        // enables OK again.
        f.PageControl1->setCurrentIndex(2);
        EXPECT_FALSE(f.BitBtn1->isEnabled());
        EXPECT_EQ(dadostest::coluna(*f.Query3, "DESCRICAO"), QStringList{"TRAMAL"});
        f.DBGrid3->onDblClick(*f.DBGrid3);
        EXPECT_TRUE(f.isVisible());
        f.PageControl1->setCurrentIndex(0);
        EXPECT_TRUE(f.BitBtn1->isEnabled());
        f.BitBtn2->click();
    });
    EXPECT_NE(ConsultaMatMed->ShowModalParts(), 1);
}

class ConsultaMatMedTipos : public ConsultaMatMedTest {
protected:
    // Set in the constructor because userIni reads it, and googletest runs constructors before
    // SetUp. The "x" is not a number and must not upset the type 3 next to it.
    ConsultaMatMedTipos() { tipos_ = QStringLiteral("3, x"); }
};

TEST_F(ConsultaMatMedTipos, tipoDoUsuarioRestringeMenosNaSolicitacaoDeProdutos)
{
    CriaConsultaMatMed();
    modal.answer<TConsultaMatMed>([](TConsultaMatMed& f) {
        // CONTRASTE IODADO is of type 5 and is left out for this user.
        EXPECT_EQ(nomes(f), (QStringList{"TRAMADOL 50MG", "ZINCO"}));
        f.BitBtn2->click();
    });
    EXPECT_NE(ConsultaMatMed->ShowModalParts(), 1);
    topo(QStringLiteral("Solicitação de Devolução"));
    modal.answer<TConsultaMatMed>([](TConsultaMatMed& f) {
        // Under this title the first list shows every type, so the contrast comes back.
        EXPECT_EQ(nomes(f), (QStringList{"CONTRASTE IODADO", "TRAMADOL 50MG", "ZINCO"}));
        // The typed search of a return request keeps to the types.
        digita(f, "o");
        // All three names contain an "o", so it is the type limit, back in force, that removes the
        // contrast.
        EXPECT_EQ(nomes(f), (QStringList{"TRAMADOL 50MG", "ZINCO"}));
        f.BitBtn2->click();
    });
    EXPECT_NE(ConsultaMatMed->ShowModalParts(), 1);
}

TEST_F(ConsultaMatMedTest, painelDeMovimentacaoEscondidoNestePrograma)
{
    CriaConsultaMatMed();
    // The dialog is not shown here; isVisibleTo tells whether the panel would appear if it were.
    EXPECT_FALSE(ConsultaMatMed->PanelRazao->isVisibleTo(ConsultaMatMed));
    // Whether the panel shows is settled on creation, so the dialog has to be created anew under
    // the other program name. The name is put back before the check, and TearDown deletes this
    // second dialog.
    delete ConsultaMatMed;
    const QString anterior = NomeSistema;
    NomeSistema = QStringLiteral("Almoxarifado");
    CriaConsultaMatMed();
    NomeSistema = anterior;
    EXPECT_TRUE(ConsultaMatMed->PanelRazao->isVisibleTo(ConsultaMatMed));
}

}  // namespace
}  // namespace farmaciatest
