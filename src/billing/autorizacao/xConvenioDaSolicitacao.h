// The shared plan list put on the plan a request's command reads (the lookups price and
// the kits post for it), and back on the plan it stood on when the command ends.
#pragma once

#include <QVariant>

#include "data/xDados.h"
#include "platform/db/DataSet.h"

class ConvenioDaSolicitacao {
public:
    ConvenioDaSolicitacao(TDados& dados, const QVariant& plano) : convenio_(*dados.Convenio)
    {
        if (!convenio_.active())
            convenio_.open();
        if (!convenio_.isEmpty())
            antes_ = convenio_.field(QStringLiteral("CONVENIO")).value();
        convenio_.locate(QStringLiteral("CONVENIO"), plano);
    }
    ~ConvenioDaSolicitacao()
    {
        if (!antes_.isNull() && convenio_.active())
            convenio_.locate(QStringLiteral("CONVENIO"), antes_);
    }
    ConvenioDaSolicitacao(const ConvenioDaSolicitacao&) = delete;
    ConvenioDaSolicitacao& operator=(const ConvenioDaSolicitacao&) = delete;

private:
    db::DataSet& convenio_;
    QVariant antes_;
};
