// An authorization document e-mailed to a plan's contact: the PDF is written into a
// private temporary folder under the patient's name made safe for a file name, attached,
// and removed on every path. The request form and the authorization panel send this way.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class TDados;

// The patient's name as the attachment's file name.
QString NomeArquivoAnexo(const QString& paciente);

// Writes the attachment with `produz` (false: it could not be made), then sends `corpo`
// from the company's authorization address to `destino` through the company's mail
// server. False when the attachment could not be made (told to the user); a failed send
// raises with its reason after the mail routine told it.
bool EnviaSolicitacaoComAnexo(TDados& d, const QString& paciente, const QStringList& corpo, const QString& destino,
                              const std::function<bool(const QString& arquivo)>& produz);
