// The body map's painting on the real pictures, and picking a region on the two lesion
// lists: the record saved first, one row per region, the pending row's two treatments and
// the newest or oldest row found by the list's order.
#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <memory>

#include "fixtures/DatabaseTest.h"
#include "fixtures/Rows.h"
#include "inpatient/wounds/xEscolhaRegiao.h"
#include "inpatient/wounds/xMapaCorporal.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/ui/testing/AVista.h"

namespace {

using wounds::CorBranca;
using wounds::CorDestaque;
using wounds::CorLesao;
using wounds::Figura;

// Takes the colour of the picture under the button's top left corner, so it relies on the button
// lying over its own region. The figure must be the one the button belongs to. An unknown name
// fails the test and returns an invalid colour instead of following a null pointer.
QColor cor(wounds::TMapaCorporal& m, Figura f, const char* botao)
{
    const QToolButton* b = m.Botoes.value(QString::fromLatin1(botao));
    EXPECT_NE(b, nullptr) << botao;
    if (!b)
        return {};
    return QColor(m.figuras().figura(f).pixel(b->geometry().topLeft()));
}

class MapaCorporal : public support::DatabaseTest {
protected:
    // The base must come first because the datasets need its database. Only the record's dataset
    // is made here; the lesion dataset waits for abreLesoes(), as its order differs between tests.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        info = std::make_unique<db::DataSet>(&db(), &db().defaultTransaction());
        info->sql().setLines({QStringLiteral("SELECT * FROM PELE_INFO"), QStringLiteral("ORDER BY INDICE")});
        info->setUpdateTable(QStringLiteral("PELE_INFO"), QStringLiteral("INDICE"));
        // Gives INDICE its value from the generator, which the test that appends a record through
        // the dataset depends on.
        info->setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_PELE_INFO"));
        fonte = std::make_unique<db::DataSource>(info.get());
    }

    // The record's lesion rows in the given order, with the name as a calculated field.
    void abreLesoes(const char* ordem)
    {
        // A further call in the same test destroys the earlier dataset, and its signal connections
        // end with it. An EscolhaRegiao built before that call still points to the old one and
        // must be built again.
        pele = std::make_unique<db::DataSet>(&db(), &db().defaultTransaction());
        // :INDICE is the key of the current record, supplied through the master source; the INDICE
        // in ORDER BY is the lesion row's own key.
        pele->sql().setLines({QStringLiteral("SELECT * FROM PELE"), QStringLiteral("WHERE PELE = :INDICE"),
                              QStringLiteral("ORDER BY INDICE %1").arg(QString::fromLatin1(ordem))});
        pele->setUpdateTable(QStringLiteral("PELE"), QStringLiteral("INDICE"));
        pele->setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_PELE"));
        pele->setMasterSource(fonte.get());
        pele->addField(QStringLiteral("NomeParteCorpo"), db::FieldType::String, 30, db::FieldKind::Calculated);
        // The name is worked out from PARTEDOCORPO for each row; the highlight depends on whether
        // a row has one.
        pele->onCalcFields = [](db::DataSet& d) {
            d.field(QStringLiteral("NomeParteCorpo")).setValue(wounds::NomeParteCorpo(d.field(QStringLiteral("PARTEDOCORPO")).asString()));
        };
        // Links a new row to the current record. The record's key must exist by then, which is why
        // the record is saved before the row is appended.
        pele->onNewRecord = [this](db::DataSet& d) { d.field(QStringLiteral("PELE")).setValue(info->field(QStringLiteral("INDICE")).value()); };
        mapa.setLesoes(pele.get());
        // Both signals repaint the highlight, so it follows a move to another row as well as a
        // change in the data.
        QObject::connect(pele.get(), &db::DataSet::recordChanged, &mapa, [this] { mapa.PintaDestaque(); });
        QObject::connect(pele.get(), &db::DataSet::dataChanged, &mapa, [this] { mapa.PintaDestaque(); });
        // The record opens first because the lesion query takes its parameter from it. The
        // painting comes last, when the rows are there to walk.
        info->reopen();
        pele->open();
        mapa.PintaMapaLesoes();
    }

    // Inserts straight into the table, so a dataset that is already open does not show the row
    // until it is read again.
    int registro() { return support::insertRow(db(), "PELE_INFO", {{"CODIGOCPS", 9}}, "INDICE").toInt(); }
    int lesao(int reg, int parte) { return support::insertRow(db(), "PELE", {{"PELE", reg}, {"PARTEDOCORPO", parte}}, "INDICE").toInt(); }

