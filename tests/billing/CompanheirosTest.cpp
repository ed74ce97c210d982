// After a post: the attendance's main procedure, the staff and porte items a surgical
// procedure brings with it, and the extra item of type-7 attendances, each added once.
#include "fixtures/EsperaDeTrava.h"
#include "ItensContaFixture.h"
#include "platform/db/RetryOnConflict.h"
#include "data/xLancamentosPendentes.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "fixtures/Rows.h"

namespace contatest {
namespace {

// Posts items through lanca() and reads the account back with itens() to see which rows the post
// added by itself, in what order and at what value. A companion item needs its own code in the
// plan's table, so the tests register or leave out those codes before posting. What could not be
// added yet is kept in LancamentosPendentes, which outlives a single post and is checked
// afterwards. The prices follow from CH at a factor of one half: CH 200 gives 100.00.
class Companheiros : public ItensContaTest {
protected:
    // The account's items in the order they were added: code and value.
    QList<QPair<QString, double>> itens(int codigocps)
    {
        QList<QPair<QString, double>> r;
        db::Statement q(db());
        q.setSql("SELECT CODIGOAMB, VALOR FROM CPS2 WHERE CODIGOCPS2 = :C ORDER BY INDICE");
        q.param("C").setValue(codigocps);
        q.execute();
        while (q.next())
            r.append({q.value(0).toString(), q.value(1).toDouble()});
        return r;
    }
    // Registers the codes that the staff and porte items of a surgery are posted under. With
    // `false`, 17120020 is left out and the second assistant cannot be added.
    void companheirosNoPlano(bool comSegundoAuxiliar = true)
    {
        servico("17120012", {{"A_NOME", "PRIMEIRO AUXILIAR"}});
        if (comSegundoAuxiliar)
            servico("17120020", {{"A_NOME", "SEGUNDO AUXILIAR"}});
        servico("17120039", {{"A_NOME", "INSTRUMENTADOR"}});
        // The zeros are written out because a null in one of these fields makes the porte step
        // warn instead of adding the item, as a later test shows with CO.
        servico("17120045", {{"A_NOME", "PORTE 5"}, {"CH", 30.0}, {"CO", 0.0}, {"A_FILME", 0.0}, {"INCIDENCIA", 0},
                             {"A_PORTE", 0.0}, {"A_AUXILIO", 0}});
    }
};

TEST_F(Companheiros, firstItemBecomesTheMainProcedure)
{
    servico("31009018", {{"CH", 10.0}});
    servico("40301010", {{"CH", 10.0}});
    const int cps = atendimento();
    lanca("31009018");
    EXPECT_EQ(coluna("CPS1", "PRINCIPAL", "CODIGOCPS", cps).toString(), QStringLiteral("31009018"));
    lanca("40301010");
    // The second item leaves PRINCIPAL alone: it is filled by the first item and not replaced by
    // later ones.
    EXPECT_EQ(coluna("CPS1", "PRINCIPAL", "CODIGOCPS", cps).toString(), QStringLiteral("31009018"));
}

// Two workstations add the first item of one account at once: the other one holds the
// attendance row. The item's save reads the account under that row's lock, so it meets
// the other workstation's hold before anything is written: the user is told (the lock
// message), nothing is stored, and the same save goes through once the other commits;
// the account ends with the item once.
TEST_F(Companheiros, firstItemWhileAnotherWorkstationHoldsTheAttendanceIsSavedOnceWithoutAnError)
{
    servico("31009018", {{"CH", 10.0}});
    const int cps = atendimento();
    auto outra = secondConnection();
    db::Transaction& tr = outra->defaultTransaction();
    // The text does not matter; the uncommitted update is what keeps the CPS1 row locked until
    // tr.commit().
    db::exec(*outra, "UPDATE CPS1 SET OBSERVACAO = 'OUTRA ESTACAO' WHERE CODIGOCPS = :C", {{"C", cps}}, &tr);

    try {
        // The other workstation keeps the attendance for longer than the save waits.
        const support::EsperaDeTrava espera;
        lanca("31009018");
        // Reached only if lanca() returns, which would mean that the save did not meet the lock.
        ADD_FAILURE() << "the item was written under the other workstation's hold";
    } catch (const db::EngineError& e) {
        EXPECT_TRUE(db::isConcurrencyConflict(e));
    }
    EXPECT_EQ(contaItens(cps), 0);
    tr.commit();
    // The refused item is still in the dataset, so posting again is enough and nothing has to be
    // typed anew.
    cps2().post();
    EXPECT_EQ(cps2().state(), db::State::Browse);
    EXPECT_EQ(cps1().state(), db::State::Browse);
    EXPECT_EQ(itens(cps), (QList<QPair<QString, double>>{{QStringLiteral("31009018"), item("VALOR").asFloat()}}));
    EXPECT_EQ(contaItens(cps), 1);
}

TEST_F(Companheiros, surgeryBringsItsStaffAndPorteItemsOnceInOrder)
{
    companheirosNoPlano();
    // A_AUXILIO 2 asks for two assistants, and A_PORTE 5 selects the code ending in 5, 17120045.
    servico("31009018", {{"CH", 200.0}, {"A_AUXILIO", 2}, {"A_PORTE", 5.0}});   // 100.00
    servico("40301010", {{"CH", 10.0}});
    const int cps = atendimento();
    lanca("31009018");

    // The staff items are shares of the surgery's 100.00: 30% and 20% for the assistants and 10%
    // for the instrumentador. The porte item has its own price, CH 30 at one half, which is 15.00.
    const QList<QPair<QString, double>> esperados{{"31009018", 100.0}, {"17120012", 30.0}, {"17120020", 20.0},
                                                  {"17120039", 10.0},  {"17120045", 15.0}};
    EXPECT_EQ(itens(cps), esperados);
    EXPECT_EQ(coluna("CPS2", "SUSTIPOATO", "CODIGOAMB", "17120020").toString(), QStringLiteral("03"));
    EXPECT_EQ(coluna("CPS2", "A_MEDICOS", "CODIGOAMB", "17120039").toInt(), kMedico);

    lanca("40301010");
    // Five rows plus the new item make six, so the second post did not bring the companions again.
    EXPECT_EQ(itens(cps).size(), 6);
    EXPECT_EQ(LancamentosPendentes.Aux1Pendente, 0);
    EXPECT_EQ(LancamentosPendentes.PortePendente, 0);
}

TEST_F(Companheiros, missingCompanionCodeStaysPendingForALaterPost)
{
    companheirosNoPlano(false);
    servico("31009018", {{"CH", 200.0}, {"A_AUXILIO", 2}});
    servico("40301010", {{"CH", 10.0}});
    const int cps = atendimento();
    lanca("31009018");
    EXPECT_EQ(itens(cps).size(), 2);   // the first assistant only
    // The mark survives the post, and this is what lets a later post add the second assistant once
    // the code exists.
    EXPECT_EQ(LancamentosPendentes.Aux2Pendente, 1);

    servico("17120020", {{"A_NOME", "SEGUNDO AUXILIAR"}});
    lanca("40301010");
    const auto todos = itens(cps);
    // The two earlier rows, 40301010 and the late assistant.
    ASSERT_EQ(todos.size(), 4);
    // 20.0 is 20% of the surgery's 100.00. Taken from 40301010, worth 5.00, it would have been
    // 1.00.
    EXPECT_EQ(todos.last(), qMakePair(QStringLiteral("17120020"), 20.0));
}

TEST_F(Companheiros, porteCodeMissingOrIncompleteOnlyWarns)
{
    servico("31009018", {{"CH", 200.0}, {"A_PORTE", 2.0}});
    const int cps = atendimento();
    // Porte 2 leads to code 17120042, which the message writes as 17.12.004-2. The dialog opens
    // during the post, so it has to be expected beforehand.
    dialogs.expect(ui::Warning, "Não foi encontrado o Codigo da Taxa de Porte\rFavor Cadastrar Codigo 17.12.004-2 "
                                "para o Convênio");
    lanca("31009018");
    EXPECT_EQ(itens(cps).size(), 1);

    // The code now exists, but its CO is null, which leads to the second warning.
    servico("17120042", {{"CH", 30.0}, {"CO", QVariant()}, {"INCIDENCIA", 0}, {"A_PORTE", 0.0}, {"A_AUXILIO", 0}});
    cps2().edit();
    // Assigning the same code again makes this edit go through the porte step once more.
    item("CODIGOAMB").setValue("31009018");
    dialogs.expect(ui::Warning,
                   "Existe algum erro de cadastramento do instrumentador\rNa tabela de honorário do convênio do paciente."
                   "\rVerifique no cadastro do instrumentador em cadastro de procedimentos, os campos:\rCO,CH,Hon, "
                   "Filme, N Aux para saber se estão com valores nulos\rCaso afirmativo coloque os valores corretos, "
                   "geralmente é zero");
    cps2().post();
    EXPECT_EQ(itens(cps).size(), 1);
    // Unlike the missing assistant, a porte with incomplete values does not stay pending after the
    // warning.
    EXPECT_EQ(LancamentosPendentes.PortePendente, 0);
}

TEST_F(Companheiros, typeSevenAttendanceGetsTheSupplementaryItemWithTheDefaultProfessional)
{
    support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 22}, {"A_NOME", "DR. PLANTAO"}, {"ATIVO", "S"}});
    empresa({{"A_MEDICO", 22}});
    // The range covers every eight-digit code, 17120000 included, and points to kMedico. The
    // supplementary item still has to go to 22, the professional set in the company's row.
    support::insertRow(db(), "DEFPROF", {{"A_MEDICOS", kMedico}, {"A_CODAMB1", "00000000"}, {"A_CODAMB2", "99999999"}});
    servico("17120000", {{"A_NOME", "COMPLEMENTO"}});
    servico("03030010", {{"CH", 41.0}, {"CO", 2.0}});
    const int cps = atendimento({{"CODIGOPLA", 7}, {"DATASAIDA", dia(referencia())}, {"HORASAIDA", hora(10)}});
    lanca("03030010");

    // CH 41 and CO 2 at one half give 20.5 + 1.0 = 21.5, and the supplementary item repeats that
    // value.
    const QList<QPair<QString, double>> esperados{{"03030010", 21.5}, {"17120000", 21.5}};
    EXPECT_EQ(itens(cps), esperados);
    EXPECT_EQ(coluna("CPS2", "A_MEDICOS", "CODIGOAMB", "17120000").toInt(), 22);
    EXPECT_EQ(coluna("CPS2", "A_MEDICOS", "CODIGOAMB", "03030010").toInt(), kMedico);
    // The amount kept for the supplementary item is back at zero, so the next post does not find
    // it again.
    EXPECT_DOUBLE_EQ(LancamentosPendentes.ValorContaTipo7.toDouble(), 0.0);
}

TEST_F(Companheiros, otherAttendanceTypesGetNoSupplementaryItem)
{
    // The code is registered, so its absence from the account comes from the attendance type and
    // not from a missing service.
    servico("17120000", {{"A_NOME", "COMPLEMENTO"}});
    servico("03030010", {{"CH", 41.0}, {"CO", 2.0}});
    const int cps = atendimento();
    lanca("03030010");
    EXPECT_EQ(itens(cps).size(), 1);
}

}  // namespace
}  // namespace contatest
