// Typing a booking in the appointment book: saving and cancelling the row, the
// registered patients of a typed name, the patient's other bookings of the day, the
// grid's name column and the edit panel's Enter walk and focus colour.
#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/testing/DiaNoCalendario.h"
#include "platform/ui/testing/EscolheNaLista.h"
#include "reception/agenda/xRegMarcacao.h"
#include "registry/Pacientes.h"

namespace regmarcacaoentradatest {
namespace {

// The tests type into a booking through the shared dataset Dados->Marcacao and let the form react.
// The fixture seeds a small agenda and opens the form on professional 12 and 10 March 2026; each
// test then puts a row in edit, sets fields and runs an exit handler, an action or a button.
// Values read from the dataset show what is typed, while gravado shows what reached the table. An
// expected dialog, with its answer, has to be queued before the call that raises it.
constexpr int kMedico = 12;
const QDate kDia(2026, 3, 10);
// Closing part of the homonym question. The tests put the patient's details in front of it, for
// example "Ficha nº: 73\r" for patient 73.
const QString kHomonimo = QStringLiteral("Nome já Cadastrado\rPaciente é Esse mesmo?");

class RegMarcacaoEntrada : public dadostest::ProgramaTest {
protected:
    RegMarcacaoEntrada() : ProgramaTest(1) {}
    void preparaBanco() override
    {
        support::insertRow(db(), "GRUPOMED", {{"A_GRUPOM", 1}, {"A_NOMEGRUPO", "CLINICA"}});
        for (int medico : {kMedico, 13, 14})
            support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", medico}, {"A_NOME", QStringLiteral("DR %1").arg(medico)},
                                                 {"ATIVO", "S"}, {"AMB", "S"}, {"A_GRUPOM", 1}});
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 60}, {"A_NOME", "ANA"}});
        // Patients 71 and 72 share one name, so typing it raises two questions. 71 has every
        // detail the question can show here, while 72 has only a mother's name that starts with a
        // digit.
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 71}, {"A_NOME", "JOSE SILVA"}, {"IDENTIDADE", "123"},
                                              {"PAI", "PEDRO SILVA"}, {"MAE", "MARIA SILVA"}});
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 72}, {"A_NOME", "JOSE SILVA"}, {"MAE", "1 SEM NOME"}});
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 73}, {"A_NOME", "JOAO D'AVILA"}});
        auto marcacao = [this](int numero, int medico, const QDate& dia, const QTime& hora, QVariant codigopac,
                               const char* nome) {
            support::insertRow(db(), "MARCACAO", {{"NUMERO", numero}, {"A_MEDICOS", medico}, {"DATA", dia},
                                                  {"HORA", hora}, {"STATUS", 1}, {"CODIGO", kUsuario}, {"CODIGOPAC", codigopac},
                                                  {"PACIENTE", nome}});
        };
        // Row 1 carries patient 60; rows 2 and 3 have neither code nor name, so a name typed there
        // can still be matched to a registered patient.
        marcacao(1, kMedico, kDia, QTime(8, 0), 60, "ANA");
        marcacao(2, kMedico, kDia, QTime(8, 30), QVariant(), nullptr);
        marcacao(3, kMedico, kDia, QTime(9, 0), QVariant(), nullptr);
        // Rows 4 and 5 are patient 60's other bookings on the same day, with professionals 13 and
        // 14. Row 6 falls on the next day and must stay out of the same-day warnings.
        marcacao(4, 13, kDia, QTime(10, 0), 60, "ANA");
        marcacao(5, 14, kDia, QTime(11, 0), 60, "ANA");
        marcacao(6, 13, kDia.addDays(1), QTime(9, 0), 60, "ANA");
    }
    // Some tests end with the row still in edit, so the edit is cancelled while the form still
    // exists. The form goes next, then the patient registry window, and the base class tears down
    // last.
    void TearDown() override
    {
        if (Dados && Dados->Marcacao->active() && Dados->Marcacao->state() != db::State::Browse)
            Dados->Marcacao->cancel();
        form_.reset();
        DestroiCad_Pacientes();
        ProgramaTest::TearDown();
    }
    // Runs FormCreate by hand, then enters the code, leaves its box and clicks the day as a user
    // would. The row is located last, once the agenda of that professional and day has been
    // chosen. The reference returned belongs to form_ and dies with it.
    TRegMarcacao& cria(int numero)
    {
        form_ = std::make_unique<TRegMarcacao>();
        form_->FormCreate();
        form_->w_Codigo->setText(QString::number(kMedico));
        form_->w_CodigoExit();
        ui::testing::clicaNoDia(*form_->w_Data, kDia);
        Dados->Marcacao->locate("NUMERO", numero);
        return *form_;
    }
    // Looks the column up in the table by NUMERO instead of asking the dataset's current record,
    // so a value that was typed but not posted does not show here.
    QVariant gravado(int numero, const char* nome)
    {
        return coluna("MARCACAO", QString::fromLatin1(nome), "NUMERO", numero);
    }
    std::unique_ptr<TRegMarcacao> form_;
};

