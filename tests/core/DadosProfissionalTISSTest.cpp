/*
 * Checks the seven strings that DadosProfissionalTISS reads for one professional from a test
 * database. medico() inserts the row, each test adds the columns or specialties it varies, and
 * dados is compared by position: 4 is the CBO and 6 the contracted code, the two with fallbacks.
 */
#include "core/xDadosProfissionalTISS.h"

#include <gtest/gtest.h>

#include "platform/db/Statement.h"
#include "platform/ui/testing/ScriptedDialogs.h"
#include "fixtures/DatabaseTest.h"
#include "fixtures/Rows.h"

namespace {

class ProfissionalTISS : public support::DatabaseTest {
protected:
    void medico(QVariantMap colunas)
    {
        // Assigned after the caller's map, so these values win: a caller can add CBOS or UNIMED
        // but cannot change ESPECIAL.
        colunas["A_MEDICOS"] = 12;
        colunas["A_NOME"] = "ANA LIMA";
        colunas["TIPOCONSELHO"] = "CRM";
        colunas["A_CREMEB"] = "12345";
        colunas["UFCREMEB"] = "BA";
        colunas["A_CPF"] = "52998224725";
        colunas["ESPECIAL"] = "10";
        support::insertRow(db(), "MEDICOS", colunas);
    }

    ContextoTISS contexto{1, "CRED-9", "11222333000181"};
    ui::testing::ScriptedDialogs dialogs;
    DadosTISS dados;
};

TEST_F(ProfissionalTISS, ownCboAndCouncilCodes)
{
    // CBOS on the professional's own row is enough: no ESPECIALIDADE row exists here.
    medico({{"CBOS", "225125"}});
    DadosProfissionalTISS(db(), contexto, "12", "", "", dados);
    EXPECT_EQ(dados, (DadosTISS{"ANA LIMA", "6", "12345", "29", "225125", "52998224725", "11222333000181"}));
}

TEST_F(ProfissionalTISS, cboOfTheGivenSpecialtyElseOfTheProfessionalsOwn)
{
    medico({});
    support::insertRow(db(), "ESPECIALIDADE", {{"CODESP", "10"}, {"NOME", "CLINICA"}, {"CBO", "225125"}});
    support::insertRow(db(), "ESPECIALIDADE", {{"CODESP", "20"}, {"NOME", "PEDIATRIA"}, {"CBO", "225124"}});
    // The given code is trimmed, so " 20 " finds CODESP 20; when it is empty, the professional's
    // ESPECIAL, 10, decides.
    DadosProfissionalTISS(db(), contexto, "12", " 20 ", "", dados);
    EXPECT_EQ(dados[4], "225124");
    DadosProfissionalTISS(db(), contexto, "12", "", "", dados);
    EXPECT_EQ(dados[4], "225125");
}

TEST_F(ProfissionalTISS, specialtyWithoutCboWarns)
{
    medico({});
    support::insertRow(db(), "ESPECIALIDADE", {{"CODESP", "30"}, {"NOME", "GERIATRIA"}});
    dialogs.expect(ui::Warning, "Especialidade sem definição de C.B.O. Cód da Especialidade: 30");
    DadosProfissionalTISS(db(), contexto, "12", "30", "GERIATRIA", dados);
    EXPECT_EQ(dados[4], "");
    // With no code given, the warning shows the specialty's name in its place.
    dialogs.expect(ui::Warning, "Especialidade sem definição de C.B.O. Cód da Especialidade: CLINICA");
    DadosProfissionalTISS(db(), contexto, "12", "", "CLINICA", dados);
}

TEST_F(ProfissionalTISS, contractedCodeByThePlansKind)
{
    medico({{"CBOS", "225125"}, {"UNIMED", " 0099 "}});
    // Kinds 3, 19 and 27 take the trimmed UNIMED and kind 6 takes CRED-9. Kinds 1 and 10 take the
    // 14-digit number, which also replaces a NULL UNIMED.
    for (const auto& [tipo, esperado] : std::vector<std::pair<int, const char*>>{
             {3, "0099"}, {19, "0099"}, {27, "0099"}, {6, "CRED-9"}, {1, "11222333000181"}, {10, "11222333000181"}}) {
        contexto.fromConvenio = tipo;
        DadosProfissionalTISS(db(), contexto, "12", "", "", dados);
        EXPECT_EQ(dados[6], esperado) << tipo;
    }
    db::exec(db(), "UPDATE MEDICOS SET UNIMED = NULL");
    contexto.fromConvenio = 3;
    DadosProfissionalTISS(db(), contexto, "12", "", "", dados);
    EXPECT_EQ(dados[6], "11222333000181");
}

}  // namespace
