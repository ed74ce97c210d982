// What a new regulation request takes from the attendance and its records, and who may
// change or delete a request.
#pragma once

#include <QString>
#include <QVariantMap>

namespace db {
class Database;
}  // namespace db

// The columns of a new request filled from the attendance `codigocps` (only those that
// have a source: an attendance without records gives only what CPS1 holds), by column
// name: QUEIXAPACIENTE, DIAGNOSTICO, PESO, CID, TEMP, FR, FC, SAT, HGT, PA,
// EVOLUCAOPACIENTE, ADMISSAO, ESCALA_GLASGOW.
QVariantMap PadraoRegulacao(db::Database& banco, int codigocps);

// Why the request (of attendance `codigocps`, written by `user1`) cannot be changed or
// deleted, "" when it can. The discharge rule reads the request's own attendance.
QString RecusaMudarRegulacao(db::Database& banco, int codigocps, int user1, int usuario, const QString& nomeUsuario,
                             bool excluir);

// A number of the database as a double (scaled columns come as currency values).
double NumeroRegulacao(const QVariant& valor);

// "1 - BASICA", "2 - AVANÇADA" or "" for the stored ambulance code.
QString TextoAmbulancia(const QString& codigo);
