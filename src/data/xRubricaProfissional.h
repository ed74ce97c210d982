// A professional's scanned signature or initials, kept in the image bank under the kind
// "medicos" + the professional's key, in the row named "ASSINATURA" or "RUBRICA".
// Every print that carries a professional's signature reads it here, for the
// professional who authored the document, never for whoever happens to print it.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace db {
class Database;
class Transaction;
}  // namespace db

inline const QString kAssinaturaDigitalizada = QStringLiteral("ASSINATURA");
inline const QString kRubricaDigitalizada = QStringLiteral("RUBRICA");

// The picture's bytes of the named row (first by CODIGO); empty without an images
// database, a professional or such a row.
QByteArray AssinaturaDigitalizada(db::Database* imagens, db::Transaction* transacao, int medico,
                                  const QString& nome);

// The same, decoded; a null image when missing or when the bytes are not a picture,
// so the print leaves the box empty and goes on. With `formato` ("JPEG") only a picture
// of that format is decoded.
QImage ImagemAssinaturaDigitalizada(db::Database* imagens, db::Transaction* transacao, int medico,
                                    const QString& nome, const char* formato = nullptr);

// The signature or the initials, whichever row was stored first (by CODIGO); null when
// neither is there.
QImage ImagemAssinaturaOuRubrica(db::Database* imagens, db::Transaction* transacao, int medico);

// The initials row ("RUBRICA").
QByteArray RubricaProfissional(db::Database* imagens, db::Transaction* transacao, int medico);
