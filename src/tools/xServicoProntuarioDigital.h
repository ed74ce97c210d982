// The client of the record e-signature and custody service: its bearer token, the
// base address, the exchange of one signature and the Base64 files of the custody
// upload. The token travels only in the Authorization header, over verified TLS, and is
// never shown or written anywhere.
#pragma once

#include <QByteArray>
#include <QString>

// The bearer token: first EMPRESAS.TOKENPRONTUARIO. On a database failure it shows
// "Erro" and returns an empty text.
QString BuscaTokenProntuario();

// The service's base address: this program's WEBSERVICEPD, read from the table now, trimmed.
QString EnderecoServicoAssinatura();

// The bytes as standard Base64 in lines of 76 characters joined by CR LF.
QByteArray Base64EmLinhas(const QByteArray& bytes);
// Reads the source file and writes its Base64 (76 columns, CR LF) into the target,
// created or overwritten. Failures raise std::runtime_error.
void CodificaArquivoBase64(const QString& origem, const QString& destino);

// Sends one envelope. Unless `quiet`, the service's refusals are shown, the signing page
// is shown in the signing window and the hash of the signed document is read from the
// service into `hash` (left as it was when none came). Quiet: the POST alone. A base
// address that is not https sends nothing and says so; any failure of the exchange shows
// "Ocorreu alguma falha na assinatura avançada." and leaves `hash` as it was.
void EnviaAssinaturaAvancada(const QByteArray& pacote, const QString& token, bool quiet, QString& hash);

// Time-outs of the exchange; tests shorten them.
struct TemposAssinatura {
    int conexaoMs = 10000;
    int totalMs = 30000;
};
TemposAssinatura& TemposServicoAssinatura();
