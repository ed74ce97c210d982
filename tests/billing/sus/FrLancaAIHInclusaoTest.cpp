// A new AIH takes its values from the attendance, the patient, the bed and the company's
// parameters.
#include <gtest/gtest.h>

#include "AIHFixture.h"
#include "platform/ui/Dialogs.h"

using namespace aihtest;

// Presses the insertion button and checks what the new record holds before anything is typed. The
// first test reads the whole set of defaults for a plain attendance, and the parameterised suite
// changes the patient or the attendance and checks only the columns affected. The last two tests
// cover the company's parameters for the professionals and the number of the bed. Data must be
// stored and the attendance loaded before the click, because the defaults are taken at that
// moment, and expected boxes are registered before it too.
class AIHInclusao : public AIHTest {};

TEST_F(AIHInclusao, anAttendanceWithoutAihCountsNoneAndTheNumberIsItsCodeInThirteenDigits)
{
    // The attendance code is fixed so that the AIH number can be written out: 123 is padded with
    // zeros to "0000000000123".
    const int codigo = insereAtendimento(kPaciente, kMedico, referencia(), {{"CODIGOCPS", 123}, {"CODIGOPLA", 7}});
    ASSERT_EQ(codigo, 123);
    // insereAtendimento only stores the row; the frame works on the attendance after it is loaded
    // here.
    carrega(codigo);
    // Checked before the click, while the attendance still has no AIH.
    EXPECT_EQ(frame->LabelNumAIHs->text(), "nº AIHs: 0");
    frame->BotaoIncluirClick();
    EXPECT_EQ(aih().state(), db::State::Insert);
    EXPECT_EQ(texto("AIH_NUM_AIH"), "0000000000123");
    EXPECT_EQ(campo("CODIGOCPS").asInteger(), 123);
    EXPECT_EQ(texto("AIH_PRONT"), "000000000000100");
    EXPECT_EQ(texto("AIH_MODALIDADE"), "02");
    EXPECT_EQ(texto("AIH_CAR_INT"), "01");
    EXPECT_EQ(texto("AIH_IDENT"), "01");
    EXPECT_EQ(texto("AIH_MUDANCA_PROC"), "2");
    EXPECT_EQ(texto("AIH_SIT"), "0");
    EXPECT_EQ(texto("AIH_PAC_NACIO"), "010");
    // The label must follow the default code as well, not only a nationality that is typed.
    EXPECT_EQ(frame->LabelNacionalidade->text(), "BRASILEIRO");
    EXPECT_EQ(texto("AIH_PAC_NOME"), "JOANA SILVA");
    EXPECT_EQ(texto("AIH_PAC_SEXO"), "F");
    EXPECT_EQ(texto("AIH_PAC_UF"), "RN");
    EXPECT_EQ(texto("AIH_PAC_CEP"), "59000000");
    EXPECT_EQ(texto("AIH_PAC_MUNICIPIO"), "240810");
    EXPECT_EQ(texto("AIH_PAC_NUMERO"), "10");
    // With no ProfissionalResponsavel parameter set here, the responsible professional is the
    // attendance's own.
    EXPECT_EQ(texto("AIH_DOC_MED_RESP"), kCpfMedico);
    EXPECT_EQ(campo("USER1").asInteger(), kUsuario);
    EXPECT_FALSE(campo("DATA1").isNull());
}

// One insertion per case: what the patient or the attendance has, and what the AIH gets.
struct CasoInclusao {
    const char* nome;
    QVariantMap pacienteColunas;
    QVariantMap atendimentoColunas;
    // Only the columns listed here are compared, so a case says nothing about the others.
    std::vector<std::pair<const char*, QString>> esperado;
    // Boxes that the click itself raises, in the order in which they are registered; most cases
    // have none.
    std::vector<std::pair<ui::MessageKind, QString>> mensagens = {};
};

class AIHInclusaoCasos : public AIHTest, public ::testing::WithParamInterface<CasoInclusao> {};

