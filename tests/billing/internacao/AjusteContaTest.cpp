// The adjustments of the page "Ajuste": creating one, its lines and their refusals, and
// processing it into the account.
#include "AuditoriaFixture.h"

#include <QAction>
#include <QTest>

#include "fixtures/Rows.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBGrid.h"

namespace auditoriatest {
namespace {

// Each test begins with the stay already loaded in the frame and no adjustment yet. The helpers go
// through the frame's own click handlers and datasets, while results are read back from the tables
// with coluna and contaItensInter, so a test can tell what is merely shown from what was stored.
class AjusteConta : public AuditoriaTest {
protected:
    // A stay with one procedure line of quantity 3 (30.00) of a priced service (10.00 each).
    void SetUp() override
    {
        // Has to come first: the base SetUp builds quadro, which the last step here loads.
        AuditoriaTest::SetUp();
        consulta = servico("10101012", {{"A_NOME", "CONSULTA"}, {"CH", 20.0}, {"A_TIPO", "B"}});
        substituta = servico("10101020", {{"A_NOME", "VISITA"}, {"CH", 40.0}, {"A_TIPO", "B"}});
        cps = estadia();
        // The line is written as it stands, so 30.0 has to agree by hand with the quantity: 3 x
        // 10.00. The unit value of 10.00 that the tests read in UNITARIO rests on this.
        linha = linhaServico(cps, consulta, "10101012", 3, 30.0);
        quadro->CarregaCPS(cps);
    }

    // Creates, stores and fills an internal adjustment.
    void novoAjuste()
    {
        // The header is posted before its items are inserted, since the item rows belong to a
        // stored adjustment. A failing ASSERT in this helper returns from the helper alone; the
        // calling test carries on.
        quadro->CriarAjusteClick();
        // TIPO is given by its display text, which the field turns into a stored letter;
        // limparNaoAjustadosGuardaOSubstituido shows "Externa" stored as E.
        quadro->AjustaCPS->field("TIPO").setText(QStringLiteral("Interna"));
        quadro->AjustaCPS->field("MOTIVO").setValue(QStringLiteral("AUDITORIA"));
        quadro->AjustaCPS->post();
        quadro->InserirItensClick();
        ASSERT_EQ(quadro->AjustaCPSItem->recordCount(), 1);
    }
    void processa(bool trava = false)
    {
        // Both answers are queued before the click because the dialogs open inside
        // ProcessarAjusteClick. The second question follows a successful run and offers the end of
        // the period as lock day: the reference day, 12/03/2025, plus the five days set by estadia
        // gives 17/03/2025.
        dialogs.expect(ui::Confirmation, QStringLiteral("Deseja realmente processar o ajuste na conta?"), ui::Button::Yes);
        dialogs.expect(ui::Confirmation,
                       QStringLiteral("Ajuste processado com sucesso.\rDeseja travar o tratamento até o dia 17/03/2025?"),
                       trava ? ui::Button::Yes : ui::Button::No);
        quadro->ProcessarAjusteClick();
    }
    // Reads the current row of the item dataset, so the result depends on where the cursor stands
    // and may hold values not yet posted.
    db::Field& item(const char* campo) { return quadro->AjustaCPSItem->field(QString::fromLatin1(campo)); }
    // Looks the adjustment up by its stay, which is enough while a test makes a single adjustment
    // for cps. A NULL status comes back as an empty string, meaning not processed.
    QString status() { return coluna("AJUSTACPS", "STATUS", "CODIGOCPS", cps).toString(); }

