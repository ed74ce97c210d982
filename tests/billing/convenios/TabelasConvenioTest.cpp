// The rule tables of a plan: the situation lock, the code ranges, the material prices'
// plan codes, TISS codes and unit price.
#include "ConveniosFixture.h"

#include "fixtures/Rows.h"
#include "platform/db/EngineError.h"

namespace conveniostest {
namespace {

class TabelasConvenio : public ConveniosTest {
protected:
    // Leaves the price in insert state with a value of 10.0, so the caller decides whether to post
    // or cancel it. The item goes in first because setting CODIGOMM can itself fill CODIGOCONV and
    // CODTISS, and the fallback below must see that result. It may be called again on a module
    // whose PrecoM is already open.
    void novoPrecoM(TDadosConvenios& m, int codigomm)
    {
        m.PrecoM->open();
        m.PrecoM->append();
        m.PrecoM->field("CODIGOMM").setValue(codigomm);
        m.PrecoM->field("VALOR").setValue(10.0);
        // The fixed code is given only when the item brought none, so a plan code derived from the
        // material, as codigoDoPlanoPeloGrupoDoMaterial checks, is not overwritten.
        if (m.PrecoM->field("CODIGOCONV").isNull())
            m.PrecoM->field("CODIGOCONV").setValue(QStringLiteral("12345678"));
    }
};

// The refusal text is used alone for the size classes and for deleting a price, and with a second
// line added for editing a price.
const QString kTrava = QStringLiteral("Situação do Convênio não Permite modificações");

// N allows every change; B forbids the locked tables and adding or deleting prices but lets
// a price be changed; C forbids them all.
TEST_F(TabelasConvenio, situacaoTravaAsTabelasEOsPrecos)
{
    // One size class and one price exist from the start, so that edit and remove have a current
    // record to act on and an abort can only come from the lock.
    matmed(500, QStringLiteral("72140046"));
    support::insertRow(db(), "CONVPORTE", {{"CONVENIO", kPlano}, {"PORTE", "1A"}, {"VALOR", 5.0}});
    support::insertRow(db(), "MATMEDCONV", {{"CONVENIO", kPlano}, {"CODIGOMM", 500}, {"VALOR", 2.0},
                                             {"CODIGOCONV", "1"}, {"CODTISS", "00000001"}});
    // One flag covers append, edit and remove of the size classes, which are locked together.
    // Prices need three flags because B splits them: it gives false, true, false for adding,
    // changing and deleting.
    struct Caso {
        const char* liberado;
        bool porte, incluiPreco, alteraPreco, excluiPreco;
    } casos[] = {{"N", true, true, true, true}, {"B", false, false, true, false}, {"C", false, false, false, false}};
    const QString inclusaoPreco = QStringLiteral(
        "Você não pode para alterar, incluir ou excluir itens nesta Convênio\rO Campo situação do Convênio que esta na "
        "aba de ATENDIMENTO está definindo\ro status do convênio com BLOQUEADO ou CANCELADO");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.liberado);
        TDadosConvenios& m = modulo(QString::fromLatin1(c.liberado));
        // Reopening makes the dataset read the size class that insertRow put back in the table at
        // the end of the N case, which the dataset itself knows nothing about.
        m.ConvPorte->close();
        m.ConvPorte->open();
        // Runs append, edit and remove in that order. The deletion comes last because the edit
        // needs the row it takes away.
        for (int op = 0; op < 3; ++op) {
            // Queued once per operation, so a locked plan must show the message three times, not
            // once for the whole table.
            if (!c.porte)
                dialogs.expect(ui::Error, kTrava);
            // The same calls must pass for N and abort for B and C, so both outcomes are caught
            // here and checked against the flag: getting past the call requires porte to be true,
            // landing in the catch requires it to be false.
            try {
                if (op == 0)
                    m.ConvPorte->append();
                else if (op == 1)
                    m.ConvPorte->edit();
                else
                    m.ConvPorte->remove();
                EXPECT_TRUE(c.porte);
                // Append and edit leave a pending record that has to be dropped before the next
                // operation. A deletion takes effect at once and leaves nothing to cancel.
                if (op != 2)
                    m.ConvPorte->cancel();
            } catch (const db::Abort&) {
                EXPECT_FALSE(c.porte);
            }
        }
        // The deleted size class of a normal plan comes back for the next case.
        if (c.porte)
            support::insertRow(db(), "CONVPORTE", {{"CONVENIO", kPlano}, {"PORTE", "1A"}, {"VALOR", 5.0}});