    // Holds plain pointers to the fixture's datasets, so call it after abreLesoes().
    wounds::EscolhaRegiao escolha(wounds::LinhaPendente p)
    {
        wounds::EscolhaRegiao e;
        e.cabecalho = info.get();
        e.regioes = pele.get();
        e.pendente = p;
        // After the post the lesion rows are read again, so that they belong to the record just
        // saved.
        e.gravaCabecalho = [this] {
            info->post();
            pele->reopen();
        };
        // The repaint after the post brings the map in line with the rows as saved.
        e.gravaRegiao = [this] {
            pele->post();
            mapa.PintaMapaLesoes();
        };
        return e;
    }

    // Acts as a click on the region's own seed point in figure f. The region is used without a
    // null check, so numero must be one from the table.
    bool clica(const wounds::EscolhaRegiao& e, int numero, Figura f = Figura::Frente)
    {
        const wounds::RegiaoCorpo* r = wounds::RegiaoPorNumero(numero);
        return wounds::EscolheRegiao(e, mapa, numero, f, r->semente(f).semente());
    }

    // Members are destroyed in reverse order: pele goes before the source it listens to, the
    // source before info, and the map last, as the datasets' signals call into it.
    wounds::TMapaCorporal mapa;
    std::unique_ptr<db::DataSet> info;
    std::unique_ptr<db::DataSource> fonte;
    std::unique_ptr<db::DataSet> pele;
};

TEST_F(MapaCorporal, LimpaMapaBranqueiaLesaoEDestaque)
{
    auto& f = mapa.figuras();
    f.pintaRegiao(36);
    f.pintaRegiao(37);
    // Region 37 is lesion and highlight at once; removing the highlight must bring back the lesion
    // colour, not white.
    f.destacaRegiao(37);
    EXPECT_EQ(cor(mapa, Figura::Frente, "parte36"), CorLesao);
    EXPECT_EQ(cor(mapa, Figura::Frente, "parte37"), CorDestaque);
    f.apagaDestaque();
    EXPECT_EQ(cor(mapa, Figura::Frente, "parte37"), CorLesao);
    EXPECT_EQ(cor(mapa, Figura::Frente, "parte36"), CorLesao);
    // Leaves a lesion and a highlight on the map, so that LimpaMapa has both to remove.
    f.destacaRegiao(36);
    mapa.LimpaMapa();
    // Compares whole images with fresh ones, so a single pixel left over would fail.
    EXPECT_EQ(mapa.figuras().frente, wounds::FiguraFrente());
    EXPECT_EQ(mapa.figuras().costas, wounds::FiguraCostas());
}

TEST_F(MapaCorporal, RegiaoDeDuasFigurasPintaAsDuas)
{
    auto& f = mapa.figuras();
    // The button numbers differ between the figures: region 79 is parte79 on the front but
    // parte80a on the back. The buttons parte80 and parte79a therefore belong to another region
    // and must stay white.
    f.pintaRegiao(79);
    EXPECT_EQ(cor(mapa, Figura::Frente, "parte79"), CorLesao);
    EXPECT_EQ(cor(mapa, Figura::Costas, "parte80a"), CorLesao);
    EXPECT_EQ(cor(mapa, Figura::Frente, "parte80"), CorBranca);
    EXPECT_EQ(cor(mapa, Figura::Costas, "parte79a"), CorBranca);
    f.pintaRegiao(5);
    f.destacaRegiao(5);
    EXPECT_EQ(cor(mapa, Figura::Frente, "parte5"), CorDestaque);
    EXPECT_EQ(cor(mapa, Figura::Costas, "parte5a"), CorDestaque);
    // Highlighting region 5 must not disturb region 79, painted earlier.
    EXPECT_EQ(cor(mapa, Figura::Costas, "parte80a"), CorLesao);
}

TEST_F(MapaCorporal, RepintaPelasLinhasEDestacaSoComNome)
{
    const int reg = registro();
    lesao(reg, 103);
    lesao(reg, 44);
    lesao(reg, 0);
    // Ascending keys give the rows in the order 103, 44, 0, which the steps below follow.
    abreLesoes("ASC");
    mapa.PintaMapaLesoes();
    // Both regions show the plain lesion colour because the walk ends on region 0, which has no
    // name to highlight.
    EXPECT_EQ(cor(mapa, Figura::Costas, "parte103"), CorLesao);
    EXPECT_EQ(cor(mapa, Figura::Frente, "parte44"), CorLesao);
    EXPECT_EQ(cor(mapa, Figura::Costas, "parte44a"), CorLesao);
    EXPECT_EQ(pele->field("PARTEDOCORPO").asInteger(), 0);   // the walk leaves the last row current
    pele->first();
    EXPECT_EQ(cor(mapa, Figura::Costas, "parte103"), CorDestaque);
    // Moving on puts 103 back to the lesion colour and highlights 44, which is on both figures.
    pele->next();
    EXPECT_EQ(cor(mapa, Figura::Costas, "parte103"), CorLesao);
    EXPECT_EQ(cor(mapa, Figura::Costas, "parte44a"), CorDestaque);
    pele->next();   // region 0 has no name: the red stays where it was
    EXPECT_EQ(cor(mapa, Figura::Costas, "parte44a"), CorDestaque);
    EXPECT_EQ(cor(mapa, Figura::Frente, "parte44"), CorDestaque);
}

