// Lets the header of an attendance be posted from inside an event of its items without
// the items reopening (and posting themselves) in the middle of that event.
#pragma once

#include "platform/db/DataSet.h"

namespace conta {

class SemSeguirMestre {
public:
    explicit SemSeguirMestre(db::DataSet& detalhe) : detalhe_(detalhe), mestre_(detalhe.masterSource())
    {
        detalhe_.setMasterSource(nullptr);
    }
    ~SemSeguirMestre() { detalhe_.setMasterSource(mestre_); }
    SemSeguirMestre(const SemSeguirMestre&) = delete;
    SemSeguirMestre& operator=(const SemSeguirMestre&) = delete;

private:
    db::DataSet& detalhe_;
    db::DataSource* mestre_;
};

}  // namespace conta
