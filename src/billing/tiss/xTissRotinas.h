// The value routines every TISS writer shares: document checks, dates, accent folding,
// zero filling, state codes, logical texts, base64, the text of a value inside an element
// and the message hash.
#pragma once

#include "billing/tiss/xTissTipos.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

bool cpfValido(const QString& cpf);
bool cnpjValido(const QString& cnpj);

// "yyyy-mm-dd", "hh:mm:ss" and "yyyy-mm-dd hh:mm:ss.zzz"; empty when no value is set.
QString dataTISS(const QDate& data);
QString horaTISS(const QTime& hora);
QString dataHoraTISS(const QDateTime& momento);
// Whether a date is set: an optional date element is written only then (the zero of the
// stored dates, 30/12/1899, is no date).
inline bool dataInformada(const QDate& data) { return !dataTISS(data).isEmpty(); }

QString removeAcentos(const QString& texto);
// Left-filled with "0" to `largura`; an empty text stays empty.
QString completaZeros(const QString& texto, int largura);
// The two-digit code of a state's abbreviation ("EX" abroad is "98"); other texts come back
// trimmed, upper-cased and folded.
QString codigoUFIBGE(const QString& uf);
QString textoLogico(Tst_logico valor);
QString codificaBase64(const QByteArray& bytes);

// A value as it goes between tags: "&", "<" and ">" escaped, characters XML 1.0 cannot carry
// left out.
QString textoXML(const QString& valor);

// The concatenated element values of a message text (tags, declaration, indentation and
// line ends left out, the hash element skipped, entities read back as their characters).
QString conteudoHash(const QString& texto);
// MD5 of conteudoHash(texto) in Windows-1252, as 32 lower-case hexadecimal digits.
QString hashMD5(const QString& texto);

// The bytes of a message text: UTF-8 when the encoding names it, Windows-1252 otherwise;
// and the text back from such bytes.
bool encodingUTF8(const QString& encoding);
QByteArray bytesTISS(const QString& texto, bool utf8);
QString textoTISS(const QByteArray& bytes, bool utf8);
