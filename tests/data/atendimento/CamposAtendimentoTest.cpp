// The field checks of the attendance header.
#include "AtendimentoFixture.h"

#include "data/atendimento/xMatriculaConvenio.h"
#include "platform/db/Statement.h"
#include "fixtures/Rows.h"

namespace atendimentotest {
namespace {

// ------------------------------------------------------------------ health plan

struct CasoPlano {
    // LIBERADO of the second plan: "B" is refused as suspended, "C" as cancelled, while "N" and an
    // empty text are accepted.
    QString liberado;
    ui::MessageKind tipo;
    QString mensagem;   // empty: accepted
};

class SituacaoDoPlano : public AtendimentoTest, public ::testing::WithParamInterface<CasoPlano> {};

TEST_P(SituacaoDoPlano, suspendedAndCancelledPlansAreRefused)
{
    support::insertRow(db(), "CONVENIO", {{"CONVENIO", 11}, {"A_NOME", "OUTRO"}, {"LIBERADO", GetParam().liberado}});
    // Plan 11 was inserted straight into the table, so the Convenio data set is closed and opened
    // again to pick it up before the header looks for it. The attendance itself starts on
    // kConvenio, which makes 11 a real change.
    Dados->Convenio->close();
    Dados->Convenio->open();
    atendimento();
    cps1().edit();
    if (GetParam().mensagem.isEmpty()) {
        cps1().field("CONVENIO").setValue(11);
        EXPECT_EQ(Dados->Convenio->field("CONVENIO").asInteger(), 11);
    } else {
        dialogs.expect(GetParam().tipo, GetParam().mensagem);
        // The refusal arrives as db::Abort after the dialog, and the field must still hold plan
        // 10, not the refused 11.
        EXPECT_THROW(cps1().field("CONVENIO").setValue(11), db::Abort);
        EXPECT_EQ(cps1().field("CONVENIO").asInteger(), kConvenio);
    }
    cps1().cancel();
}

INSTANTIATE_TEST_SUITE_P(
    Situacoes, SituacaoDoPlano,
    ::testing::Values(
        CasoPlano{"B", ui::Information, "O atendimento pelo convênio selecionado está suspenso provisoriamente."},
        CasoPlano{"C", ui::Information, "A Instituição não tem mais nenhum vinculo com o convênio selecionado"},
        CasoPlano{"N", ui::Information, {}}, CasoPlano{"", ui::Information, {}}));

TEST_F(AtendimentoTest, unknownPlanIsRefused)
{
    atendimento();
    cps1().edit();
    dialogs.expect(ui::Error, "Convênio não cadastrado.");
    EXPECT_THROW(cps1().field("CONVENIO").setValue(999), db::Abort);
    cps1().cancel();
}

TEST_F(AtendimentoTest, newAttendanceShowsThePlanNoticesOfItsType)
{
    // MENSAGEM appears when the plan is chosen and MENSAGEM1 when CODIGOPLA becomes 2, so each
    // dialog is expected just before the assignment that raises it. The second assignment also
    // sets TIPOATEND to "5".
    convenio({{"MENSAGEM", "Exigir carteira"}, {"MENSAGEM1", "Guia de urgência"}});
    cps1().open();
    cps1().append();
    dialogs.expect(ui::Information, "Exigir carteira");
    cps1().field("CONVENIO").setValue(kConvenio);
    dialogs.expect(ui::Information, "Guia de urgência");
    cps1().field("CODIGOPLA").setValue(2);
    EXPECT_EQ(cps1().field("TIPOATEND").asString(), "5");
    cps1().cancel();
}

TEST_F(AtendimentoTest, planWithoutOutpatientCoverageRefusesTheType)
{
    // AMBULATORIO is nulled against the fixture's "S". The attendance starts as type 2 so that
    // setting type 1 is a change that meets the coverage check; after the abort, type 2 is still
    // there.
    convenio({{"AMBULATORIO", QVariant()}});
    atendimento({{"CODIGOPLA", 2}});
    cps1().edit();
    dialogs.expect(ui::Error, "Não Liberado atendimento do Convênio para o ambulatório");
    EXPECT_THROW(cps1().field("CODIGOPLA").setValue(1), db::Abort);
    EXPECT_EQ(cps1().field("CODIGOPLA").asInteger(), 2);
    cps1().cancel();
}

// ------------------------------------------------------------------ patient

TEST_F(AtendimentoTest, patientNameSexAndWarningsComeWithThePatient)
{
    // Patient 101 has no ENDERECO or IDENTIDADE, so choosing it gives one warning for each gap and
    // then the OBSERVACAO text. Warnings don't stop the change: name, sex and CONVPLANO 4, as
    // PLANO, still reach the header.
    support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 101}, {"A_NOME", "JOSE SOUZA"}, {"SEXO", "M"},
                                          {"OBSERVACAO", "Alérgico a dipirona"}, {"CONVPLANO", 4}});
    atendimento();
    cps1().edit();
    dialogs.expect(ui::Warning, "Favor completar dados cadastrais do Paciente. Endereço");
    dialogs.expect(ui::Warning, "Favor completar dados cadastrais do Paciente. Identidade");
    dialogs.expect(ui::Warning, "Observação Importante!\rAlérgico a dipirona");
    cps1().field("CODIGOPAC").setValue(101);
    EXPECT_EQ(cps1().field("A_NOME").asString(), "JOSE SOUZA");
    EXPECT_EQ(cps1().field("SEXO").asString(), "M");
    EXPECT_EQ(cps1().field("PLANO").asInteger(), 4);
    // Unlike the warnings above, an unknown code aborts, and the header keeps patient 101.
    dialogs.expect(ui::Error, "Paciente não Cadastrado!");
    EXPECT_THROW(cps1().field("CODIGOPAC").setValue(999), db::Abort);
    EXPECT_EQ(cps1().field("CODIGOPAC").asInteger(), 101);
    cps1().cancel();
}

