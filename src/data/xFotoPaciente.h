// The patient's photo: the image-bank row of kind "paciente" + the patient's key named
// "FOTO". When a patient has several, the newest (highest NUMERO) is the photo, so that a
// picture just taken is seen at once. The main window, the registries and the desks all
// read it here.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace db {
class Database;
class Transaction;
}  // namespace db

// The owner tag of a patient's documents in the image bank.
QString TipoImagemPaciente(qint64 codigopac);

// The JPEG of the patient's photo; empty bytes for a "FOTO" row without picture; none
// when the patient has no such row (or there is no images database).
std::optional<QByteArray> FotoPaciente(db::Database* imagens, db::Transaction* transacao, qint64 codigopac);
