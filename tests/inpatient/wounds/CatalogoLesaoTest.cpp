// The lesion catalogue: the quantities keep to their ranges when typed, and a code gives
// the caption the screens show.
#include <gtest/gtest.h>

#include "fixtures/DatabaseTest.h"
#include "fixtures/Rows.h"
#include "inpatient/wounds/xCatalogoLesao.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Field.h"

namespace {

// Checks the catalogue in two ways. The first test opens a real PELEGRUPO row, lets
// AplicaFaixasLesao put the limits on the data set's fields, and then assigns numbers to them: one
// out of range throws and leaves the field as it was. The second test needs no row and asks the
// lookup functions directly for captions and for one column's entry.
class CatalogoLesao : public support::DatabaseTest {};

TEST_F(CatalogoLesao, QuantidadeForaDaFaixaRecusadaAoDigitar)
{
    // The lesion row's PELE takes this header's INDICE, so the header goes in first.
    const int pele = support::insertRow(db(), "PELEGRUPO_INFO",
                                        {{"CODIGOCPS", 9}, {"DATA", QDateTime(QDate(2026, 1, 5), QTime(8, 0))}}, "INDICE")
                         .toInt();
    support::insertRow(db(), "PELEGRUPO", {{"PELE", pele}, {"PARTEDOCORPO", 3}, {"QUANTGAZE", 2}});
    db::DataSet lesoes(&db(), &db().defaultTransaction());
    lesoes.sql().setLines({"SELECT * FROM PELEGRUPO"});
    lesoes.setUpdateTable("PELEGRUPO", "INDICE");
    lesoes.open();
    wounds::AplicaFaixasLesao(lesoes);
    lesoes.edit();
    struct Caso {
        const char* coluna;
        int valor;
        bool aceito;
    };
    // QUANTGAZE takes 10 but refuses 11 and -1, and GAZEESTERIL takes 15 but refuses 16, so both
    // upper limits are tried from either side. The 40 and the 99 show that other columns are not
    // held to those limits.
    for (const Caso& c : {Caso{"QUANTGAZE", 11, false}, Caso{"QUANTGAZE", -1, false}, Caso{"QUANTGAZE", 10, true},
                          Caso{"GAZEESTERIL", 16, false}, Caso{"GAZEESTERIL", 15, true}, Caso{"QUANTPRATA", 0, true},
                          Caso{"QUANTSOLUCAO", 40, true}, Caso{"ZOLBECMEDIO", 99, true}}) {
        SCOPED_TRACE(c.coluna);
        db::Field& f = lesoes.field(c.coluna);
        const QVariant antes = f.value();
        if (c.aceito) {
            f.setValue(c.valor);
            EXPECT_EQ(f.asInteger(), c.valor);
        } else {
            try {
                f.setValue(c.valor);
                // Reached only when setValue did not throw.
                ADD_FAILURE() << "accepted " << c.valor;
            } catch (const db::DataError& e) {
                EXPECT_TRUE(e.message().contains(QString::number(c.valor))) << e.message().toStdString();
                EXPECT_TRUE(e.message().contains(c.coluna));
            }
            EXPECT_EQ(f.value(), antes);
        }
    }
    lesoes.cancel();
}

TEST_F(CatalogoLesao, LegendasDosCodigos)
{
    EXPECT_EQ(wounds::LegendaOpcaoLesao("OSTOMIA", "5"), "Urostomia");
    EXPECT_EQ(wounds::LegendaOpcaoLesao("GAZES", "5"), "Gaze rayon com petrolato 7,6 x 7,6");
    // A code missing from a known column gives an empty caption, as an unknown column does below.
    EXPECT_EQ(wounds::LegendaOpcaoLesao("GAZES", "2"), QString());
    EXPECT_EQ(wounds::LegendaOpcaoLesao("TIPOBORDA", "I"), "Irregular");
    EXPECT_EQ(wounds::LegendaOpcaoLesao("NADA", "1"), QString());
    const wounds::CampoCatalogoLesao* c = wounds::CampoLesaoPorColuna("QUANTANGINATO");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->maximo, 10);
    EXPECT_EQ(c->pagina, wounds::PaginaLesao::Prescricao);
}

}  // namespace
