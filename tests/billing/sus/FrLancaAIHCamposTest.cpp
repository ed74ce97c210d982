// Each AIH column checks the value written to it; a refused value leaves the column as
// it was and the record in its edit state.
#include <gtest/gtest.h>

#include "AIHFixture.h"
#include "billing/sus/xAIHCodigos.h"
#include "platform/db/EngineError.h"
#include "platform/ui/Dialogs.h"

using namespace aihtest;

// Writes one column at a time on a freshly inserted AIH and checks what the frame stores, refuses
// or shows. The parameterised suite turns each row of its table into one test: patient and
// attendance are prepared, the insertion is started from the button, and the value is written with
// or without an expected box. The tests outside the table cover side effects on other columns, the
// translation between stored codes and list texts, and the panels that depend on the patient's
// sex. A box has to be registered with the fixture's dialogs before the write that raises it.
struct CasoCampo {
    const char* nome;
    const char* coluna;
    QVariant valor;
    std::optional<std::pair<ui::MessageKind, QString>> recusa;   // nothing: accepted
    // Joined with the discharge date that the test gives to each case. It comes before `sexo`, so
    // a row that changes only the sex has to write an empty `{}` here, as "cid de mulher em homem"
    // does.
    QVariantMap atendimentoColunas = {};
    QString sexo = QStringLiteral("F");
};

class AIHCampos : public AIHTest, public ::testing::WithParamInterface<CasoCampo> {};

// The two branches share the setup and the final state check; only a refusal needs a box, a
// db::Abort and a comparison with the earlier value.
TEST_P(AIHCampos, acceptsOrRefusesTheValue)
{
    const CasoCampo& caso = GetParam();
    // The insertion copies the patient's A_CPF into AIH_PAC_CNS, so the refused card numbers are
    // compared with a filled column and not with an empty one.
    paciente({{"SEXO", caso.sexo}, {"A_CPF", kCpfSolicitante}});
    // The discharge falls two days after the reference day, at midnight. The AIH_DT_SAI rows are
    // built around it: the same day is accepted and the next one is refused.
    internacao(junta({{"DATASAIDA", QDateTime(referencia().addDays(2), QTime(0, 0))}}, caso.atendimentoColunas));
    frame->BotaoIncluirClick();
    db::Field& f = campo(caso.coluna);
    // Read after the insertion has filled its defaults, because a refusal must leave that default
    // in place and not merely an empty column.
    const QVariant antes = f.value();
    if (caso.recusa) {
        // Registered first, since the box appears inside setValue, before the exception gets back
        // here.
        dialogs.expect(caso.recusa->first, caso.recusa->second);
        EXPECT_THROW(f.setValue(caso.valor), db::Abort) << caso.nome;
        EXPECT_EQ(f.value(), antes) << caso.nome;
    } else {
        f.setValue(caso.valor);
        EXPECT_EQ(f.value(), caso.valor) << caso.nome;
    }
    EXPECT_EQ(aih().state(), db::State::Insert);
}

// Shared by the 14-digit row of the table and by the test with CONFIA set to "S". Line breaks are
// bare \r characters, and the blanks before them belong to the expected text too.
const QString kTamanhoCartao = QStringLiteral(
    "A T E N Ç Ã O \rTamanho da Matricula deve ser igual a 15 ou 11 digitos.\r"
    "a) Não existe máscara para o CNS nem para o Número Provisório.\r"
    "O número que aparece no cartão de forma separada (898 0000 0004 3208)\r"
    "deverá ser digitado sem as separações.\r"
    "b) O 16º número que aparece no Cartão é o número da via do cartão, \r"
    "não é deverá ser digitado.\r"
    "c) Em breve só poderá ser utilizado o CPF\r"
    "FAVOR ATUALIZAR A FICHA DO PACIENTE ANTES DE PROSSEGUIR");