        m.PrecoM->close();
        m.PrecoM->open();
        if (!c.incluiPreco)
            dialogs.expect(ui::Information, inclusaoPreco);
        // The new price is cancelled at once, since the point is whether append is let through and
        // the count below must stay at one.
        if (c.incluiPreco) {
            m.PrecoM->append();
            m.PrecoM->cancel();
        } else {
            EXPECT_THROW(m.PrecoM->append(), db::Abort);
        }
        // Only C reaches this: the edit itself aborts, before any field is touched. For N and B
        // the same row is changed and posted.
        if (!c.alteraPreco)
            dialogs.expect(ui::Information, kTrava + QStringLiteral("\rConvenio esta com situação de Cancelado"));
        if (c.alteraPreco) {
            m.PrecoM->edit();
            m.PrecoM->field("VALOR").setValue(3.0);
            m.PrecoM->post();
        } else {
            EXPECT_THROW(m.PrecoM->edit(), db::Abort);
        }
        // A permitted deletion is not carried out, so the single price row survives N and is there
        // for B and C to refuse.
        if (!c.excluiPreco) {
            dialogs.expect(ui::Information, kTrava);
            EXPECT_THROW(m.PrecoM->remove(), db::Abort);
        }
        // Holds in all three cases: the allowed insertion was cancelled, the allowed edit changed
        // a row in place, and the refused calls left the table as it was.
        EXPECT_EQ(support::countRows(db(), "MATMEDCONV"), 1);
    }
}

TEST_F(TabelasConvenio, precosPedemODireitoEspecial)
{
    // The user is switched before the module is asked for. The refusal then comes at append,
    // before an item is chosen, which is why no material is inserted here.
    entra(8, QStringLiteral("JOAO FATURISTA"));
    TDadosConvenios& m = modulo();
    m.PrecoM->open();
    dialogs.expect(ui::Information,
                   QStringLiteral("Você não tem permissão para alterar, incluir ou excluir itens nesta tabela\rse realmente "
                                  "precisar de permissão, peça ao seu administrador acesso a\rAcessos Especiais: "
                                  "\"Cobranças Especiais MatMed\""));
    EXPECT_THROW(m.PrecoM->append(), db::Abort);
}

TEST_F(TabelasConvenio, faixaInvertidaRecusadaNaInclusaoENaAlteracao)
{
    TDadosConvenios& m = modulo();
    m.ServicoC->open();
    // The first range runs from 10101020 down to 10101012 and is refused at post, not while the
    // fields are being filled.
    m.ServicoC->append();
    m.ServicoC->field("SERVICO").setValue(QStringLiteral("CONSULTAS"));
    m.ServicoC->field("CODIGOAMB1").setValue(QStringLiteral("10101020"));
    m.ServicoC->field("CODIGOAMB2").setValue(QStringLiteral("10101012"));
    const QString invertida = QStringLiteral("O código inicial não pode ser maior que o código final");
    dialogs.expect(ui::Error, invertida);
    EXPECT_THROW(m.ServicoC->post(), db::Abort);
    // A refused post keeps the record in insert state with its values, so correcting the end code
    // alone is enough to post it below.
    EXPECT_EQ(m.ServicoC->state(), db::State::Insert);
    // Start and end are now both 10101020: a range of a single code is valid, since only a start
    // greater than the end is refused.
    m.ServicoC->field("CODIGOAMB2").setValue(QStringLiteral("10101020"));
    m.ServicoC->post();
    // The test never sets AUTORIZA, so the S comes from the module.
    EXPECT_EQ(m.ServicoC->field("AUTORIZA").asString(), QStringLiteral("S"));

    m.ServicoC->edit();
    // Moves the start to 10101030, past the stored end of 10101020, to show that the check also
    // runs when an existing rule is changed.
    m.ServicoC->field("CODIGOAMB1").setValue(QStringLiteral("10101030"));
    dialogs.expect(ui::Error, invertida);
    EXPECT_THROW(m.ServicoC->post(), db::Abort);
    m.ServicoC->cancel();
}

