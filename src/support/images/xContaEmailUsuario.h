// The logged user's mail account as the users' table keeps it, for the documents the
// image banks send.
#pragma once

#include <QVariantMap>

// A_NOME, SMTP, SMTPUSERID, EMAIL, PORTAEMAIL, EMAILAUTENTIC and EMAILSSL of the logged
// user; empty when the user has no row.
QVariantMap ContaEmailUsuario();
