// The appointment receipt's pieces shared by its outputs: a service's preparation
// instructions, the arrival time of the appointment's shift, and the printer of a text
// receipt written to a file.
#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>
#include <QVariantMap>
#include <functional>

class TDados;

namespace db {
class DataSet;
}

// The collection instructions of a catalogue service (material, sample temperature,
// result, note); empty when the service does not exist.
QString TextoColetaServico(TDados& d, const QVariant& codigoServ);

// The start time (hh:mm) of the shift of `hora` on the weekday of `dia`, from the
// professional's MEDICOS row; empty when that shift has no patient count.
QString HorarioChegadaTurno(const QVariantMap& medico, const QDate& dia, const QTime& hora);

// A phone as the receipts print it: "(71) 98888-7777".
QString TelefoneComprovante(const QString& digitos);
// The name of who booked the appointment: the last user to change it, else the first.
QString AgendadoPorComprovante(TDados& d, db::DataSet& marcacao);

// Prints a text under a document title (the unit receipt written to a file); the
// default sends it to the system's printer, tests install a stand-in.
std::function<void(const QString& titulo, const QString& texto)>& ImprimeTextoComprovante();
