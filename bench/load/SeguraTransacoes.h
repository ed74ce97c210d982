// How long the writing transactions of one operation on a database ran: each holds, from
// its start to its end, the locks it took and the server's oldest snapshot. Installed for the length of
// the operation over whatever observer was set before (the repricing's journal of its own
// transactions), which it still tells.
#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QString>

#include "platform/db/Transaction.h"

class TSeguraTransacoes {
public:
    explicit TSeguraTransacoes(const db::Database* banco);
    ~TSeguraTransacoes();
    TSeguraTransacoes(const TSeguraTransacoes&) = delete;
    TSeguraTransacoes& operator=(const TSeguraTransacoes&) = delete;

    // The longest writing transaction that ended during the operation (ms; 0 when none),
    // and how many ended.
    double maisLongaMs() const { return maisLongaMs_; }
    int quantas() const { return quantas_; }

private:
    const db::Database* banco_;
    db::Transaction::Observer anterior_;
    QHash<db::Transaction*, QElapsedTimer> abertas_;
    double maisLongaMs_ = 0;
    int quantas_ = 0;
};
