// The query that the electronic-signature pages take after their address: the signer's
// client secret and id (parameters SafeID_clientSecret and SafeID_client_id) and the
// acting user's code. Composed each time a page is opened and never kept: the secret
// stays out of the shared data module. Each value is percent-encoded, so a secret with
// "&", "=" or blanks cannot change or cut the query.
#pragma once

#include <QString>

// "&SafeID_clientSecret=...&SafeID_client_id=...&usuario=..." for the given user code.
QString ConsultaAssinaturaEletronica(const QString& usuario);

// The cloud signing page of a record file exported to the record folder:
// parameter safeid_enderecoassinador + "/qrcode.php?tipofolha=retrato&nomearquivo=" +
// `nomeArquivo` (backslashes kept, percent-encoded like every value) + the query above
// for `usuario`. Empty unless the base address is https: the page takes the client
// secret in its address, which must never travel in the clear.
QString PaginaAssinaturaA3(const QString& nomeArquivo, const QString& usuario);

// The record file's name as the signing page finds it: "\prontuario_" + attendance +
// "\\" + name (two backslashes before the last part, no extension).
QString ArquivoAssinaturaA3(const QString& codigocps, const QString& nome);
