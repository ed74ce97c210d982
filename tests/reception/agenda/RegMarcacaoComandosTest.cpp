// The appointment book's small commands: the professional's presence, the help topics,
// the column switches and the phones copied into the patient.
#include <QAction>
#include <QCalendarWidget>
#include <QGroupBox>
#include <QLineEdit>

#include "data/xDados.h"
#include "fixtures/AjudaGravada.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/GridColumn.h"
#include "platform/ui/testing/DiaNoCalendario.h"
#include "reception/agenda/xRegMarcacao.h"

namespace regmarcacaocomandostest {
namespace {

// The user row in the presence test refers to this professional by the same number, written as the
// text "12".
constexpr int kMedico = 12;

// Opens the book on one fixed day with two appointments: number 1 belongs to a registered patient,
// number 2 has a name and no record. The tests call the form's handlers directly, then look at its
// controls or read the patient's row back through colunaPaciente.
class RegMarcacaoComandos : public dadostest::ProgramaTest {
protected:
    RegMarcacaoComandos() : ProgramaTest(1) {}
    void preparaBanco() override
    {
        support::insertRow(db(), "GRUPOMED", {{"A_GRUPOM", 1}, {"A_NOMEGRUPO", "CLINICA"}});
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", kMedico}, {"A_NOME", "DR DOZE"}, {"ATIVO", "S"},
                                             {"AMB", "S"}, {"A_GRUPOM", 1}});
        // These phones differ from the ones on the appointment below, so a copy in either
        // direction would show.
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 60}, {"A_NOME", "ANA"}, {"TELEFONE", "7133330000"},
                                              {"CELULAR", "71900000000"}, {"CIDADE", "SALVADOR"}});
        support::insertRow(db(), "MARCACAO", {{"NUMERO", 1}, {"A_MEDICOS", kMedico}, {"DATA", QDate(2026, 3, 10)},
                                              {"HORA", QTime(8, 0)}, {"STATUS", 1}, {"CODIGOPAC", 60},
                                              {"PACIENTE", "ANA"}, {"TELEFONE", "7144441111"},
                                              {"TELEFONEAUX", "71988887777"}});
        // Without CODIGOPAC there is no patient record that could receive a phone.
        support::insertRow(db(), "MARCACAO", {{"NUMERO", 2}, {"A_MEDICOS", kMedico}, {"DATA", QDate(2026, 3, 10)},
                                              {"HORA", QTime(8, 30)}, {"STATUS", 1}, {"PACIENTE", "SO NOME"}});
    }
    void TearDown() override
    {
        // The form goes first, before the base fixture takes down the program it works on.
        form_.reset();
        ProgramaTest::TearDown();
    }
    // Follows the order of a user at the screen: the professional's code and its exit handler come
    // before the click on the day, so that the day is loaded for that professional. It ends on the
    // first appointment, the one with a record.
    TRegMarcacao& cria()
    {
        form_ = std::make_unique<TRegMarcacao>();
        form_->FormCreate();
        form_->w_Codigo->setText(QString::number(kMedico));
        form_->w_CodigoExit();
        ui::testing::clicaNoDia(*form_->w_Data, QDate(2026, 3, 10));
        Dados->Marcacao->first();
        return *form_;
    }
    QVariant colunaPaciente(const QString& nome)
    {
        return coluna("PACIENTE", nome, "CODIGOPAC", 60);
    }
    std::unique_ptr<TRegMarcacao> form_;
};

// Presence comes from the user row linked to the professional: with no DATASAIDA the title gains
// "( Na Casa )" and the calendar title turns green, and with one both go back to plain and dark
// blue.
TEST_F(RegMarcacaoComandos, presencaDoProfissional)
{
    TRegMarcacao& f = cria();
    EXPECT_EQ(f.GroupBox01->title(), " Profissional ");
    support::insertRow(db(), "USUARIOS", {{"CODIGO", 30}, {"A_NOME", "DR DOZE"}, {"ATIVO", "S"}, {"MEDICO", "12"}});
    f.IndicaProfissionalNaCasa("12");
    EXPECT_EQ(f.GroupBox01->title(), " Profissional ( Na Casa )");
    EXPECT_EQ(f.CorTituloCalendario, QColor(0, 0x80, 0));
    db::Statement q(db());
    q.setSql("UPDATE USUARIOS SET DATASAIDA = CURRENT_TIMESTAMP WHERE CODIGO = 30");
    q.execute();
    // The row was changed behind the form, so the indicator is asked again before its title and
    // colour are checked.
    f.IndicaProfissionalNaCasa("12");
    EXPECT_EQ(f.GroupBox01->title(), " Profissional ");
    EXPECT_EQ(f.CorTituloCalendario, QColor(0, 0, 0x80));
}

