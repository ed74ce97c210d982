// Deleting an attendance from the record: the refusals that protect it, the reason stored
// with the deleting user in the archive, the deleted items listed by key, and the
// deletion of the selected material and drug items.
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTest>

#include "CadCPSRegistroFixture.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/testing/AoMostrar.h"

namespace cadcpsexclusaotest {
namespace {

// Deletes stored attendances through the record and checks what remains in the live tables, in the
// archive tables and in the dataset's state. A test stores and opens an attendance, queues the
// expected messages and answers, and then starts the deletion; codigo keeps the key, which the
// counts and queries rely on. Rows the deletion must find are mostly committed first, and the
// session carries a user number that the archive is expected to store. After a refusal the row
// must still be there and the dataset back in browsing.
class CadCPSExclusao : public registrocpstest::CadCPSRegistro {
protected:
    // The receivables live in a database of their own, to which the tests write through
    // financeDb().
    bool comFinanceiro() const override { return true; }
    // The record on a stored attendance, the session marked with the deleting user.
    TCad_CPS& abreAtendimento(const QVariantMap& colunas = {})
    {
        entraMestre();
        codigo = atendimento(colunas);
        // Firebird keeps this variable for the connection, not for one transaction, so the number
        // 1 is still there when the row is deleted and turns up as USUARIOEXCLUSAO.
        db::scalar(db(), QStringLiteral("SELECT RDB$SET_CONTEXT('USER_SESSION', 'USUARIO', 1) FROM RDB$DATABASE"));
        return abreEm(codigo);
    }
    // Queues both answers in the order they are asked: the confirmation first, then the reason
    // exactly as typed.
    void confirmaComMotivo(const QString& motivo)
    {
        dialogs.expect(ui::Confirmation, "Excluir Registro?", ui::Button::Yes);
        dialogs.expectInput("Motivo", motivo);
    }
    // Counts by key, so the result is 1 while the attendance exists and 0 once it is deleted.
    int atendimentos() { return support::countRows(db(), "CPS1", "CODIGOCPS = :C", {{"C", codigo}}); }

