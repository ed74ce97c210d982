// What may be charged: codes missing or inactive, the patient's sex and age, the plan's
// rules by code range and in the emergency, the professional's restriction, repeated
// exams and the plan product's code range.
#include "ItensContaFixture.h"
#include "fixtures/Rows.h"

namespace contatest {
namespace {

// Checks which codes an account item accepts and what a refusal leaves behind. Each case prepares
// the rows that hold a rule, registers the dialogs it expects and then sets CODIGOAMB, which runs
// the checks. There are three kinds of outcome: the code is refused and the item stays open with
// an empty code, the whole item is given up and the dataset returns to Browse, or the code is
// accepted with another field changed, such as COBRAR, VIA or the professional. The dialogs must
// be registered before the code is set.
class RestricoesItem : public ItensContaTest {
protected:
    // For refusals that leave a new item open. It does not suit cases where the item itself is
    // given up, which check for the Browse state, nor an edited item, which keeps its old code.
    void recusado(const char* codigo)
    {
        EXPECT_THROW(item("CODIGOAMB").setValue(codigo), db::Abort);
        EXPECT_TRUE(item("CODIGOAMB").isNull());
    }
};

TEST_F(RestricoesItem, codeInNoTableIsRefused)
{
    atendimento();
    novoItem();
    dialogs.expect(ui::Error, "Procedimento/Taxa não encontrado no Cadastro de Procedimentos!\rProcedimento:99999999");
    recusado("99999999");
}

// Both codes are tried on the same open item, since a refusal does not close it. The two messages
// differ: the one for the procedure table names the catalogue, the one for the fee table does not.
TEST_F(RestricoesItem, inactiveCodesAreRefusedWithTheTableTheyWereFoundIn)
{
    servico("31009018", {{"ATIVO", "N"}, {"A_NOME", "INATIVO"}, {"CH", 10.0}});
    servico("60000589", {{"TABELA", kTabelaTaxa}, {"ATIVO", "N"}, {"A_NOME", "TAXA INATIVA"}, {"CH", 10.0}});
    atendimento();
    novoItem();
    dialogs.expect(ui::Error, "Procedimento/Taxa: \rINATIVO\rnão esta Ativado para cobrança em Cadastro de "
                              "Procedimentos!\rDuvidas entre em contato com o faturamento.");
    recusado("31009018");
    dialogs.expect(ui::Error, "Procedimento/Taxa: \rTAXA INATIVA\rnão esta Ativado para cobrança!\rDuvidas entre em "
                              "contato com o faturamento.");
    recusado("60000589");
}

// Without the right, ATIVO = P is refused with the same message as an inactive code. With it, the
// code is priced as usual: 10 x 0.50 = 5.00.
TEST_F(RestricoesItem, packageOnlyRowsNeedThePackageRight)
{
    servico("31009018", {{"ATIVO", "P"}, {"CH", 10.0}});
    atendimento();
    novoItem();
    dialogs.expect(ui::Error, "Procedimento/Taxa: \rPROCEDIMENTO 31009018\rnão esta Ativado para cobrança em Cadastro "
                              "de Procedimentos!\rDuvidas entre em contato com o faturamento.");
    recusado("31009018");
    cps2().cancel();

    concede("Lançar Pacote na Conta");
    novoItem({{"CODIGOAMB", "31009018"}});
    EXPECT_DOUBLE_EQ(item("VALOR").asFloat(), 5.0);
    // The right has been both checked and granted by now, yet it must be registered just once.
    EXPECT_EQ(support::countRows(db(), "PROGRAMASX", "PROGRAMA = :P", {{"P", "Lançar Pacote na Conta"}}), 1);
}

// The note is shown although the code is then refused for the patient's sex, so both dialogs are
// expected, the note first.
TEST_F(RestricoesItem, sexOfThePatientWithTheNoteShownBetweenTheTwoChecks)
{
    servico("40000001", {{"A_SEXO", "M"}, {"OBSERVACAO", "JEJUM DE 8 HORAS"}, {"CH", 10.0}});
    servico("40000002", {{"A_SEXO", "F"}, {"CH", 10.0}});
    atendimento();
    novoItem();
    dialogs.expect(ui::Warning, "Observação s/ Procedimento: JEJUM DE 8 HORAS");
    dialogs.expect(ui::Error, "Imcopatibilidade Procedimento x Sexo do Paciente\rProcedimento indicado apenas p/ o "
                              "Sexo Masculino");
    recusado("40000001");
    item("CODIGOAMB").setValue("40000002");   // the patient is a woman

    // The default patient is a woman, so refusing the second code needs a male patient and a new
    // attendance.
    support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 101}, {"A_NOME", "JOSE"}, {"SEXO", "M"},
                                          {"NASC", dia(QDate(1990, 1, 1))}});
    cps2().cancel();
    atendimento({{"CODIGOPAC", 101}});
    novoItem();
    dialogs.expect(ui::Error, "Imcopatibilidade Procedimento x Sexo do Paciente\rProcedimento indicado apenas p/ o "
                              "Sexo Feminino");
    recusado("40000002");
}