TEST_F(AtendimentoTest, newAttendanceImportsTheCardNumberWhenAsked)
{
    // With ImportaMatricula at "S", choosing the patient on a new record copies its MATRICULA and
    // VALIDADE into MATRICULA and A_VALIDADE. ENDERECO and IDENTIDADE are filled so that no
    // registration warning appears.
    parametro("ImportaMatricula", "S");
    support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 102}, {"A_NOME", "ANA"}, {"ENDERECO", "R"}, {"IDENTIDADE", "1"},
                                          {"MATRICULA", "ABC123"}, {"VALIDADE", dia(QDate(2030, 1, 1))}});
    cps1().open();
    cps1().append();
    cps1().field("CODIGOPAC").setValue(102);
    EXPECT_EQ(cps1().field("MATRICULA").asString(), "ABC123");
    EXPECT_EQ(cps1().field("A_VALIDADE").asDate(), QDate(2030, 1, 1));
    cps1().cancel();
}

// ------------------------------------------------------------------ card number

struct CasoMatricula {
    int formula;
    QString matricula;
    QString erro;   // empty: accepted
};

// ConfereMatricula takes a formula and a number and returns the error text, empty when accepted,
// so these cases need no database fixture.
class Matricula : public ::testing::TestWithParam<CasoMatricula> {};

// Weights 90 80 70 60 50 40 30 20, twice. "1000000000000000" sums 90: remainder 2.
// "0000000000000001" sums 20: remainder 9. "0100000000000001" sums 100: remainder 1.
// "0000000010000010" sums 90 + 30 = 120: remainder 10, check character "0".
const QString tamanho = QStringLiteral("        A T E N Ç Ã O      Tamanho da Matricula deve\rser igual a 17 digitos.");
const QString digito = QStringLiteral("Digito Verificador do segurado não confere\rFavor verificar o número digitado");

