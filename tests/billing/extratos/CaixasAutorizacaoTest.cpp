// The boxes of the statement's authorization block, marked by the attendance.
#include <gtest/gtest.h>

#include "billing/extratos/xCaixasAutorizacao.h"

namespace extratostest {
namespace {

// Each case gives MarcaCaixas the data of an attendance and lists the boxes that must come back
// marked. The parameterized test keeps the marked texts in the order returned and compares the
// whole list, so an extra mark fails as much as a missing one.
struct CasoCaixa {
    const char* nome;
    extrato::DadosCaixas dados;
    QStringList marcadas;   // the attendance boxes marked, as printed
};

class Caixas : public ::testing::TestWithParam<CasoCaixa> {};

TEST_P(Caixas, markTheAttendanceKind)
{
    const CasoCaixa& c = GetParam();
    const extrato::Caixas caixas = extrato::MarcaCaixas(c.dados);
    // Filters on the exact mark with two blanks on each side; unmarked boxes are left out of the
    // comparison.
    QStringList marcadas;
    for (const QString& x : caixas.atendimento)
        if (x.startsWith(QStringLiteral("[  X  ]")))
            marcadas << x;
    EXPECT_EQ(marcadas, c.marcadas) << c.nome;
}

INSTANTIATE_TEST_SUITE_P(
    Autorizacao, Caixas,
    ::testing::Values(
        CasoCaixa{"sadt", {.tipoAtend = QStringLiteral("4")}, {QStringLiteral("[  X  ] 6-SADT")}},
        CasoCaixa{"surgicalAdmission",
                  {.tipoAtend = QStringLiteral("I")},
                  {QStringLiteral("[  X  ] 8-Internação"), QStringLiteral("[  X  ] Cirurgico")}},
        CasoCaixa{"dayHospitalSurgery",
                  {.tipoAtend = QStringLiteral("K")},
                  {QStringLiteral("[  X  ] 9-Hospital Dia"), QStringLiteral("[  X  ] Cirurgico")}},
        CasoCaixa{"dayHospitalKeepingTheKind",
                  {.tipoAtend = QStringLiteral("L"), .tipoAtend1 = QStringLiteral("8"), .naoMudarTipoAtend = true},
                  {QStringLiteral("[  X  ] 9-Hospital Dia"), QStringLiteral("[  X  ] Obstetrico")}},
        CasoCaixa{"dayHospitalWithoutThePlansSwitch",
                  {.tipoAtend = QStringLiteral("L"), .tipoAtend1 = QStringLiteral("8")},
                  {QStringLiteral("[  X  ] 9-Hospital Dia")}},
        CasoCaixa{"consultation", {.tipoAtend = QStringLiteral("P")}, {QStringLiteral("[  X  ] 11-Consulta")}},
        CasoCaixa{"unknownKind", {.tipoAtend = QStringLiteral("Z")}, {}}),
    [](const auto& caso) { return std::string(caso.param.nome); });

TEST(Autorizacao, anEmptyReasonMarksAdministrativeDischarge)
{
    const extrato::Caixas c = extrato::MarcaCaixas({});
    // This mark has a single blank before the X, unlike the others, so the texts are compared
    // whole.
    EXPECT_EQ(c.alta.at(2), QStringLiteral("[ X  ]14-Administrativa"));
    EXPECT_EQ(c.alta.at(0), QStringLiteral("[    ]12-Médica"));
    EXPECT_EQ(c.parcela, QStringLiteral("[    ] Sim    [  X  ] Não"));
    // Type 3 with reason 2 marks death and turns the partial bill to Sim.
    const extrato::Caixas obito = extrato::MarcaCaixas({.aTipo = QStringLiteral("3"), .motivo = QStringLiteral("2")});
    EXPECT_EQ(obito.alta.at(1), QStringLiteral("[  X  ]13-Por óbito"));
    EXPECT_EQ(obito.parcela, QStringLiteral("[  X  ] Sim    [    ] Não"));
}

}  // namespace
}  // namespace extratostest
