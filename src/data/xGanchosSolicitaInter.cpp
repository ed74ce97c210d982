/*
 * Holds the single request-form hook, built on first use and empty until assigned.
 */
#include "data/xGanchosSolicitaInter.h"

std::function<void(QWidget* dono, const QString& parte1, const QString& parte2, int solicitacao)>& SolicitaInter()
{
    static std::function<void(QWidget*, const QString&, const QString&, int)> gancho;
    return gancho;
}