TEST_F(MapaCorporal, SemRegistroEscolhaNaoFazNada)
{
    // With no record to attach a lesion to, the pick must return false, open no row and leave the
    // picture unpainted.
    abreLesoes("DESC");
    EXPECT_FALSE(clica(escolha(wounds::LinhaPendente::GravaSeAlterada), 28));
    EXPECT_EQ(pele->state(), db::State::Browse);
    EXPECT_EQ(cor(mapa, Figura::Frente, "parte28"), CorBranca);
}

TEST_F(MapaCorporal, MesmaRegiaoDuasVezesUmaLinhaVermelha)
{
    // Both treatments must agree here, because the pending row has been changed by the time of the
    // second click.
    for (const auto p : {wounds::LinhaPendente::GravaSeAlterada, wounds::LinhaPendente::GravaSempre}) {
        const int reg = registro();
        abreLesoes("DESC");
        // On the second pass the record of the first is still in the table and sorts ahead, so the
        // new one has to be located and its lesions read.
        ASSERT_TRUE(info->locate("INDICE", reg));
        pele->reopen();
        mapa.PintaMapaLesoes();
        const auto e = escolha(p);
        // The first click finds no row for region 28, so it opens a new one and paints the region
        // without saving yet.
        ASSERT_TRUE(clica(e, 28));
        EXPECT_EQ(pele->state(), db::State::Insert);
        EXPECT_EQ(cor(mapa, Figura::Frente, "parte28"), CorLesao);
        // The second click saves the pending row, then finds it by its region instead of adding
        // another: one row, now current and therefore highlighted.
        ASSERT_TRUE(clica(e, 28));
        EXPECT_EQ(pele->state(), db::State::Browse);
        EXPECT_EQ(pele->recordCount(), 1);
        EXPECT_EQ(cor(mapa, Figura::Frente, "parte28"), CorDestaque);
    }
}

TEST_F(MapaCorporal, LinhaPendenteSemAlteracaoDescartadaOuGravada)
{
    // Pairs each treatment with the number of rows that should be left.
    struct Caso {
        wounds::LinhaPendente pendente;
        int linhas;
    };
    // The untouched row is dropped when saving depends on a change, leaving 0 rows, and kept when
    // saving is unconditional, leaving 1. Filling in PELE through onNewRecord does not count as a
    // change.
    for (const Caso c : {Caso{wounds::LinhaPendente::GravaSeAlterada, 0}, Caso{wounds::LinhaPendente::GravaSempre, 1}}) {
        const int reg = registro();
        abreLesoes("DESC");
        ASSERT_TRUE(info->locate("INDICE", reg));
        pele->append();   // a pending row nobody changed
        ASSERT_TRUE(clica(escolha(c.pendente), 30));
        // The click itself opened a row for region 30. Cancelling it leaves only what became of
        // the earlier pending row to be counted.
        pele->cancel();
        EXPECT_EQ(pele->recordCount(), c.linhas);
    }
}

TEST_F(MapaCorporal, CabecalhoEmInclusaoGravadoAntesELinhaLevaChave)
{
    abreLesoes("DESC");
    // The record is still being inserted when the region is clicked, so the pick has to save it
    // first.
    info->append();
    info->field("CODIGOCPS").setValue(9);
    ASSERT_TRUE(clica(escolha(wounds::LinhaPendente::GravaSempre), 99, Figura::Costas));
    EXPECT_EQ(info->state(), db::State::Browse);
    const QVariant chave = info->field("INDICE").value();
    ASSERT_FALSE(chave.isNull());
    EXPECT_EQ(pele->state(), db::State::Insert);
    // The row received its key from onNewRecord, so equality shows that the saved record was
    // current when the row was appended.
    EXPECT_EQ(pele->field("PELE").value(), chave);
    EXPECT_EQ(pele->field("PARTEDOCORPO").asInteger(), 99);
    EXPECT_EQ(cor(mapa, Figura::Costas, "parte99"), CorLesao);
}