    int codigo = 0;
};

// The closing sentence shared by five of the seven refusals; the blocked attendance and the
// exported one end differently.
const QString kPerda = QStringLiteral("Caso o Atendimento não seja mais cobrado favor colocar como perda");

TEST_F(CadCPSExclusao, refusalsKeepTheAttendance)
{
    // Each value prepares one single obstacle, so the message that appears can only come from that
    // one.
    enum Prepara { Bloqueio, Atendimento, Diagnostico, Impresso, Receber, Solicitacao, Prescricao };
    const struct {
        Prepara prepara;
        QString texto;
    } casos[] = {
        {Bloqueio, "C.P.S. Bloqueado!\rContacte com o Faturamento"},
        {Atendimento, "IMPOSSIVEL EXCLUIR ATENDIMENTO\rProfissional já iniciou atendimento escrito.\r" + kPerda},
        {Diagnostico, "IMPOSSIVEL EXCLUIR ATENDIMENTO\rProfissional já iniciou atendimento escrito.\r" + kPerda},
        {Impresso, "IMPOSSIVEL EXCLUIR ATENDIMENTO\rExistem impresso feitos pelo Profissional, tal como receitas,\r"
                   "laudos, etc. " + kPerda},
        {Receber, "IMPOSSIVEL EXCLUIR ATENDIMENTO EXPORTADO PARA O FINANCEIRO\rExistem Contas a Receber nº 77 "
                  "vinculado a este atendimento"},
        {Solicitacao, "IMPOSSIVEL EXCLUIR ATENDIMENTO\rExistem impresso feitos pelo Profissional, solicitação,\r" + kPerda},
        {Prescricao, "IMPOSSIVEL EXCLUIR ATENDIMENTO\rExiste Prescrição para este atendimento\r" + kPerda},
    };
    entraMestre();
    db::scalar(db(), QStringLiteral("SELECT RDB$SET_CONTEXT('USER_SESSION', 'USUARIO', 1) FROM RDB$DATABASE"));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        QVariantMap colunas;
        if (c.prepara == Bloqueio)
            colunas = {{"A_SITUACAO", "3"}};
        // One visible character after blanks and line breaks is enough to count as clinical text;
        // a text of blanks alone is covered by a test further down.
        if (c.prepara == Atendimento)
            colunas = {{"ATENDIMENTO", " \r\n x"}};
        if (c.prepara == Diagnostico)
            colunas = {{"DIAGNOSTICO", "febre"}};
        codigo = atendimento(colunas);
        if (c.prepara == Impresso)
            support::insertRow(db(), "CPSIMPRESSO", {{"CODIGOCPS", codigo}, {"TITULO", "Receita"}});
        // The receivable is tied to the attendance by its document, the key with CPS in front:
        // attendance 15 would be CPS15. Its number 77 is the one quoted in the message.
        if (c.prepara == Receber)
            support::insertRow(financeDb(), "CPR1", {{"NUMEROCPR", 77}, {"DOCUMENTO", "CPS" + QString::number(codigo)}});
        if (c.prepara == Solicitacao)
            support::insertRow(db(), "CPS6", {{"CODIGOCPS6", codigo}});
        if (c.prepara == Prescricao)
            support::insertRow(db(), "NOTAMED", {{"A_NOTAMED", codigo}});
        // The prepared rows are committed in both databases before the record opens; the retaining
        // form keeps the transactions in use.
        db().defaultTransaction().commitRetaining();
        financeDb().defaultTransaction().commitRetaining();
        TCad_CPS& f = abreEm(codigo);
        BloqueiaClassificacaoFatura = c.prepara == Bloqueio;   // opening sets it from the rights
        dialogs.expect(ui::Information, c.texto);
        // The refusal shows its message and then ends with Abort. No confirmation is queued,
        // because the obstacles are found before the question is asked.
        EXPECT_THROW(f.ExcluirClick(), db::Abort);
        dialogs.verify();
        EXPECT_EQ(atendimentos(), 1);
        EXPECT_EQ(Dados->CPS1->state(), db::State::Browse);
        // The record is destroyed so that the next case opens a new one and carries over nothing
        // from this refusal.
        TCad_CPS::Destroi();
    }
}

TEST_F(CadCPSExclusao, aPrescriptionWrittenWhileTheQuestionIsOpenKeepsTheAttendance)
{
    // A second workstation prescribes for the attendance while "Excluir Registro?" is open:
    // the delete finds it after the reason is given and keeps the attendance as it was.
    TCad_CPS& f = abreAtendimento();
    // A connection with its own transaction, able to commit independently of the record's one.
    auto outra = secondConnection();
    const ui::testing::AoMostrar outraMesa([&] {
        db::exec(*outra, QStringLiteral("INSERT INTO NOTAMED (A_NOTAMED) VALUES (:C)"), {{"C", codigo}});
        // Without this commit the prescription would be invisible to the record's transaction, and
        // the deletion would go through.
        outra->defaultTransaction().commit();
    });
    confirmaComMotivo("duplicado");
    dialogs.expect(ui::Information, "IMPOSSIVEL EXCLUIR ATENDIMENTO\rExiste Prescrição para este atendimento\r" + kPerda);
    // Goes through the real button, so the refusal has to be dealt with inside the click; nothing
    // is expected to reach the test as an exception, unlike in the direct calls.
    QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("Excluir")), Qt::LeftButton);
    dialogs.verify();
    // Asked over the second connection, which sees committed data only. It therefore proves that
    // neither the deletion nor the reason already entered was made permanent.
    EXPECT_EQ(db::scalar(*outra, QStringLiteral("SELECT COUNT(*) FROM CPS1 WHERE CODIGOCPS = :C"), {{"C", codigo}}).toInt(), 1);
    EXPECT_TRUE(db::scalar(*outra, QStringLiteral("SELECT MOTIVOEXCLUSAO FROM CPS1 WHERE CODIGOCPS = :C"), {{"C", codigo}})
                    .isNull());
    EXPECT_EQ(Dados->CPS1->state(), db::State::Browse);
}