TEST_F(RestricoesItem, ageLimitsIncludeTheirBounds)
{
    // The patient is 45 on the attendance's date.
    struct Caso {
        int minimo, maximo;
        bool aceito;
    };
    // The first two cases put the age of 45 on the lower and on the upper bound; the last two miss
    // it by one year on either side.
    const Caso casos[] = {{45, 60, true}, {18, 45, true}, {46, 60, false}, {0, 44, false}};
    atendimento();
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(n);
        // The last digit is the case number, so the codes run from 40000010 to 40000013 and match
        // the number in the trace.
        const QString codigo = QStringLiteral("4000001%1").arg(n++);
        servico(codigo, {{"A_MINIMO", c.minimo}, {"A_MAXIMO", c.maximo}, {"CH", 10.0}});
        novoItem();
        if (c.aceito) {
            item("CODIGOAMB").setValue(codigo);
        } else {
            dialogs.expect(ui::Error, QStringLiteral("Imcopatibilidade Procedimento x Idade do Paciente\rProcedimento "
                                                     "indicado apenas p/ idade >= %1 e <= %2\rA Idade do Paciente na "
                                                     "data do Atendimento é de 45")
                                          .arg(c.minimo)
                                          .arg(c.maximo));
            // The temporary byte array lives until the call ends, so the pointer stays valid
            // inside recusado.
            recusado(codigo.toLatin1().constData());
        }
        cps2().cancel();
    }
}