TEST_F(MapaCorporal, LinhasRepetidasAchaMaisNovaOuMaisAntiga)
{
    const int reg = registro();
    const int antiga = lesao(reg, 12);
    const int nova = lesao(reg, 12);
    lesao(reg, 40);
    // The search takes the first match from the top: descending keys reach the newer row of region
    // 12 first, ascending keys the older.
    for (const auto& [ordem, esperada] : {std::pair{"DESC", nova}, std::pair{"ASC", antiga}}) {
        abreLesoes(ordem);
        ASSERT_TRUE(info->locate("INDICE", reg));
        // Starts on another region's row, so that the pick has to move to pass.
        pele->locate("PARTEDOCORPO", 40);
        ASSERT_TRUE(clica(escolha(wounds::LinhaPendente::GravaSeAlterada), 12));
        EXPECT_EQ(pele->field("INDICE").asInteger(), esperada) << ordem;
        EXPECT_EQ(pele->state(), db::State::Browse);
    }
}

TEST_F(MapaCorporal, BotoesComNomesEDisposicaoDaPrevencao)
{
    EXPECT_EQ(mapa.PageControl->objectName(), "PageControl3");
    EXPECT_EQ(mapa.PageControl->tabText(0), "Frente");
    EXPECT_EQ(mapa.PageControl->tabText(1), "Costas");
    ASSERT_TRUE(mapa.Botoes.contains("SpeedButton10"));
    // The extra button stands for region 6 although its name says 10: the region comes from the
    // Tag, not from the name.
    EXPECT_EQ(mapa.Botoes["SpeedButton10"]->property("Tag").toInt(), 6);
    EXPECT_EQ(mapa.Botoes["parte80a"]->property("Tag").toInt(), 79);
    EXPECT_EQ(mapa.Botoes["parte1"]->geometry(), QRect(155, 28, 7, 2));
    // Each button is named for its region, the extra back button for region 6 too.
    EXPECT_EQ(mapa.Botoes["parte1"]->accessibleName(), wounds::NomeParteCorpo(1, wounds::LarguraNomeFicha));
    EXPECT_EQ(mapa.Botoes["SpeedButton10"]->accessibleName(), wounds::NomeParteCorpo(6, wounds::LarguraNomeFicha));
    wounds::OpcoesMapa op;
    op.disposicao = wounds::DisposicaoMapa::Prevencao;
    wounds::TMapaCorporal prevencao(op);
    // The same button in the other layout starts one pixel further in and down and is one smaller
    // each way: 155, 28, 7, 2 becomes 156, 29, 6, 1.
    EXPECT_EQ(prevencao.Botoes["parte1"]->geometry(), QRect(156, 29, 6, 1));
    wounds::OpcoesMapa quadro;
    // The extra button's name is replaced, not added to, so the default name must be gone.
    quadro.nomeAbas = "PageControl8";
    quadro.nomeBotaoExtra = "SpeedButton38";
    quadro.clicavel = false;
    wounds::TMapaCorporal q(quadro);
    EXPECT_TRUE(q.Botoes.contains("SpeedButton38"));
    EXPECT_FALSE(q.Botoes.contains("SpeedButton10"));
    // A map that is not clickable keeps its buttons but disables them.
    EXPECT_FALSE(q.Botoes["parte28"]->isEnabled());
}

// Each picture shows whole in its tab, the body's right side too, where a window lays
// the map out at the width it asks for.
TEST(MapaCorporalNaTela, CadaFiguraApareceInteiraNaSuaAba)
{
    // The window lives on the stack and owns the layout and both widgets, so nothing needs
    // deleting.
    QWidget janela;
    auto* l = new QHBoxLayout(&janela);
    auto* mapa = new wounds::TMapaCorporal;
    l->addWidget(mapa);
    // The empty widget with the stretch takes the spare width, which holds the map to the width it
    // asks for.
    l->addWidget(new QWidget, 1);
    janela.resize(1100, 640);
    janela.show();
    for (int aba : {0, 1}) {
        // A tab's page is visible only while it is current, so each is brought forward before its
        // picture is measured.
        mapa->PageControl->setCurrentIndex(aba);
        QLabel* figura = aba == 0 ? mapa->Image1 : mapa->Image2;
        ASSERT_FALSE(figura->pixmap().isNull());
        EXPECT_GE(figura->width(), figura->pixmap().width());
        EXPECT_TRUE(uitest::aVista(*figura)) << mapa->PageControl->tabText(aba).toStdString() << ": "
                                             << figura->parentWidget()->width() << " px for "
                                             << figura->pixmap().width();
    }
}

}  // namespace
