// The element texts every TISS and SIB writer builds: indentation, simple elements with
// and without the "ans:" prefix, group tags, the contracted-party group and the value
// treatments of names and base64 texts. Lines of one write are joined by CR LF.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

class TcontratadoDados;

namespace tissEscrita {

QString recuo(int n);
// "<ans:nome>valor</ans:nome>" after n blanks, the value as it goes between tags.
QString elemento(int n, const QString& nome, const QString& valor);
QString abre(int n, const QString& nome);
QString fecha(int n, const QString& nome);
// The same without the prefix, as the SIB message writes its elements.
QString elementoSIB(int n, const QString& nome, const QString& valor);
QString abreSIB(int n, const QString& nome);
QString fechaSIB(int n, const QString& nome);

// Names and free texts: accents folded, blanks off both ends, upper case.
QString maiusculo(const QString& valor);
// A wide text the schema types as base64: trimmed, in Windows-1252, encoded.
QString base64TISS(const QString& valor);

// A contracted-party group at n: its identification element chosen from the stored value,
// then `nomeContratado` folded and upper-cased.
QString grupoContratado(int n, const QString& nome, const TcontratadoDados& dados);

// An element line a model getter built (ending in CR LF, no indentation) at n.
QString linhaDoModelo(int n, const QString& linha);

QString linhas(const QStringList& partes);

// The element appended only when the value (already treated) is not empty, or the date
// only when it is set: the "if non-empty" and "if set" lines of the annexes.
void elementoSeHouver(QStringList& destino, int n, const QString& nome, const QString& valor);
void dataSeHouver(QStringList& destino, int n, const QString& nome, const QDate& data);

}  // namespace tissEscrita