TEST_F(CadCPSExclusao, blankClinicalTextIsNoRefusalAndTheSwitchSkipsTheReceivables)
{
    TCad_CPS& f = abreAtendimento({{"ATENDIMENTO", "  \r\n "}});
    support::insertRow(financeDb(), "CPR1", {{"NUMEROCPR", 78}, {"DOCUMENTO", "CPS" + QString::number(codigo)}});
    financeDb().defaultTransaction().commitRetaining();
    // With S the receivable stored above, which would otherwise refuse the deletion as number 77
    // does, is not considered. The value is set after opening, so it is read when the deletion
    // starts.
    parametro("InstExclusaoCPSSemFinanceiro", "S");
    confirmaComMotivo("duplicado");
    f.ExcluirClick();
    dialogs.verify();
    EXPECT_EQ(atendimentos(), 0);
}

TEST_F(CadCPSExclusao, noAtTheQuestionOrABlankReasonKeepsItBrowsing)
{
    TCad_CPS& f = abreAtendimento();
    dialogs.expect(ui::Confirmation, "Excluir Registro?", ui::Button::No);
    f.ExcluirClick();
    // Three blanks count as no reason. This way out ends with an error and Abort, whereas No at
    // the question simply returns.
    confirmaComMotivo("   ");
    dialogs.expect(ui::Error, "Não é possível excluir a guia sem um motivo");
    EXPECT_THROW(f.ExcluirClick(), db::Abort);
    dialogs.verify();
    EXPECT_EQ(atendimentos(), 1);
    EXPECT_EQ(Dados->CPS1->state(), db::State::Browse);
    EXPECT_EQ(Dados->CPS1->field("CODIGOCPS").asInteger(), codigo);
    EXPECT_TRUE(coluna("CPS1", "MOTIVOEXCLUSAO", "CODIGOCPS", codigo).isNull());
}

TEST_F(CadCPSExclusao, theArchiveKeepsTheRowWithReasonUserAndItsDeletedItems)
{
    TCad_CPS& f = abreAtendimento();
    // The item and the material are stored, committed and then deleted by plain SQL, without the
    // record. What the archive knows of them must therefore come from the database itself.
    support::insertRow(db(), "CPS2", {{"CODIGOCPS2", codigo}, {"CODIGOAMB", "10101012"}, {"QUANTIDADE", 1}, {"VALOR", 80.0}});
    support::insertRow(db(), "CPS3", {{"CODIGOCPS", codigo}, {"CODIGOMM", 9}, {"QUANTIDADE", 2}, {"UNITARIO", 1.5}});
    db().defaultTransaction().commitRetaining();
    db::exec(db(), "DELETE FROM CPS2 WHERE CODIGOCPS2 = " + QString::number(codigo));
    db::exec(db(), "DELETE FROM CPS3 WHERE CODIGOCPS = " + QString::number(codigo));
    db().defaultTransaction().commitRetaining();
    confirmaComMotivo("  lançado em duplicidade ");
    f.ExcluirClick();
    dialogs.verify();
    EXPECT_EQ(atendimentos(), 0);
    // The reason is stored with the blanks around it; they are only disregarded when deciding
    // whether it is empty.
    EXPECT_EQ(coluna("X_CPS1", "MOTIVOEXCLUSAO", "CODIGOCPS", codigo).toString(), "  lançado em duplicidade ");
    EXPECT_EQ(coluna("X_CPS1", "A_CODIGO1", "CODIGOCPS", codigo).toInt(), kMestre);
    EXPECT_EQ(coluna("X_CPS1", "USUARIOEXCLUSAO", "CODIGOCPS", codigo).toInt(), 1);
    EXPECT_FALSE(coluna("X_CPS1", "DATADELETADO", "CODIGOCPS", codigo).isNull());

    db::Statement q(db(), &db().defaultTransaction());
    // A stored procedure read like a table, with the attendance's key as its argument. It still
    // finds the items although the attendance and the items are gone from the live tables.
    q.setSql("SELECT CODIGOCPS, CODIGOAMB, CODIGOSERV, VALOR, CODIGO, CODIGOPAC FROM CPSDELETADO2(:CPS)");
    q.param("CPS").setValue(codigo);
    q.execute();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), codigo);
    EXPECT_EQ(q.value(1).toString(), "10101012");
    EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 80.0);
    EXPECT_EQ(q.value(4).toInt(), 1);
    EXPECT_FALSE(q.value(5).isNull());   // the header read from the archive
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(2).toInt(), 9);
    // The value of a material is worked out from its row: quantity 2 times unit price 1.5 gives
    // 3.0.
    EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 3.0);
    // One exam item and one material were deleted, so a third row would belong to something else.
    EXPECT_FALSE(q.next());
}

