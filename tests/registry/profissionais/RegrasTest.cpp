// The field rules of the professional's record, as a table of typed values, messages and
// outcomes.
#include <gtest/gtest.h>

#include "ProfissionaisFixture.h"
#include "platform/ui/testing/ScriptedDialogs.h"

namespace profissionaistest {
namespace {

// Checks how the professional's form answers values typed into its fields. Two suites run from
// tables and the other tests are single scenarios, but they share one path: store rows, put the
// form in edit or insert, script the expected dialogs, then set a field or call the form's own
// check. The dialogs are scripted first because the rules answer while the value is being
// assigned. A refusal throws db::Abort and leaves the old value, whereas a warning shows its box
// and lets the value stand.
struct Mensagem {
    ui::MessageKind tipo;
    const char* texto;
};

// One row of the table. The name becomes the suffix of the test's name, so it must be unique and
// hold only letters, digits or underscores. The pointers refer to string literals, so copies of a
// row stay valid.
struct Caso {
    const char* nome;
    const char* campo;
    const char* valor;
    std::vector<Mensagem> mensagens;
    bool aceito;   // the typed value stays in the field
};

const char* kTamanhoSUS =
    "A T E N Ç Ã O Tamanho da Matricula deve ser igual a 15 digitos.\ra) Não existe máscara para o CNS nem para o "
    "Número Provisório.\rO número que aparece no cartão de forma separada (898 0000 0004 3208)\rdeverá ser digitado "
    "sem as separações.\rb) O 16º número que aparece no Cartão é o número da via do cartão, \rnão é deverá ser digitado.";

// The wrong numbers differ from the valid ones in the last digit alone, so they pass the length
// rule and reach the check-digit rule. For the health card, weights 15 down to 1 give
// 898000000043208 a sum of 396, which is 36 times 11; ending in 7 it gives 395 and fails. Only the
// first CNES field has a length rule.
std::vector<Caso> casos()
{
    return {
        {"cpfVazioAceito", "A_CPF", "", {}, true},
        {"cpfDeDezDigitosRecusado", "A_CPF", "5299822472",
         {{ui::Warning, "AtençãoDeve-se Digitar CPF Valido\rsem ., / ou - "}}, false},
        {"cpfComDigitoErradoRecusado", "A_CPF", "52998224726", {{ui::Warning, "Número de C.P.F. Invalido."}}, false},
        {"cpfValidoAceito", "A_CPF", "52998224725", {}, true},
        {"cnpjDeTrezeRecusado", "CNPJ", "1122233300018",
         {{ui::Warning, "AtençãoDeve-se Digitar CNPJ\rValido, sem ., / ou - "}}, false},
        {"cnpjComDigitoErradoRecusado", "CNPJ", "11222333000182", {{ui::Warning, "Número de C.N.P.J. Invalido."}}, false},
        {"cnpjValidoAceito", "CNPJ", "11222333000181", {}, true},
        {"primeiroCnesDeSeisRecusado", "CNES", "123456", {{ui::Error, "Número de CNES deve possuir 7 digitos"}}, false},
        {"primeiroCnesDeSeteAceito", "CNES", "1234567", {}, true},
        {"segundoCnesAceitaQualquer", "CNES2", "12", {}, true},
        {"terceiroCnesAceitaQualquer", "CNES3", "ABC", {}, true},
        {"susDeQuatorzeRecusado", "SUS", "89800000004320", {{ui::Warning, kTamanhoSUS}}, false},
        {"susInvalidoRecusado", "SUS", "898000000043207",
         {{ui::Warning, "A T E N Ç Ã O Número do Cartão de Saúde Invalido"}}, false},
        {"susValidoAceito", "SUS", "898000000043208", {}, true},
    };
}

class Regras : public ProfissionalTest, public ::testing::WithParamInterface<Caso> {};

TEST_P(Regras, aTypedValueIsKeptOrRefusedWithItsMessage)
{
    const Caso& c = GetParam();
    medico(3, "ANA");
    entraMestre();
    form().FormActivate();
    form().ActEditarExecute();
    ASSERT_EQ(m().state(), db::State::Edit);
    // The stored row has none of the tabled fields filled, so a refused value must leave the field
    // as it was read.
    const QVariant antes = campo(c.campo).value();
    for (const Mensagem& msg : c.mensagens)
        dialogs.expect(msg.tipo, QString::fromUtf8(msg.texto));
    if (c.aceito) {
        campo(c.campo).setValue(QString::fromLatin1(c.valor));
        EXPECT_EQ(campo(c.campo).asString(), c.valor);
    } else {
        // The exception comes out of the assignment itself, so the typed text never settles in the
        // field.
        EXPECT_THROW(campo(c.campo).setValue(QString::fromLatin1(c.valor)), db::Abort);
        EXPECT_EQ(campo(c.campo).value(), antes);
    }
}

// The generator uses the row's own name, so a failure names the case instead of an index.
INSTANTIATE_TEST_SUITE_P(Campos, Regras, ::testing::ValuesIn(casos()),
                         [](const auto& i) { return std::string(i.param.nome); });

struct CasoNome {
    const char* nome;
    std::vector<const char*> avisos;
};

class Nome : public ProfissionalTest, public ::testing::WithParamInterface<CasoNome> {};

// ChecaNome warns but does not refuse: the name stays, apart from the blanks trimmed at its ends.
// A lone E between names passes as a conjunction, while "ANA B C SOUZA" gets one warning for B and
// another for C.
TEST_P(Nome, theNameChecksWarnAndKeepTheName)
{
    const CasoNome& c = GetParam();
    novo();
    campo("A_NOME").setValue(QString::fromUtf8(c.nome));
    for (const char* aviso : c.avisos)
        dialogs.expect(ui::Warning, QString::fromUtf8(aviso));
    form().ChecaNome();
    EXPECT_EQ(campo("A_NOME").asString(), QString::fromUtf8(c.nome).trimmed());
}

INSTANTIATE_TEST_SUITE_P(
    Nomes, Nome,
    ::testing::Values(CasoNome{"MARIA E SILVA", {}}, CasoNome{"JOSE J. SOUZA", {"Não deve ser abreviado o nome!"}},
                      CasoNome{"JOSE  SOUZA", {"Não deve ser utilizado Espaço Duplo"}},
                      CasoNome{"JOSE J SOUZA", {"Não deve ser abreviado o nome do Profissional"}},
                      CasoNome{"ANA B C SOUZA",
                               {"Não deve ser abreviado o nome do Profissional",
                                "Não deve ser abreviado o nome do Profissional"}}));

using RegrasRegistro = ProfissionalTest;

// The accents and outer blanks go before the search, which is why "  JOSÉ ARAÚJO " finds the
// stored JOSE ARAUJO. The new row's council number, 5555, differs from the stored 777, so only the
// name box is due.
TEST_F(RegrasRegistro, accentsAreRemovedAndAnExistingNameIsPointedOutWhileInserting)
{
    medico(3, "JOSE ARAUJO", {{"A_CPF", "52998224725"}, {"A_CREMEB", "777"}});
    novo();
    campo("A_NOME").setValue(QStringLiteral("  JOSÉ ARAÚJO "));
    dialogs.expect(ui::Information, "Nome já Cadastrado\rFicha nº: 3\rCPF: 52998224725\rCremeb: 777\r");
    form().ChecaNome();
    EXPECT_EQ(campo("A_NOME").asString(), "JOSE ARAUJO");
}

TEST_F(RegrasRegistro, aCouncilNumberOfAnotherProfessionalOfTheSameKindIsPointedOutAndKept)
{
    medico(3, "ANA", {{"A_CREMEB", "4321"}, {"TIPOCONSELHO", "CRM"}});
    medico(4, "BIA", {{"A_CREMEB", "8765"}, {"TIPOCONSELHO", "COREN"}});
    novo();
    // An error box here does not mean refusal: 4321 stays in the field. The match needs the same
    // council kind, and novo sets CRM before it sets the number.
    dialogs.expect(ui::Error, "Atenção já Existe esse CRM sendo utilizado por um Profissional\rProfissional: 3-ANA");
    campo("A_CREMEB").setValue("4321");
    EXPECT_EQ(campo("A_CREMEB").asString(), "4321");
    // The same number in another council is another professional's own.
    campo("A_CREMEB").setValue("8765");
    EXPECT_EQ(campo("A_CREMEB").asString(), "8765");
}

// The search for a repeated number must leave out the record being edited, or typing 4321 again
// would report ANA against herself. No dialog is scripted because none is due.
TEST_F(RegrasRegistro, editingKeepsTheProfessionalsOwnCouncilNumberSilent)
{
    medico(3, "ANA", {{"A_CREMEB", "4321"}});
    entraMestre();
    form().FormActivate();
    form().ActEditarExecute();
    campo("A_CREMEB").setValue("4321");
    EXPECT_EQ(campo("A_CREMEB").asString(), "4321");
}

TEST_F(RegrasRegistro, leavingTheCouncilNumberWhileInsertingFillsTheSecondNumber)
{
    novo(QStringLiteral("JOAO"), QStringLiteral(" 123 "));
    // SaidaCremeb stands for leaving the field. It copies the number trimmed, so " 123 " becomes
    // "123" in CREMEB2.
    form().SaidaCremeb();
    EXPECT_EQ(campo("CREMEB2").asString(), "123");
}

TEST_F(RegrasRegistro, anEditStampsTheChangeAndBlankTabTicksOffTheOtherTabs)
{
    medico(3, "ANA", {{"ONCOLOGIA", "S"}, {"OFTALMO", "S"}, {"USER2", 44}});
    entraMestre();
    form().FormActivate();
    form().ActEditarExecute();
    // The row was stored with A_CODIGO1 at 1, so finding the master user's code shows that
    // entering edit mode already stamped it, before the save.
    EXPECT_EQ(campo("A_CODIGO1").asInteger(), kMestre);
    EXPECT_FALSE(campo("DATA2").isNull());
    campo("BRANCO").setValue("S");
    EXPECT_EQ(campo("ONCOLOGIA").asString(), "N");
    EXPECT_EQ(campo("OFTALMO").asString(), "N");
    // The order matters: AUTONOMO is ticked first so that choosing the company type has something
    // to clear.
    campo("AUTONOMO").setValue("S");
    campo("TIPOEMPRESA").setValue("C");
    EXPECT_EQ(campo("AUTONOMO").asString(), "N");
    // setText takes the text as the list shows it and the field keeps only the code before the
    // dash: "SP - SAO PAULO" is stored as "SP".
    campo("SEXOMARC").setText("A-Ambos");
    campo("UF").setText("SP - SAO PAULO");
    EXPECT_EQ(campo("SEXOMARC").asString(), "A");
    EXPECT_EQ(campo("UF").asString(), "SP");
    form().ActGravarExecute();
    // Columns the form does not show go back as they were read.
    EXPECT_EQ(coluna("MEDICOS", "USER2", "A_MEDICOS", 3).toInt(), 44);
}

}  // namespace
}  // namespace profissionaistest