// The topic follows the window title: the form opens topic 48 under its initial title and 53 once
// it is titled for exams.
TEST_F(RegMarcacaoComandos, topicosDeAjuda)
{
    support::AjudaGravada ajuda("https://ajuda.exemplo/?INDICE=");
    TRegMarcacao& f = cria();
    f.AjudaClick();
    f.setWindowTitle("Marcação de Exames");
    f.AjudaClick();
    EXPECT_EQ(ajuda.abertas, (QStringList{"https://ajuda.exemplo/?INDICE=48", "https://ajuda.exemplo/?INDICE=53"}));
}

// One action drives columns 19 and 20 together; a second trigger must undo the first for both.
TEST_F(RegMarcacaoComandos, exibirProcedimentoMostraEEscondeDuasColunas)
{
    TRegMarcacao& f = cria();
    auto visivel = [&](int i) { return f.DBGrid1->columns().at(size_t(i))->visible; };
    f.ExibirProcedimento1->trigger();
    EXPECT_TRUE(visivel(19));
    EXPECT_TRUE(visivel(20));
    f.ExibirProcedimento1->trigger();
    EXPECT_FALSE(visivel(19));
    EXPECT_FALSE(visivel(20));
}

// The button overwrites both phones even though the patient already had them. Columns that were
// null must stay null, not become empty text, and USER2 records who made the change.
TEST_F(RegMarcacaoComandos, telefonesVaoAoPacienteSemMexerNoResto)
{
    TRegMarcacao& f = cria();
    f.SpeedButton15Click();
    EXPECT_EQ(colunaPaciente("TELEFONE").toString(), "7144441111");
    EXPECT_EQ(colunaPaciente("CELULAR").toString(), "71988887777");
    EXPECT_EQ(colunaPaciente("A_NOME").toString(), "ANA");
    EXPECT_EQ(colunaPaciente("CIDADE").toString(), "SALVADOR");
    EXPECT_TRUE(colunaPaciente("ENDERECO").isNull());
    EXPECT_TRUE(colunaPaciente("MAE").isNull());
    EXPECT_EQ(colunaPaciente("USER2").toInt(), kUsuario);
    // The open patient dataset has to show the new phone as well, not just the stored row.
    EXPECT_EQ(Dados->Paciente->field("TELEFONE").asString(), "7144441111");
}

// Leaving the field is gentler than the button: the appointment carries 71988887777, but the
// patient already has a mobile number and keeps it.
TEST_F(RegMarcacaoComandos, celularSoEntraQuandoOPacienteNaoTem)
{
    cria().DBEdit1Exit();
    EXPECT_EQ(colunaPaciente("CELULAR").toString(), "71900000000");
}

TEST_F(RegMarcacaoComandos, semFichaOTelefoneNaoVai)
{
    parametro("GravarTelMarcacaoNoCadPac", "S");
    TRegMarcacao& f = cria();
    // Moves to appointment 2, the one without a record.
    Dados->Marcacao->last();
    dialogs.expect(ui::Confirmation, "Deseja Gravar o telefone na ficha do paciente?", ui::Button::Yes);
    dialogs.expect(ui::Error, "O paciente deve está cadastrado");
    // Leaving the phone field asks first, and only after the Yes finds no record and reports an
    // error. The button below asks nothing and gives the same text as a warning.
    f.r_TelefoneExit();
    dialogs.expect(ui::Warning, "O paciente deve está cadastrado");
    f.SpeedButton15Click();
    // Neither path may write the phone into some other patient's record.
    EXPECT_EQ(colunaPaciente("TELEFONE").toString(), "7133330000");
}

}  // namespace
}  // namespace regmarcacaocomandostest
