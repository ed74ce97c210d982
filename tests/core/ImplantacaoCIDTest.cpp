// The CID-10 codes of a hospital's set-up file (ws-implanta, section "cid").
#include <gtest/gtest.h>

#include "CarregaImplantacao.h"
#include "fixtures/DatabaseTest.h"
#include "fixtures/Rows.h"

namespace {

class ImplantacaoCID : public support::DatabaseTest {
protected:
    // Returns the loader's report, one text per entry in the order of the file, which the tests
    // compare whole.
    QStringList carrega(const QString& texto) { return CarregaImplantacao(db(), nullptr, texto); }
};

TEST_F(ImplantacaoCID, aCodeIsAddedOnceWithOrWithoutItsDotAndKeptAfterwards)
{
    // The second code shows the normalising: "j18.9" is stored and reported as J189, in capitals
    // and without its dot.
    EXPECT_EQ(carrega("[cid]\nJ18 | PNEUMONIA POR MICROORGANISMO NAO ESPECIFICADO\nj18.9 | PNEUMONIA NAO ESPECIFICADA"),
              (QStringList{"incluído: CID J18", "incluído: CID J189"}));
    EXPECT_EQ(support::countRows(db(), "CID", "CID10 = 'J18' AND DESCR = 'PNEUMONIA POR MICROORGANISMO NAO ESPECIFICADO' AND ATIVO = 'S'"), 1);
    EXPECT_EQ(support::countRows(db(), "CID", "CID10 = 'J189' AND ATIVO = 'S'"), 1);
    // Loaded again, a code there already keeps its own description.
    EXPECT_EQ(carrega("[cid]\nJ18 | OUTRA DESCRICAO"), QStringList{"já cadastrado: CID J18"});
    EXPECT_EQ(support::countRows(db(), "CID", "CID10 = 'J18' AND DESCR STARTING WITH 'PNEUMONIA'"), 1);
}

TEST_F(ImplantacaoCID, eachRefusalSaysWhyAndWritesNothing)
{
    // Each entry breaks one rule. "J1" has a digit too few, "180" has the right length but no
    // letter, and the 51 X's are one character over the limit.
    const struct {
        QString linha;
        QString resultado;
    } casos[] = {
        {"[cid]\nJ1 | CURTO", "recusado: CID J1: o código é uma letra e dois ou três algarismos, como J18 ou J189"},
        {"[cid]\n180 | SEM LETRA", "recusado: CID 180: o código é uma letra e dois ou três algarismos, como J18 ou J189"},
        {"[cid]\nJ18", "recusado: CID J18: falta a descrição"},
        {"[cid]\nJ18 | A | B", "recusado: CID J18: campos demais (2: código | descrição)"},
        {"[cid]\nJ18 | " + QString(51, 'X'), "recusado: CID J18: a descrição tem no máximo 50 caracteres: \"" + QString(51, 'X') + "\""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(carrega(c.linha), QStringList{c.resultado}) << c.linha.toStdString();
    // Counting once after the loop is enough, since a row left by any of the refusals would still
    // be there.
    EXPECT_EQ(support::countRows(db(), "CID"), 0);
}

}  // namespace
