// The query that the electronic-signature pages take after their address: the signer's
// client secret and id (parameters SafeID_clientSecret and SafeID_client_id) and the
// acting user's code. Composed each time a page is opened and never kept: the secret
// stays out of the shared data module. Each value is percent-encoded, so a secret with
// "&", "=" or blanks cannot change or cut the query.
#pragma once

#include <QString>

// "&SafeID_clientSecret=...&SafeID_client_id=...&usuario=..." for the given user code.
QString ConsultaAssinaturaEletronica(const QString& usuario);