// Offsets count from 12/03/2025, the fixture's reference day: dia(2) is 14/03, the discharge set
// in the test body, and dia(-1) is 11/03, the day before the admission. Midnight matters, because
// the accepted value is compared with the column as a full date and time. If the fixture's
// reference day moves, this date has to move with it.
const QDateTime dia(int deslocamento)
{
    return QDateTime(QDate(2025, 3, 12).addDays(deslocamento), QTime(0, 0));
}

// Rows sit on both sides of a limit where there is one. AIH_APRES is month then year, so "132024"
// fails on the month, "012011" on the year, and an empty value gets the month box. A card of 11
// digits is checked as a CPF, one of 15 as a card number, and 14 digits fail on length. A CNPJ of
// 13 digits fails on length, while "11222333000180" has the right length but a wrong check digit.
// A09 is refused only for procedure 15010012 in group 03; the same procedure in group 04 accepts
// it.
INSTANTIATE_TEST_SUITE_P(
    Regras, AIHCampos,
    ::testing::Values(
        CasoCampo{"doze digitos", "AIH_NUM_AIH", "352410000001",
                  std::pair{ui::Error, QStringLiteral("Número de digitos da AIH deve ser=13 digitos")}},
        CasoCampo{"treze digitos", "AIH_NUM_AIH", "3524100000011", std::nullopt},
        CasoCampo{"numero vazio", "AIH_NUM_AIH", "", std::nullopt},
        CasoCampo{"tipo 03", "AIH_IDENT", "03", std::pair{ui::Information, QStringLiteral("Só é permitido 01 ou 05")}},
        CasoCampo{"tipo 05", "AIH_IDENT", "05", std::nullopt},
        CasoCampo{"mes 13", "AIH_APRES", "132024",
                  std::pair{ui::Information, QStringLiteral("Permitido para o mês apenas de 01 até 12")}},
        CasoCampo{"ano 2011", "AIH_APRES", "012011",
                  std::pair{ui::Information, QStringLiteral("Permitido para o ano de 2012 até 2050")}},
        CasoCampo{"dezembro de 2050", "AIH_APRES", "122050", std::nullopt},
        CasoCampo{"apresentacao vazia", "AIH_APRES", "",
                  std::pair{ui::Information, QStringLiteral("Permitido para o mês apenas de 01 até 12")}},
        CasoCampo{"alta no dia da alta", "AIH_DT_SAI", dia(2), std::nullopt},
        CasoCampo{"alta um dia depois", "AIH_DT_SAI", dia(3),
                  std::pair{ui::Error, QStringLiteral("Data da Alta da AIH não pode ser superior data da Alta Internação")}},
        CasoCampo{"alta antes da internacao", "AIH_DT_SAI", dia(-1),
                  std::pair{ui::Error, QStringLiteral("Data da Alta da AIH não pode ser superior data da Internação da AIH")}},
        CasoCampo{"cpf invalido", "AIH_DOC_MED_SOLIC", "12345678900",
                  std::pair{ui::Warning, QStringLiteral("Número de C.P.F. Invalido.")}},
        CasoCampo{"cnpj curto", "AIH_CNPJ_EMPR", "1234567800019",
                  std::pair{ui::Error, QStringLiteral("        A T E N Ç Ã O      Deve-se Digitar CNPJ\rValido, sem ., / ou - ")}},
        CasoCampo{"cnpj invalido", "AIH_CNPJ_EMPR", "11222333000180",
                  std::pair{ui::Error, QStringLiteral("Número de C.N.P.J. Invalido.")}},
        CasoCampo{"cnpj valido", "AIH_CNPJ_EMPR", "11222333000181", std::nullopt},
        CasoCampo{"cartao de 11 como cpf", "AIH_PAC_CNS", kCpfMedico, std::nullopt},
        CasoCampo{"cpf invalido no cartao", "AIH_PAC_CNS", "12345678900",
                  std::pair{ui::Warning, QStringLiteral("A T E N Ç Ã O \rNúmero do C.P.F. Invalido")}},
        CasoCampo{"cartao de 15", "AIH_PAC_CNS", kCns, std::nullopt},
        CasoCampo{"cartao de 15 invalido", "AIH_PAC_CNS", "898000000043209",
                  std::pair{ui::Warning, QStringLiteral("A T E N Ç Ã O \rNúmero do Cartão de Saúde Invalido")}},
        CasoCampo{"cartao de 14", "AIH_PAC_CNS", "89800000004320", std::pair{ui::Warning, kTamanhoCartao}},
        CasoCampo{"nacionalidade desconhecida", "AIH_PAC_NACIO", "999",
                  std::pair{ui::Information, QStringLiteral("Nacionalidade não encontrada!")}},
        CasoCampo{"municipio desconhecido", "AIH_PAC_MUNICIPIO", "999999",
                  std::pair{ui::Error, QStringLiteral("Codigo IBGE não Encontrado")}},
        CasoCampo{"cid desconhecido", "AIH_CID_PRI", "B99",
                  std::pair{ui::Error, QStringLiteral("Cid-10 não cadastrado.")}},
        CasoCampo{"cid de mulher em homem", "AIH_CID_PRI", "O80",
                  std::pair{ui::Error, QStringLiteral("CID-10 Exclusivo para Paciente do Sexo Feminino")}, {}, "M"},
        CasoCampo{"cid de homem em mulher", "AIH_CID_C_ASS", "N40",
                  std::pair{ui::Error, QStringLiteral("CID-10 Exclusivo para Paciente do Sexo Masculino")}},
        CasoCampo{"cid de mulher em mulher", "AIH_CID_MOR", "O80", std::nullopt},
        CasoCampo{"cid fora do procedimento", "AIH_CID_PRI", "A09", std::nullopt,
                  {{"GRUPOSUS", "03"}, {"PRINCIPAL", "03010037"}}},
        CasoCampo{"cid fora do procedimento 15010012", "AIH_CID_PRI", "A09",
                  std::pair{ui::Error, QStringLiteral("CID não compatível, com procedimento")},
                  {{"GRUPOSUS", "03"}, {"PRINCIPAL", "15010012"}}},
        CasoCampo{"cid fora do procedimento 15010012 no grupo 04", "AIH_CID_PRI", "A09", std::nullopt,
                  {{"GRUPOSUS", "04"}, {"PRINCIPAL", "15010012"}}},
        CasoCampo{"gestacao de 3 meses", "AIH_NEO_MESES", "3",
                  std::pair{ui::Error, QStringLiteral("Valor deve ser > 3 e <= 9")}},
        CasoCampo{"gestacao de 4 meses", "AIH_NEO_MESES", "4", std::nullopt},
        CasoCampo{"peso 99", "AIH_NEO_PESO", 99, std::pair{ui::Error, QStringLiteral("Valor deve ser > 100 e < 10000 gr")}},
        CasoCampo{"peso 100", "AIH_NEO_PESO", 100, std::nullopt},
        CasoCampo{"peso 10000", "AIH_NEO_PESO", 10000, std::nullopt},
        CasoCampo{"peso 10001", "AIH_NEO_PESO", 10001,
                  std::pair{ui::Error, QStringLiteral("Valor deve ser > 100 e < 10000 gr")}},
        CasoCampo{"tratamento ativo", "TRATAMENTO", 1, std::nullopt},
        CasoCampo{"tratamento inativo", "TRATAMENTO", 2, std::pair{ui::Warning, QStringLiteral("Tratamento não Cadastrado!")}}),
    [](const ::testing::TestParamInfo<CasoCampo>& p) {
        // Googletest allows only ASCII letters, digits and underscores in these names, so "mes 13"
        // becomes "mes_13". A new row needs a `nome` without accents or punctuation that is still
        // unique after the replacement.
        QString n = QString::fromUtf8(p.param.nome);
        n.replace(' ', '_');
        return n.toStdString();
    });