TEST_P(Matricula, followsThePlanFormula)
{
    EXPECT_EQ(ConfereMatricula(GetParam().formula, GetParam().matricula), GetParam().erro)
        << GetParam().matricula.toStdString();
}

// Formula 0 takes any text, even empty. Formula 1 wants 17 digits whose last is the weighted sum
// modulo 11: 90 = 8 x 11 + 2, so 2 passes and 3 fails; a remainder of 10 is written as 0. The 16
// and 18 character numbers miss the length on either side, and the number with an A has the right
// length but fails at the conversion to integer. Formula 2 lets 17 letters pass and refuses a
// short text. Formula 3 takes 14 digits and refuses 13.
INSTANTIATE_TEST_SUITE_P(
    Formulas, Matricula,
    ::testing::Values(
        CasoMatricula{0, "", {}}, CasoMatricula{0, "qualquer", {}},
        CasoMatricula{1, "", "Campo de preenchimento obrigatório"},
        CasoMatricula{2, "", "Campo de preenchimento obrigatório"},
        CasoMatricula{1, "10000000000000002", {}}, CasoMatricula{1, "10000000000000003", digito},
        CasoMatricula{1, "00000000000000019", {}}, CasoMatricula{1, "01000000000000011", {}},
        CasoMatricula{1, "00000000100000100", {}}, CasoMatricula{1, "00000000100000101", digito},
        CasoMatricula{1, "1000000000000000", tamanho}, CasoMatricula{1, "100000000000000020", tamanho},
        CasoMatricula{1, "1000000A000000002", "'A' não é um valor inteiro válido"},
        CasoMatricula{2, "ABCDEFGHIJKLMNOPQ", {}}, CasoMatricula{2, "ABC", tamanho},
        CasoMatricula{3, "12345678901234", {}},
        CasoMatricula{3, "1234567890123",
                      "A matricula deste convenio Consiste em 14 números\rO tamanho da matricula foi digitada "
                      "incorretamente\rFavor digitar somente os numeros da Matricula\romitindo -., e outros "
                      "simbolos."}));

TEST_F(AtendimentoTest, cardNumberIsCheckedAgainstTheAttendancePlan)
{
    // FORMULA 1 replaces the fixture's 0, under which any number would pass. The valid number (90
    // leaves 2) is stored first, so the refused one ending in 3 must leave it in place.
    convenio({{"FORMULA", 1}});
    atendimento();
    cps1().edit();
    cps1().field("MATRICULA").setValue("10000000000000002");
    dialogs.expect(ui::Error, digito);
    EXPECT_THROW(cps1().field("MATRICULA").setValue("10000000000000003"), db::Abort);
    EXPECT_EQ(cps1().field("MATRICULA").asString(), "10000000000000002");
    cps1().cancel();
}

// ------------------------------------------------------------------ diagnosis

struct CasoCid {
    // "1" limits the code to male patients, "3" to female ones, and "0" to neither.
    const char* restricao;
    // With restriction "1" an empty sex is accepted, just as "M" is.
    const char* sexo;
    QString erro;
};

class CidPorSexo : public AtendimentoTest, public ::testing::WithParamInterface<CasoCid> {};

TEST_P(CidPorSexo, restrictedCodesFollowThePatientSex)
{
    support::insertRow(db(), "CID", {{"CID10", "N40"}, {"DESCR", "HIPERPLASIA"}, {"RESTRSEXO", GetParam().restricao},
                                     {"ATIVO", "S"}, {"TIPODOENCA", "C"}});
    db::exec(db(), "UPDATE PACIENTE SET SEXO = :S WHERE CODIGOPAC = :P",
             {{"S", QString::fromLatin1(GetParam().sexo)}, {"P", kPaciente}});
    atendimento();
    cps1().edit();
    if (GetParam().erro.isEmpty()) {
        cps1().field("A_CID").setValue("N40");
        EXPECT_EQ(cps1().field("TIPODOENCA").asString(), "C");
    } else {
        dialogs.expect(ui::Error, GetParam().erro);
        EXPECT_THROW(cps1().field("A_CID").setValue("N40"), db::Abort);
        EXPECT_TRUE(cps1().field("A_CID").isNull());
    }
    cps1().cancel();
}

