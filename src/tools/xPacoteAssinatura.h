// The one envelope every signing desk sends to the record e-signature service, and the
// texts it is made of. Values are escaped as JSON strings; Base64 is computed in memory
// from the UTF-8 bytes of a text, without byte-order signature, on one line.
#pragma once

#include <QByteArray>
#include <QString>

#include "data/xServicoAssinatura.h"

// The contents of a JSON string: quote, backslash and control characters escaped, every
// other character kept (written as UTF-8 with the rest).
QString EscapaJSON(const QString& texto);

// Standard Base64 (RFC 4648) of the text's UTF-8 bytes, one line; empty for an empty text.
QString Base64Texto(const QString& texto);

// The inner document on one line: {"TABELA":"...", "CHAVE":"...", ...}.
QString DocumentoInternoAssinatura(const DocumentoAssinatura& documento);
// The risk classification's tagged line ("->>tabela:=NOTAMED;!->CHAVE:=..."); the
// separators ";", "," and ":=" are removed from the values.
QString LinhaClassificacaoRisco(const DocumentoAssinatura& documento);

// The envelope as sent and kept: UTF-8, every line followed by CR LF.
QByteArray PacoteAssinaturaJSON(const DocumentoAssinatura& documento, const QString& cnpj, const QString& cpf);
// The same with the institution's CNPJ (Dados.Empresas) and the logged user's CPF
// (Dados.Vendedor).
QByteArray PacoteAssinaturaJSON(const DocumentoAssinatura& documento);

// The name the kept copy of the envelope takes ("atend-12.json", "evolucao-7.json",
// "alta-3.json", "classificacao_de_risco-12.json"). The key must be a whole number:
// otherwise std::invalid_argument.
QString NomeCopiaPacote(const DocumentoAssinatura& documento);
// The key of the signed row as a number; std::invalid_argument when it is not one.
qint64 ChaveNumericaAssinatura(const DocumentoAssinatura& documento);