class AIHCampo : public AIHTest {};

TEST_F(AIHCampo, aCardOfTheWrongLengthStaysWhenTheAttendanceIsTrusted)
{
    // With CONFIA at "S" the length box no longer ends the write. The value goes on to the number
    // check, so the 14 digits raise a second box, about the CPF, and only then the Abort. The same
    // value in the table, where CONFIA is not set, raises the length box alone.
    internacao({{"CONFIA", "S"}});
    frame->BotaoIncluirClick();
    dialogs.expect(ui::Warning, kTamanhoCartao);
    dialogs.expect(ui::Warning, "A T E N Ç Ã O \rNúmero do C.P.F. Invalido");
    EXPECT_THROW(campo("AIH_PAC_CNS").setValue("89800000004320"), db::Abort);
    // A blank card passes after the warning: nothing left to test.
    dialogs.expect(ui::Warning, kTamanhoCartao);
    // An empty value gets the same length box but no number check, so the write completes and the
    // column ends up empty.
    campo("AIH_PAC_CNS").setValue("");
    EXPECT_EQ(texto("AIH_PAC_CNS"), "");
}

TEST_F(AIHCampo, theProfessionalsGiveTheirCpfAndAChildbirthProcedureTheDischargeReason)
{
    // A second professional with a CPF different from kMedico's, so that the requesting and the
    // responsible columns can be told apart.
    support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 30}, {"A_NOME", "DRA. ANA"}, {"A_CPF", kCpfSolicitante}});
    internacao();
    frame->BotaoIncluirClick();
    // Writing a professional's code looks up that person's CPF: MED1 feeds the requesting document
    // and MED2 the responsible one.
    campo("MED1").setValue(30);
    EXPECT_EQ(texto("AIH_DOC_MED_SOLIC"), kCpfSolicitante);
    campo("MED2").setValue(kMedico);
    EXPECT_EQ(texto("AIH_DOC_MED_RESP"), kCpfMedico);
    // The performed procedure sets discharge reason 61 without a box. The requested procedure,
    // given the same code below, is the one that asks for the childbirth data and sets the number
    // of children to 1.
    campo("AIH_PROC_REA").setValue("0411010042");
    EXPECT_EQ(texto("AIH_MOT_COB"), "61");
    dialogs.expect(ui::Information, "Informe os dados referente ao parto.");
    campo("AIH_PROC_SOLIC").setValue("0411010042");
    EXPECT_EQ(campo("AIH_LQ_QT_FILHOS").asInteger(), 1);
    dialogs.expect(ui::Information, "Preencha o campo \"MET. CONTRACEPTIVO\".");
    // The requested procedure has a second rule: this code asks for the contraceptive method
    // instead of the childbirth data.
    campo("AIH_PROC_SOLIC").setValue(aih::kVasectomia);
}

