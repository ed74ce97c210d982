// Which fee tables of the plan price an item: the procedure table and the fee table,
// the synthetic fee table of plans of kind 1, and the SUS table kind.
#include "ItensContaFixture.h"
#include "fixtures/Rows.h"

namespace contatest {
namespace {

// Gives the base fixture's plan the synthetic fee table 7, valid up to referencia(). The tests
// then vary plan, attendance and parameters and read the tables BuscarTabela leaves in TabTaxa and
// TabProc.
class TabelaPreco : public ItensContaTest {
protected:
    void SetUp() override
    {
        ItensContaTest::SetUp();
        convenio({{"TABTAXA1", 7}, {"TABTAXA_VENC", dia(referencia())}});
    }
    // BuscarTabela works on the plan's current record, so this runs after every change to the plan
    // and before the call. A failed assertion leaves only this helper, and the test itself goes
    // on.
    void posiciona() { ASSERT_TRUE(Dados->Convenio->locate("CONVENIO", kConvenio)); }
};

struct CasoSintetica {
    const char* nome;
    int tipoConvenio;
    const char* paramAmb;
    const char* paramInt;
    int tipoAtendimento;
    int diasAposVencimento;   // item dated this many days after the synthetic table's last day
    int tabTaxaEsperada;
};

TEST_F(TabelaPreco, syntheticFeeTableByPlanKindParameterAndDate)
{
    // With S the last day still counts: an item dated on it gets table 7, and one dated a day
    // later gets kTabelaTaxa. With X the date is ignored, so 30 days later still gives 7.
    const CasoSintetica casos[] = {
        {"amb S on the last day", 1, "S", "", 1, 0, 7},
        {"amb S a day later", 1, "S", "", 1, 1, kTabelaTaxa},
        {"amb S emergency", 1, "S", "", 2, 0, 7},
        {"amb X whatever the date", 1, "X", "", 2, 30, 7},
        {"int X on an outpatient attendance", 1, "", "X", 1, 0, kTabelaTaxa},
        {"plan of another kind", 3, "X", "X", 1, 0, kTabelaTaxa},
        {"no parameter", 1, "", "", 1, 0, kTabelaTaxa},
    };
    for (const CasoSintetica& c : casos) {
        SCOPED_TRACE(c.nome);
        // The two lists run in parallel, a name and its value at the same index. Both are replaced
        // for every case, so no parameter carries over.
        VetorConfig = QStringList{"NUMEROTOTALVETOR", "TabelaSinteticaAMB", "TabelaSinteticaINT"};
        VetorConfigVal = QStringList{"1", c.paramAmb, c.paramInt};
        convenio({{"FROMCONVENIO", c.tipoConvenio}});
        // The attendance is dated 40 days before the table's last day, so the item's date must
        // decide. Going by the attendance, "a day later" would wrongly still give 7.
        atendimento({{"CODIGOPLA", c.tipoAtendimento}, {"A_DATAFAT", dia(referencia().addDays(-40))},
                     {"A_DATA", dia(referencia().addDays(-40))}});
        novoItem({{"DATA", dia(referencia().addDays(c.diasAposVencimento))}});
        posiciona();
        Dados->BuscarTabela();
        EXPECT_EQ(Dados->TabTaxa, c.tabTaxaEsperada);
        EXPECT_EQ(Dados->TabProc, kTabelaHon);
        // Drops the item being inserted, so the next case does not start with a pending one.
        cps2().cancel();
    }
}

TEST_F(TabelaPreco, inpatientAttendanceWithIntXAlwaysUsesTheSyntheticTable)
{
    parametro("TabelaSinteticaINT", "X");
    // The synthetic table expired in 2001 and is still expected, because X disregards its last
    // day.
    convenio({{"FROMCONVENIO", 1}, {"TABTAXA_VENC", dia(QDate(2001, 1, 1))}});
    atendimento({{"CODIGOPLA", 3}});
    posiciona();
    Dados->BuscarTabela();
    EXPECT_EQ(Dados->TabTaxa, 7);
}

TEST_F(TabelaPreco, cbhpmTableWinsOverTheProcedureTable)
{
    atendimento();
    posiciona();
    Dados->BuscarTabela();
    EXPECT_EQ(Dados->TabProc, kTabelaHon);

    // Once TABCBHPM is filled it replaces the plan's procedure table, so TabProc moves from
    // kTabelaHon to 9.
    convenio({{"TABCBHPM", 9}});
    posiciona();
    Dados->BuscarTabela();
    EXPECT_EQ(Dados->TabProc, 9);
}

TEST_F(TabelaPreco, susTableKindOnlyForStandardEight)
{
    support::insertRow(db(), "TABELAHON", {{"NUMERO", 8}, {"DESCRICAO", "SUS"}, {"PADRAO", "8"}});
    support::insertRow(db(), "TABELAHON", {{"NUMERO", 9}, {"DESCRICAO", "SEM PADRAO"}});
    // The answer is reached in two steps, from the plan's TABHON to that table's PADRAO. Plan 11
    // reaches "8", plan 12 a table without PADRAO, and plan 13 has no table.
    convenio({{"TABHON", 8}}, 11);
    convenio({{"TABHON", 9}}, 12);
    convenio({{"TABHON", QVariant()}}, 13);
    EXPECT_TRUE(Dados->checaTipoTabelaConv(11));
    EXPECT_FALSE(Dados->checaTipoTabelaConv(12));
    EXPECT_FALSE(Dados->checaTipoTabelaConv(13));
    EXPECT_FALSE(Dados->checaTipoTabelaConv(kConvenio));   // standard "4"
    EXPECT_FALSE(Dados->checaTipoTabelaConv(999));        // no such plan
}

}  // namespace
}  // namespace contatest
