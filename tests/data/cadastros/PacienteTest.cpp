// The shared patient's rules, as every registry form sees them.
#include "CadastrosFixture.h"
#include "data/cadastros/xServicosCadastro.h"
#include "platform/db/EngineError.h"
#include "platform/db/Transaction.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/Pacientes.h"

namespace cadastrostest {
namespace {

// The digits 529982247 weighted 10 down to 2 sum to 295, which gives the check digit 2; weighted
// 11 down to 2 with that 2 added they sum to 347, which gives 5. Ending the number in 26 instead
// of 25 therefore breaks the last digit alone, as the refusal cases below do.
const QString kCpfValido = QStringLiteral("52998224725");
const QString kOutroCpf = QStringLiteral("11144477735");

class Paciente : public CadastrosTest {
protected:
    db::DataSet& p() { return *Dados->Paciente; }

    // Puts the shared dataset on a stored patient, so rows must be inserted before this is called.
    // FixaPaciente takes the code as text.
    void abre(int codigo) { Dados->FixaPaciente(QString::number(codigo)); }
};

TEST_F(Paciente, newRecordTakesTheInstitutionsPlaceAndTheDefaults)
{
    // Fixes the sequence so the code of the new record is known: after a restart at 41 the append
    // is expected to take 42. The restart is committed before the append draws its number.
    db::exec(db(), "ALTER SEQUENCE GEN_CODIGOPAC RESTART WITH 41");
    db().defaultTransaction().commitRetaining();
    p().open();
    p().append();

    EXPECT_EQ(p().field("CODIGOPAC").asInteger(), 42);
    EXPECT_EQ(p().field("ATIVO").asString(), "S");
    EXPECT_EQ(p().field("CIDADE").asString(), "SALVADOR");
    EXPECT_EQ(p().field("NATURALIDADE").asString(), "SALVADOR");
    EXPECT_EQ(p().field("UF").asString(), "BA");
    EXPECT_EQ(p().field("RGUF").asString(), "BA");
    EXPECT_EQ(p().field("GAVETA").asInteger(), 1);
    EXPECT_EQ(p().field("GAVETA1").asInteger(), 1);
    EXPECT_EQ(p().field("RGORGAO").asString(), "SSP");
    EXPECT_EQ(p().field("NACIONALIDADE").asString(), "010");
    // The default is one blank, not an empty text. The next test relies on the difference, since a
    // plan that requires the field must find it empty.
    EXPECT_EQ(p().field("COR").asString(), " ");
    EXPECT_EQ(p().field("CODIGO").asInteger(), kUsuario);
    EXPECT_TRUE(Dados->xcpf.isEmpty());
}

TEST_F(Paciente, aPlanThatRequiresRaceLeavesItEmpty)
{
    // The parameter has to be stored before append(), because the defaults are decided when the
    // new record is made.
    convenio({{"PC_COR", "1"}});
    p().open();
    p().append();
    EXPECT_TRUE(p().field("COR").asString().isEmpty());
}

class PacienteComPlanoDaEstacao : public Paciente {
protected:
    // The plan reaches the program through the convenio key in the [main] section of the
    // workstation's settings. The text is supplied by overriding a fixture method, which is why
    // this one test has a class of its own.
    QString userIni() const override { return QStringLiteral("[main]\nconvenio=%1\n").arg(kConvenio); }
};

TEST_F(PacienteComPlanoDaEstacao, newRecordTakesTheWorkstationsPlan)
{
    p().open();
    p().append();
    EXPECT_EQ(p().field("CONVENIO").asInteger(), kConvenio);
}

TEST_F(Paciente, everySaveStoresTheRegistriesPhoneticKey)
{
    p().open();
    p().append();
    dadostest::preenchePaciente(p(), QStringLiteral("MARIA SOUZA"));
    p().post();
    const QVariant codigo = p().field("CODIGOPAC").value();
    // The expected key is read from the table, not from the dataset. It is "fon:" and the name in
    // lower case, so a key left out or built from another column would show.
    EXPECT_EQ(coluna("PACIENTE", "NOMEFONETICO", "CODIGOPAC", codigo).toString(), "fon:maria souza");
    EXPECT_EQ(Dados->StatusPac, 0);

    p().edit();
    p().field("A_NOME").setValue(QStringLiteral("MARIA SOUSA"));
    p().post();
    // The key must follow the name on an edit too: changing SOUZA to SOUSA has to replace the key
    // stored by the insert. StatusPac tells the two saves apart, 0 after the insert and 1 after
    // the edit.
    EXPECT_EQ(coluna("PACIENTE", "NOMEFONETICO", "CODIGOPAC", codigo).toString(), "fon:maria sousa");
    EXPECT_EQ(Dados->StatusPac, 1);
}

TEST_F(Paciente, withoutTheRegistriesNothingIsSavedWithoutItsKey)
{
    // Emptying the services leaves nothing to compute the phonetic key with. The save must then
    // fail with a DataError, and the record stays in Edit so that what was typed is not lost.
    ServicosDeCadastro() = {};
    abre(paciente());
    p().edit();
    EXPECT_THROW(p().post(), db::DataError);
    EXPECT_EQ(p().state(), db::State::Edit);
}

// One attempt to change a CPF: who is logged in, the number stored, the number typed and whether
// the save is refused. The text in caso becomes part of the test's name, so it must be unique and
// hold letters, digits or underscores.
struct TrocaCpf {
    const char* caso;
    bool mestre;
    const char* antes;
    const char* depois;
    bool recusa;
};

class CpfChange : public Paciente, public ::testing::WithParamInterface<TrocaCpf> {};

TEST_P(CpfChange, onlyTheMasterUserChangesAFilledCpf)
{
    const TrocaCpf& c = GetParam();
    if (c.mestre)
        entraMestre();
    // The telephone is stored along with the CPF and changed in the same edit. It shows whether a
    // refusal drops the whole edit or just the CPF.
    const int codigo = paciente({{"A_CPF", QString::fromLatin1(c.antes)}, {"TELEFONE", "7133334444"}});
    abre(codigo);
    p().edit();
    p().field("A_CPF").setValue(QString::fromLatin1(c.depois));
    p().field("TELEFONE").setValue(QStringLiteral("7199998888"));
    // The message is announced before post(), since the refusal comes during the save and not when
    // the CPF is typed.
    if (c.recusa)
        dialogs.expect(ui::Warning,
                       "Não é possivel modificar o codigo do CPF do Paciente\rSó quem está apto a modificar é o "
                       "Administrador do Sistema\rObserve que o Status do registro de atendimento é EDIÇÃO\rFavor "
                       "entrar em contato com o Administrador");

    if (c.recusa) {
        EXPECT_THROW(p().post(), db::Abort);
        // Unlike the save that lacks a phonetic key, this refusal gives up the edit: the dataset
        // is back in Browse with the old CPF, and the telephone in the table is still 7133334444.
        EXPECT_EQ(p().state(), db::State::Browse);
        EXPECT_EQ(p().field("A_CPF").asString(), QString::fromLatin1(c.antes));
        EXPECT_EQ(coluna("PACIENTE", "TELEFONE", "CODIGOPAC", codigo).toString(), "7133334444");
    } else {
        p().post();
        EXPECT_EQ(coluna("PACIENTE", "A_CPF", "CODIGOPAC", codigo).toString(), QString::fromLatin1(c.depois));
    }
}

// An empty CPF may be filled by anyone, and saving the same number again is no change. Replacing
// 52998224725 with 11144477735 is refused to a common user and accepted from the master user.
INSTANTIATE_TEST_SUITE_P(Casos, CpfChange,
                         ::testing::Values(TrocaCpf{"emptyFilledByAnyone", false, "", "52998224725", false},
                                           TrocaCpf{"filledChangedByUser", false, "52998224725", "11144477735", true},
                                           TrocaCpf{"filledChangedByMaster", true, "52998224725", "11144477735", false},
                                           TrocaCpf{"sameCpfKept", false, "52998224725", "52998224725", false}),
                         [](const auto& i) { return std::string(i.param.caso); });

TEST_F(Paciente, invalidHealthCardOfAPlanThatChecksItIsReportedAndSaved)
{
    // The check is switched on per plan, by a parameter stored under the code CONVENIO followed by
    // the plan's number. The plan dataset is then placed on that same plan.
    parametroSistema(QStringLiteral("CONVENIO%1").arg(kConvenio), QStringLiteral("ValidaMatrCNS_SUS"), "S");
    ASSERT_TRUE(Dados->Convenio->locate("CONVENIO", kConvenio));
    const int codigo = paciente();
    abre(codigo);
    p().edit();
    // Weighted 15 down to 1 these digits sum to 470, which leaves 8 when divided by 11, so the
    // card number is not valid. The message is shown but nothing is thrown, and the number is
    // stored as typed.
    p().field("MATRICULA").setValue(QStringLiteral("123456789012345"));
    dialogs.expect(ui::Error, "Cartão Nacional de Saúde Inválido!");
    p().post();
    EXPECT_EQ(coluna("PACIENTE", "MATRICULA", "CODIGOPAC", codigo).toString(), "123456789012345");
}

// ------------------------------------------------------------------ field checks

struct Recusa {
    // The value is a QVariant because the cases carry both dates and texts. The kind of message is
    // part of what is checked: some refusals are warnings, others errors.
    const char* campo;
    QVariant valor;
    ui::MessageKind tipo;
    const char* mensagem;
};

class FieldRefusal : public Paciente, public ::testing::WithParamInterface<Recusa> {};

TEST_P(FieldRefusal, showsItsMessageAndKeepsTheValue)
{
    const Recusa& r = GetParam();
    // The CPF and the marital status start filled, so for those fields "unchanged" means that the
    // earlier value is still there and not merely that the field is empty.
    abre(paciente({{"A_CPF", kCpfValido}, {"CIVIL", "1"}}));
    p().edit();
    db::Field& f = p().field(QString::fromLatin1(r.campo));
    const QVariant antes = f.value();
    dialogs.expect(r.tipo, QString::fromUtf8(r.mensagem));
    // The refusal comes from the assignment itself, before any post(), and must leave the field
    // holding what it held.
    EXPECT_THROW(f.setValue(r.valor), db::Abort);
    EXPECT_EQ(f.value(), antes);
}

// Read once, so the cases in the table and the tests after it count from the same day.
const QDate hoje = QDate::currentDate();

// Ten digits and eleven digits with a wrong check digit get different messages. The oldest birth
// date refused is 31 December of the year 131 years back; in 2026 that is 31/12/1895.
INSTANTIATE_TEST_SUITE_P(
    Paciente, FieldRefusal,
    ::testing::Values(
        Recusa{"NASC", QDateTime(hoje.addDays(1), QTime(0, 0)), ui::Error, "Impossivel Paciente Nacimento > hoje"},
        Recusa{"NASC", QDateTime(QDate(hoje.year() - 131, 12, 31), QTime(0, 0)), ui::Error,
               "Impossivel Paciente com Idade > 130 anos"},
        Recusa{"SEXO", "X", ui::Warning, "Permitido apenas Masculino e Feminino"},
        Recusa{"ATIVO", "T", ui::Warning, "Permitido apenas para o campo ativo \"Sim\" ou \"Não\""},
        Recusa{"CIVIL", "7", ui::Warning, "Opção não permitida"},
        Recusa{"A_CPF", "5299822472", ui::Error, "        A T E N Ç Ã O      Deve-se Digitar CPF Valido\rsem ., / ou - "},
        Recusa{"A_CPF", "52998224726", ui::Error, "Número de C.P.F. Invalido."}));

TEST_F(Paciente, birthDatesAcceptedAtTheLimits)
{
    abre(paciente());
    p().edit();
    // A birth date of today is accepted, where tomorrow's is refused above. It also counts as a
    // birthday, with 0 years completed, so the notice is due.
    dialogs.expect(ui::Information, "Observação Muito Importante:\rHoje é dia de aniversário do Paciente\rHoje o "
                                    "mesmo completa 0 de idade.");
    p().field("NASC").setValue(QDateTime(hoje, QTime(0, 0)));
    // 130 years back, on a day that is not today's.
    const QDate limite(hoje.year() - 130, 1, hoje.day() == 1 && hoje.month() == 1 ? 2 : 1);
    // The age limit goes by calendar years: in 2026 a birth on 01/01/1896 is accepted and one on
    // 31/12/1895 is refused, a day apart. Avoiding today's day and month keeps a second birthday
    // notice from being due.
    p().field("NASC").setValue(QDateTime(limite, QTime(0, 0)));
    EXPECT_EQ(p().field("NASC").asDate().year(), hoje.year() - 130);
}

TEST_F(Paciente, birthdayNoticeGivesTheCompletedYears)
{
    abre(paciente());
    p().edit();
    dialogs.expect(ui::Information, "Observação Muito Importante:\rHoje é dia de aniversário do Paciente\rHoje o "
                                    "mesmo completa 40 de idade.");
    // Going back 40 years, a multiple of four, keeps the day even on 29 February: from 2028 it
    // lands on 29/02/1988.
    p().field("NASC").setValue(QDateTime(hoje.addYears(-40), QTime(0, 0)));
}

TEST_F(Paciente, cpfOfOneRepeatedDigitAndEmptyCpfAreAccepted)
{
    abre(paciente());
    p().edit();
    // Eleven ones satisfy the check digits: the sums 54 and 65, times ten, each leave 1 when
    // divided by 11. The three blanks that follow count as an empty CPF. An exception from any of
    // these assignments would fail the test.
    p().field("A_CPF").setValue(QStringLiteral("11111111111"));
    p().field("A_CPF").setValue(QStringLiteral("   "));
    p().field("A_CPF").setValue(kCpfValido);
    EXPECT_EQ(p().field("A_CPF").asString(), kCpfValido);
}

// ------------------------------------------------------------------ postal code

class PacienteCEP : public Paciente {
protected:
    void SetUp() override
    {
        Paciente::SetUp();
        // Set after the base class has prepared the test, so these services are the ones in force.
        // The phonetic key is the name itself, as no test of this class looks at it.
        ServicosDeCadastro() = {.geraFonetica = [](const QString& n) { return n; },
                                .buscaEndereco = [this](const QString& cep) -> std::optional<EnderecoCEP> {
                                    // Each code asked for is noted before it is answered, so a
                                    // test can tell a lookup without result from no lookup at all.
                                    perguntas << cep;
                                    if (cep != QLatin1String("40010000"))
                                        return std::nullopt;
                                    return EnderecoCEP{"Avenida Sete de Setembro de Todos os Santos da Bahia "
                                                       "com Nome Comprido",
                                                       "Centro", "Salvador", "BA"};
                                }};
    }
    QStringList perguntas;
};

TEST_F(PacienteCEP, editingFillsOnlyTheEmptyAddressFields)
{
    // The stored city differs from the Salvador of the lookup, so an overwritten field would be
    // noticed. The address is then cleared to give the lookup one empty field to fill.
    abre(paciente({{"BAIRRO", "BARRA"}, {"CIDADE", "LAURO DE FREITAS"}, {"UF", "BA"}}));
    p().edit();
    p().field("ENDERECO").clear();
    p().field("CEP").setValue(QStringLiteral("40010000"));

    EXPECT_EQ(p().field("BAIRRO").asString(), "BARRA");
    EXPECT_EQ(p().field("CIDADE").asString(), "LAURO DE FREITAS");
    EXPECT_EQ(p().field("UF").asString(), "BA");
    // Cut to the column, in upper case.
    EXPECT_EQ(p().field("ENDERECO").asString(), QStringLiteral("AVENIDA SETE DE SETEMBRO DE TODOS OS SANTOS DA BAHIA").left(50));
}

TEST_F(PacienteCEP, aNewRecordTakesTheCodesCityAndState)
{
    // The institution's place must differ from the lookup's, here ILHEUS and SE, or the test could
    // not tell the defaults from the answer for the postal code.
    empresa({{"CIDADE", "ILHEUS"}, {"UF", "SE"}});
    p().open();
    p().append();
    ASSERT_EQ(p().field("CIDADE").asString(), "ILHEUS");
    p().field("BAIRRO").setValue(QStringLiteral("PITUBA"));
    p().field("CEP").setValue(QStringLiteral("40010000"));

    // On a new record city and state are just defaults, so the postal code replaces them. The
    // district was typed by hand before the code and is kept.
    EXPECT_EQ(p().field("CIDADE").asString(), "SALVADOR");
    EXPECT_EQ(p().field("UF").asString(), "BA");
    EXPECT_EQ(p().field("BAIRRO").asString(), "PITUBA");
}

TEST_F(PacienteCEP, aCodeOutsideTheStateIsReportedAndStays)
{
    abre(paciente({{"UF", "SP"}}));
    p().edit();
    dialogs.expect(ui::Warning, "C.E.P. não Existe");
    // The lookup has no answer for this code. The patient form warns, throws nothing and keeps the
    // code, and the list of questions shows that it was asked once.
    p().field("CEP").setValue(QStringLiteral("41999000"));
    EXPECT_EQ(p().field("CEP").asString(), "41999000");
    EXPECT_EQ(perguntas, QStringList{"41999000"});
}

TEST_F(PacienteCEP, emptyCodeAsksNothing)
{
    // The patient starts with a postal code, so emptying the field is a real change and not an
    // assignment of the value it already has.
    abre(paciente({{"CEP", "40010000"}}));
    p().edit();
    p().field("CEP").setValue(QStringLiteral(""));
    EXPECT_TRUE(perguntas.isEmpty());
}

// ------------------------------------------------------------------ delete guards and descriptions

TEST_F(Paciente, aPatientWithAnAttendanceIsNotDeleted)
{
    const int codigo = paciente();
    const int cps = atendimento({{"CODIGOPAC", codigo}});
    abre(codigo);
    // The message names the attendance that blocks the deletion, so its number is taken from the
    // inserted row.
    dialogs.expect(ui::Error, QStringLiteral("Impossivel apagar ficha de Paciente\rJá Existem CPS para o Paciente\rCPS: %1").arg(cps));
    EXPECT_THROW(p().remove(), db::Abort);
    EXPECT_EQ(support::countRows(db(), "PACIENTE", "CODIGOPAC = :C", {{"C", codigo}}), 1);
}

TEST_F(Paciente, aPatientWithAnAppointmentIsNotDeleted)
{
    const int codigo = paciente();
    support::insertRow(db(), "MARCACAO", {{"CODIGOPAC", codigo}, {"A_MEDICOS", 12}, {"DATA", QDate(2026, 3, 4)}});
    abre(codigo);
    // The appointment is identified by the professional's code and the date, day first: 4 March
    // 2026 reads 04/03/2026.
    dialogs.expect(ui::Error, "Impossivel apagar ficha de Paciente\rJá Existem Marcações para o Paciente\rProfissional: "
                              "12 data:04/03/2026");
    EXPECT_THROW(p().remove(), db::Abort);
}

TEST_F(Paciente, aPatientWithoutHistoryIsDeleted)
{
    const int codigo = paciente();
    abre(codigo);
    p().remove();
    EXPECT_EQ(support::countRows(db(), "PACIENTE", "CODIGOPAC = :C", {{"C", codigo}}), 0);
}

TEST_F(Paciente, descriptionsOfStoredCodes)
{
    // The holder is another patient: NIPTITULAR of the second record is matched with MATRICULA of
    // this one, and that patient's name is shown.
    paciente({{"MATRICULA", "NIP-77"}, {"A_NOME", "CARLOS TITULAR"}});
    abre(paciente({{"CIVIL", "7"}, {"SEXO", "M"}, {"COR", "P"}, {"NIPTITULAR", "NIP-77"}}));
    // A stored 7 is still described as "Outros", although typing 7 into CIVIL is refused by the
    // field check.
    EXPECT_EQ(p().field("ESTCIVIL").asString(), "Outros");
    EXPECT_EQ(p().field("SexoDescric").asString(), "Masculino");
    EXPECT_EQ(p().field("RacaCorDescric").asString(), "PARDA");
    EXPECT_EQ(p().field("NomeTitularMilitar").asString(), "CARLOS TITULAR");

    abre(paciente({{"CIVIL", "2"}, {"COR", "9"}}));
    EXPECT_EQ(p().field("ESTCIVIL").asString(), "Casado(a)");
    // A code without a description and a patient without a holder both give an empty text, not an
    // error.
    EXPECT_EQ(p().field("RacaCorDescric").asString(), "");
    EXPECT_EQ(p().field("NomeTitularMilitar").asString(), "");
}

}  // namespace
}  // namespace cadastrostest
