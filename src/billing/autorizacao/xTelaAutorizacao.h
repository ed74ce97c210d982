// Small pieces the authorization forms build their screens from.
#pragma once

#include <QPushButton>
#include <QString>

#include "core/xParametros.h"

namespace telaautorizacao {

// A push button with its caption and hint.
inline QPushButton* botao(const QString& texto, const QString& dica = {})
{
    auto* b = new QPushButton(texto);
    if (!dica.isEmpty())
        b->setToolTip(dica);
    return b;
}

}  // namespace telaautorizacao