INSTANTIATE_TEST_SUITE_P(Sexos, CidPorSexo,
                         ::testing::Values(CasoCid{"1", "F", "CID-10 Exclusivo para Paciente do Sexo Masculino"},
                                           CasoCid{"1", "M", {}}, CasoCid{"1", "", {}},
                                           CasoCid{"3", "M", "CID-10 Exclusivo para Paciente do Sexo Feminino"},
                                           CasoCid{"3", "F", {}}, CasoCid{"0", "M", {}}));

TEST_F(AtendimentoTest, unknownOrInactiveDiagnosisIsRefused)
{
    // A00 exists but is inactive, while Z999 has no row, so the two refusals carry different
    // messages.
    support::insertRow(db(), "CID", {{"CID10", "A00"}, {"DESCR", "COLERA"}, {"ATIVO", "N"}});
    atendimento();
    cps1().edit();
    dialogs.expect(ui::Error, "Cid-10 não cadastrado.");
    EXPECT_THROW(cps1().field("A_CID").setValue("Z999"), db::Abort);
    dialogs.expect(ui::Error, "Definido como ATIVO=N no cadatro de C.I.D.\rProcurar a administração se discordar");
    EXPECT_THROW(cps1().field("A_CID").setValue("A00"), db::Abort);
    // Blanks count as no diagnosis: no dialog is expected and the assignment does not abort.
    cps1().field("A_CID").setValue("   ");
    cps1().cancel();
}

TEST_F(AtendimentoTest, deathCodeAndReason)
{
    atendimento();
    cps1().edit();
    dialogs.expect(ui::Error, "Não pode haver . no cid do obito");
    EXPECT_THROW(cps1().field("CIDOBITO").setValue("I2.1"), db::Abort);
    // The refused I2.1 left CIDOBITO empty, so reason 2 warns about the missing code yet is still
    // stored. Once I21 is set, the same choice is made with no dialog expected.
    dialogs.expect(ui::Warning, "Favor informar o CID do Óbito!");
    cps1().field("MOTIVO").setText("2 - Óbito");
    EXPECT_EQ(cps1().field("MOTIVO").asString(), "2");
    cps1().field("CIDOBITO").setValue("I21");
    cps1().field("MOTIVO").setText("2 - Óbito");
    cps1().cancel();
}

// ------------------------------------------------------------------ request, professional, combo boxes

TEST_F(AtendimentoTest, requestAfterTheAttendanceWarns)
{
    atendimento();
    cps1().edit();
    // A later request date is only a warning, so tomorrow stays in SOLDATA; a request on the
    // attendance's own day expects no dialog.
    dialogs.expect(ui::Warning, "Data da Solicitação superior a Data do Atendimento");
    cps1().field("SOLDATA").setValue(dia(hoje().addDays(1)));
    EXPECT_EQ(cps1().field("SOLDATA").asDate(), hoje().addDays(1));
    cps1().field("SOLDATA").setValue(dia(hoje()));
    cps1().cancel();
}

struct CasoDocumento {
    QString numero;
    QString erro;
};

class DocumentoSolicitante : public AtendimentoTest, public ::testing::WithParamInterface<CasoDocumento> {};

TEST_P(DocumentoSolicitante, takesACpfOrACnpj)
{
    atendimento();
    cps1().edit();
    if (GetParam().erro.isEmpty()) {
        cps1().field("SOLCNPJ").setValue(GetParam().numero);
    } else {
        dialogs.expect(ui::Error, GetParam().erro);
        EXPECT_THROW(cps1().field("SOLCNPJ").setValue(GetParam().numero), db::Abort);
    }
    cps1().cancel();
}

