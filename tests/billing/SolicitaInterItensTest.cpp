// The plan's rules that let a procedure code into an authorization request: exempt codes,
// procedures and fees, the patient's sex and age, the plan's note.
#include <QDate>

#include "billing/autorizacao/xSolicitaInter.h"
#include "data/consulta/xConsulta.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "data/consulta/xConsultaProc.h"
#include "platform/ui/testing/ScriptedModal.h"

namespace {

// Catalogue table numbers that item() gives the plan as TABHON and TABTAXA. They differ so that a
// code seeded in both, 40302000, shows by its CODIGOSERV which table was read.
constexpr int kHonorarios = 10;
constexpr int kTaxas = 20;

// Fixture for typing items into a request. preparaBanco() seeds patients, catalogue rows and one
// plan rule; item() stores request 50, opens the form on it and leaves a new item in insert state,
// which the caller has to post or cancel. A test then assigns CODIGOAMB, which runs the plan's
// rules at once: they may show a box, throw db::Abort or fill the other fields. Expected boxes
// have to be queued before that assignment.
class SolicitaInterItens : public dadostest::ProgramaTest {
protected:
    SolicitaInterItens() : ProgramaTest(1) {}

    // The shared lookup dialog reads the module's connections: one per test, none left for
    // the next program's test.
    void SetUp() override
    {
        DestroiConsulta();
        ProgramaTest::SetUp();
    }
    void TearDown() override
    {
        DestroiConsulta();
        ProgramaTest::TearDown();
    }

    void preparaBanco() override
    {
        // Birth dates are counted back from today, so the ages hold on whatever day the tests run.
        // Patient 4 turns 18 tomorrow and is still 17.
        const QDate hoje = QDate::currentDate();
        const auto paciente = [this](int codigo, const char* sexo, const QDate& nasc) {
            support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", codigo}, {"A_NOME", "PACIENTE"}, {"SEXO", sexo},
                                                  {"NASC", QDateTime(nasc, QTime(0, 0))}, {"CONVENIO", 1}});
        };
        paciente(1, "M", hoje.addYears(-46));               // 46 today
        paciente(2, "M", hoje.addYears(-47));               // 47
        paciente(3, "F", hoje.addYears(-18));               // 18 today
        paciente(4, "F", hoje.addYears(-18).addDays(1));    // 17
        // Inserts an active catalogue row with CH and CO at zero; extra adds columns or replaces
        // these defaults, as row 23 does with ATIVO and A_NOME.
        const auto servico = [this](int codigo, int tabela, const char* amb, const QVariantMap& extra) {
            QVariantMap c = {{"CODIGOSERV", codigo}, {"TABELA", tabela}, {"A_CODAMB", amb},
                             {"A_NOME", QStringLiteral("PROC %1 ").arg(codigo)}, {"ATIVO", "S"}, {"CH", 0}, {"CO", 0}};
            for (auto it = extra.begin(); it != extra.end(); ++it)
                c.insert(it.key(), it.value());
            support::insertRow(db(), "SERVICOS", c);
        };
        servico(11, kHonorarios, "40301630", {{"CH", 5}});
        servico(12, kHonorarios, "40302000", {});                    // no fee value: read as a fee
        // Same code as row 12, in the other table. Row 12 has neither CH nor CO, and theCodeRules
        // expects 22 to be taken.
        servico(22, kTaxas, "40302000", {});
        // Also without CH or CO, but with no row of that code in kTaxas: here theCodeRules expects
        // the kHonorarios row, 13.
        servico(13, kHonorarios, "00010103", {});
        servico(23, kTaxas, "60000007", {{"ATIVO", "N"}, {"A_NOME", "TAXA SALA"}});
        servico(14, kHonorarios, "40303001", {{"CH", 1}, {"A_SEXO", "F"}});
        servico(15, kHonorarios, "40303002", {{"CH", 1}, {"A_SEXO", "M"}});
        // Both limits are inclusive: theCodeRules accepts patients aged 18 and 46 and refuses 17
        // and 47.
        servico(16, kHonorarios, "40304001", {{"CH", 1}, {"A_MINIMO", 18}, {"A_MAXIMO", 46}});
        servico(17, kHonorarios, "40305001", {{"CH", 1}});
        servico(18, kHonorarios, "25000000", {{"CH", 1}});
        // The range 40301000 to 40301999 covers 40301630 and no other seeded code, so the note is
        // expected for that code alone.
        support::insertRow(db(), "SERVCONVENIO", {{"INDICE", 1}, {"CONVENIO", 1}, {"CODIGOAMB1", "40301000"},
                                                  {"CODIGOAMB2", "40301999"}, {"OBSERVACAO", "Exige laudo"}});
    }

    // A stored request of `paciente` shown in the form, with a new item being typed.
    TSolicitaInter& item(int paciente)
    {
        convenio({{"TABHON", kHonorarios}, {"TABTAXA", kTaxas}});
        // theCodeRules calls item() once per case, always with number 50; the delete keeps that
        // number to a single row.
        db::exec(db(), "DELETE FROM SOLICITAGUIA");
        support::insertRow(db(), "SOLICITAGUIA", {{"NUMERO", 50}, {"CODIGOPAC", paciente}, {"CONVENIO", 1},
                                                  {"A_DATA", dia(QDate::currentDate())}});
        db().defaultTransaction().commitRetaining();
        TSolicitaInter& f = TSolicitaInter::Instancia(*Dados);
        f.Solicita = 50;
        f.FormActivate();
        f.Solicitacao2->append();
        return f;
    }

    ui::testing::ScriptedModal modal;
};

