// The marks of secret names as the database's list gives them, and what stands when a
// database has no list yet.
#include <gtest/gtest.h>

#include "data/configuracao/xNomesDeSegredo.h"
#include "fixtures/DatabaseTest.h"

namespace configuracaotest {
namespace {
namespace WS_UNIDADE {

TEST(NomesDeSegredo, theListsPatternsAreReadAsLikeReadsThem)
{
    // In the C++ text "\\_" is the pattern "\_", an underscore that matches only itself: "%\_PASS"
    // takes TVCANALMED_PASS but not TVCANALMEDXPASS. A bare "_" needs exactly one character, so
    // "A_" takes "AB" and not "A". "%" accepts even an empty text, while an empty pattern does not
    // accept "X".
    const struct {
        const char* texto;
        const char* padrao;
        bool parece;
    } casos[] = {{"FTP_SENHA", "%SENHA%", true},       {"SENHA", "%SENHA%", true},        {"SENH", "%SENHA%", false},
                 {"TVCANALMED_PASS", "%\\_PASS", true}, {"TVCANALMEDXPASS", "%\\_PASS", false}, {"API_KEY", "%API\\_KEY%", true},
                 {"APIXKEY", "%API\\_KEY%", false},    {"AB", "A_", true},                 {"A", "A_", false},
                 {"PASSAGEM", "%\\_PASS", false},      {"", "%", true},                    {"X", "", false}};
    for (const auto& c : casos)
        EXPECT_EQ(TNomesDeSegredo::Parece(QString::fromLatin1(c.texto), QString::fromLatin1(c.padrao)), c.parece)
            << c.texto << " " << c.padrao;
}

class SemLista : public support::BlankDatabaseTest {};

TEST_F(SemLista, aDatabaseWithoutTheListHidesEveryValue)
{
    // Reading from a blank database must still give a usable object. Two quite different names
    // both come back as secret, which shows that having no list means hiding everything, not
    // hiding nothing.
    const TNomesDeSegredo nomes = TNomesDeSegredo::Le(db());
    EXPECT_TRUE(nomes.EhSegredo(QStringLiteral("EVOWEB")));
    EXPECT_TRUE(nomes.EhSegredo(QStringLiteral("SenhaExterna")));
}

}  // namespace WS_UNIDADE
}  // namespace
}  // namespace configuracaotest
