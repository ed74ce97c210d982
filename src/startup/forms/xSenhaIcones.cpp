// The login dialog's button images, from the icon theme compiled into the program (see
// icones/ICONES.txt), chosen by what each button does.
#include <QIcon>
#include <QPushButton>
#include <QToolButton>

#include "startup/forms/xSenha.h"

namespace {
namespace WS_UNIDADE {

QIcon icone(const char* nome)
{
    return QIcon(QStringLiteral(":/login/") + QString::fromLatin1(nome) + QStringLiteral(".png"));
}

}  // namespace WS_UNIDADE
}  // namespace

void TSenha::poeIcones()
{
    using WS_UNIDADE::icone;
    SpeedButton1->setIcon(icone("view-reveal-symbolic"));
    sbDigital->setIcon(icone("auth-fingerprint-symbolic"));
    SpeedButton2->setIcon(icone("camera-photo"));
    // Image4, Image3 and Image2 of the three panel buttons.
    PanelLogar->setIcon(icone("dialog-password"));
    PanelLimparSenha->setIcon(icone("edit-delete"));
    PanelSair->setIcon(icone("application-exit"));
    for (QToolButton* b : {SpeedButton1, sbDigital, SpeedButton2})
        b->setIconSize(QSize(24, 24));
}
