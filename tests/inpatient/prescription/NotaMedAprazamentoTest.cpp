// The administration schedule: the start hour's steps and range, the part numbers and the
// slots of the listed prescription with the allergy-first sign.
#include <QCheckBox>

#include "NotaMedFixture.h"
#include "data/xDados.h"
#include "data/xImagensPrescricao.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/GridColumn.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace {

using notamedtest::NotaMedTest;

// Covers the start hour, the part numbers and the schedule grid with its signs. Plain functions
// are tried with tables of values and then through the window, where the same rules must reach the
// dataset's fields and the delegates of the grids. Rows that a list shows on opening go in before
// `abre`, while the part number functions see rows added afterwards. The schedule list is read
// only after its page is selected and the page change has run.
class Aprazamento : public NotaMedTest {};

TEST_F(Aprazamento, theStartHourSteps)
{
    // The hour moves in steps of two. Going up wraps round, 22 to 0, but going down stops at the
    // bottom: 3 gives 1, while 1 and 0 stay where they are.
    const struct {
        int de;
        bool sobe;
        int para;
    } passos[] = {{20, true, 22}, {22, true, 0}, {3, false, 1}, {1, false, 1}, {4, true, 6}, {0, false, 0}};
    for (const auto& p : passos) {
        SCOPED_TRACE(p.de);
        EXPECT_EQ(ProximoHorarioInicio(p.de, p.sobe), p.para);
    }
    const int cps = atendimento(3);
    prescricao(cps, {{"HORAINICIO", 20}});
    TCad_NotaMed& f = abre(cps);
    // The step opens the edit by itself; the test never calls `edit`.
    f.SpinHoraInicioClick(true);
    EXPECT_EQ(f.NotaMed->state(), db::State::Edit);
    EXPECT_EQ(f.NotaMed->field("HORAINICIO").asInteger(), 22);
    f.SpinHoraInicioClick(true);
    // From 22 the second step passes midnight and lands on 0, which is a valid hour.
    EXPECT_EQ(f.NotaMed->field("HORAINICIO").asInteger(), 0);
    for (int fora : {24, -1}) {
        SCOPED_TRACE(fora);
        dialogs.expect(ui::Information, "Não é possivel o horário especificado somente de 0 a 23");
        // 24 and -1 lie just outside the range on either side. The assignment is aborted and the
        // field keeps its earlier 0.
        EXPECT_THROW(f.NotaMed->field("HORAINICIO").setValue(fora), db::Abort);
        EXPECT_EQ(f.NotaMed->field("HORAINICIO").asInteger(), 0);
    }
    // Drops the pending edit, so the window does not close with an unsaved hour.
    f.NotaMed->cancel();
}

TEST_F(Aprazamento, thePartNumbers)
{
    const int cps = atendimento(3);
    const int n = prescricao(cps);
    TCad_NotaMed& f = abre(cps);
    // With no items the numbering begins at 1, returned as text.
    EXPECT_EQ(f.ProximaParcela(n), "1");
    // An empty prescription has no item lacking a part, so the answer is false.
    EXPECT_FALSE(f.ExisteItemSemParcela(n));
    support::insertRow(db(), "NOTAMED2", {{"A_NOTAMED", n}, {"MEDICAMENT", "A"}, {"PARCELA", 1}});
    support::insertRow(db(), "NOTAMED2", {{"A_NOTAMED", n}, {"MEDICAMENT", "B"}, {"PARCELA", 2}});
    EXPECT_FALSE(f.ExisteItemSemParcela(n));
    support::insertRow(db(), "NOTAMED2", {{"A_NOTAMED", n}, {"MEDICAMENT", "C"}});
    // Parts 1 and 2 exist and the third line has none. The next number is 3: a line without a part
    // does not push the numbering on, though it turns the answer below to true.
    EXPECT_EQ(f.ProximaParcela(n), "3");
    EXPECT_TRUE(f.ExisteItemSemParcela(n));
}