TEST_F(TabelasConvenio, faixaQueCruzaOutraRegraRecusadaNaInclusao)
{
    // The plan under test already holds 10101010 to 10101099. The second rule belongs to plan 99
    // and is there to show that ranges are compared within one plan.
    support::insertRow(db(), "SERVCONVENIO", {{"CONVENIO", kPlano}, {"CODIGOAMB1", "10101010"},
                                               {"CODIGOAMB2", "10101099"}, {"SERVICO", "CONSULTAS"}});
    support::insertRow(db(), "SERVCONVENIO", {{"CONVENIO", 99}, {"CODIGOAMB1", "20000000"},
                                               {"CODIGOAMB2", "20000099"}, {"SERVICO", "OUTRO PLANO"}});
    TDadosConvenios& m = modulo();
    m.ServicoC->open();
    // 10101050 to 10101120 shares the codes up to 10101099 and is refused. 10100000 to 10101010
    // shares just the code 10101010 and is refused too, so both ends count as inside. 10101100
    // starts one past the existing end and passes. The last range equals the one of plan 99 and
    // passes.
    struct Caso {
        const char* inicio;
        const char* fim;
        bool recusada;
    } casos[] = {{"10101050", "10101120", true}, {"10100000", "10101010", true}, {"10101100", "10101200", false},
                 {"20000000", "20000099", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.inicio);
        m.ServicoC->append();
        m.ServicoC->field("SERVICO").setValue(QStringLiteral("NOVA"));
        m.ServicoC->field("CODIGOAMB1").setValue(QString::fromLatin1(c.inicio));
        m.ServicoC->field("CODIGOAMB2").setValue(QString::fromLatin1(c.fim));
        if (c.recusada) {
            dialogs.expect(ui::Error, QStringLiteral("Item Já cadastrado para essa faixa de código. Impossível inclusão"));
            EXPECT_THROW(m.ServicoC->post(), db::Abort);
            // The refused record is still pending and must go before the next case appends its
            // own.
            m.ServicoC->cancel();
        } else {
            m.ServicoC->post();
            // Takes the accepted range out again, so each case is measured against the two rules
            // inserted above and not against an earlier case.
            m.ServicoC->remove();
        }
    }
}

TEST_F(TabelasConvenio, codigoDoPlanoPeloGrupoDoMaterial)
{
    parametro(QStringLiteral("CodtissMatmedEsp"), QStringLiteral("S"));
    // The item carries its own code, 72140000, and a SIMPRO number, so the value that ends up in
    // each price field tells where it came from.
    matmed(600, QStringLiteral("72140000"), {{"SIMPRO", 123456}});
    // With CODMAT empty the price takes the plan's CODESP, 11223344. With CODMAT filled it takes
    // the item's own 72140000, and not the 55667788 of the plan.
    struct Caso {
        const char* codmat;
        const char* esperado;
    } casos[] = {{"", "11223344"}, {"55667788", "72140000"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codmat);
        convenio({{"CODMAT", QString::fromLatin1(c.codmat)}, {"CODESP", "11223344"}});
        TDadosConvenios& m = modulo();
        novoPrecoM(m, 600);
        EXPECT_EQ(m.PrecoM->field("CODIGOCONV").asString(), QString::fromLatin1(c.esperado));
        // Filled from the item's SIMPRO. It is read before any post and still has six digits;
        // codigoTissCompletadoComZeros checks the zeros on posted prices.
        EXPECT_EQ(m.PrecoM->field("CODTISS").asString(), QStringLiteral("123456"));
        EXPECT_EQ(m.PrecoM->field("A_NOME").asString(), QStringLiteral("ITEM 600"));
        m.PrecoM->cancel();
    }
}

