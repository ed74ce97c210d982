// The hooks live with their declaration, below both the desk that calls them and the
// statements' library that assigns them.
#include "consultation/xGanchosCuidados.h"

std::function<void(const QStringList& linhas, bool direto)>& ImprimeFichaCPSFisio()
{
    static std::function<void(const QStringList& linhas, bool direto)> gancho;
    return gancho;
}