TEST_P(AIHInclusaoCasos, fillsTheColumnsFromThePatientAndTheAttendance)
{
    const CasoInclusao& caso = GetParam();
    // The patient is changed before the attendance is loaded, and both before the click that reads
    // them.
    paciente(caso.pacienteColunas);
    internacao(caso.atendimentoColunas);
    for (const auto& [kind, texto] : caso.mensagens)
        dialogs.expect(kind, texto);
    frame->BotaoIncluirClick();
    for (const auto& [coluna, valor] : caso.esperado)
        EXPECT_EQ(campo(coluna).asString(), valor) << caso.nome << " " << coluna;
}

const QDate kNascido17 = QDate(2007, 6, 1);   // 17 on the reference day (12/03/2025)
const QDate kNascido18 = QDate(2007, 3, 12);  // 18 that day

// Several rows fix an order of preference. For the responsible person, a patient of 17 gets the
// mother even when the attendance names someone; from the 18th birthday it is that name, then
// SEGURADO, then "NAO INFORMADO". An identity document wins over the birth certificate and is
// trimmed and cut to 10 characters: " 123456789012 " gives "1234567890". With neither, the
// document is 11 blanks and the type 5. An empty colour gives 99, but an unknown one leaves the
// column empty. The procedure is the group followed by the code: "04" and "11010034" give
// "0411010034".
INSTANTIATE_TEST_SUITE_P(
    Padroes, AIHInclusaoCasos,
    ::testing::Values(
        CasoInclusao{"avenida", {{"ENDERECO", "AV. BRASIL"}}, {}, {{"AIH_PAC_COD_LOGR", "008"}}},
        CasoInclusao{"travessa", {{"ENDERECO", "Travessa do Sol"}}, {}, {{"AIH_PAC_COD_LOGR", "100"}}},
        CasoInclusao{"rua", {{"ENDERECO", "Rua Nova"}}, {}, {{"AIH_PAC_COD_LOGR", "081"}}},
        CasoInclusao{"branca", {{"COR", "B"}}, {}, {{"AIH_PAC_RACA_COR", "01"}}},
        CasoInclusao{"sem cor", {{"COR", ""}}, {}, {{"AIH_PAC_RACA_COR", "99"}}},
        CasoInclusao{"cor desconhecida", {{"COR", "X"}}, {}, {{"AIH_PAC_RACA_COR", ""}}},
        CasoInclusao{"identidade", {{"IDENTIDADE", " 123456789012 "}, {"CERTIDAONASC", "CERT1"}}, {},
                     {{"AIH_PAC_DOC", "1234567890"}, {"AIH_PAC_TIPO_DOC", "2"}}},
        CasoInclusao{"certidao", {{"CERTIDAONASC", "CERT 99"}}, {}, {{"AIH_PAC_DOC", "CERT 99"}, {"AIH_PAC_TIPO_DOC", "6"}}},
        CasoInclusao{"sem documento", {}, {},
                     {{"AIH_PAC_DOC", QString(11, ' ')}, {"AIH_PAC_TIPO_DOC", "5"}, {"AIH_COD_AUT2", "002"},
                      {"AIH_PAC_CNS", ""}}},
        CasoInclusao{"cpf do paciente", {{"A_CPF", kCpfSolicitante}}, {}, {{"AIH_PAC_CNS", kCpfSolicitante}, {"AIH_COD_AUT2", ""}}},
        CasoInclusao{"mae aos 17", {{"NASC", QDateTime(kNascido17, QTime(0, 0))}}, {{"RESPONSAVEL", "JOSE RESP"}},
                     {{"AIH_NOME_RESP", "MARIA SILVA"}}},
        CasoInclusao{"responsavel aos 18", {{"NASC", QDateTime(kNascido18, QTime(0, 0))}}, {{"RESPONSAVEL", " JOSE RESP "}},
                     {{"AIH_NOME_RESP", "JOSE RESP"}}},
        CasoInclusao{"segurado", {{"SEGURADO", "PEDRO SEGURADO"}}, {},
                     {{"AIH_NOME_RESP", "PEDRO SEGURADO"}}},
        CasoInclusao{"nao informado", {}, {}, {{"AIH_NOME_RESP", "NAO INFORMADO"}}},
        CasoInclusao{"parto", {}, {{"GRUPOSUS", "04"}, {"PRINCIPAL", "11010034"}},
                     {{"AIH_PROC_SOLIC", "0411010034"}, {"AIH_PROC_REA", "0411010034"}, {"AIH_N_VIVOS", "1"},
                      {"AIH_QT_SAI_ALTA", "1"}, {"AIH_N_MORTOS", "0"}, {"AIH_QT_SAI_OBITO", "0"}, {"AIH_MOT_COB", "61"}},
                     {{ui::Information, "Informe os dados referente ao parto."}}},
        CasoInclusao{"fora do parto", {}, {{"GRUPOSUS", "03"}, {"PRINCIPAL", "03010037"}},
                     {{"AIH_N_VIVOS", "0"}, {"AIH_QT_SAI_ALTA", "0"}, {"AIH_MOT_COB", ""}}},
        CasoInclusao{"cirurgico", {}, {{"TIPOATEND1", "7"}}, {{"AIH_CLINICA", "01"}}},
        CasoInclusao{"pediatrico", {}, {{"TIPOATEND1", "9"}}, {{"AIH_CLINICA", "07"}}},
        CasoInclusao{"sem tipo", {}, {{"TIPOATEND1", "1"}}, {{"AIH_CLINICA", ""}}},
        CasoInclusao{"urgencia e alta", {}, {{"ORIGEM", "2"}, {"TIPOALTATISS", "14"}},
                     {{"AIH_CAR_INT", "02"}, {"AIH_MOT_COB", "14"}}}),
    [](const ::testing::TestParamInfo<CasoInclusao>& p) {
        // Blanks become underscores because Googletest does not accept them in a test name; `nome`
        // must stay unique after that.
        QString n = QString::fromUtf8(p.param.nome);
        n.replace(' ', '_');
        return n.toStdString();
    });