TEST_F(CadCPSExclusao, aDeleteTheDatabaseRefusesLeavesNoReason)
{
    // The trigger names this exception, so the exception is created and committed first.
    db::exec(db(), "CREATE EXCEPTION TESTE_NAO_APAGA 'mantido'");
    db().defaultTransaction().commitRetaining();
    db::exec(db(), "CREATE TRIGGER TESTE_CPS1_BD FOR CPS1 ACTIVE BEFORE DELETE AS BEGIN EXCEPTION TESTE_NAO_APAGA; END");
    db().defaultTransaction().commitRetaining();
    TCad_CPS& f = abreAtendimento();
    confirmaComMotivo("erro");
    EXPECT_ANY_THROW(f.ExcluirClick());
    dialogs.verify();
    EXPECT_EQ(atendimentos(), 1);
    // The reason is given before the database refuses, so the failed deletion has to take it back
    // from the row as well; the archive must stay empty too.
    EXPECT_TRUE(coluna("CPS1", "MOTIVOEXCLUSAO", "CODIGOCPS", codigo).isNull());
    EXPECT_EQ(support::countRows(db(), "X_CPS1"), 0);
    EXPECT_EQ(Dados->CPS1->state(), db::State::Browse);
}

TEST_F(CadCPSExclusao, selectedMaterialsAreDeletedAndCounted)
{
    entraMestre();
    codigo = atendimento();
    for (int mm = 1; mm <= 5; ++mm) {
        support::insertRow(db(), "MATMED", {{"CODIGOMM", mm}, {"A_NOME", "SORO " + QString::number(mm)}});
        support::insertRow(db(), "CPS3", {{"CODIGOCPS", codigo}, {"CODIGOMM", mm}, {"QUANTIDADE", 1}});
    }
    db().defaultTransaction().commitRetaining();
    TCad_CPS& f = abreEm(codigo);
    db::DataSet& itens = *Dados->CPS3;
    itens.open();   // the account page opens it
    ASSERT_EQ(itens.recordCount(), 5);
    // The account side builds the materials grid; here a grid of that name stands for it.
    auto* grade = new ui::DBGrid(f.xCPS3, &f);
    grade->setObjectName("GridMatMed");
    grade->setSelectionMode(QAbstractItemView::MultiSelection);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The model loads its rows in portions. All of them have to be there before selecting, or an
    // index such as row 4 might not exist yet.
    while (grade->model()->canFetchMore({}))
        grade->model()->fetchMore({});
    // Rows with gaps between them: a deletion that counted positions while rows disappear would
    // hit the wrong ones. Three of five go, so two remain and three are archived.
    for (int linha : {0, 2, 4})
        grade->selectionModel()->select(grade->model()->index(linha, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    dialogs.expect(ui::Information, "Linhas Deletados: 3");
    f.ExcluirRegistrosSelecionados1()->trigger();
    dialogs.verify();
    EXPECT_EQ(support::countRows(db(), "CPS3", "CODIGOCPS = :C", {{"C", codigo}}), 2);
    EXPECT_EQ(support::countRows(db(), "X_CPS3", "CODIGOCPS = :C", {{"C", codigo}}), 3);
    grade->selectionModel()->clearSelection();
    dialogs.expect(ui::Information, "Linhas Deletados: 0");
    // With nothing selected the handler deletes nothing and still reports, with a count of 0.
    f.ExcluirRegistrosSelecionados1Click();
    dialogs.verify();
}

}  // namespace
}  // namespace cadcpsexclusaotest