// setText takes a list entry and stores only its code; text() goes the other way and looks the
// description up from the stored code. The text that was typed is not kept.
TEST_F(AIHCampo, theCodeListsKeepTheLeadingCharactersAndShowTheStoredCode)
{
    internacao();
    frame->BotaoIncluirClick();
    campo("AIH_CLINICA").setText("95 - UCI ADULTO");
    EXPECT_EQ(texto("AIH_CLINICA"), "95");
    EXPECT_EQ(campo("AIH_CLINICA").text(), "95 - UCI ADULTO");
    campo("AIH_CLINICA").setText("77 - UTI INFANTIL I");
    EXPECT_EQ(texto("AIH_CLINICA"), "77");
    EXPECT_EQ(campo("AIH_CLINICA").text(), "77 - UTI INFANTIL I");
    // Only "75" is stored, so the text read back is the list's own description for 75, not the one
    // passed in.
    campo("AIH_CLINICA").setText("75 - UTI ADULTO I");
    EXPECT_EQ(campo("AIH_CLINICA").text(), "75 - UCI ADULTO II");
    // An integer column with no blank before the hyphen: the two leading characters "10" become
    // the number 10.
    campo("AIH_LQ_METODO1").setText("10-Hormônio Oral");
    EXPECT_EQ(campo("AIH_LQ_METODO1").asInteger(), 10);
    EXPECT_EQ(campo("AIH_LQ_METODO1").text(), "10-Hormônio Oral");
    campo("AIH_PAC_TIPO_DOC").setText("5 - Ignorado");
    EXPECT_EQ(campo("AIH_PAC_TIPO_DOC").text(), "5 - IGNORADO");
    // The description plays no part in choosing the code: "qualquer" is dropped and 17 brings back
    // its own entry.
    campo("AIH_MOT_COB").setText("17 - qualquer");
    EXPECT_EQ(campo("AIH_MOT_COB").text(), "17 - ALTA DA PUERPURA E RECEM-NAASCIDO");
}