TEST_F(TabelasConvenio, itemDesconhecidoRecusado)
{
    TDadosConvenios& m = modulo();
    m.PrecoM->open();
    m.PrecoM->append();
    dialogs.expect(ui::Error, QStringLiteral("Item de Mat/Med. não Cadastrado!"));
    // The item is looked up as soon as CODIGOMM is set, so the abort comes from setValue and not
    // from post. The record stays pending and has to be cancelled.
    EXPECT_THROW(m.PrecoM->field("CODIGOMM").setValue(777), db::Abort);
    m.PrecoM->cancel();
}

TEST_F(TabelasConvenio, codigoTissCompletadoComZeros)
{
    matmed(700, QStringLiteral("72140046"));
    TDadosConvenios& m = modulo();
    // The target length depends on what was typed: five digits are filled up to eight, while nine
    // digits, already past eight, are filled up to ten.
    struct Caso {
        const char* digitado;
        const char* gravado;
    } casos[] = {{"12345", "00012345"}, {"123456789", "0123456789"}};
    for (const Caso& c : casos) {
        novoPrecoM(m, 700);
        m.PrecoM->field("CODTISS").setValue(QString::fromLatin1(c.digitado));
        m.PrecoM->post();
        EXPECT_EQ(m.PrecoM->field("CODTISS").asString(), QString::fromLatin1(c.gravado));
        // Each price is deleted after its check, so the same item can be priced again and the
        // final count sees only the last one.
        m.PrecoM->remove();
    }
    // This time no TISS code is typed. The message is a warning and not a refusal: post does not
    // throw and the row is stored.
    novoPrecoM(m, 700);
    dialogs.expect(ui::Warning, QStringLiteral("MatMed sem código TISS!"));
    m.PrecoM->post();
    EXPECT_EQ(support::countRows(db(), "MATMEDCONV"), 1);
}

TEST_F(TabelasConvenio, unitarioVazioComFatorZero)
{
    matmed(800, QStringLiteral("72140046"));
    TDadosConvenios& m = modulo();
    novoPrecoM(m, 800);
    // Setting the factor recomputes the unit price at once, without a post: the 10.0 given by
    // novoPrecoM divided by 4.0 is 2.5.
    m.PrecoM->field("FATOR").setValue(4.0);
    EXPECT_DOUBLE_EQ(m.PrecoM->field("UNITARIO").asFloat(), 2.5);
    // A zero factor has no quotient, so the unit price becomes null. The 2.5 of the previous
    // factor must not remain.
    m.PrecoM->field("FATOR").setValue(0.0);
    EXPECT_TRUE(m.PrecoM->field("UNITARIO").isNull());
    m.PrecoM->cancel();
}

TEST_F(TabelasConvenio, produtoDoPlanoPedeCodigoDeQuatro)
{
    TDadosConvenios& m = modulo();
    m.ConvPlano->open();
    m.ConvPlano->append();
    m.ConvPlano->field("DESCRICAO").setValue(QStringLiteral("ENFERMARIA"));
    // Three characters are accepted by the field and refused at post. The record stays pending, so
    // setting 1234 and posting again completes the same insertion.
    m.ConvPlano->field("CODPLANO").setValue(QStringLiteral("123"));
    dialogs.expect(ui::Error, QStringLiteral("Campo Codigo Plano deve ter tamanho=4"));
    EXPECT_THROW(m.ConvPlano->post(), db::Abort);
    m.ConvPlano->field("CODPLANO").setValue(QStringLiteral("1234"));
    m.ConvPlano->post();
    EXPECT_EQ(support::countRows(db(), "CONVPLANO", "CONVENIO = 10"), 1);
}

