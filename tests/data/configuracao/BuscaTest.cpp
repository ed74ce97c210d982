/*
 * Checks how the parameter editor narrows and orders its list: by text typed in the search box, by
 * group node and by a click on a column title. Typing does not search at once but starts a count
 * of clock ticks, which the tests advance by hand through relogio, so no real time passes. When
 * the count is complete the dataset is listed again, and chaves() returns the keys then shown, in
 * order. Group and search replace each other as filters, while the caption follows the group
 * alone.
 */
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "EditorFixture.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBGrid.h"

namespace configuracaotest {
namespace {

class Busca : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        parametro("VORSTAL", "ALTAMEDICA", "3", "Internamento", "Alta médica automática");
        parametro("VORSTAL", "DiasAlta", "1", "Atendimento", "Dias para a alta");
        parametro("VORSTAL", "OUTRO", "5", "Atendimento", "Caixa d'água");
        parametro("VORSTAL", "DESCONTO50", "2", "Financeiro", "Desconto de 50% na taxa");
        // This key exists for the search "5_0": if the underscore matched any character, as in an
        // SQL LIKE, 5X0 would be found.
        parametro("VORSTAL", "DESCONTO5X0", "4", "Financeiro", "Desconto 5x0");
        // Contains "ALTA" but belongs to another code, so it must stay out of each list of the
        // VORSTAL editor.
        parametro("QUARELSOFT", "ALTAX", "9", "Internamento", "Alta de outro sistema");
    }
    const QStringList todas{"ALTAMEDICA", "DESCONTO50", "DESCONTO5X0", "DiasAlta", "OUTRO"};
    static constexpr int tick = TEditorParametros::IntervaloBusca;
};

TEST_F(Busca, searchWaitsElevenTicksAfterTheLastKeystrokeThenListsTheKeysContainingTheText)
{
    TEditorParametros& ed = editor(TEditorParametros::Modo::Empresa);
    EXPECT_EQ(chaves(), todas);

    ed.w_Busca->setText("al");
    relogio->avanca(8 * tick);
    // Eight ticks had passed for "al". If they still counted, the list would change during the ten
    // that follow, since 8 + 10 is more than 11.
    ed.w_Busca->setText("alta");   // a new keystroke starts the count again
    EXPECT_EQ(ed.w_Tempo, 0);
    EXPECT_EQ(relogio->intervalo, 75);
    relogio->avanca(10 * tick);
    EXPECT_EQ(ed.w_Tempo, 10);
    EXPECT_EQ(chaves(), todas);   // not yet
    EXPECT_TRUE(relogio->ativo());

    // The eleventh tick runs the search; with an interval of 75 that is 825 after the last
    // keystroke.
    relogio->avanca(tick);
    EXPECT_EQ(chaves(), (QStringList{"ALTAMEDICA", "DiasAlta"}));   // any case, this code only, all groups
    // The clock stops once the search has run, and the dataset must be left open with its controls
    // enabled, or the grid would not show the result.
    EXPECT_FALSE(relogio->ativo());
    EXPECT_TRUE(ed.Config->active());
    EXPECT_FALSE(ed.Config->controlsDisabled());
}

TEST_F(Busca, theSearchBoxIsNamedByItsCaption)
{
    // A screen reader and Alt reach the box by "Busca", the caption beside it.
    TEditorParametros& ed = editor(TEditorParametros::Modo::Empresa);
    EXPECT_EQ(ed.Label1->buddy(), ed.w_Busca);
}

struct CasoBusca {
    bool descricao;
    const char* texto;
    QStringList esperadas;
};

TEST_F(Busca, theTextIsMatchedLiterallyInTheChosenColumn)
{
    const CasoBusca casos[] = {
        {false, "alta", {"ALTAMEDICA", "DiasAlta"}},
        {true, "ALTA", {"ALTAMEDICA", "DiasAlta"}},
        {true, "d'água", {"OUTRO"}},            // an apostrophe is a character like any other
        {true, "50%", {"DESCONTO50"}},          // so are the wildcards of the query
        {false, "5_0", {}},
        {false, "médica", {}},                  // the key search does not read the description
    };
    TEditorParametros& ed = editor(TEditorParametros::Modo::Empresa);
    // The column is chosen before the text is typed, and the full eleven ticks pass for each case,
    // so each result belongs to its own row of the table.
    for (const CasoBusca& c : casos) {
        SCOPED_TRACE(c.texto);
        (c.descricao ? ed.rbDescricao : ed.rbParametro)->setChecked(true);
        ed.w_Busca->setText(c.texto);
        relogio->avanca(11 * tick);
        EXPECT_EQ(chaves(), c.esperadas);
    }
}

