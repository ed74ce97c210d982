// The rows an inpatient item was priced against that stay the same for the companions
// posted right after it (its patient, its professional, the day's holiday and currency
// value): the companions are priced against them as the item read them, so that posting
// an item with its companions reads each of them once.
#pragma once

#include <QString>
#include <QVariantMap>
#include <vector>

#include "billing/pricing/xConsultasPreco.h"

class TLinhasDoItem {
public:
    explicit TLinhasDoItem(TConsultasPreco& consultas) : consultas_(consultas) {}

    // The first row of the select; while lending, a text and values read since the item
    // began answer from what was read then.
    TLinha linha(const QString& sql, const QVariantMap& parametros);
    // The companions of the item are being made (true) or are done (false).
    void empresta(bool emprestando) { emprestando_ = emprestando; }
    // A new item begins: what the former one read is of no use to it.
    void esquece() { lidas_.clear(); }

private:
    struct Lida {
        QString sql;
        QVariantMap parametros;
        TLinha linha;
    };
    TConsultasPreco& consultas_;
    std::vector<Lida> lidas_;
    bool emprestando_ = false;
};
