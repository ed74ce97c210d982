// The registry's "Ir Para" searches on the shared patient dataset.
#include <QPushButton>

#include "RegistroFixture.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "registry/PacientesBusca.h"
#include "registry/xConsultaListaPac.h"

namespace registrotest {
namespace {

// Runs each search against two stored patients and checks which one the shared dataset ends on.
// The typed answer is queued in dialogs before the call, and the list window is answered through
// modal. Patient 13 is current at the start, so a search that finds 12 has to move the dataset,
// and a refused one has to leave it alone.
class PacientesBuscaTest : public RegistroTest {
protected:
    void SetUp() override
    {
        RegistroTest::SetUp();
        paciente(12, "ANA DOZE", {{"IDENTIDADE", "1212"}, {"A_CPF", "12345678909"}, {"GAVETA", 77}});
        paciente(13, "BETO TREZE", {{"MATRICULA", "M13"}});
        Dados->FixaPaciente("13");
    }
    void TearDown() override
    {
        DestroiConsultaListaPac();
        RegistroTest::TearDown();
    }
    static int atual() { return Dados->Paciente->field("CODIGOPAC").asInteger(); }
};

TEST_F(PacientesBuscaTest, codigoSoNumeroMaiorQueZero)
{
    // Text, zero, a negative number and an empty answer end the search quietly: no warning is
    // queued, and patient 13 stays current.
    for (const char* ignorado : {"abc", "0", "-1", ""}) {
        dialogs.expectInput("Codigo...", QString::fromUtf8(ignorado));
        EXPECT_FALSE(BuscaPacientePor(BuscaPaciente::Codigo)) << ignorado;
        EXPECT_EQ(atual(), 13) << ignorado;
    }
    // Blanks around the number are accepted.
    dialogs.expectInput("Codigo...", QStringLiteral(" 12 "));
    EXPECT_TRUE(BuscaPacientePor(BuscaPaciente::Codigo));
    EXPECT_EQ(atual(), 12);

    // A valid number without a patient does warn, and the dataset stays on 12 from the search
    // before.
    dialogs.expectInput("Codigo...", QStringLiteral("99"));
    dialogs.expect(ui::Warning, "Registro não Encontrado!");
    EXPECT_FALSE(BuscaPacientePor(BuscaPaciente::Codigo));
    EXPECT_EQ(atual(), 12);
    EXPECT_EQ(dialogs.inputs().back().caption, "Ir Para");
}

TEST_F(PacientesBuscaTest, documentosEFichas)
{
    const struct {
        BuscaPaciente tipo;
        const char* prompt;
        const char* resposta;
        int achado;
    } casos[] = {
        {BuscaPaciente::Identidade, "Codigo...", " 1212 ", 12},
        {BuscaPaciente::Matricula, "Codigo...", "M13", 13},
        {BuscaPaciente::CPF, "Codigo...", "12345678909", 12},
        {BuscaPaciente::FichaAmb, "Ficha...", "77", 12},
    };
    for (const auto& c : casos) {
        Dados->FixaPaciente("13");
        // Start on the other patient, otherwise the search for 13 would pass without moving
        // anything.
        if (c.achado == 13)
            Dados->FixaPaciente("12");
        dialogs.expectInput(QString::fromUtf8(c.prompt), QString::fromUtf8(c.resposta));
        EXPECT_TRUE(BuscaPacientePor(c.tipo)) << c.resposta;
        EXPECT_EQ(atual(), c.achado) << c.resposta;
        // The dataset is back on its key line.
        EXPECT_EQ(Dados->Paciente->sql().line(1), "WHERE CODIGOPAC = :CODIGOPAC");
    }
}

TEST_F(PacientesBuscaTest, nomePelaListaSemIncluir)
{
    // The answer runs while the list is open: it checks that both buttons for adding a patient are
    // hidden, types the name and confirms.
    modal.answer<TConsultaListaPac>([](TConsultaListaPac& l) {
        EXPECT_FALSE(l.btnCadastrar->isVisibleTo(&l));
        EXPECT_FALSE(l.btnIncluirNome->isVisibleTo(&l));
        digita(l, "ANA");
        l.BitBtn1->click();
    });
    EXPECT_TRUE(BuscaPacientePeloNome());
    EXPECT_EQ(atual(), 12);
}

}  // namespace
}  // namespace registrotest
