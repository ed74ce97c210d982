// The phlebitis-risk checklist: its seed from the latest infection checklist, the age
// factor and the total.
#include <QDateTime>

#include "EscalaFixture.h"
#include "fixtures/Rows.h"
#include "inpatient/scales/XAVALIAFLEBITE.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBRadioGroup.h"

namespace flebitetest {
namespace {

// Drives the phlebitis form against a test database: patient and infection rows go in first, then
// the form is opened on the attendance and Incluir starts a new record. The assertions read the
// answers from the dataset, either as seeded or after a catheter choice and a confirm. Patient and
// attendance keys are fixed, so a test that needs several patients clears the tables between them.
constexpr int kAtendimento = 800;

class Flebite : public escalatest::EscalaTest {
protected:
    void paciente(int anos)
    {
        pacienteComAnos(9, "LUZIA", kAtendimento, anos);
    }
    void infeccao(int dia, int cateter)
    {
        const QDateTime quando(QDate(2026, 12, dia), QTime(9, 0));
        support::insertRow(db(), "PROTOCOLOSMEDICOS",
                           {{"TIPO", 21}, {"CODIGOPAC", 9}, {"CODIGOCPS", kAtendimento}, {"DATA", quando},
                            {"USER1", 3}, {"DATA1", quando}, {"OPCAO01", cateter}});
    }
};

TEST_F(Flebite, semeadoPeloUltimoChecklistDeInfeccao)
{
    paciente(40);
    const struct {
        std::vector<std::pair<int, int>> infeccoes;   // day, catheter item
        QVariant cateter;
        bool habilitados;
    } casos[] = {
        {{{1, 0}, {2, 1}}, 1, true},
        {{{3, 0}}, 0, false},
    };
    // The rows of one case remain for the next. In the second case day 2 is still there with
    // catheter 1, so a seed of 0 proves that day 3 wins.
    for (const auto& c : casos) {
        for (const auto& [dia, cateter] : c.infeccoes)
            infeccao(dia, cateter);
        TAVALIAFLEBITE f;
        f.CodigoCPS = kAtendimento;
        ASSERT_TRUE(f.Abre());
        f.Incluir->click();
        EXPECT_EQ(f.ProtocolosMedicos->field("OPCAO01").value(), c.cateter);
        EXPECT_EQ(f.Fatores.at(1)->isEnabled(), c.habilitados);
        EXPECT_EQ(f.ProtocolosMedicos->field("OPCAO03").asInteger(), 0);
        f.NaoConfirmar->click();
    }
}

TEST_F(Flebite, semChecklistDeInfeccaoOCateterFicaVazio)
{
    paciente(40);
    TAVALIAFLEBITE f;
    f.CodigoCPS = kAtendimento;
    ASSERT_TRUE(f.Abre());
    f.Incluir->click();
    // With no checklist to copy the answer is null, which differs from the 0 given by a checklist
    // without a catheter.
    EXPECT_TRUE(f.ProtocolosMedicos->field("OPCAO01").isNull());
}

TEST_F(Flebite, idadeECateterSomam)
{
    // At 65 the age factor and a catheter in use make 1 + 1 = 2. With "Não se Aplica" the total is
    // 0 even at 65, so age does not count by itself.
    const struct {
        int anos;
        int escolha;   // 0 "Em uso ", 1 "Não se Aplica"
        int total;
        const char* risco;
    } casos[] = {{65, 0, 2, "Com Risco"}, {65, 1, 0, "Sem Risco"}, {40, 0, 1, "Com Risco"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.anos);
        db::exec(db(), "DELETE FROM PROTOCOLOSMEDICOS");
        db::exec(db(), "DELETE FROM CPS1");
        db::exec(db(), "DELETE FROM PACIENTE");
        paciente(c.anos);
        TAVALIAFLEBITE f;
        f.CodigoCPS = kAtendimento;
        ASSERT_TRUE(f.Abre());
        f.Incluir->click();
        EXPECT_EQ(f.ProtocolosMedicos->field("OPCAO02").asInteger(), c.anos >= 65 ? 1 : 0);
        f.Cateter->setItemIndex(c.escolha);
        f.Confirmar->click();
        ASSERT_EQ(f.ProtocolosMedicos->state(), db::State::Browse);
        EXPECT_EQ(f.ProtocolosMedicos->field("RESULTADO").asInteger(), c.total);
        EXPECT_EQ(f.ProtocolosMedicos->field("risco").asString(), c.risco);
    }
}

}  // namespace
}  // namespace flebitetest