TEST_F(Busca, clearingTheTextListsEveryRowOfTheCodeAfterOneTickWhateverTheSearchType)
{
    TEditorParametros& ed = editor(TEditorParametros::Modo::Empresa);
    for (QRadioButton* tipo : {ed.rbParametro, ed.rbDescricao}) {
        tipo->setChecked(true);
        ed.w_Busca->setText("alta");
        relogio->avanca(11 * tick);
        ASSERT_EQ(chaves().size(), 2);
        ed.w_Busca->clear();
        // An empty box needs one tick and not eleven. Both search types are tried because each has
        // to drop its own filter.
        relogio->avanca(tick);
        EXPECT_EQ(chaves(), todas);
        EXPECT_FALSE(relogio->ativo());
    }
}

TEST_F(Busca, aGroupNodeFiltersAndTheSearchReplacesTheFilterButNotTheCaption)
{
    TEditorParametros& ed = editor(TEditorParametros::Modo::Empresa);
    ASSERT_EQ(ed.TreeView1->topLevelItemCount(), 4);   // "Todos" and the three groups of the code
    EXPECT_EQ(ed.TreeView1->topLevelItem(0)->text(0), "Todos");
    EXPECT_EQ(ed.TreeView1->topLevelItem(1)->text(0), "Atendimento");
    EXPECT_EQ(ed.TreeView1->currentItem(), ed.TreeView1->topLevelItem(0));

    ed.TreeView1Click(ed.TreeView1->topLevelItem(1));
    EXPECT_EQ(chaves(), (QStringList{"DiasAlta", "OUTRO"}));
    EXPECT_EQ(ed.Panel1->text(), "Parametros ( Atendimento)");
    EXPECT_TRUE(ed.DBGrid1->isColumnHidden(3));

    ed.w_Busca->setText("alta");
    relogio->avanca(11 * tick);
    // The search covers all groups again: ALTAMEDICA belongs to Internamento, yet the caption
    // still names Atendimento.
    EXPECT_EQ(chaves(), (QStringList{"ALTAMEDICA", "DiasAlta"}));
    EXPECT_EQ(ed.Panel1->text(), "Parametros ( Atendimento)");

    ed.SelecionaGrupo("Todos");
    EXPECT_EQ(chaves(), todas);
    EXPECT_EQ(ed.Panel1->text(), "Parametros");
    EXPECT_FALSE(ed.DBGrid1->isColumnHidden(3));
}

TEST_F(Busca, aTitleClickSortsByThatColumnTogglingTheDirectionAndKeepsTheFilter)
{
    TEditorParametros& ed = editor(TEditorParametros::Modo::Empresa);
    // The header's signal is emitted directly, as a click would do, and the first sort is
    // descending: the values run 5, 4, 3, 2, 1. The second call goes straight to the handler and
    // turns them round.
    ed.DBGrid1->horizontalHeader()->sectionClicked(2);   // "Valor"
    EXPECT_EQ(chaves(), (QStringList{"OUTRO", "DESCONTO5X0", "ALTAMEDICA", "DESCONTO50", "DiasAlta"}));
    ed.OrdenaPorColuna(2);
    EXPECT_EQ(chaves(), (QStringList{"DiasAlta", "DESCONTO50", "ALTAMEDICA", "DESCONTO5X0", "OUTRO"}));

    ed.SelecionaGrupo("Financeiro");
    // The direction carries over the change of group: this third sort on the column is descending
    // again, 4 before 2, within the two rows of Financeiro.
    ed.OrdenaPorColuna(2);
    EXPECT_EQ(chaves(), (QStringList{"DESCONTO5X0", "DESCONTO50"}));
}

}  // namespace
}  // namespace configuracaotest