TEST_F(AIHInclusao, aWrongProfessionalParameterIsNamedAndTheInsertionGoesOn)
{
    // Eleven equal digits have the right length but are not accepted as a CPF, so the authorizer's
    // column refuses the parameter.
    parametro("ProfissionalAutorizador", "11111111111");
    parametro("ProfissionalResponsavel", kCpfSolicitante);
    internacao();
    // Two boxes follow one bad value: the column's own refusal, then the one that names the
    // parameter to correct.
    dialogs.expect(ui::Warning, "Número de C.P.F. Invalido.");
    dialogs.expect(ui::Information,
                   "O parametro ProfissionalAutorizador no cadastro da empresa está configurado errado. Favor corrigir");
    frame->BotaoIncluirClick();
    // The refused parameter leaves its column empty, but the refusal stops neither the other
    // parameter nor the nationality default checked below.
    EXPECT_EQ(texto("AIH_DOC_MED_AUTORIZADOR"), "");
    EXPECT_EQ(texto("AIH_DOC_MED_RESP"), kCpfSolicitante);
    EXPECT_EQ(texto("AIH_PAC_NACIO"), "010");
}

TEST_F(AIHInclusao, theBedsNumberGoesToTheAihAndAMissingOneIsAskedFor)
{
    // The key, the short name and the number all differ (5, "L05" and 12), so the assertion shows
    // that the AIH takes NUMERO and not the bed's key.
    support::insertRow(db(), "LEITOS", {{"LEITO", 5}, {"RESUMO", "L05"}, {"NUMERO", 12}, {"A_GRUPO", 1}});
    // NUMERO is left out, which is what triggers the request in the second half.
    support::insertRow(db(), "LEITOS", {{"LEITO", 6}, {"RESUMO", "L06"}, {"A_GRUPO", 1}});
    internacao({{"A_LEITO", 5}, {"A_ALA", 3}});
    frame->BotaoIncluirClick();
    EXPECT_EQ(texto("AIH_LEITO"), "12");
    EXPECT_EQ(texto("AIH_ENFER"), "3");
    // Ends the open insertion before another attendance is loaded into the same frame.
    aih().cancel();

    internacao({{"A_LEITO", 6}});
    dialogs.expect(ui::Information, "Por favor preencher o campo \"Número\" no cadastro do leito!\r"
                                    "Que é equivalente ao número do leito na Regulação.");
    frame->BotaoIncluirClick();
}
