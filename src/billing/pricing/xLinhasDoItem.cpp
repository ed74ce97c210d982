#include "billing/pricing/xLinhasDoItem.h"

#include <algorithm>

namespace {

// An item reads a handful of such rows; more means something kept reading without a new
// item beginning, and the oldest are of no use.
constexpr size_t kLidas = 16;

}  // namespace

TLinha TLinhasDoItem::linha(const QString& sql, const QVariantMap& parametros)
{
    const auto mesma = std::find_if(lidas_.begin(), lidas_.end(), [&](const Lida& l) {
        return l.sql == sql && l.parametros == parametros;
    });
    if (emprestando_ && mesma != lidas_.end())
        return mesma->linha;
    TLinha lida = consultas_.linha(sql, parametros);
    if (mesma != lidas_.end())
        mesma->linha = lida;   // read again for the item itself: the newer row holds
    else {
        if (lidas_.size() >= kLidas)
            lidas_.erase(lidas_.begin());
        lidas_.push_back({sql, parametros, lida});
    }
    return lida;
}
