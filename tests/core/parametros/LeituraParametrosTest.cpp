/*
 * Pins down how configuration values are read from EMPRESACONFIG, USUARIOCONFIG and user.ini. One
 * group of tests fills the in-memory lists with CarregaParametrosEmMemoria and compares the cached
 * readers with those that query the table at each call. The other follows a user's value from the
 * row in the database to user.ini and then to the empty text. The readers depend on globals such
 * as NomeSistema and VetorConfig, which the fixture sets up and clears, so a test may change them
 * freely.
 */
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "ParametrosFixture.h"
#include "platform/db/Transaction.h"
#include "platform/db/Statement.h"
#include "core/xParametros.h"
#include "core/xPrograma.h"
#include "fixtures/Rows.h"

namespace parametrostest {
namespace {

class LeituraParametros : public ParametrosTest {
protected:
    void SetUp() override
    {
        ParametrosTest::SetUp();
        // The rows differ in one respect each: the system's code in lower case, a null value
        // beside a text, a value beside a text, and two rows of other systems that the cache must
        // leave out.
        parametro("VORSTAL", "CustoMatMedSUS", "S");
        parametro("vorstal", "ImpressoEvoluçãoOrientação", "2");
        parametro("VORSTAL", "SemValor", QVariant(), "texto sem valor");
        parametro("VORSTAL", "ComTexto", "S", "Observação longa");
        parametro("ESTOQUE", "SoDoEstoque", "E");
        parametro("CONVENIO12", "TipoTiss", "3");
    }
};

// The preset is what the caller's variable holds before the search; it is also the expected result
// when the key yields no value.
struct CasoBusca {
    const char* chave;
    const char* preset;
    const char* esperado;
};

// The cached reader: any letter case of the key, accented letters too; a key absent
// (or of another system, or without value) leaves the caller's default.
TEST_F(LeituraParametros, cachedReaderIgnoresCaseAndKeepsTheDefaultOfAMissingKey)
{
    CarregaParametrosEmMemoria();
    const CasoBusca casos[] = {
        {"CustoMatMedSUS", "N", "S"},
        {"CUSTOMATMEDSUS", "N", "S"},
        {"customatmedsus", "", "S"},
        {"impressoevoluçãoorientação", "", "2"},
        {"IMPRESSOEVOLUÇÃOORIENTAÇÃO", "", "2"},
        {"NUMEROTOTALVETOR", "", "1"},
        {"NaoExiste", "N", "N"},
        {"NaoExiste", "", ""},
        {"SemValor", "N", "N"},
        {"SoDoEstoque", "N", "N"},
        {"TipoTiss", "", ""},
    };
    for (const CasoBusca& c : casos) {
        QString valor = QString::fromUtf8(c.preset);
        BuscaParametro(QString::fromUtf8(c.chave), valor);
        EXPECT_EQ(valor, QString::fromUtf8(c.esperado)) << c.chave << " preset " << c.preset;
        // The same search in its returning form, once with plain C strings and once with QStrings.
        // Accented keys must survive both, so the plain strings have to be taken as UTF-8.
        EXPECT_EQ(ValorParametro(c.chave, c.preset), QString::fromUtf8(c.esperado)) << c.chave << " preset " << c.preset;
        EXPECT_EQ(ValorParametro(QString::fromUtf8(c.chave), QString::fromUtf8(c.preset)), QString::fromUtf8(c.esperado))
            << c.chave << " preset " << c.preset;
    }
}

TEST_F(LeituraParametros, cacheHoldsOnlyThisProgramsRowsWithAValueAfterTheCounter)
{
    CarregaParametrosEmMemoria();
    // Four entries: the counter, CustoMatMedSUS, ImpressoEvoluçãoOrientação and ComTexto. SemValor
    // has no value, and SoDoEstoque and TipoTiss belong to other systems.
    ASSERT_EQ(VetorConfig.size(), 4);
    EXPECT_EQ(VetorConfig.first(), "NUMEROTOTALVETOR");
    // The counter's value is "1" although three parameters follow it, so it must not be used as
    // the length of the lists.
    EXPECT_EQ(VetorConfigVal.first(), "1");
    EXPECT_TRUE(VetorConfig.contains("CustoMatMedSUS"));   // as stored
    EXPECT_FALSE(VetorConfig.contains("SemValor"));
}

TEST_F(LeituraParametros, keysDifferingOnlyInCaseGiveTheFirstTheDatabaseReturned)
{
    // The lists are filled by hand to fix their order. A key and its value share the same
    // position, so the search must stop at position 1 and give "primeira", not run on to
    // "segunda".
    VetorConfig = {"NUMEROTOTALVETOR", "Repetida", "REPETIDA"};
    VetorConfigVal = {"1", "primeira", "segunda"};
    QString valor;
    BuscaParametro("repetida", valor);
    EXPECT_EQ(valor, "primeira");
}

// One direct lookup. There is no preset here, because this reader answers with the empty text when
// nothing is found.
struct CasoSistema {
    const char* sistema;
    const char* chave;
    const char* esperado;
};

TEST_F(LeituraParametros, directReaderOfAnySystemIgnoresCaseOfCodeAndKey)
{
    // Case is ignored, but the code is compared whole: CONVENIO1 must not pick up the row of
    // CONVENIO12, and VORSTAL must not see the row of ESTOQUE.
    const CasoSistema casos[] = {
        {"VORSTAL", "CUSTOMATMEDSUS", "S"},
        {"vorstal", "custoMatMedSus", "S"},
        {"Vorstal", "ImpressoEvoluçãoOrientação", "2"},
        {"estoque", "sodoestoque", "E"},
        {"VORSTAL", "SoDoEstoque", ""},
        {"convenio12", "TIPOTISS", "3"},
        {"CONVENIO1", "TipoTiss", ""},
        {"VORSTAL", "SemValor", ""},
        {"VORSTAL", "NaoExiste", ""},
    };
    for (const CasoSistema& c : casos) {
        EXPECT_EQ(BuscaParametroSistema(QString::fromUtf8(c.sistema), QString::fromUtf8(c.chave)),
                  QString::fromUtf8(c.esperado))
            << c.sistema << "/" << c.chave;
    }
}

TEST_F(LeituraParametros, longTextNeedsTheKeyInItsStoredCaseAndAValue)
{
    EXPECT_EQ(BuscaTextoParametro("ComTexto"), "Observação longa");
    // Unlike the value readers, the text reader compares the key exactly as stored, so a key in
    // capitals finds nothing.
    EXPECT_EQ(BuscaTextoParametro("COMTEXTO"), "");
    EXPECT_EQ(BuscaTextoParametro("SemValor"), "");   // a null value hides the text too
}

TEST_F(LeituraParametros, changedRowReachesTheDirectReadersAtOnceAndTheCacheAfterANewStart)
{
    CarregaParametrosEmMemoria();
    db::exec(db(), "UPDATE EMPRESACONFIG SET VALOR = :V WHERE PARAMETRO = :P", {{"V", "N"}, {"P", "CustoMatMedSUS"}});
    // commitRetaining publishes the change to other transactions while this one keeps its context,
    // so the direct reader below can see "N".
    db().defaultTransaction().commitRetaining();

    EXPECT_EQ(BuscaParametroSistema("VORSTAL", "CustoMatMedSUS"), "N");
    QString emMemoria;
    BuscaParametro("CustoMatMedSUS", emMemoria);
    // The lists still hold the "S" copied at loading time; a change in the table does not touch
    // them.
    EXPECT_EQ(emMemoria, "S");

    CarregaParametrosEmMemoria();   // the next start
    // The variable enters with "S" from the earlier read, so "N" can only come from the reloaded
    // list.
    BuscaParametro("CustoMatMedSUS", emMemoria);
    EXPECT_EQ(emMemoria, "N");
}

// ------------------------------------------------------------------ per-user values

class ParametroUsuario : public ParametrosTest {
protected:
    // Users 7 and 8 have rows of their own and user 9 has none. SoNoIni stands in three sections
    // with different values, so the answer shows which section was read, and "nunca" would betray
    // a read of [NADA].
    void SetUp() override
    {
        ParametrosTest::SetUp();
        usuarioConfig("VORSTAL", 7, "FonteGrade", "12");
        usuarioConfig("vorstal", 8, "FonteGrade", "14");
        usuarioConfig("VORSTAL", 7, "SemValor", QVariant());
        escreveUserIni("[main]\nFonteGrade=9\nSoNoIni=ini-main\nSemValor=do-ini\n"
                       "[grade]\nSoNoIni=ini-grade\n[NADA]\nSoNoIni=nunca\n");
    }
    void usuarioConfig(const QString& sistema, int codigo, const QString& chave, const QVariant& valor)
    {
        support::insertRow(db(), "USUARIOCONFIG",
                           {{"SISTEMA", sistema}, {"USUARIO", codigo}, {"PARAMETRO", chave}, {"VALOR", valor}});
    }
};

// An empty section means the [main] section of user.ini, while NADA asks for the database row
// alone.
struct CasoUsuario {
    int usuario;
    const char* chave;
    const char* secao;
    const char* esperado;
};

TEST_F(ParametroUsuario, userRowThenUserIniThenEmpty)
{
    const CasoUsuario casos[] = {
        {7, "FonteGrade", "", "12"},
        {7, "FONTEGRADE", "NADA", "12"},
        {8, "fontegrade", "", "14"},
        {9, "FonteGrade", "", "9"},          // no row of this user: user.ini's main
        {9, "FonteGrade", "NADA", ""},       // fallback switched off
        {7, "SoNoIni", "", "ini-main"},
        {7, "SoNoIni", "grade", "ini-grade"},
        {7, "SoNoIni", "NADA", ""},
        {7, "SemValor", "", "do-ini"},       // a row without value does not count
        {7, "Nenhuma", "", ""},
    };
    for (const CasoUsuario& c : casos) {
        // The registered reader returns this member at the moment of the call, so assigning it is
        // enough to switch the logged user.
        usuario = c.usuario;
        EXPECT_EQ(BuscaParametroUsuario(QString::fromUtf8(c.chave), QString::fromUtf8(c.secao)),
                  QString::fromUtf8(c.esperado))
            << c.usuario << " " << c.chave << " [" << c.secao << "]";
    }
}

TEST_F(ParametroUsuario, missingUserIniGivesEmpty)
{
    // User 9 has no row, so with the file gone both sources fail and the answer is the empty text,
    // not an error.
    QFile::remove(QDir(pasta.path()).filePath("user.ini"));
    usuario = 9;
    EXPECT_EQ(BuscaParametroUsuario("FonteGrade"), "");
}

TEST_F(ParametroUsuario, sharedFamilyCodesPreferTheFirstCode)
{
    usuarioConfig("TREVANO", 7, "Familia", "do-trevano");
    usuarioConfig("kdrn", 7, "Familia", "do-kdrn");
    usuarioConfig("TREVANO", 7, "SoTrevano", "t");
    // With this name the rows of KDRN and TREVANO both count, in any letter case. Familia exists
    // under both and KDRN wins; SoTrevano exists under TREVANO alone and is still found.
    NomeSistema = "kDrn";
    EXPECT_EQ(BuscaParametroUsuario("familia"), "do-kdrn");
    EXPECT_EQ(BuscaParametroUsuario("SoTrevano"), "t");
    // NADA is needed here: without it the search would go on to user.ini and answer "9", which
    // would hide whether the row of VORSTAL had been used.
    EXPECT_EQ(BuscaParametroUsuario("FonteGrade", "NADA"), "");   // rows of VORSTAL are not the family's
    NomeSistema = "Vorstal";
    EXPECT_EQ(BuscaParametroUsuario("Familia", "NADA"), "");
}

TEST_F(ParametroUsuario, withoutRegisteredReaderNoUserRowIsFound)
{
    // With no reader there is no user to look for, so the "12" in user 7's row is passed over and
    // the "9" from [main] is the answer.
    LeitorUsuarioDosParametros() = nullptr;
    EXPECT_EQ(BuscaParametroUsuario("FonteGrade"), "9");
}

}  // namespace
}  // namespace parametrostest