// Every stored code of the bed specialties and the discharge reasons shows its entry.
TEST_F(AIHCampo, everyStoredCodeShowsItsDescription)
{
    struct Caso {
        const char* campo;
        const char* codigo;
        const char* texto;
    };
    // Each entry makes the full round trip: the text goes in, the code is stored, and the same
    // text must come out. Spelling therefore has to match the code list letter by letter.
    const Caso casos[] = {
        {"AIH_CLINICA", "77", "77 - UTI INFANTIL I"},      {"AIH_CLINICA", "82", "82 - UTI NEONATAL III"},
        {"AIH_CLINICA", "84", "84 - ACOLHIMENTO NOTURNO"}, {"AIH_CLINICA", "86", "86 - UTI CORANARIANA-UCO TIPO III"},
        {"AIH_CLINICA", "89", "89 - QUEIMADO PEDIATRICO (CLINICO)"},
        {"AIH_CLINICA", "91", "91 - QUEIMADO PEDIATRICO (CIRURGICO)"},
        {"AIH_MOT_COB", "19", "19 - ALTA DO PACIENTE AGUDO EM PSIQUIATRIA"},
        {"AIH_MOT_COB", "32", "32 - TRANSFERENCIA PARA INTERNACAO DOMICILIAR"},
    };
    internacao();
    frame->BotaoIncluirClick();
    for (const Caso& c : casos) {
        // Adds the code to a failure message, since the loop runs all the entries through the same
        // two assertions.
        SCOPED_TRACE(c.codigo);
        campo(c.campo).setText(c.texto);
        EXPECT_EQ(texto(c.campo), c.codigo);
        EXPECT_EQ(campo(c.campo).text(), c.texto);
    }
    // These codes go straight to the list, without a column. Only the start is checked: "78" must
    // find an entry that begins with "78 - ", whatever its description.
    for (const QString& codigo : {QStringLiteral("77"), QStringLiteral("78"), QStringLiteral("79"), QStringLiteral("80"),
                                  QStringLiteral("81"), QStringLiteral("83"), QStringLiteral("85")})
        EXPECT_TRUE(aih::Clinica().textoDe(codigo).startsWith(codigo + " - ")) << codigo.toStdString();
}

// The same frame shows a man first and then a woman, so the second half also proves that the
// controls hidden for the man come back.
TEST_F(AIHCampo, obstetricControlsFollowThePatientsSex)
{
    paciente({{"SEXO", "M"}});
    // The man's attendance carries a group 04 procedure, and the obstetric controls must stay
    // hidden even so.
    internacao({{"GRUPOSUS", "04"}, {"PRINCIPAL", "09040240"}});
    frame->MostraRegistro();
    // isHidden() tells whether the widget itself was hidden. isVisible() would also be false for a
    // control whose window has not been shown, and could not tell the two cases apart.
    EXPECT_TRUE(frame->GrupoParto->isHidden());
    EXPECT_TRUE(frame->PainelAltoRisco->isHidden());
    EXPECT_TRUE(frame->PainelPreNatal->isHidden());
    EXPECT_TRUE(frame->PainelCidLaqueadura->isHidden());
    EXPECT_TRUE(frame->PainelMetodo2->isHidden());

    paciente({{"SEXO", "F"}});
    internacao();
    // The controls are set when the record is shown, so changing the patient and the attendance
    // needs this second call before the assertions.
    frame->MostraRegistro();
    EXPECT_FALSE(frame->GrupoParto->isHidden());
    EXPECT_FALSE(frame->PainelMetodo2->isHidden());
    EXPECT_FALSE(frame->PainelCidLaqueadura->isHidden());
}