// Save and cancel follow the dataset: save is disabled while browsing, both are enabled by edit(),
// and save is disabled again once the post returns the dataset to Browse.
TEST_F(RegMarcacaoEntrada, gravarPoeOProfissionalDaCaixaEGrava)
{
    TRegMarcacao& f = cria(2);
    EXPECT_FALSE(f.ActGravar->isEnabled());
    Dados->Marcacao->edit();
    EXPECT_TRUE(f.ActGravar->isEnabled());
    EXPECT_TRUE(f.ActCancelar->isEnabled());
    Dados->Marcacao->field("PACIENTE").setValue(QStringLiteral("CARLOS NOVO"));
    f.w_Post->click();
    EXPECT_EQ(Dados->Marcacao->state(), db::State::Browse);
    EXPECT_EQ(gravado(2, "PACIENTE").toString(), "CARLOS NOVO");
    EXPECT_EQ(gravado(2, "A_MEDICOS").toInt(), kMedico);
    EXPECT_FALSE(f.ActGravar->isEnabled());
}

TEST_F(RegMarcacaoEntrada, codigoDoProfissionalQueNaoENumeroNadaGrava)
{
    TRegMarcacao& f = cria(2);
    Dados->Marcacao->edit();
    Dados->Marcacao->field("PACIENTE").setValue(QStringLiteral("CARLOS NOVO"));
    // The message quotes the box as typed, so the empty code gives '' and the other '12A'. A
    // refused save leaves the row in Edit, which is why the second pass needs no new edit().
    for (const char* codigo : {"", "12A"}) {
        f.w_Codigo->setText(QString::fromLatin1(codigo));
        dialogs.expect(ui::Error, QStringLiteral("'%1' não é um valor inteiro válido").arg(QString::fromLatin1(codigo)));
        f.ActGravar->trigger();
        EXPECT_EQ(Dados->Marcacao->state(), db::State::Edit) << codigo;
    }
    EXPECT_NE(gravado(2, "PACIENTE").toString(), "CARLOS NOVO");
}

// A mistyped code clears the box; the professional then picked from the list, whose agenda
// is the one already shown, is the one Ctrl+G saves.
TEST_F(RegMarcacaoEntrada, profissionalEscolhidoNaListaDepoisDeUmCodigoErradoGrava)
{
    TRegMarcacao& f = cria(2);
    f.w_Codigo->setText(QStringLiteral("77"));
    dialogs.expect(ui::Information, QStringLiteral("Profissional não Cadastrado!"));
    f.w_CodigoExit();
    dialogs.verify();
    EXPECT_TRUE(f.w_Codigo->text().isEmpty());
    // The list keeps each professional's code as item data, so the row to pick is found by code
    // and not by position or name.
    const int linha = f.w_Medicos->findData(kMedico);
    ui::testing::escolheNaLista(*f.w_Medicos, linha);
    EXPECT_EQ(f.w_Codigo->text(), QString::number(kMedico));
    // The row is located afresh, so the edit does not depend on where choosing from the list left
    // the cursor.
    ASSERT_TRUE(Dados->Marcacao->locate("NUMERO", 2));
    Dados->Marcacao->edit();
    Dados->Marcacao->field("PACIENTE").setValue(QStringLiteral("CARLOS NOVO"));
    f.ActGravar->trigger();
    EXPECT_EQ(Dados->Marcacao->state(), db::State::Browse);
    EXPECT_EQ(gravado(2, "PACIENTE").toString(), "CARLOS NOVO");
    EXPECT_EQ(gravado(2, "A_MEDICOS").toInt(), kMedico);
}