TEST_F(TabelasConvenio, tabelaDoPeriodoMostraNomesEPedeSouN)
{
    // The keys and names differ on purpose: 4 must lead to CBHPM 5 through NUMERO, and 2 must lead
    // to UCO through MOEDAS, not through A_CODMOE, which holds 8.
    support::insertRow(db(), "TABELAHON", {{"NUMERO", 4}, {"DESCRICAO", "CBHPM 5"}, {"TIPO", "H"}, {"PADRAO", "5"}});
    support::insertRow(db(), "MOEDASTAB", {{"A_CODMOE", 8}, {"MOEDAS", 2}, {"A_NOME", "UCO"}});
    TDadosConvenios& m = modulo();
    m.TabelaHonorario->open();
    m.MoedasTab->open();
    m.TabelaCBHPM->open();
    EXPECT_EQ(m.TabelaCBHPM->recordCount(), 1);
    m.Tabelas->open();
    m.Tabelas->append();
    // The plan and the user are already filled in by append, before the test sets a field.
    EXPECT_EQ(m.Tabelas->field("CONVENIO").asInteger(), kPlano);
    EXPECT_EQ(m.Tabelas->field("USER1").asInteger(), kMestre);
    m.Tabelas->field("CODIGOAMB1").setValue(QStringLiteral("10000000"));
    m.Tabelas->field("CODIGOAMB2").setValue(QStringLiteral("19999999"));
    m.Tabelas->field("INICIO").setValue(dia(QDate(2025, 1, 1)));
    m.Tabelas->field("TABHON").setValue(4);
    m.Tabelas->field("MOEDAINT").setValue(2);
    dialogs.expect(ui::Warning, QStringLiteral("Só Permitido (S/N)"));
    // Refused by setValue with a warning, not at post. The insertion survives, and the next line
    // gives the valid S.
    EXPECT_THROW(m.Tabelas->field("CBHPM").setValue(QStringLiteral("X")), db::Abort);
    m.Tabelas->field("CBHPM").setValue(QStringLiteral("S"));
    m.Tabelas->post();
    // TAB and MOSTRAMOEDA were never set here: they show the names that belong to TABHON 4 and
    // MOEDAINT 2.
    EXPECT_EQ(m.Tabelas->field("TAB").asString(), QStringLiteral("CBHPM 5"));
    EXPECT_EQ(m.Tabelas->field("MOSTRAMOEDA").asString(), QStringLiteral("UCO"));
    EXPECT_EQ(support::countRows(db(), "TABELA", "CONVENIO = 10"), 1);
}

TEST_F(TabelasConvenio, especialidadeDesconhecidaOuRepetidaRecusada)
{
    // 0101 is registered but not yet in the plan, 0202 is registered and already in it, and 9999
    // is not registered at all, one code for each outcome below.
    support::insertRow(db(), "ESPECIALIDADE", {{"CODESP", "0101"}, {"NOME", "CLINICA MEDICA"}, {"CODIGOAMB", "10101012"}});
    support::insertRow(db(), "ESPECIALIDADE", {{"CODESP", "0202"}, {"NOME", "PEDIATRIA"}});
    support::insertRow(db(), "ESPECCONVENIO", {{"CONVENIO", kPlano}, {"ESPECIALIDADE", "0202"}});
    TDadosConvenios& m = modulo();
    m.EspecialidadeC->open();
    m.EspecialidadeC->append();
    EXPECT_EQ(m.EspecialidadeC->field("ELETIVO").asString(), QStringLiteral("S"));
    dialogs.expect(ui::Error, QStringLiteral("Codigo de Especialidade não Cadatrada"));
    // Both refusals come from setValue and leave the same insertion open, so a wrong code can
    // simply be replaced by another.
    EXPECT_THROW(m.EspecialidadeC->field("ESPECIALIDADE").setValue(QStringLiteral("9999")), db::Abort);
    dialogs.expect(ui::Error, QStringLiteral("Especialidade já cadastrada para este convênio, não permitida duplicidade"));
    EXPECT_THROW(m.EspecialidadeC->field("ESPECIALIDADE").setValue(QStringLiteral("0202")), db::Abort);
    m.EspecialidadeC->field("ESPECIALIDADE").setValue(QStringLiteral("0101"));
    // The name and the procedure code are copied from the registered specialty once its code is
    // accepted.
    EXPECT_EQ(m.EspecialidadeC->field("NOME").asString(), QStringLiteral("CLINICA MEDICA"));
    EXPECT_EQ(m.EspecialidadeC->field("CODIGOAMB").asString(), QStringLiteral("10101012"));
    m.EspecialidadeC->post();
    // Two rows: 0202 inserted at the start and 0101 posted here. The refused codes added nothing.
    EXPECT_EQ(support::countRows(db(), "ESPECCONVENIO", "CONVENIO = 10"), 2);
}

