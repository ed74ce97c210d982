// The phonetic key: stored keys are compared with keys computed later, so every rule
// is pinned by the names it was made for.
#include <gtest/gtest.h>

#include "registry/xfonetica.h"

namespace {

// Pairs a name with the key GeraFonetica must give for it, and runs one parameterised test over
// groups of such pairs, one group for each kind of rule. A changed key would no longer match keys
// already stored, so an expected value here is a matter of data compatibility.
struct Caso {
    const char* nome;
    const char* chave;
};

class PhoneticKey : public ::testing::TestWithParam<Caso> {};

TEST_P(PhoneticKey, ofName)
{
    EXPECT_EQ(GeraFonetica(QString::fromUtf8(GetParam().nome)), QString::fromUtf8(GetParam().chave))
        << GetParam().nome;
}

// Names this short come back untouched, with their case, accent and blanks. É counts as one letter
// although it takes two bytes in UTF-8.
INSTANTIATE_TEST_SUITE_P(
    TwoLettersOrFewer, PhoneticKey,
    ::testing::Values(Caso{"AB", "AB"}, Caso{"Ab", "Ab"}, Caso{"É", "É"}, Caso{"", ""}, Caso{"  ", "  "}));

// A particle between names vanishes along with the spaces, but a leading one is kept: "DE LIMA"
// gives "dalima".
INSTANTIATE_TEST_SUITE_P(
    Particles, PhoneticKey,
    ::testing::Values(Caso{"PAULO DE SOUZA", "paulusousa"}, Caso{"PEDRO DOS ANJOS", "pedruanjus"},
                      Caso{"ANA DAS DORES", "nadores"}, Caso{"DE LIMA", "dalima"},
                      Caso{"MARIA DA SILVA", "mariasiuva"}, Caso{"JOSE DO CARMO", "josacarmu"},
                      Caso{"MARIA D ABREU", "mariaabreu"}));

// Spellings that sound alike must share a key, as SOUZA and SOUSA do.
INSTANTIATE_TEST_SUITE_P(
    SameSound, PhoneticKey,
    ::testing::Values(Caso{"SOUZA", "sousa"}, Caso{"SOUSA", "sousa"}, Caso{"LUIZ", "luis"}, Caso{"LUIS", "luis"},
                      Caso{"TEREZA", "teresa"}, Caso{"THEREZA", "teresa"}, Caso{"WILLIAM", "viliam"},
                      Caso{"UILIAM", "viliam"}, Caso{"KATIA", "catia"}, Caso{"CAMPOS", "campus"},
                      Caso{"ALBERTO", "aubeutu"}, Caso{"EDUARDO", "duardu"}, Caso{"HELENA", "lena"},
                      Caso{"ANA", "na"}));

INSTANTIATE_TEST_SUITE_P(
    LetterGroups, PhoneticKey,
    ::testing::Values(Caso{"PHILIPE", "filipa"}, Caso{"QUEIROZ", "seirus"}, Caso{"WELLINGTON", "velintom"},
                      Caso{"FERREIRA", "fereira"}, Caso{"ggt", "t"}, Caso{"SCHMIDT", "cmidt"},
                      Caso{"XAVIER", "cavier"}, Caso{"YARA", "iara"}, Caso{"GIULIA", "julia"},
                      Caso{"GEOVANA", "jovana"}, Caso{"ANNA", "na"},
                      Caso{"EDWARD WEBER", "dvardueber"}, Caso{"EMMA", "nma"}, Caso{"HELMUT", "eumut"}));

// Case matters with the cedilla: "GRAÇA" gives "gra" but "graça" gives "grasa", so keys to be
// compared must come from names in the same case.
INSTANTIATE_TEST_SUITE_P(
    Accents, PhoneticKey,
    ::testing::Values(Caso{"JOÃO", "jou"}, Caso{"joão", "jou"}, Caso{"CONCEIÇÃO", "conseiu"}, Caso{"GRAÇA", "gra"},
                      Caso{"graça", "grasa"}));

// Digits stay in the key while punctuation goes, so a name of punctuation alone has an empty key.
INSTANTIATE_TEST_SUITE_P(
    DigitsAndPunctuation, PhoneticKey,
    ::testing::Values(Caso{"ANA 2", "na2"}, Caso{" - . ", ""}, Caso{"???", ""}, Caso{"O'NEIL", "neil"}));

}  // namespace