TEST_F(RegMarcacaoEntrada, cancelarDesfazODigitadoELimpaORetornoDoCadastro)
{
    TRegMarcacao& f = cria(1);
    // The registry window has to exist before the booking is cancelled, because the test plants a
    // return mark in its w_Voltar box and expects cancelling to empty it.
    ASSERT_NE(AbreCad_Pacientes({.incluir = false, .soMostra = true}), nullptr);
    Cad_Pacientes->w_Voltar->setText(QStringLiteral("RegMarcacao"));
    Dados->Marcacao->edit();
    Dados->Marcacao->field("OBSERVACAO").setValue(QStringLiteral("DESISTIU"));
    f.w_Cancel->click();
    EXPECT_EQ(Dados->Marcacao->state(), db::State::Browse);
    // The seeded row has no OBSERVACAO, so null here means the typed text is gone.
    EXPECT_TRUE(Dados->Marcacao->field("OBSERVACAO").isNull());
    EXPECT_TRUE(Cad_Pacientes->w_Voltar->text().isEmpty());
    // A double click on the help button cancels as well.
    Dados->Marcacao->edit();
    Dados->Marcacao->field("OBSERVACAO").setValue(QStringLiteral("DE NOVO"));
    QTest::mouseDClick(f.Ajuda, Qt::LeftButton);
    EXPECT_EQ(Dados->Marcacao->state(), db::State::Browse);
    EXPECT_TRUE(gravado(1, "OBSERVACAO").isNull());
}

// Both questions are asked whatever the first answer is. A later Yes replaces an earlier one, and
// a later No does not undo it: Yes then Yes gives 72, Yes then No gives 71.
TEST_F(RegMarcacaoEntrada, homonimosAUltimaRespostaSimVale)
{
    struct Caso {
        ui::Button primeiro, segundo;
        int codigo;
    };
    const QString pergunta71 = QStringLiteral(
        "Ficha nº: 71\rIdentidade: 123\rNome do Pai: PEDRO SILVA\rNome da Mãe: MARIA SILVA\r\r");
    // The second mother's name starts below "A": the panel leaves it out.
    const QString pergunta72 = QStringLiteral("Ficha nº: 72\r");
    const Caso casos[] = {{ui::Button::No, ui::Button::Yes, 72},
                          {ui::Button::Yes, ui::Button::Yes, 72},
                          {ui::Button::Yes, ui::Button::No, 71},
                          {ui::Button::No, ui::Button::No, 0}};
    TRegMarcacao& f = cria(2);
    for (const Caso& c : casos) {
        // Each case starts without a patient code, since a row that has one asks nothing, and ends
        // in cancel so that no answer carries over. The lower-case name must still match the
        // upper-case registry entries; 0 stands for a code left empty.
        Dados->Marcacao->edit();
        Dados->Marcacao->field("CODIGOPAC").clear();
        Dados->Marcacao->field("PACIENTE").setValue(QStringLiteral("jose silva"));
        dialogs.expect(ui::Confirmation, pergunta71 + kHomonimo, c.primeiro);
        dialogs.expect(ui::Confirmation, pergunta72 + kHomonimo, c.segundo);
        f.r_NomeExit();
        EXPECT_EQ(Dados->Marcacao->field("CODIGOPAC").asInteger(), c.codigo);
        Dados->Marcacao->cancel();
    }
}

// The apostrophe belongs to the name. If it ended a text literal in the search, patient 73 would
// not be found and the queued question would never be asked.
TEST_F(RegMarcacaoEntrada, nomeComAspasAchaSeuPaciente)
{
    TRegMarcacao& f = cria(3);
    Dados->Marcacao->edit();
    Dados->Marcacao->field("PACIENTE").setValue(QStringLiteral("JOAO D'AVILA"));
    dialogs.expect(ui::Confirmation, QStringLiteral("Ficha nº: 73\r") + kHomonimo, ui::Button::Yes);
    f.r_NomeExit();
    EXPECT_EQ(Dados->Marcacao->field("CODIGOPAC").asInteger(), 73);
}

// Two separate reasons for silence: row 1 already has code 60, so even a name with two homonyms is
// not looked up, and row 3 has no code but its typed name matches nobody.
TEST_F(RegMarcacaoEntrada, nomeSemHomonimoOuComFichaNadaPergunta)
{
    TRegMarcacao& f = cria(1);
    Dados->Marcacao->edit();
    Dados->Marcacao->field("PACIENTE").setValue(QStringLiteral("JOSE SILVA"));   // patient 60 stays
    f.r_NomeExit();
    Dados->Marcacao->locate("NUMERO", 3);
    Dados->Marcacao->edit();
    Dados->Marcacao->field("PACIENTE").setValue(QStringLiteral("NINGUEM ASSIM"));
    f.r_NomeExit();
    EXPECT_EQ(dialogs.messages().size(), 0u);
}

