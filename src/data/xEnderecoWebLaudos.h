// The address of an exam report on the installation's report web server (parameter
// `enderecoweblaudos`: scheme, host and optional port, without a trailing "/"). Every
// desk that opens a report page builds it here.
#pragma once

#include <QDateTime>
#include <QString>

// Imaging kinds ("U", "Q", "R") name their type, the request date and time; any other
// kind is a laboratory page ("TIPO=L") of the request date.
QString EnderecoWebLaudo(const QString& base, const QString& tipoServico, qint64 codigocps, const QDateTime& data,
                         const QDateTime& hora);
bool LaudoDeImagem(const QString& tipoServico);