// The length picks the check: 11 digits as CPF, 14 as CNPJ, and 123 fits neither; an empty number
// is accepted. For 529982247 the first CPF sum is 295, remainder 9 modulo 11, giving 2; the second
// is 347, remainder 6, giving 5, so 25 passes and 24 fails.
INSTANTIATE_TEST_SUITE_P(
    Numeros, DocumentoSolicitante,
    ::testing::Values(CasoDocumento{"", {}}, CasoDocumento{"52998224725", {}}, CasoDocumento{"11111111111", {}},
                      CasoDocumento{"52998224724", "Número de C.P.F. Invalido."},
                      CasoDocumento{"11222333000181", {}}, CasoDocumento{"00000000000000", {}},
                      CasoDocumento{"11222333000182", "Número de C.N.P.J. Invalido."},
                      CasoDocumento{"123", "        A T E N Ç Ã O      Deve-se Digitar CPF ou CNPJ\rValido, sem ., / ou - "}));

TEST_F(AtendimentoTest, responsibleProfessionalGivesTheOnlySpecialtyToANewAttendance)
{
    support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 22}, {"A_NOME", "DR. DOIS"}});
    support::insertRow(db(), "DEFPROF1", {{"A_MEDICOS", kMedico}, {"ESPECIALIDADE", "12"}});
    support::insertRow(db(), "DEFPROF1", {{"A_MEDICOS", 22}, {"ESPECIALIDADE", "12"}});
    support::insertRow(db(), "DEFPROF1", {{"A_MEDICOS", 22}, {"ESPECIALIDADE", "30"}});
    cps1().open();
    cps1().append();
    // Professional 20 has one DEFPROF1 row, so its specialty 12 fills the new attendance.
    // Professional 22 has two, which leaves no single choice, and the 99 entered by hand stays.
    cps1().field("MEDRESP").setValue(kMedico);
    EXPECT_EQ(cps1().field("ESPECIALIDADE").asString(), "12");
    cps1().field("ESPECIALIDADE").setValue("99");
    cps1().field("MEDRESP").setValue(22);
    EXPECT_EQ(cps1().field("ESPECIALIDADE").asString(), "99");
    dialogs.expect(ui::Information, "D-3108 -> Erro na modificação do profissional");
    // Zero is not accepted as a professional; the abort leaves 22 in the field.
    EXPECT_THROW(cps1().field("MEDRESP").setValue(0), db::Abort);
    EXPECT_EQ(cps1().field("MEDRESP").asInteger(), 22);
    cps1().cancel();
}

TEST_F(AtendimentoTest, comboBoxesStoreTheCodeOfTheChosenItem)
{
    atendimento();
    cps1().field("TIPOATEND1").setText("7 - Cirurgico");
    EXPECT_TRUE(cps1().field("TIPOATEND1").isNull()) << "browsing drops the typing";
    cps1().edit();
    cps1().field("TIPOATEND1").setText("7 - Cirurgico");
    cps1().field("TIPOACOMODACAO").setText("A - Apartamento");
    cps1().field("GESTACAOALTORISCO").setText("1 - Sim");
    EXPECT_EQ(cps1().field("TIPOATEND1").asString(), "7");
    EXPECT_EQ(cps1().field("TIPOACOMODACAO").asString(), "A");
    EXPECT_EQ(cps1().field("GESTACAOALTORISCO").asInteger(), 1);
    // An empty text leaves the stored 1 alone instead of clearing it.
    cps1().field("GESTACAOALTORISCO").setText("");
    EXPECT_EQ(cps1().field("GESTACAOALTORISCO").asInteger(), 1);
    // The first character is taken as the code, so "Sim" fails on "S" when the integer field
    // converts it.
    dialogs.expect(ui::Error, "'S' não é um valor inteiro válido");
    EXPECT_THROW(cps1().field("GESTACAOALTORISCO").setText("Sim"), db::Abort);
    cps1().cancel();
}

}  // namespace
}  // namespace atendimentotest