TEST_F(RegMarcacaoEntrada, outrasMarcacoesDoDiaUmAvisoPorMarcacao)
{
    TRegMarcacao& f = cria(1);
    f.r_CodigoPacExit();   // browsing: nothing
    Dados->Marcacao->edit();
    const QString texto = QStringLiteral("Paciente já Tem Registro\rMarcação nesta Data\r");
    // The text grows with each booking found: the first warning names 13, the second 13 and 14.
    // The row's own professional, 12, is not listed.
    dialogs.expect(ui::Confirmation, texto + "Profissioanl: 13", ui::Button::Ok);
    dialogs.expect(ui::Confirmation, texto + "Profissioanl: 13Profissioanl: 14", ui::Button::Ok);
    f.r_CodigoPacExit();
    EXPECT_EQ(dialogs.pending(), 0);
}

TEST_F(RegMarcacaoEntrada, colunaDoNomeNaoApagaNomeDePacienteMarcado)
{
    TRegMarcacao& f = cria(1);
    // The column is found by field name, so the test does not depend on the grid's column order;
    // -1 stops it at the assertion below.
    const int coluna = [&] {
        for (int i = 0; i < int(f.DBGrid1->columns().size()); ++i)
            if (f.DBGrid1->columns().at(size_t(i))->fieldName == QLatin1String("PACIENTE"))
                return i;
        return -1;
    }();
    ASSERT_GE(coluna, 0);
    f.DBGrid1->setSelectedIndex(coluna);
    Dados->Marcacao->edit();
    // Two spaces count as an erased name. Because row 1 has a patient code the save is refused:
    // the row stays in Edit and the table keeps "ANA".
    Dados->Marcacao->field("PACIENTE").setValue(QStringLiteral("  "));
    dialogs.expect(ui::Error, QStringLiteral("Não é Permitido apagar o nome de Paciente Marcado\rporque o Registro de "
                                             "Marcação possue Codigo de Paciente"));
    f.ActGravar->trigger();
    EXPECT_EQ(Dados->Marcacao->state(), db::State::Edit);
    EXPECT_EQ(gravado(1, "PACIENTE").toString(), "ANA");
    // In the grid the name's homonyms are asked on leaving the column.
    Dados->Marcacao->cancel();
    Dados->Marcacao->locate("NUMERO", 2);
    Dados->Marcacao->edit();
    Dados->Marcacao->field("PACIENTE").setValue(QStringLiteral("JOAO D'AVILA"));
    dialogs.expect(ui::Confirmation, QStringLiteral("Ficha nº: 73\r") + kHomonimo, ui::Button::Yes);
    // Selecting the next column is what leaves the name column. Row 2 has no code, so the typed
    // name is looked up and the Yes fills in 73.
    f.DBGrid1->setSelectedIndex(coluna + 1);
    EXPECT_EQ(Dados->Marcacao->field("CODIGOPAC").asInteger(), 73);
}

TEST_F(RegMarcacaoEntrada, enterAndaEOFocoTemSuaCor)
{
    TRegMarcacao& f = cria(2);
    // Keyboard focus needs a visible, active window; the assertion on r_Hora stops the test early
    // if focus was not obtained.
    f.show();
    QApplication::setActiveWindow(&f);
    f.r_Hora->setFocus();
    ASSERT_TRUE(f.r_Hora->hasFocus());
    QTest::keyClick(f.r_Hora, Qt::Key_Return);
    // Enter has to move focus to some other widget; which one is left open.
    QWidget* proximo = QApplication::focusWidget();
    EXPECT_NE(proximo, f.r_Hora);
    EXPECT_NE(proximo, nullptr);
    f.r_Nome->setFocus();
    EXPECT_EQ(f.r_Nome->palette().color(QPalette::Base), QColor(213, 255, 250));
    // r_Hora held the focus earlier, so this also shows that the colour is taken away when focus
    // leaves.
    EXPECT_NE(f.r_Hora->palette().color(QPalette::Base), QColor(213, 255, 250));
}

}  // namespace
}  // namespace regmarcacaoentradatest