namespace profissionaistest {
namespace {

class PessoaJuridica : public ProfissionalTest {
protected:
    // Names a stock database in the configuration, since the supplier looked up by CNPJ is read
    // from there.
    QString configIni() const override { return QStringLiteral("almoxa=estoque.fdb\n"); }
};

TEST_F(PessoaJuridica, aCnpjOfAStockSupplierFillsTheEmptyLegalEntityFieldsCutToTheirWidth)
{
    support::insertRow(stockDb(), "CADASTRO",
                       {{"FORNECEDOR", 1}, {"NOME", "CLINICA CARDIOLOGICA DO RECONCAVO BAIANO SOCIEDADE LTDA"},
                        {"CGC", "11222333000181"}, {"ENDERECO", "RUA DA PAZ"}, {"BAIRRO", "CENTRO HISTORICO DA BAHIA"},
                        {"CIDADE", "CRUZ DAS ALMAS"}});
    medico(3, "ANA", {{"CNPJ", "11222333000181"}});
    novo();
    // Typed before the CNPJ on purpose: the supplier's data goes only into empty fields, so this
    // district must survive.
    campo("BAIRRO1").setValue("BAIRRO TIPADO");
    dialogs.expect(ui::Warning,
                   "Já Existe(m) Profissional(is) cadastrado(s) utilizando este CNPJ\rCodigo: 3\rNome: ANA\r");
    campo("CNPJ").setValue("11222333000181");
    // The supplier's name is cut to its first 45 characters, ending in the middle of SOCIEDADE.
    // The warning about ANA's equal CNPJ does not stop the filling.
    EXPECT_EQ(campo("EMPRESA").asString(), "CLINICA CARDIOLOGICA DO RECONCAVO BAIANO SOCI");
    EXPECT_EQ(campo("ENDERECO1").asString(), "RUA DA PAZ");
    EXPECT_EQ(campo("BAIRRO1").asString(), "BAIRRO TIPADO");
    EXPECT_EQ(campo("CIDADE1").asString(), "CRUZ DAS ALMAS");
}

}  // namespace
}  // namespace profissionaistest