// A single rule row is changed step by step through the values of AUTORIZA: X refuses the code, B
// accepts it and marks the item through COBRAR, S gives a notice, and O gives the item up.
TEST_F(RestricoesItem, planRulesByCodeRange)
{
    servico("31009018", {{"CH", 10.0}});
    support::insertRow(db(), "SERVCONVENIO", {{"CONVENIO", kConvenio}, {"CODIGOAMB1", "31000000"},
                                              {"CODIGOAMB2", "31999999"}, {"AUTORIZA", "X"}, {"AMB", "N"}, {"EMG", "S"}});
    atendimento();
    novoItem();
    dialogs.expect(ui::Warning, "Procedimento não autorizado para esse convênio, verificar serviços bloqueados no "
                                "cadastro do convênio.");
    recusado("31009018");
    cps2().cancel();

    // Blocked: accepted, not charged to the plan.
    db::exec(db(), "UPDATE SERVCONVENIO SET AUTORIZA = 'B', AMB = 'S', OBSERVACAO = 'LIGAR PARA A OPERADORA'");
    db().defaultTransaction().commitRetaining();
    novoItem();
    dialogs.expect(ui::Warning, "Procedimento não autorizado para esse convênio. Caso deseje liberar\rFavor ir para "
                                "Cadastro de Convênio, ABA-Atendimento\rAba-Servicos Autorizados Bloqueados");
    dialogs.expect(ui::Warning, "Mensagem Importante\rLIGAR PARA A OPERADORA");
    item("CODIGOAMB").setValue("31009018");
    EXPECT_EQ(item("COBRAR").asString(), QStringLiteral("B"));
    cps2().cancel();

    // Prior authorization: a notice, but not while the account is recalculated.
    db::exec(db(), "UPDATE SERVCONVENIO SET AUTORIZA = 'S', OBSERVACAO = NULL");
    db().defaultTransaction().commitRetaining();
    novoItem();
    dialogs.expect(ui::Warning, "PROCEDIMENTO 31009018\rPrecisa Solicitar Autorização Previa");
    item("CODIGOAMB").setValue("31009018");
    cps2().cancel();
    // The flag lives in the shared Dados object, so it is set back right after the item. No dialog
    // is expected while it is on.
    Dados->Recalculo = true;
    novoItem({{"CODIGOAMB", "31009018"}});
    cps2().cancel();
    Dados->Recalculo = false;

    // The attendance's authorization is required: the new item is given up.
    db::exec(db(), "UPDATE SERVCONVENIO SET AUTORIZA = 'O'");
    db().defaultTransaction().commitRetaining();
    novoItem();
    dialogs.expect(ui::Warning, "Precisa preencher o campo de Autorização (Aba Outras Informações) para esse "
                                "procedimento");
    // The item is gone after this abort, so the state is checked instead of calling recusado, and
    // no cancel follows.
    EXPECT_THROW(item("CODIGOAMB").setValue("31009018"), db::Abort);
    EXPECT_EQ(cps2().state(), db::State::Browse);
}

// The rule is tied to the catalogue row by its CODIGOSERV, not by the code. With N the item is
// accepted and COBRAR becomes N; with X the code is refused and the item stays open.
TEST_F(RestricoesItem, emergencyChargeOfTheCatalogueRow)
{
    const int s = servico("31009018", {{"CH", 10.0}});
    support::insertRow(db(), "CONVSERVICOS", {{"CONVENIO", kConvenio}, {"CODIGOSERV", s}, {"EMERG", "N"}});
    atendimento({{"CODIGOPLA", 2}});
    novoItem({{"CODIGOAMB", "31009018"}});
    EXPECT_EQ(item("COBRAR").asString(), QStringLiteral("N"));
    cps2().cancel();

    db::exec(db(), "UPDATE CONVSERVICOS SET EMERG = 'X'");
    db().defaultTransaction().commitRetaining();
    novoItem();
    dialogs.expect(ui::Error, "Procedimento não autorizado a entrar na conta de emergência, \rconforme configuração de "
                              "cobranças especiais do convênio setado\rpara (X) pelo Faturamento.");
    recusado("31009018");
}

// DEFPROF lists the codes a professional with TRAVAPROC may charge. 31009018 lies outside
// 40000000-40999999, so a notice appears, but the code is still accepted: what changes is the
// professional, who becomes the institution's default or is left empty if there is none.
TEST_F(RestricoesItem, restrictedProfessionalIsReplacedByTheInstitutionsDefault)
{
    servico("31009018", {{"CH", 10.0}});
    support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 21}, {"A_NOME", "DRA. ANA"}, {"ATIVO", "S"}, {"TRAVAPROC", "S"}});
    support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 22}, {"A_NOME", "DR. PLANTAO"}, {"ATIVO", "S"}});
    support::insertRow(db(), "DEFPROF", {{"A_MEDICOS", 21}, {"A_CODAMB1", "40000000"}, {"A_CODAMB2", "40999999"}});
    atendimento({{"MEDRESP", 21}});

    novoItem();
    dialogs.expect(ui::Information, "O profissional tem restrição de atendimento para esse procedimento.");
    item("CODIGOAMB").setValue("31009018");
    EXPECT_TRUE(item("A_MEDICOS").isNull());   // the institution has no default professional
    cps2().cancel();

    empresa({{"A_MEDICO", 22}});
    novoItem();
    dialogs.expect(ui::Information, "O profissional tem restrição de atendimento para esse procedimento.");
    item("CODIGOAMB").setValue("31009018");
    EXPECT_EQ(item("A_MEDICOS").asInteger(), 22);
    EXPECT_EQ(item("A_NOME").asString(), QStringLiteral("DR. PLANTAO"));
}

