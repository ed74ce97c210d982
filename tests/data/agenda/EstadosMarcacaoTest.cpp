// The states of an appointment: which changes the rules let through.
#include <gtest/gtest.h>

#include "AgendaFixture.h"
#include "data/agenda/xRegrasMarcacao.h"
#include "platform/db/EngineError.h"

using namespace agendatest;

namespace {

// Cadastrado has a PACIENTE row and its code; NaoCadastrado has a name and the code 999, for which
// no PACIENTE row is inserted; Nenhum leaves both columns unset.
enum class Paciente { Cadastrado, NaoCadastrado, Nenhum };
// The two refusals come at different moments: SemProntuario as soon as STATUS is set,
// CadastroACorrigir only at post(), after the field has taken the new value.
enum class Resultado { Grava, SemProntuario, CadastroACorrigir };

// The appointment is inserted with status de, then edited towards para.
struct Transicao {
    int de;
    int para;
    Paciente paciente;
    Resultado resultado;
};

class EstadoDaMarcacao : public AgendaTest, public ::testing::WithParamInterface<Transicao> {};

TEST_P(EstadoDaMarcacao, change)
{
    const Transicao& t = GetParam();
    QVariantMap colunas{{"STATUS", t.de}, {"OBSERVACAO", "antes"}};
    if (t.paciente == Paciente::Cadastrado) {
        const qint64 p = paciente(QStringLiteral("CARLOS LIMA"), QStringLiteral("M"), QDate(1970, 1, 1));
        colunas.insert("CODIGOPAC", p);
        colunas.insert("PACIENTE", "CARLOS LIMA");
    } else if (t.paciente == Paciente::NaoCadastrado) {
        colunas.insert("CODIGOPAC", 999);
        colunas.insert("PACIENTE", "FULANO");
    }
    const qint64 n = marcacao(colunas);
    abreAgenda(medico);
    db::DataSet& m = *Dados->Marcacao;
    ASSERT_TRUE(m.locate("NUMERO", n));
    m.edit();
    // A second, harmless change made before the status. If the status is refused, this one has to
    // be undone as well, which the checks at the end rely on.
    m.field("OBSERVACAO").setValue(QStringLiteral("depois"));

    // Each dialog is announced before the call that opens it, since the script must already hold
    // the answer when the rules show the message.
    switch (t.resultado) {
    case Resultado::Grava:
        m.field("STATUS").setValue(t.para);
        m.post();
        // Read from the table and not from the dataset, so the change is known to be stored. The
        // return then skips the checks meant for refusals.
        EXPECT_EQ(valor("SELECT STATUS FROM MARCACAO WHERE NUMERO = :N", {{"N", n}}).toInt(), t.para);
        EXPECT_EQ(TRegrasMarcacao::TextoDoStatus(t.para).isEmpty(), false);
        return;
    case Resultado::SemProntuario:
        dialogs.expect(ui::Information, QStringLiteral("Paciente sem número de Prontuário\rantes de atribuir este estado ao\r"
                                                       "registro da marcação registre o \rpaciente"));
        EXPECT_THROW(m.field("STATUS").setValue(t.para), db::Abort);
        break;
    case Resultado::CadastroACorrigir:
        m.field("STATUS").setValue(t.para);
        // One post() brings up both warnings before it aborts.
        dialogs.expect(ui::Warning, QStringLiteral("Paciente não Cadastrado!"));
        dialogs.expect(ui::Warning, QStringLiteral("Favor Corrigir Cadastro do Paciente antes de Alterar o seu Status"));
        EXPECT_THROW(m.post(), db::Abort);
        break;
    }
    // Refused: nothing of the edit stays, and the row is no longer being edited.
    EXPECT_EQ(m.state(), db::State::Browse);
    // For the case 1 to 2 with an unregistered patient, the field held 2 until post() aborted and
    // must read 1 again.
    EXPECT_EQ(m.field("STATUS").asInteger(), t.de);
    EXPECT_EQ(m.field("OBSERVACAO").asString(), "antes");
    EXPECT_EQ(valor("SELECT STATUS FROM MARCACAO WHERE NUMERO = :N", {{"N", n}}).toInt(), t.de);
}

// The outcome depends on the patient as well as on the two states: 1 to 2 is listed three times
// and is saved, refused at the field or refused at post. Some changes need no registered patient:
// 1 to 0 and 0 to 1 pass with nobody, and 5 to 1 passes with the unregistered code.
INSTANTIATE_TEST_SUITE_P(
    Tabela, EstadoDaMarcacao,
    ::testing::Values(Transicao{1, 2, Paciente::Cadastrado, Resultado::Grava},
                      Transicao{1, 3, Paciente::Cadastrado, Resultado::Grava},
                      Transicao{3, 4, Paciente::Cadastrado, Resultado::Grava},
                      Transicao{4, 1, Paciente::Cadastrado, Resultado::Grava},
                      Transicao{6, 8, Paciente::Cadastrado, Resultado::Grava},
                      Transicao{2, 9, Paciente::Cadastrado, Resultado::Grava},
                      Transicao{1, 11, Paciente::Cadastrado, Resultado::Grava},
                      Transicao{1, 0, Paciente::Nenhum, Resultado::Grava},
                      Transicao{0, 1, Paciente::Nenhum, Resultado::Grava},
                      Transicao{5, 1, Paciente::NaoCadastrado, Resultado::Grava},
                      Transicao{1, 2, Paciente::Nenhum, Resultado::SemProntuario},
                      Transicao{0, 5, Paciente::Nenhum, Resultado::SemProntuario},
                      Transicao{1, 11, Paciente::Nenhum, Resultado::SemProntuario},
                      Transicao{1, 2, Paciente::NaoCadastrado, Resultado::CadastroACorrigir},
                      Transicao{1, 10, Paciente::NaoCadastrado, Resultado::CadastroACorrigir}));

// aceita tells whether the patient may still be exchanged while the appointment has this status.
struct Troca {
    int status;
    bool aceita;
};

class TrocaDePaciente : public AgendaTest, public ::testing::WithParamInterface<Troca> {};

TEST_P(TrocaDePaciente, onlyBeforeTheAttendanceBegins)
{
    const qint64 a = paciente(QStringLiteral("CARLOS LIMA"), QStringLiteral("M"), QDate(1970, 1, 1));
    const qint64 b = paciente(QStringLiteral("RITA LIMA"), QStringLiteral("F"), QDate(1972, 1, 1));
    const qint64 n = marcacao({{"STATUS", GetParam().status}, {"CODIGOPAC", a}, {"PACIENTE", "CARLOS LIMA"}});
    abreAgenda(medico);
    db::DataSet& m = *Dados->Marcacao;
    ASSERT_TRUE(m.locate("NUMERO", n));
    m.edit();
    if (GetParam().aceita) {
        m.field("CODIGOPAC").setValue(b);
        // Setting the code alone brings the name of the other patient into the row, before any
        // post().
        EXPECT_EQ(m.field("PACIENTE").asString(), "RITA LIMA");
        return;
    }
    const QString texto = QStringLiteral("Não é possivel modificar o Codigo do Paciente\ro atendimento já esta iniciado.");
    dialogs.expect(ui::Warning, texto);
    EXPECT_THROW(m.field("CODIGOPAC").setValue(b), db::Abort);
    // The name is guarded separately from the code, with the same message, so the dialog has to be
    // announced a second time.
    dialogs.expect(ui::Warning, texto);
    EXPECT_THROW(m.field("PACIENTE").setValue(QStringLiteral("OUTRO")), db::Abort);
    // The refusal happens while the value is being set, so the code of the first patient is still
    // there.
    EXPECT_EQ(m.field("CODIGOPAC").asLargeInt(), a);
}

// The accepted states are 1, 4 and 7, with refused ones between them, so the rule cannot be
// reduced to a limit on the number.
INSTANTIATE_TEST_SUITE_P(Estados, TrocaDePaciente,
                         ::testing::Values(Troca{1, true}, Troca{2, false}, Troca{3, false}, Troca{4, true},
                                           Troca{5, false}, Troca{6, false}, Troca{7, true}));

}  // namespace
