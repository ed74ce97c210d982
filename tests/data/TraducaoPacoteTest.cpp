// The TABHONREL column each kit posting routine takes for a fee table's PADRAO.
#include <gtest/gtest.h>

#include "data/xTraducaoPacote.h"

namespace {

// The attendance record's kit posting reads the same column as the exam orders.
TEST(TraducaoPacote, theExamOrdersOfAPackageTakeOneEditionPerCodeSet)
{
    // One list serves both routines. Codes "8" and "9" and an empty code have no column, which is
    // an empty string and not an error.
    const struct {
        const char* padrao;
        const char* coluna;
    } casos[] = {{"1", "AMB90"}, {"2", "AMB92"},  {"3", "AMB96"}, {"4", "AMB99"}, {"5", "CBHPM03"},
                 {"6", "CBHPM04"}, {"7", "SUS"}, {"8", ""},      {"9", ""},      {"", ""}};
    for (const auto& c : casos)
        for (RotinaPacote rotina : {RotinaPacote::PedidoPacote, RotinaPacote::KitContaAtendimento})
            EXPECT_EQ(ColunaTraducaoPacote(rotina, QString::fromLatin1(c.padrao)), QString::fromLatin1(c.coluna))
                << c.padrao;
}

// The same code can mean different columns, so the routines can't share one list: "4" is AMB99 for
// DialogoPacote and BotaoExame but CBHPM03 for KitConta and PacoteExame, and "6" is A_CODAMB for
// KitConta alone.
TEST(TraducaoPacote, columnPerRoutineAndCodeSet)
{
    // Some codes are known to a single routine: "9" and "T" only to PacoteExame, "8" only to
    // BotaoExame. The lower-case "t" finds nothing, so the match is case-sensitive.
    const struct {
        const char* padrao;
        const char *dialogo, *kitConta, *pacoteExame, *botaoExame;
    } casos[] = {
        {"1", "AMB90", "AMB90", "AMB90", "AMB90"},         {"2", "AMB92", "AMB92", "AMB92", "AMB92"},
        {"3", "AMB96", "AMB96", "AMB96", "AMB96"},         {"4", "AMB99", "CBHPM03", "CBHPM03", "AMB99"},
        {"5", "CBHPM03", "CBHPM04", "", "CBHPM03"},        {"6", "CBHPM04", "A_CODAMB", "CBHPM04", "CBHPM04"},
        {"7", "SUS", "", "", ""},                          {"9", "", "", "CBHPM04", ""},
        {"T", "", "", "CBHPM04", ""},                      {"8", "", "", "", "SUS"},
        {"", "", "", "", ""},                              {"t", "", "", "", ""},
    };
    // EXPECT lets the loop go on after a mismatch, and the code printed with it tells which row
    // failed.
    for (const auto& c : casos) {
        const QString p = QString::fromLatin1(c.padrao);
        EXPECT_EQ(ColunaTraducaoPacote(RotinaPacote::DialogoPacote, p), QString::fromLatin1(c.dialogo)) << c.padrao;
        EXPECT_EQ(ColunaTraducaoPacote(RotinaPacote::KitConta, p), QString::fromLatin1(c.kitConta)) << c.padrao;
        EXPECT_EQ(ColunaTraducaoPacote(RotinaPacote::PacoteExame, p), QString::fromLatin1(c.pacoteExame)) << c.padrao;
        EXPECT_EQ(ColunaTraducaoPacote(RotinaPacote::BotaoExame, p), QString::fromLatin1(c.botaoExame)) << c.padrao;
    }
}

// The authorization request's kit reads the CBHPM 4th edition for both CBHPM code sets
// and no code for the SUS ones.
TEST(TraducaoPacote, theRequestKitTakesTheEditionsOfItsOwnList)
{
    // Agrees with KitConta up to "5", then differs at "6", where it takes CBHPM04 instead of
    // A_CODAMB.
    const struct {
        const char* padrao;
        const char* coluna;
    } casos[] = {{"1", "AMB90"},   {"2", "AMB92"}, {"3", "AMB96"}, {"4", "CBHPM03"}, {"5", "CBHPM04"},
                 {"6", "CBHPM04"}, {"7", ""},      {"8", ""},      {"9", ""},        {"", ""}};
    for (const auto& c : casos)
        EXPECT_EQ(ColunaTraducaoPacote(RotinaPacote::SolicitaInter, QString::fromLatin1(c.padrao)),
                  QString::fromLatin1(c.coluna))
            << c.padrao;
}

}  // namespace