// Answering No aborts and drops the item; answering Yes lets the same code in a second time.
TEST_F(RestricoesItem, repeatedExamIsAskedAndNoGivesTheItemUp)
{
    servico("40301010", {{"A_TIPO", "E"}, {"CH", 10.0}});
    atendimento();
    lanca("40301010");
    novoItem();
    dialogs.expect(ui::Information, "Item já lançado na conta. Deseja lançar mesmo assim?", ui::Button::No);
    EXPECT_THROW(item("CODIGOAMB").setValue("40301010"), db::Abort);
    EXPECT_EQ(cps2().state(), db::State::Browse);

    novoItem();
    dialogs.expect(ui::Information, "Item já lançado na conta. Deseja lançar mesmo assim?", ui::Button::Yes);
    item("CODIGOAMB").setValue("40301010");
    cps2().post();
    // The item stored first plus the confirmed one; the declined attempt left no row.
    EXPECT_EQ(contaItens(cps1().field("CODIGOCPS").asInteger()), 2);
}

// The two codes differ, so for this type a repeat does not need the same code. Yes sets route 1,
// which pays 70%: 100 x 0.50 x 0.70 = 35.00.
TEST_F(RestricoesItem, repeatedTomographyAsksForTheRoute)
{
    servico("41001001", {{"A_TIPO", "Q"}, {"CH", 100.0}});
    servico("41001002", {{"A_TIPO", "Q"}, {"CH", 100.0}});
    atendimento();
    lanca("41001001");
    novoItem();
    dialogs.expect(ui::Information, "Item já lançado na conta. Deseja cobrar na Via 1?", ui::Button::Yes);
    item("CODIGOAMB").setValue("41001002");
    EXPECT_EQ(item("VIA").asString(), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(item("VALOR").asFloat(), 35.0);
}

// A code inside the range raises no dialog. One outside it gives up the whole item instead of just
// clearing the code.
TEST_F(RestricoesItem, planProductAcceptsOnlyItsCodeRange)
{
    servico("31009018", {{"CH", 10.0}});
    servico("40301010", {{"CH", 10.0}});
    support::insertRow(db(), "CONVPLANO", {{"CODIGO", 4}, {"CONVENIO", kConvenio}, {"DESCRICAO", "BASICO"},
                                           {"CODAMB_INI", "40000000"}, {"CODAMB_FIM", "40999999"}});
    atendimento({{"PLANO", 4}});
    novoItem({{"CODIGOAMB", "40301010"}});
    cps2().cancel();
    novoItem();
    dialogs.expect(ui::Error, "Código AMB fora do escopo de cobrança, para o plano BASICO!\rPara este plano somente são "
                              "válidos códigos na faixa entre: 40000000 e 40999999");
    EXPECT_THROW(item("CODIGOAMB").setValue("31009018"), db::Abort);
    EXPECT_EQ(cps2().state(), db::State::Browse);
}

// The stored item carries a SENHA and the plan has MEDICINET on, which locks the code. After the
// abort the field shows the old code again, not null, so recusado does not fit here.
TEST_F(RestricoesItem, onlineAuthorizedItemCannotChangeItsCode)
{
    servico("31009018", {{"CH", 10.0}});
    servico("31009019", {{"CH", 10.0}});
    convenio({{"MEDICINET", "S"}});
    atendimento();
    lanca("31009018", {{"SENHA", "AB123"}});
    cps2().edit();
    dialogs.expect(ui::Information, "Você não tem permissao para Modificar esse item após Autorizacao on-line\rVocê "
                                    "poderá apagá-lo mediante estorno");
    EXPECT_THROW(item("CODIGOAMB").setValue("31009019"), db::Abort);
    EXPECT_EQ(item("CODIGOAMB").asString(), QStringLiteral("31009018"));
}

}  // namespace
}  // namespace contatest