TEST_F(TabelasConvenio, servicoDaAcomodacaoPelasTabelasDoPlano)
{
    // The plan points to table 1 for fees and table 2 for charges, and each service below sits in
    // one of them, so the lookup has to cover both.
    convenio({{"TABHON", 1}, {"TABTAXA", 2}});
    support::insertRow(db(), "SERVICOS", {{"A_CODAMB", "10101012"}, {"A_NOME", "CONSULTA"}, {"TABELA", 1}, {"ATIVO", "S"}});
    support::insertRow(db(), "SERVICOS", {{"A_CODAMB", "60000015"}, {"A_NOME", "TAXA DE SALA"}, {"TABELA", 2}, {"ATIVO", "N"}});
    TDadosConvenios& m = modulo();
    // Puts the main list on the plan whose two tables were just set. The test stops here if the
    // plan is not found.
    ASSERT_TRUE(Dados->Convenio->locate(QStringLiteral("CONVENIO"), kPlano));
    m.ConvServicos->open();
    m.ConvServicos->append();
    dialogs.expect(ui::Warning, QStringLiteral("Procedimento/Taxa não Cadastrado!"));
    EXPECT_THROW(m.ConvServicos->field("A_CODAMB").setValue(QStringLiteral("99999999")), db::Abort);
    dialogs.expect(ui::Warning, QStringLiteral("Procedimento/Taxa: \rTAXA DE SALA\rnão esta Ativado para cobrança!\r"
                                               "Duvidas entre em contato com o faturamento."));
    // This code is found, in table 2, but its ATIVO is N. It gets a different message from an
    // unknown code, one that includes the name of the service.
    EXPECT_THROW(m.ConvServicos->field("A_CODAMB").setValue(QStringLiteral("60000015")), db::Abort);
    m.ConvServicos->field("A_CODAMB").setValue(QStringLiteral("10101012"));
    EXPECT_EQ(m.ConvServicos->field("A_NOME").asString(), QStringLiteral("CONSULTA"));
    // APTO and UTI are S without being set by the test.
    EXPECT_EQ(m.ConvServicos->field("APTO").asString(), QStringLiteral("S"));
    EXPECT_EQ(m.ConvServicos->field("UTI").asString(), QStringLiteral("S"));
    m.ConvServicos->post();
    EXPECT_EQ(support::countRows(db(), "CONVSERVICOS", "CONVENIO = 10 AND USER1 = 1"), 1);
}

TEST_F(TabelasConvenio, gravaRemessaNoPlanoDaListaPrincipal)
{
    TDadosConvenios& m = modulo();
    // GravaRemessa takes no plan number, so the plan it writes to is the current record of the
    // main list, which must be positioned first.
    ASSERT_TRUE(Dados->Convenio->locate(QStringLiteral("CONVENIO"), kPlano));
    m.GravaRemessa(42);
    // Reads the column from the table, not from the dataset, so the number must really have been
    // written.
    EXPECT_EQ(coluna("CONVENIO", "REMESSA", "CONVENIO", kPlano).toInt(), 42);
    // The main list must still stand on the same plan after the write.
    EXPECT_EQ(Dados->Convenio->field("CONVENIO").asInteger(), kPlano);
}

}  // namespace
}  // namespace conveniostest
