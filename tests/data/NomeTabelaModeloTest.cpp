/*
 * Checks how a model's description becomes a table name: blanks go, accents are folded, twelve
 * characters are kept and TAB_ is put in front. A result that is no identifier gives an empty
 * name.
 */
#include <gtest/gtest.h>

#include "data/xNomeTabelaModelo.h"

namespace {

TEST(NomeTabelaModelo, theTableOfAModelFromItsDescription)
{
    // "Avaliação Pré-Anestésica" passes because the cut after "AvaliacaoPre" falls just before the
    // hyphen.
    const struct {
        const char* descricao;
        const char* tabela;
    } casos[] = {
        {"Avaliação Pré-Anestésica", "TAB_AvaliacaoPre"},
        {"Pré-Op Cardio", ""},              // "-" within the 12 is no identifier character
        {"HISTORICO DE ENFERMAGEM", "TAB_HISTORICODEE"},
        {"AVALIAÇÃO INICIAL ADULTO", "TAB_AVALIACAOINI"},
        {"Ficha 2ª via", "TAB_Ficha2avia"},
        {"Curto", "TAB_Curto"},
        {"D'Ávila Ficha", ""},               // the apostrophe folds to a blank
        {"2 Avaliacao", ""},                 // must begin with a letter
        {"Ficha_$1", "TAB_Ficha_$1"},
        {"   ", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(NomeTabelaModelo(QString::fromUtf8(c.descricao)), QString::fromUtf8(c.tabela)) << c.descricao;
    // The suffix is the same twelve characters without TAB_.
    EXPECT_EQ(SufixoTabelaModelo(QStringLiteral("HISTORICO DE ENFERMAGEM")), QStringLiteral("HISTORICODEE"));
}

}  // namespace
