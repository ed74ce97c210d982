// The signing desks' calling order around the e-signature client: the checks with their
// warnings, the envelope and its kept copy, the exchange, and the hash stored in the
// signed row. The kept copies hold clinical data: they go to the installation's
// signature folder, readable by its owner only.
#pragma once

#include <QByteArray>
#include <QString>

#include "data/xServicoAssinatura.h"

class QWidget;

// ServicoAssinatura::Assina.
QString AssinaDocumento(const DocumentoAssinatura& documento, QWidget* dono);
// ServicoAssinatura::EnviaSilencioso.
void EnviaAssinaturaSilenciosa(const DocumentoAssinatura& documento);

// The folder of the kept envelopes: config.ini [assinatura] pasta, else the folder
// PRONTUARIO in the user's data folder; made with mode 0700 when missing.
QString PastaAssinaturas();
// Writes the envelope as it is sent into that folder (mode 0600); failures raise.
void GuardaCopiaPacote(const DocumentoAssinatura& documento, const QByteArray& pacote);

// The HASH of the signed row now in the database (empty for the risk classification,
// which keeps none).
QString HashGravado(const DocumentoAssinatura& documento);
