#include "EstacaoCarga.h"

namespace cargabase {

const QStringList& codigosProcedimento()
{
    static const QStringList codigos = {QStringLiteral("31009018"), QStringLiteral("31009026"),
                                        QStringLiteral("31009034"), QStringLiteral("31009042"),
                                        QStringLiteral("31009050")};
    return codigos;
}

// The seed gives code k (0..4) CH 100 + 10k and CO 20 in currency 5 (0.50): one unit is
// worth (CH + CO) x 0.50.
double precoDe(const QString& codigo)
{
    const int k = int(codigosProcedimento().indexOf(codigo));
    if (k < 0)
        return -1;
    return (100.0 + 10.0 * k + 20.0) * 0.5;
}

QString sistemaParametros()
{
    return QStringLiteral("CARGA");
}

}  // namespace cargabase
