/*
 * Times writing transactions of one database by replacing the shared observer while the object
 * lives: the start callback keeps a timer per transaction, the end callback folds it into a
 * maximum and a count.
 */
#include "SeguraTransacoes.h"

#include <algorithm>

TSeguraTransacoes::TSeguraTransacoes(const db::Database* banco) : banco_(banco), anterior_(db::Transaction::observer())
{
    db::Transaction::observer() = {
        .started =
            [this](db::Transaction& t) {
                if (!t.params().readOnly && &t.database() == banco_) {
                    QElapsedTimer desde;
                    desde.start();
                    abertas_.insert(&t, desde);
                }
                if (anterior_.started)
                    anterior_.started(t);
            },
        .ended =
            [this](db::Transaction& t) {
                // Transactions already open at construction, read-only ones and other databases'
                // have no timer and are not counted.
                if (const auto it = abertas_.constFind(&t); it != abertas_.constEnd()) {
                    maisLongaMs_ = std::max(maisLongaMs_, double(it->nsecsElapsed()) / 1e6);
                    ++quantas_;
                    abertas_.erase(it);
                }
                if (anterior_.ended)
                    anterior_.ended(t);
            },
    };
}

TSeguraTransacoes::~TSeguraTransacoes()
{
    // Nested instances must end in reverse order, or this puts back callbacks that point to a
    // destroyed object.
    db::Transaction::observer() = anterior_;
}
