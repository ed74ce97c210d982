// A lock taken in a transaction that does not wait: a row another attachment holds is
// waited for, then locked with what the other one stored; only a hold that outlasts the
// lock wait gives the lock conflict.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <optional>
#include <thread>

#include "Tables.h"
#include "fixtures/DatabaseTest.h"
#include "platform/db/EngineError.h"
#include "platform/db/LockWait.h"
#include "platform/db/RetryOnConflict.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/UnitOfWork.h"

using namespace std::chrono_literals;

namespace {

class LockWait : public support::BlankDatabaseTest {
protected:
    void SetUp() override
    {
        BlankDatabaseTest::SetUp();
        dbtest::createItems(db());
        antes_ = db::lockWait();
    }
    void TearDown() override
    {
        db::setLockWait(antes_);
        BlankDatabaseTest::TearDown();
    }
    // Another attachment changes item 4 and holds it for `por`, committing or rolling back.
    std::thread seguraItem(db::Database& outra, std::chrono::milliseconds por, bool grava)
    {
        std::promise<void> segura;
        std::future<void> pronto = segura.get_future();
        std::thread t([&outra, por, grava, segura = std::move(segura)]() mutable {
            db::Transaction tr(outra);
            db::exec(outra, "UPDATE ITENS SET NOME = 'Rúcula' WHERE ID = 4", {}, &tr);
            segura.set_value();
            std::this_thread::sleep_for(por);
            if (grava)
                tr.commit();
            else
                tr.rollback();
        });
        pronto.wait();
        return t;
    }
    QVariant travaItem()
    {
        return db::lockRows(db(), &db().defaultTransaction(), "SELECT NOME FROM ITENS WHERE ID = :ID WITH LOCK", {{"ID", 4}});
    }

private:
    std::chrono::milliseconds antes_{};
};

TEST_F(LockWait, aRowHeldElsewhereIsWaitedForAndLockedAsTheOtherLeftIt)
{
    const struct {
        const char* nome;
        bool grava;
        const char* esperado;
    } casos[] = {{"committed", true, "Rúcula"}, {"rolled back", false, "Alface"}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        db::exec(db(), "UPDATE ITENS SET NOME = 'Alface' WHERE ID = 4");
        db().defaultTransaction().commit();
        auto outra = secondConnection();
        std::thread t = seguraItem(*outra, 300ms, caso.grava);
        const auto inicio = std::chrono::steady_clock::now();
        EXPECT_EQ(travaItem().toString(), QString::fromUtf8(caso.esperado));
        EXPECT_GE(std::chrono::steady_clock::now() - inicio, 250ms);
        t.join();
        db().defaultTransaction().commit();
    }
}

TEST_F(LockWait, aHoldLongerThanTheLockWaitGivesTheLockConflict)
{
    db::setLockWait(500ms);
    auto outra = secondConnection();
    std::thread t = seguraItem(*outra, 2500ms, false);
    const auto inicio = std::chrono::steady_clock::now();
    try {
        travaItem();
        ADD_FAILURE() << "locked a row the other attachment held";
    } catch (const db::EngineError& e) {
        EXPECT_TRUE(db::isConcurrencyConflict(e)) << e.text().toStdString();
    }
    // The wait lasts about the lock wait, in whole seconds of the engine's timeout.
    EXPECT_LT(std::chrono::steady_clock::now() - inicio, 2000ms);
    t.join();
}

// While a save waits for a row another attachment holds, nothing of it holds back the
// server's garbage: the transaction its first attempt started goes, and the wait reads in
// a read-only transaction; the lock is taken in a new one once the row is free.
TEST_F(LockWait, aSaveWaitingForAHeldRowKeepsNoTransactionRunning)
{
    const qint64 anexo = db::scalar(db(), "SELECT CURRENT_CONNECTION FROM RDB$DATABASE").toLongLong();
    auto outra = secondConnection();
    auto monitor = secondConnection();
    std::thread t = seguraItem(*outra, 900ms, true);
    std::future<int> durante = std::async(std::launch::async, [&] {
        std::this_thread::sleep_for(450ms);
        db::Transaction leitura(*monitor);
        leitura.setParams({.readOnly = true});
        return db::scalar(*monitor,
                          "SELECT COUNT(*) FROM MON$TRANSACTIONS WHERE MON$ATTACHMENT_ID = :A "
                          "AND NOT (MON$READ_ONLY = 1 AND MON$ISOLATION_MODE IN (2, 3))",
                          {{"A", anexo}}, &leitura)
            .toInt();
    });
    EXPECT_EQ(travaItem().toString(), QStringLiteral("Rúcula"));
    EXPECT_EQ(durante.get(), 0);
    t.join();
    db().defaultTransaction().commit();
}

// A check that refuses under the locks it took lets them go with the refusal, unless a unit
// of work owns the transaction: its roll-back lets them go.
TEST_F(LockWait, aRefusalUnderTheLocksLetsThemGoUnlessAUnitOfWorkOwnsThem)
{
    const struct {
        const char* nome;
        bool emUnidade;
    } casos[] = {{"alone", false}, {"unit of work", true}};
    auto outra = secondConnection();
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        db::Transaction& tr = db().defaultTransaction();
        std::optional<db::UnitOfWork> unidade;
        if (caso.emUnidade)
            unidade.emplace(tr);
        travaItem();
        EXPECT_THROW(db::refuseReleasingLocks(db(), &tr, [] { throw db::Abort(); }), db::Abort);
        // The other attachment writes the row at once (it does not wait) once the locks are gone.
        const auto escreve = [&] {
            db::Transaction outraTr(*outra);
            try {
                db::exec(*outra, "UPDATE ITENS SET VALOR = VALOR + 1 WHERE ID = 4", {}, &outraTr);
            } catch (const db::EngineError& e) {
                EXPECT_TRUE(db::isConcurrencyConflict(e)) << e.text().toStdString();
                return false;
            }
            outraTr.rollback();
            return true;
        };
        EXPECT_EQ(escreve(), !caso.emUnidade);
        unidade.reset();
        EXPECT_TRUE(escreve());
        if (tr.active())
            tr.rollback();
    }
}

}  // namespace