TEST_F(SolicitaInterItens, theCodeRules)
{
    // A message does not mean a refusal: 40301630 shows the plan's note and is still accepted, so
    // servico alone decides which branch is checked.
    struct Caso {
        const char* codigo;
        int paciente;
        int servico;            // the catalogue key taken, 0: none; -1: the code is refused
        const char* mensagem;   // the box shown, if any
    };
    // The first two codes have no SERVICOS row yet are accepted with CODIGOSERV 0, while 99999990
    // has none either and is refused. For 40304001, limited to 18 to 46, patients 1 (46) and 3
    // (18) pass, and 2 (47) and 4 (17) are refused with their age in the box.
    const Caso casos[] = {
        {"17120000", 1, 0, nullptr},
        {"17120039", 2, 0, nullptr},
        {"40301630", 1, 11, "Mensagem Importante\rExige laudo"},
        {"40302000", 1, 22, nullptr},
        {"00010103", 1, 13, nullptr},
        {"60000007", 1, -1,
         "Procedimento/Taxa: TAXA SALA\rnão esta Ativado para cobrança!\rDuvidas entre em contato com o faturamento."},
        {"99999990", 1, -1, "Procedimento/Taxa não Cadastrado!"},
        {"40303001", 1, -1, "Imcopatibilidade Procedimento x Sexo do Paciente\rProcedimento indicado apenas p/ o Sexo Feminino"},
        {"40303001", 3, 14, nullptr},
        {"40303002", 3, -1, "Imcopatibilidade Procedimento x Sexo do Paciente\rProcedimento indicado apenas p/ o Sexo Masculino"},
        {"40304001", 1, 16, nullptr},
        {"40304001", 3, 16, nullptr},
        {"40304001", 2, -1,
         "Imcopatibilidade Procedimento x Idade do Paciente\rProcedimento indicado apenas p/ idade >= 18 e <= 46\r"
         "A Idade do Paciente na data do Atendimento é de 47"},
        {"40304001", 4, -1,
         "Imcopatibilidade Procedimento x Idade do Paciente\rProcedimento indicado apenas p/ idade >= 18 e <= 46\r"
         "A Idade do Paciente na data do Atendimento é de 17"},
        {"40305001", 2, 17, nullptr},
        {"40305001", 4, 17, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 paciente %2").arg(QLatin1String(c.codigo)).arg(c.paciente).toStdString());
        TSolicitaInter& f = item(c.paciente);
        db::Field& codigo = f.Solicitacao2->field("CODIGOAMB");
        if (c.mensagem) {
            const QString texto = QString::fromUtf8(c.mensagem);
            // The sex and age mismatches are expected as errors, the other texts as warnings.
            // Queued here because the box comes up inside setValue().
            dialogs.expect(texto.startsWith(QLatin1String("Imcopatibilidade")) ? ui::Error : ui::Warning, texto);
        }
        if (c.servico < 0) {
            EXPECT_THROW(codigo.setValue(QString::fromLatin1(c.codigo)), db::Abort);
            EXPECT_TRUE(codigo.isNull());
        } else {
            codigo.setValue(QString::fromLatin1(c.codigo));
            EXPECT_EQ(f.Solicitacao2->field("CODIGOSERV").asInteger(), c.servico);
            if (c.servico > 0) {
                // preparaBanco() stores the name with a trailing blank, "PROC 11 ", and the item
                // is expected to hold it without, "PROC 11".
                EXPECT_EQ(f.Solicitacao2->field("PROCEDIMENTO").asString(), QStringLiteral("PROC %1").arg(c.servico));
            }
        }
        // Drops the unposted item so that the next case does not load the form over a pending
        // insert.
        f.Solicitacao2->cancel();
    }
}

// No box is queued: the empty code gives the Abort alone, unlike the refusals in theCodeRules.
TEST_F(SolicitaInterItens, anEmptyCodeIsRefusedSilently)
{
    TSolicitaInter& f = item(1);
    EXPECT_THROW(f.Solicitacao2->field("CODIGOAMB").setValue(QString()), db::Abort);
}

TEST_F(SolicitaInterItens, aNewItemStartsRequestedAndIsStoredUnderItsRequest)
{
    TSolicitaInter& f = item(1);
    EXPECT_EQ(f.Solicitacao2->field("CODIGOCPS2").asInteger(), 50);
    EXPECT_EQ(f.Solicitacao2->field("QUANTIDADE").asInteger(), 1);
    EXPECT_EQ(f.Solicitacao2->field("STATUS").asInteger(), 0);
    EXPECT_EQ(f.Solicitacao2->field("USER1").asInteger(), kUsuario);
    f.Solicitacao2->field("CODIGOAMB").setValue(QStringLiteral("40305001"));
    f.Solicitacao2->post();
    EXPECT_EQ(db::scalar(db(), "SELECT CODIGOSERV FROM SOLICITAGUIA2 WHERE CODIGOCPS2 = 50").toInt(), 17);
}

// Code 25000000 goes in twice by different routes: typed, it keeps the default quantity of 1;
// picked in the dialog, it gets 10.
TEST_F(SolicitaInterItens, theLookupOfAVaccineCodeAsksTenWhileTypingItDoesNot)
{
    TSolicitaInter& f = item(1);
    Dados->Convenio->locate("CONVENIO", 1);
    f.Solicitacao2->field("CODIGOAMB").setValue(QStringLiteral("25000000"));
    EXPECT_EQ(f.Solicitacao2->field("QUANTIDADE").asInteger(), 1);
    f.Solicitacao2->cancel();

    // Runs when the dialog opens inside GridProcedimentoBusca(). The empty TeclaInicial matches
    // the empty QString passed there; BitBtn1Click() accepts the row that Query1 stands on.
    modal.answer<TConsultaProc>([](TConsultaProc& p) {
        EXPECT_TRUE(p.TeclaInicial.isEmpty());
        EXPECT_TRUE(p.Query1->locate("CODIGOSERV", 18));
        p.BitBtn1Click();
    });
    // The typed item was cancelled, so the insert state checked next comes from the lookup itself.
    f.GridProcedimentoBusca(QString(), false);
    EXPECT_EQ(f.Solicitacao2->state(), db::State::Insert);
    EXPECT_EQ(f.Solicitacao2->field("CODIGOAMB").asString(), "25000000");
    EXPECT_EQ(f.Solicitacao2->field("CODIGOSERV").asInteger(), 18);
    EXPECT_EQ(f.Solicitacao2->field("QUANTIDADE").asInteger(), 10);
}

// Request 60 belongs to attendance cps through CODIGOCPS. With outro current in CPS1 both commands
// refuse and change nothing; with cps current the first copies the exam orders in and the second
// clears CPSAUTSOL.
TEST_F(SolicitaInterItens, theAttendancesExamOrdersArePulledOnlyIntoItsOwnRequest)
{
    convenio({{"TABHON", kHonorarios}, {"TABTAXA", kTaxas}});
    const int cps = insereAtendimento(1, 5, QDate::currentDate());
    const int outro = insereAtendimento(1, 5, QDate::currentDate());
    // Two orders, one of them inside the range that carries the plan's note, hence the single note
    // box expected when both are pulled.
    support::insertRow(db(), "CPS6", {{"SEQUENCIA", 1}, {"CODIGOCPS6", cps}, {"CODIGOAMB", "40305001"}});
    support::insertRow(db(), "CPS6", {{"SEQUENCIA", 2}, {"CODIGOCPS6", cps}, {"CODIGOAMB", "40301630"}});
    support::insertRow(db(), "CPSAUTSOL", {{"CODIGOCPS", cps}});
    support::insertRow(db(), "SOLICITAGUIA", {{"NUMERO", 60}, {"CODIGOCPS", cps}, {"CODIGOPAC", 1}, {"CONVENIO", 1},
                                              {"A_DATA", dia(QDate::currentDate())}});
    db().defaultTransaction().commitRetaining();
    TSolicitaInter& f = TSolicitaInter::Instancia(*Dados);
    f.Solicita = 60;

    Dados->PosicionaNaChave(*Dados->CPS1, outro);
    f.FormActivate();
    dialogs.expect(ui::Warning, "Esta solicitação pertence a outro atendimento.");
    f.PuxarExamesClick();
    dialogs.expect(ui::Warning, "Esta solicitação pertence a outro atendimento.");
    f.SpeedButton10Click();
    EXPECT_EQ(db::scalar(db(), "SELECT COUNT(*) FROM SOLICITAGUIA2").toInt(), 0);
    EXPECT_EQ(db::scalar(db(), "SELECT COUNT(*) FROM CPSAUTSOL").toInt(), 1);

    Dados->PosicionaNaChave(*Dados->CPS1, cps);
    dialogs.expect(ui::Warning, "Mensagem Importante\rExige laudo");
    f.PuxarExamesClick();
    EXPECT_EQ(db::scalar(db(), "SELECT COUNT(*) FROM SOLICITAGUIA2 WHERE CODIGOCPS2 = 60").toInt(), 2);
    dialogs.expect(ui::Confirmation, "Deseja limpar as solicitações de Exames anteriores?", ui::Button::Yes);
    f.SpeedButton10Click();
    EXPECT_EQ(db::scalar(db(), "SELECT COUNT(*) FROM CPSAUTSOL").toInt(), 0);
}

// Material 6 is not seeded, 7 carries code 99999999, and 8 is restricted for plan 1 and has no
// price. Each of the three assignments ends in an Abort, the last one after two boxes.
TEST_F(SolicitaInterItens, aMaterialNotToBeChargedIsRefusedARestrictedOneOnlyWarns)
{
    support::insertRow(db(), "MATMED", {{"CODIGOMM", 7}, {"A_NOME", "CURATIVO"}, {"A_CODAMB", "99999999"}});
    support::insertRow(db(), "MATMED", {{"CODIGOMM", 8}, {"A_NOME", "PLACA"}, {"A_CODAMB", "72000008"}});
    support::insertRow(db(), "MATMEDCONVREST", {{"CODIGOMM", 8}, {"CONVENIO", 1}});
    TSolicitaInter& f = item(1);
    f.Solicitacao2->cancel();
    f.SolicitaguiaMM->open();
    f.SolicitaguiaMM->append();
    EXPECT_EQ(f.SolicitaguiaMM->field("SOLICITAGUIA").asInteger(), 50);
    EXPECT_EQ(f.SolicitaguiaMM->field("QUANTIDADE").asInteger(), 1);
    db::Field& codigo = f.SolicitaguiaMM->field("CODIGOMM");
    dialogs.expect(ui::Warning, "Item de Mat/Med. não Cadastrado!");
    EXPECT_THROW(codigo.setValue(6), db::Abort);
    dialogs.expect(ui::Warning, "Item de Mat/Med. não deve ser cobrado!\rCURATIVO");
    EXPECT_THROW(codigo.setValue(7), db::Abort);
    // The restriction is told and the rules go on: without a price the material is refused.
    dialogs.expect(ui::Warning, "Item de Mat/Med. não deve ser cobrado para o Convênio!");
    dialogs.expect(ui::Warning, "Item de Mat/Med. sem Preço!\rPLACA");
    EXPECT_THROW(codigo.setValue(8), db::Abort);
    EXPECT_TRUE(codigo.isNull());
}

}  // namespace

