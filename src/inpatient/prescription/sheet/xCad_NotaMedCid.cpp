// The header's CID and what the header reads of its attendance: always the attendance the
// prescription belongs to, read from the database, never the row the main window's shared
// dataset stands on (the window is kept while the main window picks other patients).
#include <QLineEdit>

#include "data/xDados.h"
#include "inpatient/prescription/sheet/xCad_NotaMed.h"
#include "inpatient/prescription/sheet/xCad_NotaMed_p.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"

namespace {
namespace WS_UNIDADE {

// A CID as users write it ("I10", "i10", "J45.9"): upper case, without its dot.
QString cidComoGuardado(const QString& digitado)
{
    QString cid = digitado.trimmed().toUpper();
    cid.remove(QLatin1Char('.'));
    return cid;
}

}  // namespace WS_UNIDADE
}  // namespace

TCad_NotaMed::DadosDoAtendimento TCad_NotaMed::LeAtendimentoDoCabecalho() const
{
    DadosDoAtendimento a;
    const int codigocps = atendimentoDoCabecalho();
    if (codigocps <= 0)
        return a;
    db::Statement q(*dados_.conexoes().Fatura, dados_.conexoes().TransFatura);
    q.setSql(QStringLiteral("SELECT A_CID, CODIGOPLA, CONVENIO, AIH20, A_DATAFAT FROM CPS1 WHERE CODIGOCPS = :C"));
    q.param(QStringLiteral("C")).setValue(codigocps);
    q.execute();
    if (!q.next())
        return a;
    a.codigocps = codigocps;
    a.cid = q.value(0).toString().trimmed();
    a.codigopla = q.value(1).toInt();
    a.convenio = q.value(2).toInt();
    a.aih20 = q.value(3).toString().trimmed();
    a.dataFat = q.value(4).toDate();
    return a;
}

void TCad_NotaMed::MostraCidDoAtendimento()
{
    d_->w_CID10->setText(LeAtendimentoDoCabecalho().cid);
}

void TCad_NotaMed::GravaCidDoAtendimento(const QString& digitado)
{
    const int codigocps = atendimentoDoCabecalho();
    if (codigocps <= 0)
        return;
    // The record's own CID check runs on the shared row, put on this attendance for the
    // write and given back to the attendance it stood on.
    db::DataSet& cps1 = *dados_.CPS1;
    const QVariant antes = cps1.active() && !cps1.isEmpty() ? cps1.field(QStringLiteral("CODIGOCPS")).value() : QVariant();
    const auto devolve = [&] {
        if (!antes.isNull() && antes.toInt() != codigocps)
            dados_.PosicionaNaChave(cps1, antes);
    };
    if (!dados_.PosicionaNaChave(cps1, codigocps) || cps1.field(QStringLiteral("CODIGOCPS")).asInteger() != codigocps) {
        devolve();
        return;
    }
    try {
        if (cps1.state() == db::State::Browse)
            cps1.edit();
        cps1.field(QStringLiteral("A_CID")).setValue(WS_UNIDADE::cidComoGuardado(digitado));
        cps1.post();
    } catch (...) {
        if (cps1.state() == db::State::Edit || cps1.state() == db::State::Insert)
            cps1.cancel();
        devolve();
        MostraCidDoAtendimento();
        throw;
    }
    devolve();
    MostraCidDoAtendimento();
}

void TCad_NotaMed::GravaCidDigitado()
{
    const QString digitado = WS_UNIDADE::cidComoGuardado(d_->w_CID10->text());
    if (!d_->w_CID10->isEnabled() || digitado == LeAtendimentoDoCabecalho().cid)
        return;
    GravaCidDoAtendimento(digitado);
}
