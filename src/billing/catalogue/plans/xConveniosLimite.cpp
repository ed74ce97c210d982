#include "billing/catalogue/plans/xConveniosLimite.h"

namespace {
namespace WS_UNIDADE {

const QDate kOrigem(1899, 12, 30);
constexpr qint64 kMsPorCentavo = 864000;   // a hundredth of a day

}  // namespace WS_UNIDADE
}  // namespace

// Date and time of day are built apart, so that no clock change of the local zone moves
// the stored moment.
QDateTime LimiteParaData(util::Currency valor)
{
    const qint64 centavos = valor.roundedToCents().toScaled(2);
    qint64 dias = centavos / 100;
    qint64 resto = centavos % 100;
    if (resto < 0) {
        resto += 100;
        --dias;
    }
    return QDateTime(WS_UNIDADE::kOrigem.addDays(dias),
                     QTime::fromMSecsSinceStartOfDay(int(resto * WS_UNIDADE::kMsPorCentavo)));
}

util::Currency LimiteDeData(const QVariant& valor)
{
    if (valor.isNull() || !valor.isValid())
        return {};
    const QDateTime momento = valor.toDateTime();
    const qint64 dias = WS_UNIDADE::kOrigem.daysTo(momento.date());
    const qint64 fracao = util::divideHalfEven(util::Int128(momento.time().msecsSinceStartOfDay()),
                                               WS_UNIDADE::kMsPorCentavo);
    return util::Currency::fromScaled(dias * 100 + fracao, 2);
}