namespace {

// The items grid names, for each item, whether the request's plan asks for its
// authorization; the value column is only for requests to an executing provider.
class SolicitaInterGrade : public SolicitaInterItens {
protected:
    // Types and posts one code. Solicitacao2 must already be in insert state: item() leaves it so
    // for the first code, append() for the following ones.
    void grava(TSolicitaInter& f, const char* codigo)
    {
        f.Solicitacao2->field("CODIGOAMB").setValue(QString::fromLatin1(codigo));
        f.Solicitacao2->post();
    }
    QStringList titulos(TSolicitaInter& f)
    {
        QStringList t;
        for (const auto& c : f.GridProcedimento->columns())
            if (c->visible)
                t << c->title;
        return t;
    }
};

TEST_F(SolicitaInterGrade, eachItemSaysWhetherThePlanAsksForItsAuthorization)
{
    db::exec(db(), "UPDATE SERVCONVENIO SET AUTORIZA = 'S' WHERE INDICE = 1");
    support::insertRow(db(), "SERVCONVENIO", {{"INDICE", 2}, {"CONVENIO", 1}, {"CODIGOAMB1", "40302000"},
                                              {"CODIGOAMB2", "40302999"}, {"AUTORIZA", "N"}});
    // This range covers 40305001 and says S, but for plan 2; the request is of plan 1, so the item
    // is expected as N.
    support::insertRow(db(), "SERVCONVENIO", {{"INDICE", 3}, {"CONVENIO", 2}, {"CODIGOAMB1", "40305000"},
                                              {"CODIGOAMB2", "40305999"}, {"AUTORIZA", "S"}});
    db().defaultTransaction().commitRetaining();
    TSolicitaInter& f = item(1);
    dialogs.expect(ui::Warning, "Mensagem Importante\rExige laudo");
    grava(f, "40301630");   // a rule of the plan that asks
    f.Solicitacao2->append();
    grava(f, "40302000");   // a rule that does not
    f.Solicitacao2->append();
    grava(f, "40305001");   // only another plan's rule
    QStringList precisa;
    for (f.Solicitacao2->first(); !f.Solicitacao2->eof(); f.Solicitacao2->next())
        precisa << f.Solicitacao2->field("CODIGOAMB").asString() + "=" + f.Solicitacao2->field("PrecisaAut").asString();
    EXPECT_EQ(precisa, (QStringList{"40301630=S", "40302000=N", "40305001=N"}));
    EXPECT_EQ(titulos(f), (QStringList{"Cod. AMB", "Procedimento", "Quant.", "Precisa Aut."}));
    // Zero-based position of "Precisa Aut." among the titles just checked; row 0 is 40301630, the
    // first item.
    const int coluna = 3;
    EXPECT_EQ(f.GridProcedimento->gridModel()->index(0, coluna).data().toString(), "S");
}

// With the parameter set, "Valor" comes after the four titles that the test above expects without
// it. The parameter is set before item() activates the form.
TEST_F(SolicitaInterGrade, theValueColumnShowsOnlyForRequestsToAnExecutingProvider)
{
    parametro("SolicitaParaExecutante", "S");
    TSolicitaInter& f = item(1);
    EXPECT_EQ(titulos(f), (QStringList{"Cod. AMB", "Procedimento", "Quant.", "Precisa Aut.", "Valor"}));
    f.Solicitacao2->cancel();
}

}  // namespace