TEST_F(Aprazamento, theScheduleShowsTheListedPrescriptionsLinesWithTheirSign)
{
    // The patient's allergy is to substance 1, which only product 801 contains. Product 802 has a
    // different mark, that of high vigilance.
    support::insertRow(stockDb(), "SUBSTANCIAS", {{"SUB_CODIX", 1}, {"SUB_DESC", "PENICILINA"}});
    support::insertRow(stockDb(), "PRODUTOS", {{"NUMERO", 801}, {"A_NOME", "AMOXICILINA"}});
    support::insertRow(stockDb(), "PRODUTOS", {{"NUMERO", 802}, {"A_NOME", "HEPARINA"}, {"ALTAVIGILANCIA", "S"}});
    support::insertRow(stockDb(), "PRODUTOSUB", {{"PRODUTO", 801}, {"SUB_CODIX", 1}});
    stockDb().defaultTransaction().commitRetaining();
    support::insertRow(db(), "PACIENTEALERGIA", {{"CODIGOPAC", kPaciente}, {"PRINCIPIO", 1}});
    // The high-vigilance product enters the kit first, so an "A" below cannot come merely from
    // taking the kit's first product.
    support::insertRow(db(), "PACOTE2", {{"PACOTE", 60}, {"CODIGO", 802}});
    support::insertRow(db(), "PACOTE2", {{"PACOTE", 60}, {"CODIGO", 801}});
    const int cps = atendimento(3);
    const int n = prescricao(cps);
    support::insertRow(db(), "NOTAMED2", {{"A_NOTAMED", n}, {"A_KITS", 60}, {"MEDICAMENT", "AMOXICILINA"}, {"OK1", "H"}});
    TCad_NotaMed& f = abre(cps);
    f.PageControl1()->setCurrentWidget(f.TabPrescricoes());
    // Selecting the page and running its change handler are separate steps here; the lists are
    // read only after both.
    f.PageControl1Change();
    ASSERT_TRUE(f.ListaPrescricaoItem->active());
    ASSERT_FALSE(f.ListaPrescricaoItem->isEmpty());
    EXPECT_EQ(f.ListaPrescricaoItem->field("TIPO").asString(), "Medicacao");
    // One line stands for the whole kit, and the allergy wins over the high vigilance.
    EXPECT_EQ(f.ListaPrescricaoItem->field("ESTADO").asString(), "A");
    EXPECT_EQ(f.ListaPrescricaoItem->field("OK1").asString(), "H");
}

// The picture depends on column and value together; -1 means none. The slots OK1 to OK12 share
// four letters, N, H, S and C for pictures 0 to 3, and an unknown letter or a column past OK12
// draws nothing.
TEST(ImagensPrescricao, thePictureOfEachValue)
{
    const struct {
        const char* coluna;
        const char* valor;
        int icone;
    } casos[] = {{"SENECESSARIO", "S", 6}, {"SENECESSARIO", "N", -1}, {"ESTADO", "A", 4}, {"ESTADO", "V", 5},
                 {"ESTADO", "", -1},       {"OK1", "N", 0},           {"OK7", "H", 1},     {"OK12", "S", 2},
                 {"OK3", "C", 3},          {"OK3", "", -1},           {"OK3", "X", -1},    {"OK13", "C", -1},
                 {"IMPRESSO", "S", 6},     {"IMPRESSO", "N", -1},     {"PARACASA", "S", 7}, {"DESCRICAO", "S", -1}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.coluna) + "=" + c.valor);
        EXPECT_EQ(IconeCelulaPrescricao(c.coluna, c.valor), c.icone);
    }
    // Pictures 0 to 7 are all used by the cases above, so eight is the size that keeps each index
    // valid.
    EXPECT_EQ(IconesPrescricao().size(), 8);
}

TEST_F(Aprazamento, theSlotsSignsAndListFlagsAreDrawnAsPictures)
{
    const int cps = atendimento(3);
    prescricao(cps);
    TCad_NotaMed& f = abre(cps);
    // Lists the fields whose column has the picture delegate, in the grid's order, so a missing,
    // extra or misplaced column fails the comparison.
    const auto desenhadas = [](ui::DBGrid* g) {
        QStringList r;
        const auto& colunas = g->columns();
        for (int i = 0; i < int(colunas.size()); ++i)
            if (dynamic_cast<TIconesPrescricaoDelegate*>(g->itemDelegateForColumn(i)))
                r << colunas[size_t(i)]->fieldName;
        return r;
    };
    QStringList esperadas{"ESTADO", "SENECESSARIO"};
    // Two signs and twelve slots: fourteen picture columns in the schedule.
    for (int i = 1; i <= 12; ++i)
        esperadas << QString("OK%1").arg(i);
    EXPECT_EQ(desenhadas(f.DBGrid21()), esperadas);
    EXPECT_EQ(desenhadas(f.GridListaPrescricao()), (QStringList{"IMPRESSO", "PARACASA"}));
    EXPECT_EQ(desenhadas(f.DBGrid2()), QStringList{"ESTADO"});
}

}  // namespace
