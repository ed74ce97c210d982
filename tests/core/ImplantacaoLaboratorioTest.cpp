// The laboratory codes of a hospital's exams in its set-up file (ws-implanta, section
// "laboratorio").
#include <gtest/gtest.h>

#include "CarregaImplantacao.h"
#include "fixtures/DatabaseTest.h"
#include "fixtures/Rows.h"

namespace {

// Loads short set-up texts through CarregaImplantacao into a test database and checks both the
// result lines it returns and the LAB column of SERVICOS. SetUp first registers fee table 10 with
// an exam and a consultation, because a laboratory line names its procedure by code and table. One
// test stores a code and tries to replace it; the other runs the refused lines one by one and then
// confirms that no LAB was filled.
class ImplantacaoLaboratorio : public support::DatabaseTest {
protected:
    QStringList carrega(const QString& texto) { return CarregaImplantacao(db(), nullptr, texto); }
    void SetUp() override
    {
        support::DatabaseTest::SetUp();
        // A fatal failure here keeps the test body from running, so no laboratory line is judged
        // against a half-filled SERVICOS.
        ASSERT_EQ(carrega("[tabelas]\n10 | AMB E2E\n[procedimentos]\n40304361 | 10 | HEMOGRAMA COMPLETO | E | 12\n"
                          "10101012 | 10 | CONSULTA | C | 85"),
                  (QStringList{"incluído: tabela de honorários 10", "incluído: procedimento 40304361 da tabela 10",
                               "incluído: procedimento 10101012 da tabela 10"}));
    }
};

TEST_F(ImplantacaoLaboratorio, anExamTakesItsCodeOnceAndKeepsIt)
{
    // The mask is dropped and the letters become capitals: 4030436-1 with hmg is stored as
    // 40304361 with HMG.
    EXPECT_EQ(carrega("[laboratorio]\n4030436-1 | 10 | hmg"),
              QStringList{"incluído: código do laboratório do exame 40304361 da tabela 10"});
    EXPECT_EQ(support::countRows(db(), "SERVICOS", "A_CODAMB = '40304361' AND TABELA = 10 AND LAB = 'HMG'"), 1);
    // Loaded again with another code, the exam keeps the one it has.
    EXPECT_EQ(carrega("[laboratorio]\n40304361 | 10 | HEM"),
              QStringList{"já cadastrado: código do laboratório do exame 40304361 da tabela 10"});
    EXPECT_EQ(support::countRows(db(), "SERVICOS", "A_CODAMB = '40304361' AND LAB = 'HMG'"), 1);
}

TEST_F(ImplantacaoLaboratorio, eachRefusalSaysWhyAndWritesNothing)
{
    const QString exame = "recusado: código do laboratório do exame ";
    const struct {
        QString linha;
        QString resultado;
    } casos[] = {
        {"40304361 | 11 | HMG", exame + "40304361 da tabela 11: o exame não está em [procedimentos] na tabela 11"},
        {"10101012 | 10 | CON", exame + "10101012 da tabela 10: o procedimento não é um exame (tipo E)"},
        {"40304361 | dez | HMG", exame + "40304361: a tabela é um número de 1 a 32767: \"dez\""},
        {"40304361 | 10 | ", exame + "40304361: o código do laboratório tem de 1 a 10 letras ou algarismos: \"\""},
        {"40304361 | 10 | HEMOGRAMA COMPLETO", exame + "40304361: o código do laboratório tem de 1 a 10 letras ou algarismos: \"HEMOGRAMA COMPLETO\""},
        {"40304361 | 10 | HMG | X", exame + "40304361: campos demais (3: código | tabela | código do laboratório)"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(carrega("[laboratorio]\n" + c.linha), QStringList{c.resultado}) << c.linha.toStdString();
    // COALESCE makes a NULL LAB count as empty, so zero means neither procedure from SetUp gained
    // a code.
    EXPECT_EQ(support::countRows(db(), "SERVICOS", "COALESCE(LAB, '') <> ''"), 0);
}

}  // namespace
