// The requesting-professional copy of a save and the delete of a professional.
#include <gtest/gtest.h>

#include "ProfissionaisFixture.h"

namespace profissionaistest {
namespace {

using Gravar = ProfissionalTest;

// Three saves are followed. The first makes the copy, the second changes nothing and adds none,
// and the third changes the state to SP. The pair 5555 and SP is new, so a second row appears and
// the one for BA stays.
TEST_F(Gravar, theRequesterCopyIsMadeOncePerCouncilNumberAndState)
{
    novo(QStringLiteral("JOAO"), QStringLiteral("5555"));
    campo("BAIRRO").setValue("BARRA AVENIDA");
    campo("CIDADE").setValue("SALVADOR DA BAHIA");
    campo("A_CPF").setValue("52998224725");
    form().ActGravarExecute();
    ASSERT_EQ(conta("MEDICOSOLICITANTE"), 1);
    // The query has no WHERE clause, so it is meaningful only while the table holds exactly one
    // row. The assertion before it guarantees that, and the lambda is not used once the second
    // copy exists.
    const auto sol = [this](const char* c) {
        return db::scalar(db(), QStringLiteral("SELECT %1 FROM MEDICOSOLICITANTE").arg(c)).toString();
    };
    EXPECT_EQ(sol("CRM"), "5555");
    EXPECT_EQ(sol("CREMEB"), "0");
    EXPECT_EQ(sol("NOME"), "JOAO");
    EXPECT_EQ(sol("UF"), "BA");
    EXPECT_EQ(sol("ESTADO"), "Primária");
    EXPECT_EQ(sol("TIPO"), "Ativo");
    EXPECT_EQ(sol("ESPECIALIDADE"), "CARDIOLOGIA");
    // Both texts are cut to eleven characters: the 13 of "BARRA AVENIDA" become "BARRA AVENI", and
    // "SALVADOR DA BAHIA" ends after "DA". The city is stored in COMPLEMENTO, not in a column of
    // its own name.
    EXPECT_EQ(sol("BAIRRO"), "BARRA AVENI");
    EXPECT_EQ(sol("COMPLEMENTO"), "SALVADOR DA");
    EXPECT_EQ(sol("CPF"), "52998224725");
    EXPECT_EQ(sol("UNIMED"), "N");

    // A save in edit state without any change must recognise the existing pair of council number
    // and state.
    form().ActEditarExecute();
    form().ActGravarExecute();
    EXPECT_EQ(conta("MEDICOSOLICITANTE"), 1);

    form().ActEditarExecute();
    campo("UFCREMEB").setValue("SP");
    form().ActGravarExecute();
    EXPECT_EQ(conta("MEDICOSOLICITANTE"), 2);
    EXPECT_EQ(conta("MEDICOSOLICITANTE", "CRM = '5555' AND UF = 'SP'"), 1);
}

// The copy is secondary to the save. Its database error is shown and swallowed, so
// ActGravarExecute returns normally, the professional is stored and the dataset is back in Browse.
TEST_F(Gravar, aFailingRequesterCopyShowsItsMessageAndTheProfessionalIsSaved)
{
    novo(QStringLiteral("JOAO"), QStringLiteral("5555"));
    // Longer than the requester table's council kind.
    campo("TIPOCONSELHO").setValue("CREFITO-REGIAO-7");
    // The database's own text is appended to the fixed message and compared in full, line breaks
    // included. The value has 16 characters against a limit of 10, hence the last line.
    dialogs.expect(ui::Error,
                   "Problemas com a tabela Redoda Solicitante\rTrigger de Inserção Desativado ou \rGenerator Desalinhado. "
                   "Entre em contato com o CPD/TI\rou com o suporte:Dynamic SQL Error\r\nSQL error code = -303\r\n"
                   "arithmetic exception, numeric overflow, or string truncation\r\nstring right truncation\r\n"
                   "expected length 10, actual 16");
    form().ActGravarExecute();
    EXPECT_EQ(conta("MEDICOSOLICITANTE"), 0);
    EXPECT_EQ(conta("MEDICOS", "A_NOME = 'JOAO'"), 1);
    EXPECT_EQ(m().state(), db::State::Browse);
}

struct CasoExclusao {
    const char* nome;
    std::vector<const char*> tabelas;   // rows of the professional, in the order they are made
    const char* mensagem;
};

class Exclusao : public ProfissionalTest, public ::testing::WithParamInterface<CasoExclusao> {};

// The stored rows would trigger several refusals at once, so the message that appears tells which
// check runs first. A new kind of dependent row needs its own place in this order.
TEST_P(Exclusao, theFirstCheckInOrderRefusesTheDelete)
{
    const CasoExclusao& c = GetParam();
    medico(3, "ANA");
    // The local variable hides the fixture method of the same name, so the call has to go through
    // this.
    const int paciente = this->paciente(10, "PACIENTE TESTE");
    // Each table name becomes one dependent row. For CPS2 the attendance is made with 0 as its
    // professional while the item carries 3, so the item itself is what ties the row to ANA.
    for (const char* tabela : c.tabelas) {
        const QString t = QString::fromLatin1(tabela);
        if (t == "MARCACAO")
            linha("MARCACAO", {{"A_MEDICOS", 3}, {"CODIGOPAC", paciente}});
        else if (t == "CPS1")
            insereAtendimento(paciente, 3, QDate::currentDate());
        else if (t == "CPS2")
            linha("CPS2", {{"A_MEDICOS", 3}, {"CODIGOCPS2", insereAtendimento(paciente, 0, QDate::currentDate())}});
        else if (t == "INTER3")
            linha("INTER3", {{"A_MEDICOS", 3}});
    }
    entraMestre();
    form().FormActivate();
    // The question is answered with Yes before the refusal appears: the dependent rows are checked
    // only once the user has confirmed.
    dialogs.expect(ui::Confirmation, "Excluir Registro?", ui::Button::Yes);
    dialogs.expect(ui::Error, QString::fromUtf8(c.mensagem));
    EXPECT_THROW(form().ExcluirClick(), db::Abort);
    EXPECT_EQ(conta("MEDICOS", "A_MEDICOS = 3"), 1);
    EXPECT_EQ(campo("A_MEDICOS").asInteger(), 3);
}

// Each case drops the table that the case before it was refused for. With all four present CPS2
// wins, then INTER3, then CPS1, and MARCACAO is reported only when it stands alone.
INSTANTIATE_TEST_SUITE_P(
    Ordem, Exclusao,
    ::testing::Values(
        CasoExclusao{"itensDeCPS", {"MARCACAO", "CPS1", "INTER3", "CPS2"},
                     "Impossivel Excluir pois já Existem Itens de CPS para o Profissional"},
        CasoExclusao{"itensDeInternamento", {"MARCACAO", "CPS1", "INTER3"},
                     "Impossivel Excluir! já Existe Itens de \r Internamento para o Profissional"},
        CasoExclusao{"atendimento", {"MARCACAO", "CPS1"}, "Impossivel Excluir! já Existe Atendimento para o Profissional"},
        CasoExclusao{"marcacao", {"MARCACAO"}, "Impossivel Excluir! já Existe Marcações para o Profissional"}),
    [](const auto& i) { return std::string(i.param.nome); });

TEST_F(Gravar, onlyYesDeletesAndTheFormGoesToThePreviousProfessional)
{
    medico(3, "ANA");
    medico(8, "BRUNO");
    entraMestre();
    form().FormActivate();
    ASSERT_EQ(campo("A_MEDICOS").asInteger(), 8);
    // None: the box closed, which answers with its default, "Não".
    for (ui::Button resposta : {ui::Button::No, ui::Button::None}) {
        // A declined question is a normal return without Abort, unlike a refusal by the dependent
        // rows, and the professional remains stored.
        dialogs.expect(ui::Confirmation, "Excluir Registro?", resposta);
        form().ExcluirClick();
        EXPECT_EQ(conta("MEDICOS", "A_MEDICOS = 8"), 1);
    }
    dialogs.expect(ui::Confirmation, "Excluir Registro?", ui::Button::Yes);
    form().ExcluirClick();
    EXPECT_EQ(conta("MEDICOS", "A_MEDICOS = 8"), 0);
    // With 8 gone the form has to stand on a remaining row, here the lower neighbour 3.
    EXPECT_EQ(campo("A_MEDICOS").asInteger(), 3);
}

// The disabled button already blocks the usual path, so the dataset's handler is called directly.
// It checks the right again, and its Abort is what would stop a delete that arrives some other
// way.
TEST_F(Gravar, aUserWithoutTheDeleteRightIsRefused)
{
    medico(3, "ANA");
    direitos("S", "S", "N");
    EXPECT_FALSE(form().Excluir->isEnabled());
    dialogs.expect(ui::Error, "Você não tem permissão para Excluir!");
    EXPECT_THROW(form().MedicosBeforeDelete(m()), db::Abort);
}

// Answering No must leave the insert open with its state unchanged. Only Yes drops it, after which
// the form stands on 3 and the table still counts one row, so nothing of the new professional was
// stored.
TEST_F(Gravar, cancellingAnInsertAsksAndGoesBackToTheLastProfessional)
{
    medico(3, "ANA");
    novo();
    dialogs.expect(ui::Confirmation, "Cancelar Atualizações no Registro?", ui::Button::No);
    form().ActCancelarExecute();
    EXPECT_EQ(m().state(), db::State::Insert);
    dialogs.expect(ui::Confirmation, "Cancelar Atualizações no Registro?", ui::Button::Yes);
    form().ActCancelarExecute();
    EXPECT_EQ(m().state(), db::State::Browse);
    EXPECT_EQ(campo("A_MEDICOS").asInteger(), 3);
    EXPECT_EQ(conta("MEDICOS"), 1);
}

}  // namespace
}  // namespace profissionaistest
