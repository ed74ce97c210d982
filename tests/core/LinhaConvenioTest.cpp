// The plan and material rows as the pricing reads them from the shared datasets.
#include <gtest/gtest.h>

#include "platform/db/DataSet.h"
#include "core/xPrecoMatMed.h"
#include "core/xRotinasFatores.h"
#include "fixtures/DatabaseTest.h"
#include "fixtures/Rows.h"

namespace {

using util::Currency;

// Rows are inserted with only the columns a test needs, and the rest stay null. That is how the
// tests see what each reader makes of a missing value.
class LinhaConvenio : public support::DatabaseTest {
protected:
    // The reference points into the dataSet member, so a second call destroys the dataset that the
    // first one returned.
    db::DataSet& abre(const QString& sql)
    {
        dataSet = std::make_unique<db::DataSet>(&db());
        dataSet->sql().setText(sql);
        dataSet->open();
        return *dataSet;
    }
    std::unique_ptr<db::DataSet> dataSet;
};

TEST_F(LinhaConvenio, planColumnsWithNullPercentagesAsNone)
{
    // The hours are stored as timestamps on this day. Only the time part counts: 18:00 on
    // 30/12/1899 is read as QTime(18, 0).
    const QDate diaZero(1899, 12, 30);
    support::insertRow(db(), "CONVENIO", {{"CONVENIO", 7}, {"A_NOME", "PLANO"}, {"FROMCONVENIO", 24},
                                          {"VERSAO_SCHEMA", "3.02.00"}, {"SIMPRO", 12.5}, {"SIMPROX", "S"},
                                          {"INDICEPF", 0.0}, {"PAGTGENERICO", "S"}, {"ADCAMB", "N"},
                                          {"NORMAL1", QDateTime(diaZero, QTime(18, 0))},
                                          {"NORMAL2", QDateTime(diaZero, QTime(7, 0))}, {"TABCBHPM", 1},
                                          {"FILME", 10.5}, {"FILMETOM", 21.0}});
    db::DataSet& convenio = abre("SELECT * FROM CONVENIO");
    // The three readers below take their columns from the same current row of one open dataset, so
    // the plan is queried only once.
    const ConvenioMatMed c = ConvenioMatMed::de(convenio);
    EXPECT_EQ(c.convenio, 7);
    EXPECT_EQ(c.fromConvenio, 24);
    EXPECT_EQ(c.versaoSchema, "3.02.00");
    EXPECT_EQ(c.simpro, Currency::parse("12,5"));
    EXPECT_EQ(c.simproX, "S");
    EXPECT_EQ(c.indicePF, Currency());   // 0 is a value
    // A null percentage gives an empty optional, so "not set" stays distinct from the 0 stored in
    // INDICEPF.
    EXPECT_FALSE(c.brasindice.has_value());
    EXPECT_FALSE(c.pagSomentePF.has_value());
    EXPECT_EQ(c.pagtGenerico, "S");

    const HorarioConvenio h = HorarioConvenio::de(convenio);
    EXPECT_EQ(h.adcAmb, "N");
    EXPECT_EQ(h.normal1, QTime(18, 0));
    EXPECT_EQ(h.normal2, QTime(7, 0));
    // SABADO1 was not filled, and a null hour is read as an invalid QTime, not as midnight.
    EXPECT_FALSE(h.sabado1.isValid());

    const FilmeConvenio f = FilmeConvenio::de(convenio);
    // The number 1 in TABCBHPM is read as true.
    EXPECT_TRUE(f.tabCbhpm);
    EXPECT_EQ(f.filme, Currency::parse("10,50"));
    EXPECT_EQ(f.filmeTom, Currency::fromInteger(21));
}

TEST_F(LinhaConvenio, materialColumns)
{
    support::insertRow(db(), "MATMED", {{"CODIGOMM", 9}, {"A_CODAMB", "72140011"}, {"A_NOME", "X"},
                                        {"USORESTRITO1", "S"}, {"SOMENTEPF", "N"}});
    const ItemMatMed i = ItemMatMed::de(abre("SELECT * FROM MATMED"));
    EXPECT_EQ(i.codigoMM, 9);
    // The class comes from the A_CODAMB column, whose name does not suggest it.
    EXPECT_EQ(i.classe, "72140011");
    // A null text is read as an empty string, unlike the plan's null percentages, so here null and
    // empty cannot be told apart.
    EXPECT_EQ(i.usoRestrito, "");
    EXPECT_EQ(i.usoRestrito1, "S");
    EXPECT_EQ(i.somentePF, "N");
}

}  // namespace
