// The consultation codes the guides and statements treat apart (the emergency code of the
// plan, the specialty in the name): the office consultations of the AMB and CBHPM tables.
#pragma once

#include <QString>

bool CodigoDeConsulta(const QString& codigoamb);