    // Keys of the two services, the stay and its account line, filled by SetUp.
    int consulta = 0, substituta = 0, cps = 0, linha = 0;
};

TEST_F(AjusteConta, inicioAntesDaTravaVaiParaODiaSeguinte)
{
    // The first frame is destroyed before the second is built; a plain assignment would construct
    // the new one while the old was still alive on the same Dados. The new frame has no
    // EscolheGlosa assigned, so this test must not classify anything.
    quadro.reset();
    quadro = std::make_unique<TfrAuditoria>(*Dados);
    // The period starts on the 5th but is locked up to the 10th, so the first free day is the
    // 11th. The warning does not stop the creation: the adjustment opens with its start moved
    // there.
    const int outra = estadia({{"A_DATA", diaMarco(5)}, {"TRAVADIA", diaMarco(10)}});
    quadro->CarregaCPS(outra);
    dialogs.expect(ui::Warning, QStringLiteral("Não pode inserir uma data de ínicio menor que a trava da auditoria"));
    quadro->CriarAjusteClick();
    EXPECT_EQ(quadro->AjustaCPS->field("INICIO").asDate(), QDate(2025, 3, 11));
    EXPECT_EQ(quadro->AjustaCPS->field("CODIGOCPS").asInteger(), outra);
    EXPECT_EQ(quadro->AjustaCPS->field("TRATAMENTO").asString(), QStringLiteral("1"));
    // Drops the insert still pending, as nothing here was meant to be stored.
    quadro->AjustaCPS->cancel();
}

TEST_F(AjusteConta, periodoFaturadoEEnviadoRecusado)
{
    // Marks the period as both billed and sent directly in the table, then commits so that the
    // frame's own reading finds it.
    db::exec(db(), QStringLiteral("UPDATE INTER2 SET FATURANO = 12, A_ENVIO = :E WHERE CODIGOINT = :C"),
             {{"E", dia(referencia())}, {"C", cps}});
    db().defaultTransaction().commitRetaining();
    quadro->CheckBox1->setChecked(false);
    dialogs.expect(ui::Warning, QStringLiteral("Não é permitido ajustar conta enviada"));
    quadro->CriarAjusteClick();
    // A refusal may leave the dataset closed or open without an insert, and either passes. The
    // count that follows proves nothing reached the table.
    EXPECT_FALSE(quadro->AjustaCPS->active() && quadro->AjustaCPS->state() == db::State::Insert);
    EXPECT_EQ(support::countRows(db(), "AJUSTACPS"), 0);
}

TEST_F(AjusteConta, negativarTresDaMenosTresZeroEZero)
{
    novoAjuste();
    // The lookup lambda reads this member when it is called, so setting it after SetUp still takes
    // effect. NaoClassificar is left alone here, and the chosen 1705 ends up in TIPOAJUSTE.
    glosaEscolhida = 1705;
    EXPECT_EQ(item("DESCRICAO").asString(), QStringLiteral("CONSULTA"));
    EXPECT_EQ(item("TIPOITEM").asString(), QStringLiteral("Consultas"));
    EXPECT_DOUBLE_EQ(item("UNITARIO").asFloat(), 10.0);
    quadro->ExecutaAcaoLinhas(TfrAuditoria::AcaoLinha::Negativar);
    // The whole quantity is taken off: 3 - 3 = 0, and 0 x 10.00 = 0.
    EXPECT_DOUBLE_EQ(item("QTDEAJUSTE").asFloat(), -3);
    EXPECT_DOUBLE_EQ(item("QTDEFINAL").asFloat(), 0);
    EXPECT_DOUBLE_EQ(item("VALORFINAL").asFloat(), 0);
    EXPECT_EQ(item("TIPOAJUSTE").asInteger(), 1705);
    // Read from the table without a post in the test, so the action itself stores the row.
    EXPECT_DOUBLE_EQ(coluna("AJUSTACPSITEM", "QTDEAJUSTE", "INTER3NO", linha).toDouble(), -3);
}

TEST_F(AjusteConta, ajusteNegativoMaiorQueAQuantidadeRecusado)
{
    novoAjuste();
    quadro->AjustaCPSItem->edit();
    dialogs.expect(ui::Warning, QStringLiteral("Não é permitido um ajuste negativo maior que a quantidade atual"));
    // -4 would leave 3 - 4 = -1 and is refused with Abort. The row stays in edit and accepts -3,
    // the lowest value allowed, which brings the final quantity to exactly zero.
    EXPECT_THROW(item("QTDEAJUSTE").setValue(-4), db::Abort);
    item("QTDEAJUSTE").setValue(-3);
    quadro->AjustaCPSItem->post();
    EXPECT_DOUBLE_EQ(item("VALORFINAL").asFloat(), 0);
}

TEST_F(AjusteConta, teclasDoGrade)
{
    novoAjuste();
    // Each key moves the adjustment by one: +1 +1 -1 = 1, so the final quantity is 3 + 1 = 4 and
    // the value 4 x 10.00 = 40.
    QTest::keyClick(quadro->GridAjuste, Qt::Key_Plus);
    QTest::keyClick(quadro->GridAjuste, Qt::Key_Plus);
    QTest::keyClick(quadro->GridAjuste, Qt::Key_Minus);
    EXPECT_DOUBLE_EQ(item("QTDEAJUSTE").asFloat(), 1);
    EXPECT_DOUBLE_EQ(item("QTDEFINAL").asFloat(), 4);
    EXPECT_DOUBLE_EQ(item("VALORFINAL").asFloat(), 40);
    quadro->AjustaCPSItem->post();
    quadro->NaoClassificar->setChecked(true);
    // The 8 key removes the whole line as Negativar does. It replaces the earlier +1 instead of
    // adding to it, giving -3 and not -2.
    QTest::keyClick(quadro->GridAjuste, Qt::Key_8);
    EXPECT_DOUBLE_EQ(item("QTDEAJUSTE").asFloat(), -3);
    EXPECT_TRUE(quadro->GridAjuste->gridReadOnly());
    // Scroll Lock switches the grid from read-only back to editable.
    QTest::keyClick(quadro->GridAjuste, Qt::Key_ScrollLock);
    EXPECT_FALSE(quadro->GridAjuste->gridReadOnly());
}

TEST_F(AjusteConta, linhaNaoSeIncluiAMao)
{
    novoAjuste();
    // Items enter through InserirItensClick; an append on the dataset is stopped with a warning
    // and Abort.
    dialogs.expect(ui::Warning, QStringLiteral("Não é permitido a inserção manual de itens na auditoria"));
    EXPECT_THROW(quadro->AjustaCPSItem->append(), db::Abort);
}

TEST_F(AjusteConta, soRemocoesNadaLancamEFechamOAjuste)
{
    novoAjuste();
    // With this ticked the removal goes through although glosaEscolhida is still 0.
    quadro->NaoClassificar->setChecked(true);
    quadro->ExecutaAcaoLinhas(TfrAuditoria::AcaoLinha::Negativar);
    processa();
    EXPECT_EQ(status(), QStringLiteral("S"));
    // A removal adds no line: the original stays as the single one, with quantity 0 and no longer
    // charged, and no recalculation is requested.
    EXPECT_EQ(contaItensInter(cps), 1);
    EXPECT_EQ(coluna("INTER3", "COBRAR", "INTER3NO", linha).toString(), QStringLiteral("N"));
    EXPECT_EQ(coluna("INTER3", "QUANTIDADE", "INTER3NO", linha).toInt(), 0);
    EXPECT_FALSE(Dados->Recalculo);
    // A processed adjustment takes no further change.
    dialogs.expect(ui::Warning, QStringLiteral("Não é permitido nenhuma modificação após processado a auditoria"));
    EXPECT_THROW(quadro->AjustaCPSItem->edit(), db::Abort);
}

TEST_F(AjusteConta, remocaoParcialBaixaQuantidadeEValorComOMotivo)
{
    novoAjuste();
    glosaEscolhida = 1705;
    // Editing the quantity by hand gives no reason; ClassificarTodos fills it in afterwards from
    // the lookup, and so must run before processing.
    quadro->AjustaCPSItem->edit();
    item("QTDEAJUSTE").setValue(-1);
    quadro->AjustaCPSItem->post();
    quadro->ClassificarTodos(true);
    EXPECT_EQ(item("TIPOAJUSTE").asInteger(), 1705);
    processa();
    // 3 - 1 = 2 units remain, worth 2 x 10.00 = 20.00. The reason goes to GLOSATIPO, while
    // GLOSATIPO2 stays null.
    EXPECT_EQ(coluna("INTER3", "QUANTIDADE", "INTER3NO", linha).toInt(), 2);
    EXPECT_DOUBLE_EQ(coluna("INTER3", "VALOR", "INTER3NO", linha).toDouble(), 20.0);
    EXPECT_EQ(coluna("INTER3", "GLOSATIPO", "INTER3NO", linha).toInt(), 1705);
    EXPECT_TRUE(coluna("INTER3", "GLOSATIPO2", "INTER3NO", linha).isNull());
}

TEST_F(AjusteConta, maisDoisComSubstitutoLancaDoisDeleCobrados)
{
    novoAjuste();
    quadro->NaoClassificar->setChecked(true);
    // The hook is told whether a material or a service is wanted; answering 0 for materials makes
    // a wrong flag show up as a missing substitute.
    quadro->EscolheSubstituto = [this](bool material, int) { return material ? 0 : substituta; };
    quadro->ExecutaAcaoLinhas(TfrAuditoria::AcaoLinha::Substituir);
    EXPECT_EQ(item("DESCRICAO").asString(), QStringLiteral("VISITA"));
    // Adicionar asks for the quantity, so the answer is queued before the action runs.
    dialogs.expectInput(QStringLiteral("Qtde"), QStringLiteral("2"));
    quadro->ExecutaAcaoLinhas(TfrAuditoria::AcaoLinha::Adicionar);
    processa();
    db::Statement novas(db());
    // Leaves out the original line, so whatever returns was created by processing. One row is
    // expected: 2 of the substitute, charged, not the 3 + 2 of the whole line.
    novas.setSql(QStringLiteral("SELECT CODIGOSERV, QUANTIDADE, COBRAR FROM INTER3 WHERE CODIGOINT = :C AND INTER3NO <> :L"));
    novas.param(QStringLiteral("C")).setValue(cps);
    novas.param(QStringLiteral("L")).setValue(linha);
    novas.execute();
    ASSERT_TRUE(novas.next());
    EXPECT_EQ(novas.value(0).toInt(), substituta);
    EXPECT_EQ(novas.value(1).toInt(), 2);
    EXPECT_EQ(novas.value(2).toString(), QStringLiteral("S"));
    EXPECT_FALSE(novas.next());
}

TEST_F(AjusteConta, substituicaoSozinhaLancaAQuantidadeDaLinha)
{
    novoAjuste();
    quadro->NaoClassificar->setChecked(true);
    quadro->EscolheSubstituto = [this](bool, int) { return substituta; };
    quadro->ExecutaAcaoLinhas(TfrAuditoria::AcaoLinha::Substituir);
    processa();
    // With no quantity adjustment, the substitute takes over the line's full 3. The original keeps
    // its quantity and merely stops being charged, unlike a removal, which brings it to 0.
    EXPECT_EQ(contaItensInter(cps, QStringLiteral("CODIGOSERV = :S AND QUANTIDADE = 3 AND COBRAR = 'S'"),
                              {{"S", substituta}}),
              1);
    EXPECT_EQ(coluna("INTER3", "COBRAR", "INTER3NO", linha).toString(), QStringLiteral("N"));
    EXPECT_EQ(coluna("INTER3", "QUANTIDADE", "INTER3NO", linha).toInt(), 3);
}

TEST_F(AjusteConta, falhaNoBancoDeixaOAjusteAbertoSemNadaNaConta)
{
    novoAjuste();
    quadro->NaoClassificar->setChecked(true);
    dialogs.expectInput(QStringLiteral("Qtde"), QStringLiteral("2"));
    quadro->ExecutaAcaoLinhas(TfrAuditoria::AcaoLinha::Adicionar);
    // Replaces the procedure with one of the same signature that divides by zero before returning
    // a row, which forces an engine error in the middle of processing.
    db::exec(db(), QStringLiteral("CREATE OR ALTER PROCEDURE AJUSTACONTA (W_AJUSTE INTEGER, W_USUARIO INTEGER) "
                                  "RETURNS (INTER3NO INTEGER, DHE VARCHAR(1), QUANTIDADE INTEGER, COBRAR VARCHAR(1)) "
                                  "AS BEGIN INTER3NO = 1 / 0; SUSPEND; END"));
    db().defaultTransaction().commitRetaining();
    // The success question is not queued, because the error leaves the click handler before it
    // could be asked.
    dialogs.expect(ui::Confirmation, QStringLiteral("Deseja realmente processar o ajuste na conta?"), ui::Button::Yes);
    EXPECT_THROW(quadro->ProcessarAjusteClick(), db::EngineError);
    // After the failure the account still has its one line, STATUS is still NULL and no
    // recalculation is requested, so the adjustment remains open.
    EXPECT_EQ(contaItensInter(cps), 1);
    EXPECT_EQ(status(), QString());
    EXPECT_FALSE(Dados->Recalculo);
}

TEST_F(AjusteConta, simATravaGravaODiaDoFim)
{
    novoAjuste();
    quadro->NaoClassificar->setChecked(true);
    quadro->ExecutaAcaoLinhas(TfrAuditoria::AcaoLinha::Negativar);
    processa(true);
    // Answering Yes writes the offered day, the end of the period, as the lock of the stay's
    // period.
    EXPECT_EQ(coluna("INTER2", "TRAVADIA", "CODIGOINT", cps).toDateTime().date(), QDate(2025, 3, 17));
}

TEST_F(AjusteConta, limparNaoAjustadosGuardaOSubstituido)
{
    // A second line of the same service, added after the frame was loaded; InserirItensClick still
    // finds it, hence two items.
    linhaServico(cps, consulta, "10101012", 1, 10.0);
    quadro->CriarAjusteClick();
    quadro->AjustaCPS->field("TIPO").setText(QStringLiteral("Externa"));
    quadro->AjustaCPS->post();
    EXPECT_EQ(coluna("AJUSTACPS", "TIPO", "CODIGOCPS", cps).toString(), QStringLiteral("E"));
    quadro->InserirItensClick();
    ASSERT_EQ(quadro->AjustaCPSItem->recordCount(), 2);
    quadro->NaoClassificar->setChecked(true);
    quadro->EscolheSubstituto = [this](bool, int) { return substituta; };
    quadro->AjustaCPSItem->first();
    // Asked because the other item has the same code. No keeps the substitution on the current
    // row, leaving the second one untouched.
    dialogs.expect(ui::Confirmation, QStringLiteral("Deseja Executar o mesmo comando para os próximos itens do mesmo código?"),
                   ui::Button::No);
    quadro->ExecutaAcaoLinhas(TfrAuditoria::AcaoLinha::Substituir);
    dialogs.expect(ui::Confirmation, QStringLiteral("Deseja retirar os itens que não foram auditados?"), ui::Button::Yes);
    quadro->LimparNaoAjustadosClick();
    // A substitute alone counts as audited, even with no quantity adjustment, so just the
    // untouched row is removed.
    EXPECT_EQ(quadro->AjustaCPSItem->recordCount(), 1);
    EXPECT_EQ(item("CODIGOSERVAJUSTE").asInteger(), substituta);
}

TEST_F(AjusteConta, cancelarApagaOAjusteESuasLinhas)
{
    novoAjuste();
    quadro->CancelarAjusteClick();
    // Cancelling also undoes what novoAjuste had already stored, items included, and closes the
    // dataset.
    EXPECT_EQ(support::countRows(db(), "AJUSTACPS"), 0);
    EXPECT_EQ(support::countRows(db(), "AJUSTACPSITEM"), 0);
    EXPECT_FALSE(quadro->AjustaCPS->active());
}

}  // namespace
}  // namespace auditoriatest
